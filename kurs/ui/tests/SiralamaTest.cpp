// The sort boxes of the list forms: the ORDER BY line, "Sort.Ini" and the
// options of the boxes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/ui/filters/SiralamaAyarlari.h"
#include "platform/db/DataSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/RecordCodec.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::ui::SiralamaEkle;
using kurs::ui::SiralamaKaydet;
using kurs::ui::SiralamaSecenekleri;
using kurs::ui::SiralamaYukle;
using kurs::ui::indeksliAlanlar;
using kurs::ui::sortKaydiOku;
using kurs::ui::sortKaydiYaz;

namespace {

class QtApplication : public ::testing::Environment {
  public:
    void SetUp() override
    {
        // Only one application object may exist per process. If there is one already, m_app stays
        // null and TearDown has nothing to destroy.
        if (!QApplication::instance())
            m_app = std::make_unique<QApplication>(m_argc, m_argv);
    }
    void TearDown() override { m_app.reset(); }

  private:
    // QApplication keeps a reference to argc and uses argv for its whole life, so both are members
    // and not locals of SetUp. They are declared before m_app and therefore outlive it.
    int m_argc = 1;
    char m_name[16] = "kurs_rights";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QApplication> m_app;
};

// The variable exists only to run the registration during static initialization, before the tests
// start. GoogleTest takes ownership of the environment, so it must not be deleted here.
[[maybe_unused]] ::testing::Environment* const qtApplication =
    ::testing::AddGlobalTestEnvironment(new QtApplication);

// A list form with its five sort boxes and check boxes.
struct SortForm {
    explicit SortForm(const QString& name)
    {
        form.setObjectName(name);
        for (int i = 1; i <= 5; ++i) {
            // The form owns the boxes and check boxes as their parent; the two lists only point at
            // them. SiralamaEkle is handed the form alone, so it can reach them only as children
            // of it.
            auto* box = new QComboBox(&form);
            box->setObjectName(QStringLiteral("ComboSIRA%1").arg(i));
            box->addItems({QStringLiteral("Yok"), QString::fromUtf8("Adı"), QString::fromUtf8("Soyadı"),
                           QStringLiteral("No")});
            // Runs parallel to the items above: index 1 shows "Adı" and stands for OGRENCI.ADI.
            // Adding an item to one list without the other would shift every later choice to a
            // wrong field.
            box->setProperty("FieldList",
                             QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.ADI"),
                                         QStringLiteral("OGRENCI.SOYADI"), QStringLiteral("OGRENCI.NUMARA")});
            box->setCurrentIndex(0);
            boxes.append(box);
            auto* desc = new QCheckBox(&form);
            desc->setObjectName(QStringLiteral("CheckDESC%1").arg(i));
            checks.append(desc);
        }
    }
    QWidget form;
    QList<QComboBox*> boxes;
    QList<QAbstractButton*> checks;
};

// A record written field by field, as the file holds it.
QByteArray recordBytes(const QByteArray& form, const QList<QByteArray>& fields, const QList<qint32>& flags)
{
    // Layout: a length byte and 30 bytes of form name, five fields of a length byte and 100 bytes
    // each, then five 32-bit flags: 31 + 5 * 101 + 5 * 4 = 556. Zero filling makes unused tails
    // and omitted fields compare equal. Lengths are not checked, so callers must stay within 30
    // and 100 bytes and pass five flags.
    QByteArray r(556, '\0');
    r[0] = char(form.size());
    r.replace(1, form.size(), form);
    for (int i = 0; i < fields.size(); ++i) {
        // Field 1, for example, has its length at 31 + 101 = 132 and its text from 133.
        r[31 + 101 * i] = char(fields[i].size());
        r.replace(32 + 101 * i, fields[i].size(), fields[i]);
    }
    for (int i = 0; i < 5; ++i)
        qToLittleEndian<qint32>(flags[i], r.data() + 536 + 4 * i);
    return r;
}

