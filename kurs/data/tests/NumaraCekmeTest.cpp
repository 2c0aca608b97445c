#include <gtest/gtest.h>

#include <functional>
#include <latch>
#include <memory>
#include <thread>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::TD_Genel;
using kurs::data::TabloAc;
using platform::db::DataSet;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Two installations on one database on the server: each desk its own data
// module on its own attachment, logged in with the settings row written.
class IkiMasa : public ::testing::Test {
  protected:
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'MASA', 'BIR')"),
                  QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'MASA', 'IKI')"),
                  QStringLiteral("SET GENERATOR OGRENCI_GEN TO 100"),
                  QStringLiteral("SET GENERATOR FATURA_GEN TO 100")});
        for (auto& m : masalar) {
            m = std::make_unique<TD_Genel>();
            const platform::db::ConnectionParams p = scratch.params();
            kurs::data::ConnectDatabase(m->Kurs_DB, p.database, true,
                            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
            m->Varsayilan(); // the first desk writes the row, the second reads it
        }
    }
    void TearDown() override
    {
        for (auto& m : masalar)
            m.reset();
    }

    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // What another connection sees.
    QVariant deger(const QString& sql)
    {
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }
    qint64 sayi(const QString& sql) { return deger(sql).toLongLong(); }

    // A new invoice of the desk's student, saved; its number.
    static QString yeniFatura(TD_Genel& m)
    {
        DataSet& f = m.Fatura_Ds;
        f.append();
        f.post();
        return f.field(QStringLiteral("FATURANO"))->asString();
    }
    // A new student, saved; its number.
    static QString yeniOgrenci(TD_Genel& m)
    {
        DataSet& o = m.Ogrenci_Ds;
        o.append();
        o.setFieldValue(QStringLiteral("ADI"), QStringLiteral("YENİ"));
        o.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("ÖĞRENCİ"));
        o.post();
        return o.field(QStringLiteral("NUMARA"))->asString();
    }

    // Each desk on its own student, as when an invoice is made from its card.
    void masalarOgrencilerinde()
    {
        for (int i = 0; i < 2; ++i) {
            TabloAc(masalar[i]->Ogrenci_Ds, QStringLiteral("OGRENCI"),
                    QStringLiteral("BLOGRKODU = %1").arg(i + 1));
            TabloAc(masalar[i]->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU < 0"));
        }
    }

    // Both desks do the work the rounds over, at once, each in a thread of
    // its own; the errors that stopped a round.
    QStringList ayniAnda(int turlar, QString (*is)(TD_Genel&))
    {
        std::latch basla(2);
        QStringList hatalar[2];
        const auto masa = [&](int i) {
            TD_Genel& m = *masalar[i];
            basla.arrive_and_wait();
            for (int tur = 0; tur < turlar; ++tur) {
                try {
                    is(m);
                } catch (const std::exception& e) {
                    hatalar[i] << QString::fromUtf8(e.what());
                    for (DataSet* ds : {&m.Fatura_Ds, &m.Ogrenci_Ds})
                        if (ds->isEditing())
                            ds->cancel();
                }
            }
        };
        std::thread a(masa, 0);
        std::thread b(masa, 1);
        a.join();
        b.join();
        return hatalar[0] + hatalar[1];
    }

    ScratchDatabase scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")};
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<TD_Genel> masalar[2];
};

