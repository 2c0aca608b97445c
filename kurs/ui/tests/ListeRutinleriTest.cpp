// Look-up lists, combo filling, captions, group counts, memory-table files,
// the default entry of a report list and the default web links.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/Cp1254.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::BellekTablosuYukle;
using kurs::data::GrupOgrenciSayisi;
using kurs::data::KayitTuruAdlari;
using kurs::data::KayitTuruListesi;
using kurs::data::TablolariYenile;
using kurs::data::VarsayilanSatir;
using kurs::data::WebSayfalariniAktar;
using kurs::data::ayarSutunAdimlari;
using kurs::data::farkliDegerleriEkle;
using kurs::data::sutunBul;
using kurs::data::webKonumu;
using kurs::ui::AyarSutunBasliklari;
using kurs::ui::BaslikAyarla;
using kurs::ui::ComboFarkliDoldur;
using kurs::ui::GridSutunBul;
using kurs::ui::YetkiliAlanlariAyarla;
using platform::db::FieldType;
using platform::db::MemoryTable;
using platform::db::testing::ScratchDatabase;

namespace {

// Copies the combo's entries in display order, so a test can compare the whole list, order and
// repeats included, in one step.
QStringList ogeler(const QComboBox& combo)
{
    QStringList metinler;
    for (int i = 0; i < combo.count(); ++i)
        metinler << combo.itemText(i);
    return metinler;
}

} // namespace

// ------------------------------------------------------------------ without a database

struct VarsayilanSatirDurumu {
    const char* ad;
    std::optional<QByteArray> dosya; // none: no file
    QString beklenen;
};

// Each case writes its raw bytes to a file and reads the default entry back. Unless a line begins
// with the exact lower-case marker once its bars are gone, the answer is the word default.
TEST(VarsayilanSatir, TakesTheRestOfTheFirstDefLineOnceBarsAreRemoved)
{
    // Bars go before the marker is looked for: [d|ef]Liste B becomes [def]Liste B and gives Liste
    // B. In the case of the marker alone, the first marker has nothing after it, which gives an
    // empty text, neither default nor the later Sonraki.
    const VarsayilanSatirDurumu durumlar[] = {
        {"missing file", std::nullopt, QStringLiteral("default")},
        {"no marker", QByteArray("Liste A\r\nListe B\r\n"), QStringLiteral("default")},
        {"empty file", QByteArray(), QStringLiteral("default")},
        {"marker line", QByteArray("Liste A\r\n[def]Liste B\r\n"), QStringLiteral("Liste B")},
        {"bar inside the marker", QByteArray("[d|ef]Liste B\r\n"), QStringLiteral("Liste B")},
        {"bar before the marker", QByteArray("|[def]Liste B\n"), QStringLiteral("Liste B")},
        {"bars in the rest", QByteArray("[def]|Liste| B|\n"), QStringLiteral("Liste B")},
        {"first match wins",
         QByteArray("[def]Birinci\r\n[def]\xDD"
                    "kinci\r\n"),
         QStringLiteral("Birinci")},
        {"marker not at the start", QByteArray("x[def]Liste\n"), QStringLiteral("default")},
        {"marker in capitals", QByteArray("[DEF]Liste\n"), QStringLiteral("default")},
        {"code page 1254", QByteArray("[def]\xD6\xF0renci \xDDstatisti\xF0i\r\n"),
         QString::fromUtf8("Öğrenci İstatistiği")},
        {"marker alone", QByteArray("[def]\r\n[def]Sonraki\r\n"), QString()},
        {"old Mac line ends", QByteArray("A\r[def]B\rC"), QStringLiteral("B")},
    };
    QTemporaryDir klasor;
    ASSERT_TRUE(klasor.isValid());
    int n = 0;
    for (const VarsayilanSatirDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // A new name for each case keeps the missing-file case truly without a file, since nothing
        // was written there earlier.
        const QString yol = klasor.filePath(QStringLiteral("liste%1.txt").arg(++n));
        if (d.dosya) {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(*d.dosya);
        }
        EXPECT_EQ(VarsayilanSatir(yol), d.beklenen);
    }
}

struct FarkliDegerDurumu {
    const char* ad;
    QStringList ogeler;
    QStringList degerler;
    QStringList beklenen;
};

