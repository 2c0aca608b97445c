#pragma once
// The rows of the property panel over the document: which rows the
// selection shows, the value each row shows, and what an edit in a row does
// to the page, the band or every selected item.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

#include "plandeks/LayoutDocument.h"

namespace plandeks {

// The editor a row opens, by the row's tag.
enum class RowEditor {
    Text = 100,
    YesNo = 200,
    Table = 300,
    Font = 400,
    Colour = 500,
    Field = 600,
    Alignment = 700,
    Orientation = 800,
};

inline constexpr int kPropertyPanelRows = 28;

struct PropertyPanelRow {
    int number; // 1 to 28: P1 to P28
    RowEditor editor;
    QString caption;
    QString startValue;
};

// The rows in order, P1 first.
const QList<PropertyPanelRow>& propertyPanelRows();
const PropertyPanelRow& propertyPanelRow(int number);

// Named rows the windows and the rules need.
namespace rows {
inline constexpr int kFirstBand = 1; // P1 to P7 switch the bands
inline constexpr int kLeftLine = 8;
inline constexpr int kRightLine = 9;
inline constexpr int kBottomLine = 10;
inline constexpr int kTopLine = 11;
inline constexpr int kLeft = 12;
inline constexpr int kRightMargin = 13;
inline constexpr int kBottomMargin = 14;
inline constexpr int kTop = 15;
inline constexpr int kWidth = 16;
inline constexpr int kHeight = 17;
inline constexpr int kTable = 18;
inline constexpr int kField = 19;
inline constexpr int kFont = 20;
inline constexpr int kColour = 21;
inline constexpr int kLineColour = 22;
inline constexpr int kLineWidth = 23;
inline constexpr int kText = 24;
inline constexpr int kWordWrap = 25;
inline constexpr int kAlignment = 26;
inline constexpr int kOrientation = 27;
inline constexpr int kKarakter = 28;
} // namespace rows

inline const QString kYes = QStringLiteral("Var");
inline const QString kNo = QStringLiteral("Yok");

// Millimetres as the property panel shows them: one decimal.
QString millimetreText(int pixels);
// The page's width or height: whole millimetres where they give these pixels.
QString sheetMillimetreText(int pixels);
// A number typed by the user, with "," or "." as the decimal separator.
std::optional<double> parseNumber(const QString& text);

class PropertyPanel {
  public:
    explicit PropertyPanel(LayoutDocument& document) : m_document(document) {}

    bool rowVisible(int row) const;
    QString value(int row) const;
    // The choices of the row's drop-down editor.
    QStringList choices(int row) const;

    // Why the text box's text cannot be applied to the row: "Hatalı değer
    // girdiniz." when a number was needed and the text is none, the size limit
    // for a length beyond it; empty when it can.
    QString refusalOf(int row, const QString& text) const;
    // The text box applied with Enter: false, and nothing changes, when refused.
    bool applyText(int row, const QString& text);
    // A choice of a drop-down editor (yes/no, table, field, alignment, orientation).
    void applyChoice(int row, const QString& choice);
    void applyColour(int row, const QColor& colour);
    // Why a font from the font dialog is refused: a size outside the range a page shows.
    static QString fontRefusal(const QFont& font);
    void applyFont(const QFont& font);
    // The colour the colour dialog of a row starts with.
    QColor colourDialogStart(int row) const;

    // Up and Down between visible rows; the text box reaches one row further down.
    int rowAbove(int row) const;
    int rowBelow(int row, bool fromTextBox) const;

  private:
    bool itemsSelected() const;
    const reportlayout::ItemRecord* shownItem() const;
    template <typename Change> void forSelectedItems(Change change);
    void applyYesNo(int row, bool yes);
    void applyTable(const QString& table);
    void applyField(const QString& entry);

    LayoutDocument& m_document;
};

} // namespace plandeks