// Every draw of either desk becomes one saved row with a number of its own,
// and the settings row shows the generator's next number at the end.
TEST_F(IkiMasa, TwoDesksNumberingAtOnceAreNeverRefusedNorGiveANumberTwice)
{
    const int kTur = 200;
    const struct {
        const char* ad;
        QString (*is)(TD_Genel&);
        const char* tablo;
        const char* numara;
        const char* generator;
        const char* sayac;
        const char* sahibi; // a column every saved row must have filled
        int sayacFarki;     // the counter: the last number drawn (0) or the next to give (1)
    } cases[] = {
        {"invoices", &IkiMasa::yeniFatura, "FATURA", "FATURANO", "FATURANO_GEN", "FTNO", "ADI", 0},
        {"students", &IkiMasa::yeniOgrenci, "OGRENCI", "NUMARA", "OGRENCINO_GEN", "CRNO", "SOYADI", 1},
    };
    masalarOgrencilerinde();
    const qint64 onceden = sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString tablo = QLatin1String(c.tablo);
        const QString numara = QLatin1String(c.numara);
        const QStringList hatalar = ayniAnda(kTur, c.is);
        EXPECT_TRUE(hatalar.isEmpty())
            << hatalar.size() << " refused, first: " << hatalar.value(0).toStdString();
        const qint64 numarali =
            sayi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL").arg(tablo, numara));
        EXPECT_EQ(numarali, 2 * kTur);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(DISTINCT %2) FROM %1").arg(tablo, numara)), 2 * kTur);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NULL OR %3 IS NULL")
                           .arg(tablo, numara, QLatin1String(c.sahibi))),
                  tablo == QLatin1String("OGRENCI") ? onceden : 0)
            << "no half-made row";
        const qint64 generator =
            sayi(QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(QLatin1String(c.generator)));
        EXPECT_EQ(generator, 2 * kTur) << "no draw lost";
        EXPECT_EQ(sayi(QStringLiteral("SELECT %1 FROM AYAR").arg(QLatin1String(c.sayac))),
                  generator + c.sayacFarki);
    }
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

// Another desk keeping the settings row in a long transaction delays the
// counter only: the number is drawn, the row saved, and the counter catches
// up with the next save once the row is free.
TEST_F(IkiMasa, ASettingsRowHeldByAnotherDeskStopsNoNewInvoiceOrStudent)
{
    const struct {
        const char* ad;
        QString (*is)(TD_Genel&);
        const char* sayac;
        const char* ilk;
        const char* ikinci;
        int sayacFarki; // the counter: the last number drawn (0) or the next to give (1)
    } cases[] = {
        {"invoices", &IkiMasa::yeniFatura, "FTNO", "A00001", "A00002", 0},
        {"students", &IkiMasa::yeniOgrenci, "CRNO", "CR00001", "CR00002", 1},
    };
    masalarOgrencilerinde();
    TD_Genel& m = *masalar[0];
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString sayac = QStringLiteral("SELECT %1 FROM AYAR").arg(QLatin1String(c.sayac));
        {
            platform::db::Database db;
            db.attach(scratch.params());
            platform::db::Transaction tutan(db);
            platform::db::Statement q(tutan);
            q.setSql(QStringLiteral("UPDATE AYAR SET TEL = '555'"));
            q.execute();

            EXPECT_EQ(c.is(m), QString::fromLatin1(c.ilk));
            EXPECT_EQ(sayi(sayac), c.sayacFarki) << "the row was held";
            q.close();
            tutan.rollback();
        }
        EXPECT_EQ(c.is(m), QString::fromLatin1(c.ikinci));
        EXPECT_EQ(sayi(sayac), 2 + c.sayacFarki);
        EXPECT_EQ(m.Ayar_Ds.field(QLatin1String(c.sayac))->asInteger(), 2 + c.sayacFarki) << "the desk shows it";
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATURANO IN ('A00001', 'A00002')")), 2);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

// A new invoice whose number cannot be drawn is not left half made on the
// screen: the row goes, the invoice shown before is back with its lines,
// and the user is told why.
TEST_F(IkiMasa, AnInvoiceNumberThatCannotBeDrawnLeavesNoNewInvoice)
{
    calistir({QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO) VALUES (1, 1, 'A7')"),
              QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLSTKODU, MIKTAR, BIRIM_FIYAT, "
                             "TOPLAM_TUTAR) VALUES (1, 1, 3, 1, 10, 10)"),
              QStringLiteral("DROP SEQUENCE FATURANO_GEN")});
    kurs::data::testing::SahteForm form(QStringLiteral("K_FaturaF"));
    TD_Genel& m = *masalar[0];
    DataSet& f = m.Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 1"));
    ASSERT_EQ(m.MFaturaHR.recordCount(), 1);

    EXPECT_THROW(f.append(), platform::db::SilentAbort);
    EXPECT_EQ(f.state(), platform::db::DataSetState::Browse);
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.field(QStringLiteral("FATURANO"))->asString(), QStringLiteral("A7"));
    EXPECT_EQ(m.MFaturaHR.recordCount(), 1);
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text,
              QString::fromUtf8("Yeni kayıt için sıra numarası alınamadı (FATURANO_GEN).\r\n"
                                "Kayıt yapılmadı; lütfen tekrar deneyiniz."));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA")), 1);
}

} // namespace
