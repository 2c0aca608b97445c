#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/invoices/TK_FaturaF.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/SayiYazimi.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/forms/OdakFiltresi.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting {
namespace {

using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

struct TumYetkiler : kurs::data::RightsChecker {
    bool YetkiVarMi(const QString&) override { return true; }
    bool YetkiKontrol(int, const QString&) override { return true; }
};

// The form on a test database, opened from the student card of student 5,
// who has no invoice yet; two
// stock items, automatic invoice numbers; the stock search picks the item
// the test names.
class FaturaFormu : public ::testing::Test {
  protected:
    FaturaFormu() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'Ayşe', 'Kaya')"),
                  U("INSERT INTO STOK (BLKODU, STOKADI, BIRIM_FIYAT, BIRIMI, KDV_ORAN) "
                    "VALUES (1, 'Kitap', 118, 'Adet', 18)"),
                  U("INSERT INTO STOK (BLKODU, STOKADI, BIRIM_FIYAT, BIRIMI, KDV_ORAN) "
                    "VALUES (2, 'Defter', 54, 'Adet', 8)")});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
        kurs::data::OndalikBicimAyarla(2);
        kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 5"));
        kurs::data::TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
        StokAramaGoster = [this](QWidget*) {
            kurs::data::TabloAc(D_Genel->StokAra_Q, QStringLiteral("STOK"),
                                QStringLiteral("BLKODU = ") + QString::number(secilecekKalem));
            return true;
        };
        // Opened from the student card, as the card's "Fatura Bilgileri" does.
        kart = std::make_unique<kurs::data::testing::SahteForm>(kurs::data::kOgrenciKarti);
        form = std::make_unique<TK_FaturaF>();
        form->show();
    }

    void TearDown() override
    {
        form.reset();
        kart.reset();
        StokAramaGoster = nullptr;
        D_Genel = nullptr;
        modul.reset();
        if (onceki)
            kurs::data::setRightsChecker(onceki);
        kurs::data::FaturaTaksitModu = false;
    }

    void calistir(const QStringList& statements) { platform::db::testing::runCommitted(scratch.params(), statements); }
    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }

    void kalemEkle(int kalem)
    {
        secilecekKalem = kalem;
        form->btnStokEkle->click();
    }
    // "KDV Dahil" is the first item, "KDV Hariç" the second.
    void kdvDurumu(const char* deger) { form->DBRadioKDVDrm->chooseItem(QLatin1String(deger) == "1" ? 0 : 1); }

    // The stored lines of the invoice, "item/quantity/subtotal/VAT/total" in key order.
    QStringList saklananSatirlar(qint64 fatura)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        platform::db::DataSet q(tr);
        q.setSql(QStringLiteral("SELECT BLSTKODU, MIKTAR, ARA_TUTAR, KDV_TUTAR, TOPLAM_TUTAR, BLCRKODU, FAT_NO "
                                "FROM FATURAHR WHERE BLFTKODU = %1 ORDER BY BLKODU")
                     .arg(fatura));
        q.open();
        QStringList satirlar;
        for (q.first(); !q.eof(); q.next())
            satirlar << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                            .arg(q.fieldValue(QStringLiteral("BLSTKODU")).toLongLong())
                            .arg(q.fieldValue(QStringLiteral("MIKTAR")).toDouble())
                            .arg(q.fieldValue(QStringLiteral("ARA_TUTAR")).toDouble())
                            .arg(q.fieldValue(QStringLiteral("KDV_TUTAR")).toDouble())
                            .arg(q.fieldValue(QStringLiteral("TOPLAM_TUTAR")).toDouble())
                            .arg(q.fieldValue(QStringLiteral("BLCRKODU")).toLongLong())
                            .arg(q.fieldValue(QStringLiteral("FAT_NO")).toString());
        q.close();
        tr.rollback();
        return satirlar;
    }

    platform::db::testing::ScratchDatabase scratch;
    QTemporaryDir kok;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    TumYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::data::testing::SahteForm> kart;
    std::unique_ptr<TK_FaturaF> form;
    int secilecekKalem = 1;
};

