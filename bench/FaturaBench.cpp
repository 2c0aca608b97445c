// Saving an invoice of 50 lines through the invoice rules (each line computed
// as the invoice form does it, then the lines and the header written in one
// unit of work), against the bare inserts of the same header and lines on the
// same attachment, in the same run. The rules should stay within 1.5 times the
// bare inserts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

using platform::db::Statement;
using kurs::data::TD_Genel;

namespace {

constexpr int kSatir = 50;

struct Ortam {
    QTemporaryDir klasor;
    std::unique_ptr<TD_Genel> modul;
    QWidget faturaFormu; // the rules compute lines only for the open invoice form

    Ortam()
    {
        platform::db::ConnectionParams p;
        p.database = klasor.filePath(QStringLiteral("KURS.FDB"));
        p.user = QStringLiteral("SYSDBA");
        {
            platform::db::Database db;
            kurs::data::createMainDatabase(db, p);
        }
        modul = std::make_unique<TD_Genel>();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, QString(), QStringLiteral("WIN1254")});
        faturaFormu.setObjectName(QStringLiteral("K_FaturaF"));
        platform::ui::OpenFormRegistry::add(&faturaFormu);
        kurs::data::TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("1=2"));
    }
    ~Ortam() { platform::ui::OpenFormRegistry::remove(&faturaFormu); }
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

double fiyat(int i)
{
    return 10 + i * 1.25;
}

// The bare save: the key, the header and the lines on the same transaction, one commit.
void ciplakKaydet(TD_Genel& m)
{
    platform::db::Transaction& tr = m.Fatura_Tr;
    Statement anahtar(tr);
    anahtar.setSql(QStringLiteral("SELECT GEN_ID(FATURA_GEN, 1) FROM RDB$DATABASE"));
    anahtar.execute();
    anahtar.fetch();
    const qint64 kod = anahtar.value(0).toLongLong();
    anahtar.close();
    Statement baslik(tr);
    baslik.setSql(
        QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, KDVDAHIL, TOPLAMTUTAR) VALUES "
                       "(?, 1, '0', 1000)"));
    baslik.setParam(0, double(kod));
    baslik.execute();
    Statement satir(tr);
    satir.setSql(QStringLiteral(
        "INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLCRKODU, FAT_NO, BLSTKODU, STOKADI, "
        "BIRIMI, BIRIM_FIYAT, MIKTAR, ARA_TUTAR, KDV_ORAN, KDV_TUTAR, ISK_ORAN, ISK_TUTAR, "
        "TOPLAM_TUTAR) VALUES (GEN_ID(FATURAHR_GEN, 1), ?, 1, NULL, 3, 'Kalem', 'Adet', "
        "?, 2, ?, 18, ?, 0, 0, ?)"));
    satir.prepare();
    for (int i = 0; i < kSatir; ++i) {
        const double ara = 2 * fiyat(i);
        satir.setParam(0, kod);
        satir.setParam(1, fiyat(i));
        satir.setParam(2, ara);
        satir.setParam(3, ara * 0.18);
        satir.setParam(4, ara * 1.18);
        satir.execute();
    }
    tr.commitRetaining();
}

// The save through the rules, each line computed as the invoice form does it; false when a line is lost.
bool kurallarlaKaydet(TD_Genel& m)
{
    platform::db::DataSet& fatura = m.Fatura_Ds;
    platform::db::MemoryTable& satirlar = m.MFaturaHR;
    fatura.append();
    fatura.setFieldValue(QStringLiteral("KDVDAHIL"), QStringLiteral("0"));
    for (int i = 0; i < kSatir; ++i) {
        satirlar.append();
        satirlar.setFieldValue(QStringLiteral("BLSTKODU"), 3);
        satirlar.setFieldValue(QStringLiteral("STOKADI"), QStringLiteral("Kalem"));
        satirlar.setFieldValue(QStringLiteral("BIRIMI"), QStringLiteral("Adet"));
        satirlar.setFieldValue(QStringLiteral("MIKTAR"), 2);
        satirlar.setFieldValue(QStringLiteral("BIRIM_FIYAT"), fiyat(i));
        satirlar.setFieldValue(QStringLiteral("KDV_ORAN"), 18);
        kurs::data::FaturaSatirHesapla(m);
    }
    fatura.post();
    return satirlar.recordCount() == kSatir;
}

void BM_CiplakEklemeler(benchmark::State& state)
{
    TD_Genel& m = *ortam().modul;
    for (auto _ : state)
        ciplakKaydet(m);
}
BENCHMARK(BM_CiplakEklemeler)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(3.0);

void BM_FaturaKaydet(benchmark::State& state)
{
    TD_Genel& m = *ortam().modul;
    for (auto _ : state)
        if (!kurallarlaKaydet(m))
            state.SkipWithError("lines");
}
BENCHMARK(BM_FaturaKaydet)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(3.0);

// The two saves taken in turns, so that a shared, loaded machine weighs on
// both alike: the median of the rules' times over the median of the bare ones.
double sirayla()
{
    TD_Genel& m = *ortam().modul;
    return bench::medianRatioInTurns(200, [&m] { ciplakKaydet(m); }, [&m] { kurallarlaKaydet(m); });
}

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
    const double kurallar = reporter.timeOf("BM_FaturaKaydet");
    if (ciplak > 0 && kurallar > 0)
        std::printf("Invoice of %d lines through the rules / bare inserts: %.2f (target at most 1.50)\n",
                    kSatir, kurallar / ciplak);
    std::printf("Invoice of %d lines through the rules / bare inserts, taken in turns: %.2f (median; "
                "target at most 1.50)\n",
                kSatir, sirayla());
    benchmark::Shutdown();
    ortamNesnesi.reset();
    return 0;
}
