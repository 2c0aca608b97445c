/*
 * Parses a key string and delivers its events one by one, synchronously, to a widget or its focus
 * proxy, adding to each the modifiers held at that point.
 */
#include "kurs/messaging/mail/TusGonderici.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "kurs/messaging/mail/TusDizisi.h"

namespace kurs::messaging::mail {

namespace {

Qt::KeyboardModifier modifierOf(int tus)
{
    switch (tus) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
    }
}

} // namespace

void SendKeyString(QWidget* hedef, const QString& dizi)
{
    // A key handler, or an event run during a wait, may delete the widget; the pointer then turns
    // null and the rest is dropped.
    QPointer<QWidget> alici = hedef;
    Qt::KeyboardModifiers tutulan;
    for (const TusOlayi& olay : SendKeyString(dizi)) {
        if (!alici)
            return;
        if (olay.tur == TusOlayi::Bekle) {
            const QDeadlineTimer bitis(olay.beklemeMs);
            // Events keep being processed, so the program stays responsive while waiting.
            while (!bitis.hasExpired())
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            continue;
        }
        const Qt::KeyboardModifier m = modifierOf(olay.tus);
        // Added before a press and removed after a release, so both events of a modifier key carry
        // it.
        if (olay.tur == TusOlayi::Bas)
            tutulan |= m;
        QKeyEvent e(olay.tur == TusOlayi::Bas ? QEvent::KeyPress : QEvent::KeyRelease, olay.tus, tutulan,
                    olay.metin);
        QWidget* w = alici->focusProxy() ? alici->focusProxy() : alici.data();
        QCoreApplication::sendEvent(w, &e);
        if (olay.tur == TusOlayi::Birak)
            tutulan &= ~Qt::KeyboardModifiers(m);
    }
}

} // namespace kurs::messaging::mail
