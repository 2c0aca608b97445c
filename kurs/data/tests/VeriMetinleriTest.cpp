/*
 * Checks the small text helpers behind forms and queries: letter folding, key filtering, balance
 * words, zero padding, numbers as SQL text, weekday numbers and the rewriting of a SELECT into a
 * count. The helpers are called as plain functions with no database or shared state, so the tests
 * can run in any order. Most use a table of inputs and expected results, where a new rule is added
 * as a row. The SQL word search and the count query belong together in meaning: both must leave
 * words inside quoted text alone.
 */
#include <gtest/gtest.h>

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::BakiyeTuru;
using kurs::data::FarkMetni;
using kurs::data::HaftaninGunu;
using kurs::data::KarakterFiltrele;
using kurs::data::SifirDoldur;
using kurs::data::SqlSayiMetni;
using kurs::data::TurkceBuyukHarf;
using kurs::data::satirdaSqlSozcugu;
using kurs::data::sayimSorgusu;

TEST(VeriMetinleri, TurkceBuyukHarf)
{
    // The Turkish pairs are i with İ and ı with I, and digits, spaces and signs pass unchanged.
    EXPECT_EQ(TurkceBuyukHarf(QStringLiteral("iı çğöşü 12-x")), QStringLiteral("İI ÇĞÖŞÜ 12-X"));
    EXPECT_EQ(TurkceBuyukHarf(QString()), QString());
}

TEST(VeriMetinleri, KarakterFiltrele)
{
    // An out value of 0 means the character is refused. Turkish letters are reduced to their plain
    // Latin capitals, so both ı and i give I, but é is refused rather than reduced. Code 8, the
    // backspace, passes through so that it still works while typing.
    const struct {
        char16_t in;
        char16_t out;
    } cases[] = {{u'a', u'A'}, {u'i', u'I'}, {u'ş', u'S'}, {u'Ş', u'S'}, {u'ı', u'I'}, {u'İ', u'I'},
                 {u'ç', u'C'}, {u'ğ', u'G'}, {u'Ö', u'O'}, {u'ü', u'U'}, {u'Z', u'Z'}, {u'7', u'7'},
                 {u'_', u'_'}, {8, 8},       {u'-', 0},    {u' ', 0},    {u'é', 0},    {u'\'', 0}};
    for (const auto& c : cases)
        EXPECT_EQ(KarakterFiltrele(QChar(c.in)).unicode(), c.out) << int(c.in);
}

TEST(VeriMetinleri, BakiyeTuruVeFarkMetni)
{
    // The larger side decides the word: 10 against 5 gives Borç, and 5 against 10 gives Alacak.
    // FarkMetni compares in the same way but takes its two words from the caller; equal numbers
    // give Sıfır in both.
    EXPECT_EQ(BakiyeTuru(10, 5), QStringLiteral("Borç"));
    EXPECT_EQ(BakiyeTuru(5, 10), QStringLiteral("Alacak"));
    EXPECT_EQ(BakiyeTuru(7.5, 7.5), QStringLiteral("Sıfır"));
    EXPECT_EQ(FarkMetni(QStringLiteral("Fazla"), QStringLiteral("Eksik"), 3, 2), QStringLiteral("Fazla"));
    EXPECT_EQ(FarkMetni(QStringLiteral("Fazla"), QStringLiteral("Eksik"), 2, 3), QStringLiteral("Eksik"));
    EXPECT_EQ(FarkMetni(QStringLiteral("Fazla"), QStringLiteral("Eksik"), 2, 2), QStringLiteral("Sıfır"));
}

TEST(VeriMetinleri, SifirDoldur)
{
    // The width is read from the digits in a caption, so "5 Basamağa Tamamla" pads 123 to 00123. A
    // number already at or over the width is never cut, and a caption with no digits or a width of
    // 0 leaves it as it is.
    const struct {
        const char* sayi;
        const char* genislik;
        const char* out;
    } cases[] = {{"123", "5 Basamağa Tamamla", "00123"},
                 {"1234567", "5", "1234567"},
                 {"123456", "6 Basamak", "123456"},
                 {"1234567", "6 Basamak", "1234567"},
                 {"42", "Tamamlama", "42"},
                 {"42", "", "42"},
                 {"42", "0", "42"}};
    for (const auto& c : cases)
        EXPECT_EQ(SifirDoldur(QString::fromUtf8(c.sayi), QString::fromUtf8(c.genislik)),
                  QString::fromUtf8(c.out));
}

