#include "platform/ui/GuardedApplication.h"

#include <QtDebug>
#include <stdexcept>

#include "platform/db/SilentAbort.h"
#include "platform/ui/QtDialogPresenter.h"

namespace platform::ui {
namespace {

GuardedApplication::ErrorHandler& errorHandler()
{
    static GuardedApplication::ErrorHandler handler;
    return handler;
}

void report(const std::exception& e)
{
    if (errorHandler())
        errorHandler()(e);
    else
        qWarning("Unhandled error: %s", e.what());
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    useQtDialogs();
}

void GuardedApplication::setErrorHandler(ErrorHandler handler)
{
    errorHandler() = std::move(handler);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

bool runGuarded(const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const platform::db::SilentAbort&) {
        // The user was told already; the action simply ends here.
    } catch (const std::exception& e) {
        report(e);
    } catch (...) {
        report(std::runtime_error("unknown error"));
    }
    return false;
}

} // namespace platform::ui
