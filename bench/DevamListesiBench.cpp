// Opening the attendance list of 10,000 students with its day-state column
// and showing its first screen, against the same form and select without
// that column, in the same run. Each student has two lessons on
// the chosen day and every third one an absence, so every state text needs
// its queries. The list with the column should stay within 1.5 times the
// list without it. Both are also set against the limit: the same select's
// first screen fetched through Firebird's interface, nothing decoded, and the
// same fetch decoding every value into plain values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QTemporaryDir>

#include "kurs/attendance/DevamKurallari.h"
#include "kurs/attendance/TK_DevamsizlikF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "FirebirdFetch.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

namespace {

constexpr int kOgrenci = 10000;
// The rows the list reads for its first screen: one fetch of its data set.
constexpr int kIlkEkran = 256;
const QDate kGun(2026, 3, 2);

struct Kurulum {
    QTemporaryDir dir;
    platform::db::ConnectionParams params;
    std::unique_ptr<kurs::data::TD_Genel> modul;

    Kurulum()
    {
        kurs::data::setKurulumKoku(platform::files::InstallRoot(dir.path()));
        params.database = dir.filePath(QStringLiteral("KURS.FDB"));
        params.user = QStringLiteral("SYSDBA");
        {
            platform::db::Database db;
            kurs::data::createMainDatabase(db, params);
            platform::db::Transaction tr(db);
            platform::db::Statement q(tr);
            q.setParamCheck(false);
            q.setSql(QStringList{
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
                QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(kOgrenci),
                QStringLiteral(
                    "  INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI)"),
                QStringLiteral(
                    "  VALUES (:I, 'Ad' || MOD(:I, 97), 'Soyad' || :I, MOD(:I, 12) || '-A', '0', '0');"),
                QStringLiteral("  INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI)"),
                QStringLiteral("  VALUES (2 * :I, :I, 'Fizik', '2026-03-02');"),
                QStringLiteral("  INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, DERS_TARIHI)"),
                QStringLiteral("  VALUES (2 * :I + 1, :I, 'Kimya', '2026-03-02');"),
                QStringLiteral("  IF (MOD(:I, 3) = 0) THEN"),
                QStringLiteral("   INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRKODU, BLOGRDERSKODU, "
                               "DERSTARIHI, DEVAM_DURUMU)"),
                QStringLiteral("   VALUES (:I, :I, 2 * :I, '2026-03-02', 0);"),
                QStringLiteral("  I = I + 1;"), QStringLiteral(" END"), QStringLiteral("END")});
            q.execute();
            tr.commit();
        }
        modul = std::make_unique<kurs::data::TD_Genel>();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, params.database, true,
            kurs::data::DatabaseAccount{params.user, params.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        modul->Varsayilan();
    }
};

Kurulum& kurulum()
{
    static Kurulum k;
    return k;
}

// The attendance form on the chosen day, filtered once per iteration; without
// the state column its grid reads no state text.
void listeyiAc(benchmark::State& state, bool durumSutunu)
{
    kurs::attendance::TK_DevamsizlikF form;
    if (!durumSutunu) {
        auto& sutunlar = form.DBGrid1->Columns();
        sutunlar.Delete(sutunlar.IndexOf(sutunlar.ColumnByField(QStringLiteral("DEVAM_DURUMU"))));
    }
    form.show();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1200, 800);
    QCoreApplication::processEvents();
    form.setSecilenGun(kGun);
    if (form.sorguSatirlari() != kurs::attendance::DevamOgrenciSorgusu({}))
        state.SkipWithError("the form builds another query");
    for (auto _ : state) {
        form.Filtrele();
        QCoreApplication::processEvents(); // the first screen is painted
        if (form.Ogrenci_Q->isEmpty())
            state.SkipWithError("no rows");
    }
    if (durumSutunu && form.Ogrenci_Q->fieldValue(QStringLiteral("DEVAM_DURUMU")).toString().isEmpty())
        state.SkipWithError("no state text");
}

void BM_AttendanceListWithoutStateColumn(benchmark::State& state)
{
    listeyiAc(state, false);
}
BENCHMARK(BM_AttendanceListWithoutStateColumn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AttendanceListWithStateColumn(benchmark::State& state)
{
    listeyiAc(state, true);
}
BENCHMARK(BM_AttendanceListWithStateColumn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list's select, first screen, straight through Firebird's interface: nothing decoded.
void BM_FirebirdFirstScreenLimit(benchmark::State& state)
{
    const QStringList sql = kurs::attendance::DevamOgrenciSorgusu({});
    for (auto _ : state) {
        platform::db::Transaction tr(kurulum().modul->Kurs_DB.database());
        if (bench::firebirdFetch(tr, sql, kIlkEkran) != kIlkEkran)
            state.SkipWithError("row count");
    }
}
BENCHMARK(BM_FirebirdFirstScreenLimit)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// And decoding every value into plain values.
void BM_FirebirdFirstScreenDecoded(benchmark::State& state)
{
    const QStringList sql = kurs::attendance::DevamOgrenciSorgusu({});
    std::vector<bench::PlainValue> degerler;
    for (auto _ : state) {
        platform::db::Transaction tr(kurulum().modul->Kurs_DB.database());
        if (bench::firebirdFetchDecoded(tr, sql, degerler, kIlkEkran) != kIlkEkran)
            state.SkipWithError("row count");
        benchmark::DoNotOptimize(degerler.data());
    }
}
BENCHMARK(BM_FirebirdFirstScreenDecoded)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The list with its state column and its select's first screen through
// Firebird's interface (nothing decoded), taken in turns.
double siraylaOran()
{
    kurs::attendance::TK_DevamsizlikF form;
    form.show();
    form.setWindowState(Qt::WindowNoState);
    form.resize(1200, 800);
    QCoreApplication::processEvents();
    form.setSecilenGun(kGun);
    const QStringList sql = kurs::attendance::DevamOgrenciSorgusu({});
    return bench::medianRatioInTurns(
        40,
        [&sql] {
            platform::db::Transaction tr(kurulum().modul->Kurs_DB.database());
            bench::firebirdFetch(tr, sql, kIlkEkran);
        },
        [&form] {
            form.Filtrele();
            QCoreApplication::processEvents();
        });
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kurulum();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.timeOf("BM_AttendanceListWithoutStateColumn");
    const double list = reporter.timeOf("BM_AttendanceListWithStateColumn");
    if (bare > 0 && list > 0)
        std::printf(
            "Attendance list with the state column / student select without it: %.2f (target at most 1.50)\n",
            list / bare);
    bench::printLimitRatios(reporter, "Attendance list with the state column", "BM_AttendanceListWithStateColumn",
                            "BM_FirebirdFirstScreenLimit", "BM_FirebirdFirstScreenDecoded");
    bench::printLimitRatios(reporter, "Attendance list without it", "BM_AttendanceListWithoutStateColumn",
                            "BM_FirebirdFirstScreenLimit", "BM_FirebirdFirstScreenDecoded");
    std::printf("Attendance list with the state column / Firebird fetch, nothing decoded, taken in turns: %.2f "
                "(median)\n",
                siraylaOran());
    kurs::data::D_Genel = nullptr;
    benchmark::Shutdown();
    return 0;
}
