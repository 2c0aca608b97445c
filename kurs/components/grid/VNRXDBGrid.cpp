#include "kurs/components/grid/VNRXDBGrid.h"

#include <algorithm>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/db/SilentAbort.h"
#include "platform/ui/DataSetModel.h"

using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace kurs::components {

namespace {

// A model column list that no field matches: the model shows nothing
// instead of falling back to every field.
const QString kNoColumns = QStringLiteral("<>");

bool isPrintableKey(const QKeyEvent* event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return false;
    const QString text = event->text();
    return text.size() == 1 && text.at(0).isPrint();
}

bool canTakeFocus(const QWidget* w)
{
    return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus;
}

void sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
}

} // namespace

// ---- column ----

void TVNRXDBGridColumn::changed(bool structural)
{
    if (m_owner)
        m_owner->changed(structural);
}

void TVNRXDBGridColumn::setFieldName(const QString& name)
{
    if (name == m_state.fieldName)
        return;
    m_state.fieldName = name;
    changed(true);
}

void TVNRXDBGridColumn::setTitleCaption(const QString& caption)
{
    m_state.title = caption;
    changed(false);
}

void TVNRXDBGridColumn::setTitleFont(const GridFont& font)
{
    m_state.titleFont = font;
    changed(false);
}

void TVNRXDBGridColumn::setTitleColor(TColor color)
{
    m_state.titleColor = color;
    changed(false);
}

void TVNRXDBGridColumn::setWidth(int width)
{
    if (width == m_state.width)
        return;
    m_state.width = width;
    changed(false);
}

void TVNRXDBGridColumn::setColor(TColor color)
{
    m_state.color = color;
    changed(false);
}

GridFont TVNRXDBGridColumn::Font() const
{
    if (m_fontSet || !m_owner || !m_owner->Grid())
        return m_state.font;
    return m_owner->Grid()->gridFont();
}

void TVNRXDBGridColumn::setFont(const GridFont& font)
{
    m_state.font = font;
    m_fontSet = true;
    changed(false);
}

void TVNRXDBGridColumn::setVisible(bool visible)
{
    if (visible == m_state.visible)
        return;
    m_state.visible = visible;
    changed(true);
}

void TVNRXDBGridColumn::setAlignment(GridAlignment alignment)
{
    m_state.alignment = alignment;
    m_alignmentSet = true;
    changed(false);
}

void TVNRXDBGridColumn::setButtonStyle(GridButtonStyle style)
{
    m_state.buttonStyle = style;
    changed(false);
}

void TVNRXDBGridColumn::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    changed(false);
}

int TVNRXDBGridColumn::Index() const
{
    return m_owner ? m_owner->IndexOf(this) : -1;
}

void TVNRXDBGridColumn::setIndex(int index)
{
    if (m_owner)
        m_owner->Move(Index(), index);
}

platform::db::Field* TVNRXDBGridColumn::Field() const
{
    const TVNRXDBGrid* grid = m_owner ? m_owner->Grid() : nullptr;
    AbstractDataSet* ds = grid ? grid->dataSet() : nullptr;
    if (!ds || !ds->isActive() || m_state.fieldName.trimmed().isEmpty())
        return nullptr;
    return ds->findField(m_state.fieldName);
}

GridColumn TVNRXDBGridColumn::state() const
{
    GridColumn c = m_state;
    c.font = Font();
    c.ownFont = m_fontSet;
    return c;
}

void TVNRXDBGridColumn::assignState(const GridColumn& column)
{
    const bool structural = column.fieldName != m_state.fieldName || column.visible != m_state.visible;
    // A layout file carries no alignment: only an old layout's record that
    // names another one fixes it; otherwise the field's own stays.
    if (column.alignment != m_state.alignment)
        m_alignmentSet = true;
    m_state = column;
    m_fontSet = column.ownFont;
    changed(structural);
}

// ---- column collection ----

TVNRXDBGridColumns::~TVNRXDBGridColumns()
{
    qDeleteAll(m_items);
}

TVNRXDBGridColumn* TVNRXDBGridColumns::Add()
{
    // The first column a form defines replaces the columns made from the fields.
    if (m_default) {
        qDeleteAll(m_items);
        m_items.clear();
        m_default = false;
    }
    auto* c = new TVNRXDBGridColumn(this);
    m_items.append(c);
    changed(true);
    return c;
}

TVNRXDBGridColumn* TVNRXDBGridColumns::Add(const QString& fieldName, const QString& title, int width)
{
    BeginUpdate();
    TVNRXDBGridColumn* c = Add();
    c->setFieldName(fieldName);
    c->setTitleCaption(title);
    if (width < 0) {
        AbstractDataSet* ds = m_grid ? m_grid->dataSet() : nullptr;
        const platform::db::Field* f = ds ? ds->findField(fieldName) : nullptr;
        width = f ? m_grid->defaultWidth(f) : 64;
    }
    c->setWidth(width);
    EndUpdate();
    return c;
}

