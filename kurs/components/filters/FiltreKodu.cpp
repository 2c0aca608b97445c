/*
 * Turns the settings and current content of filter controls into SQL conditions to be appended to
 * a WHERE clause. The edit and combo functions pass through BuildFilterCondition, which splits the
 * text and has FormatFilterValue write each part from a template; the date, time and number
 * functions put a column, an operator and a literal together themselves. Each control function
 * compares its group with the requested one and returns an empty string when there is nothing to
 * filter. Nothing is kept between calls. Field names and ready-made conditions from the settings
 * enter as they stand, so they must already be valid SQL.
 */
#include "kurs/components/filters/FiltreKodu.h"

#include <QSet>
#include <QTime>

#include "platform/text/SqlLiteral.h"

namespace kurs::components {

namespace {

const QString kAnd = QStringLiteral(" AND ");

// Adds no surrounding apostrophes; the templates bring those. O'Ney becomes O''Ney.
QString doubledQuotes(QString text)
{
    return text.replace(u'\'', QStringLiteral("''"));
}

// A number format filled with the field and the value, in one pass so that
// neither can be mistaken for the other's marker.
QString fillFormat(const char* format, const QString& field, const QString& value)
{
    // The first "%s" takes the field and later ones the value: "%s<%s" with ADET and 5 gives
    // ADET<5. A format with one marker, such as "%s IS NULL", never uses the value.
    const QString f = QString::fromLatin1(format);
    QString out;
    int used = 0;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i] == u'%' && i + 1 < f.size() && f[i + 1] == u's') {
            out += used++ == 0 ? field : value;
            ++i;
        } else {
            out += f[i];
        }
    }
    return out;
}

// A sign, a decimal point or a blank fails the test, so "-5" and "12.5" end up as quoted literals.
bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

// Compares ASCII ranges because QChar::isLetter would also accept letters such as "İ". "PXW_TURK"
// passes; "1A" and "A B" do not.
bool isPlainIdentifier(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        const bool other = (c >= u'0' && c <= u'9') || c == u'_';
        if (!(letter || (i > 0 && other)))
            return false;
    }
    return true;
}

// The result starts with a blank so that it can be appended directly to a column or a literal.
QString collateClause(const QString& collate)
{
    const QString name = collate.trimmed();
    if (name.isEmpty() || !isPlainIdentifier(name))
        return {};
    return QStringLiteral(" COLLATE ") + name;
}

// Negative kinds need AND: "A<>1 OR A<>2" would hold for every non-null A. The null kinds never
// get this far, as BuildFilterCondition answers them before splitting the text.
QString FilterJoinOperator(TFilterType type)
{
    switch (type) {
    case ftEsitDegil:
    case ftNotLike1:
    case ftNotLike2:
        return QStringLiteral(" AND ");
    default:
        return QStringLiteral(" OR ");
    }
}

// Fills the template that the type indexes, so TFilterType and FilterTemplates must keep the same
// order. For ftEsit, field AD, value O'Ney, no collation and sutVTSART the result is
// UPPERTR(AD)=UPPERTR('O''Ney' ).
QString ApplyFilterTemplate(TFilterType type, const QString& fieldName, const QString& value,
                            const QString& collate, TVNFSQLUpperType upperType)
{
    // The clause is written only inside the folding wrappers: with sutYok a collation has no
    // effect, and with sutVT it appears on the column alone.
    const QString c = collateClause(collate);
    const bool upperColumn = upperType == sutVT || upperType == sutVTSART;
    const bool upperValue = upperType == sutSART || upperType == sutVTSART;
    // Both sides fold alike: by the collation named on both, or else by
    // UPPERTR. Plain UPPER on a literal folds "i" to "I", while a Turkish
    // column folds it to "İ", and the row is never found.
    const QString fold = c.isEmpty() ? QStringLiteral("UPPERTR(") : QStringLiteral("UPPER(");
    const QString v1 = upperColumn ? fold + fieldName + c + u')' : fieldName;
    const QString v2 = doubledQuotes(value);
    const QString v3 = upperValue ? fold : QString();
    const QString v4 = upperValue ? QStringLiteral(" ") + c + u')' : QString();

    // One pass over the template: a typed value holding "v3" stays as typed.
    const QString t = QString::fromLatin1(FilterTemplates[type]);
    QString out;
    for (qsizetype i = 0; i < t.size(); ++i) {
        // A "v" not followed by 1 to 4 is copied as it is, so "default" below stands for "v4"
        // alone.
        if (t[i] == u'v' && i + 1 < t.size() && t[i + 1] >= u'1' && t[i + 1] <= u'4') {
            switch (t[i + 1].unicode()) {
            case u'1':
                out += v1;
                break;
            case u'2':
                out += v2;
                break;
            case u'3':
                out += v3;
                break;
            default:
                out += v4;
                break;
            }
            ++i;
        } else {
            out += t[i];
        }
    }
    return out;
}