// Values are compared in upper case with the existing entries and with those added before them,
// but only the added ones are stored in upper case. With x and y present, Y is dropped as a repeat
// of y, and z goes in as Z.
TEST(ComboFarkliDoldur, AddsEachWholeValueOnceAfterTurkishUpperCasing)
{
    // The AB and A cases rule out a substring search, in which A would count as present inside AB
    // or BA. The Turkish cases keep two letters apart: ilgaz becomes İLGAZ, while ılgaz becomes
    // ILGAZ.
    const FarkliDegerDurumu durumlar[] = {
        {"A after AB", {"AB"}, {"A"}, {"AB", "A"}},
        {"AB then A", {}, {"AB", "A"}, {"AB", "A"}},
        {"A then AB", {}, {"A", "AB"}, {"A", "AB"}},
        {"end of an item", {"BA"}, {"A"}, {"BA", "A"}},
        {"equal after upper-casing", {}, {"ab", "AB", "Ab"}, {"AB"}},
        {"item in lower case", {"ab"}, {"AB"}, {"ab"}},
        {"Turkish dotted i",
         {},
         {"istanbul", QString::fromUtf8("İSTANBUL")},
         {QString::fromUtf8("İSTANBUL")}},
        {"Turkish dotless i",
         {},
         {QString::fromUtf8("ılgaz"), "ILGAZ", "ilgaz"},
         {"ILGAZ", QString::fromUtf8("İLGAZ")}},
        {"empty value once", {}, {"", "", "A"}, {"", "A"}},
        {"items kept as they are", {"x", "y"}, {"Y", "z"}, {"x", "y", "Z"}},
    };
    for (const FarkliDegerDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(farkliDegerleriEkle(d.ogeler, d.degerler), d.beklenen);
    }
}

struct SutunBulDurumu {
    const char* ad;
    QString alan;
    bool sadeceGorunen;
    int beklenen;
};

TEST(GridSutunBul, FindsTheFirstColumnOfTheFieldVisibleWhenAsked)
{
    // Read the two lists as one grid by index: KOD is hidden at 0 and shown at 2, ADI is shown at
    // 1 and 4, SOYADI is hidden at 3. So KOD gives 0 among all columns and 2 among the visible
    // ones; -1 means no match.
    const QStringList alanlar{"KOD", "ADI", "KOD", "SOYADI", "ADI"};
    const QList<bool> gorunurler{false, true, true, false, true};
    const SutunBulDurumu durumlar[] = {
        {"first of two", "KOD", false, 0},
        {"first visible of two", "KOD", true, 2},
        {"visible first", "ADI", true, 1},
        {"hidden only", "SOYADI", false, 3},
        {"hidden only, visible asked", "SOYADI", true, -1},
        {"exact name", "kod", false, -1},
        {"missing", "YOK", false, -1},
    };
    for (const SutunBulDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EXPECT_EQ(sutunBul(alanlar, gorunurler, d.alan, d.sadeceGorunen), d.beklenen);
    }
}

struct AyarSutunDurumu {
    const char* ad;
    QStringList sutunlar;
    // An entry without a title stands for deleting the column, and the list ends where the run
    // stopped.
    QList<kurs::data::SutunBasligi> beklenen;
};

