#pragma once
// The data-access helpers that need no data set: search texts, key filter,
// balance words, padded numbers, number texts for SQL, weekdays, and the
// rewrite of a select into a count.
#include <optional>
#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::data {

// The client side of the Turkish search (the server side is UPPERTR).
QString TurkceBuyukHarf(const QString& text);

// Key filter of user names and codes: Turkish letters to their plain capitals,
// A-Z, digits, "_" and backspace pass, anything else becomes 0 (key dropped).
QChar KarakterFiltrele(QChar ch);

// "Borç", "Alacak" or "Sıfır" by debit minus credit.
QString BakiyeTuru(double borc, double alacak);
// fazla when first > second, eksik when first < second, "Sıfır" when equal.
QString FarkMetni(const QString& fazla, const QString& eksik, double birinci, double ikinci);

// The number text left-padded with zeros to the width given by the first
// character of genislik ("5 Basamağa Tamamla" -> 5); a longer number stays
// whole; no leading digit leaves the number as it is.
QString SifirDoldur(const QString& sayi, const QString& genislik);

// The shortest decimal text of a number with "." as separator.
QString SqlSayiMetni(double sayi);

// A "0"/"1" flag column as list conditions test it: imported rows hold null
// there, which counts as "0" (COALESCE(<column>,'0')).
QString BayrakIfadesi(const QString& sutun);

// Monday 1 ... Sunday 7.
int HaftaninGunu(const QDate& tarih);

// Whether the line holds the SQL words (blanks between them) outside quoted texts,
// without regard to case: "ORDER BY", "GROUP BY", "DESC".
bool satirdaSqlSozcugu(const QString& line, const QString& words);

// The count statement the record counts run for a select of these lines: the
// first line with ORDER BY, then GROUP BY, then DESC is dropped; with
// onlyWhere, the lines between the first line and the WHERE line go too
// (no WHERE line: nothing); then the first line becomes
// "SELECT COUNT(<expr>) FROM <table>".
std::optional<QStringList> sayimSorgusu(QStringList lines, const QString& table,
                                        const QString& countExpression, bool onlyWhere);

} // namespace kurs::data
