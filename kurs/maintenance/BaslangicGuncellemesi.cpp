/*
 * Brings existing data up to date in separate steps: invoice keys, cash desk rows, copies of
 * files, and photographs moved from RESIM rows to JPEG rows in DOSYA. Two of the steps end by
 * creating a generator as a marker, and isaretYok tells whether such a marker exists. Work is
 * committed in small pieces with commitRetaining, so the caller's transactions stay open and an
 * interrupted step keeps what it has finished. The steps therefore recognise work already done, by
 * a marker, a null key or an existing row or file.
 */
#include "kurs/maintenance/BaslangicGuncellemesi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QPair>

#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/ResimRutinleri.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::maintenance {

namespace {

// Runs one statement and commits it at once. The commit makes a created or altered generator take
// effect, and the retained transaction serves the next statement.
void calistir(platform::db::Transaction& tr, const QString& sql)
{
    kurs::data::SqlDegerAl(tr, sql, true, false, QVariant());
    tr.commitRetaining();
}

// Returns pairs of owner key and BLRSKODU, leaving out null and zero. The list is complete and the
// query closed before the caller starts updating the same table.
QList<QPair<qint64, qint64>> sahipler(platform::db::Transaction& ana, const QString& tablo, const QString& anahtar)
{
    platform::db::Statement q(ana);
    q.setSql(QStringLiteral("SELECT %1,BLRSKODU FROM %2 WHERE COALESCE(BLRSKODU,0)>0 ORDER BY %1").arg(anahtar, tablo));
    q.execute();
    QList<QPair<qint64, qint64>> out;
    while (q.fetch())
        out.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    q.close();
    return out;
}

// Whether the key already names the owner's own photograph row.
bool tasinmis(platform::db::Transaction& dosya, qint64 kod, const QString& bagKodu)
{
    platform::db::Statement q(dosya);
    // Both columns are needed: BLRSKODU holds a RESIM key before the move and a DOSYA key after
    // it, so the number alone could match another owner's row.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BLKODU = ? AND BAGKODU = ?"));
    q.setParam(0, double(kod));
    q.setParam(1, bagKodu);
    q.execute();
    const bool var = q.fetch() && q.value(0).toInt() > 0;
    q.close();
    return var;
}

// Moves the photographs of one owner table. For OGRENCI key 5 with BLRSKODU 40 and a generator
// value of 12, it reads RESIM row 40, inserts DOSYA row 12 with BAGKODU "OGRENCI_5", then sets the
// owner's BLRSKODU to 12. On a repeat, tasinmis finds row 12 with that label and the owner is
// skipped.
void sahipleriTasi(const ResimTasimaOrtami& o, const QString& tablo, const QString& anahtar, const QString& etiket)
{
    const auto liste = sahipler(*o.ana, tablo, anahtar);
    if (o.baslat)
        o.baslat(int(liste.size()));
    const QString bmp = QDir(o.geciciDizin).filePath(QStringLiteral("FotoTemp.bmp"));
    for (const auto& [kod, resimKodu] : liste) {
        const QString bagKodu = etiket + QString::number(kod);
        if (!tasinmis(*o.dosya, resimKodu, bagKodu)) {
            platform::db::Statement r(*o.resim);
            r.setSql(QStringLiteral("SELECT BLRSKODU,RESIM FROM RESIM WHERE COALESCE(BLRSKODU,0)=?"));
            r.setParam(0, double(resimKodu));
            r.execute();
            const bool bulundu = r.fetch();
            const QByteArray resim = bulundu ? r.value(1).toByteArray() : QByteArray();
            r.close();
            // An owner whose RESIM row is missing keeps its key and the loop goes on.
            if (bulundu) {
                QFile f(bmp);
                // A short write counts as a failure too, so a truncated bitmap does not reach the
                // conversion.
                if (!f.open(QIODevice::WriteOnly) || f.write(resim) != resim.size())
                    throw std::runtime_error(QString::fromUtf8("Geçici resim dosyası yazılamadı: %1")
                                                 .arg(bmp).toStdString());
                f.close();
                QByteArray jpeg;
                try {
                    jpeg = kurs::data::bmpJpegVerisi(bmp);
                } catch (...) {
                    // The temporary file is removed on this path as well, before the error goes on
                    // to the caller.
                    QFile::remove(bmp);
                    throw;
                }
                QFile::remove(bmp);
                // Fetched before the insert because the same number is needed twice, as the row's
                // key and as the owner's new BLRSKODU.
                const qint64 yeni = platform::db::generatorValue(*o.dosya, QStringLiteral("DOSYA_GEN"));
                platform::db::Statement ekle(*o.dosya);
                ekle.setSql(QStringLiteral(
                    "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI, FILEDATA) VALUES (?, ?, 'Foto.Jpg', ?)"));
                ekle.setParam(0, double(yeni));
                ekle.setParam(1, bagKodu);
                ekle.setParam(2, kurs::data::blobKodla(jpeg));
                ekle.execute();
                o.dosya->commitRetaining(); // the row first: a stop after it leaves the owner's old key
                calistir(*o.ana, QStringLiteral("UPDATE %1 SET %1.BLRSKODU=%2 WHERE %1.%3=%4")
                                     .arg(tablo)
                                     .arg(yeni)
                                     .arg(anahtar)
                                     .arg(kod));
            }
        }
        // Called for skipped owners too, so the progress ends at the count given to baslat.
        if (o.ilerle)
            o.ilerle();
    }
}

} // namespace

