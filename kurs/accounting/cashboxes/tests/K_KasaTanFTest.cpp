/*
 * Drives the cash-box form as a user would, against a seeded database and a scripted presenter
 * that answers its dialogs. Answers are queued before the action that raises the dialog, since a
 * modal call returns only once it has been answered. Card rules are tested through the form's data
 * set, transfers through the panel's own buttons. Results are then checked three ways: the
 * messages shown, the lists on the panel, and the box name that each movement has in the database.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "kurs/accounting/cashboxes/K_KasaTanF.h"
#include "kurs/accounting/cashboxes/tests/KasaOrtami.h"
#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting {
namespace {

using platform::db::SilentAbort;
using platform::ui::ScriptedDialogPresenter;
using testing::U;

class KasaKartlari : public testing::KasaOrtami {
  protected:
    void SetUp() override
    {
        KasaOrtami::SetUp();
        // A skip in the base SetUp returns from that function only, not from this one. Without the
        // check the form would be built with nothing prepared for it.
        if (IsSkipped())
            return;
        form = std::make_unique<TK_KasaTanF>();
    }
    void TearDown() override
    {
        // The form works on the data set of the module, so it goes before the base class takes its
        // surroundings down.
        form.reset();
        KasaOrtami::TearDown();
    }
    platform::db::DataSet& kasa() { return modul->KasaTan_Ds; }

    // Opens the transfer panel; what the panel's dialog is given to do runs
    // while it is shown, then the dialog is closed.
    void aktarimPaneli(const std::function<void()>& panelde)
    {
        // Queued first, because ToolButton3Click shows the dialog and comes back after it is
        // closed. The checks inside therefore run while the panel really sits in that dialog.
        presenter.answerModal([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), U(" Kasa Aktarım Formu..."));
            EXPECT_EQ(form->PanUpdate->window(), &d);
            panelde();
            return int(platform::ui::mrCancel);
        });
        form->ToolButton3Click();
    }
    // The target as the user picks it from the dropped-down list.
    void hedefSec(const QString& ad)
    {
        // Dropping the list down is what fills it, through OnDropDown. Without that, findText
        // would give -1 in a list not yet filled and no target would be chosen.
        form->ComboKasaYeni->showPopup();
        form->ComboKasaYeni->hidePopup();
        form->ComboKasaYeni->setCurrentIndex(form->ComboKasaYeni->findText(ad));
    }
    QStringList kaynaklar()
    {
        QStringList adlar;
        for (int i = 0; i < form->ComboKasaEski->count(); ++i)
            adlar << form->ComboKasaEski->itemText(i);
        return adlar;
    }
    // Gathers the texts of the whole test so far, so callers compare just the end of the list or
    // what came after a count taken earlier.
    QStringList mesajlar()
    {
        QStringList metinler;
        for (const auto& s : presenter.shown(ScriptedDialogPresenter::Kind::Message))
            metinler << s.text;
        return metinler;
    }

    std::unique_ptr<TK_KasaTanF> form;
};

TEST_F(KasaKartlari, ARenameOfABoxInUseIsRefusedAndTheWayRoundIsATransfer)
{
    ASSERT_TRUE(kasa().isActive());
    // The table is opened in BLKODU order, so the cards begin on box 1, which movements use.
    ASSERT_EQ(kasa().fieldValue(QStringLiteral("KASA_ADI")).toString(), U("Ali'nin Kasası"));
    // The refusal comes already at edit(), before a new name could be typed: the message is shown
    // and SilentAbort ends the call.
    EXPECT_THROW(kasa().edit(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Değiştirmek istediğiniz kasaya bağlı hareketler mevcut !\r\n"
                                       "Öncelikle bağlantılı hareketleri siliniz..."));
    EXPECT_THROW(kasa().deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text, U("Silinmek istenen kasaya bağlı hareketler mevcut !\r\n"
                                       "Öncelikle bağlantılı hareketleri siliniz..."));

    // The new box first.
    kasa().append();
    kasa().setFieldValue(QStringLiteral("KASA_ADI"), U("Ön Büro Kasası"));
    kasa().post();
    EXPECT_EQ(sayi(U("SELECT COUNT(*) FROM KASA WHERE KASA_ADI='Ön Büro Kasası'")), 1);

    // Then its movements, from the box the cards stand on.
    ASSERT_TRUE(kasa().locate(QStringLiteral("BLKODU"), 1));
    // Waits for the question that the start button raises inside the panel.
    presenter.answerMessage(platform::ui::mrYes);
    aktarimPaneli([&] {
        EXPECT_EQ(form->ComboKasaEski->currentText(), U("Ali'nin Kasası"));
        hedefSec(U("Ön Büro Kasası"));
        form->VnSpeedButton1->click();
        // Both spellings must be gone, as the transfer matches without regard to case.
        EXPECT_FALSE(kaynaklar().contains(U("Ali'nin Kasası")));
        EXPECT_FALSE(kaynaklar().contains(U("ALİ'NİN KASASI")));
        EXPECT_TRUE(kaynaklar().contains(U("Ön Büro Kasası")));
    });
    // The refusals above also left messages, so just the last two are compared: the question and
    // then the completion.
    EXPECT_EQ(mesajlar().mid(mesajlar().size() - 2),
              (QStringList{U(" Kasa Kaydını değiştirmek üzeresiniz! Devam Edilsin mi?\r\n"
                             "Devam Etmek İstiyormusunuz ?"),
                           U(" Kasa Transfer işlemi tamamlanmıştır...")}));
    // Movement 4 was written in capitals with dotted İ and moved along with 1 to 3. Movement 5 has
    // the dotless I, which is another name, and stays. Movement 8 names no box and is not touched.
    EXPECT_EQ(kasalar(), U("1=Ön Büro Kasası 2=Ön Büro Kasası 3=Ön Büro Kasası 4=Ön Büro Kasası "
                           "5=ALI'NIN KASASI 6=Merkez 7=Eski Şube 8="));

    // Now the old box may be renamed, and deleted.
    kasa().edit();
    kasa().setFieldValue(QStringLiteral("KASA_ADI"), U("Ali'nin Eski Kasası"));
    kasa().post();
    EXPECT_EQ(sayi(U("SELECT COUNT(*) FROM KASA WHERE BLKODU=1 AND KASA_ADI='Ali''nin Eski Kasası'")), 1);
    // Answers the question asked before a box is deleted.
    presenter.answerMessage(platform::ui::mrYes);
    kasa().deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE BLKODU=1")), 0);
}

TEST_F(KasaKartlari, AMovementOfADeletedBoxIsListedAndCanBeTransferred)
{
    presenter.answerMessage(platform::ui::mrYes);
    aktarimPaneli([&] {
        QStringList kullanilan;
        for (form->Kasalar_Q->first(); !form->Kasalar_Q->eof(); form->Kasalar_Q->next())
            kullanilan << form->Kasalar_Q->fieldValue(QStringLiteral("KASA_ADI")).toString();
        // The query of the grid has no ORDER BY, so the names are put in a fixed order before they
        // are compared.
        kullanilan.sort();
        EXPECT_EQ(kullanilan.join(QLatin1Char('|')),
                  U("ALI'NIN KASASI|ALİ'NİN KASASI|Ali'nin Kasası|Eski Şube|Merkez"));
        // A double click on its row makes it the source.
        ASSERT_TRUE(form->Kasalar_Q->locate(QStringLiteral("KASA_ADI"), U("Eski Şube")));
        // The signal is sent by hand. Its handler takes the name from the current row of
        // Kasalar_Q, which locate has just set.
        emit form->VNRXDBGrid2->doubleClicked(form->VNRXDBGrid2->currentIndex());
        EXPECT_EQ(form->ComboKasaEski->currentText(), U("Eski Şube"));
        hedefSec(QStringLiteral("Merkez"));
        form->VnSpeedButton1->click();
        EXPECT_EQ(presenter.last().text, U(" Kasa Transfer işlemi tamamlanmıştır..."));
        // The grid and the source list no longer know the name.
        EXPECT_FALSE(form->Kasalar_Q->locate(QStringLiteral("KASA_ADI"), U("Eski Şube")));
        EXPECT_FALSE(kaynaklar().contains(U("Eski Şube")));
        // The chosen source no longer exists after the refill, so the list shows no choice rather
        // than the next name.
        EXPECT_EQ(form->ComboKasaEski->currentIndex(), -1);
    });
    EXPECT_EQ(kasalar(), U("1=Ali'nin Kasası 2=Ali'nin Kasası 3=Ali'nin Kasası 4=ALİ'NİN KASASI "
                           "5=ALI'NIN KASASI 6=Merkez 7=Merkez 8="));
}

TEST_F(KasaKartlari, ATransferStopsAtTheFirstMissingThingOrAtNo)
{
    // Each case lacks one thing and has the ones checked before it. "yetkisiz" has source and
    // target, so only the missing right can stop it; "hayir" has everything and ends at the
    // question.
    const struct {
        const char* ad;
        bool yetki;
        bool kaynak, hedef;
        int cevap; // to the question; 0: none asked
        const char* mesaj;
    } durumlar[] = {
        {"yetkisiz", false, true, true, 0, "Kullanıcı : Ayşe Kaya Kasa Ekleme Yetkiniz Yok !"},
        {"kaynaksiz", true, false, true, 0, " Lütfen 1 tane Hareketi olan kasa seçiniz..."},
        {"hedefsiz", true, true, false, 0, " Lütfen Hareketlerin aktarılacağı bir kasa seçiniz..."},
        {"hayir", true, true, true, platform::ui::mrNo,
         " Kasa Kaydını değiştirmek üzeresiniz! Devam Edilsin mi?\r\nDevam Etmek İstiyormusunuz ?"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        yetkiler.reddedilen = d.yetki ? QStringList{} : QStringList{QStringLiteral("KASAKAYITEKLE")};
        // An answer is queued just for the case that gets as far as the question.
        if (d.cevap)
            presenter.answerMessage(d.cevap);
        const qsizetype once = mesajlar().size();
        aktarimPaneli([&] {
            // Opening the panel has already chosen the current box as the source, so a missing
            // source has to be made by clearing it.
            if (!d.kaynak)
                form->ComboKasaEski->setCurrentIndex(-1);
            // One form serves all the cases and the panel remembers its target, so the case
            // without one must clear it too.
            if (d.hedef)
                hedefSec(QStringLiteral("Merkez"));
            else
                form->ComboKasaYeni->setCurrentIndex(-1);
            form->VnSpeedButton1->click();
        });
        // The one box that stopped the transfer.
        EXPECT_EQ(mesajlar().mid(once), QStringList{U(d.mesaj)});
        // In none of the cases may a movement have changed its box.
        EXPECT_EQ(kasalar(), testing::kIlkKasalar);
    }
}

TEST_F(KasaKartlari, ABoxNamedAsAnotherInOtherLettersIsRefused)
{
    // Written past the form's data set, which is why that is closed and opened again before the
    // names are tried.
    platform::db::testing::runCommitted(scratch.params(),
                                        {QStringLiteral("UPDATE KASA SET KASA_ADI='MERKEZ' WHERE BLKODU=2")});
    kasa().close();
    kasa().open();
    // Names are compared in Turkish upper case: "merkez" becomes "MERKEZ" and meets box 2, and
    // "ali'nin kasası" becomes "ALİ'NİN KASASI" and meets box 1. The message names the box already
    // stored, in its stored spelling, not the one typed.
    const struct {
        const char* ad;
        const char* mesaj; // null: saved
    } durumlar[] = {
        {"merkez", "Aynı kasa daha önce tanımlanmış !\r\nMERKEZ \r\n"},
        {"ALİ'NİN KASASI", "Aynı kasa daha önce tanımlanmış !\r\nAli'nin Kasası ALİ\r\nÖn büro"},
        {"ali'nin kasası", "Aynı kasa daha önce tanımlanmış !\r\nAli'nin Kasası ALİ\r\nÖn büro"},
        // A dotless I makes another name in Turkish.
        {"ALI'NIN KASASI", nullptr},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Counted anew in each case, so the check does not depend on what earlier cases stored.
        const int once = sayi(QStringLiteral("SELECT COUNT(*) FROM KASA"));
        kasa().append();
        kasa().setFieldValue(QStringLiteral("KASA_ADI"), U(d.ad));
        if (d.mesaj) {
            EXPECT_THROW(kasa().post(), SilentAbort);
            EXPECT_EQ(presenter.last().text, U(d.mesaj));
            // The refused record is still being inserted; it is dropped so that the next case
            // starts from a clean append.
            kasa().cancel();
            EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA")), once);
        } else {
            kasa().post();
            EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA")), once + 1);
        }
    }
}

TEST_F(KasaKartlari, TheListTakesEnterAndADoubleClickOnToTheEdits)
{
    form->show();
    // QApplication::focusWidget() reports a widget of the active window, so the form has to be
    // active for the focus checks.
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(form->windowTitle(), kurs::data::ProgramBasligi());
    EXPECT_EQ(form->objectName(), QStringLiteral("K_KasaTanF"));

    form->VNRXDBGrid1->setFocus();
    QTest::keyClick(form->VNRXDBGrid1, Qt::Key_Return);
    // The edit after the list in the tab order, not the name edit that stands before it.
    EXPECT_EQ(QApplication::focusWidget(), form->DBEditYETKILI);

    emit form->VNRXDBGrid1->doubleClicked(form->VNRXDBGrid1->currentIndex());
    EXPECT_EQ(QApplication::focusWidget(), form->DBEditKASA_ADI);
    // With the name edit disabled the double click has to take its other way, to the date.
    form->DBEditKASA_ADI->setEnabled(false);
    emit form->VNRXDBGrid1->doubleClicked(form->VNRXDBGrid1->currentIndex());
    // The date edit may pass the focus to a widget inside it, so either one is accepted.
    EXPECT_TRUE(form->DBDateEditKAYIT_TARIHI->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == form->DBDateEditKAYIT_TARIHI);
    form->hide();
}

TEST_F(KasaKartlari, ClosingAsksAboutABoxBeingTyped)
{
    // Two boxes exist at the start. Cancel keeps the cards open and No closes them, both leaving
    // two boxes; Yes stores the typed one and makes three. Yes stands last, since its stored box
    // would raise the count of any case after it.
    const struct {
        int cevap;
        bool acik;   // the cards stay open
        int kasalar; // boxes stored afterwards
    } durumlar[] = {
        {platform::ui::mrCancel, true, 2}, {platform::ui::mrNo, false, 2}, {platform::ui::mrYes, false, 3}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        form->show();
        kasa().append();
        kasa().setFieldValue(QStringLiteral("KASA_ADI"), U("Şube Kasası"));
        presenter.answerMessage(d.cevap);
        form->BtnKapat->click();
        EXPECT_EQ(presenter.last().text, U("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?"));
        EXPECT_EQ(form->isVisible(), d.acik);
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM KASA")), d.kasalar);
        // After Cancel the new box is still being typed. It is dropped here so that the next case
        // can append its own.
        if (kasa().isEditing())
            kasa().cancel();
        form->hide();
    }
}

} // namespace
} // namespace kurs::accounting
