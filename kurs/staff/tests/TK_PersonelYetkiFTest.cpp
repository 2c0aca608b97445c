// The rights editor on a staff row of a real database: a tick brings its
// ancestors, and the save writes the keys in tree order.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/staff/TA_PersonelAramaF.h"
#include "kurs/staff/TK_PersonelYetkiF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include <QPushButton>
#include <QScreen>
#include "platform/files/InstallRoot.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::PersonelYetkiFormu;
using kurs::data::resetAppContext;
using platform::db::testing::Engine;

TEST(PersonelYetkiFormu, ATickedLeafIsSavedWithItsAncestorsAndTheRowsOtherKeys)
{
    // Both the widgets and the event processing below need a QApplication, so it is built before
    // the form. Qt keeps a reference to argc, which is why argc is a local that outlives the
    // application object.
    KURS_REQUIRE_SERVER();
    int argc = 0;
    QApplication app(argc, nullptr);
    platform::ui::ScriptedDialogPresenter kutular;
    platform::ui::ScopedDialogPresenter kapsam{kutular};
    resetAppContext();
    kurs::data::TVnKPassword giris;
    giris.IsAdmin = true;
    giris.LoginAccepted = true;
    // The context gets a plain pointer to the local login object, so nothing may use the context
    // once this test's scope has ended.
    kurs::data::appContext().VnKPassword1 = &giris;
    platform::db::testing::ScratchDatabase scratch{Engine::Server, QStringLiteral("KURS")};
    kurs::data::testing::createTestMainDatabase(scratch);
    scratch.db().detach();
    // The stored rights hold SMSTEK alone, without KURS or SMS above it. The ticks and the saved
    // text checked below therefore show what loading adds to a bare leaf key.
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, USERPWD, YETKILER) "
                                          "VALUES (3, 'AYSE', 'KAYA', 'AYSEK', '%1', 'SMSTEK')")
                               .arg(kurs::data::personelSifreOzeti(QStringLiteral("X")))});
    // Held by pointer so that the module can be destroyed at a chosen point, ahead of the context
    // reset at the end and while the scratch database still exists.
    auto modul = std::make_unique<kurs::data::TD_Genel>();
    const auto p = scratch.params();
    kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true, kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});

    kurs::staff::TK_PersonelYetkiF form;
    ASSERT_TRUE(form.Hazirla());
    // Opened as the menu opens it: whole on the screen, its buttons within
    // the window and the screen, those that a tick shows too.
    kurs::ui::FormuHazirla(&form);
    form.show();
    // The pending events have to run before anything is measured, since showing a window leaves
    // layout and placement work in the event queue.
    QCoreApplication::processEvents();
    // Checks a button in two coordinate systems: global, against the usable area of the screen,
    // and the form's own, against its rectangle. A button can pass one and fail the other when the
    // window itself hangs off the screen.
    const auto ekranda = [&form](QPushButton* b) {
        const QRect r(b->mapToGlobal(QPoint()), b->size());
        EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        EXPECT_TRUE(form.screen()->availableGeometry().contains(r)) << b->text().toStdString();
        EXPECT_TRUE(form.rect().contains(QRect(b->mapTo(&form, QPoint()), b->size()))) << b->text().toStdString();
    };
    ekranda(form.BtnHizli);
    EXPECT_EQ(form.ComboPersonel->itemText(0), QStringLiteral("AYSE KAYA(SICIL NO YOK)"));
    // Nothing has been changed yet, so the save button must be hidden. The tick further down is
    // what brings it up.
    EXPECT_FALSE(form.BtnKaydet->isVisibleTo(&form));
    // Without MatchRecursive only top-level items would be searched. A caption that is not in the
    // tree yields a null pointer, so the texts passed here must match the tree's captions letter
    // for letter.
    const auto oge = [&](const QString& baslik, int sira = 0) {
        return form.YetkiTree->findItems(baslik, Qt::MatchRecursive | Qt::MatchExactly).value(sira);
    };
    // Only SMSTEK is stored, so this tick on its parent must come from loading the row, not from a
    // stored key.
    EXPECT_EQ(oge(QString::fromUtf8("SMS İşlemleri"))->checkState(0), Qt::Checked);
    // Setting the state from code makes the tree report an item change just as a click does, so
    // the form's own handling runs and ticks the ancestors.
    oge(QString::fromUtf8("Taksit Ödeme"))->setCheckState(0, Qt::Checked);
    EXPECT_EQ(oge(QString::fromUtf8("Ödeme Kayıtları"))->checkState(0), Qt::Checked);
    EXPECT_TRUE(form.BtnKaydet->isVisibleTo(&form));
    // The tick has just made these buttons visible; their geometry is settled only after another
    // round of events.
    QCoreApplication::processEvents();
    ekranda(form.BtnKaydet);
    ekranda(form.BtnIptal);
    form.Kaydet();
    // One stored key becomes seven: the ticked leaf with its ancestors, then SMS and the old
    // SMSTEK, each closed by CR LF. Since SMSTEK was there first but comes out last, the order is
    // the tree's and not that of ticking or loading.
    EXPECT_EQ(platform::db::testing::valueSeen(p, QStringLiteral("SELECT YETKILER FROM PERSONEL")).toString(),
              QStringLiteral("KURS\r\nOGR_KAYIT\r\nOGR_KAYITGORME\r\nOGR_KAYIT_ODEMEGORME\r\n"
                             "OGR_KAYIT_ODEMETAKSITODE\r\nSMS\r\nSMSTEK\r\n"));
    modul.reset();
    resetAppContext();
}

