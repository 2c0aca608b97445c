// Filtering 100,000 students with three filters in the student list and
// showing its first screen, against the bare select with the same condition
// reading the same first rows, in the same run. The list should stay within
// 1.5 times the bare select.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "FirebirdFetch.h"
#include "RatioReporter.h"

namespace {

// Fills a temporary Firebird database with generated students, then times the start of one
// filtered query three ways: through the program's own statement class, through Firebird's
// interface, and through the real student list form up to its painting. The three share one setup
// object and one filter. main makes that setup before the runs, so filling the table is in none of
// the timings, then divides the form's time by each of the other two.
constexpr int kOgrenci = 100000;
// The rows the list reads for its first screen: one fetch of its data set.
constexpr int kIlkEkran = 256;

// A main database with 100,000 students and the data module on it.
struct Kurulum {
    // Declared before the module and so destroyed after it: the module goes first, then the folder
    // that holds its database file.
    QTemporaryDir dir;
    platform::db::ConnectionParams params;
    std::unique_ptr<kurs::data::TD_Genel> modul;

    Kurulum()
    {
        kurs::data::setKurulumKoku(platform::files::InstallRoot(dir.path()));
        params.database = dir.filePath(QStringLiteral("KURS.FDB"));
        params.user = QStringLiteral("SYSDBA");
        {
            // This block ends the statement, the transaction and this connection, in that order,
            // before the module opens the same file below.
            platform::db::Database db;
            kurs::data::createMainDatabase(db, params);
            platform::db::Transaction tr(db);
            platform::db::Statement q(tr);
            q.setParamCheck(false);
            // Row 16 becomes Ad16, Soyad16, class 4-A, Erkek. Class 4-A needs I MOD 12 = 4, which
            // is even, so its 8,334 rows all have Erkek. Of these, names starting with Ad1 need I
            // MOD 97 = 1 or 10 to 19, about 945 rows, well above the 256 of a first screen.
            // Changing a modulus or the filter can upset that.
            q.setSql(QStringList{
                QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
                QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(kOgrenci),
                QStringLiteral("  INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, CINSIYET, CEPTEL,"),
                QStringLiteral("   ISLEMLERIBITTI, KAYDISILINDI)"),
                QStringLiteral("  VALUES (:I, 'Ad' || MOD(:I, 97), 'Soyad' || :I, MOD(:I, 12) || '-A',"),
                QString::fromUtf8("   IIF(MOD(:I, 2) = 0, 'Erkek', 'Kadın'), '0532' || :I, '0', '0');"),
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

// The three filters: a part of the name, the class and the gender.
kurs::students::OgrenciFiltresi ucFiltre()
{
    kurs::students::OgrenciFiltresi f;
    f.adi = QStringLiteral("ad1");
    f.sinifi = QStringLiteral("4-a");
    f.cinsiyeti = QStringLiteral("erkek");
    return f;
}

void BM_BareSelectFirstScreen(benchmark::State& state)
{
    // The text is built once, untimed; the transaction, the preparation and the fetches are paid
    // again in each round.
    const QStringList sql = kurs::students::OgrenciListeSorgusu(ucFiltre());
    for (auto _ : state) {
        platform::db::Transaction tr(kurulum().modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        int satir = 0;
        // The count is tested first, so no row beyond the 256th is fetched.
        while (satir < kIlkEkran && q.fetch()) {
            benchmark::DoNotOptimize(q.row());
            ++satir;
        }
        if (satir == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_BareSelectFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The same first screen straight through Firebird's interface, nothing decoded: the limit.
void BM_FirebirdFirstScreen(benchmark::State& state)
{
    const QStringList sql = kurs::students::OgrenciListeSorgusu(ucFiltre());
    for (auto _ : state) {
        platform::db::Transaction tr(kurulum().modul->Kurs_DB.database());
        if (bench::firebirdFetch(tr, sql, kIlkEkran) == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_FirebirdFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_StudentListFilterFirstScreen(benchmark::State& state)
{
    // Making, showing and first painting the form stay outside the timed loop.
    kurs::students::TF_OgrenciF form;
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    const kurs::students::OgrenciFiltresi f = ucFiltre();
    form.EditADI->setText(f.adi);
    form.ComboSINIFI->setEditText(f.sinifi);
    form.ComboCINSIYET->setCurrentText(QStringLiteral("Erkek"));
    // Both sides must run the same SQL or the ratio means nothing. This also proves that "Erkek"
    // in the combo and "erkek" in the filter give the same text.
    if (form.sorguSatirlari() != kurs::students::OgrenciListeSorgusu(f))
        state.SkipWithError("the form builds another query");
    for (auto _ : state) {
        form.Filtrele();
        QCoreApplication::processEvents(); // the first screen is painted
        if (kurs::data::D_Genel->OgrenciAra2_Ds.isEmpty())
            state.SkipWithError("no rows");
    }
    // The form dies at the end of this function while the module and its data sets live on, so the
    // grid lets go of its source first.
    form.DBGrid1->setDataSource(nullptr);
}
BENCHMARK(BM_StudentListFilterFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QApplication, which picks its platform when constructed; a value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    kurulum();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Looked up by prefix because the library adds the minimum time to the name. A benchmark left
    // out by a command-line filter gives 0, and its ratio is then not printed. The times are in
    // each benchmark's own unit, so all three must keep milliseconds.
    const double bare = reporter.timeOf("BM_BareSelectFirstScreen");
    const double list = reporter.timeOf("BM_StudentListFilterFirstScreen");
    const double limit = reporter.timeOf("BM_FirebirdFirstScreen");
    if (limit > 0 && list > 0)
        std::printf("Student list filter + first screen / Firebird fetch, nothing decoded: %.2f\n", list / limit);
    if (bare > 0 && list > 0)
        std::printf("Student list filter + first screen / bare select: %.2f (target at most 1.50)\n",
                    list / bare);
    kurs::data::D_Genel = nullptr;
    benchmark::Shutdown();
    return 0;
}
