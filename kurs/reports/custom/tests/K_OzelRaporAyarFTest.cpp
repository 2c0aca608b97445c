/*
 * Drives a settings dialog that edits "KEY=value" lines, held in a string list and in an ini file.
 * The tests build the dialog over the fixture's list and a path in the kit's folder, set its
 * edits, click its buttons and then compare the list, the file, the dialog's result and what the
 * kit recorded. The dialog works on the caller's own list, so a save shows there as well as on
 * disk. File choices have to be queued on `sunucu` before the click that asks for them.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "kurs/reports/custom/K_OzelRaporAyarF.h"
#include "kurs/reports/custom/tests/OzelRaporTestKit.h"

namespace kurs::reports::custom {
namespace {

using platform::ui::ScriptedDialogPresenter;

// The list is a member and the dialogs are locals of the tests, so the list outlives the dialog
// that writes to it.
class K_OzelRaporAyarFTest : public testing::OzelRaporTest {
  protected:
    // Builds the path only; the file appears when a dialog saves, so its existence tells whether a
    // save took place.
    QString dosya() const { return QDir(kok.path()).filePath(QStringLiteral("OzelRapor.ini")); }
    QStringList ayarlar;
};

TEST_F(K_OzelRaporAyarFTest, StoredValuesShowOverTheDefaults)
{
    // One stored path, one stored number, one key without a value and one key the form has no edit
    // for, which must not disturb the others.
    ayarlar = {QStringLiteral("KUTUK=/x/K.RAP"), QStringLiteral("KUTUKUST=7"), QStringLiteral("SOZLESMESOL="),
               QStringLiteral("BILINMEYEN=1")};
    TK_OzelRaporAyarF f(ayarlar, dosya());
    EXPECT_EQ(f.Edit3->text(), QStringLiteral("/x/K.RAP"));
    EXPECT_EQ(f.Edit5->text(), QStringLiteral("7"));
    EXPECT_EQ(f.Edit12->text(), QStringLiteral("0")); // empty stored value: the default stays
    // Keys with no stored line at all show the default too.
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("SOZLESME.RAP"));
    EXPECT_EQ(f.Edit6->text(), QStringLiteral("OGRLISTE.RAP"));
}

TEST_F(K_OzelRaporAyarFTest, SaveWritesEveryKeyInTheFormsOrder)
{
    TK_OzelRaporAyarF f(ayarlar, dosya());
    // An emptied edit is saved as "SOZLESMEUST=", with the key kept; an empty stored value is what
    // the test above loads as the default.
    f.Edit14->clear();
    // The number is stored as typed, with its decimal comma.
    f.Edit7->setText(QStringLiteral("2,5"));
    f.Button1->click();
    const QStringList beklenen{QStringLiteral("SOZLESME=SOZLESME.RAP"),
                               QStringLiteral("OGRENCIKARTI=OGRENCIKARTI.RAP"),
                               QStringLiteral("SOZLESMESOL=0"),
                               QStringLiteral("SOZLESMEUST="),
                               QStringLiteral("OGRENCIKARTISOL=0"),
                               QStringLiteral("OGRENCIKARTIUST=0"),
                               QStringLiteral("KUTUK=KUTUK.RAP"),
                               QStringLiteral("KUTUKSOL=0"),
                               QStringLiteral("KUTUKUST=0"),
                               QStringLiteral("OGRLISTE=OGRLISTE.RAP"),
                               QStringLiteral("OGRLISTESOL=2,5"),
                               QStringLiteral("OGRLISTEUST=0")};
    EXPECT_EQ(ayarlar, beklenen);
    QFile f2(dosya());
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    // The file is opened without text mode, so the line ends are compared byte for byte: CR LF
    // after each line, the last one included.
    EXPECT_EQ(f2.readAll(), (beklenen.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    EXPECT_EQ(f.result(), platform::ui::mrOk);
}

TEST_F(K_OzelRaporAyarFTest, AFailedSaveSaysSoAndKeepsTheDialogOpen)
{
    ayarlar = {QStringLiteral("KUTUK=K.RAP")};
    // Nothing here creates the folder "yok", so the file cannot be opened for writing.
    const QString yol = QDir(kok.path()).filePath(QStringLiteral("yok/OzelRapor.ini"));
    TK_OzelRaporAyarF f(ayarlar, yol);
    f.Button1->click();
    EXPECT_EQ(f.modalResult(), platform::ui::mrNone);
    // The list must change only once the file is written; otherwise the program would run on
    // settings that are not on disk.
    EXPECT_EQ(ayarlar.join(u'|').toStdString(), "KUTUK=K.RAP");
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().icon, platform::ui::MessageIcon::Error);
    EXPECT_TRUE(sunucu.last().text.contains(yol)) << sunucu.last().text.toStdString();
}

TEST_F(K_OzelRaporAyarFTest, ChooseShowsLayoutsAndMergedLists)
{
    TK_OzelRaporAyarF f(ayarlar, dosya());
    // With no answer queued the chooser returns no file, but the presenter still records the
    // filter it was given.
    f.secButonlari[0]->click(); // left without a choice
    const QString filtre = sunucu.last().text;
    for (const char* ad : {"SOZLESME.rap", "liste.brp", "liste.orb"})
        EXPECT_TRUE(testing::ilkFiltredeGorunur(filtre, QLatin1String(ad)))
            << ad << " " << filtre.toStdString();
}

TEST_F(K_OzelRaporAyarFTest, CancelWritesNothing)
{
    TK_OzelRaporAyarF f(ayarlar, dosya());
    // A changed edit makes the test meaningful: a cancel that saved anyway would leave a file and
    // a filled list.
    f.Edit1->setText(QStringLiteral("X.RAP"));
    f.Button2->click();
    EXPECT_FALSE(QFile::exists(dosya()));
    EXPECT_TRUE(ayarlar.isEmpty());
}

TEST_F(K_OzelRaporAyarFTest, VazgecAndEscCloseTheDialog)
{
    TK_OzelRaporAyarF f(ayarlar, dosya());
    f.show();
    f.Button2->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), platform::ui::mrCancel);

    // Clears the mrCancel left by the button; without this the check after Escape would pass even
    // if the key did nothing.
    f.setResult(platform::ui::mrNone);
    f.show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&f, &esc);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), platform::ui::mrCancel);
    EXPECT_FALSE(QFile::exists(dosya()));
}

TEST_F(K_OzelRaporAyarFTest, EditAndChooseWorkOnTheFileOfTheirTag)
{
    TK_OzelRaporAyarF f(ayarlar, dosya());
    f.Edit2->setText(QStringLiteral("KART.RAP"));
    f.Edit3->setText(QStringLiteral("/y/K.RAP"));
    // The buttons are indexed by file, not by edit number: 1 belongs to Edit2, 2 to Edit3, and
    // below 3 to Edit6.
    f.duzenleButonlari[1]->click();
    f.duzenleButonlari[2]->click();
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Plandeks|");
    // Each start is recorded as "program|argument". A bare name is looked up in the report folder,
    // an absolute path is passed on unchanged.
    EXPECT_EQ(baslatilan,
              (QStringList{program + QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("KART.RAP")),
                           program + QStringLiteral("/y/K.RAP")}));

    const QString secilen = QDir(kok.path()).filePath(QStringLiteral("L.RAP"));
    // The layout is written first because a chosen file has to exist; YOK.RAP below is never
    // written, so choosing it leaves Edit1 as it was.
    reportlayout::writeLayout(secilen, {});
    sunucu.answerFiles({secilen});
    f.secButonlari[3]->click();
    EXPECT_EQ(f.Edit6->text(), secilen);
    sunucu.answerFiles({QDir(kok.path()).filePath(QStringLiteral("YOK.RAP"))});
    f.secButonlari[0]->click();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("SOZLESME.RAP"));
}

} // namespace
} // namespace kurs::reports::custom