TEST(PersonelYetkiFormu, FindChoosesTheUserPickedInTheSearchAndCopyingTakesAnotherUsersRightsButNeverOnesOwn)
{
    KURS_REQUIRE_SERVER();
    int argc = 0;
    QApplication app(argc, nullptr);
    // The folder is deleted when this object is destroyed, so it is declared before the form and
    // outlives it.
    QTemporaryDir kok;
    kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
    platform::ui::ScriptedDialogPresenter kutular;
    platform::ui::ScopedDialogPresenter kapsam{kutular};
    resetAppContext();
    kurs::data::TVnKPassword giris;
    giris.IsAdmin = true;
    giris.LoginAccepted = true;
    kurs::data::appContext().VnKPassword1 = &giris;
    platform::db::testing::ScratchDatabase scratch{Engine::Server, QStringLiteral("KURS")};
    kurs::data::testing::createTestMainDatabase(scratch);
    scratch.db().detach();
    const QString ozet = kurs::data::personelSifreOzeti(QStringLiteral("X"));
    // The two users share KURS but differ in everything below it, so a copy between them shows
    // both the keys gained and the keys lost.
    platform::db::testing::runCommitted(
        scratch.params(),
        {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, USERPWD, YETKILER) "
                        "VALUES (3, 'AYSE', 'KAYA', 'AYSEK', '%1', 'KURS\r\nSMS\r\n')")
             .arg(ozet),
         QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME, USERPWD, YETKILER) "
                        "VALUES (4, 'CAN', 'ER', 'CANE', '%1', 'KURS\r\nKASA\r\nKASAKAYITGORME\r\n')")
             .arg(ozet)});
    auto modul = std::make_unique<kurs::data::TD_Genel>();
    const auto p = scratch.params();
    kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true, kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});

    kurs::staff::TK_PersonelYetkiF form;
    ASSERT_TRUE(form.Hazirla());
    // The move to user 4 below proves something only if the form starts on another row, hence an
    // assertion that stops the test.
    ASSERT_EQ(modul->Personel_Ds.field(QStringLiteral("BLPERKODU"))->asInteger(), 3);
    // The tree shows a module's rights without scrolling at every step.
    form.show();
    QCoreApplication::processEvents();
    EXPECT_GE(form.YetkiTree->height(), 400);
    EXPECT_GE(form.YetkiTree->width(), 400);
    // The search picks the second user.
    kutular.answerModal([](QDialog&) {
        // Runs in place of the search dialog that Bul opens, so it has to be registered before
        // that call. It leaves the chosen code in the shared variable and reports acceptance.
        kurs::staff::SecilenPersonelKodu = 4;
        return int(platform::ui::mrOk);
    });
    form.Bul();
    EXPECT_EQ(form.ComboPersonel->currentIndex(), 1);
    EXPECT_EQ(modul->Personel_Ds.field(QStringLiteral("BLPERKODU"))->asInteger(), 4);

    // User 4 is the current row after the search, so this asks for a copy onto itself: a message
    // must appear and the stored rights must stay as they were.
    form.PersoneldenKopyala(4);
    EXPECT_EQ(kutular.last().text,
              QString::fromUtf8("Personelin kendi yetkileri kopyalanamaz. Başka bir personel seçiniz."));
    // Queries the database on each call, so the same helper shows the rights before and after the
    // copy.
    const auto yetkileri = [&](int kod) {
        return platform::db::testing::valueSeen(p, QStringLiteral("SELECT YETKILER FROM PERSONEL WHERE BLPERKODU = %1")
                                                       .arg(kod))
            .toString();
    };
    EXPECT_EQ(yetkileri(4), QStringLiteral("KURS\r\nKASA\r\nKASAKAYITGORME\r\n"));

    form.PersoneldenKopyala(3);
    // The copy replaces rather than merges: KASA and KASAKAYITGORME are gone. Kaydet was not
    // called, so the copy itself has written the row.
    EXPECT_EQ(yetkileri(4), QStringLiteral("KURS\r\nSMS\r\n"));
    const auto oge = [&](const char* baslik) {
        return form.YetkiTree->findItems(QString::fromUtf8(baslik), Qt::MatchRecursive | Qt::MatchExactly).value(0);
    };
    // The tree must follow the copied rights as well, gaining the SMS tick and losing the cash
    // one.
    EXPECT_EQ(oge("SMS İşlemleri")->checkState(0), Qt::Checked);
    EXPECT_EQ(oge("Kasa Kayıtları")->checkState(0), Qt::Unchecked);
    modul.reset();
    resetAppContext();
}
