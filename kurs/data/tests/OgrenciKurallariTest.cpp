#include <gtest/gtest.h>

#include <functional>

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QScopeGuard>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSetError.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::data::GenelKayitAdSiniri;
using kurs::data::GenelKayitTuru;
using kurs::data::TD_Genel;
using kurs::data::ZorunluAlanBosMu;
using kurs::data::appContext;
using platform::db::DataSet;
using platform::db::FieldType;
using platform::db::SilentAbort;
using platform::db::Statement;
using platform::db::Transaction;
using platform::db::testing::ScratchDatabase;
using platform::ui::ScriptedDialogPresenter;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// Grants everything but the keys it is told to refuse, and remembers what
// the rules asked.
struct KayitliYetkiler : kurs::data::RightsChecker {
    // Keys to refuse. Both questions below consult the list, so a test changes rights in the
    // middle of a run by assigning it.
    QStringList reddedilen;
    // Filled by YetkiKontrol alone, in the order of asking; a question through YetkiVarMi leaves
    // no trace here.
    QList<std::pair<int, QString>> sorulan;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int kind, const QString& key) override
    {
        sorulan.append({kind, key});
        return !reddedilen.contains(key);
    }
};

// A form registered as open under its name, answering the rules as the real
// form would.
using AcikForm = kurs::data::testing::SahteForm;

// The file database with one row for each (tag, stored data) pair, keys
// from 1 on, and the file module connected to it.
struct DosyaVeritabani {
    // Creates the file database, commits the rows, lets go of that attachment and then connects
    // the module on its own. The BAGKODU tag ties a row to its owner: OGRN_1 goes with the files
    // of student 1, OGRENCI_1 with that student's photograph.
    explicit DosyaVeritabani(const QList<std::pair<const char*, QByteArray>>& satirlar)
    {
        kurs::data::createFileDatabase(vt.db(), vt.params());
        {
            Transaction tr(vt.db());
            int kod = 0;
            for (const auto& [bag, veri] : satirlar) {
                Statement q(tr);
                q.setSql(QStringLiteral(
                    "INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI, FILEDATA) VALUES (?, ?, 'a.bmp', ?)"));
                // The keys follow the order of the list, so a test can address its first row as
                // BLKODU 1.
                q.setParam(0, double(++kod));
                q.setParam(1, QLatin1String(bag));
                q.setParam(2, veri);
                q.execute();
            }
            tr.commit();
        }
        vt.db().detach();
        const platform::db::ConnectionParams p = vt.params();
        kurs::data::ConnectDatabase(modul.Dosya_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    // Declared before the module, so the module and its connection are destroyed first and the
    // scratch database after them.
    ScratchDatabase vt{platform::db::testing::Engine::Embedded, QStringLiteral("DOSYA")};
    kurs::data::TD_Dosya modul;
};

// A stored picture of the size, as the file rows hold it.
QByteArray saklananResim(int genislik, int yukseklik)
{
    QImage resim(genislik, yukseklik, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before it is saved.
    resim.fill(Qt::blue);
    QByteArray bmp;
    QBuffer tampon(&bmp);
    tampon.open(QIODevice::WriteOnly);
    resim.save(&tampon, "BMP");
    // The bytes must go through the encoding the file rows use, or the code that reads the
    // photograph would not get the bitmap back.
    return kurs::data::blobKodla(bmp);
}

// Gives each test an empty main database, a connected data module, the user "ahmet" and all rights
// granted.
class OgrenciKurallari : public ::testing::Test {
  protected:
    // The order matters. The application context is cleared before the user name is set, the
    // rights checker is in place before the module does any work, and the database exists before
    // the module connects to it.
    void SetUp() override
    {
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        // The checker is global and this one is a member of the fixture, so the one before it is
        // kept and put back in TearDown; otherwise a pointer to a destroyed object would stay
        // behind.
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void TearDown() override
    {
        // The module goes first, while the rights checker and the presenter its rules may use are
        // still there.
        modul.reset();
        kurs::data::setRightsChecker(onceki);
        // The look-up kind is global too; left set, it would carry over into the next test.
        GenelKayitTuru.clear();
    }

    // Writes and commits through a connection other than the module's. An open data set does not
    // show such changes until it is reopened, which several tests do after calling it.
    void calistir(const QStringList& statements)
    {
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // Reads through another connection, so a change the module has not committed does not show.
    QVariant deger(const QString& sql)
    {
        return platform::db::testing::valueSeen(scratch.params(), sql);
    }

    // A null value counts as 0.
    int sayi(const QString& sql) { return deger(sql).toInt(); }

    // Posts the row; true when it was written, false when a rule stopped it
    // (the row is then dropped).
    static bool kaydet(DataSet& ds)
    {
        // A rule refuses by throwing SilentAbort after telling the user, and must leave the row in
        // editing so that the typing is not lost. Any other exception is passed on and fails the
        // test.
        try {
            ds.post();
            return true;
        } catch (const SilentAbort&) {
            EXPECT_TRUE(ds.isEditing());
            ds.cancel();
            return false;
        }
    }

    // A new student with the values ("COLUMN", value pairs).
    bool yeniOgrenci(const QList<std::pair<const char*, QVariant>>& degerler)
    {
        // Appends and posts as the card would, so both the defaults for a new row and the checks
        // before saving run. The values are set in the order given, after the defaults.
        DataSet& ds = modul->Ogrenci_Ds;
        if (!ds.isActive())
            ds.open();
        ds.append();
        for (const auto& [alan, v] : degerler)
            ds.setFieldValue(QLatin1String(alan), v);
        return kaydet(ds);
    }

    // The texts of the message dialogs since the last clear, in the order shown. Comparing the
    // whole list also catches a message too many.
    QStringList mesajlar() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Message))
            out << s.text;
        return out;
    }

    // Members are destroyed in reverse order: the module goes before the presenter and the rights
    // checker, and the scratch database last.
    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    ScriptedDialogPresenter presenter;
    // Makes the presenter above the one that answers dialogs for as long as the test lives.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    KayitliYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<TD_Genel> modul;
};

// ------------------------------------------------------------ before post

TEST_F(OgrenciKurallari, PostChecksStopAtTheFirstFailingStepInOrder)
{
    // The settings name ADI and DOGUMTARIHI as mandatory, with a comma on both sides of each name.
    // Automatic numbering is off, so no number is drawn during these saves.
    calistir({U(
        "INSERT INTO AYAR (BLAYARKODU, CROTONO, OGRENCI_ZORUNLUALAN) VALUES (1, '0', ',ADI,DOGUMTARIHI,')")});
    modul->Ayar_Ds.open();
    // The candidates are written as column, label and type. BABAADI is a candidate but is not in
    // the settings, so a student without it can still be saved, as the later cases show.
    modul->OgranciZorunluAlan = {U("ADI=Adı=Metin"), U("DOGUMTARIHI=Doğum Tarihi=Tarih"),
                                 U("BABAADI=Baba Adı=Metin")};
    // Comes after the settings row is opened and the candidates are set, as it combines the two.
    modul->ZorunluAlanYukle();
    const QString uzunluk = U("Öğrencinin TC Kimlik numarası yanlış girilmiş.\r\nTC Kimlik numarası 11 rakam "
                              "olmak zorundadır.");
    const QString gecersiz =
        U("Girilen TC Kimlik numarası doğru değildir.\r\n(Bu kontrol internet üzerinden yapılmamıştır.)");
    const QDate dogum(2001, 5, 4);
    // The order under test is length of the identity number, name, surname, mandatory fields, then
    // check digits. The first case fails several of them and must still give one message. A
    // surname of one blank counts as missing, and so does the date 1899-12-30. Failed check digits
    // only warn: the first ten digits of 10000000146 add up to its last digit 6, which 10000000147
    // breaks, yet that student is saved.
    const struct {
        const char* kimlik;
        const char* adi;
        const char* soyadi;
        QDate dogumTarihi;
        bool excelAcik;
        QStringList beklenenMesajlar;
        bool kaydedilir;
    } cases[] = {
        {"1234567890", "", "", {}, false, {uzunluk}, false},
        {"10000000146", "", "", {}, false, {U("Öğrencinin adını girmediniz.")}, false},
        {"", "ALİ", " ", {}, false, {U("Öğrencinin soyadını girmediniz.")}, false},
        {"", "ALİ", "VELİ", {}, false, {U("Öğrenci bilgileri eksik :\r\rDoğum Tarihi")}, false},
        {"",
         "ALİ",
         "VELİ",
         QDate(1899, 12, 30),
         false,
         {U("Öğrenci bilgileri eksik :\r\rDoğum Tarihi")},
         false},
        {"10000000147", "ALİ", "VELİ", dogum, false, {gecersiz}, true},
        {"", "ALİ", "VELİ", dogum, false, {}, true},
        // The spreadsheet import skips the checks.
        {"123", "", "", {}, true, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kimlik + std::string(" ") + c.adi + " " + c.soyadi);
        presenter.clear();
        // The import form is open for its own case only; leaving the round destroys it, so the
        // other cases run with the checks on.
        std::optional<AcikForm> excel;
        if (c.excelAcik)
            excel.emplace(QStringLiteral("K_ExcelAktarF"));
        // A missing date is passed as a null value, which the mandatory check has to recognise as
        // well as the 1899 date.
        const bool kaydedildi =
            yeniOgrenci({{"VATRAPONO", U(c.kimlik)},
                         {"ADI", U(c.adi)},
                         {"SOYADI", U(c.soyadi)},
                         {"DOGUMTARIHI", c.dogumTarihi.isValid() ? QVariant(c.dogumTarihi) : QVariant()}});
        EXPECT_EQ(kaydedildi, c.kaydedilir);
        EXPECT_EQ(mesajlar(), c.beklenenMesajlar);
    }
}

TEST_F(OgrenciKurallari, MandatoryFieldsAreEmptyByTheirType)
{
    // A table in memory suffices, because the rule takes the record and the field description as
    // two data sets and reads their current rows.
    platform::db::MemoryTable ogrenci;
    ogrenci.addField(QStringLiteral("METIN"), FieldType::String, 20);
    ogrenci.addField(QStringLiteral("TAM"), FieldType::Integer);
    ogrenci.addField(QStringLiteral("ONDALIK"), FieldType::Float);
    ogrenci.open();
    ogrenci.append();
    ogrenci.setFieldValue(QStringLiteral("METIN"), QStringLiteral("  "));
    ogrenci.setFieldValue(QStringLiteral("TAM"), 0);
    // A half would become 0 if it were read as a whole number, so it shows that decimals are
    // compared as such.
    ogrenci.setFieldValue(QStringLiteral("ONDALIK"), 0.5);
    ogrenci.post();
    platform::db::MemoryTable& zorunlu = modul->MZorunluAlan;
    zorunlu.open();
    // Text of blanks and a zero are empty, under the whole-number as well as the decimal type. An
    // unknown type and a column the record lacks count as filled, so a wrong setting does not
    // block saving.
    const struct {
        const char* alan;
        const char* tip;
        bool bos;
    } cases[] = {{"METIN", "Metin", true},     {"TAM", "TamSayi", true},  {"ONDALIK", "OndalikSayi", false},
                 {"TAM", "OndalikSayi", true}, {"METIN", "Baska", false}, {"YOK", "Metin", false}};
    for (const auto& c : cases) {
        // The row just posted stays current, and it is the one the rule reads.
        zorunlu.append();
        zorunlu.setFieldValue(QStringLiteral("FIELD_ADI"), QLatin1String(c.alan));
        zorunlu.setFieldValue(QStringLiteral("FIELD_TIPI"), QLatin1String(c.tip));
        zorunlu.post();
        EXPECT_EQ(ZorunluAlanBosMu(ogrenci, zorunlu), c.bos) << c.alan << " " << c.tip;
    }
}

TEST_F(OgrenciKurallari, NewStudentsAreNumberedFromTheGeneratorAndTheSettings)
{
    // The generator holds the last number drawn and the settings row shows the next one. From 41
    // the draw gives 42, padded to CR00042, and CRNO becomes 43. Padding lengthens but does not
    // cut: 1234567 keeps its seven digits under a six-digit setting. With no padding, prefix A and
    // suffix -B, the draw after 7 is A8-B. A number typed by hand, or numbering switched off,
    // leaves the counter at 1.
    const struct {
        const char* otomatik;
        const char* basEk;
        const char* sonEk;
        const char* basamak;
        int uretec;
        const char* elle;
        const char* numara;
        int crno; // the settings row starts at 1
    } cases[] = {
        {"1", "CR", "", "5 Basamağa tamamla", 41, "", "CR00042", 43},
        {"1", "CR", "", "6 Basamağa tamamla", 1234566, "", "CR1234567", 1234568},
        {"1", "A", "-B", "0 Sıfır ekleme", 7, "", "A8-B", 9},
        {"1", "CR", "", "5 Basamağa tamamla", 41, "EL-1", "EL-1", 1},
        {"0", "CR", "", "5 Basamağa tamamla", 41, "", "", 1},
    };
    calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU) VALUES (1)")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numara);
        // Sets the counter back to 1 and the generator to its start for each case, so the expected
        // numbers do not depend on the case before.
        calistir({U("UPDATE AYAR SET CROTONO='%1', CRBASEK='%2', CRSONEK='%3', CRBASSAYI='%4', CRNO=1")
                      .arg(QLatin1String(c.otomatik), QLatin1String(c.basEk), QLatin1String(c.sonEk),
                           U(c.basamak)),
                  QStringLiteral("SET GENERATOR OGRENCINO_GEN TO %1").arg(c.uretec)});
        // The module holds the settings row it read earlier; without reopening, the save would use
        // the settings of the previous case.
        modul->Ayar_Ds.close();
        modul->Ayar_Ds.open();
        ASSERT_TRUE(
            yeniOgrenci({{"ADI", U("ALİ")}, {"SOYADI", U("VELİ")}, {"NUMARA", QLatin1String(c.elle)}}));
        const QString anahtar = modul->Ogrenci_Ds.fieldValue(QStringLiteral("BLOGRKODU")).toString();
        // The saved number is read by the student's key and not by the number itself, so the cases
        // that expect none are checked too.
        EXPECT_EQ(deger(QStringLiteral("SELECT NUMARA FROM OGRENCI WHERE BLOGRKODU=") + anahtar).toString(),
                  U(c.numara));
        EXPECT_EQ(sayi(QStringLiteral("SELECT CRNO FROM AYAR")), c.crno);
    }
}

