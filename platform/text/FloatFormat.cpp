#include "platform/text/FloatFormat.h"

#include <cmath>
#include <cstdio>
#include <QStringList>

#include "platform/text/SqlLiteral.h"

namespace platform::text {
namespace {

// A non-negative value as 0.d1d2d3... x 10^exponent; no digits for zero.
struct Decimal {
    QByteArray digits;
    int exponent = 0;
};

Decimal toDecimal(double magnitude, int precision)
{
    Decimal d;
    if (magnitude == 0.0)
        return d;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, magnitude);
    const QByteArray text(buf);
    const qsizetype e = text.indexOf('e');
    for (qsizetype i = 0; i < e; ++i)
        if (text.at(i) >= '0' && text.at(i) <= '9')
            d.digits.append(text.at(i));
    d.exponent = text.mid(e + 1).toInt() + 1;
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    return d;
}

// Rounds half away from zero so that at most `fraction` digits follow the point.
Decimal roundTo(Decimal d, int fraction)
{
    const int keep = d.exponent + fraction;
    if (keep >= d.digits.size())
        return d;
    if (keep < 0)
        return {};
    const bool up = d.digits.at(keep) >= '5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits.at(i) == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.prepend('1');
            ++d.exponent;
        } else {
            d.digits[i] = char(d.digits.at(i) + 1);
        }
    }
    while (d.digits.endsWith('0'))
        d.digits.chop(1);
    if (d.digits.isEmpty())
        d.exponent = 0;
    return d;
}

struct Section {
    QString prefix;
    QString suffix;
    int minInt = 0;
    int minFrac = 0;
    int maxFrac = 0;
    bool thousands = false;
    bool hasDigits = false;
};

bool isPlaceholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') || c == QLatin1Char(',');
}

Section parseSection(const QString& text)
{
    Section s;
    bool inFraction = false;
    bool seenZero = false;
    int intPlaces = 0;
    int fracPlaces = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            const qsizetype end = text.indexOf(c, i + 1);
            const QString literal = text.mid(i + 1, (end < 0 ? text.size() : end) - i - 1);
            (s.hasDigits ? s.suffix : s.prefix) += literal;
            i = end < 0 ? text.size() : end;
            continue;
        }
        if (!isPlaceholder(c)) {
            (s.hasDigits ? s.suffix : s.prefix) += c;
            continue;
        }
        s.hasDigits = true;
        if (c == QLatin1Char(',')) {
            s.thousands = true;
        } else if (c == QLatin1Char('.')) {
            inFraction = true;
        } else if (inFraction) {
            ++fracPlaces;
            if (c == QLatin1Char('0'))
                s.minFrac = fracPlaces;
        } else {
            if (c == QLatin1Char('0'))
                seenZero = true;
            if (seenZero)
                ++intPlaces;
        }
    }
    s.minInt = intPlaces;
    s.maxFrac = fracPlaces;
    return s;
}

QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    sections.append(current);
    return sections;
}

QString render(const Section& s, const Decimal& d, bool minus)
{
    QString integer;
    if (d.exponent > 0) {
        integer = QString::fromLatin1(d.digits.left(d.exponent));
        integer += QString(qMax(0, d.exponent - int(d.digits.size())), QLatin1Char('0'));
    }
    if (integer.size() < s.minInt)
        integer.prepend(QString(s.minInt - integer.size(), QLatin1Char('0')));
    if (s.thousands) {
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, QLatin1Char('.'));
    }
    QString fraction;
    if (d.exponent < 0)
        fraction = QString(-d.exponent, QLatin1Char('0'));
    if (d.digits.size() > qMax(0, d.exponent))
        fraction += QString::fromLatin1(d.digits.mid(qMax(0, d.exponent)));
    fraction.truncate(s.maxFrac);
    if (fraction.size() < s.minFrac)
        fraction += QString(s.minFrac - fraction.size(), QLatin1Char('0'));
    QString out;
    if (minus)
        out += QLatin1Char('-');
    out += s.prefix;
    if (s.hasDigits) {
        out += integer;
        if (!fraction.isEmpty())
            out += QLatin1Char(',') + fraction;
    }
    out += s.suffix;
    return out;
}

} // namespace

QString formatFloat(const QString& format, double value)
{
    if (!std::isfinite(value))
        return floatToStr(value);
    if (format.isEmpty())
        return floatToStr(value);
    const QStringList sections = splitSections(format);
    const Section positive = parseSection(sections.at(0));
    const Decimal exact = toDecimal(std::fabs(value), 18);
    const bool negative = value < 0;

    Decimal rounded = roundTo(exact, positive.maxFrac);
    if (rounded.digits.isEmpty()) {
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            return render(parseSection(sections.at(2)), {}, false);
        return render(positive, {}, false);
    }
    if (negative && sections.size() > 1 && !sections.at(1).isEmpty()) {
        const Section neg = parseSection(sections.at(1));
        return render(neg, roundTo(exact, neg.maxFrac), false);
    }
    return render(positive, rounded, negative);
}

QString floatToStr(double value, QChar decimalSeparator)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    const Decimal d = toDecimal(std::fabs(value), 15);
    if (d.digits.isEmpty())
        return QStringLiteral("0");
    QString out = value < 0 ? QStringLiteral("-") : QString();
    const QString digits = QString::fromLatin1(d.digits);
    if (d.exponent > 15 || d.exponent < -4) {
        out += digits.left(1);
        if (digits.size() > 1)
            out += decimalSeparator + digits.mid(1);
        out += QLatin1Char('E') + QString::number(d.exponent - 1);
        return out;
    }
    if (d.exponent <= 0) {
        out += QLatin1Char('0') + QString(decimalSeparator) + QString(-d.exponent, QLatin1Char('0')) + digits;
        return out;
    }
    out += digits.left(d.exponent);
    if (digits.size() < d.exponent)
        out += QString(d.exponent - digits.size(), QLatin1Char('0'));
    else if (digits.size() > d.exponent)
        out += decimalSeparator + digits.mid(d.exponent);
    return out;
}

QString sqlNumberLiteral(double value)
{
    return floatToStr(value, QLatin1Char('.'));
}

QString sqlNumberLiteral(qint64 value)
{
    return QString::number(value);
}

QString sqlTimeLiteral(QTime time)
{
    if (!time.isValid())
        return {};
    return QStringLiteral("%1:%2:%3")
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

QString sqlTimestampLiteral(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    return sqlDateLiteral(dateTime.date()) + QLatin1Char(' ') + sqlTimeLiteral(dateTime.time());
}

} // namespace platform::text
