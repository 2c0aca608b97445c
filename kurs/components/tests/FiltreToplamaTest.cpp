// The data layer's filter routines over a form built of the real controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QVBoxLayout>

#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/RepresentativeRow.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/ui/filters/FiltreToplama.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::components::TVnFiltreEdit;
using kurs::ui::FiltreCollateAyarla;
using kurs::ui::FiltreKoduTopla;
using kurs::ui::FiltreKosuluEkle;
using kurs::ui::FiltreTemizle;

namespace {

// A list form's filter panel: one control of each kind, some on a sub-panel.
struct FilterForm {
    // The order of creation matters: the collected text is expected in this order, panel controls
    // first. Adding or moving a control changes the exact text in the tests below.
    FilterForm()
    {
        form.setObjectName(QStringLiteral("F_OgrenciF"));
        auto* panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("PanelFILTRE"));

        adi = new TVnFiltreEdit(panel);
        adi->setF_FieldName(QStringLiteral("ADI"));
        adi->setF_UpperType(kurs::components::sutVTSART);

        bolum = new kurs::components::TVnFiltreComboBox(panel);
        bolum->setF_FieldName(QStringLiteral("BOLUMU"));
        bolum->setF_UpperType(kurs::components::sutYok);
        // The first entry is a blank, which is the resting state of the box and gives no
        // condition.
        bolum->addItems({QStringLiteral(" "), QStringLiteral("Fen")});

        grup = new TVnFiltreEdit(panel); // asked only by its group
        grup->setF_FieldName(QStringLiteral("SOYADI"));
        grup->setF_FiltreGrubu(QStringLiteral("G"));
        // The text is set here and not in fill(), so its absence from the collected conditions
        // shows that the group holds it back, not that it is empty.
        grup->setText(QStringLiteral("x"));

        calisiyor = new kurs::components::TVnFiltreRadioGroup(&form);
        calisiyor->setItems({QStringLiteral("Tümü"), QStringLiteral("Evet")});
        // The conditions run parallel to the items. The first is empty, so the default choice
        // filters nothing.
        calisiyor->setF_SQLValues({QString(), QStringLiteral("CALISIYOR='E'")});
        calisiyor->setF_DefaultIndex(0);

        bitti = new kurs::components::TVnFiltreCheckBox(&form);
        bitti->setF_CheckedSQL(QStringLiteral("ISLEMLERIBITTI='E'"));
        bitti->setF_DefaultState(false);

        tarih = new kurs::components::TVnFiltreDateEdit(&form);
        tarih->setF_FieldName(QStringLiteral("KAYITTARIHI"));
        saat = new kurs::components::TVnFiltreTimeEdit(&form);
        saat->setF_FieldName(QStringLiteral("SAAT"));

        kod = new kurs::components::TVnFiltreCalcEdit(&form);
        // The name is qualified because both tables of the joined query below have a BLOGRKODU
        // column, and a bare name would be ambiguous there.
        kod->setF_FieldName(QStringLiteral("OGRENCI.BLOGRKODU"));

        tur = new kurs::components::TVnFiltreLangCombo(&form);
        tur->setF_FieldName(QStringLiteral("KURSTURU"));
        tur->addItems({QStringLiteral("Tümü"), QStringLiteral("A")});
        // The quotes belong to the value, which is put into IN(...) as it stands.
        tur->setValues({QString(), QStringLiteral("'A'")});

        coklu = new kurs::components::TVnFiltreLangEdit(&form); // not collected
        coklu->setVN_FieldName(QStringLiteral("SINIFI"));
        coklu->setVN_Items({QStringLiteral("1")});
        coklu->setVN_Values({QStringLiteral("1")});
    }

    // Gives every control a value that filters, except grup, which has its text from the start.
    // The values describe student 7 of the query test, so a change here has to be matched in that
    // row.
    void fill()
    {
        adi->setText(QStringLiteral("a"));
        bolum->setCurrentIndex(1);
        calisiyor->setItemIndex(1);
        bitti->setChecked(true);
        tarih->SetDate(QDate(2008, 1, 5));
        saat->SetTimeValue(kurs::components::timeValueOf(QTime(9, 5)));
        kod->setValue(7);
        tur->setCurrentIndex(1);
        // Checked on purpose, although this kind is not collected: a condition on SINIFI in the
        // result would show up as a failure.
        coklu->VN_SetCheckedValue(QStringLiteral("1"));
    }