// A drawn number another student holds (the number was lowered under it)
// is told and drawn again; the save that follows stores the new number.
TEST_F(OgrenciKurallari, ADrawnNumberAnotherStudentHoldsIsDrawnAgain)
{
    // The generator at 41 makes the next draw 42, the number the existing student holds. The key
    // generator starts at 10 so that the new student's key does not meet key 1.
    calistir({U("INSERT INTO AYAR (BLAYARKODU, CROTONO, CRBASEK, CRBASSAYI) VALUES (1, '1', 'CR', '5 Basamağa tamamla')"),
              U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, NUMARA) VALUES (1, 'AYŞE', 'KAYA', 'CR00042')"),
              QStringLiteral("SET GENERATOR OGRENCINO_GEN TO 41"), QStringLiteral("SET GENERATOR OGRENCI_GEN TO 10")});
    modul->Ayar_Ds.open();
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    ds.append();
    ds.setFieldValue(QStringLiteral("ADI"), U("ALİ"));
    ds.setFieldValue(QStringLiteral("SOYADI"), U("VELİ"));
    // Posted directly and not through kaydet, which would cancel the row; the test needs it to
    // stay in insertion for the second save.
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{U("\"CR00042\" öğrenci numarası başka bir kayıtta kullanılıyor.\r\n"
                                        "Yeni numara verildi: \"CR00043\". Lütfen kaydı yeniden onaylayınız.")});
    ASSERT_EQ(ds.state(), platform::db::DataSetState::Insert);
    // The second save must go through with the number already given in the message, CR00043,
    // without drawing another.
    ds.post();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE NUMARA = 'CR00043'")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE NUMARA = 'CR00042'")), 1);
}

