/*
 * Checks the student search at three depths: the text of the built statement, the rows that
 * statement finds in a real database, and the dialog driven by calls and key events. The fixture
 * creates a scratch database, seeds eight students and connects a data module, whose OgrenciAra_Ds
 * is the data set that both the helper and the dialog open. The stored choices lie under a
 * temporary folder made for the test, so a choice kept by one test cannot reach the next. Expected
 * counts and keys follow from the seed table, so a change there must be carried into the tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <QTemporaryDir>

#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::students::A_OgrenciAraF;
using kurs::students::AramaSecildi;
using kurs::students::OgrenciAra;
using kurs::students::OgrenciAramaSecimi;
using kurs::students::OgrenciAramaSorgusu;
using kurs::students::TA_OgrenciAraF;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

const QString kTemel = QStringLiteral("SELECT * FROM OGRENCI");
const QString kPozitif = QStringLiteral("WHERE (BLOGRKODU>0)");
// COALESCE lets a row whose flag is null count as '0', so a student whose flag was never filled in
// stays in the list.
const QString kBitmemis = QStringLiteral("AND COALESCE(ISLEMLERIBITTI,'0')='0'");
const QString kSilinmemis = QStringLiteral("AND COALESCE(KAYDISILINDI,'0')='0'");

// Columns and key keep their defaults here even when another table is named, which is why an
// OGRENCIDERS case below still sorts by ADI.
OgrenciAramaSecimi secimi(int kriter, const char* metin, bool bitenler = true, bool silinenler = true,
                          const char* tablo = "OGRENCI", const char* ekKosul = "")
{
    OgrenciAramaSecimi s;
    s.kriter = kriter;
    s.aramaMetni = U(metin);
    s.islemleriBitenleriGosterme = bitenler;
    s.kaydiSilinenleriGosterme = silinenler;
    s.tablo = U(tablo);
    s.ekKosul = U(ekKosul);
    return s;
}

// The third line is the extra condition and is there even when empty. An empty text drops the LIKE
// line but keeps the sort. The typed text is raised by Turkish rules (i becomes İ, ş becomes Ş)
// and a quote is doubled, so o'n arrives as O''N and cannot end the literal. With choice 0 the
// statement stops after the third line, although both exclusion flags are set.
TEST(OgrenciAramaSorgusu, IsBuiltFromTheChoicesLineByLine)
{
    const struct {
        OgrenciAramaSecimi secim;
        QStringList beklenen;
    } cases[] = {
        {secimi(1, ""),
         {kTemel, kPozitif, QString(), kBitmemis, kSilinmemis, QStringLiteral("ORDER BY ADI")}},
        {secimi(1, "ş"),
         {kTemel, kPozitif, QString(), U(" AND UPPERTR(ADI)  LIKE ('%Ş%')"), kBitmemis, kSilinmemis,
          QStringLiteral("ORDER BY ADI")}},
        {secimi(2, "i", false, false),
         {kTemel, kPozitif, QString(), U(" AND UPPERTR(SOYADI)  LIKE ('%İ%')"),
          QStringLiteral("ORDER BY SOYADI")}},
        {secimi(4, "o'n", false, true),
         {kTemel, kPozitif, QString(), QStringLiteral(" AND UPPERTR(BOLUMU)  LIKE ('%O''N%')"), kSilinmemis,
          QStringLiteral("ORDER BY BOLUMU")}},
        {secimi(7, "532", true, false),
         {kTemel, kPozitif, QString(), QStringLiteral(" AND UPPERTR(CEPTEL)  LIKE ('%532%')"), kBitmemis,
          QStringLiteral("ORDER BY CEPTEL")}},
        {secimi(0, "x"), {kTemel, kPozitif, QString()}},
        // Another table: no exclusion lines, and no mobile-number choice at all.
        {secimi(7, "x", true, true, "OGRENCIDERS", "AND BLOGRKODU=5"),
         {QStringLiteral("SELECT * FROM OGRENCIDERS"), kPozitif, QStringLiteral("AND BLOGRKODU=5")}},
        {secimi(1, "", true, true, "OGRENCIDERS"),
         {QStringLiteral("SELECT * FROM OGRENCIDERS"), kPozitif, QString(), QStringLiteral("ORDER BY ADI")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OgrenciAramaSorgusu(c.secim), c.beklenen)
            << c.secim.kriter << " " << c.secim.aramaMetni.toStdString();
}

// The main database with students, the data module connected, the search's
// stored choices in a folder of their own.
class OgrenciArama : public ::testing::Test {
  protected:
    // The creating connection is detached before the module connects, and the rows go in through a
    // third connection. They must be committed, as the module's own connection cannot see them
    // before that. Keys count from 1 in seed order, which also keeps them above the BLOGRKODU>0
    // condition.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        ASSERT_TRUE(kok.isValid());
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        platform::db::Database db;
        db.attach(p);
        platform::db::Transaction tr(db);
        int kod = 0;
        for (const auto& [adi, bitti, silindi] : kOgrenciler) {
            platform::db::Statement q(tr);
            q.setSql(
                QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
                               "VALUES (?, ?, 'X', ?, ?)"));
            q.setParam(0, ++kod);
            q.setParam(1, U(adi));
            q.setParam(2, QLatin1String(bitti));
            q.setParam(3, QLatin1String(silindi));
            q.execute();
        }
        tr.commit();
    }

    // The data set is closed before its text is replaced, since it may still be open from the
    // previous case. Names come back in the database's order, not sorted again here.
    QStringList adlar(const QStringList& sorgu)
    {
        platform::db::DataSet& ds = modul->OgrenciAra_Ds;
        ds.close();
        ds.setSql(sorgu);
        ds.open();
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldValue(QStringLiteral("ADI")).toString();
        return out;
    }

    // Name, ISLEMLERIBITTI, KAYDISILINDI. Six rows have both flags at '0'; Sibel is excluded by
    // the first flag alone and Seda by the second, so either box can be tested separately. Şule
    // comes first and so gets key 1.
    static constexpr std::tuple<const char*, const char*, const char*> kOgrenciler[] = {
        {"Şule", "0", "0"},  {"Ayşe", "0", "0"},  {"Işık", "0", "0"},  {"İlker", "0", "0"},
        {"ilkay", "0", "0"}, {"D'Ali", "0", "0"}, {"Sibel", "1", "0"}, {"Seda", "0", "1"},
    };

    QTemporaryDir kok;
    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    // Declared last and therefore destroyed first, so the module lets go of its connection before
    // the scratch database goes away.
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// Runs the built text on the seeded rows, so the column's UPPERTR and the program's own capitals
// have to agree. A plain "s" must not find Şule, and "se" finds Seda only once the deleted rows
// are let in.
TEST_F(OgrenciArama, TheStatementFindsTheRowsTheRuleNames)
{
    const struct {
        OgrenciAramaSecimi secim;
        QStringList beklenen; // in name order
    } cases[] = {
        {secimi(1, "ş"), {U("Ayşe"), U("Işık"), U("Şule")}},
        {secimi(1, "Ş"), {U("Ayşe"), U("Işık"), U("Şule")}},
        // "i" is the dotted letter: "Işık" has none.
        {secimi(1, "i"), {U("D'Ali"), U("ilkay"), U("İlker")}},
        {secimi(1, "ı"), {U("Işık")}},
        {secimi(1, "d'a"), {U("D'Ali")}},
        {secimi(1, "se"), {}},
        {secimi(1, "se", false, false), {U("Seda")}},
        {secimi(1, "s", false, true), {U("Sibel")}},
        {secimi(1, "s", true, false), {U("Seda")}},
    };
    for (const auto& c : cases) {
        QStringList bulunan = adlar(OgrenciAramaSorgusu(c.secim));
        // Both lists are sorted by the same Qt order, so a difference between that and the
        // database's collation cannot fail a case. The ORDER BY line is thus not tested here.
        bulunan.sort();
        QStringList beklenen = c.beklenen;
        beklenen.sort();
        EXPECT_EQ(bulunan, beklenen) << c.secim.aramaMetni.toStdString();
    }
}

TEST_F(OgrenciArama, ShowingListsTheCurrentStudentsAndChoosingNeedsARow)
{
    auto form = std::make_unique<TA_OgrenciAraF>();
    form->FormShow();
    EXPECT_EQ(modul->OgrenciAra_Ds.recordCount(), 6);
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("6"));
    EXPECT_FALSE(AramaSecildi);

    form->EditArama->setText(QStringLiteral("zzz"));
    form->DFWAOLButton1Click();
    // sendEvent delivers at once, so the Enter handling has finished before the next line, and the
    // event may live on the stack. The search for "zzz" has left no row, so Enter must not count
    // as a choice.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(form->EditArama, &enter);
    EXPECT_FALSE(AramaSecildi);

    // The text becomes İLK and matches both İlker and ilkay, so Sec has a current row to take.
    form->EditArama->setText(QStringLiteral("ilk"));
    form->DFWAOLButton1Click();
    form->Sec();
    EXPECT_TRUE(AramaSecildi);
    EXPECT_EQ(form->modalResult(), platform::ui::mrOk);
}

// A citizen ID of 11 digits shows whole in its column, not cut short.
TEST_F(OgrenciArama, TheIdColumnShowsElevenDigitsWhole)
{
    auto form = std::make_unique<TA_OgrenciAraF>();
    form->FormShow();
    kurs::components::TVNRXDBGrid* grid = form->DBGrid1;
    const auto* sutun = grid->Columns().ColumnByField(QStringLiteral("VATRAPONO"));
    ASSERT_TRUE(sutun);
    // The style's focus margin plus one pixel is what Qt's item views leave free on either side of
    // a cell's text; a margin of 2 takes 2 * (2 + 1) = 6 pixels off the width. elidedText returns
    // the string unchanged only if it fits in the rest.
    const int kenarlar = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
    const QString kimlik = QStringLiteral("10000000146");
    EXPECT_EQ(QFontMetrics(grid->font()).elidedText(kimlik, Qt::ElideRight, sutun->Width() - kenarlar), kimlik);
}

TEST_F(OgrenciArama, OgrenciAraGivesTheChosenStudentsKey)
{
    // Plays the user while OgrenciAra waits in its modal call. The cast holds because the search
    // dialog is what that call opens. Only Şule contains "şu", so the key handed back must be 1,
    // and the global pointer must be null again afterwards.
    presenter.answerModal([](QDialog& d) {
        auto& form = static_cast<TA_OgrenciAraF&>(d);
        form.FormShow();
        form.EditArama->setText(QStringLiteral("şu"));
        form.DFWAOLButton1Click();
        form.Sec();
        return platform::ui::mrOk;
    });
    int kod = 0;
    EXPECT_TRUE(OgrenciAra(nullptr, kod));
    EXPECT_EQ(kod, 1);
    EXPECT_EQ(A_OgrenciAraF, nullptr);
}

// Three dialogs in turn, each gone before the next is created. The choices are checked right after
// construction, without FormShow, so loading belongs to the constructor. Sec keeps them even
// though no search was run. After VarsayilanlaraDon the closing Sec must not write them back, and
// the third dialog starts from the defaults.
TEST_F(OgrenciArama, TheChoiceIsKeptUntilTheDefaultsAreRestored)
{
    {
        TA_OgrenciAraF form;
        form.RadioButtons[2]->setChecked(true);
        form.CheckBoxKaydiSilinen->setChecked(false);
        form.Sec();
    }
    {
        TA_OgrenciAraF form;
        EXPECT_TRUE(form.RadioButtons[2]->isChecked());
        EXPECT_FALSE(form.CheckBoxKaydiSilinen->isChecked());
        form.VarsayilanlaraDon();
        form.Sec();
    }
    TA_OgrenciAraF form;
    EXPECT_TRUE(form.RadioButtons[0]->isChecked());
    EXPECT_TRUE(form.CheckBoxKaydiSilinen->isChecked());
}

TEST_F(OgrenciArama, AnotherTableHidesTheStudentChoicesAndAStoredMobileChoiceAddsNothing)
{
    {
        TA_OgrenciAraF form;
        form.RadioButtons[6]->setChecked(true);
        form.Sec();
    }
    TA_OgrenciAraF form;
    // The mobile choice was already loaded by the constructor, before the table is changed, so
    // FormShow has to cope with a checked choice the new table does not offer. The resulting
    // statement has neither filter nor sort line.
    form.TabloAdi = QStringLiteral("OGRENCIDERS");
    form.AramaAlanlari = {QStringLiteral("DERSADI"), QStringLiteral("GRUPADI"), QStringLiteral("SINIFKODU"),
                          QStringLiteral("DERSADI"), QStringLiteral("DERSADI"), QStringLiteral("DERSADI"),
                          QStringLiteral("DERSADI")};
    form.EkKosul = QStringLiteral("AND BLOGRKODU=1");
    form.FormShow();
    // isHidden is asked because the form itself is never shown: isVisible would be false for all
    // its controls, hidden on purpose or not.
    EXPECT_TRUE(form.RadioButtons[6]->isHidden());
    EXPECT_TRUE(form.CheckBoxKaydiSilinen->isHidden());
    EXPECT_EQ(modul->OgrenciAra_Ds.sql(), QStringList({QStringLiteral("SELECT * FROM OGRENCIDERS"), kPozitif,
                                                       QStringLiteral("AND BLOGRKODU=1")}));
}

} // namespace
