#include "platform/ui/WidgetMap.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <memory>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWidget>

namespace platform::ui {

namespace {

// More rows than any screen shows; keeps a runaway view from filling the file.
constexpr int kMostRows = 200;

QJsonArray rectOf(const QRect& r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}

QJsonArray globalRect(const QWidget* w, const QRect& local)
{
    return rectOf(QRect(w->mapToGlobal(local.topLeft()), local.size()));
}

// The text a person sees on the widget; a password box shows none.
QString shownText(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->echoMode() == QLineEdit::Normal ? e->text() : QString();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (const auto* c = qobject_cast<const QComboBox*>(w))
        return c->currentText();
    if (const auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (const auto* t = qobject_cast<const QPlainTextEdit*>(w))
        return t->toPlainText();
    if (const auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

void addItemView(const QAbstractItemView* view, QJsonObject& out)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    const QWidget* port = view->viewport();
    const QHeaderView* header = nullptr;
    if (const auto* table = qobject_cast<const QTableView*>(view))
        header = table->horizontalHeader();
    else if (const auto* tree = qobject_cast<const QTreeView*>(view))
        header = tree->header();

    // Columns as shown, left to right, with their titles and screen span.
    QList<int> columns;
    QJsonArray columnList;
    if (header) {
        for (int visual = 0; visual < header->count(); ++visual) {
            const int logical = header->logicalIndex(visual);
            if (header->isSectionHidden(logical))
                continue;
            // Columns scrolled out of sight are listed too, marked, so a
            // driver can move the current cell until one is shown.
            const int x = header->sectionViewportPosition(logical);
            const int w = header->sectionSize(logical);
            columns.append(logical);
            columnList.append(QJsonObject{
                {QStringLiteral("title"), model->headerData(logical, Qt::Horizontal).toString()},
                {QStringLiteral("index"), logical},
                {QStringLiteral("shown"), x >= 0 && x + w <= port->width()},
                {QStringLiteral("rect"), globalRect(port, QRect(x, 0, w, port->height()))},
            });
        }
    } else {
        columns.append(0);
    }
    out.insert(QStringLiteral("columns"), columnList);

    QJsonArray rows;
    const auto addRow = [&](const QModelIndex& at, const QRect& r) {
        QJsonArray texts;
        for (int c : columns)
            texts.append(model->index(at.row(), c, at.parent()).data().toString());
        rows.append(QJsonObject{
            {QStringLiteral("row"), at.row()},
            {QStringLiteral("rect"), globalRect(port, QRect(0, r.y(), port->width(), r.height()))},
            {QStringLiteral("texts"), texts},
        });
    };
    if (const auto* table = qobject_cast<const QTableView*>(view)) {
        const int first = table->rowAt(0);
        for (int row = first; first >= 0 && row < model->rowCount() && rows.size() < kMostRows; ++row) {
            const int y = table->rowViewportPosition(row);
            if (y >= port->height())
                break;
            if (!table->isRowHidden(row))
                addRow(model->index(row, 0), QRect(0, y, port->width(), table->rowHeight(row)));
        }
    } else {
        // Trees and lists: the item under each shown line, top to bottom.
        const int probeX = columns.isEmpty() ? 1 : qMax(1, header ? header->sectionViewportPosition(columns.first()) + 1 : 1);
        int y = 0;
        while (y < port->height() && rows.size() < kMostRows) {
            const QModelIndex at = view->indexAt(QPoint(probeX, y));
            const QRect r = at.isValid() ? view->visualRect(at) : QRect();
            if (!at.isValid() || r.y() + r.height() <= y)
                break;
            addRow(at, r);
            y = r.y() + r.height();
        }
    }
    out.insert(QStringLiteral("rows"), rows);
    const QModelIndex current = view->currentIndex();
    if (current.isValid())
        out.insert(QStringLiteral("current"), QJsonArray{current.row(), current.column()});
}

void addTabs(const QTabBar* bar, QJsonObject& out)
{
    QJsonArray tabs;
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        tabs.append(QJsonObject{{QStringLiteral("text"), bar->tabText(i)},
                                {QStringLiteral("rect"), globalRect(bar, bar->tabRect(i))}});
    }
    out.insert(QStringLiteral("tabs"), tabs);
    out.insert(QStringLiteral("current"), bar->currentIndex());
}

template <typename Bar> void addActions(const Bar* bar, QJsonObject& out)
{
    QJsonArray items;
    for (QAction* a : bar->actions()) {
        if (!a->isVisible() || a->isSeparator())
            continue;
        const QRect r = bar->actionGeometry(a);
        if (r.isEmpty())
            continue;
        items.append(QJsonObject{{QStringLiteral("text"), a->text()},
                                 {QStringLiteral("enabled"), a->isEnabled()},
                                 {QStringLiteral("rect"), globalRect(bar, r)}});
    }
    out.insert(QStringLiteral("items"), items);
}

void addWidget(const QWidget* w, QJsonArray& list)
{
    QJsonObject o{
        {QStringLiteral("name"), w->objectName()},
        {QStringLiteral("class"), QString::fromLatin1(w->metaObject()->className())},
        {QStringLiteral("rect"), globalRect(w, w->rect())},
        {QStringLiteral("enabled"), w->isEnabled()},
        {QStringLiteral("focus"), w->hasFocus()},
    };
    const QString text = shownText(w);
    if (!text.isEmpty())
        o.insert(QStringLiteral("text"), text);
    if (const auto* e = qobject_cast<const QLineEdit*>(w); e && e->echoMode() == QLineEdit::Normal && e->hasSelectedText())
        o.insert(QStringLiteral("selection"), e->selectedText());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w); b && b->isCheckable())
        o.insert(QStringLiteral("checked"), b->isChecked());
    if (const auto* view = qobject_cast<const QAbstractItemView*>(w))
        addItemView(view, o);
    else if (const auto* bar = qobject_cast<const QTabBar*>(w))
        addTabs(bar, o);
    else if (const auto* menu = qobject_cast<const QMenu*>(w))
        addActions(menu, o);
    else if (const auto* menuBar = qobject_cast<const QMenuBar*>(w))
        addActions(menuBar, o);
    list.append(o);
    for (const QObject* child : w->children()) {
        const auto* cw = qobject_cast<const QWidget*>(child);
        if (cw && !cw->isWindow() && cw->isVisible())
            addWidget(cw, list);
    }
}

} // namespace

