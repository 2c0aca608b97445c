#pragma once
// The maker's general unit: the start-up check of the database client,
// counting on any transaction, action enabling, Turkish upper case, the
// program and temporary folders, amounts in words for receipts, the default
// shortcuts of data-set actions and the server's clock. The please-wait
// panel, combo filling and the viewers are in kurs/ui.
#include <QAction>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/db/ClientVersion.h"


namespace platform::db {
class AbstractDataSet;
class DataSet;
class Transaction;
} // namespace platform::db

namespace kurs::data {

// Whether the loaded client library fits (3.0 or later); otherwise tells the
// user, opens the installation note when it is there, and gives false.
bool CheckFirebirdClient();
bool CheckFirebirdClient(const platform::db::ClientVersion& version);
// The installation note beside the program.
inline const char* const kFirebirdKurulumNotu = "FIREBIRD2_1KURULUM.TXT";

// The version a shared library carries in its file name ("libx.so.3.0.11"
// gives "3.0.11"); empty when it carries none or does not exist.
QString GetProductVersion(const QString& fileName);

// Visible actions only. Without restore each action's "tag" property first
// records its state (0 enabled, 1 disabled); with restore it is enabled
// exactly when that tag is 0.
void SetActionsEnabled(const QList<QAction*>& actions, bool enabled, bool restore);

// SELECT COUNT(<expr>) FROM <table> [WHERE <condition>]; -1 on any failure.
// Table, expression and condition are the program's own SQL fragments.
int RecordCountOf(platform::db::Transaction& tr, const QString& table, const QString& countExpression,
                  const QString& condition = {});
// Reopens the data set on "SELECT * FROM <table>" with the condition and the
// order (a data set with a table: its first field when none is given), without
// moving before it counts; true when rows came.
bool ReopenDataSet(platform::db::DataSet& dataSet, const QString& table, const QString& condition = {},
                   const QString& order = {});

// Kind 1 edit or insert, 2 edit only, 3 insert only.
bool DataSetStateIs(const platform::db::AbstractDataSet& dataSet, int kind);

// Opens a file (or starts a program with parameters); true on success.
bool ShellOpen(const QString& file, const QStringList& parameters = {});


// Turkish upper case of code page 1254 letters; the apostrophe becomes character 0.
QChar TurkishUpperChar(QChar ch);
QString TurkishUpperCase(const QString& text);

QString ExePath();
// The temporary folder, created when missing.
QString TempPath();

// Amounts in words for the receipts: words without blanks, the first letter in
// Turkish upper case, each part followed by " . ", its unit and a blank; a
// negative amount reads "Eksi " and the words of its size.
QString HundredsToWords(const QString& digitsLowestFirst);
QString NumberToWords(const QString& digits);
QString AmountToWords(int decimals, const QString& unitName, const QString& subUnitName, double amount);

// The default shortcuts of the data-set actions, found by object name.
void LoadDataSetShortcuts(const QList<QAction*>& actions);

// The server's CURRENT_TIMESTAMP; the transaction is started when it is not.
QDateTime ServerTime(platform::db::Transaction& tr);

} // namespace kurs::data
