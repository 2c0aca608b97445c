#include "platform/text/HtmlEntities.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>

namespace platform::text {

namespace {

struct Entity {
    const char* name;
    char32_t first;
    char32_t second;
};

constexpr Entity kEntities[] = {
#include "platform/text/HtmlEntityTable.inc"
};

// The longest name of the table, its ";" included.
constexpr qsizetype kLongestName = 32;

const Entity* findEntity(std::string_view name)
{
    const auto it = std::lower_bound(std::begin(kEntities), std::end(kEntities), name,
                                     [](const Entity& e, std::string_view n) { return std::string_view(e.name) < n; });
    return it != std::end(kEntities) && std::string_view(it->name) == name ? it : nullptr;
}

void append(QString& out, char32_t c)
{
    out += QString::fromUcs4(&c, 1);
}

bool isNameEnd(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\f' || c == u' ' || c == u'<' || c == u'&' || c == u'#' ||
           c == u';' || c == u'\r';
}

// A numeric reference at `at` (just after "&#"): its character and length, when it names one.
std::optional<std::pair<char32_t, qsizetype>> numeric(const QString& text, qsizetype at)
{
    const bool hex = at < text.size() && (text[at] == u'x' || text[at] == u'X');
    qsizetype i = at + (hex ? 1 : 0);
    const qsizetype digitsFrom = i;
    const auto digit = [hex](QChar d) {
        const char16_t u = d.unicode();
        return (u >= u'0' && u <= u'9') || (hex && ((u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F')));
    };
    while (i < text.size() && i - digitsFrom < (hex ? 6 : 7) && digit(text[i]))
        ++i;
    if (i == digitsFrom || i >= text.size() || text[i] != u';')
        return std::nullopt;
    bool ok = false;
    const uint code = text.mid(digitsFrom, i - digitsFrom).toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return std::pair{char32_t(code), i + 1 - (at - 2)};
}

} // namespace

QString decodeHtmlReferences(const QString& text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'&' || i + 1 >= text.size()) {
            out += c;
            ++i;
            continue;
        }
        if (text[i + 1] == u'#') {
            if (const auto n = numeric(text, i + 2)) {
                append(out, n->first);
                i += n->second;
            } else {
                out += c;
                ++i;
            }
            continue;
        }
        // The name up to its end, with its ";" when there is one.
        qsizetype end = i + 1;
        while (end < text.size() && end - (i + 1) < kLongestName && !isNameEnd(text[end]) && text[end].unicode() < 128)
            ++end;
        if (end < text.size() && text[end] == u';' && end - (i + 1) < kLongestName)
            ++end;
        const std::string name = text.mid(i + 1, end - (i + 1)).toStdString();
        // The whole name, else the longest old name it begins with.
        const Entity* e = nullptr;
        qsizetype length = qsizetype(name.size());
        for (; length >= 2 && !e; --length)
            e = findEntity(std::string_view(name).substr(0, size_t(length)));
        if (!e) {
            out += c;
            ++i;
            continue;
        }
        ++length; // the loop stepped once past the match
        append(out, e->first);
        if (e->second)
            append(out, e->second);
        i += 1 + length;
    }
    return out;
}

} // namespace platform::text
