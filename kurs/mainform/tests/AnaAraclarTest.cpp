// The main form's tools menu: its items, the calculator on F12, the user's
// tools started from the menu and the message of a missing program.
#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QThread>

#include "kurs/components/calc/VnCalc.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/desktop/AracKayitlari.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/tools/VnAraclar.h"
#include "kurs/tools/VnNotify.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::anaMenuOgesi;
using platform::files::InstallRoot;

namespace {

using platform::text::U;

// Gives each test a temporary installation of its own and an empty application context. The form
// is not built here, because a test first puts its tool files into the Ini folder and then calls
// ac().
class AnaAraclar : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        ini = root->path(InstallRoot::Folder::Ini);
        kurs::data::resetAppContext();
    }
    void TearDown() override
    {
        // The form goes before the context is reset, while the scripted presenter is still in
        // place.
        ana.reset();
        kurs::data::resetAppContext();
    }
    void ac() { ana = std::make_unique<kurs::mainform::TAnaF>(*root, QStringList()); }
    // Needs ac() to have run, since it goes through the form. The menu is found by its object
    // name.
    QMenu* menu() const { return ana->MainMenu1->findChild<QMenu*>("MenuAraclarMenu"); }
    QAction* oge(const QString& ad) const { return menu()->findChild<QAction*>(ad); }

    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    QString ini;
    std::unique_ptr<kurs::mainform::TAnaF> ana;
    platform::ui::ScriptedDialogPresenter sunucu;
    // Declared after the presenter it points to, so it is destroyed first.
    platform::ui::ScopedDialogPresenter kapsam{sunucu};
};

TEST_F(AnaAraclar, MenuVeHesapMakinesi)
{
    ac();
    ASSERT_NE(menu(), nullptr);
    QStringList ogeler;
    for (const QAction* a : menu()->actions())
        ogeler << a->text() + "|" + a->shortcut().toString();
    // Each entry is "caption|shortcut"; the first item has no shortcut, so nothing follows its
    // bar.
    EXPECT_EQ(ogeler, (QStringList{U("Araçlar Menüsünü &Düzenle|"), U("Yazı Programı|F10"), "Saat|F11",
                                   "Hesap Makinesi|F12"}));
    EXPECT_EQ(anaMenuOgesi(ana->MainMenu1, "MenuAraclar")->property("Tag").toInt(), 0);
    for (const char* ad : {"AraclarSabit0", "AraclarSabit1", "AraclarSabit2"})
        EXPECT_FALSE(oge(ad)->icon().isNull()) << ad;

    QAction* hesap = oge("AraclarSabit2");
    ASSERT_EQ(hesap->shortcut(), QKeySequence(Qt::Key_F12));
    hesap->trigger();
    auto* pencere = ana->VnCalc1->window();
    ASSERT_NE(pencere, nullptr);
    EXPECT_TRUE(pencere->isVisible());
    // The keys carry key code 0 and just their text, so the calculator has to read the characters.
    // The percentage is taken of the first number: 30% of 12 is 3.6, and 12 + 3.6 gives 15.6,
    // shown with a decimal comma.
    for (const QChar c : QStringLiteral("12+30%")) {
        QKeyEvent tus(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(pencere, &tus);
    }
    EXPECT_EQ(pencere->Ekran->text(), "15,6");
    pencere->close();
}

TEST_F(AnaAraclar, KullaniciAraciBaslarEksikProgramSoylenir)
{
    const QString kayit = dir.filePath("kayit.txt");
    // The blank in the file name is on purpose: a path split at the blank would not start the
    // script.
    const QString betik = dir.filePath("benim aracim.sh");
    {
        QFile f(betik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes the number of its arguments; "0" shows that the tool was started with
        // none.
        f.write("#!/bin/sh\necho \"$#\" > '" + kayit.toUtf8() + "'\n");
        f.close();
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }
    // The rows become the items AraclarTanim0 and AraclarTanim1 in this order; the second points
    // to a file that does not exist.
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(QDir(ini).filePath("AraclarTanim.Ini"),
                                               {{"Betik", "", -1, "", betik}, {"Kayip", "", -1, "", "/yok/arac"}}));
    {
        platform::files::IniFile ayar(QDir(ini).filePath("Araclar.Ini"));
        // Replaces the path of the fixed clock tool, Sabitler[1], and has to be saved before the
        // form is built.
        ayar.writeString("Araclar", "SaatProgrami", "/yok/saat");
        ASSERT_TRUE(ayar.save());
    }
    ac();
    EXPECT_EQ(ana->VnAraclar1->Sabitler[1].dosyaAdi, "/yok/saat");
    QAction* betikOgesi = oge("AraclarTanim0");
    ASSERT_NE(betikOgesi, nullptr);
    EXPECT_FALSE(betikOgesi->icon().isNull());
    betikOgesi->trigger();
    QDeadlineTimer son(20000);
    // The tool runs as a process of its own, so its file is looked for every 20 ms for up to 20
    // seconds.
    while (!QFile::exists(kayit) && !son.hasExpired())
        QThread::msleep(20);
    QFile f(kayit);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "0\n");
    // A tool that starts brings up no message.
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 0);

    oge("AraclarTanim1")->trigger();
    EXPECT_EQ(sunucu.last().text, "/yok/arac dosyasi bulunamadi.");
    oge("AraclarSabit1")->trigger();
    // A missing fixed tool gets a longer message than a missing user tool, whose text above is
    // matched whole.
    EXPECT_TRUE(sunucu.last().text.startsWith("/yok/saat dosyasi bulunamadi.\r\nBu programi internet"));
    EXPECT_EQ(sunucu.last().icon, platform::ui::MessageIcon::Information);

    // The main form holds one notification component of 150 x 150 cells.
    EXPECT_EQ(ana->VnNotify1->NotifyWidth, 150);
    EXPECT_EQ(ana->VnNotify1->NotifyHeight, 150);
}

// A program file that is there but has no right to run was told as missing.
TEST_F(AnaAraclar, CalistirilamayanAracBulunamadiDenmez)
{
    const QString duz = dir.filePath("not.txt");
    {
        QFile f(duz);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The content is a valid script, so the missing right alone decides the message.
        f.write("#!/bin/sh\n"); // no right to run it
    }
    ASSERT_TRUE(
        kurs::desktop::aracDosyasiYaz(QDir(ini).filePath("AraclarTanim.Ini"), {{"Metin", "", -1, "", duz}}));
    ac();
    ASSERT_NE(oge("AraclarTanim0"), nullptr);
    oge("AraclarTanim0")->trigger();
    EXPECT_EQ(sunucu.last().text, duz + U(" dosyası var, ancak çalıştırılamıyor.\r\n"
                                          "Dosya bir program değil ya da çalıştırma izni yok."));
}

} // namespace