TEST(AyarSutunBasliklari, TitlesNamedDocumentsDeletesUnnamedAndStopsAtTheFirstFailure)
{
    // Three situations come out of this table: a title, an empty title that removes the column,
    // and no entry at all, as for EVRAK9, which stops the run.
    const QHash<QString, QString> ayar{
        {"EVRAK1", "Kimlik"}, {"EVRAK2", ""}, {"EVRAK3", QString::fromUtf8("Öğrenim")}};
    // An absent name must give no value instead of an empty text, because empty means delete and
    // absent means stop.
    const auto ayarDegeri = [&ayar](const QString& sutun) -> std::optional<QString> {
        if (!ayar.contains(sutun))
            return std::nullopt;
        return ayar.value(sutun);
    };
    // EVRAK9_STR is a grid column without a setting, so only the missing setting can end the run
    // that reaches it.
    const QStringList grid{"ADI", "EVRAK1_STR", "EVRAK2_STR", "EVRAK3_STR", "EVRAK9_STR"};
    const AyarSutunDurumu durumlar[] = {
        {"title and deletion",
         {"EVRAK1_STR", "EVRAK2_STR", "EVRAK3_STR"},
         {{"EVRAK1_STR", QStringLiteral("Kimlik")},
          {"EVRAK2_STR", std::nullopt},
          {"EVRAK3_STR", QString::fromUtf8("Öğrenim")}}},
        {"no settings column ends the loop",
         {"EVRAK1_STR", "EVRAK9_STR", "EVRAK3_STR"},
         {{"EVRAK1_STR", QStringLiteral("Kimlik")}}},
        {"a name without _STR ends the loop", {"EVRAK1", "EVRAK3_STR"}, {}},
        {"no grid column ends the loop", {"EVRAK4_STR", "EVRAK1_STR"}, {}},
        {"a deleted column is gone the second time",
         {"EVRAK2_STR", "EVRAK2_STR", "EVRAK1_STR"},
         {{"EVRAK2_STR", std::nullopt}}},
    };
    for (const AyarSutunDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // In the last case the first step removes EVRAK2_STR, so its second mention finds no
        // column and ends the run before EVRAK1_STR.
        EXPECT_EQ(ayarSutunAdimlari(d.sutunlar, ayarDegeri, grid), d.beklenen);
    }
}

// Odd numbers give 1 and even ones 0; the web link test further down relies on this when it
// expects 1 for the third link.
TEST(WebSayfalariniAktar, PositionsAlternateFromOne)
{
    EXPECT_EQ(webKonumu(1), 1);
    EXPECT_EQ(webKonumu(2), 0);
    EXPECT_EQ(webKonumu(3), 1);
    EXPECT_EQ(webKonumu(4), 0);
}

TEST(BaslikAyarla, LabelsAndButtonsTakeTheStoredCaptionsInOrder)
{
    platform::ui::testing::testApplication();
    QLabel sinifi, bolumu;
    QPushButton kursTuru;
    // The source is a hook outside the test's own objects, asked for the captions. Only two
    // captions are replaced here, so the second label must show the default one.
    kurs::data::setKullaniciBasliklariKaynagi([] {
        kurs::data::KullaniciBasliklari b;
        b.CAPT_SINIFI = QStringLiteral("Şube");
        b.CAPT_KURS_TURU = QStringLiteral("Program");
        return b;
    });
    // The targets are matched by position, and a null one is passed over.
    BaslikAyarla({&sinifi, &bolumu, &kursTuru, nullptr}, nullptr);
    EXPECT_EQ(sinifi.text(), QStringLiteral("Şube"));
    EXPECT_EQ(bolumu.text(), QString::fromUtf8("Bölümü"));
    EXPECT_EQ(kursTuru.text(), QStringLiteral("Program"));

    // An empty source brings the built-in captions back and keeps this test's captions from
    // reaching later tests.
    kurs::data::setKullaniciBasliklariKaynagi({});
    BaslikAyarla({&sinifi, nullptr, nullptr, nullptr}, nullptr);
    EXPECT_EQ(sinifi.text(), QString::fromUtf8("Sınıfı"));
}

TEST(TablolariYenile, OpensAndEmptiesEveryTable)
{
    // One table starts closed and the other gets two rows, since the call must open the first and
    // empty the second.
    MemoryTable kapali, dolu;
    for (MemoryTable* t : {&kapali, &dolu})
        t->addField(QStringLiteral("ADI"), FieldType::String, 10);
    dolu.open();
    dolu.appendRecord({QStringLiteral("Ali")});
    dolu.appendRecord({QStringLiteral("Veli")});
    TablolariYenile({&kapali, &dolu});
    for (MemoryTable* t : {&kapali, &dolu}) {
        EXPECT_TRUE(t->isActive());
        EXPECT_EQ(t->recordCount(), 0);
    }
}

