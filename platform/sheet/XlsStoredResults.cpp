/*
 * Reads the stored results of formulas, with the truth values and error cells, straight from the
 * records of an .xls workbook stream. readGlobals runs first and collects the worksheets, date
 * formats and cell formats; SheetReader then walks each worksheet from its stored offset and uses
 * them to tell dates from numbers. A text result comes in a later record than its formula, so the
 * reader carries one pending cell between records. Reads past the end raise SheetError, while
 * single results that cannot be read are listed by cell name.
 */
#include "platform/sheet/XlsStoredResults.h"

#include <optional>
#include <QSet>
#include <QtEndian>

#include "platform/sheet/DateFormatCodes.h"

namespace platform::sheet::detail {

namespace {

enum Record : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kBoundSheet = 0x0085,
    kXf = 0x00E0,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kArray = 0x0221,
    kTable = 0x0236,
    kFormat = 0x041E,
    kSharedFormula = 0x04BC,
    kBof = 0x0809,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint8 kWorksheet = 0;

[[noreturn]] void xlsDamaged()
{
    throw SheetError(QStringLiteral("Dosya bozuk: Excel sayfası okunamadı."));
}

// A view of bytes it does not own, read as little-endian values. Each read tests its range first
// and raises SheetError, so the parsing code can use fixed offsets without checking the record
// size itself.
struct Bytes {
    QByteArrayView data;

    quint8 u8(qsizetype at) const
    {
        if (at < 0 || at + 1 > data.size())
            xlsDamaged();
        return quint8(data[at]);
    }
    quint16 u16(qsizetype at) const
    {
        if (at < 0 || at + 2 > data.size())
            xlsDamaged();
        return qFromLittleEndian<quint16>(data.data() + at);
    }
    quint32 u32(qsizetype at) const
    {
        if (at < 0 || at + 4 > data.size())
            xlsDamaged();
        return qFromLittleEndian<quint32>(data.data() + at);
    }
    double f64(qsizetype at) const
    {
        if (at < 0 || at + 8 > data.size())
            xlsDamaged();
        return qFromLittleEndian<double>(data.data() + at);
    }
};

struct RecordView {
    quint16 type = 0;
    Bytes body;
    qsizetype next = 0; // where the following record starts
};

// A record is a type and a body size, two bytes each, then the body. At 100 with size 20 the body
// runs from 104 to 123 and the next record starts at 124.
RecordView recordAt(QByteArrayView stream, qsizetype at)
{
    const Bytes head{stream};
    RecordView r;
    r.type = head.u16(at);
    const quint16 size = head.u16(at + 2);
    if (at + 4 + size > stream.size())
        xlsDamaged();
    r.body = Bytes{stream.sliced(at + 4, size)};
    r.next = at + 4 + size;
    return r;
}

// Characters of an unicode string from `at`: one byte each (the low byte)
// or two, by the flags byte that came before them. Returns how many were
// read; the caller goes on in a CONTINUE record with its own flags byte.
qsizetype appendChars(QString& out, const Bytes& body, qsizetype at, bool wide, qsizetype wanted)
{
    const qsizetype width = wide ? 2 : 1;
    // Zero when `at` lies past the end. Only whole characters count: 7 bytes left hold 3 wide
    // ones.
    const qsizetype available = std::max<qsizetype>(0, (body.data.size() - at) / width);
    const qsizetype count = std::min(wanted, available);
    for (qsizetype i = 0; i < count; ++i)
        out += QChar(wide ? char16_t(body.u16(at + 2 * i)) : char16_t(body.u8(at + i)));
    return count;
}

// The text of an XLUnicodeString in one record (format codes, sheet names):
// its length in `lengthBytes` bytes, a flags byte, the characters.
QString recordString(const Bytes& body, qsizetype at, int lengthBytes)
{
    // The length counts characters, not bytes; bit 0 of the flags says whether each takes two
    // bytes.
    const qsizetype length = lengthBytes == 1 ? body.u8(at) : body.u16(at);
    const quint8 flags = body.u8(at + lengthBytes);
    QString text;
    appendChars(text, body, at + lengthBytes + 1, flags & 0x01, length);
    return text;
}

QString errorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    case 0x2A:
        return QStringLiteral("#N/A");
    default:
        return {};
    }
}

