#include <gtest/gtest.h>

#include <cmath>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/FaturaHesap.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::AcikTaksit;
using kurs::data::BakiyeYonu;
using kurs::data::FaturaNumarasi;
using kurs::data::FaturaNumarasiAyarReddi;
using kurs::data::FaturaNumarasiReddi;
using kurs::data::FaturaSatirGirdisi;
using kurs::data::FaturaSatiri;
using kurs::data::FaturaSatiriHesapla;
using kurs::data::HareketOzeti;
using kurs::data::HareketRengi;
using kurs::data::HareketSahibi;
using kurs::data::HareketSahibiSec;
using kurs::data::IskontoReddi;
using kurs::data::KalanTaksitlerMetni;
using kurs::data::TopluOdemeTutari;
using kurs::data::TutarYaziyla;
using kurs::data::kIskontoBuyukMesaji;
using kurs::data::kIskontoOraniMesaji;

namespace {

using platform::text::U;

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
        std::optional<double> iskOran = {}; // the rate the line keeps, where it matters
        int ondalik = 2;
    } cases[] = {
        {"VAT added, half off", 2, 50, "25", "50", false, {}, 50, 12.5, 50, 62.5},
        {"VAT included", 1, 125, "25", "", true, {}, 0, 25, 100, 125},
        // 20 % of the net 100 comes off with its VAT: 100 left, of it 20 VAT.
        {"VAT included, discount", 1, 125, "25", "20", true, {}, 20, 20, 80, 100},
        {"rate 0, VAT added", 2, 50, "0", "10", false, {}, 10, 0, 90, 90},
        {"rate not a number, VAT included", 1, 100, "yok", "", true, {}, 0, 0, 100, 100},
        {"empty rate, VAT included, discount", 1, 100, "", "10", true, {}, 10, 0, 90, 90},
        {"VAT added 10 % on 100", 1, 100, "10", "", false, {}, 0, 10, 100, 110},
        // the net 100/1.18 = 84.7457 to the kuruş, the VAT the rest of the 100
        {"VAT included 18 %", 10, 10, "18", "0", true, {}, 0, 15.25, 84.75, 100},
        {"rate with a comma", 1, 200, "8,5", "", false, {}, 0, 17, 200, 217},
        {"typed discount amount kept", 2, 50, "25", "50", false, 30, 30, 17.5, 70, 87.5, 30},
        {"VAT added 18 %, tenth off", 2, 50, "18", "10", false, {}, 10, 16.2, 90, 106.2},
        {"VAT included 18 %, one item", 1, 100, "18", "", true, {}, 0, 15.25, 84.75, 100},
        // the net 4,500/1.1 = 4,090.909 to the kuruş, the VAT the rest: 409.09 is 10 % of 4,090.91
        {"VAT included 10 % on 4,500, kuruş kept", 1, 4500, "10", "", true, {}, 0, 409.09, 4090.91, 4500},
        {"VAT included 10 % on 100", 1, 100, "10", "", true, {}, 0, 9.09, 90.91, 100},
        // an exact half kuruş of net goes up: 0.01/2 = 0.005 gives a net of 0.01
        {"VAT included 100 % on a kuruş", 1, 0.01, "100", "", true, {}, 0, 0, 0.01, 0.01},
        {"VAT included 18 %, no money decimals", 1, 100, "18", "", true, {}, 0, 15, 85, 100, {}, 0},
        // The customer sees 100 and gets a tenth off: 90 to pay, to the cent.
        {"VAT included 18 %, tenth off", 1, 100, "18", "10", true, {}, 8.47, 13.73, 76.27, 90},
        // 20 typed as the discount of a 125 that holds 25 % VAT is the net of 25 off the 125.
        {"VAT included, typed amount", 1, 125, "25", "", true, 20, 20, 20, 80, 100, 20},
        {"VAT included, typed amount, other quantity", 2, 125, "25", "20", true, {}, 40, 40, 160, 200},
        {"a rate above 100 is held at 100", 1, 100, "18", "150", false, {}, 100, 0, 0, 0},
        {"a rate below 0 is held at 0", 1, 100, "18", "-10", true, {}, 0, 15.25, 84.75, 100},
        {"a typed amount above the line is held at the line", 1, 125, "25", "", true, 101, 100, 0, 0, 0, 100},
        // quantity x price is an amount at the money decimals: 7 x 12.345 = 86.415 is 86.42
        {"gross rounded at the decimals", 7, 12.345, "18", "", false, {}, 0, 15.56, 86.42, 101.98},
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
        g.ondalik = c.ondalik;
        const auto s = FaturaSatiriHesapla(g);
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->iskTutar, c.iskTutar, kEps);
        EXPECT_NEAR(s->kdvTutar, c.kdvTutar, kEps);
        EXPECT_NEAR(s->araTutar, c.araTutar, kEps);
        EXPECT_NEAR(s->toplamTutar, c.toplamTutar, kEps);
        if (c.iskOran) {
            EXPECT_NEAR(s->iskOran, *c.iskOran, kEps);
        }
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
        const char* kdv;
        bool dahil;
        std::optional<double> oran; // nothing: refused with the message
        QString red = {};
    } cases[] = {
        {25, 2, 50, "", false, 25.0},
        {1, 3, 1, "", false, 33.3333},
        {100, 1, 100, "", false, 100.0},
        {100.01, 1, 100, "", false, std::nullopt, kIskontoBuyukMesaji}, // more than the goods are worth
        {0, 1, 100, "", false, 0.0},
        {-1, 1, 100, "", false, std::nullopt, kIskontoOraniMesaji},
        {5, 0, 100, "", false, std::nullopt, kIskontoBuyukMesaji}, // no goods, no discount
        // VAT included: the amount is the net part of what comes off the 125
        {20, 1, 125, "25", true, 20.0},
        {100, 1, 125, "25", true, 100.0},
        {100.01, 1, 125, "25", true, std::nullopt, kIskontoBuyukMesaji},
        {20, 1, 125, "25", false, 16.0},
        // four decimals would not give these back: 0.0033 % of 30000 is 0.99
        {1, 30000, 1, "", false, 0.00333},
        {10000, 3, 10000, "", false, 33.33333},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tutar);
        FaturaSatirGirdisi g;
        g.miktar = c.miktar;
        g.birimFiyat = c.fiyat;
        g.kdvOraniMetni = QLatin1String(c.kdv);
        g.iskontoOraniMetni = QStringLiteral("50"); // a typed amount replaces the rate
        g.kdvDahil = c.dahil;
        g.girilenIskontoTutari = c.tutar;
        EXPECT_EQ(IskontoReddi(g), c.red);
        if (!c.oran)
            continue;
        const auto s = FaturaSatiriHesapla(g);
        ASSERT_TRUE(s.has_value());
        EXPECT_NEAR(s->iskOran, *c.oran, kEps);
        EXPECT_NEAR(s->iskTutar, c.tutar, kEps);
    }
}