bool isaretYok(platform::db::Transaction& ana, const QString& isaret)
{
    try {
        // An increment of 0 reads the generator without advancing it. An unknown name makes the
        // statement fail, and that failure is the answer; every DbError is read as "no marker",
        // while other exceptions pass through.
        kurs::data::SqlDegerAl(ana, QStringLiteral("SELECT GEN_ID(%1,0) FROM AYAR").arg(isaret), true, false,
                               QVariant());
        return false;
    } catch (const platform::db::DbError&) {
        return true;
    }
}

void faturaAnahtariOnar(platform::db::Transaction& ana)
{
    if (!isaretYok(ana, kFaturaGuncellemeIsareti))
        return;
    bool olusturuldu = false;
    try {
        const QVariant enBuyuk = kurs::data::SqlDegerAl(
            ana, QStringLiteral("SELECT MAX(FATURA.BLFATURAKODU) AS BLFATURAKODU FROM FATURA"), true, false,
            QStringLiteral("0"));
        // The number goes through qint64 because a double printed with default settings turns
        // 1234567 into "1.23457e+06".
        calistir(ana, QStringLiteral("ALTER SEQUENCE FATURA_GEN RESTART WITH ") +
                          QString::number(qint64(enBuyuk.toDouble())));
        // Only rows with a null BLFTKODU are filled, so a repeated run leaves existing keys alone.
        // A row without a matching invoice stays null, while two matches make the subquery fail
        // and end the repair.
        calistir(ana, QStringLiteral("UPDATE FATURAHR SET BLFTKODU = (SELECT BLFATURAKODU FROM FATURA WHERE "
                                     "FATURA.BLKRKODU=FATURAHR.BLCRKODU AND %1")
                          .arg(QStringLiteral("FATURA.FATURANO=FATURAHR.FAT_NO) WHERE BLFTKODU IS NULL")));
        // Created last: if an earlier statement throws, the marker is absent and the next call
        // repeats the repair.
        calistir(ana, QStringLiteral("CREATE SEQUENCE ") + kFaturaGuncellemeIsareti);
        olusturuldu = true;
    } catch (...) {
        // A marker this run did not make belongs to an earlier, finished repair.
        if (olusturuldu)
            calistir(ana, QStringLiteral("DROP SEQUENCE ") + kFaturaGuncellemeIsareti);
        throw;
    }
}

void kasalariTanimla(platform::db::Transaction& ana)
{
    QStringList adlar;
    {
        // The names are collected and the query goes out of scope before the loop below, which
        // commits on the same transaction.
        platform::db::Statement q(ana);
        q.setSql(QStringLiteral("SELECT DISTINCT ODEME.KASA_ADI FROM ODEME\r\n  WHERE ODEME.KASA_ADI IS NOT NULL"));
        q.execute();
        while (q.fetch())
            adlar << q.value(0).toString();
    }
    for (const QString& ad : adlar) {
        platform::db::Statement var(ana);
        // Asked anew for each name, so of two spellings that UPPERTR makes equal, the second finds
        // the row just inserted for the first.
        var.setSql(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE UPPERTR(KASA_ADI) = UPPERTR(?)"));
        var.setParam(0, ad);
        var.execute();
        if (var.fetch() && var.value(0).toInt() > 0)
            continue;
        var.close();
        platform::db::Statement ekle(ana);
        ekle.setSql(QStringLiteral("INSERT INTO KASA (BLKODU, KAYIT_TARIHI, KASA_ADI, YETKILI, ACIKLAMA) "
                                   "VALUES (GEN_ID(KASA_GEN, 1), CURRENT_DATE, ?, '', ?)"));
        ekle.setParam(0, ad);
        ekle.setParam(1, QString::fromUtf8("Onceki Kasa Tanımı"));
        ekle.execute();
        ana.commitRetaining();
    }
}

void guvenlikKopyalari(const QString& veritabaniDizini, const QStringList& dosyalar, const QString& hedefDizin)
{
    QDir().mkpath(hedefDizin);
    for (const QString& ad : dosyalar) {
        const QString hedef = QDir(hedefDizin).filePath(ad);
        // An existing copy is never replaced, so repeated calls keep the earliest one.
        if (!QFileInfo::exists(hedef))
            QFile::copy(QDir(veritabaniDizini).filePath(ad), hedef);
    }
}

void resimleriTasi(const ResimTasimaOrtami& o)
{
    // The label prefixes keep the two tables apart in DOSYA: "OGRENCI_5" and "OGRETMEN_5" are
    // different owners with the same number.
    sahipleriTasi(o, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU"), QStringLiteral("OGRENCI_"));
    sahipleriTasi(o, QStringLiteral("OGRETMEN"), QStringLiteral("BLOGRETKODU"), QStringLiteral("OGRETMEN_"));
    // Comes after both tables, so an exception in either leaves no marker. Creating it fails if it
    // already exists, so call this only while the marker is absent.
    calistir(*o.ana, QStringLiteral("CREATE GENERATOR ") + kResimGuncellemeIsareti);
    o.dosya->commitRetaining();
}

} // namespace kurs::maintenance
