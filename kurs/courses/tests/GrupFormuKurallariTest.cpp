/*
 * Checks the rules behind the group form as plain functions, with no database or window: which
 * controls each way of opening the form shows, which groups a transfer takes, and the wording of
 * its messages. The first two are driven by tables of examples, each carrying a description that
 * SCOPED_TRACE prints when its row fails. A new rule is best added as a new row.
 */
#include <gtest/gtest.h>

#include "kurs/courses/GrupFormuKurallari.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::courses::AktarimTuru;
using kurs::courses::GrupFormuAcilisi;
using kurs::courses::aktarimAdimlari;
using kurs::courses::dersEklemeYetkisiYokMesaji;
using kurs::courses::kalanOgrenciAnahtarlari;
using kurs::courses::kontenjanDurumu;
using kurs::courses::kontenjanSatiri;
using kurs::courses::logSatiri;

namespace {

QString Ux(const char* s)
{
    return QString::fromUtf8(s);
}

// ------------------------------------------------------------ opening modes

struct AcilisOrnegi {
    const char* acan;
    GrupFormuAcilisi acilis;
    bool saltOkunur;
    const char* baslik;
    // These six flags are filled by position in the table below, so their order here must match
    // the order of the values there.
    bool sec, yazdir, dersAktar, ogrenciSec, karttan, listeden;
};

TEST(GrupFormuAcilisi, EachOpenerGetsItsMode)
{
    // Opening flags that a row does not name keep their defaults. Only the main menu, with no flag
    // set, may edit. Printing disappears only when picking a group, and choosing students is off
    // only from the student card, while the transfer page appears for the card and the student
    // list.
    const AcilisOrnegi ornekler[] = {
        {"main menu",
         {},
         false,
         "Sınıf Kodu - Ders ve Grup Kayıtları",
         false,
         true,
         false,
         true,
         false,
         false},
        {"quota states",
         {.grupKontenjanModu = true},
         true,
         "Kontenjan Durumları",
         false,
         true,
         false,
         true,
         false,
         false},
        {"quota states from the student-and-lesson list",
         {.grupKontenjanModu = true, .ogrenciDersListesiAcik = true},
         true,
         "Kontenjan Durumları",
         true,
         true,
         false,
         true,
         false,
         false},
        {"student card",
         {.ogrenciKartiAcik = true},
         true,
         "Sınıf Kodu - Ders ve Grup Kayıtları",
         false,
         true,
         true,
         false,
         true,
         false},
        {"student list",
         {.ogrenciListesiAcik = true},
         true,
         "Sınıf Kodu - Ders ve Grup Kayıtları",
         false,
         true,
         true,
         true,
         false,
         true},
        {"pick one group",
         {.grupSecimModu = true},
         true,
         "Ders Grubu Seçiniz",
         true,
         false,
         false,
         true,
         false,
         false},
    };
    for (const AcilisOrnegi& o : ornekler) {
        SCOPED_TRACE(o.acan);
        const kurs::courses::GrupFormuGorunumu g = kurs::courses::grupFormuGorunumu(o.acilis);
        EXPECT_EQ(g.saltOkunur, o.saltOkunur);
        EXPECT_EQ(g.baslik, Ux(o.baslik));
        EXPECT_EQ(g.secGorunur, o.sec);
        EXPECT_EQ(g.yazdirGorunur, o.yazdir);
        EXPECT_EQ(g.dersAktarSayfasinda, o.dersAktar);
        EXPECT_EQ(g.ogrenciSecEtkin, o.ogrenciSec);
        EXPECT_EQ(g.ogrenciKartindan, o.karttan);
        EXPECT_EQ(g.ogrenciListesinden, o.listeden);
    }
}

// ------------------------------------------------------------ which groups a transfer takes

struct AktarimOrnegi {
    const char* durum;
    AktarimTuru tur;
    // The current row and the selected rows are zero-based positions in kalanlar, which holds the
    // places left in each listed group.
    int cari;
    QList<int> secili;
    QList<int> kalanlar;
    int ogrenci;
    // Each expected step gives the group's row, whether its quota is too small, and whether only
    // the current student is transferred.
    QList<kurs::courses::AktarimAdimi> beklenen;
};

TEST(DersAktarimAdimlari, TheKindAndTheSelectionChooseTheGroups)
{
    const auto T = AktarimTuru::TekDers;
    const auto D = AktarimTuru::Dersler;
    // With two students and places {5, 1, 5}, only row 1 is marked short and the other two groups
    // still go ahead. With several rows selected the current row is checked first: places {5, 1}
    // with row 1 current give that single short step, and row 0 is dropped although it has room. A
    // selection of {3, 0} comes out as 0, 3, since list order wins over the order of selection.
    const AktarimOrnegi ornekler[] = {
        {"one lesson: only the current student in the current group",
         T,
         1,
         {},
         {5, 5, 5},
         3,
         {{1, false, true}}},
        {"one lesson: the quota counts every listed student", T, 0, {}, {2}, 3, {{0, true, true}}},
        {"lessons, no selection: every group in list order",
         D,
         2,
         {},
         {5, 1, 5},
         2,
         {{0, false, false}, {1, true, false}, {2, false, false}}},
        {"lessons, one selected row: still every group",
         D,
         1,
         {1},
         {5, 5},
         2,
         {{0, false, false}, {1, false, false}}},
        {"lessons, several selected: those rows in list order",
         D,
         3,
         {3, 0},
         {5, 0, 5, 5},
         2,
         {{0, false, false}, {3, false, false}}},
        {"lessons, several selected: a short current row stops all",
         D,
         1,
         {0, 1},
         {5, 1},
         2,
         {{1, true, false}}},
        {"quota exactly the student count is enough", D, 0, {}, {3}, 3, {{0, false, false}}},
    };
    for (const AktarimOrnegi& o : ornekler) {
        SCOPED_TRACE(o.durum);
        EXPECT_EQ(aktarimAdimlari(o.tur, o.cari, o.secili, o.kalanlar, o.ogrenci), o.beklenen);
    }
}

TEST(DersAktarimAdimlari, QuotaStateNamesTheShortGroup)
{
    // A group is short only when it has fewer places than there are students, so 3 for 3 is enough
    // and so is 0 for 0.
    EXPECT_EQ(kontenjanDurumu(2, 3), Ux("Yetersiz"));
    EXPECT_EQ(kontenjanDurumu(3, 3), Ux("Yeterli"));
    EXPECT_EQ(kontenjanDurumu(0, 0), Ux("Yeterli"));
}

// ------------------------------------------------------------ texts

TEST(DersAktarimMetinleri, LinesOfTheLog)
{
    EXPECT_EQ(kontenjanSatiri(QDate(2026, 3, 9), Ux("A1"), 2),
              Ux("09.03.2026 tarihli A1 grubundaki kontanjan sayısı yetersizdir. Kontenjan :2"));
    // The arrow brings no space of its own; the one after it belongs to the reason, so a reason
    // without a leading space follows the arrow directly. The apostrophe in the lesson name stays
    // single, as this is text for reading and not SQL.
    EXPECT_EQ(logSatiri(Ux("Ali Kaya"), Ux("A1"), Ux("Kur'an"), Ux(" Eksik Kontanjan")),
              Ux("Ali Kaya-A1-Kur'an--> Eksik Kontanjan"));
    EXPECT_EQ(dersEklemeYetkisiYokMesaji(Ux("Ayşe"), Ux("Er")),
              Ux("Kullanıcı : Ayşe Er Ders Ekleme Yetkiniz Yok !"));
}

TEST(DersAktarimMetinleri, TheStudentsLeftAfterOneIsTakenOff)
{
    // The text always begins with key 0, so it remains a usable list of keys even when the last
    // student is taken off or there was none to begin with.
    EXPECT_EQ(kalanOgrenciAnahtarlari({4, 7, 9}, 7), QStringLiteral("0,4,9"));
    EXPECT_EQ(kalanOgrenciAnahtarlari({4}, 4), QStringLiteral("0"));
    EXPECT_EQ(kalanOgrenciAnahtarlari({}, 4), QStringLiteral("0"));
}

} // namespace
