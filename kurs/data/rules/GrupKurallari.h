#pragma once
// The rules of the lesson groups (Grup_Ds), the third level of the chain
// class code -> lesson -> group: a group row is one scheduled lesson. Its
// post checks the row (fully while the group form is open) and refuses a
// group of no lesson (no saved current lesson and no lesson of its own) and
// a group that clashes with another one; its weekday follows its date.
#include <optional>
#include <QString>
#include <QVariant>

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

inline const QString kGrupAdiYokMesaji = QStringLiteral("Grup adını girmediniz");
inline const QString kDersSecilmeliMesaji = QStringLiteral("Grup kaydı için önce ders seçilmelidir.");
inline const QString kGunSiniriMesaji =
    QStringLiteral(" Günün sayisal karşılığı 7 den büyük olamaz.\r\n Lütfen 1-7 arası bir rakam giriniz.");

} // namespace kurs::data
