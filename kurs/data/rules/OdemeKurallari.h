#pragma once
// The rules of the movement rows (Odeme_Ds: every debit and credit of a
// student, an account or a cash box) and the movement search (OdemeAra_Ds).
// Rights depend on the form the movement is entered on: the cash movement
// form "K_KasaF" or the student card "K_OgrenciF" (with the payment form
// "K_OdemeF" on top of it).
#include <optional>
#include <utility>
#include <QList>
#include <QVariant>
#include <QString>

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::data {

class TD_Genel;

// Whose movement a row is; KARTTIPI "KURSIYER", "CARI", "KASA".
enum class HareketSahibi { Kursiyer, Cari, Kasa };
QString KartTipi(HareketSahibi sahip);

// What decides the owner of a movement being posted.
struct HareketBaglami {
    std::optional<HareketSahibi> verilen; // named by the form that creates the movement
    bool ogrenciKartiAcik = false;
    bool ogrenciHareketiAciliyor = false;
    bool cariKartiAcik = false;
    bool cariHareketiAciliyor = false;
    bool kasaFormuAcik = false;
    bool kasaHareketiAciliyor = false;
};
// The owner the creating form named; else the first of student card, account
// card, cash form (each or its flag); nothing: the row keeps what the caller set.
std::optional<HareketSahibi> HareketSahibiSec(const HareketBaglami& b);

// The columns a student's movement takes from the student's row (OGRENCI):
// KARTTIPI "KURSIYER", BLCARIKODU the student's key, the names, the
// registration date, the class (as KURSIYERDONEMI) and the phones, each cut
// to the movement's column. Nothing from a closed or empty data set.
QList<std::pair<QString, QVariant>> OgrenciHareketAlanlari(const platform::db::AbstractDataSet& ogrenci);

// The creating form names the owner of the movements it posts from now on
// (nothing: back to deciding by the open forms).
void HareketSahibiBelirle(TD_Genel& m, std::optional<HareketSahibi> sahip);

// Whether the current movement is a paid debit instalment (the card's grid
// then offers its pop-up menu).
bool OdenmisTaksitMi(const platform::db::AbstractDataSet& odeme);

// Installs the rules of Odeme_Ds and OdemeAra_Ds with their calculated fields.
void OdemeKurallariniKur(TD_Genel& m);

inline const QString kTutarYokMesaji = QStringLiteral("İşlem tutarını girmediniz");
// Cash that goes into no box is lost to every cash report.
inline const QString kKasaBosMesaji = QStringLiteral(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?");
// The same when there is no box to choose: a new school has none yet.
inline const QString kKasaTanimsizMesaji =
    QStringLiteral(" Kasa Adı boş geçilmez. Tanımlı bir kasa yok; kasaları \"Kasa > Kasa Tanımı\" "
                   "menüsünden tanımlayabilirsiniz.");
inline const QString kHareketDegistirilmisMesaji =
    QStringLiteral("Hareket bu arada başka bir kullanıcı tarafından değiştirilmiş; son hali yüklendi.\r\n"
                   "Lütfen işleminizi yeniden yapınız.");
inline const QString kOdemeSilmeOnayi = QStringLiteral("Aktif \"Ödeme kaydı\" silinecektir !");
// Added to the question when the row is an instalment payment: no column
// names the instalment it paid, which stays paid.
inline const QString kOdenmisTaksitKalirNotu =
    QStringLiteral("Bu ödemenin kapattığı taksit \"Ödendi\" olarak kalır. Taksit yeniden ödenecekse "
                   "öğrenci kartında taksit satırına sağ tıklayıp \"Taksidi Ödenmedi Yap\" seçiniz.");
// Whether the row is a student's instalment payment ("Taksit" in any case).
bool TaksitOdemesiMi(const platform::db::AbstractDataSet& odeme);

} // namespace kurs::data
