#pragma once
// What the custom report forms share: the main form's caption they take, and
// the user report folder line under them.
#include <QString>
#include <QWidget>

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::reports::custom {

// The caption of the main form when it is open; else unchanged.
inline void anaFormBasliginiAl(QWidget* form)
{
    form->setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(form->windowTitle()));
}

inline QString raporDiziniSatiri()
{
    return QStringLiteral("Kullanıcı tanımlı rapor dizini : ") + kurs::data::RaporDizini();
}

} // namespace kurs::reports::custom
