/*
 * Tests the money rules of the data module: how payments, accounts, cash boxes and invoices are
 * rounded, refused, saved and deleted. The base fixture creates a scratch database, connects a
 * module to it and installs a rights checker and a scripted dialog presenter; the derived fixtures
 * call its SetUp first and then insert their own rows. A test edits the module's data sets,
 * expects SilentAbort where a rule refuses with a message and DbError where the server refuses,
 * and reads the result on another connection, so pending work does not count. Several rules depend
 * on which form is open, so AcikForm objects must live while the rule runs. After a failed save
 * some tests commit the module's transaction on purpose, to bring half-done work to light.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include <QMap>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/KasaKurallari.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Transaction.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::FaturaSatirHesapla;
using kurs::data::FaturaTaksitModu;
using kurs::data::OdenmisTaksitMi;
using kurs::data::OndalikBicimAyarla;
using kurs::data::TD_Genel;
using kurs::data::TabloAc;
using kurs::data::kEksiSatirMesaji;
using kurs::data::kOdenmisTaksitKalirNotu;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::Database;
using platform::db::DbError;
using platform::db::MemoryTable;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// Grants every right except the keys in reddedilen. Tests change the list halfway through to take
// a right away or give it back, without installing another checker.
struct KayitliYetkiler : kurs::data::RightsChecker {
    QStringList reddedilen;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int, const QString& key) override { return !reddedilen.contains(key); }
};

// A form registered as open under its name, answering the rules as the real
// form would.
using AcikForm = kurs::data::testing::SahteForm;

// Owns the database, the presenter, the checker and one connected module. The tables and modul
// exist once SetUp here has run, so a derived SetUp must call it before it runs statements of its
// own.
class ParaKurallari : public ::testing::Test {
  protected:
    // Fixtures below hold open forms as members: the application comes first.
    explicit ParaKurallari(platform::db::testing::Engine engine = platform::db::testing::Engine::Embedded)
        : scratch{engine, QStringLiteral("KURS")}
    {
        platform::ui::testing::guiApplication();
    }
    void SetUp() override
    {
        platform::ui::testing::guiApplication();
        // The application context is shared by the whole process, so each test starts from a reset
        // one. The user name has to come after the reset.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // The global pointer now refers to a member of this fixture; the former checker is kept
        // for TearDown to put back.
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        // The scratch object's own attachment was needed to create the tables. From here on the
        // module and the helpers attach with scratch.params().
        scratch.db().detach();
        modul = baglan();
    }
    // The module connected as after a login; a second one stands for a second installation.
    std::unique_ptr<TD_Genel> baglan()
    {
        // Each call makes a separate module with its own connection and transactions on the same
        // database, so two of them can lock each other out as two desks would.
        auto m = std::make_unique<TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(m->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        return m;
    }
    void TearDown() override
    {
        // The module goes while the checker it may ask is still installed. After that the former
        // checker returns, because yetkiler dies with this fixture.
        modul.reset();
        kurs::data::setRightsChecker(onceki);
        // This flag outlives the fixture, and saving a new invoice can turn it on, so it is put
        // back for the next test.
        FaturaTaksitModu = false;
    }

    // Statements on a connection of their own, committed.
    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // What another connection sees.
    QVariant deger(const QString& sql)
    {
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }
    // A null converts to 0 here, so this suits counts and generator values. Where null matters,
    // deger is used and asked with isNull.
    int sayi(const QString& sql) { return deger(sql).toInt(); }

    // A server-side refusal of a row, to make a post or delete fail after the rules ran.
    void reddet(const char* tablo, const char* olay, const char* kosul)
    {
        // Exception and trigger are both named after the table, which allows one such refusal per
        // table in a test. For example CARI, BEFORE UPDATE and NEW.ADI = 'HATA' make a trigger
        // RED_CARI that raises RED_CARI when the new name is HATA; other updates pass.
        calistir(
            {QStringLiteral("CREATE EXCEPTION RED_%1 'red'").arg(QLatin1String(tablo)),
             QStringLiteral("CREATE TRIGGER RED_%1 FOR %1 %2 AS BEGIN IF (%3) THEN EXCEPTION RED_%1; END")
                 .arg(QLatin1String(tablo), QLatin1String(olay), QLatin1String(kosul))});
    }

    // The constructor picks the engine. Being the first member it is destroyed last, after the
    // module that is connected to it.
    ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    KayitliYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<TD_Genel> modul;
};

// ------------------------------------------------------------ movements

TEST_F(ParaKurallari, MovementAmountsAreRoundedToTheSettingsDecimals)
{
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 0)")});
    modul->Ayar_Ds.open();
    DataSet& ds = modul->Odeme_Ds;
    // A half goes up: at 0 decimals 2.5 becomes 3 and 2500.5 becomes 2501, where rounding halves
    // to the even number would give 2 and 2500. At 2 decimals 0.125 becomes 0.13, while 10.004
    // falls back to 10.
    const struct {
        int hassasiyet;
        double girilen, saklanan;
    } cases[] = {{0, 2.5, 3}, {0, 3.5, 4}, {0, 2500.5, 2501}, {2, 10.006, 10.01}, {2, 10.004, 10}, {2, 0.125, 0.13}};
    for (const auto& c : cases) {
        // The number of decimals is changed through the module's own settings row, so the payment
        // posted next has to follow the new value without a new connection.
        modul->Ayar_Ds.edit();
        modul->Ayar_Ds.setFieldValue(QStringLiteral("HASSASIYET"), c.hassasiyet);
        modul->Ayar_Ds.post();
        // No payment here has a key below zero, so the table opens empty and the append does not
        // depend on the rows of earlier cases.
        TabloAc(ds, QStringLiteral("ODEME"), QStringLiteral("BLODEMEKODU < 0"));
        ds.append();
        ds.setFieldValue(QStringLiteral("TUTAR"), c.girilen);
        ds.post();
        // The key is not set by the test; it is read from the posted row to find the stored
        // amount.
        const int kod = ds.field(QStringLiteral("BLODEMEKODU"))->asInteger();
        EXPECT_DOUBLE_EQ(
            deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=%1").arg(kod)).toDouble(),
            c.saklanan)
            << c.girilen;
    }
}

// A stored amount with more decimals than the setting now has is rewritten
// only when the edit changes the amount itself.
TEST_F(ParaKurallari, AnEditLeavesAnUntouchedAmountAsStored)
{
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 0)")});
    modul->Ayar_Ds.open();
    DataSet& ds = modul->Odeme_Ds;
    // HASSASIYET is 0 for all cases. 444.44 is a new amount and is stored as 444; 333.33 keeps its
    // decimals when another column is edited or the same figure is typed again. 0.4 would round to
    // 0, which counts as no amount, yet marking that row unpaid goes through.
    const struct {
        double onceki;
        const char* alan;
        QVariant yeni;
        double saklanan;
    } cases[] = {
        {333.33, "ODEDI", QStringLiteral("0"), 333.33}, // the instalment marked unpaid
        {333.33, "ACIKLAMA", QStringLiteral("Ekim"), 333.33},
        {333.33, "TUTAR", 333.33, 333.33}, // typed again as it was
        {333.33, "TUTAR", 444.44, 444},
        {0.4, "ODEDI", QStringLiteral("0"), 0.4}, // refused only when typed so
    };
    for (const auto& c : cases) {
        // Each case starts from a freshly inserted row. This happens on another connection, so the
        // table is opened again afterwards for the module to see the row.
        calistir({QStringLiteral("DELETE FROM ODEME"),
                  QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, "
                                 "ODEDI, TUTAR) VALUES (1, 5, 'KURSIYER', 'Taksit', '1', '1', %1)")
                      .arg(c.onceki)});
        TabloAc(ds, QStringLiteral("ODEME"), {}, QStringLiteral("BLODEMEKODU"));
        ds.edit();
        ds.setFieldValue(QLatin1String(c.alan), c.yeni);
        ds.post();
        EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=1")).toDouble(),
                         c.saklanan)
            << c.onceki << " " << c.alan;
    }
}

// An amount that rounds to nothing at the settings' decimals is no amount.
TEST_F(ParaKurallari, AnAmountThatRoundsToZeroIsRefusedAsNoAmount)
{
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 2)")});
    modul->Ayar_Ds.open();
    DataSet& ds = modul->Odeme_Ds;
    // At 2 decimals 0.004 and -0.004 both round to 0, so they are refused with the same message as
    // a plain 0.
    for (const double girilen : {0.004, 0.0, -0.004}) {
        TabloAc(ds, QStringLiteral("ODEME"), QStringLiteral("BLODEMEKODU < 0"));
        ds.append();
        ds.setFieldValue(QStringLiteral("TUTAR"), girilen);
        EXPECT_THROW(ds.post(), SilentAbort) << girilen;
        EXPECT_EQ(presenter.last().text, kurs::data::kTutarYokMesaji) << girilen;
        // The refused row is still being inserted; it is dropped before the next round opens the
        // table again.
        ds.cancel();
    }
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME")), 0);
}

// Follows the owner a new movement gets. With the student card open it is the student; an owner
// set with HareketSahibiBelirle goes before the card, and clearing it with nullopt gives the
// decision back to the card.
TEST_F(ParaKurallari, TheCreatingFormNamesTheOwnerOfItsMovements)
{
    calistir({QStringLiteral(
        "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI) VALUES (5, 'ALİ', 'KAYA', 'B')")});
    // The card must be registered before the first append, since the owner is worked out from the
    // open form.
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    modul->Ogrenci_Ds.open();
    DataSet& ds = modul->Odeme_Ds;
    // Appends and posts one movement without naming an owner, and returns the owner type and key
    // that the rules filled in.
    const auto yeniHareket = [&ds] {
        ds.append();
        ds.setFieldValue(QStringLiteral("TUTAR"), 10);
        ds.setFieldValue(QStringLiteral("KASA_ADI"), QStringLiteral("Merkez")); // cash needs its box
        ds.post();
        return std::pair{ds.field(QStringLiteral("KARTTIPI"))->asString(),
                         ds.field(QStringLiteral("BLCARIKODU"))->asInteger()};
    };
    EXPECT_EQ(yeniHareket(), std::pair(QStringLiteral("KURSIYER"), 5));
    // The student's SINIFI, inserted above as B, is copied to the movement as well.
    EXPECT_EQ(ds.field(QStringLiteral("KURSIYERDONEMI"))->asString(), QStringLiteral("B"));
    // The cash form opened over the card posts cash movements.
    kurs::data::HareketSahibiBelirle(*modul, kurs::data::HareketSahibi::Kasa);
    // A cash movement belongs to no card, which is stored as owner key -1, even though the student
    // card is still open.
    EXPECT_EQ(yeniHareket(), std::pair(QStringLiteral("KASA"), -1));
    kurs::data::HareketSahibiBelirle(*modul, std::nullopt);
    EXPECT_EQ(yeniHareket(), std::pair(QStringLiteral("KURSIYER"), 5));
}

// All five rows carry owner key 7, so the key alone does not tell whose they are; the queries must
// also look at KARTTIPI.
TEST_F(ParaKurallari, OpenInstalmentsAndDownPaymentsAreTheStudentsOwn)
{
    // Row 1 is the student's unpaid instalment and the one row the first query may return. Row 2
    // is an account's, row 3 is paid already, row 4 is a down payment of type KASA, and row 5 is
    // the student's down payment, the one row for the second query.
    calistir(
        {U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
           "(1, 7, 'KURSIYER', 'Taksit', '1', '0', 100)"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
           "(2, 7, 'CARI', 'Taksit', '1', '0', 200)"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
           "(3, 7, 'KURSIYER', 'Taksit', '1', '1', 300)"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR) VALUES "
           "(4, 7, 'KASA', 'Peşinat', '0', 400)"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR) VALUES "
           "(5, 7, 'KURSIYER', 'Peşinat', '0', 500)")});
    // Pairs each query with the key it must find. A count of 1 rules out the rows of other owners;
    // the key then shows that it is the right row.
    for (const auto& [sorgu, kod] : {std::pair{kurs::data::KalanTaksitlerSorgusu(7), 1}, {kurs::data::PesinatSorgusu(7), 5}}) {
        DataSet& q = modul->Genel_Q;
        // The same query object serves both rounds, so it is closed before its text is replaced.
        q.close();
        q.setSql(sorgu);
        q.open();
        EXPECT_EQ(q.recordCount(), 1) << sorgu.join(u' ').toStdString();
        EXPECT_EQ(q.field(QStringLiteral("BLODEMEKODU"))->asInteger(), kod);
    }
}

// Deleting an instalment payment says that the instalment it paid stays
// paid and how to open it again; other rows are asked about as before.
TEST_F(ParaKurallari, DeletingAnInstalmentPaymentSaysHowToReopenTheInstalment)
{
    // Row 1 is the instalment, with TUTARTURU 1. Row 2 is the payment made for it, with TUTARTURU
    // 0 and its OZELKODU in small letters, so it has to be recognised whatever the case. Row 3 is
    // a payment of another kind, which must be asked about without the extra note.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'A', 'B')"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
                "(1, 5, 'KURSIYER', 'Taksit', '1', '1', 300)"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
                "(2, 5, 'KURSIYER', 'taksit', '0', '1', 300)"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR) VALUES "
                "(3, 5, 'KURSIYER', 'Harç', '0', '0', 50)")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    DataSet& ds = modul->Odeme_Ds;
    TabloAc(ds, QStringLiteral("ODEME"), {}, QStringLiteral("BLODEMEKODU"));
    const QString devam = QStringLiteral("\r\nDevam Etmek İstiyormusunuz ?");
    const struct {
        int anahtar;
        QString soru;
    } cases[] = {
        {2, kurs::data::kOdemeSilmeOnayi + QStringLiteral("\r\n") + kOdenmisTaksitKalirNotu + devam},
        {3, kurs::data::kOdemeSilmeOnayi + devam},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(ds.locate(QStringLiteral("BLODEMEKODU"), c.anahtar));
        // Answering No ends the delete with SilentAbort and keeps the row, so the question can be
        // read from the presenter and the next case finds all rows in place.
        presenter.answerMessage(platform::ui::mrNo);
        EXPECT_THROW(ds.deleteRecord(), SilentAbort);
        EXPECT_EQ(presenter.last().text, c.soru) << c.anahtar;
    }
    // The note tells the user which command to choose, so it has to quote the caption of that
    // command.
    EXPECT_TRUE(kOdenmisTaksitKalirNotu.contains(QStringLiteral("\"Taksidi Ödenmedi Yap\"")));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME")), 3);
}

// Two rights are in play. With the edit right refused and OGR_KAYIT_ODEMETAKSITODE still granted,
// the instalment can be marked paid and the down payment stays closed; once the second right is
// refused too, the instalment is closed as well.
TEST_F(ParaKurallari, WithoutTheEditRightOnlyInstalmentsCanBeMarkedPaidOnTheCard)
{
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'A', 'B')"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR) VALUES "
                "(1, 5, 'KURSIYER', 'Taksit', '1', 10)"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR) VALUES "
                "(2, 5, 'KURSIYER', 'Peşinat', '1', 10)")});
    yetkiler.reddedilen = {QStringLiteral("OGR_KAYIT_ODEMEDUZENLE")};
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    DataSet& ds = modul->Odeme_Ds;
    // Ordered by key, so the cursor starts on the instalment (1) and next() leads to the down
    // payment (2).
    TabloAc(ds, QStringLiteral("ODEME"), {}, QStringLiteral("BLODEMEKODU"));
    ds.edit();
    ds.setFieldValue(QStringLiteral("ODEDI"), QStringLiteral("1"));
    ds.post();
    EXPECT_TRUE(OdenmisTaksitMi(ds));
    ds.next();
    // Row 2 is a Peşinat, so the right to mark instalments paid does not open it, although its
    // TUTARTURU is 1 like that of the instalment.
    EXPECT_THROW(ds.edit(), SilentAbort);
    yetkiler.reddedilen << QStringLiteral("OGR_KAYIT_ODEMETAKSITODE");
    ds.first();
    EXPECT_THROW(ds.edit(), SilentAbort);
}

// The defaults are there right after append, before anything is typed. The post without a name is
// refused but leaves the new row being inserted, so the name can be added and the same row posted.
TEST_F(ParaKurallari, InvoiceItemsNeedANameAndStartAsPieces)
{
    DataSet& ds = modul->Stok_Ds;
    ds.open();
    ds.append();
    EXPECT_EQ(ds.field(QStringLiteral("BIRIMI"))->asString(), QStringLiteral("Adet"));
    EXPECT_EQ(ds.field(QStringLiteral("KDV_ORAN"))->asFloat(), 0);
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kKalemAdiYokMesaji);
    ds.setFieldValue(QStringLiteral("STOKADI"), QStringLiteral("Kitap"));
    ds.post();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE BIRIMI='Adet' AND BIRIM_FIYAT=0")), 1);
}

// ------------------------------------------------------------ accounts

class HesapKurallari : public ParaKurallari {
  protected:
    // Account 7 gets two movements saved by different users and shares its number with a student,
    // whose movement 3 the account rules must leave alone. TEL1 has 20 digits, more than a
    // movement's TELEFON holds, so copying it needs a cut.
    void SetUp() override
    {
        ParaKurallari::SetUp();
        calistir(
            {QStringLiteral("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, TEL1) VALUES (7, 'ESKI', 'AD', "
                            "'02120000000000000009')"),
             QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, ADI, KAYDEDEN) VALUES "
                            "(1, 7, 'CARI', 'ESKI', 'ahmet')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, ADI, KAYDEDEN) VALUES "
               "(2, 7, 'CARI', 'ESKI', 'VELİ')"),
             // a student with the same key number
             QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, ADI, KAYDEDEN) VALUES "
                            "(3, 7, 'KURSIYER', 'ESKI', 'ahmet')")});
    }
    // Counts the account movements under a name. The student's movement is left out by its
    // KARTTIPI, so the full count is 2.
    int adiOlanHareketler(const char* adi)
    {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE KARTTIPI='CARI' AND ADI='%1'")
                        .arg(QLatin1String(adi)));
    }
};

// Editing an account asks whether its movements should follow. The test goes through a Yes whose
// save fails, a No and a Yes that succeeds, and checks after each what the movements say.
TEST_F(HesapKurallari, AnAccountEditAnsweredYesRewritesItsMovementsWithItsPost)
{
    // The server refuses the account's row when the new name is HATA, that is, after the rules
    // have had their turn with the movements.
    reddet("CARI", "BEFORE UPDATE", "NEW.ADI = 'HATA'");
    DataSet& cari = modul->Cari_Ds;
    cari.open();
    // One complete edit: a new name, the queued answer to the question about the movements, and
    // the post. When the post throws, the account is still being edited and the caller has to
    // cancel.
    const auto duzelt = [&](const char* adi, int cevap) {
        cari.edit();
        cari.setFieldValue(QStringLiteral("ADI"), QLatin1String(adi));
        presenter.answerMessage(cevap);
        cari.post();
    };
    // The account's row is refused: its movements are not rewritten, not even
    // by whatever commits the account's transaction next.
    EXPECT_THROW(duzelt("HATA", platform::ui::mrYes), DbError);
    modul->Cari_Tr.commitRetaining();
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);
    cari.cancel();
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);

    // With No the account itself is saved as YENI and its movements keep the old name.
    duzelt("YENI", platform::ui::mrNo);
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);
    // The account is called YENI already from the edit before, yet a Yes still carries the name to
    // the movements: the rewrite does not depend on the name changing in this very edit.
    duzelt("YENI", platform::ui::mrYes);
    EXPECT_EQ(adiOlanHareketler("YENI"), 2) << "other users' movements too";
    // Movement 3 has owner key 7 as well, but it is a student's.
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM ODEME WHERE BLODEMEKODU=3")).toString(),
              QStringLiteral("ESKI"));
    // The 20 digits of TEL1 are cut to the first 15 instead of making the rewrite fail.
    EXPECT_EQ(deger(QStringLiteral("SELECT TELEFON FROM ODEME WHERE BLODEMEKODU=1")).toString(),
              QStringLiteral("021200000000000"));
}

TEST_F(HesapKurallari, AnAccountEditWhoseMovementIsLockedElsewhereStaysBeingEditedUntilItLandsWhole)
{
    DataSet& cari = modul->Cari_Ds;
    cari.open();
    // Another workstation holds one of the account's movements.
    Database baska;
    baska.attach(scratch.params());
    Transaction kilit(baska);
    Statement q(kilit);
    // Setting the column to itself changes no data but locks the row until kilit ends. Movement 2
    // is one of those a Yes has to rewrite.
    q.setSql(QStringLiteral("UPDATE ODEME SET ADI = ADI WHERE BLODEMEKODU = 2"));
    q.execute();

    cari.edit();
    cari.setFieldValue(QStringLiteral("ADI"), QStringLiteral("YENI"));
    presenter.answerMessage(platform::ui::mrYes);
    // Caught by hand and not with EXPECT_THROW, because the kind of error matters: it has to be a
    // lock conflict and not just any database error.
    try {
        cari.post();
        ADD_FAILURE() << "the locked movement let the post through";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    // The failed post takes nothing from the user: the account is still being edited with the
    // typed name, while the stored account and both movements are unchanged.
    EXPECT_EQ(cari.state(), DataSetState::Edit);
    EXPECT_EQ(cari.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("YENI"));
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM CARI WHERE BLCRKODU=7")).toString(),
              QStringLiteral("ESKI"));
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);

    // With the lock gone the same edit is posted again without retyping. The question comes again,
    // so a second answer is queued.
    kilit.rollback();
    presenter.answerMessage(platform::ui::mrYes);
    cari.post();
    EXPECT_EQ(cari.state(), DataSetState::Browse);
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM CARI WHERE BLCRKODU=7")).toString(),
              QStringLiteral("YENI"));
    EXPECT_EQ(adiOlanHareketler("YENI"), 2);
}

TEST_F(HesapKurallari, AnAccountWhosePostFailedStaysLockedAgainstASecondEditorUntilPostedOrCancelled)
{
    // A second module with its own connection plays the other editor.
    const std::unique_ptr<TD_Genel> ikinci = baglan();
    DataSet& ikinciCari = ikinci->Cari_Ds;
    ikinciCari.open();
    // True if the second editor was turned away by a lock conflict and is still browsing. If its
    // edit does start, it is cancelled at once, so that the probe leaves no lock behind, and the
    // answer is false.
    const auto ikinciDuzenleyemez = [&] {
        try {
            ikinciCari.edit();
        } catch (const DbError& e) {
            return e.isLockConflict() && ikinciCari.state() == DataSetState::Browse;
        }
        ikinciCari.cancel();
        return false;
    };

    DataSet& cari = modul->Cari_Ds;
    cari.open();
    // The first round ends in a post as YENI. The second types BASKA and cancels, so YENI is what
    // must be stored at the end.
    for (const bool kaydeder : {true, false}) {
        SCOPED_TRACE(kaydeder ? "the first editor posts" : "the first editor cancels");
        // Another workstation holds one of the account's movements, so the post fails.
        Database baska;
        baska.attach(scratch.params());
        Transaction kilit(baska);
        Statement q(kilit);
        q.setSql(QStringLiteral("UPDATE ODEME SET ADI = ADI WHERE BLODEMEKODU = 2"));
        q.execute();
        cari.edit();
        cari.setFieldValue(QStringLiteral("ADI"),
                           kaydeder ? QStringLiteral("YENI") : QStringLiteral("BASKA"));
        presenter.answerMessage(platform::ui::mrYes);
        EXPECT_THROW(cari.post(), DbError);
        // The movement is released before the second editor tries. What turns that editor away can
        // then only be the hold the first module still has on the account itself.
        kilit.rollback();
        ASSERT_EQ(cari.state(), DataSetState::Edit);

        EXPECT_TRUE(ikinciDuzenleyemez());
        if (kaydeder) {
            presenter.answerMessage(platform::ui::mrYes);
            cari.post();
        } else {
            cari.cancel();
        }
        // Both ways of ending the edit must release the account, or the second editor would be
        // shut out for good.
        EXPECT_FALSE(ikinciDuzenleyemez());
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM CARI WHERE BLCRKODU=7")).toString(),
              QStringLiteral("YENI"));
}

// The movements and the account are deleted in one piece. A server refusal of the account's row
// must bring the movements back, even when the transaction is committed afterwards.
TEST_F(HesapKurallari, AnAccountGoesWithItsMovementsOrNotAtAll)
{
    // The server refuses to delete the account as long as its NOT1 is KORU, so the same account
    // can later be deleted by clearing the note.
    reddet("CARI", "BEFORE DELETE", "OLD.NOT1 = 'KORU'");
    calistir({QStringLiteral("UPDATE CARI SET NOT1='KORU' WHERE BLCRKODU=7")});
    DataSet& cari = modul->Cari_Ds;
    cari.open();
    modul->SilmeOnayiSorma = true; // asks nothing
    presenter.answerMessage(platform::ui::mrYes);
    EXPECT_THROW(cari.deleteRecord(), DbError);
    modul->Cari_Tr.commitRetaining(); // what the next step on the transaction does
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);
    calistir({QStringLiteral("UPDATE CARI SET NOT1=NULL WHERE BLCRKODU=7")});
    // Whatever the account's transaction does next, the half-done delete is gone.
    cari.refresh();
    // An ordinary edit and post on the same transaction. Answered No, it has no reason to touch
    // the movements, so a changed count could come only from the failed delete.
    cari.edit();
    presenter.answerMessage(platform::ui::mrNo);
    cari.post();
    EXPECT_EQ(adiOlanHareketler("ESKI"), 2);

    presenter.answerMessage(platform::ui::mrYes);
    cari.deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM CARI")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE KARTTIPI='CARI'")), 0);
    // The student's movement with the same key number survives the delete of account 7.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE KARTTIPI='KURSIYER'")), 1);
}

// ------------------------------------------------------------ cash boxes

class KasaKurallariTest : public ParaKurallari {
  protected:
    // Box 1 has an apostrophe in its name and is used by a movement that spells the name in small
    // letters, so finding it in use takes correct quoting and a comparison without regard to case.
    // Box 2 is used by nothing.
    void SetUp() override
    {
        ParaKurallari::SetUp();
        calistir(
            {U("INSERT INTO KASA (BLKODU, KASA_ADI, YETKILI, ACIKLAMA) VALUES (1, 'O''nun Kasası', 'AYŞE', "
               "'merkez')"),
             U("INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (2, 'Şube')"),
             U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KASA_ADI) VALUES (1, -1, 'KASA', "
               "'o''nun kasası')")});
        // Opened in key order: the cursor starts on box 1, and both next() and last() lead to box
        // 2.
        TabloAc(modul->KasaTan_Ds, QStringLiteral("KASA"), {}, QStringLiteral("BLKODU"));
    }
    // The form of the cash boxes is open during these tests. The application it needs is created
    // in the base constructor, before this member is built.
    AcikForm kasaFormu{QStringLiteral("K_KasaTanF")};
};

TEST_F(KasaKurallariTest, ABoxInUseCanBeNeitherRenamedNorDeleted)
{
    DataSet& ds = modul->KasaTan_Ds;
    // The cursor is on box 1. Its edit is refused when it starts, not when it is posted, and its
    // delete is refused with a message of its own.
    EXPECT_THROW(ds.edit(), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kKasaDegistirmeMesaji);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kKasaSilmeMesaji);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA")), 2);

    // Box 2 has no movements, so the same two steps go through for it.
    ds.next();
    ds.edit();
    ds.setFieldValue(QStringLiteral("KASA_ADI"), QStringLiteral("Yeni"));
    ds.post();
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA")), 1);
}

TEST_F(KasaKurallariTest, TheSameNameTwiceIsRefusedWhateverTheCase)
{
    DataSet& ds = modul->KasaTan_Ds;
    ds.last();
    ds.edit();
    // The edited row is box 2, and the name is that of box 1 in capitals. The message shows the
    // box that has the name already, with its YETKILI and ACIKLAMA, so the user can tell which one
    // it is.
    ds.setFieldValue(QStringLiteral("KASA_ADI"), U("O'NUN KASASI"));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Aynı kasa daha önce tanımlanmış !\r\nO'nun Kasası AYŞE\r\nmerkez"));
    // The refused edit is still open, so another name can be tried at once. Blanks alone count as
    // no name.
    ds.setFieldValue(QStringLiteral("KASA_ADI"), QStringLiteral("  "));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kKasaAdiYokMesaji);
    ds.cancel();
}

// Starting an edit asks for KASATANIM_DUZENLE, starting a new box asks for KASATANIM_EKLE, and the
// post asks for KASATANIM_EKLE in both cases.
TEST_F(KasaKurallariTest, EditingNeedsTheEditRightAndAddingTheAddRight)
{
    yetkiler.reddedilen = {QStringLiteral("KASATANIM_EKLE")};
    DataSet& ds = modul->KasaTan_Ds;
    ds.last();
    // The edit right starts the edit; saving a box, edited or new, needs the add right.
    ds.edit();
    ds.setFieldValue(QStringLiteral("YETKILI"), QStringLiteral("MEHMET"));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Kullanıcı :   Kasa Ekleme Yetkiniz Yok !"));
    // Read on another connection: the refused post stored nothing of the typed value.
    EXPECT_TRUE(deger(QStringLiteral("SELECT YETKILI FROM KASA WHERE BLKODU=2")).isNull());
    ds.cancel();
    // The list is emptied while the module stays connected. The same edit now goes through, so the
    // refused right was what stopped it before.
    yetkiler.reddedilen.clear();
    ds.edit();
    ds.setFieldValue(QStringLiteral("YETKILI"), QStringLiteral("MEHMET"));
    ds.post();
    EXPECT_EQ(deger(QStringLiteral("SELECT YETKILI FROM KASA WHERE BLKODU=2")).toString(),
              QStringLiteral("MEHMET"));

    yetkiler.reddedilen = {QStringLiteral("KASATANIM_EKLE")};
    EXPECT_THROW(ds.append(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Kullanıcı :   Kasa Ekleme Yetkiniz Yok !"));

    yetkiler.reddedilen = {QStringLiteral("KASATANIM_DUZENLE")};
    EXPECT_THROW(ds.edit(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Kullanıcı :   Kasa Düzeltme Yetkiniz Yok !"));
}

// ------------------------------------------------------------ invoices

class FaturaKurallariTest : public ParaKurallari {
  protected:
    using ParaKurallari::ParaKurallari;
    // Invoice 1 belongs to student 5, has VAT not included (KDVDAHIL 0) and two lines worth 10 and
    // 20, so many totals below are 30 plus the line under test. The line generator is moved to
    // 100, so that new lines do not draw the keys 1 and 2 inserted by hand.
    void SetUp() override
    {
        ParaKurallari::SetUp();
        calistir(
            {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'A', 'B')"),
             QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, KDVDAHIL) VALUES (1, 5, "
                            "'A1', '0')"),
             QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLSTKODU, MIKTAR, BIRIM_FIYAT, "
                            "TOPLAM_TUTAR) VALUES (1, 1, 3, 1, 10, 10)"),
             QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLSTKODU, MIKTAR, BIRIM_FIYAT, "
                            "TOPLAM_TUTAR) VALUES (2, 1, 3, 2, 10, 20)"),
             QStringLiteral("SET GENERATOR FATURAHR_GEN TO 100")});
    }
    int satirlar() { return sayi(QStringLiteral("SELECT COUNT(*) FROM FATURAHR WHERE BLFTKODU=1")); }
    // Automatic invoice numbers "F" + six digits, the next one 42; the statements given run after.
    void otomatikNumaralar(const QStringList& ekler = {})
    {
        // FATURANO_GEN stands at 41, so the next draw gives 42. FATURA_GEN starts at 10, clear of
        // the low invoice keys inserted by hand. The extra statements run in the same call, before
        // the settings are opened.
        calistir(QStringList{U("INSERT INTO AYAR (BLAYARKODU, FTOTONO, FTBASEK, FTBASSAYI, FTNO, KDVDAHIL, KDVORAN) "
                               "VALUES (1, '1', 'F', '6 Basamağa tamamla', 41, '1', 18)"),
                             QStringLiteral("SET GENERATOR FATURANO_GEN TO 41"),
                             QStringLiteral("SET GENERATOR FATURA_GEN TO 10")} +
                 ekler);
        modul->Ayar_Ds.open();
    }
    double satirToplami()
    {
        // Adds up the lines of all invoices, so it fits tests that work with invoice 1 alone.
        return deger(QStringLiteral("SELECT SUM(TOPLAM_TUTAR) FROM FATURAHR")).toDouble();
    }

    // A new line computed as the invoice form does it.
    void satirEkle(double miktar, double fiyat, double kdv)
    {
        // The amounts are worked out on the current line, so the new line must still be current
        // when FaturaSatirHesapla runs. With VAT not included, 2 pieces at 50 and 25 % give 100
        // plus 25, a line total of 125.
        MemoryTable& t = modul->MFaturaHR;
        t.append();
        t.setFieldValue(QStringLiteral("BLSTKODU"), 3);
        t.setFieldValue(QStringLiteral("MIKTAR"), miktar);
        t.setFieldValue(QStringLiteral("BIRIM_FIYAT"), fiyat);
        t.setFieldValue(QStringLiteral("KDV_ORAN"), kdv);
        FaturaSatirHesapla(*modul);
    }
};

// Saving an invoice writes its lines and its header. The server is made to refuse the header, to
// show that the lines are not stored without it, and the same edit is then saved with an accepted
// text.
TEST_F(FaturaKurallariTest, LinesAndHeaderLandTogetherOrNotAtAll)
{
    reddet("FATURA", "BEFORE UPDATE", "NEW.ACIKLAMA = 'HATA'");
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    ASSERT_EQ(modul->MFaturaHR.recordCount(), 2);
    // The first line, worth 10, is removed and one of 125 is added. With the remaining 20 the
    // invoice comes to 145.
    modul->MFaturaHR.first();
    modul->MFaturaHR.deleteRecord();
    satirEkle(2, 50, 25);
    EXPECT_NEAR(modul->MFaturaHR.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 125, 1e-9);
    EXPECT_NEAR(modul->MToplamFat.field(QStringLiteral("GenelToplam"))->asFloat(), 145, 1e-9);
    ASSERT_TRUE(f.isEditing()) << "touching a line makes the invoice dirty";

    f.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("HATA"));
    EXPECT_THROW(f.post(), DbError);
    modul->Fatura_Tr.commitRetaining(); // what the next step on the transaction does
    // The old lines are back or were never lost: still two of them, worth 10 and 20. The new line
    // of 125 is not among them.
    EXPECT_EQ(satirlar(), 2);
    EXPECT_DOUBLE_EQ(satirToplami(), 30);
    f.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("TAMAM"));
    // The failed save left the invoice being edited with its changed lines, so correcting the one
    // field is enough to save everything.
    f.post();
    EXPECT_EQ(satirlar(), 2);
    EXPECT_DOUBLE_EQ(satirToplami(), 145);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU=1")).toDouble(),
                     145);
    // The save also writes the invoice number and the student's key to each line; the rows
    // inserted in SetUp had neither.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURAHR WHERE FAT_NO='A1' AND BLCRKODU=5")), 2);

    // A failed post left nothing pending: cancelling after one keeps the saved lines.
    f.edit();
    f.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("HATA"));
    EXPECT_THROW(f.post(), DbError);
    f.cancel();
    EXPECT_DOUBLE_EQ(satirToplami(), 145);
}

// A line whose quantity or price is taken back to 0 is worth nothing, in itself and in the totals.
TEST_F(FaturaKurallariTest, ALineTakenBackToNoQuantityOrPriceLeavesTheTotals)
{
    // The line being edited belongs to an open invoice form, so the form has to exist before the
    // first line is computed.
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    MemoryTable& t = modul->MFaturaHR;
    // Each round adds a line of 125 to the stored 30, which makes 155, then sets one factor to 0.
    // The line's amounts must all become 0 and the invoice must be back at 30; the line is then
    // deleted so that the next round starts from 30 again.
    for (const char* alan : {"MIKTAR", "BIRIM_FIYAT"}) {
        satirEkle(2, 50, 25);
        EXPECT_NEAR(modul->MToplamFat.field(QStringLiteral("GenelToplam"))->asFloat(), 155, 1e-9) << alan;
        t.edit();
        t.setFieldValue(QLatin1String(alan), 0);
        FaturaSatirHesapla(*modul);
        for (const char* tutar : {"ARA_TUTAR", "KDV_TUTAR", "ISK_TUTAR", "TOPLAM_TUTAR"})
            EXPECT_EQ(t.field(QLatin1String(tutar))->asFloat(), 0) << alan << " " << tutar;
        EXPECT_NEAR(modul->MToplamFat.field(QStringLiteral("GenelToplam"))->asFloat(), 30, 1e-9) << alan;
        t.deleteRecord();
    }
}

TEST_F(FaturaKurallariTest, ALineTakesTheVatRateTheInvoiceFormShows)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    // The line asks for 25 %, but a rate shown by the form goes before it: 18 gives 118 on a base
    // of 100. Without such an edit the line's own 25 % holds, giving 125. A shown 0 is a rate like
    // any other and gives 100, not a sign to fall back to 25.
    const struct {
        std::optional<QString> formdaki; // the form's VAT-rate text, or no such edit
        double toplam;
    } cases[] = {{QStringLiteral("18"), 118}, {std::nullopt, 125}, {QStringLiteral("0"), 100}};
    for (const auto& c : cases) {
        form.kdvOrani = c.formdaki;
        satirEkle(2, 50, 25);
        EXPECT_NEAR(modul->MFaturaHR.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), c.toplam, 1e-9)
            << c.formdaki.value_or(QStringLiteral("-")).toStdString();
    }
}

// The first append runs with no card open, the second with one. The card must have been asked for
// its balance exactly once, although both invoices are cancelled and never saved.
TEST_F(FaturaKurallariTest, ANewInvoiceHasTheOpenStudentCardWorkOutItsBalance)
{
    modul->Ogrenci_Ds.open();
    DataSet& f = modul->Fatura_Ds;
    f.append();
    f.cancel();
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    f.append();
    f.cancel();
    EXPECT_EQ(kart.bakiyeHesaplamalari, 1);
}

// A buyer's names are taken whole, as wide as the student's own.
TEST_F(FaturaKurallariTest, ABuyersLongNamesAreStoredWhole)
{
    const QString adi = U("Ayşegül Nurcihan Feride"); // 23
    const QString soyadi = U("Karaosmanoğlu Uzunhasanoğ"); // 25
    calistir({U("UPDATE OGRENCI SET ADI = '%1', SOYADI = '%2' WHERE BLOGRKODU = 5").arg(adi, soyadi),
              QStringLiteral("SET GENERATOR FATURA_GEN TO 10")});
    // Student 5 is the current row behind the open card, which is where the new invoice takes its
    // buyer's names from.
    TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 5"));
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    f.append();
    // The invoice has no lines and still posts: the refusal of an empty invoice tested further
    // down happens with the invoice form open, and here the student card is the open form.
    f.post();
    // The key comes from the generator, so it is read from the posted row. Selecting by it keeps
    // invoice 1, which has no names, out of the comparison.
    const qint64 kod = f.field(QStringLiteral("BLFATURAKODU"))->asLargeInt();
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM FATURA WHERE BLFATURAKODU = %1").arg(kod)).toString(), adi);
    EXPECT_EQ(deger(QStringLiteral("SELECT SOYADI FROM FATURA WHERE BLFATURAKODU = %1").arg(kod)).toString(),
              soyadi);
}

// The user may type the discount as an amount, and the rate is worked out from it. On a line of
// 100 an amount of 25 gives a rate of 25 % and a total of 75.
TEST_F(FaturaKurallariTest, ATypedDiscountAmountBecomesTheRateOrIsRefused)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    satirEkle(2, 50, 0);
    MemoryTable& t = modul->MFaturaHR;
    // Types an amount into the current line and has the rate computed from it, the reverse of
    // FaturaSatirHesapla, which takes the rate as given.
    const auto tutarGir = [&](double tutar) {
        t.edit();
        t.setFieldValue(QStringLiteral("ISK_TUTAR"), tutar);
        kurs::data::IskontoOraniHesapla(*modul);
    };
    tutarGir(25);
    EXPECT_NEAR(t.field(QStringLiteral("ISK_ORAN"))->asFloat(), 25, 1e-9);
    EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 75, 1e-9);
    // 101 is more than the line's 100. The refusal puts back the last accepted amount, so the line
    // does not keep a discount that its rate and total disagree with.
    EXPECT_THROW(tutarGir(101), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kIskontoBuyukMesaji);
    EXPECT_NEAR(t.field(QStringLiteral("ISK_TUTAR"))->asFloat(), 25, 1e-9) << "the last accepted amount";
    EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 75, 1e-9);
    modul->Fatura_Ds.cancel();
}

TEST_F(FaturaKurallariTest, ADiscountRateOutsideNoughtToAHundredIsRefused)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    MemoryTable& t = modul->MFaturaHR;
    // Types a rate into the current line and recomputes it, so the check under test is the one
    // inside the line calculation.
    const auto oranGir = [&](double oran) {
        t.edit();
        t.setFieldValue(QStringLiteral("ISK_ORAN"), oran);
        FaturaSatirHesapla(*modul);
    };
    satirEkle(2, 50, 0);
    // 10 % of the line's 100 leaves 90; this is the state each refused rate below must fall back
    // to.
    oranGir(10);
    EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 90, 1e-9);
    // One rate below 0 and two above 100, one of them by just half a per cent, to hold the limit
    // tightly.
    for (const double oran : {150.0, -5.0, 100.5}) {
        EXPECT_THROW(oranGir(oran), SilentAbort) << oran;
        EXPECT_EQ(presenter.last().text, kurs::data::kIskontoOraniMesaji);
        EXPECT_NEAR(t.field(QStringLiteral("ISK_ORAN"))->asFloat(), 10, 1e-9) << "the last accepted rate";
        EXPECT_NEAR(t.field(QStringLiteral("ISK_TUTAR"))->asFloat(), 10, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 90, 1e-9);
        // The totals row is also back at the accepted state: the stored 30 plus 90.
        EXPECT_NEAR(modul->MToplamFat.field(QStringLiteral("GenelToplam"))->asFloat(), 120, 1e-9);
    }
    // 100 itself is allowed and makes the line worth nothing.
    oranGir(100);
    EXPECT_EQ(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), 0);
    modul->Fatura_Ds.cancel();
}

// With VAT included the discount amount shows the net part of what comes off
// the price: 20 typed on 125 at 25 % takes 25 off, a rate of 20 %, which the
// line keeps when its quantity changes.
TEST_F(FaturaKurallariTest, ATypedDiscountOnAVatIncludedInvoiceKeepsItsRate)
{
    // Done before the invoice is opened, so the module reads it as an invoice whose prices already
    // contain VAT.
    calistir({QStringLiteral("UPDATE FATURA SET KDVDAHIL='1'")});
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    MemoryTable& t = modul->MFaturaHR;
    const auto satirda = [&t](const char* alan) { return t.field(QLatin1String(alan))->asFloat(); };
    const auto tutarGir = [&](double tutar) {
        t.edit();
        t.setFieldValue(QStringLiteral("ISK_TUTAR"), tutar);
        kurs::data::IskontoOraniHesapla(*modul);
    };
    OndalikBicimAyarla(2);
    // The price of 125 at 25 % is 100 net and 25 VAT. The 20 typed next is net, so 20 x 1.25 = 25
    // comes off the price and a total of 100 is left.
    satirEkle(1, 125, 25);
    tutarGir(20);
    EXPECT_NEAR(satirda("ISK_ORAN"), 20, 1e-9);
    EXPECT_NEAR(satirda("ISK_TUTAR"), 20, 1e-9);
    EXPECT_NEAR(satirda("TOPLAM_TUTAR"), 100, 1e-9);
    t.edit();
    // With two pieces the price is 250. The kept rate of 20 % takes 50 off, of which 40 is net,
    // and leaves 200. Had the amount been kept instead of the rate, ISK_TUTAR would still be 20.
    t.setFieldValue(QStringLiteral("MIKTAR"), 2);
    FaturaSatirHesapla(*modul);
    EXPECT_NEAR(satirda("ISK_ORAN"), 20, 1e-9);
    EXPECT_NEAR(satirda("ISK_TUTAR"), 40, 1e-9);
    EXPECT_NEAR(satirda("TOPLAM_TUTAR"), 200, 1e-9);
    // the most is the net part of the 250: 200
    EXPECT_THROW(tutarGir(200.01), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kIskontoBuyukMesaji);
    EXPECT_NEAR(satirda("ISK_TUTAR"), 40, 1e-9);
    EXPECT_NEAR(satirda("ISK_ORAN"), 20, 1e-9);
    EXPECT_NEAR(satirda("TOPLAM_TUTAR"), 200, 1e-9);
    // Exactly the greatest amount is accepted: the rate becomes 100 % and the total 0. A cent more
    // was refused just above.
    tutarGir(200);
    EXPECT_NEAR(satirda("ISK_ORAN"), 100, 1e-9);
    EXPECT_EQ(satirda("TOPLAM_TUTAR"), 0);
    modul->Fatura_Ds.cancel();
}

// Lines whose unrounded amounts add up a cent away from their figures: the
// totals row, the VAT breakdown, the saved header and its words agree.
TEST_F(FaturaKurallariTest, AnInvoiceTotalIsTheSumOfItsRoundedLinesInFiguresAndWords)
{
    calistir({QStringLiteral("UPDATE FATURA SET KDVDAHIL='1'")});
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    // No step forward is needed in the loop: deleting the current line makes another one current
    // until none is left.
    for (MemoryTable& t = modul->MFaturaHR; !t.isEmpty();)
        t.deleteRecord();
    OndalikBicimAyarla(2);
    satirEkle(3, 33.333, 18); // 99.999: 100.00
    satirEkle(7, 12.345, 18); // 86.415: 86.42
    satirEkle(3, 33.33, 8);   // 99.99
    const MemoryTable& toplam = modul->MToplamFat;
    const auto sayiAl = [](const platform::db::AbstractDataSet& ds, const char* alan) {
        return ds.field(QLatin1String(alan))->asFloat();
    };
    // Rounded line by line the total is 100.00 + 86.42 + 99.99 = 286.41. The unrounded amounts add
    // up to 286.404, which would show as 286.40, so a total built from them would differ by a cent
    // from what the lines say.
    EXPECT_NEAR(sayiAl(toplam, "GenelToplam"), 286.41, 1e-9);
    EXPECT_NEAR(sayiAl(toplam, "AraToplam") + sayiAl(toplam, "TopKDV"), 286.41, 1e-9);
    // Fills RxKDV from the current lines; the breakdown has to be prepared before it is read.
    kurs::data::KdvDokumuHazirla(*modul);
    double dokum = 0;
    MemoryTable& d = modul->RxKDV;
    // Net amount and VAT over all rates must give the same 286.41, so splitting the lines by rate
    // may not lose or gain a cent.
    for (d.first(); !d.eof(); d.next())
        dokum += sayiAl(d, "ARATOPLAM") + sayiAl(d, "KDV_TUTARI");
    EXPECT_NEAR(dokum, 286.41, 1e-9);

    f.post();
    EXPECT_NEAR(deger(QStringLiteral("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU=1")).toDouble(),
                286.41, 1e-9);
    // Shown with a decimal comma and two decimals.
    EXPECT_EQ(f.field(QStringLiteral("TOPLAMTUTAR"))->displayText(), QStringLiteral("286,41"));
    // Whole part and cents are turned into words separately, 286 and 41. Two blanks stand between
    // them and one follows, and the comparison includes these blanks.
    EXPECT_EQ(f.field(QStringLiteral("ToplamTutarSTR"))->asString(),
              kurs::data::SayiYaziyla(QStringLiteral("286")) + QStringLiteral("  ") + kurs::data::SayiYaziyla(QStringLiteral("41")) +
                  QStringLiteral(" "));
}

TEST_F(FaturaKurallariTest, ThePrintedVatBreakdownHasOneRowPerRate)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    for (MemoryTable& t = modul->MFaturaHR; !t.isEmpty();)
        t.deleteRecord();
    OndalikBicimAyarla(2);
    // The rates are mixed on purpose: two lines at 18 and two at 8, not next to each other.
    // Grouping must still give two rows, in the order in which the rates first appear.
    for (double oran : {18, 8, 8, 18})
        satirEkle(1, 100, oran);
    kurs::data::KdvDokumuHazirla(*modul);
    ASSERT_EQ(modul->RxKDV.recordCount(), 2);
    modul->RxKDV.first();
    EXPECT_EQ(modul->RxKDV.field(QStringLiteral("KDV_ORAN"))->asFloat(), 18);
    // Two lines of 100 at 18 % carry 18 VAT each, so the row holds 36.
    EXPECT_NEAR(modul->RxKDV.field(QStringLiteral("KDV_TUTARI"))->asFloat(), 36, 1e-9);
    // For printing, all rates go into one text with a line break between them, and the bases into
    // another. Their order is the same, so the first base belongs to the first rate: 200,00 each.
    EXPECT_EQ(modul->RxFaturaOzel.field(QStringLiteral("KDVORANI"))->asString(),
              QStringLiteral("% 18\r\n% 8"));
    EXPECT_EQ(modul->RxFaturaOzel.field(QStringLiteral("KDVMATRAHI"))->asString(),
              QStringLiteral("200,00\r\n200,00"));
    modul->Fatura_Ds.cancel();
}

// Deleting the lines in memory is allowed; the refusal comes at the save. After the cancel the two
// stored lines are still there, so the deletes were never written.
TEST_F(FaturaKurallariTest, AnInvoiceWithoutItemsIsRefused)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    for (MemoryTable& t = modul->MFaturaHR; !t.isEmpty();)
        t.deleteRecord();
    EXPECT_THROW(f.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, kurs::data::kHareketYokMesaji);
    f.cancel();
    EXPECT_EQ(satirlar(), 2);
}

// Every stored column of the invoice and its lines, row by row.
QString faturaDokumu(const platform::db::ConnectionParams& p)
{
    // Reads on its own connection, so it shows the committed state. Rows come in key order and
    // each is joined with bars, so the state before and after a step can be compared as two
    // strings.
    Database db;
    db.attach(p);
    Transaction tr(db);
    QStringList satirlar;
    for (const char* sql : {"SELECT * FROM FATURA ORDER BY BLFATURAKODU", "SELECT * FROM FATURAHR ORDER BY BLKODU"}) {
        DataSet q(tr);
        q.setSql(QLatin1String(sql));
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            QStringList degerler;
            for (int i = 0; i < q.fieldCount(); ++i)
                degerler << q.fieldAt(i)->asString();
            satirlar << degerler.join(QLatin1Char('|'));
        }
        q.close();
    }
    // Nothing was changed here, so the transaction is simply given up.
    tr.rollback();
    return satirlar.join(QLatin1Char('\n'));
}

// Thirty lines at several rates and odd prices: the header stored with the
// save holds the sums of exactly the lines stored, to the cent.
TEST_F(FaturaKurallariTest, ThirtyLinesSavedGiveHeaderTotalsEqualToTheStoredLines)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    OndalikBicimAyarla(2);
    for (MemoryTable& t = modul->MFaturaHR; !t.isEmpty();)
        t.deleteRecord();
    const double kdvler[] = {0, 1, 8, 18, 20};
    // Quantities run from 1 to 4, prices rise by 7.77 from 3.33, and the five rates take turns.
    // Line i = 1, for example, has 2 pieces at 11.10 with 1 % VAT: 22.20 net and 0.222 VAT, which
    // needs rounding.
    for (int i = 0; i < 30; ++i)
        satirEkle(1 + i % 4, 3.33 + i * 7.77, kdvler[i % 5]);
    f.post();
    EXPECT_EQ(satirlar(), 30);
    // Pairs each header column with the line column it sums. Unit prices and quantities are summed
    // over the lines like the amounts, though the names differ slightly between the two tables.
    const struct {
        const char* baslik;
        const char* satir;
    } toplamlar[] = {{"TOPLAMTUTAR", "TOPLAM_TUTAR"}, {"KDVTOPLAMI", "KDV_TUTAR"}, {"ARATOPLAM", "ARA_TUTAR"},
                     {"ISK_TUTAR", "ISK_TUTAR"},     {"BIRIMFIYAT", "BIRIM_FIYAT"}, {"MIKTAR", "MIKTAR"}};
    for (const auto& t : toplamlar) {
        const double baslik =
            deger(QStringLiteral("SELECT %1 FROM FATURA WHERE BLFATURAKODU=1").arg(QLatin1String(t.baslik))).toDouble();
        // Summed in cents by the server, each line as stored.
        const qint64 kurus = deger(QStringLiteral("SELECT SUM(CAST(ROUND(%1 * 100, 0) AS BIGINT)) FROM FATURAHR "
                                                  "WHERE BLFTKODU=1")
                                       .arg(QLatin1String(t.satir)))
                                 .toLongLong();
        // Both sides are whole cents, so the comparison is exact and the last binary digits of the
        // doubles play no part.
        EXPECT_EQ(qRound64(baslik * 100), kurus) << t.baslik;
    }
    // Keeps the comparisons above from passing on a header and lines that are all 0.
    EXPECT_GT(deger(QStringLiteral("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU=1")).toDouble(), 1000);
}

// A save through the rules does the bare save's work once: from the second
// save on it prepares no statement but its lines' insert (the totals' select
// and the header's update stay prepared), and its key draw takes no
// transaction of its own, so it uses as many transactions as drawing the key,
// inserting the rows and committing on the invoice's transaction.
TEST_F(FaturaKurallariTest, ASaveAfterTheFirstPreparesOnlyItsLinesAndTakesNoTransactionOfItsOwn)
{
    calistir({QStringLiteral("SET GENERATOR FATURA_GEN TO 10")});
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    // One save through the rules: a new invoice, three computed lines and the post. It is a lambda
    // so that the first save and the measured second one do exactly the same.
    const auto kaydet = [&] {
        f.append();
        f.setFieldValue(QStringLiteral("KDVDAHIL"), QStringLiteral("0"));
        for (int i = 0; i < 3; ++i)
            satirEkle(2, 10 + i, 18);
        f.post();
    };
    // Returns the transaction number of a read made on another connection. The read uses up
    // numbers too, but equally in both measurements below, so that share drops out when the two
    // differences are compared.
    const auto sonIslem = [&] {
        return deger(QStringLiteral("SELECT CURRENT_TRANSACTION FROM RDB$DATABASE")).toLongLong();
    };
    // The first save prepares the statements that are kept, so it is not measured.
    kaydet();

    // Read before the prepare count is taken, so that this query cannot be counted as one prepared
    // by the save. For the same reason the count is checked below before the number is read again.
    qint64 once = sonIslem();
    const quint64 hazirlanan = Statement::prepareCount();
    kaydet();
    EXPECT_EQ(Statement::prepareCount() - hazirlanan, 1u);
    const qint64 kurallarla = sonIslem() - once;

    once = sonIslem();
    Transaction& tr = modul->Fatura_Tr;
    {
        // The bare save for comparison: draw a key, insert the header and three lines, commit. All
        // of it runs on the invoice's own transaction, which is what the save through the rules is
        // measured against.
        Statement anahtar(tr);
        anahtar.setSql(QStringLiteral("SELECT GEN_ID(FATURA_GEN, 1) FROM RDB$DATABASE"));
        anahtar.execute();
        ASSERT_TRUE(anahtar.fetch());
        const qint64 kod = anahtar.value(0).toLongLong();
        // The statement is finished with once the key is read; the inserts use another one.
        anahtar.close();
        Statement ekle(tr);
        ekle.setSql(QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, KDVDAHIL) VALUES (?, 5, '0')"));
        ekle.setParam(0, double(kod));
        ekle.execute();
        ekle.setSql(QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLSTKODU) VALUES "
                                   "(GEN_ID(FATURAHR_GEN, 1), ?, 3)"));
        for (int i = 0; i < 3; ++i) {
            ekle.setParam(0, kod);
            ekle.execute();
        }
        // commitRetaining is what the bare save ends with, so the commit's own share of
        // transaction numbers is in this measurement as well.
        tr.commitRetaining();
    }
    EXPECT_EQ(kurallarla, sonIslem() - once);
    // Invoice 1 from SetUp, two saved through the rules and one bare one.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA")), 4);
}

// A save the server refuses at the header leaves the invoice and every line
// exactly as stored before, column by column.
TEST_F(FaturaKurallariTest, ASaveWhoseHeaderIsRefusedLeavesTheStoredInvoiceAsItWas)
{
    reddet("FATURA", "BEFORE UPDATE", "NEW.ACIKLAMA = 'HATA'");
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    // The state before any change, taken in full, so that a change in any column counts and not
    // just one in the totals.
    const QString once = faturaDokumu(scratch.params());
    // The edit mixes a deleted line, a new line and a changed line, so a save that failed to undo
    // one of the three kinds would show in the dump.
    modul->MFaturaHR.last();
    modul->MFaturaHR.deleteRecord();
    satirEkle(3, 12.5, 18);
    modul->MFaturaHR.first();
    modul->MFaturaHR.edit();
    modul->MFaturaHR.setFieldValue(QStringLiteral("MIKTAR"), 7);
    FaturaSatirHesapla(*modul);
    f.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("HATA"));
    EXPECT_THROW(f.post(), DbError);
    // Compared once right after the failure and again after the cancel, since the cancel acts on
    // the same transaction and must not write anything either.
    EXPECT_EQ(faturaDokumu(scratch.params()), once);
    f.cancel();
    EXPECT_EQ(faturaDokumu(scratch.params()), once);
    EXPECT_EQ(modul->MFaturaHR.recordCount(), 2) << "the stored lines are shown again";
}

// A line that sells no item is never stored: the save stops, told, whichever
// line it is, and the stored invoice stays as it was.
TEST_F(FaturaKurallariTest, ALineWithoutAnItemOrBelowZeroIsNeverStored)
{
    AcikForm form(QStringLiteral("K_FaturaF"));
    DataSet& f = modul->Fatura_Ds;
    const QString once = faturaDokumu(scratch.params());
    // A line below zero in quantity, price or VAT rate would be stored as a
    // line worth nothing: it is refused with a word.
    const struct {
        const char* ad;
        bool kalemli;
        const char* alan; // the column set below zero, or none
        bool baskaSatirda;
        QString mesaj;
    } cases[] = {
        {"no item, the current line", false, nullptr, false, kurs::data::kKalemsizSatirMesaji},
        {"no item, another line", false, nullptr, true, kurs::data::kKalemsizSatirMesaji},
        {"quantity below zero", true, "MIKTAR", false, kEksiSatirMesaji},
        {"unit price below zero", true, "BIRIM_FIYAT", false, kEksiSatirMesaji},
        {"VAT rate below zero", true, "KDV_ORAN", true, kEksiSatirMesaji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
        MemoryTable& t = modul->MFaturaHR;
        // The line is filled and posted by hand, without FaturaSatirHesapla, so the bad values
        // reach the save of the invoice unchanged and it is the save that has to catch them.
        t.append();
        if (c.kalemli)
            t.setFieldValue(QStringLiteral("BLSTKODU"), 1);
        t.setFieldValue(QStringLiteral("MIKTAR"), 1);
        t.setFieldValue(QStringLiteral("BIRIM_FIYAT"), 40);
        t.setFieldValue(QStringLiteral("KDV_ORAN"), 8);
        if (c.alan)
            t.setFieldValue(QLatin1String(c.alan), -2);
        t.post();
        // Moves off the bad line, so a check that looked at the current line alone would miss it.
        if (c.baskaSatirda)
            t.first();
        // A posted line alone makes the invoice dirty; without this the post below would have
        // nothing to refuse.
        ASSERT_TRUE(f.isEditing());
        EXPECT_THROW(f.post(), SilentAbort);
        EXPECT_EQ(presenter.last().text, c.mesaj);
        EXPECT_EQ(faturaDokumu(scratch.params()), once);
        // Drops the bad line before the next case opens the invoice again.
        f.cancel();
    }
}

// The automatic number is built whole or not at all: settings whose parts
// cannot fit FATURANO draw no number, a number grown past the width is
// refused; no invoice is left, and the settings cannot be saved so.
TEST_F(FaturaKurallariTest, AnInvoiceNumberLongerThanItsColumnIsRefusedNotCut)
{
    // The statements below update AYAR and do not insert into it, so its row must exist by now.
    modul->Varsayilan();
    const struct {
        const char* onEk;
        const char* genislik;
        const char* sonEk;
        int generator;
        const char* numara; // empty: refused
        int sonrakiGenerator;
    } cases[] = {
        {"A", "5 Basamağa tamamla", "", 6, "A00007", 7},
        {"ABCDEFGHIJ", "3 Basamağa tamamla", "XY", 998, "ABCDEFGHIJ999XY", 999},
        {"ABCDEFGHIJ", "3 Basamağa tamamla", "XY", 999, "", 1000},
        {"FT2026/", "6 Basamağa tamamla", "-SUBE", 5, "", 5},
    };
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.onEk);
        calistir({QStringLiteral("UPDATE AYAR SET FTOTONO='1', FTBASEK='%1', FTBASSAYI='%2', FTSONEK='%3'")
                      .arg(U(c.onEk), U(c.genislik), U(c.sonEk)),
                  QStringLiteral("SET GENERATOR FATURANO_GEN TO %1").arg(c.generator)});
        // The settings were changed on another connection, so the module's copy of the row is read
        // again before a number is built from it.
        modul->Ayar_Ds.refreshRecord();
        const int faturalar = sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA"));
        if (*c.numara) {
            f.append();
            EXPECT_EQ(f.field(QStringLiteral("FATURANO"))->asString(), U(c.numara));
            // Cancelling the invoice does not return the number: a generator does not go back,
            // which is why even the accepted cases expect it one higher.
            f.cancel();
        } else {
            EXPECT_THROW(f.append(), SilentAbort);
            // The message has to tell the user the width, 15 characters.
            EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("15")))
                << presenter.last().text.toStdString();
            EXPECT_EQ(f.state(), DataSetState::Browse);
        }
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA")), faturalar);
        // GEN_ID with a step of 0 reads the generator without moving it. For FT2026/, six digits
        // and -SUBE it must still be 5: 7 + 6 + 5 = 18 characters can never fit, so no number is
        // drawn at all.
        EXPECT_EQ(sayi(QStringLiteral("SELECT GEN_ID(FATURANO_GEN, 0) FROM RDB$DATABASE")), c.sonrakiGenerator);
    }
    // The settings form saves the row: parts that cannot fit are refused there.
    DataSet& ayar = modul->Ayar_Ds;
    // The row still holds six digits and -SUBE from the last case, 18 characters with this prefix,
    // so the post is refused.
    ayar.edit();
    ayar.setFieldValue(QStringLiteral("FTBASEK"), QStringLiteral("FT2026/"));
    EXPECT_THROW(ayar.post(), SilentAbort);
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("15")));
    // Three digits and no ending make 7 + 3 = 10 characters. The refused edit is still open, so
    // correcting the two parts is enough to save it.
    ayar.setFieldValue(QStringLiteral("FTBASSAYI"), U("3 Basamağa tamamla"));
    ayar.setFieldValue(QStringLiteral("FTSONEK"), QString());
    ayar.post();
    EXPECT_EQ(deger(QStringLiteral("SELECT FTBASEK FROM AYAR")).toString(), QStringLiteral("FT2026/"));
}

// ------------------------------------------------------------ one invoice, two desks

// Two installations on the test server, the invoice form open on both and
// both showing invoice 1: lines "L1" (10) and "L2" (20), the header saying 30.
class IkiMasaFatura : public FaturaKurallariTest {
  protected:
    // Fixes the engine to the server, since two desks have to be connected at once and lock each
    // other's rows.
    IkiMasaFatura() : FaturaKurallariTest(platform::db::testing::Engine::Server) {}
    void SetUp() override
    {
        // Asked before the base fixture creates a database on that server.
        KURS_REQUIRE_SERVER();
        FaturaKurallariTest::SetUp();
        // The lines are named after their keys. The header totals are set to the sums of the two
        // lines, because the base fixture inserts a header without them: prices 10 + 10,
        // quantities 1 + 2, totals 10 + 20.
        calistir({QStringLiteral("UPDATE FATURAHR SET STOKADI = 'L' || BLKODU"),
                  QStringLiteral("UPDATE FATURA SET BIRIMFIYAT = 20, MIKTAR = 3, TOPLAMTUTAR = 30")});
        ikinci = baglan();
        gozcu.attach(scratch.params());
        // Both desks open the invoice after the rows are complete, so they start with the same
        // copy.
        for (TD_Genel* m : {modul.get(), ikinci.get()})
            TabloAc(m->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    }
    void TearDown() override
    {
        // If SetUp ended early, the observer was never attached and ikinci is still null, and both
        // steps must cope with that. The extra connections go before the base fixture takes down
        // its own module.
        if (gozcu.isAttached())
            gozcu.detach();
        ikinci.reset();
        FaturaKurallariTest::TearDown();
    }

    // A line of its own name, one piece at the price, no VAT, as the invoice form adds it.
    static void adliSatirEkle(TD_Genel& m, const QString& ad, double fiyat)
    {
        // Quantity 1 and VAT 0 make the line's total equal to its price, so a test can foretell
        // name=total. BLSTKODU is set because a line without an item is refused at the save.
        MemoryTable& t = m.MFaturaHR;
        t.append();
        t.setFieldValue(QStringLiteral("BLSTKODU"), 3);
        t.setFieldValue(QStringLiteral("STOKADI"), ad);
        t.setFieldValue(QStringLiteral("MIKTAR"), 1);
        t.setFieldValue(QStringLiteral("BIRIM_FIYAT"), fiyat);
        t.setFieldValue(QStringLiteral("KDV_ORAN"), 0);
        FaturaSatirHesapla(m);
    }
    static void fiyatDegistir(TD_Genel& m, double fiyat)
    {
        // Starting the edit of the line is the step that can be refused, either because another
        // desk is editing the invoice or because this desk's copy is old. The price is not set in
        // that case.
        m.MFaturaHR.edit();
        m.MFaturaHR.setFieldValue(QStringLiteral("BIRIM_FIYAT"), fiyat);
        FaturaSatirHesapla(m);
    }
    static void satiraGit(TD_Genel& m, int sira)
    {
        // Counts from 0 in the order shown. The caller has to stay below the number of lines, as
        // this does not check it.
        m.MFaturaHR.first();
        for (int i = 0; i < sira; ++i)
            m.MFaturaHR.next();
    }
    static void vazgec(TD_Genel& m)
    {
        // The line is let go first, as it may still be in the middle of an edit; cancelling the
        // header then ends the edit of the invoice as a whole and with it the hold on it.
        m.MFaturaHR.cancel();
        m.Fatura_Ds.cancel();
    }

    // The ways an edit of the invoice starts on a desk.
    struct Baslangic {
        const char* ad;
        std::function<void(TD_Genel&)> adim;
    };
    // An edit can begin at the header or at a line, and a line can be added, changed or deleted.
    // Each of the four must take hold of the whole invoice, so the tests run them against each
    // other.
    inline static const Baslangic kBaslangiclar[] = {
        {"the header", [](TD_Genel& m) { m.Fatura_Ds.edit(); }},
        {"a new line", [](TD_Genel& m) { m.MFaturaHR.append(); }},
        {"a line",
         [](TD_Genel& m) {
             satiraGit(m, 0);
             m.MFaturaHR.edit();
         }},
        {"a line deleted",
         [](TD_Genel& m) {
             satiraGit(m, 1);
             m.MFaturaHR.deleteRecord();
         }},
    };

    // Whether the step was refused at once as a row another user is editing
    // (the error the shared being-edited message is shown for), the desk
    // left as it was.
    static bool baskaMasadaDuzenleniyor(TD_Genel& m, const std::function<void(TD_Genel&)>& adim)
    {
        // Kept for comparison: a refused step may neither drop a line nor change one in what the
        // desk shows.
        const QStringList once = bellektekiSatirlar(m);
        try {
            adim(m);
        } catch (const DbError& e) {
            return e.isLockConflict() && m.Fatura_Ds.state() == DataSetState::Browse &&
                   m.MFaturaHR.state() == DataSetState::Browse && bellektekiSatirlar(m) == once;
        }
        // The step went through, which means that nobody held the invoice. It is undone so that
        // the probe leaves no edit open.
        vazgec(m);
        return false;
    }

    // Lines as "name=total", sorted.
    static QStringList bellektekiSatirlar(TD_Genel& m)
    {
        // Walks the lines with the desk's own cursor and leaves it at the end, so a test has to
        // choose its line again after calling this.
        QStringList satirlar;
        MemoryTable& t = m.MFaturaHR;
        for (t.first(); !t.eof(); t.next())
            satirlar << t.field(QStringLiteral("STOKADI"))->asString() + QLatin1Char('=') +
                            QString::number(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat());
        satirlar.sort();
        return satirlar;
    }
    QStringList kayitliSatirlar()
    {
        // A new transaction for each call, so the observer sees the latest committed lines. The
        // text has the same form as that of the lines in memory and of the expected ones, so the
        // lists can be compared directly.
        Transaction tr(gozcu, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT STOKADI, TOPLAM_TUTAR FROM FATURAHR WHERE BLFTKODU = 1"));
        q.execute();
        QStringList satirlar;
        while (q.fetch())
            satirlar << q.value(0).toString() + QLatin1Char('=') + QString::number(q.value(1).toDouble());
        satirlar.sort();
        return satirlar;
    }
    static QStringList satirListesi(const QMap<QString, double>& satirlar)
    {
        QStringList liste;
        for (auto it = satirlar.begin(); it != satirlar.end(); ++it)
            liste << it.key() + QLatin1Char('=') + QString::number(it.value());
        // The map's order is not enough: by key Y1 comes before Y10, but as text Y10=7 comes
        // before Y1=5, because 0 sorts before the equals sign.
        liste.sort();
        return liste;
    }

    // Whether each total of the stored header is the sum of its stored lines.
    ::testing::AssertionResult baslikSatirlariniTopluyor()
    {
        // Header column first, then the line column it has to be the sum of.
        const std::pair<const char*, const char*> toplamlar[] = {
            {"BIRIMFIYAT", "BIRIM_FIYAT"}, {"MIKTAR", "MIKTAR"},       {"KDVTOPLAMI", "KDV_TUTAR"},
            {"ISK_TUTAR", "ISK_TUTAR"},    {"ARATOPLAM", "ARA_TUTAR"}, {"TOPLAMTUTAR", "TOPLAM_TUTAR"}};
        QStringList sutunlar;
        // Each pair adds two columns to one select, so the header's figure is at 2i and the lines'
        // sum at 2i + 1. COALESCE turns a null header and an invoice without lines into 0.
        for (const auto& [baslik, satir] : toplamlar)
            sutunlar << QStringLiteral("COALESCE(F.%1, 0)").arg(QLatin1String(baslik))
                     << QStringLiteral("(SELECT COALESCE(SUM(H.%1), 0) FROM FATURAHR H WHERE H.BLFTKODU = 1)")
                            .arg(QLatin1String(satir));
        // Header and lines are read by one statement, so a save that commits between two reads
        // cannot make them look different.
        Transaction tr(gozcu, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT ") + sutunlar.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM FATURA F WHERE F.BLFATURAKODU = 1"));
        q.execute();
        if (!q.fetch())
            return ::testing::AssertionFailure() << "no invoice";
        for (int i = 0; i < int(std::size(toplamlar)); ++i) {
            const double baslik = q.value(2 * i).toDouble(), satirlar = q.value(2 * i + 1).toDouble();
            // The tolerance is far below a cent and absorbs no more than the noise of adding
            // doubles.
            if (std::abs(baslik - satirlar) > 1e-6)
                return ::testing::AssertionFailure()
                       << toplamlar[i].first << " says " << baslik << ", its lines add up to " << satirlar;
        }
        return ::testing::AssertionSuccess();
    }

    AcikForm form{QStringLiteral("K_FaturaF")};
    std::unique_ptr<TD_Genel> ikinci;
    Database gozcu; // what a third desk reads
};

// Desk B had the invoice open from before desk A added a line and saved it;
// whatever B touches first, B works on what is stored now.
TEST_F(IkiMasaFatura, AnEditStartedOnAnOldCopyWorksOnWhatIsStoredNow)
{
    TD_Genel& a = *modul;
    TD_Genel& b = *ikinci;
    // Each round A adds a line of 40 and then B makes its change. The totals follow from the 30 at
    // the start: 30 + 40 = 70 with the note, 70 + 40 + 5 = 115 with B's line, and 115 + 40 + 5 =
    // 160 when L1 goes from 10 to 15.
    const struct {
        const char* ad;
        std::function<void()> bDegistirir;
        bool eskiSatiraYonelik; // aimed at a line of B's old copy: refused with a message, then done again
        const char* bninSatiri; // the line B adds or changes, with its total
        double satirToplami;
        double toplam; // the invoice's total after both saves
    } cases[] = {
        {"note",
         [&] {
             b.Fatura_Ds.edit();
             b.Fatura_Ds.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("B"));
         },
         false, nullptr, 0, 70},
        {"new line", [&] { adliSatirEkle(b, QStringLiteral("B1"), 5); }, false, "B1", 5, 115},
        {"changed line",
         [&] {
             satiraGit(b, 0);
             fiyatDegistir(b, 15);
         },
         true, "L1", 15, 160},
    };
    QMap<QString, double> beklenen{{QStringLiteral("L1"), 10}, {QStringLiteral("L2"), 20}};
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        const QString aninki = QStringLiteral("A%1").arg(++n);
        // From the second round on A's copy is old too, since B saved last. A new line is not
        // aimed at an old one, so it goes through without a message.
        adliSatirEkle(a, aninki, 40);
        a.Fatura_Ds.post();
        beklenen.insert(aninki, 40);
        // Makes sure that B really works from an old copy; otherwise the round would prove
        // nothing.
        ASSERT_FALSE(bellektekiSatirlar(b).contains(aninki + QStringLiteral("=40")));

        presenter.clear();
        if (c.eskiSatiraYonelik) {
            // The chosen line may no longer be what B sees, so the first try is refused with one
            // message and the invoice is read again. The same step is then repeated below on the
            // fresh lines.
            EXPECT_THROW(c.bDegistirir(), SilentAbort);
            ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
            EXPECT_EQ(presenter.last().text, kurs::data::kFaturaDegistirilmisMesaji);
        }
        c.bDegistirir();
        EXPECT_TRUE(bellektekiSatirlar(b).contains(aninki + QStringLiteral("=40")));
        b.Fatura_Ds.post();
        // insert replaces the value of a name that is there already, so this serves both the added
        // line B1 and the changed L1.
        if (c.bninSatiri)
            beklenen.insert(QLatin1String(c.bninSatiri), c.satirToplami);

        EXPECT_EQ(kayitliSatirlar(), satirListesi(beklenen));
        EXPECT_TRUE(baslikSatirlariniTopluyor());
        EXPECT_DOUBLE_EQ(
            deger(QStringLiteral("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU = 1")).toDouble(),
            c.toplam);
    }
    // The note comes from the first round. Two more saves by each desk have not wiped it out.
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM FATURA")).toString(), QStringLiteral("B"));
}

// Runs all 16 pairs of the four ways to start an edit. While A holds the invoice B must be refused
// at its first step, not at its save, and once A cancels the very same step must work for B.
TEST_F(IkiMasaFatura, ASecondDeskIsRefusedAtOnceWhileTheFirstEditsTheInvoice)
{
    for (const Baslangic& a : kBaslangiclar) {
        for (const Baslangic& b : kBaslangiclar) {
            SCOPED_TRACE(std::string("A: ") + a.ad + ", B: " + b.ad);
            a.adim(*modul);
            ASSERT_TRUE(modul->Fatura_Ds.isEditing());
            EXPECT_TRUE(baskaMasadaDuzenleniyor(*ikinci, b.adim));
            vazgec(*modul);
            // Free again once A has let go.
            b.adim(*ikinci);
            EXPECT_TRUE(ikinci->Fatura_Ds.isEditing());
            vazgec(*ikinci);
        }
    }
    // All edits were cancelled, so the stored lines are the two from the start.
    EXPECT_EQ(kayitliSatirlar(), QStringList({QStringLiteral("L1=10"), QStringLiteral("L2=20")}));
}

// Rounds of two desks taking turns on one invoice, each often working from a
// copy the other has changed since: a desk saves or gives up, the other one
// tries its own change meanwhile.
TEST_F(IkiMasaFatura, TwoDesksTakingTurnsOnOneInvoiceLoseAndDoubleNothing)
{
    // A fixed seed: the generator's sequence is laid down by the C++ standard, so a failing round
    // can be repeated.
    std::mt19937 rastgele(20240611);
    // Gives 0 to n - 1 and needs n above 0. It is also called with the number of lines, so the
    // invoice must never run out of them.
    const auto zar = [&rastgele](int n) { return int(rastgele() % unsigned(n)); };
    TD_Genel* masalar[] = {modul.get(), ikinci.get()};
    // The model the database is checked against after each round: the stored lines by name, with
    // their totals.
    QMap<QString, double> beklenen{{QStringLiteral("L1"), 10}, {QStringLiteral("L2"), 20}};
    QString beklenenNot;
    int reddedilen = 0, yenidenOkunan = 0;
    for (int tur = 0; tur < 300; ++tur) {
        SCOPED_TRACE(tur);
        const int x = zar(2);
        TD_Genel& a = *masalar[x];
        TD_Genel& b = *masalar[1 - x];
        // The lines as they will be if A saves. It replaces beklenen after a post and is thrown
        // away when A gives up.
        QMap<QString, double> yeni = beklenen;
        QString not_;
        // A line of A's copy is chosen; a copy that was old is read again and the choice made anew.
        const auto satirIsle = [&](const std::function<void()>& islem) {
            satiraGit(a, zar(a.MFaturaHR.recordCount()));
            try {
                islem();
                return;
            } catch (const SilentAbort&) {
                ++yenidenOkunan;
                ASSERT_EQ(presenter.last().text, kurs::data::kFaturaDegistirilmisMesaji);
                // The refusal has already started the edit on the lines as stored now, so the
                // second choice below cannot meet an old copy again.
                ASSERT_TRUE(a.Fatura_Ds.isEditing());
            }
            satiraGit(a, zar(a.MFaturaHR.recordCount()));
            islem();
        };
        // Step 0 writes a note, 1 adds a line, 2 changes a price and 3 deletes a line. With more
        // than six lines a delete is forced, which keeps the invoice small.
        const int islem = a.MFaturaHR.recordCount() > 6 ? 3 : zar(4);
        if (islem == 0) {
            a.Fatura_Ds.edit();
            not_ = QStringLiteral("N%1").arg(tur);
            a.Fatura_Ds.setFieldValue(QStringLiteral("ACIKLAMA"), not_);
        } else if (islem == 1) {
            // The round's number is in the name, so no two added lines share one and the map can
            // tell them apart.
            const QString ad = QStringLiteral("Y%1").arg(tur);
            const double fiyat = 1 + zar(90);
            adliSatirEkle(a, ad, fiyat);
            yeni.insert(ad, fiyat);
        } else if (islem == 2) {
            const double fiyat = 1 + zar(90);
            satirIsle([&] {
                // The name is read before the step, which may be refused. The model changes only
                // after the step went through, so a refused first try leaves it as it was.
                const QString ad = a.MFaturaHR.field(QStringLiteral("STOKADI"))->asString();
                fiyatDegistir(a, fiyat);
                ASSERT_TRUE(yeni.contains(ad)) << ad.toStdString() << " is no stored line";
                yeni.insert(ad, fiyat);
            });
        } else {
            satirIsle([&] {
                const QString ad = a.MFaturaHR.field(QStringLiteral("STOKADI"))->asString();
                // Deleting the only line would leave an invoice that cannot be saved and nothing
                // to choose from in the next round. Starting a plain edit keeps the round going.
                if (a.MFaturaHR.recordCount() < 2) {
                    a.Fatura_Ds.edit(); // the invoice keeps its last line
                    return;
                }
                a.MFaturaHR.deleteRecord();
                ASSERT_TRUE(yeni.remove(ad) == 1) << ad.toStdString() << " is no stored line";
            });
        }
        // An ASSERT inside a lambda returns from that lambda alone, so the round has to look here
        // for a failure and stop.
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(a.Fatura_Ds.isEditing());

        // Meanwhile B tries a change of its own.
        if (zar(2) == 0) {
            // A is in the middle of its edit, so B must be refused whichever of the four ways it
            // tries.
            ASSERT_TRUE(baskaMasadaDuzenleniyor(b, kBaslangiclar[zar(4)].adim));
            ++reddedilen;
        }
        // About one round in five ends in a cancel. Neither the lines nor the note of such a round
        // may show up in the database.
        if (zar(5) == 0) {
            vazgec(a);
        } else {
            a.Fatura_Ds.post();
            beklenen = yeni;
            // Rounds without a note leave the stored one alone, so the expected note changes just
            // when A wrote one and saved.
            if (!not_.isEmpty())
                beklenenNot = not_;
        }
        ASSERT_EQ(kayitliSatirlar(), satirListesi(beklenen));
        ASSERT_TRUE(baslikSatirlariniTopluyor());
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM FATURA")).toString(), beklenenNot);
    // Guards the test itself: the run must have met at least one refused desk and at least one old
    // copy, or the rounds would have checked only the easy course.
    EXPECT_GT(reddedilen, 0);
    EXPECT_GT(yenidenOkunan, 0);
}

// Goes through the delete of the student, not of the invoice: the rows in FATURA and in FATURAHR
// must both be gone after a single Yes.
TEST_F(FaturaKurallariTest, DeletingAStudentDeletesItsInvoicesWithTheirLines)
{
    DataSet& o = modul->Ogrenci_Ds;
    o.open();
    presenter.answerMessage(platform::ui::mrYes);
    o.deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA")), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURAHR")), 0);
}

TEST_F(FaturaKurallariTest, AnInvoiceDeletedFromAListTakesItsLines)
{
    reddet("FATURA", "BEFORE DELETE", "OLD.ACIKLAMA = 'KORU'");
    calistir({QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU) VALUES (3, 2)"),
              QStringLiteral("UPDATE FATURA SET ACIKLAMA='KORU'")});
    DataSet& f = modul->Fatura_Ds;
    // Opened without a condition and with no form registered, as a plain list of invoices.
    TabloAc(f, QStringLiteral("FATURA"));
    // A header the server refuses to delete keeps its lines.
    EXPECT_THROW(f.deleteRecord(), DbError);
    // Commits whatever the failed delete may have left pending, so that lines deleted ahead of the
    // header would now be missing.
    modul->Fatura_Tr.commitRetaining();
    EXPECT_EQ(satirlar(), 2);
    calistir({QStringLiteral("UPDATE FATURA SET ACIKLAMA=NULL")});
    // The note was cleared on another connection, so the list is read again before the next try.
    f.refresh();
    // This refusal comes from the rules and not from the server, hence SilentAbort with a message
    // instead of DbError.
    yetkiler.reddedilen = {QStringLiteral("OGR_KAYIT_FATURASILME")};
    EXPECT_THROW(f.deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Kullanıcı :   Fatura Silme Yetkiniz Yok !"));
    EXPECT_EQ(satirlar(), 2);
    yetkiler.reddedilen.clear();
    f.deleteRecord();
    EXPECT_EQ(satirlar(), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURAHR")), 1) << "another invoice's line stays";
}

TEST_F(FaturaKurallariTest, ANewInvoiceIsNumberedFromTheGenerator)
{
    otomatikNumaralar();
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    modul->Ogrenci_Ds.open();
    DataSet& f = modul->Fatura_Ds;
    f.append();
    // The generator stood at 41. The draw gives 42, which is padded to six digits behind the F.
    EXPECT_EQ(f.field(QStringLiteral("FATURANO"))->asString(), QStringLiteral("F000042"));
    EXPECT_EQ(f.field(QStringLiteral("BLKRKODU"))->asInteger(), 5);
    // Taken from the settings, where KDVDAHIL is 1.
    EXPECT_EQ(f.field(QStringLiteral("KDVDAHIL"))->asString(), QStringLiteral("1"));
    EXPECT_GT(f.field(QStringLiteral("BLFATURAKODU"))->asInteger(), 0);
    // Read on another connection before the post: the drawn number is stored in the settings as
    // soon as the invoice is begun, not when it is saved.
    EXPECT_EQ(sayi(QStringLiteral("SELECT FTNO FROM AYAR")), 42) << "the last number drawn";
    f.post();
    // Saving the new invoice turns this flag on; TearDown puts it back.
    EXPECT_TRUE(FaturaTaksitModu);
}

// Another desk lowered the number under one given out: the new invoice's
// number is stored already. Its save says so, draws again and is stored with
// the new number; a number typed by hand that another holds is refused.
TEST_F(FaturaKurallariTest, ASaveThatMeetsAStoredNumberIsToldAndDrawsAgain)
{
    // Invoice 2 already has the number the generator will give next, which brings about the clash.
    otomatikNumaralar({QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO) VALUES (2, 5, 'F000042')")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    modul->Ogrenci_Ds.open();
    DataSet& f = modul->Fatura_Ds;
    TabloAc(f, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    f.append();
    ASSERT_EQ(f.field(QStringLiteral("FATURANO"))->asString(), QStringLiteral("F000042"));
    // The clash is found at the save and not when the number is drawn: the append above still
    // shows F000042.
    EXPECT_THROW(f.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text,
              U("\"F000042\" fatura numarası başka bir kayıtta kullanılıyor.\r\n"
                "Yeni numara verildi: \"F000043\". Lütfen kaydı yeniden onaylayınız."));
    // The invoice is not lost. It is still being inserted and already carries the new number, so a
    // second post stores it.
    EXPECT_EQ(f.state(), DataSetState::Insert);
    f.post();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATURANO = 'F000043'")), 1);

    // Typed by hand: refused, the number stays for the user to change.
    f.edit();
    // The leading blank and the small f must not hide the clash. The message quotes the number
    // without the blank but as typed otherwise. No new number is drawn this time, because the user
    // chose this one.
    f.setFieldValue(QStringLiteral("FATURANO"), QStringLiteral(" f000042"));
    EXPECT_THROW(f.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("\"f000042\" fatura numarası başka bir kayıtta kullanılıyor.\r\n"
                                       "Lütfen başka bir numara giriniz."));
    f.cancel();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE FATURANO = 'F000042'")), 1);
}

// The customer comes from whichever form is open: the student card gives the student of
// Ogrenci_Ds, the collective invoice form the student of its own list. Two different students make
// the source visible.
TEST_F(FaturaKurallariTest, ANewInvoiceTakesTheCustomerOfTheOpenForm)
{
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVADRESI) VALUES (6, 'C', 'D', 'Ev')"),
         QStringLiteral("SET GENERATOR FATURA_GEN TO 10")});
    DataSet& ogrenci = modul->Ogrenci_Ds;
    TabloAc(ogrenci, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 5"));
    DataSet& f = modul->Fatura_Ds;
    // Begins an invoice, reads the key and name the rules filled in, and cancels, so that each
    // call starts from the same state.
    const auto yeniFaturaninMusterisi = [&f] {
        f.append();
        const auto sonuc = std::pair{f.field(QStringLiteral("BLKRKODU"))->asInteger(),
                                     f.field(QStringLiteral("ADI"))->asString()};
        f.cancel();
        return sonuc;
    };
    {
        // The card is registered inside this block alone, so it is closed again before the other
        // form opens and cannot supply the customer there.
        AcikForm kart(QStringLiteral("K_OgrenciF"));
        EXPECT_EQ(yeniFaturaninMusterisi(), std::pair(5, QStringLiteral("A")));
    }
    AcikForm toplu(QStringLiteral("K_TopluFaturaF"));
    // Declared after the form and so destroyed before it; the form merely holds a pointer to this
    // data set.
    DataSet ogrenciler(modul->Kurs_Tr, &toplu);
    toplu.topluOgrenciler = &ogrenciler;
    TabloAc(ogrenciler, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 6"));
    // Ogrenci_Ds still stands on student 5, so a 6 can come only from the form's own list.
    EXPECT_EQ(yeniFaturaninMusterisi(), std::pair(6, QStringLiteral("C")));
}

} // namespace
