// A client's switch: a ticket serves once and for a day; only copies named
// by the ticket, made by the database server's administrator and online are
// put in place; anything else leaves the live set as it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include "kurs/backup/IstemciDegisimi.h"
#include "platform/db/Services.h"
#include "platform/db/testing/TestDatabases.h"

using platform::db::testing::testServer;

TEST(DegisimBileti, ATicketServesOnceAndForADayAtMost)
{
    kurs::backup::DegisimBiletleri b;
    const QDateTime t0 = QDateTime(QDate(2024, 5, 20), QTime(9, 0), QTimeZone::utc());
    const QString ilk = b.ver(t0);
    const QString ikinci = b.ver(t0);
    EXPECT_EQ(ilk.size(), 32);
    EXPECT_NE(ilk, ikinci);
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
    QFile::setPermissions(tmp.path(), QFileDevice::Permissions(0x7777));
    const QString canli = QDir(tmp.path()).filePath(QStringLiteral("KURS.FDB"));
    {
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
    if (platform::db::hasUser(svc, personel))
        platform::db::deleteUser(svc, personel);
    platform::db::addUser(svc, {personel, {}, {}, {}, false}, QStringLiteral("kopyaci1"));
    {
        // A server user may make databases only when the security database allows it.
        platform::db::ConnectionParams guvenlik;
        guvenlik.database = testServer().databaseName(
            QFileInfo(testServer().dir + QStringLiteral("/../security3.fdb")).canonicalFilePath());
        guvenlik.user = QStringLiteral("SYSDBA");
        guvenlik.password = testServer().password;
        platform::db::testing::runCommitted(guvenlik, {QStringLiteral("GRANT CREATE DATABASE TO USER ") + personel});
    }

    platform::db::ConnectionParams yonetici;
    yonetici.database = testServer().databaseName(kopya);
    yonetici.user = QStringLiteral("SYSDBA");
    yonetici.password = testServer().password;
    const auto denetle = [&yonetici](const QString& yol) {
        platform::db::ConnectionParams p = yonetici;
        p.database = testServer().databaseName(yol);
        return kurs::backup::istemciKopyasiKusuru(p);
    };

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
        const QString yol = kurs::backup::geriYuklenenKopya(canli, d.kopyaBileti);
        {
            platform::db::ConnectionParams p = yonetici;
            p.database = testServer().databaseName(yol);
            p.user = d.kullanici;
            p.password = d.parola;
            platform::db::Database db;
            db.create(p);
            db.detach();
        }
        const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(tmp.path(), {QStringLiteral("KURS.FDB")}, bilet, denetle, {});
        EXPECT_EQ(r.basarili, d.yerineKonur) << r.hata.toStdString();
        QFile f(canli);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.read(5) == "canli", !d.yerineKonur);
        f.close();
        if (!d.yerineKonur) {
            EXPECT_TRUE(r.canliDokunulmadi);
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
        platform::db::Database db;
        db.create(yonetici);
        db.detach();
    }
    int denetlenen = 0;
    const kurs::backup::DegisimSonucu r = kurs::backup::istemciIcinDegistir(
        tmp.path(), {QStringLiteral("KURS.FDB"), QStringLiteral("DOSYA.FDB")}, bilet,
        [&](const QString& yol) {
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
