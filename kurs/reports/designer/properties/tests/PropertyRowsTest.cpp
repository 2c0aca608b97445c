/*
 * Checks which rows rowsFor offers for a selection, in what order, and with which editor. The
 * result depends on the selected components, their order and number, the design kind and the
 * invoice flag. The tests build components from prototypes, ask for the rows and mostly compare
 * captions; the last one checks the fixed entry lists behind the drop-down editors.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/PropertyRows.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::DesignKind;
using kurs::reports::prototypeOf;
using kurs::reports::designer::EditorKind;
using kurs::reports::designer::InspectorRow;
using kurs::reports::designer::RowDialog;
using kurs::reports::designer::editorItems;
using kurs::reports::designer::rowsFor;
using C = kurs::reports::ComponentClass;

namespace {

// Keeps the row order, so comparing two lists catches a moved row as well as a missing or extra
// one.
QStringList captions(const std::vector<InspectorRow>& rows)
{
    QStringList out;
    for (const InspectorRow& r : rows)
        out.append(r.caption);
    return out;
}

// Decodes as UTF-8 because some captions, such as "Kod Göster", are not plain ASCII.
QStringList list(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts)
        out.append(QString::fromUtf8(t));
    return out;
}

// Returns a pointer into the given vector, or null when the caption is absent, so the vector must
// outlive the result.
const InspectorRow* findRow(const std::vector<InspectorRow>& rows, const QString& caption)
{
    for (const InspectorRow& r : rows)
        if (r.caption == caption)
            return &r;
    return nullptr;
}

} // namespace

TEST(InspectorRows, OneSelectionGetsItsRowsInTheInspectorsOrder)
{
    Component label = prototypeOf(C::QRLabel);
    Component page = kurs::reports::newPage(DesignKind::Graphic, QStringLiteral("Report1"));
    Component textPage = kurs::reports::newPage(DesignKind::Text, QStringLiteral("Report1"));
    Component barcode = prototypeOf(C::StBarCode);
    Component textLabel = prototypeOf(C::ZRLabel);
    // Each case pairs a component with the design kind it belongs to. The order differs between
    // cases: the graphic label starts with Metin, while the text label puts Tablo and Alan ahead
    // of it.
    struct Case {
        const char* what;
        Component* component;
        DesignKind kind;
        bool invoice;
        QStringList expected;
    } cases[] = {
        {"fixed text", &label, DesignKind::Graphic, false,
         list({"Metin", "Font", "Renk", "Sol Bosluk", "Ust Bosluk", "Genislik", "Yukseklik", "Hizalama", "Alt Cizgi",
               "Ust Cizgi", "Sol Cizgi", "Sag Cizgi", "Cizgi Rengi", "Cizgi Genisligi", "Transparan", "Kaydirma",
               "Otomatik Boyut", "Parametre", "Nesne Adi", "Yazdirma", "Parent Font"})},
        {"graphic invoice page", &page, DesignKind::Graphic, true,
         list({"Fatura Ayarlari", "Detay Basligi", "Detay", "Sayfa Alti", "Sayfa Basligi", "Detay Ozeti", "Baslik",
               "Yukseklik", "Genislik", "Sol Bosluk", "Ust Bosluk", "Alt Bosluk", "Sag Bosluk", "Sayfa",
               "Sayfa Boyutu", "Sutun Sayisi", "Sutun Araligi", "Tablo", "Font", "Alt Cizgi", "Ust Cizgi", "Sol Cizgi",
               "Sag Cizgi", "Cizgi Rengi", "Cizgi Genisligi"})},
        {"text page", &textPage, DesignKind::Text, false,
         list({"Sayfa Basligi", "Baslik", "Detay Basligi", "Detay", "Detay Ozeti", "Sayfa Alti", "Sol Bosluk",
               "Ust Bosluk", "Alt Bosluk", "Sag Bosluk", "Tablo", "Font", "Genislik", "Yukseklik", "Nesne Adi"})},
        {"barcode", &barcode, DesignKind::Graphic, false,
         list({"Font", "Renk", "Nesne Adi", "Barkod Tipi", "Barkod", "Bar Genisligi", "Cizgi Bosluk Orani",
               "Kod Göster", "Parent Font", "Genislik", "Yukseklik", "Sol Bosluk", "Ust Bosluk",
               "Y.Cizgi Yuksekligi"})},
        {"text label", &textLabel, DesignKind::Text, false,
         list({"Tablo", "Alan", "Metin", "Sol", "Ust", "Font", "Genislik", "Yukseklik", "Hizalama", "Alt Cizgi",
               "Ust Cizgi", "Sol Cizgi", "Sag Cizgi", "Parametre", "Nesne Adi", "Yazdirma"})},
    };
    // The whole list is compared, so adding or moving a row for one of these components means
    // changing its expected list too.
    for (const Case& c : cases)
        EXPECT_EQ(captions(rowsFor({c.component}, c.kind, c.invoice)), c.expected) << c.what;
}

TEST(InspectorRows, ARowNeedsItsPropertyOnEverySelectedComponent)
{
    Component dataText = prototypeOf(C::QRDBText);
    Component label = prototypeOf(C::QRLabel);
    // Metin belongs to the label and Alan to the data text, so neither survives the mix. Font and
    // Renk exist on both and stay.
    const QStringList mixed = captions(rowsFor({&label, &dataText}, DesignKind::Graphic, false));
    EXPECT_FALSE(mixed.contains(QStringLiteral("Alan")));
    EXPECT_FALSE(mixed.contains(QStringLiteral("Metin")));
    EXPECT_TRUE(mixed.contains(QStringLiteral("Font")));
    EXPECT_TRUE(mixed.contains(QStringLiteral("Renk")));

    // Rows decided by the first component alone.
    EXPECT_TRUE(captions(rowsFor({&dataText, &label}, DesignKind::Graphic, false)).contains(QStringLiteral("Karakter")));
    // The same two components in the other order: Karakter is there when the data text comes first
    // and gone when the label does. The order of the pointers is therefore part of the input.
    EXPECT_FALSE(captions(rowsFor({&label, &dataText}, DesignKind::Graphic, false)).contains(QStringLiteral("Karakter")));
    EXPECT_TRUE(mixed.contains(QStringLiteral("Parametre")));
}

TEST(InspectorRows, SingleComponentRowsLeaveWithASecondComponent)
{
    // Both components of a pair have the same class, so a row that disappears cannot be blamed on
    // a property the second one lacks; the number selected decides.
    Component memo = prototypeOf(C::QRMemo), memo2 = prototypeOf(C::QRMemo);
    Component expr = prototypeOf(C::QRExpr), expr2 = prototypeOf(C::QRExpr);
    Component image = prototypeOf(C::QRImage), image2 = prototypeOf(C::QRImage);
    Component band = prototypeOf(C::QRSubDetail), band2 = prototypeOf(C::QRSubDetail);
    const struct {
        Component *a, *b;
        QStringList singleRows;
    } cases[] = {
        {&memo, &memo2, list({"Yazi", "Nesne Adi"})},
        {&expr, &expr2, list({"Expression", "Nesne Adi"})},
        {&image, &image2, list({"Resim", "Nesne Adi"})},
        {&band, &band2, list({"Link Band", "Master", "Alt Band", "Ust Band", "Nesne Adi"})},
    };
    for (const auto& c : cases) {
        const QStringList one = captions(rowsFor({c.a}, DesignKind::Graphic, false));
        const QStringList two = captions(rowsFor({c.a, c.b}, DesignKind::Graphic, false));
        for (const QString& row : c.singleRows) {
            // Presence with one component is checked as well, since a misspelt or removed caption
            // would otherwise pass the absence check below.
            EXPECT_TRUE(one.contains(row)) << row.toStdString();
            EXPECT_FALSE(two.contains(row)) << row.toStdString();
        }
    }
}

TEST(InspectorRows, EditorsFollowTheRowsKind)
{
    Component dataText = prototypeOf(C::QRDBText);
    // Kept in a variable because findRow returns pointers into it.
    const auto rows = rowsFor({&dataText}, DesignKind::Graphic, false);
    // One data text is enough to reach six editor kinds. Dialog rows also name which dialog opens,
    // and the rows edited in place carry RowDialog::None.
    const struct {
        const char* caption;
        EditorKind editor;
        RowDialog dialog;
    } expected[] = {
        {"Tablo", EditorKind::Dialog, RowDialog::DataTable}, {"Alan", EditorKind::Dialog, RowDialog::DataField},
        {"Karakter", EditorKind::Whole, RowDialog::None},    {"Sol Bosluk", EditorKind::Decimal, RowDialog::None},
        {"Hizalama", EditorKind::Alignment, RowDialog::None}, {"Transparan", EditorKind::YesNo, RowDialog::None},
        {"Gosterim Formati", EditorKind::Text, RowDialog::None},
        {"Yazdirma", EditorKind::Dialog, RowDialog::PrintOption},
    };
    for (const auto& e : expected) {
        const InspectorRow* row = findRow(rows, QString::fromUtf8(e.caption));
        // Stops the test on a missing row, before the pointer is used.
        ASSERT_TRUE(row) << e.caption;
        EXPECT_EQ(row->editor, e.editor) << e.caption;
        EXPECT_EQ(row->dialog, e.dialog) << e.caption;
    }
}

TEST(InspectorRows, AnEmptySelectionHasNoRows)
{
    // The invoice flag is set on purpose: even the invoice settings row needs a selected
    // component.
    EXPECT_TRUE(rowsFor({}, DesignKind::Graphic, true).empty());
}

TEST(InspectorRows, DropDownListsHoldTheirEntriesInOrdinalOrder)
{
    // The position in the list is the value's ordinal, so Yok is 0 and Var is 1. Sorting the list
    // or inserting an entry would give the later ones a different meaning.
    EXPECT_EQ(editorItems(EditorKind::YesNo), list({"Yok", "Var"}));
    // Ortaya comes last with ordinal 2, not between Sola and Saga as it would on the page.
    EXPECT_EQ(editorItems(EditorKind::Alignment), list({"Sola", "Saga", "Ortaya"}));
    // The size, both ends and one inner position are pinned: Default is 0, A3ExtraTrans 68 and
    // Custom 69. An entry lost or added before A3ExtraTrans would shift its index.
    EXPECT_EQ(editorItems(EditorKind::PaperSize).size(), 70);
    EXPECT_EQ(editorItems(EditorKind::PaperSize).first(), QStringLiteral("Default"));
    EXPECT_EQ(editorItems(EditorKind::PaperSize).last(), QStringLiteral("Custom"));
    EXPECT_EQ(editorItems(EditorKind::PaperSize).indexOf(QStringLiteral("A3ExtraTrans")), 68);
    EXPECT_EQ(editorItems(EditorKind::BarcodeType).indexOf(QStringLiteral("EAN_13")), 3);
}
