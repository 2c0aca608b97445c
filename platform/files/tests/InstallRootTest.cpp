/*
 * Checks where InstallRoot takes its root folder from, which folders it creates there and how it
 * finds a file in them, and that the root option is taken out of the program's argument list.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/files/InstallRoot.h"
#include "platform/files/RootOption.h"

using platform::files::InstallRoot;
using Folder = InstallRoot::Folder;

TEST(InstallRoot, RootComesFromArgumentsThenEnvironmentThenProgramFolder)
{
    // Set for the first two calls: the argument has to win over it, and the call without --root
    // has to fall back to it.
    qputenv("DADO_ROOT", "/tmp/from-env");
    EXPECT_EQ(InstallRoot::fromArguments({"Dado", "--root", "/tmp/from-arg"}, "/opt/prog").root(),
              QStringLiteral("/tmp/from-arg"));
    EXPECT_EQ(InstallRoot::fromArguments({"Dado", "-sp"}, "/opt/prog").root(), QStringLiteral("/tmp/from-env"));
    // Left set, the variable would win over the program folder expected next. The --root there has
    // no value after it and so names no folder.
    qunsetenv("DADO_ROOT");
    EXPECT_EQ(InstallRoot::fromArguments({"Dado", "--root"}, "/opt/prog").root(), QStringLiteral("/opt/prog"));
}

TEST(InstallRoot, CreatesEveryFolderAndFindsFilesWithoutRegardToCase)
{
    QTemporaryDir tmp;
    const InstallRoot root(tmp.filePath(QStringLiteral("kurulum")));
    ASSERT_TRUE(root.ensureFolders());
    for (Folder f : {Folder::Data, Folder::Ini, Folder::Temp, Folder::Reports, Folder::DefaultDesigns, Folder::Sms,
                     Folder::Database})
        EXPECT_TRUE(QDir(root.path(f)).exists()) << root.path(f).toStdString();
    EXPECT_EQ(root.path(Folder::Ini), root.root() + QStringLiteral("/Data/Ini"));

    QFile shipped(root.filePath(Folder::DefaultDesigns, QStringLiteral("OGRENCI.ARP")));
    ASSERT_TRUE(shipped.open(QIODevice::WriteOnly));
    shipped.close();
    EXPECT_EQ(root.findFile(Folder::DefaultDesigns, QStringLiteral("Ogrenci.arp")), shipped.fileName());
    // A file that is not there comes back as the plain path for the name asked for.
    EXPECT_EQ(root.findFile(Folder::DefaultDesigns, QStringLiteral("Yok.arp")),
              root.filePath(Folder::DefaultDesigns, QStringLiteral("Yok.arp")));
}

TEST(InstallRoot, TheRootOptionIsNoneOfTheProgramsArguments)
{
    // The option goes together with its value, wherever it stands; a --root without a value goes
    // too.
    const struct {
        QStringList arguments;
        QStringList expected;
    } cases[] = {
        {{"--root", "/tmp/kok", "/tmp/rapor.rap"}, {"/tmp/rapor.rap"}},
        {{"/tmp/iki", "kelime.rap", "--root", "/tmp/kok"}, {"/tmp/iki", "kelime.rap"}},
        {{"-sp"}, {"-sp"}},
        {{"--root"}, {}},
        {{}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::files::withoutRootOption(c.arguments), c.expected) << c.arguments.join(' ').toStdString();
}