void TVNRXDBGridColumns::Delete(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    delete m_items.takeAt(index);
    changed(true);
}

void TVNRXDBGridColumns::Clear()
{
    m_default = false;
    qDeleteAll(m_items);
    m_items.clear();
    changed(true);
}

void TVNRXDBGridColumns::Move(int from, int to)
{
    if (from < 0 || from >= m_items.size())
        return;
    to = qBound(0, to, int(m_items.size()) - 1);
    if (from == to)
        return;
    // A moved column makes the order the user's: the columns are no longer
    // remade from the fields, which would take the move back.
    m_default = false;
    m_items.move(from, to);
    changed(true);
}

TVNRXDBGridColumn* TVNRXDBGridColumns::ColumnByField(const QString& fieldName) const
{
    if (fieldName.isEmpty())
        return nullptr;
    for (TVNRXDBGridColumn* c : m_items)
        if (c->FieldName() == fieldName)
            return c;
    return nullptr;
}

void TVNRXDBGridColumns::Assign(const TVNRXDBGridColumns& other)
{
    BeginUpdate();
    qDeleteAll(m_items);
    m_items.clear();
    for (const TVNRXDBGridColumn* o : other.m_items) {
        auto* c = new TVNRXDBGridColumn(this);
        c->m_state = o->m_state;
        c->m_fontSet = o->m_fontSet;
        c->m_alignmentSet = o->m_alignmentSet;
        c->m_readOnly = o->m_readOnly;
        c->m_pickList = o->m_pickList;
        m_items.append(c);
    }
    m_default = other.m_default;
    changed(true);
    EndUpdate();
}

void TVNRXDBGridColumns::EndUpdate()
{
    if (m_updating > 0 && --m_updating == 0 && (m_pendingStructural || m_pendingLook)) {
        const bool structural = m_pendingStructural;
        m_pendingStructural = m_pendingLook = false;
        if (m_grid)
            m_grid->columnsChanged(structural);
    }
}

void TVNRXDBGridColumns::changed(bool structural)
{
    if (m_updating > 0) {
        (structural ? m_pendingStructural : m_pendingLook) = true;
        return;
    }
    if (m_grid)
        m_grid->columnsChanged(structural);
}

// ---- cell parameters ----

QVariant TGridCellParams::value(const QString& fieldName) const
{
    const platform::db::Field* f = m_dataSet ? m_dataSet->findField(fieldName) : nullptr;
    return f && Row >= 0 ? m_dataSet->displayValue(Row, f->index()) : QVariant();
}

QString TGridCellParams::displayText(const QString& fieldName) const
{
    const platform::db::Field* f = m_dataSet ? m_dataSet->findField(fieldName) : nullptr;
    return f && Row >= 0 ? m_dataSet->displayText(Row, f->index()) : QString();
}

// ---- painting ----

