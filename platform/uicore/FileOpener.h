#pragma once
// Opens a file with the program the desktop associates with it, or starts a
// program with an argument list (never through a shell). Tests install a fake.
#include <functional>
#include <QString>
#include <QStringList>

namespace platform::ui {

class FileOpener {
  public:
    virtual ~FileOpener() = default;
    // True when the desktop or the started program accepted the request.
    virtual bool open(const QString& path, const QStringList& arguments = {}) = 0;
    // Opens a document with the desktop's program for it; `failed` runs when
    // that cannot be done: at once, or later, when the desktop's opener ends
    // with a failure (no program for the file, such as no browser).
    virtual void openDocument(const QString& path, std::function<void()> failed)
    {
        if (!open(path) && failed)
            failed();
    }
};

// The installed opener; the desktop's unless another was installed.
FileOpener& fileOpener();
// Installs an opener (nullptr: back to the desktop's); returns the previous one.
FileOpener* setFileOpener(FileOpener* opener);

// Records the requests and answers with `result`.
class RecordingFileOpener : public FileOpener {
  public:
    struct Request {
        QString path;
        QStringList arguments;
    };
    bool open(const QString& path, const QStringList& arguments = {}) override
    {
        requests.append({path, arguments});
        return result;
    }
    QList<Request> requests;
    bool result = true;
};

} // namespace platform::ui
