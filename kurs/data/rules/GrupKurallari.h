#pragma once
// The rules of the lesson groups (Grup_Ds), the third level of the chain
// class code -> lesson -> group: a group row is one scheduled lesson. Its
// post checks the row (fully while the group form is open) and refuses a
// group of no lesson (no saved current lesson and no lesson of its own), a
// group whose end time is not after its start (whoever writes it) and a group
// that clashes with another one; its weekday follows its date.
#include <optional>
#include <QString>
#include <QVariant>

namespace platform::db {
class Transaction;
}

namespace kurs::data {

class TD_Genel;

// The group form, found among the open forms by this name.
inline const QString kGrupFormuAdi = QStringLiteral("K_GrupF");

void GrupKurallariniKur(TD_Genel& m);

// Whether the group clashes with another group on the same date and at
// overlapping hours: the same group (name, lesson, teacher and class), the
// same teacher, or the same class. The lines found are left in
// m.CakismaMesaji (empty when none). A group without a date or without a
// start and a later end time has no hours to clash with. The key is the
// group's own, which is never compared with itself.
bool GrupCakismaKontrol(TD_Genel& m, const QString& grupAdi, const QString& dersAdi, const QString& sinifAdi,
                        const QString& ogretmen, qint64 grupKodu, const QVariant& bitisSaati,
                        const QVariant& baslamaSaati, const QVariant& dersTarihi);

// The same three checks, each with what its first clashing group holds: the
// same group's key, the teacher, the class (none when that kind found none).
// Callers with messages of their own (the quick lesson plan) word them.
struct GrupCakismalari {
    std::optional<QString> ayniGrupKodu;
    std::optional<QString> ogretmen;
    std::optional<QString> sinif;
};
GrupCakismalari GrupCakismalariniBul(TD_Genel& m, const QString& grupAdi, const QString& dersAdi,
                                     const QString& sinifAdi, const QString& ogretmen, qint64 grupKodu,
                                     const QVariant& bitisSaati, const QVariant& baslamaSaati,
                                     const QVariant& dersTarihi);

// Enrolling into a group counts its places and writes the enrolment under a
// lock of the group's row, taken on the enrolling unit of work and held until
// that commits: a second desk can neither count the same last place nor
// enrol the same student meanwhile. A desk that finds the row held tries
// again after a short pause, a few times, and then gives up.
struct KilitBeklemesi {
    int deneme = 8;  // tries in all
    int araMs = 250; // pause between two tries
};
struct GrupKilidi {
    enum Durum { Alindi, Mesgul, Yok };
    Durum durum = Yok;
    int kontenjan = 0; // the group's KONTENJAN, when locked
};
// Locks the GRUP row of the key on the transaction. Mesgul when another unit
// of work still holds it after the last try, Yok when no such group is stored.
GrupKilidi GrubuKilitle(platform::db::Transaction& tr, qint64 grupKodu, const KilitBeklemesi& bekleme);

inline const QString kGrupAdiYokMesaji = QStringLiteral("Grup adını girmediniz");
inline const QString kDersSecilmeliMesaji = QStringLiteral("Grup kaydı için önce ders seçilmelidir.");
inline const QString kBitisSaatiSiraMesaji =
    QStringLiteral(" Bitiş Saati Başlangıç Saatinden sonra olmalıdır.");
inline const QString kGunSiniriMesaji =
    QStringLiteral(" Günün sayisal karşılığı 7 den büyük olamaz.\r\n Lütfen 1-7 arası bir rakam giriniz.");

} // namespace kurs::data
