/*
 * Checks the path from catalogue text to a bound component. parseCatalogue turns bar-separated
 * lines into flat entries, the group, table and field functions reduce those to distinct sorted
 * key and caption lists, and indexOfKey finds the entry to start on. applyBinding then writes the
 * accepted choice into the hint lines of the selected components. The tests need no shared state:
 * each builds its own lines or components.
 */
#include <gtest/gtest.h>

#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/properties/FieldCatalogue.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::reports::Component;
using kurs::reports::ComponentClass;
using kurs::reports::prototypeOf;
using kurs::reports::designer::CatalogueEntry;
using kurs::reports::designer::ChooserMode;
using kurs::reports::designer::KeyCaption;
using kurs::reports::designer::applyBinding;
using kurs::reports::designer::catalogueFields;
using kurs::reports::designer::catalogueGroups;
using kurs::reports::designer::fieldChooserAllowed;
using kurs::reports::designer::indexOfKey;
using kurs::reports::designer::parseCatalogue;

namespace {

// Drops the captions but keeps the order, so one comparison checks both which keys are listed and
// how they are sorted.
QStringList keys(const std::vector<KeyCaption>& list)
{
    QStringList out;
    for (const KeyCaption& k : list)
        out.append(k.key);
    return out;
}

} // namespace

TEST(FieldCatalogue, ACommaGroupLineStandsForEachOfItsGroups)
{
    // The parts are group, group caption, table, table caption, field and field caption. The first
    // four are comma lists matched by position, so A goes with TA and B with TB, while the field
    // is shared by both.
    const auto entries = parseCatalogue({QStringLiteral("A,B|Grup A,Grup B|TA,TB|Tablo A,Tablo B|F1|Alan 1|")});
    const std::vector<CatalogueEntry> expected = {
        {"A", "Grup A", "TA", "Tablo A", "F1", "Alan 1"},
        {"B", "Grup B", "TB", "Tablo B", "F1", "Alan 1"},
    };
    EXPECT_EQ(entries, expected);

    // A missing caption is empty; a group without its table is left out.
    const auto partial = parseCatalogue({QStringLiteral("A,B,C|Grup A|TA,TB|Tablo A|F1|Alan 1|")});
    const std::vector<CatalogueEntry> expectedPartial = {
        {"A", "Grup A", "TA", "Tablo A", "F1", "Alan 1"},
        {"B", "", "TB", "", "F1", "Alan 1"},
    };
    EXPECT_EQ(partial, expectedPartial);
}

TEST(FieldCatalogue, CommentsAndBlankLinesAreSkippedAndTextsKeptWhole)
{
    const QString longCaption = QString(120, u'Ç');
    // The first line has all the parts of an entry, yet its leading slashes alone rule it out; the
    // second holds just spaces. Two entries remain.
    const auto entries = parseCatalogue({
        QStringLiteral("// yorum|x|y|z|w|v|"),
        QStringLiteral("   "),
        QStringLiteral("OGRENCI|Öğrenci Kayıtları|OGRENCILISTE|Öğrenci, Veli Bilgileri|ADI|Adı|"),
        QStringLiteral("OGRENCI|Öğrenci|OGRENCILISTE|x|ACIKLAMA|") + longCaption + u'|',
    });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0], (CatalogueEntry{"OGRENCI", "Öğrenci Kayıtları", "OGRENCILISTE", "Öğrenci, Veli Bilgileri",
                                          "ADI", "Adı"}))
        << "a comma in a single group's caption is its own text";
    EXPECT_EQ(entries[1].fieldCaption, longCaption) << "never cut at 50 or 100 characters";
}

TEST(FieldCatalogue, ListsAreDistinctAndSortedByCaptionIgnoringCase)
{
    const auto entries = parseCatalogue({
        QStringLiteral("G2|zeta|T1|Tablo|F1|b alanı|"),
        QStringLiteral("G1|Alfa|T2|ikinci|F2|Ad|"),
        QStringLiteral("G1|sonra gelen|T1|Birinci|F3|c|"),
        QStringLiteral("G1|Alfa|T2|ikinci|F4|B|"),
        QStringLiteral("G1|Alfa|T2|ikinci|F5|a|"),
    });
    EXPECT_EQ(keys(catalogueGroups(entries)), (QStringList{"G1", "G2"})) << "G1's first caption is Alfa";
    EXPECT_EQ(catalogueGroups(entries)[0].caption, QStringLiteral("Alfa"));
    // T2 is met first in the input, but Birinci sorts before ikinci once case is ignored.
    EXPECT_EQ(keys(kurs::reports::designer::catalogueTables(entries, QStringLiteral("G1"))), (QStringList{"T1", "T2"}));
    // The captions are a, Ad and B. A case-sensitive order would put Ad and B ahead of a and give
    // F2, F4, F5.
    EXPECT_EQ(keys(catalogueFields(entries, QStringLiteral("G1"), QStringLiteral("T2"))),
              (QStringList{"F5", "F2", "F4"}));
    // T2 exists under G1 alone, so the group and the table must both match.
    EXPECT_TRUE(catalogueFields(entries, QStringLiteral("G2"), QStringLiteral("T2")).empty());

    // A preset missing from the list starts on the first entry.
    const auto tables = kurs::reports::designer::catalogueTables(entries, QStringLiteral("G1"));
    EXPECT_EQ(indexOfKey(tables, QStringLiteral("T2")), 1);
    EXPECT_EQ(indexOfKey(tables, QStringLiteral("YOK")), 0);
    // An empty list has no first entry to fall back on, so the result is -1 and must not be used
    // as an index.
    EXPECT_EQ(indexOfKey({}, QStringLiteral("YOK")), -1);
}

