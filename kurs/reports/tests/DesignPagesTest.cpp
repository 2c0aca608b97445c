/*
 * Checks page lookup, page kinds and component naming on designs built in memory, with no file
 * read. Each test starts from newDesign, or from a list of taken names, changes the component tree
 * and compares what the lookup functions return. The order of the top-level components matters
 * throughout, because pages come back in that order and one test compares a result by its index.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/DesignNames.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/Prototypes.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::DesignKind;
using kurs::reports::designPages;
using kurs::reports::findComponent;
using kurs::reports::firstDataPicture;
using kurs::reports::firstPage;
using kurs::reports::freeComponentName;
using kurs::reports::isPrototypeName;
using kurs::reports::isTextDesign;
using kurs::reports::newDesign;
using kurs::reports::newPage;
using kurs::reports::newPageName;
using kurs::reports::prototypeNames;

namespace {

// C is deduced, so the list may hold pointers to const or to non-const components.
template <typename C> QStringList namesOf(const std::vector<C*>& components)
{
    QStringList names;
    for (const Component* c : components)
        names.append(c->name());
    return names;
}

} // namespace

TEST(DesignPages, ATextDesignHoldsTheCheckedMarker)
{
    Design text = newDesign(DesignKind::Text);
    EXPECT_TRUE(isTextDesign(text));
    EXPECT_EQ(namesOf(designPages(text)), QStringList{QStringLiteral("Report1")});
    // In a new text design the marker comes first and the page follows it. Only the marker changes
    // here, yet the page disappears from designPages, which now looks for graphic pages.
    text.components.front().setBoolean("Checked", false);
    EXPECT_FALSE(isTextDesign(text)) << "an unchecked marker";
    EXPECT_TRUE(designPages(text).empty()) << "a graphic design has no graphic page here";

    Design graphic = newDesign(DesignKind::Graphic);
    Component label(ComponentClass::QRLabel, QStringLiteral("CheckZReport"));
    graphic.components.front().children().front().addChild(label);
    EXPECT_FALSE(isTextDesign(graphic)) << "the name on another class";
}

TEST(DesignPages, PagesInComponentOrderWithoutPrototypes)
{
    Design design = newDesign(DesignKind::Graphic);
    Component hidden = newPage(DesignKind::Graphic, QStringLiteral("Gizli"));
    hidden.setTag(kurs::reports::kPrototypeTag);
    // The hidden page goes in front, so the order becomes Gizli, Report1, Report2, Yazi. That is
    // why Report2 is components[2] below, and why firstPage has to step over a prototype to reach
    // Report1.
    design.components.insert(design.components.begin(), hidden);
    design.components.push_back(newPage(DesignKind::Graphic, QStringLiteral("Report2")));
    design.components.push_back(newPage(DesignKind::Text, QStringLiteral("Yazi")));
    EXPECT_EQ(namesOf(designPages(design)),
              (QStringList{QStringLiteral("Report1"), QStringLiteral("Report2")}));
    EXPECT_EQ(firstPage(design, ComponentClass::QuickRep)->name(), QStringLiteral("Report1"));
    EXPECT_EQ(firstPage(design, ComponentClass::ZReport)->name(), QStringLiteral("Yazi"));
    // The lookup ignores case. An empty name finds nothing, so unnamed components cannot be
    // reached this way.
    EXPECT_EQ(findComponent(design, u"report2"), &design.components[2]);
    EXPECT_EQ(findComponent(design, u""), nullptr);
}

TEST(DesignPages, FirstDataPictureSkipsPrototypes)
{
    Design design = newDesign(DesignKind::Graphic);
    // This reference stays valid because design.components does not change after it is taken.
    Component& detail = design.components.front().children().front();
    EXPECT_EQ(firstDataPicture(design), nullptr);
    detail.addChild(Component(ComponentClass::QRDBImage, QStringLiteral("Dpst_TQRDBImage")));
    Component tagged(ComponentClass::QRDBImage, QStringLiteral("Gizli"));
    // The first picture is recognised as a prototype by its name, this one by its tag. Only the
    // third, Foto, counts as a data picture.
    tagged.setTag(kurs::reports::kPrototypeTag);
    detail.addChild(tagged);
    detail.addChild(Component(ComponentClass::QRDBImage, QStringLiteral("Foto")));
    ASSERT_NE(firstDataPicture(design), nullptr);
    EXPECT_EQ(firstDataPicture(design)->name(), QStringLiteral("Foto"));
}

TEST(DesignNames, ATakenNameBecomesTheClassNameAndTheSmallestFreeNumber)
{
    EXPECT_EQ(freeComponentName(ComponentClass::QRLabel, {}), QStringLiteral("QRLabel1"));
    // Number 1 is taken although its case differs, and 3 is taken as well, so the gap at 2 is used
    // rather than 4.
    EXPECT_EQ(
        freeComponentName(ComponentClass::QRLabel, {QStringLiteral("qrlabel1"), QStringLiteral("QRLabel3")}),
        QStringLiteral("QRLabel2"));
    EXPECT_EQ(freeComponentName(ComponentClass::ZRTotalLabel, {}), QStringLiteral("ZRTotalLabel1"));
    EXPECT_TRUE(isPrototypeName(u"dpst_tlzrtotallabel"));
    EXPECT_EQ(prototypeNames().size(), 17);
}

TEST(DesignNames, NewPageNamesCountThePagesOfTheKind)
{
    Design design = newDesign(DesignKind::Graphic);
    EXPECT_EQ(newPageName(design, DesignKind::Graphic), QStringLiteral("Report2"));
    // Two pages now exist, so counting gives Report3. That name is taken and the number moves on
    // to 4; the free Report2 is not used.
    design.components.push_back(newPage(DesignKind::Graphic, QStringLiteral("Report3")));
    EXPECT_EQ(newPageName(design, DesignKind::Graphic), QStringLiteral("Report4"))
        << "Report3 is taken after a middle page was deleted";
    // A new text design holds two components, but the marker is not counted as a page, so the next
    // name is Report2 and not Report3.
    EXPECT_EQ(newPageName(newDesign(DesignKind::Text), DesignKind::Text), QStringLiteral("Report2"));
}
