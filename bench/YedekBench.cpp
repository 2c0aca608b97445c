// Backing up a 200 MB database through the program's runner (the server's
// backup service, its lines read on a worker thread and handed to this one)
// against the server's own gbak on the same database in the same run.
// Needs the test server: run after `scripts/fbserver.sh start DIR && . DIR/env`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include "RatioReporter.h"
#include "kurs/backup/YedekIsi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

// Connection details come from the environment once, when the single instance is first built. The
// directory has to be visible to this process and to the server under the same path, because the
// file names are passed to the server and also checked and deleted here.
struct Sunucu {
    QString host = qEnvironmentVariable("KURS_TEST_FB_HOST");
    QString port = qEnvironmentVariable("KURS_TEST_FB_PORT");
    QString password = qEnvironmentVariable("KURS_TEST_FB_PASSWORD");
    QString dir = qEnvironmentVariable("KURS_TEST_FB_DIR");
    QString dosya() const { return QDir(dir).filePath(QStringLiteral("yedek_bench.fdb")); }
    QString yedek() const { return QDir(dir).filePath(QStringLiteral("yedek_bench.IBK")); }
    QString ad() const { return platform::db::remoteDatabaseName(host, port, dosya()); }
};

const Sunucu& sunucu()
{
    static Sunucu s;
    return s;
}

// About 200 MB: 180,000 rows of a kilobyte of text and a few numbers.
void veritabaniHazirla()
{
    using namespace platform::db;
    ConnectionParams p;
    p.database = sunucu().ad();
    p.user = QStringLiteral("SYSDBA");
    p.password = sunucu().password;
    Database db;
    // A database left by an earlier run is dropped first so that create() starts from nothing;
    // dropping needs an attachment to it.
    if (QFile::exists(sunucu().dosya())) {
        db.attach(p);
        db.drop();
    }
    // With forced writes off, the server need not push each page to disk at once, which shortens
    // the filling.
    db.create(p, {}, ForcedWrites::Off);
    Transaction tr(db);
    Statement q(tr);
    q.setSql(QStringLiteral("CREATE TABLE T (ID INTEGER PRIMARY KEY, AD VARCHAR(60), TUTAR NUMERIC(15,2), "
                            "METIN VARCHAR(1000))"));
    q.execute();
    // The table has to be committed before rows can go into it. The retaining form keeps the
    // transaction open, so the same statement object carries on with the insert.
    tr.commitRetaining();
    // The loop runs inside the server as one statement, which avoids 180,000 round trips. LPAD
    // repeats a 36-character UUID up to 1000 characters (27 whole copies and 28 characters more),
    // so the text alone comes to about 180 MB.
    q.setSql(QStringList{
        QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 180000) DO BEGIN"),
        QStringLiteral(" INSERT INTO T VALUES (:I, 'Öğrenci ' || :I, :I * 1.25,"),
        QStringLiteral("  LPAD('', 1000, UUID_TO_CHAR(GEN_UUID())));"),
        QStringLiteral(" I = I + 1; END END")});
    q.execute();
    tr.commit();
    db.detach();
}

void BM_Gbak(benchmark::State& state)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // gbak takes its login from these two variables, which keeps the password off its command
    // line.
    env.insert(QStringLiteral("ISC_USER"), QStringLiteral("SYSDBA"));
    env.insert(QStringLiteral("ISC_PASSWORD"), sunucu().password);
    const QString servis = platform::db::serviceManagerName(sunucu().host, sunucu().port);
    for (auto _ : state) {
        // Each iteration writes a fresh file. The removal is inside the timed loop in both
        // benchmarks, so it weighs on both alike.
        QFile::remove(sunucu().yedek());
        QProcess gbak;
        gbak.setProcessEnvironment(env);
        // With -se the work goes through the server's service manager, so both paths are opened by
        // the server and not by the gbak process.
        gbak.start(QStringLiteral("/usr/bin/gbak"),
                   {QStringLiteral("-b"), QStringLiteral("-se"), servis, sunucu().dosya(), sunucu().yedek()});
        // The wait has no time limit, as a backup may exceed the default 30 seconds; it also
        // returns false when gbak could not be started.
        if (!gbak.waitForFinished(-1) || gbak.exitCode() != 0)
            state.SkipWithError(gbak.readAllStandardError().constData());
    }
}

void BM_ProgramYedegi(benchmark::State& state)
{
    const platform::db::ServiceParams servis{platform::db::serviceManagerName(sunucu().host, sunucu().port),
                                             QStringLiteral("SYSDBA"), sunucu().password};
    for (auto _ : state) {
        QFile::remove(sunucu().yedek());
        int satir = 0;
        // The callback only counts lines, so that what it does itself adds next to nothing to the
        // measured time.
        kurs::backup::yedekIsi(servis, sunucu().dosya(), sunucu().yedek(), [&](const QString&) { ++satir; });
        benchmark::DoNotOptimize(satir);
    }
}

BENCHMARK(BM_Gbak)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ProgramYedegi)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

// Prepares the database once, outside any measurement, then runs both benchmarks against it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Without a server the program explains itself and ends with 0, so a missing setup does not
    // count as a failure.
    if (sunucu().host.isEmpty()) {
        std::printf("KURS_TEST_FB_* not set: start the test server first (scripts/fbserver.sh).\n");
        return 0;
    }
    veritabaniHazirla();
    std::printf("Database: %.0f MB\n", QFile(sunucu().dosya()).size() / 1048576.0);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double gbak = reporter.timeOf("BM_Gbak");
    const double program = reporter.timeOf("BM_ProgramYedegi");
    // Both times are needed; a command-line filter that leaves one benchmark out gives no ratio.
    // For example, 3000 ms against gbak's 2500 ms prints 1.20, just on the target.
    if (gbak > 0 && program > 0)
        std::printf("Program backup / gbak: %.2f (target at most 1.20)\n", program / gbak);
    // Only the backup is removed. The database stays on disk until the next run drops it in
    // veritabaniHazirla().
    QFile::remove(sunucu().yedek());
    benchmark::Shutdown();
    return 0;
}
