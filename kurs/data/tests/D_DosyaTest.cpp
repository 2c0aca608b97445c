// The file database module on real Firebird: storing and reading files,
// opening, printing and editing a stored file through the desktop, the
// preview and photograph rules of the cards, and the old picture database.
#include <gtest/gtest.h>

#include <functional>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/SahteForm.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::BlobAc;
using kurs::data::BlobDosyaAc;
using kurs::data::ConnectDatabase;
using kurs::data::D_Resim;
using kurs::data::DatabaseAccount;
using kurs::data::DosyaKaydet;
using kurs::data::TabloAc;
using kurs::data::appContext;
using kurs::data::blobCoz;
using kurs::data::kOgrenciKarti;
using kurs::data::kOgretmenKarti;
using platform::db::ConnectionParams;
using platform::db::DataSetState;
using platform::db::Database;
using platform::db::DbError;
using platform::db::Field;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;

namespace {

// The column that holds a file's contents. kayitAc and yeniKayitIcin hand its field to the calls
// under test, so both the read and the store paths work on the same column.
const QString kBlob = QStringLiteral("FILEDATA");

// Runs a hook when a box is about to be shown (the user acting meanwhile).
class KancaliSunucu : public ScriptedDialogPresenter {
  public:
    // Left empty, a box goes straight to the scripted answer. A test that sets it gets the request
    // before any answer is taken, and can look at the form, change files or drop the connection at
    // that moment.
    std::function<void(const platform::ui::MessageRequest&)> mesajda;
    // The hook runs first and the scripted answer is taken after it. What the hook changes is
    // therefore already in place when the code under test receives the answer; the retry cases of
    // GeriYazma depend on this order.
    int message(const platform::ui::MessageRequest& r) override
    {
        if (mesajda)
            mesajda(r);
        return ScriptedDialogPresenter::message(r);
    }
};

// Adler-32 worked out from its definition, as a second opinion on the checksum at the end of a
// stored blob. For the one byte 97, a becomes 98 and b becomes 98, giving 0x00620062; for no bytes
// the result is 1.
quint32 dosyaAdler32Tanimdan(const QByteArray& veri)
{
    quint32 a = 1, b = 0;
    for (const char c : veri) {
        // The cast to quint8 matters: where char is signed, a byte such as 0xC5 of a Turkish
        // letter would otherwise be added as a negative number.
        a = (a + quint8(c)) % 65521;
        b = (b + a) % 65521;
    }
    // b goes in the high half and a in the low one. Both stay below 65521, so each fits its 16
    // bits.
    return (b << 16) | a;
}

// Text and noise in turns, like the documents people attach.
QByteArray ornekDosya(qsizetype boy)
{
    QByteArray v;
    v.reserve(boy);
    // A fixed start value makes the noise the same on every run, so a failure can be repeated.
    quint32 tohum = 12345;
    const QByteArray metin =
        QByteArray("Öğrenci kayıt formu, sayfa 1; ödeme planı ve taksitler.\n").repeated(70);
    // Each round adds the whole text block and 4096 noise bytes, so the last round usually runs
    // past the wanted size and truncate below brings it back to exactly `boy`. The text packs well
    // and the noise hardly at all, so the blob stays large.
    while (v.size() < boy) {
        v.append(metin);
        for (int i = 0; i < 4096; ++i) {
            tohum = tohum * 1664525u + 1013904223u;
            // The top byte of the generator's value is taken; the low bits of such a generator
            // repeat after short periods and would compress.
            v.append(char(tohum >> 24));
        }
    }
    v.truncate(boy);
    return v;
}

// A plain 40 by 30 picture in the format named by `tur`. The size is what Onizleme::resimVar looks
// for, so change both together. ReadsThePicturesOfAnOldPictureDatabase calls it twice and compares
// the bytes, so the result has to depend on nothing but the format.
QByteArray resimVerisi(const char* tur)
{
    QImage r(40, 30, QImage::Format_RGB32);
    r.fill(qRgb(200, 30, 30));
    QByteArray veri;
    QBuffer b(&veri);
    b.open(QIODevice::WriteOnly);
    // The writer is told the format outright, since a buffer has no file name whose extension
    // could decide it.
    QImageWriter(&b, tur).write(r);
    return veri;
}

// The attachment a transaction runs on, as the server numbers it.
qint64 baglantiNo(Transaction& tr)
{
    // The question has to be asked inside the given transaction: CURRENT_CONNECTION names the
    // attachment that runs the statement, so any other connection would get its own number.
    Statement q(tr);
    q.setSql(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    q.execute();
    return q.fetch() ? q.value(0).toLongLong() : -1;
}

// Ends the attachment of the transaction from a second connection, as a
// server restart or a dropped network leaves it: its handles stay, every call
// on them fails. The transaction is left active.
void baglantiyiKes(const ConnectionParams& p, Transaction& tr)
{
    // Read on the victim's own transaction before the second connection starts; the delete below
    // then names that attachment and not the one doing the deleting.
    const qint64 no = baglantiNo(tr);
    Database yonetici;
    yonetici.attach(p);
    Transaction ytr(yonetici);
    Statement q(ytr);
    q.setSql(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?"));
    q.setParam(0, no);
    q.execute();
    // The second connection commits its own work here. Nothing tells the Transaction object `tr`,
    // which is why the callers still find it active afterwards.
    ytr.commit();
}

// The way the shell closes on logging out: a broken connection's errors are
// not the user's concern there.
void oturumuKapatirkenKapat(kurs::data::DatabaseConnection& baglanti)
{
    // An exception that escaped here would end the test before its checks. Callers look at
    // connected() and isActive() afterwards, so a close that gives up halfway still shows.
    try {
        baglanti.close();
    } catch (const std::exception&) {
    }
}

// A card as the rules see it: an open form with its picture places.
using SahteKart = kurs::data::testing::SahteForm;

// A form a stored file is opened from: locked while the file is out.
struct KilitlenenForm {
    bool enabled = true;
    bool isEnabled() const { return enabled; }
    // The returned function keeps a pointer to this form, so the form has to outlive the
    // BlobDosyaAc call it is passed to.
    std::function<void(bool)> kilit()
    {
        // The callback says "locked" while the form keeps "enabled", hence the negation:
        // kilit()(true) leaves enabled false.
        return [this](bool kilitli) { enabled = !kilitli; };
    }
};

// A fresh file database, a logged-in user and a connected module for each test. Tests write rows
// through connections of their own, work on them through the module, and then read back through
// another connection, so what they check is committed data and not the module's view of it.
class DosyaModulu : public ::testing::Test {
  protected:
    // The embedded engine is the default, so tests that don't choose an engine need no server.
    explicit DosyaModulu(Engine engine = Engine::Embedded) : scratch{engine, QStringLiteral("DOSYA")} {}

    void SetUp() override
    {
        // The application object comes first, because the pictures and pixmaps used later need a
        // running GUI application.
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        // The login is no administrator, so the tests on rights can be refused. The two names
        // below return in the refusal text that EditingAFileRowNeedsTheEditRightOfTheOpenCard
        // compares.
        giris.IsAdmin = false;
        giris.LoginAccepted = true;
        giris.UserFirstName = QStringLiteral("Ayşe");
        giris.UserLastName = QStringLiteral("Yılmaz");
        appContext().VnKPassword1 = &giris;
        // The installation lies in "Dado" inside the test's own temporary folder, while the user's
        // source files go to "belgeler" beside it. A stored name that climbs out of the
        // installation would still land inside `kok`, where a test can look for it.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.filePath(QStringLiteral("Dado"))));
        // From here on requests to open a file are recorded instead of starting a program. The
        // opener that was set before is kept for TearDown.
        onceki = platform::ui::setFileOpener(&acici);

        // The tables are made through the scratch connection, which is then detached, so the
        // module below works on a connection of its own.
        kurs::data::createFileDatabase(scratch.db(), scratch.params());
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Dosya>();
        const ConnectionParams p = scratch.params();
        ConnectDatabase(modul->Dosya_DB, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void TearDown() override
    {
        // The module goes first, while the opener, the application context and the database it was
        // set up with are still there.
        modul.reset();
        // `acici` is a member and dies with the fixture; leaving it set would let a later test
        // call an object that no longer exists.
        platform::ui::setFileOpener(onceki);
        kurs::data::resetAppContext();
    }

    // Makes a file of the user and returns its path. A second call with the same name replaces the
    // contents. The bytes are on disk on return, as QFile closes the file when `f` goes out of
    // scope.
    QString kaynakDosya(const QString& ad, const QByteArray& veri)
    {
        QDir().mkpath(kok.filePath(QStringLiteral("belgeler")));
        const QString yol = kok.filePath(QStringLiteral("belgeler/") + ad);
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(veri);
        return yol;
    }

    // A row written on a connection of its own, committed; its key.
    qint64 satirEkle(const QString& bagKodu, const QString& ad, const QByteArray& icerik)
    {
        // Packs the contents the way the program stores them, so the row can be opened like one it
        // wrote itself. Use hamSatirEkle to store bytes that are not packed.
        return hamSatirEkle(bagKodu, ad, kurs::data::blobKodla(icerik));
    }
    // The same with FILEDATA as given (a row another program wrote, say);
    // a key above 0 is taken instead of a new one.
    qint64 hamSatirEkle(const QString& bagKodu, const QString& ad, const QByteArray& blob, qint64 kod = 0)
    {
        Database db;
        db.attach(scratch.params());
        Transaction tr(db);
        // Keys come from the same generator the module's own rows use, so rows added here and rows
        // stored by DosyaKaydet do not collide. A key given by the caller does not move the
        // generator.
        if (kod <= 0)
            kod = platform::db::generatorValue(tr, QStringLiteral("DOSYA_GEN"));
        Statement q(tr);
        q.setSql(
            QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI, FILEDATA) VALUES (?, ?, ?, ?)"));
        // The key is bound as a double, as the locate calls also pass it. A double holds whole
        // numbers exactly up to 2^53, far above any key here.
        q.setParam(0, double(kod));
        q.setParam(1, bagKodu);
        q.setParam(2, ad);
        q.setParam(3, blob);
        q.execute();
        tr.commit();
        return kod;
    }
    // Deletes the row on a connection of its own, as another desk does.
    void satirSil(qint64 kod)
    {
        Database db;
        db.attach(scratch.params());
        Transaction tr(db);
        Statement q(tr);
        q.setSql(QStringLiteral("DELETE FROM DOSYA WHERE BLKODU = ?"));
        q.setParam(0, double(kod));
        q.execute();
        tr.commit();
    }
    // What a user does after a dropped connection: close the dead one, then log in again. The
    // close comes first and may fail, as the server side is already gone.
    void yenidenBaglan()
    {
        oturumuKapatirkenKapat(modul->Dosya_DB);
        const ConnectionParams p = scratch.params();
        ConnectDatabase(modul->Dosya_DB, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }

    // A value as another connection reads it (so only committed rows count).
    QVariant deger(const QString& sql)
    {
        // valueSeen gets the parameters and not the module's connection, so a write the module has
        // not yet committed does not show up here.
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }
    // The blob as stored, still packed; pass it through blobCoz to compare contents.
    QByteArray saklananBlob(qint64 kod)
    {
        return deger(QStringLiteral("SELECT FILEDATA FROM DOSYA WHERE BLKODU=%1").arg(kod)).toByteArray();
    }
    QString saklananAd(qint64 kod)
    {
        return deger(QStringLiteral("SELECT DOSYAADI FROM DOSYA WHERE BLKODU=%1").arg(kod)).toString();
    }

    // The row of DosyaKayit_Ds opened by key, as the cards read one.
    Field& kayitAc(qint64 kod)
    {
        // Opening by key leaves the dataset on that row, so its other fields, DOSYAADI for
        // example, belong to the same file as the returned blob field. If the dataset is opened
        // for another key, the field stands for that row instead.
        TabloAc(modul->DosyaKayit_Ds, QStringLiteral("DOSYA"), QStringLiteral("BLKODU=%1").arg(kod));
        return *modul->DosyaKayit_Ds.field(kBlob);
    }
    Field& yeniKayitIcin()
    {
        // The condition matches no row, so the dataset is open with its fields but empty.
        // DosyaKaydet then adds the row, and the tests read its key from this same dataset.
        TabloAc(modul->DosyaKayit_Ds, QStringLiteral("DOSYA"), QStringLiteral("1=2"));
        return *modul->DosyaKayit_Ds.field(kBlob);
    }

    // The temporary folders left under the installation's Temp folder, one for each opened file.
    // An empty list is how the tests see that nothing was left behind.
    QStringList geciciKlasorler() const
    {
        // QDir leaves hidden entries out unless asked, and a hidden folder left behind should
        // count too.
        return QDir(kurs::data::TempDizini()).entryList({QStringLiteral("Dosya-*")}, QDir::Dirs | QDir::Hidden);
    }

    // Declared first and so destroyed last: the folder is removed after the members below that may
    // still have files in it.
    QTemporaryDir kok;
    ScratchDatabase scratch;
    kurs::data::TVnKPassword giris;
    KancaliSunucu sunucu;
    // Has to stand after `sunucu`: it refers to it, and members are destroyed in reverse order, so
    // the presenter is taken out of use before it dies.
    platform::ui::ScopedDialogPresenter sunucuKur{sunucu};
    // Keeps the path and arguments of every request. Its `result` is what the code under test gets
    // back, so setting it to false plays a desktop with no program for the file.
    platform::ui::RecordingFileOpener acici;
    platform::ui::FileOpener* onceki = nullptr;
    std::unique_ptr<kurs::data::TD_Dosya> modul;
};

// For the tests whose outcome could differ between the engines; they run once on each. The other
// tests stay on the embedded engine.
class DosyaMotorlari : public DosyaModulu, public ::testing::WithParamInterface<Engine> {
  protected:
    // The parameter can be read this early because googletest sets it before it constructs the
    // fixture, and GetParam is static.
    DosyaMotorlari() : DosyaModulu(GetParam()) {}
    void SetUp() override
    {
        // Asked before the base SetUp, which would otherwise try to create its database on a
        // server that may not be there.
        if (GetParam() == Engine::Server)
            KURS_REQUIRE_SERVER();
        DosyaModulu::SetUp();
    }
};

TEST_P(DosyaMotorlari, ALostConnectionClosesAndTheNextLoginConnectsAgain)
{
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("belge.pdf"), "veri");
    // The open dataset puts work on Dosya_Tr, so the connection is lost in the middle of a
    // transaction, which is the harder case for close().
    TabloAc(modul->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='OGRN_1'"));
    baglantiyiKes(scratch.params(), modul->Dosya_Tr);
    // A precondition: the client side has not noticed the loss. If the transaction were already
    // inactive here, the close below would prove nothing.
    ASSERT_TRUE(modul->Dosya_Tr.isActive());

    // Even when the calls to the server fail, close() has to leave both the connection and its
    // transaction marked as ended; otherwise the next login would start from a half-open state.
    oturumuKapatirkenKapat(modul->Dosya_DB);
    EXPECT_FALSE(modul->Dosya_DB.connected());
    EXPECT_FALSE(modul->Dosya_Tr.isActive());

    const ConnectionParams p = scratch.params();
    ASSERT_NO_THROW(ConnectDatabase(modul->Dosya_DB, p.database, true,
                                    DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")}));
    // The same dataset object is opened again after the login, which shows that nothing of the
    // dead connection clings to it.
    TabloAc(modul->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='OGRN_1'"));
    EXPECT_EQ(modul->Dosya_Ds.field(QStringLiteral("BLKODU"))->asLargeInt(), kod);
}

TEST_P(DosyaMotorlari, ATenMegabyteFileIsStoredAsOneZlibStreamAndReadBack)
{
    // Large enough that packing has to work through many buffers; a stream cut short or started
    // anew along the way would fail the checksum or the final comparison.
    const QByteArray icerik = ornekDosya(10 * 1024 * 1024);
    DosyaKaydet(kaynakDosya(QStringLiteral("Sözleşme.pdf"), icerik), QStringLiteral("OGRN_7"),
                yeniKayitIcin(), true);
    ASSERT_EQ(modul->DosyaKayit_Ds.state(), DataSetState::Browse);
    const qint64 kod = modul->DosyaKayit_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
    EXPECT_EQ(kod, 1); // the first value of DOSYA_GEN

    // Committed, as another connection sees it.
    const QByteArray blob = saklananBlob(kod);
    ASSERT_GT(blob.size(), 6);
    EXPECT_EQ(blob.left(2), QByteArray("\x78\x9C"));
    const QByteArray son = blob.right(4);
    // zlib writes its checksum with the highest byte first, so the last four bytes 00 00 00 01
    // read as 1. Without the quint8 casts a byte above 0x7F would be widened with its sign and
    // spoil the higher ones.
    const quint32 adler = quint32(quint8(son[0])) << 24 | quint32(quint8(son[1])) << 16 |
                          quint32(quint8(son[2])) << 8 | quint32(quint8(son[3]));
    EXPECT_EQ(adler, dosyaAdler32Tanimdan(icerik));
    EXPECT_EQ(saklananAd(kod), QStringLiteral("Sözleşme.pdf"));
    EXPECT_EQ(deger(QStringLiteral("SELECT BAGKODU FROM DOSYA WHERE BLKODU=%1").arg(kod)).toString(),
              QStringLiteral("OGRN_7"));

    // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would print both ten-megabyte values on
    // a failure.
    EXPECT_TRUE(BlobAc(kayitAc(kod)) == icerik);
}

TEST_P(DosyaMotorlari, AStoredNameWithFolderStepsOpensInsideItsTemporaryFolderOnly)
{
    // Two steps up from Temp/Dosya-… would already be outside the Temp folder, so a name used as
    // it stands would show in the checks below.
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("../../x"), "gizli değil");
    Field& blob = kayitAc(kod);
    BlobDosyaAc(modul->DosyaKayit_Ds.fieldValue(QStringLiteral("DOSYAADI")).toString(), nullptr, blob, false,
                true, nullptr, QStringLiteral("open"));

    ASSERT_EQ(acici.requests.size(), 1);
    const QFileInfo acilan(acici.requests[0].path);
    EXPECT_EQ(acilan.fileName(), QStringLiteral("x"));
    // Its own folder right under the installation's Temp folder.
    EXPECT_EQ(QFileInfo(acilan.absolutePath()).absolutePath(), QDir(kurs::data::TempDizini()).absolutePath());
    EXPECT_TRUE(QFileInfo(acilan.absolutePath()).fileName().startsWith(QStringLiteral("Dosya-")));
    // What was stored is data from a database, so the copy carries no execute bit for the owner,
    // the group or others.
    EXPECT_FALSE(acilan.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeUser |
                                         QFileDevice::ExeGroup | QFileDevice::ExeOther));
    QFile f(acilan.filePath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("gizli değil"));
    // Nothing where the steps would have led.
    EXPECT_FALSE(QFile::exists(kok.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(kok.filePath(QStringLiteral("Dado/x"))));

    // The opened copy stays while the program reading it may need it.
    EXPECT_EQ(geciciKlasorler().size(), 1);
    // The cleanup made at the end of a run; calling it here shows that it finds and removes the
    // folder of a copy that was opened for reading.
    kurs::data::GeciciDosyalariSil();
    EXPECT_TRUE(geciciKlasorler().isEmpty());
}

TEST_F(DosyaModulu, NamesThatCannotBeAFileOpenNothing)
{
    // None of these leaves a usable last part: the last one ends in "..", so taking the part after
    // the slash is not enough and the result has to be checked again.
    for (const QString& ad :
         {QString(), QStringLiteral("."), QStringLiteral(".."), QStringLiteral("belgeler/..")}) {
        const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), ad, "veri");
        EXPECT_THROW(BlobDosyaAc(ad, nullptr, kayitAc(kod), false, true, nullptr, QStringLiteral("open")),
                     kurs::data::DosyaBlobHatasi)
            << ad.toStdString();
    }
    // The refusal comes before any trace is left: no request to the desktop and no temporary
    // folder.
    EXPECT_TRUE(acici.requests.isEmpty());
    EXPECT_TRUE(geciciKlasorler().isEmpty());
}

TEST_F(DosyaModulu, AnEmptyFileIsAnEightByteBlobAndUnpacksEmpty)
{
    DosyaKaydet(kaynakDosya(QStringLiteral("bos.txt"), {}), QStringLiteral("OGRN_3"), yeniKayitIcin(), true);
    const qint64 kod = modul->DosyaKayit_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
    // The first two bytes are the stream header tested above and the last four are the checksum 1
    // of no bytes, so an empty file still gives a complete stream and not an empty or null blob.
    EXPECT_EQ(saklananBlob(kod), QByteArray::fromHex("789c030000000001"));
    EXPECT_TRUE(BlobAc(kayitAc(kod)).isEmpty());
}

TEST_F(DosyaModulu, ABitmapIsStoredAsJpegUnderItsNameWithJpgAndNothingIsWrittenBesideIt)
{
    const QString bmp = kaynakDosya(QStringLiteral("FOTO.BMP"), resimVerisi("bmp"));
    // Files of the user whose names a time-stamped helper file could take.
    const QDateTime simdi = QDateTime::currentDateTime();
    // Takes thirteen names, from two seconds before now to ten after, so that a helper file named
    // after the current second would hit one of them even if the store takes a few seconds.
    for (int s = -2; s <= 10; ++s)
        kaynakDosya(simdi.addSecs(s).toString(QStringLiteral("yyyyMMddhhmmss")) + QStringLiteral(".jpg"),
                    "kullanıcının dosyası");
    // Listed before the store and compared after it, which catches a new file as well as a removed
    // one.
    const QStringList once = QDir(QFileInfo(bmp).absolutePath()).entryList(QDir::Files);

    DosyaKaydet(bmp, QStringLiteral("OGRENCI_5"), yeniKayitIcin(), true);

    const qint64 kod = modul->DosyaKayit_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
    EXPECT_EQ(saklananAd(kod), QStringLiteral("FOTO.jpg"));
    // The start of JPEG data: the contents were converted and not just renamed from .BMP to .jpg.
    EXPECT_TRUE(blobCoz(saklananBlob(kod)).startsWith("\xFF\xD8\xFF"));
    const QDir klasor(QFileInfo(bmp).absolutePath());
    EXPECT_EQ(klasor.entryList(QDir::Files), once);
    // The same list of names does not rule out a file that was overwritten, so the contents are
    // read as well. FOTO.BMP is passed over because it holds the picture.
    for (const QString& ad : once) {
        if (ad == QStringLiteral("FOTO.BMP"))
            continue;
        QFile f(klasor.filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), QByteArray("kullanıcının dosyası")) << ad.toStdString();
    }
}

// `ad` becomes part of the test's name, where googletest takes ASCII letters, digits and
// underscores; that is why it is written without Turkish letters.
struct DuzenlemeDurumu {
    const char* ad;
    bool degistir;
};
// googletest finds this by the argument's type, so it has to stay in the namespace of the struct.
// Without it a failed case would print as raw bytes.
void PrintTo(const DuzenlemeDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

class Duzenleme : public DosyaModulu, public ::testing::WithParamInterface<DuzenlemeDurumu> {};

TEST_P(Duzenleme, TheEditedFileIsStoredBackOnlyWhenItChangedThenRemoved)
{
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("eski/rapor.txt"), "ilk hali");
    Field& blob = kayitAc(kod);
    KilitlenenForm kart;
    bool kartKapaliydi = false;
    // The box stands for the time the user spends in the other program: the file is already out
    // and the form should be locked. An ASSERT that fails in here leaves just this lambda, and the
    // test goes on.
    sunucu.mesajda = [&](const platform::ui::MessageRequest& r) {
        ASSERT_EQ(r.text, kurs::data::kDuzenlemeBitinceMesaji);
        ASSERT_EQ(acici.requests.size(), 1);
        kartKapaliydi = !kart.isEnabled();
        if (GetParam().degistir) {
            // `f` closes at the end of this block, so the new text is on disk before the box
            // returns and the program looks at the file.
            QFile f(acici.requests[0].path);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write("düzeltilmiş hali");
        }
    };

    // The stored name has a folder in it on purpose: the opened copy is named "rapor.txt", so the
    // name in the row tells later whether the row was written.
    BlobDosyaAc(QStringLiteral("eski/rapor.txt"), nullptr, blob, true, true, kart.kilit(),
                QStringLiteral("open"));

    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_TRUE(kartKapaliydi);
    EXPECT_TRUE(kart.isEnabled());
    EXPECT_FALSE(QFile::exists(acici.requests[0].path));
    EXPECT_TRUE(geciciKlasorler().isEmpty());
    if (GetParam().degistir) {
        EXPECT_EQ(blobCoz(saklananBlob(kod)), QByteArray("düzeltilmiş hali"));
        EXPECT_EQ(saklananAd(kod), QStringLiteral("rapor.txt"));
    } else {
        // The name still has its folder, so the row was not written at all; comparing the contents
        // alone could not tell this from the same text being stored again.
        EXPECT_EQ(blobCoz(saklananBlob(kod)), QByteArray("ilk hali"));
        EXPECT_EQ(saklananAd(kod), QStringLiteral("eski/rapor.txt"));
    }
}

INSTANTIATE_TEST_SUITE_P(Durumlar, Duzenleme,
                         ::testing::Values(DuzenlemeDurumu{"Degisti", true},
                                           DuzenlemeDurumu{"Degismedi", false}),
                         [](const auto& info) { return std::string(info.param.ad); });

// --- storing an edited file back fails

enum class GeriYazmaEngeli { SatirSilindi, BaglantiKoptu };
// One way of failing and what the user does about it; the four combinations are listed below the
// test.
struct GeriYazmaDurumu {
    const char* ad;
    GeriYazmaEngeli engel;
    bool tekrarDene; // the obstacle is gone and the user tries again, else gives up
};
void PrintTo(const GeriYazmaDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

class GeriYazma : public DosyaModulu, public ::testing::WithParamInterface<GeriYazmaDurumu> {
  protected:
    // Gives an empty array when the file cannot be opened, so a file that is gone fails the
    // comparison with the edited text instead of needing a check of its own.
    static QByteArray oku(const QString& yol)
    {
        QFile f(yol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// Two boxes come up in turn: the notice to press when editing is done, during which the row or the
// connection goes, and then the question whether to try again. The hook tells them apart by their
// text.
TEST_P(GeriYazma, TheEditedFileIsKeptAndToldWhereAndARetryStoresIt)
{
    const GeriYazmaDurumu durum = GetParam();
    const QByteArray duzeltilmis("düzeltilmiş hali");
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("rapor.txt"), "ilk hali");
    Field& blob = kayitAc(kod);
    KilitlenenForm kart;
    QString yol;
    QStringList sorular;
    sunucu.mesajda = [&](const platform::ui::MessageRequest& r) {
        if (r.text == kurs::data::kDuzenlemeBitinceMesaji) {
            // The user edits; meanwhile the row or the connection goes.
            yol = acici.requests.value(0).path;
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(duzeltilmis);
            // Closed by hand, so that the edit is complete on disk before the obstacle is set up.
            f.close();
            if (durum.engel == GeriYazmaEngeli::SatirSilindi)
                satirSil(kod);
            else
                baglantiyiKes(scratch.params(), modul->Dosya_Tr);
            return;
        }
        // Anything other than the first notice counts as a question; a second failure or another
        // box would make the list longer than the one entry expected below.
        sorular << r.text;
        // The edited file is still there, where the question says.
        EXPECT_EQ(oku(yol), duzeltilmis);
        if (durum.tekrarDene) {
            if (durum.engel == GeriYazmaEngeli::SatirSilindi)
                hamSatirEkle(QStringLiteral("OGRN_1"), QStringLiteral("rapor.txt"), kurs::data::blobKodla("ilk hali"), kod);
            else
                yenidenBaglan();
        }
    };
    // Answers are used up in the order given: OK for the notice, then Yes or No for the question.
    sunucu.answerMessage(platform::ui::mrOk);
    sunucu.answerMessage(durum.tekrarDene ? platform::ui::mrYes : platform::ui::mrNo);

    // The failure is dealt with inside the call: it reaches the user as a question and never the
    // caller as an exception.
    ASSERT_NO_THROW(BlobDosyaAc(QStringLiteral("rapor.txt"), nullptr, blob, true, true, kart.kilit(),
                                QStringLiteral("open")));

    ASSERT_EQ(sorular.size(), 1);
    EXPECT_TRUE(sorular[0].contains(QDir::toNativeSeparators(yol))) << sorular[0].toStdString();
    // The user is told the cause as well as the place of the file. The two obstacles have to give
    // different texts, so a general "could not store" would not pass.
    const QString neden = durum.engel == GeriYazmaEngeli::SatirSilindi
                              ? QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş.")
                              : QStringLiteral("Veritabanı ile bağlantı kesildi.");
    EXPECT_TRUE(sorular[0].contains(neden)) << sorular[0].toStdString();
    EXPECT_TRUE(kart.isEnabled());
    // Whatever the answer, the dataset must not stay in edit, or the next file opened from the
    // card would find it busy.
    EXPECT_EQ(modul->DosyaKayit_Ds.state(), DataSetState::Browse);
    // After the retry the copy has done its work and is removed; the row then holds the one
    // version there is.
    if (durum.tekrarDene) {
        EXPECT_EQ(blobCoz(saklananBlob(kod)), duzeltilmis);
        EXPECT_FALSE(QFile::exists(yol));
        EXPECT_TRUE(geciciKlasorler().isEmpty());
    } else {
        // Given up: the edit is kept on disk, also past the end of the run.
        kurs::data::GeciciDosyalariSil();
        EXPECT_EQ(oku(yol), duzeltilmis);
        EXPECT_EQ(geciciKlasorler().size(), 1);
    }
}

// Both obstacles with both answers. Giving up and trying again have to be covered for each, since
// a deleted row leaves the connection working and a lost connection does not.
INSTANTIATE_TEST_SUITE_P(
    Durumlar, GeriYazma,
    ::testing::Values(GeriYazmaDurumu{"SilinenSatirGeriGelince", GeriYazmaEngeli::SatirSilindi, true},
                      GeriYazmaDurumu{"SilinenSatirdanVazgecilince", GeriYazmaEngeli::SatirSilindi, false},
                      GeriYazmaDurumu{"KopanBaglantiDonunce", GeriYazmaEngeli::BaglantiKoptu, true},
                      GeriYazmaDurumu{"KopanBaglantidanVazgecilince", GeriYazmaEngeli::BaglantiKoptu, false}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(DosyaModulu, AnEditOfARowAnotherDeskDeletedFailsAndIsNotStored)
{
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("belge.pdf"), "veri");
    // The rows are read before the other desk deletes one, so the dataset goes on showing a row
    // the table no longer has.
    TabloAc(modul->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='OGRN_1'"));
    satirSil(kod);
    modul->Dosya_Ds.edit();
    modul->Dosya_Ds.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Kayıt belgesi"));
    try {
        modul->Dosya_Ds.post();
        // Reached if post() returns quietly: an update that changes no row is no error to the
        // database, so the loss has to be noticed from the outcome of the write.
        FAIL() << "the edit of a deleted row was taken";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş."));
    }
    // The refused edit stays open, so the user's text is not lost at once; ending it is left to
    // cancel().
    EXPECT_EQ(modul->Dosya_Ds.state(), DataSetState::Edit);
    modul->Dosya_Ds.cancel();
    // Counts the whole table, so a row inserted again under a new key would show too.
    EXPECT_FALSE(deger(QStringLiteral("SELECT COUNT(*) FROM DOSYA")).toInt() > 0);
}

TEST_F(DosyaModulu, ALongNameIsCutBeforeItsExtensionToFitDosyaadi)
{
    // The limit is 75 characters, counted as letters and not as UTF-8 bytes. With ".pdf" 75 - 4 =
    // 71 letters remain of the 80. With ".tar.gz" the last part ".gz" is kept: 75 - 3 = 72, less
    // the 14 of "rapor.2024.ek." leaves 58. A 90-letter "extension" cannot be kept whole, so that
    // name is cut at its end.
    const struct {
        QString kaynak;
        QString saklanan;
    } durumlar[] = {
        {QString(80, u'a') + QStringLiteral(".pdf"), QString(71, u'a') + QStringLiteral(".pdf")},
        {QString(71, u'k') + QStringLiteral(".txt"), QString(71, u'k') + QStringLiteral(".txt")},
        {QString(90, u'b'), QString(75, u'b')},
        {QStringLiteral("Öğrenci Sözleşmesi ve Ödeme Planı Çizelgesi Güz Dönemi İkinci Taksit Şubat Ayı.JPG"),
         QStringLiteral("Öğrenci Sözleşmesi ve Ödeme Planı Çizelgesi Güz Dönemi İkinci Taksit Şu.JPG")},
        {QStringLiteral("rapor.2024.ek.") + QString(70, u'c') + QStringLiteral(".tar.gz"),
         QStringLiteral("rapor.2024.ek.") + QString(58, u'c') + QStringLiteral(".gz")},
        {QStringLiteral("x.") + QString(90, u'e'), QStringLiteral("x.") + QString(73, u'e')},
    };
    for (const auto& d : durumlar) {
        DosyaKaydet(kaynakDosya(d.kaynak, "veri"), QStringLiteral("OGRN_1"), yeniKayitIcin(), true);
        const qint64 kod = modul->DosyaKayit_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
        const QString ad = saklananAd(kod);
        EXPECT_EQ(ad, d.saklanan) << d.kaynak.toStdString();
        EXPECT_LE(ad.size(), 75) << d.kaynak.toStdString();
    }
}

TEST_F(DosyaModulu, WhenNothingOpensTheFileTheUserIsToldAndNothingIsKeptOrStored)
{
    // The desktop answers that it has no program for the file.
    acici.result = false;
    const qint64 kod = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("cizim.xyz"), "veri");
    KilitlenenForm kart;
    // Opened once for reading and once for editing. Two boxes in all, both with the "no program"
    // text, mean that the edit did not go on to wait for a user who has nothing to edit with.
    for (const bool geriYaz : {false, true})
        BlobDosyaAc(QStringLiteral("cizim.xyz"), nullptr, kayitAc(kod), geriYaz, true, kart.kilit(),
                    QStringLiteral("open"));

    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 2);
    for (const auto& kutu : sunucu.shown(ScriptedDialogPresenter::Kind::Message))
        EXPECT_EQ(kutu.text, kurs::data::kProgramYokMesaji);
    // The second call takes the lock function with it, so a form left locked after the failed
    // start would show here.
    EXPECT_TRUE(kart.isEnabled());
    EXPECT_TRUE(geciciKlasorler().isEmpty());
    EXPECT_EQ(blobCoz(saklananBlob(kod)), QByteArray("veri"));
}

TEST_F(DosyaModulu, PrintHandsTheFileToThePrintSpooler)
{
    const qint64 kod = satirEkle(QStringLiteral("OGRT_2"), QStringLiteral("ders.pdf"), "%PDF-1.4");
    BlobDosyaAc(QStringLiteral("ders.pdf"), nullptr, kayitAc(kod), false, true, nullptr,
                QStringLiteral("print"));
    ASSERT_EQ(acici.requests.size(), 1);
    // For printing, the request names the program `lp`, and the stored file is its one argument;
    // `path` is not the file here.
    EXPECT_EQ(acici.requests[0].path, QStringLiteral("lp"));
    ASSERT_EQ(acici.requests[0].arguments.size(), 1);
    const QString yol = acici.requests[0].arguments[0];
    EXPECT_EQ(QFileInfo(yol).fileName(), QStringLiteral("ders.pdf"));
    // The copy has to stay after the call, as the spooler may read it later.
    EXPECT_TRUE(QFile::exists(yol));
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

// --- the preview and photograph rules

class Onizleme : public DosyaModulu {
  protected:
    // Three files of one student, with keys rising in this order. Extensions in capitals check
    // that case does not matter, and the .gif holds JPEG data, so its extension and its contents
    // disagree.
    void SetUp() override
    {
        DosyaModulu::SetUp();
        pdf = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("belge.PDF"), "%PDF-1.4 belge");
        jpg = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("foto.JPG"), resimVerisi("jpeg"));
        gif = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("hareketli.gif"), resimVerisi("jpeg"));
    }
    // Sorted by key, so opening the files of OGRN_1 stops on the PDF, a row without a picture;
    // tests then move to the picture they want.
    void dosyalariAc(const QString& bagKodu)
    {
        TabloAc(modul->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='%1'").arg(bagKodu),
                QStringLiteral("BLKODU"));
    }
    // A small picture is shown in its own size, so 40 by 30 means that the sample picture itself
    // arrived, not merely something non-empty.
    static bool resimVar(const kurs::data::testing::SahteResimAlani* l)
    {
        return !l->pixmap().isNull() && l->pixmap().size() == QSize(40, 30);
    }

    qint64 pdf = 0, jpg = 0, gif = 0;
};

TEST_F(Onizleme, TheStudentCardPreviewsPicturesByTheirExtensionInAnyCase)
{
    appContext().KullaniciYetkileri = {QStringLiteral("OGRN_DOSYA_GORME")};
    // The card is created before the rows are opened: the preview is filled as the dataset moves,
    // for the cards open at that moment.
    SahteKart kart(kOgrenciKarti);
    dosyalariAc(QStringLiteral("OGRN_1"));
    EXPECT_TRUE(kart.onizleme->pixmap().isNull()); // belge.PDF

    ASSERT_TRUE(modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(jpg)));
    EXPECT_TRUE(resimVar(kart.onizleme));
    // Going back to the PDF has to empty the place; otherwise the photograph would stand beside
    // the name of another file.
    ASSERT_TRUE(modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(pdf)));
    EXPECT_TRUE(kart.onizleme->pixmap().isNull());
    // A .gif holding JPEG data is still shown: JPEG is tried first.
    ASSERT_TRUE(modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(gif)));
    EXPECT_TRUE(resimVar(kart.onizleme));
}

TEST_F(Onizleme, WithoutTheRightToSeeFilesNoPreviewIsLoaded)
{
    // The right to edit files does not include the right to see them in the preview.
    appContext().KullaniciYetkileri = {QStringLiteral("OGRN_DOSYA_DUZENLE")};
    SahteKart kart(kOgrenciKarti);
    // A marker: if it is still there at the end, the rule left the place alone instead of filling
    // or clearing it.
    kart.onizleme->setText(QStringLiteral("önceki"));
    dosyalariAc(QStringLiteral("OGRN_1"));
    modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(jpg));
    modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(pdf));
    EXPECT_EQ(kart.onizleme->text(), QStringLiteral("önceki"));
    EXPECT_TRUE(kart.onizleme->pixmap().isNull());
    // The contents were not even fetched: the row reader was never opened, so the right is checked
    // before the blob is read.
    EXPECT_FALSE(modul->DosyaKayit_Ds.isActive());
}

TEST_F(Onizleme, TheTeacherCardPreviewFollowsTheTeacherRight)
{
    const qint64 ogretmenin =
        satirEkle(QStringLiteral("OGRT_4"), QStringLiteral("sertifika.jpg"), resimVerisi("jpeg"));
    const struct {
        QString yetki;
        bool gorulur;
    } durumlar[] = {{QStringLiteral("OGRT_DOSYA_GOR"), true}, {QStringLiteral("OGRN_DOSYA_GORME"), false}};
    // A new card for each right, so a picture from the first round cannot be taken for one in the
    // second. Holding the student right does not open the teacher's files.
    for (const auto& d : durumlar) {
        appContext().KullaniciYetkileri = {d.yetki};
        SahteKart kart(kOgretmenKarti);
        dosyalariAc(QStringLiteral("OGRT_4"));
        // Makes sure the current row is the picture; otherwise an empty preview in the second case
        // could come from having no row at all.
        ASSERT_EQ(modul->Dosya_Ds.field(QStringLiteral("BLKODU"))->asLargeInt(), ogretmenin);
        EXPECT_EQ(resimVar(kart.onizleme), d.gorulur) << d.yetki.toStdString();
    }
}

TEST_F(Onizleme, ThePhotographRowFillsThePhotoOfTheOpenCards)
{
    // The photograph is kept under "OGRENCI_1", apart from the attachments under "OGRN_1", and is
    // read through the second pair of datasets. No right is given in this test, so the photo does
    // not depend on the one for the preview.
    const qint64 foto =
        satirEkle(QStringLiteral("OGRENCI_1"), QStringLiteral("vesikalik.jpg"), resimVerisi("jpeg"));
    SahteKart kart(kOgrenciKarti);
    TabloAc(modul->Dosya2_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='OGRENCI_1'"));
    EXPECT_TRUE(resimVar(kart.fotografi));
    EXPECT_EQ(modul->DosyaKayit2_Ds.field(QStringLiteral("BLKODU"))->asLargeInt(), foto);
    EXPECT_TRUE(kart.onizleme->pixmap().isNull());
}

TEST_F(Onizleme, AStoredRowThatIsNoZlibStreamEmptiesThePreviewAndIsToldOncePerRow)
{
    appContext().KullaniciYetkileri = {QStringLiteral("OGRN_DOSYA_GORME")};
    // A proper JPEG stored without packing: its data could be shown, but the row is not in the
    // stored form and counts as unreadable.
    const qint64 bozuk = hamSatirEkle(QStringLiteral("OGRN_1"), QStringLiteral("bozuk.jpg"), resimVerisi("jpeg"));
    const qint64 bozuk2 = hamSatirEkle(QStringLiteral("OGRN_1"), QStringLiteral("eski.bmp"), "sıkıştırılmamış");
    SahteKart kart(kOgrenciKarti);
    dosyalariAc(QStringLiteral("OGRN_1"));

    // Moving to a broken row must not throw, or the user could not scroll past it. A failed ASSERT
    // ends this lambda and not the whole test.
    const auto git = [&](qint64 kod) {
        ASSERT_NO_THROW(ASSERT_TRUE(modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(kod))));
    };
    // Two rounds visit each broken row twice, yet two boxes are expected and not four. The good
    // picture is shown before each broken row, so there is something to empty.
    for (int tur = 0; tur < 2; ++tur) {
        git(jpg);
        EXPECT_TRUE(resimVar(kart.onizleme));
        git(bozuk);
        EXPECT_TRUE(kart.onizleme->pixmap().isNull()); // not the picture before it
        git(jpg);
        git(bozuk2);
        EXPECT_TRUE(kart.onizleme->pixmap().isNull());
    }
    const auto kutular = sunucu.shown(ScriptedDialogPresenter::Kind::Message);
    // One box for each broken row, in the order first visited, each with the file's name so the
    // user knows which one to replace.
    ASSERT_EQ(kutular.size(), 2);
    EXPECT_TRUE(kutular[0].text.contains(QStringLiteral("bozuk.jpg"))) << kutular[0].text.toStdString();
    EXPECT_TRUE(kutular[1].text.contains(QStringLiteral("eski.bmp"))) << kutular[1].text.toStdString();
}

// A JPEG whose header gives the size: its first frame header says so, and the
// scan data is that of a small picture (the decoder fills the rest).
QByteArray jpegBasligiyla(int genislik, int yukseklik)
{
    QByteArray veri = resimVerisi("jpeg");
    // Looks for the first frame header, FF C0 (baseline) or FF C2 (progressive). The bound i + 8
    // keeps the last byte written below inside the data.
    for (qsizetype i = 0; i + 8 < veri.size(); ++i) {
        if (quint8(veri[i]) == 0xFF && (quint8(veri[i + 1]) == 0xC0 || quint8(veri[i + 1]) == 0xC2)) {
            // After the marker come two bytes of length and one of precision, then height and
            // width with the high byte first. 20000 is 0x4E20, so 4E and 20 are written for each.
            veri[i + 5] = char(yukseklik >> 8);
            veri[i + 6] = char(yukseklik & 0xFF);
            veri[i + 7] = char(genislik >> 8);
            veri[i + 8] = char(genislik & 0xFF);
            return veri;
        }
    }
    // Marks the test failed but returns the picture unchanged, as a function with a result cannot
    // use the fatal form.
    ADD_FAILURE() << "no frame header";
    return veri;
}

TEST_F(Onizleme, APictureBeyondTheImageAllocationLimitPreviewsScaledToThePlace)
{
    appContext().KullaniciYetkileri = {QStringLiteral("OGRN_DOSYA_GORME")};
    const QByteArray dev = jpegBasligiyla(20000, 20000);
    {
        // Shows first that the sample does its job: the header is read as 20000 by 20000 without
        // decoding. The reader opens the buffer itself when it is not yet open.
        QBuffer b;
        b.setData(dev);
        QImageReader okuyucu(&b, "jpeg");
        ASSERT_EQ(okuyucu.size(), QSize(20000, 20000));
        // More than the reader allocates at once.
        ASSERT_GT(20000.0 * 20000.0 * 4 / (1024 * 1024), double(QImageReader::allocationLimit()));
    }
    const qint64 pano = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("pano.jpg"), dev);
    SahteKart kart(kOgrenciKarti);
    dosyalariAc(QStringLiteral("OGRN_1"));
    ASSERT_TRUE(modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(pano)));
    // At four bytes a pixel the whole picture would take about 1526 MB, so a full decode would be
    // refused. Getting a picture at all means it was scaled while being read, and it stays square
    // like the original.
    EXPECT_EQ(kart.onizleme->pixmap().size(), QSize(160, 160));
    // No box either: a picture that is merely large is not reported as a broken row.
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