TEST_F(OgrenciKurallari, AnotherStudentsNumberOrIdAsksAndNoStopsThePost)
{
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, BOLUMU, KURSTURU, VATRAPONO, NUMARA) "
                "VALUES (1, 'AYŞE', 'KAYA', '9-A', 'SAYISAL', 'YKS', '10000000146', 'CR00007')"),
              QStringLiteral("SET GENERATOR OGRENCI_GEN TO 10")});
    // The student itself is no duplicate.
    DataSet& ds = modul->Ogrenci_Ds;
    // Saving a student under its own number and identity must not find that same row as a
    // duplicate.
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRKODU"), 1));
    ds.edit();
    ds.setFieldValue(QStringLiteral("EVTEL"), QStringLiteral("212"));
    EXPECT_TRUE(kaydet(ds));
    EXPECT_TRUE(mesajlar().isEmpty());
    // The part of the question that describes the student already holding the identity number; the
    // cases put the line with the number in front of it.
    const QString digeri =
        U("Adı Soyadı\t : AYŞE KAYA\r\nSınıfı\t\t : 9-A\r\nBölümü\t\t : SAYISAL\r\n"
          "Dado Türü\t\t : YKS\r\n\r\nÖğrencisine kaydedilmiş\r\nDevam Etmek İstiyormusunuz ?\r\n");
    // A duplicate identity number is a question, and the answer decides. A duplicate student
    // number is a plain refusal. It is compared without its surrounding blanks and without regard
    // to case, so " cr00007 " meets CR00007, and the message shows it trimmed.
    const struct {
        const char* kimlik;
        const char* numara;
        int cevap;
        QString soru;
        bool kaydedilir;
    } cases[] = {
        {"10000000146", "", platform::ui::mrNo,
         U("\"10000000146\" T.C. Kimlik No Daha önce\r\n\r\n") + digeri, false},
        {"10000000146", "", platform::ui::mrYes,
         U("\"10000000146\" T.C. Kimlik No Daha önce\r\n\r\n") + digeri, true},
        // A student number is one student's: refused, not asked about.
        {"", " cr00007 ", platform::ui::mrNo,
         U("\"cr00007\" öğrenci numarası başka bir kayıtta kullanılıyor.\r\nLütfen başka bir numara giriniz."),
         false},
        {"", "CR00008", platform::ui::mrNo, QString(), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numara);
        presenter.clear();
        // Given for every case, also where no dialog is expected; the number of dialogs checked
        // below shows whether one came.
        presenter.answerMessage(c.cevap);
        EXPECT_EQ(yeniOgrenci({{"ADI", U("ALİ")},
                               {"SOYADI", U("VELİ")},
                               {"VATRAPONO", QLatin1String(c.kimlik)},
                               {"NUMARA", QLatin1String(c.numara)}}),
                  c.kaydedilir);
        const auto sorular = presenter.shown(Kind::Message);
        ASSERT_EQ(sorular.size(), c.soru.isEmpty() ? 0 : 1);
        if (!c.soru.isEmpty()) {
            EXPECT_EQ(sorular[0].text, c.soru);
            if (c.soru.contains(U("Devam Etmek"))) {
                // Enter pressed without reading must not save a duplicate, so No has to be the
                // default button.
                EXPECT_EQ(sorular[0].defaultButton, platform::ui::mrNo);
            }
        }
    }
}

TEST_F(OgrenciKurallari, AStudentMarkedDeletedOnTheCardMustHaveNoBalance)
{
    // The student has 100 of kind '1' against 60 of kind '0', so 40 is still open. A fourth
    // movement, added case by case, settles that amount more or less exactly.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                             "VALUES (1, 1, 'KURSIYER', '1', 100)"),
              QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                             "VALUES (2, 1, 'KURSIYER', '0', 60)"),
              // Another card kind's movement of the same key is not the student's.
              QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                             "VALUES (3, 1, 'CARI', '1', 5)")});
    // The fake card is open with its deleted mark set, and the row gets KAYDISILINDI below, so
    // form and record agree as on the real card.
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    kart.kaydiSilindi = true;
    // The balance is compared at the money decimals.
    const int ondalik = kurs::data::ParaOndalik();
    kurs::data::OndalikBicimAyarla(2);
    // The number of money decimals is global. The guard puts the old value back even if an
    // assertion leaves the test early.
    const auto geri = qScopeGuard([ondalik] { kurs::data::OndalikBicimAyarla(ondalik); });
    // At two decimals, 39.99 leaves 0.01 and 40.01 leaves -0.01, and both are refused: an overpaid
    // student has a balance too. 39.996 leaves 0.004, which rounds to zero, and 40 plus 1e-12
    // differs only by the noise of floating-point sums, so both pass.
    const struct {
        double alacak;
        bool kaydedilir;
    } cases[] = {{39.99, false}, {40.01, false}, {40, true}, {40 + 1e-12, true}, {39.996, true}};
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    for (const auto& c : cases) {
        presenter.clear();
        // Seventeen digits carry a double through text unchanged; with the usual six, the cases
        // 39.996 and 40 plus 1e-12 would lose the part they test.
        calistir({QStringLiteral("DELETE FROM ODEME WHERE BLODEMEKODU=4"),
                  QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                                 "VALUES (4, 1, 'KURSIYER', '0', %1)")
                      .arg(QString::number(c.alacak, 'g', 17))});
        ds.edit();
        ds.setFieldValue(QStringLiteral("KAYDISILINDI"), QStringLiteral("1"));
        EXPECT_EQ(kaydet(ds), c.kaydedilir) << c.alacak;
        EXPECT_EQ(mesajlar(), c.kaydedilir
                                  ? QStringList()
                                  : QStringList{U(" Kaydı silindi yapmak istediğiniz öğrencinin bakiyesi "
                                                  "mevcut!\r\nlütfen ödemelerini kontrol ediniz...")});
    }
}

TEST_F(OgrenciKurallari, ANewStudentTakesTheDefaults)
{
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    ds.append();
    // The underscore is the mark the list shows as "Yok", so a new student starts with none of the
    // ten documents handed in.
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(ds.fieldValue(QStringLiteral("EVRAK%1").arg(i)).toString(), QStringLiteral("_"));
    for (const char* alan :
         {"EVRAKKONTROL", "KAYDISILINDI", "ISLEMLERIBITTI", "CALISIYOR", "SERTIFIKA_HAK", "SERTIFIKA_ALDI"})
        EXPECT_EQ(ds.fieldValue(QLatin1String(alan)).toString(), QStringLiteral("0")) << alan;
    EXPECT_EQ(ds.fieldValue(QStringLiteral("CINSIYET")).toString(), QStringLiteral("Erkek"));
    EXPECT_EQ(ds.fieldValue(QStringLiteral("MEDENIHAL")).toString(), QStringLiteral("Bekar"));
    EXPECT_EQ(ds.fieldValue(QStringLiteral("KAYITTARIHI")).toDate(), QDate::currentDate());
    // Taken from the logged-in user in the application context, which the fixture sets.
    EXPECT_EQ(ds.fieldValue(QStringLiteral("KAYDEDEN")).toString(), QStringLiteral("ahmet"));
    ds.cancel();
}

// ------------------------------------------------------------ details

TEST_F(OgrenciKurallari, DetailsFollowTheStudentAndShowOnlyOwnMovementsWithoutTheRight)
{
    // Student 1 has three movements as a student: one recorded by "Ahmet", one recorded by another
    // user but edited by "ahmet", and one that is wholly another user's. The fourth has the same
    // key under another card kind and must not be counted. Student 2 has one movement, two
    // interviews and an invoice, so that moving on changes the counts.
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
         QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'C', 'D')"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN) VALUES (1, 1, 'KURSIYER', "
           "'Ahmet')"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN, DUZENLEYEN) "
           "VALUES (2, 1, 'KURSIYER', 'VELİ', 'ahmet')"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN) VALUES (3, 1, 'KURSIYER', "
           "'VELİ')"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN) VALUES (4, 1, 'CARI', 'ahmet')"),
         U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN) VALUES (5, 2, 'KURSIYER', "
           "'ahmet')"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (2, 2)"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (3, 2)"),
         QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU) VALUES (1, 2)"),
         QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (1, 1)")});
    // Without the right to see all users' work, student 1 shows 2 movements: the recorded one,
    // matched in spite of its capital letter, and the edited one. With the right there are 3. The
    // other details are the same in both cases, since the restriction applies to movements.
    const struct {
        bool tumKullanicilar;
        int odeme, gorusme, fatura, ders; // of student 1, then of student 2
        int odeme2, gorusme2, fatura2, ders2;
    } cases[] = {{false, 2, 1, 0, 1, 1, 2, 1, 0}, {true, 3, 1, 0, 1, 1, 2, 1, 0}};
    DataSet& ds = modul->Ogrenci_Ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tumKullanicilar);
        yetkiler.reddedilen =
            c.tumKullanicilar ? QStringList() : QStringList{QStringLiteral("TUMKULLANICIGORME")};
        // The details are loaded as the student is shown, so the changed right takes effect only
        // after reopening.
        ds.close();
        ds.open();
        EXPECT_EQ(modul->Odeme_Ds.recordCount(), c.odeme);
        EXPECT_EQ(modul->OgrenciGorusme_Ds.recordCount(), c.gorusme);
        EXPECT_EQ(modul->Fatura_Ds.recordCount(), c.fatura);
        EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), c.ders);
        ds.next();
        EXPECT_EQ(modul->Odeme_Ds.recordCount(), c.odeme2);
        EXPECT_EQ(modul->OgrenciGorusme_Ds.recordCount(), c.gorusme2);
        EXPECT_EQ(modul->Fatura_Ds.recordCount(), c.fatura2);
        EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), c.ders2);
    }
    // A new student has no rows yet, and the details of the one shown before must not stay visible
    // on its card.
    ds.append();
    for (DataSet* detay :
         {&modul->Odeme_Ds, &modul->Fatura_Ds, &modul->OgrenciDers_Ds, &modul->OgrenciGorusme_Ds})
        EXPECT_FALSE(detay->isActive()) << detay->objectName().toStdString();
    ds.cancel();
}

