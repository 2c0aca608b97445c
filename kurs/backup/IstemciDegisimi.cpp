/*
 * Handles the server side of replacing live databases with copies restored for a client machine,
 * where a 32-digit hex ticket ties together the copies of one restore. Tickets are kept in memory
 * with their arrival time and are used up by a single redemption. A key is published as a Firebird
 * session variable on one connection, and another connection finds it, with the attachments that
 * carry it, through the monitoring tables. The switch checks the whole set of copies before it
 * releases connections and hands over to degisimiYap. A separate cleanup deletes copies of
 * restores that have gone quiet.
 */
#include "kurs/backup/IstemciDegisimi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::backup {

namespace {

// More tickets than this waiting means an administrator's restores were given up.
constexpr qint64 kBiletOmruSn = 24 * 60 * 60;
// Upper bound on stored tickets; at 16, kaydet drops the oldest to make room, so the map never
// grows past this through it.
constexpr qsizetype kEnCokBilet = 16;

} // namespace

// Returns false only for a malformed ticket; a ticket already held counts as success.
bool DegisimBiletleri::kaydet(const QString& bilet, const QDateTime& simdi)
{
    static const QRegularExpression desen(QStringLiteral("^[0-9a-f]{32}$"));
    if (!desen.match(bilet).hasMatch())
        return false;
    // Expired tickets go first, so they neither use up room nor block the same ticket from being
    // stored again with a fresh time. An age of exactly 86400 seconds still counts as live, as in
    // kullan and canli.
    for (auto it = m_biletler.begin(); it != m_biletler.end();)
        it = it.value().secsTo(simdi) > kBiletOmruSn ? m_biletler.erase(it) : std::next(it);
    // The first arrival time is kept, so sending a ticket again does not extend its life.
    if (m_biletler.contains(bilet))
        return true;
    while (m_biletler.size() >= kEnCokBilet) {
        auto enEski = m_biletler.begin();
        for (auto it = m_biletler.begin(); it != m_biletler.end(); ++it)
            if (it.value() < enEski.value())
                enEski = it;
        m_biletler.erase(enEski);
    }
    m_biletler.insert(bilet, simdi);
    return true;
}

// Redeems a ticket once: it is removed whether or not it is still in date, so a second call with
// it returns false.
bool DegisimBiletleri::kullan(const QString& bilet, const QDateTime& simdi)
{
    const auto it = m_biletler.constFind(bilet);
    if (it == m_biletler.cend())
        return false;
    // Must be worked out before the erase, which invalidates the iterator.
    const bool gecerli = it.value().secsTo(simdi) <= kBiletOmruSn;
    m_biletler.erase(it);
    return gecerli;
}

// Same age test as kullan, but the ticket stays stored, so this can be asked repeatedly before it
// is redeemed.
bool DegisimBiletleri::canli(const QString& bilet, const QDateTime& simdi) const
{
    const auto it = m_biletler.constFind(bilet);
    return it != m_biletler.cend() && it.value().secsTo(simdi) <= kBiletOmruSn;
}

// A USER_SESSION variable belongs to the attachment, not the transaction: it outlives the commit
// here and disappears when db detaches. The caller has to keep db attached for as long as
// sunucuPrograminiOku should find the key.
void degisimAnahtariniBirak(platform::db::Database& db, const QString& anahtar)
{
    platform::db::Transaction tr(db);
    platform::db::Statement q(tr);
    q.setSql(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', '%1', ?) FROM RDB$DATABASE")
                 .arg(kDegisimAnahtariDegiskeni));
    q.setParam(0, anahtar);
    q.execute();
    q.fetch(); // the variable is set as the row is made
    tr.commit();
}

SunucuProgrami sunucuPrograminiOku(const platform::db::ConnectionParams& params)
{
    SunucuProgrami sp;
    platform::db::Database db;
    db.attach(params);
    {
        // The inner block ends the statement and the transaction before the detach below.
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT MON$ATTACHMENT_ID, MON$VARIABLE_VALUE FROM MON$CONTEXT_VARIABLES "
                                "WHERE MON$VARIABLE_NAME = '%1' AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION")
                     .arg(kDegisimAnahtariDegiskeni));
        q.execute();
        while (q.fetch()) {
            sp.baglantilar << q.value(0).toLongLong();
            // Attachment ids are collected from all rows, but the key comes from the first row
            // with a non-empty value; the query sets no row order.
            if (sp.anahtar.isEmpty())
                sp.anahtar = q.value(1).toString();
        }
    }
    db.detach();
    return sp;
}

