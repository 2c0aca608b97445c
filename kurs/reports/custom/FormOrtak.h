#pragma once
// What the custom report forms share: the main form's caption they take, and
// the user report folder line under them.
#include <QApplication>
#include <QString>
#include <QWidget>

#include "kurs/data/GenelBicimler.h"

namespace kurs::reports::custom {

// The caption of the main form ("AnaF") when it is open; else unchanged.
inline void anaFormBasliginiAl(QWidget* form)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != form && w->objectName() == QLatin1String("AnaF"))
            form->setWindowTitle(w->windowTitle());
}

inline QString raporDiziniSatiri()
{
    return QStringLiteral("Kullanıcı tanımlı rapor dizini : ") + kurs::data::RaporDizini();
}

} // namespace kurs::reports::custom