TEST_F(OgrenciKurallari, AnEnrolmentOrInterviewBeingTypedIsAskedAboutBeforeTheDetailsReload)
{
    // One row in each of the two details, both with the text "eski", so that a saved "yeni" is
    // easy to tell from an unsaved one.
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
         QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSLIK) VALUES (1, 1, 'eski')"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU, ACIKLAMA) VALUES (1, 1, 'eski')")});
    const QString soru = U("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?");
    // Yes saves the typed text, No drops it, and Cancel leaves the detail row open with its text
    // and nothing saved. The cases mix the student's save and cancel because either one reloads
    // the details and so must ask first.
    const struct {
        // A pointer to member, so a case can name a data set before the fixture's module is at
        // hand; it is resolved against the module in the loop.
        DataSet TD_Genel::*detay;
        const char* tablo;
        const char* alan;
        bool ogrenciKaydedilir; // the student's post, otherwise its cancel, reloads the details
        int cevap;
        const char* kayitli;
        bool yazilirKalir;
    } cases[] = {
        {&TD_Genel::OgrenciDers_Ds, "OGRENCIDERS", "DERSLIK", true, platform::ui::mrYes, "yeni", false},
        {&TD_Genel::OgrenciDers_Ds, "OGRENCIDERS", "DERSLIK", false, platform::ui::mrNo, "eski", false},
        {&TD_Genel::OgrenciDers_Ds, "OGRENCIDERS", "DERSLIK", true, platform::ui::mrCancel, "eski", true},
        {&TD_Genel::OgrenciGorusme_Ds, "OGRENCIGORUSME", "ACIKLAMA", false, platform::ui::mrYes, "yeni",
         false},
        {&TD_Genel::OgrenciGorusme_Ds, "OGRENCIGORUSME", "ACIKLAMA", true, platform::ui::mrNo, "eski", false},
        {&TD_Genel::OgrenciGorusme_Ds, "OGRENCIGORUSME", "ACIKLAMA", false, platform::ui::mrCancel, "eski",
         true},
    };
    DataSet& ogrenci = modul->Ogrenci_Ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tablo) + " " + std::to_string(c.cevap));
        // Undoes what a Yes saved in an earlier case; the reopening that follows brings the value
        // into the module.
        calistir(
            {QStringLiteral("UPDATE %1 SET %2='eski'").arg(QLatin1String(c.tablo), QLatin1String(c.alan))});
        ogrenci.close();
        ogrenci.open();
        DataSet& detay = (*modul).*c.detay;
        ASSERT_EQ(detay.recordCount(), 1);
        // Both records are in editing at once: the detail with unsaved typing, and the student
        // whose save or cancel sets off the reload.
        detay.edit();
        detay.setFieldValue(QLatin1String(c.alan), QStringLiteral("yeni"));
        ogrenci.edit();
        presenter.clear();
        presenter.answerMessage(c.cevap);
        if (c.ogrenciKaydedilir)
            ogrenci.post();
        else
            ogrenci.cancel();
        // One question exactly: neither silence nor a second question for the same row.
        EXPECT_EQ(mesajlar(), QStringList{soru});
        EXPECT_EQ(
            deger(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.alan), QLatin1String(c.tablo)))
                .toString(),
            QLatin1String(c.kayitli));
        ASSERT_EQ(detay.isEditing(), c.yazilirKalir);
        if (c.yazilirKalir) {
            EXPECT_EQ(detay.fieldValue(QLatin1String(c.alan)).toString(), QStringLiteral("yeni"));
            // Ends the editing that Cancel kept, or the next case would be asked about it when the
            // student is closed.
            detay.cancel();
        }
    }
}

// The attached file's row typed on the card's "Dosyalar" page is asked about
// as the enrolments and interviews are, before the student's details reload.
TEST_F(OgrenciKurallari, AFileRowBeingTypedIsAskedAboutBeforeTheDetailsReload)
{
    // Changing a student's files needs a right of its own, listed in the application context and
    // not asked of the fixture's checker.
    appContext().KullaniciYetkileri << QStringLiteral("OGRN_DOSYA_DUZENLE");
    DosyaVeritabani dosya({{"OGRN_1", QByteArray()}});
    const auto kayitliAciklama = [&dosya] {
        platform::db::Database db;
        db.attach(dosya.vt.params());
        Transaction tr(db, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(QStringLiteral("SELECT COALESCE(ACIKLAMA, '') FROM DOSYA WHERE BLKODU=1"));
        q.execute();
        return q.fetch() ? q.value(0).toString() : QStringLiteral("<none>");
    };
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    const struct {
        int cevap;
        const char* kayitli;
        bool yazilirKalir;
    } cases[] = {
        {platform::ui::mrYes, "yeni", false},
        {platform::ui::mrNo, "", false},
        {platform::ui::mrCancel, "", true},
    };
    DataSet& ogrenci = modul->Ogrenci_Ds;
    DataSet& satir = dosya.modul.Dosya_Ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cevap);
        // Reopening the student reloads its files, which gives each case a row that is not being
        // edited.
        ogrenci.close();
        ogrenci.open();
        ASSERT_EQ(satir.recordCount(), 1);
        satir.edit();
        satir.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("yeni"));
        ogrenci.edit();
        presenter.clear();
        presenter.answerMessage(c.cevap);
        ogrenci.cancel();
        EXPECT_EQ(mesajlar(), QStringList{U("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?")});
        EXPECT_EQ(kayitliAciklama(), QLatin1String(c.kayitli));
        ASSERT_EQ(satir.isEditing(), c.yazilirKalir);
        if (c.yazilirKalir) {
            EXPECT_EQ(satir.fieldValue(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("yeni"));
            satir.cancel();
        }
        // Yes leaves "yeni" in the database, while the next case expects an empty description to
        // prove that nothing was saved.
        if (c.cevap == platform::ui::mrYes) { // back to no description for the next case
            satir.edit();
            satir.field(QStringLiteral("ACIKLAMA"))->clear();
            satir.post();
        }
    }
}

TEST_F(OgrenciKurallari, ANewStudentsCardShowsNoFileOrPhotographOfTheStudentBefore)
{
    // Two files and one photograph for student 1. The stored data may be empty, as the row counts
    // are what is checked.
    DosyaVeritabani dosya({{"OGRN_1", {}}, {"OGRN_1", {}}, {"OGRENCI_1", {}}});
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    auto* onizleme = kart.onizleme;
    auto* foto = kart.fotografi;
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    ASSERT_EQ(dosya.modul.Dosya_Ds.recordCount(), 2);
    ASSERT_EQ(dosya.modul.Dosya2_Ds.recordCount(), 1);
    // Texts in place of the pictures, so it can be seen whether the card cleared its preview and
    // photograph.
    onizleme->setText(QStringLiteral("eski dosya"));
    foto->setText(QStringLiteral("eski foto"));

    ds.append();
    EXPECT_EQ(dosya.modul.Dosya_Ds.recordCount(), 0);
    EXPECT_EQ(dosya.modul.Dosya2_Ds.recordCount(), 0);
    EXPECT_TRUE(onizleme->text().isEmpty());
    EXPECT_TRUE(foto->text().isEmpty());
    // After the cancel the card is back on student 1, and that student's files and photograph rows
    // must be loaded again.
    ds.cancel();
    EXPECT_EQ(dosya.modul.Dosya_Ds.recordCount(), 2);
    EXPECT_EQ(dosya.modul.Dosya2_Ds.recordCount(), 1);
}

