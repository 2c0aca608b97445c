/*
 * Runs the whole import against a scratch database: a sheet file is written or taken from the test
 * data, Aktar reads it through a mapping, and the result is checked both in the returned counts
 * and messages and in the stored rows. The fixture gives each test a fresh database and data
 * module and a rights checker whose refusals the test sets. Row numbers in messages are those of
 * the sheet, where the header is row 1 and the first record row 2. The two final tests leave Aktar
 * out and check the custom field list and the mapping check alone.
 */
#include <gtest/gtest.h>

#include <QDate>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "kurs/components/services/VnExcel.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/import/AktarimDongusu.h"
#include "kurs/import/OzelAlanKatalogu.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/sheet/testing/SheetTestFiles.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/uicore/testing/GuiApplication.h"

using kurs::import::Aktar;
using kurs::import::AktarimAyarlari;
using kurs::import::AktarimSonucu;
using kurs::import::sonucOzeti;
using kurs::import::yerlesimHatasi;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

// Grants each right except those whose key a test puts in reddedilen, so an untouched fixture may
// do everything.
struct Yetkiler : kurs::data::RightsChecker {
    QStringList reddedilen;
    bool YetkiVarMi(const QString& key) override { return !reddedilen.contains(key); }
    bool YetkiKontrol(int, const QString& key) override { return !reddedilen.contains(key); }
};

// A marked mapping row. The caption stays empty because the import goes by field name and column
// letter.
kurs::import::YerlesimSatiri isaret(const char* alan, const char* harf)
{
    return {true, QLatin1String(alan), {}, QLatin1String(harf)};
}

// SetUp points process-wide state, namely the application context, the rights checker and D_Genel,
// at objects of this fixture, so TearDown has to take back the last two before the fixture is
// destroyed.
class AktarimVeritabani : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::guiApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        // The connection that built the schema is let go before the module opens its own to the
        // same database.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        kurs::data::D_Genel = modul.get();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void TearDown() override
    {
        // The global pointer is cleared before the module goes, so it never points at a destroyed
        // one. The former rights checker is put back because yetkiler dies with the fixture.
        kurs::data::D_Genel = nullptr;
        modul.reset();
        kurs::data::setRightsChecker(onceki);
    }

    // These helpers work from the connection parameters and not through the module, so the checks
    // do not rely on the datasets the import has just used.
    void calistir(const QStringList& statements) { platform::db::testing::runCommitted(scratch.params(), statements); }
    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }
    int sayi(const QString& sql) { return deger(sql).toInt(); }
    QString yol(const char* ad) const { return dir.filePath(QLatin1String(ad)); }

    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    // Built from presenter and therefore declared below it: members are built in this order and
    // destroyed in reverse.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    Yetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    QTemporaryDir dir;
    // The import runs with its form open, as the student rules expect.
    kurs::data::testing::SahteForm form{QStringLiteral("K_ExcelAktarF")};
};

