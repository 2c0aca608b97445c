/*
 * Turns a report layout into a run of equal-sized records and back, and reports failures as one
 * error type with a Turkish message. One table of offsets serves page, band and item records
 * alike, so encoder and decoder must name the same offset for a field. Writing goes from
 * encodeLayout, which joins the single-record encoders' output, to an atomic file replacement.
 * Reading loads the whole file and lets decodeLayout check its length before slicing it. Values
 * are carried over without judging them; only lengths are checked here.
 */
#include "reportlayout/LayoutFile.h"

#include <QFile>

#include "platform/files/AtomicFile.h"

namespace reportlayout {

using platform::files::RecordReader;
using platform::files::RecordWriter;

namespace {

// Field offsets of a record; a field's meaning depends on the record kind.
constexpr int kBandFlags = 0;
constexpr int kParent = 8;
// A text field's size counts its length byte: 51 bytes hold at most 50 characters and fill 12 to
// 62, so the next field starts at 63.
constexpr int kDataTable = 12;
constexpr int kDataTableField = 51;
constexpr int kInfo = 63;
constexpr int kInfoField = 101;
constexpr int kKind = 164;
constexpr int kFontName = 168;
constexpr int kFontNameField = 51;
constexpr int kFontSize = 220;
constexpr int kFontColour = 224;
constexpr int kFontStyle = 228;
constexpr int kLeft = 232;
// In a page record the four integers from 232 on are margins; an item uses the first two as its
// position and leaves right and bottom at zero.
constexpr int kTop = 236;
constexpr int kRight = 240;
constexpr int kBottom = 244;
constexpr int kWidth = 248;
constexpr int kHeight = 252;
constexpr int kText = 256; // background picture path or caption
constexpr int kTextField = 251;
constexpr int kAlignment = 507;
// One byte with two meanings: landscape in a page record, word wrap in an item record.
constexpr int kLandscapeOrWrap = 508;
constexpr int kLineLeft = 509;
constexpr int kLineRight = 510;
constexpr int kLineTop = 511;
constexpr int kLineBottom = 512;
constexpr int kLineWidth = 516;
constexpr int kLineColour = 520;
constexpr int kColour = 524;
// The last field ends at byte 531; the rest of the 1592 bytes is written as zeros and ignored when
// read.
constexpr int kKarakter = 528;

// Byte and flag fields go into the finished record: RecordWriter writes only
// integers and short strings.
void putByte(QByteArray& record, int offset, quint8 value)
{
    record[offset] = static_cast<char>(value);
}

// Goes through quint8 because plain char may be signed: a stored 0xFF must come back as 255, not
// -1.
quint8 byteAt(QByteArrayView record, int offset)
{
    return static_cast<quint8>(record[offset]);
}

// Anything but zero counts as set, so a flag stored as 0x7F reads as true and is written back as
// 1.
bool flagAt(QByteArrayView record, int offset)
{
    return byteAt(record, offset) != 0;
}

void putLines(QByteArray& record, const FrameLines& lines)
{
    putByte(record, kLineLeft, lines.left);
    putByte(record, kLineRight, lines.right);
    putByte(record, kLineTop, lines.top);
    putByte(record, kLineBottom, lines.bottom);
}

// The braces fill FrameLines by position, so this order must follow the struct's members: left,
// right, top, bottom.
FrameLines linesAt(QByteArrayView record)
{
    return {flagAt(record, kLineLeft), flagAt(record, kLineRight), flagAt(record, kLineTop),
            flagAt(record, kLineBottom)};
}

// Guards the single-record decoders when they are called directly. No path is known here, so the
// message ends without one; decodeLayout passes only full slices and reports its own error with
// the path.
void requireRecord(QByteArrayView record)
{
    if (record.size() != kRecordSize)
        throw LayoutFileError(LayoutFileError::Reason::Invalid, QString());
}

QString messageFor(LayoutFileError::Reason reason, const QString& path)
{
    switch (reason) {
    case LayoutFileError::Reason::NotFound:
        return QStringLiteral("Rapor dosyası bulunamadı: %1").arg(path);
    case LayoutFileError::Reason::Unreadable:
        return QStringLiteral("Rapor dosyası okunamadı: %1").arg(path);
    case LayoutFileError::Reason::Unwritable:
        return QStringLiteral("Rapor dosyası yazılamadı: %1").arg(path);
    // Leaves the switch for the return below it, so the function returns a text whatever the
    // reason.
    case LayoutFileError::Reason::Invalid:
        break;
    }
    return QStringLiteral("Geçersiz rapor dosyası: %1").arg(path);
}

} // namespace

// The text goes to the base class for what(), while the reason is kept apart so that callers can
// tell the cases without comparing messages.
LayoutFileError::LayoutFileError(Reason reason, const QString& path)
    : RecordFileError(messageFor(reason, path)), m_reason(reason)
{
}

ItemPlace placeOfParent(qint32 parent)
{
    if (parent == kPageParent)
        return ItemPlace::Page;
    // Relies on SayfaBaslik being the first and SayfaAlti the last enumerator: their codes 2 and 8
    // bound the range, so 0 or 9 belongs nowhere.
    if (parent >= parentCodeOf(Band::SayfaBaslik) && parent <= parentCodeOf(Band::SayfaAlti))
        return ItemPlace::Band;
    return ItemPlace::Nowhere;
}

QByteArray encodePage(const PageRecord& page)
{
    RecordWriter w(kRecordSize);
    w.putShortString(kDataTable, kDataTableField, page.dataTable);
    w.putInt32(kLeft, page.leftMargin);
    w.putInt32(kTop, page.topMargin);
    w.putInt32(kRight, page.rightMargin);
    w.putInt32(kBottom, page.bottomMargin);
    w.putInt32(kWidth, page.width);
    w.putInt32(kHeight, page.height);
    w.putShortString(kText, kTextField, page.backgroundPicture);
    w.putInt32(kLineWidth, page.lineWidth);
    w.putInt32(kLineColour, page.lineColour);
    // The integers and texts must be in place first: the single bytes are set in this finished
    // array, not in the writer.
    QByteArray out = w.bytes();
    for (int i = 0; i < kBandCount; ++i)
        putByte(out, kBandFlags + i, page.bandPresent[static_cast<std::size_t>(i)]);
    putByte(out, kLandscapeOrWrap, page.landscape);
    putLines(out, page.frame);
    return out;
}

PageRecord decodePage(QByteArrayView record)
{
    requireRecord(record);
    const RecordReader r(record);
    PageRecord page;
    for (int i = 0; i < kBandCount; ++i)
        page.bandPresent[static_cast<std::size_t>(i)] = flagAt(record, kBandFlags + i);
    page.dataTable = r.shortString(kDataTable, kDataTableField);
    page.leftMargin = r.int32(kLeft);
    page.topMargin = r.int32(kTop);
    page.rightMargin = r.int32(kRight);
    page.bottomMargin = r.int32(kBottom);
    page.width = r.int32(kWidth);
    page.height = r.int32(kHeight);
    page.backgroundPicture = r.shortString(kText, kTextField);
    page.landscape = flagAt(record, kLandscapeOrWrap);
    page.frame = linesAt(record);
    page.lineWidth = r.int32(kLineWidth);
    page.lineColour = r.int32(kLineColour);
    return page;
}

// A band record holds neither its identity nor whether it is switched on: the first follows from
// its place in the file, the second from the flags in the page record.
QByteArray encodeBand(const BandRecord& band)
{
    RecordWriter w(kRecordSize);
    w.putShortString(kDataTable, kDataTableField, band.dataTable);
    w.putInt32(kHeight, band.height);
    w.putInt32(kLineWidth, band.lineWidth);
    w.putInt32(kLineColour, band.lineColour);
    w.putInt32(kColour, band.colour);
    QByteArray out = w.bytes();
    putLines(out, band.lines);
    return out;
}

BandRecord decodeBand(QByteArrayView record)
{
    requireRecord(record);
    const RecordReader r(record);
    BandRecord band;
    band.dataTable = r.shortString(kDataTable, kDataTableField);
    band.height = r.int32(kHeight);
    band.lines = linesAt(record);
    band.lineWidth = r.int32(kLineWidth);
    band.lineColour = r.int32(kLineColour);
    band.colour = r.int32(kColour);
    return band;
}

QByteArray encodeItem(const ItemRecord& item)
{
    RecordWriter w(kRecordSize);
    w.putInt32(kParent, item.parent);
    w.putShortString(kDataTable, kDataTableField, item.dataTable);
    w.putShortString(kInfo, kInfoField, item.info);
    w.putInt32(kKind, item.kind);
    w.putShortString(kFontName, kFontNameField, item.fontName);
    w.putInt32(kFontSize, item.fontSize);
    w.putInt32(kFontColour, item.fontColour);
    w.putInt32(kLeft, item.left);
    w.putInt32(kTop, item.top);
    w.putInt32(kWidth, item.width);
    w.putInt32(kHeight, item.height);
    w.putShortString(kText, kTextField, item.caption);
    w.putInt32(kLineWidth, item.lineWidth);
    w.putInt32(kLineColour, item.lineColour);
    w.putInt32(kColour, item.colour);
    w.putInt32(kKarakter, item.karakter);
    QByteArray out = w.bytes();
    putByte(out, kFontStyle, item.fontStyle);
    // Font style and alignment are stored as raw bytes, so a value outside the enums survives a
    // read and a write.
    putByte(out, kAlignment, item.alignment);
    putByte(out, kLandscapeOrWrap, item.wordWrap);
    putLines(out, item.lines);
    return out;
}

ItemRecord decodeItem(QByteArrayView record)
{
    requireRecord(record);
    const RecordReader r(record);
    ItemRecord item;
    item.parent = r.int32(kParent);
    item.dataTable = r.shortString(kDataTable, kDataTableField);
    item.info = r.shortString(kInfo, kInfoField);
    // The kind is not checked: an item of kind 7 is decoded like the others and keeps its number.
    item.kind = r.int32(kKind);
    item.fontName = r.shortString(kFontName, kFontNameField);
    item.fontSize = r.int32(kFontSize);
    item.fontColour = r.int32(kFontColour);
    item.fontStyle = byteAt(record, kFontStyle);
    item.left = r.int32(kLeft);
    item.top = r.int32(kTop);
    item.width = r.int32(kWidth);
    item.height = r.int32(kHeight);
    item.caption = r.shortString(kText, kTextField);
    item.alignment = byteAt(record, kAlignment);
    item.wordWrap = flagAt(record, kLandscapeOrWrap);
    item.lines = linesAt(record);
    item.lineWidth = r.int32(kLineWidth);
    item.lineColour = r.int32(kLineColour);
    item.colour = r.int32(kColour);
    item.karakter = r.int32(kKarakter);
    return item;
}

QByteArray encodeLayout(const ReportLayout& layout)
{
    QByteArray out = encodePage(layout.page);
    // Room for the whole file at once, so appending need not move the data: two items make 10
    // records, 15920 bytes.
    out.reserve(kRecordSize * (kLeadingRecords + layout.items.size()));
    // The array order is the file order and the bands' only identification, so it must match the
    // Band enum.
    for (const BandRecord& band : layout.bands)
        out += encodeBand(band);
    for (const ItemRecord& item : layout.items)
        out += encodeItem(item);
    return out;
}

ReportLayout decodeLayout(QByteArrayView bytes, const QString& path)
{
    // No signature to test: the length is all a reader can check.
    if (bytes.size() < qsizetype(kRecordSize) * kLeadingRecords || bytes.size() % kRecordSize != 0)
        throw LayoutFileError(LayoutFileError::Reason::Invalid, path);
    // Slices are views into the caller's bytes, not copies. sliced() demands a range inside the
    // data, which the length test above guarantees for each index used below.
    const auto record = [&](qsizetype index) { return bytes.sliced(index * kRecordSize, kRecordSize); };
    ReportLayout layout;
    layout.page = decodePage(record(0));
    for (int i = 0; i < kBandCount; ++i)
        layout.bands[static_cast<std::size_t>(i)] = decodeBand(record(1 + i));
    const qsizetype count = bytes.size() / kRecordSize;
    // The subtraction cannot go negative after the length test; a file of exactly eight records
    // gives an empty item list.
    layout.items.reserve(count - kLeadingRecords);
    for (qsizetype i = kLeadingRecords; i < count; ++i)
        layout.items.append(decodeItem(record(i)));
    return layout;
}

void writeLayout(const QString& path, const ReportLayout& layout)
{
    // The layout is encoded completely in memory before the file is touched.
    if (!platform::files::writeFileAtomically(path, encodeLayout(layout)))
        throw LayoutFileError(LayoutFileError::Reason::Unwritable, path);
}

ReportLayout readLayout(const QString& path)
{
    QFile f(path);
    // Asked before opening, because open() fails for a missing file as well and the two cases have
    // different messages.
    if (!f.exists())
        throw LayoutFileError(LayoutFileError::Reason::NotFound, path);
    if (!f.open(QIODevice::ReadOnly))
        throw LayoutFileError(LayoutFileError::Reason::Unreadable, path);
    const QByteArray bytes = f.readAll();
    // readAll() returns what it got even after an error. Without this test a read that broke off
    // on a record boundary could pass for a layout with fewer items.
    if (f.error() != QFileDevice::NoError)
        throw LayoutFileError(LayoutFileError::Reason::Unreadable, path);
    return decodeLayout(bytes, path);
}

} // namespace reportlayout