TEST_F(Onizleme, EditingAFileRowNeedsTheEditRightOfTheOpenCard)
{
    // Each card with its own right and with the other card's. The rows opened below are a
    // student's in all four cases, so it is the open card that decides which right is needed, not
    // the owner of the file.
    const struct {
        QString kartAdi;
        QString yetki;
        bool izinli;
    } durumlar[] = {{kOgrenciKarti, QStringLiteral("OGRN_DOSYA_DUZENLE"), true},
                    {kOgrenciKarti, QStringLiteral("OGRT_DOSYA_DUZENLE"), false},
                    {kOgretmenKarti, QStringLiteral("OGRT_DOSYA_DUZENLE"), true},
                    {kOgretmenKarti, QStringLiteral("OGRN_DOSYA_DUZENLE"), false}};
    for (const auto& d : durumlar) {
        // Empties the record of boxes, so that last() below can only be one from this case.
        sunucu.clear();
        appContext().KullaniciYetkileri = {d.yetki};
        SahteKart kart(d.kartAdi);
        dosyalariAc(QStringLiteral("OGRN_1"));
        const std::string ne = (d.kartAdi + u' ' + d.yetki).toStdString();
        if (d.izinli) {
            modul->Dosya_Ds.edit();
            EXPECT_EQ(modul->Dosya_Ds.state(), DataSetState::Edit) << ne;
            // Leaves edit again, because the next round opens the same dataset anew.
            modul->Dosya_Ds.cancel();
        } else {
            // The user has already been told by the box, so the exception is the kind that ends
            // the action without a second message.
            EXPECT_THROW(modul->Dosya_Ds.edit(), platform::db::SilentAbort) << ne;
            EXPECT_EQ(modul->Dosya_Ds.state(), DataSetState::Browse) << ne;
            EXPECT_EQ(sunucu.last().text,
                      QStringLiteral("Kullanıcı : Ayşe Yılmaz Bu islemi yapmak için yetkiniz yok !"))
                << ne;
        }
    }
}

