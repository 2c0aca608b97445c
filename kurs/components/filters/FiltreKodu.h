#pragma once
// The SQL fragments of the filter controls, without any widget: each control
// keeps its settings in one of the structs below and hands them, with its
// current content, to the matching function. Every fragment begins with
// " AND " (the caller's query already stands inside a WHERE clause) or is empty.
//
// Values typed by users enter the text only inside literals with their
// apostrophes doubled; a collation name enters only when it is a plain
// identifier, otherwise the COLLATE clause is left out.
#include <optional>
#include <QDate>
#include <QString>
#include <QStringList>

namespace kurs::components {

// How a text filter writes its value: quoted text or a bare number.
enum TFieldType { FtString, ftInteger };

// Condition kind of the text filters; the index into FilterTemplates.
enum TFilterType {
    ftEsit,
    ftKucuk,
    ftBuyuk,
    ftEsitDegil,
    ftKucukEsit,
    ftBuyukEsit,
    ftLike1,
    ftNotLike1,
    ftLike2,
    ftNotLike2,
    ftIsNull,
    ftIsNotNull
};

// Comparison of the date, time, number and list filters.
enum TDateFilterType {
    dftEsit,
    dftKucuk,
    dftBuyuk,
    dftEsitDegil,
    dftKucukEsit,
    dftBuyukEsit,
    dftIsNull,
    dftIsNotNull
};

// Upper casing of a text condition: none, the column, the value, both. With a
// collation the sides are folded by UPPER under it, without one by UPPERTR.
enum TVNFSQLUpperType { sutYok, sutVT, sutSART, sutVTSART };

// Condition templates of the text filters, by TFilterType. "v1" column,
// "v2" value, "v3"/"v4" the value's wrapper.
inline constexpr const char* FilterTemplates[12] = {
    "v1=v3'v2'v4",
    "v1<v3'v2'v4",
    "v1>v3'v2'v4",
    "v1<>v3'v2'v4",
    "v1<=v3'v2'v4",
    "v1>=v3'v2'v4",
    "v1 STARTING WITH v3'v2'v4",
    "(v1 NOT STARTING WITH v3'v2'v4 OR v1 IS NULL)",
    "v1 LIKE v3'%v2%'v4",
    "(v1 NOT LIKE v3'%v2%'v4 OR v1 IS NULL)",
    "v1 IS NULL",
    "v1 IS NOT NULL",
};

// Formats of the number filters (ftInteger), by TFilterType: field, value.
inline constexpr const char* NumericFilterFormats[12] = {
    "%s=%s",      "%s<%s",          "%s>%s",      "%s<>%s",         "%s<=%s",     "%s>=%s",
    "%s LIKE %s", "%s NOT LIKE %s", "%s LIKE %s", "%s NOT LIKE %s", "%s IS NULL", "%s IS NOT NULL",
};

// The blank time of the time edits (a whole day).
inline constexpr double kBosZaman = 1.0;

// --- building blocks -------------------------------------------------------

// A collation name may enter SQL only as a plain identifier: ASCII letters,
// digits and "_", starting with a letter.
bool isPlainIdentifier(const QString& name);

// " COLLATE " + the name, or empty when the name is blank or not a plain identifier.
QString collateClause(const QString& collate);

// " AND " for the negative kinds, " OR " for the others.
QString FilterJoinOperator(TFilterType type);

// The template of the type filled in for one value (FtString).
QString ApplyFilterTemplate(TFilterType type, const QString& fieldName, const QString& value,
                            const QString& collate, TVNFSQLUpperType upperType);

// The condition of one typed value, as text or as number.
QString FormatFilterValue(const QString& fieldName, const QString& value, TFieldType fieldType,
                          TFilterType type, const QString& collate, TVNFSQLUpperType upperType);

struct FilterConditionInput {
    QString fieldName;
    QString text;
    QChar ayirac = u',';
    QString collate;
    TFieldType fieldType = FtString;
    TFilterType filterType = ftEsit;
    TVNFSQLUpperType upperType = sutVTSART;
};

// The fragment of a text filter: the text cut at the separator, blank parts
// dropped, the parts joined by FilterJoinOperator.
QString BuildFilterCondition(const FilterConditionInput& in);

// Day.Mon.Year (5.Jan.2008); empty for an invalid date.
QString FilterDateLiteral(QDate date);
// Hour.minute.second without leading zeros (9.5.0); empty for the blank time.
QString FilterTimeLiteral(double timeValue);
// Shortest decimal text with a point (12.5).
QString FilterNumberLiteral(double value);

// "=", "<", ... " IS NULL", " IS NOT NULL".
QString DateFilterOperator(TDateFilterType type);

// Whether a control of group `own` answers a request for group `asked`.
inline bool filterGroupMatches(const QString& own, const QString& asked)
{
    return own == asked;
}

// A time value (fraction of a day, kBosZaman for none) and back.
double timeValueOf(const QTime& time);
QTime timeOfValue(double timeValue);

// --- settings of the controls and their fragments -------------------------

struct FiltreEditAyar {
    QString F_FieldName;
    TFieldType F_FieldType = FtString;
    TFilterType F_FilterType = ftEsit;
    bool F_Customized = false;
    QChar F_Ayirac = u',';
    QString F_Collate;
    QString F_SQLCode; // custom condition template with %v (value) and %c (collation)
    TVNFSQLUpperType F_UpperType = sutVTSART;
    QString F_FiltreGrubu;
};
QString filtreEditKodu(const FiltreEditAyar& a, const QString& text, const QString& fieldName = {},
                       const QString& group = {});

// The custom template of a filter edit: %v becomes the text (apostrophes
// doubled), %c the COLLATE clause (nothing without a collation). Both in one
// pass, so a typed "%c" stays as typed.
QString applySqlCodeTemplate(const QString& sqlCode, const QString& text, const QString& collate);

struct FiltreComboAyar {
    QString F_FieldName;
    TFilterType F_FilterType = ftEsit;
    bool F_Customized = false;
    QChar F_Ayirac = u',';
    QString F_Collate;
    bool F_SQLCode = false; // Values hold whole conditions
    QStringList Values;
    TVNFSQLUpperType F_UpperType = sutVTSART;
    QString F_FiltreGrubu;
};
QString filtreComboKodu(const FiltreComboAyar& a, const QString& text, int itemIndex,
                        const QString& fieldName = {}, const QString& group = {});

struct FiltreLangComboAyar {
    QString F_FieldName;
    TDateFilterType F_FilterType = dftEsit;
    QStringList Values;
    int F_ItemIndex = 0;
    QString F_FiltreGrubu;
};
QString filtreLangComboKodu(const FiltreLangComboAyar& a, int itemIndex, const QString& itemText,
                            const QString& fieldName = {}, const QString& group = {});

struct FiltreRadioAyar {
    int F_DefaultIndex = -1;
    QStringList F_SQLValues;
    QString F_FiltreGrubu;
};
QString filtreRadioKodu(const FiltreRadioAyar& a, int itemIndex, const QString& group = {});

struct FiltreCheckAyar {
    bool F_DefaultState = false;
    QString F_CheckedSQL;
    QString F_UnCheckedSQL;
    QString F_FiltreGrubu;
};
QString filtreCheckKodu(const FiltreCheckAyar& a, bool checked, const QString& group = {});

struct FiltreTarihAyar {
    QString F_FieldName;
    TDateFilterType F_FilterType = dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;
};
// The time filter paired with a date filter, as the date filter sees it.
struct EslesikZaman {
    QString fieldName;
    double timeValue = kBosZaman;
};
// With a time set, the date and time columns are joined into a timestamp; with
// no time column the date column alone is compared as a timestamp.
QString filtreTarihKodu(const FiltreTarihAyar& a, QDate date, const std::optional<EslesikZaman>& time,
                        const QString& fieldName = {}, const QString& timeFieldName = {},
                        const QString& group = {});

struct FiltreZamanAyar {
    QString F_FieldName;
    TDateFilterType F_FilterType = dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;
};
QString filtreZamanKodu(const FiltreZamanAyar& a, double timeValue, bool paired,
                        const QString& fieldName = {}, const QString& group = {});

struct FiltreSayiAyar {
    QString F_FieldName;
    TDateFilterType F_FilterType = dftEsit;
    bool F_Customized = false;
    QString F_FiltreGrubu;
};
QString filtreSayiKodu(const FiltreSayiAyar& a, double value, const QString& fieldName = {},
                       const QString& group = {});

struct FiltreCokluAyar {
    QString VN_FieldName;
    QString VN_FilterGroup;
};
// Every checked value enters the IN list as its own quoted literal; blank
// values are left out, and with none left there is no condition.
QString filtreCokluKodu(const FiltreCokluAyar& a, const QStringList& checkedValues,
                        const QString& fieldName = {}, const QString& group = {});

// Indexes of the values that a stored checked-values text names, compared
// whole ("10,12" names 10 and 12, never 1).
QList<int> checkedIndexesFor(const QStringList& values, const QString& checkedText);

} // namespace kurs::components
