// The two invoice lists against their bare selects, in the same run:
// - the invoice list over 100,000 invoices filtered by two controls and
//   showing its first screen (its data set opened on the form's query lines,
//   the first fetch read, the current invoice's lines opened, the grid
//   painted), against the bare select with the same condition reading the
//   same first rows;
// - the bulk invoices over 10,000 students with their movements and some
//   invoices, filtered and showing the first screen, against the bare
//   aggregate of the same sums reading the same first rows.
// Each list should stay within 1.5 times its bare select. Each is also set
// against the limit: its own select's first screen fetched through Firebird's
// interface, nothing decoded, and the same fetch decoding every value into
// plain values.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>

#include "kurs/accounting/invoicelists/TF_FaturaF.h"
#include "kurs/accounting/invoicelists/TK_TopluFaturaF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/RadioGrubu.h"
#include "platform/db/Database.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "FirebirdFetch.h"
#include "RatioReporter.h"
#include "TurnsMedian.h"

namespace {

using kurs::accounting::invoicelists::FaturaListeSorgusu;
using kurs::accounting::invoicelists::TF_FaturaF;
using kurs::accounting::invoicelists::TK_TopluFaturaF;

constexpr int kFatura = 100000;
constexpr int kOgrenci = 10000;
// The rows a list reads for its first screen: one fetch of its data set.
constexpr int kIlkEkran = 256;

// A main database filled by the given EXECUTE BLOCK bodies, and the data
// module on it.
struct Kurulum {
    QTemporaryDir dir;
    std::unique_ptr<kurs::data::TD_Genel> modul;

