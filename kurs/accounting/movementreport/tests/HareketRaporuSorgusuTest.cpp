/*
 * Compares the SQL lines built from a HareketRaporuFiltresi with written-out text, without a
 * database: the list query, the two totals, the owner keys and the filter the reminder uses. The
 * builders return the statement as a list of lines, so a missing, extra or misplaced line fails
 * the comparison. Typed texts are expected upper-cased the Turkish way with doubled apostrophes,
 * while a key that is no whole number is expected to add nothing.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/accounting/movementreport/HareketRaporuSorgusu.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::accounting::movementreport::BakiyeSecimi;
using kurs::accounting::movementreport::DevirToplamiSorgusu;
using kurs::accounting::movementreport::HareketRaporuFiltresi;
using kurs::accounting::movementreport::HareketRaporuSorgusu;
using kurs::accounting::movementreport::ListeToplamiSorgusu;
using kurs::accounting::movementreport::OdemeGrubu;
using kurs::accounting::movementreport::SahipAnahtarlariSorgusu;

namespace {

using platform::text::U;

const QString kBas1 = QStringLiteral("SELECT * FROM ODEME");
// The kind belongs in the join: accounts and students share key numbers, so without it account 7
// would pick up student 7's data. As a left join it keeps account and cash box rows, with null
// student columns.
const QString kBaglanti =
    QStringLiteral(" LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=ODEME.BLCARIKODU AND ODEME.KARTTIPI='KURSIYER')");
// Opens the WHERE, so that each filter can add its line with a leading AND.
const QString kBas3 = QStringLiteral(" WHERE ODEME.BLODEMEKODU > 0");
const QString kSira = QStringLiteral("ORDER BY ODEME.BLODEMEKODU");

// The owner's balance condition of the unpaid-debts kind, written out from
// the report's rules: the owner's whole debit minus credit total over the rows
// of the same key AND the same kind.
const QString kBorcluSahip = QStringLiteral(
    "AND (SELECT (SUM(IIF(COALESCE(TUTARTURU,'-1')= '1',COALESCE(TUTAR,0),0)))AS BORC FROM ODEME OD WHERE "
    "OD.BLCARIKODU=ODEME.BLCARIKODU AND OD.KARTTIPI=ODEME.KARTTIPI) - (SELECT "
    "(SUM(IIF(COALESCE(TUTARTURU,'-1')= '0',COALESCE(TUTAR,0),0)))AS ALACAK FROM ODEME OD WHERE "
    "OD.BLCARIKODU=ODEME.BLCARIKODU AND OD.KARTTIPI=ODEME.KARTTIPI) > 0");

} // namespace

// Each filter alone and in combination adds exactly its lines, in the
// report's order, between the head and the order.
TEST(HareketRaporuSorgusu, EachFilterAddsItsLinesInOrder)
{
    // Each case changes a default filter through kur and names the lines it must add. sira has a
    // default, so only the sorting cases give their own.
    const struct {
        const char* ad;
        std::function<void(HareketRaporuFiltresi&)> kur;
        QStringList beklenen; // lines between the head and the ORDER BY
        QString sira = QStringLiteral("ORDER BY ODEME.BLODEMEKODU");
    } cases[] = {
        {"nothing", [](HareketRaporuFiltresi&) {}, {}},
        {"accounts", [](HareketRaporuFiltresi& f) { f.grup = OdemeGrubu::Cari; },
         {QStringLiteral(" AND ODEME.KARTTIPI='CARI'")}},
        {"students", [](HareketRaporuFiltresi& f) { f.grup = OdemeGrubu::Ogrenci; },
         {QStringLiteral(" AND ODEME.KARTTIPI='KURSIYER'")}},
        {"cash box", [](HareketRaporuFiltresi& f) { f.grup = OdemeGrubu::Kasa; },
         {QStringLiteral(" AND ODEME.KARTTIPI='KASA'")}},
        {"owner key range, 64-bit",
         [](HareketRaporuFiltresi& f) {
             // 9000000000 is above 2147483647, the largest signed 32-bit number; a key squeezed
             // through int would come out changed.
             f.cariKodu1 = QStringLiteral("12");
             f.cariKodu2 = QStringLiteral("9000000000");
         },
         {QStringLiteral(" AND ODEME.BLCARIKODU>=12"), QStringLiteral(" AND ODEME.BLCARIKODU<=9000000000")}},
        {"movement key: only a whole number counts",
         [](HareketRaporuFiltresi& f) {
             // Key texts go into the statement without quotes, so a text that is not wholly a
             // number must leave no condition at all. The upper bound still applies: one end of a
             // range does not depend on the other.
             f.hareketKodu1 = QStringLiteral("1 OR 1=1");
             f.hareketKodu2 = QStringLiteral("77");
         },
         {QStringLiteral(" AND ODEME.BLODEMEKODU<=77")}},
        {"name with apostrophe and Turkish i", [](HareketRaporuFiltresi& f) { f.adi = QStringLiteral("o'neil"); },
         {U(" AND UPPERTR(ODEME.ADI) LIKE '%O''NEİL%'")}},
        {"surname, document, title",
         [](HareketRaporuFiltresi& f) {
             f.soyadi = U("şık");
             f.evrakNo = QStringLiteral("12");
             f.ticUnvan = QStringLiteral("ltd");
         },
         {U(" AND UPPERTR(ODEME.SOYADI) LIKE '%ŞIK%'"), QStringLiteral(" AND UPPERTR(ODEME.EVRAKNO) LIKE '%12%'"),
          QStringLiteral(" AND UPPERTR(ODEME.UNVANI) LIKE '%LTD%'")}},
        {"codes, class, group, type, explanation",
         [](HareketRaporuFiltresi& f) {
             // The two special codes go to different columns: cariOzelKod searches the owner's
             // CARIOZELKODU, ozelKod the movement's own OZELKODU. The class text searches
             // KURSIYERDONEMI, whereas the numeric term of the case after this one needs the
             // joined student row.
             f.cariOzelKod = QStringLiteral("a");
             f.ozelKod = QStringLiteral("taksit");
             f.sinifi = QStringLiteral("10-b");
             f.grubu = QStringLiteral("x");
             f.islemTuru = QStringLiteral("nakit");
             f.aciklama = QStringLiteral("kitap");
         },
         {QStringLiteral(" AND UPPERTR(ODEME.CARIOZELKODU) LIKE '%A%'"),
          U(" AND UPPERTR(ODEME.OZELKODU) LIKE '%TAKSİT%'"),
          QStringLiteral(" AND UPPERTR(ODEME.KURSIYERDONEMI) LIKE '%10-B%'"),
          QStringLiteral(" AND UPPERTR(ODEME.CARIGRUBU) LIKE '%X%'"),
          U(" AND UPPERTR(ODEME.ISLEMTURU) LIKE '%NAKİT%'"),
          U(" AND UPPERTR(ODEME.ACIKLAMA) LIKE '%KİTAP%'")}},
        {"term", [](HareketRaporuFiltresi& f) { f.donemi = 42; }, {QStringLiteral(" AND OGRENCI.DONEMI=42")}},
        {"several types",
         [](HareketRaporuFiltresi& f) { f.islemSecmeli = {QStringLiteral("Nakit"), U("Kredi Kartı")}; },
         {U(" AND UPPERTR(ODEME.ISLEMTURU) in ('NAKİT','KREDİ KARTI')")}},
        {"staff and box",
         [](HareketRaporuFiltresi& f) {
             // Staff names are searched as a part of the text, the cash box name must match as a
             // whole. The apostrophe in "d'or" is doubled inside the LIKE pattern as well.
             f.kaydeden = QStringLiteral("ali");
             f.duzenleyen = QStringLiteral("d'or");
             f.kasaAdi = U("Şube");
         },
         {U(" AND UPPERTR(ODEME.KAYDEDEN) LIKE '%ALİ%'"), QStringLiteral(" AND UPPERTR(ODEME.DUZENLEYEN) LIKE '%D''OR%'"),
          U(" AND UPPERTR(ODEME.KASA_ADI) = 'ŞUBE'")}},
        {"restricted user",
         [](HareketRaporuFiltresi& f) {
             // A user without the right to all rows gets those he recorded or edited. The outer
             // parentheses keep the OR from escaping the AND chain and undoing the other filters.
             // In 'VELİ''' the first two closing apostrophes are the doubled one from the name,
             // the third ends the literal.
             f.tumKullanicilar = false;
             f.kullaniciAdi = QStringLiteral("veli'");
         },
         {U(" AND ((UPPERTR(ODEME.KAYDEDEN) ='VELİ''') OR (UPPERTR(ODEME.DUZENLEYEN) = 'VELİ'''))")}},
        {"date ranges",
         [](HareketRaporuFiltresi& f) {
             // Each bound works alone, and the lines come in the order due date, registration
             // date, transaction date. Dates are written with an English month abbreviation and a
             // day without leading zero, so 2 January 2024 is '2.Jan.2024'.
             f.vade1 = QDate(2024, 1, 2);
             f.kayit2 = QDate(2024, 3, 4);
             f.tarih1 = QDate(2024, 5, 6);
             f.tarih2 = QDate(2024, 7, 8);
         },
         {QStringLiteral(" AND ODEME.VADE >= '2.Jan.2024'"), QStringLiteral(" AND ODEME.KAYITTARIHI <= '4.Mar.2024'"),
          QStringLiteral(" AND ODEME.TARIH >= '6.May.2024'"), QStringLiteral(" AND ODEME.TARIH <= '8.Jul.2024'")}},
        {"debit side of the movement report", [](HareketRaporuFiltresi& f) { f.bakiye = BakiyeSecimi::Borc; },
         {QStringLiteral(" AND ODEME.TUTARTURU='1'")}},
        {"credit side of the movement report", [](HareketRaporuFiltresi& f) { f.bakiye = BakiyeSecimi::Alacak; },
         {QStringLiteral(" AND ODEME.TUTARTURU='0'")}},
        {"unpaid debts of indebted owners",
         [](HareketRaporuFiltresi& f) {
             // In the unpaid-debts kind Borc selects owners who owe, not debit rows: the
             // TUTARTURU='1' line of the plain report is absent and the owner's balance condition
             // comes last.
             f.odenmeyenBorclar = true;
             f.bakiye = BakiyeSecimi::Borc;
             f.grup = OdemeGrubu::Ogrenci;
         },
         {QStringLiteral(" AND ODEME.ODEDI = '0'"), QStringLiteral(" AND ODEME.VADE IS NOT NULL"),
          kurs::accounting::movementreport::PesinatCiftiHaric(), QStringLiteral(" AND ODEME.KARTTIPI='KURSIYER'"), kBorcluSahip}},
        {"unpaid debts, every side",
         [](HareketRaporuFiltresi& f) {
             // With every side wanted the balance condition falls away and only the three fixed
             // lines of this kind remain.
             f.odenmeyenBorclar = true;
             f.bakiye = BakiyeSecimi::Hepsi;
         },
         {QStringLiteral(" AND ODEME.ODEDI = '0'"), QStringLiteral(" AND ODEME.VADE IS NOT NULL"),
          kurs::accounting::movementreport::PesinatCiftiHaric()}},
        {"student flags compared as text",
         [](HareketRaporuFiltresi& f) {
             // For a row without a student the flag is null, and null <> '1' is not true in SQL,
             // so these lines also drop accounts and cash box rows.
             f.kaydiSilinenlerHaric = true;
             f.bitenlerHaric = true;
         },
         {QStringLiteral(" AND OGRENCI.KAYDISILINDI<>'1'"), QStringLiteral(" AND OGRENCI.ISLEMLERIBITTI<>'1'")}},
        {"sort by amount, reversed",
         [](HareketRaporuFiltresi& f) {
             // Sorting adds no condition; the reversed order only appends DESC to the chosen
             // column.
             f.siralama = 6;
             f.tersSiralama = true;
         },
         {},
         QStringLiteral("ORDER BY ODEME.TUTAR DESC")},
        {"sort by special code", [](HareketRaporuFiltresi& f) { f.siralama = 8; }, {},
         QStringLiteral("ORDER BY ODEME.OZELKODU")},
    };
    for (const auto& c : cases) {
        // A fresh filter per case, so that no setting carries over into the next one.
        HareketRaporuFiltresi f;
        c.kur(f);
        const QStringList beklenen = QStringList{kBas1, kBaglanti, kBas3} << c.beklenen << c.sira;
        EXPECT_EQ(HareketRaporuSorgusu(f), beklenen) << c.ad;
    }
}

// The credit side of the unpaid debts swaps the two owner totals.
TEST(HareketRaporuSorgusu, CreditSideOfUnpaidDebtsSwapsTheOwnerTotals)
{
    HareketRaporuFiltresi f;
    f.odenmeyenBorclar = true;
    f.bakiye = BakiyeSecimi::Alacak;
    const QStringList k = kurs::accounting::movementreport::HareketRaporuKosullari(f);
    // The three fixed lines of the unpaid-debts kind come first, which puts the balance condition
    // at index 3. The assertion has to stop the test here, or k[3] could read past the end.
    ASSERT_EQ(k.size(), 4);
    const QString alacakOnce = k[3];
    EXPECT_TRUE(alacakOnce.startsWith(QStringLiteral("AND (SELECT (SUM(IIF(COALESCE(TUTARTURU,'-1')= '0'")))
        << alacakOnce.toStdString();
    EXPECT_TRUE(alacakOnce.contains(QStringLiteral(") - (SELECT (SUM(IIF(COALESCE(TUTARTURU,'-1')= '1'"))) << alacakOnce.toStdString();
    EXPECT_TRUE(alacakOnce.endsWith(QStringLiteral(" > 0"))) << alacakOnce.toStdString();
}

// The list total takes the listed rows' conditions and date range; the
// carried-over total the rows before the start date (all dates without one);
// the owner keys the listed rows' owners.
TEST(HareketRaporuSorgusu, TotalsAndOwnerKeysFollowTheListedRows)
{
    // The shared head of both totals. COALESCE counts a null amount as 0, and a null side becomes
    // '-1', which adds to neither sum.
    const QStringList bas{QStringLiteral("SELECT"),
                          QStringLiteral(" (SUM(IIF(COALESCE(TUTARTURU,'-1')='1',COALESCE(TUTAR,0),0)))AS BORC,"),
                          QStringLiteral(" (SUM(IIF(COALESCE(TUTARTURU,'-1')='0',COALESCE(TUTAR,0),0)))AS ALACAK"),
                          QStringLiteral(" FROM ODEME"), kBaglanti, QStringLiteral(" WHERE ODEME.BLCARIKODU >= -1 ")};
    // An account has no student row, so this combination would select nothing in a database; here
    // only the text and its order matter.
    HareketRaporuFiltresi f;
    f.grup = OdemeGrubu::Cari;
    f.kaydiSilinenlerHaric = true;
    f.tarih1 = QDate(2024, 2, 1);
    f.tarih2 = QDate(2024, 2, 29);
    const QString grup = QStringLiteral(" AND ODEME.KARTTIPI='CARI'");
    const QString isaret = QStringLiteral(" AND OGRENCI.KAYDISILINDI<>'1'");
    EXPECT_EQ(ListeToplamiSorgusu(f), QStringList(bas) << grup << isaret
                                                       << QStringLiteral(" AND ODEME.TARIH >= '1.Feb.2024'")
                                                       << QStringLiteral(" AND ODEME.TARIH <= '29.Feb.2024'"));
    // The comparison is strict and the end date is left out: a row of 1 February counts in the
    // list total, one of 31 January in the carried-over total, and none in both.
    EXPECT_EQ(DevirToplamiSorgusu(f),
              QStringList(bas) << grup << isaret << QStringLiteral(" AND ODEME.TARIH < '1.Feb.2024'"));
    // A null date means no start. The carried-over total then has no date condition, not even the
    // end date.
    f.tarih1 = QDate();
    EXPECT_EQ(DevirToplamiSorgusu(f), QStringList(bas) << grup << isaret);
    // Here the date line stands before the student flag, the other way round than in the totals.
    // Grouping by key and kind gives each owner once and keeps account 7 apart from student 7.
    EXPECT_EQ(SahipAnahtarlariSorgusu(f),
              (QStringList{QStringLiteral("SELECT ODEME.BLCARIKODU, ODEME.KARTTIPI FROM ODEME"), kBaglanti,
                           QStringLiteral(" WHERE ODEME.BLCARIKODU >= -1 "), grup,
                           QStringLiteral(" AND ODEME.TARIH <= '29.Feb.2024'"), isaret,
                           QStringLiteral("GROUP BY ODEME.BLCARIKODU, ODEME.KARTTIPI"),
                           QStringLiteral("ORDER BY ODEME.BLCARIKODU")}));
}

// The reminder: the unpaid debts of indebted owners due up to today plus the
// settings' days, the overdue ones included, without deleted or finished students.
TEST(HareketRaporuSorgusu, ReminderFilterCoversTheSettingsDays)
{
    // The window crosses the year: 30 December 2024 plus 5 days is 4 January 2025.
    const HareketRaporuFiltresi f = kurs::accounting::movementreport::HatirlatmaFiltresi(QDate(2024, 12, 30), 5);
    EXPECT_TRUE(f.odenmeyenBorclar);
    EXPECT_EQ(f.bakiye, BakiyeSecimi::Borc);
    EXPECT_FALSE(f.vade1.isValid()) << "no start: what is overdue is listed";
    EXPECT_EQ(f.vade2, QDate(2025, 1, 4));
    EXPECT_TRUE(f.kaydiSilinenlerHaric);
    EXPECT_TRUE(f.bitenlerHaric);
    EXPECT_EQ(f.grup, OdemeGrubu::Hepsi);
}