// A file that cannot be opened gives the same empty result as an empty one, so a test that cares
// must check existence separately.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(SiralamaEkle, ChosenBoxesInOrder)
{
    SortForm f(QStringLiteral("F_OgrenciF"));
    f.boxes[0]->setCurrentIndex(1);
    f.boxes[2]->setCurrentIndex(2);
    f.checks[2]->setChecked(true);
    f.checks[1]->setChecked(true); // box 2 stands on "Yok": its check box does not count
    QStringList sql{QStringLiteral("SELECT * FROM OGRENCI WHERE 1=1")};
    SiralamaEkle(&f.form, sql);
    // Stops the test here if no line was added, since sql[1] below would be out of range.
    ASSERT_EQ(sql.size(), 2);
    // The comparison is exact, including the two spaces after BY. Box 1 is ascending and gets no
    // suffix; box 3 follows directly because the unused box 2 leaves no gap.
    EXPECT_EQ(sql[1], QStringLiteral("ORDER BY  OGRENCI.ADI, OGRENCI.SOYADI DESC"));
}

TEST(SiralamaEkle, NothingWithoutAChoiceOrWithoutBoxes)
{
    SortForm f(QStringLiteral("F_OgrenciF"));
    // Starting from an empty list shows that not even a bare ORDER BY line is added.
    QStringList sql;
    SiralamaEkle(&f.form, sql);
    EXPECT_TRUE(sql.isEmpty());
    QWidget bare;
    SiralamaEkle(&bare, sql);
    EXPECT_TRUE(sql.isEmpty());
}

TEST(SortIni, RecordLayout)
{
    kurs::ui::SiralamaKaydi k;
    k.formAdi = QString::fromUtf8("F_ÖğrenciF");
    k.alanlar = {QStringLiteral("OGRENCI.ADI"), QString(), QStringLiteral("Yok"), QString(), QString()};
    k.azalan = {true, false, false, false, true};
    // The stored flag is the inverse of azalan: descending is 0 and ascending is 1, so true,
    // false, false, false, true becomes 0, 1, 1, 1, 0. The name is stored in a single-byte Turkish
    // encoding, where Ö is D6 and ğ is F0. An empty field has length 0, whereas "Yok" is stored as
    // ordinary text.
    const QByteArray expected =
        recordBytes(QByteArray("F_\xD6\xF0renciF"), {"OGRENCI.ADI", "", "Yok"}, {0, 1, 1, 1, 0});
    EXPECT_EQ(sortKaydiYaz(k), expected);
    EXPECT_EQ(sortKaydiOku(expected), k);
}

TEST(SortIni, LongTextsAreCut)
{
    kurs::ui::SiralamaKaydi k;
    k.formAdi = QString(40, u'F');
    k.alanlar[4] = QString(120, u'A');
    const QByteArray r = sortKaydiYaz(k);
    EXPECT_EQ(r.size(), 556);
    EXPECT_EQ(quint8(r[0]), 30);
    // The last field starts at 31 + 4 * 101 = 435.
    EXPECT_EQ(quint8(r[435]), 100);
    // The cut text ends at byte 535, directly before the flags at 536; a longer one would
    // overwrite them.
    EXPECT_EQ(r.mid(436, 100), QByteArray(100, 'A'));
    EXPECT_EQ(sortKaydiOku(r).formAdi, QString(30, u'F'));
}