// Collation and upper casing matter for FtString only; the number branch ignores both.
QString FormatFilterValue(const QString& fieldName, const QString& value, TFieldType fieldType,
                          TFilterType type, const QString& collate, TVNFSQLUpperType upperType)
{
    if (fieldType == FtString)
        return ApplyFilterTemplate(type, fieldName, value, collate, upperType);

    QString literal;
    // In the number formats LIKE carries no wildcard, so it is added to the value here: ftLike1
    // with 12 on NO gives NO LIKE '12%', and ftLike2 gives NO LIKE '%12%'.
    switch (type) {
    case ftLike1:
    case ftNotLike1:
        literal = platform::text::sqlQuoted(value + u'%');
        break;
    case ftLike2:
    case ftNotLike2:
        literal = platform::text::sqlQuoted(u'%' + value + u'%');
        break;
    default:
        // Only digits go in bare; anything else is a quoted literal.
        literal = allDigits(value) ? value : platform::text::sqlQuoted(value);
        break;
    }
    return fillFormat(NumericFilterFormats[type], fieldName, literal);
}

// Returns one condition for one value and a bracketed group for several. With the default
// separator "ali,,veli" yields two parts, the empty one being dropped.
QString BuildFilterCondition(const FilterConditionInput& in)
{
    if (in.fieldName.trimmed().isEmpty())
        return {};
    // Tested ahead of the text because a null test needs no typed value. sutYok keeps the column
    // free of a folding function.
    if (in.filterType == ftIsNull || in.filterType == ftIsNotNull)
        return kAnd + ApplyFilterTemplate(in.filterType, in.fieldName, {}, {}, sutYok);

    QStringList parts;
    // Trimming serves the blank test only; the part itself keeps its blanks, so "a, b" looks for
    // "a" and " b".
    for (const QString& part : in.text.split(in.ayirac))
        if (!part.trimmed().isEmpty())
            parts.append(part);
    if (parts.isEmpty())
        return {};

    auto condition = [&](const QString& part) {
        return FormatFilterValue(in.fieldName, part, in.fieldType, in.filterType, in.collate, in.upperType);
    };
    if (parts.size() == 1)
        return kAnd + condition(parts.first());
    // The brackets are required because AND binds tighter than OR; without them the second value
    // would match rows that the query's other conditions exclude.
    QString out = kAnd + u'(' + condition(parts.first());
    for (qsizetype i = 1; i < parts.size(); ++i)
        out += FilterJoinOperator(in.filterType) + condition(parts[i]);
    return out + u')';
}

QString FilterDateLiteral(QDate date)
{
    return platform::text::sqlDateLiteral(date);
}

// Noon gives 43200000 / 86400000 = 0.5. The last millisecond of the day still lies below 1.0, so
// no valid time collides with kBosZaman.
double timeValueOf(const QTime& time)
{
    if (!time.isValid())
        return kBosZaman;
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// Drops whole days, so 2.25 reads as 6:00. Exactly 1.0 is the blank time and, like a negative
// value, gives an invalid QTime.
QTime timeOfValue(double timeValue)
{
    if (timeValue == kBosZaman || timeValue < 0)
        return {};
    const double fraction = timeValue - static_cast<qint64>(timeValue);
    // Rounding undoes the division in timeValueOf; cutting off could land a millisecond low, which
    // FilterTimeLiteral would show as a whole second less.
    qint64 ms = qRound64(fraction * 86400000.0);
    // A fraction just under 1 can round up to a full day, which QTime does not accept, so it is
    // held at 23:59:59.999.
    if (ms >= 86400000)
        ms = 86400000 - 1;
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms));
}

