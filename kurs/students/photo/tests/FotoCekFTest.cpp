// The capture form with the machine's own camera backend (no camera here) and
// with a fake camera, and the storing of a capture on real Firebird: the
// student's or teacher's one photo row, BLRSKODU, the old photo kept when a
// store fails, and the capture's own temporary file.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <stdexcept>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/students/photo/FotoKaydi.h"
#include "kurs/students/photo/Kamera.h"
#include "kurs/students/photo/TFotoCekF.h"
#include "platform/db/Database.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::students::photo::FotografiAktar;
using kurs::students::photo::FotografiKaldir;
using kurs::students::photo::TFotoCekF;
using kurs::students::photo::kGeciciFotoAdi;
using platform::db::DataSet;
using platform::db::DataSetState;
using kurs::data::testing::SahteForm;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;

namespace {

// One flat colour, so a test can tell from a single pixel which capture a stored picture came
// from, even after JPEG has shifted the values a little.
QImage renkliKare(QRgb renk)
{
    QImage r(64, 48, QImage::Format_RGB32);
    r.fill(renk);
    return r;
}

// A camera with the given devices whose frame is whatever the test puts in.
struct SahteKameraDurumu {
    // The default of -1 matches no device index, so without a second argument no device throws.
    explicit SahteKameraDurumu(QStringList a, int baslamayan = -1)
        : aygitlar(std::move(a)), baslamayanAygit(baslamayan)
    {
    }
    QStringList aygitlar;
    int baslamayanAygit = -1; // this device throws when chosen
    // The indexes passed to aygitSec in order, including the one that threw.
    QList<int> secilenler;
    // Null until a test fills it, which stands for a camera that has not delivered a frame yet.
    QImage kare;
    int durdurmalar = 0;
};

// Keeps all its state in a SahteKameraDurumu outside itself, because the form owns the camera and
// the test still has to read what was called. The state is held by reference and must outlive the
// form, so the tests declare it first.
class SahteKamera : public kurs::students::photo::Kamera {
  public:
    explicit SahteKamera(SahteKameraDurumu& d) : m_d(d) {}
    QStringList aygitlar() const override { return m_d.aygitlar; }
    // A plain widget is enough for a preview, and its Qt parent deletes it.
    QWidget* onizlemeOlustur(QWidget* parent) override { return new QWidget(parent); }
    void aygitSec(int i) override
    {
        // Recorded before the throw, so the tests can see that a failing device was tried as well.
        m_d.secilenler << i;
        if (i == m_d.baslamayanAygit)
            throw std::runtime_error("busy");
    }
    QImage kareAl() const override { return m_d.kare; }
    void durdur() override { ++m_d.durdurmalar; }

  private:
    SahteKameraDurumu& m_d;
};

// Puts the fake camera in for one test and the real one back after it.
struct SahteKameraKur {
    // Replaces the factory behind kameraUretici(), so a TFotoCekF built afterwards gets the fake.
    // The lambda holds the state by reference; the destructor takes it out again before that state
    // goes, provided this object is declared after the state.
    explicit SahteKameraKur(SahteKameraDurumu& d)
    {
        kurs::students::photo::kameraUretici() = [&d] { return std::make_unique<SahteKamera>(d); };
    }
    ~SahteKameraKur()
    {
        kurs::students::photo::kameraUretici() = [] { return kurs::students::photo::qtKamerasi(); };
    }
};

// Joins each device's menu text and its tag, as in "USB Kamera=0", so one list comparison checks
// the names, their order and the index handed to aygitSec.
QStringList menuMetinleri(const TFotoCekF& f)
{
    QStringList m;
    for (const QAction* a : f.Devices->actions())
        m << a->text() + QLatin1Char('=') + a->data().toString();
    return m;
}

} // namespace