// Cells in the column's colour and font, then whatever the form's cell event
// decides; a highlighted cell starts in the highlight colours.
class TVNRXDBGridDelegate : public QStyledItemDelegate {
  public:
    explicit TVNRXDBGridDelegate(TVNRXDBGrid* grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const TVNRXDBGridColumn* column = m_grid->m_columns.Items(m_grid->columnOfViewColumn(index.column()));
        const bool highlight = opt.state & QStyle::State_Selected;
        TGridCellParams p;
        p.m_dataSet = m_grid->dataSet();
        p.Field = m_grid->m_model->fieldAt(index.column());
        p.Row = index.row();
        p.Highlight = highlight;
        if (column) {
            const GridFont gf = column->Font();
            p.Font = toQFont(gf);
            p.FontColor = highlight ? colors::clHighlightText : gf.color;
            p.Background = highlight ? colors::clHighlight : column->Color();
            if (column->alignmentAssigned()) {
                static const Qt::Alignment kAlign[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
                opt.displayAlignment = kAlign[int(column->Alignment())] | Qt::AlignVCenter;
            }
        } else {
            p.Font = opt.font;
            p.FontColor = highlight ? colors::clHighlightText : colors::clWindowText;
            p.Background = highlight ? colors::clHighlight : colors::clWindow;
        }
        if (m_grid->OnGetCellParams)
            m_grid->OnGetCellParams(*m_grid, p);
        const QPalette& pal = opt.palette;
        const QColor background = toQColor(p.Background, pal);
        if (background.isValid())
            painter->fillRect(opt.rect, background);
        opt.font = p.Font;
        opt.fontMetrics = QFontMetrics(p.Font);
        const QColor text = toQColor(p.FontColor, pal);
        opt.palette.setColor(QPalette::Text, text);
        opt.palette.setColor(QPalette::HighlightedText, text);
        opt.state &= ~QStyle::State_Selected;
        opt.backgroundBrush = Qt::NoBrush;
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        const TVNRXDBGridColumn* column = m_grid->m_columns.Items(m_grid->columnOfViewColumn(index.column()));
        if (m_grid->m_readOnly || (column && column->ReadOnly()))
            return nullptr;
        if (column && !column->PickList().isEmpty())
            return pickListEditor(parent, column->PickList());
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

  private:
    // An editable drop-down of the lines: its text is the cell's value (the
    // delegate reads and writes it as the editor's user property), and a
    // line picked from the list reaches the field at once.
    QWidget* pickListEditor(QWidget* parent, const QStringList& lines) const
    {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setFrame(false);
        combo->addItems(lines);
        auto* self = const_cast<TVNRXDBGridDelegate*>(this);
        connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
        return combo;
    }

    TVNRXDBGrid* m_grid;
};

// Titles from the columns: caption (else the field's label), font and colour.
class TitleHeader : public QHeaderView {
  public:
    TitleHeader(TVNRXDBGrid* grid, QWidget* parent) : QHeaderView(Qt::Horizontal, parent), m_grid(grid) {}

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        const TVNRXDBGridColumn* c = column(logicalIndex);
        if (!c) {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        initStyleOptionForIndex(&opt, logicalIndex);
        opt.rect = rect;
        painter->save();
        painter->setFont(toQFont(c->TitleFont()));
        style()->drawControl(QStyle::CE_Header, &opt, painter, this);
        painter->restore();
    }

    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override
    {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        const TVNRXDBGridColumn* c = column(logicalIndex);
        if (!c)
            return;
        if (!c->TitleCaption().isEmpty())
            option->text = c->TitleCaption();
        const QColor back = toQColor(c->TitleColor(), option->palette);
        if (back.isValid() && c->TitleColor() != colors::clBtnFace) {
            option->palette.setColor(QPalette::Button, back);
            option->palette.setColor(QPalette::Window, back);
        }
        const QColor text = toQColor(c->TitleFont().color, option->palette);
        if (text.isValid())
            option->palette.setColor(QPalette::ButtonText, text);
    }

  private:
    const TVNRXDBGridColumn* column(int viewColumn) const
    {
        return m_grid->Columns().Items(m_grid->columnOfViewColumn(viewColumn));
    }

    TVNRXDBGrid* m_grid;
};

// The narrow row indicator at the left: a mark on the data set's current row.
class IndicatorHeader : public QHeaderView {
  public:
    explicit IndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        setSectionResizeMode(QHeaderView::Fixed);
    }

    QSize sizeHint() const override { return {12, QHeaderView::sizeHint().height()}; }

  protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override
    {
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = rect;
        opt.section = logicalIndex;
        style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
        const auto* m = qobject_cast<const platform::ui::DataSetModel*>(model());
        if (m && logicalIndex == m->currentRow()) {
            const QPoint c = rect.center();
            const QPolygon arrow(
                {QPoint(c.x() - 2, c.y() - 4), QPoint(c.x() + 2, c.y()), QPoint(c.x() - 2, c.y() + 4)});
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette().color(QPalette::ButtonText));
            painter->drawPolygon(arrow);
            painter->restore();
        }
    }
};

// ---- grid ----

TVNRXDBGrid::TVNRXDBGrid(QWidget* parent)
    : QTableView(parent), m_model(new platform::ui::DataSetModel(this)), m_columns(this)
{
    setHorizontalHeader(new TitleHeader(this, this));
    setVerticalHeader(new IndicatorHeader(this));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    setItemDelegate(new TVNRXDBGridDelegate(this));
    setHorizontalScrollMode(ScrollPerPixel);
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setWordWrap(false);
    setModel(m_model);

    m_frozen = new QTableView(this);
    m_frozen->setHorizontalHeader(new TitleHeader(this, m_frozen));
    m_frozen->setItemDelegate(new TVNRXDBGridDelegate(this));
    m_frozen->setModel(m_model);
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setHighlightSections(false);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setWordWrap(false);
    m_frozen->setFrameShape(QFrame::NoFrame);
    m_frozen->hide();
    viewport()->stackUnder(m_frozen);

    // The overlay follows the grid's rows; its own range may lag behind
    // (rows just fetched), so it takes the grid's range, and only a visible
    // overlay scrolled by the user moves the grid.
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (!m_frozen->isVisible())
            return;
        QScrollBar* bar = m_frozen->verticalScrollBar();
        bar->setRange(verticalScrollBar()->minimum(), verticalScrollBar()->maximum());
        bar->setValue(value);
    });
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, this, [this](int value) {
        if (m_frozen->isVisible() &&
            m_frozen->verticalScrollBar()->maximum() == verticalScrollBar()->maximum())
            verticalScrollBar()->setValue(value);
    });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int section, int, int size) {
        if (m_applying)
            return;
        if (TVNRXDBGridColumn* c = m_columns.Items(columnOfViewColumn(section)))
            c->m_state.width = size;
        if (section < m_fixedCols) {
            m_frozen->setColumnWidth(section, size);
            placeFrozen();
        }
        updateEditors();
    });
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int size) {
                if (!m_applying && section < m_fixedCols)
                    setColumnWidth(section, size);
            });
    auto titleClick = [this](int section) {
        if (m_titleButtons)
            emit OnTitleBtnClick(columnOfViewColumn(section));
    };
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, titleClick);
    connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, titleClick);

    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (const platform::db::Field* f = SelectedField())
            m_keepField = f->fieldName();
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { applyColumnsToView(); });
    connect(m_model, &platform::ui::DataSetModel::currentRowChanged, this, &TVNRXDBGrid::syncFromDataSet);
}

