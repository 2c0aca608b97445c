/*
 * Checks the parts of the bulk SMS feature that need neither a window nor a database: the student
 * query as lines of SQL, the personalised message, the hand-over file, the record that holds a
 * list back, and the fixed-length record files. The checks follow the data from filter to file: a
 * filter becomes query lines, recipients become text lines, and those lines become both a file and
 * the identity under which a repeat is recognised. Expected results are written out as exact lines
 * or bytes, so a changed space, field width or code page shows up here. Tests that write files use
 * a temporary folder of their own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "kurs/messaging/sms/SmsAktarimKaydi.h"
#include "kurs/messaging/sms/SmsMesaji.h"
#include "kurs/messaging/sms/SmsSorgusu.h"
#include "kurs/messaging/sms/SmsTablolari.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace {

using kurs::messaging::sms::GsmSahibi;
using kurs::messaging::sms::OzelMesajOlustur;
using kurs::messaging::sms::SmsAlicisi;
using kurs::messaging::sms::SmsDurumu;
using kurs::messaging::sms::TopluSmsFiltresi;
using kurs::messaging::sms::aktarimiKaydet;
using kurs::messaging::sms::kayitUzunlugu;
using kurs::messaging::sms::listeKimligi;
using kurs::messaging::sms::listeyiTutanAktarim;
using kurs::messaging::sms::smsAktarimDosyasiYaz;
using kurs::messaging::sms::smsAktarimSatirlari;
using kurs::messaging::sms::tabloKayitlari;
using kurs::messaging::sms::tabloKayitlariniYukle;
using kurs::messaging::sms::tekSmsAktarimSatirlari;
using kurs::messaging::sms::topluSmsSorgusu;

using platform::text::U;

// ------------------------------------------------------------------ the student query

struct SorguVakasi {
    // Also becomes part of the test's name through the generator at the end of the instantiation,
    // so it must be unique and made of ASCII letters and digits.
    const char* ad;
    // Changes a default filter in place; what it leaves alone keeps its default, so each case
    // names just what it is about.
    std::function<void(TopluSmsFiltresi&)> ayarla;
    QStringList orta; // the lines between "WHERE BLOGRKODU>0" and the ORDER BY line
    const char* sira;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure
// instead of the raw bytes of the struct.
void PrintTo(const SorguVakasi& v, std::ostream* os)
{
    *os << v.ad;
}

class TopluSmsSorgusu : public ::testing::TestWithParam<SorguVakasi> {};

TEST_P(TopluSmsSorgusu, WritesTheLinesOfTheFilters)
{
    const SorguVakasi& v = GetParam();
    TopluSmsFiltresi f;
    v.ayarla(f);
    // These two lines open the query whatever the filters say. The whole list is compared at once,
    // so an additional, missing or misplaced line fails as well as a wrong one.
    QStringList beklenen{QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU>0")};
    beklenen << v.orta << QString::fromUtf8(v.sira);
    EXPECT_EQ(topluSmsSorgusu(f), beklenen);
}

// The default filter already asks for unfinished students who are not deleted. The KAYDISILINDI
// line comes last before the order and has no leading space, unlike the other conditions. The case
// with just a second key list expects no key condition at all: the first list has to be filled for
// the group to be opened.
INSTANTIATE_TEST_SUITE_P(
    Vakalar, TopluSmsSorgusu,
    ::testing::Values(
        SorguVakasi{"Varsayilan", [](TopluSmsFiltresi&) {},
                    {U(" AND ISLEMLERIBITTI='0'"), U("AND KAYDISILINDI='0'")}, "ORDER BY BLOGRKODU"},
        SorguVakasi{"UcListeTekGrup",
                    [](TopluSmsFiltresi& f) {
                        // The three lists form one bracketed OR group, opened on the first line
                        // and closed on the third. The key 0 matches no student, since the query
                        // also demands BLOGRKODU>0, so a list holding just "0" is valid SQL that
                        // selects nobody. With the state Hepsi the ISLEMLERIBITTI line is left
                        // out.
                        f.ogrenciKodlari1 = QStringLiteral("0,15,27");
                        f.ogrenciKodlari2 = QStringLiteral("0");
                        f.ogrenciKodlari3 = QStringLiteral("0");
                        f.durum = SmsDurumu::Hepsi;
                    },
                    {U(" AND (BLOGRKODU IN (0,15,27)"), U(" OR BLOGRKODU IN (0)"), U(" OR BLOGRKODU IN (0))"),
                     U("AND KAYDISILINDI='0'")},
                    "ORDER BY BLOGRKODU"},
        SorguVakasi{"IlkListeYalnizGrubuKapatir",
                    [](TopluSmsFiltresi& f) {
                        // With no second or third list the bracket has to close on the first line
                        // itself.
                        f.ogrenciKodlari1 = QStringLiteral("0,15");
                        f.durum = SmsDurumu::IslemleriBitti;
                    },
                    {U(" AND (BLOGRKODU IN (0,15))"), U(" AND ISLEMLERIBITTI='1'"), U("AND KAYDISILINDI='0'")},
                    "ORDER BY BLOGRKODU"},
        SorguVakasi{"IkinciListeIlkiBosken",
                    [](TopluSmsFiltresi& f) { f.ogrenciKodlari2 = QStringLiteral("0,15"); },
                    {U(" AND ISLEMLERIBITTI='0'"), U("AND KAYDISILINDI='0'")}, "ORDER BY BLOGRKODU"},
        SorguVakasi{"MetinlerTurkceBuyukVeTirnakli",
                    [](TopluSmsFiltresi& f) {
                        // Text is upper-cased by the Turkish rule, so i gives İ and ı gives I, and
                        // the database side is folded with UPPERTR to match. An apostrophe is
                        // doubled to stay inside the SQL literal: o'neil becomes O''NEİL. The
                        // lines keep the query's own order, not the order in which the fields are
                        // set here: VATRAPONO comes before KURSTURU.
                        f.adi = U("şükrü");
                        f.soyadi = U("o'neil");
                        f.ozelKod1 = U("ıi");
                        f.isyeri = U("çarşı");
                        f.kursTuru = QStringLiteral("yks");
                        f.kimlikNo = QStringLiteral("123");
                    },
                    {U(" AND ISLEMLERIBITTI='0'"), U(" AND UPPERTR(ADI) LIKE('%ŞÜKRÜ%')"),
                     U(" AND UPPERTR(SOYADI) LIKE('%O''NEİL%')"), U(" AND VATRAPONO LIKE('%123%')"),
                     U(" AND UPPERTR(OZELKOD1) LIKE('%Iİ%')"), U(" AND UPPERTR(ISYERIADI) LIKE('%ÇARŞI%')"),
                     U(" AND UPPERTR(KURSTURU) LIKE('%YKS%')"), U("AND KAYDISILINDI='0'")},
                    "ORDER BY BLOGRKODU"},
        SorguVakasi{"AralikTarihSilinenTersSira",
                    [](TopluSmsFiltresi& f) {
                        // The blanks around the key are trimmed before it goes into the query as a
                        // bare number.
                        f.kodBaslangic = QStringLiteral(" 5 ");
                        f.kodBitis = QStringLiteral("90");
                        // Each end of a range stands alone: a start without an end gives just the
                        // >= line, an end without a start just the <= line. Dates are written with
                        // an English month abbreviation and no leading zero in the day, so 5
                        // January 2009 is '5.Jan.2009'.
                        f.kayitBaslangic = QDate(2009, 1, 5);
                        f.dogumBitis = QDate(2001, 12, 31);
                        // Turns the last condition round: deleted students are listed instead of
                        // the others, not in addition to them.
                        f.silinenler = true;
                        f.sira = kurs::messaging::sms::SmsSirasi::Soyadi;
                        f.tersSira = true;
                    },
                    {U(" AND ISLEMLERIBITTI='0'"), U(" AND BLOGRKODU>=5"), U(" AND BLOGRKODU<=90"),
                     U(" AND KAYITTARIHI>='5.Jan.2009'"), U(" AND DOGUMTARIHI<='31.Dec.2001'"),
                     U("AND KAYDISILINDI='1'")},
                    "ORDER BY SOYADI DESC"},
        SorguVakasi{"DogumTarihineGore",
                    [](TopluSmsFiltresi& f) {
                        f.sira = kurs::messaging::sms::SmsSirasi::DogumTarihi;
                        // Dropping the state condition leaves the deleted condition in place,
                        // which is then the sole line between WHERE and ORDER BY.
                        f.durum = SmsDurumu::Hepsi;
                    },
                    {U("AND KAYDISILINDI='0'")}, "ORDER BY DOGUMTARIHI"}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST(TopluSmsSorgusuGuvenligi, KeysThatAreNotWholeNumbersAreRefused)
{
    // Keys enter the SQL without quotes, so anything but whole numbers must stop the query from
    // being built. The refusal is an exception, not a silently shortened filter.
    const std::function<void(TopluSmsFiltresi&)> vakalar[] = {
        [](TopluSmsFiltresi& f) { f.kodBaslangic = QStringLiteral("5 OR 1=1"); },
        [](TopluSmsFiltresi& f) { f.kodBitis = QStringLiteral("9;"); },
        [](TopluSmsFiltresi& f) { f.ogrenciKodlari1 = QStringLiteral("0,1) OR (1=1"); },
        [](TopluSmsFiltresi& f) {
            // The bad key sits in the third list while the second is empty, so a gap between the
            // lists must not end the checking.
            f.ogrenciKodlari1 = QStringLiteral("0");
            f.ogrenciKodlari3 = QStringLiteral("0,x");
        },
    };
    for (const auto& ayarla : vakalar) {
        TopluSmsFiltresi f;
        ayarla(f);
        EXPECT_THROW(topluSmsSorgusu(f), kurs::messaging::sms::SmsFiltreHatasi);
    }
}

TEST(TopluSmsSorgusuGuvenligi, ALongKeyListGoesOnInFurtherTermsOfTheGroup)
{
    // 3001 keys at no more than 1499 to a term need three terms, because two hold at most 2998.
    // All terms stay in the same OR group, so splitting does not change which students are found.
    TopluSmsFiltresi f;
    QStringList a{QStringLiteral("0")};
    for (int i = 1; i <= 3000; ++i)
        a << QString::number(i);
    f.ogrenciKodlari1 = a.join(QLatin1Char(','));
    f.ogrenciKodlari2 = QStringLiteral("0,5000");
    const QStringList s = topluSmsSorgusu(f);
    int terim = 0;
    QSet<QString> gorulen;
    for (const QString& satir : s) {
        // The search text is 14 characters long, hence the 14 below. It does not match the WHERE
        // or ORDER BY line, which also name BLOGRKODU.
        const qsizetype bas = satir.indexOf(QStringLiteral("BLOGRKODU IN ("));
        if (bas < 0)
            continue;
        ++terim;
        // Cut at the first closing bracket, so the one that ends the whole group on the last term
        // does not get into a key.
        const QString liste = satir.mid(bas + 14).section(QLatin1Char(')'), 0, 0);
        const QStringList k = liste.split(QLatin1Char(','));
        EXPECT_LE(k.size(), 1499);
        for (const QString& x : k)
            gorulen.insert(x);
    }
    EXPECT_EQ(terim, 4); // 3001 keys in three terms, then the second list
    // 0 to 3000 are 3001 different keys and 5000 is one more; the 0 that opens both lists counts
    // once.
    EXPECT_EQ(gorulen.size(), 3002);
    EXPECT_TRUE(s[2].startsWith(QStringLiteral(" AND (BLOGRKODU IN (0,1,")));
    EXPECT_EQ(s[5], QStringLiteral(" OR BLOGRKODU IN (0,5000))"));
}

// ------------------------------------------------------------------ the personal message

TEST(OzelMesajOlustur, ReplacesInOrderCleansAndCuts)
{
    struct Vaka {
        QString metin, adi, soyadi, mesaj, beklenen;
    };
    // The finished text has its Turkish letters turned into plain ones (Işık gives Isik), while
    // line breaks stay. Apostrophes and angle brackets each become one space, which is why the
    // last case has three spaces before the b.
    const Vaka vakalar[] = {
        {U("SAYIN #1 #2 BU BIR DENEME \nMESAJIDIR."), U("Ali"), U("Şen"), {},
         U("SAYIN Ali Sen BU BIR DENEME \nMESAJIDIR.")},
        {U("#1 #2 Bakiye : #7"), U("Ayşe"), U("Işık"), U("1.250,00 Borç"), U("Ayse Isik Bakiye : 1.250,00 Borc")},
        // #1 first: a first name holding "#2" is replaced by the surname next.
        {U("[#1]"), U("#2"), U("B"), {}, U("[B]")},
        // #2 before #7: a surname holding "#7" takes the row's text.
        {U("#2"), {}, U("#7"), U("x"), U("x")},
        // Every occurrence, case as given; "#3" is no placeholder.
        {U("#1-#1 #3"), U("Can"), {}, {}, U("Can-Can #3")},
        {U("'#1' <b>"), U("Ali"), {}, {}, U(" Ali   b ")},
    };
    for (const Vaka& v : vakalar)
        EXPECT_EQ(OzelMesajOlustur(v.metin, v.adi, v.soyadi, v.mesaj), v.beklenen) << v.metin.toStdString();

    // The cut comes after the replacement: the template has 203 characters, "Ali " makes it 204,
    // and the first 160 of those remain.
    const QString uzun = QStringLiteral("#1 ") + QString(200, QLatin1Char('A'));
    const QString ornek = OzelMesajOlustur(uzun, QStringLiteral("Ali"), {}, {});
    EXPECT_EQ(ornek.size(), 160);
    EXPECT_EQ(ornek, (QStringLiteral("Ali ") + QString(200, QLatin1Char('A'))).left(160));
}

// ------------------------------------------------------------------ the hand-over file

SmsAlicisi alici(bool gonder, const char* adi, const char* soyadi, const char* kendi, const char* anne,
                 const char* baba)
{
    // The numbers are passed in their normalised form, because the file lines are made from these
    // fields without normalising them again.
    SmsAlicisi a;
    a.gonder = gonder;
    a.adi = U(adi);
    a.soyadi = U(soyadi);
    a.duzgunCeptel = U(kendi);
    a.gsmAnneDuzgun = U(anne);
    a.gsmBabaDuzgun = U(baba);
    return a;
}

// A row gives a line when it is marked for sending and the chosen owner's number is valid;
// question marks stand for a number that could not be normalised. There is no fallback to another
// owner: Ayşe is left out of the Kendisi list although both her parents have numbers.
TEST(SmsAktarimDosyasi, HoldsTheMessageLineAndTheChosenOwnersValidNumbers)
{
    const QList<SmsAlicisi> alicilar{
        alici(true, "Ali", "Şen", "90-532-1112233", "90-533-0000001", "????????????"),
        alici(false, "Veli", "Can", "90-532-9999999", "90-533-9999999", "90-534-9999999"),
        alici(true, "Ayşe", "Öz", "????????????", "90-535-1234567", "90-536-7654321"),
    };
    // The line break, here CR and LF together, becomes one space, since the message must fill
    // exactly the first line of the file. The placeholders stay unreplaced and the names keep
    // their Turkish letters.
    const QString mesaj = U("SAYIN #1 #2\r\nBakiye : #7");
    const QString ilk = U("SAYIN #1 #2 Bakiye : #7");
    EXPECT_EQ(smsAktarimSatirlari(mesaj, alicilar, GsmSahibi::Kendisi),
              (QStringList{ilk, U("90-532-1112233|Ali Şen|Ali|Şen")}));
    EXPECT_EQ(smsAktarimSatirlari(mesaj, alicilar, GsmSahibi::Anne),
              (QStringList{ilk, U("90-533-0000001|Ali Şen|Ali|Şen"), U("90-535-1234567|Ayşe Öz|Ayşe|Öz")}));
    EXPECT_EQ(smsAktarimSatirlari(mesaj, alicilar, GsmSahibi::Baba),
              (QStringList{ilk, U("90-536-7654321|Ayşe Öz|Ayşe|Öz")}));
    // Without recipients the message line is still there. A single-number hand-over, by contrast,
    // consists of the number alone.
    EXPECT_EQ(smsAktarimSatirlari(mesaj, {}, GsmSahibi::Kendisi), QStringList{ilk});
    EXPECT_EQ(tekSmsAktarimSatirlari(QStringLiteral("90-532-1112233")), QStringList{U("90-532-1112233")});
}

TEST(SmsAktarimDosyasi, IsWrittenInCp1254WithCrLfAndNeverRewritten)
{
    QTemporaryDir kok;
    // The SMS folder does not exist yet; writing the first file has to create it.
    const QString klasor = kok.filePath(QStringLiteral("SMS"));
    const QDateTime an(QDate(2024, 3, 7), QTime(9, 5, 1));
    // Both files are written for the same second. The first is named after it, 2024-03-07 09:05:01
    // giving 20240307090501, and the second must find another 14-digit name rather than overwrite
    // it.
    const QString ad1 = smsAktarimDosyasiYaz(klasor, {U("Ş #1"), U("90-532-1112233|Çağ Işık|Çağ|Işık")}, an);
    const QString ad2 = smsAktarimDosyasiYaz(klasor, {U("ikinci")}, an);
    EXPECT_EQ(ad1, QStringLiteral("20240307090501.txt"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}\\.txt$")).match(ad2).hasMatch()) << ad2.toStdString();
    EXPECT_NE(ad1, ad2);
    QFile f1(QDir(klasor).filePath(ad1)), f2(QDir(klasor).filePath(ad2));
    ASSERT_TRUE(f1.open(QIODevice::ReadOnly));
    ASSERT_TRUE(f2.open(QIODevice::ReadOnly));
    // One byte per Turkish letter: Ş is DE, Ç is C7, ğ is F0, ş is FE and ı is FD. The literal is
    // split before the a because a hex escape would otherwise swallow it as a further digit. The
    // last line ends in CR LF too.
    EXPECT_EQ(f1.readAll(), QByteArray("\xDE #1\r\n90-532-1112233|\xC7" "a\xF0 I\xFE\xFD" "k|\xC7" "a\xF0|I\xFE\xFD" "k\r\n"));
    EXPECT_EQ(f2.readAll(), QByteArray("ikinci\r\n"));
}

// ------------------------------------------------------------------ the same list twice

// A handed-over list is held back while its file waits in the folder and for
// ten minutes after the hand-over; then its record goes.
TEST(SmsAktarimKaydi, HoldsTheListWhileItsFileWaitsAndForTenMinutes)
{
    QTemporaryDir kok;
    const QString klasor = kok.path();
    // The identity depends on the lines alone: equal lines give the same one, and a single changed
    // digit gives another.
    const QString kimlik = listeKimligi({U("MESAJ"), U("90-532-1112233|Ali Şen|Ali|Şen")});
    EXPECT_NE(kimlik, listeKimligi({U("MESAJ"), U("90-532-1112234|Ali Şen|Ali|Şen")}));
    EXPECT_EQ(kimlik, listeKimligi({U("MESAJ"), U("90-532-1112233|Ali Şen|Ali|Şen")}));
    const QDateTime t0(QDate(2024, 3, 7), QTime(9, 0), Qt::UTC);
    const QString dosya = smsAktarimDosyasiYaz(klasor, {U("MESAJ")}, t0);

    // A waiting file holds nothing back by itself; there must be a record for the list.
    EXPECT_FALSE(listeyiTutanAktarim(klasor, kimlik, t0));
    ASSERT_TRUE(aktarimiKaydet(klasor, kimlik, {dosya, t0}));
    EXPECT_FALSE(aktarimiKaydet(klasor, kimlik, {dosya, t0})) << "another desk's record stands";

    // The order of the rows matters. The file is removed at the first row that says so and stays
    // gone for the rest, and the last row makes the record disappear. Ten minutes is the first
    // moment at which the list is free again.
    struct Durum {
        int dakika;
        bool dosyaBekliyor;
        bool tutulur;
    } const durumlar[] = {
        {0, true, true},
        {60 * 24, true, true}, // the sender never took it
        {9, false, true},      // taken, but within the minutes
        {-60, false, true},    // a clock ahead counts as now
        {10, false, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.dakika);
        if (!d.dosyaBekliyor)
            QFile::remove(QDir(klasor).filePath(dosya));
        const auto a = listeyiTutanAktarim(klasor, kimlik, t0.addSecs(d.dakika * 60));
        ASSERT_EQ(a.has_value(), d.tutulur);
        if (a) {
            EXPECT_EQ(a->dosya, dosya);
            EXPECT_EQ(a->zaman, t0);
        }
    }
    // Its time passed and its file taken: the record went, and the list may go again.
    EXPECT_TRUE(aktarimiKaydet(klasor, kimlik, {dosya, t0.addSecs(600)}));
    // The record just made at the tenth minute would hold the list at that same moment, so the
    // false below shows that the removal worked.
    kurs::messaging::sms::aktarimKaydiniSil(klasor, kimlik);
    EXPECT_FALSE(listeyiTutanAktarim(klasor, kimlik, t0.addSecs(600)));
}

// ------------------------------------------------------------------ record files

void satirEkle(platform::db::MemoryTable& t, const QVariantList& degerler)
{
    t.append();
    // In the order of the values passed. A shorter list of values leaves the remaining fields
    // untouched.
    const QStringList alanlar{"GONDER", "ADI", "SOYADI", "GSM", "DUZGUNCEPTEL", "DURUM", "MESAJ", "GSMAnne",
                              "GSMAnneDuzgun", "GSMBaba", "GSMBabaDuzgun"};
    for (int i = 0; i < degerler.size(); ++i)
        t.setFieldValue(alanlar[i], degerler[i]);
    // Posting fills in the normalised numbers: the callers below give none, yet the records hold
    // them.
    t.post();
}

TEST(SmsKayitDosyasi, RecipientRecordsHaveTheFixedLayoutAndComeBack)
{
    platform::db::MemoryTable kaynak;
    kurs::messaging::sms::aliciTablosunuKur(kaynak);
    kaynak.open();
    satirEkle(kaynak, {true, U("Çağrı"), U("Işıkgüzel"), U("0532 111 22 33"), {}, {}, U("1.250,00 Borç"),
                       U("5330000001"), {}, {}, {}});
    satirEkle(kaynak, {false, U("Ali"), {}, U("12"), {}, {}, {}, {}, {}, U("+90 534 999 99 99"), {}});
    ASSERT_EQ(kayitUzunlugu(kaynak), 378);

    const QByteArray b = tabloKayitlari(kaynak);
    // Each field starts with a presence byte, and texts end in a zero within a fixed width. MESAJ,
    // for example, takes 1 + 160 + 1 = 162 bytes from 118, so GSMAnne starts at 280. The lengths
    // given to QByteArray are needed because the expected bytes contain zeros.
    ASSERT_EQ(b.size(), 2 * 378);
    // First record: presence and value of GONDER, ADI, DUZGUNCEPTEL, DURUM, MESAJ, GSMAnneDuzgun.
    EXPECT_EQ(b.mid(0, 3), QByteArray("\x01\x01\x00", 3));
    EXPECT_EQ(b.mid(3, 7), QByteArray("\x01\xC7" "a\xF0r\xFD\x00", 7));
    EXPECT_EQ(b.mid(84, 16), QByteArray("\x01" "90-532-1112233\x00", 16));
    EXPECT_EQ(b.at(106), '\x00');
    EXPECT_EQ(b.mid(118, 15), QByteArray("\x01" "1.250,00 Bor\xE7\x00", 15));
    EXPECT_EQ(b.mid(307, 16), QByteArray("\x01" "90-533-0000001\x00", 16));
    // Second record: GONDER present and false, SOYADI absent.
    EXPECT_EQ(b.mid(378, 3), QByteArray("\x01\x00\x00", 3));
    EXPECT_EQ(b.at(378 + 30), '\x00');
    // "12" is too short for a number, so the normalised field holds twelve question marks instead
    // of being absent.
    EXPECT_EQ(b.mid(378 + 84, 14), QByteArray("\x01????????????\x00", 14));

    // Loading posts each row, so the normalised numbers are made again.
    QByteArray bozuk = b;
    // Overwrites the normalised father's number of the second record. Its presence byte is at 356
    // within the record, so the text starts at 357.
    bozuk.replace(378 + 357, 15, QByteArray("90-000-0000000\x00", 15));
    platform::db::MemoryTable hedef;
    kurs::messaging::sms::aliciTablosunuKur(hedef);
    hedef.open();
    // A row already in the table must be replaced by the load, not kept beside the two loaded
    // ones.
    satirEkle(hedef, {true, U("eski")});
    tabloKayitlariniYukle(hedef, bozuk);
    ASSERT_EQ(hedef.recordCount(), 2);
    hedef.first();
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("ADI")).toString(), U("Çağrı"));
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("SOYADI")).toString(), U("Işıkgüzel"));
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("MESAJ")).toString(), U("1.250,00 Borç"));
    EXPECT_TRUE(hedef.fieldValue(QStringLiteral("GONDER")).toBool());
    hedef.next();
    EXPECT_FALSE(hedef.fieldValue(QStringLiteral("GONDER")).toBool());
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("GSMBabaDuzgun")).toString(), U("90-534-9999999"));
    // Writing the loaded table gives the original bytes, not the altered ones, so the number was
    // made anew from GSMBaba.
    EXPECT_EQ(tabloKayitlari(hedef), b);

    // A cut last record is refused and the table keeps its rows.
    EXPECT_THROW(tabloKayitlariniYukle(hedef, b.left(378 + 100)), platform::files::RecordFileError);
    EXPECT_EQ(hedef.recordCount(), 2);
}

TEST(SmsKayitDosyasi, TemplateRecordsAre162BytesAndComeBackThroughAFile)
{
    QTemporaryDir kok;
    const QString yol = kok.filePath(QStringLiteral("SmsSablon.ini"));
    platform::db::MemoryTable t;
    kurs::messaging::sms::sablonTablosunuKur(t);
    t.open();
    // 171 characters, longer than the field, to show the cut at 160.
    const QString uzun = U("Ğ") + QString(170, QLatin1Char('x'));
    for (const QString& m : {U("Sayın #1 #2, dersiniz İptal"), QString(), uzun}) {
        t.append();
        t.setFieldValue(QStringLiteral("MESAJ"), m);
        t.post();
    }
    kurs::messaging::sms::tabloDosyasiKaydet(t, yol);
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    ASSERT_EQ(b.size(), 3 * 162);
    EXPECT_EQ(b.mid(0, 3), QByteArray("\x01S" "a"));
    // An empty template is written as an absent value, and reads back as empty text.
    EXPECT_EQ(b.at(162), '\x00');
    EXPECT_EQ(b.at(324 + 161), '\x00'); // the text cut at 160 keeps its ending zero

    platform::db::MemoryTable geri;
    kurs::messaging::sms::sablonTablosunuKur(geri);
    // The table is set up but not opened here; loading from a file takes care of that.
    kurs::messaging::sms::tabloDosyasiYukle(geri, yol);
    ASSERT_EQ(geri.recordCount(), 3);
    geri.first();
    EXPECT_EQ(geri.fieldValue(QStringLiteral("MESAJ")).toString(), U("Sayın #1 #2, dersiniz İptal"));
    geri.next();
    EXPECT_TRUE(geri.fieldValue(QStringLiteral("MESAJ")).toString().isEmpty());
    geri.next();
    EXPECT_EQ(geri.fieldValue(QStringLiteral("MESAJ")).toString(), uzun.left(160));
}

} // namespace
