// The student's save and delete through the data module, on the embedded
// engine and through the server alike.
#include <gtest/gtest.h>

#include <QDate>
#include <QObject>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

// Grants everything but the keys it is told to refuse.
struct ReddedenYetkiler : kurs::data::RightsChecker {
    // Keys answered with false; an empty list grants everything. The checker reads the list at
    // each question, so a test can change it while the checker is installed.
    QStringList reddedilen;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int, const QString& key) override { return !reddedilen.contains(key); }
};

// Each test runs once per engine from the Engine parameter. The module under test keeps one
// long-lived connection, while the helpers below open their own, so what they read is what the
// module has committed and not what it holds pending.
class OgrenciMotorlari : public ::testing::TestWithParam<Engine> {
  protected:
    void SetUp() override
    {
        // Asked for the server runs alone, so the embedded ones do not depend on a server being
        // there.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // The checker is a global pointer to a member of this fixture. The one before it is kept
        // so that TearDown can put it back before yetkiler is destroyed.
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // A bare object with the card's name is enough for these tests: they need the card to be
        // registered as open, not to answer anything.
        kart = std::make_unique<QObject>();
        kart->setObjectName(QStringLiteral("K_OgrenciF"));
        platform::ui::OpenFormRegistry::add(kart.get());
    }
    void TearDown() override
    {
        // If SetUp ends early, kart and onceki are still null, hence both checks. The registry has
        // to let go of the card before the member that owns it is destroyed.
        if (kart)
            platform::ui::OpenFormRegistry::remove(kart.get());
        modul.reset();
        if (onceki)
            kurs::data::setRightsChecker(onceki);
    }

    // Runs statements on a connection of their own and commits them.
    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // The first row of a select, read on a connection of its own.
    QVariantList satir(const QString& sql)
    {
        // Connection, transaction and statement are declared in this order so that they are
        // destroyed in reverse: the statement ends first and the connection last.
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        // No row gives an empty list, on which value(0) yields an invalid QVariant instead of
        // reading past the end.
        return q.fetch() ? q.row() : QVariantList();
    }