TEST(FaturaHesap, DiscountRatesOutsideNoughtToAHundredAreRefused)
{
    const struct {
        const char* oran;
        QString red;
    } cases[] = {{"0", {}},
                 {"", {}},
                 {"yok", {}},
                 {"100", {}},
                 {"12,5", {}},
                 {"100,01", kIskontoOraniMesaji},
                 {"150", kIskontoOraniMesaji},
                 {"-0,5", kIskontoOraniMesaji}};
    for (const auto& c : cases) {
        FaturaSatirGirdisi g;
        g.miktar = 1;
        g.birimFiyat = 100;
        g.iskontoOraniMetni = QLatin1String(c.oran);
        EXPECT_EQ(IskontoReddi(g), c.red) << c.oran;
    }
}

// Exact arithmetic in whole cents over a grid of lines: what the customer
// sees less the rate's part of it, parts adding up, nothing negative, and a
// typed amount coming back from its rate.
namespace izgara {

// a / b to the nearest, halves away from zero as money rounds (a, b >= 0)
qint64 bol(qint64 a, qint64 b)
{
    const qint64 q = a / b, r = a % b;
    return 2 * r >= b ? q + 1 : q;
}

qint64 kurus(double tutar)
{
    return std::llround(tutar * 100);
}

bool kurusta(double tutar)
{
    return std::fabs(tutar * 100 - double(kurus(tutar))) < 1e-6;
}

} // namespace izgara

