/*
 * Shows the properties of the selected components as a painted table with one real editor widget
 * laid over the current row. SatirSec is the centre: it rebuilds the rows, repaints the picture
 * and moves and fills the editor. Edits go from PropEditorChange or BtnEditBtnClick into the
 * components, then out through the changed signal, and end in SatirSec again so the panel shows
 * what was really stored. Values are shown from the first selected component. Rows are numbered
 * from 1, and the context has to be set before the selection, because setting the selection
 * already reads it.
 */
#include "kurs/reports/designer/properties/DizaynOzellikPaneli.h"

#include <optional>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/designer/properties/DatabaseEditorF.h"
#include "kurs/reports/designer/properties/FaturaAyarF.h"
#include "kurs/reports/designer/properties/ParametreEditorF.h"
#include "kurs/reports/designer/properties/PrintOptF.h"
#include "kurs/reports/designer/properties/DesignerDialogs.h"
#include "kurs/reports/designer/properties/PrintSettings.h"
#include "kurs/reports/designer/properties/StringListEditorF.h"
#include "kurs/reports/engine/DesignRanges.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {
namespace {

// Used after a hint was written directly, without applyRowValue, so that listeners still get a
// result marked as applied.
ApplyResult hintChanged()
{
    ApplyResult result;
    result.applied = true;
    return result;
}

} // namespace

// The five editors are made once and shared by all rows; at most one is visible. Each passes its
// keys through this panel's event filter, which handles moving between rows and applying on
// Return.
TDizaynInspector::TDizaynInspector(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Inspector"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    TextEditor = new QLineEdit(this);
    TextEditor->setObjectName(QStringLiteral("TextEditor"));
    WholeEditor = new kurs::components::TParaEdit(this);
    WholeEditor->setObjectName(QStringLiteral("WholeEditor"));
    WholeEditor->setOndalik(0);
    DecimalEditor = new kurs::components::TParaEdit(this);
    DecimalEditor->setObjectName(QStringLiteral("DecimalEditor"));
    DecimalEditor->setOndalik(4);
    ListEditor = new QComboBox(this);
    ListEditor->setObjectName(QStringLiteral("ListEditor"));
    BtnEdit = new kurs::components::TVnBtnEdit(this);
    BtnEdit->setObjectName(QStringLiteral("BtnEdit"));
    // Its text only displays the value; changes come through its button and the dialog behind it.
    BtnEdit->setReadOnly(true);
    for (QWidget* editor : {static_cast<QWidget*>(TextEditor), static_cast<QWidget*>(WholeEditor),
                            static_cast<QWidget*>(DecimalEditor), static_cast<QWidget*>(ListEditor),
                            static_cast<QWidget*>(BtnEdit)}) {
        editor->hide();
        editor->installEventFilter(this);
    }
    // activated is emitted for the user's choice only, so filling the list from code does not
    // write the value back.
    connect(ListEditor, &QComboBox::activated, this, [this] { PropEditorChange(); });
    connect(BtnEdit, &kurs::components::TVnBtnEdit::OnBtnClick, this, [this] { BtnEditBtnClick(); });
}

// Only stores the values; nothing is redrawn until setSelection or SatirSec runs.
void TDizaynInspector::setContext(const InspectorContext& context, bool isInvoice)
{
    m_context = context;
    m_invoice = isInvoice;
}

// The components are not owned, and the pointers must stay valid until the next selection is set.
// The row number is kept, so going from one item to another stays on the same row as far as the
// new item has that many.
void TDizaynInspector::setSelection(const std::vector<Component*>& selection)
{
    m_selection = selection;
    SatirSec(m_row);
}

// Paints all rows into a pixmap that paintEvent only copies, so the values are not read again at
// every repaint. The size is at least 1 by 1, as a painter cannot work on an empty pixmap.
void TDizaynInspector::DrawInspector()
{
    m_picture = QPixmap(size().expandedTo(QSize(1, 1)));
    m_picture.fill(palette().color(QPalette::Button));
    QPainter p(&m_picture);
    p.setFont(font());
    const Component* first = m_selection.empty() ? nullptr : m_selection.front();
    const int baseline = 3 + p.fontMetrics().ascent();
    for (int i = 0; i < int(m_rows.size()); ++i) {
        const int top = i * kRowHeight;
        p.setPen(palette().color(QPalette::ButtonText));
        p.drawText(7, top + baseline, m_rows[size_t(i)].caption);
        if (first)
            p.drawText(m_captionWidth + 5, top + baseline, rowValueText(m_rows[size_t(i)], *first, m_context));
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(0, top + kRowHeight - 1, width(), top + kRowHeight - 1);
    }
    const int bottom = int(m_rows.size()) * kRowHeight;
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(m_captionWidth, 0, m_captionWidth, bottom);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(m_captionWidth + 1, 0, m_captionWidth + 1, bottom);
}

