#pragma once
// Reading the parts of a zip package (.xlsx and .ods files are zip packages
// of XML parts). Every failure raises SheetError with a text for the user.
#include <QByteArray>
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

  private:
    void* m_zip = nullptr;
};

} // namespace platform::sheet
