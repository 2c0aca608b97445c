#pragma once
// The general routines that fill look-up lists and combo boxes from queries
// and from the general look-up table, put the user-defined captions of the
// classification fields and the document names on grids and labels, show or
// hide the audit fields of list forms, count the students of a lesson group,
// keep a memory table in a file, pick the default entry of a report list
// file and import the default web links.
// Grids are reached through the meta-object system (see VeriErisim.h).
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>

class QAbstractButton;
class QComboBox;
class QLabel;
class QObject;
class QWidget;

namespace platform::db {
class AbstractDataSet;
class DataSet;
class MemoryTable;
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

// --- combo boxes
// The text of the field of every row, from the first (a DataSet is refreshed first).
void ComboDoldur(platform::db::AbstractDataSet& veri, const QString& alanAdi, QComboBox* combo);
// The values of the field, Turkish upper-cased, each once; the query is run
// with the SQL alone and left closed with an empty text.
void ComboFarkliDoldur(platform::db::DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       QComboBox* combo, bool onceTemizle);
// The items after adding the values that are not there yet; values and items
// are compared whole, after Turkish upper-casing (values enter upper-cased).
QStringList farkliDegerleriEkle(QStringList ogeler, const QStringList& degerler);
// The non-blank values of the field into the first list and, when a second
// list is given, the second field of the same rows into it.
void AlanListesiDoldur(platform::db::DataSet& sorgu, const QString& sql, const QString& alanAdi,
                       const QString& ikinciAlanAdi, QStringList& liste, QStringList* ikinciListe);

// --- audit fields of list forms
// The administrator sees the form's "Yetkili" page and gets the staff users
// in both combos after "Yetkili"; anyone else loses the page and the grid's
// KAYDEDEN, DUZENLEYEN and ONAY_KODU columns.
void YetkiliAlanlariAyarla(QComboBox* combo1, QComboBox* combo2, QWidget* sekme, QObject* grid,
                           bool yonetici);
// Shows or hides a page of a tab widget (any other widget: itself).
void SekmeGorunurAyarla(QWidget* sekme, bool gorunur);

// --- grid columns
// Index of the first column bound to the field (the first visible one when
// asked); -1 when none.
int GridSutunBul(const QObject* grid, const QString& alanAdi, bool sadeceGorunen);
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
// The steps above with the module's settings row, applied to the grid.
void AyarSutunBasliklari(QObject* grid, const QStringList& sutunAdlari);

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

// A label or a button whose text takes a caption; null is skipped.
class BaslikHedefi {
  public:
    BaslikHedefi(std::nullptr_t = nullptr) {}
    BaslikHedefi(QLabel* etiket) : m_etiket(etiket) {}
    BaslikHedefi(QAbstractButton* dugme) : m_dugme(dugme) {}
    void setText(const QString& metin) const;

  private:
    QLabel* m_etiket = nullptr;
    QAbstractButton* m_dugme = nullptr;
};
// The grid's classification columns and the four labels (class, department,
// course kind, special code) get the user-defined captions.
void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid);
void BaslikAyarla(const std::array<BaslikHedefi, 4>& etiketler, QObject* grid,
                  const KullaniciBasliklari& basliklar);

// --- small data routines
// Each table is opened, closed, opened again and emptied.
void TablolariYenile(const QList<platform::db::MemoryTable*>& tablolar);
// Enrolments of the group whose student is not marked deleted (a null mark
// counts as not deleted); 0 for a key of 0 or below.
int GrupOgrenciSayisi(int grupKodu);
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