TEST(BellekTablosu, RowsComeBackFromTheFileInPlaceOfTheTablesOwn)
{
    QTemporaryDir klasor;
    const QString yol = klasor.filePath(QStringLiteral("tablo.dat"));
    // Source and target get their fields from one place, so the saved rows fit the table they are
    // loaded into.
    const auto alanlar = [](MemoryTable& t) {
        t.addField(QStringLiteral("ADI"), FieldType::String, 20);
        t.addField(QStringLiteral("TUTAR"), FieldType::Float);
        t.addField(QStringLiteral("TARIH"), FieldType::Date);
    };
    MemoryTable kaynak, hedef;
    alanlar(kaynak);
    alanlar(hedef);
    kaynak.open();
    kaynak.appendRecord({QString::fromUtf8("Şükrü Öztürk"), 12.5, QDate(2009, 1, 5)});
    // This row has no amount and no date, to check below that an empty amount comes back as null
    // and not as 0.
    kaynak.appendRecord({QStringLiteral("Ali"), QVariant(), QVariant()});
    hedef.open();
    // This row must be gone after loading: two rows in the file give a count of 2, not 3.
    hedef.appendRecord({QStringLiteral("eski"), 1.0, QDate(2000, 1, 1)});

    kurs::data::BellekTablosuKaydet(kaynak, yol);
    BellekTablosuYukle(hedef, yol);

    ASSERT_EQ(hedef.recordCount(), 2);
    hedef.first();
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("ADI")), QString::fromUtf8("Şükrü Öztürk"));
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("TUTAR")).toDouble(), 12.5);
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("TARIH")).toDate(), QDate(2009, 1, 5));
    hedef.next();
    EXPECT_EQ(hedef.fieldValue(QStringLiteral("ADI")), QStringLiteral("Ali"));
    EXPECT_TRUE(hedef.field(QStringLiteral("TUTAR"))->isNull());

    // An empty table saves and loads as no rows; a missing file is an error.
    kaynak.emptyTable();
    kurs::data::BellekTablosuKaydet(kaynak, yol);
    BellekTablosuYukle(hedef, yol);
    EXPECT_EQ(hedef.recordCount(), 0);
    EXPECT_THROW(BellekTablosuYukle(hedef, klasor.filePath(QStringLiteral("yok.dat"))),
                 platform::files::RecordFileError);
}

// ------------------------------------------------------------------ on the main database

namespace {

// A main database with the module connected to it, as after a login.
class ListeModulu : public ::testing::Test {
  protected:
    // The order matters: the application context is reset before the user name is put in it, and
    // the schema exists before the module connects. The scratch connection is released in between,
    // so from then on the module works through a connection of its own.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                        kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }

    // Runs statements on a connection of their own and commits them.
    void calistir(const QStringList& statements)
    {
        // Committing is what lets the module's separate connection see the rows.
        platform::db::testing::runCommitted(scratch.params(), statements);
    }

