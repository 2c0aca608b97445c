// The selects of the bulk invoice list and of the invoice list, as text from
// the filter values and run on rows of the test server.
#include <gtest/gtest.h>

#include "kurs/accounting/invoicelists/FaturaSorgulari.h"
#include "kurs/accounting/invoicelists/tests/FaturaOrnekleri.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

namespace kurs::accounting::invoicelists {
namespace {

using platform::db::testing::Engine;

using platform::text::U;

// ------------------------------------------------------------ query text

TEST(FaturaListeSorgusu, EachFilterAddsItsLineInOrder)
{
    // One case of the table: a name for the failure message, a function that sets the fields it is
    // about on a fresh filter, and the lines it should add. A new filter field is covered by
    // adding a row here.
    struct Durum {
        const char* ad;
        std::function<void(FaturaListeFiltresi&)> ayarla;
        QStringList kosullar; // between "WHERE BLFATURAKODU>0" and the ORDER BY line
        QStringList son;      // the order lines
    };
    // Sort line of a filter that names no order; the cases which leave the order alone share it.
    const QStringList sira{QStringLiteral("ORDER BY BLFATURAKODU")};
    const Durum durumlar[] = {
        {"nothing", [](FaturaListeFiltresi&) {}, {}, sira},
        {"VAT included", [](FaturaListeFiltresi& f) { f.kdvDurumu = UcluSecim::Birinci; }, {U(" AND KDVDAHIL='1'")}, sira},
        {"VAT excluded", [](FaturaListeFiltresi& f) { f.kdvDurumu = UcluSecim::Ikinci; }, {U(" AND KDVDAHIL='0'")}, sira},
        {"key range",
         [](FaturaListeFiltresi& f) {
             // The blanks around the upper bound must fall away, and 9000000000 does not fit in 32
             // bits, so the bound has to be read as a 64-bit number. The lower bound alone would
             // not show either.
             f.faturaKoduBas = QStringLiteral("5");
             f.faturaKoduSon = QStringLiteral(" 9000000000 ");
         },
         {U(" AND BLFATURAKODU>=5"), U(" AND BLFATURAKODU<=9000000000")},
         sira},
        {"pasted non-numbers add nothing",
         [](FaturaListeFiltresi& f) {
             // Three ways of not being a key: digits followed by other text, digits with a letter,
             // and twenty nines, which are beyond the 64-bit range. The bounds stand unquoted in
             // the select, so a text that is not wholly a number must leave no line at all.
             f.faturaKoduBas = QStringLiteral("5 OR 1=1");
             f.ogrenciKoduSon = QStringLiteral("12a");
             f.ogrenciKoduBas = QStringLiteral("99999999999999999999");
         },
         {},
         sira},
        {"student range",
         [](FaturaListeFiltresi& f) { f.ogrenciKoduBas = f.ogrenciKoduSon = QStringLiteral("7"); },
         {U(" AND BLKRKODU>=7"), U(" AND BLKRKODU<=7")},
         sira},
        {"texts upper-cased the Turkish way, apostrophes doubled",
         [](FaturaListeFiltresi& f) {
             // Turkish upper-casing turns "ilker" into İLKER, where the usual rule would give
             // ILKER and miss the stored name. The item is set last here yet expected first: the
             // lines follow the select's own order, not the order in which the fields were set.
             f.adi = U("ilker");
             f.soyadi = U("o'neil");
             f.cinsi = U("kitap");
         },
         {U(" AND UPPERTR(STOKKALEMI) LIKE('%KİTAP%')"), U(" AND UPPERTR(ADI) LIKE('%İLKER%')"),
          U(" AND UPPERTR(SOYADI) LIKE('%O''NEİL%')")},
         sira},
        {"tax and codes",
         [](FaturaListeFiltresi& f) {
             // One-letter values are enough, since each lands in a line with its own column name;
             // a value put under the wrong column would show at once.
             f.ticariUnvan = U("a");
             f.vergiDairesi = U("b");
             f.vergiNo = U("1");
             f.ozelKod = U("c");
             f.aciklama = U("d");
         },
         {U(" AND UPPERTR(TICARIUNVAN) LIKE('%A%')"), U(" AND UPPERTR(VERGIDAIRE) LIKE('%B%')"),
          U(" AND UPPERTR(VERGINO) LIKE('%1%')"), U(" AND UPPERTR(OZEL_KOD) LIKE('%C%')"),
          U(" AND UPPERTR(ACIKLAMA) LIKE('%D%')")},
         sira},
        {"invoice number whole", [](FaturaListeFiltresi& f) { f.faturaNo = U("a00007"); },
         {U(" AND UPPERTR(FATURANO) ='A00007'")}, sira},
        {"dates",
         [](FaturaListeFiltresi& f) {
             // Each date pair gets one bound only, so a missing end must add nothing. The day is
             // written without a leading zero and the month with its English short name, whatever
             // language the program runs in.
             f.faturaBas = QDate(2024, 1, 5);
             f.vadeSon = QDate(2024, 2, 1);
         },
         {U(" AND FATURATARIHI>='5.Jan.2024'"), U(" AND VADESI<='1.Feb.2024'")},
         sira},
        {"reverse order by surname",
         [](FaturaListeFiltresi& f) {
             // Order 6 stands for the surname. The direction is expected as a separate line after
             // the column, which works because the lines are joined into one statement before they
             // run.
             f.siralama = 6;
             f.tersSiralama = true;
         },
         {},
         {U("ORDER BY SOYADI"), U(" DESC")}},
    };
    for (const Durum& d : durumlar) {
        FaturaListeFiltresi f;
        d.ayarla(f);
        // The whole list is compared, so a line that is missing, added or out of order fails the
        // case, and the two fixed lines at the top are checked with each filter.
        const QStringList beklenen =
            QStringList{U("SELECT * FROM FATURA"), U("WHERE BLFATURAKODU>0")} + d.kosullar + d.son;
        EXPECT_EQ(FaturaListeSorgusu(f), beklenen) << d.ad;
    }
}

// ------------------------------------------------------------ on rows

// Students, their movements and their invoices on a fresh main database.
class FaturaListeleri : public ::testing::Test {
  protected:
    FaturaListeleri() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    // The rows are committed because satirlar() reads them over a connection of its own, which
    // would not see work still open elsewhere. The scratch connection is let go once the tables
    // stand.
    void SetUp() override
    {
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        platform::db::testing::runCommitted(scratch.params(), faturaOrnekleri());
    }

