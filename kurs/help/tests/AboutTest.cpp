// The about component fills its window from its properties and the maker's contact settings.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "kurs/components/services/UrlOpener.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/help/AboutF.h"
#include "kurs/help/VNAbout.h"
#include "platform/files/IniFile.h"
#include "platform/files/InstallRoot.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::help::TVNAbout;

namespace {

// Widgets need a QApplication before the first one is built, so it is made once, ahead of the
// tests.
struct Ortam : ::testing::Environment {
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for its whole life, hence the statics.
        static int argc = 1;
        static char ad[] = "kurs_help_tests";
        static char* argv[] = {ad, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};
// Registered while globals are initialised, before the tests run; googletest takes ownership of
// the object and deletes it.
const auto* const ortam = ::testing::AddGlobalTestEnvironment(new Ortam);

// Gives each test its own installation in a temporary folder, so that the settings read by
// CreateForm come from there and not from the machine.
class Hakkinda : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        platform::files::InstallRoot root(dir.path());
        ASSERT_TRUE(root.ensureFolders());
        kurs::data::setKurulumKoku(root);
    }
    // Writes to the same "Ayar.Ini" that disProgramAyarlari reads. A window built earlier keeps
    // its old text, so call this before CreateForm.
    void ayarla(const QString& web, const QString& eposta)
    {
        platform::files::IniFile ini(kurs::data::IniDizini() + QStringLiteral("Ayar.Ini"));
        ini.writeString(kurs::help::kDisProgramBolumu, QStringLiteral("WebSitesi"), web);
        ini.writeString(kurs::help::kDisProgramBolumu, QStringLiteral("DestekEPosta"), eposta);
        ASSERT_TRUE(ini.save());
    }
    QTemporaryDir dir;
    platform::ui::ScriptedDialogPresenter presenter;
    // Declared after presenter so that it is destroyed first: the scripted presenter is still
    // alive when its scope ends.
    platform::ui::ScopedDialogPresenter kapsam{presenter};
};

} // namespace

TEST_F(Hakkinda, ExecuteShowsTheNameVersionCaptionAndTheWarningOnlyWhenGiven)
{
    struct Gorulen {
        QString baslik, ad, surum, uyari;
        // Both start as true, so the checks for hidden labels fail if the modal handler did not
        // run.
        bool uyariGorunur = true, ekipGorunur = true;
        QStringList ekip;
    };
    const auto calistir = [this](TVNAbout& about) {
        Gorulen g;
        // The handler runs inside Execute, where the window still exists; what the test needs is
        // copied into g because the window is deleted before Execute returns.
        presenter.answerModal([&g](QDialog& d) {
            auto& f = dynamic_cast<kurs::help::TAboutF&>(d);
            // isVisible is false for the children of a window that is not shown, so without this
            // the warning could not be told from a hidden one.
            f.show();
            g = {f.windowTitle(), f.LabelBaslik->text(), f.LabelSurum->text(), f.LabelUyari->text(),
                 f.LabelUyari->isVisible(), f.ListTeam->isVisible(), {}};
            // Reads the items and not the screen: the team list is filled although it stays
            // hidden.
            for (int i = 0; i < f.ListTeam->count(); ++i)
                g.ekip << f.ListTeam->item(i)->text();
            return platform::ui::mrOk;
        });
        about.Execute();
        return g;
    };
    TVNAbout about;
    EXPECT_EQ(about.About(), QStringLiteral("s1.04"));
    about.setCaption(QStringLiteral("VORTELAN Zefturan 1.0.0"));
    about.setProgramName(QStringLiteral("Zefturan"));
    about.setProgramVersion(QStringLiteral("1.0.0"));
    about.setTeam({QStringLiteral("Ayşe"), QStringLiteral("Mehmet")});
    Gorulen g = calistir(about);
    EXPECT_EQ(g.baslik, QStringLiteral("VORTELAN Zefturan 1.0.0"));
    EXPECT_EQ(g.ad, QStringLiteral("Zefturan"));
    EXPECT_EQ(g.surum, QStringLiteral("1.0.0"));
    EXPECT_FALSE(g.uyariGorunur);
    EXPECT_FALSE(g.ekipGorunur);
    EXPECT_EQ(g.ekip, (QStringList{QStringLiteral("Ayşe"), QStringLiteral("Mehmet")}));

    about.setUyariMetni(QStringLiteral("Deneme sürümü"));
    // The same component is run a second time, which shows that a new window picks up the changed
    // property.
    g = calistir(about);
    EXPECT_TRUE(g.uyariGorunur);
    EXPECT_EQ(g.uyari, QStringLiteral("Deneme sürümü"));
    // One modal per Execute, two runs.
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 2);
}

TEST_F(Hakkinda, ContactLinksOpenOnlyWebAndMailAddresses)
{
    ayarla(QStringLiteral("https://vortelan.example"), QStringLiteral("destek@vortelan.example"));
    kurs::components::FakeUrlOpener acici;
    kurs::components::setUrlOpener(&acici);
    TVNAbout about;
    // The component has no parent widget, so the test owns the window.
    std::unique_ptr<kurs::help::TAboutF> form(about.CreateForm());
    const QString metin = form->LabelIletisim->text();
    EXPECT_TRUE(metin.contains(QStringLiteral("href=\"https://vortelan.example\""))) << metin.toStdString();
    EXPECT_TRUE(metin.contains(QStringLiteral("href=\"mailto:destek@vortelan.example\""))) << metin.toStdString();
    // Emits the label's signal directly, in place of a click. The third address is a local file
    // and must not reach the opener, so two of the three arrive, in the order sent.
    for (const char* adres : {"https://vortelan.example", "mailto:destek@vortelan.example", "file:///bin/sh"})
        emit form->LabelIletisim->linkActivated(QString::fromLatin1(adres));
    EXPECT_EQ(acici.opened, (QList<QUrl>{QUrl(QStringLiteral("https://vortelan.example")),
                                         QUrl(QStringLiteral("mailto:destek@vortelan.example"))}));
    // acici is a local object; the registration has to end before it does.
    kurs::components::setUrlOpener(nullptr);

    // Without settings the block sends the user to the dealer and holds no link.
    ayarla({}, {});
    // The settings are read when a window is built, so the emptied ones need a new window; reset
    // deletes the old one.
    form.reset(about.CreateForm());
    EXPECT_FALSE(form->LabelIletisim->text().contains(QStringLiteral("href")));
    // "Tamam" and Esc both close.
    EXPECT_EQ(form->cancelButton(), form->BtnTamam);
}
