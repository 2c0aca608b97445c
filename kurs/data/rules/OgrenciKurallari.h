#pragma once
// The rules of the student rows of the main data module: the card's row
// (Ogrenci_Ds) and the student list (OgrenciAra2_Ds). They fill defaults,
// check and number new students, keep the detail data sets (movements,
// invoices, enrolments, interviews, files, photograph) on the current
// student and delete a student's dependent rows with it.
//
// The forms they look at are found among the open forms by name: the card
// "K_OgrenciF" (the first page of "PageControl1", its data-aware controls by their
// DataField, its combos ComboSINIF/ComboGRUP/ComboDERS, its pictures, its
// navigator "BiDiDBNavigator1"), the spreadsheet import "K_ExcelAktarF",
// the student list "F_OgrenciF" (its picture "Image1", its check box
// "CheckBoxOgrSinav") and the group form "K_GrupF".
#include <QString>
#include <QStringList>

namespace platform::db {
class AbstractDataSet;
class DataSet;
}


namespace kurs::data {

class TD_Genel;

inline const QString kExcelAktarFormu = QStringLiteral("K_ExcelAktarF");
inline const QString kOgrenciListesi = QStringLiteral("F_OgrenciF");
inline const QString kGrupFormu = QStringLiteral("K_GrupF");
inline const QString kOgrenciGezgini = QStringLiteral("BiDiDBNavigator1");
// The student list's properties that hold the size of the report's picture
// (set by the print menu), in which the list's photographs are made.
inline constexpr const char* kRaporResimGenisligi = "ResimGenislik";
inline constexpr const char* kRaporResimYuksekligi = "ResimYukseklik";

// Installs the rules of Ogrenci_Ds and OgrenciAra2_Ds on the module (its
// data sets closed), with their calculated fields.
void OgrenciKurallariniKur(TD_Genel& m);

// Renews the card's student: a copy of its row but the `kopyalanmayanlar`
// columns is inserted. Until it is posted or cancelled, its citizen-ID check
// does not count the records of the same student it came from: the row
// copied, and the rows of the same number and the same name and surname.
void OgrenciYenile(TD_Genel& m, const QStringList& kopyalanmayanlar);

// The student after-scroll: the detail data sets follow the current student
// (closed while a new student is inserted). The card calls it once after it
// moved with the rule held back. An enrolment or interview being typed is
// asked about first; "Vazgeç" leaves the details as they are.
void Ogrenci_DsAfterScroll(TD_Genel& m);
// While one lives, the detail data sets and the card's files do not follow
// each post or move of the student: a bulk writer (the spreadsheet import)
// posts thousands of students nobody looks at meanwhile. Done (or, failing
// that, gone) it has them follow the current student once, so the card sees
// what it would have seen after the last post.
class OgrenciDetaylariErtele {
  public:
    explicit OgrenciDetaylariErtele(TD_Genel& m);
    ~OgrenciDetaylariErtele();
    OgrenciDetaylariErtele(const OgrenciDetaylariErtele&) = delete;
    OgrenciDetaylariErtele& operator=(const OgrenciDetaylariErtele&) = delete;
    // Ends the hold now; what the details' reload raises reaches the caller.
    void bitir();

  private:
    TD_Genel& m_m;
    bool m_bitti = false;
};
// The details the card lets the user type into: enrolments, interviews, the
// attached file's row when the file module exists.
QList<platform::db::DataSet*> YazilabilenDetaylar(TD_Genel& m);
// Closing a detail drops its edit buffer, so a row being typed is asked about
// first (DegisiklikKaydetSor): saved or dropped gives true, "Vazgeç" false.
// A save its own rules refuse gives false too: they have told why, and the
// row stays as typed.
bool YazilanDetaylariSor(TD_Genel& m);
// The student list's after-scroll (exam lessons, photograph, group form).
void OgrenciAra2_DsAfterScroll(TD_Genel& m);

// Whether the student column named by the mandatory-field row is empty for
// its type ("Metin", "Tarih", "TamSayi", "OndalikSayi"; others never are).
bool ZorunluAlanBosMu(const platform::db::AbstractDataSet& ogrenci,
                      const platform::db::AbstractDataSet& zorunluAlan);

// The line that keeps a user's own movements: created or last changed by
// the user (compared in Turkish upper case).
QString KendiHareketleriKosulu(const QString& kullaniciAdi);

// The question asked when another student already holds the citizen-ID
// number or the student number: the first line names what is held twice.
QString MukerrerOgrenciSorusu(const QString& ilkSatir, const platform::db::AbstractDataSet& diger);

// Messages of the student rules.
inline const QString kKimlikNoUzunlukMesaji = QStringLiteral(
    "Öğrencinin TC Kimlik numarası yanlış girilmiş.\r\nTC Kimlik numarası 11 rakam olmak zorundadır.");
inline const QString kKimlikNoGecersizMesaji = QStringLiteral(
    "Girilen TC Kimlik numarası doğru değildir.\r\n(Bu kontrol internet üzerinden yapılmamıştır.)");
inline const QString kAdYokMesaji = QStringLiteral("Öğrencinin adını girmediniz.");
inline const QString kSoyadYokMesaji = QStringLiteral("Öğrencinin soyadını girmediniz.");
inline const QString kEksikBilgiMesaji = QStringLiteral("Öğrenci bilgileri eksik :\r\r");
inline const QString kBakiyeVarMesaji = QStringLiteral(
    " Kaydı silindi yapmak istediğiniz öğrencinin bakiyesi mevcut!\r\nlütfen ödemelerini kontrol "
    "ediniz...");
inline const QString kOgrenciSilmeOnayi =
    QStringLiteral("Aktif \"öğrenci Kaydındaki\" tüm bilgiler sininecektir !");

} // namespace kurs::data
