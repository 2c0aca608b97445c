#pragma once
// The program's application object: events are delivered under a guard, so a
// silent abort raised by a validation stop ends only the event that raised it,
// and any other error reaches the program's error handler instead of ending
// the program.
#include <exception>
#include <functional>
#include <QApplication>

namespace platform::ui {

class GuardedApplication : public QApplication {
    Q_OBJECT
  public:
    using ErrorHandler = std::function<void(const std::exception&)>;

    GuardedApplication(int& argc, char** argv);

    // Shown errors go through this handler (the program's error log and box);
    // without one they are written to the log output.
    static void setErrorHandler(ErrorHandler handler);

    bool notify(QObject* receiver, QEvent* event) override;
};

// Runs fn under the same guard as an event: a silent abort is swallowed and
// other errors go to the error handler. True when fn ran to its end.
bool runGuarded(const std::function<void()>& fn);

} // namespace platform::ui
