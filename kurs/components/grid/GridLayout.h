#pragma once
// The per-grid layout file (".agr", an ini text with one section per column
// and "SELFGRID") and the one-time conversion of the old fixed-record layout
// file (".ini", 492-byte records). Works on a plain description of the grid's
// columns, so the rules need no window.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "kurs/components/paint/DelphiColor.h"

namespace kurs::components {

struct GridFont {
    QString name = QStringLiteral("MS Sans Serif");
    TColor color = colors::clWindowText;
    int size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeout = false;
};

enum class GridAlignment { Left = 0, Right = 1, Center = 2 };
enum class GridButtonStyle { Auto = 0, Ellipsis = 1, None = 2 };

struct GridColumn {
    QString fieldName;
    QString title;
    int width = 64;
    TColor color = colors::clWindow;
    bool visible = true;
    GridFont font;
    bool ownFont = false; // false: the column shows the grid's font
    GridFont titleFont;
    TColor titleColor = colors::clBtnFace;
    GridAlignment alignment = GridAlignment::Left;
    GridButtonStyle buttonStyle = GridButtonStyle::Auto;
};

struct GridLayoutState {
    QList<GridColumn> columns; // in display order
    int fixedCols = 0;
};

constexpr int kLegacyLayoutRecordSize = 492;

// The caller's path with its extension made ".agr".
QString gridLayoutPath(const QString& path);

// Stores the layout. A path ending in ".ini" names the old layout file, which
// is deleted first when it is one (its size a whole number of records).
bool saveGridLayout(const QString& path, const GridLayoutState& grid);

// Applies a saved layout. A path ending in ".ini" that names an old layout
// file is converted once: applied when it has one record per column, deleted
// either way, and the layout saved anew. Never throws; unreadable values
// fall back to their defaults. False when there was no layout to read (the
// grid stays as it is).
bool loadGridLayout(const QString& path, GridLayoutState& grid);

// The records of an old layout file; nothing when the size is not a whole
// number of records.
std::optional<QList<GridColumn>> decodeLegacyLayout(const QByteArray& bytes);

} // namespace kurs::components
