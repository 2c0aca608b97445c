/*
 * Checks the design model without any file: the catalogue of component classes, the typed getters
 * and setters of Component, and the starting values of new items. Values come in two layers: a
 * plain Component stores nothing and answers from its class defaults, while prototypeOf returns a
 * component whose values can differ from them. Setters check the property and the type of its
 * value against the catalogue, drop a value equal to the default and keep the rest in writing
 * order.
 */
#include <gtest/gtest.h>

#include <QSet>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/design/Prototypes.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::classInfo;
using kurs::reports::findClass;
using kurs::reports::findProperty;
using kurs::reports::prototypeOf;

namespace {

// Keeps the component's own order, which the writing-order test depends on. Properties left at
// their default are not stored and do not appear.
QList<QByteArray> storedNames(const Component& c)
{
    QList<QByteArray> names;
    for (const kurs::reports::StreamProperty& p : c.properties())
        names.append(p.name);
    return names;
}

} // namespace

TEST(DesignCatalogue, HoldsTheTwentyOneClassesOfADesign)
{
    const char* names[] = {"TQuickRep",    "TQRBand",     "TQRSubDetail", "TQRLabel",     "TVnQrLabel",
                           "TQRDBText",    "TVnQrDBText", "TQRExpr",      "TQRSysData",   "TQRMemo",
                           "TQRShape",     "TQRImage",    "TQRDBImage",   "TStDbBarCode", "TStBarCode",
                           "TCheckBox",    "TZReport",    "TZRBand",      "TZRLabel",     "TZRSystemLabel",
                           "TZRTotalLabel"};
    // With the lookups below this shows that the list is complete: 21 different names that each
    // lead to a class of the same name leave no room for a class missing here. A new class needs
    // its name added to the array.
    ASSERT_EQ(std::size(names), size_t(kurs::reports::kComponentClassCount));
    for (const char* name : names) {
        const kurs::reports::ClassInfo* info = findClass(name);
        ASSERT_NE(info, nullptr) << name;
        EXPECT_EQ(classInfo(info->componentClass).name, QByteArray(name));
        // This compares pointers, so both spellings must lead to the same catalogue entry and not
        // to an equal copy.
        EXPECT_EQ(findClass(QByteArray(name).toLower()), info) << "class names ignore case";
        QSet<QByteArray> seen;
        for (const kurs::reports::PropertyInfo& p : info->properties) {
            // Upper case is used because properties are looked up ignoring case, so two spellings
            // of one name would count as the same property.
            EXPECT_FALSE(seen.contains(p.name.toUpper()))
                << name << " lists " << p.name.constData() << " twice";
            seen.insert(p.name.toUpper());
        }
    }
    // An unknown class gives a null pointer, so a caller has to test the result before using it.
    EXPECT_EQ(findClass("TForm"), nullptr);
    EXPECT_EQ(findClass("TQRChart"), nullptr);
}

TEST(DesignCatalogue, ADesignNeverHoldsADataSetReference)
{
    // The cast relies on the ComponentClass values running from 0 up to the count without gaps.
    for (int i = 0; i < kurs::reports::kComponentClassCount; ++i) {
        EXPECT_EQ(findProperty(ComponentClass(i), "DataSet"), nullptr)
            << classInfo(ComponentClass(i)).name.constData();
        // A component's name is set through setName and stands ahead of the properties in the
        // stream, so it must not be listed among them too.
        EXPECT_EQ(findProperty(ComponentClass(i), "Name"), nullptr);
    }
}

TEST(DesignModel, AValueEqualToItsDefaultIsNotStored)
{
    Component label(ComponentClass::QRLabel);
    EXPECT_TRUE(label.boolean("WordWrap")) << "default";
    // false differs from the default and gets an entry. Setting true again removes that entry
    // instead of storing true: stored then returns null, while boolean goes on answering with the
    // default.
    label.setBoolean("WordWrap", false);
    ASSERT_NE(label.stored("WordWrap"), nullptr);
    EXPECT_FALSE(label.boolean("wordwrap")) << "property names ignore case";
    label.setBoolean("WordWrap", true);
    EXPECT_EQ(label.stored("WordWrap"), nullptr);
    // Tag 0 and an empty hint are defaults as well, so the label ends up storing nothing.
    label.setTag(0);
    label.setHint(QString());
    EXPECT_TRUE(label.properties().empty());
    label.setInteger("Left", 0);
    EXPECT_NE(label.stored("Left"), nullptr) << "a position has no default: always stored";
}

