/*
 * Drives the report dialog through its own widgets and checks the place file it loads and saves.
 * Row 0 of the list is the shipped default and the design lines of the file follow in order, so
 * row n shows the n-th design line. In settings mode Button5 writes the list, printer and copies
 * back; in choose mode the dialog hands out the selected row's file instead. A scripted presenter
 * supplies the answers to file, input and modal dialogs, so they have to be queued before the
 * click or call that needs them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTreeWidget>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/RaporSecF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "ReportTestKit.h"

using kurs::reports::TRaporSecF;
using kurs::reports::testing::ReportFixture;
using platform::ui::mrCancel;
using platform::ui::mrOk;
using platform::ui::ScopedDialogPresenter;
using platform::ui::ScriptedDialogPresenter;

namespace {

const QString kDefault = QStringLiteral("/kurs/DefDizayn/Makbuz.arp");
// The bytes are in code page 1254, where \xd6 is Ö, \xf0 is ğ and \xfd is ı. The third design has
// no bar, hence no description, and the second carries the default mark, so with the shipped
// default in front it is row 2.
const QByteArray kPlace = "C:\\Kurs\\Raporlar\\Makbuz2.arp|\xd6\xf0renci makbuzu\r\n"
                          "[def]C:\\Kurs\\Raporlar\\Kay\xfdt.arp|Kay\xfdt\r\n"
                          "/kurs/Raporlar/Bos.arp\r\n"
                          "[*]RAPORSECENEKLERINIGOSTER\r\n"
                          "[*]PRINTER=Epson LX-300\r\n"
                          "[*]COPY=2\r\n";

// Each test opens its dialog as a local object, so the dialog is gone before the fixture's service
// and presenter are destroyed. The static helpers turn the list into plain values that can be
// compared in one line.
class RaporSecF : public ::testing::Test {
  protected:
    std::unique_ptr<TRaporSecF> open(const QString& placeFile,
                                     TRaporSecF::Mode mode = TRaporSecF::Mode::Settings)
    {
        return std::make_unique<TRaporSecF>(fx.service, placeFile, kDefault, mode);
    }
    static QStringList column(const TRaporSecF& f, int c)
    {
        QStringList texts;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            texts << f.ListView1->topLevelItem(i)->text(c);
        return texts;
    }
    static QList<int> checkedRows(const TRaporSecF& f)
    {
        QList<int> rows;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            if (f.ListView1->topLevelItem(i)->checkState(0) == Qt::Checked)
                rows << i;
        return rows;
    }
    static int selectedRow(const TRaporSecF& f)
    {
        const QList<QTreeWidgetItem*> selected = f.ListView1->selectedItems();
        // -1 means that no row is selected, which differs from row 0, the shipped default.
        return selected.isEmpty() ? -1 : f.ListView1->indexOfTopLevelItem(selected.first());
    }
    static void select(TRaporSecF& f, int row)
    {
        f.ListView1->setCurrentItem(f.ListView1->topLevelItem(row));
    }

    ReportFixture fx;
    ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to: members are destroyed in reverse order, so the
    // scope ends while the presenter still exists.
    ScopedDialogPresenter presenterScope{presenter};
};

} // namespace

TEST_F(RaporSecF, SettingsModeShowsThePlaceFile)
{
    auto f = open(fx.placeFile(kPlace));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Dado Kurs Otomasyonu"));
    EXPECT_EQ(f->VNFormHeader1->Title(), QStringLiteral("Rapor Ayarlari"));
    EXPECT_EQ(f->Panel1->text(), QStringLiteral("Eklenmis Raporlar"));
    EXPECT_FALSE(f->Panel2->isHidden());
    EXPECT_TRUE(f->ButtonRaporSec->isHidden());
    EXPECT_EQ(f->ListView1->headerItem()->text(0), QStringLiteral("Aciklama"));
    EXPECT_EQ(f->ListView1->headerItem()->text(1), QStringLiteral("Rapor Dosyasi"));
    EXPECT_EQ(f->ListView1->columnWidth(0), 200);
    EXPECT_EQ(f->ListView1->columnWidth(1), 320);
    EXPECT_EQ(f->ListView1->editTriggers(), QAbstractItemView::NoEditTriggers);

    EXPECT_EQ(column(*f, 0), (QStringList{"Varsayilan", QString::fromUtf8("Öğrenci makbuzu"),
                                          QString::fromUtf8("Kayıt"), ""}));
    EXPECT_EQ(column(*f, 1),
              (QStringList{kDefault, "C:\\Kurs\\Raporlar\\Makbuz2.arp",
                           QString::fromUtf8("C:\\Kurs\\Raporlar\\Kayıt.arp"), "/kurs/Raporlar/Bos.arp"}));
    // The row marked as default is both checked and selected. The two are separate states: the
    // check says what gets saved as default, the selection says which row the buttons act on.
    EXPECT_EQ(checkedRows(*f), QList<int>{2});
    EXPECT_EQ(selectedRow(*f), 2);
    EXPECT_TRUE(f->CheckBoxGoster->isChecked());
    EXPECT_EQ(f->ComboBoxPrinters->currentText(), QStringLiteral("Epson LX-300"));
    EXPECT_EQ(f->RxSpinEditKopya->value(), 2);
    QStringList printers;
    for (int i = 0; i < f->ComboBoxPrinters->count(); ++i)
        printers << f->ComboBoxPrinters->itemText(i);
    EXPECT_EQ(printers, fx.printers.names);
}

TEST_F(RaporSecF, AMissingPlaceFileShowsOnlyTheShippedDefault)
{
    auto f = open(fx.missingPlaceFile());
    EXPECT_EQ(column(*f, 1), QStringList{kDefault});
    // With no design marked in a file, the check falls to row 0. The printer stays empty and the
    // copies start at 1.
    EXPECT_EQ(checkedRows(*f), QList<int>{0});
    EXPECT_EQ(selectedRow(*f), 0);
    EXPECT_FALSE(f->CheckBoxGoster->isChecked());
    EXPECT_EQ(f->ComboBoxPrinters->currentText(), QString());
    EXPECT_EQ(f->RxSpinEditKopya->value(), 1);
}

TEST_F(RaporSecF, OneRowStaysChecked)
{
    // Two hand-made "[def]" lines: both load checked, the rule is not applied while loading.
    auto f = open(fx.placeFile("[def]B.arp|Bir\r\n[def]C.arp|Iki\r\nD.arp|Uc\r\n"));
    EXPECT_EQ(checkedRows(*f), (QList<int>{1, 2}));

    // Checking a row clears the others, so this one step takes the checks from rows 1 and 2 to row
    // 3 alone.
    f->ListView1->topLevelItem(3)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(checkedRows(*f), QList<int>{3});
    // The box is set again at once, so the list is not left without a default. The default moves
    // by checking another row.
    f->ListView1->topLevelItem(3)->setCheckState(0, Qt::Unchecked); // the checked row's box
    EXPECT_EQ(checkedRows(*f), QList<int>{3});
    f->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(checkedRows(*f), QList<int>{0});
}

TEST_F(RaporSecF, ListButtonsAddRemoveDescribeAndDesign)
{
    // The file is really created, because the dialog drops a chosen path that does not exist.
    const QString eklenen = fx.file(QStringLiteral("Raporlar/Yeni.arp"));
    auto f = open(fx.placeFile("[def]B.arp|Bir\r\n"));

    presenter.answerFiles({fx.root.root() + QStringLiteral("/Raporlar/Yok.arp")});
    f->Button1->click(); // a file that does not exist is ignored
    presenter.answerFiles({eklenen});
    f->Button1->click();
    const auto files = presenter.shown(ScriptedDialogPresenter::Kind::Files);
    // Both clicks opened the file box, though the first one added no row.
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0].inputText, fx.root.root() + QStringLiteral("/Raporlar")) << "the installation's reports";
    EXPECT_EQ(column(*f, 1), (QStringList{kDefault, "B.arp", eklenen}));
    // An added design starts without a description; Button4 is what gives it one.
    EXPECT_EQ(column(*f, 0).last(), QString());
    EXPECT_EQ(checkedRows(*f), QList<int>{1}); // adding does not touch the checks

    select(*f, 2);
    presenter.answerInput(QString::fromUtf8("Yeni düzen"));
    f->Button4->click();
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Dado Kurs Otomasyonu"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Aciklama"));
    EXPECT_EQ(column(*f, 0)[2], QString::fromUtf8("Yeni düzen"));
    select(*f, 0);
    // The count below stays at 1, which shows that the dialog returns before asking and does not
    // just discard the answer.
    f->Button4->click(); // row 0 keeps its caption, no input is shown
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Input), 1);

    f->Button3->click(); // row 0 may be designed
    select(*f, 1);
    f->Button3->click();
    f->Button7->click();
    // Three designer calls in click order: row 0, row 1, and Button7, which passes an empty name
    // whatever row is selected. The relative B.arp arrives below the installation root because the
    // service resolves it; the dialog passes the name on as it is listed.
    EXPECT_EQ(fx.engine.designed,
              (QStringList{kDefault, fx.root.root() + QStringLiteral("/B.arp"), QString()}));

    select(*f, 0);
    // Row 0 does not come from the place file, so it can be neither removed nor described.
    f->Button2->click(); // row 0 stays
    EXPECT_EQ(f->ListView1->topLevelItemCount(), 3);
    select(*f, 1);
    f->Button2->click();
    EXPECT_EQ(column(*f, 1), (QStringList{kDefault, eklenen}));
}

TEST_F(RaporSecF, SaveWritesThePlaceFileAsTheRuleSays)
{
    const QString placeFile =
        fx.placeFile("[def]B.arp\r\nC.arp|Iki\r\n[*]PRINTER=Kanon iP100\r\n[*]COPY=3\r\n");
    auto f = open(placeFile);
    EXPECT_EQ(f->ComboBoxPrinters->currentText(), QStringLiteral("Kanon iP100")); // no longer installed
    // Moving the check to row 0 takes the mark off B.arp. Row 0 has no line of its own in the
    // file, so the shipped default is saved as the absence of any [def] mark.
    f->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f->CheckBoxGoster->setChecked(true);
    // One step takes the 3 copies that were loaded to the 4 expected in the file.
    f->RxSpinEditKopya->stepUp();
    f->Button5->click();
    EXPECT_EQ(f->result(), mrOk);
    // B.arp was read without a bar and is written with one, since a design line is saved with its
    // bar even when the description is empty.
    EXPECT_EQ(ReportFixture::read(placeFile), QByteArray("B.arp|\r\n"
                                                         "C.arp|Iki\r\n"
                                                         "[*]RAPORSECENEKLERINIGOSTER\r\n"
                                                         "[*]PRINTER=Kanon iP100\r\n"
                                                         "[*]COPY=4\r\n"));
    QString report;
    fx.service.ResolveReport(placeFile, kDefault, report, true);
    EXPECT_EQ(report, kDefault); // row 0 checked: the shipped default
    // The saved printer is not among the installed ones, so the lookup falls back to the current
    // printer. The name itself stays in the file.
    EXPECT_EQ(fx.service.PrinterIndexFromIni(placeFile), fx.printers.current);
}

TEST_F(RaporSecF, SavingUnchangedSettingsGivesBackTheSameBytes)
{
    const QString placeFile = fx.placeFile(kPlace);
    auto f = open(placeFile);
    f->Button5->click();
    // The bar added to Bos.arp is the one difference; order, marks, code page and settings lines
    // come back unchanged.
    EXPECT_EQ(ReportFixture::read(placeFile),
              QByteArray(kPlace).replace("/kurs/Raporlar/Bos.arp\r\n", "/kurs/Raporlar/Bos.arp|\r\n"));
}

TEST_F(RaporSecF, APlaceFileThatCannotBeWrittenKeepsTheDialogOpen)
{
    // This is a regular file used below as if it were a folder, so the place file's folder cannot
    // be created.
    const QString blocker = fx.file(QStringLiteral("Data/Ini/Dosya"));
    auto f = open(blocker + QStringLiteral("/K_OgrenciF_X.ini"));
    EXPECT_THROW(f->Button5->click(), std::runtime_error);
    // The exception leaves the click before the dialog is accepted, so the result is still 0 and
    // the user's entries are not lost.
    EXPECT_EQ(f->result(), 0);
}

TEST_F(RaporSecF, ClosingWritesNothing)
{
    const QString placeFile = fx.placeFile("[def]B.arp|Bir\r\n");
    auto f = open(placeFile);
    // A pending change is needed here: saving it would drop the [def] mark, so the unchanged bytes
    // below prove that Escape wrote nothing.
    f->ListView1->topLevelItem(0)->setCheckState(0, Qt::Checked);
    f->show();
    QTest::keyClick(f.get(), Qt::Key_Escape);
    EXPECT_EQ(f->result(), mrCancel);
    EXPECT_EQ(ReportFixture::read(placeFile), QByteArray("[def]B.arp|Bir\r\n"));
}

TEST_F(RaporSecF, ChooseModeReturnsTheSelectedRowsDesign)
{
    const QString placeFile = fx.placeFile(kPlace);
    {
        auto f = open(placeFile, TRaporSecF::Mode::Choose);
        EXPECT_EQ(f->VNFormHeader1->Title(), QStringLiteral("Rapor Seciniz"));
        EXPECT_TRUE(f->Panel2->isHidden());
        EXPECT_FALSE(f->ButtonRaporSec->isHidden());
        EXPECT_TRUE(f->ButtonRaporSec->isDefault());
        f->show();
        // The key goes to the list and still closes the dialog with mrOk. Row 2 is already
        // selected after loading, so no click is needed first.
        QTest::keyClick(f->ListView1, Qt::Key_Return); // Enter at once: the place's default row
        EXPECT_EQ(f->result(), mrOk);
        EXPECT_EQ(f->SecilenRapor(), QString::fromUtf8("C:\\Kurs\\Raporlar\\Kayıt.arp"));
    }
    {
        auto f = open(placeFile, TRaporSecF::Mode::Choose);
        // Loading selects a row, so the selection has to be cleared by hand to reach this case.
        f->ListView1->clearSelection();
        f->ButtonRaporSec->click(); // no row selected: nothing happens
        EXPECT_EQ(f->result(), 0);
        EXPECT_EQ(f->SecilenRapor(), QString());
        select(*f, 3);
        f->ButtonRaporSec->click();
        EXPECT_EQ(f->SecilenRapor(), QStringLiteral("/kurs/Raporlar/Bos.arp"));
    }
    {
        auto f = open(placeFile, TRaporSecF::Mode::Choose);
        f->show();
        QTest::keyClick(f.get(), Qt::Key_Escape);
        EXPECT_EQ(f->result(), mrCancel);
        // After a cancel the chosen file is empty although row 2 was selected, so a caller cannot
        // take the selection for a choice.
        EXPECT_EQ(f->SecilenRapor(), QString());
    }
}

TEST_F(RaporSecF, TheServiceShowsTheDialogInSettingsMode)
{
    const QString placeFile = fx.placeFile("B.arp|Bir\r\n");
    // The script runs while ChooseReports is showing its dialog and has to be set before that
    // call. The cast relies on the dialog being a TRaporSecF; the class name is compared after the
    // call returns.
    presenter.answerModal([](QDialog& d) {
        auto& f = static_cast<TRaporSecF&>(d);
        EXPECT_EQ(f.VNFormHeader1->Title(), QStringLiteral("Rapor Ayarlari"));
        f.ListView1->topLevelItem(1)->setCheckState(0, Qt::Checked);
        f.ComboBoxPrinters->setCurrentIndex(0);
        f.Button5->click();
        return f.result();
    });
    fx.service.ChooseReports(placeFile, kDefault);
    EXPECT_EQ(presenter.last().className, QStringLiteral("kurs::reports::TRaporSecF"));
    // Index 0 of the box is HP LaserJet. The printer and copies lines are added although the file
    // had none, while the choice line is left out because its box is not checked.
    EXPECT_EQ(ReportFixture::read(placeFile),
              QByteArray("[def]B.arp|Bir\r\n[*]PRINTER=HP LaserJet\r\n[*]COPY=1\r\n"));
    EXPECT_EQ(fx.service.PrinterIndexFromIni(placeFile), 0);
}

TEST_F(RaporSecF, PicturesOfBothModes)
{
    const QString placeFile = fx.placeFile(kPlace);
    // The folder comes from a macro set by the build. The pictures are checked for being non-null
    // and saved, but not compared with anything, so a changed layout does not fail here.
    const QString folder = QStringLiteral(KURS_REPORTS_PICTURE_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const auto mode : {TRaporSecF::Mode::Settings, TRaporSecF::Mode::Choose}) {
        auto f = open(placeFile, mode);
        f->show();
        const QImage picture = f->grab().toImage();
        EXPECT_FALSE(picture.isNull());
        const QString name = mode == TRaporSecF::Mode::Settings ? QStringLiteral("RaporSecF_Ayarlar.png")
                                                                : QStringLiteral("RaporSecF_Sec.png");
        EXPECT_TRUE(picture.save(folder + QLatin1Char('/') + name));
    }
}

namespace {

// Any service that answers the dialog's three questions will do; the dialog
// asks nothing else of the one that opens it.
class KayitliRaporListesiHizmeti : public kurs::reports::RaporListesiHizmeti {
  public:
    QString raporListesiBasligi() const override { return QStringLiteral("Deneme Dershanesi"); }
    QString raporKlasoru() const override { return QStringLiteral("/kurulum/Raporlar"); }
    // Records the name exactly as the dialog passes it, with no path resolved, so the test sees
    // the dialog's own output.
    void DesignReport(const QString& designFile) override { tasarlananlar << designFile; }
    QStringList tasarlananlar;
};

} // namespace

TEST_F(RaporSecF, TheDialogAsksOnlyItsListServiceForTitleFolderAndDesigner)
{
    KayitliRaporListesiHizmeti hizmet;
    TRaporSecF f(hizmet, fx.placeFile("[def]B.arp|Bir\r\n"), kDefault, TRaporSecF::Mode::Settings);
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Deneme Dershanesi"));

    // An empty answer means that no file was chosen; what counts is the folder in which the box
    // was opened.
    presenter.answerFiles({});
    QTest::mouseClick(f.Button1, Qt::LeftButton);
    const auto files = presenter.shown(ScriptedDialogPresenter::Kind::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files[0].inputText, QStringLiteral("/kurulum/Raporlar"));

    select(f, 1);
    QTest::mouseClick(f.Button3, Qt::LeftButton);
    QTest::mouseClick(f.Button7, Qt::LeftButton);
    // B.arp arrives without a folder, so a service that needs a full path has to build it itself.
    EXPECT_EQ(hizmet.tasarlananlar, (QStringList{QStringLiteral("B.arp"), QString()}));
}
