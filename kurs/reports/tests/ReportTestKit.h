/*
 * Gives the report service tests an isolated surrounding in which no real printer or report engine
 * takes part. ReportFixture builds it in member order, from the temporary folder through the host
 * and the engine to the service, and puts the former printer catalogue back at the end. The
 * service hands its jobs to RecordingReportEngine, which notes them and then calls the test's
 * hook, so a test can look at the service in the middle of an output or make that output fail.
 */
#pragma once
// What the report service tests share: an engine that records what it was
// asked, a throw-away installation and a place file written byte for byte.
#include <functional>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryDir>

#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/ReportEngine.h"
#include "kurs/reports/VnRapor.h"
#include "platform/files/InstallRoot.h"
#include "platform/ui/testing/TestApplication.h"

namespace kurs::reports::testing {

class RecordingReportEngine : public ReportEngine {
  public:
    void run(TVnRapor& service, const ReportJob& job) override
    {
        // Noted before the hook runs, so a hook that throws still leaves its job in the list.
        jobs << job;
        if (onRun)
            onRun(service, job);
    }
    QSize dbImageSize(TVnRapor&, const QString& designFile) override
    {
        sized << designFile;
        return imageSize;
    }
    void design(TVnRapor& service, const QString& designFile) override
    {
        designed << designFile;
        if (onDesign)
            onDesign(service, designFile);
    }

    QList<ReportJob> jobs;
    QStringList designed;
    QStringList sized;
    QSize imageSize;
    std::function<void(TVnRapor&, const ReportJob&)> onRun;
    std::function<void(TVnRapor&, const QString&)> onDesign;
};

struct WithApplication {
    WithApplication() { platform::ui::testing::testApplication(); }
};

// A throw-away installation with its folders, a service whose host is a plain
// host on it, a recording engine and a fixed printer list installed.
struct ReportFixture : WithApplication {
    // The base class has started the application before the first member is made, and the members
    // are declared in the order they need one another.
    ReportFixture()
        : root(dir.path()), host(root, QStringLiteral("Dado Kurs Otomasyonu")), engineScope(engine),
          previousPrinters(setPrinterCatalogue(&printers))
    {
        root.ensureFolders();
        printers.names = {QStringLiteral("HP LaserJet"), QStringLiteral("Epson LX-300"),
                          QStringLiteral("PDF")};
        printers.current = 2;
        service.setHost(&host);
    }
    // Runs while the members still exist, so the catalogue pointer is moved away before printers
    // is destroyed.
    ~ReportFixture() { setPrinterCatalogue(previousPrinters); }

    QString file(const QString& relativePath, const QByteArray& bytes = "x") const
    {
        const QString path = root.root() + QLatin1Char('/') + relativePath;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // Without the Text flag CR LF and lone LF reach the disk as given; a second call with the
        // same name replaces the content.
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }
    QString placeFile(const QByteArray& bytes,
                      const QString& name = QStringLiteral("F_OgrenciF_ToolButtonYazdir"))
    {
        return file(QStringLiteral("Data/Ini/") + name + QStringLiteral(".ini"), bytes);
    }
    QString missingPlaceFile() const
    {
        return root.filePath(platform::files::InstallRoot::Folder::Ini, QStringLiteral("Yok.ini"));
    }
    static QByteArray read(const QString& path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

    QTemporaryDir dir;
    platform::files::InstallRoot root;
    PlainReportHost host;
    RecordingReportEngine engine;
    ScopedReportEngine engineScope;
    FakePrinterCatalogue printers;
    PrinterCatalogue* previousPrinters;
    TVnRapor service;
};

} // namespace kurs::reports::testing
