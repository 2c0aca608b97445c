/*
 * A row of buttons and a parallel set of shortcut actions that move through and edit a data set.
 * Buttons follow m_dataSource; actions follow a separate source and are attached to a widget of
 * the form by BindActions. Signals of the watched source re-evaluate which of them are enabled,
 * and a click or shortcut first settles pending typing, then checks again and calls the data set.
 * For right-to-left forms the visible buttons change places and the arrow glyphs are exchanged to
 * match.
 */
#include "kurs/components/buttons/BiDiDBNavigator.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "kurs/components/edits/BekleyenGiris.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/paint/Glyphs.h"

#include "platform/db/AbstractDataSet.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

using platform::db::AbstractDataSet;
using platform::db::DataSetState;

// The table is indexed by the action's value, so its order must follow TNavigatorAction, and the
// caller must pass a real action: there is no range check.
QKeySequence navigatorShortcut(TNavigatorAction action)
{
    static const char* const keys[kNavigatorActionCount] = {"Ctrl+PgUp", "PgUp",    "PgDown", "Ctrl+PgDown",
                                                            "Ctrl+F2",   "Ctrl+F3", "Alt+F2", "F3"};
    return QKeySequence(QString::fromLatin1(keys[action]));
}

namespace {

bool active(const AbstractDataSet* ds)
{
    return ds && ds->isActive();
}

bool modifiable(const AbstractDataSet* ds)
{
    return active(ds) && ds->canModify();
}

// The buttons take no focus, so the control the user is typing in still
// holds its text: it is written first (given up before a cancel), then the
// action sees the row as the user sees it.
void settleTyping(const QWidget* window, bool cancelling)
{
    if (BekleyenGiris* giris = odaktakiGiris(window)) {
        // Before a cancel the typed text is dropped rather than written, since the row it would go
        // into is about to be reset.
        if (cancelling)
            giris->bekleyendenVazgec();
        else
            giris->bekleyeniYaz();
    }
}

} // namespace

// Accepts a null or closed data set, for which all buttons are off. Saving and cancelling need an
// open edit; editing and refreshing need that there is none, so a refresh cannot run over unsaved
// input.
bool navigatorButtonEnabled(TNavigateBtn button, const AbstractDataSet* ds)
{
    if (!active(ds))
        return false;
    switch (button) {
    case nbFirst:
    case nbPrior:
        return !ds->bof();
    case nbNext:
    case nbLast:
        return !ds->eof();
    case nbInsert:
        return ds->canModify();
    case nbDelete:
        return ds->canModify() && !ds->isEmpty();
    case nbEdit:
        return ds->canModify() && !ds->isEditing();
    case nbPost:
    case nbCancel:
        return ds->canModify() && ds->isEditing();
    case nbRefresh:
        return !ds->isEditing();
    }
    return false;
}

// The rules for the shortcuts, which have no edit or refresh. Unlike the buttons, saving and
// cancelling here ask only for an open edit, not for canModify.
bool navigatorActionEnabled(TNavigatorAction action, const AbstractDataSet* ds)
{
    if (!active(ds))
        return false;
    switch (action) {
    case naFirst:
    case naPrior:
        return !ds->bof();
    case naNext:
    case naLast:
        return !ds->eof();
    case naInsert:
        return modifiable(ds);
    case naDelete:
        return modifiable(ds) && !ds->isEmpty();
    case naPost:
    case naCancel:
        return ds->isEditing();
    }
    return false;
}

void runNavigatorAction(TNavigatorAction action, AbstractDataSet* ds)
{
    // Checked again at the moment of running, because settling the typing just before may have
    // changed the data set's state since the action was last enabled. This also keeps a null data
    // set out of the switch.
    if (!navigatorActionEnabled(action, ds))
        return;
    switch (action) {
    case naFirst:
        ds->first();
        break;
    case naPrior:
        ds->prior();
        break;
    case naNext:
        ds->next();
        break;
    case naLast:
        ds->last();
        break;
    case naInsert:
        ds->insert();
        break;
    case naDelete:
        ds->deleteRecord();
        break;
    case naPost:
        ds->post();
        break;
    case naCancel:
        ds->cancel();
        break;
    }
}

