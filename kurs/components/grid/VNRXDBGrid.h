#pragma once
// The data grid of the list and card forms: a table view over a data source
// with column objects (field, title, width, colour, font, visibility), frozen
// leading columns, a per-cell colour event, the per-grid layout file and two
// optional in-cell editors (a date edit for date columns, a check box for
// flag columns whose field tag is 123) that float over the current cell; a
// column with a pick list edits its cells through a drop-down of its lines.
#include <functional>
#include <memory>
#include <QCheckBox>
#include <QFont>
#include <QPointer>
#include <QStatusBar>
#include <QStringList>
#include <QTableView>

#include "kurs/components/edits/BekleyenGiris.h"
#include "kurs/components/edits/FieldDataLink.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/grid/GridLayout.h"
#include "kurs/components/paint/DelphiColor.h"
#include "platform/db/DataSource.h"

namespace platform::ui {
class DataSetModel;
}

namespace kurs::components {

// A layout font as the widgets' font (size 8 when none is set).
QFont toQFont(const GridFont& g);

class TVNRXDBGrid;
class TVNRXDBGridColumns;

// One column of the grid. Font and colour follow the grid until they are set.
class TVNRXDBGridColumn {
  public:
    QString FieldName() const { return m_state.fieldName; }
    void setFieldName(const QString& name);
    // The title; empty shows the field's display label.
    QString TitleCaption() const { return m_state.title; }
    void setTitleCaption(const QString& caption);
    GridFont TitleFont() const { return m_state.titleFont; }
    void setTitleFont(const GridFont& font);
    TColor TitleColor() const { return m_state.titleColor; }
    void setTitleColor(TColor color);
    int Width() const { return m_state.width; }
    void setWidth(int width);
    TColor Color() const { return m_state.color; }
    void setColor(TColor color);
    // The column's font, the grid's font while none was set.
    GridFont Font() const;
    void setFont(const GridFont& font);
    bool Visible() const { return m_state.visible; }
    void setVisible(bool visible);
    // The field's own alignment (numbers right) while none was set.
    GridAlignment Alignment() const { return m_state.alignment; }
    bool alignmentAssigned() const { return m_alignmentSet; }
    void setAlignment(GridAlignment alignment);
    GridButtonStyle ButtonStyle() const { return m_state.buttonStyle; }
    void setButtonStyle(GridButtonStyle style);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Lines the cell's editor offers in a drop-down (free text stays
    // allowed); empty: the plain editor. Not part of the layout file.
    QStringList PickList() const { return m_pickList; }
    void setPickList(const QStringList& lines) { m_pickList = lines; }

    // Position in the collection; setting it moves the column.
    int Index() const;
    void setIndex(int index);
    // The bound field, or null (no data source, closed, unknown name).
    platform::db::Field* Field() const;

    // The column as the layout file sees it (font resolved).
    GridColumn state() const;
    // Takes every property of a layout column.
    void assignState(const GridColumn& column);

  private:
    friend class TVNRXDBGridColumns;
    friend class TVNRXDBGrid;
    explicit TVNRXDBGridColumn(TVNRXDBGridColumns* owner) : m_owner(owner) {}
    void changed(bool structural);

    TVNRXDBGridColumns* m_owner;
    GridColumn m_state;
    bool m_fontSet = false;
    bool m_alignmentSet = false;
    bool m_readOnly = false;
    QStringList m_pickList;
};

// The columns of a grid, in display order.
class TVNRXDBGridColumns {
  public:
    explicit TVNRXDBGridColumns(TVNRXDBGrid* grid) : m_grid(grid) {}
    ~TVNRXDBGridColumns();
    TVNRXDBGridColumns(const TVNRXDBGridColumns&) = delete;
    TVNRXDBGridColumns& operator=(const TVNRXDBGridColumns&) = delete;