TEST(FotoCekFormu, WithNoCameraTheFormListsNoDeviceGrabsNothingAndCannotStore)
{
    platform::ui::testing::testApplication();
    // This test uses the real backend, so its expectations hold only on a machine without a
    // camera; the fake covers the other cases.
    if (!kurs::students::photo::qtKamerasi()->aygitlar().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    TFotoCekF f(QStringLiteral("Dado"));
    EXPECT_EQ(f.Devices->title(), QStringLiteral("Devices"));
    EXPECT_TRUE(f.Devices->actions().isEmpty());
    EXPECT_FALSE(f.BtnAktarKaydet->isEnabled());
    // The click must be harmless with no device: no picture, no stored frame, and storing still
    // disabled.
    f.BtnFotoCek->click();
    EXPECT_TRUE(f.Image1->pixmap().isNull());
    EXPECT_TRUE(f.kare().isNull());
    EXPECT_FALSE(f.BtnAktarKaydet->isEnabled());
}

// Each row is run through a new form: the menu is compared, then the device started on opening,
// then the state of the store button before and after a grab. In the third row device 0 throws
// when it is started, yet the form has to open, list both devices and still grab the frame the
// fake hands out.
TEST(FotoCekFormu, TheMenuListsEveryDeviceTheFirstStartsAndAGrabEnablesStoring)
{
    platform::ui::testing::testApplication();
    const struct {
        QStringList aygitlar;
        int baslamayan;
        bool kareVar;
        QStringList menu;
        bool aktarAcik; // after "Fotoğraf Çek"
    } cases[] = {
        {{}, -1, true, {}, false}, // no device: nothing grabbed
        {{"USB Kamera"}, -1, true, {"USB Kamera=0"}, true},
        {{"Dahili", "USB Kamera"},
         0,
         true,
         {"Dahili=0", "USB Kamera=1"},
         true},                                               // first fails: form still opens
        {{"USB Kamera"}, -1, false, {"USB Kamera=0"}, false}, // no frame arrived yet
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.menu.join(u',').toStdString());
        SahteKameraDurumu d(c.aygitlar, c.baslamayan);
        // In the first row a frame is ready although there is no device, so the expected empty
        // result shows that the form does not grab without one.
        if (c.kareVar)
            d.kare = renkliKare(qRgb(0, 200, 0));
        SahteKameraKur kur(d);
        TFotoCekF f(QStringLiteral("Dado"));
        EXPECT_EQ(menuMetinleri(f), c.menu);
        // Opening the form starts device 0 and no other; with an empty list aygitSec is not called
        // at all.
        EXPECT_EQ(d.secilenler, c.aygitlar.isEmpty() ? QList<int>{} : QList<int>{0});
        EXPECT_FALSE(f.BtnAktarKaydet->isEnabled());
        f.BtnFotoCek->click();
        EXPECT_EQ(f.BtnAktarKaydet->isEnabled(), c.aktarAcik);
        EXPECT_EQ(f.Image1->pixmap().isNull(), !c.aktarAcik);
        // With a second device listed, its menu item must pass on its own index, 1.
        if (c.aygitlar.size() > 1) {
            f.Devices->actions().at(1)->trigger();
            EXPECT_EQ(d.secilenler.last(), 1);
        }
    }
}

TEST(FotoCekFormu, ClosingStopsTheCamera)
{
    platform::ui::testing::testApplication();
    SahteKameraDurumu d({QStringLiteral("USB Kamera")});
    SahteKameraKur kur(d);
    TFotoCekF f(QStringLiteral("Dado"));
    f.show();
    // Counted after show, because the form may already have stopped the camera while opening. The
    // test asks for a further stop, not for an exact number, and checks it while the form still
    // exists, so the destructor cannot be what supplied it.
    const int once = d.durdurmalar;
    f.BtnKapat->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_GT(d.durdurmalar, once);
}

// ------------------------------------------------------------- storing

