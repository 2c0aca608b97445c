#include "kurs/data/rules/FaturaHesap.h"

#include <algorithm>
#include <cmath>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/DecimalRounding.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberReading.h"

namespace kurs::data {

namespace {

constexpr int kEnYakin = 0; // Yuvarla's kind: to the nearest

// A line is worked out in whole units of the money decimals (kuruş at two),
// so each amount is exact at the decimals and the parts of a line add up.
// Products are taken before quotients: a product of a whole number and a
// rate is exact in a double, and so is a quotient whose true value is whole.
class ParaBirimi {
  public:
    explicit ParaBirimi(int ondalik) : olcek_(std::pow(10.0, ondalik)) {}
    qint64 birim(double tutar) const { return enYakin(tutar * olcek_); }
    double tutar(qint64 birim) const { return double(birim) / olcek_; }

    // The nearest whole unit, an exact half away from zero, on the decimal
    // the quotient stands for (as Yuvarla rounds every money amount).
    static qint64 enYakin(double x)
    {
        return qint64(platform::text::roundDecimal(x, 0, platform::text::DecimalRounding::HalfAwayFromZero));
    }
    // Up to the next whole unit; a whole value that a rate with binary
    // fractions moved by a few last places stays as it is.
    static qint64 yukari(double x)
    {
        const double tam = std::nearbyint(x);
        const double pay = 4 * (std::nextafter(std::fabs(x), HUGE_VAL) - std::fabs(x));
        return qint64(std::fabs(x - tam) <= pay ? tam : std::ceil(x));
    }

  private:
    double olcek_;
};

// The discount a rate takes off an amount.
qint64 iskonto(qint64 tutar, double oran)
{
    return ParaBirimi::enYakin(double(tutar) * oran / 100);
}

// The net part of an amount that holds VAT at the rate.
qint64 netKismi(qint64 tutar, double kdvOrani)
{
    return ParaBirimi::enYakin(double(tutar) * 100 / (100 + kdvOrani));
}

// The VAT on a base, rounded up.
qint64 ustuneKdv(qint64 ara, double kdvOrani)
{
    return ParaBirimi::yukari(double(ara) * (100 + kdvOrani) / 100) - ara;
}

// The VAT in a total that holds it: the net is the total divided by
// (1 + rate), rounded to the unit with a half up, and the VAT is what is left
// of the total, so the net and the VAT printed add up to the total and the
// VAT is the rate of the net to the unit (4.500 at 10 %: 4.090,91 + 409,09).
qint64 icindekiKdv(qint64 toplam, double kdvOrani)
{
    return toplam - netKismi(toplam, kdvOrani);
}

double ondalikYuvarla(double deger, int ondalik)
{
    const double olcek = std::pow(10.0, ondalik);
    return std::nearbyint(deger * olcek) / olcek;
}

// What a line's discount is worked out on, in units of the money decimals.
struct IskontoTabani {
    explicit IskontoTabani(const FaturaSatirGirdisi& g)
        : para(g.ondalik), kdvOrani(OranMetniSayi(g.kdvOraniMetni)), kdvDahil(g.kdvDahil && kdvOrani > 0)
    {
        if (g.miktar > 0 && g.birimFiyat > 0)
            brut = para.birim(Yuvarla(kEnYakin, g.miktar * g.birimFiyat, g.ondalik));
    }

    // What ISK_TUTAR shows for a discount taken off the amount the user sees.
    qint64 gosterilen(qint64 iskonto) const { return kdvDahil ? netKismi(iskonto, kdvOrani) : iskonto; }
    // The most ISK_TUTAR can show: the whole amount the user sees.
    qint64 enCok() const { return gosterilen(brut); }
    // The discount off the amount the user sees that ISK_TUTAR shows as the
    // amount given (from 0 to enCok).
    qint64 gorunen(qint64 gosterilenTutar) const
    {
        if (!kdvDahil)
            return gosterilenTutar;
        // The whole of it takes everything off.
        if (gosterilenTutar >= enCok())
            return brut;
        // Its VAT back on: rounded, it is off by half a unit at most, which
        // the net part takes back to the same unit.
        return std::min(brut, ParaBirimi::enYakin(double(gosterilenTutar) * (100 + kdvOrani) / 100));
    }
    // The rate that takes the discount off the amount the user sees: the
    // shortest, four decimals at least, that gives back the same discount.
    double oran(qint64 iskontoTutari) const
    {
        if (brut <= 0)
            return 0;
        const double tam = double(iskontoTutari) * 100 / double(brut);
        for (int ondalik = 4; ondalik <= 12; ++ondalik) {
            const double kisa = ondalikYuvarla(tam, ondalik);
            if (iskonto(brut, kisa) == iskontoTutari)
                return kisa;
        }
        return tam;
    }