// A new invoice gets two items through "Kalem Ekle" (the first one twice),
// at 18 % and 8 %, in one VAT status, possibly switched before the save; the
// stored lines and the header are what the status the invoice is saved in
// gives: with VAT included 118 holds 18 of VAT, 54 holds 4; with VAT added
// 18 % of 236 rounded up is 42.48 and 8 % of 54 is 4.32.
TEST_F(FaturaFormu, LinesAddedThroughTheFormAreStoredAsTheSavedVatStatusComputesThem)
{
    const struct {
        const char* ilk;
        const char* son;
        const char* kitap;
        const char* defter;
        double toplam;
    } cases[] = {
        {"1", "1", "1/2/200/36/236", "2/1/50/4/54", 290},
        {"0", "0", "1/2/236/42.48/278.48", "2/1/54/4.32/58.32", 336.80},
        {"0", "1", "1/2/200/36/236", "2/1/50/4/54", 290},
        {"1", "0", "1/2/236/42.48/278.48", "2/1/54/4.32/58.32", 336.80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ilk) + "->" + c.son);
        platform::db::DataSet& f = modul->Fatura_Ds;
        form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
        ASSERT_EQ(f.state(), platform::db::DataSetState::Insert);
        kdvDurumu(c.ilk);
        kalemEkle(1);
        kalemEkle(2);
        kalemEkle(1);
        ASSERT_EQ(modul->MFaturaHR.recordCount(), 2) << "the same item twice is one line of 2";
        kdvDurumu(c.son);
        EXPECT_NEAR(form->DBCalcGenelToplam->Field()->asFloat(), c.toplam, 1e-9) << "the totals panel";
        form->BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
        ASSERT_EQ(f.state(), platform::db::DataSetState::Browse) << presenter.last().text.toStdString();
        const qint64 kod = f.field(QStringLiteral("BLFATURAKODU"))->asLargeInt();
        const QString no = f.field(QStringLiteral("FATURANO"))->asString();
        EXPECT_EQ(saklananSatirlar(kod), (QStringList{QLatin1String(c.kitap) + QStringLiteral("/5/") + no,
                                                      QLatin1String(c.defter) + QStringLiteral("/5/") + no}));
        EXPECT_NEAR(deger(QStringLiteral("SELECT TOPLAMTUTAR FROM FATURA WHERE BLFATURAKODU = %1").arg(kod))
                        .toDouble(),
                    c.toplam, 1e-9);
        EXPECT_EQ(deger(QStringLiteral("SELECT KDVDAHIL FROM FATURA WHERE BLFATURAKODU = %1").arg(kod)).toString(),
                  QLatin1String(c.son));
    }
}

// What the form refuses, and how it says it; nothing is stored by a refusal.
TEST_F(FaturaFormu, ActionsWithoutWhatTheyNeedAreRefusedWithTheirMessage)
{
    const struct {
        const char* ad;
        std::function<void(TK_FaturaF&)> eylem;
        QString mesaj;
    } cases[] = {
        {"add a line without an invoice", [](TK_FaturaF& f) { f.btnStokEkle->click(); }, kYeniFaturaOlusturMesaji},
        {"change without a line", [](TK_FaturaF& f) { f.btnStokDegis->click(); }, kDegistirilecekKalemYokMesaji},
        {"delete without a line", [](TK_FaturaF& f) { f.btnStokSil->click(); }, kSilinecekKalemYokMesaji},
    };
    for (const auto& c : cases) {
        const int once = presenter.count(ScriptedDialogPresenter::Kind::Message);
        c.eylem(*form);
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), once + 1) << c.ad;
        EXPECT_EQ(presenter.last().text, c.mesaj) << c.ad;
    }
    // While the header is being edited nothing prints nor is split into instalments.
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
    for (QAbstractButton* b : {static_cast<QAbstractButton*>(form->ToolButtonTaksitlendir),
                               static_cast<QAbstractButton*>(form->ToolButtonYazYeni)}) {
        const int once = presenter.count(ScriptedDialogPresenter::Kind::Message);
        QTest::mouseClick(b, Qt::LeftButton);
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), once + 1) << b->objectName().toStdString();
        EXPECT_EQ(presenter.last().text, kFaturaTamamlaMesaji);
    }
    modul->Fatura_Ds.cancel();
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM FATURAHR")).toInt(), 0);
}

// While the bulk invoices are open, a new line of an item is priced at what
// the chosen student is still to be invoiced, not at the item's price (118);
// a price of 1 or less starts at 1.
TEST_F(FaturaFormu, ALineAddedWhileTheBulkInvoicesAreOpenIsPricedAtTheAmountStillToInvoice)
{
    const struct {
        const char* ad;
        bool topluAcik;
        std::optional<double> kesilecek;
        double fiyat;
    } cases[] = {
        {"no bulk invoices", false, std::nullopt, 118},
        {"bulk invoices, a student chosen", true, 250.5, 250.5},
        {"bulk invoices, a small amount", true, 0.4, 1},
        {"bulk invoices, no student chosen", true, std::nullopt, 118},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        std::unique_ptr<kurs::data::testing::SahteForm> toplu;
        if (c.topluAcik) {
            toplu = std::make_unique<kurs::data::testing::SahteForm>(QStringLiteral("K_TopluFaturaF"));
            toplu->topluOgrenciler = &modul->Ogrenci_Ds;
            toplu->topluKesilmesiGereken = c.kesilecek;
        }
        form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
        kalemEkle(1);
        ASSERT_EQ(modul->MFaturaHR.recordCount(), 1);
        EXPECT_DOUBLE_EQ(modul->MFaturaHR.field(QStringLiteral("BIRIM_FIYAT"))->asFloat(), c.fiyat);
        modul->Fatura_Ds.cancel();
    }
}

