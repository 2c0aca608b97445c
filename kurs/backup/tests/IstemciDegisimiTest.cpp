// A client's switch: a ticket serves once and for a day; only copies named
// by the ticket, made by the database server's administrator and online are
// put in place; anything else leaves the live set as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <QTest>

#include "kurs/backup/IstemciDegisimi.h"
#include "kurs/loginserver/GirisIstemcisi.h"
#include "kurs/loginserver/GirisSunucusu.h"
#include "kurs/loginserver/GirisSunucusuDegisimi.h"
#include "platform/db/Services.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"

using platform::db::testing::testServer;

// The caller passes the time in, so the one-day limit is tried with fixed moments and no waiting.
// All the tickets accepted here are 32 lower-case hex digits.
TEST(DegisimBileti, ATicketServesOnceAndForADayAtMost)
{
    kurs::backup::DegisimBiletleri b;
    const QDateTime t0 = QDateTime(QDate(2024, 5, 20), QTime(9, 0), QTimeZone::utc());
    const QString ilk = QStringLiteral("00112233445566778899aabbccddeeff");
    const QString ikinci = QStringLiteral("ffeeddccbbaa99887766554433221100");
    EXPECT_TRUE(b.kaydet(ilk, t0));
    EXPECT_TRUE(b.kaydet(ikinci, t0));
    // Announcing a known ticket again succeeds but does not restart its day. If it did, ikinci
    // would be one second old at the last check below and would still serve; counted from t0 it is
    // a day and a second old and is refused.
    EXPECT_TRUE(b.kaydet(ikinci, t0.addDays(1))) << "announced again, it keeps its time";
    // A ticket becomes part of a copy's file name, so text that holds a path must not be taken as
    // one. The next line refuses the first ticket's own digits in upper case: the shape is exact,
    // not case-blind.
    EXPECT_FALSE(b.kaydet(QStringLiteral("../KURS.FDB"), t0));
    EXPECT_FALSE(b.kaydet(QStringLiteral("00112233445566778899AABBCCDDEEFF"), t0));
    // Well formed but not announced before: the right shape alone does not make a ticket usable.
    EXPECT_FALSE(b.kullan(QStringLiteral("0123456789abcdef0123456789abcdef"), t0));
    EXPECT_TRUE(b.kullan(ilk, t0.addSecs(3600)));
    EXPECT_FALSE(b.kullan(ilk, t0.addSecs(3600))) << "a ticket serves once";
    EXPECT_FALSE(b.kullan(ikinci, t0.addDays(1).addSecs(1))) << "a day at most";
}

