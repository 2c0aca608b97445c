#pragma once
// Reading the parts of a zip package (.xlsx and .ods files are zip packages
// of XML parts). Every failure raises SheetError with a text for the user.
#include <functional>
#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace platform::sheet {

class ZipArchive {
  public:
    // Raises SheetError when the file cannot be opened or is no zip package.
    explicit ZipArchive(const QString& path);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool contains(const QString& part) const;
    // The unpacked bytes of a part; raises SheetError when it is missing,
    // damaged or unreasonably large.
    QByteArray read(const QString& part) const;
    // Hands the part to `reader` as a device that unpacks it while it is
    // read, so a large part is never held whole; raises SheetError as `read`
    // does, also when the part turns out damaged or too large on the way.
    void readPart(const QString& part, const std::function<void(QIODevice&)>& reader) const;

  private:
    void* m_zip = nullptr;
};

} // namespace platform::sheet