// Milliseconds are dropped, not rounded.
QString FilterTimeLiteral(double timeValue)
{
    const QTime t = timeOfValue(timeValue);
    if (!t.isValid())
        return {};
    return QStringLiteral("%1.%2.%3").arg(t.hour()).arg(t.minute()).arg(t.second());
}

QString FilterNumberLiteral(double value)
{
    // 'g' with 15 digits is locale-free and writes a point.
    return QString::number(value, 'g', 15);
}

// The null tests begin with a blank because callers append the operator directly to the field
// name, and they take no operand.
QString DateFilterOperator(TDateFilterType type)
{
    switch (type) {
    case dftEsit:
        return QStringLiteral("=");
    case dftKucuk:
        return QStringLiteral("<");
    case dftBuyuk:
        return QStringLiteral(">");
    case dftEsitDegil:
        return QStringLiteral("<>");
    case dftKucukEsit:
        return QStringLiteral("<=");
    case dftBuyukEsit:
        return QStringLiteral(">=");
    case dftIsNull:
        return QStringLiteral(" IS NULL");
    case dftIsNotNull:
        return QStringLiteral(" IS NOT NULL");
    }
    return {};
}

// The template supplies the apostrophes around %v, and the text goes in whole, without being split
// at the separator. "AND AD LIKE '%v%'" with O'N gives AND AD LIKE 'O''N%': the second "%" has no
// marker letter after it and is copied. %V and %C work as well.
QString applySqlCodeTemplate(const QString& sqlCode, const QString& text, const QString& collate)
{
    QString out;
    for (qsizetype i = 0; i < sqlCode.size(); ++i) {
        const QChar next = i + 1 < sqlCode.size() ? sqlCode[i + 1].toLower() : QChar();
        if (sqlCode[i] == u'%' && next == u'v') {
            out += doubledQuotes(text);
            ++i;
        } else if (sqlCode[i] == u'%' && next == u'c') {
            out += collateClause(collate);
            ++i;
        } else {
            out += sqlCode[i];
        }
    }
    return out;
}

// A custom template takes over once there is text; the field name, filter type and separator then
// play no part. With blank text the normal path runs, where a null test can still produce a
// condition.
QString filtreEditKodu(const FiltreEditAyar& a, const QString& text, const QString& fieldName,
                       const QString& group)
{
    if (!filterGroupMatches(a.F_FiltreGrubu, group))
        return {};
    // Just a blank goes in front here, so the template has to begin with its own AND.
    if (!a.F_SQLCode.trimmed().isEmpty() && !text.trimmed().isEmpty())
        return u' ' + applySqlCodeTemplate(a.F_SQLCode, text, a.F_Collate);
    // The initialisers follow the member order of FilterConditionInput. Swapping fieldName and
    // text there would still compile.
    return BuildFilterCondition({fieldName.isEmpty() ? a.F_FieldName : fieldName, text, a.F_Ayirac,
                                 a.F_Collate, a.F_FieldType, a.F_FilterType, a.F_UpperType});
}

// With F_SQLCode set, the selected entry of Values is the whole condition and the combo's text is
// ignored. Otherwise the text is filtered as FtString, just as in an edit.
QString filtreComboKodu(const FiltreComboAyar& a, const QString& text, int itemIndex,
                        const QString& fieldName, const QString& group)
{
    if (!filterGroupMatches(a.F_FiltreGrubu, group))
        return {};
    if (a.F_SQLCode) {
        // The range test must precede the subscript, since an index of -1 reaches this line when
        // nothing is selected.
        if (itemIndex >= 0 && itemIndex < a.Values.size() && !a.Values[itemIndex].trimmed().isEmpty())
            return kAnd + a.Values[itemIndex];
        return {};
    }
    return BuildFilterCondition({fieldName.isEmpty() ? a.F_FieldName : fieldName, text, a.F_Ayirac,
                                 a.F_Collate, FtString, a.F_FilterType, a.F_UpperType});
}

