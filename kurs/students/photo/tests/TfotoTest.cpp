// The photo viewer: the picture drawn in proportion and centred, and its save
// under the chosen name in the format that name's extension names.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/students/photo/ResimKaydi.h"
#include "kurs/students/photo/Tfoto.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::students::photo::resimKayitAdi;

namespace {

// The size of 40x30 is checked again after saving, so it must stay unlike the size of the viewer's
// window.
QImage ornekResim()
{
    QImage r(40, 30, QImage::Format_RGB32);
    r.fill(qRgb(20, 120, 220));
    return r;
}

// The kind of picture the bytes are, by their signature.
QString icerikTuru(const QString& yol)
{
    // Reads the content and not the name, so a JPEG saved under a .bmp name would be noticed.
    // Eight bytes cover the longest signature compared, which has four. A file that cannot be
    // opened gives "yok".
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("yok");
    const QByteArray bas = f.read(8);
    if (bas.startsWith("BM"))
        return QStringLiteral("bmp");
    if (bas.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpeg");
    if (bas.startsWith("\x89PNG"))
        return QStringLiteral("png");
    return QStringLiteral("başka");
}

} // namespace

// cizimAlani() depends only on the picture and the widget's size, so the widget need not be shown.
// The last case, traced: 800x600 into 200x300 is limited by the width, giving 200x150, and the
// spare height of 150 is halved to a top of 75.
TEST(FotoGoruntuleyici, ThePictureFillsTheWindowInProportionAndCentred)
{
    platform::ui::testing::testApplication();
    const struct {
        QSize resim, pencere;
        QRect beklenen;
    } cases[] = {
        {{200, 100}, {400, 400}, {0, 100, 400, 200}}, // wide: full width
        {{100, 200}, {400, 400}, {100, 0, 200, 400}}, // tall: full height
        {{40, 30}, {400, 300}, {0, 0, 400, 300}},     // small: grown to the window
        {{800, 600}, {200, 300}, {0, 75, 200, 150}},  // large: shrunk
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resim.width());
        kurs::students::photo::OrantiliResim r;
        QImage resim(c.resim, QImage::Format_RGB32);
        resim.fill(Qt::red);
        r.setResim(resim);
        r.resize(c.pencere);
        EXPECT_EQ(r.cizimAlani(), c.beklenen);
    }
}

// An extension counts only in the last part of the path, so the dot in "a.klasör" does not stop
// .jpg from being added. A name ending in a dot has an empty extension and gets "jpg" without a
// second dot. Capital letters are kept as typed.
TEST(FotoGoruntuleyici, TheSaveNameGetsJpgOnlyWhenItHasNoExtension)
{
    const struct {
        const char* secilen;
        const char* beklenen;
    } cases[] = {
        {"/x/foto", "/x/foto.jpg"},
        {"/x/foto.bmp", "/x/foto.bmp"},
        {"/x/foto.jpg", "/x/foto.jpg"},
        {"/x/FOTO.BMP", "/x/FOTO.BMP"},
        {"/x/a.klasör/foto", "/x/a.klasör/foto.jpg"},
        {"/x/foto.", "/x/foto.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resimKayitAdi(QString::fromUtf8(c.secilen)), QString::fromUtf8(c.beklenen)) << c.secilen;
}

TEST(FotoGoruntuleyici, SavingWritesTheFormatTheNamesExtensionNames)
{
    platform::ui::testing::testApplication();
    const struct {
        const char* secilen;
        const char* yazilan; // the file that must exist afterwards
        const char* tur;
    } cases[] = {
        {"foto", "foto.jpg", "jpeg"},    {"foto.bmp", "foto.bmp", "bmp"}, {"foto.jpg", "foto.jpg", "jpeg"},
        {"Foto.BMP", "Foto.BMP", "bmp"}, {"foto.png", "foto.png", "png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secilen);
        // A new folder for each case, so the listing below shows exactly what this one save wrote.
        QTemporaryDir klasor;
        platform::ui::ScriptedDialogPresenter sunucu;
        platform::ui::ScopedDialogPresenter kur(sunucu);
        // Queued before the click, as KaydetClick asks the presenter for a name at once.
        sunucu.answerFiles({klasor.filePath(QString::fromUtf8(c.secilen))});
        kurs::students::photo::Tfoto f(QStringLiteral("Dado"), ornekResim());
        f.BtnKaydet->click();
        // The whole listing is compared: "foto" must give foto.jpg and no extra file without an
        // extension.
        EXPECT_EQ(QDir(klasor.path()).entryList(QDir::Files), QStringList{QString::fromUtf8(c.yazilan)});
        EXPECT_EQ(icerikTuru(klasor.filePath(QString::fromUtf8(c.yazilan))), QLatin1String(c.tur));
        // The saved picture has the original size, not the size at which the viewer draws it.
        EXPECT_EQ(QImage(klasor.filePath(QString::fromUtf8(c.yazilan))).size(), QSize(40, 30));
        EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 0);
    }
}

// The extension .txt names no picture format, so the save must end in the message and leave no
// file behind, not even an empty one.
TEST(FotoGoruntuleyici, ANameThatIsNoPictureFormatIsToldAndNothingIsWritten)
{
    platform::ui::testing::testApplication();
    QTemporaryDir klasor;
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kur(sunucu);
    sunucu.answerFiles({klasor.filePath(QStringLiteral("foto.txt"))});
    kurs::students::photo::Tfoto f(QStringLiteral("Dado"), ornekResim());
    f.BtnKaydet->click();
    EXPECT_TRUE(QDir(klasor.path()).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(sunucu.last().text, kurs::students::photo::kResimBicimiYokMesaji.arg(QStringLiteral(".txt")));
}