// A copy another server user made, under the ticket's name, is not put in
// place; nor is a copy named by no ticket; the live files stay.
TEST(IstemciDegisimi, OnlyTheAdministratorsCopiesNamedByTheTicketAreSwitched)
{
    KURS_REQUIRE_SERVER();
    QTemporaryDir tmp(testServer().dir + QStringLiteral("/istemci-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    // QTemporaryDir opens the folder to its owner alone. The database server creates the copies
    // itself and may run under another account, so the folder is opened to everyone.
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777));
    const QString canli = QDir(tmp.path()).filePath(QStringLiteral("KURS.FDB"));
    {
        // The live file is five bytes of plain text, not a database. Reading them back later tells
        // whether a copy took its place.
        QFile f(canli);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("canli");
    }
    const QString bilet = QStringLiteral("00112233445566778899aabbccddeeff");
    const QString kopya = kurs::backup::geriYuklenenKopya(canli, bilet);
    platform::db::ServiceConnection svc;
    svc.attach(platform::db::ServiceParams{platform::db::serviceManagerName(testServer().host, testServer().port),
                                           QStringLiteral("SYSDBA"), testServer().password});
    const QString personel = QStringLiteral("KOPYACI");
    // A run that stopped before the clean-up at the end leaves this user on the server, and adding
    // the same name again would fail.
    if (platform::db::hasUser(svc, personel))
        platform::db::deleteUser(svc, personel);
    platform::db::addUser(svc, {personel, {}, {}, {}, false}, QStringLiteral("kopyaci1"));
    {
        // A server user may make databases only when the security database allows it.
        platform::db::ConnectionParams guvenlik;
        // The path is resolved here to its plain form, without the ".." step or links, because it
        // is the server that opens the file. canonicalFilePath gives an empty string when the file
        // does not exist.
        guvenlik.database = testServer().databaseName(
            QFileInfo(testServer().dir + QStringLiteral("/../security3.fdb")).canonicalFilePath());
        guvenlik.user = QStringLiteral("SYSDBA");
        guvenlik.password = testServer().password;
        // Without this grant the staff user's create in the first case would fail, and the test
        // would stop before the check on who made the copy is reached.
        platform::db::testing::runCommitted(guvenlik, {QStringLiteral("GRANT CREATE DATABASE TO USER ") + personel});
    }

    platform::db::ConnectionParams yonetici;
    yonetici.database = testServer().databaseName(kopya);
    yonetici.user = QStringLiteral("SYSDBA");
    yonetici.password = testServer().password;
    // The switch hands in the path of the copy it is about to check. Each check attaches as
    // SYSDBA, also for the copy the staff user made, so a refusal there does not come from a
    // failed login.
    const auto denetle = [&yonetici](const QString& yol) {
        platform::db::ConnectionParams p = yonetici;
        p.database = testServer().databaseName(yol);
        return kurs::backup::istemciKopyasiKusuru(p);
    };

    // The order of the rows matters: the two refused ones come first and must find the text
    // "canli" still in place, while the accepted one replaces that file for good.
    const struct {
        const char* ad;
        QString kullanici;
        QString parola;
        QString kopyaBileti;
        bool yerineKonur;
    } durumlar[] = {
        {"personelin kopyası", personel, QStringLiteral("kopyaci1"), bilet, false},
        {"başka biletin kopyası", QStringLiteral("SYSDBA"), testServer().password,
         QStringLiteral("ffeeddccbbaa99887766554433221100"), false},
        {"yöneticinin kopyası", QStringLiteral("SYSDBA"), testServer().password, bilet, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The copy is named by the row's own ticket, but the switch below is asked for bilet in
        // each row. In the second row the copy therefore lies under a name the switch does not
        // look for.
        const QString yol = kurs::backup::geriYuklenenKopya(canli, d.kopyaBileti);
        {
            platform::db::ConnectionParams p = yonetici;
            p.database = testServer().databaseName(yol);
            p.user = d.kullanici;
            p.password = d.parola;
            platform::db::Database db;
            // Firebird makes the user who creates a database its owner, so the row's user decides
            // whose copy this is. The detach closes the copy before the switch looks at it.
            db.create(p);
            db.detach();
        }
        const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(tmp.path(), {QStringLiteral("KURS.FDB")}, bilet, denetle, {});
        EXPECT_EQ(r.basarili, d.yerineKonur) << r.hata.toStdString();
        QFile f(canli);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // One comparison covers both outcomes: a refused row must still read "canli", and the
        // accepted row must read something else.
        EXPECT_EQ(f.read(5) == "canli", !d.yerineKonur);
        f.close();
        if (!d.yerineKonur) {
            EXPECT_TRUE(r.canliDokunulmadi);
            // The first and third rows use the same ticket and so the same path. Left in place,
            // the staff user's copy would stand in the way of the administrator's create.
            QFile::remove(yol);
        }
    }
    platform::db::deleteUser(svc, personel);
    svc.detach();
}

// KURS.FDB and DOSYA.FDB are one set: a checked copy of one alone is not put
// in place, and the answer names the file whose copy is missing.
TEST(IstemciDegisimi, ACopyOfOneFileOfTheSetAloneIsNotSwitched)
{
    KURS_REQUIRE_SERVER();
    QTemporaryDir tmp(testServer().dir + QStringLiteral("/istemci-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777));
    const QString bilet = QStringLiteral("00112233445566778899aabbccddeeff");
    for (const QString& ad : {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}) {
        QFile f(QDir(tmp.path()).filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("canli");
    }
    platform::db::ConnectionParams yonetici;
    yonetici.database = testServer().databaseName(
        kurs::backup::geriYuklenenKopya(QDir(tmp.path()).filePath(QStringLiteral("KURS.FDB")), bilet));
    yonetici.user = QStringLiteral("SYSDBA");
    yonetici.password = testServer().password;
    {
        // Just KURS.FDB gets a copy, and SYSDBA makes it, so the missing copy of DOSYA.FDB is what
        // is left to refuse.
        platform::db::Database db;
        db.create(yonetici);
        db.detach();
    }
    int denetlenen = 0;
    const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
        tmp.path(), {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}, bilet,
        [&](const QString& yol) {
            // Counts the calls, so the test can tell a refusal made before the checks from one
            // made after KURS.FDB's copy had been opened and found good.
            ++denetlenen;
            platform::db::ConnectionParams p = yonetici;
            p.database = testServer().databaseName(yol);
            return kurs::backup::istemciKopyasiKusuru(p);
        },
        {});
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.canliDokunulmadi);
    EXPECT_TRUE(r.hata.contains(QStringLiteral("DOSYA.FDB"))) << r.hata.toStdString();
    EXPECT_EQ(denetlenen, 0) << "refused before any copy is looked at";
    for (const QString& ad : {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}) {
        QFile f(QDir(tmp.path()).filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("canli")) << ad.toStdString();
    }
}

// Only the database server's administrator reaches a switch. The key the
// server program leaves on its own attachments is read through an
// administrator's attachment (a staff user's sees none); requests not signed
// with it, sent to the login port by anyone (twenty tickets announced, the
// live ticket's switch asked for, a signature of another key), are refused,
// push out no ticket and start nothing; the administrator's client's switch
// then goes ahead.
TEST(IstemciDegisimi, OnlyRequestsSignedWithTheKeyTheAdministratorReadsReachASwitch)
{
    KURS_REQUIRE_SERVER();
    platform::ui::testing::testApplication();
    QTemporaryDir tmp(testServer().dir + QStringLiteral("/istemci-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777));
    const QStringList adlar{QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")};
    platform::db::ConnectionParams yonetici;
    yonetici.user = QStringLiteral("SYSDBA");
    yonetici.password = testServer().password;
    const auto baglanti = [&](const QString& yol) {
        platform::db::ConnectionParams p = yonetici;
        p.database = testServer().databaseName(yol);
        return p;
    };
    const auto canli = [&](const QString& ad) { return QDir(tmp.path()).filePath(ad); };
    // Here the live files are real databases, unlike the text files of the tests above: the server
    // program has to attach to them and leave its key there.
    for (const QString& ad : adlar) {
        platform::db::Database db;
        db.create(baglanti(canli(ad)));
        db.detach();
    }

    kurs::loginserver::GirisSunucusu sunucu;
    sunucu.sinirlar.redGecikmesiMs = 10;
    kurs::backup::DegisimBiletleri biletler;
    platform::db::Database sunucuKurs, sunucuDosya; // the server program's own attachments
    // Counted on entry to the switch handler, before the ticket is looked at. Zero later therefore
    // means that no request got this far, not that the ticket check turned it away.
    int yapilan = 0;
    sunucu.degisimBiletiVer = [&](const QString& bilet) {
        kurs::loginserver::DegisimBileti b;
        // When the ticket is not accepted, the answer goes back with an empty bilet; that is how
        // the requester sees the refusal.
        if (biletler.kaydet(bilet))
            b.bilet = bilet;
        return b;
    };
    sunucu.degisimiYap = [&](const QString& bilet) {
        ++yapilan;
        kurs::loginserver::DegisimCevabi c;
        // The ticket is spent before the switch starts, so a second request with it is refused
        // whatever becomes of the first.
        if (!biletler.kullan(bilet)) {
            c.hata = QStringLiteral("bilet");
            return c;
        }
        const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
            tmp.path(), adlar, bilet, [&](const QString& kopya) { return kurs::backup::istemciKopyasiKusuru(baglanti(kopya)); },
            [&] {
                // The server program's own attachments hold the live databases open. The switch
                // gets this callback to let go of them, as the files cannot be exchanged under
                // open connections.
                sunucuKurs.detach();
                sunucuDosya.detach();
            });
        c.tamam = r.basarili;
        c.canliDokunulmadi = r.canliDokunulmadi;
        c.hata = r.hata;
        return c;
    };
    // Port 0 lets the system pick a free port, so the clients below must ask sunucu.port() for it
    // after the start.
    ASSERT_TRUE(sunucu.baslat(QHostAddress::LocalHost, 0));
    sunucuKurs.attach(baglanti(canli(adlar[0])));
    sunucuDosya.attach(baglanti(canli(adlar[1])));
    kurs::backup::degisimAnahtariniBirak(sunucuKurs, sunucu.degisimAnahtari());
    kurs::backup::degisimAnahtariniBirak(sunucuDosya, sunucu.degisimAnahtari());

    // A staff user's attachment shows no key; the administrator's shows it and where it sits.
    platform::db::ServiceConnection svc;
    svc.attach(platform::db::ServiceParams{platform::db::serviceManagerName(testServer().host, testServer().port),
                                           QStringLiteral("SYSDBA"), testServer().password});
    const QString personel = QStringLiteral("ANAHTARSIZ");
    if (platform::db::hasUser(svc, personel))
        platform::db::deleteUser(svc, personel);
    platform::db::addUser(svc, {personel, {}, {}, {}, false}, QStringLiteral("anahtar1"));
    platform::db::ConnectionParams personelBaglantisi = baglanti(canli(adlar[0]));
    personelBaglantisi.user = personel;
    personelBaglantisi.password = QStringLiteral("anahtar1");
    // Differs from the administrator's read below in user and password alone; the database is the
    // same. It has to run before the user is deleted on the next line.
    const kurs::backup::SunucuProgrami gorulen = kurs::backup::sunucuPrograminiOku(personelBaglantisi);
    platform::db::deleteUser(svc, personel);
    svc.detach();
    EXPECT_EQ(gorulen.anahtar, QString());
    EXPECT_TRUE(gorulen.baglantilar.isEmpty());
    const kurs::backup::SunucuProgrami kurs = kurs::backup::sunucuPrograminiOku(baglanti(canli(adlar[0])));
    EXPECT_EQ(kurs.anahtar, sunucu.degisimAnahtari());
    // The reading attachment is open on the same database too, yet the list must hold the server
    // program's attachment alone. Firebird numbers attachments per database, so DOSYA.FDB needs a
    // read of its own.
    EXPECT_EQ(kurs.baglantilar, QList<qint64>{sunucuKurs.attachmentId()});

    kurs::loginserver::GirisSunucusuDegisimi istemci(QStringLiteral("127.0.0.1"), sunucu.port(), 10000, 100);
    QString hata;
    // The client object was given an address and a port but no key. It gets the key from this
    // callback, which reads it through the administrator's attachments and not over the login
    // port.
    const QString bilet = istemci.biletAl(
        [&] {
            kurs::backup::SunucuProgrami sp = kurs::backup::sunucuPrograminiOku(baglanti(canli(adlar[0])));
            sp.baglantilar += kurs::backup::sunucuPrograminiOku(baglanti(canli(adlar[1]))).baglantilar;
            return sp;
        },
        hata);
    ASSERT_TRUE(kurs::loginserver::gecerliBilet(bilet)) << hata.toStdString();
    EXPECT_EQ(istemci.kendiBaglantilari(), (QList<qint64>{sunucuKurs.attachmentId(), sunucuDosya.attachmentId()}));
    for (const QString& ad : adlar) {
        const platform::db::ConnectionParams kopya = baglanti(kurs::backup::geriYuklenenKopya(canli(ad), bilet));
        platform::db::Database db;
        db.create(kopya);
        db.detach();
        // A table that the live databases lack marks the copies, so the end of the test can tell
        // by a query which file sits under the live name.
        platform::db::testing::runCommitted(kopya, {QStringLiteral("CREATE TABLE GERIYUKLENEN (A INTEGER)")});
    }

    // Sends raw pairs past the client class, so that the test can put in signatures the class
    // itself would not make.
    const auto gonder = [&](const kurs::loginserver::Ciftler& ciftler) {
        return kurs::loginserver::istekGonder(QStringLiteral("127.0.0.1"), sunucu.port(),
                                              *kurs::loginserver::satirKodla(ciftler), 10000);
    };
    const QString baskaAnahtar = kurs::loginserver::yeniBilet();
    for (int i = 0; i < 20; ++i) {
        const QString b = kurs::loginserver::yeniBilet();
        // Even rounds carry an empty signature, odd ones a signature made with another key: i = 0
        // is unsigned, i = 1 wrongly signed, ten of each.
        const auto cevap = gonder({{QStringLiteral("PROGRAM"), QStringLiteral("RZT")},
                                   {QStringLiteral("ISTEK"), kurs::loginserver::kDegisimBiletiIstegi},
                                   {QStringLiteral("BILET"), b},
                                   {QStringLiteral("IMZA"), i % 2 ? kurs::loginserver::degisimImzasi(
                                                                        baskaAnahtar, kurs::loginserver::kDegisimBiletiIstegi, b)
                                                                  : QString()}});
        // A refused request still gets an answer. Without this check a broken connection could
        // pass for a refusal.
        ASSERT_TRUE(cevap);
        EXPECT_EQ(kurs::loginserver::biletCevabiOku(*cevap).bilet, QString());
    }
    // No signature, one made with another key, and one made with the right key over the same
    // ticket but for the other kind of request. The third shows that a signature for announcing a
    // ticket does not serve to start its switch.
    for (const QString& imza :
         {QString(), kurs::loginserver::degisimImzasi(baskaAnahtar, kurs::loginserver::kDegisimIstegi, bilet),
          kurs::loginserver::degisimImzasi(sunucu.degisimAnahtari(), kurs::loginserver::kDegisimBiletiIstegi, bilet)}) {
        const auto cevap = gonder({{QStringLiteral("PROGRAM"), QStringLiteral("RZT")},
                                   {QStringLiteral("ISTEK"), kurs::loginserver::kDegisimIstegi},
                                   {QStringLiteral("BILET"), bilet},
                                   {QStringLiteral("IMZA"), imza}});
        ASSERT_TRUE(cevap);
        const kurs::loginserver::DegisimCevabi c = kurs::loginserver::degisimCevabiOku(*cevap);
        EXPECT_FALSE(c.tamam || c.suruyor);
        EXPECT_TRUE(c.canliDokunulmadi);
    }
    // Runs the event loop a little longer, so that a switch started late by one of the refused
    // requests is counted before the check for zero.
    QTest::qWait(50);
    EXPECT_EQ(yapilan, 0) << "an unsigned request started a switch";
    // Asks about the ticket without spending it; kullan would use it up, and the real switch below
    // still needs it.
    EXPECT_TRUE(biletler.canli(bilet)) << "the live ticket was pushed out";

    // The same object that took the ticket, and read the key for it, asks for the switch. The
    // server program is still attached to both live databases at this point.
    const kurs::backup::DegisimSonucu r = istemci.degistir(bilet);
    EXPECT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_EQ(yapilan, 1);
    for (const QString& ad : adlar)
        EXPECT_EQ(platform::db::testing::valueSeen(
                      baglanti(canli(ad)),
                      QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'GERIYUKLENEN'"))
                      .toInt(),
                  1)
            << ad.toStdString();
}

// What a client's restore killed mid-copy left beside the live databases (its
// copies, named by its ticket, written no more) is removed while the server
// program runs, and the staff are told which copies, with their sizes; a
// restore still writing its copies keeps them, and the live files stay.
// A switch left unfinished (its note beside the databases) is finished at the
// next start from its copies, however old they are: the tidy-up keeps them.
TEST(IstemciDegisimi, CopiesAnUnfinishedSwitchStillNeedsAreKept)
{
    // No database server is needed: the name, the age and the note beside it decide here, so one
    // byte of content will do.
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString kopya = kurs::backup::geriYuklenenKopya(QStringLiteral("KURS.FDB"),
                                                          QStringLiteral("00112233445566778899aabbccddeeff"));
    for (const QString& ad : {kopya, kurs::backup::kDegisimNotu}) {
        QFile f(QDir(tmp.path()).filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        // Closed first, so that the pending write cannot renew the time set below. ReadWrite keeps
        // the content; WriteOnly alone would empty the file.
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-3600), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(kurs::backup::yarimKalanKopyalariSil(tmp.path()), QString());
    EXPECT_TRUE(QFile::exists(QDir(tmp.path()).filePath(kopya)));
    // The note is the one thing that changes between the two calls. The same copy, still an hour
    // old, must now be removed and reported.
    QFile::remove(QDir(tmp.path()).filePath(kurs::backup::kDegisimNotu));
    EXPECT_FALSE(kurs::backup::yarimKalanKopyalariSil(tmp.path()).isEmpty()) << "without a note, removed";
    EXPECT_FALSE(QFile::exists(QDir(tmp.path()).filePath(kopya)));
}

TEST(IstemciDegisimi, CopiesOfARestoreThatStoppedWritingAreRemovedAndNamed)
{
    KURS_REQUIRE_SERVER();
    QTemporaryDir tmp(testServer().dir + QStringLiteral("/istemci-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777));
    const QString olen = QStringLiteral("00112233445566778899aabbccddeeff");
    const QString suren = QStringLiteral("ffeeddccbbaa99887766554433221100");
    const auto yol = [&](const QString& ad) { return QDir(tmp.path()).filePath(ad); };
    // The later lines go by position: 0 is the live file, 1 and 2 are the stopped restore's
    // copies, 3 is the copy of the restore still running.
    const QStringList yapilan = {QStringLiteral("KURS.FDB"), kurs::backup::geriYuklenenKopya(QStringLiteral("KURS.FDB"), olen),
                                 kurs::backup::geriYuklenenKopya(QStringLiteral("DOSYA.FDB"), olen),
                                 kurs::backup::geriYuklenenKopya(QStringLiteral("KURS.FDB"), suren)};
    for (const QString& ad : yapilan) {
        platform::db::ConnectionParams p;
        p.database = testServer().databaseName(yol(ad));
        p.user = QStringLiteral("SYSDBA");
        p.password = testServer().password;
        platform::db::Database db;
        db.create(p);
        db.detach();
    }
    // Taken once and used for the file times and for both calls, so the ages are exact however
    // long the test runs.
    const QDateTime simdi = QDateTime::currentDateTimeUtc();
    // The killed restore's copies were last written a quarter of an hour ago,
    // the other's a minute ago; the live file is older than both.
    const auto yazildi = [&](const QString& ad, qint64 once) {
        QFile f(yol(ad));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(simdi.addSecs(-once), QFileDevice::FileModificationTime));
    };
    // The live file is given the greatest age of all, so a tidy-up that went by age without
    // looking at the name would take it as well.
    yazildi(yapilan[0], 3600);
    yazildi(yapilan[1], 15 * 60);
    yazildi(yapilan[2], 16 * 60);
    yazildi(yapilan[3], 60);

    // With the clock put back 14 minutes, the stopped restore's copies are 1 and 2 minutes old and
    // must stay; the empty answer says nothing was removed. At the true time below they are 15 and
    // 16 minutes old and must go, so the limit lies in between.
    EXPECT_EQ(kurs::backup::yarimKalanKopyalariSil(tmp.path(), simdi.addSecs(-14 * 60)), QString())
        << "written within the limit";
    const QString mesaj = kurs::backup::yarimKalanKopyalariSil(tmp.path(), simdi);
    // Hidden files are listed too, and the whole list is compared, so anything else the tidy-up
    // left behind would fail the test.
    QStringList kalan = QDir(tmp.path()).entryList(QDir::Files | QDir::Hidden);
    kalan.sort();
    EXPECT_EQ(kalan.join(u' ').toStdString(), (yapilan[0] + u' ' + yapilan[3]).toStdString());
    // The message lists DOSYA.FDB before KURS.FDB although they were made the other way round,
    // with sizes written with a decimal comma. A single arg call fills both %1 places with the
    // stopped restore's ticket, and the anchors at both ends leave no room for the running
    // restore's copy.
    static const QRegularExpression beklenen(
        QString::fromUtf8("^Bir istemci bilgisayarın yarım kalan geri yüklemesinden veritabanı klasöründe kalan "
                          "kopyalar silindi: DOSYA\\.FDB\\.%1\\.geriyukleme \\([0-9]+,[0-9] MB\\), "
                          "KURS\\.FDB\\.%1\\.geriyukleme \\([0-9]+,[0-9] MB\\)\\. Canlı veritabanına dokunulmadı\\.$")
            .arg(olen));
    EXPECT_TRUE(beklenen.match(mesaj).hasMatch()) << mesaj.toStdString();
}