    // Declared first and so destroyed last, after the module, the checker and the presenter.
    ScratchDatabase scratch{GetParam(), QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    ReddedenYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<QObject> kart; // the student card, open under its name
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

TEST_P(OgrenciMotorlari, ARegisteredStudentReadsBackExactly)
{
    // A value for a column of each page, Turkish letters and the longest texts included.
    const std::pair<const char*, QVariant> degerler[] = {
        {"VATRAPONO", QStringLiteral("10000000146")},
        {"NUMARA", QStringLiteral("EL-0042")},
        {"ADI", U("ŞÜKRÜ İĞNEÇİ")},
        {"SOYADI", U("ÖZDEMİR")},
        {"KAYITTARIHI", QDate(2024, 9, 2)},
        {"BOLUMU", U("Sayısal")},
        {"SINIFI", QStringLiteral("12-A")},
        {"KURSTURU", U("Hafta sonu")},
        {"CALISIYOR", QStringLiteral("1")},
        {"ISYERIADI", U("Çağ Ltd. Şti.")},
        {"ISADRESI", U("Işıklar Cd. No: 5 'arka' kapı")},
        {"EVADRESI", U("ı").repeated(150)},
        {"CEPTEL", QStringLiteral("0532 111 2233")},
        {"EMAIL", QStringLiteral("sukru@example.com")},
        {"BABAADI", U("İSMAİL")},
        {"DOGUMTARIHI", QDate(2007, 2, 28)},
        {"KAYDISILINDI", QStringLiteral("1")},
        {"SEBEP", U("Taşındı")},
        {"BASLAMA", QDate(2024, 9, 9)},
        {"BITIS", QDate(2025, 6, 13)},
        {"MEDENIHAL", QStringLiteral("Bekar")},
        {"KANGRUBU", QStringLiteral("0 Rh+")},
        {"CINSIYET", QStringLiteral("Erkek")},
        {"OZELKOD3", U("Ğ")},
        {"EVRAK4", QStringLiteral("X")},
        {"EVRAKKONTROL", QStringLiteral("1")},
        {"ACIKLAMA", U("ş").repeated(500)},
    };
    platform::db::DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    ds.append();
    QStringList sutunlar;
    // The column names are collected in the order of the array, so the select below returns its
    // values at the same positions.
    for (const auto& [alan, deger] : degerler) {
        ds.setFieldValue(QLatin1String(alan), deger);
        sutunlar << QLatin1String(alan);
    }
    ds.post();
    // The test never sets the key; it is read from the posted row and used to find that row again.
    const QString anahtar = ds.fieldValue(QStringLiteral("BLOGRKODU")).toString();

    const QVariantList okunan = satir(QStringLiteral("SELECT %1, KAYDEDEN FROM OGRENCI WHERE BLOGRKODU=%2")
                                          .arg(sutunlar.join(QLatin1Char(',')), anahtar));
    // One more than the columns, for KAYDEDEN at the end. A row that was not committed comes back
    // empty and stops the test here, before anything is indexed.
    ASSERT_EQ(okunan.size(), sutunlar.size() + 1);
    for (qsizetype i = 0; i < sutunlar.size(); ++i) {
        SCOPED_TRACE(sutunlar[i].toStdString());
        const QVariant& beklenen = degerler[i].second;
        // Dates are compared by day, so a column that comes back as a date with a time still
        // matches; the rest is compared as text.
        if (beklenen.typeId() == QMetaType::QDate)
            EXPECT_EQ(okunan[i].toDate(), beklenen.toDate());
        else
            EXPECT_EQ(okunan[i].toString(), beklenen.toString());
    }
    EXPECT_EQ(okunan.last().toString(), kurs::data::appContext().GirisKullaniciAdi) << "stamped with who saved it";
}

// Two deletes are stopped, one by a refused right and one by a trigger on FATURA, and each must
// leave one row in all seven tables. The last delete meets no obstacle and must empty them all,
// which shows that the rows really were within its reach.
TEST_P(OgrenciMotorlari, ADeleteThatStopsHalfWayLeavesEveryRowInPlace)
{
    // Everything hangs on student 1: the payment by BLCARIKODU with type KURSIYER, the invoice by
    // BLKRKODU, its line by BLCRKODU, the rest by BLOGRKODU. The exception is created once, for
    // the trigger made further down.
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
         QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI) VALUES (1, 1, 'KURSIYER')"),
         QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLCRKODU) VALUES (1, 1, 1)"),
         QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRDERSKODU, BLOGRKODU) VALUES (1, 1, 1)"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (1, 1)"),
         QStringLiteral("CREATE EXCEPTION SILME_OLMAZ 'olmaz'")});
    // Counts the tables in a fixed order through separate connections, joined by blanks, so one
    // string comparison checks all seven.
    const auto satirSayilari = [this] {
        QStringList sayilar;
        for (const char* tablo :
             {"OGRENCI", "ODEME", "FATURA", "FATURAHR", "OGRENCIDERS", "DEVAMSIZLIK", "OGRENCIGORUSME"})
            sayilar
                << satir(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tablo)).value(0).toString();
        return sayilar.join(QLatin1Char(' '));
    };
    platform::db::DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    const struct {
        const char* reddedilen; // a right refused, or none
        const char* tetik;      // the table whose delete fails, or none
    } cases[] = {
        {"OGR_KAYIT_FATURASILME", ""}, {"", "FATURA"}, // the third table the delete empties
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reddedilen) + c.tetik);
        yetkiler.reddedilen = QStringList{QLatin1String(c.reddedilen)};
        if (*c.tetik)
            calistir({QStringLiteral("CREATE TRIGGER SILME_TETIK FOR %1 BEFORE DELETE AS "
                                     "BEGIN EXCEPTION SILME_OLMAZ; END")
                          .arg(QLatin1String(c.tetik))});
        // Queues a Yes, so that an unanswered or declined question cannot be what stops the
        // delete.
        presenter.answerMessage(platform::ui::mrYes);
        EXPECT_ANY_THROW(ds.deleteRecord());
        // What a later post of the same transaction commits.
        modul->Kurs_Tr.commitRetaining();
        // Counted after the commit: rows deleted before the failure and left pending would by now
        // be gone for the other connection too.
        EXPECT_EQ(satirSayilari(), QStringLiteral("1 1 1 1 1 1 1"));
        // The trigger would also stop the final delete, so it is dropped again.
        if (*c.tetik)
            calistir({QStringLiteral("DROP TRIGGER SILME_TETIK")});
    }
    yetkiler.reddedilen.clear();
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(satirSayilari(), QStringLiteral("0 0 0 0 0 0 0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OgrenciMotorlari, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // Gives the runs readable names, ending in /Embedded and /Server
                             // instead of /0 and /1.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

} // namespace
