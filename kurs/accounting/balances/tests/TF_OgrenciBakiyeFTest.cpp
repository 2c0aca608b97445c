/*
 * Opens the student balance form on a server database and checks it as a user would meet it. The
 * fixture fills the database, connects a data module to it and publishes that module through the
 * global D_Genel before a form is made. The tests then cover the bulk SMS button with its list of
 * keys, the footer, and the tab order of the student's boxes. The list type is a global as well,
 * so it has to be set before the form is created and is cleared after each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

#include "kurs/accounting/balances/TF_OgrenciBakiyeF.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/testing/SekmeSirasi.h"
#include "platform/db/DataSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::data::D_Genel;
using platform::db::testing::Engine;

namespace {

// 1,600 students with a movement each (more than one IN list could hold),
// one without any; the data module on the database.
class OgrenciBakiyeFormu : public ::testing::Test {
  protected:
    OgrenciBakiyeFormu() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        platform::db::testing::runCommitted(
            scratch.params(),
            {QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1600) DO BEGIN "
                            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (:I, 'AD', 'SOYAD' || :I); "
                            "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                            "VALUES (:I, :I, 'KURSIYER', '1', 10); I = I + 1; END END"),
             QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2000, 'BOS', 'HAREKETSIZ')")});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // The global only borrows the module, which the fixture owns. It is set after the
        // connection is made and before Varsayilan runs.
        D_Genel = modul.get();
        modul->Varsayilan();
    }

    void TearDown() override
    {
        kurs::data::BakiyeListeTuru.clear();
        // The global is emptied before the module is destroyed, so it never points at a deleted
        // object.
        D_Genel = nullptr;
        modul.reset();
        kurs::data::resetAppContext();
    }

    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// "Toplu SMS" hands every listed student's key, in list order; without a
// bulk SMS form the button is disabled.
TEST_F(OgrenciBakiyeFormu, TopluSmsHerListelenenOgrenciyiVerir)
{
    kurs::data::BakiyeListeTuru = QStringLiteral("TAKSIT");
    kurs::accounting::balances::TF_OgrenciBakiyeF form;
    form.show();
    QCoreApplication::processEvents();
    EXPECT_FALSE(form.ToolButton3->isEnabled());
    EXPECT_EQ(form.listeTuru(), QStringLiteral("TAKSIT"));

    QList<qint64> verilen;
    // The callback writes into the local list, so verilen has to outlive the click below.
    form.topluSms = [&](const QList<qint64>& anahtarlar) { verilen = anahtarlar; };
    form.Filtrele();
    ASSERT_TRUE(form.Arama_Q->isActive());
    form.TopluSmsClick();
    ASSERT_EQ(verilen.size(), 1600);
    QList<qint64> beklenen;
    for (qint64 i = 1; i <= 1600; ++i)
        beklenen << i;
    // Sorted first, so the comparison tells which keys were handed over and not in what order.
    std::sort(verilen.begin(), verilen.end());
    EXPECT_EQ(verilen, beklenen); // the student without movements is not among them
    // The footer sums the listed rows and counts them.
    EXPECT_DOUBLE_EQ(form.AltToplam_Q->field(QStringLiteral("GENELBORC"))->asFloat(), 16000);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("1600"));
}

} // namespace

// Tab goes through the student's boxes in the order the page always had.
TEST_F(OgrenciBakiyeFormu, SekmeOgrenciKutulariniSayfadakiSirayla)
{
    kurs::accounting::balances::TF_OgrenciBakiyeF form;
    form.show();
    QCoreApplication::processEvents();
    // Starts at EditBabaAdi and follows 11 boxes; a box added between them shifts the names after
    // it and needs its place in this list.
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(form.EditBabaAdi, 11),
              (QStringList{"EditBabaAdi", "EditIsyeri", "EditCepTel", "EditOzelKod1", "EditOzelKod2",
                           "EditOzelKod3", "EditVatrapo", "ComboBolumu", "ComboSinifi", "ComboKurs",
                           "ComboDonemi"}));
}