TBiDiDBNavigator::TBiDiDBNavigator(QWidget* parent) : QWidget(parent)
{
    static const char* const names[kNavigatorButtonCount] = {"nbFirst",  "nbPrior",  "nbNext", "nbLast",
                                                             "nbInsert", "nbDelete", "nbEdit", "nbPost",
                                                             "nbCancel", "nbRefresh"};
    static const char* const hints[kNavigatorButtonCount] = {
        "İlk kayıt", "Önceki kayıt", "Sonraki kayıt", "Son kayıt", "Yeni kayıt",
        "Kaydı sil", "Düzelt",       "Kaydet",        "Vazgeç",    "Yenile"};
    // The index serves as TNavigateBtn, as NavGlyph and as position in the name and hint tables,
    // so all of these must keep the same order.
    for (int i = 0; i < kNavigatorButtonCount; ++i) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(names[i]));
        b->setToolTip(QString::fromUtf8(hints[i]));
        // settleTyping looks for the control with the focus; a button that took it on a click
        // would hide the text still being typed.
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
        b->setIconSize(QSize(16, 16));
        m_buttons[i] = b;
        setGlyph(i, navigatorGlyph(NavGlyph(i)));
        connect(b, &QToolButton::clicked, this, [this, i] {
            BtnClick(TNavigateBtn(i));
            if (i == nbInsert || i == nbEdit)
                focusBoundGrid();
        });
    }
    static const char* const actionNames[kNavigatorActionCount] = {
        "DataSetFirst",  "DataSetPrior",  "DataSetNext", "DataSetLast",
        "DataSetInsert", "DataSetDelete", "DataSetPost", "DataSetCancel"};
    for (int i = 0; i < kNavigatorActionCount; ++i) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(actionNames[i]));
        // The shortcut takes effect once the action has been added to a widget, which BindActions
        // does; window context then makes it work wherever the focus is in that window.
        a->setShortcut(navigatorShortcut(TNavigatorAction(i)));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(false);
        connect(a, &QAction::triggered, this, [this, i] {
            // Pending typing is looked for from the widget the actions are bound to, which can be
            // another one than the navigator. Both pointers are read when the action fires, so
            // binding to another source needs no new connection here.
            settleTyping(m_boundList ? m_boundList.data() : this, i == naCancel);
            runNavigatorAction(TNavigatorAction(i), m_boundSource ? m_boundSource->dataSet() : nullptr);
        });
        m_actions[i] = a;
    }
    BindActions();
    resize(240, 25);
    updateButtons();
}

TBiDiDBNavigator::~TBiDiDBNavigator()
{
    // The bound widget may outlive the navigator, so the actions are taken off it. It may also be
    // the navigator itself, which is still a working widget at this point.
    if (m_boundList) {
        for (QAction* a : m_actions)
            m_boundList->removeAction(a);
    }
}

void TBiDiDBNavigator::setOldCreator(bool oldCreator)
{
    if (oldCreator == m_oldCreator)
        return;
    m_oldCreator = oldCreator;
    // A form may store the action source before this flag: what was bound
    // then must not keep claiming the window's shortcuts.
    if (oldCreator)
        BindActions();
    else
        unbindActions();
}

QList<QMetaObject::Connection> TBiDiDBNavigator::watch(platform::db::DataSource* source,
                                                       void (TBiDiDBNavigator::*update)())
{
    using platform::db::DataSource;
    // The connections are returned so that the caller can later cut just this group. Besides state
    // and row changes, the source's destruction also triggers an update, so that nothing stays
    // enabled for a source that is gone.
    return {connect(source, &DataSource::stateChanged, this, update),
            connect(source, &DataSource::dataChanged, this, update),
            connect(source, &DataSource::recordChanged, this, update),
            connect(source, &DataSource::dataSetChanged, this, update),
            connect(source, &DataSource::rowInserted, this, update),
            connect(source, &DataSource::rowRemoved, this, update),
            connect(source, &QObject::destroyed, this, update)};
}

void TBiDiDBNavigator::unwatch(QList<QMetaObject::Connection>& connections)
{
    // Only these connections: buttons and actions may watch the same source.
    for (const QMetaObject::Connection& c : std::as_const(connections))
        disconnect(c);
    connections.clear();
}

void TBiDiDBNavigator::setDataSource(platform::db::DataSource* source)
{
    // The old source is let go first, or its signals would go on updating the buttons. A null
    // source is allowed and leaves the buttons disabled.
    unwatch(m_buttonConnections);
    m_dataSource = source;
    if (source)
        m_buttonConnections = watch(source, &TBiDiDBNavigator::updateButtons);
    updateButtons();
}