TEST_F(AktarimVeritabani, ImportsAThousandStudentsWrittenByAnotherProgram)
{
    // One student whose ID the sheet repeats, one without an ID that no empty cell may reach.
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, VATRAPONO, ADI, SOYADI) VALUES (1, '10000000146', 'ESKİ', 'AD')"),
              U("INSERT INTO OGRENCI (BLOGRKODU, VATRAPONO, ADI, SOYADI) VALUES (2, NULL, 'KİMLİKSİZ', 'ÖĞRENCİ')"),
              QStringLiteral("ALTER SEQUENCE OGRENCI_GEN RESTART WITH 10")});
    // Record i stands in sheet row i + 2. Record 0 repeats the stored ID, the ten records with i %
    // 100 == 5 have no ID, and record 7 has a date that does not exist. Birth dates are otherwise
    // real date cells, phone numbers are number cells, and the last column is text that looks like
    // an amount.
    platform::sheet::testing::writeWithOpenpyxl(yol("ogr.xlsx"), QStringLiteral(R"(
ws.append(['TC', 'Adı', 'Soyadı', 'Doğum', 'Cep', 'Tutar'])
for i in range(1000):
    tc = '' if i % 100 == 5 else ('10000000146' if i == 0 else str(20000000000 + i))
    dogum = '31.02.2001' if i == 7 else datetime.date(1990 + i % 20, 1 + i % 12, 1 + i % 28)
    ws.append([tc, 'Şükrü İğdeli %d' % i, 'Çağrıöz', dogum, 5320000000 + i, '1.234,5' if i % 2 else '12.5'])
)"));
    AktarimAyarlari a;
    a.dosya = yol("ogr.xlsx");
    a.kayitKontrolu = true;
    a.yerlesim = {isaret("VATRAPONO", "A"), isaret("ADI", "B"), isaret("SOYADI", "C"),
                  isaret("DOGUMTARIHI", "D"), isaret("CEPTEL", "E"), isaret("ALAN1", "F")};
    const AktarimSonucu s = Aktar(*modul, a);
    // Of 1000 records only record 0 finds its ID in the table and updates student 1; the ten
    // without an ID are all added as new students.
    EXPECT_EQ(s.eklenen, 999);
    EXPECT_EQ(s.guncellenen, 1);
    EXPECT_EQ(s.reddedilen, 0);
    // The single message belongs to record 7, hence sheet row 7 + 2 = 9, and to column D.
    ASSERT_EQ(s.hatalar.size(), 1);
    EXPECT_TRUE(s.hatalar[0].startsWith(U("9.Satir : D "))) << s.hatalar[0].toStdString();
    EXPECT_TRUE(s.hatalar[0].contains(QStringLiteral("31.02.2001"))) << s.hatalar[0].toStdString();

    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 1001);
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM OGRENCI WHERE BLOGRKODU = 1")).toString(), U("Şükrü İğdeli 0"));
    EXPECT_EQ(deger(QStringLiteral("SELECT ADI FROM OGRENCI WHERE BLOGRKODU = 2")).toString(), U("KİMLİKSİZ"));
    // Ten records without an ID plus student 2, who had none before. Had an empty cell matched the
    // missing ID, student 2 would have been overwritten.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE VATRAPONO IS NULL")), 11);
    // For i = 13 the year is 1990 + 13 = 2003, the month 1 + 13 % 12 = 2 and the day 1 + 13 = 14.
    EXPECT_EQ(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'Şükrü İğdeli 13'")).toDate(), QDate(2003, 2, 14));
    // The bad date is listed and the student is still saved, without it.
    EXPECT_TRUE(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'Şükrü İğdeli 7'")).isNull());
    EXPECT_EQ(deger(U("SELECT CEPTEL FROM OGRENCI WHERE ADI = 'Şükrü İğdeli 3'")).toString(),
              QStringLiteral("5320000003"));
    // ALAN1 takes the cell's text as typed; it is not read as a number and written anew.
    EXPECT_EQ(deger(U("SELECT ALAN1 FROM OGRENCI WHERE ADI = 'Şükrü İğdeli 3'")).toString(), QStringLiteral("1.234,5"));
    EXPECT_EQ(deger(U("SELECT SOYADI FROM OGRENCI WHERE ADI = 'Şükrü İğdeli 999'")).toString(), U("Çağrıöz"));

    // With the check cleared, the same ID makes a new student.
    a.kayitKontrolu = false;
    a.yerlesim = {isaret("VATRAPONO", "A"), isaret("ADI", "B"), isaret("SOYADI", "C")};
    platform::sheet::testing::writeWithOpenpyxl(yol("bir.xlsx"),
                                                QStringLiteral("ws.append(['TC'])\nws.append(['10000000146', 'A', 'B'])"));
    a.dosya = yol("bir.xlsx");
    const AktarimSonucu ikinci = Aktar(*modul, a);
    EXPECT_EQ(ikinci.eklenen, 1);
    // One is student 1, updated by the first import, the other the student just added.
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE VATRAPONO = '10000000146'")), 2);
}

// Nothing of a sheet is merged, cut or made up without a word: an empty row
// inside it is skipped and listed, the second row of a citizen-ID number is
// refused and listed (with the check on or off), and a row with a text
// longer than its column is refused and listed, not saved cut.
TEST_F(AktarimVeritabani, EmptyRowsRepeatedIdsAndOverlongTextsAreListedNotSaved)
{
    // Row 3 holds only blanks and still counts as empty. Row 5 repeats the ID of row 2, and row 6
    // has a name of 60 letters for a column of 25. The note in row 9 stretches the sheet, but lies
    // in column D, which is not mapped, so rows 7 to 9 are neither counted nor listed.
    platform::sheet::testing::writeWithOpenpyxl(yol("sorunlu.xlsx"), QStringLiteral(R"(
ws.append(['TC', 'Adı', 'Soyadı', 'Not'])
ws.append(['30000000001', 'Ayşe', 'Kaya'])
ws.append(['   ', None, None])
ws.append(['30000000002', 'Ali', 'Veli'])
ws.append(['30000000001', 'Başka', 'Kişi'])
ws.append(['30000000003', 'A' * 60, 'Uzun'])
ws.cell(row=9, column=4, value='kenar notu')
)"));
    for (const bool kontrol : {true, false}) {
        SCOPED_TRACE(kontrol);
        // The second pass must start without the students of the first, or its counts and look-ups
        // would differ for that reason alone.
        calistir({QStringLiteral("DELETE FROM OGRENCI")});
        AktarimAyarlari a;
        a.dosya = yol("sorunlu.xlsx");
        a.kayitKontrolu = kontrol;
        a.yerlesim = {isaret("VATRAPONO", "A"), isaret("ADI", "B"), isaret("SOYADI", "C")};
        const AktarimSonucu s = Aktar(*modul, a);
        EXPECT_EQ(s.eklenen, 2);
        EXPECT_EQ(s.guncellenen, 0);
        EXPECT_EQ(s.reddedilen, 2);
        EXPECT_EQ(s.atlanan, 1);
        ASSERT_EQ(s.hatalar.size(), 3) << s.hatalar.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(s.hatalar[0], U("3.Satir : Boş satır, aktarılmadı."));
        EXPECT_EQ(s.hatalar[1], U("5.Satir : Bu kimlik numarası sayfanın 2. satırında da var, aktarılmadı : "
                                  "30000000001"));
        EXPECT_TRUE(s.hatalar[2].startsWith(U("6.Satir : B Metin sütuna sığmıyor (en çok 25 karakter, yazılan 60)")))
            << s.hatalar[2].toStdString();
        EXPECT_EQ(sonucOzeti(s), U("Kaydedilen : 2, Güncellenen : 0, Reddedilen : 2, Atlanan : 1"));

        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 2);
        EXPECT_EQ(deger(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM OGRENCI WHERE VATRAPONO = '30000000001'"))
                      .toString(),
                  U("Ayşe Kaya"));
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE VATRAPONO = '30000000003'")), 0);
    }
}

// A date typed with a two-digit year is read as the date boxes read it (in
// 2026 "37" is 1937 and "36" is 2036), and a name with a letter the
// database's code page lacks is listed and not saved as "?li".
TEST_F(AktarimVeritabani, TwoDigitYearsAsInTheDateBoxesAndLettersTheDatabaseLacksRefuseTheRow)
{
    // The import is given no day here, so the expected years follow the real clock. In 2026,
    // gecmis is 2037 % 100 = 37, expected as 2026 + 11 - 100 = 1937, and gelecek is 36, expected
    // as 2036. Padding to two digits keeps a year such as 05 from being written as 5.
    const int buYil = QDate::currentDate().year();
    const int gecmis = (buYil + 11) % 100; // the first two-digit year read in the past century
    const int gelecek = (buYil + 10) % 100;
    platform::sheet::testing::writeWithOpenpyxl(yol("kisa.xlsx"), QStringLiteral(R"(
ws.append(['Adı', 'Soyadı', 'Doğum'])
ws.append(['Ayşe', 'Kaya', '1.2.%1'])
ws.append(['Əli', 'Yılmaz', '1.2.2001'])
ws.append(['Can', 'Öz', '01.02.%2'])
)")
                                                                  .arg(gecmis, 2, 10, QLatin1Char('0'))
                                                                  .arg(gelecek, 2, 10, QLatin1Char('0')));
    AktarimAyarlari a;
    a.dosya = yol("kisa.xlsx");
    a.yerlesim = {isaret("ADI", "A"), isaret("SOYADI", "B"), isaret("DOGUMTARIHI", "C")};
    const AktarimSonucu s = Aktar(*modul, a);
    EXPECT_EQ(s.eklenen, 2);
    EXPECT_EQ(s.reddedilen, 1);
    EXPECT_EQ(s.hatalar, QStringList{U("3.Satir : A Bu karakter kullanılamaz: Ə (Əli)")});
    // With no row skipped, the summary leaves out the "Atlanan" part.
    EXPECT_EQ(sonucOzeti(s), U("Kaydedilen : 2, Güncellenen : 0, Reddedilen : 1"));

    EXPECT_EQ(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'Ayşe'")).toDate().toString(Qt::ISODate),
              QDate(buYil + 11 - 100, 2, 1).toString(Qt::ISODate));
    EXPECT_EQ(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'Can'")).toDate(), QDate(buYil + 10, 2, 1));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 2);
    EXPECT_EQ(sayi(U("SELECT COUNT(*) FROM OGRENCI WHERE SOYADI = 'Yılmaz' OR ADI LIKE '%?%'")), 0);
}

TEST_F(AktarimVeritabani, ReadsTheCheckedInXlsAndOdsSheets)
{
    for (const char* ad : {"ogrenciler.xls", "ogrenciler.ods"}) {
        SCOPED_TRACE(ad);
        calistir({QStringLiteral("DELETE FROM OGRENCI")});
        AktarimAyarlari a;
        a.dosya = QStringLiteral(AKTARIM_TEST_DATA "/") + QLatin1String(ad);
        // The flag goes with the file kind: set for the .ods sheet, clear for the .xls one.
        a.openOffice = QByteArray(ad).endsWith(".ods");
        a.yerlesim = {isaret("ADI", "A"), isaret("SOYADI", "B"), isaret("DOGUMTARIHI", "C"), isaret("CEPTEL", "D")};
        const AktarimSonucu s = Aktar(*modul, a);
        EXPECT_EQ(s.eklenen, 3);
        // An unreadable date costs the record only that field: row 3 is listed, yet all three
        // students are saved.
        ASSERT_EQ(s.hatalar.size(), 1);
        EXPECT_TRUE(s.hatalar[0].startsWith(U("3.Satir : C "))) << s.hatalar[0].toStdString();
        EXPECT_EQ(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'Çağla'")).toDate(), QDate(2004, 3, 15));
        EXPECT_EQ(deger(U("SELECT SOYADI FROM OGRENCI WHERE ADI = 'Ümit'")).toString(), U("Ağaoğlu"));
        EXPECT_EQ(deger(U("SELECT CEPTEL FROM OGRENCI WHERE ADI = 'İsmail'")).toString(), QStringLiteral("5334445566"));
        EXPECT_TRUE(deger(U("SELECT DOGUMTARIHI FROM OGRENCI WHERE ADI = 'İsmail'")).isNull());
    }
}

TEST_F(AktarimVeritabani, ACutOrGarbageFileGivesATurkishErrorAndImportsNothing)
{
    platform::sheet::testing::writeWithOpenpyxl(
        yol("tam.xlsx"), QStringLiteral("ws.append(['Ad'])\nfor i in range(200): ws.append(['Ad %d' % i])"));
    const QByteArray tam = platform::sheet::testing::fileBytes(yol("tam.xlsx"));
    // An .xlsx file is a zip archive with its directory at the end, so half of it still starts
    // like a real workbook but cannot be opened as one. The .xls file is plain text from the first
    // byte.
    platform::sheet::testing::writeBytes(yol("kesik.xlsx"), tam.left(tam.size() / 2));
    platform::sheet::testing::writeBytes(yol("cop.xls"), QByteArray("bu bir hesap tablosu degil", 26).repeated(40));
    for (const char* ad : {"kesik.xlsx", "cop.xls"}) {
        SCOPED_TRACE(ad);
        AktarimAyarlari a;
        a.dosya = yol(ad);
        a.yerlesim = {isaret("ADI", "A")};
        try {
            Aktar(*modul, a);
            ADD_FAILURE() << "no error";
        } catch (const kurs::components::TVnExcelError& e) {
            // The user has to learn which file failed, in Turkish; one letter found only in the
            // Turkish set is taken as the sign of that.
            EXPECT_TRUE(e.message().contains(QLatin1String(ad))) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QRegularExpression(U("[çğıöşüÇĞİÖŞÜ]")))) << e.message().toStdString();
        }
        EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")), 0);
    }
}

TEST_F(AktarimVeritabani, DebtImportNeedsTheRightAndRefusesRowsWithBadCodesOrOwners)
{
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (5, 'AYŞE', 'KAYA')"),
              U("INSERT INTO CARI (BLCRKODU, ADI) VALUES (7, 'TEDARİKÇİ')"),
              QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 2)")});
    modul->Ayar_Ds.open();
    // Rows 2 and 3 are good, one owned by student 5 and one by CARI 7. The others each fail on one
    // point: no student 6, a KARTTIPI that is not accepted, a code that is no whole number, a
    // TUTARTURU of 2, an empty amount, and no CARI 8.
    platform::sheet::testing::writeWithOpenpyxl(yol("borc.xlsx"), QStringLiteral(R"(
ws.append(['Kod', 'Tip', 'Tur', 'Tutar', 'Tarih'])
ws.append([5, 'KURSIYER', '1', '1.234,50', datetime.date(2024, 1, 31)])
ws.append([7, 'CARI', '1', 250.75, datetime.date(2024, 2, 1)])
ws.append([6, 'KURSIYER', '1', 100, None])
ws.append([5, 'OGRENCI', '1', 100, None])
ws.append(['5.5', 'KURSIYER', '1', 100, None])
ws.append([5, 'KURSIYER', '2', 100, None])
ws.append([5, 'KURSIYER', '1', '', None])
ws.append([8, 'CARI', '1', 100, None])
)"));
    AktarimAyarlari a;
    a.tur = kurs::import::AktarimTuru::Borc;
    a.dosya = yol("borc.xlsx");
    a.yerlesim = {isaret("BLCARIKODU", "A"), isaret("KARTTIPI", "B"), isaret("TUTARTURU", "C"),
                  isaret("TUTAR", "D"), isaret("TARIH", "E")};

    // The missing right ends the import with an exception and not with refused rows, and nothing
    // may have been stored by then.
    yetkiler.reddedilen = {QStringLiteral("OGR_KAYIT_ODEMEEKLE")};
    EXPECT_THROW(Aktar(*modul, a), platform::db::SilentAbort);
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME")), 0);

    yetkiler.reddedilen.clear();
    const AktarimSonucu s = Aktar(*modul, a);
    EXPECT_EQ(s.eklenen, 2);
    EXPECT_EQ(s.reddedilen, 6);
    QStringList satirlar;
    // Keeps what stands before the first dot, so "4.Satir : ..." becomes "4".
    for (const QString& h : s.hatalar)
        satirlar << h.section(QLatin1Char('.'), 0, 0);
    EXPECT_EQ(satirlar, (QStringList{"4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(sayi(QStringLiteral("SELECT COUNT(*) FROM ODEME")), 2);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLCARIKODU = 5")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLCARIKODU = 7")).toDouble(), 250.75);
    EXPECT_EQ(deger(QStringLiteral("SELECT TARIH FROM ODEME WHERE BLCARIKODU = 5")).toDate(), QDate(2024, 1, 31));
}

TEST_F(AktarimVeritabani, AnIdLookupTheDatabaseRefusesIsListedAndTheNextRowGoesOn)
{
    // An ID longer than its column cannot even be compared: the server refuses the look-up.
    platform::sheet::testing::writeWithOpenpyxl(yol("uzun.xlsx"), QStringLiteral(R"(
ws.append(['TC', 'Adı', 'Soyadı'])
ws.append(['20000000001', 'Ali', 'Kaya'])
ws.append(['123456789012345678901234567890', 'Veli', 'Uzun'])
ws.append(['20000000003', 'Ece', 'Tan'])
)"));
    AktarimAyarlari a;
    a.dosya = yol("uzun.xlsx");
    a.kayitKontrolu = true;
    a.yerlesim = {isaret("VATRAPONO", "A"), isaret("ADI", "B"), isaret("SOYADI", "C")};
    const AktarimSonucu s = Aktar(*modul, a);
    EXPECT_EQ(s.eklenen, 2);
    EXPECT_EQ(s.reddedilen, 1);
    ASSERT_EQ(s.hatalar.size(), 1);
    EXPECT_TRUE(s.hatalar[0].startsWith(U("3.Satir : "))) << s.hatalar[0].toStdString();
    // The list shows one entry per line, so a database message that spans several lines must
    // arrive joined into one.
    EXPECT_FALSE(s.hatalar[0].contains(QLatin1Char('\n'))) << "one line per refused row";
    EXPECT_EQ(sayi(U("SELECT COUNT(*) FROM OGRENCI WHERE ADI IN ('Ali', 'Ece')")), 2);
    EXPECT_EQ(sayi(U("SELECT COUNT(*) FROM OGRENCI WHERE ADI = 'Veli'")), 0);
}

TEST_F(AktarimVeritabani, StudentDetailsFollowOnlyTheLastImportedStudent)
{
    // The sheet's last row updates a student who has a movement and an enrolment.
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, VATRAPONO, ADI, SOYADI) VALUES (1, '10000000146', 'ESKİ', 'AD')"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                "VALUES (1, 1, 'KURSIYER', '1', 100)"),
              U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR) "
                "VALUES (2, 9, 'KURSIYER', '1', 100)"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 1, 'MATEMATİK')"),
              QStringLiteral("ALTER SEQUENCE OGRENCI_GEN RESTART WITH 10")});
    platform::sheet::testing::writeWithOpenpyxl(yol("otuz.xlsx"), QStringLiteral(R"(
ws.append(['TC', 'Adı', 'Soyadı'])
for i in range(29):
    ws.append([str(20000000000 + i), 'Ali %d' % i, 'Kaya'])
ws.append(['10000000146', 'Yeni', 'Ad'])
)"));
    AktarimAyarlari a;
    a.dosya = yol("otuz.xlsx");
    a.kayitKontrolu = true;
    a.yerlesim = {isaret("VATRAPONO", "A"), isaret("ADI", "B"), isaret("SOYADI", "C")};
    // The counter is a running total, so only the difference across the call counts. The sheet has
    // 30 records; even one statement prepared for each of them would reach 30 and fail the limit
    // below.
    const quint64 once = platform::db::Statement::prepareCount();
    const AktarimSonucu s = Aktar(*modul, a);
    const quint64 hazirlanan = platform::db::Statement::prepareCount() - once;
    EXPECT_EQ(s.eklenen, 29);
    EXPECT_EQ(s.guncellenen, 1);
    // Fewer statements than rows: no student's details were read on the way.
    EXPECT_LT(hazirlanan, 30u);
    // The details stand on the student the import ended on, as after a post on the card.
    EXPECT_EQ(modul->Ogrenci_Ds.field(QStringLiteral("BLOGRKODU"))->asInteger(), 1);
    ASSERT_TRUE(modul->Odeme_Ds.isActive());
    // One of the two stored movements, which proves that the details were filtered by the last
    // student and not merely opened.
    EXPECT_EQ(modul->Odeme_Ds.recordCount(), 1);
    EXPECT_EQ(modul->Odeme_Ds.field(QStringLiteral("BLODEMEKODU"))->asInteger(), 1);
    ASSERT_TRUE(modul->OgrenciDers_Ds.isActive());
    EXPECT_EQ(modul->OgrenciDers_Ds.recordCount(), 1);
    EXPECT_EQ(modul->OgrenciDers_Ds.field(QStringLiteral("DERSADI"))->asString(), U("MATEMATİK"));
    EXPECT_TRUE(modul->Fatura_Ds.isActive());
    EXPECT_TRUE(modul->OgrenciGorusme_Ds.isActive());
}

TEST_F(AktarimVeritabani, CustomStudentFieldsAreOfferedWithTheirDefinedCaptions)
{
    // Definition 56 has no column and must not lend its caption to column 5. Column 7 has no
    // definition, and column 8 has one but is a DATE, so its type alone keeps it out, as it does
    // the TIMESTAMP column 9.
    calistir({U("INSERT INTO OZELALANTANIM (BLKODU, BASLIK, SIRALAMA) VALUES (5, 'Mesleği', 1)"),
              U("INSERT INTO OZELALANTANIM (BLKODU, BASLIK, SIRALAMA) VALUES (6, 'Kardeş Sayısı', 2)"),
              U("INSERT INTO OZELALANTANIM (BLKODU, BASLIK, SIRALAMA) VALUES (8, 'Mezuniyet', 3)"),
              U("INSERT INTO OZELALANTANIM (BLKODU, BASLIK, SIRALAMA) VALUES (56, 'Başka Alan', 4)"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_5 VARCHAR(30)"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_6 INTEGER"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_7 DOUBLE PRECISION"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_8 DATE"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_9 TIMESTAMP"),
              QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'A', 'B')")});
    modul->OzelAlan_Q.close(); // read again, as after the custom fields form
    // Dates and times are not offered; a column without a definition is named by the table.
    QStringList alanlar;
    for (const kurs::import::KatalogSatiri& k : kurs::import::ogrenciOzelAlanlari(*modul))
        alanlar << k.alan + QLatin1Char('|') + k.baslik;
    EXPECT_EQ(alanlar, (QStringList{U("OZELALANTANIM_5|Mesleği"), U("OZELALANTANIM_6|Kardeş Sayısı"),
                                    U("OZELALANTANIM_7|OGRENCI.OZELALANTANIM_7")}));
}

TEST_F(AktarimVeritabani, MarkedFieldsNeedAValidLetterAndNoKeyTarget)
{
    EXPECT_TRUE(yerlesimHatasi({isaret("ADI", "A"), {false, QStringLiteral("SOYADI"), {}, QStringLiteral("??")}})
                    .isEmpty());
    EXPECT_TRUE(yerlesimHatasi({isaret("ADI", "CA")}).contains(QStringLiteral("ADI")));
    EXPECT_TRUE(yerlesimHatasi({isaret("ADI", "")}).contains(QStringLiteral("ADI")));
    EXPECT_TRUE(yerlesimHatasi({isaret("KAYDEDEN", "A")}).contains(QStringLiteral("KAYDEDEN")));
}

} // namespace
