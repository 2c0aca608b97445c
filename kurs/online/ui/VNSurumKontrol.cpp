/*
 * Copies the component's settings into the version window and runs it modally, and decides from
 * the date kept in the ini file whether a scheduled check is due. Both ways meet in Execute. The
 * scheduled one holds the file's values in memory across that call, so it has to load them again
 * afterwards, before it saves.
 */
#include "kurs/online/ui/VNSurumKontrol.h"

#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/online/ServisIstemcisi.h"
#include "platform/uicore/DialogPresenter.h"

#include <QDir>
#include <QFileInfo>

namespace kurs::online {

namespace {
int sayi(const desktop::AdDegerListesi& l, const char* ad, int varsayilan)
{
    // Text that is not a whole number gives the default, so ARALIK=x counts as 7 days.
    bool tamam = false;
    const int v = l.deger(QString::fromLatin1(ad)).trimmed().toInt(&tamam);
    return tamam ? v : varsayilan;
}
} // namespace

QString TVNSurumKontrol::AyarDosyasi() const
{
    return QDir(ProgramDizini).filePath(QStringLiteral("guncellemeayar.ini"));
}

bool TVNSurumKontrol::etkin() const
{
    return servisAdresiKullanilabilir(WebServicePage);
}

void TVNSurumKontrol::Execute(QWidget* sahip)
{
    SurumKontrolBilgisi b;
    b.baslik = Caption;
    b.resim = Picture;
    b.programAdi = ProgName;
    b.programKodu = ProgKod;
    b.programSurumu = ProgVers;
    b.uretici = LCompany;
    b.indirmeAdresi = DwnlAdres;
    b.servisAdresi = WebServicePage;
    b.ayarDosyasi = AyarDosyasi();
    b.otoKontrol = OtoKontrol;
    b.zamanAsimiMs = ZamanAsimiMs;
    b.ekGuvenilenler = EkGuvenilenler;
    // b is moved from here and must not be read afterwards.
    TSurumKontrolF pencere(std::move(b), sahip);
    platform::ui::dialogPresenter().execModal(pencere);
}

bool TVNSurumKontrol::OtoKontrolYap(const QDate& bugun)
{
    const QString dosya = AyarDosyasi();
    desktop::AdDegerListesi ayar = desktop::AdDegerListesi::yukle(dosya);
    const auto bugunuYaz = [&] {
        ayar.ayarla(QStringLiteral("SONKONTROLGUN"), QString::number(bugun.day()));
        ayar.ayarla(QStringLiteral("SONKONTROLAY"), QString::number(bugun.month()));
        ayar.ayarla(QStringLiteral("SONKONTROLYIL"), QString::number(bugun.year()));
        ayar.kaydet(dosya);
    };
    // Without a file, today is stored as the last check, so the test below finds 0 days gone,
    // fewer than 7, and the first start opens no window.
    if (!QFileInfo::exists(dosya)) {
        ayar.ayarla(QStringLiteral("OTOKONTROL"), QStringLiteral("True"));
        ayar.ayarla(QStringLiteral("ARALIK"), QStringLiteral("7"));
        bugunuYaz();
    }
    if (ayar.deger(QStringLiteral("OTOKONTROL")) != QLatin1String("True"))
        return false;
    const QDate son(sayi(ayar, "SONKONTROLYIL", 1980), sayi(ayar, "SONKONTROLAY", 1),
                    sayi(ayar, "SONKONTROLGUN", 1));
    // A last check on 13.3 with interval 7 is due on 20.3 (7 is not below 7), one on 14.3 is not
    // (6 days). An impossible stored date counts as due.
    if (son.isValid() && son.daysTo(bugun) < sayi(ayar, "ARALIK", 7))
        return false;
    Execute();
    // The window's close wrote the file anew: read it again before adding the date.
    ayar = desktop::AdDegerListesi::yukle(dosya);
    bugunuYaz();
    return true;
}

} // namespace kurs::online
