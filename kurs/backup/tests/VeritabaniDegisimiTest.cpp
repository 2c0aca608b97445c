// The switch of a restored set: the live names always hold whole files, the
// set changes together or not at all, an interrupted switch is finished at
// the next start, and an old copy is never thrown away while it may be the
// only one.
#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "kurs/backup/VeritabaniDegisimi.h"

using kurs::backup::DegisimSonucu;
using kurs::backup::degisimiYap;
using kurs::backup::yarimKalanDegisimiTamamla;

namespace {

class VeritabaniDegisimi : public ::testing::Test {
  public:
    QString yol(const QString& ad) const { return QDir(m_dir.path()).filePath(ad); }
    void yaz(const QString& ad, const QByteArray& icerik) const
    {
        QFile f(yol(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
    }
    QByteArray oku(const QString& ad) const
    {
        QFile f(yol(ad));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
    }
    QStringList dosyalar() const
    {
        QStringList l = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
        l.sort();
        return l;
    }
    // The live set and its restored copies, as a restore leaves them before the switch.
    void hazirla()
    {
        yaz(QStringLiteral("KURS.FDB"), "eski kurs");
        yaz(QStringLiteral("DOSYA.FDB"), "eski dosya");
        yaz(QStringLiteral("KURS.FDB.geriyukleme"), "yeni kurs");
        yaz(QStringLiteral("DOSYA.FDB.geriyukleme"), "yeni dosya");
    }
    QStringList hedefler() const { return {yol(QStringLiteral("KURS.FDB")), yol(QStringLiteral("DOSYA.FDB"))}; }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(VeritabaniDegisimi, TheWholeSetChangesAndNothingIsLeftBeside)
{
    hazirla();
    const DegisimSonucu r = degisimiYap(hedefler(), [] { return QString(); });
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "yeni kurs");
    EXPECT_EQ(oku(QStringLiteral("DOSYA.FDB")), "yeni dosya");
    EXPECT_EQ(dosyalar(), (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB")}));
}

// A connection found at the last look, or one file that cannot take its copy:
// neither live file changes, and the result says the live data are untouched.
TEST_F(VeritabaniDegisimi, OneFileThatCannotChangeKeepsTheWholeSetOld)
{
    const struct {
        const char* ad;
        std::function<void(VeritabaniDegisimi&)> boz;
        std::function<QString()> kullanimda;
        const char* mesajda;
    } durumlar[] = {
        {"kullanımda", [](VeritabaniDegisimi&) {}, [] { return QStringLiteral("DOSYA.FDB kullanılıyor"); },
         "DOSYA.FDB kullanılıyor"},
        // DOSYA.FDB's copy is a folder: its rename fails after KURS.FDB's succeeded.
        {"ikinci ad verilemez",
         [](VeritabaniDegisimi& t) {
             QFile::remove(t.yol(QStringLiteral("DOSYA.FDB.geriyukleme")));
             QDir().mkpath(t.yol(QStringLiteral("DOSYA.FDB.geriyukleme/dolu")));
         },
         [] { return QString(); }, "DOSYA.FDB"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QDir(yol(QStringLiteral("DOSYA.FDB.geriyukleme"))).removeRecursively();
        hazirla();
        d.boz(*this);
        const DegisimSonucu r = degisimiYap(hedefler(), d.kullanimda);
        EXPECT_FALSE(r.basarili);
        EXPECT_TRUE(r.canliDokunulmadi);
        EXPECT_TRUE(r.hata.contains(QString::fromUtf8(d.mesajda))) << r.hata.toStdString();
        EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "eski kurs");
        EXPECT_FALSE(QFile::exists(yol(QStringLiteral("KURS.FDB.eski"))));
        EXPECT_FALSE(QFile::exists(yol(kurs::backup::kDegisimNotu)));
    }
}

// A switch cut off after the first of the two renames (the program killed):
// the next start finishes it, so the set is the new one, whole.
TEST_F(VeritabaniDegisimi, ASwitchCutOffBetweenTheRenamesIsFinishedAtTheNextStart)
{
    hazirla();
    ASSERT_TRUE(QFile::link(yol(QStringLiteral("KURS.FDB")), yol(QStringLiteral("KURS.FDB.eski"))));
    ASSERT_TRUE(QFile::link(yol(QStringLiteral("DOSYA.FDB")), yol(QStringLiteral("DOSYA.FDB.eski"))));
    yaz(kurs::backup::kDegisimNotu, "KURS.FDB\tKURS.FDB.geriyukleme\nDOSYA.FDB\tDOSYA.FDB.geriyukleme\n");
    ASSERT_EQ(::rename(QFile::encodeName(yol(QStringLiteral("KURS.FDB.geriyukleme"))).constData(),
                       QFile::encodeName(yol(QStringLiteral("KURS.FDB"))).constData()),
              0);

    EXPECT_FALSE(yarimKalanDegisimiTamamla(m_dir.path()).isEmpty());
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "yeni kurs");
    EXPECT_EQ(oku(QStringLiteral("DOSYA.FDB")), "yeni dosya");
    EXPECT_EQ(dosyalar(), (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB")}));
}

// What an interrupted restore leaves without a note: unchecked copies go; an
// old name that is the live file's own second name goes; an old file whose
// live file is missing is put back; an old file beside another live file is
// kept, at the start and by the next switch, since the live file may not be whole.
TEST_F(VeritabaniDegisimi, AnOldCopyIsNeverThrownAwayWhileItMayBeTheOnlyOne)
{
    yaz(QStringLiteral("KURS.FDB"), "canli kurs");
    ASSERT_TRUE(QFile::link(yol(QStringLiteral("KURS.FDB")), yol(QStringLiteral("KURS.FDB.eski"))));
    yaz(QStringLiteral("KURS.FDB.geriyukleme"), "yarim");
    yaz(QStringLiteral("DOSYA.FDB.eski"), "tek kopya");
    yaz(QStringLiteral("RESIM.FDB"), "bozuk olabilir");
    yaz(QStringLiteral("RESIM.FDB.eski"), "eski resim");

    yarimKalanDegisimiTamamla(m_dir.path());
    EXPECT_EQ(dosyalar(), (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB"),
                                       QStringLiteral("RESIM.FDB"), QStringLiteral("RESIM.FDB.eski")}));
    EXPECT_EQ(oku(QStringLiteral("DOSYA.FDB")), "tek kopya");
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "canli kurs");

    yaz(QStringLiteral("RESIM.FDB.geriyukleme"), "yeni resim");
    const DegisimSonucu r = degisimiYap({yol(QStringLiteral("RESIM.FDB"))});
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_EQ(oku(QStringLiteral("RESIM.FDB")), "yeni resim");
    const QStringList kenarda = QDir(m_dir.path()).entryList({QStringLiteral("RESIM.FDB.eski.*")}, QDir::Files);
    ASSERT_EQ(kenarda.size(), 1);
    EXPECT_EQ(oku(kenarda.first()), "eski resim");
}

// A live file the switch is told to keep aside stays, under a name of its own,
// beside the new set; a switch refused before it changed anything leaves no
// such name behind; a switch cut off after its renames keeps it through the
// next start's tidying.
TEST_F(VeritabaniDegisimi, AFileKeptAsideOutlivesTheSwitchAndOnlyIt)
{
    const auto kenardakiler = [this] {
        return QDir(m_dir.path()).entryList({QStringLiteral("*.bozuk_*")}, QDir::Files | QDir::Hidden);
    };
    hazirla();
    DegisimSonucu r = degisimiYap(hedefler(), [] { return QStringLiteral("KURS.FDB kullanılıyor"); }, {},
                                  {yol(QStringLiteral("KURS.FDB"))});
    EXPECT_FALSE(r.basarili);
    EXPECT_TRUE(r.canliDokunulmadi);
    EXPECT_TRUE(r.kenaraAlinanlar.isEmpty());
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "eski kurs");
    EXPECT_EQ(kenardakiler(), QStringList());

    r = degisimiYap(hedefler(), [] { return QString(); }, {}, {yol(QStringLiteral("KURS.FDB"))});
    ASSERT_TRUE(r.basarili) << r.hata.toStdString();
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB")), "yeni kurs");
    EXPECT_EQ(oku(QStringLiteral("DOSYA.FDB")), "yeni dosya");
    const QStringList kenarda = kenardakiler();
    ASSERT_EQ(kenarda.size(), 1);
    EXPECT_TRUE(kenarda.first().startsWith(QStringLiteral("KURS.FDB.bozuk_"))) << kenarda.first().toStdString();
    EXPECT_EQ(oku(kenarda.first()), "eski kurs");
    EXPECT_EQ(r.kenaraAlinanlar, QStringList{yol(kenarda.first())});
    EXPECT_EQ(dosyalar(), (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB"), kenarda.first()}));

    // Cut off after the renames, before the old names went: the next start keeps the file aside.
    hazirla();
    QFile::remove(yol(kenarda.first()));
    // Second names of one file, as the switch gives them.
    const auto ikinciAd = [this](const char* ad, const char* ikinci) {
        return ::link(QFile::encodeName(yol(QLatin1String(ad))).constData(),
                      QFile::encodeName(yol(QLatin1String(ikinci))).constData()) == 0;
    };
    ASSERT_TRUE(ikinciAd("KURS.FDB", "KURS.FDB.bozuk_20240521_100000"));
    ASSERT_TRUE(ikinciAd("KURS.FDB", "KURS.FDB.eski"));
    ASSERT_TRUE(ikinciAd("DOSYA.FDB", "DOSYA.FDB.eski"));
    yaz(kurs::backup::kDegisimNotu, "KURS.FDB\tKURS.FDB.geriyukleme\nDOSYA.FDB\tDOSYA.FDB.geriyukleme\n");
    for (const char* ad : {"KURS.FDB", "DOSYA.FDB"})
        ASSERT_EQ(::rename(QFile::encodeName(yol(QLatin1String(ad) + QStringLiteral(".geriyukleme"))).constData(),
                           QFile::encodeName(yol(QLatin1String(ad))).constData()),
                  0);
    yarimKalanDegisimiTamamla(m_dir.path());
    EXPECT_EQ(dosyalar(), (QStringList{QStringLiteral("DOSYA.FDB"), QStringLiteral("KURS.FDB"),
                                       QStringLiteral("KURS.FDB.bozuk_20240521_100000")}));
    EXPECT_EQ(oku(QStringLiteral("KURS.FDB.bozuk_20240521_100000")), "eski kurs");
}