TEST_F(OgrenciKurallari, TheListsPhotographIsMadeInTheReportsPictureSizeOnceAPrintGaveIt)
{
    // The stored picture is 40 by 30, unlike any size asked for, so a match below can only come
    // from scaling.
    DosyaVeritabani dosya({{"OGRENCI_1", saklananResim(40, 30)}});
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, BLRSKODU) VALUES (1, 'A', 'B', 1)")});
    AcikForm liste(QStringLiteral("F_OgrenciF"));
    // The picture comes out in exactly the size given, whatever its own proportions. A size of 0
    // by 0 must produce no photograph row at all, instead of an empty picture.
    const struct {
        QSize verilen;  // the list's picture, or the report's once a print gave it
        QSize beklenen; // invalid: no photograph row
    } cases[] = {
        {{96, 120}, {96, 120}}, {{210, 280}, {210, 280}}, {{0, 0}, {}}, // the report has no picture
    };
    DataSet& ds = modul->OgrenciAra2_Ds;
    ds.setSql(QStringLiteral("select * from OGRENCI"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.verilen.width());
        liste.listeFotografBoyutu = c.verilen;
        // The photograph is made while the list loads its row, so the new size needs a reopening.
        ds.close();
        ds.open();
        auto& rx = modul->Rx_OgrAraRes;
        // A default QSize is -1 by -1 and invalid, whereas 0 by 0 counts as valid; that is why the
        // expected size and not the given one marks the case without a photograph.
        if (!c.beklenen.isValid()) {
            EXPECT_TRUE(rx.isEmpty());
            continue;
        }
        ASSERT_EQ(rx.recordCount(), 1);
        EXPECT_EQ(QImage::fromData(rx.fieldValue(QStringLiteral("RESIM")).toByteArray()).size(), c.beklenen);
    }
}

TEST_F(OgrenciKurallari, TheCardsLessonFiltersFoldTurkishLettersOnBothSides)
{
    // Four lessons of one student that differ in letter case and in the dotted and dotless i,
    // which are different letters in Turkish: the capital of i is İ, and that of ı is I.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, GRUPADI, DERSADI) "
                "VALUES (1, 1, 'kış', 'bilgi', 'şiir')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, GRUPADI, DERSADI) "
                "VALUES (2, 1, 'KIŞ', 'BİLGİ', 'resim')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, GRUPADI, DERSADI) "
                "VALUES (3, 1, 'yaz', 'bilgi', 'şiir')"),
              // The client leaves â as it is; the server's plain UPPER would not.
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, GRUPADI, DERSADI) "
                "VALUES (4, 1, 'yaz', 'kâtip', 'resim')")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    modul->Ogrenci_Ds.open();
    const struct {
        const char *sinif, *grup, *ders;
        int satir;
    } cases[] = {
        {"Kış", "", "", 2},          {"", "bilgi", "", 3}, {"", "", "ŞİİR", 2},
        {"kış", "Bilgi", "şİir", 1}, {"", "ı", "", 0},     {"", "Kâtip", "", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.sinif) + "/" + c.grup + "/" + c.ders);
        kart.suzgec = {U(c.sinif), U(c.grup), U(c.ders)};
        // Runs the handler that loads the details directly, which applies the new filter without
        // leaving the student.
        kurs::data::Ogrenci_DsAfterScroll(*modul);
        EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), c.satir);
    }
}

TEST_F(OgrenciKurallari, DeletingAStudentDeletesAllItsDependentRowsOnlyWhenConfirmed)
{
    // Each student gets two rows in each of six dependent tables. The keys are ten times the
    // student plus 0 or 1, so 10 and 11 belong to student 1 and 20 and 21 to student 2.
    QStringList satirlar;
    for (int ogr : {1, 2}) {
        satirlar
            << QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (%1, 'A', 'B')").arg(ogr);
        for (int i = 0; i < 2; ++i) {
            const int k = ogr * 10 + i;
            // One movement of each student was written by another user.
            satirlar << U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, KAYDEDEN) VALUES (%1, %2, "
                          "'KURSIYER', '%3')")
                            .arg(k)
                            .arg(ogr)
                            .arg(i == 0 ? QStringLiteral("ahmet") : U("VELİ"))
                     << QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU) VALUES (%1, %2)")
                            .arg(k)
                            .arg(ogr)
                     << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU) VALUES "
                                       "(%1, %2, 'S%3')")
                            .arg(k)
                            .arg(ogr)
                            .arg(i)
                     << QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (%1, %2)")
                            .arg(k)
                            .arg(ogr)
                     << QStringLiteral(
                            "INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLCRKODU) VALUES (%1, %1, %2)")
                            .arg(k)
                            .arg(ogr)
                     << QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRDERSKODU, BLOGRKODU) "
                                       "VALUES (%1, %1, %2)")
                            .arg(k)
                            .arg(ogr);
        }
    }
    calistir(satirlar);
    // Without this right the card shows only the user's own movements. The delete must still take
    // the other user's, or they would be left without a student.
    yetkiler.reddedilen = {QStringLiteral("TUMKULLANICIGORME")};
    // The card filters its lessons by class; the delete takes them all.
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    kart.suzgec.sinif = QStringLiteral("S0");

    // Adds up the student's rows in seven tables: two in each of the six dependent ones plus the
    // student makes 13 for an untouched student and 0 for one wholly removed.
    const auto kalan = [this](int ogr) {
        return sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BLCARIKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM FATURA WHERE BLKRKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS WHERE BLOGRKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIGORUSME WHERE BLOGRKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM FATURAHR WHERE BLCRKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM DEVAMSIZLIK WHERE BLOGRKODU=%1").arg(ogr)) +
               sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE BLOGRKODU=%1").arg(ogr));
    };
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    // Proves that the filter is at work: one of the two lessons is hidden from the card when the
    // delete begins.
    ASSERT_EQ(modul->OgrenciDers_Ds.recordCount(), 1);

    // No must end the delete before any row is touched, so the count stays at 13.
    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(kalan(1), 13);
    EXPECT_EQ(presenter.last().text,
              U("Aktif \"öğrenci Kaydındaki\" tüm bilgiler sininecektir !\r\nDevam Etmek İstiyormusunuz ?"));

    presenter.clear();
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(kalan(1), 0);
    // The second student's rows show that the deletes are limited to the student's key.
    EXPECT_EQ(kalan(2), 13);
    EXPECT_EQ(presenter.count(Kind::Message), 1) << "the dependent rows go without questions";
    // The flag silences the confirmations of the dependent rows; left on, the next delete the user
    // makes would go unasked.
    EXPECT_FALSE(modul->SilmeOnayiSorma);
}

TEST_F(OgrenciKurallari, AStudentsDeleteThatStopsHalfWayLeavesEveryRowInPlace)
{
    // One row in each of the seven tables, and a database exception that a trigger can raise later
    // to make a delete fail.
    calistir(
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
         QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI) VALUES (1, 1, 'KURSIYER')"),
         QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLCRKODU) VALUES (1, 1, 1)"),
         QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (1, 1)"),
         QStringLiteral("INSERT INTO DEVAMSIZLIK (BLDEVAMKODU, BLOGRDERSKODU, BLOGRKODU) VALUES (1, 1, 1)"),
         QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (1, 1)"),
         QStringLiteral("CREATE EXCEPTION SILME_OLMAZ 'olmaz'")});
    // The counts in a fixed table order as one text, so a failure shows at once which table lost
    // its row.
    const auto satirlar = [this] {
        QStringList sayilar;
        for (const char* tablo :
             {"OGRENCI", "ODEME", "FATURA", "FATURAHR", "OGRENCIDERS", "DEVAMSIZLIK", "OGRENCIGORUSME"})
            sayilar << QString::number(sayi(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tablo)));
        return sayilar.join(QLatin1Char(' '));
    };
    const QString hepsi = QStringLiteral("1 1 1 1 1 1 1");
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    // The delete is stopped by a rule in the first three cases, through a refused right, and by
    // the database in the last two, through a trigger. The tables differ so that the stop comes at
    // different stages, with other rows possibly deleted already.
    const struct {
        const char* reddedilen; // a right refused, or none
        const char* tetik;      // the table whose delete fails, or none
    } cases[] = {
        {"OGR_KAYIT_ODEMESILME", ""}, {"OGR_KAYIT_FATURASILME", ""},
        {"DEVAMSIZLIK_SILME", ""},    {"", "FATURA"},
        {"", "OGRENCIGORUSME"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reddedilen) + c.tetik);
        yetkiler.reddedilen = QStringList{QLatin1String(c.reddedilen)};
        // Created through the other connection, so it is committed and in force before the module
        // starts to delete.
        if (*c.tetik)
            calistir({QStringLiteral("CREATE TRIGGER SILME_TETIK FOR %1 BEFORE DELETE AS "
                                     "BEGIN EXCEPTION SILME_OLMAZ; END")
                          .arg(QLatin1String(c.tetik))});
        presenter.answerMessage(platform::ui::mrYes);
        EXPECT_ANY_THROW(ds.deleteRecord());
        // What a later post of the same transaction commits.
        modul->Kurs_Tr.commitRetaining();
        // Had the stopped delete left part of its work in the open transaction, the commit above
        // would have made it permanent and a count would be 0 here.
        EXPECT_EQ(satirlar(), hepsi);
        // Dropped again so that the next case fails at its own place only and the last delete can
        // go through.
        if (*c.tetik)
            calistir({QStringLiteral("DROP TRIGGER SILME_TETIK")});
    }
    // With nothing in the way the same delete succeeds, which shows that the stopped ones left the
    // data set usable.
    yetkiler.reddedilen.clear();
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(satirlar(), QStringLiteral("0 0 0 0 0 0 0"));
}

