/*
 * Runs the two start-up repairs against scratch databases of the embedded engine. The invoice
 * tests check the keys given to the lines, the generator's new start and that a second call
 * changes nothing. The picture tests build an old picture table with one colour for each student,
 * migrate it, and read each photograph back through its owner's new key, so a mixed-up picture
 * shows as a wrong colour. One of them stops the migration half way and runs it again.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/maintenance/BaslangicGuncellemesi.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::maintenance::faturaAnahtariOnar;
using kurs::maintenance::isaretYok;
using kurs::maintenance::kResimGuncellemeIsareti;
using kurs::maintenance::resimleriTasi;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// The values are bound by position, starting at 0, in the order of the question marks.
void sql(Transaction& tr, const QString& metin, const QVariantList& params = {})
{
    Statement q(tr);
    q.setSql(metin);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(i, params[i]);
    q.execute();
}

QVariant deger(Transaction& tr, const QString& metin)
{
    Statement q(tr);
    q.setSql(metin);
    q.execute();
    // A missing row and a NULL column both come back as a null value.
    return q.fetch() ? q.value(0) : QVariant();
}

TEST(FaturaAnahtariOnarimi, InvoiceLinesGetTheirInvoiceKeyOnce)
{
    platform::ui::testing::guiApplication();
    ScratchDatabase ana(Engine::Embedded, QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(ana);
    {
        // Two invoices of one number, as an old database stored them before
        // numbers were kept unique.
        Transaction ddl(ana.db());
        // With this unique index in place the second invoice 'A1' could not be inserted. The drop
        // is committed in a transaction of its own before the data is written.
        sql(ddl, QStringLiteral("DROP INDEX FATURA_FATURANO_TEKIL"));
        ddl.commit();
    }
    Transaction tr(ana.db());
    sql(tr, QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO) VALUES (7, 1, 'A1')"));
    sql(tr, QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO) VALUES (9, 2, 'A1')"));
    sql(tr, QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLCRKODU, FAT_NO) VALUES (1, 1, 'A1')"));
    sql(tr, QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLCRKODU, FAT_NO) VALUES (2, 2, 'A1')"));
    sql(tr, QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLCRKODU, FAT_NO, BLFTKODU) VALUES (3, 2, 'A1', 4)"));
    tr.commitRetaining();

    ASSERT_TRUE(isaretYok(tr, kurs::maintenance::kFaturaGuncellemeIsareti));
    faturaAnahtariOnar(tr);
    EXPECT_FALSE(isaretYok(tr, kurs::maintenance::kFaturaGuncellemeIsareti));
    // The inner query puts the keys in line order before LIST joins them.
    EXPECT_EQ(deger(tr, QStringLiteral("SELECT LIST(BLFTKODU, ',') FROM (SELECT BLFTKODU FROM FATURAHR ORDER BY BLKODU)"))
                  .toString(),
              QStringLiteral("7,9,4"));
    // A step of 0 reads the generator without moving it; 9 is the highest invoice key.
    EXPECT_EQ(deger(tr, QStringLiteral("SELECT GEN_ID(FATURA_GEN, 0) FROM RDB$DATABASE")).toLongLong(), 9);

    // Once the marker is there the repair does nothing.
    sql(tr, QStringLiteral("UPDATE FATURAHR SET BLFTKODU = NULL WHERE BLKODU = 1"));
    faturaAnahtariOnar(tr);
    EXPECT_TRUE(deger(tr, QStringLiteral("SELECT BLFTKODU FROM FATURAHR WHERE BLKODU = 1")).isNull());
}

TEST(FaturaAnahtariOnarimi, WithoutInvoicesTheGeneratorRestartsAtNought)
{
    platform::ui::testing::guiApplication();
    ScratchDatabase ana(Engine::Embedded, QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(ana);
    Transaction tr(ana.db());
    // Moves the generator first, since a nought at the end could otherwise mean that it was never
    // touched.
    platform::db::generatorValue(tr, QStringLiteral("FATURA_GEN"), 12);
    tr.commitRetaining();
    faturaAnahtariOnar(tr);
    EXPECT_EQ(deger(tr, QStringLiteral("SELECT GEN_ID(FATURA_GEN, 0) FROM RDB$DATABASE")).toLongLong(), 0);
}

// --- the picture migration

QByteArray bitmap(QRgb renk)
{
    // One flat colour lets a single pixel identify the picture after it has been converted.
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(renk);
    QByteArray out;
    QBuffer b(&out);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "BMP");
    return out;
}

// Student i has the colour at index i - 1.
const QRgb kRenkler[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0), qRgb(0, 255, 255)};

// The databases for one migration and a transaction on each. The transactions are declared after
// the databases and so are destroyed before them.
struct Kurulum {
    QTemporaryDir gecici;
    ScratchDatabase ana{Engine::Embedded, QStringLiteral("KURS")};
    ScratchDatabase dosya{Engine::Embedded, QStringLiteral("DOSYA")};
    ScratchDatabase resim{Engine::Embedded, QStringLiteral("RESIM")};
    std::unique_ptr<Transaction> anaTr, dosyaTr, resimTr;

    Kurulum()
    {
        kurs::data::testing::createTestMainDatabase(ana);
        kurs::data::createFileDatabase(dosya.db(), dosya.params());
        dosya.db().attach(dosya.params());
        Transaction r(resim.create());
        sql(r, QStringLiteral("CREATE TABLE RESIM (BLRSKODU DOUBLE PRECISION NOT NULL, RESIM BLOB)"));
        // The table must be committed before rows can be inserted into it.
        r.commitRetaining();
        anaTr = std::make_unique<Transaction>(ana.db());
        // Student i has the picture key 6 - i: after a stop, the new keys the
        // file database gives (1, 2, ...) are keys of other students' pictures.
        for (int i = 1; i <= 5; ++i) {
            sql(*anaTr, QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, BLRSKODU) VALUES (?, ?, ?)"),
                {i, QStringLiteral("Öğrenci %1").arg(i), 6 - i});
            sql(r, QStringLiteral("INSERT INTO RESIM (BLRSKODU, RESIM) VALUES (?, ?)"), {6 - i, bitmap(kRenkler[i - 1])});
        }
        // The teacher shares the old key 3 with student 3, so one old picture has to reach two
        // owners, each with a row of his own.
        sql(*anaTr, QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, BLRSKODU) VALUES (1, 'Hoca', 3)"));
        anaTr->commitRetaining();
        // Committed before resimTr starts, so that the migration sees the old pictures.
        r.commit();
        dosyaTr = std::make_unique<Transaction>(dosya.db());
        resimTr = std::make_unique<Transaction>(resim.db());
    }

    kurs::maintenance::ResimTasimaOrtami ortam(std::function<void()> ilerle = {})
    {
        // baslat stays empty, and so does ilerle unless one is given: the migration must also run
        // without a gauge.
        kurs::maintenance::ResimTasimaOrtami o;
        o.ana = anaTr.get();
        o.dosya = dosyaTr.get();
        o.resim = resimTr.get();
        o.geciciDizin = gecici.path();
        o.ilerle = std::move(ilerle);
        return o;
    }

    // The colour of the photograph the owner's key names, as the file database holds it.
    QRgb fotografRengi(const QString& tablo, const QString& anahtar, int kod, const QString& etiket)
    {
        const qint64 dosyaKodu =
            deger(*anaTr, QStringLiteral("SELECT BLRSKODU FROM %1 WHERE %2 = %3").arg(tablo, anahtar).arg(kod))
                .toLongLong();
        Statement q(*dosyaTr);
        q.setSql(QStringLiteral("SELECT BAGKODU, FILEDATA FROM DOSYA WHERE BLKODU = ?"));
        q.setParam(0, double(dosyaKodu));
        q.execute();
        // The row must carry its owner's label, such as "OGRENCI_3". Otherwise 0 is returned,
        // which is black and matches none of the test colours, as each has a channel at 255.
        if (!q.fetch() || q.value(0).toString() != etiket + QString::number(kod))
            return 0;
        // The stored bytes are decoded first and must then be readable as a JPG, whatever format
        // the old picture had.
        const QImage img = QImage::fromData(kurs::data::blobCoz(q.value(1).toByteArray()), "JPG");
        return img.isNull() ? 0 : img.pixel(4, 4);
    }
};

bool yakin(QRgb a, QRgb b)
{
    // JPG changes colours slightly, so up to 39 in each channel is accepted. Two different test
    // colours are 255 apart in at least one channel and cannot be confused.
    return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
           std::abs(qBlue(a) - qBlue(b)) < 40;
}

TEST(ResimTasima, AnOldPictureTableMigratesOnce)
{
    platform::ui::testing::guiApplication();
    Kurulum k;
    ASSERT_TRUE(isaretYok(*k.anaTr, kResimGuncellemeIsareti));
    resimleriTasi(k.ortam());
    EXPECT_FALSE(isaretYok(*k.anaTr, kResimGuncellemeIsareti));
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(yakin(k.fotografRengi(QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU"), i,
                                          QStringLiteral("OGRENCI_")),
                          kRenkler[i - 1]))
            << "student " << i;
    // The third colour, from the old key shared with student 3.
    EXPECT_TRUE(yakin(k.fotografRengi(QStringLiteral("OGRETMEN"), QStringLiteral("BLOGRETKODU"), 1,
                                      QStringLiteral("OGRETMEN_")),
                      kRenkler[2]));
    // Five students and one teacher.
    EXPECT_EQ(deger(*k.dosyaTr, QStringLiteral("SELECT COUNT(*) FROM DOSYA")).toInt(), 6);
    // The pictures pass through this folder as files, and none may remain.
    EXPECT_EQ(QDir(k.gecici.path()).entryList(QDir::Files), QStringList{});
}

TEST(ResimTasima, AMigrationStoppedAfterTwoStudentsGivesEveryoneHisOwnPictureWhenRunAgain)
{
    platform::ui::testing::guiApplication();
    Kurulum k;
    // The gauge steps once after each row, so throwing at the second step stops the run when two
    // students have been handled.
    int adim = 0;
    EXPECT_THROW(resimleriTasi(k.ortam([&] {
                     if (++adim == 2)
                         throw std::runtime_error("durduruldu");
                 })),
                 std::runtime_error);
    // Drops what the stopped run had not committed, as the end of the program would, and leaves
    // both transactions usable for the second run.
    k.anaTr->rollbackRetaining();
    k.dosyaTr->rollbackRetaining();
    EXPECT_TRUE(isaretYok(*k.anaTr, kResimGuncellemeIsareti));

    resimleriTasi(k.ortam());
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(yakin(k.fotografRengi(QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU"), i,
                                          QStringLiteral("OGRENCI_")),
                          kRenkler[i - 1]))
            << "student " << i;
    // A higher count would mean that a student already moved was given a second photograph row.
    EXPECT_EQ(deger(*k.dosyaTr, QStringLiteral("SELECT COUNT(*) FROM DOSYA")).toInt(), 6);
}

} // namespace
