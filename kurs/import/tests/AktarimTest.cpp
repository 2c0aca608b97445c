/*
 * Checks the parts of the import that run without a database: column letters, field catalogues,
 * the mapping file and the turning of a sheet cell into a field value. The mapping tests go
 * through real INI files in a temporary folder, so the text on disk is checked along with the
 * round trip. The conversion tests write into one appended row of an in-memory table and expect
 * either an exact value or an exception.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kurs/import/AktarimAlanlari.h"
#include "kurs/import/AktarimYerlesimi.h"
#include "kurs/import/HucreAktarimi.h"
#include "platform/db/DataSetError.h"
#include "platform/db/MemoryTable.h"
#include "platform/sheet/SheetFile.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::import::HucreAktar;
using kurs::import::hedefOlamaz;
using kurs::import::sutunHarfleri;
using kurs::import::sutunNumarasi;
using kurs::import::yerlesimKaydet;
using kurs::import::yerlesimOku;
using kurs::import::yerlesimOlustur;
namespace sheet = platform::sheet;
using platform::db::FieldType;

namespace {

using platform::text::U;

TEST(AktarimAlanlari, ColumnLettersRunFromAToBZ)
{
    EXPECT_EQ(sutunHarfleri().size(), 78);
    // AA is 26 + 1 = 27, BA is 2 * 26 + 1 = 53 and BZ is 2 * 26 + 26 = 78, the last one; CA is
    // already past the end. The answer 0 stands for "no such column". Small letters and
    // surrounding blanks are accepted, so " b " gives 2.
    const struct {
        const char* harf;
        int sutun;
    } cases[] = {{"A", 1},  {"Z", 26},  {"AA", 27}, {"AZ", 52}, {"BA", 53}, {"BZ", 78},
                 {"CA", 0}, {"", 0},    {"1", 0},   {"A1", 0},  {"ZZ", 0},  {" b ", 2}};
    for (const auto& c : cases)
        EXPECT_EQ(sutunNumarasi(QLatin1String(c.harf)), c.sutun) << c.harf;
}

TEST(AktarimAlanlari, CataloguesOfferNoKeyOrAuditColumn)
{
    const auto ogrenci = katalog(kurs::import::AktarimTuru::Ogrenci);
    // Sizes and end fields are pinned, so a field added or dropped anywhere in these catalogues
    // shows up here.
    EXPECT_EQ(ogrenci.size(), 70);
    EXPECT_EQ(ogrenci.front().alan, QStringLiteral("VATRAPONO"));
    EXPECT_EQ(ogrenci.back().alan, QStringLiteral("ICRA_DRM"));
    EXPECT_EQ(katalog(kurs::import::AktarimTuru::Borc).size(), 20);
    // The lower-case name shows that the check ignores case. BLCARIKODU has to stay a permitted
    // target, because a debt row names its owner through it.
    for (const char* alan : {"BLOGRKODU", "BLODEMEKODU", "KAYDEDEN", "duzenleyen"})
        EXPECT_TRUE(hedefOlamaz(QLatin1String(alan))) << alan;
    EXPECT_FALSE(hedefOlamaz(QStringLiteral("BLCARIKODU")));
}

// googletest builds the fixture anew for each test, so each starts with an empty folder and no
// mapping file.
class AktarimYerlesimi : public ::testing::Test {
  protected:
    QString dosya() const { return dir.filePath(QStringLiteral("ExcelTransfer0.Ini")); }
    QTemporaryDir dir;
};

TEST_F(AktarimYerlesimi, MappingFileRoundTripsItsRowsInOrder)
{
    // The rows differ where a round trip could lose something: an unmarked row, a two-letter
    // column, Turkish letters in the captions, and a marked row without a letter, which saving
    // does not judge and must give back as it was.
    const QList<kurs::import::YerlesimSatiri> satirlar{{true, QStringLiteral("ADI"), U("Adı"), QStringLiteral("B")},
                                         {false, QStringLiteral("SOYADI"), U("Soyadı"), QStringLiteral("AA")},
                                         {true, QStringLiteral("VATRAPONO"), U("Tc Kimlik No"), {}}};
    ASSERT_TRUE(yerlesimKaydet(dosya(), satirlar));
    EXPECT_EQ(yerlesimOku(dosya()), satirlar);
    // Written whole: a shorter mapping leaves no section of the longer one.
    ASSERT_TRUE(yerlesimKaydet(dosya(), satirlar.mid(0, 1)));
    EXPECT_EQ(yerlesimOku(dosya()), satirlar.mid(0, 1));
    QFile f(dosya());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The raw text is read too, since a reader and a writer could agree with each other on a
    // changed format: sections count from 1 and a set mark is written as -1.
    const QByteArray metin = f.readAll();
    EXPECT_TRUE(metin.contains("[RecNo1]")) << metin.constData();
    EXPECT_TRUE(metin.contains("AKTAR=-1")) << metin.constData();
    EXPECT_FALSE(metin.contains("[RecNo2]")) << metin.constData();
}

TEST_F(AktarimYerlesimi, BuildingKeepsMarksTakesCaptionsAndRefusesKeys)
{
    QFile f(dosya());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section 1 has its mark written as 1 and an outdated caption, 2 a field the catalogue lacks,
    // 3 and 4 name columns that may not be targets, and 5 has a mark that is no number.
    f.write("[RecNo1]\nAKTAR=1\nALANADI=SOYADI\nACIKLAMA=eski\nEXCELALANI=C\n"
            "[RecNo2]\nAKTAR=-1\nALANADI=ESKIALAN\nACIKLAMA=Eski Alan\nEXCELALANI=D\n"
            "[RecNo3]\nAKTAR=-1\nALANADI=BLOGRKODU\nEXCELALANI=A\n"
            "[RecNo4]\nAKTAR=-1\nALANADI=KAYDEDEN\nEXCELALANI=E\n"
            "[RecNo5]\nAKTAR=bozuk\nALANADI=ADI\nEXCELALANI=B\n");
    f.close();
    const QList<kurs::import::KatalogSatiri> katalog{{QStringLiteral("ADI"), U("Adı")}, {QStringLiteral("SOYADI"), U("Soyadı")},
                                       {QStringLiteral("EMAIL"), U("E-Posta")}};
    // File rows come first, in file order, then the catalogue fields the file did not name,
    // unmarked and without a letter. SOYADI trades "eski" for the catalogue's caption, while
    // ESKIALAN keeps its own because the catalogue has none for it. The unreadable mark counts as
    // not set, but its letter B is kept.
    const QList<kurs::import::YerlesimSatiri> beklenen{
        {true, QStringLiteral("SOYADI"), U("Soyadı"), QStringLiteral("C")},
        {true, QStringLiteral("ESKIALAN"), U("Eski Alan"), QStringLiteral("D")},
        {false, QStringLiteral("ADI"), U("Adı"), QStringLiteral("B")},
        {false, QStringLiteral("EMAIL"), U("E-Posta"), {}},
    };
    EXPECT_EQ(yerlesimOlustur(katalog, dosya()), beklenen);
    // No file: the catalogue alone, nothing marked.
    EXPECT_EQ(yerlesimOlustur(katalog, dir.filePath(QStringLiteral("yok.Ini"))).size(), 3);
}

TEST(HucreAktarimi, CellsBecomeFieldValuesByTheFieldsType)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("METIN"), FieldType::String, 15);
    t.addField(QStringLiteral("ONDALIK"), FieldType::Float);
    t.addField(QStringLiteral("TAM"), FieldType::Integer);
    t.addField(QStringLiteral("TARIH"), FieldType::Date);
    t.open();
    t.append();
    const QDateTime gun(QDate(2004, 3, 15), QTime(0, 0));
    // As text, a whole number is written without exponent or decimals and 12.5 gets a decimal
    // comma. As a number, where both separators occur the one further right is the decimal one, so
    // 1.234,50 and 1,234.50 both give 1234.5. As a date, 38061 is the sheet's day count from
    // 30.12.1899, which is 15.03.2004.
    const struct {
        const char* alan;
        sheet::Cell hucre;
        QVariant beklenen; // invalid: a conversion error
    } cases[] = {
        {"METIN", sheet::Cell::fromText(U("Çağla")), U("Çağla")},
        {"METIN", sheet::Cell::fromNumber(5321112233.0), QStringLiteral("5321112233")},
        {"METIN", sheet::Cell::fromNumber(12.5), QStringLiteral("12,5")},
        {"METIN", sheet::Cell::fromBoolean(true), QStringLiteral("1")},
        {"METIN", sheet::Cell::fromDate(gun), QStringLiteral("15.03.2004")},
        {"ONDALIK", sheet::Cell::fromNumber(1234.5), 1234.5},
        {"ONDALIK", sheet::Cell::fromText(QStringLiteral("1.234,50")), 1234.5},
        {"ONDALIK", sheet::Cell::fromText(QStringLiteral("1234.5")), 1234.5},
        {"ONDALIK", sheet::Cell::fromText(QStringLiteral("12,5")), 12.5},
        {"ONDALIK", sheet::Cell::fromText(QStringLiteral("1,234.50")), 1234.5},
        {"ONDALIK", sheet::Cell::fromText(QStringLiteral("on iki")), {}},
        {"TAM", sheet::Cell::fromText(QStringLiteral("42")), 42},
        {"TAM", sheet::Cell::fromText(QStringLiteral("abc")), {}},
        {"TARIH", sheet::Cell::fromDate(gun), QDate(2004, 3, 15)},
        {"TARIH", sheet::Cell::fromText(QStringLiteral("15.03.2004")), QDate(2004, 3, 15)},
        {"TARIH", sheet::Cell::fromNumber(38061), QDate(2004, 3, 15)},
        {"TARIH", sheet::Cell::fromText(QStringLiteral("32.13.2000")), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.alan) + " " + sheet::displayText(c.hucre).toStdString());
        platform::db::Field& f = *t.field(QLatin1String(c.alan));
        // Without this, a conversion that wrote nothing could pass on the value left by the case
        // before.
        f.clear();
        if (!c.beklenen.isValid()) {
            EXPECT_THROW(HucreAktar(f, c.hucre), platform::db::DataSetError);
            continue;
        }
        HucreAktar(f, c.hucre);
        EXPECT_EQ(f.value(), c.beklenen);
    }
    // An empty cell empties the field.
    HucreAktar(*t.field(QStringLiteral("METIN")), sheet::Cell{});
    EXPECT_TRUE(t.field(QStringLiteral("METIN"))->isNull());
}

} // namespace

// A date typed with a two-digit year takes the century a date box gives it:
// the year ending in those digits from 89 years before this year to 10 after.
TEST(HucreAktarimi, TwoDigitYearsTakeTheDateBoxesCentury)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("TARIH"), FieldType::Date);
    t.addField(QStringLiteral("ZAMAN"), FieldType::DateTime);
    t.open();
    t.append();
    // The day is passed in, so the results do not hang on the clock. In 2026 the range is 1937 to
    // 2036, which puts 37 in 1937 and 36 in 2036; in 2030 it is 1941 to 2040, and 37 becomes 2037.
    // Four-digit years stay as typed, and 31.02.37 is refused in any century.
    const struct {
        const char* alan;
        const char* metin;
        QDate bugun;
        QDate beklenen; // invalid: a conversion error
    } cases[] = {
        {"TARIH", "1.2.37", QDate(2026, 12, 17), QDate(1937, 2, 1)},
        {"TARIH", " 01.02.36 ", QDate(2026, 12, 17), QDate(2036, 2, 1)},
        {"TARIH", "15.3.04", QDate(2026, 12, 17), QDate(2004, 3, 15)},
        {"TARIH", "1.2.37", QDate(2030, 1, 1), QDate(2037, 2, 1)},
        {"TARIH", "1.2.1937", QDate(2026, 12, 17), QDate(1937, 2, 1)},
        {"TARIH", "1.2.2037", QDate(2026, 12, 17), QDate(2037, 2, 1)},
        {"TARIH", "31.02.37", QDate(2026, 12, 17), {}},
        {"ZAMAN", "1.2.37", QDate(2026, 12, 17), QDate(1937, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.metin) + " " + c.bugun.toString(Qt::ISODate).toStdString());
        platform::db::Field& f = *t.field(QLatin1String(c.alan));
        f.clear();
        const sheet::Cell hucre = sheet::Cell::fromText(QLatin1String(c.metin));
        if (!c.beklenen.isValid()) {
            EXPECT_THROW(HucreAktar(f, hucre, c.bugun), platform::db::DataSetError);
            continue;
        }
        HucreAktar(f, hucre, c.bugun);
        if (f.dataType() == FieldType::Date)
            EXPECT_EQ(f.value().toDate().toString(Qt::ISODate), c.beklenen.toString(Qt::ISODate));
        else
            EXPECT_EQ(f.value().toDateTime(), QDateTime(c.beklenen, QTime(0, 0)))
                << f.value().toDateTime().toString(Qt::ISODate).toStdString();
    }
}

// A letter the database's code page lacks would be stored as '?': the text
// field refuses it, naming the letter; the code page's own letters pass.
TEST(HucreAktarimi, ATextWithALetterTheDatabaseCannotHoldIsRefused)
{
    platform::db::MemoryTable t;
    t.addField(QStringLiteral("METIN"), FieldType::String, 25);
    t.addField(QStringLiteral("NOTLAR"), FieldType::Memo);
    t.open();
    t.append();
    for (const char* alan : {"METIN", "NOTLAR"}) {
        platform::db::Field& f = *t.field(QLatin1String(alan));
        // The bad letter stands first, or needs two UTF-16 units, or follows an ë that the code
        // page does have, so one good letter must not let the rest through.
        for (const char16_t* metin : {u"Əli", u"Ali \U0001F600", u"Zoë Ŋ"}) {
            SCOPED_TRACE(std::string(alan) + " " + QString::fromUtf16(metin).toStdString());
            f.clear();
            try {
                HucreAktar(f, sheet::Cell::fromText(QString::fromUtf16(metin)));
                ADD_FAILURE() << "accepted";
            } catch (const kurs::import::KarakterKullanilamaz& e) {
                EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(U("Bu karakter kullanılamaz: ")))
                    << e.what();
            }
            EXPECT_TRUE(f.isNull());
        }
        f.clear();
        HucreAktar(f, sheet::Cell::fromText(U("Şükrü Çağrıöz Zoë")));
        EXPECT_EQ(f.asString(), U("Şükrü Çağrıöz Zoë"));
    }
}