// Another desk deleted the student the card shows: the card's save and its
// delete say so, keep what was typed and take no dependent row along.
TEST_F(OgrenciKurallari, ASaveOrDeleteOfAStudentDeletedOnAnotherDeskIsToldAndKeepsWhatWasTyped)
{
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'C', 'D')"),
              QStringLiteral("INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU) VALUES (1, 1)")});
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    // The student is on the card before it is deleted through the other connection, so the module
    // still shows a row the database no longer has.
    ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRKODU"), 1));
    calistir({QStringLiteral("DELETE FROM OGRENCI WHERE BLOGRKODU = 1")});

    // The same typed text has to survive both attempts: the save comes first, and the delete is
    // then tried while the row is still in editing.
    ds.edit();
    ds.setFieldValue(QStringLiteral("ADI"), U("Yazılan"));
    // Meant for the delete, which asks for confirmation; the save of a row that is gone has no
    // question to put.
    presenter.answerMessage(platform::ui::mrYes);
    for (const auto& [adim, islem] :
         {std::pair{"save", std::function<void()>([&] { ds.post(); })},
          std::pair{"delete", std::function<void()>([&] { ds.deleteRecord(); })}}) {
        SCOPED_TRACE(adim);
        try {
            islem();
            ADD_FAILURE() << "went through a deleted student";
        } catch (const platform::db::DataSetError& e) {
            // The kind tells a vanished row apart from other database errors, and callers can rely
            // on it without comparing the text.
            EXPECT_EQ(e.kind(), platform::db::DataSetError::Kind::RowGone);
            EXPECT_EQ(e.message(), U("Kayıt başka bir kullanıcı tarafından silinmiş."));
        }
        EXPECT_EQ(ds.state(), platform::db::DataSetState::Edit);
        EXPECT_EQ(ds.fieldValue(QStringLiteral("ADI")).toString(), U("Yazılan"));
    }
    ds.cancel();
    // Commits whatever the failed delete may have left in the transaction. The interview must
    // still be there, and the one remaining student is number 2.
    modul->Kurs_Tr.commitRetaining();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIGORUSME")), 1);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 1);

    // A student still there goes with its dependents as before.
    ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRKODU"), 2));
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 0);
}

TEST_F(OgrenciKurallari, TheCardShowsItsFirstPageForANewStudentAndForARefusedNumber)
{
    // The fake card records the page shown and the field it was asked to show. The page is set to
    // 1 before each step, so a 0 afterwards must come from the rule.
    AcikForm kart(QStringLiteral("K_OgrenciF"));
    int& sayfa = kart.sayfa;
    DataSet& ds = modul->Ogrenci_Ds;
    ds.open();
    sayfa = 1;
    ds.append();
    EXPECT_EQ(sayfa, 0);
    // Three digits break the length rule for the identity number, so the card has to turn to the
    // page and the field the message is about.
    ds.setFieldValue(QStringLiteral("VATRAPONO"), QStringLiteral("123"));
    sayfa = 1;
    EXPECT_FALSE(kaydet(ds));
    EXPECT_EQ(sayfa, 0);
    EXPECT_EQ(kart.gosterilenAlan, QStringLiteral("VATRAPONO"));
}

TEST_F(OgrenciKurallari, TheListLoadsTheRowsStudentsLessonsForExamsAndTheGroupForm)
{
    // Student 1 has passed the one lesson taken. Student 2 has one failed, one without a result
    // and one passed, so the lesson with a null result is tested too.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'C', 'D')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SONUC) VALUES (1, 1, 'Geçti')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SONUC) VALUES (2, 2, 'Kaldı')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (3, 2)"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SONUC) VALUES (4, 2, 'Geçti')")});
    // The exam lessons are loaded for the list in its exam view, so the context and the fake form
    // both say so before the data set opens.
    appContext().ListeTuru = QStringLiteral("SINAV");
    AcikForm liste(QStringLiteral("F_OgrenciF"));
    liste.sinav = true;
    AcikForm grup(QStringLiteral("K_GrupF"));

    DataSet& ds = modul->OgrenciAra2_Ds;
    ds.setSql(QStringLiteral("select * from OGRENCI order by BLOGRKODU"));
    ds.open();
    EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), 1);
    EXPECT_EQ(modul->SinavBil_Q.recordCount(), 0);
    ds.next();
    EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), 3);
    // The failed lesson and the one without a result; a plain comparison in SQL would drop the
    // null one and give 1.
    EXPECT_EQ(modul->SinavBil_Q.recordCount(), 2) << "the lessons not passed";
    // The group form is told to load once for each student reached, 1 on opening and 2 on moving
    // on.
    EXPECT_EQ(grup.yuklenen, QList<qint64>({1, 2}));
}

TEST_F(OgrenciKurallari, ADataSetNeverOpenedIsOrderedByItsFirstColumnNotByACalculatedField)
{
    // The higher key goes in first, so a first row with key 1 comes from the ordering and not from
    // the order of insertion.
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'C', 'D')")});
    DataSet& ds = modul->Ogrenci_Ds;
    // ADISOYADI is worked out in the module and is no column of the table, so ordering by it would
    // make the statement fail. The key, the first real column, is taken instead.
    kurs::data::TabloAc(ds, QStringLiteral("OGRENCI"));
    EXPECT_EQ(ds.sql().last(), QStringLiteral("ORDER BY BLOGRKODU"));
    EXPECT_EQ(ds.fieldValue(QStringLiteral("BLOGRKODU")).toInt(), 1);
    EXPECT_EQ(ds.fieldValue(QStringLiteral("ADISOYADI")).toString(), QStringLiteral("C D"));
}

// ------------------------------------------------------------ calculated fields

TEST_F(OgrenciKurallari, CalculatedFieldsOfTheCardAndTheList)
{
    // The two students have opposite marks, so each calculated field is seen in both states. Term
    // 7 exists and term 8 does not, which covers a student whose term has no name to show.
    calistir(
        {QStringLiteral(
             "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (7, '2026 Bahar', 'T')"),
         U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI, CALISIYOR, ICRA_DRM, "
           "EVRAK1, EVRAK2, DONEMI) VALUES (1, 'ŞULE', 'İNCE', '1', '0', '1', 1, 'X', '_', 7)"),
         U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI, CALISIYOR, ICRA_DRM, "
           "EVRAK1, EVRAK2, DONEMI) VALUES (2, 'ALİ', 'EŞ', '0', '1', '0', 0, '_', 'X', 8)")});
    // The term names come from this query, which has to be reopened to contain the term just
    // written.
    modul->Donemi_Q.close();
    modul->Donemi_Q.open();
    // A null pointer marks a field that is checked in the list alone. Card and list word
    // ICRA_DRM_STR differently, and the list writes "Değil" where the card stays empty.
    const struct {
        const char* alan;
        const char* kart1;
        const char* kart2;
        const char* liste1;
        const char* liste2;
    } cases[] = {
        {"ADISOYADI", "ŞULE İNCE", "ALİ EŞ", "ŞULE İNCE", "ALİ EŞ"},
        {"ISLEMLERIBITTISTR", "Bitti", "", "Bitti", ""},
        {"KAYDISILINDISTR", "", "Silindi", "", "Silindi"},
        {"CALISIYORSTR", "Çalışıyor", "", "Çalışıyor", ""},
        {"ICRA_DRM_STR", "İcralık Öğrenci", "", "İcralık", "Değil"},
        {"EVRAK1_STR", nullptr, nullptr, "Var", "Yok"},
        {"EVRAK2_STR", nullptr, nullptr, "Yok", "Var"},
        {"DONEMI_STR", nullptr, nullptr, "2026 Bahar", ""},
    };
    DataSet& kart = modul->Ogrenci_Ds;
    DataSet& liste = modul->OgrenciAra2_Ds;
    kart.open();
    liste.setSql(QStringLiteral("select * from OGRENCI order by BLOGRKODU"));
    liste.open();
    for (int satir : {1, 2}) {
        ASSERT_TRUE(kart.locate(QStringLiteral("BLOGRKODU"), satir));
        ASSERT_TRUE(liste.locate(QStringLiteral("BLOGRKODU"), satir));
        for (const auto& c : cases) {
            const char* kartta = satir == 1 ? c.kart1 : c.kart2;
            const char* listede = satir == 1 ? c.liste1 : c.liste2;
            if (kartta) {
                EXPECT_EQ(kart.field(QLatin1String(c.alan))->displayText(), U(kartta)) << c.alan << satir;
            }
            EXPECT_EQ(liste.field(QLatin1String(c.alan))->displayText(), U(listede)) << c.alan << satir;
        }
    }
}