TEST_F(Onizleme, PostAndDeleteAreCommittedForOtherConnections)
{
    // No card is open and no right is given here, and the edit still goes through; the rights
    // above are tied to an open card.
    dosyalariAc(QStringLiteral("OGRN_1"));
    modul->Dosya_Ds.locate(QStringLiteral("BLKODU"), double(pdf));
    modul->Dosya_Ds.edit();
    modul->Dosya_Ds.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Kayıt belgesi"));
    modul->Dosya_Ds.post();
    // Nobody calls commit in this test: post() and deleteRecord() have to make their changes
    // visible to others by themselves.
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM DOSYA WHERE BLKODU=%1").arg(pdf)).toString(),
              QStringLiteral("Kayıt belgesi"));
    modul->Dosya_Ds.deleteRecord();
    EXPECT_FALSE(deger(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BLKODU=%1").arg(pdf)).toInt() > 0);
}

// --- a commit the database refuses

// Commits of the module's connection fail while blocked: a rule checked at
// commit (a database trigger on transaction commit), switched by another
// connection.
class RedEdilenKayit : public DosyaModulu {
  protected:
    void SetUp() override
    {
        DosyaModulu::SetUp();
        // The order counts: the trigger names the table and the exception, so both have to exist
        // first, and each statement is committed on its own.
        for (const char* sql :
             {"CREATE TABLE KAYIT_ENGELI (BAGLANTI BIGINT NOT NULL)",
              "CREATE EXCEPTION KAYIT_REDDI 'Kayıt bu bağlantıdan kabul edilmiyor'",
              "CREATE TRIGGER KAYIT_ENGELI_TR ON TRANSACTION COMMIT AS BEGIN "
              "IF (EXISTS(SELECT 1 FROM KAYIT_ENGELI WHERE BAGLANTI = CURRENT_CONNECTION)) THEN "
              "EXCEPTION KAYIT_REDDI; END"})
            calistir(QString::fromUtf8(sql));
        // Database triggers are read when a connection starts.
        const ConnectionParams p = scratch.params();
        ConnectDatabase(modul->Dosya_DB, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // Read after the second login, as that one has a new number; the number of the first
        // connection would block nobody.
        modulBaglantisi = baglantiNo(modul->Dosya_Tr);
        // Rows are added through other connections, so the trigger lets them pass even when the
        // module's commits are blocked.
        pdf = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("belge.pdf"), "veri");
        jpg = satirEkle(QStringLiteral("OGRN_1"), QStringLiteral("foto.jpg"), "resim");
        TabloAc(modul->Dosya_Ds, QStringLiteral("DOSYA"), QStringLiteral("BAGKODU='OGRN_1'"),
                QStringLiteral("BLKODU"));
    }
    void calistir(const QString& sql)
    {
        Database db;
        db.attach(scratch.params());
        Transaction tr(db);
        Statement q(tr);
        q.setSql(sql);
        q.execute();
        tr.commit();
    }
    // Blocks one connection by its number. This insert commits on another connection, whose number
    // is not in the table, and so is not refused itself.
    void engelle() { calistir(QStringLiteral("INSERT INTO KAYIT_ENGELI VALUES (%1)").arg(modulBaglantisi)); }
    void engeliKaldir() { calistir(QStringLiteral("DELETE FROM KAYIT_ENGELI")); }
    // Counts through another connection, so a refused or waiting write of the module is not
    // counted.
    int satirSayisi(const QString& kosul)
    {
        return deger(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE ") + kosul).toInt();
    }

    // Until SetUp has run no attachment has this number, the same value baglantiNo gives when it
    // finds none.
    qint64 modulBaglantisi = -1;
    qint64 pdf = 0, jpg = 0;
};

struct RedDurumu {
    const char* ad;
    bool ekle;       // a new row, else the pdf row edited
    bool tekrarDene; // posted again once the block is lifted, else cancelled
};
void PrintTo(const RedDurumu& d, std::ostream* os)
{
    *os << d.ad;
}

// Runs edit and insert, each followed by a retry or by cancelling, since a refused insert and a
// refused edit have to be undone in different ways.
class RedEdilenYazma : public RedEdilenKayit, public ::testing::WithParamInterface<RedDurumu> {};

TEST_P(RedEdilenYazma, TheRowStaysInEditWithItsValuesAndNothingStoredUntilARetryStoresIt)
{
    platform::db::DataSet& ds = modul->Dosya_Ds;
    const QString aciklama = QStringLiteral("Kayıt belgesi");
    if (GetParam().ekle) {
        ds.insert();
        ds.setFieldValue(QStringLiteral("BAGKODU"), QStringLiteral("OGRN_1"));
        ds.setFieldValue(QStringLiteral("DOSYAADI"), QStringLiteral("yeni.txt"));
    } else {
        ASSERT_TRUE(ds.locate(QStringLiteral("BLKODU"), double(pdf)));
        ds.edit();
    }
    ds.setFieldValue(QStringLiteral("ACIKLAMA"), aciklama);
    // Remembered because it differs by case: after the refusal the dataset has to be back in the
    // very state it was in, insert for a new row and edit for an old one.
    const DataSetState duzenleme = ds.state();

    engelle();
    // The statement itself succeeds and the commit fails, so the written row has to be taken back
    // in the database while the dataset keeps the user's values.
    EXPECT_THROW(ds.post(), DbError);
    EXPECT_EQ(ds.state(), duzenleme);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("ACIKLAMA")).toString(), aciklama);

    engeliKaldir();
    const QString kayitli = QStringLiteral("ACIKLAMA = '%1'").arg(aciklama);
    if (GetParam().tekrarDene) {
        // Nothing is typed again: the values kept from the first attempt are what gets stored, and
        // exactly once.
        ds.post();
        EXPECT_EQ(ds.state(), DataSetState::Browse);
        EXPECT_EQ(satirSayisi(kayitli), 1);
    } else {
        ds.cancel();
        // The refused write is not left waiting for the next commit of the connection.
        modul->Dosya_Tr.commitRetaining();
        EXPECT_EQ(satirSayisi(kayitli), 0);
    }
    // SetUp leaves two rows. An insert that was retried makes three; an edit, or an insert given
    // up, leaves two.
    EXPECT_EQ(satirSayisi(QStringLiteral("1=1")), GetParam().ekle && GetParam().tekrarDene ? 3 : 2);
}

