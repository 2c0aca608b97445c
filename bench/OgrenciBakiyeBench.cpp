// The student balance list over 10,000 students with 20 movements each
// (and an invoice for every second one), against the bare aggregate query of
// the same movement sums, in the same run. The list should stay within 1.5
// times the bare sums.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QCoreApplication>
#include <QTemporaryDir>

#include "kurs/accounting/balances/OgrenciBakiyeSorgusu.h"
#include "kurs/data/schema/MainDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "RatioReporter.h"

namespace {

// Both benchmarks hand a query built from the same filter to oku, which executes it, fetches it to
// the end and compares the row count with the number of students. They share one temporary
// database, which main fills before the first run. main then divides the two times, looked up by
// benchmark name.
constexpr int kOgrenci = 10000;
// Must not exceed 100: a movement's key is I * 100 + J, so student 3's movement 7 is 307, and a
// movement 101 would take the key of the next student's first.
constexpr int kHareket = 20;

// dir is declared before db so that the folder outlives the database object.
struct Kurulum {
    QTemporaryDir dir;
    platform::db::Database db;

    Kurulum()
    {
        platform::db::ConnectionParams params;
        params.database = dir.filePath(QStringLiteral("KURS.FDB"));
        params.user = QStringLiteral("SYSDBA");
        kurs::data::createMainDatabase(db, params);
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setParamCheck(false);
        q.setSql(QStringList{
            QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; DECLARE J INTEGER; BEGIN"),
            QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(kOgrenci),
            QStringLiteral("  INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI)"
                           " VALUES (:I, 'Ad' || MOD(:I, 97), 'Soyad' || :I, '0');"),
            QStringLiteral("  IF (MOD(:I, 2) = 0) THEN INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR)"
                           " VALUES (:I, :I, 500);"),
            QStringLiteral("  J = 1;"),
            QStringLiteral("  WHILE (J <= %1) DO BEGIN").arg(kHareket),
            QStringLiteral("   INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, TARIH, VADE,"
                           " OZELKODU) VALUES (:I * 100 + :J, :I, 'KURSIYER', MOD(:J, 2), 100 + :J,"
                           " DATEADD(:J DAY TO DATE '2024-01-01'), DATEADD(:J DAY TO DATE '2024-01-01'),"
                           " IIF(:J < 12, 'Taksit', 'Kurs'));"),
            QStringLiteral("   J = J + 1;"),
            QStringLiteral("  END"),
            QStringLiteral("  I = I + 1;"),
            QStringLiteral(" END"),
            QStringLiteral("END")});
        q.execute();
        // The benchmarks use other transactions, which see the rows only after this commit.
        tr.commit();
    }
};

Kurulum& kurulum()
{
    static Kurulum k;
    return k;
}

// Expects one row per student from either query; any other count marks the benchmark as failed.
void oku(benchmark::State& state, const QStringList& sql, int beklenen)
{
    platform::db::Transaction tr(kurulum().db);
    for (auto _ : state) {
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        int satir = 0;
        while (q.fetch())
            ++satir;
        if (satir != beklenen)
            state.SkipWithError("unexpected row count");
        // Ends the work of this pass but keeps tr usable for the next one, and is part of the
        // measured time.
        tr.commitRetaining();
    }
}

kurs::accounting::balances::OgrenciBakiyeFiltresi filtre()
{
    kurs::accounting::balances::OgrenciBakiyeFiltresi f;
    // First names repeat after 97 students, so the surname decides the order among equal ones.
    f.siralama = QStringLiteral("ORDER BY ADI, SOYADI");
    return f;
}

void BM_BareMovementSums(benchmark::State& state)
{
    oku(state, kurs::accounting::balances::HareketToplamSorgusu(filtre()), kOgrenci);
}
BENCHMARK(BM_BareMovementSums)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StudentBalanceList(benchmark::State& state)
{
    oku(state, kurs::accounting::balances::OgrenciBakiyeListeSorgusu(filtre()), kOgrenci);
}
BENCHMARK(BM_StudentBalanceList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kurulum();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double bare = reporter.timeOf("BM_BareMovementSums");
    const double list = reporter.timeOf("BM_StudentBalanceList");
    // Without both times, as in a filtered run, no ratio is printed.
    if (bare > 0 && list > 0)
        std::printf("Student balance list / bare movement sums: %.2f (target at most 1.50)\n", list / bare);
    benchmark::Shutdown();
    return 0;
}
