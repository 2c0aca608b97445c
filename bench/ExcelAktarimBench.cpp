// Importing 10,000 students from an .xlsx through the import loop (each row
// posted through the student rules in its own unit of work), against reading
// the same file and the bare inserts of the same rows, in the same run. The
// import should stay within 2 times the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/import/AktarimDongusu.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/sheet/SheetFile.h"
#include "platform/sheet/testing/SheetTestFiles.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "RatioReporter.h"

namespace {

// The sheet's script and the bare insert loop both use this count, so they cover the same rows.
constexpr int kOgrenci = 10000;

// dir is declared first and so destroyed last, after the module that has its database open.
struct Kurulum {
    QTemporaryDir dir;
    platform::db::ConnectionParams params;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    QString dosya;
    QObject form; // the import's form, open while it runs

    Kurulum()
    {
        kurs::data::setKurulumKoku(platform::files::InstallRoot(dir.path()));
        params.database = dir.filePath(QStringLiteral("KURS.FDB"));
        params.user = QStringLiteral("SYSDBA");
        {
            // The inner block destroys this connection before the module opens its own to the same
            // file.
            platform::db::Database db;
            kurs::data::createMainDatabase(db, params);
        }
        modul = std::make_unique<kurs::data::TD_Genel>();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, params.database, true,
            kurs::data::DatabaseAccount{params.user, params.password, QStringLiteral("WIN1254")});
        // The global is a plain pointer; modul keeps ownership, so it is valid only while this
        // object lives.
        kurs::data::D_Genel = modul.get();
        dosya = dir.filePath(QStringLiteral("ogrenciler.xlsx"));
        // arg() replaces just %1, since the script's other percent signs are followed by a letter
        // or a space. Row 1 is the header and students fill rows 2 to 10001. For i = 25 the birth
        // date is 1995-02-26; days stop at 28, so each date exists in any month.
        platform::sheet::testing::writeWithOpenpyxl(dosya, QStringLiteral(R"(
ws.append(['TC', 'Adı', 'Soyadı', 'Doğum', 'Cep'])
for i in range(%1):
    ws.append([str(20000000000 + i), 'Şükrü %d' % i, 'Çağrıöz', datetime.date(1990 + i % 20, 1 + i % 12, 1 + i % 28),
               5320000000 + i])
)").arg(kOgrenci));
        form.setObjectName(QStringLiteral("K_ExcelAktarF"));
        platform::ui::OpenFormRegistry::add(&form);
    }

    // Both benchmarks call this with the timer paused, so each pass starts from an empty table.
    // The bare inserts need that, as they use the same keys in each pass.
    void temizle()
    {
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("DELETE FROM OGRENCI"));
        q.execute();
        tr.commit();
    }
};

// Made on first use and gone before the application and the engine are.
std::unique_ptr<Kurulum> g_kurulum;

Kurulum& kurulum()
{
    // A pointer is used in place of a local static so that main can free the object at a chosen
    // moment.
    if (!g_kurulum)
        g_kurulum = std::make_unique<Kurulum>();
    return *g_kurulum;
}

void BM_ExcelAktarimi(benchmark::State& state)
{
    Kurulum& k = kurulum();
    kurs::import::AktarimAyarlari a;
    a.dosya = k.dosya;
    a.kayitKontrolu = true;
    // The column letter comes from the list's size before the append, so the five fields get A to
    // E. Their order must match the sheet's header.
    for (const char* alan : {"VATRAPONO", "ADI", "SOYADI", "DOGUMTARIHI", "CEPTEL"})
        a.yerlesim.append({true, QLatin1String(alan), {}, QString(QChar(u'A' + int(a.yerlesim.size())))});
    for (auto _ : state) {
        state.PauseTiming();
        k.temizle();
        state.ResumeTiming();
        // The import reads the file itself, so this one call is set against the reading plus the
        // inserts of the other benchmark.
        const auto sonuc = kurs::import::Aktar(*k.modul, a);
        benchmark::DoNotOptimize(sonuc.eklenen);
    }
}

// Reading the file and one insert per row, each committed, as the bare work.
void BM_OkumaVeCiplakEklemeler(benchmark::State& state)
{
    Kurulum& k = kurulum();
    for (auto _ : state) {
        state.PauseTiming();
        k.temizle();
        state.ResumeTiming();
        const platform::sheet::Workbook kitap = platform::sheet::readWorkbook(k.dosya);
        const platform::sheet::Sheet& s = kitap.sheets.front();
        platform::db::Transaction tr(k.modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, VATRAPONO, ADI, SOYADI, DOGUMTARIHI, CEPTEL) "
                                "VALUES (?, ?, ?, ?, ?, ?)"));
        // Rows count from 1 and row 1 is the header, so the data ends at kOgrenci + 1. The row
        // number also serves as the key, 2 to 10001.
        for (int r = 2; r <= kOgrenci + 1; ++r) {
            q.setParam(0, r);
            // Parameter 0 is the key, so sheet columns 1 to 5 line up with parameters 1 to 5.
            for (int c = 1; c <= 5; ++c) {
                const auto& h = s.cell(r, c);
                // A date cell is bound as a date; the others, the numeric phone included, are
                // bound as their displayed text.
                q.setParam(c, h.kind == platform::sheet::CellKind::Date ? QVariant(h.date.date())
                                                                         : QVariant(platform::sheet::displayText(h)));
            }
            q.execute();
            // Committing after each row matches the import, where each row is its own unit of
            // work.
            tr.commitRetaining();
        }
        tr.commit();
    }
}

} // namespace

// A pass handles 10,000 rows, so the count is fixed at two and the library does not search for
// one.
BENCHMARK(BM_OkumaVeCiplakEklemeler)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ExcelAktarimi)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double taban = reporter.timeOf("BM_OkumaVeCiplakEklemeler");
    // Without a positive baseline there is nothing to divide by, so no ratio is printed.
    if (taban > 0)
        std::printf("import / (read + bare inserts): %.2f (target within 2)\n",
                    reporter.timeOf("BM_ExcelAktarimi") / taban);
    // app is destroyed when main returns, while a global would outlast it, so the module and its
    // connection are freed here.
    g_kurulum.reset();
    return 0;
}