// Makes a row current after reading the rows anew, since they depend on the selection and the
// context. References into m_rows do not survive a call. Both early returns leave m_row untouched,
// so a later selection comes back to the same row.
void TDizaynInspector::SatirSec(int row)
{
    m_picture = QPixmap();
    if (m_selection.empty()) {
        // Nothing selected: no rows, no editor, a blank panel.
        m_rows.clear();
        if (m_editor)
            m_editor->hide();
        m_editor = nullptr;
        update();
        return;
    }
    m_rows = rowsFor(m_selection, m_context.kind, m_invoice);
    m_captionWidth = kCaptionWidth;
    // The column starts from its base width each time and grows to fit the longest caption: one
    // 100 pixels wide needs 7 + 100 + 4 = 111. Starting anew lets it shrink again when the long
    // caption goes.
    for (const InspectorRow& r : m_rows)
        m_captionWidth = std::max(m_captionWidth, 7 + fontMetrics().horizontalAdvance(r.caption) + 4);
    DrawInspector();
    if (m_rows.empty()) {
        if (m_editor)
            m_editor->hide();
        m_editor = nullptr;
        update();
        return;
    }
    // Brings clicks outside the table onto a row: with 5 rows, row 9 becomes 5 and row 0 becomes
    // 1. The range is valid only because an empty table has returned above.
    row = std::clamp(row, 1, int(m_rows.size()));
    // Focus is taken only when the row changes, so a redraw after resizing or after a new
    // selection does not pull it away from another widget.
    const bool moved = row != m_row;
    m_row = row;
    if (m_editor)
        m_editor->hide();
    const InspectorRow& r = m_rows[size_t(row - 1)];
    m_editor = editorFor(r);
    fillEditor(r);
    // Row 3 starts at twice the row height. The 2 pixels step over the divider's two lines, and a
    // panel narrower than the caption column gives width 0 and not a negative one.
    m_editor->setGeometry(m_captionWidth + 2, (row - 1) * kRowHeight, std::max(0, width() - m_captionWidth - 2),
                          kRowHeight);
    m_editor->show();
    if (moved)
        m_editor->setFocus();
    update();
}

QWidget* TDizaynInspector::editorFor(const InspectorRow& row)
{
    switch (row.editor) {
    case EditorKind::Text:
        return TextEditor;
    case EditorKind::Whole:
        return WholeEditor;
    case EditorKind::Decimal:
        return DecimalEditor;
    case EditorKind::Dialog:
        return BtnEdit;
    // All the remaining kinds, band references included, share the one list, which fillEditor
    // loads anew for each row.
    default:
        return ListEditor;
    }
}

void TDizaynInspector::fillEditor(const InspectorRow& row)
{
    const Component& first = *m_selection.front();
    const QVariant value = rowEditorValue(row, first, m_context);
    // Holds back PropEditorChange while the widgets are loaded, so showing a value cannot count as
    // an edit.
    m_filling = true;
    switch (row.editor) {
    case EditorKind::Text:
        TextEditor->setText(value.toString());
        break;
    case EditorKind::Whole:
        WholeEditor->setDeger(double(value.toLongLong()));
        break;
    case EditorKind::Decimal:
        DecimalEditor->setDeger(value.toDouble());
        break;
    case EditorKind::Dialog:
        BtnEdit->setText(value.toString());
        break;
    case EditorKind::BandReference: {
        ListEditor->clear();
        ListEditor->addItems(bandReferenceNames(m_context));
        // Band references are matched by name, not by index. A name that is not in the list gives
        // -1, which is raised to 0 and shows the first entry.
        ListEditor->setCurrentIndex(std::max(0, int(ListEditor->findText(value.toString()))));
        break;
    }
    default:
        ListEditor->clear();
        ListEditor->addItems(editorItems(row.editor));
        ListEditor->setCurrentIndex(value.toInt());
        break;
    }
    m_filling = false;
}