    TVNRXDBGrid* Grid() const { return m_grid; }
    int Count() const { return int(m_items.size()); }
    TVNRXDBGridColumn* Items(int index) const { return m_items.value(index); }
    TVNRXDBGridColumn* operator[](int index) const { return Items(index); }
    TVNRXDBGridColumn* Add();
    TVNRXDBGridColumn* Add(const QString& fieldName, const QString& title = {}, int width = -1);
    void Delete(int index);
    void Clear();
    void Move(int from, int to);
    int IndexOf(const TVNRXDBGridColumn* column) const { return int(m_items.indexOf(column)); }
    // The first column bound to that field name (exact), or null.
    TVNRXDBGridColumn* ColumnByField(const QString& fieldName) const;
    // Copies another grid's columns.
    void Assign(const TVNRXDBGridColumns& other);

    // Changes made between these calls reach the view once, at the end.
    void BeginUpdate() { ++m_updating; }
    void EndUpdate();
    bool isUpdating() const { return m_updating > 0; }

    // Columns made from the data set's fields because none were defined.
    bool isDefault() const { return m_default; }

  private:
    friend class TVNRXDBGridColumn;
    friend class TVNRXDBGrid;
    void changed(bool structural);

    TVNRXDBGrid* m_grid;
    QList<TVNRXDBGridColumn*> m_items;
    int m_updating = 0;
    bool m_pendingStructural = false;
    bool m_pendingLook = false;
    bool m_default = false;
};

// What the cell-colour event may change for one cell. The row is the
// display row being painted; value() reads that row, not the current one.
struct TGridCellParams {
    platform::db::Field* Field = nullptr;
    int Row = -1;
    QFont Font;
    TColor FontColor = colors::clWindowText;
    TColor Background = colors::clWindow;
    bool Highlight = false;

    QVariant value(const QString& fieldName) const;
    QString displayText(const QString& fieldName) const;

  private:
    friend class TVNRXDBGridDelegate;
    platform::db::AbstractDataSet* m_dataSet = nullptr;
};

class TVnDGDateEdit;
class TVnDGCheckBox;

class TVNRXDBGrid : public QTableView, public BekleyenGiris {
    Q_OBJECT
    Q_PROPERTY(QString About READ About)
    Q_PROPERTY(bool KeyVK_END READ KeyVK_END WRITE setKeyVK_END)
    Q_PROPERTY(bool Azerice READ Azerice WRITE setAzerice)
    Q_PROPERTY(int FixedCols READ FixedCols WRITE setFixedCols)
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE setReadOnly)
    Q_PROPERTY(bool TitleButtons READ TitleButtons WRITE setTitleButtons)
    // The columns as the data-layer routines see them: they sit below this
    // library and reach the grid through the meta-object system only.
    Q_PROPERTY(QStringList ColumnFieldNames READ ColumnFieldNames)
    Q_PROPERTY(QStringList ColumnTitles READ ColumnTitles)

  public:
    using GetCellParamsEvent = std::function<void(TVNRXDBGrid& sender, TGridCellParams& params)>;

    Q_INVOKABLE explicit TVNRXDBGrid(QWidget* parent = nullptr);
    ~TVNRXDBGrid() override;

    QString About() const { return QStringLiteral("s1.09"); }
    QStatusBar* StatusBar() const { return m_statusBar; }
    void setStatusBar(QStatusBar* bar) { m_statusBar = bar; }
    bool KeyVK_END() const { return m_keyEnd; }
    void setKeyVK_END(bool on) { m_keyEnd = on; }
    TVnDGDateEdit* Cont_DateEdit() const;
    void setCont_DateEdit(TVnDGDateEdit* edit);
    TVnDGCheckBox* Cont_CheckBox() const;
    void setCont_CheckBox(TVnDGCheckBox* box);
    bool Azerice() const { return m_azerice; }
    void setAzerice(bool on) { m_azerice = on; }