    // Members are destroyed in reverse order, so the module goes before the database it is
    // connected to.
    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    // Must follow the presenter it refers to; while it lives, dialogs go to that presenter, where
    // a test can read what was shown.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

} // namespace

TEST_F(ListeModulu, GroupCountLeavesOutOnlyStudentsMarkedDeleted)
{
    // Group 5 has three enrolments, by students 1, 2 and 3; the third is marked deleted, which
    // leaves 2. Student 1 is in groups 5 and 7 and counts once in each.
    calistir({
        "INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI) VALUES (1, 'BOS', NULL)",
        "INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI) VALUES (2, 'SIFIR', '0')",
        "INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI) VALUES (3, 'SILINDI', '1')",
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (1, 1, 5)",
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (2, 2, 5)",
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (3, 3, 5)",
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (4, 3, 6)",
        "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU) VALUES (5, 1, 7)",
    });
    EXPECT_EQ(GrupOgrenciSayisi(5), 2); // null and '0' count, '1' does not
    EXPECT_EQ(GrupOgrenciSayisi(7), 1); // the null mark alone
    EXPECT_EQ(GrupOgrenciSayisi(6), 0); // only a deleted student
    EXPECT_EQ(GrupOgrenciSayisi(8), 0); // no enrolment
    // Zero and negative codes match no group and give 0 rather than an error.
    EXPECT_EQ(GrupOgrenciSayisi(0), 0);
    EXPECT_EQ(GrupOgrenciSayisi(-5), 0);
}

TEST_F(ListeModulu, LookUpKindsGiveTheirNames)
{
    calistir({
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (1, 'M', 'Zeynep')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (2, 'M', 'Ahmet')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (3, 'B', 'Bilgisayar')",
    });
    // The old entry shows that the list is replaced, not extended.
    QStringList liste{QStringLiteral("eski")};
    // True puts an empty entry ahead of the names, which come sorted although Zeynep was stored
    // first.
    KayitTuruListesi(liste, QStringLiteral("M"), true);
    EXPECT_EQ(liste, (QStringList{"", "Ahmet", "Zeynep"}));
    // The module's query must not stay open after the call.
    EXPECT_FALSE(modul->Genel_Q.isActive());
    KayitTuruListesi(liste, QStringLiteral("B"), false);
    EXPECT_EQ(liste, (QStringList{"Bilgisayar"}));
    // The kind is compared as one plain value. Pasted into the statement, this text would make the
    // condition true for each row, and the list would hold all three names.
    KayitTuruListesi(liste, QStringLiteral("X' OR '1'='1"), false);
    EXPECT_TRUE(liste.isEmpty());

    KayitTuruAdlari(liste, QStringLiteral("M"), false);
    // Sorted here because this function is not held to an order.
    liste.sort();
    EXPECT_EQ(liste, (QStringList{"Ahmet", "Zeynep"}));
    // No row has kind Y, yet the empty entry that was asked for is still there.
    KayitTuruAdlari(liste, QStringLiteral("Y"), true);
    EXPECT_EQ(liste, QStringList{""});
    KayitTuruAdlari(liste, QStringLiteral("M' OR '1'='1"), false);
    EXPECT_TRUE(liste.isEmpty());
}

TEST_F(ListeModulu, QueryFillsOneListPerColumn)
{
    calistir({
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (1, 'M', 'Zeynep')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (2, 'B', 'Ahmet')",
    });
    // Three lists are given for a two-column select: the extra one is still cleared and gets its
    // empty first entry, but no values.
    QStringList adlar{QStringLiteral("eski")}, turler, ucuncu{QStringLiteral("eski")};
    kurs::data::SorguListeDoldur(modul->Kurs_DB,
                     QStringLiteral("SELECT KAYITADI, KAYITTURU FROM GENELKAYIT ORDER BY BLGKKODU"),
                     {&adlar, &turler, &ucuncu}, true);
    EXPECT_EQ(adlar, (QStringList{"", "Zeynep", "Ahmet"}));
    EXPECT_EQ(turler, (QStringList{"", "M", "B"}));
    EXPECT_EQ(ucuncu, QStringList{""}); // the select has no third column
}

TEST_F(ListeModulu, DistinctComboKeepsAWholeValueThatIsPartOfAnother)
{
    calistir({
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI) VALUES (1, 'AB')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI) VALUES (2, 'a')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI) VALUES (3, 'ab')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI) VALUES (4, 'B')",
    });
    QComboBox combo;
    combo.addItem(QStringLiteral("eski"));
    platform::db::DataSet& sorgu = modul->Genel1_Q;
    // True empties the combo first. The rows arrive as AB, a, ab, B: a goes in as A, ab repeats AB
    // and is dropped, which leaves AB, A, B.
    ComboFarkliDoldur(sorgu, QStringLiteral("SELECT KAYITADI FROM GENELKAYIT ORDER BY BLGKKODU"),
                      QStringLiteral("KAYITADI"), &combo, true);
    EXPECT_EQ(ogeler(combo), (QStringList{"AB", "A", "B"}));
    // The caller's query is handed back closed and without text, so nothing of this select carries
    // over to its next use.
    EXPECT_FALSE(sorgu.isActive());
    EXPECT_TRUE(sorgu.sql().isEmpty());

    // False keeps the entries, and the B from this select is checked against them, so it is not
    // added a second time.
    ComboFarkliDoldur(sorgu, QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE BLGKKODU = 4"),
                      QStringLiteral("KAYITADI"), &combo, false);
    EXPECT_EQ(ogeler(combo), (QStringList{"AB", "A", "B"}));
}

