#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/payments/MakbuzYazdirma.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/data/routines/KosulMetinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/ItemPainter.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/listforms/IzgaraMenusu.h"
#include "kurs/mainform/reports/KurulumDosyalari.h"
#include "kurs/help/DisProgramlar.h"
#include "platform/files/IniFile.h"
#include "platform/text/Cp1254.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "kurs/ui/filters/FiltreToplama.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/sheet/SheetFile.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::kurulumDosyalariniKur;
using kurs::reports::custom::kSecimBos;
using kurs::components::TVNRXDBGrid;
using platform::db::testing::ScratchDatabase;
using platform::files::InstallRoot;
using platform::ui::OpenFormRegistry;

namespace {

// The student-and-lesson list as the roll-call print sees it: what it was asked to do.
class SahteYoklamaListesi : public QWidget {
    Q_OBJECT
  public:
    // Calls are kept in the order they arrive, so a test checks the sequence as well as the
    // presence of a call.
    QStringList cagrilar;
    // The main form cannot know this test class, so it can reach the method only by name through
    // Qt's meta-object system. That is why it is invokable, why the class carries Q_OBJECT, and
    // why the moc output is included at the end.
    Q_INVOKABLE bool Button1Click()
    {
        cagrilar << QStringLiteral("Button1Click");
        return true;
    }
    Q_INVOKABLE void YoklamaSatiriniYaz() { cagrilar << QStringLiteral("YoklamaSatiriniYaz"); }
};

// The list dialog and the runner as the user would answer them; what ran is recorded.
struct SecimKaydi {
    QStringList calisanlar;
    QStringList mesajlar;
};

// The form asks its factory for a new selection object, so nothing may be kept in the object
// itself. Results go to a SecimKaydi held by reference, which must outlive the object; the fixture
// owns it.
class KayitliSecim : public kurs::mainform::OzelRaporSecimi {
  public:
    explicit KayitliSecim(SecimKaydi& kayit) : m_kayit(kayit) {}
    // Answers as a user who leaves the list dialog without choosing a report.
    QString sec(kurs::mainform::OzelRaporListesi&) override { return kSecimBos; }
    void mesaj(const QString& metin) override { m_kayit.mesajlar << metin; }
    void calistir(const QString& dosya, bool yazdir) override
    {
        // The mode goes in front of the file name, so one list shows both: printing /x/b.rap gives
        // "yazdir /x/b.rap" and previewing it gives "onizle /x/b.rap".
        m_kayit.calisanlar << (yazdir ? QStringLiteral("yazdir ") : QStringLiteral("onizle ")) + dosya;
    }

  private:
    SecimKaydi& m_kayit;
};

// The main form of a fresh installation, with a list form that has print buttons.
class AnaFormMenuleri : public ::testing::Test {
  protected:
    // The order matters: the folders must exist and the context must be fresh before the main form
    // is built, and the selection factory can be replaced only once the form exists. The list form
    // comes last, so tests find it already open under the name F_OgrenciF.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        kurs::data::resetAppContext();
        ana = std::make_unique<kurs::mainform::TAnaF>(*root, QStringList());
        ana->ozelRaporSecimi = [this] { return std::make_unique<KayitliSecim>(kayit); };
        liste = formAc(QStringLiteral("F_OgrenciF"));
    }
    void TearDown() override
    {
        // Opened forms go first, while the main form still exists, then the main form, then the
        // context. The context is reset here as well as in SetUp because tests write to it, for
        // example to ListeTuru.
        formlar.clear();
        ana.reset();
        kurs::data::resetAppContext();
    }

    // Opens a bare window that counts as an open form through its object name and the registry; it
    // stays hidden until the test shows it. The fixture owns it, so the returned pointer holds
    // until TearDown. The layout is required by dugme, which adds its tool bar to it.
    QWidget* formAc(const QString& ad)
    {
        formlar.push_back(std::make_unique<QWidget>());
        QWidget* form = formlar.back().get();
        form->setObjectName(ad);
        new QVBoxLayout(form);
        OpenFormRegistry::add(form);
        return form;
    }

    // A tool bar of its own for each button, one above the other: every
    // button's left edge is the same.
    QToolButton* dugme(QWidget* form, const QString& ad)
    {
        auto* bar = new QToolBar(form);
        auto* d = new QToolButton(bar);
        d->setObjectName(ad);
        d->setText(ad);
        bar->addWidget(d);
        form->layout()->addWidget(bar);
        return d;
    }

    // Clicks the button and closes the menu it dropped, which leaves the popup remembering that
    // button. The close runs only after click returns, so this relies on the menu being shown
    // without blocking.
    static void ac(QToolButton* d, QMenu* menu)
    {
        d->click();
        menu->close();
    }

    // Declared first so that it is destroyed last: the folder is removed after the members that
    // use it are gone.
    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<kurs::mainform::TAnaF> ana;
    SecimKaydi kayit;
    std::vector<std::unique_ptr<QWidget>> formlar;
    QWidget* liste = nullptr;
};