    // The form is held by value and, through the Qt parent chain, owns the panel and the controls.
    // The pointers below are valid only as long as the form and must not be deleted.
    QWidget form;
    TVnFiltreEdit* adi;
    kurs::components::TVnFiltreComboBox* bolum;
    TVnFiltreEdit* grup;
    kurs::components::TVnFiltreRadioGroup* calisiyor;
    kurs::components::TVnFiltreCheckBox* bitti;
    kurs::components::TVnFiltreDateEdit* tarih;
    kurs::components::TVnFiltreTimeEdit* saat;
    kurs::components::TVnFiltreCalcEdit* kod;
    kurs::components::TVnFiltreLangCombo* tur;
    kurs::components::TVnFiltreLangEdit* coklu;
};

} // namespace

TEST(FiltreKoduTopla, FragmentsInComponentOrder)
{
    FilterForm f;
    f.fill();
    // The fragments are separated by CR LF, with none after the last. Neither SOYADI, held back by
    // its group, nor SINIFI appears.
    EXPECT_EQ(FiltreKoduTopla(&f.form), QStringLiteral(" AND UPPERTR(ADI)=UPPERTR('a' )\r\n"
                                                       " AND BOLUMU='Fen'\r\n"
                                                       " AND CALISIYOR='E'\r\n"
                                                       " AND ISLEMLERIBITTI='E'\r\n"
                                                       " AND KAYITTARIHI='5.Jan.2008'\r\n"
                                                       " AND SAAT='9.5.0'\r\n"
                                                       " AND OGRENCI.BLOGRKODU=7\r\n"
                                                       " AND KURSTURU IN('A')"));
    QStringList sql{QStringLiteral("SELECT * FROM OGRENCI WHERE 1=1")};
    // The collected text is appended as a single list entry with its line breaks inside, so eight
    // conditions add one entry and the size becomes 2.
    FiltreKosuluEkle(sql, &f.form);
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(sql[1], FiltreKoduTopla(&f.form));
}

// The collected conditions run on rows: a student with an interview that
// every filled-in control admits is found, so every literal converted.
TEST(FiltreKoduTopla, CollectedQueryFindsTheRowItDescribes)
{
    platform::db::testing::ScratchDatabase scratch;
    kurs::data::testing::createTestMainDatabase(scratch);
    platform::db::Transaction tr(scratch.db());
    using kurs::data::testing::insertRepresentativeRow;
    // Each column that a filled control asks about is given the matching value. The name is stored
    // as A while the control holds a, so the match also relies on UPPERTR on both sides.
    insertRepresentativeRow(tr, QStringLiteral("OGRENCI"),
                            {{QStringLiteral("BLOGRKODU"), QStringLiteral("7")},
                             {QStringLiteral("ADI"), QStringLiteral("'A'")},
                             {QStringLiteral("BOLUMU"), QStringLiteral("'Fen'")},
                             {QStringLiteral("CALISIYOR"), QStringLiteral("'E'")},
                             {QStringLiteral("ISLEMLERIBITTI"), QStringLiteral("'E'")},
                             {QStringLiteral("KAYITTARIHI"), QStringLiteral("DATE '2008-01-05'")},
                             {QStringLiteral("KURSTURU"), QStringLiteral("'A'")}});
    // The second student is registered one day later, on 6 January, so the date condition alone is
    // enough to exclude this row.
    insertRepresentativeRow(tr, QStringLiteral("OGRENCI"),
                            {{QStringLiteral("BLOGRKODU"), QStringLiteral("8")},
                             {QStringLiteral("KAYITTARIHI"), QStringLiteral("DATE '2008-01-06'")}});
    // Both students get an interview at the same time. The join therefore keeps both, and the time
    // condition does not tell them apart.
    for (const char* student : {"7", "8"})
        insertRepresentativeRow(tr, QStringLiteral("OGRENCIGORUSME"),
                                {{QStringLiteral("BLGRKODU"), QLatin1String(student)},
                                 {QStringLiteral("BLOGRKODU"), QLatin1String(student)},
                                 {QStringLiteral("SAAT"), QStringLiteral("TIME '09:05:00'")}});

    FilterForm f;
    f.fill();
    // The join is needed because SAAT is a column of the interview table, while the other filters
    // ask about the student.
    QStringList sql{QStringLiteral("SELECT OGRENCI.BLOGRKODU FROM OGRENCI JOIN OGRENCIGORUSME"),
                    QStringLiteral("ON OGRENCIGORUSME.BLOGRKODU = OGRENCI.BLOGRKODU WHERE 1=1")};
    FiltreKosuluEkle(sql, &f.form);
    platform::db::Statement q(tr);
    q.setSql(sql);
    QList<int> found;
    // A literal that cannot be converted may fail on execute or only on a fetch, so the whole loop
    // is covered.
    ASSERT_NO_THROW({
        for (q.execute(); q.fetch();)
            found << q.value(0).toInt();
    });
    // Finding 7 shows that no condition is too strict, and the absence of 8 shows that the
    // conditions do filter.
    EXPECT_EQ(found, QList<int>{7});
}