void TBiDiDBNavigator::setDataSourceAct(platform::db::DataSource* source)
{
    // The source is stored even when the old-creator flag is off; BindActions then does nothing,
    // and the binding is made once the flag is set.
    m_dataSourceAct = source;
    BindActions();
}

void TBiDiDBNavigator::setActionList(QWidget* list)
{
    // A null list is allowed: the actions are then attached to the navigator itself.
    m_actionList = list;
    BindActions();
}

void TBiDiDBNavigator::unbindActions()
{
    unwatch(m_actionConnections);
    if (m_boundList) {
        for (QAction* a : m_actions)
            m_boundList->removeAction(a);
    }
    // Clearing the source before the update is what disables the actions, as updateActions then
    // finds no data set.
    m_boundSource = nullptr;
    m_boundList = nullptr;
    updateActions();
}

void TBiDiDBNavigator::BindActions()
{
    if (!m_oldCreator)
        return;
    // The previous binding is undone first; otherwise the actions would stay on the old widget
    // too, and a replaced source would keep sending updates.
    unbindActions();
    m_boundSource = m_dataSourceAct;
    m_boundList = m_actionList ? m_actionList.data() : this;
    for (QAction* a : m_actions)
        m_boundList->addAction(a);
    if (m_boundSource)
        m_actionConnections = watch(m_boundSource, &TBiDiDBNavigator::updateActions);
    updateActions();
}

void TBiDiDBNavigator::updateActions()
{
    const AbstractDataSet* ds = m_boundSource ? m_boundSource->dataSet() : nullptr;
    for (int i = 0; i < kNavigatorActionCount; ++i)
        m_actions[i]->setEnabled(navigatorActionEnabled(TNavigatorAction(i), ds));
}

void TBiDiDBNavigator::updateButtons()
{
    const AbstractDataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    // A disabled navigator shows its buttons disabled whatever the data set allows. The actions do
    // not look at this.
    for (int i = 0; i < kNavigatorButtonCount; ++i)
        m_buttons[i]->setEnabled(isEnabled() && navigatorButtonEnabled(TNavigateBtn(i), ds));
}

QPixmap TBiDiDBNavigator::Glyph(int index) const
{
    return index >= 0 && index < kNavigatorButtonCount ? m_glyphs[index] : QPixmap();
}

void TBiDiDBNavigator::setGlyph(int index, const QPixmap& glyph)
{
    if (index < 0 || index >= kNavigatorButtonCount)
        return;
    // The pixmap is kept beside the icon because SwapArrowGlyphs and Glyph read it back from here.
    // A null pixmap clears the icon.
    m_glyphs[index] = glyph;
    m_buttons[index]->setIcon(glyph.isNull() ? QIcon() : QIcon(glyph));
}

void TBiDiDBNavigator::setButtonVisible(TNavigateBtn which, bool visible)
{
    m_buttons[which]->setVisible(visible);
    // The wish of the form is stored apart from the widget's visibility: isVisible is false for
    // every child until the window is shown, and the layout would then find no buttons.
    m_buttons[which]->setProperty("hiddenByForm", !visible);
    layoutButtons();
}

void TBiDiDBNavigator::focusBoundGrid()
{
    // The buttons never take the focus, so after "+" the keys would still go
    // to whatever had it: an editor the user is typing in keeps it, otherwise
    // the grid that shows the row takes it.
    QWidget* focused = QApplication::focusWidget();
    const bool typing = qobject_cast<QLineEdit*>(focused) || qobject_cast<QAbstractSpinBox*>(focused) ||
                        qobject_cast<QTextEdit*>(focused) || qobject_cast<QPlainTextEdit*>(focused) ||
                        qobject_cast<QComboBox*>(focused);
    // If nothing has the focus, typing is false, so the null pointer is not followed. An editor in
    // another window does not count as typing here.
    if (!m_dataSource || !window() || (typing && focused->window() == window()))
        return;
    // The search covers the whole window, and the first visible grid on the same source takes the
    // focus. A grid on another tab page is not visible and is passed over.
    for (TVNRXDBGrid* grid : window()->findChildren<TVNRXDBGrid*>())
        if (grid->DataSource() == m_dataSource && grid->isVisible()) {
            grid->setFocus();
            return;
        }
}