// A quantity, then a price, typed on the line and entered as staff do: the
// line is computed once with what was typed, which stays, and is stored so.
TEST_F(FaturaFormu, AQuantityOrPriceTypedOnALineAndEnteredComputesTheLine)
{
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
    kdvDurumu("0");
    kalemEkle(2); // 54 at 8 %
    kurs::forms::odakFiltresiniKur(); // Enter moves on, as in the program
    QApplication::setActiveWindow(form.get());
    const struct {
        QLineEdit* edit;
        const char* yazilan;
        double miktar, fiyat, kdv, toplam;
    } cases[] = {
        {form->DBCalcMiktar, "3", 3, 54, 12.96, 174.96},
        {form->DBCalcBirimFiyat, "60", 3, 60, 14.40, 194.40},
    };
    const platform::db::MemoryTable& t = modul->MFaturaHR;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yazilan);
        c.edit->setFocus(Qt::TabFocusReason);
        c.edit->selectAll();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.yazilan));
        QTest::keyClick(c.edit, Qt::Key_Return);
        QCoreApplication::processEvents(); // the focus moves on once the key is done with
        EXPECT_FALSE(c.edit->hasFocus());
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("MIKTAR"))->asFloat(), c.miktar);
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("BIRIM_FIYAT"))->asFloat(), c.fiyat);
        EXPECT_NEAR(t.field(QStringLiteral("KDV_TUTAR"))->asFloat(), c.kdv, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), c.toplam, 1e-9);
        EXPECT_NEAR(form->DBCalcGenelToplam->Field()->asFloat(), c.toplam, 1e-9) << "the totals panel";
    }
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
    platform::db::DataSet& f = modul->Fatura_Ds;
    ASSERT_EQ(f.state(), platform::db::DataSetState::Browse) << presenter.last().text.toStdString();
    EXPECT_EQ(saklananSatirlar(f.field(QStringLiteral("BLFATURAKODU"))->asLargeInt()),
              QStringList{QStringLiteral("2/3/180/14.4/194.4/5/") + f.field(QStringLiteral("FATURANO"))->asString()});
}

