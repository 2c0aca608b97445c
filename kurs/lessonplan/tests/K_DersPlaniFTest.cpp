/*
 * Drives the plan form through its controls, on top of the scratch database fixture. One helper
 * opens the form with complete inputs, and tests of the opening state or of typing build it
 * themselves. Inputs enable the create button, creating fills the memory table with marked rows,
 * and the transfer moves the clean ones to the stored groups. Refusals surface as a SilentAbort
 * plus a balloon or message that the scripted presenter records instead of showing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QScopeGuard>
#include <QLabel>
#include <QSpinBox>
#include <QtTest/QTest>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/testing/IzgaraMenuleri.h"
#include "kurs/lessonplan/K_DersPlaniF.h"
#include "kurs/lessonplan/tests/PlanVeritabani.h"
#include "platform/db/SilentAbort.h"

using kurs::lessonplan::TK_DersPlaniF;
using platform::text::U;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

class DersPlaniFormu : public kurs::lessonplan::testing::PlanVeritabani {
  protected:
    void TearDown() override
    {
        // The form is destroyed while the database fixture beneath it is still standing.
        form.reset();
        kurs::lessonplan::testing::PlanVeritabani::TearDown();
    }

    // The form shown with every input given: two weeks from Monday 2 March
    // 2026, Monday and Wednesday, 10:00 to 12:00.
    TK_DersPlaniF& ac()
    {
        // The teacher must be stored before the form is shown, because showing it is what fills
        // the teacher lists.
        calistir(
            {QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Veli')")});
        form = std::make_unique<TK_DersPlaniF>();
        form->show();
        QApplication::processEvents();
        TK_DersPlaniF& f = *form;
        f.ComboSinif->setCurrentText(QStringLiteral("9-A"));
        f.ComboGrup->setCurrentText(QStringLiteral("Sabah"));
        f.ComboDers->setCurrentText(QStringLiteral("Matematik"));
        f.ComboOgretmen->setCurrentText(QStringLiteral("Ali Veli"));
        f.ComboYedekOgretmen->setCurrentText(QStringLiteral("Ali Veli"));
        f.DateEdit1->SetDate(QDate(2026, 3, 2));
        f.DateEdit2->SetDate(QDate(2026, 3, 15));
        f.TimeEdit2->setTimeText(QStringLiteral("12:00"));
        f.TimeEdit1->setTimeText(QStringLiteral("10:00"));
        // List rows count from 0, so rows 0 and 2 are the days numbered 1 and 3 in the plan.
        for (int gun : {0, 2})
            f.ListGunler->item(gun)->setCheckState(Qt::Checked);
        return f;
    }

    std::unique_ptr<TK_DersPlaniF> form;
};

TEST_F(DersPlaniFormu, OpensWithItsDefaultsAndTheTeachers)
{
    QWidget ana;
    ana.setWindowTitle(QStringLiteral("Dado - Merkez"));
    platform::ui::OpenFormRegistry::addMainForm(&ana);
    // The guard takes the local window out of the registry on any exit from the test, so no
    // pointer to a destroyed widget is left behind.
    const auto anaKapat = qScopeGuard([&ana] { platform::ui::OpenFormRegistry::remove(&ana); });
    // Built before the teachers are stored on purpose: finding them in the list later proves that
    // it is filled on show and not in the constructor.
    form = std::make_unique<TK_DersPlaniF>();
    calistir({QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Veli')"),
              QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (0, 'Yok', 'Yok')")});
    form->show();
    QApplication::processEvents();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Dado - Merkez"));
    EXPECT_EQ(form->TimeEdit1->text(), QStringLiteral("08:00"));
    EXPECT_EQ(form->TimeEdit2->text(), QStringLiteral("10:00"));
    EXPECT_EQ(form->CalcKontenjan->value(), 30);
    // Times and quota have defaults, but the names, dates and days are still open.
    EXPECT_FALSE(form->BtnKayitOlustur->isEnabled());
    QStringList ogretmenler;
    for (int i = 0; i < form->ComboOgretmen->count(); ++i)
        ogretmenler << form->ComboOgretmen->itemText(i);
    // The list starts with an empty entry, joins first name and surname, and leaves out the
    // teacher stored with key 0.
    EXPECT_EQ(ogretmenler, (QStringList{QString(), QStringLiteral("Ali Veli")}));
    QStringList gunler;
    for (int i = 0; i < form->ListGunler->count(); ++i)
        gunler << form->ListGunler->item(i)->text();
    EXPECT_EQ(gunler, (QStringList{U("Pazartesi"), U("Salı"), U("Çarşamba"), U("Perşembe"), U("Cuma"),
                                   U("Cumartesi"), U("Pazar")}));
}

// "Kayıtları Oluştur" stays grey until every input is given, and the line
// under it says which are still missing, as they are filled from the keyboard.
TEST_F(DersPlaniFormu, TheLineUnderTheButtonNamesWhatIsMissing)
{
    calistir({QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Veli')")});
    form = std::make_unique<TK_DersPlaniF>();
    form->show();
    QApplication::processEvents();
    TK_DersPlaniF& f = *form;
    EXPECT_FALSE(f.BtnKayitOlustur->isEnabled());
    // The times and the quota are not listed as missing, since their defaults already count as
    // given.
    EXPECT_EQ(f.LabelEksik->text(), U("Eksik: Sınıf Adı, Grup Adı, Ders Adı, Öğretmen, Yedek Öğretmen, "
                                      "Başl. Tarihi, Bitiş Tarihi, İlgili Günler"));

    // The substitute teacher is left out here, so the label still has something to name after the
    // other boxes are filled.
    for (const auto& [kutu, yazi] : {std::pair{f.ComboSinif, "9-A"}, {f.ComboGrup, "Sabah"},
                                     {f.ComboDers, "Matematik"}, {f.ComboOgretmen, "Ali Veli"}}) {
        kutu->setFocus();
        QTest::keyClicks(kutu, QLatin1String(yazi));
    }
    f.DateEdit1->setFocus(Qt::TabFocusReason);
    // Typed as eight digits without separators, which must be enough for the date to count as
    // given.
    QTest::keyClicks(f.DateEdit1, QStringLiteral("02032026"));
    f.DateEdit2->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(f.DateEdit2, QStringLiteral("15032026"));
    EXPECT_EQ(f.LabelEksik->text(), U("Eksik: Yedek Öğretmen, İlgili Günler"));
    f.ListGunler->setFocus();
    f.ListGunler->setCurrentRow(0);
    // Space toggles the current row, so the row is chosen first. Going through the keyboard shows
    // that a user's tick, and not just a call from code, refreshes the label and button.
    QTest::keyClick(f.ListGunler, Qt::Key_Space);
    EXPECT_EQ(f.ListGunler->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.LabelEksik->text(), U("Eksik: Yedek Öğretmen"));
    // The same text serves as the button's tooltip while it is disabled.
    EXPECT_EQ(f.BtnKayitOlustur->toolTip(), U("Eksik: Yedek Öğretmen"));
    EXPECT_FALSE(f.BtnKayitOlustur->isEnabled());

    f.ComboYedekOgretmen->setFocus();
    QTest::keyClicks(f.ComboYedekOgretmen, QStringLiteral("Ali Veli"));
    EXPECT_TRUE(f.BtnKayitOlustur->isEnabled());
    // The label is emptied at the moment the button becomes enabled.
    EXPECT_EQ(f.LabelEksik->text(), QString());
}

TEST_F(DersPlaniFormu, EveryGridGetsTheSharedGridPopup)
{
    kurs::components::testing::IzgaraMenuleri menuler;
    form = std::make_unique<TK_DersPlaniF>();
    // The names of grids without the popup are joined into one text, so a failure prints which
    // grids they are.
    EXPECT_EQ(menuler.menusuzler(*form).join(u' ').toStdString(), "");
}

TEST_F(DersPlaniFormu, RefusedInputsStopWithTheirBalloonAndMakeNoRow)
{
    // The button only asks whether inputs are present. A wrong order such as 10:00 to 09:30 leaves
    // it enabled and is refused on the click, while an empty time disables it beforehand.
    const struct {
        const char* ad;
        std::function<void(TK_DersPlaniF&)> degistir;
        QString balon;
        bool dugmeAcik;
    } durumlar[] = {
        {"end date before start", [](TK_DersPlaniF& f) { f.DateEdit2->SetDate(QDate(2026, 3, 1)); },
         U("Bitiş Tarihi Başlangıç Tarihinden büyük olmalıdır"), true},
        {"end time before start", [](TK_DersPlaniF& f) { f.TimeEdit2->setTimeText(QStringLiteral("09:30")); },
         U("Bitiş Saati Başlangıç Saatinden büyük olmalıdır"), true},
        {"end time equal to start",
         [](TK_DersPlaniF& f) { f.TimeEdit2->setTimeText(QStringLiteral("10:00")); },
         U("Bitiş Saati Başlangıç Saatinden büyük olmalıdır"), true},
        {"empty start time", [](TK_DersPlaniF& f) { f.TimeEdit1->setTimeText(QString()); },
         U(" Başlama Saati boş geçilemez."), false},
        {"empty end time", [](TK_DersPlaniF& f) { f.TimeEdit2->setTimeText(QString()); },
         U(" Bitiş Saati boş geçilemez."), false},
    };
    TK_DersPlaniF& f = ac();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one form, so the fields that they alter are put back first; the
        // assertion below confirms that the form is complete again.
        f.DateEdit2->SetDate(QDate(2026, 3, 15));
        f.TimeEdit1->setTimeText(QStringLiteral("10:00"));
        f.TimeEdit2->setTimeText(QStringLiteral("12:00"));
        ASSERT_TRUE(f.BtnKayitOlustur->isEnabled());
        d.degistir(f);
        EXPECT_EQ(f.BtnKayitOlustur->isEnabled(), d.dugmeAcik);
        // Balloons of earlier cases are dropped, so the count of one below belongs to this case.
        presenter.clear();
        // The handler is called directly, which reaches it even in the cases where the button is
        // disabled, so its own refusal is tested as well.
        EXPECT_THROW(f.BtnKayitOlusturClick(), platform::db::SilentAbort);
        ASSERT_EQ(presenter.shown(Kind::Balloon).size(), 1);
        EXPECT_EQ(presenter.shown(Kind::Balloon).first().text, d.balon);
        // The refusal comes before any row is made.
        EXPECT_TRUE(f.MDersPlani.isEmpty());
    }
}

TEST_F(DersPlaniFormu, TransferOfAnEmptyPlanIsRefused)
{
    // The inputs are complete but no plan has been created from them, so the table is still empty.
    TK_DersPlaniF& f = ac();
    EXPECT_THROW(f.PlaniAktarExecute(), platform::db::SilentAbort);
    ASSERT_EQ(presenter.shown(Kind::Message).size(), 1);
    EXPECT_EQ(presenter.shown(Kind::Message).first().text, U(" Aktarılacak ders planı kaydı mevcut değil."));
}

TEST_F(DersPlaniFormu, ClashingRowsAreMarkedShownAndNotTransferred)
{
    // On 4 March this teacher is busy from 11:00 to 13:00, which overlaps the planned 10:00 to
    // 12:00. It is stored before the plan is created because that is when the rows are marked.
    kayitliGrup(7, "Öğle", "Ali Veli", "9-B", "2026-03-04", "11:00", "13:00");
    TK_DersPlaniF& f = ac();
    f.BtnKayitOlusturClick();
    ASSERT_EQ(f.MDersPlani.recordCount(), 4);
    // Locating the row also makes it current, and the log memo read below shows the text of the
    // current row.
    ASSERT_TRUE(f.MDersPlani.locate(QStringLiteral("DERS_TARIHI"), QDate(2026, 3, 4)));
    EXPECT_EQ(f.MDersPlani.field(QStringLiteral("HataDrm"))->asInteger(), 1);
    EXPECT_TRUE(f.MemoLog->toPlainText().contains(U("Eğitmen Adı : Ali Veli")));

    // The marked row (the second) is painted; a clean one is white.
    f.MDersPlani.first();
    QApplication::processEvents();
    // The cursor was moved to the first row, so neither of the two rows sampled below is the
    // current one.
    const QImage resim = f.VNRXDBGrid3->grab().toImage();
    const auto renk = [&](int satir) {
        const QRect r = f.VNRXDBGrid3->visualRect(f.VNRXDBGrid3->model()->index(satir, 3));
        // The cell rectangle is relative to the viewport while the picture covers the whole grid,
        // so the point has to be mapped. Three pixels in from the corner samples the cell's
        // background near its edge.
        return resim.pixelColor(f.VNRXDBGrid3->viewport()->mapTo(f.VNRXDBGrid3, r.topLeft() + QPoint(3, 3)));
    };
    // Row 1 is the clashing lesson of 4 March, and row 2 is the clean one of 9 March.
    EXPECT_EQ(renk(1), kurs::components::toQColor(15127260, f.palette()));
    EXPECT_EQ(renk(2), QColor(Qt::white));

    const QString klasor = QStringLiteral(KURS_LESSONPLAN_PICTURE_DIR);
    // The folder is set by the build and may not exist yet, in which case saving the picture would
    // fail.
    QDir().mkpath(klasor);
    EXPECT_TRUE(f.grab().save(klasor + QStringLiteral("/K_DersPlaniF.png")));

    f.PlaniAktarExecute();
    // The marked row is cleared from the plan together with the transferred ones.
    EXPECT_TRUE(f.MDersPlani.isEmpty());
    // Four rows were planned and one was marked, so three are written.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE GRUPADI = 'Sabah'"), 3);
    // The only group on 4 March is still the one stored at the start.
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM GRUP WHERE DERS_TARIHI = '2026-03-04'"), 1);
}

} // namespace
