// The grid's column objects and their collection: every change tells the
// grid whether the view must be laid out again or only repainted.
#include "kurs/components/grid/VNRXDBGrid.h"

#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"

using platform::db::AbstractDataSet;

namespace kurs::components {

// ---- column ----

void TVNRXDBGridColumn::changed(bool structural)
{
    if (m_owner)
        m_owner->changed(structural);
}

void TVNRXDBGridColumn::setFieldName(const QString& name)
{
    // An unchanged name stops here, so the view is not laid out again for nothing.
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
    // The grid's font is read on each call instead of being stored in the column, so a column
    // without its own font picks up a later change of the grid's font.
    if (m_fontSet || !m_owner || !m_owner->Grid())
        return m_state.font;
    return m_owner->Grid()->gridFont();
}

void TVNRXDBGridColumn::setFont(const GridFont& font)
{
    m_state.font = font;
    // Set even when the font equals the grid's: from here on the column stops following the grid,
    // until assignState() brings a state with ownFont false.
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
    // A column missing from the collection gives Index() -1, which Move() ignores; a target out of
    // range is clamped there.
    if (m_owner)
        m_owner->Move(Index(), index);
}

platform::db::Field* TVNRXDBGridColumn::Field() const
{
    const TVNRXDBGrid* grid = m_owner ? m_owner->Grid() : nullptr;
    AbstractDataSet* ds = grid ? grid->dataSet() : nullptr;
    // A name of blanks counts as none, but the lookup below uses the name untrimmed. The field is
    // looked up on each call, so no pointer is kept across a close or reopen of the data set.
    if (!ds || !ds->isActive() || m_state.fieldName.trimmed().isEmpty())
        return nullptr;
    return ds->findField(m_state.fieldName);
}

GridColumn TVNRXDBGridColumn::state() const
{
    GridColumn c = m_state;
    c.font = Font();
    // The font above is already resolved, so this flag is what tells a column's own font from the
    // grid's; assignState() reads it back and a following column goes on following.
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
    // Overwritten only now, because both comparisons above need the old state.
    m_state = column;
    m_fontSet = column.ownFont;
    changed(structural);
}

// ---- column collection ----

TVNRXDBGridColumns::~TVNRXDBGridColumns()
{
    // The collection owns its columns; pointers handed out by Items() or Add() end with it.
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
    // Held back until EndUpdate(), the new column and its three properties reach the grid as one
    // structural change, not as up to four separate ones.
    BeginUpdate();
    TVNRXDBGridColumn* c = Add();
    c->setFieldName(fieldName);
    c->setTitleCaption(title);
    // Only a negative width asks for a default: -1 gives the field's default width, or 64 when no
    // field is found, while 0 is kept as 0.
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
    // With five columns, Move(1, 9) becomes Move(1, 4) and the column ends up last; Move(4, 9)
    // becomes a move onto itself, which returns below and leaves m_default as it was.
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
    // Columns that have no field name yet are not matched by an empty search.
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
        // Copied member by member, not through the setters or state(): a column without its own
        // font then follows this grid's font, not the source grid's.
        c->m_state = o->m_state;
        c->m_fontSet = o->m_fontSet;
        c->m_alignmentSet = o->m_alignmentSet;
        c->m_readOnly = o->m_readOnly;
        c->m_pickList = o->m_pickList;
        m_items.append(c);
    }
    // Copied default columns stay default, so the first Add() here still replaces them.
    m_default = other.m_default;
    changed(true);
    EndUpdate();
}

void TVNRXDBGridColumns::EndUpdate()
{
    // Only the outermost call of a nested pair reports, and a call without its BeginUpdate() does
    // nothing. One structural change among several makes the whole report structural.
    if (m_updating > 0 && --m_updating == 0 && (m_pendingStructural || m_pendingLook)) {
        const bool structural = m_pendingStructural;
        // Cleared before the grid is told, so a batch opened during that call starts with no
        // leftovers.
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

} // namespace kurs::components
