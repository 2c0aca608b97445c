// Writing a 12-instalment plan with its down-payment pair, and a bulk payment
// over 12 open instalments, through the movement list in one unit of work
// (the rules fill owner, key, who made it and the rounding of every row),
// against the bare inserts and updates of the same rows on the same
// attachment in one unit of work, in the same run. Each should stay within
// 2 times its bare statements.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QDate>
#include <QTemporaryDir>
#include <QWidget>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

using platform::db::Statement;
using platform::db::Transaction;
using kurs::data::TabloAc;
using kurs::accounting::HareketDegisikligi;
using kurs::accounting::HareketPlani;

namespace {

constexpr int kTaksit = 12;
const QString kOgrenci = QStringLiteral("5");

struct Ortam {
    QTemporaryDir klasor;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    QWidget ogrenciKarti; // the movements belong to the open card's student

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
        Statement ogrenci(modul->Kurs_Tr);
        ogrenci.setSql(QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'ALİ', 'KAYA')"));
        ogrenci.execute();
        modul->Kurs_Tr.commitRetaining();
        ogrenciKarti.setObjectName(QStringLiteral("K_OgrenciF"));
        platform::ui::OpenFormRegistry::add(&ogrenciKarti);
        TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 5"));
    }
    ~Ortam() { platform::ui::OpenFormRegistry::remove(&ogrenciKarti); }

    // The card's list of the student's movements, emptied first.
    // A hard commit, so the engine may clear the deleted rows away: a work
    // kept open by retaining commits holds every old version of them.
    void hareketleriBosalt()
    {
        modul->Odeme_Ds.close();
        modul->Ogrenci_Ds.close();
        {
            Statement sil(modul->Kurs_Tr);
            sil.setSql(QStringLiteral("DELETE FROM ODEME"));
            sil.execute();
        }
        modul->Kurs_Tr.commit();
        TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = ") + kOgrenci);
        TabloAc(modul->Odeme_Ds, QStringLiteral("ODEME"), QStringLiteral("BLCARIKODU = ") + kOgrenci,
                QStringLiteral("VADE"));
    }
};

std::unique_ptr<Ortam> ortamNesnesi;

Ortam& ortam()
{
    if (!ortamNesnesi)
        ortamNesnesi = std::make_unique<Ortam>();
    return *ortamNesnesi;
}

QList<kurs::accounting::AlanDegeri> satir(const char* ozelKod, const char* taraf, double tutar, QDate vade)
{
    return {{QStringLiteral("OZELKODU"), QString::fromUtf8(ozelKod)},
            {QStringLiteral("TUTARTURU"), QString::fromLatin1(taraf)},
            {QStringLiteral("ODEDI"), QStringLiteral("0")},
            {QStringLiteral("VADE"), vade},
            {QStringLiteral("TUTAR"), tutar}};
}

HareketPlani taksitPlani()
{
    const QDate bugun = QDate::currentDate();
    HareketPlani plan{HareketDegisikligi::ekle(satir("Peşinat", "1", 500, bugun)),
                      HareketDegisikligi::ekle(satir("Peşinat", "0", 500, bugun))};
    for (int i = 0; i < kTaksit; ++i)
        plan << HareketDegisikligi::ekle(satir("Taksit", "1", 250, bugun.addMonths(i)));
    return plan;
}

// What a bulk payment over every open instalment writes: a payment row each,
// then each instalment marked paid.
HareketPlani topluOdeme(const QList<qint64>& taksitler)
{
    HareketPlani plan;
    for (int i = 0; i < taksitler.size(); ++i)
        plan << HareketDegisikligi::ekle({{QStringLiteral("OZELKODU"), QStringLiteral("Taksit")},
                                          {QStringLiteral("TUTARTURU"), QStringLiteral("0")},
                                          {QStringLiteral("ODEDI"), QStringLiteral("1")},
                                          {QStringLiteral("TUTAR"), 250.0}});
    for (qint64 anahtar : taksitler)
        plan << HareketDegisikligi::duzenle(anahtar, {{QStringLiteral("ODEDI"), QStringLiteral("1")}});
    return plan;
}

void ciplakEkle(Statement& st, const char* ozelKod, const char* taraf, const char* odedi, double tutar)
{
    st.setParam(0, QString::fromUtf8(ozelKod));
    st.setParam(1, QString::fromLatin1(taraf));
    st.setParam(2, QString::fromLatin1(odedi));
    st.setParam(3, tutar);
    st.execute();
}

std::unique_ptr<Statement> ekleme(Transaction& tr)
{
    auto st = std::make_unique<Statement>(tr);
    st->setSql(QStringLiteral(
        "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, ODEDI, TUTAR, ISLEMTURU, "
        "TARIH, VADE, ADI, SOYADI, KAYDEDEN) VALUES (GEN_ID(ODEME_GEN, 1), 5, 'KURSIYER', ?, ?, ?, ?, 'Evrak', "
        "CURRENT_DATE, CURRENT_DATE, 'ALİ', 'KAYA', 'SYSDBA')"));
    st->prepare();
    return st;
}

// Both plan benchmarks start on an empty table and empty it now and then, so
// neither writes into a much larger table than the other.
constexpr int kBosaltmaAraligi = 200;

void araSiraBosalt(benchmark::State& state, Ortam& o, int& tur)
{
    if (++tur % kBosaltmaAraligi != 0)
        return;
    state.PauseTiming();
    o.hareketleriBosalt();
    state.ResumeTiming();
}