// A kuruş price is typed with the decimal comma or the keypad's decimal key,
// a thousand with the grouping point, and a minus in the quantity is refused
// with a word as the edit is left: the line is computed from what the user
// meant, not from 3.333, from 1,25 or from the digits alone.
TEST_F(FaturaFormu, AKurusPriceIsTypedWithTheCommaAndAMinusIsRefusedWithAWord)
{
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
    kdvDurumu("0");
    kalemEkle(2); // 54 at 8 %
    kurs::forms::odakFiltresiniKur();
    QApplication::setActiveWindow(form.get());
    const struct {
        QLineEdit* edit;
        QList<std::pair<Qt::Key, Qt::KeyboardModifiers>> tuslar;
        double miktar, fiyat, ara, kdv, toplam;
        QString balon;
    } cases[] = {
        {form->DBCalcMiktar, {{Qt::Key_4, {}}, {Qt::Key_5, {}}}, 45, 54, 2430, 194.40, 2624.40, {}},
        // 45 x 33.33 = 1,499.85, 8 % added rounded up: 119.99
        {form->DBCalcBirimFiyat,
         {{Qt::Key_3, {}}, {Qt::Key_3, {}}, {Qt::Key_Comma, {}}, {Qt::Key_3, {}}, {Qt::Key_3, {}}},
         45, 33.33, 1499.85, 119.99, 1619.84, {}},
        // the keypad's decimal key: 45 x 12.5 = 562.50, VAT 45
        {form->DBCalcBirimFiyat,
         {{Qt::Key_1, Qt::KeypadModifier}, {Qt::Key_2, Qt::KeypadModifier}, {Qt::Key_Period, Qt::KeypadModifier},
          {Qt::Key_5, Qt::KeypadModifier}},
         45, 12.5, 562.5, 45, 607.5, {}},
        // the grouping point: 45 x 1,250 = 56,250, VAT 4,500
        {form->DBCalcBirimFiyat,
         {{Qt::Key_1, {}}, {Qt::Key_Period, {}}, {Qt::Key_2, {}}, {Qt::Key_5, {}}, {Qt::Key_0, {}}},
         45, 1250, 56250, 4500, 60750, {}},
        {form->DBCalcBirimFiyat, {{Qt::Key_1, {}}, {Qt::Key_2, {}}, {Qt::Key_Comma, {}}, {Qt::Key_5, {}}},
         45, 12.5, 562.5, 45, 607.5, {}},
        // the minus is refused and said as the edit is left; the line stays as it was
        {form->DBCalcMiktar, {{Qt::Key_Minus, {}}, {Qt::Key_2, {}}}, 45, 12.5, 562.5, 45, 607.5,
         kurs::components::kEksiDegerMesaji},
        // mended, the 2 is taken
        {form->DBCalcMiktar, {{Qt::Key_2, {}}}, 2, 12.5, 25, 2, 27, {}},
    };
    const platform::db::MemoryTable& t = modul->MFaturaHR;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toplam);
        const int balonlar = presenter.count(ScriptedDialogPresenter::Kind::Balloon);
        c.edit->setFocus(Qt::TabFocusReason);
        c.edit->selectAll();
        for (const auto& [tus, degistirici] : c.tuslar)
            QTest::keyClick(c.edit, tus, degistirici);
        QTest::keyClick(c.edit, Qt::Key_Return);
        QCoreApplication::processEvents(); // the focus moves on once the key is done with
        QCoreApplication::processEvents(); // and a refusal is said once it has moved
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("MIKTAR"))->asFloat(), c.miktar);
        EXPECT_DOUBLE_EQ(t.field(QStringLiteral("BIRIM_FIYAT"))->asFloat(), c.fiyat);
        EXPECT_NEAR(t.field(QStringLiteral("ARA_TUTAR"))->asFloat(), c.ara, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("KDV_TUTAR"))->asFloat(), c.kdv, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("TOPLAM_TUTAR"))->asFloat(), c.toplam, 1e-9);
        if (c.balon.isEmpty()) {
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Balloon), balonlar);
        } else {
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Balloon), balonlar + 1);
            EXPECT_EQ(presenter.last().text, c.balon);
        }
    }
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
    platform::db::DataSet& f = modul->Fatura_Ds;
    ASSERT_EQ(f.state(), platform::db::DataSetState::Browse) << presenter.last().text.toStdString();
    EXPECT_EQ(saklananSatirlar(f.field(QStringLiteral("BLFATURAKODU"))->asLargeInt()),
              QStringList{QStringLiteral("2/2/25/2/27/5/") + f.field(QStringLiteral("FATURANO"))->asString()});
}

// A rate takes decimals, as the rate the program works out from a discount
// amount has; one above 100 is refused with a word as the edit is left and
// the line keeps its rate.
TEST_F(FaturaFormu, TheRateEditsTakeDecimalsAndRefuseARateAbove100)
{
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
    kdvDurumu("0");
    kalemEkle(2); // 54 at 8 %
    kurs::forms::odakFiltresiniKur();
    QApplication::setActiveWindow(form.get());
    const platform::db::MemoryTable& t = modul->MFaturaHR;
    const struct {
        QLineEdit* edit;
        const char* yazilan;
        double kdvOrani, iskOrani, iskTutar, kdvTutar;
        QString balon;
    } cases[] = {
        // 54 at 8 % with 12,5 % off, VAT added: 54 - 6.75 = 47.25, VAT 3.78
        {form->DBEditISKORAN, "12,5", 8, 12.5, 6.75, 3.78, {}},
        // at 18 %: VAT on 47.25 is 8.505, 8.51
        {form->DBEditKDVOrani, "18", 18, 12.5, 6.75, 8.51, {}},
        // a rate the program could have written: 54 x 1.1898 % = 0.642..., 0.64 off;
        // VAT on 53.36 is 9.6048, rounded up as every VAT: 9.61
        {form->DBEditISKORAN, "1,1898", 18, 1.1898, 0.64, 9.61, {}},
        {form->DBEditKDVOrani, "185", 18, 1.1898, 0.64, 9.61,
         QStringLiteral("Bu alana 0 ile 100 arasında bir değer giriniz.")},
        {form->DBEditISKORAN, "12,5,3", 18, 1.1898, 0.64, 9.61,
         QStringLiteral("'12,5,3' geçerli bir sayı değil.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yazilan);
        const int balonlar = presenter.count(ScriptedDialogPresenter::Kind::Balloon);
        c.edit->setFocus(Qt::TabFocusReason);
        c.edit->selectAll();
        QTest::keyClicks(c.edit, QString::fromLatin1(c.yazilan));
        QTest::keyClick(c.edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_NEAR(t.field(QStringLiteral("KDV_ORAN"))->asFloat(), c.kdvOrani, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("ISK_ORAN"))->asFloat(), c.iskOrani, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("ISK_TUTAR"))->asFloat(), c.iskTutar, 1e-9);
        EXPECT_NEAR(t.field(QStringLiteral("KDV_TUTAR"))->asFloat(), c.kdvTutar, 1e-9);
        if (c.balon.isEmpty()) {
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Balloon), balonlar)
                << presenter.last().text.toStdString();
        } else {
            ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Balloon), balonlar + 1);
            EXPECT_EQ(presenter.last().text, c.balon);
            EXPECT_EQ(c.edit->text(), QLatin1String(c.yazilan)) << "the text stays to be mended";
        }
    }
    modul->Fatura_Ds.cancel();
}

} // namespace

