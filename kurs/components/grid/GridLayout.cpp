/*
 * Turns a grid's column settings into the text layout file and back, and reads the older binary
 * file once. A load converts an old file first: its records replace the columns, the save deletes
 * it and writes the new file, and the load then goes on to read that file like any other. Load and
 * save derive the file's name through the same function, so a caller may keep passing the old
 * name. Columns are matched by field name, so settings of a field the grid lacks are passed over.
 */
#include "kurs/components/grid/GridLayout.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include "platform/files/IniFile.h"
#include "platform/text/Cp1254.h"

using platform::files::IniFile;

namespace kurs::components {
namespace {

// Holds the values of the whole grid among the column sections; the load skips it in its column
// loop because no column has this field name.
const QString kSelfGrid = QStringLiteral("SELFGRID");

bool namesOldLayout(const QString& path)
{
    return path.endsWith(QLatin1String(".ini"));
}

// A size of 984 bytes is two records and passes, 1000 leaves 16 over and does not. An empty file
// passes too, as zero records.
bool isOldLayoutFile(const QString& path)
{
    const QFileInfo info(path);
    return info.isFile() && info.size() % kLegacyLayoutRecordSize == 0;
}

// The fallback serves twice: as text for a missing key, and as the result when the stored text is
// no colour.
TColor readColor(const IniFile& ini, const QString& section, const QString& key, TColor fallback)
{
    return stringToColor(ini.readString(section, key, colorToString(fallback))).value_or(fallback);
}

// The first byte is the length, the text follows in at most 50 bytes, so a field takes 51. The
// length is read unsigned and capped: a byte of 200 gives 50 characters, never a negative count or
// a read into the next field.
QString shortString(const char* p)
{
    const int len = qMin(int(static_cast<unsigned char>(p[0])), 50);
    return platform::text::fromCp1254(QByteArrayView(p + 1, len));
}

// One bit per style: 5 is bold and underlined (1 + 4).
void applyStyle(GridFont& font, unsigned char bits)
{
    font.bold = bits & 1;
    font.italic = bits & 2;
    font.underline = bits & 4;
    font.strikeout = bits & 8;
}

// The record's numbers need not be aligned for their type, so they are read through Qt's byte-wise
// conversion and not through a cast pointer.
template <typename T>
T le(const char* p)
{
    return qFromLittleEndian<T>(p);
}

} // namespace

// Only the last extension is replaced: "a/liste.ini" gives "a/liste.agr", and "liste" gives
// "liste.agr". A name that is nothing but an extension is kept whole, so ".ini" becomes
// ".ini.agr".
QString gridLayoutPath(const QString& path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString base = path;
    if (!suffix.isEmpty() && !info.fileName().startsWith(QLatin1Char('.') + suffix))
        base.chop(suffix.size() + 1);
    return base + QStringLiteral(".agr");
}

bool saveGridLayout(const QString& path, const GridLayoutState& grid)
{
    // Only a real old layout is removed: any other file of that name is not ours.
    if (namesOldLayout(path) && isOldLayoutFile(path))
        QFile::remove(path);
    IniFile ini(gridLayoutPath(path));
    for (int i = 0; i < grid.columns.size(); ++i) {
        const GridColumn& c = grid.columns[i];
        // Without a field name there is no section to write to. The column still counts in the
        // INDEX of those after it.
        if (c.fieldName.trimmed().isEmpty())
            continue;
        const QString& s = c.fieldName;
        // Emptied first, so that the section holds just the keys written below.
        ini.eraseSection(s);
        ini.writeInteger(s, QStringLiteral("INDEX"), i);
        ini.writeString(s, QStringLiteral("COLOR"), colorToString(c.color));
        ini.writeBool(s, QStringLiteral("VISIBLE"), c.visible);
        ini.writeInteger(s, QStringLiteral("WIDTH"), c.width);
        ini.writeString(s, QStringLiteral("FONT_NAME"), c.font.name);
        ini.writeString(s, QStringLiteral("FONT_COLOR"), colorToString(c.font.color));
        ini.writeInteger(s, QStringLiteral("FONT_SIZE"), c.font.size);
        ini.writeInteger(s, QStringLiteral("FONT_BOLD"), c.font.bold ? 1 : 0);
        ini.writeInteger(s, QStringLiteral("FONT_ITALIC"), c.font.italic ? 1 : 0);
        ini.writeInteger(s, QStringLiteral("FONT_UNDERLINE"), c.font.underline ? 1 : 0);
        ini.writeInteger(s, QStringLiteral("FONT_STRIKEOUT"), c.font.strikeout ? 1 : 0);
    }
    ini.eraseSection(kSelfGrid);
    ini.writeInteger(kSelfGrid, QStringLiteral("FIXEDCOLS"), grid.fixedCols);
    return ini.save();
}

std::optional<QList<GridColumn>> decodeLegacyLayout(const QByteArray& bytes)
{
    // Zero bytes pass this test and give an empty list, which is not the same as nothing.
    if (bytes.size() % kLegacyLayoutRecordSize != 0)
        return std::nullopt;
    QList<GridColumn> out;
    for (qsizetype at = 0; at < bytes.size(); at += kLegacyLayoutRecordSize) {
        const char* r = bytes.constData() + at;
        GridColumn c;
        c.titleFont.name = shortString(r + 0);
        c.titleFont.size = le<quint16>(r + 52);
        applyStyle(c.titleFont, static_cast<unsigned char>(r[54]));
        c.titleFont.color = le<qint32>(r + 56);
        c.titleColor = le<qint32>(r + 60);
        c.title = shortString(r + 64);
        // The record carries a font of its own, so the column must not fall back to the grid's.
        c.ownFont = true;
        c.font.name = shortString(r + 115);
        c.font.size = le<quint16>(r + 166);
        c.font.color = le<qint32>(r + 168);
        applyStyle(c.font, static_cast<unsigned char>(r[172]));
        c.color = le<qint32>(r + 176);
        c.width = le<qint32>(r + 180);
        c.visible = r[184] != 0;
        c.fieldName = shortString(r + 185);
        // Read unsigned and checked before the cast, so that a byte outside 0 to 2 never becomes
        // an enum value without a name.
        const int align = static_cast<unsigned char>(r[236]);
        c.alignment = align <= 2 ? GridAlignment(align) : GridAlignment::Left;
        const int button = static_cast<unsigned char>(r[237]);
        c.buttonStyle = button <= 2 ? GridButtonStyle(button) : GridButtonStyle::Auto;
        out.append(c);
    }
    return out;
}

bool loadGridLayout(const QString& path, GridLayoutState& grid)
{
    // Taken before the save below, which deletes the file this test looks at.
    const bool converted = namesOldLayout(path) && isOldLayoutFile(path);
    if (converted) {
        QFile old(path);
        if (old.open(QIODevice::ReadOnly)) {
            const std::optional<QList<GridColumn>> records = decodeLegacyLayout(old.readAll());
            // Closed before the save removes it, as Windows can refuse to delete an open file.
            old.close();
            if (records && records->size() == grid.columns.size())
                grid.columns = *records;
        }
        saveGridLayout(path, grid); // removes the old file and writes the new one
    }

    // After a conversion the answer is true even if the new file is not there.
    if (!QFileInfo(gridLayoutPath(path)).isFile())
        return converted;
    const IniFile ini(gridLayoutPath(path));
    const QStringList sections = ini.sections();
    for (int i = 0; i < sections.size(); ++i) {
        const QString& s = sections[i];
        if (s.isEmpty())
            continue;
        int at = -1;
        for (int k = 0; k < grid.columns.size(); ++k)
            if (grid.columns[k].fieldName == s) {
                at = k;
                break;
            }
        if (at < 0)
            continue;
        // A column was found, so the upper bound is at least 0. With five columns a stored 9
        // becomes 4; a missing INDEX takes the section's place in the file.
        const int index = qBound(0, ini.readInteger(s, QStringLiteral("INDEX"), i), int(grid.columns.size()) - 1);
        if (index != at) {
            grid.columns.move(at, index);
            // The move shifted the column, and the values below must go to its new place.
            at = index;
        }
        GridColumn& c = grid.columns[at];
        c.color = readColor(ini, s, QStringLiteral("COLOR"), colors::clWindow);
        c.visible = ini.readBool(s, QStringLiteral("VISIBLE"), true);
        // Unlike the colours and the font, a missing width leaves the column's present one.
        c.width = ini.readInteger(s, QStringLiteral("WIDTH"), c.width);
        c.ownFont = true;
        c.font.name = ini.readString(s, QStringLiteral("FONT_NAME"), QStringLiteral("MS Sans Serif"));
        // Text in the window colour would be invisible: a missing font colour is the text colour.
        c.font.color = readColor(ini, s, QStringLiteral("FONT_COLOR"), colors::clWindowText);
        c.font.size = ini.readInteger(s, QStringLiteral("FONT_SIZE"), 8);
        c.font.bold = ini.readInteger(s, QStringLiteral("FONT_BOLD"), 0) == 1;
        c.font.italic = ini.readInteger(s, QStringLiteral("FONT_ITALIC"), 0) == 1;
        c.font.underline = ini.readInteger(s, QStringLiteral("FONT_UNDERLINE"), 0) == 1;
        c.font.strikeout = ini.readInteger(s, QStringLiteral("FONT_STRIKEOUT"), 0) == 1;
    }
    if (ini.sectionExists(kSelfGrid))
        grid.fixedCols = qMax(0, ini.readInteger(kSelfGrid, QStringLiteral("FIXEDCOLS"), 0));
    return true;
}

} // namespace kurs::components
