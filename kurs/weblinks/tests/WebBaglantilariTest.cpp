// The link menu built from WEB rows and the rule for opening a link's address.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include "kurs/components/services/UrlOpener.h"
#include "kurs/weblinks/WebBaglantilari.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::weblinks::AdresTuru;
using kurs::weblinks::adresTuru;
using kurs::weblinks::adresUyarisi;
using kurs::weblinks::webAdresiniAc;
using kurs::weblinks::webMenusunuKur;

namespace {

// The menus and actions in these tests are widgets and need a QApplication, so SetUp makes one
// before the first test runs. It does so only when the process has none yet, since Qt allows a
// single instance.
struct Ortam : ::testing::Environment {
    void SetUp() override
    {
        // QApplication keeps references to argc and argv for as long as it lives, so these are
        // static; plain locals would be gone once SetUp returns.
        static int argc = 1;
        static char ad[] = "kurs_weblinks_tests";
        static char* argv[] = {ad, nullptr};
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
};
// GoogleTest takes ownership of the Ortam object. Registering it from this initialiser puts it in
// place before main starts the tests.
const auto* const ortam = ::testing::AddGlobalTestEnvironment(new Ortam);

// Flattens each action to name, text, status tip and Tag joined by bars, so one list comparison
// checks the order, the count and four values. A property that was not set reads as an empty
// string, which is why the editor item ends in two bars.
QStringList adlar(const QMenu& m)
{
    QStringList s;
    for (const QAction* a : m.actions())
        s << a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') + a->statusTip() + QLatin1Char('|') +
                 a->property("Tag").toString();
    return s;
}

} // namespace

TEST(WebMenusu, ItemsInRowOrderAfterTheEditorItem)
{
    QMenu menu;
    menu.addAction(QStringLiteral("WEB Sayfa Yönetimi"))->setObjectName(kurs::weblinks::kWebYonetimAdi);
    QList<qint64> tiklanan;
    const auto tikla = [&](qint64 k) { tiklanan << k; };
    // The keys 7 and 3 run against numeric order, so the expected list can only come from row
    // order. The last value of a row, 0 or 1, shows up as Tag 0 or 65.
    webMenusunuKur(&menu,
                   {{7, QStringLiteral("MEB"), QStringLiteral("https://meb.example"), 0},
                    {3, QStringLiteral("E&posta"), QStringLiteral("mailto:a@b.example"), 1}},
                   tikla);
    EXPECT_EQ(adlar(menu), (QStringList{QStringLiteral("WEBSayfaYnetimi1|WEB Sayfa Yönetimi||"),
                                        QStringLiteral("WebLinkMenu1|MEB|https://meb.example|0"),
                                        QStringLiteral("WebLinkMenu2|E&posta|mailto:a@b.example|65")}));
    EXPECT_EQ(menu.actions().at(1)->property("ImageIndex").toInt(), 51);
    // A click hands over the row's key, not its caption.
    menu.actions().at(2)->trigger();
    // Position 2 is the second row, as the editor item holds position 0; its key is 3.
    EXPECT_EQ(tiklanan, QList<qint64>{3});

    // A rebuild replaces the items; no rows leave the editor item alone.
    webMenusunuKur(&menu, {{9, QStringLiteral("Okul"), QStringLiteral("http://okul.example"), 0}}, tikla);
    // Numbering starts again at 1 after a rebuild, and neither old row is left behind.
    EXPECT_EQ(adlar(menu), (QStringList{QStringLiteral("WEBSayfaYnetimi1|WEB Sayfa Yönetimi||"),
                                        QStringLiteral("WebLinkMenu1|Okul|http://okul.example|0")}));
    webMenusunuKur(&menu, {}, tikla);
    EXPECT_EQ(adlar(menu), QStringList{QStringLiteral("WEBSayfaYnetimi1|WEB Sayfa Yönetimi||")});
}

TEST(WebAdresi, OnlyWebAndMailGoToTheDesktopOpener)
{
    QTemporaryDir dir;
    const QString belge = dir.filePath(QStringLiteral("liste.pdf"));
    // Leaves an empty file on disk; the temporary QFile closes it at the end of the statement.
    QFile(belge).open(QIODevice::WriteOnly);
    kurs::components::FakeUrlOpener web;
    kurs::components::setUrlOpener(&web);
    platform::ui::RecordingFileOpener dosya;
    platform::ui::setFileOpener(&dosya);
    platform::ui::ScriptedDialogPresenter kutular;
    platform::ui::ScopedDialogPresenter kur(kutular);

    struct Durum {
        QString adres;
        AdresTuru tur;
        bool acildi;
    } const durumlar[] = {
        {QStringLiteral("https://meb.example/a?b=1"), AdresTuru::Web, true},
        {QStringLiteral("http://meb.example"), AdresTuru::Web, true},
        {QStringLiteral("mailto:destek@okul.example"), AdresTuru::Web, true},
        {QStringLiteral("javascript:alert(1)"), AdresTuru::Gecersiz, false},
        {QStringLiteral("ftp://meb.example"), AdresTuru::Gecersiz, false},
        {QStringLiteral("meb.gov.tr; rm -rf ~"), AdresTuru::Gecersiz, false},
        {QStringLiteral("C:\\Windows\\system32\\cmd.exe"), AdresTuru::Program, false},
        {QStringLiteral("/tmp/kur.sh"), AdresTuru::Program, false},
        {QStringLiteral("file:///tmp/x.bat"), AdresTuru::Program, false},
    };
    for (const Durum& d : durumlar) {
        // Emptied for each address, so the count below is 1 or 0 for this address alone.
        web.opened.clear();
        EXPECT_EQ(adresTuru(d.adres), d.tur) << d.adres.toStdString();
        EXPECT_EQ(webAdresiniAc(d.adres), d.acildi) << d.adres.toStdString();
        EXPECT_EQ(web.opened.size(), d.acildi ? 1 : 0) << d.adres.toStdString();
        // A warning text must exist for exactly those addresses that are not of the Web kind.
        EXPECT_EQ(adresUyarisi(d.adres).isEmpty(), d.tur == AdresTuru::Web) << d.adres.toStdString();
    }
    // None of the addresses in the table, programs included, may have reached the file opener.
    EXPECT_TRUE(dosya.requests.isEmpty());

    // A local file asks first: "No" opens nothing, "Yes" opens it with no arguments.
    EXPECT_EQ(adresTuru(belge), AdresTuru::YerelDosya);
    // The answer has to be queued first, because the question is asked inside webAdresiniAc.
    kutular.answerMessage(platform::ui::mrNo);
    EXPECT_FALSE(webAdresiniAc(belge));
    EXPECT_TRUE(dosya.requests.isEmpty());
    kutular.answerMessage(platform::ui::mrYes);
    EXPECT_TRUE(webAdresiniAc(belge));
    // Asserted, not just expected: the next lines index the first request and need it to exist.
    ASSERT_EQ(dosya.requests.size(), 1);
    EXPECT_EQ(dosya.requests[0].path, belge);
    EXPECT_TRUE(dosya.requests[0].arguments.isEmpty());

    // Both openers were set to the addresses of locals, so they are unset before those locals go
    // out of scope.
    kurs::components::setUrlOpener(nullptr);
    platform::ui::setFileOpener(nullptr);
}
