/*
 * Checks the weekly programme without a database: how single lessons are packed into rows of ten
 * places, the exact text of the query, and the printed page. Lessons go through programaEkle, or
 * from a table of query rows through programiDoldur, into a memory table that satirlar flattens to
 * strings, so that rows, places and their order are compared in one go. The table needs its fields
 * from programTablosunuKur before it is opened. The last test runs a filled table through the
 * default design and the report engine and compares the laid out page with a stored text file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "kurs/courses/program/DersProgrami.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/engine/ReportEngine.h"
#include "kurs/reports/engine/tests/EngineFixtures.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/testing/GuiApplication.h"

namespace kurs::courses::program {
namespace {

using platform::db::MemoryTable;

QGuiApplication& uygulama() { return platform::ui::testing::guiApplication(); }

// Builds one lesson from literals. Passing {} for the date gives an invalid QDate, which is turned
// into a null value; gunu is then all that is left to name the day.
ProgramDersi ders(const char* sinif, const char* grup, QDate tarih, const char* baslama, const char* bitis,
                  const char* dersAdi, int gunu = 0, const char* ogretmen = "Ali Veli")
{
    // The members are set by position, so this order has to follow the declaration of
    // ProgramDersi. An hour not written as hh:mm parses to an invalid time.
    return {QString::fromUtf8(sinif),
            QString::fromUtf8(grup),
            tarih.isValid() ? QVariant(tarih) : QVariant(),
            gunu,
            QString::fromUtf8(ogretmen),
            QTime::fromString(QLatin1String(baslama), QStringLiteral("hh:mm")),
            QTime::fromString(QLatin1String(bitis), QStringLiteral("hh:mm")),
            QString::fromUtf8(dersAdi)};
}

// A row as "class|group|day|GUN|date|teacher|" and the filled places as
// "start-end lesson", separated by ";".
QStringList satirlar(MemoryTable& t)
{
    QStringList sonuc;
    // Walks the table with its own cursor and leaves it at the end, so a caller that reads on has
    // to go to a row first.
    for (t.first(); !t.eof(); t.next()) {
        QString s =
            QStringList{t.fieldValue(QStringLiteral("SINIF_KODU")).toString(),
                        t.fieldValue(QStringLiteral("GRUP")).toString(),
                        t.fieldValue(QStringLiteral("GUNSTR")).toString(),
                        t.fieldValue(QStringLiteral("GUN")).toString(),
                        t.fieldValue(QStringLiteral("DersTarihi")).toDate().toString(QStringLiteral("dd.MM")),
                        t.fieldValue(QStringLiteral("OGRETMEN")).toString()}
                .join(QLatin1Char('|')) +
            QLatin1Char('|');
        QStringList yerler;
        for (int yer = 1; yer <= kDersYeriSayisi; ++yer) {
            const QString g = t.fieldValue(girisAlani(yer)).toString();
            const QString c = t.fieldValue(cikisAlani(yer)).toString();
            const QString d = t.fieldValue(dersAlani(yer)).toString();
            // A place counts as filled when one of its three fields has text, so a start hour
            // without a lesson name would show up in the comparison and not be passed over.
            if (!(g + c + d).isEmpty())
                yerler << QStringLiteral("%1-%2 %3").arg(g, c, d);
        }
        sonuc << s + yerler.join(QLatin1Char(';'));
    }
    return sonuc;
}

void tabloAc(MemoryTable& t)
{
    programTablosunuKur(t);
    t.open();
}

TEST(DersProgrami, TheTableHasThePlacesFieldsInTheirOrder)
{
    MemoryTable t;
    programTablosunuKur(t);
    const QStringList adlar = t.fieldNames();
    // Three leading fields, ten places of three fields and three trailing ones make 36. Place n
    // starts at index 3 + 3 * (n - 1), so place 10 starts at 30, where the second slice is taken.
    ASSERT_EQ(adlar.size(), 3 + 30 + 3);
    // The end field of place 2 is C2, without the dash that C-1 and C-10 have. The tests reach the
    // places through girisAlani, cikisAlani and dersAlani; a name put together by hand could miss
    // this one.
    EXPECT_EQ(adlar.mid(0, 9),
              QStringList({"SINIF_KODU", "GRUP", "GUNSTR", "G-1", "C-1", "DERS-1", "G-2", "C2", "DERS-2"}));
    EXPECT_EQ(adlar.mid(30, 6), QStringList({"G-10", "C-10", "DERS-10", "GUN", "DersTarihi", "OGRETMEN"}));
    // The size differs by place too. An hour text such as 09:00:00 has eight characters and fits
    // both.
    EXPECT_EQ(t.field(QStringLiteral("G-8"))->size(), 8);
    EXPECT_EQ(t.field(QStringLiteral("G-7"))->size(), 10);
}

TEST(DersProgrami, LessonsFillTheirRowsPlacesInTurn)
{
    // 2 March 2026 is a Monday and the 3rd a Tuesday, so GUN comes out as 1 and 2. A row belongs
    // to one class code, group and date; lessons without a date share a row in the same way, as
    // those of group C do. In the last case the stored weekday 5 would be Friday, but the date
    // makes it Tuesday.
    const QDate pzt(2026, 3, 2), sali(2026, 3, 3);
    const struct {
        const char* ad;
        std::vector<ProgramDersi> dersler;
        QStringList beklenen;
    } durumlar[] = {
        {"two lessons of a group on one date share a row; another date opens a row",
         {ders("S1", "A", pzt, "09:00", "10:00", "Matematik"),
          ders("S1", "A", pzt, "10:00", "11:00", "Fizik"), ders("S1", "A", sali, "09:00", "10:00", "Kimya")},
         {"S1|A|Pazartesi|1|02.03|Ali Veli|09:00:00-10:00:00 Matematik;10:00:00-11:00:00 Fizik",
          "S1|A|Salı|2|03.03|Ali Veli|09:00:00-10:00:00 Kimya"}},
        {"a group name of two class codes on one date makes a row for each",
         {ders("S1", "A", pzt, "09:00", "10:00", "Matematik"),
          ders("S2", "A", pzt, "09:00", "10:00", "Tarih"),
          ders("S2", "A", pzt, "11:00", "12:00", "Coğrafya")},
         {"S1|A|Pazartesi|1|02.03|Ali Veli|09:00:00-10:00:00 Matematik",
          "S2|A|Pazartesi|1|02.03|Ali Veli|09:00:00-10:00:00 Tarih;11:00:00-12:00:00 Coğrafya"}},
        {"without a date the weekday names the day and GUN stays 0; no day leaves the day empty",
         {ders("S1", "B", {}, "09:00", "10:00", "Matematik", 3),
          ders("S1", "C", {}, "09:00", "10:00", "Fizik", 0),
          ders("S1", "C", {}, "10:00", "11:00", "Kimya", 0)},
         {"S1|B|Çarşamba|0||Ali Veli|09:00:00-10:00:00 Matematik",
          "S1|C||0||Ali Veli|09:00:00-10:00:00 Fizik;10:00:00-11:00:00 Kimya"}},
        {"the date's weekday wins over the stored one; a teacher of blanks is empty",
         {ders("S1", "D", sali, "09:00", "10:00", "Matematik", 5, "   ")},
         {"S1|D|Salı|2|03.03||09:00:00-10:00:00 Matematik"}},
    };
    for (const auto& d : durumlar) {
        // Each case gets a new table, since rows of an earlier case would otherwise stand among
        // the expected ones.
        MemoryTable t;
        tabloAc(t);
        for (const ProgramDersi& x : d.dersler)
            programaEkle(t, x);
        EXPECT_EQ(satirlar(t), d.beklenen) << d.ad;
    }
}

TEST(DersProgrami, AnEleventhLessonOfADayOpensAFurtherRow)
{
    MemoryTable t;
    tabloAc(t);
    const QDate pzt(2026, 3, 2);
    // Lessons start at 08:00, 09:00 and so on to 18:00. The first ten fill a row, which gives nine
    // separators and ends with the lesson of i = 9 at 17:00; the one of i = 10 finds no place left
    // and repeats class code, group and day in a second row.
    for (int i = 0; i < 11; ++i) {
        const QByteArray bas = QTime(8 + i, 0).toString(QStringLiteral("hh:mm")).toLatin1();
        const QByteArray son = QTime(8 + i, 50).toString(QStringLiteral("hh:mm")).toLatin1();
        programaEkle(t, ders("S1", "A", pzt, bas.constData(), son.constData(),
                             QByteArray("Ders").append(QByteArray::number(i + 1)).constData()));
    }
    const QStringList s = satirlar(t);
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].count(QLatin1Char(';')), 9);
    EXPECT_TRUE(s[0].endsWith(QLatin1String("17:00:00-17:50:00 Ders10"))) << s[0].toStdString();
    EXPECT_EQ(s[1], QStringLiteral("S1|A|Pazartesi|1|02.03|Ali Veli|18:00:00-18:50:00 Ders11"));
}

TEST(DersProgrami, FilledFromTheQueryRowsAfterEmptying)
{
    using platform::db::FieldType;
    // Plays the result of the programme query: the same eight column names, but with the date
    // before GUNU, so the columns have to be found by name and not by position.
    MemoryTable gruplar;
    for (const char* a : {"SKODU", "GRUPADI"})
        gruplar.addField(QLatin1String(a), FieldType::String, 20);
    gruplar.addField(QStringLiteral("DERS_TARIHI"), FieldType::Date);
    gruplar.addField(QStringLiteral("GUNU"), FieldType::Integer);
    gruplar.addField(QStringLiteral("OGRETMEN"), FieldType::String, 50);
    gruplar.addField(QStringLiteral("BASLAMASAATI"), FieldType::Time);
    gruplar.addField(QStringLiteral("BITISSAATI"), FieldType::Time);
    gruplar.addField(QStringLiteral("DERSADI"), FieldType::String, 20);
    gruplar.open();
    // Values follow the order of the addField calls. GUNU is null, so the Monday in the expected
    // row has to come from the date.
    gruplar.appendRecord(
        {"S1", "A", QDate(2026, 3, 2), QVariant(), "Ayşe", QTime(9, 0), QTime(10, 0), "Matematik"});
    gruplar.appendRecord(
        {"S1", "A", QDate(2026, 3, 2), QVariant(), "Ayşe", QTime(10, 0), QTime(11, 0), "Fizik"});
    MemoryTable t;
    tabloAc(t);
    // A row left from before, to show that programiDoldur empties the table first; otherwise ESKI
    // would appear in the result.
    programaEkle(t, ders("ESKI", "X", {}, "08:00", "09:00", "Eski"));
    programiDoldur(gruplar, t);
    EXPECT_EQ(
        satirlar(t),
        QStringList({"S1|A|Pazartesi|1|02.03|Ayşe|09:00:00-10:00:00 Matematik;10:00:00-11:00:00 Fizik"}));
}

TEST(DersProgrami, QueryTakesEachSetFilterQuotedAndOnlyLessonsOfTheClassCode)
{
    // The condition on BLGRUPKODU stands in the query without filters too, so each filter can
    // simply be added with AND.
    const QString taban =
        QStringLiteral("SELECT SINIFKODU.SKODU, GRUP.GRUPADI, GRUP.GUNU, GRUP.DERS_TARIHI, GRUP.OGRETMEN, "
                       "GRUP.BASLAMASAATI, "
                       "GRUP.BITISSAATI, DERSLER.DERSADI FROM SINIFKODU JOIN DERSLER ON (DERSLER.BLSKKODU = "
                       "SINIFKODU.BLSKKODU) "
                       "JOIN GRUP ON (GRUP.BLDERSKODU = DERSLER.BLDERSKODU) WHERE GRUP.BLGRUPKODU > 0");
    // Lessons take their places in the order they arrive, so the end hour as last sort key is what
    // puts a day's lessons in time order.
    const QString sira =
        QStringLiteral(" ORDER BY SINIFKODU.BLSKKODU, GRUP.GRUPADI, GRUP.DERS_TARIHI, GRUP.BITISSAATI");
    ProgramFiltresi bos;
    bos.sinif = QStringLiteral(" ");
    // Texts are raised to Turkish capitals, i to İ and ı to I, and an apostrophe is doubled, so
    // a'b becomes 'A''B%'. The class code matches anywhere, group and lesson from their start, the
    // teacher as a whole. Both dates are included in the range and written with English month
    // names.
    ProgramFiltresi hepsi;
    hepsi.sinif = QStringLiteral("ik");
    hepsi.grup = QStringLiteral("a'b");
    hepsi.gunu = 7;
    hepsi.ders = QStringLiteral("mat");
    hepsi.ogretmen = QStringLiteral("Ali Işık");
    hepsi.tarih1 = QDate(2026, 1, 5);
    hepsi.tarih2 = QDate(2026, 2, 6);
    EXPECT_EQ(programSorgusu(bos), taban + sira);
    EXPECT_EQ(programSorgusu(hepsi), taban +
                                         QStringLiteral(" AND UPPERTR(SINIFKODU.SKODU) LIKE '%İK%'"
                                                        " AND UPPERTR(GRUP.GRUPADI) LIKE 'A''B%'"
                                                        " AND COALESCE(GRUP.GUNU,0) = 7"
                                                        " AND UPPERTR(GRUP.DERSADI) LIKE 'MAT%'"
                                                        " AND UPPERTR(GRUP.OGRETMEN) = 'ALİ IŞIK'"
                                                        " AND GRUP.DERS_TARIHI >= '5.Jan.2026'"
                                                        " AND GRUP.DERS_TARIHI <= '6.Feb.2026'") +
                                         sira);
}

// A page as lines: its size, then each item's kind, box (mm), font and text.
QStringList sayfaSatirlari(const reports::engine::DisplayPage& p)
{
    QStringList l{QStringLiteral("page %1x%2").arg(p.sizeMm.width()).arg(p.sizeMm.height())};
    for (const reports::engine::DisplayItem& i : p.items) {
        const QRectF r = i.rect;
        // Boxes and font sizes are rounded to two decimals, so smaller differences don't change
        // the golden text. The item's text is filled in last, since a % with a digit in it would
        // otherwise be taken for a placeholder by a later arg call.
        l << QStringLiteral("%1 %2,%3 %4x%5 %6%7 %8")
                 .arg(int(i.kind))
                 .arg(r.left(), 0, 'f', 2)
                 .arg(r.top(), 0, 'f', 2)
                 .arg(r.width(), 0, 'f', 2)
                 .arg(r.height(), 0, 'f', 2)
                 .arg(i.font.pointSize, 0, 'f', 2)
                 .arg(i.font.bold ? QStringLiteral("b") : QString())
                 .arg(i.text);
    }
    return l;
}

QString okunan(const QString& yol)
{
    QFile f(yol);
    // A file that can't be opened reads as empty text. A page has at least its size line, so an
    // absent golden file fails the comparison.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// KURS_WRITE_GOLDEN=1 writes the golden pages again.
TEST(DersProgrami, TheWeeklyProgrammeOfASmallSchoolPrintsAsItsGoldenPages)
{
    // Qt's fonts need a QGuiApplication, so it has to exist before the layout and the PDF.
    uygulama();
    MemoryTable t;
    tabloAc(t);
    const QDate pzt(2026, 3, 2);
    // Five days with three groups each make 15 rows, and the four hours fill four places in each;
    // odd hours are Matematik, even ones Türkçe.
    for (int gun = 0; gun < 5; ++gun)
        for (const char* grup : {"A", "B", "C"})
            for (int saat = 9; saat < 13; ++saat) {
                const QByteArray bas = QTime(saat, 0).toString(QStringLiteral("hh:mm")).toLatin1();
                const QByteArray son = QTime(saat, 45).toString(QStringLiteral("hh:mm")).toLatin1();
                programaEkle(t, ders("YKS-10", grup, pzt.addDays(gun), bas.constData(), son.constData(),
                                     saat % 2 ? "Matematik" : "Türkçe"));
            }
    reports::engine::testing::FakeHost host;
    // The host gets the table's address under the design's data set name, so the table has to live
    // until the report is prepared.
    host.dataSets.insert(QStringLiteral("DERSPRG"), &t);
    reports::engine::LayoutOptions secenek;
    // A fixed clock keeps a printed date or time the same from run to run.
    secenek.now = QDateTime(QDate(2026, 3, 1), QTime(12, 0));
    const auto r = reports::engine::prepareReport(reports::defaults::dersProgramiDizayni(), &host, secenek);
    ASSERT_FALSE(r.refused) << r.refusedKey.toStdString();
    ASSERT_EQ(r.pages.size(), 1u);

    QTemporaryDir dizin;
    const QString pdf = dizin.filePath(QStringLiteral("program.pdf"));
    // The PDF is checked for being written and not empty; the content is compared through the page
    // text below.
    ASSERT_TRUE(reports::engine::savePagesAsPdf(r.pages, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    for (std::size_t i = 0; i < r.pages.size(); ++i) {
        const QString yol = QStringLiteral(KURS_PROGRAM_GOLDEN_DIR "/haftalik_program_%1.txt").arg(i + 1);
        const QString sayfa = sayfaSatirlari(r.pages[i]).join(QLatin1Char('\n')) + QLatin1Char('\n');
        // With the variable set, the file is written and then compared with itself, so the run
        // passes. The inner QFile is flushed and closed at the end of this block, before okunan
        // opens the same path.
        if (qEnvironmentVariableIntValue("KURS_WRITE_GOLDEN") == 1) {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(sayfa.toUtf8());
        }
        EXPECT_EQ(sayfa, okunan(yol)) << yol.toStdString();
    }
}

} // namespace
} // namespace kurs::courses::program