namespace {

// Gives each test two scratch Firebird databases, one for the people and one for the DOSYA rows
// that hold the photos, with TD_Genel and TD_Dosya connected to them. The tests store through
// these modules and then look at the DOSYA table through dosyada().
class FotoKaydiTest : public ::testing::Test {
  protected:
    // The order matters: application and context first, then the install root and the scripted
    // presenter, then the databases and the modules that connect to them. DOSYA_GEN is moved to
    // 200 so that keys drawn from it cannot meet the ones inserted by hand, which are 100 to 103
    // and 150.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.filePath(QStringLiteral("Dado"))));
        // The previous presenter is kept for TearDown, since the scripted one is a member of the
        // fixture and disappears with it.
        onceki = platform::ui::setDialogPresenter(&sunucu);

        kurs::data::testing::createTestMainDatabase(ana);
        // The connection used to create the tables is let go before the module attaches to the
        // same database.
        ana.db().detach();
        genel = std::make_unique<kurs::data::TD_Genel>();
        baglan(genel->Kurs_DB, ana.params());

        kurs::data::createFileDatabase(dosyaVt.db(), dosyaVt.params());
        dosyaVt.db().detach();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        baglan(dosya->Dosya_DB, dosyaVt.params());

        // Student 1 starts with BLRSKODU 0, while teacher 7 is inserted without that column, so a
        // first capture is tried from both starting points.
        platform::db::testing::runCommitted(
            ana.params(),
            {QStringLiteral(
                 "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, BLRSKODU) VALUES (1, 'Ali', 'Kaya', 0)"),
             QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'Ece', 'Er')"),
             QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (7, 'Nur', 'Su')")});
        // Rows of others and the student's attached file, which a capture leaves alone.
        platform::db::testing::runCommitted(
            dosyaVt.params(),
            {QStringLiteral(
                 "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (100, 'OGRENCI_2', 'a.jpg')"),
             QStringLiteral(
                 "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (101, 'OGRN_1', 'belge.pdf')"),
             QStringLiteral(
                 "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (102, 'OGRETMEN_1', 'b.jpg')"),
             QStringLiteral("SET GENERATOR DOSYA_GEN TO 200")});
    }
    // The modules go first, while the scratch databases they are connected to still exist. The old
    // presenter is then put back before the fixture's own is destroyed, or the global would be
    // left pointing to a dead object.
    void TearDown() override
    {
        dosya.reset();
        genel.reset();
        platform::ui::setDialogPresenter(onceki);
        kurs::data::resetAppContext();
    }
    static void baglan(kurs::data::DatabaseConnection& b, const platform::db::ConnectionParams& p)
    {
        kurs::data::ConnectDatabase(
            b, p.database, true, kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }

    // Goes by the connection parameters and not through the TD_Dosya under test, so the module's
    // own view of its data cannot hide a missing store.
    QVariant dosyada(const QString& sql) { return platform::db::testing::valueSeen(dosyaVt.params(), sql); }
    int satirSayisi(const QString& etiket)
    {
        return dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='%1'").arg(etiket)).toInt();
    }
    // The picture the row holds.
    QImage saklananResim(qint64 kod)
    {
        // FILEDATA is not a bare picture file: blobCoz has to unpack it first. Naming the JPG
        // format makes anything else in the blob come out as a null image.
        const QByteArray blob =
            dosyada(QStringLiteral("SELECT FILEDATA FROM DOSYA WHERE BLKODU=%1").arg(kod)).toByteArray();
        return QImage::fromData(kurs::data::blobCoz(blob), "JPG");
    }
    // One capture through the form with the fake camera showing the colour.
    void cek(QRgb renk)
    {
        // The state, the factory and the form are declared in this order so that they are
        // destroyed in reverse, the form first. The caller must have the owner's card open and its
        // data set on the owner's record before calling.
        SahteKameraDurumu d({QStringLiteral("USB Kamera")});
        d.kare = renkliKare(renk);
        SahteKameraKur kur(d);
        TFotoCekF f(QStringLiteral("Dado"));
        f.BtnFotoCek->click();
        f.BtnAktarKaydet->click();
    }
    QStringList geciciDosyalar() const
    {
        // Hidden entries and folders count too, so a leftover of any kind makes the emptiness
        // checks fail.
        return QDir(kurs::data::TempDizini())
            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir kok;
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::DialogPresenter* onceki = nullptr;
    // Declared before the two modules, so that even without TearDown the modules would be
    // destroyed before the databases they use.
    ScratchDatabase ana{Engine::Embedded, QStringLiteral("KURS")};
    ScratchDatabase dosyaVt{Engine::Embedded, QStringLiteral("DOSYA")};
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
};

// The limits leave room for JPEG loss: pure blue (0, 0, 255) passes and pure red (255, 0, 0)
// fails. For a 64x48 frame the pixel read is (32, 24), far from the edges.
bool maviMi(const QImage& r)
{
    const QRgb p = r.pixel(r.width() / 2, r.height() / 2);
    return qBlue(p) > 180 && qRed(p) < 80 && qGreen(p) < 80;
}

} // namespace

// The same steps run for a student and for a teacher. The fake card lives for one pass of the
// loop, so the student's card is gone when the teacher's turn comes.
TEST_F(FotoKaydiTest, TwoCapturesLeaveOnePhotoRowOfTheOwnerHoldingTheSecondAndTheRowPointsToIt)
{
    const struct {
        const char* kart;
        DataSet kurs::data::TD_Genel::*kisi;
        const char* anahtarAlani;
        qint64 anahtar;
        const char* etiket;
    } cases[] = {
        {"K_OgrenciF", &kurs::data::TD_Genel::Ogrenci_Ds, "BLOGRKODU", 1, "OGRENCI_1"},
        {"K_OgretmenF", &kurs::data::TD_Genel::Ogretmen_Ds, "BLOGRETKODU", 7, "OGRETMEN_7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kart);
        SahteForm kart{QLatin1String(c.kart)};
        // The case names the data set as a pointer to member; get() is needed because unique_ptr
        // has no ->* operator.
        DataSet& kisi = genel.get()->*c.kisi;
        kisi.open();
        ASSERT_TRUE(kisi.locate(QLatin1String(c.anahtarAlani), c.anahtar));

        // Red first, then blue, so the colour of the stored picture tells which of the two
        // captures survived.
        cek(qRgb(255, 0, 0));
        cek(qRgb(0, 0, 255));

        ASSERT_EQ(satirSayisi(QLatin1String(c.etiket)), 1);
        // The key is looked up by the owner's tag, as it comes from the generator and is not known
        // beforehand. It must then match BLRSKODU in the owner's record.
        const qint64 kod =
            dosyada(
                QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='%1'").arg(QLatin1String(c.etiket)))
                .toLongLong();
        EXPECT_TRUE(maviMi(saklananResim(kod)));
        EXPECT_EQ(dosyada(QStringLiteral("SELECT DOSYAADI FROM DOSYA WHERE BLKODU=%1").arg(kod)).toString(),
                  kGeciciFotoAdi);
        // The new key is only entered in the open record. Until the post below it has not been
        // written to the person's row.
        EXPECT_EQ(kisi.state(), DataSetState::Edit); // for the user to save
        EXPECT_EQ(kisi.field(QStringLiteral("BLRSKODU"))->asLargeInt(), kod);
        EXPECT_FALSE(kart.fotografi->pixmap().isNull()); // the card shows the new photo
        kisi.post();
        kisi.close();
        // Everyone else's rows stay.
        EXPECT_EQ(
            dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BLKODU IN (100, 101, 102)")).toInt(), 3);
        // The captures must also have removed their own temporary files, whichever card was open.
        EXPECT_TRUE(geciciDosyalar().isEmpty()) << geciciDosyalar().join(u' ').toStdString();
    }
    // The post is checked in the main database itself: the teacher's stored BLRSKODU has to be the
    // key of the teacher's one row in DOSYA.
    EXPECT_EQ(platform::db::testing::valueSeen(
                  ana.params(), QStringLiteral("SELECT BLRSKODU FROM OGRETMEN WHERE BLOGRETKODU=7"))
                  .toLongLong(),
              dosyada(QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='OGRETMEN_7'")).toLongLong());
}

// Two desks can share a Temp folder, so a capture must neither read nor overwrite nor delete a
// file that happens to have the usual name. The other desk's picture is red and the capture blue,
// which makes a mix-up visible.
TEST_F(FotoKaydiTest, ACaptureUsesAFileOfItsOwnAndLeavesAnotherDesksTemporaryPictureAlone)
{
    SahteForm kart{QStringLiteral("K_OgrenciF")};
    genel->Ogrenci_Ds.open();
    ASSERT_TRUE(genel->Ogrenci_Ds.locate(QStringLiteral("BLOGRKODU"), 1));
    // The fixed name another desk on the same Temp folder is writing meanwhile.
    const QString baskasinin = QDir(kurs::data::TempDizini()).filePath(kGeciciFotoAdi);
    {
        QFile f(baskasinin);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        renkliKare(qRgb(255, 0, 0)).save(&f, "JPG");
    }
    // The file's bytes before the capture, compared whole afterwards; comparing only the colour
    // would miss a rewrite with a similar picture.
    const QByteArray once = [&] {
        QFile f(baskasinin);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    cek(qRgb(0, 0, 255));

    const qint64 kod =
        dosyada(QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toLongLong();
    EXPECT_TRUE(maviMi(saklananResim(kod)));
    QFile f(baskasinin);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), once);
    // The other desk's file is the one entry left, so the capture's own file is gone.
    EXPECT_EQ(geciciDosyalar(), QStringList{kGeciciFotoAdi});
}

// The trigger makes each insert into DOSYA fail, after the old photo's row has been committed. A
// store that removed the old row for good before inserting the new one would lose the photo here.
TEST_F(FotoKaydiTest, AFailedStoreKeepsTheOldPhoto)
{
    platform::db::testing::runCommitted(
        dosyaVt.params(),
        {QStringLiteral(
             "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (150, 'OGRENCI_1', 'eski.jpg')"),
         QStringLiteral("CREATE EXCEPTION DISK_DOLU 'disk dolu'"),
         QStringLiteral(
             "CREATE TRIGGER DOSYA_EKLENEMEZ FOR DOSYA BEFORE INSERT AS BEGIN EXCEPTION DISK_DOLU; END")});
    SahteForm kart{QStringLiteral("K_OgrenciF")};
    genel->Ogrenci_Ds.open();
    ASSERT_TRUE(genel->Ogrenci_Ds.locate(QStringLiteral("BLOGRKODU"), 1));

    EXPECT_ANY_THROW(FotografiAktar(renkliKare(qRgb(0, 0, 255)), *genel, *dosya));

    // The name tells the old row from a new one, and the count excludes a half-finished second
    // row.
    EXPECT_EQ(dosyada(QStringLiteral("SELECT DOSYAADI FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toString(),
              QStringLiteral("eski.jpg"));
    EXPECT_EQ(satirSayisi(QStringLiteral("OGRENCI_1")), 1);
    // The student's record must not be opened for editing when there is no new key to enter.
    EXPECT_NE(genel->Ogrenci_Ds.state(), DataSetState::Edit);
}

// An appended record has no saved key to tie a photo to. The store has to stop with a message and
// a SilentAbort, before anything reaches the DOSYA table or the Temp folder.
TEST_F(FotoKaydiTest, AStudentNotSavedYetIsToldAndNothingIsStored)
{
    SahteForm kart{QStringLiteral("K_OgrenciF")};
    genel->Ogrenci_Ds.open();
    genel->Ogrenci_Ds.append();

    EXPECT_THROW(FotografiAktar(renkliKare(qRgb(0, 0, 255)), *genel, *dosya), platform::db::SilentAbort);

    EXPECT_EQ(sunucu.last().text, kurs::students::photo::kOgrenciKaydiYokMesaji);
    // The one match is student 2's row from SetUp; 'OGRN_1' does not start with this prefix.
    EXPECT_EQ(
        dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU STARTING WITH 'OGRENCI_'")).toInt(),
        1);
    EXPECT_TRUE(geciciDosyalar().isEmpty());
    // Drops the unsaved record, so the data set is not closed in the middle of an insert.
    genel->Ogrenci_Ds.cancel();
}

TEST_F(FotoKaydiTest, WithNeitherCardOpenNothingIsStored)
{
    // An open data set with a current student is not enough: the owner is taken from the open
    // card, and there is none. The three rows are those of SetUp.
    genel->Ogrenci_Ds.open();
    EXPECT_FALSE(FotografiAktar(renkliKare(qRgb(0, 0, 255)), *genel, *dosya).has_value());
    EXPECT_EQ(dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA")).toInt(), 3);
}

// "Resmi kaldır" takes the teacher's row before it deletes: without the edit
// right, or with the row held at another desk, the photo stays.
TEST_F(FotoKaydiTest, RemovingAPhotoTakesTheRowFirstAndDeletesOnlyThen)
{
    // The photo to be removed, added here because SetUp gives teacher 7 none.
    platform::db::testing::runCommitted(
        dosyaVt.params(), {QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI) VALUES (103, 'OGRETMEN_7', 'c.jpg')")});
    SahteForm kart{QStringLiteral("K_OgretmenF")};
    DataSet& ogretmen = genel->Ogretmen_Ds;
    ogretmen.open();
    ASSERT_TRUE(ogretmen.locate(QStringLiteral("BLOGRETKODU"), 7));
    // The owner is worked out once, while the card is open and the data set stands on teacher 7,
    // and serves all three attempts below.
    const std::optional<kurs::students::photo::FotoSahibi> sahip = kurs::students::photo::fotoSahibi(*genel);
    ASSERT_TRUE(sahip);

    // From here on editing asks for the user's rights, and the user named next has been given
    // none.
    kurs::data::kullaniciYetkiKontrolunuKur();
    kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
    EXPECT_ANY_THROW(FotografiKaldir(*sahip, *dosya)) << "no edit right";
    EXPECT_EQ(satirSayisi(QStringLiteral("OGRETMEN_7")), 1);

    // With the right granted, the next refusal can only come from the held row.
    kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("OGRT_KAYIT_DUZENLE")};
    {
        platform::db::Database baska;
        baska.attach(ana.params());
        platform::db::Transaction tr(baska);
        platform::db::Statement tut(tr);
        // The update changes no value, but Firebird keeps the row locked for this transaction
        // until it ends, as if another desk were editing the teacher.
        tut.setSql(QStringLiteral("UPDATE OGRETMEN SET ADI=ADI WHERE BLOGRETKODU=7"));
        tut.execute();
        EXPECT_ANY_THROW(FotografiKaldir(*sahip, *dosya)) << "the row is held at another desk";
        EXPECT_EQ(satirSayisi(QStringLiteral("OGRETMEN_7")), 1);
        // Releases the row, so the last attempt is free to take it.
        tr.rollback();
    }
    // A refused attempt may leave the data set in edit state; the last attempt must start without
    // it.
    if (ogretmen.isEditing())
        ogretmen.cancel();

    // With the right and the row both available, the photo's row goes at once, while BLRSKODU
    // becomes 0 in a record still being edited, left for the user to save. Student 2's photo must
    // stay.
    FotografiKaldir(*sahip, *dosya);
    EXPECT_EQ(satirSayisi(QStringLiteral("OGRETMEN_7")), 0);
    EXPECT_EQ(ogretmen.state(), DataSetState::Edit);
    EXPECT_EQ(ogretmen.field(QStringLiteral("BLRSKODU"))->asLargeInt(), 0);
    EXPECT_EQ(satirSayisi(QStringLiteral("OGRENCI_2")), 1);
}
