#pragma once
// The report layout file (".rap"): headerless 1592-byte records, little-endian,
// code page 1254 short strings. Record 1 is the page, records 2 to 8 the seven
// bands in fixed order, every further record one item. Lengths and positions are
// pixels at 96 dots per inch (LayoutUnits.h).
#include <array>
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include "platform/files/RecordCodec.h"

namespace reportlayout {

inline constexpr int kRecordSize = 1592;
inline constexpr int kBandCount = 7;
// The page and the seven bands: a layout is never shorter.
inline constexpr int kLeadingRecords = 1 + kBandCount;

// The bands in file order; an item's parent code is the band's index + 2.
enum class Band { SayfaBaslik, Baslik, DetayBaslik, Detay, AltDetay, Ozet, SayfaAlti };

inline constexpr qint32 kPageParent = 1;
inline constexpr qint32 parentCodeOf(Band band)
{
    return static_cast<qint32>(band) + 2;
}
// Where an item with this parent code belongs: the page, a band, or nowhere
// (a code outside 1 to 8: listed by the designer, never shown or printed).
enum class ItemPlace { Page, Band, Nowhere };
ItemPlace placeOfParent(qint32 parent);
// The band of a parent code 2 to 8; only meaningful when placeOfParent is Band.
inline constexpr Band bandOfParent(qint32 parent)
{
    return static_cast<Band>(parent - 2);
}

// The system colour of window text, the default font colour.
inline constexpr qint32 kWindowTextColour = static_cast<qint32>(0x80000008u);

enum FontStyleBit : quint8 { Bold = 1, Italic = 2, Underline = 4, StrikeOut = 8 };
enum class Alignment : quint8 { Left = 0, Right = 1, Centre = 2 };
enum ItemKind : qint32 { FixedText = 1, DataField = 2 };

struct FrameLines {
    bool left = false;
    bool right = false;
    bool top = false;
    bool bottom = false;
    bool operator==(const FrameLines&) const = default;
};

struct PageRecord {
    std::array<bool, kBandCount> bandPresent{};
    QString dataTable;
    qint32 leftMargin = 38; // 10 mm
    qint32 topMargin = 38;
    qint32 rightMargin = 38;
    qint32 bottomMargin = 38;
    qint32 width = 794; // A4
    qint32 height = 1123;
    QString backgroundPicture;
    bool landscape = false;
    FrameLines frame;
    qint32 lineWidth = 0;
    qint32 lineColour = 0;
    bool operator==(const PageRecord&) const = default;
};

struct BandRecord {
    QString dataTable; // only the AltDetay band's is used
    qint32 height = 1; // a band switched off
    FrameLines lines;
    qint32 lineWidth = 0;
    qint32 lineColour = 0;
    qint32 colour = 0;
    bool operator==(const BandRecord&) const = default;
};

struct ItemRecord {
    qint32 parent = kPageParent; // 1 the page, 2 to 8 a band, anything else no band
    QString dataTable;           // InfoGroup
    QString info;                // "FIELD-Caption"
    qint32 kind = FixedText;     // kept as read: unknown kinds are skipped by printers
    QString fontName = QStringLiteral("Arial");
    qint32 fontSize = 12;
    qint32 fontColour = kWindowTextColour;
    quint8 fontStyle = 0;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 100;
    qint32 height = 17;
    QString caption;
    quint8 alignment = 0; // Alignment, kept as read
    bool wordWrap = false;
    FrameLines lines;
    qint32 lineWidth = 1;
    qint32 lineColour = 0;
    qint32 colour = 0x00FFFFFF;
    qint32 karakter = -1; // n > 0 prints only the n-th character of the value
    bool operator==(const ItemRecord&) const = default;
};

struct ReportLayout {
    PageRecord page;
    std::array<BandRecord, kBandCount> bands{};
    QList<ItemRecord> items;
    bool operator==(const ReportLayout&) const = default;

    const BandRecord& band(Band b) const { return bands[static_cast<std::size_t>(b)]; }
    BandRecord& band(Band b) { return bands[static_cast<std::size_t>(b)]; }
};

// A layout file that cannot be found, read, written or understood.
class LayoutFileError : public platform::files::RecordFileError {
  public:
    enum class Reason { NotFound, Unreadable, Unwritable, Invalid };
    LayoutFileError(Reason reason, const QString& path);
    Reason reason() const { return m_reason; }

  private:
    Reason m_reason;
};

QByteArray encodePage(const PageRecord& page);
QByteArray encodeBand(const BandRecord& band);
QByteArray encodeItem(const ItemRecord& item);
// Each takes exactly one record of kRecordSize bytes.
PageRecord decodePage(QByteArrayView record);
BandRecord decodeBand(QByteArrayView record);
ItemRecord decodeItem(QByteArrayView record);

QByteArray encodeLayout(const ReportLayout& layout);
// Fewer than eight records, or a cut last record: LayoutFileError Invalid.
ReportLayout decodeLayout(QByteArrayView bytes, const QString& path = {});

// Replaces the file in one step: a failed write leaves the old file whole.
void writeLayout(const QString& path, const ReportLayout& layout);
ReportLayout readLayout(const QString& path);

} // namespace reportlayout