TEST_F(ListeModulu, FieldListSkipsBlankValuesAndKeepsTheSecondListParallel)
{
    calistir({
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, ACIKLAMA) VALUES (1, 'Merkez', 'M1')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, ACIKLAMA) VALUES (2, '  ', 'BOS')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, ACIKLAMA) VALUES (3, NULL, 'NULL')",
        "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, ACIKLAMA) VALUES (4, 'Şube', NULL)",
    });
    QStringList adlar{QStringLiteral("eski")}, aciklamalar{QStringLiteral("eski")};
    const QString sql = QStringLiteral("SELECT KAYITADI, ACIKLAMA FROM GENELKAYIT ORDER BY BLGKKODU");
    // A row whose name is blank or null is left out of both lists, so an index means the same row
    // in each. A null second value keeps its place as an empty text: Şube at index 1 pairs with an
    // empty entry.
    kurs::data::AlanListesiDoldur(modul->Genel1_Q, sql, QStringLiteral("KAYITADI"), QStringLiteral("ACIKLAMA"), adlar,
                      &aciklamalar);
    EXPECT_EQ(adlar, (QStringList{"Merkez", QStringLiteral("Şube")}));
    EXPECT_EQ(aciklamalar, (QStringList{"M1", ""}));
    // Controls bound to the data set have to be switched on again after the loop, or they would
    // stop following it.
    EXPECT_FALSE(modul->Genel1_Q.controlsDisabled());

    // With no second field the list pointer may be null. The names replace the two from the first
    // call and are not added to them.
    kurs::data::AlanListesiDoldur(modul->Genel1_Q, sql, QStringLiteral("KAYITADI"), {}, adlar, nullptr);
    EXPECT_EQ(adlar, (QStringList{"Merkez", QStringLiteral("Şube")}));
}

TEST_F(ListeModulu, AdministratorSeesTheAuditPageWithTheStaffUsers)
{
    calistir({
        "INSERT INTO PERSONEL (BLPERKODU, USERNAME) VALUES (1, 'VELI')",
        "INSERT INTO PERSONEL (BLPERKODU, USERNAME) VALUES (2, 'AYSE')",
    });
    // Here the staff data set is open during the call; the next test covers the closed one.
    modul->Personel_Ds.open();
    QTabWidget sekmeler;
    // The tab control takes ownership of its pages, so they are not deleted here.
    auto* genel = new QWidget;
    auto* yetkili = new QWidget;
    sekmeler.addTab(genel, QStringLiteral("Genel"));
    sekmeler.addTab(yetkili, QStringLiteral("Yetkili"));
    QComboBox kaydeden, duzenleyen;
    kaydeden.addItem(QStringLiteral("eski"));

    // With false as the last argument only the page is hidden; the combos keep what they had.
    YetkiliAlanlariAyarla(&kaydeden, &duzenleyen, yetkili, nullptr, false);
    EXPECT_FALSE(sekmeler.isTabVisible(1));
    EXPECT_TRUE(sekmeler.isTabVisible(0));
    EXPECT_EQ(ogeler(kaydeden), QStringList{"eski"});

    YetkiliAlanlariAyarla(&kaydeden, &duzenleyen, yetkili, nullptr, true);
    EXPECT_TRUE(sekmeler.isTabVisible(1));
    // Yetkili comes first, then the users by their code and not by name: VELI has 1 and AYSE has
    // 2.
    for (QComboBox* combo : {&kaydeden, &duzenleyen}) {
        const QStringList beklenen{"Yetkili", "VELI", "AYSE"};
        EXPECT_EQ(ogeler(*combo), beklenen);
    }
}

// The staff rows carry the users' passwords: the combos take the user names
// by a select of their own, and the staff data set stays as it was (closed).
TEST_F(ListeModulu, StaffUsersAreReadByNameAloneNeverThroughTheStaffRows)
{
    // Code 2 is stored before code 1, so the expected VELI, O'NEIL shows an order by code, not by
    // insertion. The doubled quote is how SQL writes the single one in O'NEIL.
    calistir({
        "INSERT INTO PERSONEL (BLPERKODU, USERNAME, USERPWD) VALUES (2, 'O''NEIL', 'gizli1')",
        "INSERT INTO PERSONEL (BLPERKODU, USERNAME, USERPWD) VALUES (1, 'VELI', 'gizli2')",
    });
    // Precondition for the last check: the set must be closed before the call for its closed state
    // afterwards to mean anything.
    ASSERT_FALSE(modul->Personel_Ds.isActive());
    QTabWidget sekmeler;
    auto* yetkili = new QWidget;
    sekmeler.addTab(yetkili, QStringLiteral("Yetkili"));
    QComboBox kaydeden, duzenleyen;
    YetkiliAlanlariAyarla(&kaydeden, &duzenleyen, yetkili, nullptr, true);
    for (QComboBox* combo : {&kaydeden, &duzenleyen})
        EXPECT_EQ(ogeler(*combo), (QStringList{"Yetkili", "VELI", "O'NEIL"}));
    EXPECT_FALSE(modul->Personel_Ds.isActive());
}