TVNRXDBGrid::~TVNRXDBGrid()
{
    // The delegates ask the grid for columns while the views go away.
    m_frozen->setModel(nullptr);
    setModel(nullptr);
}

TVnDGDateEdit* TVNRXDBGrid::Cont_DateEdit() const
{
    return m_dateEdit;
}

void TVNRXDBGrid::setCont_DateEdit(TVnDGDateEdit* edit)
{
    m_dateEdit = edit;
}

TVnDGCheckBox* TVNRXDBGrid::Cont_CheckBox() const
{
    return m_checkBox;
}

void TVNRXDBGrid::setCont_CheckBox(TVnDGCheckBox* box)
{
    m_checkBox = box;
}

platform::db::DataSource* TVNRXDBGrid::DataSource() const
{
    return m_model->dataSource();
}

void TVNRXDBGrid::setDataSource(platform::db::DataSource* source)
{
    m_model->setDataSource(source);
}

AbstractDataSet* TVNRXDBGrid::dataSet() const
{
    return m_model->dataSet();
}

void TVNRXDBGrid::setFixedCols(int count)
{
    count = qMax(0, count);
    if (count == m_fixedCols)
        return;
    m_fixedCols = count;
    updateFrozen();
}

void TVNRXDBGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    setEditTriggers(readOnly ? NoEditTriggers : (DoubleClicked | EditKeyPressed | AnyKeyPressed));
}

void TVNRXDBGrid::setRowSelect(bool on)
{
    m_rowSelect = on;
    setSelectionBehavior(on || m_multiSelect ? SelectRows : SelectItems);
}

void TVNRXDBGrid::setMultiSelect(bool on)
{
    m_multiSelect = on;
    setSelectionMode(on ? ExtendedSelection : SingleSelection);
    setSelectionBehavior(on || m_rowSelect ? SelectRows : SelectItems);
}

void TVNRXDBGrid::setTitleButtons(bool on)
{
    m_titleButtons = on;
    horizontalHeader()->setSectionsClickable(on);
    m_frozen->horizontalHeader()->setSectionsClickable(on);
}

QStringList TVNRXDBGrid::ColumnFieldNames() const
{
    QStringList names;
    for (const TVNRXDBGridColumn* c : m_columns.m_items)
        names.append(c->FieldName());
    return names;
}

QStringList TVNRXDBGrid::ColumnTitles() const
{
    QStringList titles;
    for (const TVNRXDBGridColumn* c : m_columns.m_items) {
        QString title = c->TitleCaption();
        if (title.isEmpty()) {
            const platform::db::Field* field = c->Field();
            title = field ? field->displayLabel() : c->FieldName();
        }
        titles.append(title);
    }
    return titles;
}

void TVNRXDBGrid::setColumnVisible(int columnIndex, bool visible)
{
    if (TVNRXDBGridColumn* c = m_columns.Items(columnIndex))
        c->setVisible(visible);
}

QObject* TVNRXDBGrid::gridDataSet() const
{
    return dataSet();
}

void TVNRXDBGrid::assignView(QObject* source)
{
    auto* other = qobject_cast<TVNRXDBGrid*>(source);
    if (!other || other == this)
        return;
    setDataSource(other->DataSource());
    m_columns.Assign(other->Columns());
    OnGetCellParams = other->OnGetCellParams;
    connect(this, &TVNRXDBGrid::OnTitleBtnClick, other, &TVNRXDBGrid::OnTitleBtnClick);
}

int TVNRXDBGrid::columnOfViewColumn(int viewColumn) const
{
    return m_viewToColumn.value(viewColumn, -1);
}

int TVNRXDBGrid::viewColumnOf(int columnIndex) const
{
    return int(m_viewToColumn.indexOf(columnIndex));
}

int TVNRXDBGrid::SelectedIndex() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? columnOfViewColumn(cur.column()) : -1;
}

void TVNRXDBGrid::setSelectedIndex(int columnIndex)
{
    const int view = viewColumnOf(columnIndex);
    if (view < 0)
        return;
    const int row = currentIndex().isValid() ? currentIndex().row() : m_model->currentRow();
    if (row >= 0)
        setCurrentIndex(m_model->index(row, view));
}

