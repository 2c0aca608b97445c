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
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::components::EslesikZaman;
using kurs::components::FilterDateLiteral;
using kurs::components::FilterJoinOperator;
using kurs::components::FilterNumberLiteral;
using kurs::components::FilterTemplates;
using kurs::components::FilterTimeLiteral;
using kurs::components::FiltreComboAyar;
using kurs::components::FiltreEditAyar;
using kurs::components::NumericFilterFormats;
using kurs::components::TFilterType;
using kurs::components::checkedIndexesFor;
using kurs::components::collateClause;
using kurs::components::dftEsit;
using kurs::components::dftKucuk;
using kurs::components::filtreCheckKodu;
using kurs::components::filtreCokluKodu;
using kurs::components::filtreComboKodu;
using kurs::components::filtreEditKodu;
using kurs::components::filtreLangComboKodu;
using kurs::components::filtreSayiKodu;
using kurs::components::filtreTarihKodu;
using kurs::components::filtreZamanKodu;
using kurs::components::ftEsit;
using kurs::components::ftLike1;
using kurs::components::ftLike2;
using kurs::components::ftNotLike1;
using kurs::components::ftNotLike2;
using kurs::components::kBosZaman;
using kurs::components::sutVTSART;
using kurs::components::sutYok;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// The fragment is held as a callable, so the builder runs inside the test that asks for it and not
// while the table is being put together. A case with a null table pairs with an empty expected
// text; the run on the database passes over it.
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

using platform::text::U;

// Settings not passed here keep the defaults of the struct. One of them is the separator: with it
// untouched, "a,b" splits into two parts while "a;b" stays one.
FiltreEditAyar edit(const char* field, TFilterType type, kurs::components::TVNFSQLUpperType upper = sutYok,
                    const char* collate = "")
{
    FiltreEditAyar a;
    a.F_FieldName = U(field);
    a.F_FilterType = type;
    a.F_UpperType = upper;
    a.F_Collate = U(collate);
    return a;
}

// Differs from edit() only in the field type, which is what lets a value made of digits go into
// the SQL without quotes: BLOGRKODU=5 and not BLOGRKODU='5'.
FiltreEditAyar number(const char* field, TFilterType type)
{
    FiltreEditAyar a = edit(field, type);
    a.F_FieldType = kurs::components::ftInteger;
    return a;
}

// The time builders take a time as a double, with kBosZaman standing for a blank one. Midnight is
// a real time: at(0, 0, 0) still produces '0.0.0' in the table below.
double at(int h, int m, int s)
{
    return kurs::components::timeValueOf(QTime(h, m, s));
}

// A one-digit day, so the expected literals also pin that the day is written without a leading
// zero.
const QDate kJan5(2008, 1, 5);