    explicit Kurulum(const QList<QStringList>& bloklar)
    {
        kurs::data::setKurulumKoku(platform::files::InstallRoot(dir.path()));
        platform::db::ConnectionParams params;
        params.database = dir.filePath(QStringLiteral("KURS.FDB"));
        params.user = QStringLiteral("SYSDBA");
        {
            platform::db::Database db;
            kurs::data::createMainDatabase(db, params);
            platform::db::Transaction tr(db);
            platform::db::Statement q(tr);
            q.setParamCheck(false);
            for (const QStringList& blok : bloklar) {
                q.setSql(blok);
                q.execute();
            }
            tr.commit();
        }
        modul = std::make_unique<kurs::data::TD_Genel>();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, params.database, true,
            kurs::data::DatabaseAccount{params.user, params.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        modul->Varsayilan();
        kurs::data::TabloAc(modul->Ayar_Ds, QStringLiteral("AYAR"));
    }
    ~Kurulum() { kurs::data::D_Genel = nullptr; }
};

// One loop from 1 to n around the body, which reads :I.
QStringList dongu(int n, const QStringList& govde)
{
    QStringList l{QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"),
                  QStringLiteral(" WHILE (I <= %1) DO BEGIN").arg(n)};
    l << govde << QStringLiteral("  I = I + 1;") << QStringLiteral(" END") << QStringLiteral("END");
    return l;
}

std::unique_ptr<Kurulum> kurulum;

// The first kIlkEkran rows of the select; false when it gave none.
bool ilkEkran(const QStringList& sql)
{
    platform::db::Transaction tr(kurulum->modul->Kurs_DB.database());
    platform::db::Statement q(tr);
    q.setSql(sql);
    q.execute();
    int satir = 0;
    while (satir < kIlkEkran && q.fetch()) {
        benchmark::DoNotOptimize(q.row());
        ++satir;
    }
    return satir > 0;
}

// ------------------------------------------------------------ invoice list

// 100,000 invoices of 10,000 students, each with two lines; half of them
// with VAT included, the names spread over 97 values.
QList<QStringList> faturalar()
{
    return {dongu(kFatura,
                  {QStringLiteral("  INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, FATURATARIHI, VADESI, KDV,"),
                   QStringLiteral("   KDVDAHIL, MIKTAR, BIRIMFIYAT, ARATOPLAM, KDVTOPLAMI, TOPLAMTUTAR, STOKKALEMI, ADI,"),
                   QStringLiteral("   SOYADI, TICARIUNVAN, VERGIDAIRE, VERGINO, ADRES)"),
                   QStringLiteral("  VALUES (:I, MOD(:I, %1) + 1, 'A' || :I, DATEADD(MOD(:I, 700) DAY TO DATE "
                                  "'2023-01-01'),")
                       .arg(kOgrenci),
                   QStringLiteral("   DATEADD(MOD(:I, 700) + 30 DAY TO DATE '2023-01-01'), 18,"),
                   QStringLiteral("   IIF(MOD(:I, 2) = 0, '1', '0'), 2, 500, 1000, 180, 1180, 'Kurs', 'Ad' || MOD(:I, "
                                  "97),"),
                   QStringLiteral("   'Soyad' || :I, 'Firma ' || MOD(:I, 50), 'Merkez', '1234' || :I, 'Adres ' || "
                                  ":I);"),
                   QStringLiteral("  INSERT INTO FATURAHR (BLKODU, BLFTKODU, STOKADI, BIRIM_FIYAT, MIKTAR, ARA_TUTAR,"),
                   QStringLiteral("   KDV_ORAN, KDV_TUTAR, ISK_ORAN, ISK_TUTAR, TOPLAM_TUTAR)"),
                   QStringLiteral("  VALUES (2 * :I - 1, :I, 'Kurs', 500, 1, 500, 18, 90, 0, 0, 590);"),
                   QStringLiteral("  INSERT INTO FATURAHR (BLKODU, BLFTKODU, STOKADI, BIRIM_FIYAT, MIKTAR, ARA_TUTAR,"),
                   QStringLiteral("   KDV_ORAN, KDV_TUTAR, ISK_ORAN, ISK_TUTAR, TOPLAM_TUTAR)"),
                   QStringLiteral("  VALUES (2 * :I, :I, 'Kitap', 500, 1, 500, 18, 90, 0, 0, 590);")})};
}

// The two filters: VAT included and a part of the name.
kurs::accounting::invoicelists::FaturaListeFiltresi ikiFiltre()
{
    kurs::accounting::invoicelists::FaturaListeFiltresi f;
    f.kdvDurumu = kurs::lists::UcluSecim::Birinci;
    f.adi = QStringLiteral("ad1");
    return f;
}

void BM_BareInvoiceSelectFirstScreen(benchmark::State& state)
{
    const QStringList sql = FaturaListeSorgusu(ikiFiltre());
    for (auto _ : state)
        if (!ilkEkran(sql))
            state.SkipWithError("no rows");
}
BENCHMARK(BM_BareInvoiceSelectFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A list's first screen straight through Firebird's interface; decoded into plain values or not.
void firebirdIlkEkran(benchmark::State& state, const QStringList& sql, bool coz)
{
    std::vector<bench::PlainValue> degerler;
    for (auto _ : state) {
        platform::db::Transaction tr(kurulum->modul->Kurs_DB.database());
        const int satir = coz ? bench::firebirdFetchDecoded(tr, sql, degerler, kIlkEkran)
                              : bench::firebirdFetch(tr, sql, kIlkEkran);
        benchmark::DoNotOptimize(degerler.data());
        if (satir == 0)
            state.SkipWithError("no rows");
    }
}

// The same first screen straight through Firebird's interface, nothing decoded: the limit.
void BM_FirebirdInvoiceFirstScreen(benchmark::State& state)
{
    firebirdIlkEkran(state, FaturaListeSorgusu(ikiFiltre()), false);
}
BENCHMARK(BM_FirebirdInvoiceFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DecodedInvoiceFirstScreen(benchmark::State& state)
{
    firebirdIlkEkran(state, FaturaListeSorgusu(ikiFiltre()), true);
}
BENCHMARK(BM_DecodedInvoiceFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The invoice list shown with its two filters set.
void ikiFiltreyleGoster(TF_FaturaF& form)
{
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    form.RadioGroupDurum->setItemIndex(0);
    form.EditAdi->setText(ikiFiltre().adi);
}

void BM_InvoiceListFilterFirstScreen(benchmark::State& state)
{
    TF_FaturaF form;
    ikiFiltreyleGoster(form);
    if (form.sorguSatirlari() != FaturaListeSorgusu(ikiFiltre()))
        state.SkipWithError("the form builds another query");
    for (auto _ : state) {
        form.Filtrele();
        QCoreApplication::processEvents(); // the first screen is painted
        if (!form.listeDoluMu() || !form.QFaturaDetay->isActive())
            state.SkipWithError("no rows");
    }
    form.DBGrid1->setDataSource(nullptr);
}
BENCHMARK(BM_InvoiceListFilterFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A list form's filter with its first screen painted and the bare select's
// first screen, taken in turns: the median of the list's times over the
// median of the bare ones. The form is shown and its filters set.
double listeSirayla(kurs::lists::TListeFormu& form, const QStringList& sql)
{
    const double oran = bench::medianRatioInTurns(
        30, [&sql] { ilkEkran(sql); },
        [&form] {
            form.Filtrele();
            QCoreApplication::processEvents();
        });
    form.DBGrid1->setDataSource(nullptr);
    return oran;
}

// The invoice list's first screen and its bare select taken in turns: the
// median of the list's times over the median of the bare ones.
double faturaListesiSirayla()
{
    TF_FaturaF form;
    ikiFiltreyleGoster(form);
    return listeSirayla(form, FaturaListeSorgusu(ikiFiltre()));
}

// ------------------------------------------------------------ bulk invoices

// 10,000 students, each charged by four debit movements and paying by two
// credits; every third student has two invoices, every tenth has finished.
QList<QStringList> ogrencilerVeHareketler()
{
    return {dongu(kOgrenci,
                  {QStringLiteral("  INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, ISLEMLERIBITTI, KAYDISILINDI,"),
                   QStringLiteral("   CALISIYOR, SERTIFIKA_HAK, SERTIFIKA_ALDI)"),
                   QStringLiteral("  VALUES (:I, 'Ad' || MOD(:I, 97), 'Soyad' || :I, MOD(:I, 12) || '-A',"),
                   QStringLiteral("   IIF(MOD(:I, 10) = 0, '1', '0'), '0', '0', '0', '0');"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I - 5, :I, 'KURSIYER', '1', 250);"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I - 4, :I, 'KURSIYER', '1', 250);"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I - 3, :I, 'KURSIYER', '1', 250);"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I - 2, :I, 'KURSIYER', '1', 250);"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I - 1, :I, 'KURSIYER', '0', 300);"),
                   QStringLiteral("  INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR)"),
                   QStringLiteral("   VALUES (6 * :I, :I, 'KURSIYER', '0', 300);"),
                   QStringLiteral("  IF (MOD(:I, 3) = 0) THEN BEGIN"),
                   QStringLiteral("   INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, KDVDAHIL, TOPLAMTUTAR, ADI, "
                                  "SOYADI)"),
                   QStringLiteral("    VALUES (2 * :I - 1, :I, 'B' || :I, '1', 300, 'Ad', 'Soyad');"),
                   QStringLiteral("   INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, KDVDAHIL, TOPLAMTUTAR, ADI, "
                                  "SOYADI)"),
                   QStringLiteral("    VALUES (2 * :I, :I, 'C' || :I, '1', 200, 'Ad', 'Soyad');"),
                   QStringLiteral("   INSERT INTO FATURAHR (BLKODU, BLFTKODU, STOKADI, TOPLAM_TUTAR)"),
                   QStringLiteral("    VALUES (:I, 2 * :I - 1, 'Kurs', 300);"),
                   QStringLiteral("  END")})};
}

// What each student was charged and invoiced, by the same sums as the list,
// in the key order.
QStringList ciplakToplamlar()
{
    return {QStringLiteral("SELECT B.BLCARIKODU, B.TOPLAM_BORC, COALESCE(F.KESILEN_FAT, 0) KESILEN_FAT,"),
            QStringLiteral(" B.TOPLAM_BORC - COALESCE(F.KESILEN_FAT, 0) KESILMESI_GEREKEN"),
            QStringLiteral("FROM (SELECT BLCARIKODU, SUM(TUTAR) TOPLAM_BORC FROM ODEME"),
            QStringLiteral("      WHERE KARTTIPI = 'KURSIYER' AND TUTARTURU = '1' GROUP BY 1) B"),
            QStringLiteral("LEFT JOIN (SELECT BLKRKODU, SUM(TOPLAMTUTAR) KESILEN_FAT FROM FATURA GROUP BY 1) F"),
            QStringLiteral(" ON F.BLKRKODU = B.BLCARIKODU"),
            QStringLiteral("ORDER BY 1")};
}

void BM_BareAggregateFirstScreen(benchmark::State& state)
{
    const QStringList sql = ciplakToplamlar();
    for (auto _ : state)
        if (!ilkEkran(sql))
            state.SkipWithError("no rows");
}
BENCHMARK(BM_BareAggregateFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The bulk invoice list's own select, as its form builds it.
QStringList topluFaturaSorgusu()
{
    TK_TopluFaturaF form;
    return form.sorguSatirlari();
}

void BM_FirebirdBulkInvoicesFirstScreen(benchmark::State& state)
{
    firebirdIlkEkran(state, topluFaturaSorgusu(), false);
}
BENCHMARK(BM_FirebirdBulkInvoicesFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_DecodedBulkInvoicesFirstScreen(benchmark::State& state)
{
    firebirdIlkEkran(state, topluFaturaSorgusu(), true);
}
BENCHMARK(BM_DecodedBulkInvoicesFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_BulkInvoicesFilterFirstScreen(benchmark::State& state)
{
    TK_TopluFaturaF form;
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Filtrele();
        QCoreApplication::processEvents(); // the first screen is painted
        if (!form.listeDoluMu())
            state.SkipWithError("no rows");
    }
    form.DBGrid1->setDataSource(nullptr);
}
BENCHMARK(BM_BulkInvoicesFilterFirstScreen)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The bulk invoices' first screen and the bare run of the list's own select, taken in turns.
double topluFaturaSirayla()
{
    TK_TopluFaturaF form;
    form.resize(1200, 800);
    form.show();
    QCoreApplication::processEvents();
    return listeSirayla(form, form.sorguSatirlari());
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    bench::RatioReporter reporter;
    // Each pair on a database of its own, filled before it runs.
    struct Cift {
        const char* benchmarklar;
        QList<QStringList> (*doldur)();
        const char* sirayla;
        double (*siraylaOran)();
    };
    const Cift ciftler[] = {
        {"BM_BareInvoiceSelectFirstScreen|BM_FirebirdInvoiceFirstScreen|BM_DecodedInvoiceFirstScreen|"
         "BM_InvoiceListFilterFirstScreen",
         faturalar, "Invoice list, two filters + first screen / bare select", faturaListesiSirayla},
        {"BM_BareAggregateFirstScreen|BM_FirebirdBulkInvoicesFirstScreen|BM_DecodedBulkInvoicesFirstScreen|"
         "BM_BulkInvoicesFilterFirstScreen",
         ogrencilerVeHareketler, "Bulk invoices over 10,000 students + first screen / its own select",
         topluFaturaSirayla},
    };
    QStringList siraylaSonuclari;
    for (const Cift& c : ciftler) {
        kurulum = std::make_unique<Kurulum>(c.doldur());
        benchmark::RunSpecifiedBenchmarks(&reporter, c.benchmarklar);
        siraylaSonuclari << QStringLiteral("%1, taken in turns: %2 (median; target at most 1.50)")
                                .arg(QLatin1String(c.sirayla))
                                .arg(c.siraylaOran(), 0, 'f', 2);
        kurulum.reset();
    }
    const auto oran = [&reporter](const char* ad, const char* ciplak, const char* liste) {
        const double c = reporter.timeOf(ciplak);
        const double l = reporter.timeOf(liste);
        if (c > 0 && l > 0)
            std::printf("%s / bare select: %.2f (target at most 1.50)\n", ad, l / c);
    };
    oran("Invoice list, two filters + first screen", "BM_BareInvoiceSelectFirstScreen",
         "BM_InvoiceListFilterFirstScreen");
    bench::printLimitRatios(reporter, "Invoice list, two filters + first screen", "BM_InvoiceListFilterFirstScreen",
                            "BM_FirebirdInvoiceFirstScreen", "BM_DecodedInvoiceFirstScreen");
    oran("Bulk invoices over 10,000 students + first screen", "BM_BareAggregateFirstScreen",
         "BM_BulkInvoicesFilterFirstScreen");
    bench::printLimitRatios(reporter, "Bulk invoices over 10,000 students + first screen",
                            "BM_BulkInvoicesFilterFirstScreen", "BM_FirebirdBulkInvoicesFirstScreen",
                            "BM_DecodedBulkInvoicesFirstScreen");
    for (const QString& satir : siraylaSonuclari)
        std::printf("%s\n", qPrintable(satir));
    benchmark::Shutdown();
    return 0;
}