platform::db::Field* TVNRXDBGrid::SelectedField() const
{
    const QModelIndex cur = currentIndex();
    return cur.isValid() ? m_model->fieldAt(cur.column()) : nullptr;
}

QList<int> TVNRXDBGrid::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        rows.append(i.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void TVNRXDBGrid::SelectAll()
{
    if (!m_multiSelect)
        return;
    // Every row of the data set, not only those fetched so far.
    while (m_model->canFetchMore({}))
        m_model->fetchMore({});
    selectAll();
}

GridFont TVNRXDBGrid::gridFont() const
{
    GridFont g;
    g.name = font().family();
    g.size = font().pointSize() > 0 ? font().pointSize() : 8;
    g.bold = font().bold();
    g.italic = font().italic();
    g.underline = font().underline();
    g.strikeout = font().strikeOut();
    g.color = colors::clWindowText;
    return g;
}

int TVNRXDBGrid::defaultWidth(const platform::db::Field* field) const
{
    int chars = field->displayWidth();
    if (chars <= 0) {
        switch (field->dataType()) {
        case FieldType::String:
            chars = qMax(1, field->size());
            break;
        case FieldType::SmallInt:
            chars = 6;
            break;
        case FieldType::Integer:
        case FieldType::AutoInc:
            chars = 11;
            break;
        case FieldType::LargeInt:
            chars = 15;
            break;
        case FieldType::Boolean:
            chars = 5;
            break;
        case FieldType::Time:
            chars = 8;
            break;
        case FieldType::DateTime:
            chars = 18;
            break;
        default:
            chars = 10;
            break;
        }
    }
    const QFontMetrics fm(font());
    const int data = chars * fm.horizontalAdvance(QLatin1Char('0')) + 4;
    const int title = QFontMetrics(horizontalHeader()->font()).horizontalAdvance(field->displayLabel()) + 8;
    return qMax(data, title);
}

void TVNRXDBGrid::rebuildDefaultColumns()
{
    AbstractDataSet* ds = dataSet();
    if (!ds || !ds->isActive())
        return;
    if (m_columns.Count() > 0 && !m_columns.isDefault())
        return;
    QStringList names;
    for (const platform::db::Field* f : ds->fields())
        if (f->isVisible())
            names.append(f->fieldName());
    QStringList current;
    for (int i = 0; i < m_columns.Count(); ++i)
        current.append(m_columns[i]->FieldName());
    if (names == current && m_columns.Count() > 0)
        return;
    qDeleteAll(m_columns.m_items);
    m_columns.m_items.clear();
    for (const QString& n : names) {
        auto* c = new TVNRXDBGridColumn(&m_columns);
        c->m_state.fieldName = n;
        c->m_state.width = defaultWidth(ds->findField(n));
        m_columns.m_items.append(c);
    }
    m_columns.m_default = true; // no notice: the caller lays the view out
}

void TVNRXDBGrid::columnsChanged(bool structural)
{
    if (structural) {
        applyColumnsToView();
        return;
    }
    applyWidths();
    viewport()->update();
    horizontalHeader()->viewport()->update();
    m_frozen->viewport()->update();
    m_frozen->horizontalHeader()->viewport()->update();
    updateEditors();
}

// Lays the view out from the columns: the model shows the visible columns
// whose field exists, in column order; widths and the frozen part follow.
void TVNRXDBGrid::applyColumnsToView()
{
    rebuildDefaultColumns();
    QStringList names;
    for (int i = 0; i < m_columns.Count(); ++i) {
        const TVNRXDBGridColumn* c = m_columns[i];
        if (c->Visible() && !c->FieldName().trimmed().isEmpty())
            names.append(c->FieldName());
    }
    if (names.isEmpty())
        names.append(kNoColumns);
    if (names != m_modelNames) {
        m_modelNames = names;
        m_model->setColumns(names); // resets the model, which lays the view out again
        return;
    }
    // Which column each view column shows: the model keeps the names in order
    // and drops those without a field.
    m_viewToColumn.clear();
    const QStringList shown = m_model->columns();
    int at = 0;
    for (const QString& name : shown) {
        while (at < m_columns.Count() && !(m_columns[at]->Visible() && m_columns[at]->FieldName().compare(
                                                                           name, Qt::CaseInsensitive) == 0))
            ++at;
        m_viewToColumn.append(at < m_columns.Count() ? at++ : -1);
    }
    applyWidths();
    updateFrozen();
    if (!m_keepField.isEmpty() && !currentIndex().isValid()) {
        const int col = m_model->columnOf(m_keepField);
        const int row = m_model->currentRow();
        if (col >= 0 && row >= 0) {
            executeDelayedItemsLayout();
            m_syncing = true;
            selectionModel()->setCurrentIndex(m_model->index(row, col), QItemSelectionModel::ClearAndSelect);
            m_syncing = false;
        }
    }
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void TVNRXDBGrid::applyWidths()
{
    m_applying = true;
    for (int v = 0; v < m_viewToColumn.size(); ++v) {
        if (const TVNRXDBGridColumn* c = m_columns.Items(m_viewToColumn[v])) {
            setColumnWidth(v, c->Width());
            m_frozen->setColumnWidth(v, c->Width());
        }
    }
    m_applying = false;
    placeFrozen();
}

void TVNRXDBGrid::updateFrozen()
{
    const int n = qMin(m_fixedCols, m_model->columnCount());
    for (int v = 0; v < m_model->columnCount(); ++v)
        m_frozen->setColumnHidden(v, v >= n);
    m_frozen->setVisible(n > 0);
    placeFrozen();
}

void TVNRXDBGrid::placeFrozen()
{
    if (!m_frozen || !m_frozen->isVisibleTo(this))
        return;
    int width = 0;
    for (int v = 0; v < qMin(m_fixedCols, m_model->columnCount()); ++v)
        width += columnWidth(v);
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width + 1,
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

void TVNRXDBGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
    updateEditors();
}

void TVNRXDBGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

void TVNRXDBGrid::scrollContentsBy(int dx, int dy)
{
    QTableView::scrollContentsBy(dx, dy);
    updateEditors();
}

// A cell right of the frozen columns is scrolled out from under them.
void TVNRXDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!index.isValid() || m_fixedCols <= 0 || index.column() < m_fixedCols)
        return;
    int frozenWidth = 0;
    for (int v = 0; v < qMin(m_fixedCols, m_model->columnCount()); ++v)
        frozenWidth += columnWidth(v);
    const QRect r = visualRect(index);
    if (r.left() < frozenWidth)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (frozenWidth - r.left()));
}

