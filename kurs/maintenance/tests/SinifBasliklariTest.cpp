/*
 * Checks that raporAlanBasliklari puts four stored captions into the report's field list, and
 * leaves the other entries and the order of the list as they were.
 */
#include <gtest/gtest.h>

#include "kurs/maintenance/SinifBasliklari.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::maintenance::SinifBasliklari;
using kurs::maintenance::raporAlanBasliklari;

TEST(SinifBasliklari, TheFourFieldsOfTheReportListTakeTheStoredCaptions)
{
    // The order of these four matters: they land on SINIFI, BOLUMU, KURSTURU and OZELKODU in turn.
    const SinifBasliklari b{QStringLiteral("Şube"), QStringLiteral("Alan"), QStringLiteral("Program"),
                            QStringLiteral("Etiket")};
    // The fifth part of an entry names the field and the sixth is its caption, so SINIFI goes from
    // Sınıfı to Şube. OZELKOD1 differs from OZELKODU in its last character and must keep its
    // caption.
    const QStringList giren{
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|SINIFI|Sınıfı|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|BOLUMU|Bölümü|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|KURSTURU|Dado Türü|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|OZELKODU|Özel Kodu|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|OZELKOD1|Özel Kod 1|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|ADI|Adı|"),
    };
    const QStringList beklenen{
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|SINIFI|Şube|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|BOLUMU|Alan|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|KURSTURU|Program|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|OZELKODU|Etiket|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|OZELKOD1|Özel Kod 1|"),
        QStringLiteral("OGR|Öğrenci|OGRENCI|Öğrenciler|ADI|Adı|"),
    };
    EXPECT_EQ(raporAlanBasliklari(giren, b), beklenen);
}
