#pragma once
// Moving every movement of one cash box to another by name, without a window:
// the boxes that movements name, the checks before a transfer and the
// transfer itself. Box names are unique without regard to case, so a name is
// matched in Turkish upper case: rows that keep the same box's name in another
// case move with it.
#include <optional>
#include <QString>
#include <QStringList>

namespace kurs::data {
class TD_Genel;
}

namespace kurs::accounting {

// The source list of a transfer: every box name that movements use, also
// names no longer defined as boxes.
inline const QStringList kHareketliKasalarSorgusu = {QStringLiteral("SELECT distinct KASA_ADI FROM ODEME"),
                                                     QStringLiteral("WHERE KASA_ADI IS NOT NULL"),
                                                     QStringLiteral("ORDER BY KASA_ADI")};
QStringList HareketliKasaAdlari(kurs::data::TD_Genel& m);

inline const QString kAktarimYetkisi = QStringLiteral("KASAKAYITEKLE");
inline const QString kEskiKasaYokMesaji = QStringLiteral(" Lütfen 1 tane Hareketi olan kasa seçiniz...");
inline const QString kYeniKasaYokMesaji =
    QStringLiteral(" Lütfen Hareketlerin aktarılacağı bir kasa seçiniz...");
inline const QString kAktarimSorusu =
    QStringLiteral(" Kasa Kaydını değiştirmek üzeresiniz! Devam Edilsin mi?");
inline const QString kAktarimBittiMesaji = QStringLiteral(" Kasa Transfer işlemi tamamlanmıştır...");

// What stops a transfer before its question, in the order the user is told
// (the right, then the source, then the target); nothing: it may go on.
std::optional<QString> KasaAktarimEngeli(bool yetkiVar, const QString& eskiKasa, const QString& yeniKasa);

// Moves every movement of the old box, of any owner, to the new box in one
// statement with both names as parameters, in a transaction of its own
// committed once; a failure leaves every row where it was. Returns how many
// movements moved.
int KasaHareketleriniAktar(kurs::data::TD_Genel& m, const QString& eskiKasa, const QString& yeniKasa);

} // namespace kurs::accounting
