// A program that gave up waiting on a server that never answered still ends
// when it quits: the work it gave up waits inside the database client, whose
// own clean-up at exit would wait for it for ever. The program runs in a
// child process whose server stops answering (a relay of its own that passes
// nothing); the test waits for the child to end.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/backup/SunucuBeklemeF.h"
#include "kurs/backup/SunucuBeklemesi.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/testing/TcpRelay.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/ui/testing/TestApplication.h"

namespace {

const char* const kBeklemeCocugu = "KURS_SUNUCU_BEKLEMESI_COCUK";

} // namespace

TEST(SunucuBeklemesi, AProgramThatGaveUpOnASilentServerStillEnds)
{
    KURS_REQUIRE_SERVER();
    platform::ui::testing::testApplication();
    QProcess cocuk;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QTemporaryDir kilitKlasoru; // the child's engine locks are its own
    env.insert(QStringLiteral("FIREBIRD_LOCK"), kilitKlasoru.path());
    env.insert(QString::fromLatin1(kBeklemeCocugu), QStringLiteral("1"));
    cocuk.setProcessEnvironment(env);
    cocuk.setProcessChannelMode(QProcess::ForwardedChannels);
    cocuk.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=SunucuBeklemesiCocugu.DISABLED_BirakipCikar"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(cocuk.waitForStarted());
    QElapsedTimer t;
    t.start();
    const bool bitti = cocuk.waitForFinished(30000);
    if (!bitti) {
        cocuk.kill();
        cocuk.waitForFinished();
    }
    EXPECT_TRUE(bitti) << "the program did not end in " << t.elapsed() << " ms";
    EXPECT_EQ(cocuk.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(cocuk.exitCode(), 7);
}

// While the program waits on the server no click reaches the windows behind
// the wait window; a wait inside another wait takes clicks in its own window.
TEST(SunucuBeklemeF, OnlyTheWaitWindowsTakeClicks)
{
    platform::ui::testing::testApplication();
    QWidget ana;
    auto* dugme = new QPushButton(QStringLiteral("Öğrenci"), &ana);
    int tiklama = 0;
    QObject::connect(dugme, &QPushButton::clicked, [&tiklama] { ++tiklama; });
    ana.show();
    QTest::mouseClick(dugme, Qt::LeftButton);
    ASSERT_EQ(tiklama, 1);
    {
        kurs::backup::SunucuBeklemeF dis(QStringLiteral("dış"));
        kurs::backup::SunucuBeklemeF ic(QStringLiteral("iç"));
        const platform::db::ServiceParams disIs = dis.izlenen({});
        const platform::db::ServiceParams icIs = ic.izlenen({});
        QTest::mouseClick(dugme, Qt::LeftButton);
        QTest::keyClick(dugme, Qt::Key_Space);
        EXPECT_EQ(tiklama, 1);
        QTest::mouseClick(ic.BitBtnIptal, Qt::LeftButton);
        EXPECT_TRUE(kurs::backup::durduruldu(icIs));
        EXPECT_FALSE(kurs::backup::durduruldu(disIs));
        QTest::mouseClick(dis.BitBtnIptal, Qt::LeftButton);
        EXPECT_TRUE(kurs::backup::durduruldu(disIs));
    }
    QTest::mouseClick(dugme, Qt::LeftButton);
    EXPECT_EQ(tiklama, 2);
}

// The child's part: an attachment through a relay that passes nothing, given
// up after a second, then the program's end.
TEST(SunucuBeklemesiCocugu, DISABLED_BirakipCikar)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty(kBeklemeCocugu));
    platform::ui::testing::testApplication();
    const auto& ts = platform::db::testing::testServer();
    // Made and never destroyed: it passes nothing until the process is gone.
    auto* relay = new platform::db::testing::TcpRelayThread(quint16(ts.port.toUInt()));
    relay->hold(std::chrono::minutes(10));
    const QString port = QString::number(relay->port());
    platform::db::ServiceParams servis;
    servis.serviceManager = platform::db::serviceManagerName(ts.host, port);
    servis.silencePatience = std::chrono::seconds(1);
    platform::db::ConnectionParams p;
    p.database = platform::db::remoteDatabaseName(ts.host, port, ts.dir + QStringLiteral("/yok.fdb"));
    p.user = QStringLiteral("SYSDBA");
    p.password = ts.password;
    p.config = QString::fromLatin1(platform::db::kRemoteConnectionConfig);
    try {
        kurs::backup::sinirliCalistir(servis, [p](const platform::db::ServiceParams&, const platform::db::ServiceOutput&) {
            platform::db::Database db;
            db.attach(p);
        });
        ADD_FAILURE() << "the silent server answered";
    } catch (const platform::db::DbError& e) {
        std::cerr << "given up: " << e.what() << std::endl;
    }
    kurs::backup::programiBitir(7);
}
