// Storing a 10 MB file in the file database and reading it back through the
// blob codec and the file module (DosyaKaydet, then the row by key and
// BlobAc), against zlib alone plus a bare blob write and read of the
// compressed bytes on the same attachment, in the same run. The file module
// should stay within 1.5 times the bare path.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <QFile>
#include <QTemporaryDir>
#include <zlib.h>

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "RatioReporter.h"

using platform::db::Statement;

namespace {

// This is 10,485,760 bytes. Both benchmarks compare the length they read back with it, so the
// sample file must have exactly this size.
constexpr qsizetype kBoy = 10 * 1024 * 1024;

// Text and noise in turns, like the documents people attach.
QByteArray ornekDosya()
{
    QByteArray v;
    v.reserve(kBoy);
    // The fixed seed makes each call return the same bytes, so the stored file and the blobs used
    // for growing the database have the same content.
    quint32 tohum = 12345;
    const QByteArray metin =
        QByteArray("Öğrenci kayıt formu, sayfa 1; ödeme planı ve taksitler.\n").repeated(70);
    while (v.size() < kBoy) {
        v.append(metin);
        for (int i = 0; i < 4096; ++i) {
            // The product wraps modulo 2^32, which is defined for unsigned values. The next line
            // takes the top byte because the low bits of such a generator repeat after short
            // periods.
            tohum = tohum * 1664525u + 1013904223u;
            v.append(char(tohum >> 24));
        }
    }
    // The loop adds whole rounds of text and noise and can overshoot, so the tail is cut to reach
    // the exact size.
    v.truncate(kBoy);
    return v;
}

// Members are destroyed in reverse order, so modul and its connection go before klasor removes the
// directory holding the database.
struct Ortam {
    QTemporaryDir klasor;
    QString dosya;
    kurs::data::TD_Dosya modul;

    Ortam()
    {
        dosya = klasor.filePath(QStringLiteral("belge.pdf"));
        QFile f(dosya);
        f.open(QIODevice::WriteOnly);
        f.write(ornekDosya());
        f.close();

        platform::db::ConnectionParams p;
        p.database = klasor.filePath(QStringLiteral("DOSYA.FDB"));
        p.user = QStringLiteral("SYSDBA");
        platform::db::Database db;
        kurs::data::createFileDatabase(db, p);
        // The connection that created the database is detached before the module attaches to the
        // same file.
        db.detach();
        kurs::data::ConnectDatabase(modul.Dosya_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, QString(), QStringLiteral("WIN1254")});
        dosyayiBuyut();
    }

    // The database file grows to hold a few such blobs before anything is
    // timed, so neither side pays for growing it.
    void dosyayiBuyut()
    {
        const QByteArray blob = kurs::data::blobKodla(ornekDosya());
        for (int kod = 1; kod <= 4; ++kod) {
            Statement q(modul.Dosya_Tr);
            q.setSql(QStringLiteral("INSERT INTO DOSYA (BLKODU, FILEDATA) VALUES (?, ?)"));
            // Negative keys, -1 to -4, keep these filler rows apart from the positive keys of the
            // bare benchmark.
            q.setParam(0, double(-kod));
            q.setParam(1, blob);
            q.execute();
        }
        modul.Dosya_Tr.commitRetaining();
        Statement q(modul.Dosya_Tr);
        q.setSql(QStringLiteral("DELETE FROM DOSYA"));
        q.execute();
        // A full commit, unlike commitRetaining, ends the transaction and its view of the data, so
        // the read below starts in a new one that no longer holds on to the deleted rows.
        modul.Dosya_Tr.commit();
        // A read after the delete lets the engine collect the old versions.
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DOSYA"));
        q.execute();
        q.fetch();
        q.close();
        modul.Dosya_Tr.commit();
    }

    // Both benchmarks call this with the timer paused, so the table does not gain a row with each
    // pass.
    void sil(qint64 kod)
    {
        Statement q(modul.Dosya_Tr);
        q.setSql(QStringLiteral("DELETE FROM DOSYA WHERE BLKODU=%1").arg(kod));
        q.execute();
        modul.Dosya_Tr.commitRetaining();
    }
};

Ortam& ortam()
{
    static Ortam o;
    return o;
}