struct Globals {
    struct SheetEntry {
        QString name;
        quint32 offset = 0;
    };
    std::vector<SheetEntry> worksheets;
    QSet<int> dateFormats;      // custom format numbers that show dates
    std::vector<int> xfFormats; // number format of each cell format (XF), in order
    bool date1904 = false;

    bool isDate(int xf) const
    {
        if (xf < 0 || xf >= int(xfFormats.size()))
            return false;
        const int format = xfFormats[std::size_t(xf)];
        return isBuiltInDateFormat(format) || dateFormats.contains(format);
    }
};

// Gives nothing when the stream does not open with a BIFF8 BOF record. Once it does, the end
// record must come, or the file counts as damaged.
std::optional<Globals> readGlobals(QByteArrayView stream)
{
    RecordView r = recordAt(stream, 0);
    if (r.type != kBof || r.body.u16(0) != kBiff8)
        return std::nullopt;
    Globals globals;
    for (qsizetype at = r.next; at < stream.size();) {
        r = recordAt(stream, at);
        at = r.next;
        switch (r.type) {
        case kBoundSheet:
            if (r.body.u8(5) == kWorksheet)
                globals.worksheets.push_back({recordString(r.body, 6, 1), r.body.u32(0)});
            break;
        case kFormat:
            if (isDateFormatCode(recordString(r.body, 2, 2)))
                globals.dateFormats.insert(r.body.u16(0));
            break;
        case kXf:
            // Each XF record adds one entry, as cells refer to formats by position; leaving one
            // out would shift all those after it.
            globals.xfFormats.push_back(r.body.u16(2));
            break;
        case kDateMode:
            globals.date1904 = r.body.u16(0) == 1;
            break;
        case kEof:
            return globals;
        default:
            break;
        }
    }
    xlsDamaged();
}

// Walks one worksheet's records at a time. The state between records is m_pendingString, the place
// of a formula whose text is still to come; it is set by formula() and cleared by stringResult()
// or missingString().
class SheetReader {
  public:
    SheetReader(QByteArrayView stream, const Globals& globals) : m_stream(stream), m_globals(globals) {}

    StoredSheet read(const Globals::SheetEntry& entry)
    {
        m_sheet = StoredSheet{entry.name, {}, {}};
        RecordView r = recordAt(m_stream, entry.offset);
        if (r.type != kBof)
            xlsDamaged();
        int depth = 1; // charts inside a sheet bring their own BOF ... EOF
        for (qsizetype at = r.next; depth > 0;) {
            if (at >= m_stream.size())
                xlsDamaged();
            r = recordAt(m_stream, at);
            at = r.next;
            // Only records at depth 1 reach cellRecord, so those of an embedded chart neither add
            // cells nor end the wait for a text.
            if (r.type == kBof)
                ++depth;
            else if (r.type == kEof)
                --depth;
            else if (depth == 1)
                at = cellRecord(r, at);
        }
        // The sheet's end record does not pass through cellRecord, so a formula still waiting for
        // its text is reported here.
        missingString();
        return std::move(m_sheet);
    }

  private:
    // Handles one record; returns where reading goes on (after the
    // CONTINUE records a STRING record took).
    qsizetype cellRecord(const RecordView& r, qsizetype next)
    {
        switch (r.type) {
        case kFormula:
            missingString();
            formula(r.body);
            return next;
        case kString:
            if (m_pendingString)
                return stringResult(r.body, next);
            return next;
        case kSharedFormula:
        case kArray:
        case kTable:
            return next; // sit between a formula and its STRING record
        case kBoolErr:
            missingString();
            boolErr(r.body);
            return next;
        default:
            missingString();
            return next;
        }
    }

    void add(int row, int column, const Cell& value)
    {
        m_sheet.cells.push_back({row + 1, column + 1, value});
    }

    void unreadable(int row, int column)
    {
        m_sheet.unreadable << columnName(column + 1) + QString::number(row + 1);
    }

