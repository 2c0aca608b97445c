/*
 * Fills three lists that depend on one another: the current group decides the tables, and group
 * and table together decide the fields. Beside each grid a list of keys and captions is kept in
 * the same order, so a row number leads back to its key. In field mode the group and table grids
 * are hidden but still filled, because the preset rows in them select the fields to list. The
 * result is stored only when the dialog is accepted, either from the current rows or as an empty
 * one that clears the binding.
 */
#include "kurs/reports/designer/properties/DatabaseEditorF.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/reports/designer/properties/DesignerDialogs.h"
#include "platform/text/TurkishCase.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {
namespace {

// Cells cannot be edited, so a double click is free to confirm the choice. The grid has no parent
// yet; it gets one when its layout becomes part of the dialog's.
QTableWidget* grid(const char* name, const QStringList& columns)
{
    auto* g = new QTableWidget(0, int(columns.size()));
    g->setObjectName(QLatin1String(name));
    g->setHorizontalHeaderLabels(columns);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Row i always shows list[i], which currentKey and AramaChange rely on, so the grid must not be
// sorted or filtered by itself. With a key column the key stands in column 0 and the caption in 1;
// without it the caption moves to column 0. A negative current row leaves the grid's current cell
// alone.
void fill(QTableWidget* g, const std::vector<KeyCaption>& list, bool keyColumn, int current)
{
    g->setRowCount(int(list.size()));
    for (int i = 0; i < int(list.size()); ++i) {
        int column = 0;
        if (keyColumn)
            g->setItem(i, column++, new QTableWidgetItem(list[size_t(i)].key));
        g->setItem(i, column, new QTableWidgetItem(list[size_t(i)].caption));
    }
    if (current >= 0)
        g->setCurrentCell(current, 0);
}

} // namespace

// The catalogue is kept by reference and read again whenever a group or table changes, so it has
// to outlive the dialog.
TDatabaseEditorF::TDatabaseEditorF(const std::vector<CatalogueEntry>& catalogue, ChooserMode mode,
                                   const ChooserResult& preset, QWidget* parent)
    : BaseDialog(parent), m_catalogue(catalogue), m_mode(mode)
{
    auto* header = prepareDesignerDialog(this, "DatabaseEditorF", QStringLiteral("Database Editoru"));
    GrupGrid = grid("GrupGrid", {QStringLiteral("Grup")});
    TabloGrid = grid("TabloGrid", {QStringLiteral("Tablo")});
    AlanGrid = grid("AlanGrid", {QStringLiteral("Alan"), QStringLiteral("Aciklama")});
    AlanGrid->setColumnWidth(0, 120);
    AlanGrid->setColumnWidth(1, 263);
    EdtArama = new QLineEdit;
    EdtArama->setObjectName(QStringLiteral("EdtArama"));
    BtnTemizle = new QPushButton(QStringLiteral("Database Bilgilerini &Temizle"));
    BtnTemizle->setObjectName(QStringLiteral("BtnTemizle"));
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgec"));
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"));
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    // Only the cancel button gets a fixed result. The other two go through their own methods,
    // which must store m_result before the dialog closes.
    setButtonResult(BtnVazgec, platform::ui::mrCancel);
    setCancelButton(BtnVazgec);

    auto* grids = new QHBoxLayout;
    grids->addWidget(GrupGrid);
    grids->addWidget(TabloGrid);
    grids->addWidget(AlanGrid);
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Arama")));
    search->addWidget(EdtArama, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnTemizle);
    buttons->addStretch();
    buttons->addWidget(BtnVazgec);
    buttons->addWidget(BtnTamam);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addLayout(grids, 1);
    layout->addLayout(search);
    layout->addLayout(buttons);

    if (mode == ChooserMode::Table) {
        AlanGrid->hide();
        resize(537, 420);
    } else {
        GrupGrid->hide();
        TabloGrid->hide();
        // Adds what the layout's own left margin lacks to 10 pixels: with a margin of 9 the row of
        // grids is moved in by 1.
        grids->setContentsMargins(10 - layout->contentsMargins().left(), 0, 0, 0);
        AlanGrid->setFixedWidth(420);
        resize(440, 420);
    }

    // The order matters, since each list is built from the current row of the one before. The
    // signals are connected only afterwards, so the preset rows are not overwritten by the
    // handlers below.
    fillGroups(preset.group);
    fillTables(preset.table);
    if (mode == ChooserMode::Field)
        fillFields(preset.field);

    connect(GrupGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (m_filling)
            return;
        // Filling the tables holds back the table grid's own handler, so the fields have to be
        // refilled here as well, or they would still belong to the previous group.
        fillTables({});
        if (m_mode == ChooserMode::Field)
            fillFields({});
    });
    connect(TabloGrid, &QTableWidget::currentCellChanged, this, [this] {
        if (!m_filling && m_mode == ChooserMode::Field)
            fillFields({});
    });
    connect(TabloGrid, &QTableWidget::cellDoubleClicked, this, &TDatabaseEditorF::TamamClick);
    connect(AlanGrid, &QTableWidget::cellDoubleClicked, this, &TDatabaseEditorF::TamamClick);
    connect(BtnTamam, &QPushButton::clicked, this, &TDatabaseEditorF::TamamClick);
    connect(BtnTemizle, &QPushButton::clicked, this, &TDatabaseEditorF::TemizleClick);
    // textEdited comes only from the user's typing, not from text set by the program. Return in
    // the search box accepts the row the search has reached.
    connect(EdtArama, &QLineEdit::textEdited, this, &TDatabaseEditorF::AramaChange);
    connect(EdtArama, &QLineEdit::returnPressed, this, &TDatabaseEditorF::TamamClick);

