#pragma once
// What the group form decides without a window: how it opens for each
// opener, which groups and students a transfer takes, the quota state of a
// group for a student list, and the texts of its log.
#include <QDate>
#include <QList>
#include <QString>

namespace kurs::courses {

// --- opening modes

// What the opener left behind before the show.
struct GrupFormuAcilisi {
    bool grupKontenjanModu = false;      // GrupKontenjanModu set
    bool grupSecimModu = false;          // GrupSecimModu set
    bool ogrenciKartiAcik = false;       // the student card exists
    bool ogrenciListesiAcik = false;     // the student list form exists
    bool ogrenciDersListesiAcik = false; // the student-and-lesson list exists
};

// How the form shows itself for that opening.
struct GrupFormuGorunumu {
    bool saltOkunur = false;          // navigators, in-cell editing and quick entry off
    QString baslik;                   // header title
    bool secGorunur = false;          // "Seç"
    bool yazdirGorunur = true;        // "Yazdır" and "Tek Yazdır"
    bool dersAktarSayfasinda = false; // starts on "Öğrenci Ders Aktar"
    bool ogrenciSecEtkin = true;      // "Öğrenci Seç"
    bool ogrenciKartindan = false;    // the student list is the card's student
    bool ogrenciListesinden = false;  // the student list is the list form's query
};

inline const QString kGrupFormuBasligi = QStringLiteral("Sınıf Kodu - Ders ve Grup Kayıtları");
inline const QString kKontenjanBasligi = QStringLiteral("Kontenjan Durumları");
inline const QString kGrupSecimBasligi = QStringLiteral("Ders Grubu Seçiniz");

GrupFormuGorunumu grupFormuGorunumu(const GrupFormuAcilisi& acilis);

// --- transfers

enum class AktarimTuru {
    TekDers, // "Tek Ders Aktar": the current student into the current group
    Dersler, // "Dersleri Aktar": every listed student into the groups
};

// One group of a transfer: refused for its quota (logged, nothing
// enrolled), or the students to enrol in it.
struct AktarimAdimi {
    int grupSatiri = -1;            // row of the group list
    bool kontenjanYetersiz = false; // the quota line, nothing enrolled
    bool yalnizCariOgrenci = false; // only the current student, else every listed one
    friend bool operator==(const AktarimAdimi&, const AktarimAdimi&) = default;
};

// The groups a transfer works on, in order. kalanlar holds each row's
// remaining places; seciliSatirlar the rows selected in the grid.
QList<AktarimAdimi> aktarimAdimlari(AktarimTuru tur, int cariSatir, const QList<int>& seciliSatirlar,
                                    const QList<int>& kalanlar, int ogrenciSayisi);

// --- quota

inline const QString kKontenjanYetersiz = QStringLiteral("Yetersiz");
inline const QString kKontenjanYeterli = QStringLiteral("Yeterli");

// KontenjanDRM: "Yetersiz" when fewer places remain than students are listed.
QString kontenjanDurumu(int kalan, int ogrenciSayisi);

// --- texts of the page

// The quota line of a refused group.
QString kontenjanSatiri(const QDate& dersTarihi, const QString& grupAdi, int kalan);
// One line of the log: student, group, lesson and the message.
QString logSatiri(const QString& adiSoyadi, const QString& grupAdi, const QString& dersAdi,
                  const QString& mesaj);
// The key list of the students left after one is taken off the list:
// "0" first, then the others joined with ",".
QString kalanOgrenciAnahtarlari(const QList<qint64>& anahtarlar, qint64 cikarilan);

inline const QString kEksikKontenjan = QStringLiteral(" Eksik Kontanjan");
inline const QString kGrupKaydiMevcut = QStringLiteral(" Gurup kaydı Öğrenci ders kaydında mevcut.");
inline const QString kSaatCakisiyor =
    QStringLiteral("Öğrenci belirtilen saat içerisinde başka bir ders almakdadır.");
inline const QString kGrupMesgul = QStringLiteral(
    " Bu gruba şu anda başka bir kullanıcı kayıt yapıyor. Lütfen biraz sonra tekrar deneyiniz.");
inline const QString kGrupBulunamadi = QStringLiteral(" Grup kaydı bulunamadı.");
inline const QString kGrupListesiYok = QStringLiteral(" İşlem yapılacak Grup listesi mevcut değil");
inline const QString kOgrenciListesiYok = QStringLiteral(" Ders aktarılacak Öğrenci seçimi mevcut değil");
inline const QString kLogInceleyiniz = QStringLiteral(" Log Kaydını inceleyiniz.");
inline const QString kIslemTamam = QStringLiteral(" İşleminiz tamamlanmıştır.");
inline const QString kListeBos = QStringLiteral("Listelenmis kayit bulunamadi...");
inline const QString kListedenSilSorusu = QStringLiteral("%s listeden silmek istiyor musunuz?");
inline const QString kKapatmadanKaydet =
    QStringLiteral("Pencereyi kapatmadan önce yaptığınız değişiklikleri kaydetmelisiniz.");
inline const QString kSecilecekGrupYok = QStringLiteral("Seçilecek grup bulunamadı");
inline const QString kEnAzBirSinif = QStringLiteral(" Enaz Bir Sınıf Kaydı oluşturmanız gerekir.");
// The refusal of a transfer without the right: the user's name between.
QString dersEklemeYetkisiYokMesaji(const QString& adi, const QString& soyadi);

} // namespace kurs::courses
