/*
 * Drives the quick button bar inside the real main form, from a simulated login down to each
 * user's layout file. The rights put in the application context decide which menu items are
 * visible, those items decide which buttons exist, and the user's file, or the default layout
 * where there is none, decides which of them are on the bar. The tests change the bar through its
 * customisation window, its reset and dock moves, then log in again to see what was kept. A
 * scripted presenter answers the dialogs, so no test waits for a person.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>

#include "kurs/data/modules/AppContext.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/mainform/quickbar/HizliCubuk.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using platform::files::InstallRoot;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// The main form after a staff login with the student menu's rights.
class HizliCubuk : public ::testing::Test {
  protected:
    // The folders and a reset context have to be there before the form is built. The login at the
    // end also writes AHMET's file, so every test starts with the default layout already saved.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        kurs::data::resetAppContext();
        ana = std::make_unique<kurs::mainform::TAnaF>(*root, QStringList());
        girisYap(QStringLiteral("AHMET"));
    }
    void TearDown() override
    {
        // The form goes first, while the context and the folder it works with still exist; the
        // folder itself is removed later, with dir.
        ana.reset();
        kurs::data::resetAppContext();
    }
    // Stands in for the login dialog and can be called again to change the user on the same form.
    // MenuDurumAyarla has to come before SpeedBarAktar, because the bar's sections are taken from
    // the menus visible at that moment.
    void girisYap(const QString& kullanici)
    {
        auto& ctx = kurs::data::appContext();
        ctx.GirisKullaniciAdi = kullanici;
        ctx.KullaniciYetkileri = {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGR_KAYITGORME")};
        ctx.IlkAcilis = false;
        ana->MenuDurumAyarla();
        ana->SpeedBarAktar();
    }
    QStringList cubuk() const
    {
        QStringList adlar;
        // findChildren does not promise the bar's order, so the names are sorted: the result tells
        // which buttons are on the bar, not where.
        for (const QToolButton* b : ana->SpeedBar1->widget()->findChildren<QToolButton*>())
            adlar << b->objectName();
        adlar.sort();
        return adlar;
    }
    QString dosya(const char* kullanici) const
    {
        // The name goes in unchanged, so callers pass it in capitals, as the bar's file name has
        // it.
        return QDir(root->path(InstallRoot::Folder::Ini)).filePath(QStringLiteral("Speed_%1.Ini").arg(QLatin1String(kullanici)));
    }
    // Ticks or unticks a button of a section in the customisation window.
    void duzenle(const QString& bolum, const QString& dugme, bool cubukta)
    {
        // Queued before the menu item is triggered, since the window is answered as it opens. The
        // cast to a reference throws if some other dialog comes up. The section is made current
        // before the button is looked up, because the button list is searched for that section's
        // entries.
        presenter.answerModal([=](QDialog& d) {
            auto& f = dynamic_cast<kurs::mainform::TSpeedBarCustomizeF&>(d);
            f.ListBolumler->setCurrentItem(f.ListBolumler->findItems(bolum, Qt::MatchExactly).value(0));
            const QList<QListWidgetItem*> bulunan = f.ListDugmeler->findItems(dugme, Qt::MatchExactly);
            EXPECT_EQ(bulunan.size(), 1) << dugme.toStdString();
            for (QListWidgetItem* item : bulunan)
                item->setCheckState(cubukta ? Qt::Checked : Qt::Unchecked);
            return platform::ui::mrOk;
        });
        kurs::mainform::anaMenuOgesi(ana->MainMenu1, QStringLiteral("AraubuunuDzenle1"))->trigger();
    }

    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<kurs::mainform::TAnaF> ana;
    // Both members exist before SetUp builds the form, so its boxes are scripted from the start.
    // The scope refers to the presenter and is declared after it, so it ends first.
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

TEST_F(HizliCubuk, AUserWithoutAFileGetsTheDefaultLayoutSavedAndItsButtonsRunTheMenu)
{
    EXPECT_TRUE(QFile::exists(dosya("AHMET")));
    EXPECT_EQ(ana->dockWidgetArea(ana->SpeedBar1), Qt::RightDockWidgetArea);
    // The help menu's items of the default layout; the web site's waits for its address.
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP"}));
    // The sections are the visible top-level menus: no "Sabitler" or "SMS" without their rights
    // ("İstatistikler", "Ders Programı", the web links and the tools need none).
    QStringList bolumler;
    for (const kurs::mainform::HizliBolum& b : ana->HizliCubuk.bolumler())
        bolumler << b.baslik;
    EXPECT_EQ(bolumler, (QStringList{U("Kayıt"), U("İstatistikler"), U("Ders Programı"), U("Önemli WEB Sayfaları"),
                                     U("Yetkili Kişi"), U("Araçlar"), U("Notlar"), U("Yardım")}));
    // "Oturumu Kapat" is never a button.
    EXPECT_EQ(ana->HizliCubuk.dugme(QStringLiteral("OturumuKapat_SP")), nullptr);
    // Nor are the tools themselves; their menu's editor is.
    EXPECT_EQ(ana->HizliCubuk.dugme(QStringLiteral("AraclarSabit2_SP")), nullptr);
    EXPECT_NE(ana->HizliCubuk.dugme(QStringLiteral("AralarMensnDzenle1_SP")), nullptr);

    // The click proves that the button runs its menu item: closing the program asks first, and
    // that question is the last box shown.
    ana->SpeedBar1->dugme(QStringLiteral("Kapat1_SP"))->click();
    EXPECT_EQ(presenter.last().text, U("Programı kapatmak istediğinizden emin misiniz?"));
}

TEST_F(HizliCubuk, TheCustomisedLayoutIsTheUsersOwnAtTheNextLogin)
{
    duzenle(U("Kayıt"), U("Yeni Öğrenci"), true);
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP", "YeniOgrenci_SP"}));
    girisYap(QStringLiteral("AHMET"));
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP", "YeniOgrenci_SP"}));
    // Another user has his own.
    girisYap(QStringLiteral("MEHMET"));
    // MEHMET has no file yet, so he gets the default and not what AHMET left on the same form.
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP"}));
    girisYap(QStringLiteral("AHMET"));
    duzenle(U("Yardım"), U("Kapat"), false);
    girisYap(QStringLiteral("AHMET"));
    // Kapat1_SP belongs to the default layout, so its absence shows that a stored file replaces
    // the default and is not added to it.
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Yardim1_SP", "YeniOgrenci_SP"}));

    // Deleting the file brings the default back at the next login.
    ASSERT_TRUE(QFile::remove(dosya("AHMET")));
    girisYap(QStringLiteral("AHMET"));
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP"}));
}

TEST_F(HizliCubuk, AMoveIsSavedOnlyAfterTheFirstActivation)
{
    // With this flag true the move to the top is not written. The login then reads the file saved
    // in SetUp, which puts the bar back on the right, and clears the flag, so the next move is
    // written.
    kurs::data::appContext().IlkAcilis = true;
    ana->addDockWidget(Qt::TopDockWidgetArea, ana->SpeedBar1);
    girisYap(QStringLiteral("AHMET"));
    EXPECT_EQ(ana->dockWidgetArea(ana->SpeedBar1), Qt::RightDockWidgetArea);

    ana->addDockWidget(Qt::LeftDockWidgetArea, ana->SpeedBar1);
    // Read with no login in between: the move itself writes the file.
    EXPECT_EQ(platform::files::IniFile(dosya("AHMET")).readString(QStringLiteral("SpeedBar"), QStringLiteral("Position")),
              QStringLiteral("Left"));
    girisYap(QStringLiteral("AHMET"));
    EXPECT_EQ(ana->dockWidgetArea(ana->SpeedBar1), Qt::LeftDockWidgetArea);
}

TEST_F(HizliCubuk, TheResetAsksWithNoAsDefaultThenBringsTheDefaultButsKeepsTheSide)
{
    duzenle(U("Kayıt"), U("Yeni Öğrenci"), true);
    ana->addDockWidget(Qt::LeftDockWidgetArea, ana->SpeedBar1);

    ana->SpeedBar1->Orjinaldurumunagetir1->trigger(); // unanswered: its default button
    const ScriptedDialogPresenter::Shown soru = presenter.last();
    EXPECT_EQ(soru.text, U("Araç çubuğu sıfırlanacak. Devam etmek istiyor musunuz"));
    EXPECT_EQ(soru.defaultButton, platform::ui::mrNo);
    // The added button is still there, so the default answer, No, changed nothing.
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP", "YeniOgrenci_SP"}));

    presenter.answerMessage(platform::ui::mrYes);
    // The same reset reached from the main menu; the first try went through the bar's own action.
    kurs::mainform::anaMenuOgesi(ana->MainMenu1, QStringLiteral("AraubuunuSfrla1"))->trigger();
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP"}));
    // The model's default layout sets the right side, so the side in use has to be kept across the
    // reset. The login that follows shows that the file holds both the default buttons and the
    // left side.
    EXPECT_EQ(ana->dockWidgetArea(ana->SpeedBar1), Qt::LeftDockWidgetArea);
    girisYap(QStringLiteral("AHMET"));
    EXPECT_EQ(cubuk(), (QStringList{"Hakkinda1_SP", "Kapat1_SP", "Yardim1_SP"}));
    EXPECT_EQ(ana->dockWidgetArea(ana->SpeedBar1), Qt::LeftDockWidgetArea);
}

} // namespace
