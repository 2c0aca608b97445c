// The filter fragments: one table of cases, each checked as text and then run
// on a real main database whose tables hold a row, so that every literal has
// to convert to its column's type.
#include <gtest/gtest.h>

#include <functional>

#include "kurs/components/filters/FiltreKodu.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using namespace kurs::components;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

struct FragmentCase {
    const char* name;
    std::function<QString()> fragment;
    QString expected;
    const char* table; // where the fragment runs; nullptr for an empty fragment
    bool runs = true;  // false: valid SQL whose literal the column cannot take (it fails on a row)
};

// Test listings name a case, not its bytes.
void PrintTo(const FragmentCase& c, std::ostream* os)
{
    *os << c.name;
}

QString u(const char* text)
{
    return QString::fromUtf8(text);
}

FiltreEditAyar edit(const char* field, TFilterType type, TVNFSQLUpperType upper = sutYok,
                    const char* collate = "")
{
    FiltreEditAyar a;
    a.F_FieldName = u(field);
    a.F_FilterType = type;
    a.F_UpperType = upper;
    a.F_Collate = u(collate);
    return a;
}

FiltreEditAyar number(const char* field, TFilterType type)
{
    FiltreEditAyar a = edit(field, type);
    a.F_FieldType = ftInteger;
    return a;
}

double at(int h, int m, int s)
{
    return timeValueOf(QTime(h, m, s));
}

const QDate kJan5(2008, 1, 5);

