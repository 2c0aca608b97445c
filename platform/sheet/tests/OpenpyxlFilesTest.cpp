#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sheet/SheetFile.h"
#include "platform/sheet/testing/SheetTestFiles.h"

namespace platform::sheet {
namespace {

using testing::writeWithOpenpyxl;

class OpenpyxlFiles : public ::testing::Test {
  protected:
    QString path(const QString& name) const { return m_dir.filePath(name); }

  private:
    QTemporaryDir m_dir;
};

TEST_F(OpenpyxlFiles, XlsxReadAsOpenpyxlWroteIt)
{
    writeWithOpenpyxl(path("kitap.xlsx"), QStringLiteral(R"(
ws.title = 'Öğrenciler'
ws.append(['Adı', 'Borç', 'Kayıt', 'Ödendi'])
ws.append(['Ayşe Çelik', 1234.56, datetime.date(2001, 3, 15), True])
ws.append(['İsmail Şahin', -5, datetime.datetime(2026, 12, 16, 14, 30), False])
ws['F7'] = 'son'
wb.create_sheet('Notlar')['C10'] = 7
)"));
    const Workbook read = readWorkbook(path("kitap.xlsx"));

    ASSERT_EQ(read.sheets.size(), 2u);
    EXPECT_EQ(read.sheets[0].name(), "Öğrenciler");
    EXPECT_EQ(read.sheets[1].name(), "Notlar");
    const Sheet& first = read.sheets[0];
    const struct {
        int row;
        int column;
        const char* text; // as the spreadsheet shows it
        CellKind kind;
    } cases[] = {
        {1, 1, "Adı", CellKind::Text},
        {1, 4, "Ödendi", CellKind::Text},
        {2, 1, "Ayşe Çelik", CellKind::Text},
        {2, 2, "1234,56", CellKind::Number},
        {2, 3, "15.03.2001", CellKind::Date},
        {2, 4, "DOĞRU", CellKind::Boolean},
        {3, 1, "İsmail Şahin", CellKind::Text},
        {3, 2, "-5", CellKind::Number},
        {3, 3, "16.12.2026 14:30:00", CellKind::Date},
        {3, 4, "YANLIŞ", CellKind::Boolean},
        {4, 1, "", CellKind::Empty},
        {7, 6, "son", CellKind::Text},
    };
    for (const auto& c : cases) {
        const Cell& cell = first.cell(c.row, c.column);
        EXPECT_EQ(int(cell.kind), int(c.kind)) << c.row << "," << c.column;
        EXPECT_EQ(displayText(cell).toStdString(), c.text) << c.row << "," << c.column;
    }
    EXPECT_EQ(first.usedRange(), (CellRange{1, 1, 7, 6}));
    EXPECT_EQ(read.sheets[1].cell(10, 3).number, 7);
}

// Virtual memory of this process now, in bytes.
qint64 addressSpace()
{
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    return status.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
}

// Whether the file is read whole, with the expected last cell, when the
// reader may take no more than `budget` bytes of address space beyond what
// the process holds already: read in a child process under that limit.
bool readsWithin(const QString& file, qint64 budget, int lastRow)
{
    const qint64 now = addressSpace();
    if (now <= 0)
        return false;
    const pid_t child = fork();
    if (child == 0) {
        const rlimit limit{rlim_t(now + budget), rlim_t(now + budget)};
        setrlimit(RLIMIT_AS, &limit);
        int code = 1;
        try {
            const auto used = readWorkbook(file).sheets.at(0).usedRange();
            code = used && used->lastRow == lastRow ? 0 : 2;
        } catch (...) {
        }
        _exit(code);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A list of 20,000 students whose rows were formatted far to the right: a
// file of about a megabyte that unpacks to 13 MB of XML, most of it
// empty formatted cells. Reading it takes memory for its cells, not for its XML.
TEST_F(OpenpyxlFiles, LargeSheetIsReadInTheMemoryOfItsCells)
{
    constexpr int kRows = 20000;
    writeWithOpenpyxl(path("buyuk.xlsx"), QStringLiteral(R"(
from openpyxl.cell import WriteOnlyCell
from openpyxl.styles import Font
wb = openpyxl.Workbook(write_only=True)
ws = wb.create_sheet('Liste')
bos = WriteOnlyCell(ws)
bos.font = Font(bold=True)
for i in range(1, %1 + 1):
    ws.append([i, 'Öğrenci %d' % i] + [bos] * 18)
)")
                                              .arg(kRows));
    ASSERT_LT(QFile(path("buyuk.xlsx")).size(), 2 * 1024 * 1024);
    // Its 40,000 cells take a few megabytes; the XML held whole took over 32.
    constexpr qint64 kBudget = 16 * 1024 * 1024;
    EXPECT_TRUE(readsWithin(path("buyuk.xlsx"), kBudget, kRows));
}

} // namespace
} // namespace platform::sheet