    platform::db::DataSource* DataSource() const;
    void setDataSource(platform::db::DataSource* source);
    platform::db::AbstractDataSet* dataSet() const;
    platform::ui::DataSetModel* dataModel() const { return m_model; }

    TVNRXDBGridColumns& Columns() { return m_columns; }
    const TVNRXDBGridColumns& Columns() const { return m_columns; }

    // Leading visible columns that stay while the grid scrolls sideways.
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int count);
    bool ReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    // Whole rows selected; several rows picked with Ctrl and the mouse.
    bool RowSelect() const { return m_rowSelect; }
    void setRowSelect(bool on);
    bool MultiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool on);
    // Titles act as buttons (OnTitleBtnClick).
    bool TitleButtons() const { return m_titleButtons; }
    void setTitleButtons(bool on);

    // The column of the current cell (collection index, -1 without one) and its field.
    int SelectedIndex() const;
    void setSelectedIndex(int columnIndex);
    platform::db::Field* SelectedField() const;
    // Picked rows of a multi-select grid: display rows in the data set's order.
    QList<int> SelectedRows() const;
    void SelectAll();

    GetCellParamsEvent OnGetCellParams;

    // Field name and shown title (the field's display label when the column
    // has none) of every column, in collection order.
    QStringList ColumnFieldNames() const;
    QStringList ColumnTitles() const;
    Q_INVOKABLE void setColumnVisible(int columnIndex, bool visible);
    Q_INVOKABLE bool columnVisible(int columnIndex) const
    {
        const TVNRXDBGridColumn* c = m_columns.Items(columnIndex);
        return c && c->Visible();
    }
    Q_INVOKABLE void setColumnTitle(int columnIndex, const QString& title)
    {
        if (TVNRXDBGridColumn* c = m_columns.Items(columnIndex))
            c->setTitleCaption(title);
    }
    Q_INVOKABLE void deleteColumn(int columnIndex)
    {
        if (columnIndex >= 0 && columnIndex < m_columns.Count())
            m_columns.Delete(columnIndex);
    }
    // The data set the grid shows (null without one).
    Q_INVOKABLE QObject* gridDataSet() const;
    // Shows what the source grid shows: its data source, a copy of its
    // columns, its cell-colour event; a title click here is passed on as the
    // source's title click.
    Q_INVOKABLE void assignView(QObject* source);

    void SaveGridLayout(const QString& path);
    void LoadGridLayout(const QString& path);
    GridLayoutState layoutState() const;
    void applyLayoutState(const GridLayoutState& state);

    // The column shown in a view column, and back (-1 when not shown).
    int columnOfViewColumn(int viewColumn) const;
    int viewColumnOf(int columnIndex) const;
    // The overlay that shows the frozen columns (hidden without any).
    QTableView* frozenView() const { return m_frozen; }

    // The open cell editor writes its text into the field (as when the focus
    // leaves it) and closes; given up, it closes without writing.
    void bekleyeniYaz() override;
    void bekleyendenVazgec() override;

  signals:
    void OnCustomize();
    void OnTitleBtnClick(int columnIndex);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // A date cell is edited in the date editor whichever way its editing
    // starts (a double click, Tab from the cell before, a typed key).
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;

  private:
    friend class TVNRXDBGridColumns;
    friend class TVNRXDBGridDelegate;
    friend class TVnDGDateEdit;
    friend class TVnDGCheckBox;

    void columnsChanged(bool structural);
    void rebuildDefaultColumns();
    void applyColumnsToView();
    void applyWidths();
    void syncFromDataSet(int row);
    // How the row the data set moves to becomes current.
    QItemSelectionModel::SelectionFlags dataSetMoveFlags() const;
    void updateFrozen();
    void placeFrozen();
    void updateEditors();
    void hideEditorsLeaving(const QModelIndex& previous);
    bool servesDate(const platform::db::Field* field) const;
    bool servesCheck(const platform::db::Field* field) const;
    void placeEditor(QWidget* editor, const QModelIndex& index, const TVNRXDBGridColumn* column);
    void closeCellEditor(bool write);
    // The current cell is left only when the open editor's text can be read:
    // a date or time half typed or impossible keeps the cell, its editor and
    // the text, and is told there.
    void secimKapisiniKur();
    bool hucredenCikilabilir();
    bool hucreTutuluyor() const;
    int defaultWidth(const platform::db::Field* field) const;
    GridFont gridFont() const;

    platform::ui::DataSetModel* m_model;
    TVNRXDBGridColumns m_columns;
    QList<int> m_viewToColumn;
    QStringList m_modelNames; // the names last given to the model
    QTableView* m_frozen = nullptr;
    QPointer<QStatusBar> m_statusBar;
    QPointer<TVnDGDateEdit> m_dateEdit;
    QPointer<TVnDGCheckBox> m_checkBox;
    QPointer<QWidget> m_yaziHucresi; // the open editor of a cell whose text is read whole
    QString m_keepField; // the current column's field across a model reset
    int m_fixedCols = 0;
    bool m_keyEnd = true;
    bool m_azerice = false;
    bool m_readOnly = false;
    bool m_rowSelect = false;
    bool m_multiSelect = false;
    bool m_titleButtons = false;
    bool m_syncing = false;
    bool m_applying = false;

    friend class TVNRXDBGridColumn;
};

