#pragma once
// A sectioned ini file in code page 1254, read and written the way the Windows
// ini routines do it. The file is kept as its lines: a line the program does
// not change keeps its exact bytes, so a hand-edited file keeps its comments,
// blank lines, spacing, order and line ends.
//
// - Section and key names compare case-insensitively for ASCII letters only.
// - Values are read with surrounding blanks (spaces, tabs) trimmed, then one
//   pair of matching quotes (" or ') around the whole value removed. A value
//   that would not read back as written (one with surrounding blanks, or one
//   already inside a pair of quotes) is written inside double quotes.
// - Lines starting with ';' or '#' are comments; lines without '=' are kept but
//   hold no key; keys before the first section belong to no section.
// - When a section or key appears twice, reads and writes address the first.
// - A changed key's line is rewritten as key=value with the key spelled as in
//   the file. New keys go after the last non-blank line of their section, new
//   sections to the end of the file.
// - New lines end like the file's first line (CRLF for a new file or one without
//   any line end); a file that ended without a line end still does after any change.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace platform::files {

class IniFile {
  public:
    // Loads the file; a missing or unreadable file reads as empty.
    explicit IniFile(QString path);

    const QString& path() const { return m_path; }

    QString readString(const QString& section, const QString& key, const QString& defaultValue = {}) const;
    // A value that is not a decimal integer reads as the default.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // 0 reads false, any other integer true, anything else the default.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;
    // Accepts a point or a comma as the decimal separator.
    double readFloat(const QString& section, const QString& key, double defaultValue) const;

    void writeString(const QString& section, const QString& key, const QString& value);
    void writeInteger(const QString& section, const QString& key, int value);
    // Writes "1" or "0".
    void writeBool(const QString& section, const QString& key, bool value);
    // Writes a point as the decimal separator, up to 15 significant digits.
    void writeFloat(const QString& section, const QString& key, double value);

    // True when the section holds at least one key; a bare section header does not count.
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Names as spelled in the file, in file order, each once; empty sections included.
    QStringList sections() const;
    QStringList keys(const QString& section) const;

    // Removes the section's header and every line up to the next section.
    void eraseSection(const QString& section);
    void deleteKey(const QString& section, const QString& key);

    // Writes the file atomically; false when it could not be written (the old
    // file is then untouched). Changes are only in memory until then.
    bool save() const;

  private:
    enum class Kind { Blank, Other, Section, Key };
    struct Line {
        QByteArray bytes; // without the line end
        QByteArray end;   // "\r\n", "\n", or empty for a last line without one
        Kind kind = Kind::Blank;
        QString name;  // section or key name, trimmed
        QString value; // a key's value, trimmed and unquoted
    };

    static Line parsed(QByteArray bytes, QByteArray end);
    qsizetype findSection(const QString& section) const;
    qsizetype sectionEnd(qsizetype header) const;
    qsizetype findKey(qsizetype header, const QString& key) const;
    std::optional<QString> value(const QString& section, const QString& key) const;
    void insertLine(qsizetype pos, const QString& text);
    void eraseLines(qsizetype first, qsizetype last);

    QString m_path;
    QByteArray m_lineEnd;
    std::vector<Line> m_lines;
};

} // namespace platform::files