// Runs when Return is pressed in a typed editor or an entry is chosen in the list. Band references
// are applied as text and the other lists as an index, the same forms in which fillEditor shows
// them.
void TDizaynInspector::PropEditorChange()
{
    if (m_filling || m_selection.empty() || m_rows.empty() || !m_editor)
        return;
    const InspectorRow& row = m_rows[size_t(m_row - 1)];
    switch (row.editor) {
    case EditorKind::Text:
        apply(TextEditor->text());
        break;
    case EditorKind::Whole:
        apply(qint64(WholeEditor->deger()));
        break;
    case EditorKind::Decimal:
        apply(DecimalEditor->deger());
        break;
    case EditorKind::Dialog:
        break;
    case EditorKind::BandReference:
        apply(ListEditor->currentText());
        break;
    default:
        apply(ListEditor->currentIndex());
        break;
    }
}

// Writes the value to the whole selection, then reports it. The row is copied, because SatirSec
// and listeners to changed may rebuild m_rows while it is still needed.
void TDizaynInspector::apply(const QVariant& value)
{
    const InspectorRow row = m_rows[size_t(m_row - 1)];
    // A value the print would refuse (a top of 99,999 mm) is refused where it
    // is typed, naming the item; a design already out of range is not judged here.
    std::optional<Design> before;
    // The copy is made only for a design that is within range now; without it there is nothing to
    // go back to and the new value stands.
    if (m_context.design && engine::designRangeRefusal(*m_context.design).isEmpty())
        before = *m_context.design;
    const ApplyResult result = applyRowValue(row, m_selection, value, m_context);
    // When bands changed, the copy may no longer have the same components in the same places, and
    // putting it back would leave the selection's pointers astray, so such a change is not undone
    // here.
    if (before && result.applied && !result.bandsChanged) {
        if (const QString refusal = engine::designRangeRefusal(*m_context.design); !refusal.isEmpty()) {
            *m_context.design = *before; // same components in the same places: the selection stays valid
            platform::ui::showInformation(this, QStringLiteral("Bu değer kabul edilmedi: ") + refusal);
            // Brings the old value back into the editor. No changed signal is sent, since the
            // design is as it was before.
            SatirSec(m_row);
            return;
        }
    }
    if (result.nameTaken)
        platform::ui::showInformation(this, QStringLiteral("Bu komponent ismi daha once verilmis"));
    else if (result.nameInvalid)
        platform::ui::showInformation(this, QStringLiteral("Nesne adı bir harfle başlamalı, yalnız harf, rakam ve \"_\" içermelidir."));
    if (result.applied)
        emit changed(result);
    // Comes after the signal, so it shows the state the listeners left, and also restores the old
    // name when a new one was turned down.
    SatirSec(m_row);
}

// Ends the edits that wrote hints themselves, so they are announced and shown like the others, but
// without the range check in apply.
void TDizaynInspector::applyHint(const ApplyResult& result)
{
    emit changed(result);
    SatirSec(m_row);
}

// The fields offered depend on the table, so field mode is refused until the first item allows it.
// The preset comes from the first item, while the result goes to the whole selection, including
// the empty one that clears the binding.
void TDizaynInspector::openDataChooser(ChooserMode mode)
{
    Component& first = *m_selection.front();
    if (mode == ChooserMode::Field && !fieldChooserAllowed(first)) {
        platform::ui::showInformation(this, QStringLiteral("Once veri tablosunu seciniz."));
        return;
    }
    const QString hint = first.hint();
    TDatabaseEditorF chooser(m_catalogue.entries(m_fieldList), mode,
                             {hintValue(hint, hintkey::GroupName), hintValue(hint, hintkey::DataSet),
                              hintValue(hint, hintkey::DataField)},
                             this);
    if (platform::ui::dialogPresenter().execModal(chooser) != platform::ui::mrOk)
        return;
    BtnEdit->setText(applyBinding(m_selection, mode, chooser.result()));
    applyHint(hintChanged());
}

