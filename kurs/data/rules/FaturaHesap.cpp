#include "kurs/data/rules/FaturaHesap.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/FloatFormat.h"

namespace kurs::data {

namespace {

enum Yuvarlama { EnYakin = 0, Yukari = 2 };

// The VAT of a net amount at the rate, rounded up at the money decimals.
double kdvTutari(double net, double oran, int ondalik)
{
    return Yuvarla(Yukari, (oran + 100) / 100 * net, ondalik) - net;
}

} // namespace

double OranMetniSayi(const QString& metin)
{
    QString t = metin.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? v : 0;
}

std::optional<FaturaSatiri> FaturaSatiriHesapla(const FaturaSatirGirdisi& g)
{
    if (!(g.miktar > 0) || !(g.birimFiyat > 0))
        return std::nullopt;
    FaturaSatiri s;
    s.miktar = g.miktar;
    s.birimFiyat = g.birimFiyat;
    s.kdvOran = OranMetniSayi(g.kdvOraniMetni);
    s.iskOran = OranMetniSayi(g.iskontoOraniMetni);
    const double r = s.kdvOran;
    const double brut = g.miktar * g.birimFiyat;
    double net = brut;
    // A price with VAT in it: the discount is taken on its net part.
    if (r > 0 && g.kdvDahil)
        net = Yuvarla(Yukari, net / ((r + 100) / 100), g.ondalik);
    if (g.girilenIskontoTutari)
        s.iskTutar = *g.girilenIskontoTutari;
    else if (s.iskOran > 0)
        s.iskTutar = Yuvarla(EnYakin, (s.iskOran + 100) / 100 * net, g.ondalik) - net;
    net -= s.iskTutar;
    if (r > 0)
        s.kdvTutar = kdvTutari(net, r, g.ondalik);
    if (g.kdvDahil) {
        // The discount leaves the price together with its VAT, so the base
        // and the VAT stay in proportion; without a discount the total is
        // exactly quantity x price.
        const double iskontoKdvli = Yuvarla(EnYakin, s.iskTutar * (r + 100) / 100, g.ondalik);
        s.toplamTutar = brut - iskontoKdvli;
        s.araTutar = s.toplamTutar - s.kdvTutar;
    } else {
        s.araTutar = brut - s.iskTutar;
        s.toplamTutar = s.araTutar + s.kdvTutar;
    }
    return s;
}

std::optional<double> IskontoOraniHesapla(double iskontoTutari, double miktar, double birimFiyat)
{
    const double brut = miktar * birimFiyat;
    if (iskontoTutari > brut)
        return std::nullopt;
    if (!(brut > 0))
        return 0.0;
    return Yuvarla(EnYakin, iskontoTutari * 100 / brut, 4);
}

FaturaToplami FaturaToplamlari(const QList<FaturaSatiri>& satirlar)
{
    FaturaToplami t;
    for (const FaturaSatiri& s : satirlar) {
        t.birimFiyat += s.birimFiyat;
        t.miktar += s.miktar;
        t.kdvTutar += s.kdvTutar;
        t.iskTutar += s.iskTutar;
        t.araTutar += s.araTutar;
        t.toplamTutar += s.toplamTutar;
    }
    return t;
}

QList<KdvDokumSatiri> KdvDokumu(const QList<FaturaSatiri>& satirlar, int ondalik)
{
    const auto yuvarla = [ondalik](double v) { return Yuvarla(EnYakin, v, ondalik); };
    QList<KdvDokumSatiri> dokum;
    for (const FaturaSatiri& s : satirlar) {
        auto it = std::find_if(dokum.begin(), dokum.end(),
                               [&s](const KdvDokumSatiri& d) { return d.kdvOran == s.kdvOran; });
        if (it == dokum.end()) {
            dokum.append({yuvarla(s.kdvOran), yuvarla(s.araTutar), yuvarla(s.kdvTutar)});
            continue;
        }
        it->araToplam += yuvarla(s.araTutar);
        it->kdvTutari += yuvarla(s.kdvTutar);
    }
    return dokum;
}

KdvDokumMetni KdvDokumMetinleri(const QList<KdvDokumSatiri>& dokum, const QString& paraBicimi)
{
    QStringList oran, matrah, kdv;
    for (const KdvDokumSatiri& d : dokum) {
        oran << QStringLiteral("% ") + platform::text::floatToStr(d.kdvOran);
        matrah << platform::text::formatFloat(paraBicimi, d.araToplam);
        kdv << platform::text::formatFloat(paraBicimi, d.kdvTutari);
    }
    const QString satirSonu = QStringLiteral("\r\n");
    return {oran.join(satirSonu), matrah.join(satirSonu), kdv.join(satirSonu)};
}

QString FaturaNumarasi(const QString& onEk, int numara, const QString& genislik, const QString& sonEk)
{
    return onEk + SifirDoldur(QString::number(numara), genislik) + sonEk;
}

} // namespace kurs::data
