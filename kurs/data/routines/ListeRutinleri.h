#pragma once
// The general routines that fill look-up lists and combo boxes from queries
// and from the general look-up table, put the user-defined captions of the
// classification fields and the document names on grids and labels, show or
// hide the audit fields of list forms, count the students of a lesson group,
// keep a memory table in a file, pick the default entry of a report list
// file and import the default web links. What fills combo boxes, labels and
// grids is in kurs/ui (ListeKontrolleri.h).
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class MemoryTable;
class Transaction;
} // namespace platform::db

namespace kurs::data {

class DatabaseConnection;

// --- look-up lists
// Runs the SQL on the connection's default transaction; list i gets the text
// of column i of every row (when the row has that many columns), after an
// empty first line when asked.
void SorguListeDoldur(DatabaseConnection& db, const QString& sql, const QList<QStringList*>& listeler,
                      bool bosIlkSatir);
// The names (KAYITADI) of one kind of the general look-up table, by name,
// through the module's Genel_Q.
void KayitTuruListesi(QStringList& liste, const QString& tur, bool bosIlkSatir);
// The same in the server's row order, through a query of its own.
void KayitTuruAdlari(QStringList& liste, const QString& tur, bool bosIlkSatir);

// The items after adding the values that are not there yet; values and items
// are compared whole, after Turkish upper-casing (values enter upper-cased).
QStringList farkliDegerleriEkle(QStringList ogeler, const QStringList& degerler);
// The non-blank values of the field into the first list and, when a second
// list is given, the second field of the same rows into it.
void AlanListesiDoldur(platform::db::DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       const QString& ikinciAlanAdi, QStringList& liste, QStringList* ikinciListe);


int sutunBul(const QStringList& alanlar, const QList<bool>& gorunurler, const QString& alanAdi,
             bool sadeceGorunen);

// One step of the document-name titles: the column of the field gets the
// title, or is deleted when there is no title.
struct SutunBasligi {
    QString alan;
    std::optional<QString> baslik; // none: delete the column
    friend bool operator==(const SutunBasligi&, const SutunBasligi&) = default;
};
// The steps for the names "X_STR": the settings value of column X (none when
// the settings row has no such column) gives the title, an empty value the
// deletion; the first name that fails (no "_STR", no settings column, no
// grid column) ends the list.
QList<SutunBasligi> ayarSutunAdimlari(const QStringList& sutunAdlari,
                                      const std::function<std::optional<QString>(const QString&)>& ayarDegeri,
                                      const QStringList& gridAlanlari);

// --- user-defined captions of the classification fields
struct KullaniciBasliklari {
    QString CAPT_SINIFI = QStringLiteral("Sınıfı");
    QString CAPT_BOLUMU = QStringLiteral("Bölümü");
    QString CAPT_KURS_TURU = QStringLiteral("Dado Türü");
    QString CAPT_OZELKODU = QStringLiteral("Özel Kodu");
};
// The main form keeps the stored captions; it installs how they are read.
// Without a source the defaults hold.
void setKullaniciBasliklariKaynagi(std::function<KullaniciBasliklari()> kaynak);
KullaniciBasliklari kullaniciBasliklari();
// Grid field -> caption: SINIFI, SKODU, SINIF_KODU, BOLUMU, KURSTURU, OZELKODU.
QList<std::pair<QString, QString>> baslikSutunlari(const KullaniciBasliklari& basliklar);


// --- small data routines
// Each table is opened, closed, opened again and emptied.
void TablolariYenile(const QList<platform::db::MemoryTable*>& tablolar);
// Enrolments of the group whose student is not marked deleted (a null mark
// counts as not deleted); 0 for a key of 0 or below. The first reads on the
// main module's transaction, the second on the one given (the enrolling unit
// of work, which sees its own new rows).
int GrupOgrenciSayisi(int grupKodu);
int GrupOgrenciSayisi(platform::db::Transaction& tr, qint64 grupKodu);
// The rows of a memory table into a file, and back into a table of the
// same fields (its rows replaced). An empty file holds no rows.
void BellekTablosuKaydet(const platform::db::MemoryTable& tablo, const QString& dosyaAdi);
void BellekTablosuYukle(platform::db::MemoryTable& tablo, const QString& dosyaAdi);

// The default entry of a report list file: the rest of the first line that
// starts with "[def]" once every "|" is removed; "default" without one.
QString VarsayilanSatir(const QString& dosyaAdi);
QString varsayilanSatirBul(const QStringList& satirlar);

// --- default web links
struct WebSayfasi {
    QString tanimi;
    QString url;
};
// The position of the n-th default link (from 1): 1, 0, 1, 0 ...
int webKonumu(int sira);
// Adds the default links that WEB lacks (by TANIMI) to the module's Web_Ds;
// at login nothing is added once the table holds more than one row. At login
// the main form's web menu is rebuilt afterwards, otherwise the user is told.
// varsayilanlar: the rows of the main form's default list after its title row.
void WebSayfalariniAktar(bool girisSirasinda, const QList<WebSayfasi>& varsayilanlar,
                         const std::function<void()>& webMenuAyarla = {});

inline const QString kWebAktarildiMesaji = QStringLiteral("Varsayılan Önemli WEB Sayfaları aktarıldı.");

} // namespace kurs::data