// Opens the dialog that belongs to the current row and applies its answer; a cancelled dialog
// changes nothing. Plain properties go through apply, whereas rows stored in the hint write it
// themselves and finish with applyHint.
void TDizaynInspector::BtnEditBtnClick()
{
    if (m_selection.empty() || m_rows.empty())
        return;
    const InspectorRow row = m_rows[size_t(m_row - 1)];
    Component& first = *m_selection.front();
    auto& presenter = platform::ui::dialogPresenter();
    switch (row.dialog) {
    case RowDialog::Colour:
        if (const auto colour = presenter.chooseColor({QString(), componentColour(first, row.property), this}))
            apply(*colour);
        break;
    case RowDialog::Font:
    case RowDialog::TextFont:
        if (const auto font = presenter.chooseFont({QString(), fontForDialog(componentFont(first)), this}))
            apply(fontFromDialog(*font, componentFont(first)));
        break;
    case RowDialog::Lines: {
        TStringListEditorF editor(first.texts("Lines.Strings"), this);
        if (presenter.execModal(editor) == platform::ui::mrOk)
            apply(editor.lines());
        break;
    }
    case RowDialog::Picture: {
        platform::ui::FileRequest request;
        request.caption = QStringLiteral("Resim");
        request.filter = QStringLiteral("Resim (*.bmp *.jpg *.jpeg *.png);;Tümü (*)");
        request.parent = this;
        const QStringList files = presenter.chooseFiles(request);
        // An empty list means that no file was chosen. A file that cannot be opened also leaves
        // the picture as it is.
        if (files.isEmpty())
            break;
        QFile file(files.first());
        if (file.exists() && file.open(QIODevice::ReadOnly))
            apply(storedPictureData(file.readAll(), files.first()));
        break;
    }
    case RowDialog::DataTable:
        openDataChooser(ChooserMode::Table);
        break;
    case RowDialog::DataField:
        openDataChooser(ChooserMode::Field);
        break;
    case RowDialog::Parameter: {
        TParametreEditorF chooser(m_parameters, hintValue(first.hint(), hintkey::Parameter), this);
        // The hint is written only if the first item's class has a Hint property; otherwise even a
        // confirmed choice is dropped.
        if (presenter.execModal(chooser) != platform::ui::mrOk || !findProperty(first.componentClass(), "Hint"))
            break;
        setHintValue(m_selection, hintkey::Parameter, chooser.result());
        applyHint(hintChanged());
        break;
    }
    case RowDialog::PrintOption: {
        TPrintOptF dialog(printOption(first.hint()), this);
        if (presenter.execModal(dialog) != platform::ui::mrOk)
            break;
        setPrintOption(m_selection, dialog.ItemIndex());
        applyHint(hintChanged());
        break;
    }
    case RowDialog::Invoice: {
        TFaturaAyarF dialog(first, this);
        if (presenter.execModal(dialog) != platform::ui::mrOk)
            break;
        // Only the first item is changed here, and the dialog's lines are merged into its hint,
        // not put in place of it.
        first.setHint(mergeInvoiceLines(first.hint(), dialog.hintLines()));
        ApplyResult result = hintChanged();
        // Tells listeners to treat the page size as changed too, which the other hint edits do not
        // do.
        result.pageResized = true;
        applyHint(result);
        break;
    }
    case RowDialog::None:
        break;
    }
}

void TDizaynInspector::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The background is filled first, because without a selection there is no picture to cover the
    // panel.
    p.fillRect(rect(), palette().color(QPalette::Button));
    if (!m_picture.isNull())
        p.drawPixmap(0, 0, m_picture);
}

// With rows 20 pixels high, a click at 45 gives 45 / 20 + 1 = 3; a click below the last row is
// brought back by SatirSec.
void TDizaynInspector::mousePressEvent(QMouseEvent* event)
{
    m_lastMouseY = int(event->position().y());
    SatirSec(m_lastMouseY / kRowHeight + 1);
}

void TDizaynInspector::mouseMoveEvent(QMouseEvent* event)
{
    const int y = int(event->position().y());
    // The row follows a drag only after 6 pixels. The distance is measured from the last position
    // acted on, so a slow drag adds up and still gets there.
    if (!(event->buttons() & Qt::LeftButton) || std::abs(y - m_lastMouseY) < 6)
        return;
    m_lastMouseY = y;
    SatirSec(y / kRowHeight + 1);
}

void TDizaynInspector::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The picture and the editor are both sized from the panel and have to be made again; with
    // nothing selected there is neither.
    if (!m_selection.empty())
        SatirSec(m_row);
}

// Up and Down move between rows and are swallowed even at the first and last row, so a list does
// not change its value by them. Moving on does not apply typed text: SatirSec fills the editor
// afresh, and Return is what stores it.
bool TDizaynInspector::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched == m_editor) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const int next = m_row + (key == Qt::Key_Up ? -1 : 1);
            if (next >= 1 && next <= rowCount())
                SatirSec(next);
            return true;
        }
        // Only the typed editors take Return here; the list and the button edit handle the key
        // themselves.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            (watched == TextEditor || watched == WholeEditor || watched == DecimalEditor)) {
            PropEditorChange();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kurs::reports::designer
