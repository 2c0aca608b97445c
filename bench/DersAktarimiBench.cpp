// Enrolling 500 students in one lesson group through the group form's
// transfer (quota, duplicate and time-clash checks, each row posted through
// the enrolment rules, the whole transfer committed once), against the bare
// inserts of the same 500 rows on the same attachment, in the same run. The transfer should stay
// within 3 times the bare inserts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>

#include "kurs/courses/DersAktarimi.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

using platform::db::Statement;
using platform::db::Transaction;

namespace {

constexpr int kOgrenci = 500;

// One enrolment row as the transfer writes it, with the student and the group as parameters.
const QString kCiplakEkleme = QStringLiteral(
    "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLDERSKODU, GRUPADI, DERSADI, "
    "GUNU, "
    "BASLAMASAATI, BITISSAATI, OGRETMEN, DERS_TARIHI, DEVAM_OGRENCI, DEVAM_OGRETMEN, ARASINAV, "
    "ARASINAV_2, FINAL, BUTUNLEME) VALUES (GEN_ID(OGRENCIDERS_GEN, 1), ?, ?, 1, 'A1', 'Matematik', "
    "1, "
    "'10:00', '11:00', 'Ali Veli', '2026-03-09', 0, 0, 0, 0, 0, 0)");

struct Ortam {
    QTemporaryDir klasor;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::courses::TDersAktarimi> aktarim;

    Ortam()
    {
        platform::db::ConnectionParams p;
        p.database = klasor.filePath(QStringLiteral("KURS.FDB"));
        p.user = QStringLiteral("SYSDBA");
        {
            platform::db::Database db;
            kurs::data::createMainDatabase(db, p);
        }
        modul = std::make_unique<kurs::data::TD_Genel>();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, QString(), QStringLiteral("WIN1254")});
        calistir({QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                                 "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, KAYDISILINDI) "
                                 "VALUES (:I, 'Ad', 'Soyad', '0'); I = I + 1; END END")
                      .arg(kOgrenci)});
        aktarim = std::make_unique<kurs::courses::TDersAktarimi>(*modul);
        aktarim->OgrenciListesiAc({QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU")});
    }

    void calistir(const QStringList& komutlar)
    {
        Transaction& tr = modul->Kurs_Tr;
        for (const QString& sql : komutlar) {
            Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commitRetaining();
    }

    // A new group on a day of its own, where every student already has one
    // other lesson, so the clash check finds rows to compare. Nothing is
    // deleted: the retained transaction would keep every old version to scan.
    int yeniGrup()
    {
        ++grup;
        const QString tarih = QDate(2026, 1, 1).addDays(grup).toString(Qt::ISODate);
        calistir(
            {QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI, DERS_TARIHI, BASLAMASAATI, "
                            "BITISSAATI, KONTENJAN, BLDERSKODU, OGRETMEN) VALUES "
                            "(%1, 'A1', 'Matematik', '%2', '10:00', '11:00', 1000, 1, 'Ali Veli')")
                 .arg(grup)
                 .arg(tarih),
             QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, DERS_TARIHI, "
                            "BASLAMASAATI, BITISSAATI) SELECT BLOGRKODU + %1, BLOGRKODU, 0, '%2', "
                            "'08:00', '09:00' FROM OGRENCI")
                 .arg(1000000 * grup)
                 .arg(tarih)});
        return grup;
    }

    int grup = 0;
};

// Made at the start and freed before the program ends, while the database
// client still runs.
std::unique_ptr<Ortam> ortamNesnesi;

Ortam& ortam()
{
    if (!ortamNesnesi)
        ortamNesnesi = std::make_unique<Ortam>();
    return *ortamNesnesi;
}

// The bare inserts of the rows into the newest group, one commit.
void ciplakEkle(Ortam& o)
{
    Transaction& tr = o.modul->Kurs_Tr;
    Statement ekle(tr);
    ekle.setSql(kCiplakEkleme);
    ekle.prepare();
    for (int i = 1; i <= kOgrenci; ++i) {
        ekle.setParam(0, double(i));
        ekle.setParam(1, double(o.grup));
        ekle.execute();
    }
    tr.commitRetaining();
}

// The group list on the newest group, as the page shows it before a transfer.
void aktarimaHazirla(Ortam& o)
{
    o.aktarim->MemoLog.clear();
    o.aktarim->GrupListesiAc({QStringLiteral(" AND BLGRUPKODU = %1").arg(o.yeniGrup())});
}

// The transfer into the newest group; false when a student was refused.
bool aktar(Ortam& o)
{
    o.aktarim->Aktar(kurs::courses::AktarimTuru::Dersler, {});
    return o.aktarim->MemoLog.isEmpty();
}

void BM_CiplakEklemeler(benchmark::State& state)
{
    Ortam& o = ortam();
    for (auto _ : state) {
        state.PauseTiming();
        o.yeniGrup();
        state.ResumeTiming();
        ciplakEkle(o);
    }
}
BENCHMARK(BM_CiplakEklemeler)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same inserts, each committed on its own as a single enrolment posted
// outside a transfer is: what a commit per row would cost the transfer.
void BM_TekTekKayitliEklemeler(benchmark::State& state)
{
    Ortam& o = ortam();
    Transaction& tr = o.modul->Kurs_Tr;
    for (auto _ : state) {
        state.PauseTiming();
        const int grup = o.yeniGrup();
        state.ResumeTiming();
        Statement ekle(tr);
        ekle.setSql(kCiplakEkleme);
        ekle.prepare();
        for (int i = 1; i <= kOgrenci; ++i) {
            ekle.setParam(0, double(i));
            ekle.setParam(1, double(grup));
            ekle.execute();
            tr.commitRetaining();
        }
    }
}
BENCHMARK(BM_TekTekKayitliEklemeler)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DersleriAktar(benchmark::State& state)
{
    Ortam& o = ortam();
    for (auto _ : state) {
        state.PauseTiming();
        aktarimaHazirla(o);
        state.ResumeTiming();
        if (!aktar(o))
            state.SkipWithError(o.aktarim->MemoLog.first().toStdString().c_str());
    }
}
BENCHMARK(BM_DersleriAktar)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    ortam();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ciplak = reporter.timeOf("BM_CiplakEklemeler");
    const double tekTek = reporter.timeOf("BM_TekTekKayitliEklemeler");
    const double aktarim = reporter.timeOf("BM_DersleriAktar");
    if (ciplak > 0 && aktarim > 0)
        std::printf("Enrolling %d students through the transfer / bare inserts: %.2f (target at most 3.00)\n",
                    kOgrenci, aktarim / ciplak);
    if (tekTek > 0 && aktarim > 0)
        std::printf("Transfer / bare inserts committed one by one: %.2f\n", aktarim / tekTek);
    Ortam& o = ortam();
    const double sirayla = bench::medianRatioInTurns(
        9, [&o] { ciplakEkle(o); }, [&o] { aktar(o); }, [&o] { aktarimaHazirla(o); });
    std::printf("Enrolling %d students through the transfer / bare inserts, taken in turns: %.2f (median; "
                "target at most 3.00)\n",
                kOgrenci, sirayla);
    benchmark::Shutdown();
    ortamNesnesi.reset();
    return 0;
}
