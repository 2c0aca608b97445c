#include <gtest/gtest.h>

#include <QFile>

#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "kurs/reports/custom/VarsayilanDuzenler.h"

namespace kurs::reports::custom {
namespace {

// KURS_WRITE_GOLDEN=1 writes the shipped layouts into the tree again.
class VarsayilanDuzenlerTest : public testing::OzelRaporTest {};

TEST_F(VarsayilanDuzenlerTest, TheShippedFilesAreWhatTheCodeWritesAndEachLoads)
{
    const QString klasor = QStringLiteral(KURS_CUSTOM_GOLDEN_DIR);
    if (qEnvironmentVariableIntValue("KURS_WRITE_GOLDEN") == 1) {
        ASSERT_TRUE(varsayilanDuzenleriYaz(klasor));
    }
    auto veri = testing::ogrenciler(2);
    tablolar.insert(testing::kOgrenci, veri.get());
    for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
        const QString yol = QDir(klasor).filePath(v.dosyaAdi);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << yol.toStdString();
        EXPECT_EQ(f.readAll(), reportlayout::encodeLayout(v.yap())) << yol.toStdString();
        TOzelRaporF r;
        EXPECT_TRUE(r.RaporYukle(yol)) << yol.toStdString();
        EXPECT_FALSE(r.Sayfalar().empty());
    }
}

} // namespace
} // namespace kurs::reports::custom