TEST_F(ListeModulu, DefaultWebLinksAreAddedOnceWithAlternatingPositions)
{
    const QList<kurs::data::WebSayfasi> varsayilanlar{
        {QStringLiteral("Bakanlık"), QStringLiteral("https://meb.example")},
        {QStringLiteral("Belediye"), QStringLiteral("https://bel.example")},
        {QStringLiteral("Okul"), QStringLiteral("https://okul.example")},
    };
    // A link with the name of a default but another address is already there; it must keep its own
    // values and not be doubled.
    calistir({"INSERT INTO WEB (BLKODU, TANIMI, URL, KONUM) VALUES (100, 'Belediye', 'https://eski', 0)"});
    int menu = 0;
    const auto menuAyarla = [&menu] { ++menu; };

    // False stands for the call from the editor: it ends with a message and does not rebuild the
    // menu.
    WebSayfalariniAktar(false, varsayilanlar, menuAyarla);
    EXPECT_EQ(presenter.last().text, kurs::data::kWebAktarildiMesaji);
    EXPECT_EQ(menu, 0);

    // A connection apart from the module's sees committed rows only, so the comparison also proves
    // that the links were committed.
    platform::db::Database db;
    db.attach(scratch.params());
    const auto satirlar = [&db] {
        // Each call opens a new read transaction, so a later call is not tied to the state an
        // earlier one saw.
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT TANIMI, URL, KONUM, KAYDEDEN FROM WEB ORDER BY TANIMI"));
        q.execute();
        QStringList sonuc;
        while (q.fetch())
            sonuc << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()}
                         .join(QLatin1Char('|'));
        return sonuc;
    };
    // The position follows the link's place in the default list, counting the skipped one: Okul is
    // third and gets 1. Counted among the added rows it would be second and get 0. The old row
    // keeps position 0 and has no recorded user.
    const QStringList beklenen{
        QStringLiteral("Bakanlık|https://meb.example|1|AHMET"),
        QStringLiteral("Belediye|https://eski|0|"),
        QStringLiteral("Okul|https://okul.example|1|AHMET"),
    };
    EXPECT_EQ(satirlar(), beklenen);

    // Again, from the editor and at login: nothing more; the menu is rebuilt at login.
    WebSayfalariniAktar(false, varsayilanlar, menuAyarla);
    WebSayfalariniAktar(true, varsayilanlar, menuAyarla);
    EXPECT_EQ(satirlar(), beklenen);
    // Only the call at login raised the counter.
    EXPECT_EQ(menu, 1);
}

TEST_F(ListeModulu, AtLoginATableWithMoreThanOneRowIsLeftAlone)
{
    const QList<kurs::data::WebSayfasi> varsayilanlar{{QStringLiteral("Okul"), QStringLiteral("https://okul.example")}};
    // Two rows are already more than one, so Okul is not added; the menu is still built, and no
    // dialog appears.
    calistir({"INSERT INTO WEB (BLKODU, TANIMI) VALUES (100, 'A')",
              "INSERT INTO WEB (BLKODU, TANIMI) VALUES (101, 'B')"});
    int menu = 0;
    WebSayfalariniAktar(true, varsayilanlar, [&menu] { ++menu; });
    EXPECT_EQ(modul->Web_Ds.recordCount(), 2);
    EXPECT_EQ(menu, 1);
    EXPECT_TRUE(presenter.shown().isEmpty());

    // Back to one row, the limit is no longer passed: Okul is added, which makes 2 again, this
    // time A and Okul.
    calistir({"DELETE FROM WEB WHERE BLKODU = 101"});
    WebSayfalariniAktar(true, varsayilanlar, [&menu] { ++menu; });
    EXPECT_EQ(modul->Web_Ds.recordCount(), 2);
    EXPECT_EQ(menu, 2);
}