// ------------------------------------------------------------ look-up lists

TEST_F(OgrenciKurallari, LookUpRowsStillInUseCannotBeDeleted)
{
    // One student in class 9-A and term 5 and one lesson named Fizik: these are the uses that must
    // block a delete.
    calistir(
        {U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, DONEMI) VALUES (1, 'A', 'B', '9-A', 5)"),
         U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 1, 'Fizik')")});
    // Classes and lessons are held by name, terms by key. Term 6 is named "5", which equals the
    // student's stored term, yet it can be deleted, because only the key 5 counts as a use.
    const struct {
        const char* tur;
        int anahtar;
        const char* ad;
        bool kullaniliyor;
    } cases[] = {
        {"S", 1, "9-A", true},   {"S", 2, "9-B", false},
        {"T", 5, "2025", true},  {"T", 6, "5", false}, // terms are held by their key
        {"D", 3, "Fizik", true}, {"D", 4, "Kimya", false},
    };
    DataSet& ds = modul->GenelKayit_Ds;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        calistir({U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (%1, '%2', '%3')")
                      .arg(c.anahtar)
                      .arg(U(c.ad), QLatin1String(c.tur))});
        // The rules for this shared table go by the global kind, so it has to match the row before
        // the data set is opened.
        GenelKayitTuru = QLatin1String(c.tur);
        ds.close();
        ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE BLGKKODU=%1").arg(c.anahtar));
        ds.open();
        presenter.clear();
        // In the cases still in use the refusal must be the only message, so the user is not asked
        // to confirm a delete that cannot happen.
        presenter.answerMessage(platform::ui::mrYes);
        if (c.kullaniliyor) {
            EXPECT_THROW(ds.deleteRecord(), SilentAbort);
            EXPECT_EQ(mesajlar(), QStringList{U("Silmek istediğinize kayıta ait hareketler bulunmaktadır.")});
        } else {
            ds.deleteRecord();
            EXPECT_EQ(presenter.count(Kind::Message), 1) << "the confirmation";
        }
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GENELKAYIT WHERE BLGKKODU=%1").arg(c.anahtar)),
                  c.kullaniliyor ? 1 : 0);
    }
}

// A renamed look-up row takes the rows that hold its name along (terms are held
// by their key and stay); rows holding another name stay as they are.
TEST_F(OgrenciKurallari, ARenamedLookUpRowTakesItsUsesAlong)
{
    // The second student's class "9-a" differs from "9-A" in case only, which shows whether the
    // rename matches names exactly.
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, BOLUMU, KURSTURU, DONEMI) "
                "VALUES (1, 'A', 'B', '9-A', 'Sayısal', 'YKS', 5)"),
              U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, BOLUMU, KURSTURU, DONEMI) "
                "VALUES (2, 'C', 'D', '9-a', 'Sözel', 'KPSS', 6)"),
              U("INSERT INTO DERSLER (BLDERSKODU, DERSADI) VALUES (1, 'Fizik')"),
              U("INSERT INTO DERSLER (BLDERSKODU, DERSADI) VALUES (2, 'Kimya')"),
              U("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI) VALUES (1, 'G1', 'Fizik')"),
              U("INSERT INTO GRUP (BLGRUPKODU, GRUPADI, DERSADI) VALUES (2, 'G2', 'Kimya')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, GRUPADI) VALUES (1, 1, 'Fizik', "
                "'G1')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI, GRUPADI) VALUES (2, 2, 'Kimya', "
                "'G2')")});
    // Students are read in key order, so the expected lists follow students 1 and 2. The other
    // tables are read in the order of the name itself.
    const QString ogrenci = QStringLiteral("SELECT %1 FROM OGRENCI ORDER BY BLOGRKODU");
    const QString ders = QStringLiteral("SELECT %1 FROM %2 ORDER BY 1");
    // A lesson name is used in three tables and a group name in two, so those kinds check one
    // select for each table. The term keeps 5 and 6, as students hold its key and not its name.
    const struct {
        const char* tur;
        const char* eski;
        const char* yeni;
        QList<std::pair<QString, QStringList>> sonra; // a select and its rows afterwards
    } cases[] = {
        {"S", "9-A", "10-A", {{ogrenci.arg("SINIFI"), {"10-A", "9-a"}}}},
        {"B", "Sayısal", "Eşit Ağırlık", {{ogrenci.arg("BOLUMU"), {U("Eşit Ağırlık"), U("Sözel")}}}},
        {"K", "YKS", "TYT", {{ogrenci.arg("KURSTURU"), {"TYT", "KPSS"}}}},
        {"D",
         "Fizik",
         "Fizik 1",
         {{ders.arg("DERSADI", "DERSLER"), {"Fizik 1", "Kimya"}},
          {ders.arg("DERSADI", "GRUP"), {"Fizik 1", "Kimya"}},
          {ders.arg("DERSADI", "OGRENCIDERS"), {"Fizik 1", "Kimya"}}}},
        {"G",
         "G1",
         "G1-A",
         {{ders.arg("GRUPADI", "GRUP"), {"G1-A", "G2"}},
          {ders.arg("GRUPADI", "OGRENCIDERS"), {"G1-A", "G2"}}}},
        {"T", "2025", "2025 Bahar", {{ogrenci.arg("DONEMI"), {"5", "6"}}}},
    };
    // Opens a new connection each time, so the rows read are those the rename has committed.
    const auto satirlar = [this](const QString& sql) {
        platform::db::Database db;
        db.attach(scratch.params());
        Transaction tr(db, platform::db::TransactionParams::forReading());
        Statement q(tr);
        q.setSql(sql);
        q.execute();
        QStringList l;
        while (q.fetch())
            l << q.value(0).toString();
        return l;
    };
    DataSet& ds = modul->GenelKayit_Ds;
    int anahtar = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tur);
        ++anahtar;
        // The term gets key 5, the one student 1 holds; the others get 11 and up, which keeps the
        // keys apart.
        calistir({U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (%1, '%2', '%3')")
                      .arg(c.tur == QStringLiteral("T") ? 5 : 10 + anahtar)
                      .arg(U(c.eski), QLatin1String(c.tur))});
        GenelKayitTuru = QLatin1String(c.tur);
        ds.close();
        ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE KAYITTURU='%1'").arg(c.tur));
        ds.open();
        ds.edit();
        ds.setFieldValue(QStringLiteral("KAYITADI"), U(c.yeni));
        ds.post();
        for (const auto& [sql, beklenen] : c.sonra)
            EXPECT_EQ(satirlar(sql), beklenen) << sql.toStdString();
    }

    // A new name that a use cannot hold changes nothing, the row included.
    GenelKayitTuru = QStringLiteral("S");
    ds.close();
    ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE KAYITTURU='S'"));
    ds.open();
    ds.edit();
    // At 22 characters it is too long for a student's class. The save must fail as a whole,
    // leaving both the look-up row and the students as the first rename left them.
    ds.setFieldValue(QStringLiteral("KAYITADI"), QStringLiteral("10-A ile 10-B birlikte"));
    EXPECT_ANY_THROW(ds.post());
    ds.cancel();
    EXPECT_EQ(satirlar(ogrenci.arg("SINIFI")), (QStringList{"10-A", "9-a"}));
    EXPECT_EQ(satirlar(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE KAYITTURU='S'")),
              QStringList{"10-A"});
}

