#include <gtest/gtest.h>

#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/FaturaHesap.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "platform/text/testing/QtPrinters.h"

using namespace kurs::data;

namespace {

QString U(const char* s)
{
    return QString::fromUtf8(s);
}

constexpr double kEps = 1e-9;

// ------------------------------------------------------------ invoice lines

TEST(FaturaHesap, LineArithmeticByVatModeRateAndDiscount)
{
    const struct {
        const char* ad;
        double miktar, fiyat;
        const char* kdv;
        const char* isk;
        bool dahil;
        std::optional<double> girilenIskonto;
        double iskTutar, kdvTutar, araTutar, toplamTutar;
    } cases[] = {
        {"VAT added, half off", 2, 50, "25", "50", false, {}, 50, 12.5, 50, 62.5},
        {"VAT included", 1, 125, "25", "", true, {}, 0, 25, 100, 125},
        // 20 % of the net 100 comes off with its VAT: 100 left, of it 20 VAT.
        {"VAT included, discount", 1, 125, "25", "20", true, {}, 20, 20, 80, 100},
        {"rate 0, VAT added", 2, 50, "0", "10", false, {}, 10, 0, 90, 90},
        {"rate not a number, VAT included", 1, 100, "yok", "", true, {}, 0, 0, 100, 100},
        {"empty rate, VAT included, discount", 1, 100, "", "10", true, {}, 10, 0, 90, 90},
        {"VAT added 10 % on 100", 1, 100, "10", "", false, {}, 0, 10, 100, 110},
        // net 100/1.18 up to 84.75, its VAT up to 15.26; the total stays 100
        {"VAT included 18 %", 10, 10, "18", "0", true, {}, 0, 15.26, 84.74, 100},
        {"rate with a comma", 1, 200, "8,5", "", false, {}, 0, 17, 200, 217},
        {"typed discount amount kept", 2, 50, "25", "50", false, 30, 30, 17.5, 70, 87.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        FaturaSatirGirdisi g;
        g.miktar = c.miktar;
        g.birimFiyat = c.fiyat;
        g.kdvOraniMetni = QLatin1String(c.kdv);
        g.iskontoOraniMetni = QLatin1String(c.isk);
        g.kdvDahil = c.dahil;
        g.girilenIskontoTutari = c.girilenIskonto;
        g.ondalik = 2;
        const auto s = FaturaSatiriHesapla(g);
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->iskTutar, c.iskTutar, kEps);
        EXPECT_NEAR(s->kdvTutar, c.kdvTutar, kEps);
        EXPECT_NEAR(s->araTutar, c.araTutar, kEps);
        EXPECT_NEAR(s->toplamTutar, c.toplamTutar, kEps);
    }
}

TEST(FaturaHesap, ExactlyTenPercentOfOneHundred)
{
    FaturaSatirGirdisi g;
    g.miktar = 1;
    g.birimFiyat = 100;
    g.kdvOraniMetni = QStringLiteral("10");
    EXPECT_EQ(FaturaSatiriHesapla(g)->kdvTutar, 10.0);
}

TEST(FaturaHesap, NoQuantityOrNoPriceLeavesTheLine)
{
    for (const auto& [miktar, fiyat] : {std::pair{0.0, 10.0}, {3.0, 0.0}, {-1.0, 10.0}}) {
        FaturaSatirGirdisi g;
        g.miktar = miktar;
        g.birimFiyat = fiyat;
        g.kdvOraniMetni = QStringLiteral("18");
        EXPECT_FALSE(FaturaSatiriHesapla(g).has_value()) << miktar << " x " << fiyat;
    }
}

TEST(FaturaHesap, DiscountRateFromATypedAmount)
{
    const struct {
        double tutar, miktar, fiyat;
        std::optional<double> oran;
    } cases[] = {
        {25, 2, 50, 25.0},
        {1, 3, 1, 33.3333},
        {100, 1, 100, 100.0},
        {100.01, 1, 100, std::nullopt}, // more than the goods are worth
    };
    for (const auto& c : cases) {
        const auto oran = IskontoOraniHesapla(c.tutar, c.miktar, c.fiyat);
        ASSERT_EQ(oran.has_value(), c.oran.has_value()) << c.tutar;
        if (oran) {
            EXPECT_NEAR(*oran, *c.oran, kEps) << c.tutar;
        }
    }
}

TEST(FaturaHesap, VatBreakdownGroupsRatesInFirstSeenOrder)
{
    const auto satir = [](double oran, double ara, double kdv) {
        FaturaSatiri s;
        s.kdvOran = oran;
        s.araTutar = ara;
        s.kdvTutar = kdv;
        return s;
    };
    const QList<FaturaSatiri> satirlar{satir(18, 100, 18), satir(8, 50, 4), satir(8, 1000, 80),
                                       satir(18, 200.004, 36.001)};
    const QList<KdvDokumSatiri> dokum = KdvDokumu(satirlar, 2);
    ASSERT_EQ(dokum.size(), 2);
    EXPECT_EQ(dokum[0].kdvOran, 18);
    EXPECT_NEAR(dokum[0].araToplam, 300, kEps);
    EXPECT_NEAR(dokum[0].kdvTutari, 54, kEps);
    EXPECT_EQ(dokum[1].kdvOran, 8);
    EXPECT_NEAR(dokum[1].araToplam, 1050, kEps);
    EXPECT_NEAR(dokum[1].kdvTutari, 84, kEps);

    const KdvDokumMetni metin = KdvDokumMetinleri(dokum, QStringLiteral(",0.00;-,0.00"));
    EXPECT_EQ(metin.kdvOrani, QStringLiteral("% 18\r\n% 8"));
    EXPECT_EQ(metin.kdvMatrahi, QStringLiteral("300,00\r\n1.050,00"));
    EXPECT_EQ(metin.hesaplananKdv, QStringLiteral("54,00\r\n84,00"));
}

TEST(FaturaHesap, InvoiceNumberIsPrefixPaddedNumberSuffix)
{
    EXPECT_EQ(FaturaNumarasi(QStringLiteral("F"), 42, U("6 Basamağa tamamla"), {}),
              QStringLiteral("F000042"));
    EXPECT_EQ(FaturaNumarasi(QStringLiteral("A"), 7, U("5 Basamağa Tamamla"), QStringLiteral("/26")),
              QStringLiteral("A00007/26"));
    // A number past the width stays whole: cutting it would repeat an earlier number.
    EXPECT_EQ(FaturaNumarasi(QStringLiteral("F"), 1000042, U("6 Basamağa tamamla"), {}),
              QStringLiteral("F1000042"));
}

// ------------------------------------------------------------ balances

HareketOzeti h(const char* tur, const char* kod, const char* odedi, double tutar)
{
    return {QLatin1String(tur), U(kod), QLatin1String(odedi), tutar};
}

TEST(BakiyeHesap, TheTenFigures)
{
    const QList<HareketOzeti> hareketler{h("1", "Taksit", "0", 300), h("1", "Taksit", "1", 300),
                                         h("1", "Harç", "0", 100),   h("0", "Peşinat", "0", 200),
                                         h("0", "Taksit", "0", 250), h("2", "Taksit", "0", 999)};
    const BakiyeRakamlari b = BakiyeHesapla(hareketler, {100, 50}, 2);
    EXPECT_EQ(b.taksitBorc, 600);
    EXPECT_EQ(b.taksitAlacak, 250);
    EXPECT_EQ(b.taksitBakiye, 350);
    EXPECT_EQ(b.taksitBakiyeTuru, U("BORÇ"));
    EXPECT_EQ(b.genelBorc, 700);
    EXPECT_EQ(b.genelAlacak, 450);
    EXPECT_EQ(b.genelBakiye, 250);
    EXPECT_EQ(b.genelBakiyeTuru, U("BORÇ"));
    EXPECT_EQ(b.faturaYaTabiBorc, 700);
    EXPECT_EQ(b.faturaEdilenBorc, 150);
}

TEST(BakiyeHesap, SideOfTheRoundedDifference)
{
    const struct {
        double borc, alacak;
        int ondalik;
        const char* yon;
    } cases[] = {
        {600, 250, 2, "BORÇ"},        {250, 600, 2, "ALACAK"},
        {450, 450, 2, "SIFIR"},       {0.1 + 0.2, 0.3, 2, "SIFIR"}, // binary residue of the sums
        {0.3, 0.1 + 0.2, 2, "SIFIR"}, {10.004, 10, 2, "SIFIR"},
        {10.006, 10, 2, "BORÇ"},      {10.4, 10, 0, "SIFIR"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BakiyeYonu(c.borc, c.alacak, c.ondalik), U(c.yon)) << c.borc << " - " << c.alacak;
}

TEST(BakiyeHesap, BulkPaymentAddsOpenDebitInstalmentsOnly)
{
    const QList<HareketOzeti> hareketler{h("1", "Taksit", "0", 100.004), h("1", "Taksit", "1", 50),
                                         h("0", "Taksit", "0", 70), h("1", "Harç", "0", 30),
                                         h("1", "Taksit", "", 20)};
    EXPECT_NEAR(TopluOdemeTutari(hareketler, 2), 120, kEps);
}

TEST(BakiyeHesap, MovementGridColours)
{
    const struct {
        const char* tur;
        const char* kod;
        const char* odedi;
        QRgb renk;
    } cases[] = {
        {"1", "Taksit", "1", 0xE0FBC8},  {"1", "Taksit", "0", 0x70DA10}, {"1", "Harç", "1", 0x9792F5},
        {"1", "Peşinat", "0", 0xF480C0}, {"0", "Taksit", "0", 0xE0FBC8}, {"0", "Harç", "0", 0xE3E2FC},
        {"0", "Peşinat", "1", 0xFAC7E2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HareketRengi(h(c.tur, c.kod, c.odedi, 1)).rgb() & 0xFFFFFF, c.renk)
            << c.tur << " " << c.kod;
}

TEST(BakiyeHesap, OpenInstalmentsText)
{
    EXPECT_EQ(
        KalanTaksitlerMetni({{QDate(2026, 1, 5), 1250.5}, {QDate(2026, 2, 5), 300}}, QStringLiteral(",0.00")),
        QStringLiteral(" (05.01.2026-1.250,50) (05.02.2026-300,00)"));
    EXPECT_EQ(KalanTaksitlerMetni({}, QStringLiteral(",0.00")), QString());
}

// The text goes into a 300-character print field: it is never cut inside an
// instalment and says how many it leaves out. Each instalment here takes 20
// characters, " (dd.MM.yyyy-100,00)".
TEST(BakiyeHesap, OpenInstalmentsTextEndsBetweenInstalmentsAndCountsTheRest)
{
    const auto taksit = [](int i) { return AcikTaksit{QDate(2026, 1, 1).addDays(i), 100}; };
    const auto metni = [](const AcikTaksit& t) {
        return QStringLiteral(" (%1-100,00)").arg(t.vade.toString(QStringLiteral("dd.MM.yyyy")));
    };
    const struct {
        int sayi, gosterilen;
        const char* sonu;
    } cases[] = {
        {15, 15, ""}, // exactly 300
        {16, 14, " ve 2 taksit daha"},
        {40, 14, " ve 26 taksit daha"},
        {100, 14, " ve 86 taksit daha"},
    };
    for (const auto& c : cases) {
        QList<AcikTaksit> taksitler;
        QString beklenen;
        for (int i = 0; i < c.sayi; ++i) {
            taksitler << taksit(i);
            if (i < c.gosterilen)
                beklenen += metni(taksitler.last());
        }
        beklenen += QLatin1String(c.sonu);
        const QString metin = KalanTaksitlerMetni(taksitler, QStringLiteral(",0.00"));
        EXPECT_EQ(metin, beklenen) << c.sayi;
        EXPECT_LE(metin.size(), 300) << c.sayi;
    }
}

// ------------------------------------------------------------ movement owner

TEST(OdemeKurallari, OwnerComesFromTheCreatingFormBeforeTheOpenForms)
{
    using O = std::optional<HareketSahibi>;
    const auto K = HareketSahibi::Kursiyer, C = HareketSahibi::Cari, A = HareketSahibi::Kasa;
    const struct {
        O verilen;
        bool kart, kartBayrak, cari, cariBayrak, kasa, kasaBayrak;
        O beklenen;
    } cases[] = {
        {{}, false, false, false, false, false, false, {}},
        {{}, true, false, true, false, true, false, K},
        {{}, false, true, true, false, false, false, K},
        {{}, false, false, true, false, true, false, C},
        {{}, false, false, false, true, false, true, C},
        {{}, false, false, false, false, true, false, A},
        {{}, false, false, false, false, false, true, A},
        // the cash form on top of an open student card names its own rows
        {A, true, false, false, false, true, false, A},
        {C, true, true, false, false, false, false, C},
    };
    for (const auto& c : cases) {
        const HareketBaglami b{c.verilen, c.kart, c.kartBayrak, c.cari, c.cariBayrak, c.kasa, c.kasaBayrak};
        EXPECT_EQ(HareketSahibiSec(b), c.beklenen);
    }
}

} // namespace
