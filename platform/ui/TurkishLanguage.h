#pragma once
// Qt's own texts in Turkish: the standard buttons, file and colour dialogs,
// the calendar's day and month names, and dates and numbers in Turkish form.
#include <QString>

class QCoreApplication;

namespace platform::ui {

// Sets the Turkish locale as the default and installs Qt's Turkish catalogue
// (from Qt's translations folder, or `folder` when given). False when the
// catalogue cannot be loaded; the locale is set all the same.
bool installTurkishLanguage(QCoreApplication& app, const QString& folder = QString());

} // namespace platform::ui