void BM_ZlibVeCiplakBlob(benchmark::State& state)
{
    Ortam& o = ortam();
    platform::db::Transaction& tr = o.modul.Dosya_Tr;
    // The library may call this function several times while it looks for an iteration count, and
    // the keys then start again at 1000001. That works because each pass deletes its own row.
    qint64 kod = 1000000;
    for (auto _ : state) {
        QFile f(o.dosya);
        f.open(QIODevice::ReadOnly);
        const QByteArray veri = f.readAll();
        // compressBound gives the largest size the output can reach, so the buffer cannot run out
        // even on noise.
        QByteArray sikisik(qsizetype(compressBound(uLong(veri.size()))), Qt::Uninitialized);
        // n goes in as the buffer's capacity and comes back as the compressed length, to which the
        // array is then cut.
        uLongf n = uLongf(sikisik.size());
        compress2(reinterpret_cast<Bytef*>(sikisik.data()), &n,
                  reinterpret_cast<const Bytef*>(veri.constData()), uLong(veri.size()),
                  Z_DEFAULT_COMPRESSION);
        sikisik.resize(qsizetype(n));

        ++kod;
        {
            Statement q(tr);
            q.setSql(QStringLiteral("INSERT INTO DOSYA (BLKODU, DOSYAADI, FILEDATA) VALUES (?, ?, ?)"));
            q.setParam(0, double(kod));
            q.setParam(1, QStringLiteral("belge.pdf"));
            q.setParam(2, sikisik);
            q.execute();
            // The commit stays inside the timed part, as it belongs to storing the file.
            tr.commitRetaining();
        }
        QByteArray okunan;
        {
            Statement q(tr);
            q.setSql(QStringLiteral("SELECT * FROM DOSYA WHERE BLKODU=%1").arg(kod));
            q.execute();
            q.fetch();
            okunan = q.value(QStringLiteral("FILEDATA")).toByteArray();
            q.close();
        }
        // zlib's compressed data does not tell the caller its original length, so the buffer
        // relies on the file being kBoy bytes long. m again goes in as capacity and comes back as
        // the real length.
        QByteArray acik(kBoy, Qt::Uninitialized);
        uLongf m = uLongf(acik.size());
        uncompress(reinterpret_cast<Bytef*>(acik.data()), &m,
                   reinterpret_cast<const Bytef*>(okunan.constData()), uLong(okunan.size()));
        if (qsizetype(m) != kBoy)
            state.SkipWithError("size");

        state.PauseTiming();
        o.sil(kod);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ZlibVeCiplakBlob)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(3.0);

void BM_DosyaKaydetVeBlobAc(benchmark::State& state)
{
    Ortam& o = ortam();
    platform::db::DataSet& kayit = o.modul.DosyaKayit_Ds;
    for (auto _ : state) {
        // The condition 1=2 matches no row, so the data set opens empty, with its fields there for
        // DosyaKaydet to fill.
        kurs::data::TabloAc(kayit, QStringLiteral("DOSYA"), QStringLiteral("1=2"));
        kurs::data::DosyaKaydet(o.dosya, QStringLiteral("OGRN_1"), *kayit.field(QStringLiteral("FILEDATA")), true);
        // The key is read from the data set's current record, so this relies on DosyaKaydet
        // leaving the new row current.
        const qint64 kod = kayit.field(QStringLiteral("BLKODU"))->asLargeInt();

        // Opening the table again by key makes the blob come from a new query and not from the
        // record just posted.
        kurs::data::TabloAc(kayit, QStringLiteral("DOSYA"), QStringLiteral("BLKODU=%1").arg(kod));
        if (kurs::data::BlobAc(*kayit.field(QStringLiteral("FILEDATA"))).size() != kBoy)
            state.SkipWithError("size");

        state.PauseTiming();
        // The data set is closed before its row is deleted, and both steps stay outside the
        // measured time.
        kayit.close();
        o.sil(kod);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DosyaKaydetVeBlobAc)->Unit(benchmark::kMillisecond)->MinWarmUpTime(0.5)->MinTime(3.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Building the database here keeps that work out of the first benchmark's run.
    ortam();
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ciplak = reporter.timeOf("BM_ZlibVeCiplakBlob");
    const double modul = reporter.timeOf("BM_DosyaKaydetVeBlobAc");
    if (ciplak > 0 && modul > 0)
        std::printf("File module store + read / zlib + bare blob: %.2f (target at most 1.50)\n",
                    modul / ciplak);
    benchmark::Shutdown();
    return 0;
}
