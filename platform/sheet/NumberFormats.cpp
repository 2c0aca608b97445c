/*
 * Turns display formats into the number format codes of a spreadsheet. numberFormatCode splits a
 * format into sections and numberSection rebuilds each as quoted text around one number;
 * dateFormatCode goes through a date format from left to right and translates its letters. Both
 * take text in single or double quotes and write it in double quotes.
 */
#include "platform/sheet/NumberFormats.h"

#include <QStringList>

namespace platform::sheet {
namespace {

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

// Text between quotes from `i` (at the opening quote); `i` ends past the closing one.
QString quotedText(const QString& format, qsizetype& i)
{
    const QChar quote = format.at(i++);
    QString text;
    while (i < format.size() && format.at(i) != quote)
        text += format.at(i++);
    ++i;
    return text;
}

QString quoted(const QString& text)
{
    if (text.isEmpty())
        return {};
    // A double quote inside would close the text early, so it is dropped: a"b becomes "ab".
    QString inner = text;
    return QLatin1Char('"') + inner.remove(QLatin1Char('"')) + QLatin1Char('"');
}

// Text gathers in literal and placeholders in digits until the other kind comes, then moves to
// out. 0.00 'TL' gives 0.00" TL", the space and the quoted text sharing one pair of quotes.
QString numberSection(const QString& section)
{
    QString out;
    QString literal;
    QString digits; // the placeholders of the number: 0 # . , and an exponent
    bool grouped = false;
    bool numberDone = false;
    const auto flushNumber = [&] {
        if (digits.isEmpty())
            return;
        const qsizetype point = digits.indexOf(QLatin1Char('.'));
        QString whole = point < 0 ? digits : digits.left(point);
        const QString rest = point < 0 ? QString() : digits.mid(point);
        // Commas were only noted, not kept in digits, so the grouping is built anew: #,##0.00
        // arrives as ###0.00, has one zero before the point and comes out as #,##0.00.
        if (grouped) {
            const qsizetype zeros = whole.count(QLatin1Char('0'));
            whole = zeros == 0 ? QStringLiteral("#,###")
                               : QStringLiteral("#,##") + QString(zeros, QLatin1Char('0'));
        }
        out += whole + rest;
        digits.clear();
        numberDone = true;
    };
    for (qsizetype i = 0; i < section.size();) {
        const QChar c = section.at(i);
        if (isQuote(c)) {
            flushNumber();
            literal += quotedText(section, i);
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.');
        // E counts as an exponent only with a sign after it. The two are taken together, since a
        // lone + or - would end the number.
        const bool exponent =
            (c == QLatin1Char('E') || c == QLatin1Char('e')) && i + 1 < section.size() &&
            (section.at(i + 1) == QLatin1Char('+') || section.at(i + 1) == QLatin1Char('-'));
        if (!numberDone && (placeholder || c == QLatin1Char(',') || exponent)) {
            out += quoted(literal);
            literal.clear();
            if (c == QLatin1Char(','))
                grouped = true;
            else if (exponent) {
                digits += section.mid(i, 2);
                ++i;
            } else
                digits += c;
            ++i;
            continue;
        }
        flushNumber();
        literal += c;
        ++i;
    }
    flushNumber();
    return out + quoted(literal);
}

} // namespace

QString numberFormatCode(const QString& displayFormat)
{
    QStringList sections;
    // Sections split at ";" outside quotes.
    QString section;
    for (qsizetype i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat.at(i);
        if (isQuote(c)) {
            const qsizetype start = i;
            // Called only to move i past the closing quote, so a ";" in the text does not split.
            // The quotes stay in the section, because numberSection has to tell text from
            // placeholders again.
            quotedText(displayFormat, i);
            section += displayFormat.mid(start, i - start);
            continue;
        }
        if (c == QLatin1Char(';')) {
            sections.append(numberSection(section));
            section.clear();
        } else {
            section += c;
        }
        ++i;
    }
    sections.append(numberSection(section));
    return displayFormat.isEmpty() ? QString() : sections.join(QLatin1Char(';'));
}

QString dateFormatCode(const QString& displayFormat)
{
    QString out;
    const QString lower = displayFormat.toLower();
    for (qsizetype i = 0; i < displayFormat.size();) {
        const QChar c = displayFormat.at(i);
        if (isQuote(c)) {
            out += quoted(quotedText(displayFormat, i));
            continue;
        }
        const auto startsWith = [&](const char* word) {
            return lower.mid(i).startsWith(QLatin1String(word));
        };
        // Longer words are tried before single letters: tt would otherwise give hh:mm twice, and
        // the slash in am/pm would become a dot.
        if (startsWith("ddddd")) {
            out += QStringLiteral("dd.mm.yyyy");
            i += 5;
        } else if (startsWith("am/pm")) {
            out += QStringLiteral("AM/PM");
            i += 5;
        } else if (startsWith("tt")) {
            out += QStringLiteral("hh:mm:ss");
            i += 2;
        } else if (c.toLower() == QLatin1Char('t')) {
            out += QStringLiteral("hh:mm");
            ++i;
        } else if (c.toLower() == QLatin1Char('c')) {
            out += QStringLiteral("dd.mm.yyyy hh:mm:ss");
            ++i;
        } else if (c.toLower() == QLatin1Char('n')) {
            // Minutes are written n in the display format but m in the code, like months:
            // dd/mm/yyyy hh:nn gives dd.mm.yyyy hh:mm.
            out += QLatin1Char('m');
            ++i;
        } else if (c == QLatin1Char('/')) {
            out += QLatin1Char('.');
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

} // namespace platform::sheet