    if (mode == ChooserMode::Field)
        AlanGrid->setFocus();
    else
        TabloGrid->setFocus();
}

// The flag is raised while the grid is filled, because changing rows and the current cell emits
// currentCellChanged. It is simply lowered at the end, so these fill methods may follow one
// another but must not be nested.
void TDatabaseEditorF::fillGroups(const QString& preset)
{
    m_filling = true;
    m_groups = catalogueGroups(m_catalogue);
    fill(GrupGrid, m_groups, false, indexOfKey(m_groups, preset));
    m_filling = false;
}

// Needs the group grid to be settled first, as it reads the group's key from there. An empty
// preset is looked up like any other key.
void TDatabaseEditorF::fillTables(const QString& preset)
{
    m_filling = true;
    m_tables = catalogueTables(m_catalogue, currentKey(GrupGrid, m_groups));
    fill(TabloGrid, m_tables, false, indexOfKey(m_tables, preset));
    m_filling = false;
}

void TDatabaseEditorF::fillFields(const QString& preset)
{
    m_filling = true;
    m_fields = catalogueFields(m_catalogue, currentKey(GrupGrid, m_groups), currentKey(TabloGrid, m_tables));
    fill(AlanGrid, m_fields, true, indexOfKey(m_fields, preset));
    m_filling = false;
}

// Without a current row, or with one beyond the list, the key is an empty string.
QString TDatabaseEditorF::currentKey(QTableWidget* g, const std::vector<KeyCaption>& list) const
{
    const int row = g->currentRow();
    return row >= 0 && row < int(list.size()) ? list[size_t(row)].key : QString();
}

// Missing rows are not refused: they are returned as empty keys with an accepted result. In table
// mode the field is always empty, as no field list was filled.
void TDatabaseEditorF::TamamClick()
{
    m_result.group = currentKey(GrupGrid, m_groups);
    m_result.table = currentKey(TabloGrid, m_tables);
    m_result.field = m_mode == ChooserMode::Field ? currentKey(AlanGrid, m_fields) : QString();
    setModalResult(platform::ui::mrOk);
}

// The empty result is sent with mrOk, so that the caller applies it; cancelling would leave the
// old binding in place.
void TDatabaseEditorF::TemizleClick()
{
    m_result = {};
    setModalResult(platform::ui::mrOk);
}

void TDatabaseEditorF::AramaChange(const QString& text)
{
    // Every caption begins with an empty text, so clearing the box would otherwise jump to the
    // first row.
    if (text.isEmpty())
        return;
    // The visible list is searched: the fields, or the group's tables when
    // only a table is being chosen.
    const bool tables = m_mode == ChooserMode::Table;
    const std::vector<KeyCaption>& list = tables ? m_tables : m_fields;
    QTableWidget* grid = tables ? TabloGrid : AlanGrid;
    // Both sides are put into Turkish capitals before comparing, so "öğr" finds "Öğrenci".
    const QString wanted = platform::text::turkishUpper(text);
    for (size_t i = 0; i < list.size(); ++i)
        if (platform::text::turkishUpper(list[i].caption).startsWith(wanted)) {
            // The first match in list order becomes current and the search ends; without a match
            // the current row stays where it was.
            grid->setCurrentCell(int(i), 0);
            return;
        }
}

} // namespace kurs::reports::designer
