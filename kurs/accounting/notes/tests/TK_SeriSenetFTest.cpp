/*
 * Runs the note form against a scratch database, a temporary installation folder and a printer
 * list of its own. The fixture sets up the shared state first: application context, installation
 * root, printer catalogue, the data module and an open student card. The tests then show the form,
 * change its memory table and controls as a user would, and look at what comes out: the print
 * table, the stored settings, the movement rows or the pages sent to a printer. The printing test
 * also registers a main form, because the form gets its report service from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "kurs/accounting/notes/SenetAyarDosyasi.h"
#include "kurs/accounting/notes/TK_SeriSenetF.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/engine/DisplayList.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting::notes {
namespace {

using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::files::InstallRoot;

using platform::text::U;

// Student 7 has five instalments, three of them open, and a payment; student
// 8 is the one the search finds.
const char* const kSatirlar[] = {
    "INSERT INTO AYAR (BLAYARKODU, HASSASIYET, PARASIMGE, PARAKUCUKSIMGE, PARAORAN) VALUES (1, 2, 'TL', "
    "'Kr', 1)",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVTEL, EVADRESI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(7, 'Ayşe', 'Yılmaz', '0312 444 55 66', 'Kızılay Mah. Gül Sok. No: 5 Ankara', '0', '0')",
    "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVTEL, EVADRESI, ISLEMLERIBITTI, KAYDISILINDI) VALUES "
    "(8, 'Can', 'Demir', '0232 111 22 33', 'Alsancak İzmir', '0', '0')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(1, 7, 'KURSIYER', 'Taksit', '1', '1', 500, '2009-01-05')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(2, 7, 'KURSIYER', 'Taksit', '1', '1', 500, '2009-02-05')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(3, 7, 'KURSIYER', 'Taksit', '1', '0', 1250.60, '2009-03-05')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(4, 7, 'KURSIYER', 'Taksit', '1', '0', 800, '2009-04-05')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(5, 7, 'KURSIYER', 'Taksit', '1', '0', 950.40, '2009-05-05')",
    "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, VADE) VALUES "
    "(6, 7, 'KURSIYER', 'Nakit', '0', '0', 1000, '2009-01-05')",
};

// Every movement row as another connection sees it, in key order.
const QString kHareketler = QStringLiteral(
    "SELECT LIST(S, ';') FROM (SELECT BLODEMEKODU || '/' || BLCARIKODU || '/' || OZELKODU || '/' || "
    "TUTARTURU "
    "|| '/' || ODEDI || '/' || TUTAR || '/' || VADE || '/' || COALESCE(ACIKLAMA, '') AS S FROM ODEME "
    "ORDER BY BLODEMEKODU)");

// Each test gets a new database, folder and data module, so nothing stored by one test reaches the
// next. The pointers set globally in SetUp lead to members of this object and are therefore taken
// back in TearDown.
class SeriSenetFormu : public ::testing::Test {
  protected:
    SeriSenetFormu() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    // The order matters: the context is reset before it is filled, the folders exist before the
    // root is handed out, and the rows are committed before the data module connects, because it
    // reads them over a connection of its own.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        ASSERT_TRUE(kok.ensureFolders());
        kurs::data::setKurulumKoku(kok);
        yazicilar.names = {QStringLiteral("Lazer"), U("Nokta Vuruşlu"), QStringLiteral("PDF")};
        yazicilar.current = 0;
        // The previous catalogue is kept so that TearDown can put it back; the global pointer
        // would otherwise outlive the yazicilar member it leads to.
        oncekiYazicilar = kurs::reports::setPrinterCatalogue(&yazicilar);
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList komutlar;
        for (const char* s : kSatirlar)
            komutlar << U(s);
        platform::db::testing::runCommitted(scratch.params(), komutlar);
        // The scratch database's own connection is let go before the module opens the same
        // database below.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        // WIN1254 is the Turkish Windows code page, which has the letters such as ş and ı that the
        // student rows contain.
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
        kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU=7"));
        // The card's movement list, by due date and then key. Movements 1 and 6 share a date, so
        // the order is 1, 6, 2, 3, 4, 5 and the first open instalment stands in the fourth row.
        kurs::data::TabloAc(modul->Odeme_Ds, QStringLiteral("ODEME"), QStringLiteral("BLCARIKODU=7"),
                            QStringLiteral("VADE, BLODEMEKODU"));
    }

    void TearDown() override
    {
        kurs::reports::setPrinterCatalogue(oncekiYazicilar);
        // Cleared before the module is destroyed, so the global never points to a module that is
        // gone.
        D_Genel = nullptr;
        modul.reset();
    }

    // The form as the card opens it, shown.
    std::unique_ptr<TK_SeriSenetF> ac()
    {
        auto form = std::make_unique<TK_SeriSenetF>();
        // Showing is what fills the form: FormShow runs on the first show, so a form that is only
        // constructed has no notes yet.
        form->show();
        return form;
    }

    // All movements come back as one text, so a single comparison of before and after covers every
    // row, in the columns that kHareketler joins. Only committed changes can appear in it.
    QString hareketler()
    {
        return platform::db::testing::valueSeen(scratch.params(), kHareketler).toString();
    }

    // The application comes before the card that the fixture holds open.
    QApplication& uygulama = platform::ui::testing::testApplication();
    // Members are built in the order written and destroyed in reverse: the folder must exist
    // before kok takes its path, and the presenter must outlive the scope that installs it.
    QTemporaryDir dizin;
    InstallRoot kok{dizin.path()};
    platform::db::testing::ScratchDatabase scratch;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    kurs::reports::FakePrinterCatalogue yazicilar;
    kurs::reports::PrinterCatalogue* oncekiYazicilar = nullptr;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    // Stands in for the open student card. The form recognises the card by this object name, so a
    // test that renames it closes the card as far as the form can tell.
    kurs::data::testing::SahteForm kart{QStringLiteral("K_OgrenciF")};
};

struct Not {
    int no;
    QDate tarih;
    double miktar;
};

// Copies the notes in table order. The walk leaves the table at its end, so a caller that needs a
// certain row has to move there again.
QList<Not> notlar(platform::db::MemoryTable& t)
{
    QList<Not> l;
    for (t.first(); !t.eof(); t.next())
        l << Not{t.fieldValue(QStringLiteral("KayitNo")).toInt(),
                 t.fieldValue(QStringLiteral("Tarih")).toDate(),
                 t.fieldValue(QStringLiteral("Miktar")).toDouble()};
    return l;
}

TEST_F(SeriSenetFormu, FromTheCardItStartsWithANotePerOpenInstalmentAndTheStudentAsDebtor)
{
    // Kept because the form reads its instalments from the card's own list; moving the cursor
    // there would change the row the user has selected in the card.
    const int cardRow = modul->Odeme_Ds.recNo();
    QWidget anaPencere;
    anaPencere.setWindowTitle(QStringLiteral("Kurs Merkezi - ahmet"));
    // Registered before the form is shown, since FormShow takes the caption from the main form's
    // title.
    platform::ui::OpenFormRegistry::addMainForm(&anaPencere);
    auto form = ac();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Kurs Merkezi - ahmet"));
    const QList<Not> n = notlar(*form->RxMData);
    ASSERT_EQ(n.size(), 3);
    // Movements 3, 4 and 5, the unpaid ones, numbered afresh from 1. The two paid instalments and
    // the cash payment leave no gap in the numbers.
    const Not beklenen[] = {{1, {2009, 3, 5}, 1250.60}, {2, {2009, 4, 5}, 800}, {3, {2009, 5, 5}, 950.40}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(n[i].no, beklenen[i].no);
        EXPECT_EQ(n[i].tarih, beklenen[i].tarih);
        EXPECT_DOUBLE_EQ(n[i].miktar, beklenen[i].miktar);
    }
    EXPECT_EQ(form->EditCRKODU->text(), QStringLiteral("7"));
    EXPECT_EQ(form->EditADI->text(), U("Ayşe"));
    EXPECT_EQ(form->EditSoyadi->text(), U("Yılmaz"));
    EXPECT_EQ(form->EditTelefon->text(), QStringLiteral("0312 444 55 66"));
    EXPECT_EQ(form->Memo1->toPlainText(), U("Kızılay Mah. Gül Sok. No: 5 Ankara"));
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("3"));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(form->CheckBox1->isChecked());
    // The print button's hint names the design that would be printed. No place file exists yet, so
    // it is the shipped one.
    EXPECT_EQ(form->ToolButtonYazdir->toolTip(),
              kok.filePath(InstallRoot::Folder::DefaultDesigns, kSenetDizayni));
    EXPECT_EQ(form->ComboBoxYazici->count(), 3);
    // The card's movement list stays on its row.
    EXPECT_EQ(modul->Odeme_Ds.recNo(), cardRow);
    // It answers the instalment plan and the main form's print under its name.
    EXPECT_EQ(platform::ui::OpenFormRegistry::find<kurs::data::SenetFormu>(kurs::data::kSeriSenetFormu),
              static_cast<kurs::data::SenetFormu*>(form.get()));
    EXPECT_EQ(platform::ui::OpenFormRegistry::findOfType(QStringLiteral("TK_SeriSenetF")), form.get());
}

TEST_F(SeriSenetFormu, WithoutAnOpenCardThereAreNoNotesToStartWith)
{
    // The module's tables are still open on student 7, so this shows that the open card decides,
    // not the data that happens to be loaded.
    kart.setObjectName(QStringLiteral("BaskaForm"));
    auto form = ac();
    EXPECT_EQ(form->RxMData->recordCount(), 0);
    EXPECT_TRUE(form->EditADI->text().isEmpty());
}

TEST_F(SeriSenetFormu, ANewNoteIsNumberedAfterTheOthersAndItsAmountRoundedAtTheMoneyDecimals)
{
    auto form = ac();
    platform::db::MemoryTable& t = *form->RxMData;
    // Amounts are kept with two decimals: 10.006 goes up to 10.01, 10.004 down to 10, and 99.995
    // carries over into 100. A whole amount stays as it is.
    const struct {
        double girilen, saklanan;
    } durumlar[] = {{10.006, 10.01}, {10.004, 10}, {99.995, 100}, {250, 250}};
    // The card's three open instalments are already there, so the added notes get 4 to 7 and the
    // count shown at the end is 7.
    int no = 3;
    for (const auto& d : durumlar) {
        t.append();
        t.setFieldValue(QStringLiteral("Miktar"), d.girilen);
        t.post();
        // Number and amount are read after the post, when the note has passed through the form's
        // handling of a new row.
        EXPECT_EQ(t.fieldValue(QStringLiteral("KayitNo")).toInt(), ++no) << d.girilen;
        EXPECT_DOUBLE_EQ(t.fieldValue(QStringLiteral("Miktar")).toDouble(), d.saklanan) << d.girilen;
    }
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("7"));
}

TEST_F(SeriSenetFormu, SenetAyarlaBuildsAPrintRowPerNoteFromTheNotesAndTheControls)
{
    auto form = ac();
    form->EditVDN->setText(U("Çankaya 1234567890"));
    form->EditKEFIL->setText(U("Mehmet Öz"));
    form->EditALACAKLI->setText(U("Başarı Eğitim Kursu"));
    form->EditMAHKEME->setText(QStringLiteral("Ankara"));
    form->ComboSNTIPI->setCurrentText(QStringLiteral("izin"));
    form->ComboBEDEL->setCurrentText(QStringLiteral("Malen"));
    form->CheckBox1->setChecked(false);
    platform::db::MemoryTable& n = *form->RxMData;
    n.first();
    n.next();
    // The second note is changed and deliberately not posted, as when a user prints with the
    // cursor still in a grid cell.
    n.edit();
    n.setFieldValue(QStringLiteral("Kurus"), 50);
    n.setFieldValue(QStringLiteral("Aciklama"), QStringLiteral("Nisan taksiti"));
    // Left being edited: printing posts it.

    // As the main form asks before a custom print.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "SenetAyarla"));
    platform::db::MemoryTable& t = *form->Senet_T;
    ASSERT_EQ(t.recordCount(), 3);
    const struct {
        int no;
        const char* vade;
        const char* tutari;
        const char* yaziIle;
        const char* kurus;
        const char* kurusYazi;
        const char* aciklama;
    } beklenen[] = {
        {1, "5 Mart 2009", "#1.251TL#", "Bin ikiyüzellibir . TL ", "-----", "", ""},
        {2, "5 Nisan 2009", "#800TL#", "Sekizyüz . TL ", "50", "Elli . Kr", "Nisan taksiti"},
        {3, "5 Mayıs 2009", "#950TL#", "Dokuzyüzelli . TL ", "-----", "", ""},
    };
    t.first();
    for (const auto& b : beklenen) {
        // Reads a field of the current print row as text; the loop moves the row on at its end, in
        // step with the expected notes.
        const auto metin = [&t](const char* alan) { return t.field(QLatin1String(alan))->asString(); };
        EXPECT_EQ(t.fieldValue(QStringLiteral("NO")).toInt(), b.no);
        EXPECT_EQ(metin("VADE_YAZI"), U(b.vade)) << b.no;
        // Each amount is rounded by itself: 1250.60 goes up to 1.251 and 950.40 down to 950.
        EXPECT_EQ(metin("TUTARI"), U(b.tutari)) << b.no;
        EXPECT_EQ(metin("YAZI_ILE"), U(b.yaziIle)) << b.no;
        EXPECT_EQ(metin("KURUS"), U(b.kurus)) << b.no;
        // Trimmed because the sub-unit words end in a space, "Elli . Kr ", and only the wording
        // matters here.
        EXPECT_EQ(metin("YAZI_ILE2").trimmed(), U(b.kurusYazi)) << b.no;
        EXPECT_EQ(metin("ACIKLAMA"), U(b.aciklama)) << b.no;
        // From here on the values come from the controls, not from the note, so they are the same
        // in every row. EMRUHAVALE and ODEME_TIPI were not touched and carry their default "m".
        EXPECT_EQ(metin("CARIKODU"), QStringLiteral("7"));
        EXPECT_EQ(metin("ADI_SOYADI"), U("Ayşe Yılmaz"));
        EXPECT_EQ(metin("ADRESI"), U("Kızılay Mah. Gül Sok. No: 5 Ankara"));
        EXPECT_EQ(metin("VERGI_DR"), U("Çankaya 1234567890"));
        EXPECT_EQ(metin("KEFIL"), U("Mehmet Öz"));
        EXPECT_EQ(metin("PARA_BIRIMI"), QStringLiteral("TL"));
        EXPECT_EQ(metin("SENET_TURU"), QStringLiteral("izin"));
        EXPECT_EQ(metin("ALACAKLI"), U("Başarı Eğitim Kursu"));
        EXPECT_EQ(metin("EMRUHAVALE"), QStringLiteral("m"));
        EXPECT_EQ(metin("ODEME_TIPI"), QStringLiteral("m"));
        EXPECT_EQ(metin("BEDEL_TURU"), QStringLiteral("Malen"));
        EXPECT_EQ(metin("MAHKEME"), QStringLiteral("Ankara"));
        t.next();
    }
    // With decimals shown the money format prints them.
    form->CheckBox1->setChecked(true);
    // A second build has to replace the first one's rows: three notes must give three rows again,
    // not six.
    form->SenetAyarla();
    ASSERT_EQ(t.recordCount(), 3);
    // The loop above left the table past its last row.
    t.first();
    EXPECT_EQ(t.field(QStringLiteral("TUTARI"))->asString(), QStringLiteral("#1.250,60TL#"));
    EXPECT_EQ(t.field(QStringLiteral("YAZI_ILE"))->asString(), U("Bin ikiyüzelli . TL Altmış . Kr"));
}

TEST_F(SeriSenetFormu, ChangingDeletingAndAddingNotesAndPrintingLeaveEveryMovementRowAsItWas)
{
    const QString once = hareketler();
    // Guards the comparison at the end: had the query returned nothing, two empty texts would be
    // equal and prove nothing. The amount is given as 1250.6 so that it matches with or without a
    // trailing zero.
    ASSERT_TRUE(once.contains(QStringLiteral("/Taksit/1/0/1250.6"))) << once.toStdString();
    auto form = ac();
    platform::db::MemoryTable& n = *form->RxMData;
    n.first();
    n.edit();
    n.setFieldValue(QStringLiteral("Miktar"), 99);
    n.setFieldValue(QStringLiteral("Tarih"), QDate(2010, 1, 1));
    n.setFieldValue(QStringLiteral("Aciklama"), QStringLiteral("elle"));
    n.post();
    n.next();
    n.deleteRecord();
    n.append();
    n.setFieldValue(QStringLiteral("Miktar"), 10);
    n.post();
    form->SenetAyarla();
    // Closed through its button, so that whatever the form does on closing is covered by the
    // comparison too.
    form->ToolButtonKapat->click();
    EXPECT_EQ(hareketler(), once);
    // An edit left pending in the card's list would not show in the committed rows, so its state
    // and its six rows are checked as well.
    EXPECT_EQ(modul->Odeme_Ds.state(), platform::db::DataSetState::Browse);
    EXPECT_EQ(modul->Odeme_Ds.recordCount(), 6);
}

TEST_F(SeriSenetFormu, F5InTheDebtorCodeSearchesAStudentAndTheChosenOneBecomesTheDebtor)
{
    auto form = ac();
    // The answer is queued before the key is sent, because the search runs modally inside the
    // key's handling. It does what a user would: search for "Can", choose the row found and leave
    // with OK. The cast holds only while the search form is the dialog that opens.
    presenter.answerModal([](QDialog& d) {
        auto& arama = static_cast<kurs::students::TA_OgrenciAraF&>(d);
        arama.FormShow();
        arama.EditArama->setText(QStringLiteral("Can"));
        arama.DFWAOLButton1Click();
        arama.Sec();
        return platform::ui::mrOk;
    });
    // The key goes to the edit itself instead of calling EditCRKODUBtnClick, so the path from the
    // key to the search is tested as well.
    QKeyEvent f5(QEvent::KeyPress, Qt::Key_F5, Qt::NoModifier);
    QCoreApplication::sendEvent(form->EditCRKODU, &f5);
    // Exactly one dialog: F5 must not be handled twice, for instance by the edit and again by the
    // form.
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 1);
    EXPECT_EQ(form->EditCRKODU->text(), QStringLiteral("8"));
    EXPECT_EQ(form->EditADI->text(), QStringLiteral("Can"));
    EXPECT_EQ(form->EditSoyadi->text(), QStringLiteral("Demir"));
    EXPECT_EQ(form->EditTelefon->text(), QStringLiteral("0232 111 22 33"));
    EXPECT_EQ(form->Memo1->toPlainText(), U("Alsancak İzmir"));

    // Left without a choice, the debtor stays.
    presenter.answerModal([](QDialog&) { return platform::ui::mrCancel; });
    form->EditCRKODUBtnClick();
    EXPECT_EQ(form->EditADI->text(), QStringLiteral("Can"));
}

// The inner block destroys the first form, so what the second one shows can only come from the
// settings file.
TEST_F(SeriSenetFormu, TheWordingChoicesCreditorCourtAndPrinterAreKeptForTheNextTime)
{
    {
        auto form = ac();
        EXPECT_EQ(form->secimler(), SenetSecimleri{});
        // All four choices are set away from their defaults, and the printer to the second entry
        // while the first is current, so a value that was not stored cannot pass for one that was.
        form->ComboSNTIPI->setCurrentText(QStringLiteral(" "));
        form->ComboEMRU->setCurrentText(QStringLiteral("miz"));
        form->ComboODEME->setCurrentText(QStringLiteral("miz"));
        form->ComboBEDEL->setCurrentText(QStringLiteral("Malen"));
        form->EditALACAKLI->setText(U("Işık Kurs"));
        form->EditMAHKEME->setText(U("İzmir"));
        form->ComboBoxYazici->setCurrentIndex(1);
        form->ToolButtonKapat->click();
    }
    EXPECT_TRUE(QFile::exists(kok.filePath(InstallRoot::Folder::Ini, kSenetAyarDosyasi)));
    auto form = ac();
    const SenetSecimleri saklanan{QStringLiteral(" "),   U("Işık Kurs"),          QStringLiteral("miz"),
                                  QStringLiteral("miz"), QStringLiteral("Malen"), U("İzmir")};
    EXPECT_EQ(form->secimler(), saklanan);
    EXPECT_EQ(form->ComboBoxYazici->currentIndex(), 1);
    // "Varsayılan Ayarlar" puts the four choices back and leaves the texts.
    form->BtnVarsayilan->click();
    // Built from the defaults with the two texts carried over, which is the state the button has
    // to leave: creditor and court are typed by the user and stay.
    SenetSecimleri varsayilan;
    varsayilan.alacakli = U("Işık Kurs");
    varsayilan.mahkeme = U("İzmir");
    EXPECT_EQ(form->secimler(), varsayilan);
}

// The report service of a main form, answering "SENET" as the main form does.
struct AnaForm {
    QObject pencere;
    kurs::reports::TVnRapor* servis = kurs::reports::newReportService(&pencere);
    AnaForm()
    {
        platform::ui::OpenFormRegistry::addMainForm(&pencere);
        // The print table is found in two steps, the form by its class name and the table by its
        // object name, so Senet_T must keep that name. For another key, or without the form, ds
        // stays as it was passed in.
        servis->OnGetDataSet = [](QObject*, const QString& anahtar, platform::db::AbstractDataSet*& ds) {
            QObject* senet = platform::ui::OpenFormRegistry::findOfType(QStringLiteral("TK_SeriSenetF"));
            if (anahtar == QLatin1String("SENET") && senet)
                ds = senet->findChild<platform::db::AbstractDataSet*>(QStringLiteral("Senet_T"));
        };
    }
    // The destructor's body runs before the members go, so the window leaves the registry while it
    // still exists.
    ~AnaForm() { platform::ui::OpenFormRegistry::remove(&pencere); }
};

// A printer that keeps every text of every page it is sent.
class KaydedenYazici : public kurs::reports::output::PrintSink {
  public:
    QList<QStringList> sayfalar;
    QString yazici;
    // Keeps one list of texts per page, so a test can tell on which page a text was printed, and
    // reports success.
    kurs::reports::output::PrintResult print(const kurs::reports::output::PrintJob& is) override
    {
        yazici = is.printerName;
        for (const kurs::reports::engine::DisplayPage& sayfa : *is.pages) {
            QStringList metinler;
            for (const kurs::reports::engine::DisplayItem* m : sayfa.texts())
                metinler << m->text;
            sayfalar << metinler;
        }
        return {true, {}};
    }
    // Raw jobs are refused, so a print that took this way would leave no pages behind and fail the
    // test.
    kurs::reports::output::PrintResult printRaw(const kurs::reports::output::RawPrintJob&) override
    {
        return {false, {}};
    }
};

// The text of a PDF file as pdftotext reads it; empty without the tool.
QString pdfMetni(const QString& dosya)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {dosya, QStringLiteral("-")});
    // False when the program could not be started as well as when it takes longer than a minute.
    // Either way the result is empty and the caller leaves out its text checks.
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(SeriSenetFormu, ANewInstallationPrintsTheNotesWithTheirAmountsInFiguresAndWords)
{
    // SetUp creates only the folders; the shipped designs have to be written into them before
    // "Yazdır" has anything to print.
    ASSERT_TRUE(kurs::reports::defaults::varsayilanDizaynlariKur(kok));
    // Declared before the form, so the report service is registered when the form looks for it and
    // goes away after the form.
    AnaForm ana;
    auto form = ac();
    form->CheckBox1->setChecked(false);
    // A fourth note, because three fill a page: only with it does the print need a second one.
    form->RxMData->append();
    form->RxMData->setFieldValue(QStringLiteral("Tarih"), QDate(2009, 6, 5));
    form->RxMData->setFieldValue(QStringLiteral("Miktar"), 2500);
    form->RxMData->post();
    // Each note's own texts, from the requirement's wording and the note's values.
    const QStringList herNotta{U("İş bu emre muharrer senedim"),
                               U("mahkemelerinin selahiyetini şimdiden kabul eylerim."), U("Ayşe Yılmaz"),
                               QStringLiteral("-----")};
    const QList<QStringList> notlar{
        {QStringLiteral("#1.251TL#"), U("Bin ikiyüzellibir . TL"), QStringLiteral("5 Mart 2009")},
        {QStringLiteral("#800TL#"), U("Sekizyüz . TL"), QStringLiteral("5 Nisan 2009")},
        {QStringLiteral("#950TL#"), U("Dokuzyüzelli . TL"), U("5 Mayıs 2009")},
        {QStringLiteral("#2.500TL#"), U("İkibin beşyüz . TL"), QStringLiteral("5 Haziran 2009")},
    };

    // "Yazdır" prints the shipped design, three notes a page.
    KaydedenYazici yazici;
    {
        // Prints go to yazici only while this scope lasts; the PDF part below runs without it.
        kurs::reports::testing::ScopedPrintSink kapsam{yazici};
        form->Yazdir1->trigger();
    }
    ASSERT_EQ(yazici.sayfalar.size(), 2);
    // The pages are joined because the counts below cover the whole print. The trimming takes off
    // the space at the end of the amounts in words.
    QStringList metinler = yazici.sayfalar[0] + yazici.sayfalar[1];
    for (QString& m : metinler)
        m = m.trimmed();
    // The due date stands in the note's head and in its wording.
    for (const QStringList& not_ : notlar)
        for (const QString& parca : not_)
            EXPECT_EQ(metinler.count(parca), parca.contains(QStringLiteral("2009")) ? 2 : 1)
                << parca.toStdString();
    // Whole texts are counted, so 4 means once per note. The dashes appear in each because none of
    // the four has a sub-unit amount.
    for (const QString& parca : herNotta)
        EXPECT_EQ(metinler.count(parca), 4) << parca.toStdString();
    // The third note closes the first page and the fourth opens the second, so notes are neither
    // split nor reordered.
    EXPECT_TRUE(yazici.sayfalar[0].contains(QStringLiteral("#950TL#")));
    EXPECT_TRUE(yazici.sayfalar[1].contains(QStringLiteral("#2.500TL#")));

    // The same notes into a PDF file.
    const QString pdf = dizin.filePath(QStringLiteral("senet.pdf"));
    ana.servis->OutputFile = pdf;
    // The service is called directly here, past the form's print menu, so the print table has to
    // be built by hand first.
    form->SenetAyarla();
    ana.servis->SaveReportAsPdf(TK_SeriSenetF::senetDizayni());
    EXPECT_EQ(kurs::reports::testing::pdfPageCount(pdf), 2);
    // Its text where the machine has pdftotext to read it.
    if (const QString metin = pdfMetni(pdf); !metin.isEmpty()) {
        // In the PDF only the presence of each text is checked, since it comes back as one running
        // text and not as separate items.
        for (const QStringList& not_ : notlar)
            for (const QString& parca : not_)
                EXPECT_TRUE(metin.contains(parca)) << parca.toStdString() << "\n" << metin.toStdString();
    }
}

// A design the place file names as its default is printed instead; its
// description is no part of its file name.
TEST_F(SeriSenetFormu, ThePlaceFilesDefaultDesignIsTakenWithoutItsDescription)
{
    EXPECT_EQ(TK_SeriSenetF::senetDizayni(),
              kok.filePath(InstallRoot::Folder::DefaultDesigns, kSenetDizayni));
    // Only the path is made up, the design is not written: the place file's entry is returned
    // without the file having to exist.
    const QString secilen = kok.filePath(InstallRoot::Folder::Reports, QStringLiteral("Benim Senedim.arp"));
    QFile yer(kok.filePath(InstallRoot::Folder::Ini, kSenetYeri));
    ASSERT_TRUE(yer.open(QIODevice::WriteOnly));
    // The "[def]" mark makes this entry the default. The path runs up to the "|", the description
    // follows it, and the lines below hold the entry's printer and copies; only the path may come
    // back.
    yer.write(("[def]" + secilen + U("|Kendi senedimiz\r\n[*]PRINTER=\r\n[*]COPY=1\r\n")).toUtf8());
    yer.close();
    EXPECT_EQ(TK_SeriSenetF::senetDizayni(), secilen);
}

} // namespace
} // namespace kurs::accounting::notes
