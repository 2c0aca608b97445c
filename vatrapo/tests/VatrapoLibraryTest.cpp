// The real library loaded as Dado loads it, by a program that has no
// application object, or one that the web engine cannot start in.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "vatrapo/Vatrapo.h"

namespace {

VatrapoExecute2 loadExecute2()
{
    void* library = dlopen(VATRAPO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(library, nullptr) << dlerror();
    return library ? reinterpret_cast<VatrapoExecute2>(dlsym(library, "Execute2")) : nullptr;
}

void expectFiveEmptyTexts(VatrapoExecute2 execute2)
{
    char* outputs[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    execute2("İzmir", "Bornova", "Ahmet", "Yılmaz", "Mehmet", "Ayşe", 1, 1985, &outputs[0], &outputs[1],
             &outputs[2], &outputs[3], &outputs[4]);
    for (char* text : outputs) {
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        VatrapoMetinBirak(text);
    }
}

TEST(VatrapoLibrary, WithoutAnApplicationGivesFiveEmptyTexts)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const VatrapoExecute2 execute2 = loadExecute2();
    ASSERT_NE(execute2, nullptr);
    expectFiveEmptyTexts(execute2);
    EXPECT_EQ(QCoreApplication::instance(), nullptr);
}

TEST(VatrapoLibrary, AnApplicationWithoutSharedContextsGetsNoDialog)
{
    int argc = 1;
    char name[] = "vatrapo_library_tests";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    // A web engine library loaded before the application sets the attribute on its own; Dado loads it later.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    const VatrapoExecute2 execute2 = loadExecute2();
    ASSERT_NE(execute2, nullptr);
    bool dialogShown = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            dialogShown = true;
            dialog->close();
        }
    });
    closer.start(50);
    expectFiveEmptyTexts(execute2);
    EXPECT_FALSE(dialogShown);
}

TEST(VatrapoLibrary, ExportsExecute2Alone)
{
    void* library = dlopen(VATRAPO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    EXPECT_NE(dlsym(library, "Execute2"), nullptr);
    // The controls and routines linked into the library stay its own.
    for (const char* inner :
         {"_ZN7vatrapo17ParseLookupResultERK7QString", "_ZN8platform4text12turkishUpperERK7QString"})
        EXPECT_EQ(dlsym(library, inner), nullptr) << inner;
}

} // namespace