    ParaBirimi para;
    double kdvOrani;
    bool kdvDahil;
    qint64 brut = 0; // quantity x price, rounded at the money decimals
};

} // namespace

double OranMetniSayi(const QString& metin)
{
    const auto okuma = platform::text::readNumber(metin);
    return okuma.kind == platform::text::NumberReadingKind::Number ? okuma.value : 0;
}

QString IskontoReddi(const FaturaSatirGirdisi& g)
{
    if (!g.girilenIskontoTutari) {
        const double oran = OranMetniSayi(g.iskontoOraniMetni);
        return oran >= 0 && oran <= 100 ? QString() : kIskontoOraniMesaji;
    }
    const IskontoTabani taban(g);
    const qint64 tutar = taban.para.birim(*g.girilenIskontoTutari);
    if (tutar < 0)
        return kIskontoOraniMesaji;
    return tutar > taban.enCok() ? kIskontoBuyukMesaji : QString();
}

std::optional<FaturaSatiri> FaturaSatiriHesapla(const FaturaSatirGirdisi& g)
{
    if (!(g.miktar > 0) || !(g.birimFiyat > 0))
        return std::nullopt;
    const IskontoTabani taban(g);
    const ParaBirimi& para = taban.para;
    const double r = taban.kdvOrani;
    FaturaSatiri s;
    s.miktar = g.miktar;
    s.birimFiyat = g.birimFiyat;
    s.kdvOran = r;
    // The discount off the amount the user sees: a typed amount is turned
    // into its rate, so that computing the line again gives it back.
    qint64 iskontoTutari = 0;
    if (g.girilenIskontoTutari) {
        const qint64 girilen = std::clamp(para.birim(*g.girilenIskontoTutari), qint64(0), taban.enCok());
        iskontoTutari = taban.gorunen(girilen);
        s.iskOran = taban.oran(iskontoTutari);
    } else {
        s.iskOran = std::clamp(OranMetniSayi(g.iskontoOraniMetni), 0.0, 100.0);
        iskontoTutari = iskonto(taban.brut, s.iskOran);
    }
    qint64 kdv = 0, ara = 0, toplam = 0;
    if (taban.kdvDahil) {
        toplam = taban.brut - iskontoTutari;
        kdv = icindekiKdv(toplam, r);
        ara = toplam - kdv;
    } else {
        ara = taban.brut - iskontoTutari;
        kdv = r > 0 ? ustuneKdv(ara, r) : 0;
        toplam = ara + kdv;
    }
    s.iskTutar = para.tutar(taban.gosterilen(iskontoTutari));
    s.kdvTutar = para.tutar(kdv);
    s.araTutar = para.tutar(ara);
    s.toplamTutar = para.tutar(toplam);
    return s;
}

FaturaToplami FaturaToplamlari(const QList<FaturaSatiri>& satirlar, int ondalik)
{
    const ParaBirimi para(ondalik);
    FaturaToplami t;
    qint64 kdv = 0, isk = 0, ara = 0, toplam = 0;
    for (const FaturaSatiri& s : satirlar) {
        t.birimFiyat += s.birimFiyat;
        t.miktar += s.miktar;
        kdv += para.birim(s.kdvTutar);
        isk += para.birim(s.iskTutar);
        ara += para.birim(s.araTutar);
        toplam += para.birim(s.toplamTutar);
    }
    t.kdvTutar = para.tutar(kdv);
    t.iskTutar = para.tutar(isk);
    t.araTutar = para.tutar(ara);
    t.toplamTutar = para.tutar(toplam);
    return t;
}

FaturaToplami FaturaToplamlari(const QList<FaturaSatiri>& satirlar)
{
    return FaturaToplamlari(satirlar, ParaOndalik());
}

QList<KdvDokumSatiri> KdvDokumu(const QList<FaturaSatiri>& satirlar, int ondalik)
{
    const ParaBirimi para(ondalik);
    struct Oran {
        double kdvOran;
        qint64 ara = 0, kdv = 0;
    };
    QList<Oran> oranlar;
    for (const FaturaSatiri& s : satirlar) {
        auto it = std::find_if(oranlar.begin(), oranlar.end(),
                               [&s](const Oran& o) { return o.kdvOran == s.kdvOran; });
        if (it == oranlar.end())
            it = oranlar.insert(oranlar.end(), Oran{s.kdvOran});
        it->ara += para.birim(s.araTutar);
        it->kdv += para.birim(s.kdvTutar);
    }
    QList<KdvDokumSatiri> dokum;
    for (const Oran& o : oranlar)
        dokum.append({Yuvarla(kEnYakin, o.kdvOran, ondalik), para.tutar(o.ara), para.tutar(o.kdv)});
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

QString FaturaNumarasiReddi(const QString& numara)
{
    if (numara.size() <= kFaturaNoUzunlugu)
        return {};
    return QStringLiteral("Fatura numarası (%1) %2 karakterden uzun olamaz; fatura kaydedilmedi.\r\n"
                          "Program ayarlarında fatura numarasının ön ekini, son ekini ya da basamak "
                          "sayısını kısaltınız.")
        .arg(numara)
        .arg(kFaturaNoUzunlugu);
}

QString FaturaNumarasiAyarReddi(const QString& onEk, const QString& genislik, const QString& sonEk)
{
    const int uzunluk = FaturaNumarasi(onEk, 0, genislik, sonEk).size();
    if (uzunluk <= kFaturaNoUzunlugu)
        return {};
    return QStringLiteral("Fatura numarasının ön eki, basamak sayısı ve son eki birlikte %1 karakteri "
                          "geçemez (şu an %2).")
        .arg(kFaturaNoUzunlugu)
        .arg(uzunluk);
}

} // namespace kurs::data
