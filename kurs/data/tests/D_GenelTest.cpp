/*
 * Drives the data module TD_Genel against a scratch database and checks the rules around its data
 * sets: defaults of the settings row, key generators, row locks, refused posts, and the helpers
 * that open, count and step through records. The GenelModul fixture builds the schema, connects
 * one module and lets a test connect another, so that two users can meet on one row. Setup
 * statements and the checking reads go through connections made from the scratch parameters, so a
 * value found there was really committed. Message boxes end in a scripted presenter, where tests
 * read their texts. IkiKurulum repeats the row-by-row contest of two modules on both engines, fed
 * by the table kIkiDegisiklik.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

#include <QObject>
#include <QScopeGuard>

#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/WebKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DbError.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::AlanAcVarMi;
using kurs::data::KayitSayisiAl;
using kurs::data::KonumluYenilemeSuruyor;
using kurs::data::KosulluKayitSayisi;
using kurs::data::OncekiSonrakiKayit;
using kurs::data::ParaOndalik;
using kurs::data::ParametreliAc;
using kurs::data::SorguKayitSayisi;
using kurs::data::TD_Genel;
using kurs::data::TableRules;
using kurs::data::TabloAc;
using kurs::data::TabloAcVarMi;
using kurs::data::TabloKayitSayisi;
using kurs::data::TabloSec;
using kurs::data::WebListesiDegisti;
using kurs::data::YeniKodAl;
using kurs::data::Yuvarla;
using kurs::data::appContext;
using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::DbError;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;

namespace {

// A main database at the current level with the module connected to it, as
// after a login; a second module stands for a second installation.
class GenelModul : public ::testing::Test {
  protected:
    // The default engine lets plain TEST_F tests construct the fixture without arguments;
    // IkiKurulum passes its test parameter instead.
    explicit GenelModul(Engine engine = Engine::Embedded) : scratch{engine, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        // The application context outlives a single test, so it is reset before anything else. The
        // user name must be set after the reset, since tests expect AHMET later as the creator
        // (KAYDEDEN) and the editor (DUZENLEYEN) of a student.
        kurs::data::resetAppContext();
        appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        kurs::data::testing::createTestMainDatabase(scratch);
        // The schema is built over the scratch object's own connection, which is then given up;
        // from here on modules and helpers connect through scratch.params().
        scratch.db().detach();
        modul = baglan();
    }
    void TearDown() override
    {
        // The modules go in the reverse order of their connection, while the presenter and the
        // scratch database they work with still exist.
        ikinci.reset();
        modul.reset();
    }

    // Connects a new module with the scratch account and the Turkish character set and hands its
    // ownership to the caller. It does not call Varsayilan, so the settings table stays empty
    // until a test fills it.
    std::unique_ptr<TD_Genel> baglan()
    {
        auto m = std::make_unique<TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(m->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        return m;
    }

    // Runs statements on a connection of their own and commits them.
    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // Reads one value by the connection parameters and not through a module's transaction, so a
    // change that a module has not committed does not show here.
    QVariant deger(const QString& sql)
    {
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }

    // Adds a student through the module, so the insert and post rules run, and returns the key.
    // The data set is left browsing on the new row, which lets a test call edit() on it directly.
    int ogrenciEkle(TD_Genel& m, const QString& adi)
    {
        DataSet& ds = m.Ogrenci_Ds;
        if (!ds.isActive())
            ds.open();
        ds.append();
        ds.setFieldValue(QStringLiteral("ADI"), adi);
        ds.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("YILMAZ"));
        ds.post();
        // Read after the post, when the key is settled whether it was drawn at the insert or just
        // before the write.
        return ds.field(QStringLiteral("BLOGRKODU"))->asInteger();
    }

    // Whether editing the row fails at once with the server's lock conflict,
    // leaving the data set browsing.
    static bool kilitCatismasi(DataSet& ds)
    {
        // A probe that should leave nothing behind: if the edit succeeds, it is cancelled again,
        // which gives back a lock it may have taken. A database error of another kind, or a data
        // set left in another state than Browse, also gives false.
        try {
            ds.edit();
        } catch (const DbError& e) {
            return e.isLockConflict() && ds.state() == DataSetState::Browse;
        }
        ds.cancel();
        return false;
    }

    // The next post of a student fails after its row was written, as a refused
    // dependent write fails it; what is given runs first.
    void sonrakiOgrenciKaydiBozulur(std::function<void()> arada = {})
    {
        // Works by wrapping the student rules' beforeCommit hook. The wrapper stays in place after
        // it has fired and from then on just calls the earlier hook, so calling this method again
        // in the same test stacks a new wrapper on a spent one.
        TableRules& r = modul->kurallar(modul->Ogrenci_Ds);
        // Shared and not captured by value, because std::function may copy the lambda; the copies
        // must agree on whether the one failure has been used up.
        auto bozuk = std::make_shared<bool>(true);
        r.beforeCommit = [onceki = r.beforeCommit, bozuk, arada](AbstractDataSet& ds) {
            if (onceki)
                onceki(ds);
            // exchange() returns the old flag and clears it in one step: the first post goes on to
            // the throw, the second one returns here and succeeds.
            if (!std::exchange(*bozuk, false))
                return;
            if (arada)
                arada();
            // Thrown after the row was written but before the commit, so the module has to undo
            // the write and deal with the row lock again.
            throw DbError(kBagimliKayitHatasi);
        };
    }
    // A text of the test's own, so that a caught error can be recognised as this one and not some
    // other database error.
    inline static const QString kBagimliKayitHatasi = QStringLiteral("bağımlı kayıt reddedildi");

    // Declaration order matters, since members are destroyed from the last to the first: the
    // modules go before the presenter scope, the scope before the presenter it refers to, and the
    // database goes last.
    ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<TD_Genel> modul;
    std::unique_ptr<TD_Genel> ikinci;
};

// Two installations at once, on the embedded engine and through the server.
class IkiKurulum : public GenelModul, public ::testing::WithParamInterface<Engine> {
  protected:
    IkiKurulum() : GenelModul(GetParam()) {}

    void SetUp() override
    {
        // The server check stands ahead of the common setup, so that the schema is not built
        // before it.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        GenelModul::SetUp();
        ikinci = baglan();
    }
};

// One row of a table of the module: the second installation changes one
// column (the row-lock column where the table has a row lock), the first
// another one while it still shows the row as it was.
struct IkiDegisiklik {
    // A pointer to member, so that one table entry can name the same data set in both modules.
    DataSet TD_Genel::*veriKumesi;
    const char* tablo;
    const char* anahtar;
    const char* ikincininAlani;
    const char* birincininAlani;
    // The answer expected from kilitCatismasi while the other installation is editing. With false
    // both may edit at once, and then the later post must not write back the old value of a column
    // it did not change.
    bool satirKilitli;
    const char* zorunluAlan = nullptr; // a column the row needs (not null, or checked by the rules)
    const char* zorunluDeger = "X";
    // Staff rows are the administrator's alone: both desks edit them logged in
    // as him, the row holding a protected password as the staff card leaves it.
    bool yoneticininSatiri = false;
};

// The order of the entries matters. The test leaves its rows in the database, all with key 1, so a
// later entry can hang on an earlier one: DERSLER refers to the SINIFKODU row, GRUP to the DERSLER
// row and DEVAMSIZLIK to the OGRENCIDERS row.
const IkiDegisiklik kIkiDegisiklik[] = {
    {&TD_Genel::Ayar_Ds, "AYAR", "BLAYARKODU", "TEL", "FAX", false},
    {&TD_Genel::GenelKayit_Ds, "GENELKAYIT", "BLGKKODU", "KAYITADI", "ACIKLAMA", false},
    {&TD_Genel::OgrenciGorusme_Ds, "OGRENCIGORUSME", "BLGRKODU", "GRUP", "GORUSULEN_KISI", false},
    {&TD_Genel::SinifKodu_Ds, "SINIFKODU", "BLSKKODU", "SKODU", "ACIKLAMA", false},
    // Lessons and groups show the rows of their master's current row (class code 1, lesson 1).
    {&TD_Genel::Dersler_Ds, "DERSLER", "BLDERSKODU", "DERSADI", "ACIKLAMA", false, "BLSKKODU", "1"},
    {&TD_Genel::Grup_Ds, "GRUP", "BLGRUPKODU", "GRUPADI", "DERSLIK", false, "BLDERSKODU", "1"},
    {&TD_Genel::OgrenciDers_Ds, "OGRENCIDERS", "BLOGRDERSKODU", "SINIFKODU", "DERSADI", false},
    // An absence belongs to an enrolment (the one of the row above).
    {&TD_Genel::Devamsizlik_Ds, "DEVAMSIZLIK", "BLDEVAMKODU", "MAZERET", "ACIKLAMA", true, "BLOGRDERSKODU",
     "1"},
    // A teacher is locked while edited: the photo removal takes the row first.
    {&TD_Genel::Ogretmen_Ds, "OGRETMEN", "BLOGRETKODU", "ADI", "SOYADI", true},
    {&TD_Genel::Odeme_Ds, "ODEME", "BLODEMEKODU", "ADI", "SOYADI", true, "TUTAR", "10"},
    {&TD_Genel::Cari_Ds, "CARI", "BLCRKODU", "ADI", "SOYADI", true},
    {&TD_Genel::CariGrup_Ds, "CARIGRUP", "BLGRPKODU", "GRUPADI", "ACIKLAMA", false},
    {&TD_Genel::KasaTan_Ds, "KASA", "BLKODU", "ACIKLAMA", "KASA_ADI", true},
    {&TD_Genel::Stok_Ds, "STOK", "BLKODU", "STOKADI", "BIRIMI", false},
    {&TD_Genel::Fatura_Ds, "FATURA", "BLFATURAKODU", "ADI", "SOYADI", true},
    {&TD_Genel::FaturaHr_Ds, "FATURAHR", "BLKODU", "STOKADI", "BIRIMI", false},
    {&TD_Genel::Personel_Ds, "PERSONEL", "BLPERKODU", "ADI", "SOYADI", false, "USERNAME", "X", true},
    {&TD_Genel::Web_Ds, "WEB", "BLKODU", "ACIKLAMA", "TANIMI", true},
    // Last: the student row brings its detail data sets onto that student.
    {&TD_Genel::Ogrenci_Ds, "OGRENCI", "BLOGRKODU", "ADI", "SOYADI", true},
};

} // namespace

// ------------------------------------------------------------- settings row

TEST_F(GenelModul, TheSettingsRowAndTheStudentsHaveTheirNamedDataSources)
{
    // An ASSERT and not an EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(modul->Ayar_S, nullptr);
    EXPECT_EQ(modul->Ayar_S->dataSet(), &modul->Ayar_Ds);
    // The lookup by name must give the very object the member points to, not a second data source
    // on the same data set.
    EXPECT_EQ(modul->Ayar_S, modul->dataSource(QStringLiteral("Ayar_S")));
    ASSERT_NE(modul->Ogrenci_S, nullptr);
    EXPECT_EQ(modul->Ogrenci_S->dataSet(), &modul->Ogrenci_Ds);
    EXPECT_EQ(modul->dataSource(QStringLiteral("Personel_Q_S"))->dataSet(), &modul->Personel_Q);
}

// Compares the stored row with the list of defaults in both directions: a listed column must hold
// its value, and a column outside the list must be null. A value that Varsayilan writes without
// listing it therefore fails the test.
TEST_F(GenelModul, VarsayilanWritesExactlyTheDefaultsOnAnEmptySettingsTable)
{
    modul->Varsayilan();

    platform::db::Database db;
    // A separate connection with a reading transaction, so the row is found only if Varsayilan
    // committed it.
    db.attach(scratch.params());
    platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT * FROM AYAR"));
    q.execute();
    ASSERT_TRUE(q.fetch());
    QHash<QString, QVariant> expected;
    for (const kurs::data::AyarVarsayilani& d : kurs::data::ayarVarsayilanlari())
        expected.insert(d.column, d.value);
    for (int i = 0; i < q.columnCount(); ++i) {
        const QString column = q.column(i).name;
        // The key column is no exception: BLAYARKODU has to be among the defaults, or it would be
        // expected null here and fail against the check for 1 below.
        if (!expected.contains(column)) {
            EXPECT_TRUE(q.isNull(i)) << column.toStdString();
            continue;
        }
        const QVariant want = expected.value(column);
        // Numbers are compared as doubles, because the type the server returns for a column need
        // not be the type in which the default is written down.
        if (want.typeId() == QMetaType::QString)
            EXPECT_EQ(q.value(i).toString(), want.toString()) << column.toStdString();
        else
            EXPECT_EQ(q.value(i).toDouble(), want.toDouble()) << column.toStdString();
    }
    EXPECT_EQ(q.value(QStringLiteral("BLAYARKODU")).toInt(), 1);
    // A second fetch must find nothing: the settings table holds exactly one row.
    EXPECT_FALSE(q.fetch());
}

// A new installation prints with the shipped designs: its print buttons
// drop the print menu instead of asking for custom layouts.
TEST_F(GenelModul, ANewSettingsRowUsesTheShippedReportDesigns)
{
    modul->Varsayilan();
    EXPECT_EQ(deger(QStringLiteral("SELECT DIZAYN_ARP FROM AYAR")).toString(), QStringLiteral("1"));
}

// The lira has kuruş: a new installation keeps two decimals of money, one
// with its own row keeps what it chose.
TEST_F(GenelModul, ANewSettingsRowKeepsKurusAndAnOldRowItsOwnDecimals)
{
    modul->Varsayilan();
    EXPECT_EQ(deger(QStringLiteral("SELECT HASSASIYET FROM AYAR")).toInt(), 2);
    EXPECT_EQ(ParaOndalik(), 2);
    // With two decimals the amount comes back unchanged; rounded to whole lira it would be 1000.
    EXPECT_DOUBLE_EQ(Yuvarla(0, 1000.01, ParaOndalik()), 1000.01);

    calistir({QStringLiteral("UPDATE AYAR SET HASSASIYET = 0")});
    // A new module meets the changed row as the next start of the program would. The local
    // variable hides the fixture's member of the same name, so this module already ends with the
    // test body.
    auto ikinci = baglan();
    ikinci->Varsayilan();
    EXPECT_EQ(deger(QStringLiteral("SELECT HASSASIYET FROM AYAR")).toInt(), 0);
    // The precision is shared by the whole process and not kept per module: running Varsayilan on
    // the second module has changed what ParaOndalik returns.
    EXPECT_EQ(ParaOndalik(), 0);
}

// The registration form's and the balance lists' print tables show money in
// the money format, not rounded to whole lira.
TEST_F(GenelModul, ThePrintTablesCarryMoneyInTheMoneyFormat)
{
    // Run first because the money format depends on the precision in the settings row; with the
    // default of 2, 1500.01 reads 1.500,01, with a dot for thousands and a comma for decimals.
    modul->Varsayilan();
    const struct {
        platform::db::MemoryTable* tablo;
        const char* alan;
        double deger;
        const char* gorunen;
    } cases[] = {
        {&modul->OdmBilgisiT, "Pesinat", 350, "350,00"},
        {&modul->OdmBilgisiT, "ToplamBorc", 1500.01, "1.500,01"},
        {&modul->TaksitPlaniT, "TUTAR", 229.99, "229,99"},
        {&modul->Rx_T, "GENELBAKIYE", 1500.01, "1.500,01"},
        {&modul->RxCariBakiye_Ds, "BAKIYE", 0.5, "0,50"},
    };
    for (const auto& c : cases) {
        platform::db::MemoryTable& t = *c.tablo;
        if (!t.isActive())
            t.open();
        // Cases may share a table, so it is emptied first and the row just added is the current
        // and single one.
        t.emptyTable();
        t.append();
        t.setFieldValue(QLatin1String(c.alan), c.deger);
        t.post();
        EXPECT_EQ(t.field(QLatin1String(c.alan))->displayText(), QLatin1String(c.gorunen)) << c.alan;
    }
    // Bakiye was not set by the test; the module derives it. The table still holds the row of its
    // second case, with ToplamBorc 1500.01 and no Pesinat, so the whole debt is the balance. The
    // 350 of the first case went with emptyTable.
    EXPECT_EQ(modul->OdmBilgisiT.field(QStringLiteral("Bakiye"))->displayText(), QStringLiteral("1.500,01"));
}

TEST_F(GenelModul, VarsayilanOnAnExistingRowWritesNothing)
{
    // Only three columns are given, so a default written into the existing row would show up in
    // one of the others.
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, PARASIMGE, HASSASIYET) VALUES (1, 'X', 2)")});
    modul->Varsayilan();
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM AYAR")).toInt(), 1);
    EXPECT_EQ(deger(QStringLiteral("SELECT PARASIMGE FROM AYAR")).toString(), QStringLiteral("X"));
    // PARABIRIMI was left out of the insert and must stay null: an existing row is not topped up
    // with missing defaults.
    EXPECT_TRUE(deger(QStringLiteral("SELECT PARABIRIMI FROM AYAR")).isNull());
    // The money formats follow the row's precision.
    EXPECT_EQ(ParaOndalik(), 2);
    // Inserted before the data set is opened; with two decimals 1234.5 must then show as 1.234,50.
    calistir({QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, TUTAR) VALUES (1, 1234.5)")});
    modul->Odeme_Ds.open();
    EXPECT_EQ(modul->Odeme_Ds.field(QStringLiteral("TUTAR"))->displayFormat(), kurs::data::ParaBicimi());
    EXPECT_EQ(modul->Odeme_Ds.field(QStringLiteral("TUTAR"))->displayText(), QStringLiteral("1.234,50"));
}

// Tests both edges of the range from each side: 0 and 999 are stored, -1 and 1000 are refused.
TEST_F(GenelModul, DaysBeforeAnInstalmentAreBetweenZeroAnd999)
{
    modul->Varsayilan();
    DataSet& ayar = modul->Ayar_Ds;
    const struct {
        int gun;
        bool kabul;
    } cases[] = {{0, true}, {999, true}, {-1, false}, {1000, false}};
    for (const auto& c : cases) {
        // Cleared per case, so that the message count and the last text belong to this value
        // alone.
        presenter.clear();
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("GTAKSITGUNONCE"), c.gun);
        if (c.kabul) {
            EXPECT_NO_THROW(ayar.post()) << c.gun;
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0) << c.gun;
            EXPECT_EQ(deger(QStringLiteral("SELECT GTAKSITGUNONCE FROM AYAR")).toInt(), c.gun);
        } else {
            // The refusal shows its own message and then raises SilentAbort, which ends the post
            // without a second report. The row stays in Edit so that the user can correct the
            // number.
            EXPECT_THROW(ayar.post(), SilentAbort) << c.gun;
            EXPECT_EQ(ayar.state(), DataSetState::Edit);
            EXPECT_EQ(presenter.last().text, kurs::data::kGunAraligiMesaji) << c.gun;
            // Needed before the next case, which starts with an edit() of its own.
            ayar.cancel();
        }
    }
}

// The stored list has a comma before and after each name. That makes a search for ",ADI," miss
// ",BABAADI,", although ADI is the tail of BABAADI; a bare text search would mark both fields.
TEST_F(GenelModul, MandatoryFieldsAreMatchedAsWholeNamesAndAnEmptyChoiceIsNotStored)
{
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, OGRENCI_ZORUNLUALAN) VALUES (1, ',BABAADI,')")});
    // The stored choice is read from the settings data set, so it has to be open before the list
    // is loaded.
    modul->Ayar_Ds.open();
    // An entry has the form field name=label=type; the part before the first equals sign is what
    // is matched with the stored list and shown in FIELD_ADI.
    modul->OgranciZorunluAlan = {QStringLiteral("ADI=Adı=Metin"), QStringLiteral("BABAADI=Baba Adı=Metin"),
                                 QStringLiteral("DOGUMTARIHI=Doğum Tarihi=Tarih")};
    modul->ZorunluAlanYukle();
    platform::db::MemoryTable& t = modul->MZorunluAlan;
    ASSERT_EQ(t.recordCount(), 3);
    QStringList chosen;
    for (t.first(); !t.eof(); t.next()) {
        if (t.fieldValue(QStringLiteral("ZORUNLU_DRM")).toInt() == 1) {
            chosen << t.fieldValue(QStringLiteral("FIELD_ADI")).toString();
            EXPECT_EQ(t.field(QStringLiteral("ZORUNLU_DRM_STR"))->asString(), QStringLiteral("Zorunlu"));
        }
    }
    // ADI must be absent here, which shows that names are matched whole.
    EXPECT_EQ(chosen, QStringList{QStringLiteral("BABAADI")});

    for (t.first(); !t.eof(); t.next()) {
        t.edit();
        t.setFieldValue(QStringLiteral("ZORUNLU_DRM"), 0);
        t.post();
    }
    // With no field marked, saving leaves the former choice in place, so the column still reads
    // ,BABAADI, afterwards.
    modul->ZorunluAlanKaydet();
    EXPECT_EQ(deger(QStringLiteral("SELECT OGRENCI_ZORUNLUALAN FROM AYAR")).toString(),
              QStringLiteral(",BABAADI,"));

    // Marks the first and the last of the three fields; the middle one was cleared above. The
    // saved text follows the order of the list and replaces the old choice, giving
    // ,ADI,DOGUMTARIHI, with the outer commas.
    t.first();
    t.edit();
    t.setFieldValue(QStringLiteral("ZORUNLU_DRM"), 1);
    t.post();
    t.last();
    t.edit();
    t.setFieldValue(QStringLiteral("ZORUNLU_DRM"), 1);
    t.post();
    modul->ZorunluAlanKaydet();
    EXPECT_EQ(deger(QStringLiteral("SELECT OGRENCI_ZORUNLUALAN FROM AYAR")).toString(),
              QStringLiteral(",ADI,DOGUMTARIHI,"));
}

// ------------------------------------------------------- shared life cycle

TEST_F(GenelModul, NewStudentTakesItsKeyAndTheCreatorAndPostIsVisibleToTheOtherInstallation)
{
    // The second module is connected before the student exists, so what it reads later cannot come
    // from its own connecting.
    ikinci = baglan();
    const int kod = ogrenciEkle(*modul, QStringLiteral("ALİ"));
    EXPECT_GT(kod, 0);
    EXPECT_EQ(modul->Ogrenci_Ds.fieldValue(QStringLiteral("KAYDEDEN")).toString(), QStringLiteral("AHMET"));

    // Committed retaining at once: the other installation reads it now.
    kurs::data::SorguCalistir(ikinci->Genel_Q,
                  QStringLiteral("SELECT ADI, KAYDEDEN FROM OGRENCI WHERE BLOGRKODU=%1").arg(kod));
    ASSERT_FALSE(ikinci->Genel_Q.isEmpty());
    EXPECT_EQ(ikinci->Genel_Q.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("ALİ"));

    modul->Ogrenci_Ds.edit();
    modul->Ogrenci_Ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("VELİ"));
    modul->Ogrenci_Ds.post();
    // The same query object is run again and must see the new name, so the reading side may not
    // hold on to the view of the data it had at the first run.
    kurs::data::SorguCalistir(ikinci->Genel_Q,
                  QStringLiteral("SELECT ADI, DUZENLEYEN FROM OGRENCI WHERE BLOGRKODU=%1").arg(kod));
    EXPECT_EQ(ikinci->Genel_Q.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("VELİ"));
    EXPECT_EQ(ikinci->Genel_Q.fieldValue(QStringLiteral("DUZENLEYEN")).toString(), QStringLiteral("AHMET"));
}

TEST_F(GenelModul, SecondEditorOfAStudentFailsAtOnceUntilTheFirstPostsOrCancels)
{
    ikinci = baglan();
    ogrenciEkle(*modul, QStringLiteral("ALİ"));
    DataSet& a = modul->Ogrenci_Ds;
    DataSet& b = ikinci->Ogrenci_Ds;
    // Opened after the insert, so that the second data set has the student as its current row.
    b.open();
    ASSERT_FALSE(b.isEmpty());

    // Returns true with b left in Edit and holding the row, so the caller has to post or cancel it
    // before the first editor can go on. A refusal must be a lock conflict and must leave b
    // browsing.
    auto ikinciDuzenler = [&]() -> bool {
        try {
            b.edit();
            return true;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
            EXPECT_EQ(b.state(), DataSetState::Browse);
            return false;
        }
    };

    // First path: the first editor posts.
    a.edit();
    EXPECT_FALSE(ikinciDuzenler());
    a.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("KAYA"));
    a.post();
    EXPECT_TRUE(ikinciDuzenler());
    // Gives the row back; otherwise the next a.edit() would be the one refused.
    b.cancel();

    // Second path: the first editor cancels.
    a.edit();
    EXPECT_FALSE(ikinciDuzenler());
    a.cancel();
    EXPECT_TRUE(ikinciDuzenler());
    b.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("DEMİR"));
    b.post();
    // No WHERE is needed, as the test has created a single student.
    EXPECT_EQ(deger(QStringLiteral("SELECT SOYADI FROM OGRENCI")).toString(), QStringLiteral("DEMİR"));
}

// A student's lock sits on a transaction of its own, let go before the write.
TEST_F(GenelModul, AStudentWhosePostFailedStaysLockedAgainstASecondEditorUntilPostedOrCancelled)
{
    ikinci = baglan();
    ogrenciEkle(*modul, QStringLiteral("ALİ"));
    DataSet& a = modul->Ogrenci_Ds;
    DataSet& b = ikinci->Ogrenci_Ds;
    b.open();
    // Two rounds on the same row: after the failed post the first editor either tries again or
    // gives up, and both ways must free the row for the second one.
    for (const bool kaydeder : {true, false}) {
        SCOPED_TRACE(kaydeder ? "the first editor posts" : "the first editor cancels");
        a.edit();
        // Different names per round: KAYA is posted in the first, TAŞ is cancelled in the second.
        // Finding KAYA at the end shows that the cancelled change was not kept.
        a.setFieldValue(QStringLiteral("SOYADI"), kaydeder ? QStringLiteral("KAYA") : QStringLiteral("TAŞ"));
        sonrakiOgrenciKaydiBozulur();
        EXPECT_THROW(a.post(), DbError);
        // The failed post must leave the entered data open for editing, since the round goes on
        // with a second post or a cancel.
        ASSERT_EQ(a.state(), DataSetState::Edit);

        // The lock was let go for the write, so this conflict shows that the module took it again
        // after the failure.
        EXPECT_TRUE(kilitCatismasi(b));
        // The prepared failure is used up by now, so this post goes through.
        if (kaydeder)
            a.post();
        else
            a.cancel();
        EXPECT_FALSE(kilitCatismasi(b));
    }
    EXPECT_EQ(deger(QStringLiteral("SELECT SOYADI FROM OGRENCI")).toString(), QStringLiteral("KAYA"));
}

// The counterpart of the test above: here the module cannot get the lock back, because the second
// user takes the row between the failed write and the new attempt to lock it.
TEST_F(GenelModul, AStudentTakenByAnotherUserWhileItsPostFailedIsToldAndTheErrorStays)
{
    ikinci = baglan();
    ogrenciEkle(*modul, QStringLiteral("ALİ"));
    DataSet& a = modul->Ogrenci_Ds;
    DataSet& b = ikinci->Ogrenci_Ds;
    b.open();
    a.edit();
    a.setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("KAYA"));
    // The row is free for a moment and the second user starts editing it.
    sonrakiOgrenciKaydiBozulur([&] {
        // The edit lock is already gone at this point, but the row just written still blocks
        // others. Rolling the write back frees it, and b can start editing before the hook throws.
        modul->Kurs_Tr.rollbackRetaining();
        b.edit();
    });
    presenter.clear();
    try {
        a.post();
        ADD_FAILURE() << "the failed post went through";
    } catch (const DbError& e) {
        // The error that reaches the caller must be the original one; the lost lock is reported by
        // a message box and must not replace it.
        EXPECT_EQ(e.message(), kBagimliKayitHatasi);
    }
    EXPECT_EQ(a.state(), DataSetState::Edit);
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, kurs::data::kKayitBaskaKullanicidaMesaji);
    // The second user's edit goes on undisturbed by what happened in the first installation.
    EXPECT_EQ(b.state(), DataSetState::Edit);
}

// For each table, the second installation changes one column and the first then changes another
// from its old view of the row. Both values must be in the database at the end; a post writing
// whole rows would put ESKİ back over İKİNCİ.
TEST_P(IkiKurulum, BothInstallationsChangesToOneRowSurviveAndALockedRowRefusesASecondEditor)
{
    const QString eski = QStringLiteral("ESKİ");
    const QString ikincininDegeri = QStringLiteral("İKİNCİ");
    const QString birincininDegeri = QStringLiteral("BİRİNCİ");
    for (const IkiDegisiklik& c : kIkiDegisiklik) {
        SCOPED_TRACE(c.tablo);
        const QString tablo = QLatin1String(c.tablo);
        const QString ikincininAlani = QLatin1String(c.ikincininAlani);
        const QString birincininAlani = QLatin1String(c.birincininAlani);
        const QString zorunlu =
            c.zorunluAlan ? QStringLiteral(", ") + QLatin1String(c.zorunluAlan) : QString();
        // Fills both contested columns with the old value and adds the required column where one
        // is named. For DERSLER this gives (BLDERSKODU, DERSADI, ACIKLAMA, BLSKKODU) VALUES (1,
        // 'ESKİ', 'ESKİ', '1'); without a required column %5 and %7 are empty.
        calistir({QStringLiteral("INSERT INTO %1 (%2, %3, %4%5) VALUES (1, '%6', '%6'%7)")
                      .arg(tablo, QLatin1String(c.anahtar), ikincininAlani, birincininAlani, zorunlu, eski,
                           zorunlu.isEmpty() ? QString()
                                             : QStringLiteral(", '%1'").arg(QLatin1String(c.zorunluDeger)))});
        // Built anew for each table but put into the context just for the staff row.
        kurs::data::TVnKPassword yonetici;
        yonetici.IsAdmin = yonetici.LoginAccepted = true;
        if (c.yoneticininSatiri) {
            calistir({QStringLiteral("UPDATE %1 SET USERPWD = '%2'").arg(tablo, kurs::data::personelSifreOzeti(eski))});
            appContext().VnKPassword1 = &yonetici;
        }
        // The context holds a bare pointer to the local yonetici. The guard is declared after it
        // and so runs first, clearing the pointer before the object goes, even when an ASSERT
        // leaves the test early.
        const auto girisiBirak = qScopeGuard([] { appContext().VnKPassword1 = nullptr; });
        DataSet& birinci = (*modul).*c.veriKumesi;
        DataSet& ikinciDs = (*ikinci).*c.veriKumesi;
        // A detail may already be open on its master's row from before this row existed.
        birinci.close();
        ikinciDs.close();
        birinci.open();
        ikinciDs.open();
        ASSERT_FALSE(birinci.isEmpty());

        ikinciDs.edit();
        // Probed while the second installation is still in Edit. Where no lock is expected, the
        // probe's own edit succeeds and is cancelled at once.
        EXPECT_EQ(kilitCatismasi(birinci), c.satirKilitli);
        ikinciDs.setFieldValue(ikincininAlani, ikincininDegeri);
        ikinciDs.post();

        // The first installation still shows the row as it was.
        ASSERT_EQ(birinci.fieldValue(ikincininAlani).toString(), eski);
        birinci.edit();
        birinci.setFieldValue(birincininAlani, birincininDegeri);
        birinci.post();

        const QString satir = QStringLiteral(" FROM %1").arg(tablo);
        // Read without a WHERE, since the table holds just the row inserted above.
        EXPECT_EQ(deger(QStringLiteral("SELECT ") + ikincininAlani + satir).toString(), ikincininDegeri);
        EXPECT_EQ(deger(QStringLiteral("SELECT ") + birincininAlani + satir).toString(), birincininDegeri);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, IkiKurulum, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // Gives the two runs readable names, so that a filter can pick one
                             // engine.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

TEST_F(GenelModul, AWebLinkWithoutAnOrderGoesLastAndATitleOfAnotherLinkInOtherLettersIsRefused)
{
    // The link with key 5 is inserted without drawing from the sequence, so the sequence is moved
    // on by hand; otherwise a later draw could meet the key already in use.
    calistir({QString::fromUtf8("INSERT INTO WEB (BLKODU, TANIMI, URL, SIRA) VALUES (5, 'İLK SAYFA', 'https://a.example', 5)"),
              QStringLiteral("ALTER SEQUENCE WEB_GEN RESTART WITH 5")});
    DataSet& ds = modul->Web_Ds;
    ds.open();
    // A flag shared by the process, cleared after the opening so that the posts below must be what
    // sets it.
    WebListesiDegisti = false;
    // 0.0 stands for leaving SIRA empty, 0.5 is really entered. Both count as no order and are
    // replaced by the row's own key, which puts the new link behind the one with order 5.
    for (const double sira : {0.0, 0.5}) {
        ds.append();
        ds.setFieldValue(QStringLiteral("TANIMI"), QStringLiteral("YENI %1").arg(sira));
        ds.setFieldValue(QStringLiteral("URL"), QStringLiteral("https://b.example"));
        if (sira > 0)
            ds.setFieldValue(QStringLiteral("SIRA"), sira);
        ds.post();
        const int anahtar = ds.field(QStringLiteral("BLKODU"))->asInteger();
        EXPECT_GT(anahtar, 5);
        EXPECT_EQ(deger(QStringLiteral("SELECT SIRA FROM WEB WHERE BLKODU = %1").arg(anahtar)).toDouble(), anahtar);
        EXPECT_EQ(deger(QStringLiteral("SELECT KONUM FROM WEB WHERE BLKODU = %1").arg(anahtar)).toInt(), 0);
    }
    EXPECT_TRUE(WebListesiDegisti);

    // Small letters, Turkish dotted i: the same title as the first link's.
    ds.append();
    ds.setFieldValue(QStringLiteral("TANIMI"), QString::fromUtf8("ilk sayfa"));
    ds.setFieldValue(QStringLiteral("URL"), QStringLiteral("https://c.example"));
    // The stored title is İLK SAYFA, the new one ilk sayfa. They are equal only if i is paired
    // with İ and not with I, as Turkish does; the message names the address of the link that has
    // the title.
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text, QString::fromUtf8("Aynı Sayfa Tanımını tekrar kullanamazsınız !\r\n"
                                                       "\"https://a.example\"\r\nAdresinde mevcut..."));
    ds.cancel();

    // The link's own title is not counted against it.
    ASSERT_TRUE(ds.locate(QStringLiteral("BLKODU"), 5));
    ds.edit();
    ds.setFieldValue(QStringLiteral("URL"), QStringLiteral("https://d.example"));
    EXPECT_NO_THROW(ds.post());
}

TEST_F(GenelModul, InvoiceWithoutAKeyFromItsInsertTakesOneBeforePost)
{
    DataSet& ds = modul->Fatura_Ds;
    // A reference to the live rules, so a changed generator name takes effect at the next append
    // or post.
    TableRules& kurallar = modul->kurallar(ds);
    const QString anahtar = QStringLiteral("BLFATURAKODU");
    ds.open();
    // Posts the row and checks that it went with the generator's latest value.
    const auto kaydedilir = [&](const QString& faturaNo) {
        ds.setFieldValue(QStringLiteral("FATURANO"), faturaNo);
        ASSERT_NO_THROW(ds.post());
        // GEN_ID with a step of 0 reads the generator without advancing it, so the value is still
        // the one the post has drawn.
        const int son = deger(QStringLiteral("SELECT GEN_ID(FATURA_GEN, 0) FROM RDB$DATABASE")).toInt();
        EXPECT_GT(son, 0);
        EXPECT_EQ(ds.field(anahtar)->asInteger(), son);
        EXPECT_EQ(deger(QStringLiteral("SELECT BLFATURAKODU FROM FATURA WHERE FATURANO='%1'").arg(faturaNo))
                      .toInt(),
                  son);
    };

    // The draw at insert failed: the user was told and the row has no key.
    kurallar.generator = QStringLiteral("OLMAYAN_GEN");
    // The exception comes when the row is already being inserted: the data set stays in Insert
    // with a null key, and the entry can still be completed and posted.
    EXPECT_THROW(ds.append(), SilentAbort);
    // Put back before the post, which draws the missing key from it.
    kurallar.generator = QStringLiteral("FATURA_GEN");
    ASSERT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_TRUE(ds.field(anahtar)->isNull());
    kaydedilir(QStringLiteral("A00001"));

    // A key of 0 (not above 0) is no key either.
    ds.append();
    // Overwrites the key drawn at the insert. The post must draw again, and kaydedilir checks that
    // the row has the newest generator value.
    ds.setFieldValue(anahtar, 0);
    kaydedilir(QStringLiteral("A00002"));
}

TEST_F(GenelModul, AFailedKeyDrawStopsThePostAndNeverWritesMinusOne)
{
    // Unlike the invoice, this table draws its key at the post: with the same missing generator
    // append() passes and post() is stopped. The -1 that YeniKodAl returns on failure must not end
    // up as a key.
    TableRules& r = modul->kurallar(modul->CariGrup_Ds);
    r.generator = QStringLiteral("OLMAYAN_GEN");
    DataSet& ds = modul->CariGrup_Ds;
    ds.open();
    ds.append();
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    // The message names the missing generator, so the user can report what is wrong.
    EXPECT_TRUE(presenter.last().text.contains(QStringLiteral("OLMAYAN_GEN")));
    ds.cancel();
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM CARIGRUP")).toInt(), 0);
}

// YeniKodAl uses the module's key transaction and must leave it as it found it: inactive stays
// inactive, and one that the caller has started stays active even after a failed draw.
TEST_F(GenelModul, YeniKodAlOnAMissingGeneratorLeavesTheKeyTransactionAsFound)
{
    EXPECT_FALSE(modul->NewKodu_Tr.isActive());
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OLMAYAN_GEN")), -1);
    EXPECT_FALSE(modul->NewKodu_Tr.isActive());
    modul->NewKodu_Tr.start();
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OLMAYAN_GEN")), -1);
    EXPECT_TRUE(modul->NewKodu_Tr.isActive());
    // The transaction that saw the failed draw is still usable, and two draws in a row give
    // neighbouring numbers.
    const int a = YeniKodAl(1, QStringLiteral("OGRENCI_GEN"));
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OGRENCI_GEN")), a + 1);
}

TEST_F(GenelModul, YeniKodAlPreparesEachGeneratorOnceAndDrawsOnAfterAReconnectionAndANewModule)
{
    // The counter covers the statements of the whole process, so the difference from this starting
    // value is what counts.
    const quint64 before = Statement::prepareCount();
    const int a = YeniKodAl(1, QStringLiteral("OGRENCI_GEN"));
    const int g = YeniKodAl(1, QStringLiteral("GRUP_GEN"));
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OGRENCI_GEN")), a + 1);
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("GRUP_GEN")), g + 1);
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OGRENCI_GEN")), a + 2);
    // Five draws on two generators cost two prepares; the statement for a generator is kept and
    // run again.
    EXPECT_EQ(Statement::prepareCount() - before, 2u);

    // Closing the database makes the kept statements useless, so they have to be prepared again.
    // The numbers go on because the generator lives in the database: a, a + 1 and a + 2 are used,
    // and a + 3 follows.
    modul->Kurs_DB.close();
    modul->Kurs_DB.open();
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OGRENCI_GEN")), a + 3);
    // The old module is gone before the new one connects, so the draw must find the new module and
    // not a kept reference to the old one.
    modul.reset();
    modul = baglan();
    EXPECT_EQ(YeniKodAl(1, QStringLiteral("OGRENCI_GEN")), a + 4);
}

TEST_F(GenelModul, RefusedRightAbortsTheInsert)
{
    // Refuses everything and notes each question as kind:key, so the test can also check what was
    // asked.
    struct Reddeden : kurs::data::RightsChecker {
        QStringList sorulan;
        bool YetkiVarMi(const QString&) override { return false; }
        bool YetkiKontrol(int kind, const QString& key) override
        {
            sorulan << QString::number(kind) + QLatin1Char(':') + key;
            return false;
        }
    } reddeden;
    kurs::data::RightsChecker* onceki = kurs::data::setRightsChecker(&reddeden);
    // The installed checker is a local object. The guard is declared after it, so the former
    // checker is back before this one goes.
    const auto geriAl = qScopeGuard([&] { kurs::data::setRightsChecker(onceki); });
    modul->Ogrenci_Ds.open();
    EXPECT_THROW(modul->Ogrenci_Ds.append(), SilentAbort);
    // Refused before the insert begins: unlike after a failed key draw, the data set is still
    // browsing and needs no cancel.
    EXPECT_EQ(modul->Ogrenci_Ds.state(), DataSetState::Browse);
    // Comparing the whole list also shows that the right was asked for just once.
    EXPECT_EQ(reddeden.sorulan, QStringList{QStringLiteral("1:OGR_KAYITEKLE")});
}

// ------------------------------------------------------ data-access helpers

TEST_F(GenelModul, KonumluYenileReturnsToTheSameRowAndRunsTheScrollRuleOnce)
{
    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (2, 'B', 'B')"),
              QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (3, 'C', 'B')")});
    DataSet& ds = modul->GenelKayit_Ds;
    TabloAc(ds, QStringLiteral("GENELKAYIT"));
    // Without an order given, TabloAc sorts by the table's key, so next() is sure to reach row 2.
    EXPECT_EQ(ds.sql().last(), QStringLiteral("ORDER BY BLGKKODU"));
    ds.next();
    ASSERT_EQ(ds.fieldValue(QStringLiteral("BLGKKODU")).toInt(), 2);

    int kaydirma = 0;
    bool yenilemeSirasinda = false;
    // Hooked in after the move to row 2, so that the counter starts with the refresh. The flag
    // keeps a true value once seen, whatever later scrolls report.
    ds.afterScroll = [&](AbstractDataSet&) {
        ++kaydirma;
        yenilemeSirasinda = yenilemeSirasinda || KonumluYenilemeSuruyor();
    };
    kurs::data::KonumluYenile(ds);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("BLGKKODU")).toInt(), 2);
    EXPECT_TRUE(yenilemeSirasinda); // the locate's own scroll ran while the flag was set
    EXPECT_FALSE(KonumluYenilemeSuruyor());
    EXPECT_GE(kaydirma, 1);

    // A row deleted elsewhere: the first row.
    calistir({QStringLiteral("DELETE FROM GENELKAYIT WHERE BLGKKODU = 2")});
    // Key 2 is gone, so there is no row to return to and the data set ends on row 1 without an
    // error.
    kurs::data::KonumluYenile(ds);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("BLGKKODU")).toInt(), 1);
}

TEST_F(GenelModul, TabloSecOnAnEmptyResultRunsTheScrollRuleOnce)
{
    DataSet& ds = modul->GenelKayit_Ds;
    int kaydirma = 0;
    ds.afterScroll = [&](AbstractDataSet&) { ++kaydirma; };
    EXPECT_FALSE(TabloSec(ds, QStringLiteral("GENELKAYIT"), QStringLiteral("BLGKKODU=99")));
    // The scroll rule runs although there is no row to stand on, so whatever hangs on it also
    // learns that the result is empty.
    EXPECT_EQ(kaydirma, 1);
    // Varsayilan has not run in this test, so the settings table has no row.
    EXPECT_FALSE(TabloAcVarMi(modul->Genel_Q, QStringLiteral("AYAR")));

    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (5, 'E', 'T')"),
              QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (6, 'F', 'T')")});
    EXPECT_TRUE(AlanAcVarMi(modul->Genel_Q, QStringLiteral("GENELKAYIT"), QStringLiteral("KAYITADI"),
                            QStringLiteral("KAYITTURU='T'"), QStringLiteral("KAYITADI DESC")));
    // Rows E and F both match the condition; the descending order puts F first.
    EXPECT_EQ(modul->Genel_Q.fieldValue(QStringLiteral("KAYITADI")).toString(), QStringLiteral("F"));
    DataSet& q = modul->Genel1_Q;
    q.setSql(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE BLGKKODU = :KOD"));
    // Values are bound to the parameters in order, so :KOD is 5 here. The second call, with 7,
    // opens the same statement again and finds nothing.
    EXPECT_TRUE(ParametreliAc(q, {5}));
    EXPECT_EQ(q.fieldValue(QStringLiteral("KAYITADI")).toString(), QStringLiteral("E"));
    EXPECT_FALSE(ParametreliAc(q, {7}));
}

TEST_F(GenelModul, RecordCountsIgnoreOrderWordsInsideASearchText)
{
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (1, 'DESCARTES')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (2, 'ALİ')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (3, 'VEDESC')")});
    DataSet& ds = modul->OgrenciAra2_Ds;
    // DESC stands both in the search text and, on a line of its own, in the sorting. A count that
    // cut the SQL at the first DESC would break the condition; cut at the real ORDER BY, it finds
    // DESCARTES and VEDESC, so 2.
    ds.setSql(QStringList{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE ADI LIKE '%DESC%'"),
                          QStringLiteral("ORDER BY ADI"), QStringLiteral("DESC")});
    ds.open();
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(SorguKayitSayisi(ds, modul->Kurs_Tr, QStringLiteral("OGRENCI"), QStringLiteral("*")), 2);
    EXPECT_EQ(KosulluKayitSayisi(ds, modul->Kurs_Tr, QStringLiteral("OGRENCI"), QStringLiteral("*")), 2);
    // Counts the whole table without the search condition, so ALİ is included.
    EXPECT_EQ(TabloKayitSayisi(QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU")), 3);
    // A table that does not exist gives -1 and not an exception, which keeps a failure apart from
    // an empty table with 0.
    EXPECT_EQ(KayitSayisiAl(modul->Kurs_DB.database(), modul->Kurs_Tr, QStringLiteral("OLMAYAN"),
                            QStringLiteral("*")),
              -1);
}

TEST_F(GenelModul, NextRecordAtTheEndOfTheListSaysSo)
{
    const int k1 = ogrenciEkle(*modul, QStringLiteral("A"));
    const int k2 = ogrenciEkle(*modul, QStringLiteral("B"));
    DataSet& liste = modul->OgrenciAra_Ds;
    // The list is sorted by key so that k2 follows k1; the card is then opened on k1 alone.
    TabloAc(liste, QStringLiteral("OGRENCI"), {}, QStringLiteral("BLOGRKODU"));
    DataSet& kart = modul->Ogrenci_Ds;
    TabloAc(kart, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU=%1").arg(k1));

    QObject sonraki;
    // The direction comes from the sender's object name: a plain QObject named DataSetNext1 or
    // DataSetPrior1 is enough to stand for the button.
    sonraki.setObjectName(QStringLiteral("DataSetNext1"));
    const QString tablo = QStringLiteral("OGRENCI");
    const QString anahtar = QStringLiteral("BLOGRKODU");

    OncekiSonrakiKayit(&sonraki, &liste, kart, tablo, anahtar);
    EXPECT_EQ(kart.fieldValue(anahtar).toInt(), k2);
    // At the last row the first "next" reloads the same record, the second says so.
    OncekiSonrakiKayit(&sonraki, &liste, kart, tablo, anahtar);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
    OncekiSonrakiKayit(&sonraki, &liste, kart, tablo, anahtar);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Şu an son kayıttasınız"));
    EXPECT_EQ(kart.fieldValue(anahtar).toInt(), k2);

    // A list of no form: the table's key order decides.
    presenter.clear();
    DataSet sahipsiz(modul->Kurs_Tr);
    // Restricted to the row k1, so this list has no neighbour to offer; k2 can only come from a
    // search in the table.
    TabloAc(sahipsiz, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU=%1").arg(k1));
    TabloAc(kart, tablo, QStringLiteral("BLOGRKODU=%1").arg(k1)); // opened from the list's row
    QObject onceki;
    onceki.setObjectName(QStringLiteral("DataSetPrior1"));
    OncekiSonrakiKayit(&onceki, &sahipsiz, kart, tablo, anahtar);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Şu an ilk kayıttasınız"));
    OncekiSonrakiKayit(&sonraki, &sahipsiz, kart, tablo, anahtar);
    EXPECT_EQ(kart.fieldValue(anahtar).toInt(), k2);
    // Each press goes on from the record the card shows, the list left where it was.
    const int k3 = k2 + 10;
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI) VALUES (%1, 'C')").arg(k3)});
    OncekiSonrakiKayit(&sonraki, &sahipsiz, kart, tablo, anahtar);
    EXPECT_EQ(kart.fieldValue(anahtar).toInt(), k3);
    // The list still stands on k1, so arriving at k2 shows that the step back starts from k3 on
    // the card.
    OncekiSonrakiKayit(&onceki, &sahipsiz, kart, tablo, anahtar);
    EXPECT_EQ(kart.fieldValue(anahtar).toInt(), k2);

    // A card being edited does not move.
    presenter.clear();
    kart.edit();
    // The list is not asked for a neighbour while the card is in Edit; the user gets a message and
    // the open change is kept.
    OncekiSonrakiKayit(&onceki, &liste, kart, tablo, anahtar);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Öncelikle kaydınızı tamamlayınız"));
    EXPECT_EQ(kart.state(), DataSetState::Edit);
    kart.cancel();
}

TEST_F(GenelModul, KayitCogaltLeavesACopyBeingInserted)
{
    const int kod = ogrenciEkle(*modul, QStringLiteral("ZEYNEP"));
    DataSet& ds = modul->Ogrenci_Ds;
    // The listed fields are left out of the copy. Naming the key here is what keeps it null, so
    // that the post draws a new one and does not collide with the original.
    kurs::data::KayitCogalt(ds, {QStringLiteral("BLOGRKODU")});
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("ZEYNEP"));
    EXPECT_TRUE(ds.field(QStringLiteral("BLOGRKODU"))->isNull());
    ds.post();
    EXPECT_NE(ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), kod);
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ADI='ZEYNEP'")).toInt(), 2);
}

TEST_F(GenelModul, ConnectingOpensTheCustomFieldAndTermQueries)
{
    EXPECT_TRUE(modul->OzelGrup_Q.isActive());
    EXPECT_TRUE(modul->OzelAlan_Q.isActive());
    EXPECT_TRUE(modul->Donemi_Q.isActive());
    // The module keeps the absence query as one text with a line break after the last line too;
    // join() puts breaks only between lines, so one more is added for the comparison.
    EXPECT_EQ(modul->DevamsizlikSorgusu,
              modul->Devamsizlik_Ds.sql().join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
    bool sifirlandi = false;
    // A hook of the module that must run when the database closes, along with closing the queries
    // and ending the transaction.
    modul->ResetCustomFields = [&] { sifirlandi = true; };
    modul->Kurs_DB.close();
    EXPECT_TRUE(sifirlandi);
    EXPECT_FALSE(modul->Donemi_Q.isActive());
    EXPECT_FALSE(modul->Kurs_Tr.isActive());
}

TEST_F(GenelModul, CashBoxLockLivesInTheDataSetsOwnTransaction)
{
    ikinci = baglan();
    DataSet& a = modul->KasaTan_Ds;
    // Opened and filled before the second module opens its data set, so that both stand on the
    // same cash box.
    a.open();
    a.append();
    a.setFieldValue(QStringLiteral("KASA_ADI"), QStringLiteral("Merkez"));
    a.post();
    EXPECT_GT(a.field(QStringLiteral("BLKODU"))->asFloat(), 0);

    DataSet& b = ikinci->KasaTan_Ds;
    b.open();
    a.edit();
    // The edit must fail at once with a lock conflict while the first editor has the row; getting
    // through is reported as a failure.
    try {
        b.edit();
        ADD_FAILURE() << "second editor got the row";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isLockConflict());
    }
    a.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Ana kasa"));
    a.post();
    // The post has released the row, so the second editor now gets it; the cancel gives it back.
    EXPECT_NO_THROW(b.edit());
    b.cancel();
}
