/*
 * Drives the settings form the way a user does, with key presses, clicks and scripted dialog
 * answers, on an embedded database. The fixture builds the environment, seeds it and opens the
 * form; a test then acts on the form and compares three places: what the widgets show, what the
 * AYAR row holds and what the main form's store was given. An answer has to be queued with the
 * presenter before the action that asks for it, and the presenter's record of what was shown is
 * checked afterwards. The data module outlives a form, so a test reopens the form to see what was
 * really kept.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "AyarOrtami.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/mainform/storage/FormStorage.h"
#include "kurs/settings/OtoNoF.h"
#include "kurs/settings/PrgAyarF.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::settings::GenelAyarlarAc;
using kurs::settings::K_PrgAyarF;
using kurs::settings::TK_OtoNoF;
using kurs::settings::TK_PrgAyarF;
using kurs::settings::sinavBasliklariOku;
using kurs::settings::sinavBasliklariYaz;
using kurs::settings::testing::AyarOrtami;
using platform::db::testing::Engine;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrNone;
using platform::ui::mrYes;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Handed to the form when it is built and expected back unchanged as its window title and as the
// caption of the exam caption prompt.
const QString kProgramBasligi = QStringLiteral("VORTELAN Zefturan 1.0");
const QString kKaydetSorusu = QStringLiteral("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?");

// Holds one environment and at most one open form. Reopening goes through ac(), so a test can
// compare the form before and after without rebuilding the database.
class PrgAyarF : public ::testing::Test {
  protected:
    PrgAyarF() : ortam(Engine::Embedded) {}

    void SetUp() override
    {
        // The environment has to stand first: the next statement already dereferences ortam.modul.
        // The seeds come before ac(), because the form shows the backup values as soon as it
        // opens.
        ortam.kur();
        // An entry reads field=caption=type. The order counts: tests that call last() on the
        // mandatory-field rows expect to land on DOGUMTARIHI.
        ortam.modul->OgranciZorunluAlan = {QStringLiteral("ADI=Adı=Metin"),
                                           QStringLiteral("SOYADI=Soyadı=Metin"),
                                           QStringLiteral("DOGUMTARIHI=Doğum Tarihi=Tarih")};
        // Automatic backup on, kind 1, folder /yedek: the starting state the backup test expects
        // on the form and gets back after cancelling.
        ortam.depo.degerler = {{QStringLiteral("OTOYEDEK"), true},
                               {QStringLiteral("YEDEKTURU"), 1},
                               {QStringLiteral("YEDEKDIZIN"), QStringLiteral("/yedek")}};
        ac();
    }
    void TearDown() override
    {
        // The form goes before the environment whose store and data module it works on.
        form.reset();
        ortam.birak();
    }

    void ac()
    {
        // Without this the assignment below would build the new form while the old one still
        // lives, since a unique_ptr frees its old object only after the new one exists.
        form.reset();
        form = std::make_unique<TK_PrgAyarF>(ortam.depo, kProgramBasligi);
        form->show();
        // Qt gives keyboard focus only inside the active window; the checks on focusWidget() and
        // hasFocus() depend on this.
        QApplication::setActiveWindow(form.get());
    }

    // A missing widget is recorded as a failure but null is still returned, because gtest's ASSERT
    // macros cannot be used in a function that returns a value. A caller that dereferences the
    // result should assert it first.
    template <class T> T* bul(const QString& ad) const
    {
        T* w = form->findChild<T*>(ad);
        EXPECT_NE(w, nullptr) << ad.toStdString();
        return w;
    }
    QLineEdit* alan(const QString& kolon) const
    {
        // Gives null when the control for the column is not a line edit, for instance a check box.
        return qobject_cast<QLineEdit*>(form->veriKontrolu(kolon));
    }

    QVariant kayitli(const QString& kolon)
    {
        // Asks the database and not the form's dataset, so an edit that is typed but not yet
        // posted does not show up here. The column name is pasted into the SQL text, as a name
        // cannot be a bound parameter.
        return ortam.deger(QStringLiteral("SELECT %1 FROM AYAR").arg(kolon));
    }

    // Declared before the form, so that by the reverse order of destruction the form would still
    // go first if it were left open.
    AyarOrtami ortam;
    std::unique_ptr<TK_PrgAyarF> form;
};

// The page is checked twice, by the name the form reports and by the notebook page really in
// front, as the two could drift apart.
TEST_F(PrgAyarF, OpensOnTheFirstPageWithTheMainFormsCaption)
{
    EXPECT_EQ(form->windowTitle(), kProgramBasligi);
    EXPECT_EQ(form->SeciliSayfa(), QStringLiteral("Dado Kayıt"));
    EXPECT_EQ(form->Notebook1->currentWidget()->objectName(), QStringLiteral("Dado Kayıt"));
    EXPECT_EQ(form->PageControl1->tabText(form->PageControl1->currentIndex()), QStringLiteral("Dado Adları"));
    EXPECT_EQ(alan(QStringLiteral("PARABIRIMI"))->text(), QStringLiteral("Türk Lirası"));
}

TEST_F(PrgAyarF, TheTreeSelectsItsPagesAndSetsTheHeaderTitle)
{
    QStringList gorulen;
    form->TreeView1->setFocus();
    // The form opens on page 0, so size - 1 presses of Down must visit the remaining pages once
    // each and in order, which the comparison with mid(1) proves.
    for (int i = 1; i < TK_PrgAyarF::sayfaAdlari().size(); ++i) {
        QTest::keyClick(form->TreeView1, Qt::Key_Down);
        const QString ad = form->SeciliSayfa();
        gorulen << ad;
        EXPECT_EQ(form->Notebook1->currentWidget()->objectName(), ad);
        EXPECT_EQ(form->VNFormHeader1->Title(), ad);
    }
    EXPECT_EQ(gorulen, TK_PrgAyarF::sayfaAdlari().mid(1));

    form->SayfaSec(QStringLiteral("Parasal Ayarlar"));
    EXPECT_EQ(form->Notebook1->currentWidget()->objectName(), QStringLiteral("Parasal Ayarlar"));
    EXPECT_EQ(form->VNFormHeader1->Title(), QStringLiteral("Parasal Ayarlar"));
    // A widget on a page that is not in front reports itself as not visible, so this shows that
    // the page really changed.
    EXPECT_TRUE(alan(QStringLiteral("KDVORAN"))->isVisible());
}

TEST_F(PrgAyarF, ClosingWithUnsavedChangesAsksAndTheAnswerDecides)
{
    // The order matters: mrYes stands last because it leaves a number in TEL, and the cases before
    // it expect the column to be empty.
    const struct {
        int cevap;
        bool kapandi;
        bool kaydedildi;
    } durumlar[] = {{mrCancel, false, false}, {mrNo, true, false}, {mrYes, true, true}};
    for (const auto& d : durumlar) {
        // Drops the messages of the previous case, so that the count of 1 below means one question
        // per closing.
        ortam.presenter.clear();
        QLineEdit* tel = alan(QStringLiteral("TEL"));
        // TEL is on the second tab, and a widget on a hidden tab cannot take the focus.
        form->PageControl1->setCurrentIndex(1);
        tel->setFocus();
        QTest::keyClicks(tel, QStringLiteral("5551122"));
        // Typing alone must put the dataset into edit state, without leaving the field; otherwise
        // closing would have nothing to ask about.
        ASSERT_TRUE(ortam.modul->Ayar_Ds.isEditing());

        ortam.presenter.answerMessage(d.cevap);
        QTest::keyClick(form.get(), Qt::Key_Escape); // "Kapat"
        ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1) << d.cevap;
        EXPECT_EQ(ortam.presenter.last().text, kKaydetSorusu);
        EXPECT_EQ(form->isVisible(), !d.kapandi) << d.cevap;
        // A null column turns into an empty string, which equals QString(), so the unsaved cases
        // need no separate null check.
        EXPECT_EQ(kayitli(QStringLiteral("TEL")).toString(),
                  d.kaydedildi ? QStringLiteral("5551122") : QString())
            << d.cevap;
        if (!d.kapandi) {
            EXPECT_EQ(form->result(), mrNone);
            // After Cancel the form is still open and the edit still pending. The dataset belongs
            // to the module, so the edit is dropped here to give the next case a clean record.
            ortam.modul->Ayar_Ds.cancel();
        }
        ac();
    }
}

// The counterpart of the test above: with the dataset untouched, Escape closes at once.
TEST_F(PrgAyarF, NothingChangedClosesWithoutAQuestion)
{
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

// The marks live in MZorunluAlan until their own save button is clicked, so they need a question
// apart from the one for the AYAR record.
TEST_F(PrgAyarF, MarkedButUnsavedMandatoryFieldsAskBeforeTheyAreDropped)
{
    form->SayfaSec(QStringLiteral("Zorunlu Alan"));
    EXPECT_FALSE(form->BtnZorunluKaydet->isEnabled());
    form->BtnZorunluDegistir->click();
    EXPECT_TRUE(form->BtnZorunluKaydet->isEnabled());
    EXPECT_EQ(ortam.modul->MZorunluAlan.field(QStringLiteral("ZORUNLU_DRM"))->asInteger(), 1);

    // Yes and No work the other way round from the save question: here No keeps the form open with
    // its marks, and Yes closes it and throws them away.
    ortam.presenter.answerMessage(mrNo);
    form->BtnKapat->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(ortam.presenter.last().text,
              QStringLiteral(
                  "Zorunlu alanlarda düzenleme yapılmış iptal edilecek!\r\nDevam Etmek İstiyormusunuz ?"));

    ortam.presenter.answerMessage(mrYes);
    form->BtnKapat->click();
    EXPECT_FALSE(form->isVisible());
    // Null and not an empty list: the column was never written.
    EXPECT_TRUE(kayitli(QStringLiteral("OGRENCI_ZORUNLUALAN")).isNull());
    ac(); // the marks are read anew
    EXPECT_EQ(ortam.modul->MZorunluAlan.field(QStringLiteral("ZORUNLU_DRM"))->asInteger(), 0);
}

// Follows one mark from the double click through the row's text to the saved column, with the save
// button going grey again afterwards.
TEST_F(PrgAyarF, SwitchedMandatoryFieldsAreSaved)
{
    form->SayfaSec(QStringLiteral("Zorunlu Alan"));
    kurs::components::TVNRXDBGrid* grid = form->VNRXDBGridZorunlu;
    EXPECT_EQ(grid->ColumnTitles(), (QStringList{QStringLiteral("Alan Adı"), QStringLiteral("Açıklama"),
                                                 QStringLiteral("Zorunlu")}));
    // The field name column is hidden from the user although its title is still listed among the
    // column titles.
    EXPECT_FALSE(grid->Columns()[0]->Visible());
    // Moves to DOGUMTARIHI, the last seeded entry, since the double click switches the dataset's
    // current row.
    ortam.modul->MZorunluAlan.last();
    emit grid->doubleClicked(grid->currentIndex());
    EXPECT_EQ(ortam.modul->MZorunluAlan.field(QStringLiteral("ZORUNLU_DRM_STR"))->asString(),
              QStringLiteral("Zorunlu"));

    form->BtnZorunluKaydet->click();
    EXPECT_EQ(ortam.presenter.last().text, QStringLiteral("İşlem Tamam"));
    EXPECT_FALSE(form->BtnZorunluKaydet->isEnabled());
    // The list is one string with a comma before and after the name, even when it holds a single
    // field.
    EXPECT_EQ(kayitli(QStringLiteral("OGRENCI_ZORUNLUALAN")).toString(), QStringLiteral(",DOGUMTARIHI,"));
}

TEST_F(PrgAyarF, TheNumberButtonsOpenTheNumberDialogWithTheirCaptionAndNumber)
{
    QStringList gosterilen;
    // Runs while the dialog is up and reads its texts there, then cancels so that no number
    // changes. The cast relies on the dialog being a TK_OtoNoF, which the class name check at the
    // end confirms for the first one.
    const auto oku = [&](QDialog& d) {
        auto& otoNo = static_cast<TK_OtoNoF&>(d);
        gosterilen << otoNo.Label1->text() << otoNo.Edit1->text();
        return int(mrCancel);
    };
    // Queued twice because two buttons are clicked and each dialog uses up one answer.
    ortam.presenter.answerModal(oku);
    ortam.presenter.answerModal(oku);
    form->SayfaSec(QStringLiteral("Öğrenci Kayıt"));
    form->DBEditCRNO->VnWinButton()->click();
    form->DBEditFTNO->VnWinButton()->click();
    EXPECT_EQ(gosterilen,
              (QStringList{QStringLiteral("Verilmeye Hazır Öğrenci Numarası"), QStringLiteral("1"),
                           QStringLiteral("Verilmeye Hazır Fatura Numarası"), QStringLiteral("1")}));
    EXPECT_EQ(ortam.presenter.shown(ScriptedDialogPresenter::Kind::Modal).first().className,
              QStringLiteral("kurs::settings::TK_OtoNoF"));
}

// FTNO keeps the last invoice number drawn; the form's "Verilmeye Hazır Fatura
// Numarası" and the number dialog show the next one, and a number set there is
// the next invoice's: none given twice, none skipped.
TEST_F(PrgAyarF, SavedInvoicesLeaveTheLastNumberInFtnoAndTheFormAndDialogShowTheNext)
{
    kurs::data::TD_Genel& m = *ortam.modul;
    kurs::data::TabloAc(m.Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU < 0"));
    // The number is given out while posting, so it is read from the record only after post().
    const auto faturaKaydet = [&m] {
        m.Fatura_Ds.append();
        m.Fatura_Ds.post();
        return m.Fatura_Ds.field(QStringLiteral("FATURANO"))->asString();
    };
    const auto ftno = [this] { return ortam.deger(QStringLiteral("SELECT FTNO FROM AYAR")).toInt(); };
    QStringList gosterilen;
    // Opens the number dialog, notes the number it offers and answers it: an empty text cancels,
    // any other text is typed in and accepted. The text is captured by value, because a queued
    // answer could outlive this call if the click opened no dialog.
    const auto dialogla = [&](const QString& yeni) {
        ortam.presenter.answerModal([&gosterilen, yeni](QDialog& d) {
            auto& otoNo = static_cast<TK_OtoNoF&>(d);
            gosterilen << otoNo.Edit1->text();
            otoNo.Edit1->setText(yeni);
            return int(yeni.isEmpty() ? mrCancel : platform::ui::mrOk);
        });
        QTest::mouseClick(form->DBEditFTNO->VnWinButton(), Qt::LeftButton);
    };
    form->SayfaSec(QStringLiteral("Öğrenci Kayıt"));
    // Shown is FTNO + 1, so a last number of 0 appears as 1.
    EXPECT_EQ(form->DBEditFTNO->text(), QStringLiteral("1")) << "a new installation";
    EXPECT_EQ(ftno(), 0);

    EXPECT_EQ(faturaKaydet(), QStringLiteral("A00001"));
    EXPECT_EQ(faturaKaydet(), QStringLiteral("A00002"));
    EXPECT_EQ(faturaKaydet(), QStringLiteral("A00003"));
    EXPECT_EQ(ftno(), 3);
    // Three invoices were posted, FTNO is 3 and the form follows to 4 without being reopened.
    EXPECT_EQ(form->DBEditFTNO->text(), QStringLiteral("4"));
    dialogla(QString());
    EXPECT_EQ(gosterilen, QStringList{QStringLiteral("4")});

    // Taken as shown: the next invoice is the number shown.
    dialogla(QStringLiteral("4"));
    // The dialog stores the typed number less one: 4 is kept as 3, so accepting the offered number
    // changes nothing.
    EXPECT_EQ(ftno(), 3);
    EXPECT_EQ(form->DBEditFTNO->text(), QStringLiteral("4"));
    EXPECT_EQ(faturaKaydet(), QStringLiteral("A00004"));
    EXPECT_EQ(ftno(), 4);

    // Moved on: the number typed is the next invoice's.
    dialogla(QStringLiteral("10"));
    EXPECT_EQ(gosterilen.last(), QStringLiteral("5"));
    // 10 is stored as 9, the form shows 9 + 1 = 10, and the next invoice becomes A00010. Storing
    // 10 itself would have skipped a number.
    EXPECT_EQ(ftno(), 9);
    EXPECT_EQ(form->DBEditFTNO->text(), QStringLiteral("10"));
    EXPECT_EQ(faturaKaydet(), QStringLiteral("A00010"));
    EXPECT_EQ(ftno(), 10);
    EXPECT_EQ(form->DBEditFTNO->text(), QStringLiteral("11"));
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_F(PrgAyarF, NumericEditsTakeNineDigitsAndRefuseEveryOtherKeyBySelectingTheText)
{
    form->SayfaSec(QStringLiteral("Ders Geçme"));
    QLineEdit* vize = alan(QStringLiteral("VIZEORAN"));
    vize->setFocus();
    vize->selectAll();
    // The selected text is replaced by the first digit, the digits up to 9 follow, and the closing
    // 0 is refused as the tenth character. Nine digits also fit a 32-bit int whatever they are,
    // which ten do not.
    QTest::keyClicks(vize, QStringLiteral("1234567890"));
    EXPECT_EQ(vize->text(), QStringLiteral("123456789"));
    for (const Qt::Key tus : {Qt::Key_Backspace, Qt::Key_Return, Qt::Key_A, Qt::Key_Minus}) {
        // Clears the selection left by the previous refusal, so that the selection found below was
        // made by this key alone.
        vize->deselect();
        QTest::keyClick(vize, tus);
        EXPECT_EQ(vize->text(), QStringLiteral("123456789")) << tus;
        EXPECT_EQ(vize->selectedText(), QStringLiteral("123456789")) << tus;
        // Return is refused like a letter here and does not move on, unlike in a text edit such as
        // TEL.
        EXPECT_EQ(QApplication::focusWidget(), vize) << tus;
    }
    QTest::keyClick(vize, Qt::Key_Tab); // leaving writes the number
    form->BtnKaydet->click();
    EXPECT_EQ(kayitli(QStringLiteral("VIZEORAN")).toInt(), 123456789);
}

// "Kaydet" with the start date half typed saves nothing: the date keeps its
// text and the focus, a balloon says what is missing; finished, it is saved.
TEST_F(PrgAyarF, SavingStopsAtAHalfTypedStartDate)
{
    using Kind = platform::ui::ScriptedDialogPresenter::Kind;
    auto* tarih = bul<kurs::components::TDBDateEdit>(QStringLiteral("DBDateEGITIM_BAS_TAR"));
    QLineEdit* ad = alan(QStringLiteral("KURSADIUZUN"));
    ASSERT_TRUE(tarih && ad);
    // A second, complete change is made first, to prove that the save is all or nothing: this name
    // must not reach the database while the date is unfinished.
    ad->setFocus();
    ad->selectAll();
    QTest::keyClicks(ad, QStringLiteral("Yeni Ad"));
    tarih->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tarih, QStringLiteral("1.2."));
    QTest::keyClick(tarih, Qt::Key_Tab);
    // Leaving the field with Tab may already have shown something; after this the balloon counted
    // below can only come from the save click.
    ortam.presenter.clear();
    QTest::mouseClick(form->BtnKaydet, Qt::LeftButton);
    // Lets posted events run before text, focus and balloon are looked at.
    QCoreApplication::processEvents();
    EXPECT_NE(kayitli(QStringLiteral("KURSADIUZUN")).toString(), QStringLiteral("Yeni Ad"));
    EXPECT_TRUE(kayitli(QStringLiteral("EGITIM_BAS_TAR")).isNull());
    EXPECT_EQ(tarih->text(), QStringLiteral("1.2."));
    EXPECT_TRUE(tarih->hasFocus());
    ASSERT_EQ(ortam.presenter.shown(Kind::Balloon).size(), 1);
    EXPECT_EQ(ortam.presenter.shown(Kind::Balloon).first().text, QStringLiteral("Tarih eksik: gg.aa.yyyy"));

    // The field kept 1.2. and the cursor, so only the year is typed. The text becomes 1.2.2027,
    // read as day, month, year: 1 February 2027.
    QTest::keyClicks(tarih, QStringLiteral("2027"));
    QTest::mouseClick(form->BtnKaydet, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(kayitli(QStringLiteral("KURSADIUZUN")).toString(), QStringLiteral("Yeni Ad"));
    EXPECT_EQ(kayitli(QStringLiteral("EGITIM_BAS_TAR")).toDate(), QDate(2027, 2, 1));
}

TEST_F(PrgAyarF, EnterInATextEditMovesOn)
{
    form->PageControl1->setCurrentIndex(1);
    QLineEdit* tel = alan(QStringLiteral("TEL"));
    tel->setFocus();
    QTest::keyClick(tel, Qt::Key_Return);
    QCoreApplication::processEvents();
    // FAX is the field after TEL on the same tab; Enter acts like Tab here.
    EXPECT_EQ(QApplication::focusWidget(), alan(QStringLiteral("FAX")));
}

TEST_F(PrgAyarF, ExamCaptionsChangeWithCtrlAndAClickAndAreKeptByTheForm)
{
    form->SayfaSec(QStringLiteral("Ders Geçme"));
    // A plain click must do nothing, so a caption is not changed by accident.
    QTest::mouseClick(form->Label12, Qt::LeftButton);
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Input), 0);

    ortam.presenter.answerInput(QStringLiteral("Yazılı-1 (%)"));
    QTest::mouseClick(form->Label12, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Input), 1);
    EXPECT_EQ(ortam.presenter.last().caption, kProgramBasligi);
    EXPECT_EQ(ortam.presenter.last().text, QStringLiteral("Yeni başlık değeri"));
    // The prompt starts with the current caption, not with an empty line.
    EXPECT_EQ(ortam.presenter.last().inputText, QStringLiteral("Vize-1 Çarpanı (%)"));
    EXPECT_EQ(form->Label12->text(), QStringLiteral("Yazılı-1 (%)"));

    // An empty answer counts as a caption of its own. After reopening it must still be empty and
    // not fall back to the default.
    ortam.presenter.answerInput(QString());
    QTest::mouseClick(form->Label13, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(form->Label13->text(), QString());

    ac();
    EXPECT_EQ(form->Label12->text(), QStringLiteral("Yazılı-1 (%)"));
    // Label15 was never changed, so it shows its default beside the two changed captions.
    EXPECT_EQ(form->Label15->text(), QStringLiteral("Vize-2 Çarpanı (%)"));
    EXPECT_EQ(form->Label13->text(), QString());
    EXPECT_GT(form->Label13->width(), 0); // still there to be clicked
}

TEST_F(PrgAyarF, BackupValuesAreShownSavedToTheMainFormsStoreAndTakenBack)
{
    EXPECT_TRUE(form->CheckBoxOtoYedek->isChecked());
    EXPECT_TRUE(form->RadioYedekTuru[1]->isChecked());
    EXPECT_EQ(form->DirectoryEditYedek->text(), QStringLiteral("/yedek"));
    EXPECT_TRUE(form->RadioGroupYedekTuru->isEnabled());
    EXPECT_FALSE(form->BtnYedekKaydet->isEnabled());
    EXPECT_FALSE(form->BtnYedekIptal->isEnabled());

    form->SayfaSec(QStringLiteral("Yedekleme"));
    // Choosing another kind only unlocks the two buttons; cancelling goes back to the stored kind
    // 1 and locks saving again.
    form->RadioYedekTuru[2]->click();
    EXPECT_TRUE(form->BtnYedekKaydet->isEnabled());
    form->BtnYedekIptal->click();
    EXPECT_TRUE(form->RadioYedekTuru[1]->isChecked());
    EXPECT_FALSE(form->BtnYedekKaydet->isEnabled());

    form->CheckBoxOtoYedek->click();
    // The kind cannot be chosen while automatic backup is off, yet it keeps its value: 1 is still
    // written on saving.
    EXPECT_FALSE(form->RadioGroupYedekTuru->isEnabled());
    ortam.presenter.answerFiles({QStringLiteral("/mnt/yedekler")});
    form->DirectoryEditYedek->VnWinButton()->click();
    EXPECT_EQ(form->DirectoryEditYedek->text(), QStringLiteral("/mnt/yedekler"));
    form->BtnYedekKaydet->click();
    // One click on save stores the three values in one go, and the cancel before it stored
    // nothing.
    EXPECT_EQ(ortam.depo.kayitSayisi, 1);
    EXPECT_EQ(ortam.depo.degerler.value(QStringLiteral("OTOYEDEK")), QVariant(false));
    EXPECT_EQ(ortam.depo.degerler.value(QStringLiteral("YEDEKTURU")), QVariant(1));
    EXPECT_EQ(ortam.depo.degerler.value(QStringLiteral("YEDEKDIZIN")),
              QVariant(QStringLiteral("/mnt/yedekler")));
    EXPECT_FALSE(form->BtnYedekKaydet->isEnabled());
}

// A settings file the user marked read-only.
void saltOkunur(const QString& dosya)
{
    // A failed ASSERT leaves only this helper, not the calling test, which would then run on
    // against a writable file.
    ASSERT_TRUE(QFile::setPermissions(dosya, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                 QFileDevice::ReadOther));
}

TEST_F(PrgAyarF, AnExamCaptionThatCannotBeWrittenIsToldAndStaysOnTheForm)
{
    const QString dosya = kurs::settings::prgAyarDegerDosyasi();
    // The file has to exist before it can be made read-only; it is filled with the default
    // captions so that the last check can tell it was left alone.
    ASSERT_TRUE(sinavBasliklariYaz(dosya, kurs::settings::SinavBasliklari{}));
    saltOkunur(dosya);
    form->SayfaSec(QStringLiteral("Ders Geçme"));

    ortam.presenter.answerInput(QStringLiteral("Yazılı-1 (%)"));
    QTest::mouseClick(form->Label12, Qt::LeftButton, Qt::ControlModifier);

    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(ortam.presenter.last().text,
              QStringLiteral("Sınav başlıkları kaydedilemedi: ") + dosya + QStringLiteral(" dosyasına yazılamadı."));
    // Form and file now differ on purpose: the form keeps the new caption, the file still gives
    // the defaults.
    EXPECT_EQ(form->Label12->text(), QStringLiteral("Yazılı-1 (%)"));
    EXPECT_EQ(sinavBasliklariOku(dosya), kurs::settings::SinavBasliklari{});
}

TEST_F(PrgAyarF, BackupValuesThatCannotBeWrittenAreToldAndKeptForAnotherTry)
{
    // Uses the real storage class and a real file in place of the fixture's in-memory store, since
    // only a file can refuse to be written.
    kurs::mainform::TFormStorage fsAyar;
    fsAyar.IniFileName = kurs::data::IniDizini() + QStringLiteral("Ayar.Ini");
    fsAyar.Load({});
    fsAyar.setValue(QStringLiteral("YEDEKDIZIN"), QStringLiteral("/yedek"));
    ASSERT_TRUE(fsAyar.Save());
    QFile dosya(fsAyar.IniFileName);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    // Taken before the attempt and compared byte for byte at the end, to show that a failed save
    // leaves no half-written file.
    const QByteArray once = dosya.readAll();
    dosya.close();
    saltOkunur(fsAyar.IniFileName);
    kurs::settings::AnaFormDeposu<kurs::mainform::TFormStorage> depo(fsAyar);
    form.reset();
    form = std::make_unique<TK_PrgAyarF>(depo, kProgramBasligi);
    form->show();
    form->SayfaSec(QStringLiteral("Yedekleme"));

    form->DirectoryEditYedek->setText(QStringLiteral("/mnt/yedekler"));
    form->CheckBoxOtoYedek->click();
    form->BtnYedekKaydet->click();

    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(ortam.presenter.last().text,
              QStringLiteral("Yedekleme ayarları kaydedilemedi: ayar dosyasına yazılamadı."));
    EXPECT_EQ(form->DirectoryEditYedek->text(), QStringLiteral("/mnt/yedekler"));
    // Both buttons stay enabled: the values still count as unsaved, so the user can try again or
    // take them back.
    EXPECT_TRUE(form->BtnYedekKaydet->isEnabled());
    EXPECT_TRUE(form->BtnYedekIptal->isEnabled());
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    EXPECT_EQ(dosya.readAll(), once);
}

TEST_F(PrgAyarF, TheReminderDaysAreEditableOnlyWhileTheReminderIsOn)
{
    QWidget* gun = form->veriKontrolu(QStringLiteral("GTAKSITGUNONCE"));
    // The reminder is off in a new row, so the day count starts out locked.
    EXPECT_FALSE(gun->isEnabled());
    form->SayfaSec(QStringLiteral("Ödeme Ayarları"));
    form->DBCheckGTAKSITUYAR->click();
    EXPECT_TRUE(gun->isEnabled());
    // Read from the dataset before anything is saved: the check box writes "1" into the field as
    // soon as it is clicked.
    EXPECT_EQ(ortam.modul->Ayar_Ds.field(QStringLiteral("GTAKSITUYAR"))->asString(), QStringLiteral("1"));
}

TEST_F(PrgAyarF, TheMoneyPrecisionChosenIsAppliedWhenTheFormCloses)
{
    form->SayfaSec(QStringLiteral("Parasal Ayarlar"));
    auto* hassasiyet = bul<QGroupBox>(QStringLiteral("DBRadioHASSASIYET"));
    // A new row starts at two decimals; three are chosen.
    EXPECT_EQ(kurs::data::ParaOndalik(), 2);
    // The button's position equals the number of decimals, so index 3 stands for three, as the
    // saved 3 confirms.
    hassasiyet->findChildren<QRadioButton*>().at(3)->click();
    form->BtnKaydet->click();
    EXPECT_EQ(kayitli(QStringLiteral("HASSASIYET")).toInt(), 3);
    // Saving changes only the row. The precision in use stays at 2 until the form closes.
    EXPECT_EQ(kurs::data::ParaOndalik(), 2);
    form->BtnKapat->click();
    EXPECT_EQ(kurs::data::ParaOndalik(), 3);
}

// ------------------------------------------------------------ opening

TEST_F(PrgAyarF, OnlyAUserWithTheRightOpensTheForm)
{
    form.reset();
    // Without the right the call ends with mrNone and a message, before any dialog is shown.
    ASSERT_EQ(GenelAyarlarAc(ortam.depo, nullptr), mrNone);
    EXPECT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Modal), 0);
    ASSERT_EQ(ortam.presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    // "Kullanıcı : ", first name, a blank, surname: nobody is logged in.
    EXPECT_EQ(ortam.presenter.last().text,
              QStringLiteral("Kullanıcı :   Bu islemi yapmak için yetkiniz yok !"));

    kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("GENEL_AYARLAR")};
    bool acikti = false;
    ortam.presenter.answerModal([&](QDialog& d) {
        // Checked from inside the dialog, because K_PrgAyarF points to the form only while it is
        // open and is null again after the call.
        acikti = K_PrgAyarF == &d;
        return int(mrCancel);
    });
    EXPECT_EQ(GenelAyarlarAc(ortam.depo, nullptr), mrCancel);
    EXPECT_TRUE(acikti);
    EXPECT_EQ(ortam.presenter.last().objectName, QStringLiteral("K_PrgAyarF"));
    EXPECT_EQ(K_PrgAyarF, nullptr);
}

// Pictures of every page and of the number dialog for a reviewer's eye, in the build folder.
TEST_F(PrgAyarF, RendersEveryPage)
{
    // The macro has to be a string literal set by the build, as QStringLiteral accepts nothing
    // else.
    const QString klasor = QStringLiteral(KURS_SETTINGS_PICTURE_DIR);
    QDir().mkpath(klasor);
    ortam.modul->MZorunluAlan.last(); // one marked row among the mandatory fields
    form->BtnZorunluDegistir->click();
    ortam.modul->MZorunluAlan.first();
    for (const QString& ad : TK_PrgAyarF::sayfaAdlari()) {
        form->SayfaSec(ad);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QDir(klasor).filePath(
            QStringLiteral("PrgAyarF_%1.png").arg(TK_PrgAyarF::sayfaAdlari().indexOf(ad)))));
        // The first page has a second tab, which gets its own picture 0b; the first tab is put
        // back afterwards.
        if (ad == QStringLiteral("Dado Kayıt")) {
            form->PageControl1->setCurrentIndex(1);
            EXPECT_TRUE(form->grab().save(QDir(klasor).filePath(QStringLiteral("PrgAyarF_0b.png"))));
            form->PageControl1->setCurrentIndex(0);
        }
    }
    // The dialog is built directly and its texts filled in by hand, so no number is read or
    // changed for the picture.
    TK_OtoNoF otoNo(kProgramBasligi);
    otoNo.Label1->setText(form->LabelCRNO->text());
    otoNo.Edit1->setText(QStringLiteral("1"));
    otoNo.show();
    EXPECT_TRUE(otoNo.grab().save(QDir(klasor).filePath(QStringLiteral("OtoNoF.png"))));
}

} // namespace
