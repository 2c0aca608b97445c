// One QApplication for the widget tests, made before the first test runs.
#include <gtest/gtest.h>
#include <QApplication>

#include "platform/ui/QtDialogPresenter.h"

namespace {

class ApplicationEnvironment : public ::testing::Environment {
  public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            // QApplication keeps references to argc and argv as long as it lives, so they must
            // outlast this function.
            static int argc = 1;
            static char name[] = "kurs_components_tests";
            static char* argv[] = {name, nullptr};
            m_app = new QApplication(argc, argv);
            platform::ui::useQtDialogs();
        }
    }
    void TearDown() override
    {
        delete m_app;
        m_app = nullptr;
    }

  private:
    QApplication* m_app = nullptr;
};

// Registered during static initialisation, before the tests are run; GoogleTest takes ownership of
// the environment and deletes it.
[[maybe_unused]] const auto* registered = ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

} // namespace