// Both suites call this and get a fresh table each time. A new case needs a unique name made of
// letters and digits, because the name becomes part of the test name, and a table that the
// database suite fills with a row.
std::vector<FragmentCase> fragmentCases()
{
    std::vector<FragmentCase> c;
    // The argument order is name, builder call, exact text, table. Leave out the last argument
    // unless the fragment prepares but is expected to fail when it meets a row.
    auto add = [&](const char* name, std::function<QString()> f, const char* expected, const char* table,
                   bool runs = true) {
        c.push_back({name, std::move(f), U(expected), table, runs});
    };

    // --- text filters
    add(
        "Example",
        [] { return filtreEditKodu(edit("OGRENCI.ADI", ftLike2, sutVTSART, "PXW_TURK"), U("ali,veli")); },
        " AND (UPPER(OGRENCI.ADI COLLATE PXW_TURK) LIKE UPPER('%ali%'  COLLATE PXW_TURK) OR "
        "UPPER(OGRENCI.ADI COLLATE PXW_TURK) LIKE UPPER('%veli%'  COLLATE PXW_TURK))",
        "OGRENCI");
    // An apostrophe in the value is doubled, so O'Neil stays inside its literal as 'O''Neil'.
    add(
        "Apostrophe", [] { return filtreEditKodu(edit("ADI", ftEsit), U("O'Neil")); }, " AND ADI='O''Neil'",
        "OGRENCI");
    // The doubling applies between the wildcards too: d' becomes '%d''%'. Of the two blanks before
    // COLLATE, one belongs to the template and appears without a collation as well, the other
    // opens the collation clause.
    add(
        "ApostropheInLike",
        [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART, "PXW_TURK"), U("d'")); },
        " AND UPPER(ADI COLLATE PXW_TURK) LIKE UPPER('%d''%'  COLLATE PXW_TURK)", "OGRENCI");
    // Empty text adds no condition at all, not a LIKE '%%', which would drop the rows whose column
    // is null.
    add(
        "EmptyText", [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART), QString()); }, "", nullptr);
    // The null tests need no value, so empty text does not suppress them, and the upper-case and
    // collation settings leave no trace in the result.
    add(
        "EmptyTextIsNull",
        [] { return filtreEditKodu(edit("ADI", kurs::components::ftIsNull, sutVTSART, "PXW_TURK"), QString()); },
        " AND ADI IS NULL", "OGRENCI");
    // Typed text is ignored here: the x appears nowhere in the fragment.
    add(
        "EmptyTextIsNotNull", [] { return filtreEditKodu(edit("ADI", kurs::components::ftIsNotNull), U("x")); },
        " AND ADI IS NOT NULL", "OGRENCI");
    // Without a column there is nothing to compare, so a blank field name wins even over IS NULL,
    // which would need no value.
    add(
        "BlankFieldName", [] { return filtreEditKodu(edit(" ", kurs::components::ftIsNull), QString()); }, "", nullptr);
    // The text splits into an empty part, a blank part and a. The first two are dropped, and the
    // one part left gets no parentheses.
    add(
        "BlankPartsDropped", [] { return filtreEditKodu(edit("ADI", ftEsit), U(", ,a")); }, " AND ADI='a'",
        "OGRENCI");
    // Only parts that are blank as a whole are dropped; a blank inside a part belongs to the
    // value, so the second literal is ' b'.
    add(
        "BlankKept", [] { return filtreEditKodu(edit("ADI", ftEsit), U("a, b")); },
        " AND (ADI='a' OR ADI=' b')", "OGRENCI");
    // Joined with OR, the two inequalities would admit every row with a name, since no name equals
    // both a and b. AND excludes both.
    add(
        "NotEqualJoinedWithAnd", [] { return filtreEditKodu(edit("ADI", kurs::components::ftEsitDegil), U("a,b")); },
        " AND (ADI<>'a' AND ADI<>'b')", "OGRENCI");
    // The semicolon is not the separator here, so a;b is one value. NOT STARTING WITH is unknown
    // for a null column and would lose such rows, hence the IS NULL branch; the parentheses keep
    // its OR from escaping the leading AND.
    add(
        "NotStartingOrNull", [] { return filtreEditKodu(edit("ADI", ftNotLike1, sutVTSART), U("a;b")); },
        " AND (UPPERTR(ADI) NOT STARTING WITH UPPERTR('a;b' ) OR UPPERTR(ADI) IS NULL)", "OGRENCI");
    // With the separator changed to a semicolon the same text makes two parts. Each part carries
    // its own IS NULL branch in its own parentheses, and the parts are joined with AND. sutSART
    // raises the value side only, so ADI stays bare.
    add(
        "NotLikeTwoParts",
        [] {
            FiltreEditAyar a = edit("ADI", ftNotLike2, kurs::components::sutSART, "PXW_TURK");
            a.F_Ayirac = u';';
            return filtreEditKodu(a, U("a;b"));
        },
        " AND ((ADI NOT LIKE UPPER('%a%'  COLLATE PXW_TURK) OR ADI IS NULL) AND "
        "(ADI NOT LIKE UPPER('%b%'  COLLATE PXW_TURK) OR ADI IS NULL))",
        "OGRENCI");
    // The mirror of sutSART: only the column is raised and collated, and the literal stays 'm' as
    // typed.
    add(
        "ColumnOnlyUpper", [] { return filtreEditKodu(edit("ADI", kurs::components::ftBuyukEsit, kurs::components::sutVT, "PXW_TURK"), U("m")); },
        " AND UPPER(ADI COLLATE PXW_TURK)>='m'", "OGRENCI");
    // Without a collation the raising function is UPPERTR; with one it is UPPER over a COLLATE
    // clause. STARTING WITH takes the plain value, so no wildcard is added.
    add(
        "StartingWith", [] { return filtreEditKodu(edit("ADI", ftLike1, sutVTSART), U("Ay")); },
        " AND UPPERTR(ADI) STARTING WITH UPPERTR('Ay' )", "OGRENCI");
    // The text templates use v1 to v4 as markers. A value that happens to contain them must come
    // out as typed and not be filled in a second time.
    add(
        "PlaceholderTextInValue", [] { return filtreEditKodu(edit("ADI", ftEsit, kurs::components::sutSART), U("v3v4")); },
        " AND ADI=UPPERTR('v3v4' )", "OGRENCI");
    // A collation that is not a plain identifier is dropped as a whole, and the fragment falls
    // back to the UPPERTR form used when no collation is set.
    add(
        "UnsafeCollationLeftOut",
        [] { return filtreEditKodu(edit("ADI", ftEsit, sutVTSART, "PXW_TURK) OR (1=1"), U("a")); },
        " AND UPPERTR(ADI)=UPPERTR('a' )", "OGRENCI");
    // The letters go into the literal unchanged; raising their case is left to the database under
    // the given collation.
    add(
        "TurkishText", [] { return filtreEditKodu(edit("ADI", ftLike2, sutVTSART, "PXW_TURK"), U("Şükrü")); },
        " AND UPPER(ADI COLLATE PXW_TURK) LIKE UPPER('%Şükrü%'  COLLATE PXW_TURK)", "OGRENCI");

    // --- number kind
    add(
        "IntegerEqual", [] { return filtreEditKodu(number("BLOGRKODU", ftEsit), U("5")); },
        " AND BLOGRKODU=5", "OGRENCI");
    // A pattern has to be text, so the like forms quote the value even for an integer column and
    // add the wildcard inside the quotes.
    add(
        "IntegerLike", [] { return filtreEditKodu(number("BLOGRKODU", ftLike1), U("5")); },
        " AND BLOGRKODU LIKE '5%'", "OGRENCI");
    // The numeric form of a negated like has no IS NULL branch, unlike the text form, so a row
    // with a null column does not pass.
    add(
        "IntegerContains", [] { return filtreEditKodu(number("BLOGRKODU", ftNotLike2), U("5")); },
        " AND BLOGRKODU NOT LIKE '%5%'", "OGRENCI");
    // The parts are joined with OR for this operator, so 6 passes through the first comparison
    // although it fails the second.
    add(
        "IntegerTwoParts", [] { return filtreEditKodu(number("BLOGRKODU", kurs::components::ftBuyuk), U("5,7")); },
        " AND (BLOGRKODU>5 OR BLOGRKODU>7)", "OGRENCI");
    // Text that is not all digits is quoted and its apostrophe doubled, which keeps the whole
    // input one literal. The SQL is valid, but the literal cannot become an integer, so the query
    // fails on a row and the case is marked false.
    add(
        "IntegerNotDigitsQuoted", [] { return filtreEditKodu(number("BLOGRKODU", ftEsit), U("5' OR 1=1")); },
        " AND BLOGRKODU='5'' OR 1=1'", "OGRENCI", false);

    // --- custom template of the filter edit
    add(
        "SqlCodeWithCollation",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit, sutVTSART, "PXW_TURK");
            // A custom template replaces the built-in comparison, so the filter type and
            // upper-case setting have no effect. %V and %C work like %v and %c, the value still
            // has its apostrophe doubled, and the builder puts the blank in front of AND.
            a.F_SQLCode = U("AND UPPER(ADI%c) = UPPER('%V'%C)");
            return filtreEditKodu(a, U("o'k"));
        },
        " AND UPPER(ADI COLLATE PXW_TURK) = UPPER('o''k' COLLATE PXW_TURK)", "OGRENCI");
    add(
        "SqlCodeWithoutCollation",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            // With no collation set the %c markers vanish without leaving a blank behind.
            a.F_SQLCode = U("AND UPPER(ADI%c) = UPPER('%v'%c)");
            return filtreEditKodu(a, U("ok"));
        },
        " AND UPPER(ADI) = UPPER('ok')", "OGRENCI");
    add(
        "SqlCodeTypedMarkerKept",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit, sutYok, "PXW_TURK");
            // The collation is set on purpose: the %c typed by the user must survive although the
            // template's own %c would be replaced. The % after %v is no marker and stays as the
            // wildcard.
            a.F_SQLCode = U("AND ADI LIKE '%v%'");
            return filtreEditKodu(a, U("5%c"));
        },
        " AND ADI LIKE '5%c%'", "OGRENCI");
    // Text of blanks counts as empty for a custom template too, so ADI='' is not produced.
    add(
        "SqlCodeEmptyText",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_SQLCode = U("AND ADI='%v'");
            return filtreEditKodu(a, U("  "));
        },
        "", nullptr);

    // --- combo box, radio group, check box
    add(
        "ComboText",
        [] {
            FiltreComboAyar a;
            a.F_FieldName = U("BOLUMU");
            a.F_UpperType = sutYok;
            // Index -1 means that no list entry is chosen, and the text itself becomes the value.
            return filtreComboKodu(a, U("Fen"), -1);
        },
        " AND BOLUMU='Fen'", "OGRENCI");
    // With F_SQLCode on, the index picks a ready condition from Values: 1 gives the second entry.
    // The shown text does not reach the SQL.
    add(
        "ComboSqlValues",
        [] {
            FiltreComboAyar a;
            a.F_SQLCode = true;
            a.Values = {U(""), U("KAYDISILINDI='E'")};
            return filtreComboKodu(a, U("Silinenler"), 1);
        },
        " AND KAYDISILINDI='E'", "OGRENCI");
    // An entry such as "all" has a blank condition; it must not leave a lone AND behind.
    add(
        "ComboSqlValuesBlankLine",
        [] {
            FiltreComboAyar a;
            a.F_SQLCode = true;
            a.Values = {U(" ")};
            return filtreComboKodu(a, U("Tümü"), 0);
        },
        "", nullptr);
    // The choice index selects from the list of conditions, counting from 0, so 1 gives the second
    // one.
    add(
        "Radio",
        [] {
            return kurs::components::filtreRadioKodu({-1, {U("CALISIYOR='E'"), U("CALISIYOR='H'")}, {}}, 1);
        },
        " AND CALISIYOR='H'", "OGRENCI");
    add(
        "RadioNoChoice",
        [] {
            return kurs::components::filtreRadioKodu({-1, {U("CALISIYOR='E'")}, {}}, -1);
        },
        "", nullptr);
    add(
        "CheckChecked",
        [] {
            return filtreCheckKodu({false, U("ISLEMLERIBITTI='E'"), U(""), {}}, true);
        },
        " AND ISLEMLERIBITTI='E'", "OGRENCI");
    // The second text belongs to the unchecked state, so an unchecked box can filter too.
    add(
        "CheckUnchecked",
        [] {
            return filtreCheckKodu({false, U("ISLEMLERIBITTI='E'"), U("ISLEMLERIBITTI IS NULL"), {}}, false);
        },
        " AND ISLEMLERIBITTI IS NULL", "OGRENCI");

    // --- dates and times
    add(
        "Date",
        [] {
            return filtreTarihKodu({U("KAYITTARIHI"), kurs::components::dftBuyukEsit, false, {}}, kJan5, std::nullopt);
        },
        " AND KAYITTARIHI>='5.Jan.2008'", "OGRENCI");
    // An invalid QDate is the blank date. It gives no condition for a comparison, while the null
    // test in the next case still works with it.
    add(
        "DateEmpty",
        [] {
            return filtreTarihKodu({U("KAYITTARIHI"), dftEsit, false, {}}, QDate(), std::nullopt);
        },
        "", nullptr);
    add(
        "DateIsNull",
        [] {
            return filtreTarihKodu({U("KAYITTARIHI"), kurs::components::dftIsNull, false, {}}, QDate(), std::nullopt);
        },
        " AND KAYITTARIHI IS NULL", "OGRENCI");
    // The date and time columns are joined as text with a blank between them and cast to one
    // timestamp, so the pair is compared as a single moment and not as two separate conditions.
    add(
        "DateWithTime",
        [] {
            return filtreTarihKodu({U("TARIH"), dftKucuk, false, {}}, kJan5,
                                   EslesikZaman{U("SAAT"), at(9, 5, 0)});
        },
        " AND CAST(TARIH || ' ' || SAAT AS TIMESTAMP)<'5.Jan.2008 9.5.0'", "OGRENCIGORUSME");
    // The time column given as the last argument replaces the one in the pair: YOK does not appear
    // in the result. The empty argument before it leaves the date column as set.
    add(
        "DateWithTimeColumnArgument",
        [] {
            return filtreTarihKodu({U("TARIH"), dftEsit, false, {}}, kJan5,
                                   EslesikZaman{U("YOK"), at(13, 45, 30)}, {}, U("SAAT"));
        },
        " AND CAST(TARIH || ' ' || SAAT AS TIMESTAMP)='5.Jan.2008 13.45.30'", "OGRENCIGORUSME");
    // Without a time column the date alone is cast, which puts each row at midnight of its day.
    // The literal is midnight as well, so equality finds the rows of 5 January.
    add(
        "DateWithTimeNoColumn",
        [] {
            return filtreTarihKodu({U("TARIH"), dftEsit, false, {}}, kJan5,
                                   EslesikZaman{U(" "), at(0, 0, 0)});
        },
        " AND CAST(TARIH AS TIMESTAMP)='5.Jan.2008 0.0.0'", "OGRENCIGORUSME");
    // Since the rows count as midnight, "before 9:05 on 5 January" takes in the rows of 5 January
    // themselves. The qualified column name is carried into the cast unchanged.
    add(
        "DateWithTimeNoColumnBefore",
        [] {
            return filtreTarihKodu({U("OGRENCIGORUSME.TARIH"), dftKucuk, false, {}}, kJan5,
                                   EslesikZaman{QString(), at(9, 5, 0)});
        },
        " AND CAST(OGRENCIGORUSME.TARIH AS TIMESTAMP)<'5.Jan.2008 9.5.0'", "OGRENCIGORUSME");
    // A blank time turns the comparison back into a plain date one, even though the pair names a
    // column.
    add(
        "DateWithBlankTime",
        [] {
            return filtreTarihKodu({U("TARIH"), kurs::components::dftEsitDegil, false, {}}, kJan5,
                                   EslesikZaman{U("SAAT"), kBosZaman});
        },
        " AND TARIH<>'5.Jan.2008'", "OGRENCIGORUSME");
    // The last argument says that the time is paired with a date. The date's fragment then carries
    // it, and a second condition from here would apply it twice.
    add(
        "PairedTimeGivesNothing",
        [] {
            return filtreZamanKodu({U("SAAT"), dftEsit, false, {}}, at(9, 5, 0), true);
        },
        "", nullptr);
    add(
        "Time",
        [] {
            return filtreZamanKodu({U("SAAT"), kurs::components::dftBuyuk, false, {}}, at(9, 5, 0), false);
        },
        " AND SAAT>'9.5.0'", "OGRENCIGORUSME");
    add(
        "TimeBlank",
        [] {
            return filtreZamanKodu({U("SAAT"), kurs::components::dftBuyuk, false, {}}, kBosZaman, false);
        },
        "", nullptr);
    // As with dates, a blank time stops comparisons but not the null tests.
    add(
        "TimeIsNotNull",
        [] {
            return filtreZamanKodu({U("SAAT"), kurs::components::dftIsNotNull, false, {}}, kBosZaman, false);
        },
        " AND SAAT IS NOT NULL", "OGRENCIGORUSME");

    // --- numbers
    add(
        "Number",
        [] {
            return filtreSayiKodu({U("BLOGRKODU"), kurs::components::dftKucukEsit, false, {}}, 12.5);
        },
        " AND BLOGRKODU<=12.5", "OGRENCIGORUSME");
    // Zero is the resting value of a number filter, so it counts as not filled in, and "equal to
    // 0" cannot be asked this way.
    add(
        "NumberZero",
        [] {
            return filtreSayiKodu({U("BLOGRKODU"), dftEsit, false, {}}, 0);
        },
        "", nullptr);
    add(
        "NumberZeroIsNull",
        [] {
            return filtreSayiKodu({U("BLOGRKODU"), kurs::components::dftIsNull, false, {}}, 0);
        },
        " AND BLOGRKODU IS NULL", "OGRENCIGORUSME");

    // --- list combo box and check list
    add(
        "ListComboIn",
        [] {
            // Equality becomes IN, and the stored value goes between the parentheses as it stands.
            // Its quotes and commas are therefore part of the value, which lets one entry cover
            // several codes.
            return filtreLangComboKodu({U("KURSTURU"), dftEsit, {U("'A','B'")}, 0, {}}, 0, U("A ya da B"));
        },
        " AND KURSTURU IN('A','B')", "OGRENCI");
    // Any operator other than equality cannot use a list, so here the value at index 1 is set
    // directly after the sign.
    add(
        "ListComboLess",
        [] {
            return filtreLangComboKodu({U("BLOGRKODU"), dftKucuk, {U("1"), U("9")}, 0, {}}, 1, U("9"));
        },
        " AND BLOGRKODU<9", "OGRENCI");
    // The shown text decides first: a blank item gives nothing although index 0 has the value 1.
    add(
        "ListComboBlankItem",
        [] {
            return filtreLangComboKodu({U("BLOGRKODU"), dftEsit, {U("1")}, 0, {}}, 0, U(" "));
        },
        "", nullptr);
    // Index 1 lies past the end of the one-entry value list; the result is no condition and not a
    // read out of range.
    add(
        "ListComboMissingValue",
        [] {
            return filtreLangComboKodu({U("BLOGRKODU"), dftEsit, {U("1")}, 0, {}}, 1, U("İki"));
        },
        "", nullptr);
    add(
        "CheckListQuoted",
        [] {
            return filtreCokluKodu({U("BOLUMU"), {}}, {U("Fen"), U("D'Alembert")});
        },
        " AND BOLUMU IN('Fen','D''Alembert') ", "OGRENCI");
    // The check list quotes every value, digits included, and leaves the conversion to the
    // database. The blank after the closing parenthesis is part of the exact text.
    add(
        "CheckListNumbers",
        [] {
            return filtreCokluKodu({U("BLOGRKODU"), {}}, {U("10"), U("12")});
        },
        " AND BLOGRKODU IN('10','12') ", "OGRENCI");
    add(
        "CheckListEmptyValueLeftOut",
        [] {
            return filtreCokluKodu({U("BLOGRKODU"), {}}, {U("10"), QString(), U("12"), U(" ")});
        },
        " AND BLOGRKODU IN('10','12') ", "OGRENCI");
    // Once the empty values are dropped nothing remains, and IN() would not be valid SQL, so the
    // whole condition is left out.
    add(
        "CheckListOnlyEmptyValues",
        [] {
            return filtreCokluKodu({U("BLOGRKODU"), {}}, {QString(), U("  ")});
        },
        "", nullptr);
    add(
        "CheckListNothingChecked",
        [] {
            return filtreCokluKodu({U("BLOGRKODU"), {}}, {});
        },
        "", nullptr);

    // --- the group gate
    add(
        "GroupAskedEmpty",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            // A control with a group answers only when that group is asked for; the call below
            // names none.
            a.F_FiltreGrubu = U("G1");
            return filtreEditKodu(a, U("a"));
        },
        "", nullptr);
    add(
        "GroupAskedByName",
        [] {
            FiltreEditAyar a = edit("ADI", ftEsit);
            a.F_FiltreGrubu = U("G1");
            return filtreEditKodu(a, U("a"), {}, U("G1"));
        },
        " AND ADI='a'", "OGRENCI");
    add(
        "GroupIsCaseSensitive",
        [] {
            return filtreCheckKodu({false, U("ISLEMLERIBITTI='E'"), {}, U("G1")}, true, U("g1"));
        },
        "", nullptr);
    // The name passed in the call takes precedence over the one in the settings, so one control
    // can serve a query that needs another column.
    add(
        "FieldNameArgumentWins",
        [] { return filtreEditKodu(edit("ADI", ftEsit), U("a"), U("OGRENCI.SOYADI")); },
        " AND OGRENCI.SOYADI='a'", "OGRENCI");
    return c;
}

