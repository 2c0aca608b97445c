#include <gtest/gtest.h>

#include "kurs/accounting/core/HareketPlani.h"

namespace kurs::accounting {
namespace {

TEST(ParaKarsilastirma, AmountsAreEqualWithinHalfTheLastDecimal)
{
    struct Durum {
        double a, b;
        int ondalik;
        bool esit;
    };
    const Durum durumlar[] = {{100.0, 100.004, 2, true}, {100.0, 100.006, 2, false}, {0.1 + 0.2, 0.3, 2, true},
                              {10, 10.4, 0, true},        {10, 10.6, 0, false}};
    for (const Durum& d : durumlar)
        EXPECT_EQ(ParaEsit(d.a, d.b, d.ondalik), d.esit) << d.a << " " << d.b << " " << d.ondalik;
}

} // namespace
} // namespace kurs::accounting