// A look-up name must fit the narrowest column that takes it: a student's
// class holds 15 characters, a lesson name 20, a section 25. A longer one is
// refused with its limit, when added and when renamed, before the database
// would cut it or refuse it in its own words; blanks around it are dropped.
TEST_F(OgrenciKurallari, ALookUpNameLongerThanItsNarrowestUseIsRefusedWithItsLimit)
{
    // The limit of a kind comes from the columns that take its names over, not from the look-up
    // table itself, which holds 50.
    const struct {
        const char* tur;
        int sinir;
    } cases[] = {{"S", 15}, {"G", 15}, {"D", 20}, {"B", 25}};
    DataSet& ds = modul->GenelKayit_Ds;
    ds.open();
    // Course kinds and terms are held whole (terms by their key): the list's own 50.
    for (const char* tur : {"K", "T"}) {
        GenelKayitTuru = QLatin1String(tur);
        EXPECT_EQ(GenelKayitAdSiniri(*modul), 50) << tur;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tur);
        GenelKayitTuru = QLatin1String(c.tur);
        presenter.clear();
        ds.append();
        // One character beyond the limit, the smallest length that must be refused.
        ds.setFieldValue(QStringLiteral("KAYITADI"), QString(c.sinir + 1, u'x'));
        EXPECT_THROW(ds.post(), SilentAbort);
        EXPECT_EQ(mesajlar(),
                  QStringList{U("Bu listedeki adlar en çok %1 karakter olabilir.").arg(c.sinir)});
        EXPECT_TRUE(ds.isEditing()) << "the name stays to be shortened";
        // Three blanks around a name of exactly the limit: the name counts as fitting only if it
        // is trimmed before it is measured, and it must be stored without them.
        ds.setFieldValue(QStringLiteral("KAYITADI"), QStringLiteral("  ") + QString(c.sinir, u'y') + u' ');
        ds.post();
        EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE KAYITTURU = '%1'").arg(c.tur))
                      .toString(),
                  QString(c.sinir, u'y'));
    }

    // A class in use renamed past the student's column: the plain message, nothing changed.
    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (90, '10-A', 'S')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SINIFI) VALUES (90, 'Can', '10-A')")});
    GenelKayitTuru = QStringLiteral("S");
    ds.close();
    // Reopened on the one row in use, because the renaming must act on row 90 and on no other
    // class.
    ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE BLGKKODU = 90"));
    ds.open();
    presenter.clear();
    ds.edit();
    // The message must come from the rule, ahead of the database's own error, and the student in
    // the class keeps the old name.
    ds.setFieldValue(QStringLiteral("KAYITADI"), QStringLiteral("10-A ile 10-B birlikte"));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{U("Bu listedeki adlar en çok 15 karakter olabilir.")});
    ds.cancel();
    EXPECT_EQ(deger(QStringLiteral("SELECT SINIFI FROM OGRENCI WHERE BLOGRKODU = 90")).toString(),
              QStringLiteral("10-A"));
}

// A class name older or imported data made longer than today's limit (27
// letters where a class takes 15) stays editable: a change of its note alone
// is saved with the name whole; only a name that is changed is measured; it
// can be renamed and deleted, though no student's class can hold it.
TEST_F(OgrenciKurallari, ALookUpRowWithAnOlderLongNameKeepsItWhenOnlyItsNoteChanges)
{
    const QString uzun = QStringLiteral("Hazırlık Sabah Grubu 2019-A"); // 27 letters
    // Makes sure the example really is over the limit of 15, which the rest of the test depends
    // on.
    ASSERT_EQ(uzun.size(), 27);
    // Written past the rules through the other connection, as the card itself would refuse a name
    // of this length.
    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (91, '%1', 'S')")
                  .arg(uzun)});
    GenelKayitTuru = QStringLiteral("S");
    DataSet& ds = modul->GenelKayit_Ds;
    ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE BLGKKODU = 91"));
    ds.open();
    presenter.clear();
    ds.edit();
    // The name is not touched, so the length rule must stay quiet and the name must not be cut on
    // saving.
    ds.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("eski kayıt"));
    ds.post();
    EXPECT_TRUE(mesajlar().isEmpty()) << mesajlar().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI || '/' || ACIKLAMA FROM GENELKAYIT WHERE BLGKKODU = 91"))
                  .toString(),
              uzun + QStringLiteral("/eski kayıt"));

    // A changed name is measured, however long the old one was.
    ds.edit();
    // Shorter than the old name but still above 15. A rule that merely forbade longer names than
    // before would let it through.
    ds.setFieldValue(QStringLiteral("KAYITADI"), uzun.left(26));
    EXPECT_THROW(ds.post(), SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{U("Bu listedeki adlar en çok 15 karakter olabilir.")});
    // Thirteen characters. The refused save has left the row in editing, so it is corrected and
    // posted without a new edit.
    ds.setFieldValue(QStringLiteral("KAYITADI"), QStringLiteral("Hazırlık 19-A"));
    ds.post();
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE BLGKKODU = 91")).toString(),
              QStringLiteral("Hazırlık 19-A"));

    // A second row with the long name, since the first has been given a short one by now.
    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (92, '%1', 'S')")
                  .arg(uzun)});
    ds.close();
    ds.setSql(QStringLiteral("SELECT * FROM GENELKAYIT WHERE BLGKKODU = 92"));
    ds.open();
    presenter.answerMessage(platform::ui::mrYes);
    ds.deleteRecord();
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM GENELKAYIT WHERE BLGKKODU = 92")), 0);
}

TEST_F(OgrenciKurallari, LookUpRowsTakeTheKindAndItsRights)
{
    // Each kind of the shared look-up table has an insert right of its own. The keys follow no
    // common pattern, so each is spelled out.
    const struct {
        const char* tur;
        const char* ekleme;
    } cases[] = {{"B", "SABITLER_BOLUM_EKLE"},    {"S", "SABITLER_SINIF_EKLE"},
                 {"K", "SABITLER_KURSTURU_EKLE"}, {"D", "SABITLER_DERSADLARI_EKLE"},
                 {"G", "GRUP_KONTENJAN_EKLE"},    {"T", "SABITLER_DONEM_EKLE"}};
    DataSet& ds = modul->GenelKayit_Ds;
    ds.open();
    for (const auto& c : cases) {
        GenelKayitTuru = QLatin1String(c.tur);
        // Cleared before the append, so the first question recorded belongs to this kind.
        yetkiler.sorulan.clear();
        ds.append();
        // The kind letter makes the name unique, so the select below finds the row of this round.
        // KAYITTURU is not set here; the rule has to fill it in.
        ds.setFieldValue(QStringLiteral("KAYITADI"), QStringLiteral("Yeni %1").arg(GenelKayitTuru));
        ds.post();
        ASSERT_FALSE(yetkiler.sorulan.isEmpty());
        EXPECT_EQ(yetkiler.sorulan.first(), std::make_pair(int(kurs::data::YetkiEkle), QString::fromLatin1(c.ekleme)));
        EXPECT_EQ(
            deger(QStringLiteral("SELECT KAYITTURU FROM GENELKAYIT WHERE KAYITADI='Yeni %1'").arg(c.tur))
                .toString(),
            QLatin1String(c.tur));
    }
    // A new term shows in the term query at once.
    EXPECT_TRUE(modul->Donemi_Q.locate(QStringLiteral("KAYITADI"), QStringLiteral("Yeni T")));

    // The kind is still the term from the last round. The refusal must come on the append, before
    // the user has typed anything.
    yetkiler.reddedilen = {QStringLiteral("SABITLER_DONEM_EKLE")};
    EXPECT_THROW(ds.append(), SilentAbort);
}

// ------------------------------------------------------------ interviews

TEST_F(OgrenciKurallari, InterviewsBelongToTheCurrentStudent)
{
    calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'C', 'D')")});
    modul->Ogrenci_Ds.open();
    // On the second student, so an interview that always went to the first row, or to key 1, would
    // be noticed.
    modul->Ogrenci_Ds.next();
    DataSet& ds = modul->OgrenciGorusme_Ds;
    ASSERT_TRUE(ds.isActive());
    ds.append();
    EXPECT_EQ(ds.fieldValue(QStringLiteral("TARIH")).toDate(), QDate::currentDate());
    EXPECT_FALSE(ds.field(QStringLiteral("SAAT"))->isNull());
    ds.post();
    // The key was not set by the test; it comes from the student that was current when the row was
    // added.
    EXPECT_EQ(sayi(QStringLiteral("SELECT BLOGRKODU FROM OGRENCIGORUSME")), 2);

    presenter.answerMessage(platform::ui::mrNo);
    EXPECT_THROW(ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text,
              U("Aktif öğrenciye ait seçili ders kaydı silinecektir !\r\nDevam Etmek İstiyormusunuz ?"));
    presenter.clear();
    // With the flag set no question is asked; this is how the delete of a whole student removes
    // its interviews. The test sets it back itself, as the delete of a single row does not promise
    // to.
    modul->SilmeOnayiSorma = true;
    ds.deleteRecord();
    modul->SilmeOnayiSorma = false;
    EXPECT_EQ(presenter.count(Kind::Message), 0);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCIGORUSME")), 0);
}

} // namespace