TEST(DesignModel, NewPropertiesTakeTheirPlaceInWritingOrder)
{
    Component label(ComponentClass::QRLabel);
    // The calls come in a different order from the expected list. Each new property is put at its
    // catalogue place and not at the end, so Left, set fourth, comes out first.
    label.setText("Caption", QStringLiteral("Ad"));
    label.setInteger("Tag", 3);
    label.setInteger("Top", 4);
    label.setInteger("Left", 2);
    label.setBoolean("AutoSize", false);
    EXPECT_EQ(storedNames(label), (QList<QByteArray>{"Left", "Top", "AutoSize", "Caption", "Tag"}));
}

TEST(DesignModel, OnlyTheClassesPropertiesWithValuesOfTheirType)
{
    Component label(ComponentClass::QRLabel);
    // TQRLabel has no DataField, so the call fails although the value is valid text. Caption on
    // the next line exists but takes text, so a number is refused.
    EXPECT_THROW(label.setText("DataField", QStringLiteral("ADI")), std::invalid_argument);
    EXPECT_THROW(label.setInteger("Caption", 1), std::invalid_argument);
    // A digit in front, a space and letters outside ASCII are refused. The length limit is what
    // one length byte can hold: 256 characters fail and the 255 further down pass.
    EXPECT_THROW(label.setName(QStringLiteral("1abc")), std::invalid_argument);
    EXPECT_THROW(label.setName(QStringLiteral("Ad Soyad")), std::invalid_argument);
    EXPECT_THROW(label.setName(QStringLiteral("Öğrenci")), std::invalid_argument);
    EXPECT_THROW(label.setName(QString(256, QLatin1Char('a'))), std::invalid_argument);
    label.setName(QString(255, QLatin1Char('a')));
    // The number set next takes over from this name, so a property that allows both forms has one
    // current value.
    label.setIdentifier("Color", "clYellow");
    label.setInteger("Color", 0x00FFFF);
    EXPECT_EQ(label.integer("Color"), 0x00FFFF) << "a colour is a name or a number";
}

TEST(DesignModel, TypedReadsGiveTheClassDefaults)
{
    // Nothing is set on these components, so the answers come from the class defaults.
    const Component page(ComponentClass::QuickRep);
    EXPECT_EQ(page.integer("Zoom"), 100);
    EXPECT_EQ(page.identifier("Page.PaperSize"), QByteArray("A4"));
    EXPECT_EQ(page.value("Options").set, (QList<QByteArray>{"FirstPageHeader", "LastPageFooter"}));
    const Component barcode(ComponentClass::StBarCode);
    EXPECT_EQ(barcode.number("BarWidth"), 12.0);
    // A default belongs to the class and not to the property name: Center is true for TQRDBImage
    // and false for TQRImage.
    EXPECT_EQ(Component(ComponentClass::QRDBImage).boolean("Center"), true);
    EXPECT_EQ(Component(ComponentClass::QRImage).boolean("Center"), false);
    // The prototype replaces these two with fldDownUp and 900, as the next test shows. The class
    // defaults still matter on their own, since they are what a component without stored values
    // answers.
    EXPECT_EQ(Component(ComponentClass::VnQrLabel).identifier("Direction"), QByteArray("fldLeftRight"));
    EXPECT_EQ(Component(ComponentClass::VnQrLabel).integer("Escapment"), 0);
}

