// The splash at start-up and the boxes shown while it is up.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "kurs/data/modules/AppContext.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/program/SplashF.h"
#include "platform/files/InstallRoot.h"
#include "platform/ui/QtDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::TSplashF;
using platform::files::InstallRoot;

namespace {

// A box as the user met it: its text, and whether the splash was up over it.
struct Kutu {
    QString metin;
    bool splashGorunur;
    bool kutuGorunur;
};

// Answers every message box with its default button, noting how it met the splash.
class KutuCevaplayici : public QObject {
  public:
    explicit KutuCevaplayici(const TSplashF& splash) : m_splash(splash)
    {
        m_zaman.setInterval(20);
        QObject::connect(&m_zaman, &QTimer::timeout, this, [this] { bak(); });
        m_zaman.start();
    }
    QList<Kutu> kutular;

  private:
    void bak()
    {
        auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!kutu || !kutu->isVisible())
            return;
        kutular.append({kutu->text(), m_splash.isVisible(), kutu->isVisible()});
        if (QAbstractButton* b = kutu->defaultButton() ? kutu->defaultButton() : kutu->buttons().value(0))
            b->click();
    }
    const TSplashF& m_splash;
    QTimer m_zaman;
};

} // namespace

// A damaged tools or note file is told while the splash is still up: the
// always-on-top splash covered the box, and nothing answered until Enter was
// pressed blind. The splash steps back while a box is open and comes back.
TEST(Splash, StepsBackWhileAStartUpMessageIsOpen)
{
    platform::ui::useQtDialogs();
    QTemporaryDir dir;
    InstallRoot root(dir.path());
    ASSERT_TRUE(root.ensureFolders());
    {
        QFile araclar(QDir(root.path(InstallRoot::Folder::Ini)).filePath(QStringLiteral("AraclarTanim.Ini")));
        ASSERT_TRUE(araclar.open(QIODevice::WriteOnly));
        araclar.write("kesik kayit");
        QDir().mkpath(dir.filePath(QStringLiteral("Data/Notlar")));
        QFile not_(dir.filePath(QStringLiteral("Data/Notlar/kesik.INI")));
        ASSERT_TRUE(not_.open(QIODevice::WriteOnly));
        not_.write("D_UST=10\r\nD_SOL=20\r\n");
    }
    kurs::data::resetAppContext();

    TSplashF splash(QStringLiteral("1.0"));
    EXPECT_TRUE(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    KutuCevaplayici cevaplayici(splash);
    {
        kurs::mainform::TAnaF ana(root, QStringList());
        ASSERT_EQ(cevaplayici.kutular.size(), 2);
        EXPECT_TRUE(cevaplayici.kutular[0].metin.startsWith(QString::fromUtf8("Araçlar menüsü dosyası bozuk")))
            << cevaplayici.kutular[0].metin.toStdString();
        EXPECT_TRUE(cevaplayici.kutular[1].metin.startsWith(QString::fromUtf8("Not dosyası bozuk")))
            << cevaplayici.kutular[1].metin.toStdString();
        for (const Kutu& k : cevaplayici.kutular) {
            EXPECT_FALSE(k.splashGorunur) << k.metin.toStdString();
            EXPECT_TRUE(k.kutuGorunur);
        }
        EXPECT_TRUE(splash.isVisible()) << "back once the boxes are closed";
        EXPECT_FALSE(splash.steppedBack());
    }
    kurs::data::resetAppContext();
}

// A window that is not modal (a note, the please-wait window) leaves the
// splash where it is, and a hidden splash is not shown by a box.
TEST(Splash, OnlyModalWindowsMoveIt)
{
    TSplashF splash(QStringLiteral("1.0"));
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QWidget serbest(nullptr, Qt::Tool);
    serbest.show();
    EXPECT_TRUE(splash.isVisible());
    serbest.hide();

    QDialog kutu;
    kutu.setModal(true);
    kutu.show();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.steppedBack());
    kutu.hide();
    EXPECT_TRUE(splash.isVisible());

    splash.hide();
    kutu.show();
    kutu.hide();
    EXPECT_FALSE(splash.isVisible());
}