INSTANTIATE_TEST_SUITE_P(Durumlar, RedEdilenYazma,
                         ::testing::Values(RedDurumu{"DuzenlemeTekrar", false, true},
                                           RedDurumu{"DuzenlemeVazgec", false, false},
                                           RedDurumu{"EklemeTekrar", true, true},
                                           RedDurumu{"EklemeVazgec", true, false}),
                         [](const auto& info) { return std::string(info.param.ad); });

TEST_F(RedEdilenKayit, ARefusedDeleteBringsTheRowBackUntilARetryDeletesIt)
{
    platform::db::DataSet& ds = modul->Dosya_Ds;
    ASSERT_TRUE(ds.locate(QStringLiteral("BLKODU"), double(pdf)));

    engelle();
    EXPECT_THROW(ds.deleteRecord(), DbError);
    // The row is back in the dataset too, and it is the current one, so the user sees the state
    // the database is really in.
    EXPECT_EQ(ds.state(), DataSetState::Browse);
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_EQ(ds.field(QStringLiteral("BLKODU"))->asLargeInt(), pdf);

    engeliKaldir();
    // With the block lifted, a delete still waiting in the transaction would go through at this
    // commit; the count of 1 shows it was undone.
    modul->Dosya_Tr.commitRetaining();
    EXPECT_EQ(satirSayisi(QStringLiteral("BLKODU=%1").arg(pdf)), 1);

    ds.deleteRecord();
    EXPECT_EQ(satirSayisi(QStringLiteral("BLKODU=%1").arg(pdf)), 0);
    // After the delete the dataset stands on the next row by key, the picture.
    EXPECT_EQ(ds.field(QStringLiteral("BLKODU"))->asLargeInt(), jpg);
}

