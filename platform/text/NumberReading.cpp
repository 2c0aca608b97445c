#include "platform/text/NumberReading.h"

#include <algorithm>
#include <cmath>
#include <QRegularExpression>

namespace platform::text {

namespace {

// The digits with the grouping points taken out and a C decimal point, or
// empty when the text is no number. The sign has been taken off.
QString plainDigits(const QString& body)
{
    // Grouped: a first group of one to three digits (not starting with 0),
    // then groups of exactly three, then an optional decimal comma.
    static const QRegularExpression grouped(QStringLiteral("^[1-9][0-9]{0,2}(\\.[0-9]{3})+(,[0-9]*)?$"));
    static const QRegularExpression withComma(QStringLiteral("^[0-9]*(,[0-9]*)?$"));
    static const QRegularExpression withPoint(QStringLiteral("^[0-9]*\\.[0-9]*$"));
    const bool hasDigit = std::any_of(body.begin(), body.end(), [](QChar c) { return c.isDigit(); });
    if (!hasDigit)
        return {};
    if (grouped.match(body).hasMatch())
        return QString(body).remove(u'.').replace(u',', u'.');
    if (withComma.match(body).hasMatch())
        return QString(body).replace(u',', u'.');
    if (withPoint.match(body).hasMatch())
        return body;
    return {};
}

} // namespace

NumberReading readNumber(const QString& text, NumberRules rules)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    const bool minus = t.startsWith(u'-');
    QString body = minus ? t.mid(1) : t;
    // The exponent the program writes very small or large numbers with ("1E-6").
    static const QRegularExpression exponent(QStringLiteral("[eE][+-]?[0-9]+$"));
    const QRegularExpressionMatch e = exponent.match(body);
    if (e.hasMatch())
        body.chop(e.capturedLength());
    QString digits = plainDigits(body);
    if (!digits.isEmpty() && e.hasMatch())
        digits += e.captured();
    bool ok = false;
    const double magnitude = digits.isEmpty() ? 0 : digits.toDouble(&ok);
    if (!ok || !std::isfinite(magnitude))
        return {NumberReadingKind::NotANumber};
    if (minus && !rules.negative)
        return {NumberReadingKind::Negative};
    if (!rules.decimals && magnitude != std::floor(magnitude))
        return {NumberReadingKind::Fraction};
    return {NumberReadingKind::Number, minus ? -magnitude : magnitude};
}

} // namespace platform::text
