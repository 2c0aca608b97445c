/*
 * Holds an INI file in memory as a list of lines, each with its original bytes, its line end and
 * the kind, name and value parsed from them. Lookups find the first matching section header and
 * then the first matching key before the next header. Writes and deletions change the line list
 * only, and nothing reaches the disk until save() joins the lines again, so lines that were not
 * touched keep their exact bytes. Line positions returned by the find methods hold only until the
 * next insertion or removal.
 */
#include "platform/files/IniFile.h"

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

#include <QFile>

#include <utility>

namespace platform::files {
namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Returns a view into the caller's text, which must outlive it. For text made only of blanks the
// first loop runs to the end and the result is empty.
QStringView trimBlanks(QStringView s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin]))
        ++begin;
    while (end > begin && isBlank(s[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

bool isQuote(QChar c)
{
    return c == u'"' || c == u'\'';
}

bool quotedWhole(QStringView s)
{
    // The size check comes first because front() and back() need a character, and because a lone
    // quote would otherwise match itself as a pair.
    return s.size() >= 2 && isQuote(s.front()) && s.back() == s.front();
}

// The value inside one pair of matching quotes around it, as the Windows
// routines read it.
QStringView unquoted(QStringView s)
{
    return quotedWhole(s) ? s.sliced(1, s.size() - 2) : s;
}

// The value as it is written so that the reader gives it back whole.
QString quotedForReading(const QString& value)
{
    // The reader trims blanks and then removes one pair of quotes, so a value that would lose
    // something gets an extra pair. The value 'a' with its quotes is written as "'a'" and comes
    // back as 'a'.
    const bool blankAtEdge = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    return blankAtEdge || quotedWhole(value) ? u'"' + value + u'"' : value;
}

QChar asciiLower(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c;
}

// ASCII letters only: the names are English or plain Latin, and İ/i must not meet by locale.
bool sameName(QStringView a, QStringView b)
{
    // Also keeps b[i] within range in the loop below.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

} // namespace

// A file that cannot be opened leaves the list empty, just as an empty file does, and no error is
// reported. New lines then end in CRLF.
IniFile::IniFile(QString path) : m_path(std::move(path))
{
    QByteArray data;
    QFile file(m_path);
    if (file.open(QIODevice::ReadOnly))
        data = file.readAll();

    qsizetype start = 0;
    while (start < data.size()) {
        const qsizetype newline = data.indexOf('\n', start);
        // The last line has no line end. It is stored with an empty one, so that save() does not
        // add what the file never had.
        if (newline < 0) {
            m_lines.push_back(parsed(data.sliced(start), {}));
            break;
        }
        // For "A=1\r\n" newline is 4 and end moves back to 3, so the bytes are "A=1" and the line
        // end is the two characters from 3. The test against start keeps the step back within this
        // line.
        qsizetype end = newline;
        if (end > start && data[end - 1] == '\r')
            --end;
        m_lines.push_back(parsed(data.sliced(start, end - start), data.sliced(end, newline + 1 - end)));
        start = newline + 1;
    }
    // The files are exchanged with Windows tools, so CRLF unless the file itself says LF.
    m_lineEnd = !m_lines.empty() && m_lines.front().end == "\n" ? QByteArray("\n") : QByteArray("\r\n");
}

// Sorts one line into its kind and extracts name and value, while the bytes stay as given. Lines
// built by the write methods pass through here too, so in memory they look as they would after a
// reload.
IniFile::Line IniFile::parsed(QByteArray bytes, QByteArray end)
{
    Line line;
    line.bytes = std::move(bytes);
    line.end = std::move(end);

    const QString text = text::fromCp1254(line.bytes);
    const QStringView trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) {
        line.kind = Kind::Blank;
    } else if (trimmed.front() == u';' || trimmed.front() == u'#') {
        line.kind = Kind::Other;
    } else if (trimmed.front() == u'[') {
        const qsizetype close = trimmed.indexOf(u']');
        line.kind = Kind::Section;
        // Without a closing bracket the name runs to the end of the line: "[A" and "[A]" both give
        // "A". Text after the bracket is ignored here but stays in the bytes.
        line.name = trimBlanks(trimmed.sliced(1, (close < 0 ? trimmed.size() : close) - 1)).toString();
    } else if (const qsizetype eq = text.indexOf(u'='); eq >= 0) {
        // The first equals sign splits the line, so "a=b=c" is key "a" with value "b=c". With
        // nothing before the sign the line becomes Other, which no lookup matches but save() still
        // writes.
        const QStringView key = trimBlanks(QStringView(text).first(eq));
        line.kind = key.isEmpty() ? Kind::Other : Kind::Key;
        line.name = key.toString();
        line.value = unquoted(trimBlanks(QStringView(text).sliced(eq + 1))).toString();
    } else {
        line.kind = Kind::Other;
    }
    return line;
}

qsizetype IniFile::findSection(const QString& section) const
{
    for (qsizetype i = 0; i < qsizetype(m_lines.size()); ++i) {
        if (m_lines[i].kind == Kind::Section && sameName(m_lines[i].name, section))
            return i;
    }
    return -1;
}

// Gives the position just past the section's last line, which is the next header or the size of
// the list. Blank lines and comments before the next header thus belong to this section.
qsizetype IniFile::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < qsizetype(m_lines.size()) && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

qsizetype IniFile::findKey(qsizetype header, const QString& key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key && sameName(m_lines[i].name, key))
            return i;
    }
    return -1;
}