TEST(DesignPrototypes, NewItemsTakeThePrototypesValues)
{
    for (ComponentClass cls : {ComponentClass::QRLabel, ComponentClass::QRDBText, ComponentClass::QRExpr,
                               ComponentClass::QRMemo}) {
        const Component c = prototypeOf(cls);
        EXPECT_EQ(c.text("Font.Name"), QStringLiteral("Tahoma"));
        // 8 * 96 / 72 is 10.67, rounded to 11. As in Windows fonts, the minus sign means the
        // height of the characters without the internal leading.
        EXPECT_EQ(c.integer("Font.Height"), -11) << "8 pt at 96 dots per inch";
        EXPECT_FALSE(c.boolean("ParentFont"));
        EXPECT_EQ(c.identifier("Alignment"), QByteArray("taLeftJustify"));
        // For TQRLabel this is not the class default: the writing-order test sets AutoSize to
        // false and finds it stored, so the value here comes from the prototype.
        EXPECT_FALSE(c.boolean("AutoSize"));
        EXPECT_FALSE(c.boolean("AutoStretch"));
        EXPECT_TRUE(c.boolean("Transparent"));
        EXPECT_TRUE(c.boolean("WordWrap"));
        EXPECT_EQ(c.identifier("Color"), QByteArray("clWhite"));
        EXPECT_FALSE(c.boolean("Frame.DrawTop") || c.boolean("Frame.DrawBottom") ||
                     c.boolean("Frame.DrawLeft") || c.boolean("Frame.DrawRight"));
        // The name is left empty, so items made from one prototype do not start out with the same
        // name.
        EXPECT_TRUE(c.name().isEmpty());
        EXPECT_EQ(c.tag(), 0);
    }
    EXPECT_EQ(prototypeOf(ComponentClass::QRMemo).texts("Lines.Strings"),
              QStringList{QStringLiteral("Memo")});
    EXPECT_FALSE(prototypeOf(ComponentClass::QRExpr).boolean("ResetAfterPrint"));
    const Component sysData = prototypeOf(ComponentClass::QRSysData);
    EXPECT_EQ(sysData.identifier("Data"), QByteArray("qrsDate"));
    // Unlike the four text classes in the loop above, TQRSysData starts opaque.
    EXPECT_FALSE(sysData.boolean("Transparent"));
    const Component vertical = prototypeOf(ComponentClass::VnQrLabel);
    // Direction and Escapment both leave their class defaults, fldLeftRight and 0, so the two have
    // to be changed together.
    EXPECT_EQ(vertical.identifier("Direction"), QByteArray("fldDownUp"));
    EXPECT_EQ(vertical.integer("Escapment"), 900);
    EXPECT_FALSE(vertical.boolean("Transparent"));
    // AutoSize starts on here, while the four classes in the loop above start with it off.
    EXPECT_TRUE(prototypeOf(ComponentClass::VnQrDBText).boolean("AutoSize"));
    EXPECT_EQ(prototypeOf(ComponentClass::QRShape).identifier("Shape"), QByteArray("qrsRectangle"));
    for (ComponentClass cls : {ComponentClass::StBarCode, ComponentClass::StDbBarCode}) {
        const Component b = prototypeOf(cls);
        EXPECT_EQ(b.identifier("BarCodeType"), QByteArray("bcEAN_13"));
        // An EAN-13 code has 13 digits and the last is a check digit. The sample code below,
        // 123456789012, has 12, so the check character has to be added; for this code it is 8.
        EXPECT_TRUE(b.boolean("AddCheckChar"));
        EXPECT_EQ(b.identifier("BarColor"), QByteArray("clBlack"));
        EXPECT_EQ(b.number("BarToSpaceRatio"), 1.0);
        EXPECT_EQ(b.number("BarWidth"), 12.0);
        EXPECT_EQ(b.integer("GuardHeight"), 0);
        EXPECT_FALSE(b.boolean("BearerBars"));
        EXPECT_EQ(b.identifier("Code128Subset"), QByteArray("csCodeA"));
        EXPECT_TRUE(b.boolean("ShowCode"));
        EXPECT_FALSE(b.boolean("ShowGuardChars"));
        EXPECT_TRUE(b.boolean("TallGuardBars"));
    }
    EXPECT_EQ(prototypeOf(ComponentClass::StBarCode).text("Code"), QStringLiteral("123456789012"));
    EXPECT_EQ(prototypeOf(ComponentClass::QRBand).identifier("BandType"), QByteArray("rbTitle"));
    const Component sub = prototypeOf(ComponentClass::QRSubDetail);
    EXPECT_FALSE(sub.boolean("PrintBefore"));
    EXPECT_FALSE(sub.boolean("PrintIfEmpty"));
    // A new total label adds up its values until another operation is set.
    EXPECT_EQ(prototypeOf(ComponentClass::ZRTotalLabel).identifier("Operation"), QByteArray("zopSum"));
}
