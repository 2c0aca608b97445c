/*
 * Pure conversions of texts, numbers and dates, each working on its arguments alone and keeping
 * nothing between calls. The larger part turns a select, held as a list of lines, into a count:
 * sayimSorgusu asks satirdaSqlSozcugu about the lines, and that one blanks quoted text with
 * outsideQuotes and cuts the rest into words before comparing. The rewrite drops whole lines, so
 * it relies on each clause standing on a line of its own.
 */
#include "kurs/data/routines/VeriMetinleri.h"

#include <cmath>

#include "platform/text/TurkishCase.h"

namespace kurs::data {

QString TurkceBuyukHarf(const QString& text)
{
    return platform::text::turkishUpper(text);
}

QChar KarakterFiltrele(QChar ch)
{
    const char16_t c = ch.unicode();
    // Plain arithmetic instead of the Turkish case rules, so 'i' becomes 'I' without a dot: 105 -
    // 97 + 65 = 73.
    if (c >= u'a' && c <= u'z')
        return QChar(char16_t(c - u'a' + u'A'));
    switch (c) {
    case u'ç':
    case u'Ç':
        return QLatin1Char('C');
    case u'ğ':
    case u'Ğ':
        return QLatin1Char('G');
    case u'ö':
    case u'Ö':
        return QLatin1Char('O');
    case u'ü':
    case u'Ü':
        return QLatin1Char('U');
    case u'ı':
    case u'İ':
        return QLatin1Char('I');
    case u'ş':
    case u'Ş':
        return QLatin1Char('S');
    default:
        break;
    }
    if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' || c == 8)
        return ch;
    return QChar(0);
}

QString BakiyeTuru(double borc, double alacak)
{
    // The raw difference decides here; BakiyeYonu in BakiyeHesap.cpp rounds to the money decimals
    // first and answers in capitals.
    const double fark = borc - alacak;
    if (fark > 0)
        return QStringLiteral("Borç");
    if (fark < 0)
        return QStringLiteral("Alacak");
    return QStringLiteral("Sıfır");
}

QString FarkMetni(const QString& fazla, const QString& eksik, double birinci, double ikinci)
{
    if (birinci > ikinci)
        return fazla;
    if (birinci < ikinci)
        return eksik;
    return QStringLiteral("Sıfır");
}

QString SifirDoldur(const QString& sayi, const QString& genislik)
{
    int n = 0;
    // One digit is read, so the width is 0 to 9; with an empty text or another first character n
    // stays 0 and nothing is padded.
    if (!genislik.isEmpty() && genislik.at(0) >= QLatin1Char('0') && genislik.at(0) <= QLatin1Char('9'))
        n = genislik.at(0).unicode() - u'0';
    // rightJustified does not truncate by default: "42" at width 5 gives "00042", "1234" at width
    // 3 stays "1234".
    return sayi.rightJustified(n, QLatin1Char('0'));
}

QString SqlSayiMetni(double sayi)
{
    // Fifteen significant digits, an exponent only for very large or small
    // values, written as "1E15" / "1E-5" (valid SQL literals).
    QString s = QString::number(sayi, 'g', 15);
    // Qt writes 1e15 as "1e+15" and 0.00001 as "1e-05"; the steps below drop the plus sign and the
    // leading zeros of the exponent, giving "1E15" and "1E-5".
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    QString mantissa = s.left(e);
    QString exponent = s.mid(e + 1);
    bool negative = exponent.startsWith(QLatin1Char('-'));
    if (exponent.startsWith(QLatin1Char('+')) || negative)
        exponent.remove(0, 1);
    // The size test keeps at least one digit of the exponent.
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return mantissa + QLatin1Char('E') + (negative ? QStringLiteral("-") : QString()) + exponent;
}

QString BayrakIfadesi(const QString& sutun)
{
    return QStringLiteral("COALESCE(") + sutun + QStringLiteral(",'0')");
}

int HaftaninGunu(const QDate& tarih)
{
    // QDate counts Monday as 1; an invalid date gives 0.
    return tarih.dayOfWeek();
}

namespace {

// Underscore and dollar belong to a word, so a column named DESC_NO is not taken for DESC.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The line with every quoted text ('...' and "...") blanked out.
QString outsideQuotes(const QString& line)
{
    QString out = line;
    QChar quote;
    // Blanks replace the characters one for one, so words on either side of a quoted text never
    // run together. The other kind of quote inside a quoted text is plain content, and a quote
    // left open blanks the rest of the line.
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (quote.isNull()) {
            if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
                quote = c;
                out[i] = QLatin1Char(' ');
            }
            continue;
        }
        if (c == quote)
            quote = QChar(); // a doubled quote simply closes and reopens
        out[i] = QLatin1Char(' ');
    }
    return out;
}

} // namespace

bool satirdaSqlSozcugu(const QString& line, const QString& words)
{
    const QStringList wanted = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (wanted.isEmpty())
        return false;
    // Split the unquoted part into words; look for the wanted run of words.
    const QString text = outsideQuotes(line);
    QStringList found;
    QString current;
    for (const QChar c : text) {
        if (isWordChar(c)) {
            current += c;
        } else {
            if (!current.isEmpty())
                found << current;
            current.clear();
            // Kept as an entry of its own, so "ORDER, BY" becomes three entries and does not match
            // "ORDER BY".
            if (!c.isSpace())
                found << QString(c); // punctuation separates word runs
        }
    }
    if (!current.isEmpty())
        found << current;
    // With fewer words in the line than wanted the loop does not run, and the answer is false.
    for (qsizetype i = 0; i + wanted.size() <= found.size(); ++i) {
        bool match = true;
        for (qsizetype k = 0; k < wanted.size() && match; ++k)
            match = found[i + k].compare(wanted[k], Qt::CaseInsensitive) == 0;
        if (match)
            return true;
    }
    return false;
}

std::optional<QStringList> sayimSorgusu(QStringList lines, const QString& table,
                                        const QString& countExpression, bool onlyWhere)
{
    // One pass per phrase, each dropping at most one line. "ORDER BY TARIH DESC" goes in the first
    // pass, so the last pass matters for a DESC left on another line.
    for (const char* words : {"ORDER BY", "GROUP BY", "DESC"}) {
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (satirdaSqlSozcugu(lines[i], QLatin1String(words))) {
                lines.removeAt(i);
                break;
            }
        }
    }
    if (onlyWhere) {
        while (lines.size() > 1 && lines[1].left(5).toUpper() != QLatin1String("WHERE"))
            lines.removeAt(1);
        if (lines.size() < 2)
            return std::nullopt; // a select without a WHERE line has no condition to keep
    }
    const QString count =
        QStringLiteral("SELECT COUNT(") + countExpression + QStringLiteral(") FROM ") + table;
    if (lines.isEmpty())
        lines << count;
    else
        lines[0] = count;
    return lines;
}

} // namespace kurs::data
