#include "kurs/accounting/plan/TaksitPlani.h"

#include "kurs/accounting/core/KasaFormu.h"

#include <cmath>

namespace kurs::accounting::plan {

namespace {

// Money in the smallest unit of the decimals, so the amounts add up exactly.
qint64 kurus(double tutar, int ondalik)
{
    return std::llround(tutar * std::pow(10.0, ondalik));
}

double tutarOf(qint64 kurus, int ondalik)
{
    return double(kurus) / std::pow(10.0, ondalik);
}

// One instalment cut down to a whole number of steps, in the smallest unit.
qint64 adimliTaksit(qint64 toplam, int adet, double adim, int ondalik)
{
    const qint64 adimKurus = kurus(adim, ondalik);
    return toplam / (adimKurus * adet) * adimKurus;
}

// The step, the count and the first due date, which both kinds of plan check first.
// The step the plan divides by: none typed (0) splits to the smallest money
// unit, so an amount that divides exactly is taken as it is.
double planAdimi(const TaksitGirdisi& g)
{
    return g.kusurat == 0 ? tutarOf(1, g.ondalik) : KusuratAdimi(g.kusurat);
}

std::optional<PlanReddi> adimVeAdetReddi(const TaksitGirdisi& g, const QString& kusuratMesaji)
{
    if (g.kusurat != 0 && !(KusuratAdimi(g.kusurat) >= 1))
        return PlanReddi{kusuratMesaji, RedAlani::Kusurat};
    if (!TaksitAdedi(g.adet))
        return PlanReddi{kAdetHataMesaji, RedAlani::Adet};
    if (!g.ilkVade.isValid())
        return PlanReddi{kIlkVadeYokMesaji, RedAlani::IlkVade};
    return std::nullopt;
}

struct Bolum {
    QList<double> tutarlar;
    std::optional<PlanReddi> red;
};

// The split of `tutar` after the step and the count passed; refused when a
// step larger than one instalment would leave instalments of 0.
Bolum bol(const TaksitGirdisi& g, double tutar)
{
    const double adim = planAdimi(g);
    const int adet = *TaksitAdedi(g.adet);
    if (adet > 1 && adimliTaksit(kurus(tutar, g.ondalik), adet, adim, g.ondalik) == 0)
        return {{}, PlanReddi{kKusuratBuyukMesaji, RedAlani::Kusurat}};
    return {TaksitTutarlari(tutar, adet, adim, g.kusuratYeri, g.ondalik), std::nullopt};
}

using kurs::accounting::AlanDegeri;
using kurs::accounting::HareketDegisikligi;

HareketDegisikligi pesinatSatiri(const TaksitGirdisi& g, double pesinat, bool alacak)
{
    QList<AlanDegeri> alanlar{
        {QStringLiteral("OZELKODU"), QStringLiteral("Peşinat")},
        {QStringLiteral("TUTARTURU"), alacak ? QStringLiteral("0") : QStringLiteral("1")}};
    if (alacak)
        alanlar << AlanDegeri{QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit")};
    alanlar << AlanDegeri{QStringLiteral("TARIH"), g.bugun} << AlanDegeri{QStringLiteral("VADE"), g.bugun}
            << AlanDegeri{QStringLiteral("TUTAR"), pesinat}
            << AlanDegeri{QStringLiteral("ODEDI"), QStringLiteral("0")}
            << AlanDegeri{QStringLiteral("KASA_ADI"), g.kasa};
    return HareketDegisikligi::ekle(alanlar);
}

HareketDegisikligi taksitSatiri(const TaksitGirdisi& g, const QDate& vade, double tutar)
{
    return HareketDegisikligi::ekle({{QStringLiteral("ACIKLAMA"), g.aciklama},
                                     {QStringLiteral("TUTARTURU"), QStringLiteral("1")},
                                     {QStringLiteral("TARIH"), g.bugun},
                                     {QStringLiteral("VADE"), vade},
                                     {QStringLiteral("TUTAR"), tutar},
                                     {QStringLiteral("ODEDI"), QStringLiteral("0")},
                                     {QStringLiteral("ISLEMTURU"), QStringLiteral("Evrak")},
                                     {QStringLiteral("OZELKODU"), QStringLiteral("Taksit")}});
}

} // namespace

double KusuratAdimi(double yazilan)
{
    if (!(yazilan >= 1))
        return 0;
    double basamak = 10;
    while (yazilan >= basamak)
        basamak *= 10;
    basamak /= 10;
    return std::trunc(yazilan / basamak) * basamak;
}

std::optional<int> TaksitAdedi(const QString& metin)
{
    bool sayi = false;
    const int adet = metin.trimmed().toInt(&sayi);
    if (!sayi || adet < 1 || adet > 12)
        return std::nullopt;
    return adet;
}

QList<double> TaksitTutarlari(double tutar, int adet, double adim, KusuratYeri yer, int ondalik)
{
    const qint64 toplam = kurus(tutar, ondalik);
    const qint64 taksit = adimliTaksit(toplam, adet, adim, ondalik);
    // b + n x r of the remainder instalment is the amount less the others.
    const qint64 kalan = toplam - taksit * (adet - 1);
    const int kalanSirasi = yer == KusuratYeri::IlkAy ? 0 : adet - 1;
    QList<double> tutarlar;
    for (int i = 0; i < adet; ++i)
        tutarlar << tutarOf(i == kalanSirasi ? kalan : taksit, ondalik);
    return tutarlar;
}

QDate TaksitVadesi(const QDate& ilkVade, int sira, int ayAraligi, const VadeKurallari& kurallar)
{
    QDate vade = ilkVade.addMonths(sira * ayAraligi);
    if (kurallar.ayinSonGunu)
        vade = QDate(vade.year(), vade.month(), vade.daysInMonth());
    if (kurallar.cumartesiAtlat && vade.dayOfWeek() == Qt::Saturday)
        vade = vade.addDays(2);
    if (kurallar.pazarAtlat && vade.dayOfWeek() == Qt::Sunday)
        vade = vade.addDays(1);
    return vade;
}

TaksitPlaniSonucu TaksitPlaniHazirla(const TaksitGirdisi& g, bool sahipBelli)
{
    if (!sahipBelli)
        return {{}, PlanReddi{kOgrenciKartiYokMesaji}};
    // The step first, then the count, which the split divides by, and the
    // first due date; then what is left for the instalments.
    if (auto red = adimVeAdetReddi(g, kKusuratYokMesaji))
        return {{}, red};
    const qint64 pesinatKurus = kurus(g.pesinat, g.ondalik);
    const qint64 kalanKurus = kurus(g.tutar, g.ondalik) - pesinatKurus;
    if (kalanKurus <= 0)
        return {{}, PlanReddi{kPesinatMesaji, RedAlani::Pesinat}};
    if (pesinatKurus != 0 && g.kasa.trimmed().isEmpty())
        return {{}, PlanReddi{g.kasaTanimli ? kKasaBosMesaji : kKasaTanimsizMesaji, RedAlani::Kasa}};
    const Bolum bolum = bol(g, tutarOf(kalanKurus, g.ondalik));
    if (bolum.red)
        return {{}, bolum.red};

    TaksitPlaniSonucu sonuc;
    if (pesinatKurus != 0) {
        const double pesinat = tutarOf(pesinatKurus, g.ondalik);
        sonuc.plan << pesinatSatiri(g, pesinat, false) << pesinatSatiri(g, pesinat, true);
    }
    for (int i = 0; i < bolum.tutarlar.size(); ++i)
        sonuc.plan << taksitSatiri(g, TaksitVadesi(g.ilkVade, i, g.ayAraligi, g.vade), bolum.tutarlar[i]);
    for (kurs::accounting::HareketDegisikligi& d : sonuc.plan)
        d.alanlar = g.sahip + d.alanlar;
    return sonuc;
}

SenetPlaniSonucu SenetPlaniHazirla(const TaksitGirdisi& g)
{
    if (auto red = adimVeAdetReddi(g, kSenetKusuratYokMesaji))
        return {{}, red};
    const Bolum bolum = bol(g, g.tutar);
    if (bolum.red)
        return {{}, bolum.red};
    SenetPlaniSonucu sonuc;
    for (int i = 0; i < bolum.tutarlar.size(); ++i)
        sonuc.senetler << SenetSatiri{i + 1, TaksitVadesi(g.ilkVade, i, g.ayAraligi, g.vade),
                                      bolum.tutarlar[i]};
    return sonuc;
}

} // namespace kurs::accounting::plan