QJsonObject widgetMap(int seq)
{
    QJsonArray windows;
    for (const QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible())
            continue;
        QJsonArray widgets;
        addWidget(top, widgets);
        windows.append(QJsonObject{
            {QStringLiteral("title"), top->windowTitle()},
            {QStringLiteral("name"), top->objectName()},
            {QStringLiteral("class"), QString::fromLatin1(top->metaObject()->className())},
            {QStringLiteral("wid"), QString::number(top->internalWinId())},
            {QStringLiteral("active"), top->isActiveWindow()},
            {QStringLiteral("modal"), top->isModal()},
            {QStringLiteral("rect"), rectOf(top->frameGeometry())},
            {QStringLiteral("widgets"), widgets},
        });
    }
    const QWidget* focus = QApplication::focusWidget();
    return QJsonObject{
        {QStringLiteral("seq"), seq},
        {QStringLiteral("focus"), focus ? focus->objectName() : QString()},
        {QStringLiteral("windows"), windows},
    };
}

void startWidgetMapFromEnvironment(QObject* parent)
{
    const QString path = qEnvironmentVariable(kWidgetMapVariable);
    if (path.isEmpty())
        return;
    auto* timer = new QTimer(parent);
    timer->setInterval(150);
    auto seq = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, parent, [path, seq] {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QJsonDocument(widgetMap(++*seq)).toJson(QJsonDocument::Compact));
        file.commit();
    });
    timer->start();
}

} // namespace platform::ui
