// The custom-field rules that need no window and no server: the texts of the
// table changes for every data kind, the names they accept, the entry and
// filter page layouts, the selection of definitions, the write statements
// of the module's data set and the report catalogue lines.
#include "kurs/components/customfields/OzelAlanKurallari.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/customfields/VNOzelAlan.h"

#include "platform/db/DbError.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/FieldLine.h"

#include <gtest/gtest.h>

#include "ComponentPrinters.h"

using kurs::components::AddFieldColumnSql;
using kurs::components::AlterFieldColumnSql;
using kurs::components::ColumnHasDataSql;
using kurs::components::DropFieldColumnSql;
using kurs::components::OzelAlanSayfaYerlesimi;
using kurs::components::OzelAlanTanimi;
using kurs::components::OzelAlanYenilemeCumlesi;
using kurs::components::OzelAlanYerlesimi;
using kurs::components::SecilenTanimlar;
using kurs::components::aotKayit;
using kurs::components::vtMetin;
using platform::db::DbError;
using platform::db::FieldType;
using platform::db::MemoryTable;

namespace {

// ---------------------------------------------------------------- table changes

struct KolonEkleCase {
    // Data kind 1 to 7, the number the statement builder chooses the column type by.
    int veriTipi;
    // Shows up in the expected text for kinds 1 and 7 only; the others carry 30 to prove that it
    // is ignored.
    int uzunluk;
    // Empty means that the caller names no collation, and the text columns then get PXW_TURK.
    const char* collation;
    // The whole statement, closing semicolon included, as the comparison is exact.
    const char* sql;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KolonEkleCase.
// Without it a failed case would be shown as raw bytes.
void PrintTo(const KolonEkleCase& c, std::ostream* os)
{
    *os << "kind " << c.veriTipi << " collation '" << c.collation << "'";
}

// One expected statement per case, so a wrong type for one kind does not hide the result of the
// others.
class AddFieldColumnTest : public ::testing::TestWithParam<KolonEkleCase> {};

// Table and key stay fixed at OGRENCI and 12; the key turns into the suffix of the column name,
// OZELALANTANIM_12. Kind, length and collation are what vary.
TEST_P(AddFieldColumnTest, GivesTheColumnTypeOfItsDataKind)
{
    const KolonEkleCase& c = GetParam();
    EXPECT_EQ(
        AddFieldColumnSql(QStringLiteral("OGRENCI"), 12, c.veriTipi, c.uzunluk, QLatin1String(c.collation)),
        QLatin1String(c.sql));
}

// The first seven rows take each kind once with no collation. Kind 6 gets VARCHAR(1) although its
// length says 30, and has no COLLATE clause. The later rows vary the collation: blanks around a
// name are trimmed, but blanks, quotes, a semicolon or a dollar sign within it make the builder
// fall back to PXW_TURK instead of raising an error.
INSTANTIATE_TEST_SUITE_P(
    SevenKinds, AddFieldColumnTest,
    ::testing::Values(
        KolonEkleCase{1, 40, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(40) COLLATE PXW_TURK;"},
        KolonEkleCase{2, 30, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 INTEGER;"},
        KolonEkleCase{3, 30, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 DOUBLE PRECISION;"},
        KolonEkleCase{4, 30, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 DATE;"},
        KolonEkleCase{5, 30, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 TIME;"},
        KolonEkleCase{6, 30, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(1);"},
        KolonEkleCase{7, 500, "", "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(500) COLLATE PXW_TURK;"},
        // The component's collation, trimmed.
        KolonEkleCase{1, 25, " WIN1254 ",
                      "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(25) COLLATE WIN1254;"},
        KolonEkleCase{7, 10, "PXW_TURK",
                      "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(10) COLLATE PXW_TURK;"},
        // A collation that is not a plain name never reaches the statement.
        KolonEkleCase{1, 40, "PXW_TURK; DROP TABLE AYAR",
                      "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(40) COLLATE PXW_TURK;"},
        KolonEkleCase{1, 40, "UNICODE_CI DEFAULT 'x'",
                      "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(40) COLLATE PXW_TURK;"},
        KolonEkleCase{7, 40, "RDB$X",
                      "ALTER TABLE OGRENCI ADD OZELALANTANIM_12 VARCHAR(40) COLLATE PXW_TURK;"}));

// All three statements must derive the same column name from the key as the ADD statement does, or
// they would work on a column that was never made.
TEST(OzelAlanDDL, WidenDropAndCountName12sColumn)
{
    // The 60 is the new length. The expected text names no collation here, unlike the ADD
    // statement for text kinds.
    EXPECT_EQ(AlterFieldColumnSql(QStringLiteral("OGRENCI"), 12, 60),
              QStringLiteral("ALTER TABLE OGRENCI ALTER COLUMN OZELALANTANIM_12 TYPE VARCHAR(60);"));
    EXPECT_EQ(DropFieldColumnSql(QStringLiteral("OGRENCI"), 12),
              QStringLiteral("ALTER TABLE OGRENCI DROP OZELALANTANIM_12;"));
    // COUNT over a column leaves out NULLs, so the result is 0 exactly when no row holds a value.
    // Unlike the table changes, this query ends without a semicolon.
    EXPECT_EQ(
        ColumnHasDataSql(QStringLiteral("OGRENCI"), 12),
        QStringLiteral("SELECT COUNT(OZELALANTANIM_12) FROM OGRENCI WHERE OZELALANTANIM_12 IS NOT NULL"));
}

// The parameter is the table name as UTF-8 text.
class UnsafeTableNameTest : public ::testing::TestWithParam<const char*> {};

// A table name cannot be bound as a parameter and goes into the statement as text. A bad one
// therefore has to stop all four builders with DbError; there is no fallback as there is for the
// collation.
TEST_P(UnsafeTableNameTest, BuildsNoStatement)
{
    // Decoded as UTF-8 because one of the names has letters outside ASCII.
    const QString tablo = QString::fromUtf8(GetParam());
    // Key, kind and length are valid ones from the cases above, so only the table name can be the
    // cause of the error.
    EXPECT_THROW(AddFieldColumnSql(tablo, 12, vtMetin, 40, {}), DbError);
    EXPECT_THROW(AlterFieldColumnSql(tablo, 12, 60), DbError);
    EXPECT_THROW(DropFieldColumnSql(tablo, 12), DbError);
    EXPECT_THROW(ColumnHasDataSql(tablo, 12), DbError);
}

// Each name fails in its own way: a second statement, a comment mark, a dollar sign, quotation
// marks, no text at all, letters outside ASCII and a digit in front.
INSTANTIATE_TEST_SUITE_P(Names, UnsafeTableNameTest,
                         ::testing::Values("OGRENCI ADD X INTEGER; DROP TABLE AYAR", "OGRENCI--",
                                           "RDB$RELATIONS", "\"OGRENCI\"", "", "ÖĞRENCİ", "1OGRENCI"));

// With -3 the name would read OZELALANTANIM_-3, and the minus sign cannot stand in an unquoted SQL
// name. The table name is valid here, so the key alone must cause the error.
TEST(OzelAlanDDL, ANegativeKeyMakesNoColumnName)
{
    EXPECT_THROW(DropFieldColumnSql(QStringLiteral("OGRENCI"), -3), DbError);
}

// ---------------------------------------------------------------- layouts

struct Yer {
    // Rectangles are written as x, y, width, height.
    QRect etiket;
    // One editor, or two where a filter page asks for a range; the order in the list counts in the
    // comparison.
    QList<QRect> kontroller;
};

// Compares labels and editors field by field and names the index of the one that differs. The
// panel size is left to the caller.
void expectLayout(const OzelAlanSayfaYerlesimi& actual, const QList<Yer>& expected)
{
    // The size has to match before the loop indexes both lists. ASSERT_EQ leaves only this helper,
    // so the calling test still goes on to its own checks.
    ASSERT_EQ(actual.alanlar.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual.alanlar[i].etiket, expected[i].etiket) << "field " << i;
        EXPECT_EQ(actual.alanlar[i].kontroller, expected[i].kontroller) << "field " << i;
    }
}

// Twenty text fields on an entry page 300 high: a new column once a label
// would stand lower than the height less one row allows (row 12: 291 > 277).
TEST(OzelAlanYerlesimi, TwentyTextFieldsOnAnEntryPageFillColumnsOf460)
{
    // The same kind twenty times, so that every row has the same height and only the column breaks
    // matter.
    const OzelAlanSayfaYerlesimi y = OzelAlanYerlesimi(aotKayit, QList<int>(20, vtMetin), QSize(600, 300));
    // Rows are 23 apart, and a label stands 5 lower than its editor. Row 11 has its label at 15 +
    // 11 * 23 = 268, still within 277, so the first column takes twelve fields. The other eight
    // start again at the top, moved right by 460: labels from 10 to 470, editors from 200 to 660.
    const QList<Yer> expected = {
        {{10, 15, 188, 13}, {{200, 10, 250, 21}}},    {{10, 38, 188, 13}, {{200, 33, 250, 21}}},
        {{10, 61, 188, 13}, {{200, 56, 250, 21}}},    {{10, 84, 188, 13}, {{200, 79, 250, 21}}},
        {{10, 107, 188, 13}, {{200, 102, 250, 21}}},  {{10, 130, 188, 13}, {{200, 125, 250, 21}}},
        {{10, 153, 188, 13}, {{200, 148, 250, 21}}},  {{10, 176, 188, 13}, {{200, 171, 250, 21}}},
        {{10, 199, 188, 13}, {{200, 194, 250, 21}}},  {{10, 222, 188, 13}, {{200, 217, 250, 21}}},
        {{10, 245, 188, 13}, {{200, 240, 250, 21}}},  {{10, 268, 188, 13}, {{200, 263, 250, 21}}},
        {{470, 15, 188, 13}, {{660, 10, 250, 21}}},   {{470, 38, 188, 13}, {{660, 33, 250, 21}}},
        {{470, 61, 188, 13}, {{660, 56, 250, 21}}},   {{470, 84, 188, 13}, {{660, 79, 250, 21}}},
        {{470, 107, 188, 13}, {{660, 102, 250, 21}}}, {{470, 130, 188, 13}, {{660, 125, 250, 21}}},
        {{470, 153, 188, 13}, {{660, 148, 250, 21}}}, {{470, 176, 188, 13}, {{660, 171, 250, 21}}},
    };
    // Position and order are checked here; the panel below depends on the rightmost column.
    expectLayout(y, expected);
    // Widened to 5 beyond the rightmost editor (660 + 250); as high as the box.
    EXPECT_EQ(y.panel, QSize(915, 300));
}

TEST(OzelAlanYerlesimi, ALowPageStartsAThirdColumnAt930)
{
    // 100 high: rows while 77 >= row * 23 + 15, so three to a column.
    const OzelAlanSayfaYerlesimi y = OzelAlanYerlesimi(aotKayit, QList<int>(7, kurs::components::vtTamsayi), QSize(200, 100));
    // Stops the test before the fixed indexes up to 6 are used.
    ASSERT_EQ(y.alanlar.size(), 7);
    // Third row of the first column: 15 + 2 * 23 = 61, within 77. A fourth row would stand at 84,
    // so the next field has to change column.
    EXPECT_EQ(y.alanlar[2].etiket, QRect(10, 61, 188, 13));
    EXPECT_EQ(y.alanlar[3].etiket, QRect(470, 15, 188, 13));
    // Fields 0 to 2 and 3 to 5 fill two columns, so field 6 opens the third at 10 + 2 * 460 = 930.
    EXPECT_EQ(y.alanlar[6].etiket, QRect(930, 15, 188, 13));
    // The editor moves along with its label: 200 + 2 * 460 = 1120. The width of 150 is that of the
    // whole number kind.
    EXPECT_EQ(y.alanlar[6].kontroller, QList<QRect>{QRect(1120, 10, 150, 21)});
}

TEST(OzelAlanYerlesimi, EntryEditorWidthsByDataKind)
{
    // At a height of 400 the limit is 377 and the seventh label stands at 153, so all the kinds
    // fit into one column.
    const OzelAlanSayfaYerlesimi y = OzelAlanYerlesimi(
        aotKayit, {vtMetin, kurs::components::vtTamsayi, kurs::components::vtOndalikliSayi, kurs::components::vtTarih, kurs::components::vtSaat, kurs::components::vtVarYok, kurs::components::vtCoktanSecmeli},
        QSize(600, 400));
    // Same order as the kinds passed above. The sixth is lower than the rest, 17 instead of 21.
    const QList<QSize> sizes = {{250, 21}, {150, 21}, {150, 21}, {150, 21}, {50, 21}, {50, 17}, {250, 21}};
    ASSERT_EQ(y.alanlar.size(), sizes.size());
    // Reading the editor through value(0) gives an empty rectangle when a field has none, so the
    // comparison fails instead of the list being indexed out of range.
    for (int i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(y.alanlar[i].kontroller.value(0).size(), sizes[i]) << "kind " << i + 1;
}

// Twenty mixed fields on a filter page: one column that grows downwards;
// number pairs side by side, date and time pairs one above the other.
TEST(OzelAlanYerlesimi, TwentyMixedFieldsOnAFilterPage)
{
    // Each kind comes at least twice and in changing order, so a position can only be right if the
    // heights of all the fields before it were added up correctly.
    const QList<int> tipler = {1, 2, 3, 4, 5, 6, 7, 1, 4, 2, 6, 5, 7, 3, 1, 1, 4, 6, 2, 7};
    const OzelAlanSayfaYerlesimi y = OzelAlanYerlesimi(kurs::components::aotFiltre, tipler, QSize(400, 300));
    // A number pair shares the width of one editor: 63 + 4 + 63 = 130. A date or time field takes
    // two rows, so the label after the one at 84 stands at 130. The lower editor of kind 6 starts
    // 2 below the top of its row, which centres 17 in 21.
    const QList<Yer> expected = {
        {{10, 15, 88, 13}, {{100, 10, 130, 21}}},
        {{10, 38, 88, 13}, {{100, 33, 63, 21}, {167, 33, 63, 21}}},
        {{10, 61, 88, 13}, {{100, 56, 63, 21}, {167, 56, 63, 21}}},
        {{10, 84, 88, 13}, {{100, 79, 130, 21}, {100, 102, 130, 21}}},
        {{10, 130, 88, 13}, {{100, 125, 130, 21}, {100, 148, 130, 21}}},
        {{10, 176, 88, 13}, {{100, 173, 130, 17}}},
        {{10, 199, 88, 13}, {{100, 194, 130, 21}}},
        {{10, 222, 88, 13}, {{100, 217, 130, 21}}},
        {{10, 245, 88, 13}, {{100, 240, 130, 21}, {100, 263, 130, 21}}},
        {{10, 291, 88, 13}, {{100, 286, 63, 21}, {167, 286, 63, 21}}},
        {{10, 314, 88, 13}, {{100, 311, 130, 17}}},
        {{10, 337, 88, 13}, {{100, 332, 130, 21}, {100, 355, 130, 21}}},
        {{10, 383, 88, 13}, {{100, 378, 130, 21}}},
        {{10, 406, 88, 13}, {{100, 401, 63, 21}, {167, 401, 63, 21}}},
        {{10, 429, 88, 13}, {{100, 424, 130, 21}}},
        {{10, 452, 88, 13}, {{100, 447, 130, 21}}},
        {{10, 475, 88, 13}, {{100, 470, 130, 21}, {100, 493, 130, 21}}},
        {{10, 521, 88, 13}, {{100, 518, 130, 17}}},
        {{10, 544, 88, 13}, {{100, 539, 63, 21}, {167, 539, 63, 21}}},
        {{10, 567, 88, 13}, {{100, 562, 130, 21}}},
    };
    // The five date and time fields make 25 rows out of 20 fields, and the last label stands at 15
    // + 24 * 23 = 567. That is far beyond the page height of 300, yet no second column starts.
    expectLayout(y, expected);
    // Grown to the last label's bottom (580) + 5; widened to 230 + 5.
    EXPECT_EQ(y.panel, QSize(235, 585));
}

// ---------------------------------------------------------------- selection

OzelAlanTanimi tanim(qint64 blkodu, qint64 grup, const char* baslik, bool aktif, bool filtrele,
                     int tip = vtMetin)
{
    // Members not set below, such as the list of choices, keep their defaults.
    OzelAlanTanimi t;
    t.blkodu = blkodu;
    t.grupKodu = grup;
    // Captions such as "Kapalı" have letters outside ASCII, so they are decoded as UTF-8.
    t.baslik = QString::fromUtf8(baslik);
    t.aktif = aktif;
    t.filtrele = filtrele;
    t.veriTipi = tip;
    t.uzunluk = 30;
    return t;
}

// Groups in their SIRALAMA order: an other module's, an inactive one.
const QList<kurs::components::OzelAlanGrubu> kGruplar = {
    {4, QStringLiteral("Ek"), true, QStringLiteral("OGRENCI")},
    {1, QStringLiteral("Genel"), true, QStringLiteral("OGRENCI")},
    {2, QStringLiteral("Pasif"), false, QStringLiteral("OGRENCI")},
    {3, QStringLiteral("Personel"), true, QStringLiteral("PERSONEL")},
};
// Fields 11, 20 and 30 each break one rule of the selection: switched off, in an inactive group,
// in a group of another module. Field 12 is valid but not offered as a filter, and field 40
// belongs to the group that comes first. A change here alters the expected keys of the selection
// and the report tests.
const QList<OzelAlanTanimi> kTanimlar = {
    tanim(10, 1, "Meslek", true, true),     tanim(11, 1, "Kapalı", false, true),
    tanim(12, 1, "Not", true, false),       tanim(20, 2, "Pasif grupta", true, true),
    tanim(30, 3, "Personelin", true, true), tanim(40, 4, "Ek alan", true, true),
};

// Keeps the order of the list, so the comparisons check the sequence as well as the choice.
QList<qint64> keys(const QList<OzelAlanTanimi>& list)
{
    QList<qint64> out;
    for (const OzelAlanTanimi& t : list)
        out.append(t.blkodu);
    return out;
}

TEST(OzelAlanSecimi, ActiveFieldsOfActiveGroupsOfTheModuleInGroupOrder)
{
    // Group 4 precedes group 1 in the group list, so 40 comes before 10 and 12 although its key is
    // higher. The order follows the groups, not the keys.
    EXPECT_EQ(keys(SecilenTanimlar(kGruplar, kTanimlar, QStringLiteral("OGRENCI"), aotKayit)),
              (QList<qint64>{40, 10, 12}));
    // Filter pages leave out what is not offered as a filter.
    EXPECT_EQ(keys(SecilenTanimlar(kGruplar, kTanimlar, QStringLiteral("OGRENCI"), kurs::components::aotFiltre)),
              (QList<qint64>{40, 10}));
    // No group belongs to this module, which gives an empty list and no error.
    EXPECT_TRUE(SecilenTanimlar(kGruplar, kTanimlar, QStringLiteral("CARI"), aotKayit).isEmpty());
}

// Tables in memory stand in for the two queries, so the readers are tested by field name and type
// without a server.
TEST(OzelAlanSecimi, RowsReadFromTheQueries)
{
    MemoryTable grup;
    // The keys come as floating-point fields; the checks below expect whole numbers from them.
    for (const char* name : {"BLKODU", "SIRALAMA"})
        grup.addField(QLatin1String(name), FieldType::Float);
    grup.addField(QStringLiteral("BASLIK"), FieldType::String, 25);
    grup.addField(QStringLiteral("AKTIF"), FieldType::String, 1);
    grup.addField(QStringLiteral("MODUL"), FieldType::String, 30);
    grup.open();
    grup.appendRecord({7.0, 1, QStringLiteral("Genel"), QStringLiteral("1"), QStringLiteral("OGRENCI")});
    // The flag "T" is there to prove that other texts than "1" count as off.
    grup.appendRecord({8.0, 2, QStringLiteral("Kapalı"), QStringLiteral("T"), QStringLiteral("OGRENCI")});

    MemoryTable alan;
    for (const char* name : {"BLKODU", "BLGRUPKODU"})
        alan.addField(QLatin1String(name), FieldType::Float);
    alan.addField(QStringLiteral("BASLIK"), FieldType::String, 25);
    alan.addField(QStringLiteral("AKTIF"), FieldType::String, 1);
    alan.addField(QStringLiteral("VERITIPI"), FieldType::Integer);
    alan.addField(QStringLiteral("UZUNLUK"), FieldType::Integer);
    // The choices are one text with a choice on each line.
    alan.addField(QStringLiteral("SECENEKLER"), FieldType::Memo);
    alan.addField(QStringLiteral("FILTRELEMEAKTIF"), FieldType::String, 1);
    alan.open();
    // The text ends with a line break after "L", which must not produce a fourth, empty choice.
    alan.appendRecord({21.0, 7.0, QStringLiteral("Beden"), QStringLiteral("1"), 7, 5,
                       QStringLiteral("S\r\nM\r\nL\r\n"), QStringLiteral("0")});

    const QList<kurs::components::OzelAlanGrubu> g = kurs::components::OzelAlanGruplariniOku(grup);
    ASSERT_EQ(g.size(), 2);
    EXPECT_EQ(g[0].blkodu, 7);
    EXPECT_TRUE(g[0].aktif);
    EXPECT_FALSE(g[1].aktif) << "a flag is on only for the text 1";
    const QList<OzelAlanTanimi> t = kurs::components::OzelAlanTanimlariniOku(alan);
    ASSERT_EQ(t.size(), 1);
    // Links the field to group 7, the first row of the group table.
    EXPECT_EQ(t[0].grupKodu, 7);
    EXPECT_EQ(t[0].veriTipi, kurs::components::vtCoktanSecmeli);
    EXPECT_EQ(t[0].uzunluk, 5);
    EXPECT_EQ(t[0].secenekler, (QStringList{"S", "M", "L"}));
    EXPECT_FALSE(t[0].filtrele);
    // The key 21.0 must appear as 21 in the column name, without a decimal part, or it would not
    // match the column that the table changes work on.
    EXPECT_EQ(t[0].kolonAdi(), QStringLiteral("OZELALANTANIM_21"));
}

// ---------------------------------------------------------------- write statements

TEST(OzelAlanCumleleri, TheRefreshReadsTheWholeRowByTheKey)
{
    // The statement comes as a list of lines. The parameter is the key's name with OLD_ in front,
    // so both places have to change together when the key does.
    EXPECT_EQ(OzelAlanYenilemeCumlesi(QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU")),
              (QStringList{"SELECT * FROM OGRENCI", "WHERE BLOGRKODU = :OLD_BLOGRKODU"}));
}

TEST(OzelAlanCumleleri, ADataSetWithoutAKeyRaisesTheAssertion)
{
    // Has a field, but none marked as the key, which is the condition for the assertion.
    MemoryTable ds;
    // The name is quoted in the expected message, so it cannot be left out.
    ds.setObjectName(QStringLiteral("Ogrenci_Ds"));
    ds.addField(QStringLiteral("ADI"), FieldType::String, 30);
    // Caught by hand instead of with EXPECT_THROW because the text is checked too. FAIL covers the
    // case that nothing is thrown.
    try {
        kurs::components::FindKeyFieldName(ds);
        FAIL() << "no assertion";
    } catch (const kurs::components::OzelAlanAssertion& e) {
        // The line number in the text is part of the fixed message and does not follow the source.
        EXPECT_EQ(e.text(),
                  QString::fromUtf8("\r\n\"Ogrenci_Ds\" Dataset PrimaryKey field is \"ProviderFlags\" "
                                    "not in pfInKey\r\nLütfen yetkili satıcınıza başvurunuz ! "
                                    "(VnOzelAlan, line 720)"));
    }
}

// ---------------------------------------------------------------- report catalogue

TEST(OzelAlanRaporListesi, TwoUpdatesLeaveOneLinePerFieldAndKeepTheOthers)
{
    // Each of these has something in common with the lines to be replaced: the same module and
    // report, a custom-field name under another module, or the report in brackets. Only module and
    // field name together may decide what is removed.
    const QStringList others = {
        QString::fromUtf8("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|ADI|Adı|"),
        QString::fromUtf8("PERSONEL||PERSONELLISTE||OZELALANTANIM_5|Başka|[PERSONELLISTE]"),
        QStringLiteral("OGRENCI|x|OGRENCILISTE|y|NOTU|[OGRENCILISTE]|"),
    };
    QStringList list = others;
    // Key 99 has no definition, so this line must vanish. It is put between the others to show
    // that the removal closes the gap and keeps their order.
    list.insert(1, QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_99|Silinmis|[OGRENCILISTE]"));
    // The second pass has to remove the lines of the first before it adds them again; otherwise
    // each field would be listed twice.
    for (int pass = 0; pass < 2; ++pass)
        kurs::components::UpdateReportFieldList(list, QStringLiteral("OGRENCI"), {QStringLiteral("OGRENCI")},
                              {QStringLiteral("OGRENCILISTE")}, kGruplar, kTanimlar);
    const QStringList added = {
        QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_40|Ek alan|[OGRENCILISTE]"),
        QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_10|Meslek|[OGRENCILISTE]"),
        // Offered as a filter or not, every active field is listed.
        QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_12|Not|[OGRENCILISTE]"),
    };
    // The lines kept come first and in their old order; the new ones follow in group order.
    EXPECT_EQ(list, others + added);
}

TEST(OzelAlanRaporListesi, CaptionsWithTheSeparatorReadBackWhole)
{
    // The separator inside a caption, as the whole caption, at its end together with a backslash,
    // and not at all.
    const QStringList basliklar = {QStringLiteral("Anne|Baba Mesleği"), QStringLiteral("|"),
                                   QStringLiteral("Yol \\ Servis|"), QStringLiteral("Meslek")};
    QList<OzelAlanTanimi> tanimlar;
    for (qsizetype i = 0; i < basliklar.size(); ++i) {
        // Keys 50 to 53 in active group 1. The caption is filled in afterwards because the helper
        // takes a C string.
        tanimlar.append(tanim(50 + i, 1, "", true, true));
        tanimlar.last().baslik = basliklar[i];
    }
    const QString diger = QString::fromUtf8("OGRENCI|Öğrenci|OGRENCILISTE|Öğrenci Listesi|ADI|Adı|");
    QStringList list = {diger};
    // On the second pass the lines with these captions must still be recognised as the module's
    // own; if they were not, the list would hold more than the 1 + 4 lines expected.
    for (int pass = 0; pass < 2; ++pass)
        kurs::components::UpdateReportFieldList(list, QStringLiteral("OGRENCI"), {QStringLiteral("OGRENCI")},
                              {QStringLiteral("OGRENCILISTE")}, kGruplar, tanimlar);

    ASSERT_EQ(list.size(), 1 + basliklar.size());
    EXPECT_EQ(list[0], diger);
    for (qsizetype i = 0; i < basliklar.size(); ++i) {
        // Split by the same function that readers use, so the test holds for the round trip and
        // not for one way of writing the separator. Seven parts are expected; an unprotected
        // separator would make more.
        const QStringList alanlar = platform::text::splitFields(list[1 + i], u'|');
        EXPECT_EQ(alanlar, (QStringList{QStringLiteral("OGRENCI"), QString(), QStringLiteral("OGRENCILISTE"),
                                        QString(), QStringLiteral("OZELALANTANIM_%1").arg(50 + i),
                                        basliklar[i], QStringLiteral("[OGRENCILISTE]")}))
            << list[1 + i].toStdString();
    }
    // A caption without the separator keeps the line its readers always read.
    EXPECT_EQ(list.last(), QStringLiteral("OGRENCI||OGRENCILISTE||OZELALANTANIM_53|Meslek|[OGRENCILISTE]"));
}

} // namespace