TEST(FieldCatalogue, ListsFollowTheTurkishAlphabet)
{
    const auto entries = parseCatalogue({
        QStringLiteral("G1|Yoklama|T1|Tablo|F1|Şube|"),
        QStringLiteral("G2|Öğrenci|T1|Tablo|F2|Sınıf|"),
        QStringLiteral("G3|Ödeme|T1|Tablo|F3|İl|"),
        QStringLiteral("G4|Cari|T1|Tablo|F4|Izin|"),
        QStringLiteral("G5|Çek|T1|Tablo|F5|Zaman|"),
        QStringLiteral("G6|Ders|T1|Tablo|F6|Üye|"),
    });
    EXPECT_EQ(keys(catalogueGroups(entries)), (QStringList{"G4", "G5", "G6", "G3", "G2", "G1"}))
        << "Cari, Çek, Ders, Ödeme, Öğrenci, Yoklama";
    std::vector<CatalogueEntry> oneTable;
    // Each entry is copied and moved into one group, because the source has one field in each
    // group and a list of one would show nothing about sorting.
    for (CatalogueEntry e : entries) {
        e.group = QStringLiteral("G");
        oneTable.push_back(e);
    }
    EXPECT_EQ(keys(catalogueFields(oneTable, QStringLiteral("G"), QStringLiteral("T1"))),
              (QStringList{"F4", "F3", "F2", "F1", "F6", "F5"}))
        << "Izin, İl, Sınıf, Şube, Üye, Zaman";
}

TEST(FieldCatalogue, ParameterLinesWithoutABarAreSkipped)
{
    const QString longCaption = QString(130, u'x');
    const auto params = kurs::reports::designer::parseParameters({QStringLiteral("PARABIRIMI|Para Birimi"), QStringLiteral("BOZUK SATIR"),
                                         QStringLiteral("OGRFOTO|") + longCaption});
    const std::vector<KeyCaption> expected = {{"PARABIRIMI", "Para Birimi"}, {"OGRFOTO", longCaption}};
    EXPECT_EQ(params, expected);
}

TEST(FieldCatalogue, AcceptedChoicesWriteTheBindingLines)
{
    // Just the first component starts with hint lines. The other two are bare, so whatever they
    // hold later was written by applyBinding.
    Component first = prototypeOf(ComponentClass::QRDBText);
    first.setHint(QStringLiteral("DATASET=ODEME\r\nDATAFIELD=TUTAR\r\nPRINTOPTION=1"));
    Component second = prototypeOf(ComponentClass::QRDBText);
    Component third = prototypeOf(ComponentClass::QRDBText);
    const std::vector<Component*> selection = {&first, &second, &third};

    // The same table keeps the field.
    EXPECT_EQ(applyBinding(selection, ChooserMode::Table, {"CARI", "ODEME", ""}), QStringLiteral("ODEME"));
    // The new group line goes to the end and existing lines keep their places. The loop below
    // expects the same text on the other two, the print option included, so the first component's
    // lines serve for the whole selection.
    EXPECT_EQ(first.hint(), QStringLiteral("DATASET=ODEME\r\nDATAFIELD=TUTAR\r\nPRINTOPTION=1\r\nGRUPADI=CARI"));
    for (const Component* c : selection)
        EXPECT_EQ(c->hint(), first.hint());
    // The text shown in the design is the table and field joined by a dot.
    EXPECT_EQ(third.text("DataField"), QStringLiteral("ODEME.TUTAR"));

    // Another table drops it.
    applyBinding(selection, ChooserMode::Table, {"OGRENCI", "OGRENCILISTE", ""});
    // The table is replaced in place, while the old field line goes because it named a column of
    // the previous table.
    EXPECT_EQ(first.hint(), QStringLiteral("DATASET=OGRENCILISTE\r\nPRINTOPTION=1\r\nGRUPADI=OGRENCI"));

    // The result is the key for the mode in use: the table above, the field here. The field line
    // was removed before, so it returns at the end.
    EXPECT_EQ(applyBinding(selection, ChooserMode::Field, {"OGRENCI", "OGRENCILISTE", "ADI"}), QStringLiteral("ADI"));
    EXPECT_EQ(second.hint(),
              QStringLiteral("DATASET=OGRENCILISTE\r\nPRINTOPTION=1\r\nGRUPADI=OGRENCI\r\nDATAFIELD=ADI"));

    // Clearing removes all three lines and leaves the bare placeholder.
    applyBinding(selection, ChooserMode::Field, {});
    EXPECT_EQ(second.hint(), QStringLiteral("PRINTOPTION=1"));
    EXPECT_EQ(second.text("DataField"), QStringLiteral("."));
}

TEST(FieldCatalogue, TheFieldChooserNeedsATable)
{
    Component item = prototypeOf(ComponentClass::QRDBText);
    EXPECT_FALSE(fieldChooserAllowed(item));
    // A table line is enough; neither a group nor a field is needed.
    item.setHint(QStringLiteral("DATASET=ODEME"));
    EXPECT_TRUE(fieldChooserAllowed(item));
}
