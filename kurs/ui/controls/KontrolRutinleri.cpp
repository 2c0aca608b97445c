/*
 * Small helpers that act on a form's widgets from outside. The Tab key and the drop-down go
 * through the event queue and take effect after the caller has returned, while the menu tree and
 * the dialog layout are built at once.
 */
#include "kurs/ui/controls/KontrolRutinleri.h"

#include <QAction>
#include <QCoreApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QToolButton>
#include <QTreeWidget>

#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/ui/QtControlFocus.h"

namespace kurs::ui {

using kurs::data::KisayolIsaretiSil;

void KontrolSayfasiniGoster(QWidget* kontrol)
{
    platform::ui::showPageOf(kontrol);
}

void TabGonder(QWidget* form)
{
    QWidget* etkin = form ? form->focusWidget() : nullptr;
    // postEvent takes ownership of the event and deletes it, so it must come from the heap.
    if (etkin)
        QCoreApplication::postEvent(etkin, new QKeyEvent(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier));
}

void MenuAgaciDoldur(QMenuBar* menu, QTreeWidget* agac)
{
    if (!agac)
        return;
    // Cleared before the menu is checked, so a null menu leaves an empty tree.
    agac->clear();
    if (!menu)
        return;
    for (QAction* a : menu->actions()) {
        // An action without a "Tag" reads as 0 and is skipped.
        if (a->property("Tag").toInt() != 2 || !a->isVisible())
            continue;
        auto* dugum = new QTreeWidgetItem(agac, QStringList{KisayolIsaretiSil(a->text())});
        dugum->setData(0, Qt::UserRole, 9);
        dugum->setData(0, Qt::UserRole + 1, 10);
    }
    if (agac->topLevelItemCount() > 0)
        agac->setCurrentItem(agac->topLevelItem(0));
}

void ToolButtonAc(QToolButton* dugme)
{
    // Queued, as the drop-down notification is: the caller returns first.
    if (dugme)
        QMetaObject::invokeMethod(dugme, &QToolButton::showMenu, Qt::QueuedConnection);
}

void BaslikliDuzenKur(QWidget* form, QWidget* baslik, QLayout* govde, const QList<QWidget*>& dugmeler)
{
    auto* dugmeSatiri = new QHBoxLayout;
    dugmeSatiri->addStretch(1);
    for (QWidget* d : dugmeler)
        dugmeSatiri->addWidget(d);
    auto* icerik = new QVBoxLayout;
    icerik->setContentsMargins(10, 10, 10, 10);
    icerik->addLayout(govde);
    // This stretch takes the spare height and keeps the button row at the bottom.
    icerik->addStretch(1);
    icerik->addLayout(dugmeSatiri);
    // Installs itself on the form, which must not have a layout yet. Its zero margins let the
    // title band reach the edges; the 10-pixel margin belongs to the inner layout.
    auto* ana = new QVBoxLayout(form);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(baslik);
    ana->addLayout(icerik);
}

} // namespace kurs::ui
