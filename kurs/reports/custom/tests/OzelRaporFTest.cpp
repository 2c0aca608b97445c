/*
 * Takes custom report layouts from a file on disk to laid-out pages, a fake printer, a preview or
 * a message, and checks what comes out. The usual test writes a layout under the temporary
 * installation and hands its name to a TOzelRaporF: RaporYukle leaves pages for Sayfalar, YukleYaz
 * sends them to the print sink, Yukle shows them in the preview. Data tables come from a shared
 * finder that answers from tablolar unless a test replaces it. The finder, the printer catalogue,
 * the form registry and ozelRaporDurumu() outlive a test, so the fixture or the test itself has to
 * put them back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <QFile>
#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "kurs/reports/custom/VarsayilanDuzenler.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "reportlayout/LayoutPaths.h"

namespace kurs::reports::custom {
namespace {

using platform::ui::ScriptedDialogPresenter;
using reportlayout::Band;
using reportlayout::ReportLayout;
using testing::bantAc;
using testing::kalem;

// Adds a student table of three rows to the shared fixture and registers it before each test, so a
// layout that names it can load without further setup.
class OzelRaporFTest : public testing::OzelRaporTest {
  protected:
    // One title band holding one label: the first text of each page names the layout.
    ReportLayout adliDuzen(const QString& ad, const QString& tablo = testing::kOgrenci)
    {
        // The page names the data table and the single label carries the layout's name as its
        // caption. With no detail band opened, the three students still give one page, so each
        // layout loaded adds one entry to ilkMetinler.
        ReportLayout d;
        d.page.dataTable = tablo;
        bantAc(d, Band::Baslik, 40);
        d.items = {kalem(Band::Baslik, reportlayout::FixedText, {}, ad)};
        return d;
    }
    QStringList ilkMetinler(const TOzelRaporF& r)
    {
        // A page without texts gives an empty string instead of being skipped, so the list has one
        // entry per page and comparing it checks the page count along with the order.
        QStringList m;
        for (const engine::DisplayPage& s : r.Sayfalar())
            m.append(s.texts().empty() ? QString() : s.texts().front()->text);
        return m;
    }
    // Owned here, while tablolar keeps a bare pointer to it, so no runner may read the table once
    // the fixture is gone.
    std::unique_ptr<platform::db::MemoryTable> veri = testing::ogrenciler(3);
    void SetUp() override
    {
        OzelRaporTest::SetUp();
        tablolar.insert(testing::kOgrenci, veri.get());
    }
};

TEST_F(OzelRaporFTest, TwoBandsOverTwoHundredRowsPrintToFourPdfPages)
{
    // The student list: a title band of 76 px, a detail band of 19 px, five
    // items. 1123 - 2 * 38 = 1047 px inside the margins: page 1 holds the
    // title and 51 rows (76 + 969), later pages 55 rows (1045); 200 rows are
    // 51 + 55 + 55 + 39: four pages.
    auto rows = testing::ogrenciler(200);
    // Replaces the three-row table under the same key. The hash does not own the new one: rows is
    // declared before the runner and so is destroyed after it.
    tablolar.insert(testing::kOgrenci, rows.get());
    raporYaz(QStringLiteral("OGRLISTE.RAP"), ogrenciListesiDuzeni());
    TOzelRaporF r;
    ASSERT_TRUE(r.RaporYukle(QStringLiteral("OGRLISTE.RAP")));
    const QString pdf = QDir(kok.path()).filePath(QStringLiteral("liste.pdf"));
    ASSERT_TRUE(r.PdfKaydet(pdf));
    EXPECT_EQ(kurs::reports::testing::pdfPageCount(pdf), 4);
    const auto sayfalar = r.Sayfalar();
    ASSERT_EQ(sayfalar.size(), 4u);
    // The last text of the last page has to be the surname of row 200. The page count alone would
    // not show a lost row, since 162 to 216 rows all give four pages.
    EXPECT_EQ(sayfalar[3].texts().back()->text, QStringLiteral("SOYAD200"));
}

TEST_F(OzelRaporFTest, PrintGoesToTheDefaultPrinterUnderTheReportTitle)
{
    raporYaz(QStringLiteral("A.RAP"), adliDuzen(QStringLiteral("A")));
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    FakePrinterCatalogue yazicilar;
    yazicilar.names = {QStringLiteral("Birinci"), QStringLiteral("Varsayilan")};
    // An index into names: 1 is the second entry, so a runner that simply took the first printer
    // would fail the check below.
    yazicilar.current = 1;
    PrinterCatalogue* onceki = setPrinterCatalogue(&yazicilar);
    TOzelRaporF r;
    r.YukleYaz(QStringLiteral("A.RAP"));
    // Put back before the first ASSERT, which could leave the test early with the catalogue still
    // pointing at the local yazicilar.
    setPrinterCatalogue(onceki);
    ASSERT_EQ(yazici.sent.size(), 1);
    EXPECT_EQ(yazici.sent[0].printer, QStringLiteral("Varsayilan"));
    EXPECT_EQ(yazici.sent[0].title, QStringLiteral("Baskı Önizleme"));
    EXPECT_EQ(yazici.sent[0].firstTexts, QStringList{QStringLiteral("A")});
}

// A receipt printed on a computer without a printer is not lost: the user is
// told and offered the preview, which saves a PDF; "No" prints nothing.
TEST_F(OzelRaporFTest, WithoutAPrinterThePrintOffersThePreview)
{
    raporYaz(QStringLiteral("A.RAP"), adliDuzen(QStringLiteral("A")));
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    FakePrinterCatalogue yazicilar; // none installed
    PrinterCatalogue* onceki = setPrinterCatalogue(&yazicilar);
    // The assertions in the loop can return from the test, so a guard restores the catalogue and
    // not a last statement.
    const auto geriKoy = qScopeGuard([onceki] { setPrinterCatalogue(onceki); });
    for (const int cevap : {int(platform::ui::mrYes), int(platform::ui::mrNo)}) {
        SCOPED_TRACE(cevap);
        // Drops what the previous answer left in the presenter, so the counts below are per pass
        // and not running totals.
        sunucu.clear();
        // Stays 0 if no dialog opens and becomes -1 if one opens that is not the preview, so the
        // check at the end tells the three cases apart.
        int sayfa = 0;
        sunucu.answerMessage(cevap);
        // An answer for a modal dialog is queued only for Yes; in the No pass none is expected to
        // open.
        if (cevap == platform::ui::mrYes)
            sunucu.answerModal([&](QDialog& d) {
                auto* onizleme = qobject_cast<preview::TRaporOnizlemeF*>(&d);
                sayfa = onizleme ? onizleme->pageCount() : -1;
                return int(platform::ui::mrCancel);
            });
        TOzelRaporF r;
        r.YukleYaz(QStringLiteral("A.RAP"));
        ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
        EXPECT_EQ(sunucu.shown(ScriptedDialogPresenter::Kind::Message)[0].text,
                  QString::fromUtf8("Bu bilgisayarda yüklü bir yazıcı bulunamadı.\r\nRapor ekranda önizlensin mi? "
                                    "Önizlemeden PDF dosyası olarak kaydedebilirsiniz."));
        EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Modal), cevap == platform::ui::mrYes ? 1 : 0);
        EXPECT_EQ(sayfa, cevap == platform::ui::mrYes ? 1 : 0);
        // Holds for both answers: Yes leads to the preview, which is cancelled here, and not to
        // the printer.
        EXPECT_TRUE(yazici.sent.isEmpty());
    }
}

TEST_F(OzelRaporFTest, PreviewShowsTheReportModallyUnderTheReportTitle)
{
    raporYaz(QStringLiteral("A.RAP"), adliDuzen(QStringLiteral("A")));
    int sayfa = 0;
    QString baslik;
    // Runs while the dialog is up, so its pages and title are copied out here for the checks
    // below. Returning mrCancel ends the preview and lets Yukle return.
    sunucu.answerModal([&](QDialog& d) {
        auto* onizleme = qobject_cast<preview::TRaporOnizlemeF*>(&d);
        sayfa = onizleme ? onizleme->pageCount() : -1;
        baslik = d.windowTitle();
        return int(platform::ui::mrCancel);
    });
    TOzelRaporF r;
    r.Yukle(QStringLiteral("A.RAP"));
    EXPECT_EQ(sayfa, 1);
    EXPECT_TRUE(baslik.contains(QStringLiteral("Baskı Önizleme"))) << baslik.toStdString();
    EXPECT_TRUE(r.Sayfalar().empty()); // the runner closed after the preview
}

TEST_F(OzelRaporFTest, NamesAreFoundByThePathRule)
{
    // Two files of the same name lie in two folders, each with a label telling its folder, so the
    // text on the page shows which one was opened. A bare name and one behind [pf] lead to the
    // report folder; a full path is taken as it stands, although the report folder has a file of
    // that name too.
    const QString klasor = QDir(kok.path()).filePath(QStringLiteral("baska"));
    QDir().mkpath(klasor);
    raporYaz(QStringLiteral("KUTUK.RAP"), adliDuzen(QStringLiteral("raporlar")));
    const QString tamYol = raporYaz(QStringLiteral("KUTUK.RAP"), adliDuzen(QStringLiteral("baska")), klasor);
    const struct {
        QString ad;
        QString beklenen;
    } durumlar[] = {{QStringLiteral("[pf]KUTUK.RAP"), QStringLiteral("raporlar")},
                    {QStringLiteral("KUTUK.RAP"), QStringLiteral("raporlar")},
                    {tamYol, QStringLiteral("baska")}};
    for (const auto& d : durumlar) {
        TOzelRaporF r;
        ASSERT_TRUE(r.RaporYukle(d.ad)) << d.ad.toStdString();
        EXPECT_EQ(ilkMetinler(r), QStringList{d.beklenen}) << d.ad.toStdString();
    }
}

TEST_F(OzelRaporFTest, AMissingFileIsToldAndNothingPrints)
{
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    TOzelRaporF r;
    r.YukleYaz(QStringLiteral("YOK.RAP"));
    EXPECT_TRUE(yazici.sent.isEmpty());
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().text, QStringLiteral("Özel rapor dosyası bulunamadı"));
    EXPECT_FALSE(ozelRaporDurumu().hata); // cleared when the runner closed
}

TEST_F(OzelRaporFTest, AnUnknownDataTableLoadsNothingAndSaysNothing)
{
    // A table can be named by the page, by a band and by an item. Each of the three layouts has
    // the unknown name in just one of these places, so each place is checked by itself.
    ReportLayout sayfasi = adliDuzen(QStringLiteral("x"), QStringLiteral("Personel Bilgileri"));
    ReportLayout alti = adliDuzen(QStringLiteral("x"));
    bantAc(alti, Band::AltDetay, 19);
    alti.band(Band::AltDetay).dataTable = QStringLiteral("Personel Bilgileri");
    ReportLayout kalemi = adliDuzen(QStringLiteral("x"));
    kalemi.items.append(kalem(Band::Baslik, reportlayout::DataField, QStringLiteral("Personel Bilgileri"),
                              QStringLiteral("ADI-Adı")));
    for (const ReportLayout& d : {sayfasi, alti, kalemi}) {
        // Each pass overwrites the same file. The finder answers nullptr for a name that is not in
        // tablolar, and that is what makes the load return false.
        raporYaz(QStringLiteral("P.RAP"), d);
        TOzelRaporF r;
        EXPECT_FALSE(r.RaporYukle(QStringLiteral("P.RAP")));
        EXPECT_TRUE(r.Sayfalar().empty());
    }
    // One count over all three loads: a null answer is refused silently, unlike the exception in
    // the next test, which is told.
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_F(OzelRaporFTest, ALookupThatFailsTellsTheLayoutDoesNotFit)
{
    // This finder throws instead of answering nullptr. The test need not restore it, because
    // TearDown sets the finder that was saved in SetUp.
    setVeriKumesiBulucu(
        [](const QString&) -> platform::db::AbstractDataSet* { throw std::runtime_error("x"); });
    raporYaz(QStringLiteral("A.RAP"), adliDuzen(QStringLiteral("A")));
    TOzelRaporF r;
    EXPECT_FALSE(r.RaporYukle(QStringLiteral("A.RAP")));
    EXPECT_EQ(sunucu.last().text,
              QStringLiteral("Belirtilen rapor dosyası ile üzerinde bulunduğu rapor veya form "
                             "uyumsuz.\nLütfen rapor tasarımınızı kontrol ediniz"));
}

TEST_F(OzelRaporFTest, AShortFileIsToldNotThrown)
{
    QFile f(QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("KISA.RAP")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 11144 zero bytes, written directly and not through raporYaz, which can only write a layout
    // it is given.
    f.write(QByteArray(1592 * 7, '\0'));
    // Closing flushes the buffered bytes, so the runner finds the full length on disk.
    f.close();
    TOzelRaporF r;
    EXPECT_FALSE(r.RaporYukle(QStringLiteral("KISA.RAP")));
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
}

// A page of 1.5e9 points gave a PDF no reader opens and a negative one 41
// pages of the printer's own paper; the designer refuses both, and so must the print.
TEST_F(OzelRaporFTest, PageAndItemSizesTheDesignerRefusesAreToldAndNothingPrints)
{
    const QString tooLarge =
        QStringLiteral("Dosyadaki ölçüler çok büyük.\r\nSayfa ve nesne ölçüleri en fazla 5000 mm olabilir.");
    const QString negative = QStringLiteral("Dosyadaki ölçüler geçersiz.\r\nGenişlik ve yükseklik eksi olamaz; "
                                            "sayfanın eni ve boyu sıfırdan büyük olmalıdır.");
    // Each case spoils one measure of a layout that otherwise prints, so the message can only come
    // from that measure. Widths are in pixels, 96 to the inch: 2,000,000,000 * 72 / 96 gives the
    // 1.5e9 points of the first case.
    const struct {
        const char* name;
        std::function<void(ReportLayout&)> change;
        QString expected;
    } cases[] = {
        {"1.5e9 points wide", [](ReportLayout& d) { d.page.width = 2'000'000'000; }, tooLarge},
        {"negative length", [](ReportLayout& d) { d.page.height = -1123; }, negative},
        {"negative band", [](ReportLayout& d) { d.band(Band::Baslik).height = -40; }, negative},
        {"negative label", [](ReportLayout& d) { d.items[0].height = -17; }, negative},
    };
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    for (const auto& c : cases) {
        ReportLayout d = adliDuzen(QStringLiteral("A"));
        c.change(d);
        raporYaz(QStringLiteral("BOZUK.RAP"), d);
        // The presenter is not cleared between cases, so the count is taken first and the check
        // asks for exactly one more.
        const int once = sunucu.count(ScriptedDialogPresenter::Kind::Message);
        TOzelRaporF r;
        r.YukleYaz(QStringLiteral("BOZUK.RAP"));
        EXPECT_TRUE(yazici.sent.isEmpty()) << c.name;
        ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), once + 1) << c.name;
        EXPECT_EQ(sunucu.last().text, c.expected) << c.name;
        // Loading without printing must refuse the file too. A message added by this second load
        // does not upset the next case, which takes its own starting count.
        EXPECT_FALSE(r.RaporYukle(QStringLiteral("BOZUK.RAP"))) << c.name;
        EXPECT_TRUE(r.Sayfalar().empty()) << c.name;
    }
}

// A top margin of 300 mm printed 43 blank pages of the register; a page a
// pixel high or a font of 2000 points did the same. Each is told, and nothing prints.
TEST_F(OzelRaporFTest, MarginsThatLeaveNoRoomAndFontsNoPageShowsAreToldAndNothingPrints)
{
    const QString margins = QStringLiteral("Rapor yazdırılamadı.\r\nKenar boşlukları sayfada en az 10 mm yazılacak "
                                           "yer bırakmalıdır.");
    const QString fonts =
        QStringLiteral("Rapor yazdırılamadı.\r\nYazı boyu 1 ile 200 punto arasında olmalıdır.");
    // 1134 px is the 300 mm of the first case (300 * 96 / 25.4 = 1133.9, rounded). A page of one
    // pixel, about 0.26 mm, gets the margin message as well, since it cannot leave the 10 mm asked
    // for. The font of 2000 is ten times the largest size allowed.
    const struct {
        const char* name;
        std::function<void(ReportLayout&)> change;
        QString expected;
    } cases[] = {
        {"top margin of 300 mm", [](ReportLayout& d) { d.page.topMargin = 1134; }, margins},
        {"a page one pixel high", [](ReportLayout& d) { d.page.height = 1; }, margins},
        {"a font of 2000 points", [](ReportLayout& d) { d.items[0].fontSize = 2000; }, fonts},
    };
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    for (const auto& c : cases) {
        ReportLayout d = adliDuzen(QStringLiteral("A"));
        c.change(d);
        raporYaz(QStringLiteral("BOS.RAP"), d);
        const int once = sunucu.count(ScriptedDialogPresenter::Kind::Message);
        TOzelRaporF r;
        r.YukleYaz(QStringLiteral("BOS.RAP"));
        EXPECT_TRUE(yazici.sent.isEmpty()) << c.name;
        ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), once + 1) << c.name;
        EXPECT_EQ(sunucu.last().text, c.expected) << c.name;
        EXPECT_TRUE(r.Sayfalar().empty()) << c.name;
    }
}

TEST_F(OzelRaporFTest, AMergedListPrintsItsReportsInLineOrder)
{
    // The reports lie only beside the list and not in the report folder, so their bare names have
    // to be looked up from the list's own folder.
    const QString klasor = QDir(kok.path()).filePath(QStringLiteral("liste"));
    QDir().mkpath(klasor);
    for (const char* ad : {"R1", "R2", "R3", "R4"})
        raporYaz(QString::fromLatin1(ad) + QStringLiteral(".RAP"), adliDuzen(QString::fromLatin1(ad)),
                 klasor);
    // The second list is out of alphabetical order and has an empty line between R2 and R1. That
    // line is passed over without a page or a message, which leaves R4, R2, R1.
    const struct {
        QStringList satirlar;
        QStringList beklenen;
    } durumlar[] = {
        {{QStringLiteral("R1.RAP"), QStringLiteral("R2.RAP"), QStringLiteral("R3.RAP"),
          QStringLiteral("R4.RAP")},
         {QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3"), QStringLiteral("R4")}},
        {{QStringLiteral("R4.RAP"), QStringLiteral("R2.RAP"), {}, QStringLiteral("R1.RAP")},
         {QStringLiteral("R4"), QStringLiteral("R2"), QStringLiteral("R1")}},
        {{QStringLiteral("R2.RAP"), QStringLiteral("R3.RAP")}, {QStringLiteral("R2"), QStringLiteral("R3")}},
    };
    const QString liste = QDir(klasor).filePath(QStringLiteral("BIRLESIK.ORB"));
    for (const auto& d : durumlar) {
        // Rewrites the same file, so the last list of two lines also checks that none of the
        // earlier four remain.
        reportlayout::writeMergedList(liste, d.satirlar);
        TOzelRaporF r;
        ASSERT_TRUE(r.RaporYukle(liste));
        EXPECT_EQ(ilkMetinler(r), d.beklenen);
        // List mode is part of the shared state and has to be off again while the runner is still
        // open, or it would carry over into the next load.
        EXPECT_FALSE(ozelRaporDurumu().listeModu);
    }
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_F(OzelRaporFTest, AMergedListStopsAtAReportThatCannotLoad)
{
    raporYaz(QStringLiteral("R1.RAP"), adliDuzen(QStringLiteral("R1")));
    const QString liste = QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("L.ORB"));
    // The missing report stands between two good ones. Although R1 can be loaded, nothing is sent:
    // a list prints whole or not at all, and the user gets a single message.
    reportlayout::writeMergedList(
        liste, {QStringLiteral("R1.RAP"), QStringLiteral("YOK.RAP"), QStringLiteral("R1.RAP")});
    kurs::reports::testing::FakePrintSink yazici;
    kurs::reports::testing::ScopedPrintSink kur(yazici);
    TOzelRaporF r;
    r.YukleYaz(liste);
    EXPECT_TRUE(yazici.sent.isEmpty());
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
}

TEST_F(OzelRaporFTest, TheOffsetsAreResetForEachNewRunner)
{
    // Set before the runner is made, so only its constructor can bring them back to 0; no layout
    // is loaded here.
    ozelRaporDurumu().solBosluk = 3;
    ozelRaporDurumu().ustBosluk = 4;
    TOzelRaporF r;
    EXPECT_EQ(ozelRaporDurumu().solBosluk, 0);
    EXPECT_EQ(ozelRaporDurumu().ustBosluk, 0);
}

TEST_F(OzelRaporFTest, TheProgramsLookupFollowsTheFormsThatAreOpen)
{
    // Takes away the fixture's finder, so DataSetBul uses the program's own lookup. The expected
    // answers are members of the data module below, compared by address.
    setVeriKumesiBulucu(nullptr);
    kurs::data::TD_Genel g;
    TOzelRaporF r;
    const auto bul = [&r](const char* tablo) { return r.DataSetBul(QString::fromUtf8(tablo)); };
    EXPECT_EQ(bul("Dado Bilgileri"), &g.Ayar_Ds);
    EXPECT_EQ(bul("Fatura Bilgileri"), &g.Fatura_Ds);
    EXPECT_EQ(bul("Öğrenci Bilgileri"), &g.OgrenciAra2_Ds);
    EXPECT_EQ(bul("Cari Hareketler"), &g.OdemeAra_Ds);
    EXPECT_EQ(bul("Özel Değerler"), &g.Rx_T);
    EXPECT_EQ(bul(""), &g.Rx_T);
    // There are two kinds of null: an unknown name is answered silently, while a known table whose
    // form is closed adds a message. The count is therefore checked on both sides of the second
    // call.
    EXPECT_EQ(bul("Personel Bilgileri"), nullptr);
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
    EXPECT_EQ(bul("Cari Bakiye Raporu"), nullptr); // its list is not open
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);

    QWidget kart, liste;
    kart.setObjectName(QStringLiteral("K_OgrenciF"));
    liste.setObjectName(QStringLiteral("F_CariBakiyeF"));
    // The form is their parent, so the lookup can find them below it by object name. Declared
    // after liste, they are destroyed first and leave its child list; in the other order the form
    // would delete objects on the stack.
    platform::db::MemoryTable arama(&liste), altToplam(&liste);
    arama.setObjectName(QStringLiteral("Arama_Q"));
    altToplam.setObjectName(QStringLiteral("AltToplam_Q"));
    platform::ui::OpenFormRegistry::add(&kart);
    platform::ui::OpenFormRegistry::add(&liste);
    // The same names now give other data sets: students move from OgrenciAra2_Ds to Ogrenci_Ds,
    // movements from OdemeAra_Ds to Odeme_Ds, and the special values from Rx_T to a query of the
    // open list.
    EXPECT_EQ(bul("Öğrenci Bilgileri"), &g.Ogrenci_Ds);
    EXPECT_EQ(bul("Cari Hareketler"), &g.Odeme_Ds);
    EXPECT_EQ(bul("Özel Değerler"), &altToplam);
    EXPECT_EQ(bul("Cari Bakiye Raporu"), &arama);
    // The registry is reached through static calls and outlives the test, so both forms are taken
    // out while they still exist.
    platform::ui::OpenFormRegistry::remove(&kart);
    platform::ui::OpenFormRegistry::remove(&liste);
}

// The movement report lists into a query of its own: its custom layout's
// movements are that list while it is open, the card's when the student card
// is opened over it.
TEST_F(OzelRaporFTest, TheMovementsAreTheMovementReportsListWhileItIsOpen)
{
    setVeriKumesiBulucu(nullptr);
    kurs::data::TD_Genel g;
    TOzelRaporF r;
    QWidget rapor, kart;
    rapor.setObjectName(QStringLiteral("F_CariHarRapF"));
    kart.setObjectName(QStringLiteral("K_OgrenciF"));
    auto* icerik = new QObject(&rapor); // the list query lives below the form
    // Two levels below the form, unlike the direct children in the test above, so a search of
    // direct children alone would miss it.
    platform::db::MemoryTable arama(icerik);
    arama.setObjectName(QStringLiteral("QArama"));
    platform::ui::OpenFormRegistry::add(&rapor);
    EXPECT_EQ(r.DataSetBul(QStringLiteral("Cari Hareketler")), &arama);
    EXPECT_EQ(r.DataSetBul(QStringLiteral("Özel Değerler")), &g.Rx_T);
    platform::ui::OpenFormRegistry::add(&kart);
    EXPECT_EQ(r.DataSetBul(QStringLiteral("Cari Hareketler")), &g.Odeme_Ds);
    platform::ui::OpenFormRegistry::remove(&kart);
    platform::ui::OpenFormRegistry::remove(&rapor);
    // With both forms closed the answer is the module's search data set again, so no earlier
    // lookup is remembered.
    EXPECT_EQ(r.DataSetBul(QStringLiteral("Cari Hareketler")), &g.OdemeAra_Ds);
}

TEST(OzelRaporF, AlanBulTakesTheTextBeforeTheFirstHyphen)
{
    // The cut is at the first hyphen, so TEL-Ev-İş gives TEL. A hyphen at the very start still
    // counts and gives an empty name; HATA comes back when there is no hyphen at all.
    const struct {
        QString bilgi;
        QString beklenen;
    } durumlar[] = {{QStringLiteral("ADI-Adı"), QStringLiteral("ADI")},
                    {QStringLiteral("TEL-Ev-İş"), QStringLiteral("TEL")},
                    {QStringLiteral("-Boş"), QString()},
                    {QStringLiteral("ADI"), QStringLiteral("HATA")},
                    {QString(), QStringLiteral("HATA")}};
    for (const auto& d : durumlar)
        EXPECT_EQ(TOzelRaporF::AlanBul(d.bilgi), d.beklenen) << d.bilgi.toStdString();
}

} // namespace
} // namespace kurs::reports::custom
