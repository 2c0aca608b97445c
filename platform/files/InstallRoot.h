#pragma once
// The installation root and the program's folders under it, one spelling
// per folder. The root is given on the command line or in DADO_ROOT, else it
// is the program's own folder.
#include <QString>
#include <QStringList>

namespace platform::files {

class InstallRoot {
public:
    enum class Folder { Root, Data, Ini, Temp, Reports, DefaultDesigns, Sms, Database };

    explicit InstallRoot(QString rootPath);

    // "--root PATH" among the arguments wins, then DADO_ROOT, then the program folder.
    static InstallRoot fromArguments(const QStringList& arguments, const QString& programDir);

    const QString& root() const { return m_root; }
    QString path(Folder folder) const;
    QString filePath(Folder folder, const QString& fileName) const;
    // Creates every folder that is missing; false when one cannot be made.
    bool ensureFolders() const;
    // A file of a folder found without regard to the case of its name; the
    // path with the name as given when there is none.
    QString findFile(Folder folder, const QString& fileName) const;

private:
    QString m_root;
};

} // namespace platform::files
