/*
 * Reads and edits single entries of the KEY=value text that a component carries. Reading goes
 * through valueOf, which scans the text in place; changing goes through withHintValue, which
 * splits the text into lines, edits the one lineOf finds and joins them again. Both searches stop
 * at the first matching line, so a repeated key is read and changed at the same place.
 */
#include "kurs/reports/design/HintLines.h"

#include <optional>

#include <QRegularExpression>

namespace kurs::reports {
namespace {

const QString kLineBreak = QStringLiteral("\r\n");

// The index of the key's line; -1 when absent.
qsizetype lineOf(const QStringList& lines, QStringView key)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The key is the text before the first '=', compared with its spaces, so "KEY =1" does not
        // match KEY. A line that starts with '=' has no key and is passed over.
        const qsizetype equals = lines[i].indexOf(QLatin1Char('='));
        if (equals > 0 && QStringView(lines[i]).left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The value part of the key's line, read in place (the layout asks for it on
// every row); no value when the key is absent.
std::optional<QStringView> valueOf(QStringView hint, QStringView key)
{
    // In "A=1\r\nB=2" the first line ends at index 3 and the next search starts at 5; after a lone
    // CR or LF the step is one.
    qsizetype start = 0;
    while (start < hint.size()) {
        qsizetype end = start;
        while (end < hint.size() && hint[end] != QLatin1Char('\r') && hint[end] != QLatin1Char('\n'))
            ++end;
        const QStringView line = hint.mid(start, end - start);
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0 && line.left(equals).compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1);
        // "\r\n" is one line end.
        start = end + (end + 1 < hint.size() && hint[end] == QLatin1Char('\r') &&
                               hint[end + 1] == QLatin1Char('\n')
                           ? 2
                           : 1);
    }
    return std::nullopt;
}

} // namespace

QStringList hintLines(const QString& hint)
{
    // CR LF has to come first in the pattern, or its CR would match alone and its LF would add an
    // empty line. An empty hint splits into one empty line, which is dropped below, leaving no
    // lines.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = hint.split(lineEnd);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString hintText(const QStringList& lines)
{
    return lines.join(kLineBreak);
}

bool hasHintKey(const QString& hint, QStringView key)
{
    return valueOf(hint, key).has_value();
}

QString hintValue(const QString& hint, QStringView key)
{
    const std::optional<QStringView> value = valueOf(hint, key);
    // valueOf's view points into the hint, so the caller gets a copy that can outlive it.
    return value ? value->toString() : QString();
}

QString withHintValue(const QString& hint, QStringView key, const QString& value)
{
    QStringList lines = hintLines(hint);
    const qsizetype at = lineOf(lines, key);
    if (value.isEmpty()) {
        if (at >= 0)
            lines.removeAt(at);
    } else if (at >= 0) {
        // The key keeps the spelling it had: "dataset=A" set to B becomes "dataset=B".
        lines[at] = lines[at].left(lines[at].indexOf(QLatin1Char('=')) + 1) + value;
    } else {
        lines.append(key.toString() + QLatin1Char('=') + value);
    }
    return hintText(lines);
}

void setHintValue(const std::vector<Component*>& selection, QStringView key, const QString& value)
{
    if (selection.empty())
        return;
    const QString hint = withHintValue(selection.front()->hint(), key, value);
    for (Component* c : selection)
        c->setHint(hint);
}

void setBindingPlaceholders(const std::vector<Component*>& selection)
{
    for (Component* c : selection) {
        // With both keys missing the placeholder is a single point.
        const QString placeholder = hintValue(c->hint(), hintkey::DataSet) + QLatin1Char('.') +
                                    hintValue(c->hint(), hintkey::DataField);
        if (c->is(ComponentClass::QRDBText))
            c->setText("DataField", placeholder);
        else if (c->is(ComponentClass::ZRLabel))
            c->setText("Caption", placeholder);
    }
}

int printOption(const QString& hint)
{
    bool ok = false;
    // Spaces around the number are allowed. The range is not checked here: 9 comes back as 9,
    // while "x" or an empty value gives 4.
    const int option = hintValue(hint, hintkey::PrintOption).trimmed().toInt(&ok);
    return ok ? option : 4;
}

bool isInvoicePage(const Component& page)
{
    return hasHintKey(page.hint(), hintkey::InvoiceLineCount);
}

QString newInvoiceHint(DesignKind kind)
{
    const bool text = kind == DesignKind::Text;
    return hintText({hintkey::InvoiceAreaTop + (text ? QStringLiteral("=16") : QStringLiteral("=75")),
                     hintkey::InvoiceAreaHeight + (text ? QStringLiteral("=35") : QStringLiteral("=200")),
                     hintkey::InvoiceLineCount + (text ? QStringLiteral("=35") : QStringLiteral("=40"))});
}

} // namespace kurs::reports
