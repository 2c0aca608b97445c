/*
 * Keeps EnabledChange events from a form and its descendants while a hold lasts. The constructor
 * records each widget's enabled state and puts a filter on the application; birak() removes the
 * filter, compares the present states with the record and sends an event where they differ. A null
 * form leaves the object inert.
 */
#include "kurs/ui/windows/EtkinlikDegisimiTutucu.h"

#include <QCoreApplication>
#include <QEvent>

namespace kurs::ui {

EtkinlikDegisimiTutucu::EtkinlikDegisimiTutucu(QWidget* form) : m_form(form)
{
    if (!form)
        return;
    const QList<QWidget*> widgetlar = form->findChildren<QWidget*>();
    m_baslangic.reserve(widgetlar.size() + 1);
    m_baslangic.insert(form, form->isEnabled());
    for (QWidget* w : widgetlar)
        m_baslangic.insert(w, w->isEnabled());
    // The notices are sent, not posted: an application-wide filter sees those
    // of widgets created during the wait as well.
    QCoreApplication::instance()->installEventFilter(this);
    m_tutuluyor = true;
}

EtkinlikDegisimiTutucu::~EtkinlikDegisimiTutucu()
{
    birak();
}

void EtkinlikDegisimiTutucu::birak()
{
    if (!m_tutuluyor)
        return;
    // Cleared first, so the destructor's call after an explicit birak() does nothing.
    m_tutuluyor = false;
    // The filter must go before the events below are sent, or eventFilter would swallow them as
    // well.
    QCoreApplication::instance()->removeEventFilter(this);
    if (!m_form)
        return;
    QList<QWidget*> widgetlar = m_form->findChildren<QWidget*>();
    widgetlar.prepend(m_form);
    for (QWidget* w : std::as_const(widgetlar)) {
        const auto eski = m_baslangic.constFind(w);
        if (eski != m_baslangic.cend() && *eski == w->isEnabled())
            continue;
        QEvent degisim(QEvent::EnabledChange);
        QCoreApplication::sendEvent(w, &degisim);
    }
}

bool EtkinlikDegisimiTutucu::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::EnabledChange && nesne->isWidgetType() && m_form) {
        auto* w = static_cast<QWidget*>(nesne);
        if (w == m_form || m_form->isAncestorOf(w))
            return true;
    }
    return QObject::eventFilter(nesne, olay);
}

} // namespace kurs::ui