class FilterFragment : public ::testing::TestWithParam<FragmentCase> {};

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique within the suite.
std::string caseName(const ::testing::TestParamInfo<FragmentCase>& info)
{
    return info.param.name;
}

} // namespace

TEST_P(FilterFragment, IsExact)
{
    EXPECT_EQ(GetParam().fragment(), GetParam().expected);
}

// The table is built while the tests are being registered, so adding a case must not depend on
// anything that a test sets up.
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
    // The rows are inserted and queried in the same transaction, so the queries see them without a
    // commit here.
    platform::db::Transaction tr(scratch.db());
    // A case that names a further table needs it in this list. On an empty table no literal would
    // be compared with a column value, and a wrong one could pass unnoticed.
    for (const char* table : {"OGRENCI", "OGRENCIGORUSME"})
        kurs::data::testing::insertRepresentativeRow(tr, QLatin1String(table));
    for (const FragmentCase& c : fragmentCases()) {
        if (!c.table)
            continue;
        platform::db::Statement q(tr);
        // The fragments begin with AND, so they need a condition before them; 1=1 supplies one
        // that changes nothing.
        q.setSql(QStringList{QStringLiteral("SELECT * FROM %1 WHERE 1=1").arg(QLatin1String(c.table)),
                             c.fragment()});
        // Preparing must succeed for the cases marked false as well: their syntax and column names
        // are right, and only the value conversion fails later.
        EXPECT_NO_THROW(q.prepare()) << c.name;
        // Whether the row matches does not matter, so the result of the fetch is not looked at.
        // The fetch is there to make the database evaluate the condition.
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
    // A blank time has no literal, and its text is empty.
    EXPECT_EQ(FilterTimeLiteral(kBosZaman), QString());
    EXPECT_EQ(FilterNumberLiteral(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(FilterNumberLiteral(-3), QStringLiteral("-3"));
    // In binary the sum is slightly above 0.3, about 0.30000000000000004. The literal has to round
    // that noise away, or an equality would miss the value 0.3.
    EXPECT_EQ(FilterNumberLiteral(0.1 + 0.2), QStringLiteral("0.3"));
}

TEST(FilterTemplates, TableAndJoin)
{
    // The tables are indexed by the filter type, so the order of their entries has to follow the
    // enum. v1 is the column, v2 the value, and v3 and v4 wrap the literal on its two sides.
    EXPECT_STREQ(FilterTemplates[ftNotLike1], "(v1 NOT STARTING WITH v3'v2'v4 OR v1 IS NULL)");
    EXPECT_STREQ(NumericFilterFormats[kurs::components::ftIsNotNull], "%s IS NOT NULL");
    // Negated filters must all hold at once, so their parts are joined with AND; the others below
    // are alternatives joined with OR.
    for (TFilterType t : {kurs::components::ftEsitDegil, ftNotLike1, ftNotLike2})
        EXPECT_EQ(FilterJoinOperator(t), QStringLiteral(" AND "));
    for (TFilterType t : {ftEsit, kurs::components::ftKucuk, kurs::components::ftBuyuk, kurs::components::ftKucukEsit, kurs::components::ftBuyukEsit, ftLike1, ftLike2})
        EXPECT_EQ(FilterJoinOperator(t), QStringLiteral(" OR "));
}

TEST(FilterCollation, OnlyPlainIdentifiers)
{
    // Blanks around the name are trimmed, and the clause brings its own leading blank so that it
    // can be appended directly.
    EXPECT_EQ(collateClause(QStringLiteral(" PXW_TURK ")), QStringLiteral(" COLLATE PXW_TURK"));
    EXPECT_EQ(collateClause(QStringLiteral("WIN1254")), QStringLiteral(" COLLATE WIN1254"));
    // The name goes into the SQL outside quotes, so everything but ASCII letters, digits and
    // underscores is refused, as is a leading digit. The result is then an empty clause, not an
    // error.
    for (const char* bad : {"", "  ", "PXW TURK", "PXW_TURK;", "1ABC", "A$B", "\"X\"", "Ş"})
        EXPECT_EQ(collateClause(QString::fromUtf8(bad)), QString()) << bad;
}

TEST(CheckList, ValuesAreComparedWhole)
{
    const QStringList values{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("12"),
                             QStringLiteral("2")};
    EXPECT_EQ(checkedIndexesFor(values, QStringLiteral("10,12")), (QList<int>{1, 2}));
    // A substring search would also tick 10 and 12 here; comparing whole entries ticks only index
    // 0.
    EXPECT_EQ(checkedIndexesFor(values, QStringLiteral("1")), (QList<int>{0}));
    EXPECT_TRUE(checkedIndexesFor(values, QString()).isEmpty());
}
