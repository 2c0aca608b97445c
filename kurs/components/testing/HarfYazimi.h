#pragma once
// Typing into a widget key by key, letters outside ASCII included (QTest's
// key clicks know only ASCII keys): a press and a release per letter.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace kurs::components::testing {

inline void harfleriYaz(QWidget* hedef, const QString& metin)
{
    for (const QChar c : metin) {
        QKeyEvent basis(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(hedef, &basis);
        QKeyEvent birakis(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(hedef, &birakis);
    }
}

} // namespace kurs::components::testing