// An empty result means that the section or key is missing. A line "K=" is present and gives an
// empty string, so readString returns that and not its default.
std::optional<QString> IniFile::value(const QString& section, const QString& key) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype line = findKey(header, key);
    if (line < 0)
        return std::nullopt;
    return m_lines[line].value;
}

QString IniFile::readString(const QString& section, const QString& key, const QString& defaultValue) const
{
    return value(section, key).value_or(defaultValue);
}

// Text that is not a decimal number, or is too large for an int, gives the default, as a missing
// key does.
int IniFile::readInteger(const QString& section, const QString& key, int defaultValue) const
{
    const std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    bool ok = false;
    const int result = text->toInt(&ok, 10);
    return ok ? result : defaultValue;
}

bool IniFile::readBool(const QString& section, const QString& key, bool defaultValue) const
{
    // Through the integer reader, so "yes" or "true" read as the default, not as false.
    return readInteger(section, key, defaultValue ? 1 : 0) != 0;
}

double IniFile::readFloat(const QString& section, const QString& key, double defaultValue) const
{
    // A copy, so replacing the comma leaves the stored line alone. "1,5" becomes 1.5, but
    // "1.234,5" becomes "1.234.5", which does not parse and gives the default.
    std::optional<QString> text = value(section, key);
    if (!text)
        return defaultValue;
    // Files written on a Turkish desktop carry a decimal comma.
    text->replace(u',', u'.');
    bool ok = false;
    const double result = text->toDouble(&ok);
    return ok ? result : defaultValue;
}

void IniFile::writeString(const QString& section, const QString& key, const QString& value)
{
    const qsizetype header = findSection(section);
    if (header < 0) {
        // The size is read again for the second call, so the key lands directly below its new
        // header.
        insertLine(qsizetype(m_lines.size()), u'[' + section + u']');
        insertLine(qsizetype(m_lines.size()), key + u'=' + quotedForReading(value));
        return;
    }
    if (const qsizetype found = findKey(header, key); found >= 0) {
        Line& line = m_lines[found];
        // Compares the parsed value, so a line K="a" keeps its quotes when a is written again.
        if (line.value == value)
            return; // nothing changes, so the line keeps its bytes
        // The key keeps the spelling it has in the file, not the caller's, and the line keeps its
        // own line end. Blanks around the equals sign are lost: "Key = 1" becomes "Key=2".
        line = parsed(text::toCp1254(line.name + u'=' + quotedForReading(value)), line.end);
        return;
    }
    // After the section's last non-blank line, so blank lines before the next section stay there.
    const qsizetype end = sectionEnd(header);
    // With the header at 0, a key at 1, a blank line at 2 and the next header at 3, pos ends up as
    // 2. A section with nothing but blank lines gets the key right below its header.
    qsizetype pos = header + 1;
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind != Kind::Blank)
            pos = i + 1;
    }
    insertLine(pos, key + u'=' + quotedForReading(value));
}

