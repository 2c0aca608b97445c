#include "kurs/ui/windows/BeklemePaneli.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/data/routines/GenelRutinler.h"

namespace kurs::ui {

using kurs::data::SetActionsEnabled;

namespace {

const QString kPanelAdi = QStringLiteral("PanelFILTRE");
// Marks an action whose state a wait panel has saved and not yet restored.
const char* const kBeklemeKaydi = "beklemePaneliKaydi";

} // namespace

TPanelFiltreA::TPanelFiltreA(QWidget* form) : QFrame(form)
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    resize(300, 74);
    m_etiket = new QLabel(this);
    m_etiket->setObjectName(QStringLiteral("PanelFILTRELabel"));
    m_etiket->setAlignment(Qt::AlignCenter);
    m_etiket->setMinimumHeight(40);
    QFont f = m_etiket->font();
    f.setPointSize(14);
    m_etiket->setFont(f);
    QPalette p = m_etiket->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128)); // navy
    m_etiket->setPalette(p);
    auto* yerlesim = new QVBoxLayout(this);
    yerlesim->setContentsMargins(0, 0, 0, 0);
    yerlesim->addWidget(m_etiket);
}

void ShowWaitPanel(QWidget* form, const QList<QAction*>& actions, const QString& text)
{
    if (!form)
        return;
    try {
        const QString metin = text.isEmpty() ? QStringLiteral("Lütfen Bekleyiniz...") : text;
        if (!form->findChild<QWidget*>(kPanelAdi)) {
            auto* panel = new TPanelFiltreA(form);
            panel->hide();
            panel->setObjectName(kPanelAdi);
            panel->move((form->width() - panel->width()) / 2, (form->height() - panel->height()) / 2);
            panel->show();
            panel->raise();
            panel->etiket()->setText(metin);
        }
        // A second call finds its actions already disabled: only the first
        // saves their state, so the panel's end restores what was before.
        QList<QAction*> kaydedilecek;
        for (QAction* a : actions)
            if (a && a->isVisible() && !a->property(kBeklemeKaydi).toBool())
                kaydedilecek << a;
        SetActionsEnabled(kaydedilecek, false, false);
        for (QAction* a : kaydedilecek)
            a->setProperty(kBeklemeKaydi, true);
        // The panel paints and pending messages run before the form is
        // disabled: disabling greys every control, and painting the whole
        // form greyed and then again enabled cost a list more than its query.
        // Input waits until the form is enabled again, as it would anyway.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        form->setEnabled(false);
    } catch (...) {
        // The panel is a courtesy; the query runs without it.
    }
}

void HideWaitPanel(QWidget* form, const QList<QAction*>& actions)
{
    if (!form)
        return;
    try {
        const QList<QWidget*> paneller = form->findChildren<QWidget*>(kPanelAdi);
        for (QWidget* p : paneller)
            delete p;
        form->setEnabled(true);
        SetActionsEnabled(actions, true, true);
        for (QAction* a : actions)
            if (a)
                a->setProperty(kBeklemeKaydi, QVariant());
        QCoreApplication::processEvents();
    } catch (...) {
    }
}

} // namespace kurs::ui
