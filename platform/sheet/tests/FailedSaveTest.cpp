// A save whose last step, putting the finished file in place, cannot happen.
// While a MoveRefused is alive nothing can be moved onto its target and the
// finished file beside the target cannot be taken away either, so no way of
// moving it into place works; the target itself can still be removed.
#include <gtest/gtest.h>

#if defined(__linux__)

#include <cerrno>
#include <cstdio>
#include <dlfcn.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <string>
#include <unistd.h>

#include "platform/sheet/SheetFile.h"

namespace {

std::string g_refusedTarget; // empty: every call goes through

template <class Function> Function realFunction(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isRefusedTarget(const char* path)
{
    return !g_refusedTarget.empty() && g_refusedTarget == path;
}

// The finished file is written beside the target under ".<name>.<suffix>".
bool isBesideRefusedTarget(const char* path)
{
    if (g_refusedTarget.empty())
        return false;
    const std::size_t slash = g_refusedTarget.rfind('/');
    const std::string prefix =
        g_refusedTarget.substr(0, slash + 1) + '.' + g_refusedTarget.substr(slash + 1) + '.';
    return std::string(path).starts_with(prefix);
}

int refuse()
{
    errno = EIO;
    return -1;
}

class MoveRefused {
  public:
    explicit MoveRefused(const QString& target) { g_refusedTarget = QFile::encodeName(target).toStdString(); }
    ~MoveRefused() { g_refusedTarget.clear(); }
    MoveRefused(const MoveRefused&) = delete;
    MoveRefused& operator=(const MoveRefused&) = delete;
};

} // namespace

extern "C" int rename(const char* from, const char* to) noexcept
{
    if (isRefusedTarget(to))
        return refuse();
    return realFunction<int (*)(const char*, const char*)>("rename")(from, to);
}

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to,
                         unsigned int flags) noexcept
{
    if (isRefusedTarget(to))
        return refuse();
    return realFunction<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2")(
        fromDir, from, toDir, to, flags);
}

extern "C" int unlink(const char* path) noexcept
{
    if (isBesideRefusedTarget(path))
        return refuse();
    return realFunction<int (*)(const char*)>("unlink")(path);
}

namespace platform::sheet {
namespace {

Workbook bookSaying(const QString& text)
{
    Workbook book;
    book.sheets = {Sheet(QStringLiteral("Bir"))};
    book.sheets[0].setCell(1, 1, Cell::fromText(text));
    return book;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(FailedSave, AFileThatCannotBeMovedIntoPlaceLeavesTheOldOneWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = QFileInfo(dir.filePath(QStringLiteral("kitap.xlsx"))).absoluteFilePath();
    writeXlsx(bookSaying(QStringLiteral("eski")), path);
    const QByteArray old = fileBytes(path);
    ASSERT_FALSE(old.isEmpty());
    {
        const MoveRefused refused(path);
        EXPECT_THROW(writeXlsx(bookSaying(QStringLiteral("yeni")), path), SheetError);
    }
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_TRUE(fileBytes(path) == old);
}

} // namespace
} // namespace platform::sheet

#endif
