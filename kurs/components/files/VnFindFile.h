#pragma once
// Non-visual file search: lists the files or the sub-folders of a folder,
// optionally through its sub-folders, filtered by name pattern, attributes,
// size, date and contents. Runs on the calling thread and lets pending
// window messages through once per folder.
//
// Attributes of an entry on this system (the mask bits of FileOptions):
//   foReadOnly  (1)  the owner may not write it
//   foHidden    (2)  its name begins with "."
//   foSysFile   (4)  neither a regular file nor a folder (device, pipe, socket)
//   foVolumeID  (8)  never set
//   foDirectory (16) a folder
//   foArchive   (32) every regular file (a newly written file carries it)
// An entry is a candidate when all of its attributes lie within the mask.
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace kurs::components {

enum class TFileOp { foReadOnly, foHidden, foSysFile, foVolumeID, foArchive, foDirectory, foAnyFile };
using TFileOpt = QSet<TFileOp>;
enum class TFileSt { fsMax, fsMin, fsEqual };

// The attribute mask of a set of options (foAnyFile: every attribute).
int fileAttributeMask(const TFileOpt& options);

class TVnFindFile : public QObject {
    Q_OBJECT
  public:
    explicit TVnFindFile(QObject* parent = nullptr);

    QString CurDirectory = QStringLiteral("C:");
    QString FileName = QStringLiteral("*.*");
    TFileOpt FileOptions{TFileOp::foAnyFile};
    int FileSize = 0;     // kilobytes; 0: no size filter
    QString FileContents; // empty: no contents filter
    TFileSt FileState = TFileSt::fsMax;
    QDateTime FileDate; // invalid: no date filter
    bool SubFiles = false;

    QString About() const { return QStringLiteral("s1.04"); }
    QString GetTanim() const;

    // The results of the last scan.
    QStringList Files;

    void ScanFiles(bool NameOnly, bool Sort);
    void ScanDirectories(bool NameOnly, bool Sort);

  private:
    void scanFolderFiles(const QString& folder, bool nameOnly, int mask);
    void scanFolderDirectories(const QString& folder, bool nameOnly);
    bool keptBySize(qint64 bytes) const;
    bool keptByDate(const QDateTime& written) const;
    bool keptByContents(const QString& path) const;
};

} // namespace kurs::components
