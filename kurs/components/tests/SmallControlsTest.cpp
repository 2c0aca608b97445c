/*
 * Runs the small buttons without a window on screen and checks what they show: the glyph picked
 * from an image list, caption and font, and pixels of the painted face. State is set through the
 * setters or by events sent straight to the widget, then read back through getters or from an
 * image taken with grab(). The painting tests fix the size at 100 by 30, because the sampled pixel
 * positions depend on it.
 */
#include "kurs/components/buttons/VNAlphaControl.h"
#include "kurs/components/buttons/VnBitBtn.h"
#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/paint/Glyphs.h"
#include "kurs/components/paint/ImageList.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QEnterEvent>

#include "ComponentPrinters.h"

using kurs::components::NavGlyph;
using kurs::components::TsBitBtnVN;
using kurs::components::navigatorGlyph;

namespace {

TEST(VnSpeedButton, GlyphFollowsIndexAndList)
{
    // On the heap, so that the test can delete the list while the button still refers to it; the
    // button must then forget the pointer and the glyph.
    auto* list = new kurs::components::ImageList(QSize(16, 16));
    list->add(navigatorGlyph(NavGlyph::First));
    list->add(navigatorGlyph(NavGlyph::Last));
    kurs::components::TVnSpeedButton button;
    button.setImageList(list);
    EXPECT_TRUE(button.glyph().isNull()); // ImageIndex -1
    button.setImageIndex(1);
    EXPECT_EQ(button.glyph().toImage(), list->image(1).toImage());
    button.setImageIndex(7); // past the list: no glyph, no error
    EXPECT_TRUE(button.glyph().isNull());
    button.setImageIndex(0);
    EXPECT_FALSE(button.glyph().isNull());
    delete list;
    EXPECT_TRUE(button.glyph().isNull());
    EXPECT_EQ(button.Images(), nullptr);
}

TEST(TsBitBtnVN, KeepsItsImageIndexWhenAnActionIsAssigned)
{
    // Eight images make both 3 and 7 valid indexes, so an index taken over from the action would
    // show up as 7 and not be lost as out of range.
    kurs::components::ImageList list;
    for (int i = 0; i < 8; ++i)
        list.add(navigatorGlyph(NavGlyph(i)));
    TsBitBtnVN button;
    button.setImages(&list);
    button.setImageIndex(3);
    QAction action(QStringLiteral("Yazdır"));
    action.setProperty("ImageIndex", 7);
    button.setAction(&action);
    EXPECT_EQ(button.ImageIndex(), 3);
    EXPECT_EQ(button.Images(), &list);
    EXPECT_EQ(button.text(), QStringLiteral("Yazdır"));
    // The caption stays tied to the action after the assignment: a later change of its text
    // reaches the button, while the image index is still the button's own.
    action.setText(QStringLiteral("Önizle"));
    EXPECT_EQ(button.text(), QStringLiteral("Önizle"));
    EXPECT_EQ(button.ImageIndex(), 3);
}

TEST(VnBitBtn, CaptionTurnsBoldUnderTheMouse)
{
    kurs::components::TVnBitBtn button;
    EXPECT_EQ(button.About(), QStringLiteral("s1.01"));
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.font().bold());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.font().bold());
}

TEST(VnWinButton, FaceIsColorOrGradient)
{
    kurs::components::TVnWinButton button;
    button.resize(100, 30);
    // Without focus there is no focus mark that could alter the sampled pixels.
    button.setFocusPolicy(Qt::NoFocus);
    button.setColor(QColor(200, 10, 10));
    QImage face = button.grab().toImage();
    EXPECT_EQ(face.pixelColor(90, 25), QColor(200, 10, 10));
    EXPECT_EQ(face.pixelColor(0, 29), QColor(Qt::black)); // the frame
    EXPECT_EQ(face.pixelColor(1, 10), QColor(Qt::white)); // the raised band

    button.setGradient(kurs::components::grTopToBottom);
    button.setGradStartCl(QColor(0, 0, 255));
    button.setGradEndCl(QColor(0, 255, 0));
    face = button.grab().toImage();
    // The frame and the raised band cover the outermost bands.
    const QColor top = face.pixelColor(90, 2);
    const QColor bottom = face.pixelColor(90, 27);
    // A linear blend over 30 rows changes a channel by about 8.8 a row, so row 2 has blue near 237
    // and green near 18. The limits leave a little room for rounding.
    EXPECT_GT(top.blue(), 230);
    EXPECT_LT(top.green(), 25);
    EXPECT_GT(bottom.green(), 230);
    EXPECT_LT(bottom.blue(), 25);
}

TEST(VnWinButton, DisabledCaptionUsesTheGrayedColour)
{
    kurs::components::TVnWinButton button;
    button.resize(100, 30);
    button.setText(QStringLiteral("MMMM"));
    button.setGrayedFontColor(QColor(0, 160, 0));
    button.setEnabled(false);
    const QImage face = button.grab().toImage();
    bool grayed = false;
    bool black = false;
    // Only the middle of the face is searched, clear of the black frame. One pixel of the exact
    // colour is enough, since smoothed letter edges blend with the face.
    for (int y = 8; y < 22; ++y) {
        for (int x = 30; x < 70; ++x) {
            grayed |= face.pixelColor(x, y) == QColor(0, 160, 0);
            black |= face.pixelColor(x, y) == QColor(Qt::black);
        }
    }
    EXPECT_TRUE(grayed);
    EXPECT_FALSE(black);
}

} // namespace
