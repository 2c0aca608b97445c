/*
 * Checks that a requested window size is cut to the given area and centred in it.
 */
#include "kurs/online/PencereYeri.h"

#include <gtest/gtest.h>

using kurs::online::ekranaSigdir;

TEST(PencereYeri, EkranaSigarVeOrtalanir)
{
    // A width of 650 leaves 750 of 1400, so the left edge is 375; 0 by -5 is raised to 1 by 1.
    const QRect alan(0, 0, 1400, 870);
    struct {
        QSize istenen;
        QRect beklenen;
    } cases[] = {
        {{650, 400}, {375, 235, 650, 400}},
        {{5000, 400}, {0, 235, 1400, 400}},
        {{650, 3000}, {375, 0, 650, 870}},
        {{0, -5}, {699, 434, 1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ekranaSigdir(c.istenen, alan), c.beklenen)
            << c.istenen.width() << "x" << c.istenen.height();
    EXPECT_EQ(ekranaSigdir({650, 400}, QRect(100, 50, 400, 300)), QRect(100, 50, 400, 300));
}
