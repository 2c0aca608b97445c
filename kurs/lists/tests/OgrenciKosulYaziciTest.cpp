/*
 * Checks the SQL conditions that ogrenciKosullari builds from a student filter. The first test
 * puts three students into a scratch database, appends the conditions of each case to three
 * different selects and compares the keys found with the expected ones. The second test needs no
 * database: it compares the condition text itself. The inserted rows and the expected keys depend
 * on each other, so a changed value in a row can change the result of several cases.
 */
#include <gtest/gtest.h>

#include <functional>

#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TurkceArama.h"
#include "kurs/lists/OgrenciKosulYazici.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/text/Utf8.h"

namespace {

using kurs::lists::OgrenciSecimleri;
using kurs::lists::UcluSecim;
using platform::text::U;

// Three students, each with one enrolment, so a join lists each once.
void ogrenciKosulOgrencileriEkle(platform::db::Transaction& tr)
{
    // Columns 0 to 12 are in the order of the first thirteen columns of the INSERT below; column
    // 13 is the flag for ISLEMLERIBITTI, where an empty text stands for NULL.
    const char* const satirlar[][14] = {
        {"1", "Ayşe", "Kaya", "Ali", "12345678901", "A1", "B2", "C3", "5551112233", "Okul", "Sayısal", "12-A",
         "YKS", "1"},
        {"2", "Mehmet", "Işık", "Veli", "98765432109", "X1", "Y2", "Z3", "5320000000", "Fabrika", "Sözel",
         "11-B", "LGS", ""},
        {"3", "İlkay", "Kara", "Ali", "11122233344", "A9", "B8", "C7", "5559998877", "Okul Müdürlüğü",
         "Sayısal", "12-B", "YKS", "0"},
    };
    // Indexed by the same r as satirlar, so both tables must keep the same number and order of
    // students.
    const char* const calisiyor[] = {"0", "1", "0"};
    for (int r = 0; r < 3; ++r) {
        platform::db::Statement ins(tr);
        // Fifteen placeholders, bound as 0 to 14 below; KAYDISILINDI is fixed to '0' for every
        // student.
        ins.setSql(
            QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, BABAADI, VATRAPONO, OZELKOD1, "
                           "OZELKOD2, OZELKOD3, CEPTEL, ISYERIADI, BOLUMU, SINIFI, KURSTURU, "
                           "ISLEMLERIBITTI, CALISIYOR, KAYDISILINDI) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '0')"));
        ins.setParam(0, QString::fromLatin1(satirlar[r][0]).toInt());
        // Binds ADI to KURSTURU. These go through U because the source literals hold Turkish
        // letters, while the digits-only columns can use fromLatin1.
        for (int k = 1; k < 13; ++k)
            ins.setParam(k, U(satirlar[r][k]));
        const QString bitti = QString::fromLatin1(satirlar[r][13]);
        // An invalid QVariant binds NULL. Student 2 gets it and student 3 gets '0', so the case
        // without any filter covers both forms of "not finished".
        ins.setParam(13, bitti.isEmpty() ? QVariant() : QVariant(bitti));
        ins.setParam(14, QString::fromLatin1(calisiyor[r]));
        ins.execute();
        platform::db::Statement ders(tr);
        ders.setSql(QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU) VALUES (?, ?)"));
        // Enrolment keys are 10, 11 and 12. The student key r + 1 fits only because satirlar lists
        // the students as 1, 2, 3.
        ders.setParam(0, 10 + r);
        ders.setParam(1, r + 1);
        ders.execute();
    }
}

// The selects of the lists that ask the student's values: the student table
// alone, and joined with the enrolments under an alias and under its name.
struct KosulOneki {
    // Goes before the column names in the conditions, so it must be the name under which basi
    // knows the student table.
    const char* onek;
    // Must already have a WHERE, because the conditions are appended to it and start with " AND ".
    const char* basi;
};
const KosulOneki kKosulOnekleri[] = {
    {"", "SELECT BLOGRKODU FROM OGRENCI WHERE BLOGRKODU > 0"},
    {"O.", "SELECT O.BLOGRKODU FROM OGRENCI O, OGRENCIDERS D WHERE D.BLOGRKODU=O.BLOGRKODU"},
    {"OGRENCI.", "SELECT OGRENCI.BLOGRKODU FROM OGRENCI JOIN OGRENCIDERS "
                 "ON OGRENCIDERS.BLOGRKODU=OGRENCI.BLOGRKODU WHERE OGRENCI.BLOGRKODU > 0"},
};

// One case: yaz changes a default filter, and bulunan holds the keys that must come back. The
// mobile number is a separate argument because ogrenciKosullari takes it beside the filter.
struct KosulVakasi {
    const char* ad;
    std::function<void(OgrenciSecimleri&, QString& cepTelefonu)> yaz;
    // Ascending, since the query sorts by key and the comparison of lists depends on order.
    QList<int> bulunan;
};