// The steps build on one another: each save changes the file that the next one finds, so their
// order matters.
TEST(SortIni, AppendOverwriteAndLoad)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sort.Ini"));
    SortForm first(QStringLiteral("F_OgrenciF"));
    SortForm second(QStringLiteral("F_CariF"));

    first.boxes[0]->setCurrentIndex(1);
    first.checks[0]->setChecked(true);
    SiralamaKaydet(&first.form, first.boxes, first.checks, path);
    // The ticked box gives flag 0. Boxes left alone are still written, as "Yok" with flag 1.
    const QByteArray firstRecord =
        recordBytes("F_OgrenciF", {"OGRENCI.ADI", "Yok", "Yok", "Yok", "Yok"}, {0, 1, 1, 1, 1});
    EXPECT_EQ(fileBytes(path), firstRecord);

    // A second form appends.
    second.boxes[1]->setCurrentIndex(3);
    // Index -1 means no current item, which is saved as an empty field and not as "Yok".
    second.boxes[4]->setCurrentIndex(-1);
    SiralamaKaydet(&second.form, second.boxes, second.checks, path);
    const QByteArray secondRecord =
        recordBytes("F_CariF", {"Yok", "OGRENCI.NUMARA", "Yok", "Yok", ""}, {1, 1, 1, 1, 1});
    EXPECT_EQ(fileBytes(path), firstRecord + secondRecord);

    // Saving the first again overwrites its record in place.
    first.boxes[2]->setCurrentIndex(2);
    first.checks[0]->setChecked(false);
    first.checks[2]->setChecked(true);
    SiralamaKaydet(&first.form, first.boxes, first.checks, path);
    const QByteArray newFirst =
        recordBytes("F_OgrenciF", {"OGRENCI.ADI", "Yok", "OGRENCI.SOYADI", "Yok", "Yok"}, {1, 1, 0, 1, 1});
    // The second record still starts at byte 556, unchanged, and no third record has appeared.
    EXPECT_EQ(fileBytes(path), newFirst + secondRecord);

    // Loading restores the choices; a stored value no item has leaves no choice.
    SortForm again(QStringLiteral("F_CariF"));
    // Ticked beforehand to show that loading also clears a check box whose stored flag is 1.
    again.checks[3]->setChecked(true);
    SiralamaYukle(&again.form, again.boxes, again.checks, path);
    EXPECT_EQ(again.boxes[1]->currentIndex(), 3);
    EXPECT_EQ(again.boxes[0]->currentIndex(), 0);
    EXPECT_EQ(again.boxes[4]->currentIndex(), -1);
    EXPECT_FALSE(again.checks[3]->isChecked());

    // This form has no record in the file, so loading puts its boxes back to "Yok" and unticks
    // them, whatever they showed before.
    SortForm fresh(QStringLiteral("F_KasaF"));
    fresh.boxes[0]->setCurrentIndex(2);
    fresh.checks[0]->setChecked(true);
    SiralamaYukle(&fresh.form, fresh.boxes, fresh.checks, path);
    EXPECT_EQ(fresh.boxes[0]->currentIndex(), 0);
    EXPECT_FALSE(fresh.checks[0]->isChecked());
    EXPECT_EQ(fileBytes(path).size(), 2 * 556); // loading never writes
}

TEST(SortIni, MissingFileIsCreatedAndShortRecordFails)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Sort.Ini"));
    SortForm f(QStringLiteral("F_OgrenciF"));
    // Loading from a missing file does not fail; it leaves an empty file behind.
    SiralamaYukle(&f.form, f.boxes, f.checks, path);
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(fileBytes(path).size(), 0);

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 600 bytes are one whole record and 44 bytes of a second. The whole one has an empty form
    // name, so the search does not end there and runs into the short rest.
    file.write(QByteArray(600, '\0'));
    file.close();
    EXPECT_THROW(SiralamaKaydet(&f.form, f.boxes, f.checks, path), platform::files::RecordFileError);
    EXPECT_THROW(SiralamaYukle(&f.form, f.boxes, f.checks, path), platform::files::RecordFileError);
}

TEST(SiralamaSecenekleri, IndexedFirstThenEveryShownColumn)
{
    const QList<kurs::ui::SiralamaSutunu> columns{{QStringLiteral("ADI"), QString::fromUtf8("Adı")},
                                        {QStringLiteral("SOYADI"), QString::fromUtf8("Soyadı")},
                                        {QStringLiteral("BLOGRKODU"), QStringLiteral("Kod")},
                                        {QStringLiteral("KAYITTARIHI"), QStringLiteral("Kayıt")}};
    // The indexed fields come first, then the fields of the list. A field needs a shown column to
    // be offered, which drops OGRENCI.EMAIL, the blank entry and OGRENCI.NUMARA.
    const SiralamaSecenekleri s = kurs::ui::siralamaSecenekleri(
        {QStringLiteral("OGRENCI.BLOGRKODU"), QStringLiteral("OGRENCI.ADI"), QStringLiteral("OGRENCI.EMAIL")},
        {QStringLiteral("OGRENCI.SOYADI"), QStringLiteral("OGRENCI.ADI"), QStringLiteral(" "),
         QStringLiteral("OGRENCI.NUMARA"), QStringLiteral("OGRENCI.KAYITTARIHI")},
        columns);
    // The order follows the index list, not the columns: Kod precedes Adı although ADI is the
    // first column.
    EXPECT_EQ(s.ilkOgeler,
              (QStringList{QStringLiteral("Yok"), QStringLiteral("Kod"), QString::fromUtf8("Adı")}));
    EXPECT_EQ(s.ilkAlanlar, (QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.BLOGRKODU"),
                                         QStringLiteral("OGRENCI.ADI")}));
    // OGRENCI.ADI is in both inputs but appears once. The remaining fields do not keep their input
    // order: Kayıt precedes Soyadı although SOYADI was passed first.
    EXPECT_EQ(s.digerOgeler,
              (QStringList{QStringLiteral("Yok"), QStringLiteral("Kod"), QString::fromUtf8("Adı"),
                           QStringLiteral("Kayıt"), QString::fromUtf8("Soyadı")}));
    EXPECT_EQ(s.digerAlanlar.last(), QStringLiteral("OGRENCI.SOYADI"));
}