TEST(FiltreKoduTopla, NoFilterControlNoLine)
{
    QWidget form;
    QStringList sql{QStringLiteral("SELECT * FROM OGRENCI WHERE 1=1")};
    FiltreKosuluEkle(sql, &form);
    // With nothing collected the list is left alone; no empty entry is appended.
    EXPECT_EQ(sql.size(), 1);
    // The grouped edit already holds its x here, and the result must still be empty.
    FilterForm f; // nothing filled in
    EXPECT_EQ(FiltreKoduTopla(&f.form), QString());
}

TEST(FiltreTemizle, EveryKindBackToItsRest)
{
    FilterForm f;
    f.fill();
    f.calisiyor->setF_DefaultIndex(0);
    // The default is changed to checked, so clearing has to return the box to its own default and
    // not simply uncheck it.
    f.bitti->setF_DefaultState(true);
    FiltreTemizle(&f.form);
    EXPECT_EQ(f.adi->text(), QString());
    EXPECT_EQ(f.bolum->currentIndex(), 0);
    EXPECT_EQ(f.calisiyor->ItemIndex(), 0);
    EXPECT_TRUE(f.bitti->isChecked());
    EXPECT_FALSE(f.tarih->Date().isValid());
    EXPECT_EQ(f.kod->value(), 0.0);
    EXPECT_EQ(f.tur->currentIndex(), 0);
    EXPECT_EQ(f.saat->GetTimeValue(), kurs::components::kBosZaman);
    EXPECT_EQ(f.grup->text(), QString()); // the group does not matter for clearing
    // Clearing does not always mean that nothing is filtered: the box rests in the checked state
    // here, and its condition is collected again.
    EXPECT_EQ(FiltreKoduTopla(&f.form), QStringLiteral(" AND ISLEMLERIBITTI='E'"));

    f.bolum->setEditable(true);
    // Typing changes the shown text but not the index, which is still 0 from the clearing above.
    // The check therefore looks at the text, since the index could not show that the typed Fen is
    // gone.
    f.bolum->setEditText(QStringLiteral("Fen"));
    FiltreTemizle(&f.form);
    EXPECT_EQ(f.bolum->currentText(), QStringLiteral(" "));
}

TEST(FiltreCollateAyarla, EditsAndComboBoxesTakeASafeCollation)
{
    FilterForm f;
    FiltreCollateAyarla(&f.form, QStringLiteral("PXW_TURK"));
    EXPECT_EQ(f.adi->F_Collate(), QStringLiteral("PXW_TURK"));
    EXPECT_EQ(f.bolum->F_Collate(), QStringLiteral("PXW_TURK"));
    // A name that is not a plain identifier is ignored and does not blank the setting, so the
    // collation from the first call stays.
    FiltreCollateAyarla(&f.form, QStringLiteral("X) OR (1=1"));
    EXPECT_EQ(f.adi->F_Collate(), QStringLiteral("PXW_TURK"));

    kurs::data::resetAppContext();
    kurs::data::TVnKPassword login;
    login.Collation = QStringLiteral("WIN1254");
    // The context keeps a plain pointer to this local object, so it has to be reset before the
    // test ends, or later tests would find a dangling login.
    kurs::data::appContext().VnKPassword1 = &login;
    // Called without a name, the routine takes the collation from the login in the application
    // context.
    FiltreCollateAyarla(&f.form);
    EXPECT_EQ(f.bolum->F_Collate(), QStringLiteral("WIN1254"));
    kurs::data::resetAppContext();
}
