#pragma once
// One QApplication for the widget tests of this binary, made before the first test.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/ui/QtDialogPresenter.h"

namespace kurs::mainform::testing {

class QtEnvironment : public ::testing::Environment {
  public:
    void SetUp() override
    {
        if (!QApplication::instance()) {
            new QApplication(argc, argv);
            platform::ui::useQtDialogs();
        }
    }
    int argc = 1;
    char arg0[8] = "tests";
    char* argv[2] = {arg0, nullptr};
};

inline const auto* const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace kurs::mainform::testing