void TVNRXDBGrid::syncFromDataSet(int row)
{
    verticalHeader()->viewport()->update();
    if (m_syncing)
        return;
    if (row < 0 || row >= m_model->rowCount()) {
        return;
    }
    const QModelIndex cur = currentIndex();
    int col = cur.isValid() ? cur.column() : m_model->columnOf(m_keepField);
    if (col < 0)
        col = 0;
    if (m_model->columnCount() == 0)
        return;
    if (cur.isValid() && cur.row() == row && cur.column() == col)
        return;
    // Rows that just arrived (Ctrl+End reads them all) must be laid out
    // before the view can scroll to them.
    executeDelayedItemsLayout();
    m_syncing = true;
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        flags |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(m_model->index(row, col), flags);
    m_syncing = false;
}

void TVNRXDBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (previous.isValid() && (!current.isValid() || previous.column() != current.column()))
        hideEditorsLeaving(previous);
    if (current.isValid())
        m_keepField =
            m_model->fieldAt(current.column()) ? m_model->fieldAt(current.column())->fieldName() : QString();
    AbstractDataSet* ds = dataSet();
    if (!m_syncing && current.isValid() && ds && ds->isActive() && current.row() != ds->displayCurrentRow()) {
        // The data set follows the grid; a refused move puts the grid back.
        try {
            ds->gotoDisplayRow(current.row());
        } catch (const platform::db::SilentAbort&) {
            syncFromDataSet(ds->displayCurrentRow());
        } catch (...) {
            syncFromDataSet(ds->displayCurrentRow());
            throw;
        }
    }
    verticalHeader()->viewport()->update();
    updateEditors();
}

void TVNRXDBGrid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    updateEditors();
}