INSTANTIATE_TEST_SUITE_P(Engines, DosyaMotorlari, ::testing::Values(Engine::Embedded, Engine::Server),
                         [](const auto& info) {
                             // The names appear in the test's name, so a run can be limited to one
                             // engine with a filter.
                             return info.param == Engine::Embedded ? "Embedded" : "Server";
                         });

// --- the old picture database of an earlier installation

TEST(EskiResimVeritabani, ReadsThePicturesOfAnOldPictureDatabase)
{
    platform::ui::testing::guiApplication();
    ScratchDatabase eski(Engine::Embedded, QStringLiteral("RESIM"));
    {
        Database& db = eski.create();
        Transaction tr(db);
        Statement q(tr);
        q.setSql(QStringLiteral("CREATE TABLE RESIM (BLRSKODU DOUBLE PRECISION NOT NULL, RESIM BLOB)"));
        q.execute();
        // The table has to be committed before the insert can use it. Retaining keeps the
        // transaction going, so the same statement object can be used for the insert.
        tr.commitRetaining();
        q.setSql(QStringLiteral("INSERT INTO RESIM (BLRSKODU, RESIM) VALUES (?, ?)"));
        q.setParam(0, 12.0);
        q.setParam(1, resimVerisi("bmp"));
        q.execute();
        tr.commit();
        // Detached before the module connects, so what the module reads comes from the database
        // file and not from this connection's state.
        db.detach();
    }
    kurs::data::TD_Resim modul;
    // Creating the module makes it the one the program reaches through D_Resim.
    EXPECT_EQ(D_Resim, &modul);
    const ConnectionParams p = eski.params();
    ConnectDatabase(modul.Resim_DB, p.database, true,
                    DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    modul.ResimBul_Q.open();
    ASSERT_FALSE(modul.ResimBul_Q.isEmpty());
    EXPECT_EQ(modul.ResimBul_Q.field(QStringLiteral("BLRSKODU"))->asInteger(), 12);
    // The picture comes back byte for byte as inserted: in this old table the blob is the plain
    // picture, not a packed stream as in DOSYA.
    EXPECT_EQ(modul.ResimBul_Q.field(QStringLiteral("RESIM"))->asBytes(), resimVerisi("bmp"));
    modul.Resim_DB.close();
    // Closing the connection closes the queries on it as well.
    EXPECT_FALSE(modul.ResimBul_Q.isActive());
}

TEST(EskiResimVeritabani, ALostConnectionClosesAndConnectsAgain)
{
    platform::ui::testing::guiApplication();
    ScratchDatabase eski(Engine::Embedded, QStringLiteral("RESIM"));
    {
        Database& db = eski.create();
        Transaction tr(db);
        Statement q(tr);
        q.setSql(QStringLiteral("CREATE TABLE RESIM (BLRSKODU DOUBLE PRECISION NOT NULL, RESIM BLOB)"));
        q.execute();
        tr.commit();
        db.detach();
    }
    kurs::data::TD_Resim modul;
    const ConnectionParams p = eski.params();
    // Used for the first login and the one after the loss, so both connect in the same way.
    const auto baglan = [&] {
        ConnectDatabase(modul.Resim_DB, p.database, true,
                        DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    };
    baglan();
    // Opened first so that Resim_Tr is in use when its attachment is ended.
    modul.ResimBul_Q.open();
    baglantiyiKes(p, modul.Resim_Tr);

    oturumuKapatirkenKapat(modul.Resim_DB);
    EXPECT_FALSE(modul.Resim_DB.connected());
    ASSERT_NO_THROW(baglan());
    modul.ResimBul_Q.open();
    // The table never had a row. What counts is that the query runs on the new connection and
    // gives an honest empty result instead of an error.
    EXPECT_TRUE(modul.ResimBul_Q.isEmpty());
}

} // namespace