TEST(VeriMetinleri, SqlSayiMetni)
{
    // The decimal sign is a point, as SQL needs. 2147483648 is one more than a signed 32-bit
    // integer can hold, so it shows that whole numbers are not squeezed through that type.
    // Exponents carry no plus sign and no leading zeros: 1E15, 1E-5.
    EXPECT_EQ(SqlSayiMetni(42), QStringLiteral("42"));
    EXPECT_EQ(SqlSayiMetni(-12.5), QStringLiteral("-12.5"));
    EXPECT_EQ(SqlSayiMetni(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(SqlSayiMetni(2147483648.0), QStringLiteral("2147483648"));
    EXPECT_EQ(SqlSayiMetni(1e15), QStringLiteral("1E15"));
    EXPECT_EQ(SqlSayiMetni(0.00001), QStringLiteral("1E-5"));
}

TEST(VeriMetinleri, HaftaninGunu)
{
    // The three dates lie in one week, numbered from Monday as 1, so Sunday is 7 and not 0.
    EXPECT_EQ(HaftaninGunu(QDate(2026, 12, 14)), 1); // Monday
    EXPECT_EQ(HaftaninGunu(QDate(2026, 12, 19)), 6);
    EXPECT_EQ(HaftaninGunu(QDate(2026, 12, 20)), 7); // Sunday
}

TEST(VeriMetinleri, SqlSozcukleriTirnakDisindaVeSozcukOlarakAranir)
{
    // A match needs whole words outside both kinds of quotes; case and the number of spaces
    // between the words do not matter. The underscore counts as part of a word, so X_DESC is no
    // match. The doubled apostrophe in 'it''s' must not leave the scan inside the literal, or the
    // ORDER BY after it would be missed.
    const struct {
        const char* line;
        const char* words;
        bool found;
    } cases[] = {
        {"ORDER BY ADI", "ORDER BY", true},
        {"order  by adi", "ORDER BY", true},
        {"DESC", "DESC", true},
        {"ORDER BY ADI DESC", "DESC", true},
        {"WHERE ADI LIKE '%DESC%'", "DESC", false},
        {"WHERE ACIKLAMA = 'ORDER BY'", "ORDER BY", false},
        {"WHERE DESCRIPTION = 1", "DESC", false},
        {"WHERE X_DESC = 1", "DESC", false},
        {"WHERE \"DESC\" = 1", "DESC", false},
        {"WHERE A = 'it''s' ORDER BY A", "ORDER BY", true},
        {"GROUP BY ADI", "GROUP BY", true},
        {"GROUPBY", "GROUP BY", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(satirdaSqlSozcugu(QString::fromUtf8(c.line), QString::fromUtf8(c.words)), c.found)
            << c.line;
}

// The SELECT line is replaced by a COUNT over the given table and field, and sort lines are
// dropped. With the last argument true, the lines before WHERE go as well, including joins, so the
// table text must itself supply the alias O that the conditions use.
TEST(VeriMetinleri, SayimSorgusu)
{
    // An order written as a line with its field and a line holding only DESC: both go.
    EXPECT_EQ(
        sayimSorgusu({QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE ADI LIKE '%DESC%'"),
                      QStringLiteral("ORDER BY ADI"), QStringLiteral("DESC")},
                     QStringLiteral("OGRENCI"), QStringLiteral("*"), false),
        (QStringList{QStringLiteral("SELECT COUNT(*) FROM OGRENCI"),
                     QStringLiteral("WHERE ADI LIKE '%DESC%'")}));
    // Nothing left: the count stands alone.
    EXPECT_EQ(sayimSorgusu({QStringLiteral("ORDER BY ADI")}, QStringLiteral("OGRENCI"),
                           QStringLiteral("BLOGRKODU"), false),
              QStringList{QStringLiteral("SELECT COUNT(BLOGRKODU) FROM OGRENCI")});
    // Only the WHERE part is kept.
    EXPECT_EQ(sayimSorgusu({QStringLiteral("SELECT O.*, D.X"), QStringLiteral("FROM OGRENCI O"),
                            QStringLiteral("LEFT JOIN D ON D.K = O.K"),
                            QStringLiteral("where O.ADI = 'GROUP BY'"), QStringLiteral("AND O.K > 0")},
                           QStringLiteral("OGRENCI O"), QStringLiteral("*"), true),
              (QStringList{QStringLiteral("SELECT COUNT(*) FROM OGRENCI O"),
                           QStringLiteral("where O.ADI = 'GROUP BY'"), QStringLiteral("AND O.K > 0")}));
    // With the WHERE part requested but no WHERE line present there is no result at all, unlike
    // the bare count given when the flag is false. A caller must test the optional before using
    // it.
    EXPECT_FALSE(sayimSorgusu({QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("ORDER BY ADI")},
                              QStringLiteral("OGRENCI"), QStringLiteral("*"), true)
                     .has_value());
}
