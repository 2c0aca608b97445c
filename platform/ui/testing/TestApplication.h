#pragma once
// The application object of widget tests: created on first use (offscreen
// under ctest), kept for the whole test program, and guarded like the
// program's own, so a silent abort ends only the event that raised it.
#include <QApplication>

#include "platform/ui/GuardedApplication.h"

namespace platform::ui::testing {

inline QApplication& testApplication()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static GuardedApplication* app = new GuardedApplication(argc, argv);
    return *app;
}

} // namespace platform::ui::testing
