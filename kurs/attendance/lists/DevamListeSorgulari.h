#pragma once
// The queries of the two attendance lists, built from the filter values alone:
// a fixed head, one line per filled filter in a fixed order, then the sort.
// Typed texts enter only through the quoting routine, Turkish upper-cased;
// key ranges only when they are whole numbers.
#include <array>
#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::attendance {

// The text of the "Tümü" item of the status combo and of the lesson list.
inline const QString kTumu = QString::fromUtf8("Tümü");

// The student's own filters, which both lists share and ask in the same order.
struct OgrenciKosullari {
    int islemDurumu = 1; // "Tüm İşlemleri Bitti", "İşlemleri Bitmedi", "Hepsi"
    int isDurumu = 2;    // "Çalışıyor", "Çalışmıyor", "Hepsi"
    QString bilKoduBas, bilKoduSon;
    QString adi, soyadi, babaAdi, tcKimlik;
    std::array<QString, 3> ozelKod;
    QString isyeri, bolumu, sinifi, kursTuru;
};

// The lesson-based list ("Ders Bazında Devamsızlık Raporu").
struct DersDevamFiltresi : OgrenciKosullari {
    QStringList dersler; // the chosen items of the lesson list; "Tümü" is ignored
    int devamDurumu = 4; // the status code 0..3, or 4 for "Tümü"
    QDate dersTarihiBas, dersTarihiSon; // null: no condition
    QString sinif, ders, grup;          // begins-with
    int gun = 0;                        // 1 (Pazartesi) .. 7 (Pazar); 0 none
    bool kaydiSilinenler = false;
    int dersDurumu = 3; // "Geçti", "Kaldı", "Bütünleme", "Hepsi"
    int siralama = 8;   // the items of DersDevamSiralamaBasliklari()
    bool tersSiralama = false;
};

QStringList DersDevamSiralamaBasliklari();

// `bas` is the data layer's stored attendance select, line by line.
QStringList DersDevamSorgusu(const QStringList& bas, const DersDevamFiltresi& f);

// The student-based list ("Öğrenci Bazında Devamsızlık Raporu").
struct OgrenciDevamFiltresi : OgrenciKosullari {
    QString kaydeden, duzenleyen;
    QDate kayitBas, kayitSon;
    bool kaydiSilinenler = false;
    int sertifika = 2; // "Sertifika Hakedenler", "Sertifika Alanlar", "Hepsi"
    int siralama = -1; // the items of OgrenciDevamSiralamaBasliklari(); -1 none
    bool tersSiralama = false;
};

QStringList OgrenciDevamSiralamaBasliklari();
QStringList OgrenciDevamSorgusu(const OgrenciDevamFiltresi& f);

// The condition of the current student's attendance rows, optionally within
// a lesson date range.
QString OgrenciDevamKosulu(qint64 ogrenci, const QDate& bas, const QDate& son);

// The text as a whole number, or nothing: a key range edit counts only then.
std::optional<qint64> TamSayi(const QString& metin);

} // namespace kurs::attendance