std::vector<FragmentCase> fragmentCases()
{
    std::vector<FragmentCase> c;
    auto add = [&](const char* name, std::function<QString()> f, const char* expected, const char* table,
                   bool runs = true) {
        c.push_back({name, std::move(f), u(expected), table, runs});
    };

    // --- text filters
    add(
        "Example",
        [] { return filtreEditKodu(edit("OGRENCI.ADI", ftLike2, sutVTSART, "PXW_TURK"), u("ali,veli")); },
        " AND (UPPER(OGRENCI.ADI COLLATE PXW_TURK) LIKE UPPER('%ali%'  COLLATE PXW_TURK) OR "
        "UPPER(OGRENCI.ADI COLLATE PXW_TURK) LIKE UPPER('%veli%'  COLLATE PXW_TURK))",
        "OGRENCI");
    add(
        "Apostrophe", [] { return filtreEditKodu(edit("ADI", ftEsit), u("O'Neil")); }, " AND ADI='O''Neil'",
        "OGRENCI");
    add(
        "ApostropheInLike",
        [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART, "PXW_TURK"), u("d'")); },
        " AND UPPER(ADI COLLATE PXW_TURK) LIKE UPPER('%d''%'  COLLATE PXW_TURK)", "OGRENCI");
    add(
        "EmptyText", [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART), QString()); }, "", nullptr);
    add(
        "EmptyTextIsNull",
        [] { return filtreEditKodu(edit("ADI", ftIsNull, sutVTSART, "PXW_TURK"), QString()); },
        " AND ADI IS NULL", "OGRENCI");
    add(
        "EmptyTextIsNotNull", [] { return filtreEditKodu(edit("ADI", ftIsNotNull), u("x")); },
        " AND ADI IS NOT NULL", "OGRENCI");
    add(
        "BlankFieldName", [] { return filtreEditKodu(edit(" ", ftIsNull), QString()); }, "", nullptr);
    add(
        "BlankPartsDropped", [] { return filtreEditKodu(edit("ADI", ftEsit), u(", ,a")); }, " AND ADI='a'",
        "OGRENCI");
    add(
        "BlankKept", [] { return filtreEditKodu(edit("ADI", ftEsit), u("a, b")); },
        " AND (ADI='a' OR ADI=' b')", "OGRENCI");
    add(
        "NotEqualJoinedWithAnd", [] { return filtreEditKodu(edit("ADI", ftEsitDegil), u("a,b")); },
        " AND (ADI<>'a' AND ADI<>'b')", "OGRENCI");
    add(
        "NotStartingOrNull", [] { return filtreEditKodu(edit("ADI", ftNotLike1, sutVTSART), u("a;b")); },
        " AND (UPPERTR(ADI) NOT STARTING WITH UPPERTR('a;b' ) OR UPPERTR(ADI) IS NULL)", "OGRENCI");
    add(
        "NotLikeTwoParts",
        [] {
            FiltreEditAyar a = edit("ADI", ftNotLike2, sutSART, "PXW_TURK");
            a.F_Ayirac = u';';
            return filtreEditKodu(a, u("a;b"));
        },
        " AND ((ADI NOT LIKE UPPER('%a%'  COLLATE PXW_TURK) OR ADI IS NULL) AND "
        "(ADI NOT LIKE UPPER('%b%'  COLLATE PXW_TURK) OR ADI IS NULL))",
        "OGRENCI");
    add(
        "ColumnOnlyUpper", [] { return filtreEditKodu(edit("ADI", ftBuyukEsit, sutVT, "PXW_TURK"), u("m")); },
        " AND UPPER(ADI COLLATE PXW_TURK)>='m'", "OGRENCI");
    add(
        "StartingWith", [] { return filtreEditKodu(edit("ADI", ftLike1, sutVTSART), u("Ay")); },
        " AND UPPERTR(ADI) STARTING WITH UPPERTR('Ay' )", "OGRENCI");
    add(
        "PlaceholderTextInValue", [] { return filtreEditKodu(edit("ADI", ftEsit, sutSART), u("v3v4")); },
        " AND ADI=UPPERTR('v3v4' )", "OGRENCI");
    add(
        "UnsafeCollationLeftOut",
        [] { return filtreEditKodu(edit("ADI", ftEsit, sutVTSART, "PXW_TURK) OR (1=1"), u("a")); },
        " AND UPPERTR(ADI)=UPPERTR('a' )", "OGRENCI");
    add(
        "TurkishText", [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART, "PXW_TURK"), u("Şükrü")); },
        " AND UPPER(ADI COLLATE PXW_TURK) LIKE UPPER('%Şükrü%'  COLLATE PXW_TURK)", "OGRENCI");

    // --- number kind
    add(
        "IntegerEqual", [] { return filtreEditKodu(number("BLOGRKODU", ftEsit), u("5")); },
        " AND BLOGRKODU=5", "OGRENCI");
    add(
        "IntegerLike", [] { return filtreEditKodu(number("BLOGRKODU", ftLike1), u("5")); },
        " AND BLOGRKODU LIKE '5%'", "OGRENCI");
    add(
        "IntegerContains", [] { return filtreEditKodu(number("BLOGRKODU", ftNotLike2), u("5")); },
        " AND BLOGRKODU NOT LIKE '%5%'", "OGRENCI");
    add(
        "IntegerTwoParts", [] { return filtreEditKodu(number("BLOGRKODU", ftBuyuk), u("5,7")); },
        " AND (BLOGRKODU>5 OR BLOGRKODU>7)", "OGRENCI");
    add(
        "IntegerNotDigitsQuoted", [] { return filtreEditKodu(number("BLOGRKODU", ftEsit), u("5' OR 1=1")); },
        " AND BLOGRKODU='5'' OR 1=1'", "OGRENCI", false);

    // --- custom template of the filter edit
    add(
        "SqlCodeWithCollation",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit, sutVTSART, "PXW_TURK");
            a.F_SQLCode = u("AND UPPER(ADI%c) = UPPER('%V'%C)");
            return filtreEditKodu(a, u("o'k"));
        },
        " AND UPPER(ADI COLLATE PXW_TURK) = UPPER('o''k' COLLATE PXW_TURK)", "OGRENCI");
    add(
        "SqlCodeWithoutCollation",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_SQLCode = u("AND UPPER(ADI%c) = UPPER('%v'%c)");
            return filtreEditKodu(a, u("ok"));
        },
        " AND UPPER(ADI) = UPPER('ok')", "OGRENCI");
    add(
        "SqlCodeTypedMarkerKept",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit, sutYok, "PXW_TURK");
            a.F_SQLCode = u("AND ADI LIKE '%v%'");
            return filtreEditKodu(a, u("5%c"));
        },
        " AND ADI LIKE '5%c%'", "OGRENCI");
    add(
        "SqlCodeEmptyText",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_SQLCode = u("AND ADI='%v'");
            return filtreEditKodu(a, u("  "));
        },
        "", nullptr);

    // --- combo box, radio group, check box
    add(
        "ComboText",
        [] {
            FiltreComboAyar a;
            a.F_FieldName = u("BOLUMU");
            a.F_UpperType = sutYok;
            return filtreComboKodu(a, u("Fen"), -1);
        },
        " AND BOLUMU='Fen'", "OGRENCI");
    add(
        "ComboSqlValues",
        [] {
            FiltreComboAyar a;
            a.F_SQLCode = true;
            a.Values = {u(""), u("KAYDISILINDI='E'")};
            return filtreComboKodu(a, u("Silinenler"), 1);
        },
        " AND KAYDISILINDI='E'", "OGRENCI");
    add(
        "ComboSqlValuesBlankLine",
        [] {
            FiltreComboAyar a;
            a.F_SQLCode = true;
            a.Values = {u(" ")};
            return filtreComboKodu(a, u("Tümü"), 0);
        },
        "", nullptr);
    add(
        "Radio",
        [] {
            return filtreRadioKodu({-1, {u("CALISIYOR='E'"), u("CALISIYOR='H'")}, {}}, 1);
        },
        " AND CALISIYOR='H'", "OGRENCI");
    add(
        "RadioNoChoice",
        [] {
            return filtreRadioKodu({-1, {u("CALISIYOR='E'")}, {}}, -1);
        },
        "", nullptr);
    add(
        "CheckChecked",
        [] {
            return filtreCheckKodu({false, u("ISLEMLERIBITTI='E'"), u(""), {}}, true);
        },
        " AND ISLEMLERIBITTI='E'", "OGRENCI");
    add(
        "CheckUnchecked",
        [] {
            return filtreCheckKodu({false, u("ISLEMLERIBITTI='E'"), u("ISLEMLERIBITTI IS NULL"), {}}, false);
        },
        " AND ISLEMLERIBITTI IS NULL", "OGRENCI");

    // --- dates and times
    add(
        "Date",
        [] {
            return filtreTarihKodu({u("KAYITTARIHI"), dftBuyukEsit, false, {}}, kJan5, std::nullopt);
        },
        " AND KAYITTARIHI>='5.Jan.2008'", "OGRENCI");
    add(
        "DateEmpty",
        [] {
            return filtreTarihKodu({u("KAYITTARIHI"), dftEsit, false, {}}, QDate(), std::nullopt);
        },
        "", nullptr);
    add(
        "DateIsNull",
        [] {
            return filtreTarihKodu({u("KAYITTARIHI"), dftIsNull, false, {}}, QDate(), std::nullopt);
        },
        " AND KAYITTARIHI IS NULL", "OGRENCI");
    add(
        "DateWithTime",
        [] {
            return filtreTarihKodu({u("TARIH"), dftKucuk, false, {}}, kJan5,
                                   EslesikZaman{u("SAAT"), at(9, 5, 0)});
        },
        " AND CAST(TARIH || ' ' || SAAT AS TIMESTAMP)<'5.Jan.2008 9.5.0'", "OGRENCIGORUSME");
    add(
        "DateWithTimeColumnArgument",
        [] {
            return filtreTarihKodu({u("TARIH"), dftEsit, false, {}}, kJan5,
                                   EslesikZaman{u("YOK"), at(13, 45, 30)}, {}, u("SAAT"));
        },
        " AND CAST(TARIH || ' ' || SAAT AS TIMESTAMP)='5.Jan.2008 13.45.30'", "OGRENCIGORUSME");
    add(
        "DateWithTimeNoColumn",
        [] {
            return filtreTarihKodu({u("TARIH"), dftEsit, false, {}}, kJan5,
                                   EslesikZaman{u(" "), at(0, 0, 0)});
        },
        " AND CAST(TARIH AS TIMESTAMP)='5.Jan.2008 0.0.0'", "OGRENCIGORUSME");
    add(
        "DateWithTimeNoColumnBefore",
        [] {
            return filtreTarihKodu({u("OGRENCIGORUSME.TARIH"), dftKucuk, false, {}}, kJan5,
                                   EslesikZaman{QString(), at(9, 5, 0)});
        },
        " AND CAST(OGRENCIGORUSME.TARIH AS TIMESTAMP)<'5.Jan.2008 9.5.0'", "OGRENCIGORUSME");
    add(
        "DateWithBlankTime",
        [] {
            return filtreTarihKodu({u("TARIH"), dftEsitDegil, false, {}}, kJan5,
                                   EslesikZaman{u("SAAT"), kBosZaman});
        },
        " AND TARIH<>'5.Jan.2008'", "OGRENCIGORUSME");
    add(
        "PairedTimeGivesNothing",
        [] {
            return filtreZamanKodu({u("SAAT"), dftEsit, false, {}}, at(9, 5, 0), true);
        },
        "", nullptr);
    add(
        "Time",
        [] {
            return filtreZamanKodu({u("SAAT"), dftBuyuk, false, {}}, at(9, 5, 0), false);
        },
        " AND SAAT>'9.5.0'", "OGRENCIGORUSME");
    add(
        "TimeBlank",
        [] {
            return filtreZamanKodu({u("SAAT"), dftBuyuk, false, {}}, kBosZaman, false);
        },
        "", nullptr);
    add(
        "TimeIsNotNull",
        [] {
            return filtreZamanKodu({u("SAAT"), dftIsNotNull, false, {}}, kBosZaman, false);
        },
        " AND SAAT IS NOT NULL", "OGRENCIGORUSME");

    // --- numbers
    add(
        "Number",
        [] {
            return filtreSayiKodu({u("BLOGRKODU"), dftKucukEsit, false, {}}, 12.5);
        },
        " AND BLOGRKODU<=12.5", "OGRENCIGORUSME");
    add(
        "NumberZero",
        [] {
            return filtreSayiKodu({u("BLOGRKODU"), dftEsit, false, {}}, 0);
        },
        "", nullptr);
    add(
        "NumberZeroIsNull",
        [] {
            return filtreSayiKodu({u("BLOGRKODU"), dftIsNull, false, {}}, 0);
        },
        " AND BLOGRKODU IS NULL", "OGRENCIGORUSME");

    // --- list combo box and check list
    add(
        "ListComboIn",
        [] {
            return filtreLangComboKodu({u("KURSTURU"), dftEsit, {u("'A','B'")}, 0, {}}, 0, u("A ya da B"));
        },
        " AND KURSTURU IN('A','B')", "OGRENCI");
    add(
        "ListComboLess",
        [] {
            return filtreLangComboKodu({u("BLOGRKODU"), dftKucuk, {u("1"), u("9")}, 0, {}}, 1, u("9"));
        },
        " AND BLOGRKODU<9", "OGRENCI");
    add(
        "ListComboBlankItem",
        [] {
            return filtreLangComboKodu({u("BLOGRKODU"), dftEsit, {u("1")}, 0, {}}, 0, u(" "));
        },
        "", nullptr);
    add(
        "ListComboMissingValue",
        [] {
            return filtreLangComboKodu({u("BLOGRKODU"), dftEsit, {u("1")}, 0, {}}, 1, u("İki"));
        },
        "", nullptr);
    add(
        "CheckListQuoted",
        [] {
            return filtreCokluKodu({u("BOLUMU"), {}}, {u("Fen"), u("D'Alembert")});
        },
        " AND BOLUMU IN('Fen','D''Alembert') ", "OGRENCI");
    add(
        "CheckListNumbers",
        [] {
            return filtreCokluKodu({u("BLOGRKODU"), {}}, {u("10"), u("12")});
        },
        " AND BLOGRKODU IN('10','12') ", "OGRENCI");
    add(
        "CheckListEmptyValueLeftOut",
        [] {
            return filtreCokluKodu({u("BLOGRKODU"), {}}, {u("10"), QString(), u("12"), u(" ")});
        },
        " AND BLOGRKODU IN('10','12') ", "OGRENCI");
    add(
        "CheckListOnlyEmptyValues",
        [] {
            return filtreCokluKodu({u("BLOGRKODU"), {}}, {QString(), u("  ")});
        },
        "", nullptr);
    add(
        "CheckListNothingChecked",
        [] {
            return filtreCokluKodu({u("BLOGRKODU"), {}}, {});
        },
        "", nullptr);

    // --- the group gate
    add(
        "GroupAskedEmpty",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_FiltreGrubu = u("G1");
            return filtreEditKodu(a, u("a"));
        },
        "", nullptr);
    add(
        "GroupAskedByName",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_FiltreGrubu = u("G1");
            return filtreEditKodu(a, u("a"), {}, u("G1"));
        },
        " AND ADI='a'", "OGRENCI");
    add(
        "GroupIsCaseSensitive",
        [] {
            return filtreCheckKodu({false, u("ISLEMLERIBITTI='E'"), {}, u("G1")}, true, u("g1"));
        },
        "", nullptr);
    add(
        "FieldNameArgumentWins",
        [] { return filtreEditKodu(edit("ADI", ftEsit), u("a"), u("OGRENCI.SOYADI")); },
        " AND OGRENCI.SOYADI='a'", "OGRENCI");
    return c;
}

