// Damaged and cut files, made by seeded random changes to good ones: each
// reads as a workbook or fails with a SheetError naming the file, never with
// a crash or another exception.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

#include "platform/sheet/SheetFile.h"
#include "platform/sheet/testing/SheetTestFiles.h"
#include "platform/sheet/ZipArchive.h"

namespace platform::sheet {
namespace {

using testing::fileBytes;
using testing::writeBytes;
using testing::ZipPart;

// Source of repeatable damage: the same seed gives the same run of changes with the same standard
// library. The generator moves on with each draw, so replaying round 7 means running the rounds
// before it too.
class Mutator {
  public:
    explicit Mutator(unsigned seed) : m_random(seed) {}

    // Works on its own copy, so the caller's good bytes can be damaged afresh in each round.
    QByteArray mutate(QByteArray bytes)
    {
        const int changes = pick(1, 4);
        // A cut at position 0 can empty the array. The loop must stop then, because change draws a
        // position up to size - 1 and the range 0 to -1 is not valid.
        for (int i = 0; i < changes && !bytes.isEmpty(); ++i)
            change(bytes);
        return bytes;
    }

  private:
    // Both ends are included.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    void change(QByteArray& bytes)
    {
        // Characters that carry meaning in XML and numbers, plus a zero byte and 0xff. This is an
        // array and not a string, so sizeof counts exactly its ten entries and sizeof - 1 is the
        // last index.
        static const char kSpecial[] = {'<', '>', '"', '/', '0', '9', '-', '&', '\0', '\xff'};
        const int at = pick(0, int(bytes.size()) - 1);
        switch (pick(0, 5)) {
        case 0:
            // Flips a single bit, so this case does change the byte; the next two may happen to
            // draw the value already there.
            bytes[at] = char(bytes[at] ^ (1 << pick(0, 7)));
            break;
        case 1:
            bytes[at] = char(pick(0, 255));
            break;
        case 2:
            bytes[at] = kSpecial[pick(0, int(sizeof kSpecial) - 1)];
            break;
        case 3:
            // Keeps the bytes before the position, as a broken-off copy would.
            bytes.truncate(at);
            break;
        case 4:
            // Near the end fewer bytes go than were drawn, since remove stops at the end of the
            // array.
            bytes.remove(at, pick(1, 64));
            break;
        default:
            // Repeats a piece of up to 64 bytes from elsewhere in the data, so tags or records can
            // turn up twice or in the wrong place.
            bytes.insert(at, bytes.mid(pick(0, int(bytes.size()) - 1), pick(1, 64)));
            break;
        }
    }

