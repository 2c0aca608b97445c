#pragma once
// For tests of list forms: the controls Tab visits, as a person pressing it
// meets them. The edit inside a combo or a date edit counts as that control.
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace kurs::lists::testing {

inline QString sekmeAdi(QWidget* w)
{
    QWidget* ust = w ? w->parentWidget() : nullptr;
    if (ust && (qobject_cast<QComboBox*>(ust) || qobject_cast<QAbstractSpinBox*>(ust)))
        return ust->objectName();
    return w ? w->objectName() : QString();
}

// `adet` controls from `ilk` on, `ilk` first.
inline QStringList sekmeSirasi(QWidget* ilk, int adet)
{
    QWidget* pencere = ilk->window();
    pencere->activateWindow();
    if (!QTest::qWaitForWindowActive(pencere))
        return {QStringLiteral("pencere etkin değil")};
    ilk->setFocus(Qt::TabFocusReason);
    QStringList adlar;
    for (int i = 0; i < adet; ++i) {
        QWidget* odak = QApplication::focusWidget();
        if (!odak)
            break;
        adlar << sekmeAdi(odak);
        QTest::keyClick(odak, Qt::Key_Tab);
    }
    return adlar;
}

} // namespace kurs::lists::testing