void TVNRXDBGrid::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int key = event->key();
    if (key == Qt::Key_End && ctrl && !m_keyEnd) {
        event->accept();
        return;
    }
    const platform::db::Field* f = SelectedField();
    const QString name = f ? f->fieldName() : QString();
    const bool onDate = m_dateEdit && !name.isEmpty() && name == m_dateEdit->DataField();
    const bool onCheck = m_checkBox && !name.isEmpty() && name == m_checkBox->DataField();
    if (key == Qt::Key_F2 && event->modifiers() == Qt::NoModifier && (onDate || onCheck)) {
        QWidget* editor = onDate ? static_cast<QWidget*>(m_dateEdit) : static_cast<QWidget*>(m_checkBox);
        if (canTakeFocus(editor)) {
            editor->setFocus();
            event->accept();
            return;
        }
    }
    if (isPrintableKey(event) && onDate && canTakeFocus(m_dateEdit)) {
        m_dateEdit->setFocus();
        QKeyEvent typed(QEvent::KeyPress, key, event->modifiers(), event->text());
        QCoreApplication::sendEvent(m_dateEdit, &typed);
        event->accept();
        return;
    }
    if (isPrintableKey(event) && onCheck && canTakeFocus(m_checkBox)) {
        m_checkBox->setFocus();
        if (key == Qt::Key_Space)
            m_checkBox->click();
        event->accept();
        return;
    }
    AbstractDataSet* ds = dataSet();
    if (ctrl && (key == Qt::Key_End || key == Qt::Key_Home) && ds && ds->isActive()) {
        // Ctrl+End goes to the data set's last row (all rows are read), Ctrl+Home to the first.
        if (key == Qt::Key_End) {
            // The rows read on the way reach the view as one change, not batch by batch.
            ds->disableControls();
            try {
                ds->last();
            } catch (...) {
                ds->enableControls();
                throw;
            }
            ds->enableControls();
        } else {
            ds->first();
        }
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

bool TVNRXDBGrid::servesDate(const platform::db::Field* field) const
{
    return m_dateEdit && field && field->dataType() == FieldType::Date;
}

bool TVNRXDBGrid::servesCheck(const platform::db::Field* field) const
{
    return m_checkBox && field && field->tag() == 123;
}

void TVNRXDBGrid::hideEditorsLeaving(const QModelIndex& previous)
{
    const platform::db::Field* f = m_model->fieldAt(previous.column());
    if (!f)
        return;
    if (m_dateEdit && f->fieldName() == m_dateEdit->DataField())
        m_dateEdit->hide();
    else if (m_checkBox && f->fieldName() == m_checkBox->DataField())
        m_checkBox->hide();
}

// The editor of the current cell's column stands over that cell while the
// grid has the focus, and stays there (following the scrolling) once shown.
void TVNRXDBGrid::updateEditors()
{
    const QModelIndex cur = currentIndex();
    if (!cur.isValid())
        return;
    const platform::db::Field* f = m_model->fieldAt(cur.column());
    const TVNRXDBGridColumn* column = m_columns.Items(columnOfViewColumn(cur.column()));
    QWidget* editor = nullptr;
    if (servesDate(f))
        editor = m_dateEdit;
    else if (servesCheck(f))
        editor = m_checkBox;
    if (!editor || !(hasFocus() || editor->isVisible()))
        return;
    if (editor == m_dateEdit) {
        m_dateEdit->setDBGrid(this);
        m_dateEdit->setDataSource(DataSource());
        m_dateEdit->setDataField(f->fieldName());
    } else {
        m_checkBox->setDBGrid(this);
        m_checkBox->setDataSource(DataSource());
        m_checkBox->setDataField(f->fieldName());
    }
    placeEditor(editor, cur, column);
}

void TVNRXDBGrid::placeEditor(QWidget* editor, const QModelIndex& index, const TVNRXDBGridColumn* column)
{
    const bool frozen = index.column() < m_fixedCols && m_frozen->isVisibleTo(this);
    QTableView* view = frozen ? m_frozen : this;
    const QRect cell = view->visualRect(index);
    QRect visible = view->viewport()->rect();
    if (!frozen && m_frozen->isVisibleTo(this))
        visible.setLeft(m_frozen->geometry().right() - viewport()->x());
    if (cell.isEmpty() || !visible.intersects(cell)) {
        editor->hide();
        return;
    }
    const QPoint global = view->viewport()->mapToGlobal(cell.topLeft());
    const QPoint at = editor->parentWidget() ? editor->parentWidget()->mapFromGlobal(global) : global;
    editor->setGeometry(QRect(at, cell.size()));
    if (column) {
        QPalette pal = editor->palette();
        const QColor back = toQColor(column->Color(), palette());
        const QColor text = toQColor(column->Font().color, palette());
        if (back.isValid()) {
            pal.setColor(QPalette::Base, back);
            pal.setColor(QPalette::Window, back);
        }
        if (text.isValid()) {
            pal.setColor(QPalette::Text, text);
            pal.setColor(QPalette::WindowText, text);
        }
        editor->setPalette(pal);
        editor->setAutoFillBackground(true);
    }
    editor->show();
    editor->raise();
}

// ---- layout file ----

GridLayoutState TVNRXDBGrid::layoutState() const
{
    GridLayoutState s;
    for (int i = 0; i < m_columns.Count(); ++i)
        s.columns.append(m_columns[i]->state());
    s.fixedCols = m_fixedCols;
    return s;
}

void TVNRXDBGrid::applyLayoutState(const GridLayoutState& state)
{
    m_columns.BeginUpdate();
    m_columns.m_default = false;
    // Each layout column goes back to the grid column of its field (the first
    // one not yet taken); an old layout's records take the rest in order.
    QList<TVNRXDBGridColumn*> pool = m_columns.m_items;
    QList<TVNRXDBGridColumn*> order(state.columns.size(), nullptr);
    for (int i = 0; i < state.columns.size(); ++i) {
        for (int k = 0; k < pool.size(); ++k) {
            if (pool[k]->FieldName() == state.columns[i].fieldName) {
                order[i] = pool.takeAt(k);
                break;
            }
        }
    }
    for (int i = 0; i < state.columns.size(); ++i)
        if (!order[i] && !pool.isEmpty())
            order[i] = pool.takeFirst();
    QList<TVNRXDBGridColumn*> items;
    for (int i = 0; i < state.columns.size(); ++i) {
        if (!order[i])
            continue;
        order[i]->assignState(state.columns[i]);
        items.append(order[i]);
    }
    items.append(pool);
    m_columns.m_items = items;
    m_columns.changed(true);
    m_columns.EndUpdate();
    setFixedCols(state.fixedCols);
}

void TVNRXDBGrid::SaveGridLayout(const QString& path)
{
    saveGridLayout(path, layoutState());
}

void TVNRXDBGrid::LoadGridLayout(const QString& path)
{
    GridLayoutState state = layoutState();
    if (loadGridLayout(path, state))
        applyLayoutState(state);
}

// ---- date editor ----

namespace {
const QDate kBlankDate(1800, 1, 1);
}

TVnDGDateEdit::TVnDGDateEdit(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setMinimumDate(kBlankDate);
    setSpecialValueText(QStringLiteral("  .  .    "));
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] { writeField(); };
    connect(this, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (m_showing || !m_link.field())
            return;
        // The first change puts the row into edit, which shows the stored
        // value again; the typed date is then put back.
        if (!m_link.isEditing() && !m_link.edit()) {
            showField();
            return;
        }
        m_showing = true;
        setDate(d);
        m_showing = false;
        m_link.modified();
    });
    showField();
}