void TBiDiDBNavigator::BtnClick(TNavigateBtn which)
{
    // Comes before the enabled check because writing the typed text may change the data set's
    // state, and the button has to be judged by the result.
    settleTyping(this, which == nbCancel);
    AbstractDataSet* ds = m_dataSource ? m_dataSource->dataSet() : nullptr;
    if (!navigatorButtonEnabled(which, ds))
        return;
    switch (which) {
    case nbFirst:
        ds->first();
        break;
    case nbPrior:
        ds->prior();
        break;
    case nbNext:
        ds->next();
        break;
    case nbLast:
        ds->last();
        break;
    case nbInsert:
        ds->insert();
        break;
    case nbDelete:
        if (m_confirmDelete) {
            platform::ui::MessageRequest question;
            question.caption = QStringLiteral("Onay");
            question.text = QStringLiteral("Kayıt silinsin mi?");
            question.icon = platform::ui::MessageIcon::Question;
            question.buttons = {platform::ui::mrOk, platform::ui::mrCancel};
            question.parent = this;
            // Anything but OK, closing the question included, leaves the row in place.
            if (platform::ui::dialogPresenter().message(question) != platform::ui::mrOk)
                return;
        }
        ds->deleteRecord();
        break;
    case nbEdit:
        ds->edit();
        break;
    case nbPost:
        ds->post();
        break;
    case nbCancel:
        ds->cancel();
        break;
    case nbRefresh:
        ds->refresh();
        break;
    }
    // Brings the buttons up to date after the action itself, in addition to the source's signals.
    updateButtons();
}

void TBiDiDBNavigator::setBiDiMode(Qt::LayoutDirection direction)
{
    if (direction == m_biDiMode)
        return;
    m_biDiMode = direction;
    for (QToolButton* b : m_buttons)
        b->setLayoutDirection(direction);
    // Whether the order really turned is measured before and after the layout, and the glyphs
    // change only with it. With fewer than two buttons shown nothing turns, and the arrows stay as
    // they are.
    const bool wasMirrored = IsMirrored();
    layoutButtons();
    if (wasMirrored != IsMirrored())
        SwapArrowGlyphs();
}

bool TBiDiDBNavigator::IsMirrored() const
{
    QList<QToolButton*> shown;
    for (QToolButton* b : m_buttons) {
        if (!b->property("hiddenByForm").toBool())
            shown.append(b);
    }
    // Judged by the actual positions, not by the stored direction: the order is mirrored when the
    // last shown button lies left of the first.
    return shown.size() > 1 && shown.last()->x() < shown.first()->x();
}

void TBiDiDBNavigator::SwapArrowGlyphs()
{
    // Two copies are enough, since setGlyph overwrites the stored pixmap of the side written
    // first. Doing the exchange twice gives the starting state again.
    const QPixmap first = m_glyphs[nbFirst];
    const QPixmap prior = m_glyphs[nbPrior];
    setGlyph(nbFirst, m_glyphs[nbLast]);
    setGlyph(nbLast, first);
    setGlyph(nbPrior, m_glyphs[nbNext]);
    setGlyph(nbNext, prior);
}

void TBiDiDBNavigator::layoutButtons()
{
    QList<QToolButton*> shown;
    for (QToolButton* b : m_buttons) {
        if (!b->property("hiddenByForm").toBool())
            shown.append(b);
    }
    if (shown.isEmpty())
        return;
    // Equal widths left to right, the remainder spread from the left; the
    // visible buttons then exchange places pairwise for right-to-left.
    const int count = int(shown.size());
    const int w = width() / count;
    // For 243 pixels and ten buttons the width is 24 and 3 pixels are left over, so the first
    // three places become 25 wide and the row ends exactly at the right edge.
    int extra = width() - w * count;
    QList<QRect> places;
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const int bw = w + (extra > 0 ? 1 : 0);
        if (extra > 0)
            --extra;
        places.append(QRect(x, 0, bw, height()));
        x += bw;
    }
    for (int i = 0; i < count; ++i) {
        // With ten buttons shown, right-to-left puts button 0 in place 9 and button 9 in place 0.
        // The width belongs to the place, so the wider ones stay on the left in both directions.
        const int place = m_biDiMode == Qt::RightToLeft ? count - 1 - i : i;
        shown[i]->setGeometry(places[place]);
    }
}

void TBiDiDBNavigator::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The button positions are set by hand, not by a Qt layout, so a new size has to place them
    // again. Their order stays, and the glyphs need no exchange.
    layoutButtons();
}

QSize TBiDiDBNavigator::sizeHint() const
{
    // The same size the constructor sets, so a form's layout starts from it too.
    return QSize(240, 25);
}

} // namespace kurs::components