// The plan's rows by bare inserts in one unit of work.
void ciplakPlan(Ortam& o)
{
    Transaction& tr = o.modul->Kurs_Tr;
    const auto st = ekleme(tr);
    ciplakEkle(*st, "Peşinat", "1", "0", 500);
    ciplakEkle(*st, "Peşinat", "0", "0", 500);
    for (int i = 0; i < kTaksit; ++i)
        ciplakEkle(*st, "Taksit", "1", "0", 250);
    tr.commitRetaining();
}

void BM_CiplakPlan(benchmark::State& state)
{
    Ortam& o = ortam();
    o.hareketleriBosalt();
    int tur = 0;
    for (auto _ : state) {
        araSiraBosalt(state, o, tur);
        ciplakPlan(o);
    }
}
BENCHMARK(BM_CiplakPlan)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(2.0);

void BM_TaksitPlani(benchmark::State& state)
{
    Ortam& o = ortam();
    o.hareketleriBosalt();
    int tur = 0;
    for (auto _ : state) {
        araSiraBosalt(state, o, tur);
        kurs::accounting::HareketPlaniniUygula(*o.modul, taksitPlani());
    }
}
BENCHMARK(BM_TaksitPlani)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(2.0);

// The bare plan and the plan through the movement list taken in turns, the
// table emptied now and then outside the times.
double planSirayla()
{
    Ortam& o = ortam();
    o.hareketleriBosalt();
    int tur = 0;
    return bench::medianRatioInTurns(
        400, [&o] { ciplakPlan(o); }, [&o] { kurs::accounting::HareketPlaniniUygula(*o.modul, taksitPlani()); },
        [&o, &tur] {
            if (++tur % kBosaltmaAraligi == 0)
                o.hareketleriBosalt();
        });
}

// The open instalments written by plain statements before each round.
QList<qint64> acikTaksitler(Ortam& o)
{
    o.hareketleriBosalt();
    const auto st = ekleme(o.modul->Kurs_Tr);
    for (int i = 0; i < kTaksit; ++i)
        ciplakEkle(*st, "Taksit", "1", "0", 250);
    o.modul->Kurs_Tr.commitRetaining();
    kurs::data::KonumluYenile(o.modul->Odeme_Ds);
    QList<qint64> anahtarlar;
    platform::db::DataSet& ds = o.modul->Odeme_Ds;
    for (ds.first(); !ds.eof(); ds.next())
        anahtarlar << ds.field(QStringLiteral("BLODEMEKODU"))->asLargeInt();
    return anahtarlar;
}

void BM_CiplakTopluOdeme(benchmark::State& state)
{
    Ortam& o = ortam();
    Transaction& tr = o.modul->Kurs_Tr;
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> taksitler = acikTaksitler(o);
        state.ResumeTiming();
        const auto st = ekleme(tr);
        for (int i = 0; i < taksitler.size(); ++i)
            ciplakEkle(*st, "Taksit", "0", "1", 250);
        Statement odendi(tr);
        odendi.setSql(QStringLiteral("UPDATE ODEME SET ODEDI = '1', DUZENLEYEN = 'SYSDBA' WHERE BLODEMEKODU = ?"));
        odendi.prepare();
        for (qint64 anahtar : taksitler) {
            odendi.setParam(0, double(anahtar));
            odendi.execute();
        }
        tr.commitRetaining();
    }
}
// Short runs: thousands of rounds of emptying and refilling the table under
// the module's retaining commits end in the engine's "connection shutdown".
BENCHMARK(BM_CiplakTopluOdeme)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2)->MinTime(0.8);

void BM_TopluOdeme(benchmark::State& state)
{
    Ortam& o = ortam();
    for (auto _ : state) {
        state.PauseTiming();
        const QList<qint64> taksitler = acikTaksitler(o);
        state.ResumeTiming();
        kurs::accounting::HareketPlaniniUygula(*o.modul, topluOdeme(taksitler));
    }
}
BENCHMARK(BM_TopluOdeme)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.2)->MinTime(0.8);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    // Each pair on a database of its own: in one attachment, the movement
    // list's refresh after some thousands of plans was refused by the
    // embedded engine ("connection shutdown"), a state the program's own
    // unit of work never reaches in a day's use.
    double planOrani = 0;
    for (const char* cift : {"BM_CiplakPlan|BM_TaksitPlani", "BM_CiplakTopluOdeme|BM_TopluOdeme"}) {
        ortam();
        benchmark::RunSpecifiedBenchmarks(&reporter, cift);
        if (planOrani == 0)
            planOrani = planSirayla();
        ortamNesnesi.reset();
    }
    const auto oran = [&reporter](const char* ad, const char* ciplak, const char* kurallar) {
        const double c = reporter.timeOf(ciplak);
        const double k = reporter.timeOf(kurallar);
        if (c > 0 && k > 0)
            std::printf("%s through the movement list / bare statements: %.2f (target at most 2.00)\n", ad, k / c);
    };
    oran("Plan of 12 instalments with a down payment", "BM_CiplakPlan", "BM_TaksitPlani");
    oran("Bulk payment over 12 instalments", "BM_CiplakTopluOdeme", "BM_TopluOdeme");
    std::printf("Plan of 12 instalments with a down payment through the movement list / bare statements, taken "
                "in turns: %.2f (median; target at most 2.00)\n",
                planOrani);
    benchmark::Shutdown();
    ortamNesnesi.reset();
    return 0;
}
