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

QByteArray okunan(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST_F(VarsayilanDuzenlerTest, AFreshInstallationGetsEveryShippedLayout)
{
    ASSERT_TRUE(varsayilanDuzenleriKur(platform::files::InstallRoot(kok.path())));
    for (const VarsayilanDuzen& v : varsayilanDuzenler())
        EXPECT_EQ(okunan(QDir(kurs::data::RaporDizini()).filePath(v.dosyaAdi)),
                  reportlayout::encodeLayout(v.yap()))
            << v.dosyaAdi.toStdString();
}

TEST_F(VarsayilanDuzenlerTest, AFileOfTheNameInAnyCaseIsTheUsersAndStays)
{
    QDir rapor(kurs::data::RaporDizini());
    for (const bool kucukHarf : {false, true}) {
        for (const QString& ad : rapor.entryList(QDir::Files))
            rapor.remove(ad);
        for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
            QFile f(rapor.filePath(kucukHarf ? v.dosyaAdi.toLower() : v.dosyaAdi));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("kullanicinin");
        }
        const QStringList once = rapor.entryList(QDir::Files);
        ASSERT_TRUE(varsayilanDuzenleriKur(platform::files::InstallRoot(kok.path())));
        EXPECT_EQ(rapor.entryList(QDir::Files), once);
        for (const QString& ad : once)
            EXPECT_EQ(okunan(rapor.filePath(ad)), QByteArray("kullanicinin")) << ad.toStdString();
    }
}

} // namespace
} // namespace kurs::reports::custom
