/*
 * Tests the report from its text up to its form. The first two tests compare the generated SQL
 * with literal strings and need no database. The others run on the IslemTuru fixture, which builds
 * a scratch database with seven movements, and they check the sums, the rounding, the form's
 * controls, the owner search and the cash box list. Expected rows are written as TurSatiri and
 * compared as formatted text through satir and satirlari.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include "kurs/accounting/cashboxes/K_KasaTanF.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/typereport/IslemTuruSorgusu.h"
#include "kurs/accounting/typereport/IslemTuruToplamlari.h"
#include "kurs/accounting/typereport/TF_IslemTuruF.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::accounting::typereport::IslemTuruFiltresi;
using kurs::accounting::typereport::IslemTuruKosulu;
using kurs::accounting::typereport::IslemTuruSorgusu;
using kurs::accounting::typereport::OdemeGrubu;
using kurs::accounting::typereport::TF_IslemTuruF;
using platform::db::DataSet;
using platform::db::MemoryTable;
using platform::db::Statement;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

const QString CRLF = QStringLiteral("\r\n");

// Keeps the account search hook empty for the test and gives the old one back.
struct CariAramaGosterTemizle {
    // Member initialisers run before the constructor body, so this keeps the hook as it was before
    // the body empties it.
    std::function<bool(QWidget*)> onceki = kurs::accounting::CariAramaGoster;
    CariAramaGosterTemizle() { kurs::accounting::CariAramaGoster = nullptr; }
    ~CariAramaGosterTemizle() { kurs::accounting::CariAramaGoster = onceki; }
};

IslemTuruFiltresi hepsi()
{
    // A default filter: empty texts, null dates and the group Hepsi, hence no condition at all.
    return {};
}

TEST(IslemTuruKosulu, EachFilterAddsItsPartInOrderAndOnlyWhenItHoldsAValue)
{
    // Builds a filter from the defaults with only the changes of the given lambda, so each case
    // names just the values it is about.
    const auto f = [](auto degistir) {
        IslemTuruFiltresi x;
        degistir(x);
        return x;
    };
    const struct {
        IslemTuruFiltresi filtre;
        QString beklenen;
    } durumlar[] = {
        {hepsi(), {}},
        {f([](auto& x) { x.kod1 = QStringLiteral("7"); }), QStringLiteral(" AND BLCARIKODU >= 7") + CRLF},
        {f([](auto& x) { x.kod2 = QStringLiteral("12"); }), QStringLiteral(" AND BLCARIKODU <= 12") + CRLF},
        // Not a whole number: no condition.
        {f([](auto& x) {
             // 7a is not a number and the twenty nines exceed the 64-bit maximum of
             // 9223372036854775807, so neither bound is written.
             x.kod1 = QStringLiteral("7a");
             x.kod2 = QStringLiteral("99999999999999999999");
         }),
         {}},
        {f([](auto& x) { x.kod1 = QStringLiteral("4294967296"); }),
         QStringLiteral(" AND BLCARIKODU >= 4294967296") + CRLF},
        // The code and the document number start with the text, Turkish upper case, quoted.
        {f([](auto& x) { x.ozelKod = QStringLiteral("tak"); }),
         QStringLiteral(" AND UPPERTR(OZELKODU) LIKE ('TAK%')") + CRLF},
        {f([](auto& x) { x.ozelKod = U("d'i"); }), U(" AND UPPERTR(OZELKODU) LIKE ('D''İ%')") + CRLF},
        {f([](auto& x) { x.ozelKod = QStringLiteral(" "); }), {}},
        {f([](auto& x) { x.evrakNo = QStringLiteral("10"); }),
         QStringLiteral(" AND UPPERTR(EVRAKNO) LIKE ('10%')") + CRLF},
        {f([](auto& x) { x.kasaAdi = U("şube"); }), U(" AND UPPERTR(KASA_ADI) = 'ŞUBE'") + CRLF},
        {f([](auto& x) { x.kasaAdi = QStringLiteral(" "); }), {}},
        {f([](auto& x) {
             // Turkish casing keeps the two letters apart: the dotted i becomes İ and the dotless
             // ı becomes I, so Kredi Kartı turns into KREDİ KARTI. The types keep the order of the
             // list.
             x.islemTurleri = {U("Kredi Kartı"), QStringLiteral("Nakit")};
         }),
         U(" AND UPPERTR(ISLEMTURU) in ('KREDİ KARTI','NAKİT')") + CRLF},
        {f([](auto& x) {
             // The day is written without a leading zero and the month as an upper-case English
             // abbreviation; each bound is a condition of its own.
             x.tarih1 = QDate(2024, 1, 5);
             x.tarih2 = QDate(2024, 12, 31);
         }),
         QStringLiteral(" AND TARIH >= '5.JAN.2024'") + CRLF + QStringLiteral(" AND TARIH <= '31.DEC.2024'") +
             CRLF},
        {f([](auto& x) { x.grup = OdemeGrubu::CariKartlar; }),
         QStringLiteral(" AND KARTTIPI = 'CARI'") + CRLF},
        {f([](auto& x) { x.grup = OdemeGrubu::Ogrenciler; }),
         QStringLiteral(" AND KARTTIPI = 'KURSIYER'") + CRLF},
        {f([](auto& x) { x.grup = OdemeGrubu::Kasa; }), QStringLiteral(" AND KARTTIPI = 'KASA'") + CRLF},
        // All together, in the order of the rule.
        {f([](auto& x) {
             // The fields are set in the reverse of the expected order, which shows that the
             // output follows IslemTuruKosulu and not the way the filter was filled.
             x.grup = OdemeGrubu::Kasa;
             x.tarih1 = QDate(2024, 2, 1);
             x.islemTurleri = {QStringLiteral("Evrak")};
             x.kasaAdi = QStringLiteral("Merkez");
             x.evrakNo = QStringLiteral("2");
             x.ozelKod = QStringLiteral("H");
             x.kod2 = QStringLiteral("9");
             x.kod1 = QStringLiteral("1");
         }),
         QStringLiteral(" AND BLCARIKODU >= 1") + CRLF + QStringLiteral(" AND BLCARIKODU <= 9") + CRLF +
             QStringLiteral(" AND UPPERTR(OZELKODU) LIKE ('H%')") + CRLF +
             QStringLiteral(" AND UPPERTR(EVRAKNO) LIKE ('2%')") + CRLF +
             QStringLiteral(" AND UPPERTR(KASA_ADI) = 'MERKEZ'") + CRLF +
             QStringLiteral(" AND UPPERTR(ISLEMTURU) in ('EVRAK')") + CRLF +
             QStringLiteral(" AND TARIH >= '1.FEB.2024'") + CRLF + QStringLiteral(" AND KARTTIPI = 'KASA'") +
             CRLF},
    };
    // EXPECT and not ASSERT, so one wrong case does not hide the later ones; the expected text is
    // printed to tell which case failed.
    for (const auto& d : durumlar)
        EXPECT_EQ(IslemTuruKosulu(d.filtre), d.beklenen) << d.beklenen.toStdString();
}

TEST(IslemTuruSorgusu, SumsEachSideOfEveryTypeUnderTheConditions)
{
    IslemTuruFiltresi f;
    f.grup = OdemeGrubu::Ogrenciler;
    // The condition brings its own CR LF, which therefore stands just before the closing
    // parenthesis of each subselect.
    const QString k = QStringLiteral(" AND KARTTIPI = 'KURSIYER'") + CRLF;
    // The same condition must appear in both subselects and nowhere in the outer select, which is
    // what keeps unmatched types in the result.
    EXPECT_EQ(IslemTuruSorgusu(f),
              (QStringList{QStringLiteral("SELECT UPPERTR(ODEME.ISLEMTURU) AS ISLEMTURU,"),
                           QStringLiteral(" (SELECT SUM(COALESCE(TUTAR,0)) FROM ODEME ODBORC WHERE "
                                          "ODBORC.TUTARTURU = '0' AND "
                                          "UPPERTR(ODBORC.ISLEMTURU)=UPPERTR(ODEME.ISLEMTURU)") +
                               k + QStringLiteral(") AS BORC, "),
                           QStringLiteral(" (SELECT SUM(COALESCE(TUTAR,0)) FROM ODEME ODALACAK WHERE "
                                          "ODALACAK.TUTARTURU = '1' AND "
                                          "UPPERTR(ODALACAK.ISLEMTURU)=UPPERTR(ODEME.ISLEMTURU)") +
                               k + QStringLiteral(") AS ALACAK FROM ODEME"),
                           QStringLiteral(" GROUP BY UPPERTR(ODEME.ISLEMTURU)")}));
}

// The main database with a few movements of students, accounts and cash
// boxes; the data module connected.
class IslemTuru : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        // The application context is global, so it is reset before each test and then given this
        // test's own root directory and two money decimals.
        kurs::data::resetAppContext();
        ASSERT_TRUE(kok.isValid());
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::OndalikBicimAyarla(2);
        kurs::data::testing::createTestMainDatabase(scratch);
        // The scratch object lets go of its own connection before the data module and the
        // inserting connection attach with the same parameters.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        platform::db::Database db;
        db.attach(p);
        // The rows are written over a second connection in a transaction of its own, apart from
        // the module's.
        platform::db::Transaction tr(db);
        int kod = 0;
        for (const Hareket& h : kHareketler) {
            Statement q(tr);
            q.setSql(QStringLiteral(
                "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, "
                "ISLEMTURU, OZELKODU, EVRAKNO, KASA_ADI, TARIH) VALUES (?,?,?,?,?,?,?,?,?,?)"));
            // Incremented before use, so the seven movements get the keys 1 to 7.
            q.setParam(0, ++kod);
            q.setParam(1, h.sahip);
            q.setParam(2, QLatin1String(h.kart));
            q.setParam(3, QLatin1String(h.taraf));
            q.setParam(4, h.tutar);
            q.setParam(5, U(h.tur));
            // A null pointer, or 0 for the document number, is bound as an empty QVariant, so the
            // column holds no value instead of an empty text or a zero.
            q.setParam(6, h.ozelKod ? QVariant(U(h.ozelKod)) : QVariant());
            q.setParam(7, h.evrakNo ? QVariant(h.evrakNo) : QVariant());
            q.setParam(8, h.kasa ? QVariant(U(h.kasa)) : QVariant());
            q.setParam(9, QDate::fromString(QLatin1String(h.tarih), Qt::ISODate));
            q.execute();
        }
        // The module reads through another transaction and would not see these rows without the
        // commit.
        tr.commit();
    }

    // One row of ODEME in plain literals. taraf is the TUTARTURU value: "0" is summed into BORC
    // and "1" into ALACAK.
    struct Hareket {
        int sahip;
        const char* kart;
        const char* taraf;
        double tutar;
        const char* tur;
        const char* ozelKod;
        int evrakNo;
        const char* kasa;
        const char* tarih;
    };
    // The cases depend on these details. Key 7 occurs under all three owner kinds, so a key filter
    // alone does not pick one owner. Nakit is spelled three ways and sums to BORC 40 + 25.5 = 65.5
    // against ALACAK 100. Kredi Kartı has 45 against 30, Evrak only 200 on the "1" side, and
    // Dekont a single zero amount. A change to any row changes the expected figures in several
    // tests.
    static constexpr Hareket kHareketler[] = {
        {7, "KURSIYER", "1", 100, "Nakit", "Taksit", 1001, "Merkez", "2024-01-10"},
        {7, "KURSIYER", "0", 40, "nakit", "Taksit", 1002, "Merkez", "2024-01-15"},
        {7, "CARI", "0", 25.5, "NAKİT", nullptr, 0, "Merkez", "2024-01-20"},
        {8, "KURSIYER", "1", 200, "Evrak", "Peşinat", 2001, nullptr, "2024-02-01"},
        {9, "KASA", "1", 30, "Kredi Kartı", nullptr, 0, "Merkez", "2024-02-05"},
        {7, "KASA", "0", 45, "kredi kartı", nullptr, 0, "Şube", "2024-03-01"},
        {8, "CARI", "0", 0, "Dekont", nullptr, 0, nullptr, "2024-03-02"},
    };

    QTemporaryDir kok;
    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed first.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    // The last member is destroyed first: the module and its connection are gone before the
    // scratch database and the temporary directory are taken down.
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// An expected row of either table. For the totals tur is left empty, since MToplam has no type
// column.
struct TurSatiri {
    const char* tur;
    double borc, alacak, bakiye;
    const char* btr;
};

// The rows of MIslem as written above, and the totals row of MToplam.
QList<QStringList> satirlari(MemoryTable& t, bool turlu)
{
    QList<QStringList> l;
    // Walks the table itself, so it is left at its end; a caller that reads fields afterwards has
    // to call first() again.
    for (t.first(); !t.eof(); t.next()) {
        QStringList s;
        if (turlu)
            s << t.field(QStringLiteral("ISLEM_TURU"))->asString();
        // Amounts are compared as text with two decimals, so a tiny binary difference in a sum
        // such as 65.5 + 45 cannot fail a test.
        for (const char* alan : {"BORC", "ALACAK", "BAKIYE"})
            s << QString::number(t.field(QLatin1String(alan))->asFloat(), 'f', 2);
        s << t.field(QStringLiteral("BTR"))->asString();
        l << s;
    }
    return l;
}

QStringList satir(const TurSatiri& s, bool turlu = true)
{
    QStringList l;
    if (turlu)
        l << U(s.tur);
    // Formats in the same way and order as satirlari, otherwise equal rows would compare as
    // different.
    return l << QString::number(s.borc, 'f', 2) << QString::number(s.alacak, 'f', 2)
             << QString::number(s.bakiye, 'f', 2) << U(s.btr);
}

// The totals are the sums of the rows listed.
void toplamlarSatirlarinToplami(MemoryTable& mIslem, MemoryTable& mToplam, const std::string& durum)
{
    // Adds up the rows as they stand in MIslem, independent of the expected figures, and needs a
    // totals row to exist.
    double borc = 0, alacak = 0;
    for (mIslem.first(); !mIslem.eof(); mIslem.next()) {
        borc += mIslem.field(QStringLiteral("BORC"))->asFloat();
        alacak += mIslem.field(QStringLiteral("ALACAK"))->asFloat();
    }
    mToplam.first();
    EXPECT_NEAR(mToplam.field(QStringLiteral("BORC"))->asFloat(), borc, 1e-9) << durum;
    EXPECT_NEAR(mToplam.field(QStringLiteral("ALACAK"))->asFloat(), alacak, 1e-9) << durum;
    EXPECT_NEAR(mToplam.field(QStringLiteral("BAKIYE"))->asFloat(), std::fabs(borc - alacak), 1e-9) << durum;
}

// Runs each filter through the real query and the filling. The cases sit and evrak 001 use texts
// found inside stored values but not at their start, so they must list nothing.
TEST_F(IslemTuru, EachTypeShowsItsFilteredSidesAndTheTotalsSumTheListedTypes)
{
    const auto f = [](auto degistir) {
        IslemTuruFiltresi x;
        degistir(x);
        return x;
    };
    const struct {
        const char* ad;
        IslemTuruFiltresi filtre;
        std::vector<TurSatiri> turler; // in the type's order
        TurSatiri toplam;              // tur unused; none when no type is listed
    } durumlar[] = {
        // "1" adds to "Toplam Alacak", "0" to "Toplam Borç"; "Nakit" in three cases is one
        // type; "Dekont" sums to nothing and is not listed.
        {"hepsi",
         hepsi(),
         {{"EVRAK", 0, 200, 200, "Alacak"},
          {"KREDİ KARTI", 45, 30, 15, "Borç"},
          {"NAKİT", 65.5, 100, 34.5, "Alacak"}},
         {"", 110.5, 330, 219.5, "Alacak"}},
        {"Tak",
         f([](auto& x) { x.ozelKod = QStringLiteral("Tak"); }),
         {{"NAKİT", 40, 100, 60, "Alacak"}},
         {"", 40, 100, 60, "Alacak"}},
        {"sit", f([](auto& x) { x.ozelKod = QStringLiteral("sit"); }), {}, {}},
        {"evrak 100",
         f([](auto& x) { x.evrakNo = QStringLiteral("100"); }),
         {{"NAKİT", 40, 100, 60, "Alacak"}},
         {"", 40, 100, 60, "Alacak"}},
        {"evrak 001", f([](auto& x) { x.evrakNo = QStringLiteral("001"); }), {}, {}},
        // Only the cash rows that carry the keys.
        {"kasa 7",
         f([](auto& x) {
             // Key 7 has movements of a student, an account and a cash box. With the group Kasa
             // only the last remains, the 45 of Kredi Kartı; the 30 of the same type belongs to
             // key 9.
             x.grup = OdemeGrubu::Kasa;
             x.kod1 = x.kod2 = QStringLiteral("7");
         }),
         {{"KREDİ KARTI", 45, 0, 45, "Borç"}},
         {"", 45, 0, 45, "Borç"}},
        {"kasa 8",
         f([](auto& x) {
             // Key 8 exists for a student and an account but for no cash box, so both tables must
             // come out empty.
             x.grup = OdemeGrubu::Kasa;
             x.kod1 = x.kod2 = QStringLiteral("8");
         }),
         {},
         {}},
        {"kredi karti",
         f([](auto& x) { x.islemTurleri = {U("Kredi Kartı")}; }),
         {{"KREDİ KARTI", 45, 30, 15, "Borç"}},
         {"", 45, 30, 15, "Borç"}},
        {"merkez",
         f([](auto& x) { x.kasaAdi = QStringLiteral("merkez"); }),
         {{"KREDİ KARTI", 0, 30, 30, "Alacak"}, {"NAKİT", 65.5, 100, 34.5, "Alacak"}},
         {"", 65.5, 130, 64.5, "Alacak"}},
        {"tarih",
         f([](auto& x) {
             // Both ends count. The 100 of 10 January falls before the range, the 40 and 25.5 of
             // 15 and 20 January give 65.5, and the 200 dated exactly 1 February is included.
             x.tarih1 = QDate(2024, 1, 12);
             x.tarih2 = QDate(2024, 2, 1);
         }),
         {{"EVRAK", 0, 200, 200, "Alacak"}, {"NAKİT", 65.5, 0, 65.5, "Borç"}},
         {"", 65.5, 200, 134.5, "Alacak"}},
        {"cari",
         f([](auto& x) { x.grup = OdemeGrubu::CariKartlar; }),
         {{"NAKİT", 25.5, 0, 25.5, "Borç"}},
         {"", 25.5, 0, 25.5, "Borç"}},
        {"cari esit",
         f([](auto& x) {
             // Four filters at once leave one movement: of student 7's two Nakit rows, the 100
             // lies on the upper date itself and the 40 of 15 January lies after it.
             x.grup = OdemeGrubu::Ogrenciler;
             x.kod1 = x.kod2 = QStringLiteral("7");
             x.islemTurleri = {QStringLiteral("Nakit")};
             x.tarih2 = QDate(2024, 1, 10);
         }),
         {{"NAKİT", 0, 100, 100, "Alacak"}},
         {"", 0, 100, 100, "Alacak"}},
    };
    DataSet arama(modul->Kurs_Tr);
    // The same two tables serve all the cases, so rows left over from an earlier filling would
    // show up as a mismatch.
    MemoryTable mIslem, mToplam;
    kurs::accounting::typereport::IslemTuruTablolariniKur(mIslem, mToplam);
    for (const auto& d : durumlar) {
        // The query is closed before it gets its next text, as it is still open from the previous
        // case.
        arama.close();
        arama.setSql(IslemTuruSorgusu(d.filtre));
        arama.open();
        // Every type of the table is a row of the query, whatever its sums.
        EXPECT_EQ(arama.recordCount(), 4) << d.ad;
        kurs::accounting::typereport::IslemTuruToplamlariniDoldur(arama, mIslem, mToplam, 2);
        QList<QStringList> beklenen;
        for (const TurSatiri& s : d.turler)
            beklenen << satir(s);
        EXPECT_EQ(satirlari(mIslem, true), beklenen) << d.ad;
        // Without a listed type the filling creates no totals row, so an empty list is expected
        // and not a row of zeros.
        const QList<QStringList> toplam =
            d.turler.empty() ? QList<QStringList>{} : QList<QStringList>{satir(d.toplam, false)};
        EXPECT_EQ(satirlari(mToplam, false), toplam) << d.ad;
        // Skipped for an empty result, because there would be no totals row to read from.
        if (!d.turler.empty())
            toplamlarSatirlarinToplami(mIslem, mToplam, d.ad);
    }
}

TEST_F(IslemTuru, AmountsAreRoundedAtTheMoneyDecimalsAndTheTotalIsTheSumOfTheRoundedRows)
{
    // Three types of two rows of 0.003 each.
    Statement q(modul->Kurs_Tr);
    // The fixture's movements are removed so that only the six small amounts below are summed.
    q.setSql(QStringLiteral("DELETE FROM ODEME"));
    q.execute();
    // The new rows get the keys 101 to 106.
    int kod = 100;
    for (const char* tur : {"Senet", "Çek", "Dekont"})
        for (int i = 0; i < 2; ++i) {
            Statement e(modul->Kurs_Tr);
            e.setSql(QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, "
                                    "ISLEMTURU) VALUES (?, 1, 'KURSIYER', '0', 0.003, ?)"));
            e.setParam(0, ++kod);
            e.setParam(1, U(tur));
            e.execute();
        }
    DataSet arama(modul->Kurs_Tr);
    arama.setSql(IslemTuruSorgusu(hepsi()));
    arama.open();
    MemoryTable mIslem, mToplam;
    kurs::accounting::typereport::IslemTuruTablolariniKur(mIslem, mToplam);
    // The 2 asks for two decimals, which is what turns each type's 0.006 into 0.01.
    kurs::accounting::typereport::IslemTuruToplamlariniDoldur(arama, mIslem, mToplam, 2);
    // Each type: 0.006 -> 0.01; the total of the listed rows 0.03, where the raw sum would give 0.02.
    for (mIslem.first(); !mIslem.eof(); mIslem.next())
        EXPECT_DOUBLE_EQ(mIslem.field(QStringLiteral("BORC"))->asFloat(), 0.01);
    // No type is dropped, because the zero test runs after rounding and 0.01 is above it.
    EXPECT_EQ(mIslem.recordCount(), 3);
    mToplam.first();
    // The running total goes 0.01, 0.02, 0.03, rounded at each step.
    EXPECT_DOUBLE_EQ(mToplam.field(QStringLiteral("BORC"))->asFloat(), 0.03);
}

TEST_F(IslemTuru, TheFormFiltersFromItsControlsAndCountsEveryTypeOfTheQuery)
{
    // Must stand before the form, whose constructor looks at the hook once to decide whether
    // Button1 is enabled.
    CariAramaGosterTemizle temizle;
    TF_IslemTuruF form;
    // Called directly, without showing a window; it sets the money formats and the cleared
    // controls checked below.
    form.FormShow();
    // The report's data sets are found by these names while the form is open.
    EXPECT_EQ(form.findChild<platform::db::AbstractDataSet*>(QStringLiteral("MIslem")), form.MIslem);
    EXPECT_EQ(form.findChild<platform::db::AbstractDataSet*>(QStringLiteral("MToplam")), form.MToplam);
    EXPECT_FALSE(form.Button1->isEnabled()); // no account search yet
    EXPECT_EQ(form.grupIndeksi(), 3);
    // The blank is how Temizle leaves the cash box; the condition builder reads it as no filter.
    EXPECT_EQ(form.ComboKASA->currentText(), QStringLiteral(" "));

    // "?" before any run.
    form.KayitSayisiGoster();
    // Nothing has been queried yet, so asking for the count brings up a message, which the
    // scripted presenter records.
    EXPECT_EQ(presenter.last().text, QStringLiteral(" Listelenmiş kayıt yok..."));

    form.IslemSecmeli->VN_SetCheckedValue(U("Kredi Kartı"));
    form.EditBLCRKODU1->setText(QStringLiteral("7"));
    form.EditBLCRKODU2->setText(QStringLiteral("9"));
    // Index 2 is Kasa. Together with the keys 7 to 9 and the checked type, this leaves the 45 of
    // key 7 and the 30 of key 9.
    form.setGrupIndeksi(2);
    form.Filtrele();
    EXPECT_EQ(satirlari(*form.MIslem, true),
              (QList<QStringList>{satir({"KREDİ KARTI", 45, 30, 15, "Borç"})}));
    form.KayitSayisiGoster();
    // The count is that of the query, which has a row for each of the four types, although the
    // grid lists only one under this filter.
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("4"));

    // "Hepsi" clears every control and lists all.
    form.Hepsi();
    // The controls filled above must be back at their defaults, otherwise the old filter would
    // still narrow the full list.
    EXPECT_TRUE(form.EditBLCRKODU1->text().isEmpty());
    EXPECT_TRUE(form.IslemSecmeli->VN_GetCheckedValue().isEmpty());
    EXPECT_EQ(form.grupIndeksi(), 3);
    // Three and not four, because Dekont sums to zero and is not listed.
    EXPECT_EQ(form.MIslem->recordCount(), 3);
    form.MToplam->first();
    // 100 of Nakit, 200 of Evrak and 30 of Kredi Kartı.
    EXPECT_DOUBLE_EQ(form.MToplam->field(QStringLiteral("ALACAK"))->asFloat(), 330);
    // 40 + 25.5 + 45 is 110.5; as display text it shows the decimal comma and the two decimals of
    // the format set in FormShow.
    EXPECT_EQ(form.MToplam->field(QStringLiteral("BORC"))->displayText(), U("110,50"));
}

TEST_F(IslemTuru, FindingAnOwnerSetsItsGroupAndKeysAndFilters)
{
    // The chosen owner's key as the search dialogs leave it current.
    const auto secilmis = [](DataSet& ds, const char* sql) {
        // Opens a query of one row in place of a real search result, so that its key is the
        // current record when the form reads it.
        ds.close();
        ds.setSql(QStringList{QLatin1String(sql)});
        ds.open();
    };
    const struct {
        bool cari;
        int grup;
        const char* anahtar;
        TurSatiri tur;
    } durumlar[] = {
        {true, 0, "7", {"NAKİT", 25.5, 0, 25.5, "Borç"}},
        {false, 1, "8", {"EVRAK", 0, 200, 200, "Alacak"}},
    };
    for (const auto& d : durumlar) {
        // Created anew in each round: it empties the hook before the line below sets one and
        // restores the old hook when the round ends, so the lambda with its references does not
        // outlive the loop body.
        CariAramaGosterTemizle temizle;
        // Set before the form is made, so that the constructor finds a hook and enables Button1.
        kurs::accounting::CariAramaGoster = [&](QWidget*) {
            secilmis(modul->CariAra_Ds, "SELECT 7 AS BLCRKODU FROM RDB$DATABASE");
            return true;
        };
        // Answers the student search dialog as a user would: a current record, the flag that
        // something was chosen, and the OK result. The account case goes through the hook instead.
        presenter.answerModal([&](QDialog&) {
            secilmis(modul->OgrenciAra_Ds, "SELECT 8 AS BLOGRKODU FROM RDB$DATABASE");
            kurs::students::AramaSecildi = true;
            return platform::ui::mrOk;
        });
        TF_IslemTuruF form;
        form.FormShow();
        ASSERT_TRUE(form.Button1->isEnabled());
        // The click handlers are called directly; each one searches, fills in the group and keys,
        // and filters.
        d.cari ? form.Button1Click() : form.Button2Click();
        EXPECT_EQ(form.grupIndeksi(), d.grup);
        EXPECT_EQ(form.EditBLCRKODU1->text(), QLatin1String(d.anahtar));
        EXPECT_EQ(form.EditBLCRKODU2->text(), QLatin1String(d.anahtar));
        // Key 7 among the accounts has only the 25.5 of Nakit, and key 8 among the students only
        // the 200 of Evrak. With a wrong group, key 7 would bring in other amounts.
        EXPECT_EQ(satirlari(*form.MIslem, true), (QList<QStringList>{satir(d.tur)}));
        // Clears the presenter so that nothing recorded or scripted in this round reaches the
        // next.
        presenter.clear();
    }
}

TEST_F(IslemTuru, TheCashBoxListTakesTheNamesTheMovementsUseAndTheMenuOpensTheForm)
{
    TF_IslemTuruF form;
    form.FormShow();
    // A partly typed name, which must survive the refill of the list.
    form.ComboKASA->setEditText(QStringLiteral("mer"));
    form.ComboKASADropDown();
    QStringList adlar;
    for (int i = 0; i < form.ComboKASA->count(); ++i)
        adlar << form.ComboKASA->itemText(i);
    // Merkez stands in four movements but is listed once, and the two movements without a cash box
    // add no entry.
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("Merkez"), U("Şube")}));
    EXPECT_EQ(form.ComboKASA->currentText(), QStringLiteral("mer"));
    // Checks that the form can be found under its class name among the accounting forms.
    EXPECT_TRUE(kurs::accounting::MuhasebeFormuVar(QStringLiteral("TF_IslemTuruF")));
}

} // namespace