    std::mt19937 m_random;
};

// Each test gets a fresh fixture, so the error count starts at zero and the files lie in a
// directory of their own, removed afterwards.
class HostileFiles : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Reads the file; a failure must be a SheetError that names it.
    void expectReadOrClearError(const QString& name, int round)
    {
        try {
            // The result is dropped on purpose: damage that still reads as a workbook is allowed.
            readWorkbook(path(name));
        } catch (const SheetError& e) {
            // Counted before the message is checked, so the totals in the tests cover each
            // SheetError, whatever its wording.
            ++m_errors;
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"%1\" okunamadı. ").arg(name)))
                << "round " << round << ": " << e.what();
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    }

    QString goodXlsx()
    {
        Workbook book;
        book.sheets = {Sheet(QStringLiteral("Öğrenciler")), Sheet(QStringLiteral("Notlar"))};
        book.sheets[0].setCell(1, 1, Cell::fromText(QStringLiteral("Ayşe")));
        book.sheets[0].setCell(1, 2, Cell::fromNumber(-1234.5));
        book.sheets[0].setCell(2, 1, Cell::fromDate(QDateTime(QDate(2001, 3, 15), QTime(0, 0))));
        book.sheets[0].setCell(2, 2, Cell::fromBoolean(true));
        book.sheets[1].setCell(10, 3, Cell::fromText(QStringLiteral("son")));
        writeXlsx(book, path("iyi.xlsx"));
        return path("iyi.xlsx");
    }

    QString goodOds()
    {
        // Repeated rows and columns, a run of spaces and several value types give the damage
        // counts and attributes to hit.
        testing::writeOds(path("iyi.ods"), QStringLiteral(R"(
          <table:table table:name="Bir"><table:table-row table:number-rows-repeated="2">
            <table:table-cell office:value-type="string"><text:p>a<text:s text:c="3"/>b</text:p></table:table-cell>
            <table:table-cell table:number-columns-repeated="3" office:value-type="float" office:value="-5"/>
            <table:table-cell office:value-type="date" office:date-value="2001-03-15"/>
          </table:table-row></table:table>
          <table:table table:name="İki"><table:table-row><table:table-cell office:value-type="boolean"
            office:boolean-value="true"/></table:table-row></table:table>)"));
        return path("iyi.ods");
    }

    void mutateWholeFile(const QString& good, const QString& name, unsigned seed, int rounds)
    {
        // Read once; each round starts from these good bytes, so damage does not pile up.
        const QByteArray bytes = fileBytes(good);
        Mutator mutator(seed);
        for (int round = 0; round < rounds; ++round) {
            writeBytes(path(name), mutator.mutate(bytes));
            expectReadOrClearError(name, round);
        }
    }

    // Damages one XML part and packs it again, so the damage gets past the
    // package's checksums to the XML readers.
    void mutatePart(QList<ZipPart> parts, const QString& name, unsigned seed, int rounds)
    {
        Mutator mutator(seed);
        // A generator of its own picks the part, so the choice does not depend on how many draws
        // the mutator has used.
        std::mt19937 choose(seed);
        for (int round = 0; round < rounds; ++round) {
            QList<ZipPart> damaged = parts;
            auto& part = damaged[std::uniform_int_distribution<int>(0, int(parts.size()) - 1)(choose)];
            part.second = mutator.mutate(part.second);
            testing::writeZip(path(name), damaged);
            expectReadOrClearError(name, round);
        }
    }

    int m_errors = 0;

  private:
    QTemporaryDir m_dir;
};

TEST_F(HostileFiles, DamagedPackagesAndXlsFiles)
{
    mutateWholeFile(goodXlsx(), QStringLiteral("bozuk.xlsx"), 11, 1000);
    mutateWholeFile(goodOds(), QStringLiteral("bozuk.ods"), 12, 1000);
    mutateWholeFile(QStringLiteral(SHEET_TEST_DATA "/iki_sayfa.xls"), QStringLiteral("bozuk.xls"), 13, 1000);
    // Out of 3000 rounds, more than half must fail.
    EXPECT_GT(m_errors, 1500); // most damage is noticed
}

TEST_F(HostileFiles, DamagedXmlInsideGoodPackages)
{
    const ZipArchive xlsx(goodXlsx());
    // read raises SheetError for a missing part, so this list also relies on writeXlsx using these
    // names. The rebuilt package holds just these six parts.
    QList<ZipPart> xlsxParts;
    for (const char* part : {"xl/workbook.xml", "xl/_rels/workbook.xml.rels", "xl/sharedStrings.xml",
                             "xl/styles.xml", "xl/worksheets/sheet1.xml", "xl/worksheets/sheet2.xml"})
        xlsxParts.append({QString::fromLatin1(part), xlsx.read(QString::fromLatin1(part))});
    mutatePart(xlsxParts, QStringLiteral("ic.xlsx"), 21, 1000);

    const ZipArchive ods(goodOds());
    mutatePart({{QStringLiteral("content.xml"), ods.read(QStringLiteral("content.xml"))}},
               QStringLiteral("ic.ods"), 22, 1000);
    // The bar is lower here, over 500 of 2000 rounds, since a changed letter in a cell text still
    // leaves good XML.
    EXPECT_GT(m_errors, 500);
}

} // namespace
} // namespace platform::sheet