// With the designs, pressing "Yazdır" drops the main print menu, whose entry
// prints the invoice's design at once: the VAT breakdown of every rate and
// the total in words must be ready by then, not left from an earlier print.
TEST_F(FaturaFormu, PressingYazdirWithTheDesignsReadiesTheBreakdownAndTheWords)
{
    form.reset();
    platform::db::DataSet& ayar = modul->Ayar_Ds;
    ASSERT_TRUE(ayar.isActive() && !ayar.isEmpty());
    ayar.edit();
    ayar.setFieldValue(QStringLiteral("DIZAYN_ARP"), QStringLiteral("1"));
    ayar.post();
    form = std::make_unique<TK_FaturaF>();
    form->show();

    form->BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
    kdvDurumu("1");
    kalemEkle(1);
    kalemEkle(2);
    form->BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
    ASSERT_EQ(modul->Fatura_Ds.state(), platform::db::DataSetState::Browse) << presenter.last().text.toStdString();
    modul->RxFaturaOzel.emptyTable();
    modul->Rx_T.emptyTable();

    QTest::mousePress(form->ToolButtonYaz, Qt::LeftButton);
    QTest::mouseRelease(form->ToolButtonYaz, Qt::LeftButton);
    ASSERT_EQ(modul->RxFaturaOzel.recordCount(), 1);
    // 118 holds 100 and 18 of VAT, 54 holds 50 and 4.
    EXPECT_EQ(modul->RxFaturaOzel.field(QStringLiteral("KDVORANI"))->asString(), QStringLiteral("% 18\r\n% 8"));
    const QStringList kdvler =
        modul->RxFaturaOzel.field(QStringLiteral("HESAPLANANKDV"))->asString().split(QStringLiteral("\r\n"));
    ASSERT_EQ(kdvler.size(), 2);
    EXPECT_TRUE(kdvler[0].startsWith(QStringLiteral("18"))) << kdvler[0].toStdString();
    EXPECT_TRUE(kdvler[1].startsWith(QStringLiteral("4"))) << kdvler[1].toStdString();
    ASSERT_EQ(modul->Rx_T.recordCount(), 1);
    EXPECT_FALSE(modul->Rx_T.field(QStringLiteral("YAZIILE"))->asString().isEmpty());
}


// Invoices read before the form opened (the card's invoice page) print with
// the buyer's name and VAT status once the form shows them.
TEST_F(FaturaFormu, InvoicesReadBeforeTheFormOpenedGetTheirComputedValues)
{
    form.reset();
    calistir({U("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, ADI, SOYADI, KDVDAHIL, TOPLAMTUTAR) "
                "VALUES (40, 5, 'A40', 'Ayşe', 'Kaya', '1', 118)")});
    kurs::data::TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLKRKODU = 5"));
    ASSERT_FALSE(modul->Fatura_Ds.isEmpty());
    // The card's grid shows the row before the form exists.
    EXPECT_EQ(modul->Fatura_Ds.field(QStringLiteral("ADISOYADI"))->asString(), QString());
    form = std::make_unique<TK_FaturaF>();
    form->show();
    EXPECT_EQ(modul->Fatura_Ds.field(QStringLiteral("ADISOYADI"))->asString(), U("Ayşe Kaya"));
    EXPECT_TRUE(modul->Fatura_Ds.field(QStringLiteral("KDVDAHILSTR"))->asBoolean());
}

} // namespace kurs::accounting