TEST(FaturaHesap, LinesOverAGridAgreeWithExactCents)
{
    using namespace izgara;
    const qint64 fiyatlar[] = {1, 99, 100, 1234, 3333, 9999, 12345, 100000, 999999}; // cents
    const int miktarlar[] = {1, 2, 3, 7};
    const int kdvOranlari[] = {0, 1, 8, 18, 20};
    const qint64 iskontolar[] = {0, 1, 500, 1000, 1250, 3333, 5000, 9999, 10000}; // hundredths of a percent
    int hatalar = 0;
    for (const qint64 fiyat : fiyatlar)
        for (const int miktar : miktarlar)
            for (const int kdv : kdvOranlari)
                for (const qint64 isk : iskontolar)
                    for (const bool dahil : {true, false}) {
                        const qint64 brut = fiyat * miktar;
                        const qint64 indirim = bol(brut * isk, 10000); // off what the customer sees
                        FaturaSatirGirdisi g;
                        g.miktar = miktar;
                        g.birimFiyat = double(fiyat) / 100;
                        g.kdvOraniMetni = QString::number(kdv);
                        g.iskontoOraniMetni = QString::number(double(isk) / 100, 'f', 2).replace('.', ',');
                        g.kdvDahil = dahil;
                        const auto s = FaturaSatiriHesapla(g);
                        const auto durum = ::testing::Message()
                                           << fiyat << " cents x " << miktar << ", VAT " << kdv << " %, "
                                           << isk << " bp off, " << (dahil ? "included" : "added");
                        ASSERT_TRUE(s.has_value()) << durum;
                        for (const double t : {s->iskTutar, s->kdvTutar, s->araTutar, s->toplamTutar}) {
                            EXPECT_TRUE(kurusta(t) && t >= 0) << durum << ": " << t;
                        }
                        EXPECT_EQ(kurus(s->araTutar) + kurus(s->kdvTutar), kurus(s->toplamTutar)) << durum;
                        if (dahil || kdv == 0) {
                            EXPECT_EQ(kurus(s->toplamTutar), brut - indirim) << durum;
                            // the VAT held in the total, within two cents of its exact share
                            EXPECT_LE(
                                std::abs(kurus(s->kdvTutar) * (100 + kdv) - kurus(s->toplamTutar) * kdv),
                                2 * (100 + kdv))
                                << durum;
                            // the net is the total over (1 + rate) to the cent, a half cent up
                            if (dahil && kdv > 0) {
                                const qint64 toplam = kurus(s->toplamTutar);
                                EXPECT_EQ(kurus(s->araTutar),
                                          (2 * toplam * 100 + (100 + kdv)) / (2 * (100 + kdv)))
                                    << durum;
                            }
                        } else {
                            EXPECT_EQ(kurus(s->iskTutar), indirim) << durum;
                            EXPECT_EQ(kurus(s->araTutar), brut - indirim) << durum;
                            // the VAT on the base, rounded up
                            EXPECT_EQ(kurus(s->kdvTutar), (kurus(s->araTutar) * kdv + 99) / 100) << durum;
                        }
                        // The discount typed as the amount the line shows comes back from its
                        // rate, also when the rate is read back as the form shows it. With VAT
                        // included two discounts a cent apart may have the same net part: the
                        // total may then move by that cent.
                        FaturaSatirGirdisi yazilan = g;
                        yazilan.girilenIskontoTutari = s->iskTutar;
                        const auto t = FaturaSatiriHesapla(yazilan);
                        ASSERT_TRUE(t.has_value()) << durum;
                        EXPECT_TRUE(t->iskOran >= 0 && t->iskOran <= 100) << durum << ": " << t->iskOran;
                        EXPECT_EQ(kurus(t->iskTutar), kurus(s->iskTutar)) << durum;
                        EXPECT_LE(std::abs(kurus(t->toplamTutar) - kurus(s->toplamTutar)), dahil ? 1 : 0)
                            << durum;
                        FaturaSatirGirdisi orandan = g;
                        // as the form shows it: with the decimal comma ("10,101"; "10.101" is ten thousand)
                        orandan.iskontoOraniMetni =
                            QString::number(t->iskOran, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
                        const auto u = FaturaSatiriHesapla(orandan);
                        ASSERT_TRUE(u.has_value()) << durum;
                        EXPECT_EQ(kurus(u->iskTutar), kurus(t->iskTutar)) << durum;
                        EXPECT_EQ(kurus(u->toplamTutar), kurus(t->toplamTutar)) << durum;
                        if (::testing::Test::HasFailure() && ++hatalar > 20)
                            FAIL() << "stopped after 20 failing lines";
                    }
}

// Any amount from nothing to the whole of what the discount is taken from,
// typed on the line, is the amount the line shows after a recomputation
// from its rate.
TEST(FaturaHesap, ATypedAmountComesBackFromItsRate)
{
    using namespace izgara;
    const struct {
        qint64 fiyat; // cents
        int miktar;
        int kdv;
        bool dahil;
        qint64 enCok; // the most that can be typed, in cents
    } cases[] = {
        {12500, 1, 25, true, 10000},
        {10000, 1, 18, true, 8475},
        {3333, 3, 8, true, 9258},
        {3333, 3, 8, false, 9999},
        {999999, 7, 18, true, 5932197},
        {999999, 7, 18, false, 6999993},
        {1, 1, 18, true, 1},
        {1, 1, 0, false, 1},
    };
    for (const auto& c : cases) {
        for (const qint64 yazilan :
             {qint64(0), qint64(1), c.enCok / 3, c.enCok / 2 + 1, c.enCok - 1, c.enCok}) {
            const auto durum = ::testing::Message()
                               << c.fiyat << " x " << c.miktar << " at " << c.kdv << " %, "
                               << (c.dahil ? "included" : "added") << ", typed " << yazilan;
            FaturaSatirGirdisi g;
            g.miktar = c.miktar;
            g.birimFiyat = double(c.fiyat) / 100;
            g.kdvOraniMetni = QString::number(c.kdv);
            g.kdvDahil = c.dahil;
            g.girilenIskontoTutari = double(yazilan) / 100;
            ASSERT_EQ(IskontoReddi(g), QString()) << durum;
            const auto s = FaturaSatiriHesapla(g);
            ASSERT_TRUE(s.has_value()) << durum;
            EXPECT_EQ(kurus(s->iskTutar), yazilan) << durum;
            g.girilenIskontoTutari.reset();
            // as the form shows it, with the decimal comma
            g.iskontoOraniMetni = QString::number(s->iskOran, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
            EXPECT_EQ(kurus(FaturaSatiriHesapla(g)->iskTutar), yazilan) << durum << ", rate " << s->iskOran;
        }
        FaturaSatirGirdisi g;
        g.miktar = c.miktar;
        g.birimFiyat = double(c.fiyat) / 100;
        g.kdvOraniMetni = QString::number(c.kdv);
        g.kdvDahil = c.dahil;
        g.girilenIskontoTutari = double(c.enCok + 1) / 100;
        EXPECT_EQ(IskontoReddi(g), kIskontoBuyukMesaji) << c.fiyat << " x " << c.miktar;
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
    const QList<kurs::data::KdvDokumSatiri> dokum = kurs::data::KdvDokumu(satirlar, 2);
    ASSERT_EQ(dokum.size(), 2);
    EXPECT_EQ(dokum[0].kdvOran, 18);
    EXPECT_NEAR(dokum[0].araToplam, 300, kEps);
    EXPECT_NEAR(dokum[0].kdvTutari, 54, kEps);
    EXPECT_EQ(dokum[1].kdvOran, 8);
    EXPECT_NEAR(dokum[1].araToplam, 1050, kEps);
    EXPECT_NEAR(dokum[1].kdvTutari, 84, kEps);

    const kurs::data::KdvDokumMetni metin = kurs::data::KdvDokumMetinleri(dokum, QStringLiteral(",0.00;-,0.00"));
    EXPECT_EQ(metin.kdvOrani, QStringLiteral("% 18\r\n% 8"));
    EXPECT_EQ(metin.kdvMatrahi, QStringLiteral("300,00\r\n1.050,00"));
    EXPECT_EQ(metin.hesaplananKdv, QStringLiteral("54,00\r\n84,00"));
}

// Lines whose unrounded amounts would add up a cent away from their rounded
// figures: the invoice's total, its lines, its VAT breakdown and its amount
// in words all say the same.
TEST(FaturaHesap, InvoiceTotalIsTheSumOfRoundedLinesInFiguresAndWords)
{
    const struct {
        double miktar, fiyat;
        const char* kdv;
        const char* isk;
    } kalemler[] = {{3, 33.333, "18", ""}, {7, 12.345, "18", ""}, {3, 33.33, "8", "10"}};
    QList<FaturaSatiri> satirlar;
    qint64 satirToplami = 0;
    for (const auto& k : kalemler) {
        FaturaSatirGirdisi g;
        g.miktar = k.miktar;
        g.birimFiyat = k.fiyat;
        g.kdvOraniMetni = QLatin1String(k.kdv);
        g.iskontoOraniMetni = QLatin1String(k.isk);
        g.kdvDahil = true;
        satirlar << *FaturaSatiriHesapla(g);
        satirToplami += std::llround(satirlar.last().toplamTutar * 100);
    }
    // 100.00 + 86.42 + (99.99 less 10.00)
    EXPECT_EQ(satirToplami, 27641);
    const kurs::data::FaturaToplami t = kurs::data::FaturaToplamlari(satirlar, 2);
    EXPECT_NEAR(t.toplamTutar, 276.41, kEps);
    EXPECT_NEAR(t.araTutar + t.kdvTutar, t.toplamTutar, kEps);
    double dokumToplami = 0;
    for (const kurs::data::KdvDokumSatiri& d : kurs::data::KdvDokumu(satirlar, 2))
        dokumToplami += d.araToplam + d.kdvTutari;
    EXPECT_NEAR(dokumToplami, t.toplamTutar, kEps);

    // The words say the figure the invoice shows.
    const QString rakam = platform::text::formatFloat(QStringLiteral(",0.00;-,0.00"), t.toplamTutar);
    EXPECT_EQ(rakam, QStringLiteral("276,41"));
    const QStringList parcalar = rakam.split(QLatin1Char(','));
    EXPECT_EQ(TutarYaziyla(QStringLiteral("TL"), QStringLiteral("Kr"), 2, t.toplamTutar),
              kurs::data::SayiYaziyla(parcalar[0]) + QStringLiteral(" TL ") + kurs::data::SayiYaziyla(parcalar[1]) +
                  QStringLiteral(" Kr"));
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

// FATURANO holds 15 characters: settings that cannot fit are refused, a
// number that grew past them too, and nothing is cut.
TEST(FaturaHesap, InvoiceNumbersLongerThanTheColumnAreRefused)
{
    const struct {
        const char* onEk;
        const char* genislik;
        const char* sonEk;
        bool ayarUygun;
        int numara;
        const char* sonuc; // empty: the number is refused
    } cases[] = {
        {"A", "5 Basamağa tamamla", "", true, 7, "A00007"},
        {"ABCDEFGHIJ", "3 Basamağa tamamla", "XY", true, 5, "ABCDEFGHIJ005XY"},
        {"ABCDEFGHIJ", "3 Basamağa tamamla", "XY", true, 1000, ""},
        {"ABCDEFGHIJ", "0 Soluna Sıfır ekleme", "/26", true, 99, "ABCDEFGHIJ99/26"},
        {"ABCDEFGHIJ", "0 Soluna Sıfır ekleme", "/26", true, 100, ""},
        {"FT2026/", "6 Basamağa tamamla", "-SUBE", false, 1, ""},
        {"ABCDEFGHIJ", "6 Basamağa tamamla", "", false, 1, ""},
    };
    for (const auto& c : cases) {
        const QString onEk = U(c.onEk), genislik = U(c.genislik), sonEk = U(c.sonEk);
        SCOPED_TRACE(std::string(c.onEk) + " " + c.genislik + " " + c.sonEk + " " + std::to_string(c.numara));
        EXPECT_EQ(FaturaNumarasiAyarReddi(onEk, genislik, sonEk).isEmpty(), c.ayarUygun);
        const QString numara = FaturaNumarasi(onEk, c.numara, genislik, sonEk);
        const bool sigar = FaturaNumarasiReddi(numara).isEmpty();
        EXPECT_EQ(sigar, *c.sonuc != 0);
        if (*c.sonuc) {
            EXPECT_EQ(numara, U(c.sonuc));
        }
    }
    EXPECT_TRUE(FaturaNumarasiReddi(QStringLiteral("ABCDEFGHIJ1000XY")).contains(QStringLiteral("15")));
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
    const kurs::data::BakiyeRakamlari b = kurs::data::BakiyeHesapla(hareketler, {100, 50}, 2);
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
        const kurs::data::HareketBaglami b{c.verilen, c.kart, c.kartBayrak, c.cari, c.cariBayrak, c.kasa, c.kasaBayrak};
        EXPECT_EQ(HareketSahibiSec(b), c.beklenen);
    }
}

} // namespace