TEST(OgrenciKosulYazici, EveryValueFindsItsStudentsWithEveryPrefix)
{
    // Declared before tr, so the transaction is destroyed first, while its database still exists.
    platform::db::testing::ScratchDatabase scratch;
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    ogrenciKosulOgrencileriEkle(tr);
    // The default filter hides student 1, whose work is finished. Cases about another field lift
    // that limit first, so that only their own condition decides.
    const auto hepsi = [](OgrenciSecimleri& f) { f.islemDurumu = UcluSecim::Hepsi; };
    // Text cases match inside the value and ignore case: "-b" finds 11-B and 12-B. Number cases
    // drop what is not a digit: "0a3" becomes 3, and "87-65" becomes 8765, which is part of
    // 98765432109. The name with quotes must find nobody, as it is to be looked for as plain text.
    const KosulVakasi vakalar[] = {
        // Unset, the list shows the students whose work is not finished (an
        // unset flag counts as not finished).
        {"varsayilan", [](OgrenciSecimleri&, QString&) {}, {2, 3}},
        {"islemler bitti", [](OgrenciSecimleri& f, QString&) { f.islemDurumu = UcluSecim::Birinci; }, {1}},
        {"hepsi", [&](OgrenciSecimleri& f, QString&) { hepsi(f); }, {1, 2, 3}},
        {"calisiyor", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.isDurumu = UcluSecim::Birinci; }, {2}},
        {"calismiyor",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.isDurumu = UcluSecim::Ikinci; },
         {1, 3}},
        {"bil kodu bas",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.bilKoduBas = QStringLiteral("2"); },
         {2, 3}},
        {"bil kodu son",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.bilKoduSon = QStringLiteral("2"); },
         {1, 2}},
        {"bil kodu harfli",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.bilKoduBas = QStringLiteral("0a3"); },
         {3}},
        {"adi turkce",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.adi = QStringLiteral("ilkay"); },
         {3}},
        {"adi buyuk I", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.adi = U("İLKAY"); }, {3}},
        {"soyadi", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.soyadi = QStringLiteral("ka"); }, {1, 3}},
        {"soyadi isik", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.soyadi = U("ışı"); }, {2}},
        {"baba adi",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.babaAdi = QStringLiteral("al"); },
         {1, 3}},
        {"tc kimlik",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.tcKimlik = QStringLiteral("333"); },
         {3}},
        {"tc kimlik harfli",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.tcKimlik = QStringLiteral("87-65"); },
         {2}},
        {"ozel kod 1",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.ozelKod[0] = QStringLiteral("a"); },
         {1, 3}},
        {"ozel kod 2",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.ozelKod[1] = QStringLiteral("y"); },
         {2}},
        {"ozel kod 3",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.ozelKod[2] = QStringLiteral("7"); },
         {3}},
        {"cep telefonu",
         [&](OgrenciSecimleri& f, QString& cep) { hepsi(f), cep = QStringLiteral("555"); },
         {1, 3}},
        {"isyeri", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.isyeri = U("müdür"); }, {3}},
        {"bolumu", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.bolumu = U("sayısal"); }, {1, 3}},
        {"sinifi", [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.sinifi = QStringLiteral("-b"); }, {2, 3}},
        {"kurs turu",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.kursTuru = QStringLiteral("lgs"); },
         {2}},
        {"tirnakli ad",
         [&](OgrenciSecimleri& f, QString&) { hepsi(f), f.adi = QStringLiteral("A' OR '1'='1"); },
         {}},
        {"birlikte",
         [](OgrenciSecimleri& f, QString&) {
             // All conditions must hold together: the father's name, the department and not
             // working each leave students 1 and 3, and the upper key 2 then drops student 3.
             f.islemDurumu = UcluSecim::Hepsi;
             f.isDurumu = UcluSecim::Ikinci;
             f.babaAdi = QStringLiteral("ali");
             f.bolumu = U("SAYISAL");
             f.bilKoduSon = QStringLiteral("2");
         },
         {1}},
    };
    for (const KosulOneki& onek : kKosulOnekleri)
        for (const KosulVakasi& v : vakalar) {
            // A new filter for each run, so no value of the previous case stays set.
            OgrenciSecimleri f;
            QString cep;
            v.yaz(f, cep);
            // The conditions stand between the select's WHERE and the ORDER BY; column 1 is the
            // student key in all three selects.
            const QStringList sql = QStringList{QLatin1String(onek.basi)} +
                                    kurs::lists::ogrenciKosullari(f, QLatin1String(onek.onek), cep) +
                                    QStringList{QStringLiteral("ORDER BY 1")};
            EXPECT_EQ(kurs::data::testing::anahtarlar(tr, sql), v.bulunan)
                << "prefix '" << onek.onek << "', case " << v.ad;
        }
}

// The key range is the one condition that names the key column; a join of
// two tables with that column needs the prefix on it.
TEST(OgrenciKosulYazici, KeyRangeCarriesThePrefixAndOnlyDigits)
{
    OgrenciSecimleri f;
    // Lifts the default limit on finished work, which would otherwise add a condition of its own
    // to the expected list.
    f.islemDurumu = UcluSecim::Hepsi;
    // Only the digits count, so " 1x2 " becomes 12. "abc" has none and must give no upper limit at
    // all, which is why one condition is expected below.
    f.bilKoduBas = QStringLiteral(" 1x2 ");
    f.bilKoduSon = QStringLiteral("abc");
    EXPECT_EQ(kurs::lists::ogrenciKosullari(f, QStringLiteral("O.")),
              QStringList{QStringLiteral(" AND O.BLOGRKODU>=12")});
    EXPECT_EQ(kurs::lists::ogrenciKosullari(f, QString()), QStringList{QStringLiteral(" AND BLOGRKODU>=12")});
}

} // namespace