class FilterFragment : public ::testing::TestWithParam<FragmentCase> {};

std::string caseName(const ::testing::TestParamInfo<FragmentCase>& info)
{
    return info.param.name;
}

} // namespace

TEST_P(FilterFragment, IsExact)
{
    EXPECT_EQ(GetParam().fragment(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, FilterFragment, ::testing::ValuesIn(fragmentCases()), caseName);

// Every non-empty fragment of the table runs after a first condition on a
// table that holds a row with a value in every column.
class FilterFragmentSql : public ::testing::TestWithParam<Engine> {};

TEST_P(FilterFragmentSql, EveryFragmentRunsOnARow)
{
    if (GetParam() == Engine::Server)
        KURS_REQUIRE_SERVER();
    ScratchDatabase scratch(GetParam(), QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    for (const char* table : {"OGRENCI", "OGRENCIGORUSME"})
        kurs::data::testing::insertRepresentativeRow(tr, QLatin1String(table));
    for (const FragmentCase& c : fragmentCases()) {
        if (!c.table)
            continue;
        platform::db::Statement q(tr);
        q.setSql(QStringList{QStringLiteral("SELECT * FROM %1 WHERE 1=1").arg(QLatin1String(c.table)),
                             c.fragment()});
        EXPECT_NO_THROW(q.prepare()) << c.name;
        auto run = [&] {
            q.execute();
            q.fetch();
            q.close();
        };
        if (c.runs)
            EXPECT_NO_THROW(run()) << c.name;
        else
            EXPECT_ANY_THROW(run()) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, FilterFragmentSql, ::testing::Values(Engine::Embedded, Engine::Server));

TEST(FilterLiterals, DateTimeAndNumber)
{
    EXPECT_EQ(FilterDateLiteral(kJan5), QStringLiteral("5.Jan.2008"));
    EXPECT_EQ(FilterDateLiteral(QDate(2024, 12, 31)), QStringLiteral("31.Dec.2024"));
    EXPECT_EQ(FilterTimeLiteral(at(9, 5, 0)), QStringLiteral("9.5.0"));
    EXPECT_EQ(FilterTimeLiteral(at(23, 59, 59)), QStringLiteral("23.59.59"));
    EXPECT_EQ(FilterTimeLiteral(kBosZaman), QString());
    EXPECT_EQ(FilterNumberLiteral(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(FilterNumberLiteral(-3), QStringLiteral("-3"));
    EXPECT_EQ(FilterNumberLiteral(0.1 + 0.2), QStringLiteral("0.3"));
}

TEST(FilterTemplates, TableAndJoin)
{
    EXPECT_STREQ(FilterTemplates[ftNotLike1], "(v1 NOT STARTING WITH v3'v2'v4 OR v1 IS NULL)");
    EXPECT_STREQ(NumericFilterFormats[ftIsNotNull], "%s IS NOT NULL");
    for (TFilterType t : {ftEsitDegil, ftNotLike1, ftNotLike2})
        EXPECT_EQ(FilterJoinOperator(t), QStringLiteral(" AND "));
    for (TFilterType t : {ftEsit, ftKucuk, ftBuyuk, ftKucukEsit, ftBuyukEsit, ftLike1, ftLike2})
        EXPECT_EQ(FilterJoinOperator(t), QStringLiteral(" OR "));
}

TEST(FilterCollation, OnlyPlainIdentifiers)
{
    EXPECT_EQ(collateClause(QStringLiteral(" PXW_TURK ")), QStringLiteral(" COLLATE PXW_TURK"));
    EXPECT_EQ(collateClause(QStringLiteral("WIN1254")), QStringLiteral(" COLLATE WIN1254"));
    for (const char* bad : {"", "  ", "PXW TURK", "PXW_TURK;", "1ABC", "A$B", "\"X\"", "Ş"})
        EXPECT_EQ(collateClause(QString::fromUtf8(bad)), QString()) << bad;
}

TEST(CheckList, ValuesAreComparedWhole)
{
    const QStringList values{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                             QStringLiteral("2")};
    EXPECT_EQ(checkedIndexesFor(values, QStringLiteral("10,12")), (QList<int>{1, 2}));
    EXPECT_EQ(checkedIndexesFor(values, QStringLiteral("1")), (QList<int>{0}));
    EXPECT_TRUE(checkedIndexesFor(values, QString()).isEmpty());
}
