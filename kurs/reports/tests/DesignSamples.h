/*
 * Two builders each start from newDesign and fill the page it supplies, using item() for a named
 * and placed component and bound() for its data hint. Bands are inserted in front of the detail
 * band that the new design brings, so that band remains last and is fetched with back().
 * References into a child list are taken only after the insertion that would move its elements.
 * Names serve as links between components, so a renamed band or page must be changed wherever it
 * is referred to.
 */
#pragma once
// Designs built in code for the codec tests: between them they hold every
// class of a design, Turkish texts, long texts, pictures, floats, references
// and an engine handler.
#include <QString>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"

namespace samples {

namespace hintkey = kurs::reports::hintkey;
using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::Design;
using kurs::reports::DesignKind;

// Both names are used as BeforePrint handlers in graphicSample(), and readOptions() passes them to
// the reader. A handler added to a sample belongs in this list too.
inline const QStringList kEngineHandlers = {QStringLiteral("MQRBeforePrint"),
                                            QStringLiteral("MQrEtiketDetayBeforePrint")};

inline kurs::reports::DesignReadOptions readOptions()
{
    kurs::reports::DesignReadOptions options;
    options.handlerNames = kEngineHandlers;
    return options;
}

// Starts from the prototype of the class, so properties not set here keep the prototype's values.
// The four numbers are stored as given: the text sample counts in columns and lines, where a width
// of 40 and a height of 1 is one line of 40 characters.
inline Component item(ComponentClass cls, const QString& name, int left, int top, int width, int height)
{
    Component c = kurs::reports::prototypeOf(cls);
    c.setName(name);
    c.setInteger("Left", left);
    c.setInteger("Top", top);
    c.setInteger("Width", width);
    c.setInteger("Height", height);
    return c;
}

// Takes the component by value and returns it, so it can wrap item() in one expression. The whole
// hint is replaced by NAME=VALUE lines, so a hint line set earlier would be lost; further values
// have to be merged in afterwards.
inline Component bound(Component c, const QString& dataSet, const QString& field)
{
    c.setHint(kurs::reports::hintText({hintkey::DataSet + QLatin1Char('=') + dataSet,
                        hintkey::DataField + QLatin1Char('=') + field,
                        hintkey::GroupName + QStringLiteral("=OGRENCI")}));
    return c;
}

inline Design graphicSample()
{
    using C = ComponentClass;
    Design design = kurs::reports::newDesign(DesignKind::Graphic);
    // A reference into design.components, which adding another page may invalidate. The second
    // page is therefore added only at the end, when this one is no longer needed.
    Component& page = design.components.front();
    page.setText("ReportTitle", QStringLiteral("Öğrenci Listesi"));
    page.setHint(QStringLiteral("DATASET=OGRENCILISTE"));
    page.setIdentifier("BeforePrint", "MQRBeforePrint");
    page.setBoolean("Bands.HasTitle", true);

    Component title = item(C::QRBand, QStringLiteral("Baslik"), 38, 38, 718, 60);
    // These match the band's height and width in tenths of a millimetre at 96 units to the inch:
    // 60 * 254 / 96 = 158.75 and 718 * 254 / 96 = 1899.7083. The long fraction also tests how
    // precisely floats are written.
    title.setNumbers("Size.Values", {158.75, 1899.708333333333});
    Component caption = item(C::QRLabel, QStringLiteral("BaslikYazi"), 10, 5, 300, 20);
    caption.setText("Caption", QStringLiteral("ÖĞRENCİ LİSTESİ — şubat"));
    // A hint of two lines, joined by a carriage return and a line feed.
    caption.setHint(QStringLiteral("PARAMETRE=PARABIRIMI\r\nPRINTOPTION=0"));
    caption.setText("Font.Name", QStringLiteral("Arial"));
    caption.setSet("Font.Style", {"fsBold", "fsUnderline"});
    caption.setInteger("Font.Height", -16);
    caption.setIdentifier("Font.Charset", "TURKISH_CHARSET");
    caption.setBoolean("Frame.DrawBottom", true);
    caption.setInteger("Frame.Width", 2);
    title.addChild(caption);
    Component vertical = item(C::VnQrLabel, QStringLiteral("Dikey"), 320, 0, 20, 60);
    vertical.setText("Caption", QStringLiteral("Yukarı"));
    title.addChild(vertical);
    title.addChild(item(C::QRSysData, QStringLiteral("Tarih"), 600, 5, 100, 17));
    Component picture = item(C::QRImage, QStringLiteral("Logo"), 400, 0, 60, 60);
    // The length of 16 is given because the data contains zero bytes, and a plain C string would
    // end at the first one. The literal is split before "BM" because B is a hex digit and would
    // otherwise join the \x00 escape.
    picture.set("Picture.Data", kurs::reports::StreamValue::fromBinary(QByteArray("\x07TBitmap\x04\x00\x00\x00"
                                                                   "BM\x00\x01",
                                                                   16)));
    picture.setBoolean("Stretch", true);
    title.addChild(picture);
    // The shape has an empty name, so the sample also covers an unnamed component.
    Component shape = item(C::QRShape, QString(), 0, 55, 718, 2);
    shape.setIdentifier("Shape", "qrsHorLine");
    shape.setInteger("Pen.Width", 2);
    title.addChild(shape);
    // The title is inserted once its children are complete. This may move the other bands, so the
    // detail band is looked up only afterwards.
    page.children().insert(page.children().begin(), title);

    Component& detail = page.children().back();
    detail.setName(QStringLiteral("Detay"));
    Component name = bound(item(C::QRDBText, QStringLiteral("Adi"), 10, 2, 150, 17), "OGRENCILISTE", "ADI");
    // The binding is held twice, as separate lines in the hint and as DATASET.FIELD in this
    // property.
    name.setText("DataField", QStringLiteral("OGRENCILISTE.ADI"));
    name.setTag(-2);
    name.setText("Mask", QStringLiteral("#,##0.00"));
    detail.addChild(name);
    detail.addChild(
        bound(item(C::VnQrDBText, QStringLiteral("DikeyAlan"), 170, 0, 17, 38), "OGRENCILISTE", "SOYADI"));
    Component sum = item(C::QRExpr, QStringLiteral("Toplam"), 200, 2, 100, 17);
    sum.setText("Expression", QStringLiteral("SUM(OGRENCILISTE.TUTAR)"));
    sum.setIdentifier("Master", "Report1");
    detail.addChild(sum);
    Component memo = item(C::QRMemo, QStringLiteral("Aciklama"), 310, 2, 200, 34);
    // A short line, one of 300 non-ASCII characters and an empty last line, so that long strings
    // and a trailing empty string both occur.
    memo.setTexts("Lines.Strings", {QStringLiteral("Birinci satır"), QString(300, QChar(u'ğ')), QString()});
    detail.addChild(memo);
    detail.addChild(
        bound(item(C::QRDBImage, QStringLiteral("Foto"), 520, 0, 38, 38), "OGRENCILISTE", "FOTO"));
    detail.addChild(
        bound(item(C::StDbBarCode, QStringLiteral("Barkod"), 560, 0, 120, 38), "OGRENCILISTE", "KODU"));
    Component fixedCode = item(C::StBarCode, QStringLiteral("SabitBarkod"), 680, 0, 38, 38);
    // 0.1 has no exact binary form, so it shows whether a number survives being written and read.
    fixedCode.setNumber("BarWidth", 0.1);
    detail.addChild(fixedCode);

    Component sub = item(C::QRSubDetail, QStringLiteral("Taksitler"), 38, 140, 718, 20);
    // Master, HeaderBand and LinkBand refer to other components by name: the page, the title band
    // and the detail band set up above.
    sub.setIdentifier("Master", "Report1");
    sub.setIdentifier("HeaderBand", "Baslik");
    sub.setIdentifier("LinkBand", "Detay");
    sub.setIdentifier("BeforePrint", "MQrEtiketDetayBeforePrint");
    sub.setHint(QStringLiteral("DATASET=ODEME"));
    page.addChild(sub);

    Component second = kurs::reports::newPage(DesignKind::Graphic, QStringLiteral("Report2"));
    second.setIdentifier("Page.Orientation", "poLandscape");
    second.setIdentifier("Page.PaperSize", "Custom");
    second.setInteger("PrinterSettings.Copies", 2);
    design.components.push_back(second);
    return design;
}

inline Design textInvoiceSample()
{
    using C = ComponentClass;
    Design design = kurs::reports::newDesign(DesignKind::Text);
    // The marker comes first in a text design, so its page is the last component.
    Component& page = design.components.back();
    page.setHint(kurs::reports::newInvoiceHint(DesignKind::Text));
    for (const char* margin : {"Margins.Left", "Margins.Top", "Margins.Right", "Margins.Bottom"})
        page.setInteger(margin, 1);
    page.setBoolean("Bands.HasColumnHeader", true);
    Component header(C::ZRBand, QStringLiteral("Ust"));
    header.setIdentifier("BandType", "zbtColumnHeader");
    header.setInteger("Height", 15);
    Component label = bound(item(C::ZRLabel, QStringLiteral("Unvan"), 2, 1, 40, 1), "FATURA", "UNVANI");
    label.setText("Caption", QStringLiteral("FATURA.UNVANI"));
    label.setSet("FontStyles", {"zfsBold"});
    header.addChild(label);
    Component date = item(C::ZRSystemLabel, QStringLiteral("Tarih"), 60, 1, 10, 1);
    date.setIdentifier("SystemItem", "zsiDate");
    header.addChild(date);
    page.children().insert(page.children().begin(), header);
    Component& detail = page.children().back();
    detail.setInteger("Height", 35);
    Component total =
        bound(item(C::ZRTotalLabel, QStringLiteral("Toplam"), 60, 0, 12, 1), "FATURADETAY", "TUTAR");
    total.setIdentifier("Level", "ZReport1");
    // withHintValue starts from the existing hint, which keeps the data set and field lines that
    // bound() wrote.
    total.setHint(kurs::reports::withHintValue(total.hint(), hintkey::PrintOption, QStringLiteral("1")));
    detail.addChild(total);
    return design;
}

} // namespace samples