    // Each row as its numeric columns joined by ":", in the select's order.
    QStringList satirlar(const QStringList& sql, const QStringList& sutunlar)
    {
        // Connection, transaction and statement are declared in this order so that they go in the
        // reverse one: the statement ends before its transaction, and the transaction before its
        // connection.
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql.join(QLatin1Char('\n')));
        q.execute();
        QStringList l;
        while (q.fetch()) {
            QStringList s;
            for (const QString& sutun : sutunlar) {
                const QVariant v = q.value(sutun);
                // Keys as whole numbers, amounts at two decimals.
                const bool anahtar = sutun.startsWith(QLatin1String("BL"));
                s << QString::number(v.toDouble(), 'f', anahtar ? 0 : 2);
            }
            l << s.join(QLatin1Char(':'));
        }
        return l;
    }

    platform::db::testing::ScratchDatabase scratch;
};

// Student 1 shows the sum: charges 600 + 400 = 1000, invoices 350 + 250 = 600, leaving 400.
// Student 4 has 500 against 500, so the difference is 0.00, and the filter on what is still to
// invoice drops that row.
TEST_F(FaturaListeleri, BulkInvoicesShowChargedInvoicedAndTheDifference)
{
    const QStringList sutunlar{QStringLiteral("BLOGRKODU"), QStringLiteral("TOPLAM_BORC"),
                               QStringLiteral("KESILEN_FAT"), QStringLiteral("KESILMESI_GEREKEN")};
    struct Durum {
        const char* ad;
        std::function<void(TopluFaturaFiltresi&)> ayarla;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        // Credits do not lower the charge; the account movement of key 2 stays out;
        // student 2, never invoiced, is listed; student 3 has no charge; 5 is finished.
        {"default", [](TopluFaturaFiltresi&) {},
         {U("1:1000.00:600.00:400.00"), U("2:300.00:0.00:300.00"), U("4:500.00:500.00:0.00")}},
        {"only what is still to invoice", [](TopluFaturaFiltresi& f) { f.kesilmesiGerekenVar = true; },
         {U("1:1000.00:600.00:400.00"), U("2:300.00:0.00:300.00")}},
        {"finished ones", [](TopluFaturaFiltresi& f) { f.islemDurumu = UcluSecim::Birinci; },
         {U("5:100.00:0.00:100.00")}},
        {"name with a Turkish i",
         [](TopluFaturaFiltresi& f) { f.adi = U("ilk"); },
         {U("2:300.00:0.00:300.00")}},
        {"surname with an apostrophe",
         [](TopluFaturaFiltresi& f) { f.soyadi = U("o'ne"); },
         {U("2:300.00:0.00:300.00")}},
        {"key range, reversed",
         [](TopluFaturaFiltresi& f) {
             // The upper bound "x" is no number and sets no limit, so the range is 2 and up.
             // Student 3 has no charge and 5 is finished, which leaves 2 and 4, expected with 4
             // first.
             f.bilKoduBas = QStringLiteral("2");
             f.bilKoduSon = QStringLiteral("x");
             f.tersSiralama = true;
         },
         {U("4:500.00:500.00:0.00"), U("2:300.00:0.00:300.00")}},
    };
    for (const Durum& d : durumlar) {
        TopluFaturaFiltresi f;
        d.ayarla(f);
        // The lists are compared with their order, so the sorting is tested along with the
        // filters.
        EXPECT_EQ(satirlar(TopluFaturaSorgusu(f), sutunlar), d.beklenen) << d.ad;
    }
}

// The number filter compares whole: "a00007" finds invoice 10 (A00007) but not 11 (A000071). The
// name filter takes a part: "deni" becomes DENİ and finds DENİZ. The surname with an apostrophe
// belongs to a student without invoices, so that case shows that the doubled apostrophe still
// gives a select the server runs.
TEST_F(FaturaListeleri, InvoiceListFindsTheRowsItsFiltersName)
{
    // The key alone identifies an invoice, so one column is enough to tell which rows came and in
    // what order.
    const QStringList sutunlar{QStringLiteral("BLFATURAKODU")};
    struct Durum {
        const char* ad;
        std::function<void(FaturaListeFiltresi&)> ayarla;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        {"all by key", [](FaturaListeFiltresi&) {}, {U("10"), U("11"), U("12"), U("13")}},
        {"newest first", [](FaturaListeFiltresi& f) { f.tersSiralama = true; },
         {U("13"), U("12"), U("11"), U("10")}},
        {"the whole invoice number", [](FaturaListeFiltresi& f) { f.faturaNo = U("a00007"); }, {U("10")}},
        {"VAT included", [](FaturaListeFiltresi& f) { f.kdvDurumu = UcluSecim::Birinci; }, {U("10"), U("13")}},
        {"a student", [](FaturaListeFiltresi& f) { f.ogrenciKoduBas = f.ogrenciKoduSon = U("1"); },
         {U("10"), U("11")}},
        {"surname with an apostrophe, nothing", [](FaturaListeFiltresi& f) { f.soyadi = U("o'ne"); }, {}},
        {"name by part, lower case", [](FaturaListeFiltresi& f) { f.adi = U("deni"); }, {U("13")}},
    };
    for (const Durum& d : durumlar) {
        FaturaListeFiltresi f;
        d.ayarla(f);
        EXPECT_EQ(satirlar(FaturaListeSorgusu(f), sutunlar), d.beklenen) << d.ad;
    }
}

} // namespace
} // namespace kurs::accounting::invoicelists
