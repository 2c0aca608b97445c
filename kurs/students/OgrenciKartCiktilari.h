#pragma once
// What the student card's outputs decide without a window: the print
// buttons' mode, the registration form's values and queries, the custom
// report offsets and the single SMS hand-over file.
#include <optional>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace kurs::students {

// --- print buttons
// The two header print buttons by the advanced report design system
// (settings DIZAYN_ARP "1"): their captions, whether they drop down the
// shared print menu, and whether "Rpr.Ayar" shows.
struct YazdirmaDugmeKipi {
    QString birinci;  // ToolButtonYaz
    QString ikinci;   // ToolButtonOzelYazdir
    bool paylasilanMenu = false;
    bool raporAyariGorunur = false;
    friend bool operator==(const YazdirmaDugmeKipi&, const YazdirmaDugmeKipi&) = default;
};
YazdirmaDugmeKipi yazdirmaDugmeKipi(const QString& dizaynArp);

// A custom report of the card's own menus: the layout file and the keys of
// its left and top offsets in the custom report settings.
struct KartOzelRaporu {
    QString dosya;
    QString solAyari;
    QString ustAyari;
    friend bool operator==(const KartOzelRaporu&, const KartOzelRaporu&) = default;
};
// "Yazdır" prints the shipped layouts of the default-designs folder,
// "ÖzlYazdır" the layouts the settings name. sozlesme: "Dado Sözleşmesi",
// else "Öğrenci Kartı".
KartOzelRaporu kartOzelRaporu(bool ozel, bool sozlesme, const QString& dizaynDizini,
                              const QStringList& ozelRaporDegerleri);
// The integer value of a key of the custom report settings (NAME=VALUE
// lines); 0 when missing or not a number.
int ozelRaporOfseti(const QStringList& ozelRaporDegerleri, const QString& ad);

// --- registration form
// The rows the instalment table is padded to.
inline constexpr int kTaksitPlaniSatiri = 15;
// The empty rows appended after n instalments.
int bosTaksitSatiri(int taksitSayisi);
// The one-character and date fields of OdmBilgisiT, as field name and value,
// from the citizen-ID number and the birth and registration dates; a field
// left out stays empty.
QList<QPair<QString, QString>> kayitFormuAlanlari(const QString& kimlikNo, const QDate& dogumTarihi,
                                                  const QDate& kayitTarihi);
// The student's movements of a special code (none: any code) and amount kind: the sum
// (toplam) or the rows. Only the student's own rows (KARTTIPI 'KURSIYER').
QStringList kayitFormuSorgusu(qint64 ogrenciKodu, const QString& ozelKodu, const QString& tutarTuru, bool toplam);

// --- single SMS
// The hand-over file's name: "<yyyymmdd><hhmmss>.txt".
QString tekSmsDosyaAdi(const QDateTime& an);
// The file's one line: the formatted mobile number; nothing when it is
// missing or invalid.
std::optional<QString> tekSmsSatiri(const QString& cepTelefonu);
// Writes the line (code page 1254) into a new file of the folder (made when
// missing), named from the moment; a name already taken by a pending file
// moves on by a second, so a pending file is never overwritten. The file's
// full path; throws std::runtime_error when it cannot be written.
QString tekSmsDosyasiYaz(const QString& klasor, const QDateTime& an, const QString& satir);
// The sender's arguments: "TEKSMS" and the bare file name.
QStringList tekSmsArgumanlari(const QString& dosyaYolu);

} // namespace kurs::students