TEST(SiralamaSecenekleri, FillsTheBoxesFromTheIndexes)
{
    platform::db::testing::ScratchDatabase scratch(platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(scratch);
    // Declared after scratch, so the transaction ends before the database it runs on goes away.
    platform::db::Transaction tr(scratch.db());
    EXPECT_TRUE(indeksliAlanlar(tr, QStringLiteral("OGRENCI")).contains(QStringLiteral("OGRENCI.BLOGRKODU")));
    // A quote in the table name gives an empty list and no exception.
    EXPECT_TRUE(indeksliAlanlar(tr, QStringLiteral("O'GRENCI")).isEmpty());

    SortForm f(QStringLiteral("F_OgrenciF"));
    kurs::ui::SiralamaSecenekleriDoldur(tr, {QStringLiteral("OGRENCI.ADI")},
                              {{QStringLiteral("BLOGRKODU"), QStringLiteral("Kod")},
                               {QStringLiteral("ADI"), QString::fromUtf8("Adı")}},
                              QStringLiteral("OGRENCI"), f.boxes);
    // The four items from SortForm are replaced. The first box offers indexed fields only, here
    // "Yok" and Kod; ADI, which comes from the list fields, appears in the later boxes.
    EXPECT_EQ(f.boxes[0]->count(), 2);
    EXPECT_EQ(f.boxes[0]->itemText(1), QStringLiteral("Kod"));
    EXPECT_EQ(f.boxes[4]->property("FieldList").toStringList(),
              (QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.BLOGRKODU"),
                           QStringLiteral("OGRENCI.ADI")}));
}

TEST(SiralamaSecenekleri, FromTheListDataSet)
{
    platform::db::testing::ScratchDatabase scratch(platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS"));
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    platform::db::DataSet liste(tr);
    // TAM is computed from two columns, so no single table field stands behind it.
    liste.setSql(
        QStringLiteral("SELECT BLOGRKODU, ADI, SOYADI, ADI || SOYADI AS TAM FROM OGRENCI WHERE 1=1"));
    SortForm f(QStringLiteral("F_OgrenciF"));
    // This relies on the FieldList set by SortForm, so it has to come before the boxes are
    // refilled below.
    f.boxes[0]->setCurrentIndex(1);
    SiralamaEkle(&f.form, liste);
    EXPECT_EQ(liste.sql().last(), QStringLiteral("ORDER BY  OGRENCI.ADI"));
    liste.open(); // the ORDER BY line is valid SQL

    kurs::ui::SiralamaSecenekleriDoldur(tr, liste,
                              {{QStringLiteral("SOYADI"), QString::fromUtf8("Soyadı")},
                               {QStringLiteral("BLOGRKODU"), QStringLiteral("Kod")},
                               {QStringLiteral("TAM"), QStringLiteral("Tam")}},
                              QStringLiteral("OGRENCI"), f.boxes);
    EXPECT_EQ(f.boxes[0]->property("FieldList").toStringList(),
              (QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.BLOGRKODU")}));
    // TAM is a shown column but is not offered, as it is no field of OGRENCI. ADI is selected by
    // the query but has no shown column, so it is missing too.
    EXPECT_EQ(f.boxes[1]->property("FieldList").toStringList(),
              (QStringList{QStringLiteral("Yok"), QStringLiteral("OGRENCI.BLOGRKODU"),
                           QStringLiteral("OGRENCI.SOYADI")}));
}
