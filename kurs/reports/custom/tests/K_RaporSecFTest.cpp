/*
 * Drives a dialog that keeps a list of report files, one of which may be the default, marked by a
 * leading "*" in the stored lines. The tests fill it through ListeyiDoldur, select rows, click
 * buttons and read the outcome from the list box, from KaydedilecekSatirlar and from
 * SecilenOzelRapor. That last one lives outside the dialog and tells how it was closed: a file
 * name, "Tamam" or "BOŞ". Messages and started programs are read from the kit's records.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "kurs/reports/custom/K_RaporSecF.h"
#include "kurs/reports/custom/tests/OzelRaporTestKit.h"
#include "reportlayout/LayoutPaths.h"

namespace kurs::reports::custom {
namespace {

using platform::ui::ScriptedDialogPresenter;

class K_RaporSecFTest : public testing::OzelRaporTest {
  protected:
    // Copies the row texts in display order, so a comparison checks order as well as content.
    QStringList liste(const TK_RaporSecF& f) const
    {
        QStringList m;
        for (int i = 0; i < f.ListBox1->count(); ++i)
            m.append(f.ListBox1->item(i)->text());
        return m;
    }
    // Selects the row whose whole text matches. The ASSERT only leaves this helper, so after a
    // missing row the calling test goes on with its old selection.
    void sec(TK_RaporSecF& f, const QString& dosya)
    {
        const auto bulunan = f.ListBox1->findItems(dosya, Qt::MatchExactly);
        ASSERT_FALSE(bulunan.isEmpty());
        f.ListBox1->setCurrentItem(bulunan.front());
    }
    // Writes an empty layout into the report folder, so that the file exists when the dialog is
    // given its absolute path.
    QString dosya(const QString& ad)
    {
        const QString yol = QDir(kurs::data::RaporDizini()).filePath(ad);
        reportlayout::writeLayout(yol, {});
        return yol;
    }
    QString program() const { return QCoreApplication::applicationDirPath() + QStringLiteral("/Plandeks"); }
};

TEST_F(K_RaporSecFTest, TheDefaultIsTakenFromTheMarkAndPutBack)
{
    // The mark is taken off the row and its name goes to Edit1. A lone "*" names no file: it gives
    // no row and no default, the same as a list without a mark.
    const struct {
        QStringList satirlar;
        QStringList listede;
        QString varsayilan;
    } durumlar[] = {
        {{QStringLiteral("A.RAP"), QStringLiteral("*B.RAP"), QStringLiteral("C.RAP")},
         {QStringLiteral("A.RAP"), QStringLiteral("B.RAP"), QStringLiteral("C.RAP")},
         QStringLiteral("B.RAP")},
        {{QStringLiteral("A.RAP"), QStringLiteral("*")}, {QStringLiteral("A.RAP")}, QString()},
        {{QStringLiteral("A.RAP")}, {QStringLiteral("A.RAP")}, QString()},
    };
    for (const auto& d : durumlar) {
        TK_RaporSecF f;
        f.ListeyiDoldur(d.satirlar);
        EXPECT_EQ(liste(f), d.listede);
        EXPECT_EQ(f.Edit1->text(), d.varsayilan);
    }
    TK_RaporSecF f;
    f.ListeyiDoldur({QStringLiteral("*A.RAP"), QStringLiteral("B.RAP")});
    // The mark moves with the new default: "*A.RAP", "B.RAP" come back as "A.RAP", "*B.RAP", with
    // the rows in their old order.
    sec(f, QStringLiteral("B.RAP"));
    f.Button6->click();
    f.BitBtn7->click();
    EXPECT_EQ(SecilenOzelRapor, QStringLiteral("Tamam"));
    EXPECT_EQ(f.KaydedilecekSatirlar(), (QStringList{QStringLiteral("A.RAP"), QStringLiteral("*B.RAP")}));
}

TEST_F(K_RaporSecFTest, TheResultTellsHowTheDialogClosed)
{
    TK_RaporSecF yazdir;
    yazdir.ListeyiDoldur({QStringLiteral("A.RAP"), QStringLiteral("B.RAP")});
    yazdir.BitBtn5->click(); // nothing selected: nothing happens
    EXPECT_EQ(SecilenOzelRapor, QString());
    sec(yazdir, QStringLiteral("B.RAP"));
    yazdir.BitBtn5->click();
    EXPECT_EQ(SecilenOzelRapor, QStringLiteral("B.RAP"));
    EXPECT_EQ(yazdir.result(), platform::ui::mrOk);

    // Escape leaves the word "BOŞ", not an empty string, so a caller can tell a cancelled dialog
    // from one where nothing has been chosen yet.
    TK_RaporSecF vazgec;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&vazgec, &esc);
    EXPECT_EQ(SecilenOzelRapor, QStringLiteral("BOŞ"));
}

TEST_F(K_RaporSecFTest, AddingAMergedListAddsItsReportsOnce)
{
    const QString a = dosya(QStringLiteral("A.RAP"));
    const QString listeDosyasi = QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("L.orb"));
    // The merged list names its reports without a folder, and they are added to the rows in just
    // that form.
    reportlayout::writeMergedList(listeDosyasi, {QStringLiteral("A.RAP"), QStringLiteral("B.RAP")});
    const QString yok = QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("YOK.RAP"));
    TK_RaporSecF f;
    f.ListeyiDoldur({QStringLiteral("B.RAP")});
    sunucu.answerFiles({a, listeDosyasi, yok});
    f.BitBtn1->click();
    // Duplicates are found by text. B.RAP from the merged list is already there and is skipped,
    // while its A.RAP is added although the same file already stands there under its absolute
    // path.
    EXPECT_EQ(liste(f), (QStringList{QStringLiteral("B.RAP"), a, listeDosyasi, QStringLiteral("A.RAP")}));
    // The one message is for YOK.RAP, which was never written; the files chosen along with it are
    // still added.
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    sunucu.answerFiles({listeDosyasi, a});
    f.BitBtn1->click();
    // Choosing the same files again adds nothing, neither the files themselves nor the reports
    // inside the merged list.
    EXPECT_EQ(liste(f).size(), 4);
}

TEST_F(K_RaporSecFTest, AddShowsLayoutsAndMergedLists)
{
    TK_RaporSecF f;
    f.BitBtn1->click(); // left without a choice
    const QString filtre = sunucu.last().text;
    for (const char* ad : {"A.rap", "L.brp", "L.orb"})
        EXPECT_TRUE(testing::ilkFiltredeGorunur(filtre, QLatin1String(ad)))
            << ad << " " << filtre.toStdString();
    EXPECT_EQ(f.ListBox1->count(), 0);
}

TEST_F(K_RaporSecFTest, RemoveActsOnTheSelectionOnly)
{
    TK_RaporSecF f;
    f.ListeyiDoldur({QStringLiteral("A.RAP"), QStringLiteral("B.RAP")});
    // Filling the list selects no row, so this click has nothing to remove.
    f.BitBtn2->click();
    EXPECT_EQ(f.ListBox1->count(), 2);
    sec(f, QStringLiteral("A.RAP"));
    f.BitBtn2->click();
    EXPECT_EQ(liste(f), QStringList{QStringLiteral("B.RAP")});
}

TEST_F(K_RaporSecFTest, TheDesignerStartsOnTheFileWithItsArguments)
{
    const QString dizin = kurs::data::RaporDizini();
    TK_RaporSecF f;
    // The space in the first name checks that the path reaches the designer as one argument; the
    // second is absolute and must not be joined to the report folder.
    f.ListeyiDoldur({QStringLiteral("A B.RAP"), QStringLiteral("/tmp/x/C.RAP")});
    sec(f, QStringLiteral("A B.RAP"));
    f.BitBtn3->click();
    sec(f, QStringLiteral("/tmp/x/C.RAP"));
    f.BitBtn3->click();
    f.BitBtn4->click();
    // BitBtn4 starts the designer without a file, which is why the last entry ends right after the
    // separator.
    EXPECT_EQ(baslatilan, (QStringList{program() + u'|' + QDir(dizin).filePath(QStringLiteral("A B.RAP")),
                                       program() + QStringLiteral("|/tmp/x/C.RAP"), program() + u'|'}));
}

TEST_F(K_RaporSecFTest, AMergedListIsNotOpenedInTheDesigner)
{
    // Written into the report folder because the row "L.orb" carries no folder and is looked up
    // there. M.orb is never written.
    reportlayout::writeMergedList(QDir(kurs::data::RaporDizini()).filePath(QStringLiteral("L.orb")),
                                  {QStringLiteral("A.RAP"), QStringLiteral("B.RAP")});
    TK_RaporSecF f;
    f.ListeyiDoldur({QStringLiteral("L.orb"), QStringLiteral("M.orb")});
    sec(f, QStringLiteral("L.orb"));
    f.BitBtn3->click();
    sec(f, QStringLiteral("M.orb")); // no such list: nothing
    f.BitBtn3->click();
    EXPECT_TRUE(baslatilan.isEmpty());
    // One message for both clicks: the existing list explains itself by naming its reports, and
    // the absent one stays silent.
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().text,
              QStringLiteral(
                  "Bu rapor dosyası diğer rapor dosyalarının birleşmesinden oluşmuştur.\n"
                  "Bu raporu düzenlemek için aşağıdaki rapor dosyalarını seçip düzenlemeniz gerekmektedir."
                  "\n\nA.RAP\nB.RAP"));
}

} // namespace
} // namespace kurs::reports::custom
