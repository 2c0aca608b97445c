/*
 * Checks the hint text of report components, which holds one KEY=value pair per line. The first
 * tests read and edit a hint as a plain string; the next one applies edits to a selection of
 * components and derives their placeholder texts from the result. The last two cover the print
 * option and the keys that turn a page into an invoice page.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "platform/text/testing/QtPrinters.h"

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::DesignKind;
using kurs::reports::hasHintKey;
using kurs::reports::hintLines;
using kurs::reports::hintValue;
using kurs::reports::isInvoicePage;
using kurs::reports::newInvoiceHint;
using kurs::reports::printOption;
using kurs::reports::prototypeOf;
using kurs::reports::setHintValue;
using kurs::reports::withHintValue;

TEST(HintLines, KeysIgnoreCaseAndAMissingKeyIsEmpty)
{
    // A line splits at its first '=', so "X==2" gives the key X and the value "=2".
    const QString hint = QStringLiteral("DATASET=OGRENCILISTE\r\ndatafield=ADI\r\nNOTE\r\nX==2");
    EXPECT_EQ(hintValue(hint, u"dataset"), QStringLiteral("OGRENCILISTE"));
    EXPECT_EQ(hintValue(hint, u"DATAFIELD"), QStringLiteral("ADI"));
    EXPECT_EQ(hintValue(hint, u"X"), QStringLiteral("=2"));
    EXPECT_EQ(hintValue(hint, u"PARAMETRE"), QString());
    EXPECT_FALSE(hasHintKey(hint, u"NOTE")) << "a line without '=' has no key";
    const QString mixedEnds = QStringLiteral("A=1\nB=2\rC=3\r\n\r\nD=");
    EXPECT_EQ(hintValue(mixedEnds, u"B"), QStringLiteral("2")) << "a bare line feed or return ends a line too";
    EXPECT_EQ(hintValue(mixedEnds, u"C"), QStringLiteral("3"));
    // QString() equals an empty string, so hintValue gives the same answer for "D=" and for an
    // absent key. Code that must tell them apart has to ask hasHintKey.
    EXPECT_TRUE(hasHintKey(mixedEnds, u"D"));
    EXPECT_EQ(hintValue(mixedEnds, u"D"), QString());
    EXPECT_EQ(hintLines(QStringLiteral("A=1\r\nB=2\r\n")),
              (QStringList{QStringLiteral("A=1"), QStringLiteral("B=2")}));
}

TEST(HintLines, SettingAKeyReplacesAppendsOrDeletesItsLine)
{
    const QString hint = QStringLiteral("PARAMETRE=OGRFOTO\r\nDATASET=ODEME\r\nPRINTOPTION=2");
    // An empty value deletes the line together with its line end, so no blank line stays behind.
    EXPECT_EQ(withHintValue(hint, u"PARAMETRE", QString()), QStringLiteral("DATASET=ODEME\r\nPRINTOPTION=2"));
    EXPECT_EQ(withHintValue(hint, u"dataset", QStringLiteral("KASA")),
              QStringLiteral("PARAMETRE=OGRFOTO\r\nDATASET=KASA\r\nPRINTOPTION=2"))
        << "the line keeps its key's spelling";
    // A new key goes to the end after a CR LF; with an empty hint, as in the next check, no CR LF
    // is put in front.
    EXPECT_EQ(withHintValue(hint, u"GRUPADI", QStringLiteral("CARI")),
              QStringLiteral("PARAMETRE=OGRFOTO\r\nDATASET=ODEME\r\nPRINTOPTION=2\r\nGRUPADI=CARI"));
    EXPECT_EQ(withHintValue(QString(), u"DATASET", QStringLiteral("X")), QStringLiteral("DATASET=X"));
    EXPECT_EQ(withHintValue(hint, u"YOK", QString()), hint);
}

TEST(HintLines, ABindingGivesEverySelectedItemTheFirstItemsLines)
{
    Component first = prototypeOf(ComponentClass::QRDBText);
    first.setHint(QStringLiteral("PRINTOPTION=1\r\nDATASET=ESKI"));
    Component second = prototypeOf(ComponentClass::QRDBText);
    second.setHint(QStringLiteral("PARAMETRE=PARABIRIMI"));
    Component third = prototypeOf(ComponentClass::QRDBText);
    Component label = prototypeOf(ComponentClass::ZRLabel);
    // The order matters: the first item's hint is the base for the whole selection. The second
    // item's PARAMETRE line is therefore lost, and the items without a hint receive PRINTOPTION=1
    // as well.
    const std::vector<Component*> selection = {&first, &second, &third, &label};

    setHintValue(selection, hintkey::DataSet, QStringLiteral("OGRENCILISTE"));
    setHintValue(selection, hintkey::DataField, QStringLiteral("ADI"));
    // The placeholder is built from the hint as dataset, a dot and field, so it has to be
    // refreshed after both keys are set. It lands in DataField on a QRDBText and in Caption on a
    // ZRLabel.
    kurs::reports::setBindingPlaceholders(selection);
    const QString expected = QStringLiteral("PRINTOPTION=1\r\nDATASET=OGRENCILISTE\r\nDATAFIELD=ADI");
    for (const Component* c : selection)
        EXPECT_EQ(c->hint(), expected);
    EXPECT_EQ(second.text("DataField"), QStringLiteral("OGRENCILISTE.ADI"));
    EXPECT_EQ(label.text("Caption"), QStringLiteral("OGRENCILISTE.ADI"));

    setHintValue(selection, hintkey::DataSet, QString());
    setHintValue(selection, hintkey::DataField, QString());
    kurs::reports::setBindingPlaceholders(selection);
    // Both parts are empty now, and the dot between them is what remains.
    EXPECT_EQ(third.text("DataField"), QStringLiteral(".")) << "a cleared binding leaves the placeholder";
    EXPECT_EQ(third.hint(), QStringLiteral("PRINTOPTION=1"));
}

TEST(HintLines, PrintOptionIsEveryPageWhenMissing)
{
    EXPECT_EQ(printOption(QString()), 4);
    EXPECT_EQ(printOption(QStringLiteral("DATASET=X")), 4);
    EXPECT_EQ(printOption(QStringLiteral("printoption=0")), 0);
    EXPECT_EQ(printOption(QStringLiteral("PRINTOPTION=3")), 3);
    // A value that is not a number falls back to 4 just as an absent key does, while 0 is a valid
    // value and is kept.
    EXPECT_EQ(printOption(QStringLiteral("PRINTOPTION=abc")), 4);
}

TEST(HintLines, InvoicePages)
{
    EXPECT_EQ(newInvoiceHint(DesignKind::Graphic),
              QStringLiteral("HAREKETBASLANGIC=75\r\nHAREKETALANIYUKSEKLIK=200\r\nHAREKETSAYISI=40"));
    EXPECT_EQ(newInvoiceHint(DesignKind::Text),
              QStringLiteral("HAREKETBASLANGIC=16\r\nHAREKETALANIYUKSEKLIK=35\r\nHAREKETSAYISI=35"));
    Component page = kurs::reports::newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    EXPECT_FALSE(isInvoicePage(page));
    // HAREKETSAYISI by itself is enough to make this an invoice page; the other two keys of a new
    // invoice hint are not needed.
    page.setHint(QStringLiteral("HAREKETSAYISI=12"));
    EXPECT_TRUE(isInvoicePage(page));
}
