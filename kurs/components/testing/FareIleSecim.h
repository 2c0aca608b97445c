#pragma once
// Picks a row of a drop-down list the way a person does: a click on the box
// opens its popup, a click on the row picks it and closes the popup. The
// focus comes back to the box on the way, as it does on a desk.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace kurs::components::testing {

// False when the row is not in the list once it has dropped down.
inline bool FareIleSec(QComboBox* kutu, const QString& metin)
{
    QWidget* pencere = kutu->window();
    pencere->show();
    QApplication::setActiveWindow(pencere);
    if (!QTest::qWaitForWindowActive(pencere))
        return false;
    QTest::mouseClick(kutu, Qt::LeftButton);
    QAbstractItemView* liste = kutu->view();
    if (!QTest::qWaitFor([liste] { return liste->isVisible(); }))
        return false;
    const int satir = kutu->findText(metin);
    if (satir < 0) {
        kutu->hidePopup();
        return false;
    }
    // A release straight after the opening click is taken as part of it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QPoint yer = liste->visualRect(kutu->model()->index(satir, kutu->modelColumn())).center();
    QTest::mouseMove(liste->viewport(), yer);
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, yer);
    const bool kapandi = QTest::qWaitFor([liste] { return !liste->isVisible(); });
    QApplication::processEvents();
    return kapandi;
}

} // namespace kurs::components::testing
