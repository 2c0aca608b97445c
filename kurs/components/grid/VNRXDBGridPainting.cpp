#include "kurs/components/grid/VNRXDBGridPainting.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>

#include "kurs/components/edits/KarakterDenetimi.h"
#include "kurs/components/grid/HucreYazimi.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/grid/YaziHucreleri.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSetModel.h"

namespace kurs::components {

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
        const platform::db::Field* field = m_grid->m_model->fieldAt(index.column());
        // A time, a number, and a date where no date editor stands over the
        // cells, is typed as text and read whole by the one reader of its
        // kind; the spin boxes Qt would give judge it part by part.
        if (field && !(column && !column->PickList().isEmpty())) {
            if (QWidget* yazi = yaziHucresiAc(parent, *field, [grid = QPointer<TVNRXDBGrid>(m_grid)] {
                    return grid ? grid->dataSet() : nullptr;
                })) {
                m_grid->m_yaziHucresi = yazi;
                return yazi;
            }
        }
        QWidget* editor = column && !column->PickList().isEmpty()
                              ? pickListEditor(parent, column->PickList())
                              : QStyledItemDelegate::createEditor(parent, option, index);
        // A text column's editor refuses what the database could not store.
        const bool text = field && (field->dataType() == platform::db::FieldType::String ||
                                    field->dataType() == platform::db::FieldType::Memo);
        if (auto* combo = qobject_cast<QComboBox*>(editor); text && combo)
            TKarakterDenetimi::kur(combo, combo->lineEdit());
        else if (auto* line = qobject_cast<QLineEdit*>(editor); text && line)
            TKarakterDenetimi::kur(line, line);
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (!yaziHucresineKoy(editor, index))
            QStyledItemDelegate::setEditorData(editor, index);
    }

    // A text the field refuses is told and not written; the key that was
    // leaving the editor then keeps it open with the text.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        const QVariant metin = editor->metaObject()->userProperty().read(editor);
        // The text refused a moment ago is not tried, nor told, again (Tab, then a click elsewhere).
        m_sonYazimReddedildi = m_reddedilen == editor && m_reddedilenMetin == metin;
        if (m_sonYazimReddedildi)
            return;
        m_sonYazimReddedildi = !hucreyeYaz(editor, [&] { modeleYaz(editor, model, index); });
        m_reddedilen = m_sonYazimReddedildi ? editor : nullptr;
        m_reddedilenMetin = metin;
    }

    // A date, time or number that does not read is not written; its editor has said why.
    void modeleYaz(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
    {
        if (!yaziHucresindenYaz(editor, model, index))
            QStyledItemDelegate::setModelData(editor, model, index);
    }

    // Enter writes the cell and closes its editor now, then goes on to the
    // grid (which may move to the next column). Left to Qt, the editor would
    // be written once more on the next turn of the event loop, after the
    // grid has closed it, and the grid's move would race that late write.
    // A date, time or number that cannot be written yet keeps its editor open,
    // whichever way it is left, and says why.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(object);
        if (editor && tutulurMu(event) && yaziHucresiOkunamazsaSoyle(editor))
            return true;
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* tus = static_cast<QKeyEvent*>(event);
            if (tus->key() == Qt::Key_Return || tus->key() == Qt::Key_Enter) {
                if (!yazildi(editor))
                    return true;
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                QKeyEvent again(QEvent::KeyPress, tus->key(), tus->modifiers(), tus->text());
                QCoreApplication::sendEvent(m_grid, &again);
                return true;
            }
            // Tab goes on to the next cell only when this one was written.
            if (tus->key() == Qt::Key_Tab || tus->key() == Qt::Key_Backtab) {
                if (!yazildi(editor))
                    return true;
                emit closeEditor(editor, tus->key() == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                                   : QAbstractItemDelegate::EditPreviousItem);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    // Writes the editor's text into its cell; false when the field refused it.
    bool yazildi(QWidget* editor)
    {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(editor))
            spin->interpretText();
        m_sonYazimReddedildi = false;
        emit commitData(editor);
        return !m_sonYazimReddedildi;
    }

    // The ways an editor is left that a half-typed time holds back: Enter,
    // Tab and the focus going elsewhere (not to a window opened over it).
    static bool tutulurMu(const QEvent* event)
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<const QKeyEvent*>(event)->key();
            return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab ||
                   key == Qt::Key_Backtab;
        }
        if (event->type() != QEvent::FocusOut)
            return false;
        const auto reason = static_cast<const QFocusEvent*>(event)->reason();
        return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
    }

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
        // An editable combo says "activated" once more as it is hidden on closing; by then
        // it is no cell's editor.
        connect(combo, &QComboBox::activated, self, [self, combo] {
            if (combo->isVisible())
                emit self->commitData(combo);
        });
        return combo;
    }

    TVNRXDBGrid* m_grid;
    mutable bool m_sonYazimReddedildi = false;
    mutable QPointer<QWidget> m_reddedilen; // the editor whose last write was refused
    mutable QVariant m_reddedilenMetin;     // and what it held then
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

QStyledItemDelegate* newGridCellDelegate(TVNRXDBGrid* grid)
{
    return new TVNRXDBGridDelegate(grid);
}

QHeaderView* newGridTitleHeader(TVNRXDBGrid* grid, QWidget* parent)
{
    return new TitleHeader(grid, parent);
}

QHeaderView* newGridIndicatorHeader(QWidget* parent)
{
    return new IndicatorHeader(parent);
}

} // namespace kurs::components