// Returns a message for the user listing what was deleted, or an empty string when nothing was.
QString yarimKalanKopyalariSil(const QString& klasor, const QDateTime& simdi, qint64 bosSureSn)
{
    // The ticket must stand right before the extension at the end of the name; restored copies
    // without one are left alone.
    static const QRegularExpression biletli(QStringLiteral("\\.([0-9a-f]{32})") +
                                            QRegularExpression::escape(kGeriYuklenenUzanti) + u'$');
    const QDir d(klasor);
    // A switch left unfinished is finished from its note and these copies at
    // the next start: nothing is removed while a note is there.
    if (d.exists(kDegisimNotu))
        return {};
    // Copies are grouped by ticket because a restore can have finished one file long ago and still
    // be writing another, so age is judged per set.
    QHash<QString, QFileInfoList> biletinKopyalari;
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*") + kGeriYuklenenUzanti}, QDir::Files | QDir::Hidden))
        if (const QRegularExpressionMatch m = biletli.match(f.fileName()); m.hasMatch())
            biletinKopyalari[m.captured(1)] << f;
    QStringList silinen;
    for (const QFileInfoList& kopyalar : std::as_const(biletinKopyalari)) {
        QDateTime son;
        for (const QFileInfo& f : kopyalar)
            if (const QDateTime t = f.lastModified().toUTC(); !son.isValid() || son < t)
                son = t;
        // The newest file decides for the set. With bosSureSn at 3600 and copies last written 7200
        // and 600 seconds ago, 600 < 3600 keeps both.
        if (son.secsTo(simdi) < bosSureSn)
            continue; // still written: a restore under way
        for (const QFileInfo& f : kopyalar)
            if (QFile::remove(f.absoluteFilePath()))
                silinen << QStringLiteral("%1 (%2 MB)")
                               .arg(f.fileName(), QLocale(QLocale::Turkish).toString(f.size() / 1048576.0, 'f', 1));
    }
    if (silinen.isEmpty())
        return {};
    // QHash iteration order is not fixed; sorting gives the message a stable order.
    silinen.sort();
    return QString::fromUtf8("Bir istemci bilgisayarın yarım kalan geri yüklemesinden veritabanı klasöründe kalan "
                             "kopyalar silindi: %1. Canlı veritabanına dokunulmadı.")
        .arg(silinen.join(QStringLiteral(", ")));
}

// An empty result means the copy may be used; otherwise the text gives the reason. A DbError
// becomes such a reason too, so a copy that cannot be opened is refused rather than ending the
// caller's switch with that exception.
QString istemciKopyasiKusuru(const platform::db::ConnectionParams& params)
{
    try {
        platform::db::Database db;
        db.attach(params);
        QString kusur;
        {
            platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
            platform::db::Statement q(tr);
            // In Firebird the owner is the account that created or restored the database, so it
            // shows who made the copy. Shutdown mode 0 means online.
            q.setSql(QStringLiteral("SELECT TRIM(MON$OWNER), MON$SHUTDOWN_MODE FROM MON$DATABASE"));
            q.execute();
            if (!q.fetch())
                kusur = QString::fromUtf8("kopya okunamadı");
            else if (q.value(0).toString().compare(kGeriYukleyenHesap, Qt::CaseInsensitive) != 0)
                kusur = QString::fromUtf8("kopyayı veritabanı sunucusunun yöneticisi yapmamış");
            else if (q.value(1).toInt() != 0)
                kusur = QString::fromUtf8("kopya kapalı (shutdown)");
        }
        db.detach();
        return kusur;
    } catch (const platform::db::DbError& e) {
        return QString::fromUtf8("kopya açılamadı: ") + QString::fromUtf8(e.what());
    }
}

// Checks run from cheap to costly, and a refusal at any of them returns with sonuc.hata set before
// connections are released or degisimiYap is called.
DegisimSonucu istemciIcinDegistir(const QString& klasor, const QStringList& adlar, const QString& bilet,
                                  const std::function<QString(const QString& kopya)>& kopyaKusuru,
                                  const std::function<void()>& baglantilariBirak,
                                  const std::function<QString()>& kullanimda)
{
    DegisimSonucu sonuc;
    // The files are one set: a file without its copy would leave it half old, half new.
    QStringList eksik;
    for (const QString& ad : adlar)
        if (!QFileInfo::exists(geriYuklenenKopya(QDir(klasor).filePath(ad), bilet)))
            eksik << ad;
    if (!eksik.isEmpty()) {
        sonuc.hata = QString::fromUtf8("Bu geri yüklemenin kopyaları sunucuda bulunamadı (eksik: %1)")
                         .arg(eksik.join(QStringLiteral(", ")));
        return sonuc;
    }
    QStringList hedefler;
    for (const QString& ad : adlar) {
        const QString hedef = QDir(klasor).filePath(ad);
        const QString kopya = geriYuklenenKopya(hedef, bilet);
        // An empty kopyaKusuru skips this check; otherwise the first defect found refuses the
        // whole set.
        if (const QString kusur = kopyaKusuru ? kopyaKusuru(kopya) : QString(); !kusur.isEmpty()) {
            sonuc.hata = QStringLiteral("%1: %2").arg(ad, kusur);
            return sonuc;
        }
        hedefler << hedef;
    }
    // Reached only with an empty adlar, which passes both loops above without an error.
    if (hedefler.isEmpty()) {
        sonuc.hata = QString::fromUtf8("Yerine konacak veritabanı yok");
        return sonuc;
    }
    // Left until the set is accepted, so a refused switch does not disturb open connections, and
    // done before degisimiYap so that they are released when it starts.
    if (baglantilariBirak)
        baglantilariBirak();
    return degisimiYap(hedefler, kullanimda, bilet);
}

} // namespace kurs::backup