QDate TVnDGDateEdit::value() const
{
    return date() == minimumDate() ? QDate() : date();
}

void TVnDGDateEdit::showField()
{
    m_showing = true;
    const platform::db::Field* f = m_link.field();
    setDate(f && !f->isNull() ? f->asDate() : minimumDate());
    m_showing = false;
}

void TVnDGDateEdit::writeField()
{
    platform::db::Field* f = m_link.field();
    if (!f)
        return;
    const QDate d = value();
    if (d.isValid())
        f->setValue(d);
    else
        f->clear();
}

bool TVnDGDateEdit::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        // Tab acts as Enter: back to the grid, next column.
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return QDateEdit::event(event);
}

void TVnDGDateEdit::backToGrid(int key)
{
    m_link.updateRecord();
    if (!m_grid)
        return;
    m_grid->setFocus();
    sendKey(m_grid, key);
}

void TVnDGDateEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The grid moves the row; the date itself does not step.
        backToGrid(key);
        event->accept();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !calendarWidget()->isVisible()) {
        backToGrid(Qt::Key_Tab);
        event->accept();
        return;
    }
    // A key that changes the text puts the row into edit before it lands.
    const bool changes = key == Qt::Key_Backspace || key == Qt::Key_Delete || isPrintableKey(event);
    if (changes && m_link.field() && !m_link.isEditing() && !m_link.edit()) {
        event->accept();
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TVnDGDateEdit::focusOutEvent(QFocusEvent* event)
{
    QDateEdit::focusOutEvent(event);
    m_link.updateRecord();
}

// ---- check box editor ----

TVnDGCheckBox::TVnDGCheckBox(QWidget* parent) : QCheckBox(parent)
{
    m_link.onDataChange = [this] { showField(); };
    m_link.onUpdateData = [this] {
        if (platform::db::Field* f = m_link.field())
            f->setAsString(isChecked() ? m_valueChecked : m_valueUnchecked);
    };
}

void TVnDGCheckBox::showField()
{
    m_showing = true;
    const platform::db::Field* f = m_link.field();
    setChecked(f && f->asString() == m_valueChecked);
    m_showing = false;
}

void TVnDGCheckBox::nextCheckState()
{
    const bool bound = m_link.field() != nullptr;
    // Edit first: entering edit shows the stored value, the toggle follows.
    if (bound && !m_link.isEditing() && !m_link.edit())
        return;
    QCheckBox::nextCheckState();
    const qsizetype sep = m_caption2.indexOf(QLatin1Char(';'));
    if (sep >= 0)
        setText(isChecked() ? m_caption2.left(sep) : m_caption2.mid(sep + 1));
    if (bound) {
        m_link.modified();
        m_link.updateRecord();
    }
}

bool TVnDGCheckBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab) {
        QCoreApplication::postEvent(this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        return true;
    }
    return QCheckBox::event(event);
}

void TVnDGCheckBox::backToGrid(int key)
{
    if (!m_grid)
        return;
    m_grid->setFocus();
    sendKey(m_grid, key);
}

void TVnDGCheckBox::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
        backToGrid(event->key());
        event->accept();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        event->accept(); // taken by the box
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        backToGrid(Qt::Key_Tab);
        event->accept();
        return;
    default:
        QCheckBox::keyPressEvent(event);
    }
}

QFont toQFont(const GridFont& g)
{
    QFont f(g.name);
    f.setPointSize(g.size > 0 ? g.size : 8);
    f.setBold(g.bold);
    f.setItalic(g.italic);
    f.setUnderline(g.underline);
    f.setStrikeOut(g.strikeout);
    return f;
}

} // namespace kurs::components
