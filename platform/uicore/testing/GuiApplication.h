#pragma once
// The application object of tests that need no widget (pictures, events):
// a plain GUI application, created on first use (offscreen under ctest) and
// kept for the whole test program.
#include <QGuiApplication>

namespace platform::ui::testing {

inline QGuiApplication& guiApplication()
{
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return *app;
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    return *app;
}

} // namespace platform::ui::testing
