/*
 * Turns the component's settings into backup requests and modal windows. The window calls build
 * their window on the stack, run it to its end and read the outcome from it before it is
 * destroyed, while GuvenlikYedegiAl hands its request straight to yedekAl.
 */
#include "kurs/backup/VNIBYedek.h"

#include <QApplication>
#include <QDir>

#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/backup/YedekSeti.h"
#include "platform/db/Database.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::backup {

TVNIBYedek::TVNIBYedek(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VNIBYedek1"));
}

platform::db::ServiceParams TVNIBYedek::servis() const
{
    return servisHesabi(Params, ServisYoneticisi);
}

bool TVNIBYedek::SunucudaMi() const
{
    return platform::db::isRemoteDatabaseName(ServisYoneticisi);
}

QStringList TVNIBYedek::YedeklenecekDosyalar(const QString& kaynak) const
{
    // The chosen list holds only for KaynakDizin; another folder is scanned by extension, "*.GDB"
    // by default.
    if (YedeklemeTuru == TYedeklemeTuru::ytSecilenDosyalar && ayniKlasor(kaynak, KaynakDizin))
        return DosyaListesi;
    return veritabaniDosyalari(kaynak, DBUzanti);
}

QString TVNIBYedek::GuvenlikYedegiKlasoru(const QDateTime& an, const QString& onEk) const
{
    // A target of blanks counts as none: with KaynakDizin "/kurs/Veri" the root becomes
    // "/kurs/Yedek".
    const QString kok = HedefDizin.trimmed().isEmpty()
                            ? QDir::cleanPath(QDir(KaynakDizin).filePath(QStringLiteral("../Yedek")))
                            : HedefDizin;
    return yedekKlasoru(kok, onEk + yedekDamgasi(an), true);
}

YedekSonucu TVNIBYedek::GuvenlikYedegiAl(const QString& klasor, const QStringList& dosyalar, const QString& tur) const
{
    // With devamEt left unset, yedekAl stops at the first file that fails instead of asking.
    YedekIstegi istek;
    istek.servis = servis();
    istek.akisla = AkisIle;
    istek.dosyalar = dosyalar;
    istek.yedekKlasoru = klasor;
    istek.kaynak = KaynakDizin;
    istek.tur = tur;
    istek.kayitKlasoru = YedekBilgiDizini;
    return yedekAl(istek);
}

void TVNIBYedek::Yedek()
{
    TVNIBYedekF f(*this);
    f.showModal();
}

OtoYedekSonucu TVNIBYedek::OtoYedek()
{
    TVnIBOtoYedekF f(*this);
    f.showModal();
    return f.sonuc;
}

bool TVNIBYedek::GeriYukle(const std::function<void()>& baglantilariKapat)
{
    TVNIBRestoreF f(*this, baglantilariKapat);
    return f.showModal() == platform::ui::mrOk;
}

bool TVNIBYedek::OtoGeriYukle(const QString& yedekDosyasi, const QString& veritabaniDosyasi)
{
    TVNIBOtoRestoreF f(*this, yedekDosyasi, veritabaniDosyasi);
    // Closing with mrOk is not enough: the window must also have set tamamlandi.
    return f.showModal() == platform::ui::mrOk && f.tamamlandi;
}

} // namespace kurs::backup