// The place name is normally form name, underscore, button name, as in
// F_OgrenciF_ToolButtonYazdir. With equal left edges a button cannot be told from the others by
// its horizontal position, so the right place can come only from the button that dropped the menu.
TEST_F(AnaFormMenuleri, PrintPopupActsOnThePlaceOfTheButtonThatDroppedItDown)
{
    QToolButton* yazdir = dugme(liste, QStringLiteral("ToolButtonYazdir"));
    QToolButton* ozelYaz = dugme(liste, QStringLiteral("ToolButtonOzelYaz"));
    QToolButton* tasiyan = dugme(liste, QStringLiteral("ToolButtonBELGE"));
    for (QToolButton* d : {yazdir, ozelYaz})
        kurs::components::YazdirMenusuBagla(d);
    // This button names its place itself, so the result starts with K_OgrenciF although the button
    // sits on F_OgrenciF.
    kurs::components::YazdirMenusuBagla(tasiyan, QStringLiteral("K_OgrenciF_ToolButtonBELGE"));
    liste->show();
    ASSERT_EQ(yazdir->mapTo(liste, QPoint()).x(), ozelYaz->mapTo(liste, QPoint()).x());

    // The second button is pressed before the first, so an answer that merely took the first
    // button on the form would fail in the first round.
    const std::pair<QToolButton*, const char*> durumlar[] = {
        {ozelYaz, "F_OgrenciF_ToolButtonOzelYaz"},
        {yazdir, "F_OgrenciF_ToolButtonYazdir"},
        {tasiyan, "K_OgrenciF_ToolButtonBELGE"},
    };
    for (const auto& [d, yer] : durumlar) {
        ac(d, ana->PopupOzelRapor);
        EXPECT_EQ(ana->YazdirDugmesi(), d);
        EXPECT_EQ(ana->etkinRaporYeri(), QLatin1String(yer));
    }
}

// A button that checks before its popup (the card's receipt) drops the print
// popup itself, for the place it names.
TEST_F(AnaFormMenuleri, AButtonThatChecksFirstDropsThePrintPopupForItsPlace)
{
    QWidget* kart = formAc(QStringLiteral("K_OgrenciF"));
    // A plain push button that is not bound to the menu; the call below passes the button and the
    // place together. No click is involved, so the test checks that the popup is visible and
    // closes it itself.
    auto* makbuz = new QPushButton(kart);
    makbuz->setObjectName(QStringLiteral("ToolButtonMakbuz"));
    kart->show();
    kurs::components::YazdirMenusunuAc(makbuz, QStringLiteral("K_OgrenciF_ToolButtonMakbuz"));
    EXPECT_TRUE(ana->PopupOzelRapor->isVisible());
    ana->PopupOzelRapor->close();
    EXPECT_EQ(ana->YazdirDugmesi(), makbuz);
    EXPECT_EQ(ana->etkinRaporYeri(), QStringLiteral("K_OgrenciF_ToolButtonMakbuz"));
}

// With the student list open the print asks the design's picture size before
// the run: a design that cannot be read is still told once, by the run.
TEST_F(AnaFormMenuleri, ADesignThatCannotBeReadIsToldOnceWithTheStudentListOpen)
{
    QToolButton* yazdir = dugme(liste, QStringLiteral("ToolButtonYazdir"));
    kurs::components::YazdirMenusuBagla(yazdir);
    liste->show();
    // The popup has to be dropped first, because the active place, and with it the path of the
    // design file written below, comes from this button.
    ac(yazdir, ana->PopupOzelRapor);
    const kurs::reports::ReportPlace yer = kurs::reports::reportPlace(*root, ana->etkinRaporYeri());
    QFile tasarim(yer.defaultDesign);
    ASSERT_TRUE(tasarim.open(QIODevice::WriteOnly)) << yer.defaultDesign.toStdString();
    tasarim.write("bozuk tasarım");
    tasarim.close();
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};

    for (QAction* cikis : {ana->OnIzleme1, ana->Yazdir1}) {
        // Cleared in each round, so the expected count of one holds for preview and print
        // separately and not for their sum.
        presenter.clear();
        cikis->trigger();
        const auto kutular = presenter.shown(platform::ui::ScriptedDialogPresenter::Kind::Message);
        ASSERT_EQ(kutular.size(), 1) << cikis->objectName().toStdString();
        EXPECT_TRUE(kutular.front().text.startsWith(yer.defaultDesign + QStringLiteral(" can not be read")))
            << kutular.front().text.toStdString();
    }
}

TEST_F(AnaFormMenuleri, WithTheInvoiceFormOpenOverTheInvoiceListItsPrintButtonIsThePlace)
{
    QWidget* faturaListesi = formAc(QStringLiteral("F_FaturaF"));
    QToolButton* d = dugme(faturaListesi, QStringLiteral("ToolButtonYAZDIR"));
    kurs::components::YazdirMenusuBagla(d);
    faturaListesi->show();
    ac(d, ana->PopupOzelRapor);
    // Qt reports window activation through the event loop, so the events must be processed before
    // the active window can be checked.
    faturaListesi->activateWindow();
    QApplication::processEvents();
    ASSERT_TRUE(faturaListesi->isActiveWindow());
    EXPECT_EQ(ana->etkinRaporYeri(), QStringLiteral("F_FaturaF_ToolButtonYAZDIR"));

    // Opening the invoice form is enough to change the place, though it is not shown, has no
    // button here and dropped no popup. The button last pressed still belongs to the list, yet the
    // answer moves to K_FaturaF_ToolButtonYaz.
    formAc(QStringLiteral("K_FaturaF"));
    EXPECT_EQ(ana->etkinRaporYeri(), QStringLiteral("K_FaturaF_ToolButtonYaz"));
}

