#include "kurs/components/buttons/VnWinButton.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>

#include "ComponentPrinters.h"

using kurs::components::ButtonFaceLayout;
using kurs::components::TVnWinButton;
using kurs::components::buttonFaceLayout;
using kurs::components::buttonHighlightCaption;
using kurs::components::poLeft;
using kurs::components::poTop;

namespace {

struct FaceCase {
    kurs::components::TPicPos align;
    bool pressed;
    QPoint picture;
    QPoint caption;
};

class ButtonFaceLayoutTest : public ::testing::TestWithParam<FaceCase> {};

// Button 100 x 50, caption 40 x 14, picture 16 x 16.
TEST_P(ButtonFaceLayoutTest, PlacesPictureAndCaption)
{
    const FaceCase c = GetParam();
    const ButtonFaceLayout layout =
        buttonFaceLayout(QSize(100, 50), QSize(40, 14), QSize(16, 16), c.align, c.pressed, true);
    EXPECT_TRUE(layout.hasPicture);
    EXPECT_TRUE(layout.hasCaption);
    EXPECT_EQ(layout.picture, c.picture);
    EXPECT_EQ(layout.caption, c.caption);
}

INSTANTIATE_TEST_SUITE_P(
    Alignments, ButtonFaceLayoutTest,
    ::testing::Values(FaceCase{poLeft, false, {21, 17}, {42, 18}}, FaceCase{poLeft, true, {23, 19}, {44, 20}},
                      FaceCase{kurs::components::poRight, false, {66, 17}, {21, 18}},
                      FaceCase{kurs::components::poRight, true, {68, 19}, {23, 20}}, FaceCase{poTop, false, {42, 8}, {30, 27}},
                      FaceCase{poTop, true, {44, 10}, {32, 29}}, FaceCase{kurs::components::poBottom, false, {42, 23}, {30, 9}},
                      FaceCase{kurs::components::poBottom, true, {44, 25}, {32, 11}}));

TEST(ButtonFaceLayout, CentresWhatIsAlone)
{
    const ButtonFaceLayout captionOnly =
        buttonFaceLayout(QSize(100, 50), QSize(40, 14), QSize(), poLeft, false, true);
    EXPECT_FALSE(captionOnly.hasPicture);
    EXPECT_EQ(captionOnly.caption, QPoint(30, 18));
    const ButtonFaceLayout pictureOnly =
        buttonFaceLayout(QSize(100, 50), QSize(40, 14), QSize(16, 16), poTop, true, false);
    EXPECT_FALSE(pictureOnly.hasCaption);
    EXPECT_EQ(pictureOnly.picture, QPoint(44, 19));
}

TEST(ButtonFaceLayout, HighlightSitsOneLowerWithThePictureAbove)
{
    EXPECT_EQ(buttonHighlightCaption(QSize(100, 50), QSize(40, 14), QSize(16, 16), poTop), QPoint(30, 28));
    EXPECT_EQ(buttonHighlightCaption(QSize(100, 50), QSize(40, 14), QSize(16, 16), poLeft), QPoint(42, 18));
}

// A caption of two lines shows both: the face below the first line carries
// the second one's ink.
TEST(VnWinButton, ACaptionOfTwoLinesShowsBoth)
{
    const auto murekkep = [](const QString& metin) {
        TVnWinButton b;
        b.setText(metin);
        b.resize(300, 60);
        const QImage resim = b.grab().toImage();
        const QColor yuz = resim.pixelColor(resim.width() / 2, 2);
        int sayi = 0;
        for (int y = resim.height() / 2; y < resim.height() - 2; ++y)
            for (int x = 2; x < resim.width() - 2; ++x)
                if (resim.pixelColor(x, y) != yuz)
                    ++sayi;
        return sayi;
    };
    const int tekSatir = murekkep(QStringLiteral("Fazla Ödemeyi Seçilen Taksitten Düş"));
    const int ikiSatir =
        murekkep(QStringLiteral("Fazla Ödemeyi Seçilen Taksitten Düş\nAktif Taksit Tutarını Ödenen tutar ile eşitle"));
    EXPECT_GT(ikiSatir, tekSatir + 50);
}

TEST(VnWinButton, ModalResultClosesTheDialogAfterTheClickHandler)
{
    QDialog dialog;
    auto* button = new TVnWinButton(&dialog);
    button->setModalResult(1);
    bool visibleInHandler = false;
    QObject::connect(button, &QAbstractButton::clicked, [&] { visibleInHandler = dialog.isVisible(); });
    dialog.show();
    button->click();
    EXPECT_TRUE(visibleInHandler);
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), 1);
}

TEST(VnWinButton, ReleaseOutsideDoesNotClickAndComingBackDoes)
{
    QWidget form;
    auto* button = new TVnWinButton(&form);
    button->setText(QStringLiteral("Tamam"));
    form.resize(300, 100);
    form.show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(button->isDown());
    QTest::mouseMove(button, QPoint(200, 10));
    QMouseEvent outside(QEvent::MouseMove, QPointF(200, 10), button->mapToGlobal(QPointF(200, 10)),
                        Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &outside);
    EXPECT_FALSE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(200, 10));
    EXPECT_EQ(clicks.count(), 0);

    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(10, 10));
    QApplication::sendEvent(button, &outside);
    QMouseEvent back(QEvent::MouseMove, QPointF(10, 10), button->mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &back);
    EXPECT_TRUE(button->isDown());
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(clicks.count(), 1);
}

TEST(VnWinButton, ButtonWithMenuNeverClicks)
{
    QWidget form;
    auto* button = new TVnWinButton(&form);
    QMenu menu;
    menu.addAction(QStringLiteral("Bir"));
    button->setDropDownMenu(&menu);
    form.show();
    QSignalSpy clicks(button, &QAbstractButton::clicked);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(menu.isVisible());
    menu.hide();
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), button->mapToGlobal(QPoint(1, button->height() + 1)));
    menu.hide();
}

} // namespace