    void formula(const Bytes& body)
    {
        const int row = body.u16(0);
        const int column = body.u16(2);
        const int xf = body.u16(4);
        // The result fills bytes 6 to 13. 0xFFFF in the last two marks a result that is no number;
        // read as a double these bits would be NaN, so no ordinary number is mistaken for it.
        if (body.u16(12) != 0xFFFF) {
            const double number = body.f64(6);
            // The range ends with serial 2958465, which is 9999-12-31; numbers outside it stay
            // numbers. Files on the 1904 system count from 1904-01-01, which is serial 1462 here,
            // so stored day 0 becomes 1462.
            const bool isDate = m_globals.isDate(xf) && number >= 0 && number < 2958466;
            add(row, column,
                isDate ? Cell::fromDate(serialToDate(m_globals.date1904 ? number + 1462 : number))
                       : Cell::fromNumber(number));
            return;
        }
        switch (body.u8(6)) {
        case 0: // the text follows in a STRING record
            m_pendingString = std::make_pair(row, column);
            return;
        case 1:
            add(row, column, Cell::fromBoolean(body.u8(8) != 0));
            return;
        case 2:
            errorCell(row, column, body.u8(8));
            return;
        case 3:
            // An empty result is still added, so that it clears the cell when it is put into the
            // sheet.
            add(row, column, Cell{});
            return;
        default:
            unreadable(row, column);
            return;
        }
    }

    void boolErr(const Bytes& body)
    {
        const int row = body.u16(0);
        const int column = body.u16(2);
        // Byte 7 tells how to read byte 6: 0 means a truth value, anything else an error code.
        if (body.u8(7) == 0)
            add(row, column, Cell::fromBoolean(body.u8(6) != 0));
        else
            errorCell(row, column, body.u8(6));
    }

    void errorCell(int row, int column, quint8 code)
    {
        const QString text = errorText(code);
        if (text.isEmpty())
            unreadable(row, column);
        else
            add(row, column, Cell::fromText(text));
    }

    // The STRING record of the pending formula, its characters going on in
    // the CONTINUE records after it.
    qsizetype stringResult(const Bytes& body, qsizetype next)
    {
        // Copied out before the reset, which would destroy the pair.
        const auto [row, column] = *m_pendingString;
        m_pendingString.reset();
        const qsizetype length = body.u16(0);
        QString text;
        qsizetype read = appendChars(text, body, 3, body.u8(2) & 0x01, length);
        // Each CONTINUE record opens with its own flags byte, so the width may change midway. For
        // a length of 300 with 200 characters in the first record, 100 are still asked for here.
        while (read < length && next < m_stream.size()) {
            const RecordView more = recordAt(m_stream, next);
            if (more.type != kContinue)
                break;
            next = more.next;
            read += appendChars(text, more.body, 1, more.body.u8(0) & 0x01, length - read);
        }
        // A cut text is reported rather than stored short.
        if (read < length)
            unreadable(row, column);
        else
            add(row, column, text.isEmpty() ? Cell{} : Cell::fromText(text));
        return next;
    }

    // A text formula whose STRING record did not come.
    void missingString()
    {
        if (!m_pendingString)
            return;
        unreadable(m_pendingString->first, m_pendingString->second);
        m_pendingString.reset();
    }

    QByteArrayView m_stream;
    const Globals& m_globals;
    StoredSheet m_sheet;
    std::optional<std::pair<int, int>> m_pendingString;
};

} // namespace

std::vector<StoredSheet> readStoredResults(const QByteArray& workbookStream)
{
    const QByteArrayView stream(workbookStream);
    const std::optional<Globals> globals = readGlobals(stream);
    if (!globals)
        return {};
    std::vector<StoredSheet> sheets;
    // One reader serves all sheets, as read() starts by replacing the sheet it fills.
    SheetReader reader(stream, *globals);
    for (const Globals::SheetEntry& entry : globals->worksheets)
        sheets.push_back(reader.read(entry));
    return sheets;
}

} // namespace platform::sheet::detail
