#pragma once
// The data-access helpers every form and rule uses on the data sets of the
// main data module: opening a data set on a table with a condition, moving
// a card to the previous or next record, keys from generators, row counts,
// the positioned refresh, the row lock of an edit, copying rows.
// The helpers that need no data set are in VeriMetinleri.h.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

class TD_Genel;

// --- opening
// "SELECT * FROM <table>", "WHERE <condition>", "ORDER BY <order>" or, without
// an order, by the data set's first field; closes, replaces the text, opens.
void TabloAc(platform::db::DataSet& ds, const QString& table, const QString& condition = {},
             const QString& order = {});
// As TabloAc in one text; a data set with a table (not a plain query) is
// ordered by its first field when no order is given. True when rows came
// (the data set is left on the first).
bool TabloAcVarMi(platform::db::DataSet& ds, const QString& table, const QString& condition = {},
                  const QString& order = {});
bool AlanAcVarMi(platform::db::DataSet& ds, const QString& table, const QString& fields,
                 const QString& condition = {}, const QString& order = {});
// No default order; on an empty result the after-scroll rule runs once so
// that dependent views clear themselves.
bool TabloSec(platform::db::DataSet& ds, const QString& table, const QString& condition = {},
              const QString& order = {});
// Closes the data set and gives it the select, "WHERE <condition>" when given
// and "ORDER BY <order>" or, for a data set with a table, by its first field;
// leaves it closed.
void SecimHazirla(platform::db::DataSet& ds, const QString& select, const QString& condition,
                  const QString& order);
// Opens the query with its parameters taking the values in order.
bool ParametreliAc(platform::db::DataSet& query, const QVariantList& values);
// Closes, replaces the text with the one line, opens.
void SorguCalistir(platform::db::DataSet& query, const QString& sql);

// --- navigation
// The previous or next record of a card (the sender's name containing
// "Prior" means previous): through the list it was opened from, through the
// key order of the table, or through the card's own rows.
void OncekiSonrakiKayit(QObject* sender, platform::db::DataSet* list, platform::db::DataSet& card,
                        const QString& table, const QString& keyField);

// --- keys, locks, counts
// The generator's next value; -1 on any failure (NewKodu_Tr is left as found).
// Drawn on the module's own attachment; the first form draws on D_Genel's.
// A draw for a row being saved goes on the row's own active transaction
// (on), which its save commits: a generator's step stands whatever becomes
// of a transaction, so a transaction of the draw's own would only add a
// start and a commit to every save.
int YeniKodAl(int step, const QString& generator);
int YeniKodAl(TD_Genel& module, int step, const QString& generator, platform::db::Transaction* on = nullptr);
// A statement of the module on the transaction, kept prepared from one run
// to the next (one per transaction and text), for steps that run the same
// text again and again.
platform::db::Statement& SakliSorgu(TD_Genel& module, platform::db::Transaction& tr, const QString& sql);
// Frees the key-draw and other kept statements of the module; the module calls
// it while its database and transactions still stand.
void YeniKodSorgulariniBirak(TD_Genel& module);
// Sets the lock column of the data set's current row to itself on the server
// (no value of the data set is written), on the statement's transaction, so
// that another connection editing the row fails at once with a lock conflict
// (which propagates).
void KaydiKilitle(const QString& table, const QString& field, const QString& keyField,
                  platform::db::Statement& statement, platform::db::AbstractDataSet& ds);
// Rows of the data set's current select (ORDER BY, GROUP BY and DESC lines
// dropped); -1 on any failure.
int SorguKayitSayisi(platform::db::DataSet& ds, platform::db::Transaction& tr, const QString& table,
                     const QString& countExpression);
// The same keeping only the select's WHERE part.
int KosulluKayitSayisi(platform::db::DataSet& query, platform::db::Transaction& tr, const QString& table,
                       const QString& countExpression);
int TabloKayitSayisi(const QString& table, const QString& field);
int KayitSayisiAl(platform::db::Database& db, platform::db::Transaction& tr, const QString& table,
                  const QString& field);

// --- refresh and state
// Reopens the data set and returns to the row whose first field holds the
// same value; the outermost call runs the after-scroll rule once at the end.
void KonumluYenile(platform::db::AbstractDataSet& ds);
// Whether a positioned refresh is running (after-scroll rules skip their work then).
bool KonumluYenilemeSuruyor();
bool DuzenlemedeMi(const platform::db::AbstractDataSet& ds);

// --- rows
void AlanlariKopyala(platform::db::AbstractDataSet& source, platform::db::AbstractDataSet& target,
                     const QStringList& excluded = {});
// Leaves the data set inserting a copy of its current row.
void KayitCogalt(platform::db::AbstractDataSet& ds, const QStringList& excluded = {});

} // namespace kurs::data
