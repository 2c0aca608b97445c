#pragma once
// One QApplication for the widget tests of this binary, made before the first test.
#include <gtest/gtest.h>

#include <QApplication>

namespace kurs::tools::testing {

class QtOrtami : public ::testing::Environment {
  public:
    void SetUp() override
    {
        if (!QApplication::instance())
            new QApplication(argc, argv);
    }
    int argc = 1;
    char arg0[8] = "tests";
    char* argv[2] = {arg0, nullptr};
};

inline const auto* const qtOrtami = ::testing::AddGlobalTestEnvironment(new QtOrtami);

} // namespace kurs::tools::testing
