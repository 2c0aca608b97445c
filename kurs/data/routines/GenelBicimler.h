#pragma once
// The shared value formats of the program: its folders, money rounding and
// display formats, amounts in words, the citizen-ID check, the mobile-number
// and SMS text forms, SQL quoting, the SQL date text and a one-value query.
// Every caller uses these, so the same text comes out everywhere.
#include <QDate>
#include <QString>
#include <QVariant>

#include "platform/files/InstallRoot.h"

namespace platform::db {
class Transaction;
}

namespace kurs::data {

// --- folders
// The installation root is set once at start-up; until then it is the
// program's own folder. Every folder text ends with "/".
void setKurulumKoku(const platform::files::InstallRoot& root);
const platform::files::InstallRoot& kurulumKoku();

QString ProgramDizini();
QString DataDizini();
QString IniDizini();    // created with its parents when missing
QString TempDizini();   // created when missing
QString RaporDizini();  // user report layout files
QString DizaynDizini(); // shipped default designs
// The program file's name without its extension.
QString ProgramAdiAl();
// Opens a file with its program; a missing file is told with a hint by kind
// (1 a tool to install, 2 a wrong path, 3 ask the dealer; other kinds: silence).
void DosyaAc(int tur, const QString& dosyaAdi);

// --- money
// Rounds a money value at `ondalik` decimals: kind 0 to the nearest (exact
// halves away from zero), 1 down, 2 up. Values of 0 or below give 0.
double Yuvarla(int tur, double deger, int ondalik);

// Money precision, set from the settings row.
void OndalikBicimAyarla(int ondalik);
int ParaOndalik();
QString ParaBicimi();    // ",0.00;-,0.00" for two decimals
QString ParaBicimiDuz(); // "0.00;-0.00"
// The names the accounting and report forms use for the same values.
inline QString ParaGosterimBicimi()
{
    return ParaBicimi();
}
inline QString ParaDuzenlemeBicimi()
{
    return ParaBicimiDuz();
}
inline int ParaOndalikSayisi()
{
    return ParaOndalik();
}

// --- amounts in words (invoices and promissory notes)
QString UcHaneYaziyla(const QString& ucHane);
QString SayiYaziyla(const QString& sayiMetni);
// A negative amount reads "Eksi " and the words of its size.
QString TutarYaziyla(const QString& paraAdi, const QString& altBirimAdi, int ondalik, double tutar);
// An amount of nothing in words: "Sıfır . " + the currency name + " ".
QString SifirTutarYazisi(const QString& paraAdi);

// --- checks and forms of texts
bool KimlikNoGecerliMi(const QString& kimlikNo);
// Whether the whole text is a number ("12", " -1,5 ", "1E3").
bool SayiMi(const QString& metin);
QString CepTelefonuBicimle(const QString& telefon);
QString SmsMetniTemizle(const QString& metin);

// --- SQL texts
// The text as an SQL string literal (apostrophes doubled); empty stays empty.
QString Tirnakla(const QString& metin, bool onceKirp);
// The k-th part (from 1) of a "field=caption=type" line, trimmed.
QString EsittirParcasi(const QString& metin, int parca);
// 5.Jan.2009
QString TarihMetni(const QDate& tarih);
QString SqlTarihMetni(const QDate& tarih);
// The first column of the first row; the default for NULL or no row; "-1"
// when the value cannot be read. Statement errors pass through.
QVariant SqlDegerAl(platform::db::Transaction& tr, const QString& sql, bool kapat, bool onayla,
                    const QVariant& varsayilan);

namespace detail {
// Shared by both amount-in-words routines.
const QString& birlerSozu(int rakam); // "", "bir" ... "dokuz"
const QString& onlarSozu(int rakam);  // "", "on" ... "doksan"
// A number as the platform writes it ("1234,5"), but in fixed notation where
// that would write an exponent: the whole digits of a value of 10^15 and
// more, the same significant digits after the leading zeros below 0.00001.
QString sabitSayiMetni(double deger);
// The fraction part of an amount's text (from the comma on) read back,
// multiplied by 10^ondalik held in single precision, written again and cut to
// its first `ondalik` characters.
QString olcekliKesirMetni(const QString& kesirMetni, int ondalik);
} // namespace detail

} // namespace kurs::data