// The item text serves as a gate only: a blank one means no filter. What enters the SQL is the
// entry of Values at the same index, so text values there must carry their own apostrophes. Even
// the null tests need a selected item with a non-blank value.
QString filtreLangComboKodu(const FiltreLangComboAyar& a, int itemIndex, const QString& itemText,
                            const QString& fieldName, const QString& group)
{
    const QString field = fieldName.isEmpty() ? a.F_FieldName : fieldName;
    if (!filterGroupMatches(a.F_FiltreGrubu, group) || field.trimmed().isEmpty())
        return {};
    if (itemIndex < 0 || itemText.trimmed().isEmpty() || itemIndex >= a.Values.size())
        return {};
    const QString value = a.Values[itemIndex];
    if (value.trimmed().isEmpty())
        return {};
    // IN lets one item stand for several values: "1,2" on TUR gives " AND TUR IN(1,2)". Other
    // comparisons take the value directly after the operator.
    switch (a.F_FilterType) {
    case dftEsit:
        return kAnd + field + QStringLiteral(" IN(") + value + u')';
    case dftIsNull:
    case dftIsNotNull:
        return kAnd + field + DateFilterOperator(a.F_FilterType);
    default:
        return kAnd + field + DateFilterOperator(a.F_FilterType) + value;
    }
}

QString filtreRadioKodu(const FiltreRadioAyar& a, int itemIndex, const QString& group)
{
    if (!filterGroupMatches(a.F_FiltreGrubu, group))
        return {};
    if (itemIndex >= 0 && itemIndex < a.F_SQLValues.size() && !a.F_SQLValues[itemIndex].trimmed().isEmpty())
        return kAnd + a.F_SQLValues[itemIndex];
    return {};
}

// The two states are independent; a state whose SQL is blank adds no condition.
QString filtreCheckKodu(const FiltreCheckAyar& a, bool checked, const QString& group)
{
    if (!filterGroupMatches(a.F_FiltreGrubu, group))
        return {};
    if (checked && !a.F_CheckedSQL.trimmed().isEmpty())
        return kAnd + a.F_CheckedSQL;
    if (!checked && !a.F_UnCheckedSQL.trimmed().isEmpty())
        return kAnd + a.F_UnCheckedSQL;
    return {};
}

namespace {

// The null tests shared by the date, time and number filters; empty for the other kinds.
QString nullTest(const QString& field, TDateFilterType type)
{
    if (type == dftIsNull || type == dftIsNotNull)
        return kAnd + field + DateFilterOperator(type);
    return {};
}

} // namespace

// A time counts only together with a valid date. Without one, dftEsit on TARIH gives " AND
// TARIH='5.Jan.2008'"; with 9:05 and a time column SAAT it compares CAST(TARIH || ' ' || SAAT AS
// TIMESTAMP) with '5.Jan.2008 9.5.0'.
QString filtreTarihKodu(const FiltreTarihAyar& a, QDate date, const std::optional<EslesikZaman>& time,
                        const QString& fieldName, const QString& timeFieldName, const QString& group)
{
    const QString field = fieldName.isEmpty() ? a.F_FieldName : fieldName;
    if (!filterGroupMatches(a.F_FiltreGrubu, group) || field.trimmed().isEmpty())
        return {};
    // Stands before the date check so that a null test works with no date entered.
    if (a.F_FilterType == dftIsNull || a.F_FilterType == dftIsNotNull)
        return nullTest(field, a.F_FilterType);
    if (!date.isValid())
        return {};
    const QString op = DateFilterOperator(a.F_FilterType);
    if (time && time->timeValue != kBosZaman) {
        const QString timeColumn = timeFieldName.isEmpty() ? time->fieldName : timeFieldName;
        const QString literal =
            u'\'' + FilterDateLiteral(date) + u' ' + FilterTimeLiteral(time->timeValue) + u'\'';
        // Passing both names to one arg call fills the markers in a single pass, so a "%2" inside
        // the field name would not be replaced.
        if (!timeColumn.trimmed().isEmpty())
            return QStringLiteral(" AND CAST(%1 || ' ' || %2 AS TIMESTAMP)").arg(field, timeColumn) + op +
                   literal;
        // A DATE column cannot take a literal with a time; as a timestamp
        // (its midnight) it compares with the date and time as given.
        return QStringLiteral(" AND CAST(%1 AS TIMESTAMP)").arg(field) + op + literal;
    }
    return kAnd + field + op + u'\'' + FilterDateLiteral(date) + u'\'';
}

