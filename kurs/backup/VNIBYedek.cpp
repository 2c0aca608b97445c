#include "kurs/backup/VNIBYedek.h"

#include <QApplication>

#include "kurs/backup/YedekPencereleri.h"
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
