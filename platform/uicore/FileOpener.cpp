#include "platform/uicore/FileOpener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace platform::ui {
namespace {

class DesktopFileOpener : public FileOpener {
  public:
    bool open(const QString& path, const QStringList& arguments) override
    {
        // With arguments the file is a program to start; without, a document.
        if (!arguments.isEmpty())
            return QProcess::startDetached(path, arguments);
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
};

FileOpener*& installed()
{
    static FileOpener* opener = nullptr;
    return opener;
}

} // namespace

FileOpener& fileOpener()
{
    static DesktopFileOpener desktop;
    FileOpener* o = installed();
    return o ? *o : desktop;
}

FileOpener* setFileOpener(FileOpener* opener)
{
    FileOpener* previous = installed();
    installed() = opener;
    return previous;
}

} // namespace platform::ui