void IniFile::writeInteger(const QString& section, const QString& key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString& section, const QString& key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void IniFile::writeFloat(const QString& section, const QString& key, double value)
{
    // Fifteen significant digits keep 0.1 as "0.1", where 17 would show its binary rounding. The
    // decimal sign is a point whatever the locale.
    writeString(section, key, QString::number(value, 'g', 15));
}

void IniFile::insertLine(qsizetype pos, const QString& text)
{
    Line line = parsed(text::toCp1254(text), m_lineEnd);
    // Without this the new text would run on from the old last line. "[A]\nX=1" with Y=2 added
    // becomes "[A]\nX=1\nY=2", still without a final line end.
    if (pos == qsizetype(m_lines.size()) && !m_lines.empty() && m_lines.back().end.isEmpty()) {
        // The file ended without a line end; the new last line carries that on.
        m_lines.back().end = m_lineEnd;
        line.end.clear();
    }
    m_lines.insert(m_lines.begin() + pos, std::move(line));
}

// True only when the first section of that name holds at least one key. A header with just
// comments or blank lines below it counts as missing here, though sections() still lists it.
bool IniFile::sectionExists(const QString& section) const
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return false;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key)
            return true;
    }
    return false;
}

bool IniFile::valueExists(const QString& section, const QString& key) const
{
    return value(section, key).has_value();
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const Line& line : m_lines) {
        // The pointer difference is this line's index, which needs line to be a reference into the
        // list's own storage. Only the first header of a name passes, so repeats are listed once,
        // in the first one's spelling.
        if (line.kind == Kind::Section && findSection(line.name) == &line - m_lines.data())
            names.append(line.name);
    }
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    const qsizetype header = findSection(section);
    if (header < 0)
        return names;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        // A repeated key is listed once, at the place whose value the read methods return.
        if (m_lines[i].kind == Kind::Key && findKey(header, m_lines[i].name) == i)
            names.append(m_lines[i].name);
    }
    return names;
}

void IniFile::eraseLines(qsizetype first, qsizetype last)
{
    // Worked out before the erase, while the old last line is still there. The range runs from
    // first up to but not including last and must not be empty. If it took away an unterminated
    // last line, the new last line gives up its line end too.
    const bool endedWithoutLineEnd = last == qsizetype(m_lines.size()) && m_lines.back().end.isEmpty();
    m_lines.erase(m_lines.begin() + first, m_lines.begin() + last);
    if (endedWithoutLineEnd && !m_lines.empty())
        m_lines.back().end.clear();
}

void IniFile::eraseSection(const QString& section)
{
    // Every copy of it, so that a later duplicate does not take its place.
    for (qsizetype header = findSection(section); header >= 0; header = findSection(section))
        eraseLines(header, sectionEnd(header));
}

void IniFile::deleteKey(const QString& section, const QString& key)
{
    const qsizetype header = findSection(section);
    if (header < 0)
        return;
    // Searches afresh each time, because a removal shifts the lines behind it. The header stays
    // valid, as only lines after it go. Further sections of the same name are not touched.
    for (qsizetype line = findKey(header, key); line >= 0; line = findKey(header, key))
        eraseLines(line, line + 1);
}

// False means that the file was not written. The lines in memory are unchanged either way, so the
// call can be repeated.
bool IniFile::save() const
{
    QByteArray contents;
    for (const Line& line : m_lines)
        contents += line.bytes + line.end;
    return writeFileAtomically(m_path, contents);
}

} // namespace platform::files