TEST_F(AnaFormMenuleri, CustomReportPopupRunsTheListOfTheButtonsFormAndListKind)
{
    QToolButton* ozel = dugme(liste, QStringLiteral("ToolButtonOzelRapor"));
    kurs::components::OzelRaporMenusuBagla(ozel);
    kurs::data::appContext().ListeTuru = QStringLiteral("TELEFON");
    // The file name is built from the form name, the list kind and a fixed ending: F_OgrenciF +
    // TELEFON + OZR.ini. The kind must therefore be set in the context before the popup is used.
    QFile listeDosyasi(kurs::data::IniDizini() + QStringLiteral("F_OgrenciFTELEFONOZR.ini"));
    ASSERT_TRUE(listeDosyasi.open(QIODevice::WriteOnly));
    listeDosyasi.write("a.rap\r\n*/x/b.rap\r\n");
    listeDosyasi.close();

    ac(ozel, ana->PopupONIZLE);
    ana->OzelYazdir1->trigger();
    ana->OzelOnizleme1->trigger();
    EXPECT_EQ(kayit.calisanlar,
              QStringList({QStringLiteral("yazdir /x/b.rap"), QStringLiteral("onizle /x/b.rap")}));
    EXPECT_EQ(kurs::reports::custom::SecilenOzelRapor, QStringLiteral("/x/b.rap"));

    ana->OzelListedenSec1->trigger(); // left with "Vazgeç"
    // Leaving the dialog clears the earlier choice of /x/b.rap and runs nothing, so the record
    // keeps its two entries.
    EXPECT_EQ(kurs::reports::custom::SecilenOzelRapor, kSecimBos);
    EXPECT_EQ(kayit.calisanlar.size(), 2);
}

TEST_F(AnaFormMenuleri, ListDialogLeftWithVazgecStillSavesTheDefaultChosenInIt)
{
    // Replaces the recording selection from SetUp with the program's own, so that the real list
    // dialog opens and the scripted presenter can operate it.
    ana->ozelRaporSecimi = [this] { return kurs::mainform::programinOzelRaporSecimi(ana.get()); };
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    QStringList gorulen;
    QString gorulenSecili;
    // The callback runs while the dialog is open inside RaporSec. What it sees is copied into the
    // captured variables, because the dialog is not available to the checks made afterwards.
    presenter.answerModal([&](QDialog& d) {
        auto& dialog = dynamic_cast<kurs::reports::custom::TK_RaporSecF&>(d);
        for (int i = 0; i < dialog.ListBox1->count(); ++i)
            gorulen << dialog.ListBox1->item(i)->text();
        gorulenSecili = dialog.ListBox1->currentItem() ? dialog.ListBox1->currentItem()->text() : QString();
        dialog.ListBox1->setCurrentRow(0);
        dialog.ListBox1->item(0)->setSelected(true);
        dialog.Button6Click(); // the first one becomes the default
        dialog.BitBtn8Click(); // "Vazgeç"
        return dialog.modalResult();
    });
    // Within this test the name means the path of the list file and hides the fixture's form of
    // the same name.
    const QString liste = dir.filePath(QStringLiteral("Makbuz.ini"));
    QFile f(liste);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("a.rap\r\n*b.rap\r\n");
    f.close();

    ana->RaporSec(liste, false, true);

    EXPECT_EQ(gorulen, QStringList({QStringLiteral("a.rap"), QStringLiteral("b.rap")}));
    EXPECT_EQ(gorulenSecili, QStringLiteral("b.rap"));
    EXPECT_EQ(kurs::reports::custom::SecilenOzelRapor, kSecimBos);
    // The star has moved in the file: "a.rap, *b.rap" became "*a.rap, b.rap". The line order is
    // unchanged, and the save happened although the dialog gave no selection.
    EXPECT_EQ(kurs::reports::readPlaceFile(liste),
              QStringList({QStringLiteral("*a.rap"), QStringLiteral("b.rap")}));
}

// The main form over a main database with rows, as after a login.
class AnaFormVerisi : public AnaFormMenuleri {
  protected:
    // The database is created and the scratch connection let go before TD_Genel connects to it
    // with the same parameters. The base SetUp comes last because it builds the main form, which
    // expects the data module to be there already.
    void SetUp() override
    {
        kurs::data::resetAppContext();
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        genel = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            genel->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        AnaFormMenuleri::SetUp();
    }
    void TearDown() override
    {
        // The main form is taken down before the data module whose data sets it works with.
        AnaFormMenuleri::TearDown();
        genel.reset();
    }

    // Runs the statements over a connection and transaction of its own and commits them together.
    // The commit is needed for the data module's separate connection to see the rows, so tests
    // call this before they open their data sets.
    void calistir(const QStringList& komutlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    // As members, the presenter and its scope exist before SetUp runs, so they cover the main
    // form's construction too. The scope is declared second and is therefore released before the
    // presenter it refers to.
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> genel;
};

TEST_F(AnaFormVerisi, AttendanceReopensOnAFilterValueWithAnApostrophe)
{
    // In SQL a doubled apostrophe stands for one, so the stored name is D'ARCY. Attendance rows 1
    // and 3 belong to that student and row 2 to the other.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'D''ARCY', 'A')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'ALI', 'B')"),
              QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU) VALUES (1, 1)"),
              QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU) VALUES (2, 2)"),
              QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU) VALUES (3, 1)")});
    platform::db::DataSet& ds = genel->Devamsizlik_Ds;
    // Rewinds before reading, so it can be called again after the data set has been reopened with
    // another filter.
    const auto kodlar = [&ds] {
        QList<int> out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldValue(QStringLiteral("BLDEVAMKODU")).toInt();
        return out;
    };

    // The column is upper-cased while the value is typed in lower case with a bare apostrophe; the
    // condition text has to deal with both to match D'ARCY. Descending order then gives 3, 1.
    ana->DevamsizlikDSAC(QStringLiteral("UPPER(OGRENCI.ADI)") +
                             kurs::data::KosulOlustur(QStringLiteral("d'arcy"), 0),
                         QStringLiteral("DEVAMSIZLIK.BLDEVAMKODU DESC"));
    EXPECT_EQ(kodlar(), QList<int>({3, 1}));

    // An empty condition must also drop the previous filter, so the three rows come back in key
    // order.
    ana->DevamsizlikDSAC({}, QStringLiteral("DEVAMSIZLIK.BLDEVAMKODU"));
    EXPECT_EQ(kodlar(), QList<int>({1, 2, 3}));
}

