// Opening the student card's data on one student of a 100,000-student
// database, with the detail reloads of its row change, and stepping to the
// next student, against the bare selects those two steps run, in the same
// run. The card's steps should stay within 2 times the bare selects. They are
// also set against the limit: the same selects fetched through Firebird's
// interface, nothing decoded, and the same fetch decoding every value into
// plain values. Each warms up first: whichever ran first after the database
// was filled paid for the engine's first pass over the new rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "FirebirdFetch.h"
#include "RatioReporter.h"

namespace {

constexpr int kOgrenci = 100000;
// The student the card opens, in the middle of the table.
constexpr int kAcilan = kOgrenci / 2;

const QString kTablo = QStringLiteral("OGRENCI");
const QString kAnahtar = QStringLiteral("BLOGRKODU");

// A main database with 100,000 students, each with two enrolments, two
// payments, an invoice and an interview, and the data module on it.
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
                QStringLiteral("  INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, CEPTEL,"),
                QStringLiteral("   ISLEMLERIBITTI, KAYDISILINDI)"),
                QStringLiteral("  VALUES (:I, 'Ad' || MOD(:I, 97), 'Soyad' || :I, MOD(:I, 12) || '-A',"),
                QStringLiteral("   '0532' || :I, '0', '0');"),
                QStringLiteral("  INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI)"),
                QStringLiteral("   VALUES (2 * :I - 1, :I, 'S1', 'Ders A');"),
                QStringLiteral("  INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI)"),
                QStringLiteral("   VALUES (2 * :I, :I, 'S1', 'Ders B');"),
                QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR)"),
                QStringLiteral("   VALUES (2 * :I - 1, :I, 'KURSIYER', 100);"),
                QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR)"),
                QStringLiteral("   VALUES (2 * :I, :I, 'KURSIYER', 250);"),
                QStringLiteral("  INSERT INTO FATURA (BLFATURAKODU, BLKRKODU) VALUES (:I, :I);"),
                QStringLiteral("  INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (:I, :I);"),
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

// The list the card was opened from, as a list form holds it: the opened
// student and the next one.
struct OgrenciListesi {
    QObject sahibi;
    platform::db::DataSet ds{kurulum().modul->Kurs_Tr, &sahibi};

    OgrenciListesi()
    {
        ds.setSql(QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE BLOGRKODU BETWEEN %1 AND %2 "
                                 "ORDER BY BLOGRKODU")
                      .arg(kAcilan)
                      .arg(kAcilan + 1));
        ds.open();
    }
};

// What the card does: open the student of the list's row by its key (its row
// change reloads the details), then step to the list's next student.
void kartAcVeIlerle(OgrenciListesi& liste)
{
    kurs::data::TD_Genel& m = *kurulum().modul;
    liste.ds.first();
    kurs::data::TabloAc(m.Ogrenci_Ds, kTablo, kAnahtar + QLatin1Char('=') + QString::number(kAcilan));
    kurs::data::OncekiSonrakiKayit(nullptr, &liste.ds, m.Ogrenci_Ds, kTablo, kAnahtar);
}

// The data sets the two steps open, in their order.
QList<platform::db::DataSet*> kartinVeriKumeleri()
{
    kurs::data::TD_Genel& m = *kurulum().modul;
    return {&m.Ogrenci_Ds, &m.Odeme_Ds, &m.Fatura_Ds, &m.OgrenciDers_Ds, &m.OgrenciGorusme_Ds};
}

// The selects the card's two steps run, read from its data sets after each step.
QStringList bareSelects()
{
    kurs::data::TD_Genel& m = *kurulum().modul;
    OgrenciListesi liste;
    QStringList selects;
    kurs::data::TabloAc(m.Ogrenci_Ds, kTablo, kAnahtar + QLatin1Char('=') + QString::number(kAcilan));
    for (platform::db::DataSet* ds : kartinVeriKumeleri())
        selects << ds->sqlText();
    kurs::data::OncekiSonrakiKayit(nullptr, &liste.ds, m.Ogrenci_Ds, kTablo, kAnahtar);
    for (platform::db::DataSet* ds : kartinVeriKumeleri())
        selects << ds->sqlText();
    return selects;
}

void BM_BareSelectsOfOpenAndNext(benchmark::State& state)
{
    const QStringList selects = bareSelects();
    platform::db::Transaction tr(kurulum().modul->Kurs_DB.database(),
                                 platform::db::TransactionParams::forReading());
    for (auto _ : state) {
        int satir = 0;
        for (const QString& sql : selects) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
            while (q.fetch()) {
                benchmark::DoNotOptimize(q.row());
                ++satir;
            }
        }
        if (satir == 0)
            state.SkipWithError("no rows");
    }
}
BENCHMARK(BM_BareSelectsOfOpenAndNext)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

// The same selects straight through Firebird's interface; decoded into plain values or not.
void firebirdSelects(benchmark::State& state, bool decode)
{
    const QStringList selects = bareSelects();
    platform::db::Transaction tr(kurulum().modul->Kurs_DB.database(),
                                 platform::db::TransactionParams::forReading());
    std::vector<bench::PlainValue> degerler;
    for (auto _ : state) {
        int satir = 0;
        for (const QString& sql : selects) {
            satir += decode ? bench::firebirdFetchDecoded(tr, sql, degerler)
                            : bench::firebirdFetch(tr, QStringList{sql});
            benchmark::DoNotOptimize(degerler.data());
        }
        if (satir == 0)
            state.SkipWithError("no rows");
    }
}

void BM_FirebirdSelectsLimit(benchmark::State& state)
{
    firebirdSelects(state, false);
}
BENCHMARK(BM_FirebirdSelectsLimit)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

void BM_FirebirdSelectsDecoded(benchmark::State& state)
{
    firebirdSelects(state, true);
}
BENCHMARK(BM_FirebirdSelectsDecoded)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

void BM_StudentCardOpenAndNext(benchmark::State& state)
{
    kurs::data::TD_Genel& m = *kurulum().modul;
    OgrenciListesi liste;
    for (auto _ : state) {
        kartAcVeIlerle(liste);
        if (m.Ogrenci_Ds.fieldValue(kAnahtar).toInt() != kAcilan + 1 || m.OgrenciDers_Ds.recordCount() != 2 ||
            m.Odeme_Ds.recordCount() != 2 || m.Fatura_Ds.recordCount() != 1 ||
            m.OgrenciGorusme_Ds.recordCount() != 1)
            state.SkipWithError("the card is not on the next student with its details");
    }
}
BENCHMARK(BM_StudentCardOpenAndNext)->Unit(benchmark::kMillisecond)->MinWarmUpTime(1.0)->MinTime(2.0);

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
    const double bare = reporter.timeOf("BM_BareSelectsOfOpenAndNext");
    const double card = reporter.timeOf("BM_StudentCardOpenAndNext");
    if (bare > 0 && card > 0)
        std::printf("Student card open + next / bare selects: %.2f (target at most 2.00)\n", card / bare);
    bench::printLimitRatios(reporter, "Student card open + next", "BM_StudentCardOpenAndNext",
                            "BM_FirebirdSelectsLimit", "BM_FirebirdSelectsDecoded");
    kurs::data::D_Genel = nullptr;
    benchmark::Shutdown();
    return 0;
}
