/*
 * Checks how a key list is split into groups of at most 1499 and how the groups become one SQL
 * condition. The parameterised test covers the sizes around the limit, the others the exact
 * condition text.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "kurs/lists/AnahtarGruplari.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::lists::anahtarKosulu;

namespace {

// The keys run from 1 to sayi, all different, so a lost, doubled or moved key shows when the
// groups are joined again.
QList<qint64> anahtarlar(int sayi)
{
    QList<qint64> liste(sayi);
    std::iota(liste.begin(), liste.end(), qint64(1));
    return liste;
}

struct BolmeDurumu {
    int anahtarSayisi;
    QList<int> grupBoylari;
};

// GoogleTest finds this by argument-dependent lookup and prints the key count when a case fails.
void PrintTo(const BolmeDurumu& d, std::ostream* os)
{
    *os << d.anahtarSayisi << " anahtar";
}

class AnahtarBolme : public ::testing::TestWithParam<BolmeDurumu> {};

TEST_P(AnahtarBolme, GruplarEnFazla1499AnahtarTasirVeHicbiriniKaybetmez)
{
    const BolmeDurumu d = GetParam();
    const QList<qint64> girdi = anahtarlar(d.anahtarSayisi);
    const QList<QList<qint64>> gruplar = kurs::lists::anahtarGruplari(girdi);
    QList<int> boylar;
    QList<qint64> birlesik;
    for (const auto& g : gruplar) {
        boylar << int(g.size());
        birlesik << g;
    }
    EXPECT_EQ(boylar, d.grupBoylari);
    EXPECT_EQ(birlesik, girdi);
}

// 1499 just fills one group, 1500 spills one key into a second, and 4000 gives 1499 + 1499 + 1002.
// No keys give no group at all.
INSTANTIATE_TEST_SUITE_P(Sinirlar, AnahtarBolme,
                         ::testing::Values(BolmeDurumu{0, {}}, BolmeDurumu{1, {1}}, BolmeDurumu{1499, {1499}},
                                           BolmeDurumu{1500, {1499, 1}},
                                           BolmeDurumu{4000, {1499, 1499, 1002}}));

TEST(AnahtarKosulu, HerGrupKendiInListesiVeOrIleBaglanir)
{
    // Five keys at two to a group leave the last group with one. The outer brackets keep the ORs
    // together when the condition follows an AND.
    EXPECT_EQ(anahtarKosulu(QStringLiteral("BLOGRKODU"), {7, 8, 9, 10, 11}, 2),
              QStringLiteral("(BLOGRKODU IN (7,8) OR BLOGRKODU IN (9,10) OR BLOGRKODU IN (11))"));
    EXPECT_EQ(anahtarKosulu(QStringLiteral("BLOGRKODU"), {42}), QStringLiteral("(BLOGRKODU IN (42))"));
}

TEST(AnahtarKosulu, AnahtarYoksaHicbirSatirSecilmez)
{
    EXPECT_EQ(anahtarKosulu(QStringLiteral("BLOGRKODU"), {}), QStringLiteral("(1=0)"));
}

} // namespace