TEST_F(AnaFormVerisi, ComboTakesTheRecordNamesOfOneKind)
{
    calistir(
        {QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1, 'A', 'B')"),
         QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (2, 'X', 'S')"),
         QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (3, 'C', 'B')"),
         QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (4, 'Q', '''')")});
    QComboBox combo;
    // An item left from before, which must be gone after the first fill; the combo is replaced and
    // not appended to.
    combo.addItem(QStringLiteral("eski"));
    // The second kind is a single apostrophe, which would end the SQL text early if it were not
    // escaped. The last kind has no records and must leave the combo empty, with nothing kept from
    // the round before.
    const std::pair<const char*, QStringList> durumlar[] = {
        {"B", {QStringLiteral("A"), QStringLiteral("C")}},
        {"'", {QStringLiteral("Q")}},
        {"Z", {}},
    };
    for (const auto& [tur, beklenen] : durumlar) {
        ana->ComboAktar(&combo, QLatin1String(tur));
        QStringList ogeler;
        for (int i = 0; i < combo.count(); ++i)
            ogeler << combo.itemText(i);
        EXPECT_EQ(ogeler, beklenen) << tur;
    }
}

// Puts a recording opener in place for the life of the object and restores the previous one
// afterwards, also when an assertion leaves the test early. The recorder is a member, so it is
// already built when the constructor body hands out its address.
struct AcicilariKaydet {
    AcicilariKaydet() { onceki = platform::ui::setFileOpener(&kayit); }
    ~AcicilariKaydet() { platform::ui::setFileOpener(onceki); }
    platform::ui::RecordingFileOpener kayit;
    platform::ui::FileOpener* onceki = nullptr;
};

TEST_F(AnaFormVerisi, GridPopupExportsTheVisibleColumnsOfTheGridsRows)
{
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'ALI', 'KAYA')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'VELI', 'DEMIR')")});
    platform::db::DataSet ds{genel->Kurs_Tr};
    ds.setSql(QStringLiteral("SELECT BLOGRKODU, ADI, SOYADI FROM OGRENCI ORDER BY BLOGRKODU"));
    ds.open();
    platform::db::DataSource kaynak{&ds};
    auto* grid = new TVNRXDBGrid(liste);
    grid->setDataSource(&kaynak);
    grid->Columns().Clear();
    // The key column is bound but hidden. The export has to skip it without leaving a gap, which
    // puts ADI in sheet column 1 and SOYADI in column 2.
    grid->Columns().Add(QStringLiteral("BLOGRKODU"), QStringLiteral("Kod"))->setVisible(false);
    grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Ad"));
    grid->Columns().Add(QStringLiteral("SOYADI"), QStringLiteral("Soyad"));
    liste->layout()->addWidget(grid);
    liste->show();
    kurs::components::IzgaraMenusuBagla(grid);
    // Grants whatever permission the popup asks about, so the export does not depend on a
    // logged-in user's rights.
    ana->PopupGRID->yetkiVar = [](const QString&) { return true; };
    AcicilariKaydet acici;

    // Sends the signal Qt emits for a right click, so the popup takes this grid as its component.
    // The menu is closed, but the component must still be known when the export action runs.
    emit grid->customContextMenuRequested(QPoint(5, 5));
    ana->PopupGRID->close();
    ASSERT_EQ(ana->PopupGRID->PopupComponent(), grid);
    ana->PopupGRID->ExceleAktar1->trigger();

    ASSERT_EQ(acici.kayit.requests.size(), 1);
    const auto& istek = acici.kayit.requests.first();
    // A request may carry the workbook as its path or as the last argument of a program, so both
    // forms are accepted.
    const QString dosya = istek.arguments.isEmpty() ? istek.path : istek.arguments.last();
    EXPECT_EQ(QFileInfo(dosya).fileName(), QStringLiteral("Liste.xlsx"));
    // In the run's private folder under the installation's Temp.
    EXPECT_EQ(QFileInfo(QFileInfo(dosya).absolutePath()).absolutePath(),
              QDir(kurs::data::TempDizini()).absolutePath());
    const platform::sheet::Sheet sayfa = platform::sheet::readWorkbook(dosya).sheets.at(0);
    QStringList satirlar;
    // Rows and columns count from 1 here: row 1 holds the column titles and rows 2 and 3 hold the
    // data.
    for (int satir = 1; satir <= 3; ++satir)
        satirlar << sayfa.cell(satir, 1).text + QLatin1Char('|') + sayfa.cell(satir, 2).text;
    EXPECT_EQ(satirlar, QStringList({QStringLiteral("Ad|Soyad"), QStringLiteral("ALI|KAYA"),
                                     QStringLiteral("VELI|DEMIR")}));
    EXPECT_TRUE(sayfa.cell(1, 3).isEmpty()); // the hidden column is not exported
}

// GetParam can answer in two ways, and both are tested: it fills the value text, as for the money
// symbol, or it changes the report component it is given, as for the background picture.
TEST_F(AnaFormVerisi, MoneySymbolComesFromTheSettingsRowAndTheBackgroundPictureIsCleared)
{
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, PARASIMGE) VALUES (1, 'USD')")});
    genel->Ayar_Ds.open();
    kurs::reports::Component etiket(kurs::reports::ComponentClass::QRLabel);
    kurs::reports::Component* item = &etiket;
    QString deger;
    ana->VnRapor->GetParam(item, QStringLiteral("PARABIRIMI"), deger);
    EXPECT_EQ(deger, QStringLiteral("USD"));

    kurs::reports::Component resim(kurs::reports::ComponentClass::QRImage);
    resim.set("Picture.Data", kurs::reports::StreamValue::fromBinary(QByteArray("\x07TBitmapxyz")));
    item = &resim;
    ana->VnRapor->GetParam(item, QStringLiteral("ARKAPLANRESMI"), deger);
    EXPECT_EQ(resim.stored("Picture.Data"), nullptr);
}

// The receipt after a payment: the receipt place's design, printed on the
// printer of the receipt printer's place file, which is the current place
// file only while it prints.
TEST_F(AnaFormVerisi, TheReceiptAfterAPaymentGoesToTheReceiptPrinter)
{
    ASSERT_TRUE(kurulumDosyalariniKur(*root));
    kurs::reports::FakePrinterCatalogue yazicilar;
    yazicilar.names = {QStringLiteral("Ofis"), QString::fromUtf8("Makbuz Yazıcısı")};
    // The current printer is Ofis, so a receipt that ignored the place file would be seen going to
    // the wrong one.
    yazicilar.current = 0;
    kurs::reports::PrinterCatalogue* onceki = kurs::reports::setPrinterCatalogue(&yazicilar);
    // Restores the earlier catalogue on any way out; a failed ASSERT returns from the test at
    // once, and the global pointer would otherwise keep pointing at a dead local object.
    const auto geriKoy = qScopeGuard([onceki] { kurs::reports::setPrinterCatalogue(onceki); });
    kurs::reports::testing::FakePrintSink yazilan;
    kurs::reports::testing::ScopedPrintSink kapsam{yazilan};
    kurs::reports::PlaceSettings makbuzYazicisi;
    makbuzYazicisi.printer = QString::fromUtf8("Makbuz Yazıcısı");
    ASSERT_TRUE(kurs::reports::writePlaceFile(
        root->filePath(InstallRoot::Folder::Ini, QStringLiteral("K_PrgAyarF_ToolButton3.ini")), makbuzYazicisi));
    // The card open with its print values of one payment.
    QWidget* kart = formAc(QStringLiteral("K_OgrenciF"));
    // The print values are given as a child of the card with a fixed object name, and the amounts
    // are texts that are already formatted.
    auto* degerler = new platform::db::MemoryTable(kart);
    degerler->setObjectName(QStringLiteral("Rx_OgrTop"));
    for (const char* alan : {"MAKBUZTARIH", "MAKBUZTUTAR", "TUTARYAZI"})
        degerler->addField(QLatin1String(alan), platform::db::FieldType::String, 50);
    degerler->open();
    degerler->appendRecord({QStringLiteral("10.05.2026"), QStringLiteral("250,50"), QStringLiteral("yazıyla")});

    // A hook the payment code calls, so it must be checked before use: calling an empty
    // std::function throws, and the assertion gives a plain failure instead.
    ASSERT_TRUE(kurs::accounting::TahsilatMakbuzuYazdir);
    kurs::accounting::TahsilatMakbuzuYazdir();
    ASSERT_EQ(yazilan.sent.size(), 1);
    EXPECT_EQ(yazilan.sent[0].printer, QString::fromUtf8("Makbuz Yazıcısı"));
    // Empty again after the print, so later prints do not inherit the receipt printer's place
    // file.
    EXPECT_EQ(ana->YaziciAyarDosyasi(), QString());
}

// After a down payment the card prints its receipt list's default without
// asking; a new installation has that list and its layout, so the receipt of
// the current payment is printed rather than "no default" told.
TEST_F(AnaFormVerisi, ANewInstallationPrintsTheDownPaymentReceipt)
{
    ASSERT_TRUE(kurulumDosyalariniKur(*root));
    kurs::reports::FakePrinterCatalogue yazicilar;
    yazicilar.names = {QStringLiteral("Ofis")};
    yazicilar.current = 0;
    kurs::reports::PrinterCatalogue* onceki = kurs::reports::setPrinterCatalogue(&yazicilar);
    const auto geriKoy = qScopeGuard([onceki] { kurs::reports::setPrinterCatalogue(onceki); });
    kurs::reports::testing::FakePrintSink yazilan;
    kurs::reports::testing::ScopedPrintSink kapsam{yazilan};
    // Both payment rows have the same student, amount and date, and differ in side and kind: row 1
    // is Evrak and row 2 is Nakit. The kind on the printed receipt therefore tells which row was
    // current.
    calistir({QString::fromUtf8("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (7, 'AYŞE', 'YILMAZ')"),
              QString::fromUtf8("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, "
                                "ISLEMTURU, TUTAR, TARIH) VALUES (1, 7, 'KURSIYER', 'Peşinat', '1', 'Evrak', "
                                "500, '2026-12-17')"),
              QString::fromUtf8("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, "
                                "ISLEMTURU, TUTAR, TARIH) VALUES (2, 7, 'KURSIYER', 'Peşinat', '0', 'Nakit', "
                                "500, '2026-12-17')")});
    kurs::data::TabloAc(genel->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 7"));
    kurs::data::TabloAc(genel->Odeme_Ds, QStringLiteral("ODEME"), QStringLiteral("BLCARIKODU = 7"),
                        QStringLiteral("BLODEMEKODU"));
    genel->Odeme_Ds.last(); // the plan leaves the card on the down payment's credit
    formAc(QStringLiteral("K_OgrenciF"));
    // The recording selection would only note the file, so the program's own is needed for the
    // receipt to reach the print sink.
    ana->ozelRaporSecimi = [this] { return kurs::mainform::programinOzelRaporSecimi(ana.get()); };

    ASSERT_TRUE(kurs::students::TK_OgrenciF::OzelRaporYazdir);
    kurs::students::TK_OgrenciF::OzelRaporYazdir(kurs::data::IniDizini() + QStringLiteral("MakbuzOZR.ini"));
    // No message is expected. If one appears its text is reported as a failure, which explains why
    // the count below may be wrong.
    for (const auto& m : presenter.shown(platform::ui::ScriptedDialogPresenter::Kind::Message))
        ADD_FAILURE() << m.text.toStdString();
    ASSERT_EQ(yazilan.sent.size(), 1);
    const QStringList& metinler = yazilan.sent[0].texts;
    EXPECT_TRUE(metinler.contains(QString::fromUtf8("TAHSİLAT MAKBUZU"))) << metinler.join(u'|').toStdString();
    EXPECT_TRUE(metinler.contains(QString::fromUtf8("AYŞE"))) << metinler.join(u'|').toStdString();
    EXPECT_TRUE(metinler.contains(QStringLiteral("Nakit"))) << metinler.join(u'|').toStdString();
}

TEST_F(AnaFormVerisi, RollCallPrintAsksForAGroupAndTheListWritesTheSheetsRow)
{
    SahteYoklamaListesi liste;
    liste.setObjectName(QStringLiteral("F_OgrenciDersF"));
    new QVBoxLayout(&liste);
    auto* baslik = new kurs::components::TVNFormHeader(&liste);
    baslik->SetTitle(QString::fromUtf8("Yoklama Çizelgesi"));
    // This form lives on the stack and not in the fixture's list, so it is registered by hand and
    // removed by hand at the end, before it is destroyed.
    OpenFormRegistry::add(&liste);
    QToolButton* d = dugme(&liste, QStringLiteral("ToolButtonYazdir"));
    kurs::components::YazdirMenusuBagla(d);
    genel->Rx_T.open();
    const std::pair<int, QStringList> durumlar[] = {
        {platform::ui::mrYes, {QStringLiteral("Button1Click"), QStringLiteral("YoklamaSatiriniYaz")}},
        {platform::ui::mrNo, {}}};
    // Yes must call Button1Click first and write the sheet's row second; No must call neither. The
    // answers are queued before the trigger because the action asks its questions while it runs.
    for (const auto& [cevap, beklenen] : durumlar) {
        liste.cagrilar.clear();
        ac(d, ana->PopupOzelRapor);
        presenter.answerMessage(cevap);
        presenter.answerModal([](QDialog& dialog) {
            dialog.reject();
            return int(platform::ui::mrCancel);
        });
        ana->OnIzleme1->trigger();
        EXPECT_EQ(liste.cagrilar, beklenen) << cevap;
    }
    OpenFormRegistry::remove(&liste);
}

TEST_F(AnaFormVerisi, GroupFormQuotaQueryIsReopenedUnderItsWaitPanelForItsPlace)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (0, 'SIFIR')"),
              QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1, 'A1')"),
              QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (2, 'B2')")});
    QWidget* grup = formAc(QStringLiteral("K_GrupF"));
    // The data set gets a name and a parent but no SQL here, so rows can appear in it only if the
    // print supplies the query.
    auto* kontenjan = new platform::db::DataSet(genel->Kurs_Tr);
    kontenjan->setParent(grup);
    kontenjan->setObjectName(QStringLiteral("QKontSinif"));
    // Only ToolButtonYaz opens the quota query: it gives 2 of the 3 inserted rows, while
    // ToolButtonYaz2 leaves the set closed and counts as 0. Closing the set at the start of each
    // round keeps one case from showing the other's rows.
    const std::pair<const char*, int> durumlar[] = {{"ToolButtonYaz2", 0}, {"ToolButtonYaz", 2}};
    for (const auto& [ad, satir] : durumlar) {
        kontenjan->close();
        QToolButton* d = dugme(grup, QLatin1String(ad));
        kurs::components::YazdirMenusuBagla(d);
        ac(d, ana->PopupOzelRapor);
        QString ayarDosyasi;
        bool formKapali = false;
        // Runs while the dialog is up, the only moment at which the place's settings file is in
        // force. The form must be enabled again by then, and after the run the file name must be
        // empty.
        presenter.answerModal([&](QDialog& dialog) {
            ayarDosyasi = ana->YaziciAyarDosyasi();
            formKapali = !grup->isEnabled();
            dialog.reject();
            return int(platform::ui::mrCancel);
        });
        ana->MenuItem1->trigger();
        EXPECT_EQ(QFileInfo(ayarDosyasi).fileName(), QStringLiteral("K_GrupF_%1.ini").arg(QLatin1String(ad)));
        EXPECT_FALSE(formKapali);
        EXPECT_TRUE(grup->isEnabled());
        EXPECT_EQ(ana->YaziciAyarDosyasi(), QString());
        EXPECT_EQ(kontenjan->isActive() ? kontenjan->recordCount() : 0, satir) << ad;
    }
}

TEST_F(AnaFormMenuleri, PrinterOfTheNoteSeriesFormAndTheGroupFormsPanelBeforeThePreview)
{
    // A value no printer index would have, so an untouched variable can be recognised. Without the
    // note series form the callback must leave it alone; with the form open it takes the combo's
    // row, here 2.
    int yazici = -7;
    ana->VnRapor->GetPrinterIndex(yazici);
    EXPECT_EQ(yazici, -7);
    QWidget* senet = formAc(QStringLiteral("K_SeriSenetF"));
    auto* combo = new QComboBox(senet);
    combo->setObjectName(QStringLiteral("ComboBoxYazici"));
    combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    combo->setCurrentIndex(2);
    ana->VnRapor->GetPrinterIndex(yazici);
    EXPECT_EQ(yazici, 2);

    QWidget* grup = formAc(QStringLiteral("K_GrupF"));
    kurs::ui::ShowWaitPanel(grup, {}, QStringLiteral("Rapor ayarlanıyor lütfen bekleyizi."));
    ASSERT_FALSE(grup->isEnabled());
    // The panel disabled the form, and this callback has to enable it again before the preview;
    // otherwise the form would stay locked behind it.
    ana->VnRapor->BeforeReportPrint(nullptr);
    EXPECT_TRUE(grup->isEnabled());
}

// The developer field export shows only while the marker file of the setting
// exists, and writes the grid's fields into the temporary folder under a
// cleaned name, whatever the display name typed.
TEST_F(AnaFormMenuleri, FieldExportFollowsTheMarkerAndStaysInTheTemporaryFolder)
{
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    auto* tablo = new platform::db::MemoryTable(liste);
    for (const char* alan : {"ADI", "SOYADI"})
        tablo->addField(QLatin1String(alan), platform::db::FieldType::String, 20);
    tablo->open();
    platform::db::DataSource kaynak{tablo};
    auto* grid = new TVNRXDBGrid(liste);
    grid->setDataSource(&kaynak);

    // Prepares the menu directly, without a right click. Visibility is worked out at each call, so
    // the test calls it again after each change to the setting or the file.
    ana->PopupGRID->hazirla(grid);
    EXPECT_FALSE(ana->PopupGRID->AlanAktar1->isVisible()); // no marker set
    const QString isaret = dir.filePath(QStringLiteral("gelistirici.isaret"));
    {
        // The block ends the ini object after saving, and the setting holds only the path. The
        // marker file itself does not exist yet, which gives the case between "not set" and
        // "present".
        platform::files::IniFile ini(ana->FSAyar.IniFileName);
        ini.writeString(kurs::help::kDisProgramBolumu, QStringLiteral("GelistiriciIsareti"), isaret);
        ASSERT_TRUE(ini.save());
    }
    ana->PopupGRID->hazirla(grid);
    EXPECT_FALSE(ana->PopupGRID->AlanAktar1->isVisible()); // set, but the file is missing
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. Its existence is what counts, not its content.
    QFile(isaret).open(QIODevice::WriteOnly);
    ana->PopupGRID->hazirla(grid);
    ASSERT_TRUE(ana->PopupGRID->AlanAktar1->isVisible());

    // The four questions take these answers in order. The last one tries to climb out of the
    // folder with "../" and also holds Turkish letters that the file name must keep.
    for (const char* cevap : {"OGRENCI", "Öğrenci", "Ogrenci_Ds", "../../Öğrenci/Liste"})
        presenter.answerInput(QString::fromUtf8(cevap));
    ana->PopupGRID->AlanAktar1->trigger();
    const auto sorular = presenter.shown(platform::ui::ScriptedDialogPresenter::Kind::Input);
    ASSERT_EQ(sorular.size(), 4);
    EXPECT_EQ(sorular[1].text, QStringLiteral("Grup Adı Display"));
    EXPECT_EQ(sorular[3].caption, ana->windowTitle());
    // Slashes and the two leading dots become underscores, while later dots stay:
    // "../../Öğrenci/Liste" turns into "___.._Öğrenci_Liste". With no separator left, the file
    // cannot land in another folder.
    const QString yol = QDir(kurs::data::TempDizini()).filePath(QStringLiteral("___.._Öğrenci_Liste.txt"));
    QFile dosya(yol);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly)) << yol.toStdString();
    // Only the file name is cleaned; the text inside keeps the answer as typed. There is one line
    // per field of the grid, in Windows-1254 with CRLF line ends.
    EXPECT_EQ(platform::text::fromCp1254(dosya.readAll()),
              QStringLiteral("OGRENCI|Öğrenci|Ogrenci_Ds|../../Öğrenci/Liste|ADI||\r\n"
                             "OGRENCI|Öğrenci|Ogrenci_Ds|../../Öğrenci/Liste|SOYADI||\r\n"));
    // Only that file: nothing written above the temporary folder.
    EXPECT_EQ(QDir(kurs::data::TempDizini()).entryList(QDir::Files), QStringList{QFileInfo(yol).fileName()});
    EXPECT_FALSE(QFileInfo::exists(root->root() + QStringLiteral("/Liste.txt")));

    // "Vazgeç" at a question writes nothing.
    QFile::remove(yol);
    // The first question is answered and the second is cancelled by the empty optional. The
    // earlier file was removed above, so an empty folder shows that a half-answered export leaves
    // nothing behind.
    presenter.answerInput(QStringLiteral("G"));
    presenter.answerInput(std::nullopt);
    ana->PopupGRID->AlanAktar1->trigger();
    EXPECT_TRUE(QDir(kurs::data::TempDizini()).entryList(QDir::Files).isEmpty());
}

TEST_F(AnaFormMenuleri, ListFormsKeepTheirDesignAndTheUsersLayoutUnderTheListKind)
{
    kurs::data::appContext().ListeTuru = QStringLiteral("TELEFON");
    auto* grid = new TVNRXDBGrid(liste);
    grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"))->setWidth(80);
    // The first call stores the design under the name ending in _o.agr. The user's own file,
    // without that ending, must not appear until RaporGridKaydet is called.
    ana->RaporGridSakla(grid);
    const QString ini = kurs::data::IniDizini();
    EXPECT_TRUE(QFile::exists(ini + QStringLiteral("F_OgrenciFTELEFON_o.agr")));
    EXPECT_FALSE(QFile::exists(ini + QStringLiteral("F_OgrenciFTELEFON.agr")));

    grid->Columns().Items(0)->setWidth(150);
    ana->RaporGridKaydet(grid);
    // Width 40 is set but not saved. The next call must bring back the saved 150, which differs
    // from both 40 and the design's 80.
    grid->Columns().Items(0)->setWidth(40);
    ana->RaporGridSakla(grid); // the user's layout is loaded again
    EXPECT_EQ(grid->Columns().Items(0)->Width(), 150);
}

// The file database beside it, with one photograph row.
class AnaFormFotografi : public AnaFormVerisi {
  protected:
    void SetUp() override
    {
        // The main database and the form come up first. The file database is then built the same
        // way, with its scratch connection released before TD_Dosya and the insert connect to it.
        AnaFormVerisi::SetUp();
        kurs::data::createFileDatabase(dosyaScratch.db(), dosyaScratch.params());
        dosyaScratch.db().detach();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        const platform::db::ConnectionParams p = dosyaScratch.params();
        kurs::data::ConnectDatabase(
            dosya->Dosya_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        platform::db::Database db;
        db.attach(p);
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(
            QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (1, 'OGRENCI_1', 'a.jpg')"));
        q.execute();
        tr.commit();
    }
    void TearDown() override
    {
        // The file module closes before the base takes down the main form and the main database.
        dosya.reset();
        AnaFormVerisi::TearDown();
    }

    ScratchDatabase dosyaScratch{platform::db::testing::Engine::Embedded, QStringLiteral("DOSYA")};
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
};

TEST_F(AnaFormFotografi, StudentPhotoComesFromTheCardWhileNoStudentListIsOpen)
{
    QWidget* kart = formAc(QStringLiteral("K_OgrenciF"));
    auto* foto = new QLabel(kart);
    foto->setObjectName(QStringLiteral("Image1"));
    // Unequal sides and a plain colour make the picture easy to recognise in the result, by size
    // and by pixel.
    QPixmap kirmizi(4, 3);
    kirmizi.fill(Qt::red);
    kart->show();

    struct Durum {
        const char* kosul; // of the photograph data set
        bool gorunur;
        QSize beklenen; // empty: no picture
    };
    // A picture is expected only when the photograph row exists and the label is visible. The
    // second case has no matching row and the third hides the label; both still have the red
    // pixmap set, so its presence alone is not enough.
    const Durum durumlar[] = {
        {"BAGKODU='OGRENCI_1'", true, QSize(4, 3)},
        {"BAGKODU='OGRENCI_2'", true, QSize(0, 0)},
        {"BAGKODU='OGRENCI_1'", false, QSize(0, 0)},
    };
    for (const Durum& d : durumlar) {
        kurs::data::TabloAc(dosya->Dosya2_Ds, QStringLiteral("DOSYA"), QLatin1String(d.kosul));
        foto->setPixmap(kirmizi); // after the photograph row's own scroll rule has shown it
        foto->setVisible(d.gorunur);
        kurs::reports::Component resim(kurs::reports::ComponentClass::QRImage);
        resim.set("Picture.Data", kurs::reports::StreamValue::fromBinary(QByteArray("\x07TBitmapxyz")));
        kurs::reports::Component* item = &resim;
        QString deger;
        ana->VnRapor->GetParam(item, QStringLiteral("OGRFOTO"), deger);
        const QImage sonuc = kurs::reports::engine::storedPicture(resim.value("Picture.Data").bytes);
        EXPECT_EQ(sonuc.size(), d.beklenen) << d.kosul << " " << d.gorunur;
        // The pixel is read only when a picture is expected, since an empty image has no pixel at
        // 0, 0.
        if (!d.beklenen.isEmpty()) {
            EXPECT_EQ(sonuc.pixelColor(0, 0), QColor(Qt::red));
        }
    }
}

} // namespace

#include "AnaPopupTest.moc"
