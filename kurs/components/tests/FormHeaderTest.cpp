/*
 * Checks the form header in two ways: its geometry as a plain function of sizes, and the widget
 * through its properties and a grabbed picture. The last test covers a combo box whose second list
 * is matched to the shown items by position.
 */
#include "kurs/components/edits/VnLangComboBox.h"
#include "kurs/components/panels/VNFormHeader.h"

#include <gtest/gtest.h>
#include <QAction>

#include "ComponentPrinters.h"

using kurs::components::FormHeaderLayout;
using kurs::components::TVNFormHeader;

namespace {

TEST(FormHeaderLayout, IconOrCircleAndTitle)
{
    const FormHeaderLayout circle = kurs::components::formHeaderLayout(QSize(300, 30), 16, QSize(), false);
    EXPECT_TRUE(circle.circle);
    // The circle is centred in the height, (30 - 20) / 2 = 5, and the title is too, (30 - 16) / 2
    // = 7.
    EXPECT_EQ(circle.icon, QRect(15, 5, 20, 20));
    EXPECT_EQ(circle.titleTopLeft, QPoint(40, 7));
    EXPECT_EQ(circle.gradient, QRect(QPoint(1, 1), QPoint(301, 27)));
    const FormHeaderLayout image = kurs::components::formHeaderLayout(QSize(300, 30), 16, QSize(16, 16), true);
    EXPECT_EQ(image.icon, QRect(5, 7, 16, 16));
}

TEST(VNFormHeader, MenuItemGivesTitleWithoutAmpersandAndItsImage)
{
    TVNFormHeader header;
    QAction item(QStringLiteral("Öğ&renci Listesi"));
    item.setProperty("ImageIndex", 4);
    header.setMenuItem(&item);
    EXPECT_EQ(header.Title(), QStringLiteral("Öğrenci Listesi"));
    EXPECT_EQ(header.ImageIndex(), 4);
}

TEST(VNFormHeader, WithoutImageListShowsACircleInEndColor)
{
    TVNFormHeader header;
    header.resize(300, 30);
    header.SetTitle(QStringLiteral("Kurslar"));
    const QImage shot = header.grab().toImage();
    // The circle covers (15, 5) with size 20 by 20, so (25, 15) is its middle, clear of the
    // smoothed edge.
    EXPECT_EQ(shot.pixelColor(25, 15), header.EndColor());
    EXPECT_EQ(header.About(), QStringLiteral("s1.02"));
}

TEST(VNFormHeader, AssignComponentTakesColours)
{
    TVNFormHeader a;
    TVNFormHeader b;
    a.setStartColor(Qt::red);
    a.setEndColor(Qt::yellow);
    a.setImageIndex(2);
    b.AssignComponent(&a, false);
    EXPECT_EQ(b.StartColor(), QColor(Qt::red));
    EXPECT_EQ(b.EndColor(), QColor(Qt::yellow));
    // With false the image index is left out of the copy, so b still has none.
    EXPECT_EQ(b.ImageIndex(), -1);
    b.AssignComponent(&a, true);
    EXPECT_EQ(b.ImageIndex(), 2);
}

TEST(VnLangComboBox, CarriesASecondList)
{
    kurs::components::TVnLangComboBox combo;
    combo.addItems({QStringLiteral("Adı"), QStringLiteral("Soyadı")});
    combo.setFieldList({QStringLiteral("ADI"), QStringLiteral("SOYADI")});
    EXPECT_EQ(combo.FieldList().at(combo.findText(QStringLiteral("Soyadı"))), QStringLiteral("SOYADI"));
}

} // namespace