QString filtreZamanKodu(const FiltreZamanAyar& a, double timeValue, bool paired, const QString& fieldName,
                        const QString& group)
{
    // A paired time filter is written by its date filter.
    if (paired)
        return {};
    const QString field = fieldName.isEmpty() ? a.F_FieldName : fieldName;
    if (!filterGroupMatches(a.F_FiltreGrubu, group) || field.trimmed().isEmpty())
        return {};
    if (a.F_FilterType == dftIsNull || a.F_FilterType == dftIsNotNull)
        return nullTest(field, a.F_FilterType);
    // Midnight is 0.0 and a real value, written as '0.0.0'; only kBosZaman means that no time was
    // entered.
    if (timeValue == kBosZaman)
        return {};
    return kAnd + field + DateFilterOperator(a.F_FilterType) + u'\'' + FilterTimeLiteral(timeValue) + u'\'';
}

QString filtreSayiKodu(const FiltreSayiAyar& a, double value, const QString& fieldName, const QString& group)
{
    const QString field = fieldName.isEmpty() ? a.F_FieldName : fieldName;
    if (!filterGroupMatches(a.F_FiltreGrubu, group) || field.trimmed().isEmpty())
        return {};
    if (a.F_FilterType == dftIsNull || a.F_FilterType == dftIsNotNull)
        return nullTest(field, a.F_FilterType);
    // Zero counts as no entry, so a comparison with 0 is not produced. The null tests above do not
    // depend on the value.
    if (value == 0)
        return {};
    return kAnd + field + DateFilterOperator(a.F_FilterType) + FilterNumberLiteral(value);
}

// Checked values 10, blank and 12 on KOD give " AND KOD IN('10','12') ". Blank values are dropped,
// but the others are quoted untrimmed.
QString filtreCokluKodu(const FiltreCokluAyar& a, const QStringList& checkedValues, const QString& fieldName,
                        const QString& group)
{
    const QString field = fieldName.isEmpty() ? a.VN_FieldName : fieldName;
    if (!filterGroupMatches(a.VN_FilterGroup, group) || field.trimmed().isEmpty())
        return {};
    // An empty value (a null loaded with the items) matches no row and
    // would not convert to a numeric column: it is left out.
    QStringList literals;
    for (const QString& v : checkedValues)
        if (!v.trimmed().isEmpty())
            literals.append(platform::text::sqlQuoted(v));
    if (literals.isEmpty())
        return {};
    // The two-argument arg call leaves a "%1" inside a value as it is.
    return QStringLiteral(" AND %1 IN(%2) ").arg(field, literals.join(u','));
}

// Both sides are trimmed before comparing, and the indexes come back in the order of the values,
// not of the text. Equal values are all reported. Because the text is cut at commas, a value that
// itself contains one is not matched.
QList<int> checkedIndexesFor(const QStringList& values, const QString& checkedText)
{
    QSet<QString> wanted;
    for (const QString& part : checkedText.split(u','))
        if (!part.trimmed().isEmpty())
            wanted.insert(part.trimmed());
    QList<int> out;
    for (int i = 0; i < values.size(); ++i)
        if (!values[i].trimmed().isEmpty() && wanted.contains(values[i].trimmed()))
            out.append(i);
    return out;
}

} // namespace kurs::components