// Date edit that serves the date columns of a grid (see the grid's
// Cont_DateEdit): bound to the grid's data source and the current column's
// field while it stands over a cell. A null date shows blank.
class TVnDGDateEdit : public TVnDateEdit, public BekleyenGiris {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
  public:
    explicit TVnDGDateEdit(QWidget* parent = nullptr);

    TVNRXDBGrid* DBGrid() const { return m_grid; }
    void setDBGrid(TVNRXDBGrid* grid) { m_grid = grid; }
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    platform::db::Field* Field() const { return m_link.field(); }
    FieldDataLink& dataLink() { return m_link; }
    // The date shown; invalid for a blank edit.
    QDate value() const { return tarih(); }
    void bekleyeniYaz() override;
    void bekleyendenVazgec() override { yazidanVazgec(); }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool duzenlemeyeBasla() override;

  private:
    void showField();
    void writeField();
    void backToGrid(int key);

    QPointer<TVNRXDBGrid> m_grid;
    FieldDataLink m_link;
    bool m_showing = false;
};

// Check box that serves the flag columns of a grid (see Cont_CheckBox):
// writes "1" when checked and "0" when unchecked. Caption2 "a;b" shows "a"
// while checked and "b" while unchecked.
class TVnDGCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
    Q_PROPERTY(QString Caption2 READ Caption2 WRITE setCaption2)
  public:
    explicit TVnDGCheckBox(QWidget* parent = nullptr);

    TVNRXDBGrid* DBGrid() const { return m_grid; }
    void setDBGrid(TVNRXDBGrid* grid) { m_grid = grid; }
    QString DataField() const { return m_link.fieldName(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    platform::db::DataSource* DataSource() const { return m_link.dataSource(); }
    void setDataSource(platform::db::DataSource* source) { m_link.setDataSource(source); }
    platform::db::Field* Field() const { return m_link.field(); }
    QString Caption2() const { return m_caption2; }
    void setCaption2(const QString& text) { m_caption2 = text; }
    QString ValueChecked() const { return m_valueChecked; }
    QString ValueUnchecked() const { return m_valueUnchecked; }

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void nextCheckState() override;

  private:
    void showField();
    void backToGrid(int key);

    QPointer<TVNRXDBGrid> m_grid;
    FieldDataLink m_link;
    QString m_caption2;
    QString m_valueChecked = QStringLiteral("1");
    QString m_valueUnchecked = QStringLiteral("0");
    bool m_showing = false;
};

} // namespace kurs::components
