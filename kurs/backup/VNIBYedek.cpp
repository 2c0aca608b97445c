#include "kurs/backup/VNIBYedek.h"

#include <QApplication>
#include <QDir>

#include "kurs/backup/YedekIsi.h"
#include "kurs/backup/YedekPencereleri.h"
#include "kurs/backup/YedekSeti.h"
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

QString TVNIBYedek::GuvenlikYedegiKlasoru(const QDateTime& an) const
{
    const QString kok = HedefDizin.trimmed().isEmpty()
                            ? QDir::cleanPath(QDir(KaynakDizin).filePath(QStringLiteral("../Yedek")))
                            : HedefDizin;
    return yedekKlasoru(kok, kGeriYuklemeOncesiKlasoru + yedekDamgasi(an), true);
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
    return f.showModal() == platform::ui::mrOk && f.tamamlandi;
}

} // namespace kurs::backup
