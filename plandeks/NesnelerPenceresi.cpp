/*
 * Shows the selection's properties as a column of rows and edits one of them at a time. The rows
 * are built once and then shown or hidden; a fixed set of editors is shared between them, and
 * openRow moves the fitting one into the opened row. Edits go to the session's PropertyPanel under
 * the number m_openedRow, followed by touch() on the session. The session's updated signal runs
 * refresh, which writes the labels first and then copies the opened row's label into the editors.
 * m_syncing is set while code, not the user, changes the widgets.
 */
#include "plandeks/NesnelerPenceresi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/PrintFonts.h"

namespace plandeks {

namespace {

// Pixels. Editors start 4 pixels left of the value (82 against 86), so an open editor covers the
// label's beginning.
constexpr int kRowHeight = 20;
constexpr int kValueLeft = 86;
constexpr int kEditorLeft = 82;
constexpr int kButtonWidth = 22;

// The list starts hidden because it belongs to no layout until openRow puts it into a row.
// NoInsert keeps Enter in an editable list from adding the typed text to the choices.
QComboBox* makeList(QWidget* parent, const char* name, const QStringList& choices, bool editable = false)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(editable);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->addItems(choices);
    combo->hide();
    return combo;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

TInspectorF::TInspectorF(DesignSession& session, QWidget* parent)
    // A tool window of the main window: above the designer's own windows,
    // never above other programs'.
    : QWidget(parent, Qt::Tool), m_session(session)
{
    setObjectName("TPropertyPanelF");
    setWindowTitle(QStringLiteral("Nesneler"));
    // The rows are laid out in pixels: a small font keeps captions clear of the values.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    // The window is still hidden, so Qt holds the resize event back until it is shown. That
    // matters because resizeEvent places editors that are only created further down.
    resize(260, 640);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    m_itemList = new QComboBox(this);
    m_itemList->setObjectName("ComboBox1");
    layout->addWidget(m_itemList);
    connect(m_itemList, &QComboBox::activated, this, &TInspectorF::chooseInItemList);
    // The order from here on is fixed: refresh writes to both rows and editors, so both must
    // exist, and openRow copies a label that refresh has to fill first.
    buildRows();
    for (QFrame* frame : m_rows)
        layout->addWidget(frame);
    layout->addStretch(1);
    buildEditors();

    connect(&session, &DesignSession::updated, this, &TInspectorF::refresh);
    refresh();
    openRow(1);
}

void TInspectorF::buildRows()
{
    QFont bold = font();
    bold.setBold(true);
    for (const PropertyPanelRow& info : propertyPanelRows()) {
        auto* frame = new QFrame(this);
        frame->setObjectName(QStringLiteral("P%1").arg(info.number));
        frame->setFixedHeight(kRowHeight);
        frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
        auto* caption = new QLabel(info.caption, frame);
        caption->setGeometry(4, 1, kValueLeft - 6, kRowHeight - 2);
        auto* value = new QLabel(info.startValue, frame);
        value->setObjectName(QStringLiteral("L%1").arg(info.number));
        value->setFont(bold);
        value->setGeometry(kValueLeft, 1, 160, kRowHeight - 2);
        // The labels cover most of the frame and get the mouse press themselves, so they are
        // watched as well as the frame.
        for (QObject* target :
             {static_cast<QObject*>(frame), static_cast<QObject*>(caption), static_cast<QObject*>(value)})
            target->installEventFilter(this);
        m_rows.append(frame);
        m_values.append(value);
    }
}

void TInspectorF::buildEditors()
{
    m_edit = new QLineEdit(this);
    m_edit->setObjectName("Edit");
    m_edit->hide();
    // textEdited reports typing only, not setText, so syncEditors does not come back through here.
    // The label follows each keystroke, while the report changes only on Enter.
    connect(m_edit, &QLineEdit::textEdited, this,
            [this](const QString& text) { valueLabel(m_openedRow)->setText(text); });
    m_combo = makeList(this, "Combo", {kYes, kNo});
    QStringList tables = m_session.propertyPanel().choices(rows::kTable);
    m_comboTable = makeList(this, "ComboTable", tables, true);
    // Starts empty; refresh refills it each time.
    m_comboVeri = makeList(this, "ComboVeri", {});
    m_comboHizalama = makeList(this, "ComboHizalama", m_session.propertyPanel().choices(rows::kAlignment));
    m_comboKagit = makeList(this, "ComboKagit", m_session.propertyPanel().choices(rows::kOrientation));
    for (QComboBox* combo : {m_combo, m_comboTable, m_comboVeri, m_comboHizalama, m_comboKagit}) {
        connect(combo, &QComboBox::activated, this, [this, combo] { applyChoice(combo); });
        combo->installEventFilter(this);
    }
    m_edit->installEventFilter(this);

    // This box and the colour box below only show a fixed text, but they take the focus, so the
    // arrow keys still move between rows there. The choice itself is made through the button.
    m_editFont = new QLineEdit(QStringLiteral("Font Seçiniz"), this);
    m_editFont->setObjectName("EditFont");
    m_editFont->setReadOnly(true);
    m_butonFont = new QPushButton(QStringLiteral("..."), this);
    m_butonFont->setObjectName("ButonFont");
    connect(m_butonFont, &QPushButton::clicked, this, &TInspectorF::chooseFont);
    m_editRenk = new QLineEdit(QStringLiteral("Renk Seçiniz"), this);
    m_editRenk->setObjectName("EditRenk");
    m_editRenk->setReadOnly(true);
    m_butonRenk = new QPushButton(QStringLiteral("..."), this);
    m_butonRenk->setObjectName("ButonRenk");
    connect(m_butonRenk, &QPushButton::clicked, this, &TInspectorF::chooseColour);
    for (QLineEdit* box : {m_editFont, m_editRenk}) {
        box->installEventFilter(this);
        box->hide();
    }
    m_butonFont->hide();
    m_butonRenk->hide();
}

// ---------------------------------------------------------------- showing

void TInspectorF::refresh()
{
    PropertyPanel propertyPanel = m_session.propertyPanel();
    const LayoutDocument& doc = m_session.document();
    for (int number = 1; number <= kPropertyPanelRows; ++number) {
        row(number)->setVisible(propertyPanel.rowVisible(number));
        valueLabel(number)->setText(propertyPanel.value(number));
    }
    // While this is set, applyChoice and chooseInItemList return at once, so refilling a list
    // cannot be taken for a user's choice and written back to the report.
    m_syncing = true;
    m_itemList->clear();
    m_itemList->addItems(doc.itemListCaptions());
    // The captions stand in the order of itemList(), so a position there is also the index here. A
    // choice that is not in the list gives -1, which leaves the box without a current entry.
    m_itemList->setCurrentIndex(int(doc.itemList().indexOf(doc.itemListChoice())));
    m_itemList->setEnabled(doc.itemListEnabled());
    QPalette palette = m_itemList->palette();
    palette.setColor(QPalette::Base,
                     doc.itemListEnabled() ? QColor(Qt::white) : this->palette().button().color());
    m_itemList->setPalette(palette);
    // Clearing loses the shown field; syncEditors below finds it again from the row's label.
    m_comboVeri->clear();
    m_comboVeri->addItems(propertyPanel.choices(rows::kField));
    m_syncing = false;
    syncEditors();
}

// The editors show what their row's value label shows.
void TInspectorF::syncEditors()
{
    const QString value = valueLabel(m_openedRow)->text();
    m_syncing = true;
    m_edit->setText(value);
    // A value that is not among the choices gives -1 and shows as blank. The table list is
    // editable and is set by text instead, so it can also show a name it does not offer.
    for (QComboBox* combo : {m_combo, m_comboVeri, m_comboHizalama, m_comboKagit})
        combo->setCurrentIndex(combo->findText(value));
    m_comboTable->setCurrentText(value);
    m_syncing = false;
}

void TInspectorF::hideEditors()
{
    for (QWidget* editor :
         std::initializer_list<QWidget*>{m_edit, m_combo, m_comboTable, m_comboVeri, m_comboHizalama,
                                         m_comboKagit, m_editFont, m_butonFont, m_editRenk, m_butonRenk})
        editor->hide();
}

// For font and colour rows this is the read-only box; openRow adds the matching button itself.
QWidget* TInspectorF::openedEditor() const
{
    switch (propertyPanelRow(m_openedRow).editor) {
    case RowEditor::Text:
        return m_edit;
    case RowEditor::YesNo:
        return m_combo;
    case RowEditor::Table:
        return m_comboTable;
    case RowEditor::Font:
        return m_editFont;
    case RowEditor::Colour:
        return m_editRenk;
    case RowEditor::Field:
        return m_comboVeri;
    case RowEditor::Alignment:
        return m_comboHizalama;
    case RowEditor::Orientation:
        return m_comboKagit;
    }
    return m_edit;
}

void TInspectorF::openRow(int number)
{
    for (QFrame* frame : m_rows)
        frame->setFrameShadow(QFrame::Raised);
    hideEditors();
    // Must be set before openedEditor and syncEditors are called, since both read it.
    m_openedRow = number;
    QFrame* target = row(number);
    target->setFrameShadow(QFrame::Sunken);
    QWidget* editor = openedEditor();
    // Changing the parent hides a widget and moves it to the new parent's top left corner. So the
    // editor is placed and filled after this, then shown, and given the focus last.
    editor->setParent(target);
    if (editor == m_editFont || editor == m_editRenk) {
        QPushButton* button = editor == m_editFont ? m_butonFont : m_butonRenk;
        button->setParent(target);
        button->show();
    }
    placeEditors();
    syncEditors();
    editor->show();
    editor->setFocus();
    if (editor == m_edit)
        m_edit->selectAll();
}

// Editors fill the row from the value column; buttons keep to the right edge.
void TInspectorF::placeEditors()
{
    // At a width of 260 the text box is 167 wide and the lists 170. The button starts at 260 - 10
    // - 22 = 228, and the box beside it is 228 - 82 - 2 = 144 wide, ending 2 pixels before the
    // button. The lower limit of 20 keeps a narrow window from giving negative widths.
    const int w = width();
    const int h = kRowHeight - 2;
    m_edit->setGeometry(kEditorLeft, 1, std::max(20, w - 93), h);
    for (QComboBox* combo : {m_combo, m_comboTable, m_comboVeri, m_comboHizalama, m_comboKagit})
        combo->setGeometry(kEditorLeft, 1, std::max(20, w - 90), h);
    const int buttonLeft = w - 10 - kButtonWidth;
    for (QPushButton* button : {m_butonFont, m_butonRenk})
        button->setGeometry(buttonLeft, 1, kButtonWidth, h);
    for (QLineEdit* box : {m_editFont, m_editRenk})
        box->setGeometry(kEditorLeft, 1, std::max(20, buttonLeft - kEditorLeft - 2), h);
    // The 6 pixels are the layout's margins of 3 on both sides.
    m_itemList->setFixedWidth(std::max(20, w - 6));
}

void TInspectorF::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeEditors();
}

// ---------------------------------------------------------------- editing

void TInspectorF::tellRefusal(const QString& refusal)
{
    platform::ui::MessageRequest box;
    box.caption = QStringLiteral("Bilgi");
    box.text = refusal;
    box.icon = platform::ui::MessageIcon::Information;
    box.parent = this;
    platform::ui::dialogPresenter().message(box);
}

void TInspectorF::applyTextBox()
{
    PropertyPanel propertyPanel = m_session.propertyPanel();
    // An empty refusal means the text is accepted. A refused text changes nothing in the report
    // and stays in the box to be corrected.
    if (const QString refusal = propertyPanel.refusalOf(m_openedRow, m_edit->text()); !refusal.isEmpty()) {
        tellRefusal(refusal);
        return;
    }
    propertyPanel.applyText(m_openedRow, m_edit->text());
    m_session.touch();
    m_edit->selectAll();
}

void TInspectorF::applyChoice(QComboBox* editor)
{
    if (m_syncing)
        return;
    // The text is passed on, not the index, so a table name typed by hand goes the same way as a
    // picked one.
    m_session.propertyPanel().applyChoice(m_openedRow, editor->currentText());
    m_session.touch();
    if (editor->isEditable())
        editor->lineEdit()->selectAll();
}

void TInspectorF::chooseFont()
{
    platform::ui::FontRequest request;
    request.initial = platform::ui::fontForDialog(m_session.document().dialogFont());
    request.parent = this;
    if (const std::optional<QFont> font = platform::ui::dialogPresenter().chooseFont(request)) {
        // Asked before applying, so a refused font leaves the report as it was. A cancelled dialog
        // gives no font and skips all of this.
        if (const QString refusal = PropertyPanel::fontRefusal(*font); !refusal.isEmpty()) {
            tellRefusal(refusal);
            return;
        }
        m_session.propertyPanel().applyFont(*font);
        m_session.touch();
    }
}

void TInspectorF::chooseColour()
{
    platform::ui::ColorRequest request;
    request.initial = m_session.propertyPanel().colourDialogStart(m_openedRow);
    request.parent = this;
    if (const std::optional<QColor> colour = platform::ui::dialogPresenter().chooseColor(request)) {
        m_session.propertyPanel().applyColour(m_openedRow, *colour);
        m_session.touch();
    }
}

void TInspectorF::chooseInItemList(int index)
{
    if (m_syncing || index < 0)
        return;
    // The caption is handed over, not the index, so one choice presses every item that bears it.
    m_session.document().chooseInItemList(m_itemList->itemText(index));
    m_session.touch();
}

// Returns true for a key it has used up, which keeps the arrows from stepping through a list's
// choices: they change rows instead, without applying what was typed. Enter applies a text box or
// a list, and is swallowed without effect in the font and colour boxes. Other keys go on to the
// editor.
bool TInspectorF::editorKey(QWidget* editor, int key)
{
    PropertyPanel propertyPanel = m_session.propertyPanel();
    if (key == Qt::Key_Up) {
        openRow(propertyPanel.rowAbove(m_openedRow));
        return true;
    }
    if (key == Qt::Key_Down) {
        openRow(propertyPanel.rowBelow(m_openedRow, editor == m_edit));
        return true;
    }
    if (!isEnter(key))
        return false;
    if (editor == m_edit)
        applyTextBox();
    else if (auto* combo = qobject_cast<QComboBox*>(editor))
        applyChoice(combo);
    return true;
}

bool TInspectorF::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != m_itemList) {
        // QLabel is a QFrame too, so this test leaves out both the rows and their labels; only the
        // editors' keys get through.
        if (auto* editor = qobject_cast<QWidget*>(watched); editor && !qobject_cast<QFrame*>(editor))
            return editorKey(editor, static_cast<QKeyEvent*>(event)->key());
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int number = 1; number <= kPropertyPanelRows; ++number) {
            QFrame* frame = row(number);
            // The open editor is also a child of the row's frame. Asking for a QLabel lets clicks
            // in the editor reach it instead of opening the row again.
            if (watched == frame || (watched->parent() == frame && qobject_cast<QLabel*>(watched))) {
                openRow(number);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TInspectorF::closeEvent(QCloseEvent* event)
{
    // Until m_mayClose is set, a request to close is ignored and the window stays.
    if (m_mayClose)
        event->accept();
    else
        event->ignore();
}

} // namespace plandeks
