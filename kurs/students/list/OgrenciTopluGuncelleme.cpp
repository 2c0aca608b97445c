/*
 * Writes one value into a column of every listed student inside a single transaction.
 * TopluGuncelle takes the column from guncellemeTanimi, checks the length of a text value, reads
 * the students through the condition lines of the list's select, updates them one by one, runs the
 * caller's check and then commits. An exception at any step leaves before the commit. The other
 * functions build the captions, the question and the result message around it.
 */
#include "kurs/students/list/OgrenciTopluGuncelleme.h"

#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/text/Utf8.h"

namespace kurs::students {

namespace {

using platform::text::U;

// The name is read along with the key only so that a refusal can say which student is held.
struct GuncellenecekOgrenci {
    qint64 anahtar;
    QString adiSoyadi;
};

} // namespace

// The base class keeps the text as UTF-8 for what(), while m_metin keeps the QString for display.
TopluGuncellemeReddi::TopluGuncellemeReddi(const QString& metin)
    : std::runtime_error(metin.toStdString()), m_metin(metin)
{
}

QString guncellemeSonucMesaji(const QString& baslik, qint64 degisen)
{
    return baslik + QStringLiteral(": ") + QString::number(degisen) + U(" öğrencinin kaydı güncellendi.");
}

const GuncellemeTanimi& guncellemeTanimi(GuncellemeAlani alan)
{
    // The rows must stand in the order of GuncellemeAlani, because the enum value is the index.
    // The term has an empty right, which means none is needed.
    static const GuncellemeTanimi tanimlar[] = {
        {U("Sınıf Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_SINIF"), QStringLiteral("SINIFI"),
         QStringLiteral("S")},
        {U("Bölüm Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_BOLUM"), QStringLiteral("BOLUMU"),
         QStringLiteral("B")},
        {U("Dönem Kayıtları"), QString(), QStringLiteral("DONEMI"), QStringLiteral("T")},
        {U("Dado Türü Kayıtları"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_KURS"), QStringLiteral("KURSTURU"),
         QStringLiteral("K")},
    };
    return tanimlar[static_cast<int>(alan)];
}

QString guncellemeBasligi(const QString& menuBasligi)
{
    QString metin = menuBasligi;
    metin.remove(QLatin1Char('&'));
    return QLatin1Char('"') + kurs::data::TurkceBuyukHarf(metin) + QLatin1Char('"');
}

QString guncellemeSorusu(const QString& baslik)
{
    return baslik + U(" Güncellenecektir") + QStringLiteral("\r\n") + U("Devam Etmek İstiyormusunuz ?");
}

QStringList listeKosulSatirlari(const QStringList& listelenenSorgu)
{
    QStringList kosullar;
    // Starts at 1 to skip the select, so that line must hold no condition; one written there would
    // be lost and the update would reach more students than were listed.
    for (qsizetype i = 1; i < listelenenSorgu.size(); ++i)
        if (!listelenenSorgu[i].trimmed().startsWith(QStringLiteral("ORDER BY"), Qt::CaseInsensitive))
            kosullar << listelenenSorgu[i];
    return kosullar;
}

// The column name goes into the text as it stands, so it must come from guncellemeTanimi; the
// value stays a parameter.
QStringList topluGuncellemeSorgusu(const QString& sutun, const QStringList& listelenenSorgu)
{
    return QStringList{QStringLiteral("UPDATE OGRENCI SET ") + sutun + QStringLiteral("=:DEGER")} +
           listeKosulSatirlari(listelenenSorgu);
}

qint64 TopluGuncelle(platform::db::Database& db, GuncellemeAlani alan, const QVariant& deger,
                     const QStringList& listelenenSorgu, const std::function<void()>& onaydanOnce,
                     QList<qint64>* degisenAnahtarlar)
{
    const QString sutun = guncellemeTanimi(alan).sutun;
    platform::db::Transaction tr(db);
    platform::db::UnitOfWork is(tr);
    if (deger.typeId() == QMetaType::QString) {
        // Older or imported look-up names can be longer than the student's column.
        const int boy = kurs::data::sutunUzunlugu(tr, QStringLiteral("OGRENCI"), sutun);
        // A length of 0 or less sets no limit. The check comes before any write, so a value of 25
        // characters for a column of 20 is refused with nothing to undo.
        if (boy > 0 && deger.toString().size() > boy)
            throw TopluGuncellemeReddi(QStringLiteral("\"") + deger.toString() +
                                       U("\" bu alana sığmıyor (en fazla %1 karakter). "
                                         "Hiçbir öğrencinin kaydı değiştirilmedi.")
                                           .arg(boy));
    }
    // All keys are collected before the first write. The update may change the very column the
    // conditions test, for example SINIFI in a list filtered by class, and the set of students
    // must not shift while it runs.
    QList<GuncellenecekOgrenci> ogrenciler;
    {
        platform::db::Statement q(tr);
        q.setSql(QStringList{QStringLiteral("SELECT BLOGRKODU, ADI, SOYADI FROM OGRENCI")} +
                 listeKosulSatirlari(listelenenSorgu));
        q.execute();
        while (q.fetch())
            ogrenciler.append({q.value(0).toLongLong(), (q.value(1).toString() + QLatin1Char(' ') +
                                                         q.value(2).toString()).trimmed()});
    }
    // One student at a time, so a row held at another desk is named.
    platform::db::Statement q(tr);
    q.setParamCheck(true);
    // One statement serves all students; only the parameters change in the loop. It goes by key
    // alone and does not test the list's conditions again.
    q.setSql({QStringLiteral("UPDATE OGRENCI SET ") + sutun + QStringLiteral("=:DEGER"),
              QStringLiteral("WHERE BLOGRKODU = :ANAHTAR")});
    qint64 degisen = 0;
    QList<qint64> yazilanlar; // a student deleted at another desk meanwhile is not among them
    for (const GuncellenecekOgrenci& o : ogrenciler) {
        q.setParam(QStringLiteral("DEGER"), deger);
        q.setParam(QStringLiteral("ANAHTAR"), o.anahtar);
        try {
            q.execute();
        } catch (const platform::db::DbError& e) {
            // Only a lock conflict becomes a refusal with the student's name; other database
            // errors go on to the caller unchanged.
            if (!e.isLockConflict())
                throw;
            throw TopluGuncellemeReddi(o.adiSoyadi + QStringLiteral(" (") + QString::number(o.anahtar) +
                                       U(") başka bir kullanıcı tarafından değiştirilmekte. "
                                         "Hiçbir öğrencinin kaydı değiştirilmedi; biraz sonra yeniden deneyiniz."));
        }
        // A key matches one row or none. With three listed students of whom one has been deleted
        // meanwhile, the result is 2 and two keys are kept.
        const int satir = q.rowsAffected();
        degisen += satir;
        if (satir > 0)
            yazilanlar.append(o.anahtar);
    }
    // The check sees the written rows while they can still be taken back; if it throws, the commit
    // is not reached.
    if (onaydanOnce)
        onaydanOnce();
    is.commit();
    // Filled only after the commit, so the caller's list stays untouched when the update fails.
    if (degisenAnahtarlar)
        *degisenAnahtarlar = yazilanlar;
    return degisen;
}

} // namespace kurs::students
