// The custom-field pages on real Firebird: entry pages bound to the module's
// record, filter pages whose conditions the data layer collects, the module
// data set's persistent fields and statements, grid columns, and the
// settings button that rebuilds everything after the definitions change.
#include "OzelAlanTestOrtami.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/VnDBEdit.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/testing/TurkceArama.h"
#include "kurs/ui/filters/FiltreToplama.h"

#include "ComponentPrinters.h"

using kurs::components::TDBEdit;
using kurs::components::TVNOzelAlan;
using kurs::components::TVnFiltreComboBox;
using kurs::components::TVnFiltreEdit;
using kurs::components::aotFiltre;
using kurs::components::aotKayit;
using kurs::components::vtCoktanSecmeli;
using kurs::components::vtMetin;
using ozelalan_test::run;
using ozelalan_test::scalar;
using platform::db::FieldType;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Types into a widget one character at a time, as real key clicks. An ASCII letter gets its Qt key
// code, which equals the upper-case letter (a gives Key_A, 0x41). A Turkish letter such as ü has
// no code here, so it goes out as Key_unknown and the event's text alone carries it. That is why
// tests typing Turkish words use this helper, while the ones typing plain ASCII get by with
// QTest::keyClicks.
void alanaYaz(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget,
                            c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// The pages' pictures go beside the test program, not into the working directory. mkpath also
// succeeds when the folder is already there, so repeated runs overwrite the old pictures. Its
// result is not looked at: a folder that could not be made shows up as a failed save in the test
// that grabs the picture.
QString resimKlasoru()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/ozelalan");
    QDir().mkpath(folder);
    return folder;
}

// Builds the form around the database of the base fixture. A test first adds groups and
// definitions with grup and tanim, then calls kur, and last activates the component, because the
// pages are built from the definitions found at that moment.
class VNOzelAlanTest : public ozelalan_test::OzelAlanVeritabani {
  protected:
    void TearDown() override
    {
        // The form goes before the base fixture takes down its part: the pages and the grid were
        // handed the base's data source and queries, so the widgets have to be gone first.
        form.reset();
        ozelalan_test::OzelAlanVeritabani::TearDown();
    }

    // A card or list form with the custom-field pages and the module's grid.
    TVNOzelAlan* kur(kurs::components::TVnOzelAlanTip tip, platform::db::DataSource* source)
    {
        form = std::make_unique<QWidget>();
        // The form's name follows the page kind, K_ for the entry card and L_ for the list with
        // filters.
        form->setObjectName(tip == aotKayit ? QStringLiteral("K_OgrenciF") : QStringLiteral("L_OgrenciF"));
        form->resize(1000, 520);
        auto* ozel = new TVNOzelAlan(form.get());
        ozel->setObjectName(QStringLiteral("VNOzelAlan1"));
        ozel->setGeometry(0, 0, 1000, 400);
        // Module, page kind, source and both queries are set while the component is still
        // inactive. It is returned inactive too, so the test decides when the pages are built and
        // can still add grid columns or change the size before that.
        ozel->setModulKodu(QStringLiteral("OGRENCI"));
        ozel->setOzelAlanTipi(tip);
        ozel->setDataSource(source);
        OzelGrup_Q->open();
        OzelAlan_Q->open();
        ozel->setQueryGrup(OzelGrup_Q.get());
        ozel->setQueryAlan(OzelAlan_Q.get());
        // The grid is not handed to the component anywhere. The two share the parent form and the
        // data source, and the tests expect the component to keep this grid's columns in step with
        // the definitions.
        grid = new kurs::components::TVNRXDBGrid(form.get());
        grid->setObjectName(QStringLiteral("VNRXDBGrid1"));
        grid->setGeometry(0, 400, 1000, 120);
        grid->setDataSource(source);
        return ozel;
    }

    // Inserts one group row. The arguments fill the placeholders from the lowest number up: the
    // key takes %1, the three texts %2 to %4, the order %5. The texts are put straight between
    // quotes, so a caption must not hold an apostrophe.
    void grup(int blkodu, const char* baslik, const char* aktif, int siralama, const char* modul = "OGRENCI")
    {
        run(db(), QStringLiteral("INSERT INTO OZELALANGRUP (BLKODU, BASLIK, AKTIF, MODUL, SIRALAMA) "
                                 "VALUES (%1, '%2', '%3', '%4', %5)")
                      .arg(blkodu)
                      .arg(QString::fromUtf8(baslik), QLatin1String(aktif), QLatin1String(modul))
                      .arg(siralama));
    }

    // A definition with its column, as the definitions form leaves them.
    void tanim(int blkodu, int grup, const char* baslik, int tip, int siralama, const char* aktif = "1",
               const char* filtrele = "1", const char* secenekler = "", int uzunluk = 30)
    {
        // The nine placeholders are again filled lowest first, so the chain of arg calls has to
        // keep the order of the column list. Options are one text with a line break (CR LF)
        // between entries; an empty text means no options.
        run(db(), QStringLiteral(
                      "INSERT INTO OZELALANTANIM (BLKODU, BLGRUPKODU, BASLIK, AKTIF, SIRALAMA, VERITIPI, "
                      "SECENEKLER, FILTRELEMEAKTIF, UZUNLUK) VALUES (%1, %2, '%3', '%4', %5, %6, '%7', "
                      "'%8', %9)")
                      .arg(blkodu)
                      .arg(grup)
                      .arg(QString::fromUtf8(baslik), QLatin1String(aktif))
                      .arg(siralama)
                      .arg(tip)
                      .arg(QString::fromUtf8(secenekler), QLatin1String(filtrele))
                      .arg(uzunluk));
        // The definition's column is added to the student table as well, named after its key:
        // definition 10 gives OZELALANTANIM_10. Tests can therefore fill that column by plain SQL
        // right after this call.
        run(db(), kurs::components::AddFieldColumnSql(QStringLiteral("OGRENCI"), blkodu, tip, uzunluk, {}));
    }

    // Owns the component and the grid as child widgets, so resetting it deletes both.
    std::unique_ptr<QWidget> form;
    // Points into form and owns nothing; after form.reset() it must not be used any more.
    kurs::components::TVNRXDBGrid* grid = nullptr;
};

// The definitions form adds a field; the pages are rebuilt, the settings
// button stays, the module's data set is back on its select, parameter and
// open state, and the new column is read and written through it.
TEST_P(VNOzelAlanTest, AFieldAddedIsReadAndWrittenThroughTheModuleDataSet)
{
    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->SetAyarButonVisible(true);
    // Three columns that meet different fates on activation: ADI is a real field and stays,
    // OZELALANTANIM_99 looks like a custom field but has no definition, and EKSIK names nothing in
    // the table. Only the first may be left.
    grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"));
    grid->Columns().Add(QStringLiteral("OZELALANTANIM_99"), QStringLiteral("Eski alan"));
    grid->Columns().Add(QStringLiteral("EKSIK"), QStringLiteral("Olmayan"));
    ozel->setActive(true);
    EXPECT_EQ(ozel->count(), 0) << "no groups, no pages";
    EXPECT_EQ(grid->ColumnFieldNames(), QStringList{"ADI"});

    // A statement with a parameter, so that the check after the rebuild covers the text, the
    // parameter's value and the open state separately. Losing the parameter would leave a set that
    // opens on the wrong student or on none.
    Ogrenci_Ds->setSql(QStringLiteral("select * from OGRENCI where BLOGRKODU = :KOD"));
    Ogrenci_Ds->setParam(QStringLiteral("KOD"), 1);
    Ogrenci_Ds->open();
    const QStringList select = Ogrenci_Ds->sql();

    qint64 n = 0;
    // The answer is stored now and runs when the button opens the dialog. n is captured by
    // reference because the new field's key is known only once the dialog has created it; every
    // column name checked later is derived from it.
    presenter.answerModal([&](QDialog& dialog) {
        // A cast to a reference throws when some other dialog turns up, so the script cannot go on
        // working on the wrong form.
        auto& ayar = dynamic_cast<kurs::components::TOzelAlanAyarF&>(dialog);
        EXPECT_FALSE(Ogrenci_Ds->isActive()) << "closed while its table changes";
        grupEkle(ayar, QStringLiteral("Ek Bilgiler"));
        n = alanEkle(ayar, QStringLiteral("Meslek"), vtMetin, 40);
        ayar.TamamClick();
        return ayar.result();
    });
    // The spy starts after the first activation and so counts just the rebuild caused by the
    // click. Since the modal dialog is answered by the script, click() returns with the whole
    // rebuild done.
    QSignalSpy rebuilt(ozel, &TVNOzelAlan::OnDBYenilendi);
    ozel->VnWinButton()->click();
    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
    EXPECT_EQ(rebuilt.count(), 1);

    ASSERT_EQ(ozel->count(), 1);
    EXPECT_EQ(ozel->tabText(0), QStringLiteral("Ek Bilgiler"));
    auto* ayarButton = ozel->findChild<kurs::components::TVnWinButton*>(QStringLiteral("AyarButton"));
    ASSERT_TRUE(ayarButton);
    EXPECT_EQ(ayarButton->text(), QStringLiteral("Ayar"));
    // isHidden rather than isVisible: the form has not been shown yet, and a child of an unshown
    // window is never visible, whatever its own flag says.
    EXPECT_FALSE(ayarButton->isHidden());

    EXPECT_EQ(Ogrenci_Ds->sql(), select);
    EXPECT_EQ(Ogrenci_Ds->param(QStringLiteral("KOD")).toInt(), 1);
    ASSERT_TRUE(Ogrenci_Ds->isActive());
    // The field must carry what was entered in the dialog: length 40 becomes the size and the
    // caption the display label. The origin names table and column.
    const platform::db::Field* f = Ogrenci_Ds->findField(kolon(n));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->dataType(), FieldType::String);
    EXPECT_EQ(f->size(), 40);
    EXPECT_EQ(f->displayLabel(), QStringLiteral("Meslek"));
    EXPECT_EQ(f->origin(), QStringLiteral("OGRENCI.") + kolon(n));
    // The column of the new field comes after the one that was there before, and takes its title
    // from the definition.
    EXPECT_EQ(grid->ColumnFieldNames(), (QStringList{QStringLiteral("ADI"), kolon(n)}));
    EXPECT_EQ(grid->ColumnTitles().value(1), QStringLiteral("Meslek"));

    auto* edit = ozel->findChild<TDBEdit*>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->DataField(), kolon(n));
    // The editor also remembers the key of its definition, apart from the column name it is bound
    // to.
    EXPECT_EQ(edit->property("Tag").toLongLong(), n);
    form->show();
    ozel->setCurrentIndex(0);
    edit->setFocus();
    // There is no edit() call before the typing: the bound editor itself has to put the data set
    // into edit state, otherwise the post below would have nothing to store.
    alanaYaz(edit, QStringLiteral("Mühendis"));
    Ogrenci_Ds->post();
    // Read by a statement of its own, so this sees the stored value and not the data set's buffer.
    // The close and open after it check the same value on the way back through the data set.
    EXPECT_EQ(
        scalar(db(), QStringLiteral("SELECT %1 FROM OGRENCI WHERE BLOGRKODU = 1").arg(kolon(n))).toString(),
        QStringLiteral("Mühendis"));
    Ogrenci_Ds->close();
    Ogrenci_Ds->open();
    EXPECT_EQ(Ogrenci_Ds->fieldValue(kolon(n)).toString(), QStringLiteral("Mühendis"));
}

// Entry pages: a page per active group of the module in its order, a
// labelled editor per active field in rows of 23; each data kind its editor.
TEST_P(VNOzelAlanTest, EntryPagesHoldAnEditorPerActiveField)
{
    // Two of the four groups may appear. Group 2 is inactive, and group 4 belongs to another
    // module; with order 0 it would even come first if the module were not taken into account.
    grup(1, "Genel", "1", 1);
    grup(2, "Pasif", "0", 2);
    grup(3, "Ek", "1", 3);
    grup(4, "Personel", "1", 0, "PERSONEL");
    tanim(10, 1, "Meslek", vtMetin, 1, "1", "1", "Kalan\r\nseçenekler"); // left from an earlier kind
    tanim(11, 1, "Kardeş", kurs::components::vtTamsayi, 2);
    tanim(12, 1, "Boy", kurs::components::vtOndalikliSayi, 3);
    tanim(13, 1, "Mezuniyet", kurs::components::vtTarih, 4);
    tanim(14, 1, "Servis", kurs::components::vtSaat, 5);
    tanim(15, 1, "Burslu", kurs::components::vtVarYok, 6);
    tanim(16, 1, "Öğrenim", vtCoktanSecmeli, 7, "1", "1", "Lise\r\nÜniversite");
    // Three definitions probe the selection: 17 is inactive itself, 30 is switched off as a filter
    // but still belongs on an entry page, and 20 is active inside an inactive group.
    tanim(17, 1, "Kapalı", vtMetin, 8, "0");
    tanim(30, 3, "Not", vtMetin, 1, "1", "0");
    tanim(20, 2, "Pasif grupta", vtMetin, 1);

    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->setActive(true);
    ASSERT_EQ(ozel->count(), 2);
    EXPECT_EQ(ozel->tabText(0), QStringLiteral("Genel"));
    EXPECT_EQ(ozel->tabText(1), QStringLiteral("Ek"));
    // Page, panel and scroll box are named after the group's key, not the page's position.
    EXPECT_EQ(ozel->widget(0)->objectName(), QStringLiteral("TabSheet_1"));
    auto* panel = ozel->findChild<QWidget*>(QStringLiteral("GPanel_1"));
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ozel->findChild<QScrollArea*>(QStringLiteral("ScrollBox_1")));

    // Direct children only, so that labels inside compound editors would not be counted. Group 1
    // has eight definitions less the inactive one, which leaves seven.
    QList<QLabel*> labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 7);
    const QStringList captions = {"Meslek", "Kardeş", "Boy", "Mezuniyet", "Servis", "Burslu", "Öğrenim"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(labels[i]->text(), captions[i]);
        EXPECT_EQ(labels[i]->geometry(), QRect(10, 15 + 23 * i, 188, 13));
    }
    // The editor of a row: the panel's own child at its place.
    auto at = [&](int row) -> QWidget* {
        // The probe point lies between the label and the far edge of the editor: labels end at x =
        // 197, editors start at 200, so x = 205 hits editors alone. For row 6 it is y = 12 + 138 =
        // 150, inside an editor that starts at 148. An empty row gives null, which the asserts on
        // the casts catch.
        for (QWidget* w : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!qobject_cast<QLabel*>(w) && w->geometry().contains(QPoint(205, 12 + 23 * row)))
                return w;
        return nullptr;
    };
    auto* metin = qobject_cast<TDBEdit*>(at(0));
    auto* tamsayi = qobject_cast<kurs::components::TDBCalcEdit*>(at(1));
    auto* ondalik = qobject_cast<kurs::components::TDBCalcEdit*>(at(2));
    ASSERT_TRUE(metin && tamsayi && ondalik);
    EXPECT_EQ(metin->geometry(), QRect(200, 10, 250, 21));
    EXPECT_EQ(tamsayi->width(), 150);
    // Both number kinds use the same editor class and differ in decimals and display format: none
    // for whole numbers, up to six for decimal ones.
    EXPECT_EQ(tamsayi->DecimalPlaces(), 0);
    EXPECT_EQ(tamsayi->DisplayFormat(), QStringLiteral("################"));
    EXPECT_EQ(ondalik->DecimalPlaces(), 6);
    EXPECT_EQ(ondalik->DisplayFormat(), QStringLiteral(",0.######"));
    EXPECT_TRUE(qobject_cast<kurs::components::TDBDateEdit*>(at(3)));
    auto* saat = qobject_cast<kurs::components::TVnDBTimeEdit*>(at(4));
    ASSERT_TRUE(saat);
    EXPECT_EQ(saat->width(), 50);
    auto* burslu = qobject_cast<kurs::components::TDBCheckBox*>(at(5));
    ASSERT_TRUE(burslu);
    // A yes/no field is stored as text of one character, "1" or "0", hence the String type of size
    // 1 checked further down.
    EXPECT_EQ(burslu->ValueChecked(), QStringLiteral("1"));
    EXPECT_EQ(burslu->ValueUnchecked(), QStringLiteral("0"));
    auto* ogrenim = qobject_cast<kurs::components::TDBComboBox*>(at(6));
    ASSERT_TRUE(ogrenim);
    // The options text is split at its line breaks, so "Lise\r\nÜniversite" gives two entries. The
    // entry box has no extra empty one, unlike the filter box.
    EXPECT_EQ(ogrenim->count(), 2);
    EXPECT_EQ(ogrenim->itemText(1), QStringLiteral("Üniversite"));
    EXPECT_EQ(ogrenim->DataField(), QStringLiteral("OZELALANTANIM_16"));

    // Persistent fields: only the selected definitions', each of its type.
    const QList<QPair<const char*, FieldType>> types = {
        {"OZELALANTANIM_11", FieldType::Integer}, {"OZELALANTANIM_12", FieldType::Float},
        {"OZELALANTANIM_13", FieldType::Date},    {"OZELALANTANIM_14", FieldType::Time},
        {"OZELALANTANIM_15", FieldType::String},  {"OZELALANTANIM_16", FieldType::String}};
    for (const auto& [name, type] : types)
        EXPECT_EQ(Ogrenci_Ds->field(QLatin1String(name))->dataType(), type) << name;
    EXPECT_EQ(Ogrenci_Ds->field(QStringLiteral("OZELALANTANIM_15"))->size(), 1);
    // Custom columns are picked out by their common prefix: 10 to 16 from the first group and 30
    // from the other shown group make eight. Definitions 17 and 20 add none, though their table
    // columns exist.
    EXPECT_EQ(grid->ColumnFieldNames().filter(kurs::components::kOzelAlanOnEki).size(), 8) << "seven and the one of Ek";
    EXPECT_FALSE(grid->ColumnFieldNames().contains(QStringLiteral("OZELALANTANIM_17")));
    // Only the choice field's column offers its options.
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        const kurs::components::TVNRXDBGridColumn* c = grid->Columns()[i];
        const QStringList expected = c->FieldName() == QStringLiteral("OZELALANTANIM_16")
                                         ? QStringList{QStringLiteral("Lise"), QStringLiteral("Üniversite")}
                                         : QStringList();
        EXPECT_EQ(c->PickList(), expected) << c->FieldName().toStdString();
    }

    form->show();
    // Pending layout and paint events have to run before the grab, or the picture could show the
    // pages as they were before their layout.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ozel->grab().save(resimKlasoru() + QStringLiteral("/VNOzelAlan_kayit.png")));

    // While a student is being inserted the settings stay shut.
    Ogrenci_Ds->open();
    // append puts the set into insert state. Opening the settings closes the data set while the
    // table changes, which would lose the unsaved row, so a message is expected in place of the
    // dialog.
    Ogrenci_Ds->append();
    ozel->OpenFieldSettings();
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Öncelikle kaydı tamamlayınız."));
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Bilgi"));
    EXPECT_EQ(presenter.last().icon, platform::ui::MessageIcon::Information);
}

// A card builds its pages before it is laid out: once the component has its
// size, a group's fields fill one column from the top as far as it reaches.
TEST_P(VNOzelAlanTest, FieldsFillColumnsAsHighAsThePageOnceTheComponentHasItsSize)
{
    grup(1, "Genel", "1", 1);
    // Six fields need 10 + 5 * 23 + 21 = 146 pixels of height, far less than the 400 the component
    // gets later, so one column holds them all.
    for (int i = 0; i < 6; ++i)
        tanim(10 + i, 1, "Alan", vtMetin, i);
    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->resize(100, 30); // a child's size before its form's layout runs
    // Activated on purpose at the small size: a layout worked out once here, at 30 pixels of
    // height, would spread the fields sideways. The resize afterwards has to arrange them anew.
    ozel->setActive(true);
    ozel->resize(1000, 400);
    form->show();
    QCoreApplication::processEvents();

    auto* panel = ozel->findChild<QWidget*>(QStringLiteral("GPanel_1"));
    ASSERT_TRUE(panel);
    // findChildren gives the children in the order they were created, so index i can be compared
    // with row i.
    const QList<QLabel*> labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    const QList<TDBEdit*> edits = panel->findChildren<TDBEdit*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(labels.size(), 6);
    ASSERT_EQ(edits.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(labels[i]->pos(), QPoint(10, 15 + 23 * i)) << i;
        EXPECT_EQ(edits[i]->pos(), QPoint(200, 10 + 23 * i)) << i;
    }
    // An editor spans x = 200 to 450; with a margin of 10 that makes 460. A second column would
    // make the panel wider.
    EXPECT_LE(panel->width(), 460) << "one column, nothing to scroll sideways";
}

// The editors of text and choice fields take no more than the field's length,
// so nothing typed is cut off silently when the student is stored.
TEST_P(VNOzelAlanTest, TextAndChoiceEditorsTakeNoMoreThanTheFieldsLength)
{
    grup(1, "Genel", "1", 1);
    tanim(10, 1, "Meslek", vtMetin, 1, "1", "1", "", 20);
    tanim(11, 1, "Öğrenim", vtCoktanSecmeli, 2, "1", "1", "Lise\r\nÜniversite", 20);
    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->setActive(true);
    Ogrenci_Ds->open();
    form->show();
    // Keyboard focus takes effect only in the active window, and the focus changes below depend on
    // it.
    QApplication::setActiveWindow(form.get());

    // Twenty-one letters, a to u, for fields of length 20: exactly the last one has to be refused.
    // They are plain ASCII, so QTest::keyClicks can type them.
    const QString typed = QStringLiteral("abcdefghijklmnopqrstu");
    auto* edit = ozel->findChild<TDBEdit*>();
    auto* combo = ozel->findChild<kurs::components::TDBComboBox*>();
    ASSERT_TRUE(edit && combo);
    edit->setFocus();
    QTest::keyClicks(edit, typed);
    EXPECT_EQ(edit->text(), typed.left(20));
    combo->setFocus();
    QTest::keyClicks(combo, typed);
    EXPECT_EQ(combo->currentText(), typed.left(20));
    // Taking the focus back makes the choice box go through its focus-out before the record is
    // posted.
    edit->setFocus();
    Ogrenci_Ds->post();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT OZELALANTANIM_10 FROM OGRENCI")).toString(),
              typed.left(20));
}

// Filter pages: filter controls of the fields offered as filters; the data
// layer collects their conditions and they find the rows they describe.
TEST_P(VNOzelAlanTest, FilterPagesGiveConditionsThatFindTheirRows)
{
    grup(1, "Genel", "1", 1);
    tanim(10, 1, "Meslek", vtMetin, 1);
    tanim(11, 1, "Mezuniyet", kurs::components::vtTarih, 2);
    tanim(12, 1, "Boy", kurs::components::vtOndalikliSayi, 3);
    tanim(13, 1, "Burslu", kurs::components::vtVarYok, 4);
    tanim(14, 1, "Gizli", vtMetin, 5, "1", "0");
    tanim(15, 1, "Öğrenim", vtCoktanSecmeli, 6, "1", "1", "Lise\r\nÜniversite");
    // The three rows are chosen against the filter "Müh" plus the ticked box: row 1 meets both
    // conditions, row 2 fails only the box, row 3 only the text. A missing condition would thus
    // let one more row through.
    run(db(), QStringLiteral("UPDATE OGRENCI SET OZELALANTANIM_10 = 'Mühendis', OZELALANTANIM_13 = '1'"));
    run(db(), QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, OZELALANTANIM_10, OZELALANTANIM_13) "
                             "VALUES (2, 'Ali', 'Mühendis', '0')"));
    run(db(), QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, OZELALANTANIM_10, OZELALANTANIM_13) "
                             "VALUES (3, 'Can', 'Öğretmen', '1')"));

    // A list with its own data set, separate from the card's, as filter pages sit on a list form.
    platform::db::DataSet liste(*ogrenciTr);
    liste.setSql(QStringList{QStringLiteral("select * from OGRENCI"), QStringLiteral("order by BLOGRKODU")});
    platform::db::DataSource listeS(&liste);
    TVNOzelAlan* ozel = kur(aotFiltre, &listeS);
    ozel->setActive(true);

    // Filter controls are found by a name made of a prefix and the column. The choice box's prefix
    // is spelled VnFiltr, without the e, and the lookup has to match it letter by letter.
    EXPECT_TRUE(ozel->findChild<TVnFiltreEdit*>(QStringLiteral("VnFiltreEdit_OZELALANTANIM_10")));
    EXPECT_FALSE(ozel->findChild<TVnFiltreEdit*>(QStringLiteral("VnFiltreEdit_OZELALANTANIM_14")))
        << "not offered as a filter";
    EXPECT_TRUE(ozel->findChild<TVnFiltreComboBox*>(QStringLiteral("VnFiltrComboBox_OZELALANTANIM_15")));
    const kurs::components::TVNRXDBGridColumn* ogrenim = grid->Columns().ColumnByField(QStringLiteral("OZELALANTANIM_15"));
    ASSERT_TRUE(ogrenim);
    EXPECT_TRUE(ogrenim->PickList().isEmpty()) << "a list shows the options, it does not offer them";
    // A number is filtered by a range, so one definition gives two editors, the lower bound
    // (greater or equal) first and the upper bound second.
    const QList<kurs::components::TVnFiltreCalcEdit*> boy = ozel->findChildren<kurs::components::TVnFiltreCalcEdit*>();
    ASSERT_EQ(boy.size(), 2);
    EXPECT_EQ(boy[0]->decimals(), 6);
    EXPECT_EQ(boy[1]->decimals(), 6);
    EXPECT_EQ(boy[0]->F_FilterType(), kurs::components::dftBuyukEsit);
    EXPECT_EQ(boy[1]->F_FilterType(), kurs::components::dftKucukEsit);
    auto* panel = ozel->findChild<QWidget*>(QStringLiteral("GPanel_1"));
    QList<QLabel*> labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Six definitions less the one switched off as a filter. Row heights follow from the control
    // kinds: the text filter takes one row of 23, the date range two.
    ASSERT_EQ(labels.size(), 5);
    EXPECT_EQ(labels[1]->y() - labels[0]->y(), 23);
    EXPECT_EQ(labels[2]->y() - labels[1]->y(), 46) << "a date pair takes two rows";

    alanaYaz(ozel->findChild<TVnFiltreEdit*>(QStringLiteral("VnFiltreEdit_OZELALANTANIM_10")),
        QStringLiteral("Müh"));
    ozel->findChild<kurs::components::TVnFiltreCheckBox*>()->setChecked(true);
    // A condition starts with " AND ", so the statement it is added to needs a WHERE already; that
    // is what the 1=1 below is for.
    EXPECT_TRUE(ozel->GetSQLCode().contains(QStringLiteral(" AND OZELALANTANIM_13=1")));

    QStringList sql{QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE 1=1")};
    // Collects the conditions from the whole form and appends them to the statement as one more
    // line. Apart from line breaks that line has to equal what the component reports itself.
    kurs::ui::FiltreKosuluEkle(sql, form.get());
    ASSERT_EQ(sql.size(), 2);
    EXPECT_EQ(QString(sql[1]).remove(QStringLiteral("\r\n")), ozel->GetSQLCode());
    platform::db::Statement q(*ogrenciTr);
    q.setSql(sql);
    QList<int> found;
    for (q.execute(); q.fetch();)
        found << q.value(0).toInt();
    EXPECT_EQ(found, QList<int>{1});

    // The yes/no field of a list reads "Evet" and "Hayır".
    liste.open();
    EXPECT_EQ(liste.field(QStringLiteral("OZELALANTANIM_13"))->displayText(), QStringLiteral("Evet"));
    liste.next();
    EXPECT_EQ(liste.field(QStringLiteral("OZELALANTANIM_13"))->displayText(), QStringLiteral("Hayır"));

    form->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ozel->grab().save(resimKlasoru() + QStringLiteral("/VNOzelAlan_filtre.png")));
    // Deletes the component while the list stays open on row 2. The field and its Evet/Hayır
    // display must still work, so neither may depend on the component being alive.
    form.reset();
    EXPECT_EQ(liste.field(QStringLiteral("OZELALANTANIM_13"))->displayText(), QStringLiteral("Hayır"))
        << "the field outlives the pages";
}

// The filter pages on rows holding Turkish words: the text and the choice
// filter find each row by its word typed or picked in another case.
TEST_P(VNOzelAlanTest, FilterPagesFindTurkishTextInAnyCase)
{
    using namespace kurs::data::testing;
    // The shared table pairs each search word (yazilan) with the keys it must find (bulunan). All
    // search words also become options of the choice field, so each of them can be picked later.
    const QList<TurkceArama>& aramalar = turkceAramalar();
    QStringList secenekler;
    for (const TurkceArama& a : aramalar)
        secenekler << QString::fromUtf8(a.yazilan);
    grup(1, "Genel", "1", 1);
    tanim(10, 1, "Okul", vtMetin, 1);
    // The UTF-8 copy is a temporary that lives until the end of this call, which is long enough
    // because the pointer is not kept in a variable.
    tanim(11, 1, "Öğrenim", vtCoktanSecmeli, 2, "1", "1",
          secenekler.join(QStringLiteral("\r\n")).toUtf8().constData());
    // The keys are expected to be the words' positions counted from 1, so the student already in
    // the table has to go first.
    run(db(), QStringLiteral("DELETE FROM OGRENCI"));
    const QStringList kelimeler = turkceKelimeler();
    // Word i gets key i + 1. The second placeholder occurs twice and one arg call fills both, so
    // the text and the choice column hold the same word.
    for (int i = 0; i < kelimeler.size(); ++i)
        run(db(), QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, OZELALANTANIM_10, OZELALANTANIM_11) "
                                 "VALUES (%1, '%2', '%2')")
                      .arg(i + 1)
                      .arg(kelimeler[i]));

    platform::db::DataSet liste(*ogrenciTr);
    liste.setSql(QStringLiteral("select * from OGRENCI"));
    platform::db::DataSource listeS(&liste);
    TVNOzelAlan* ozel = kur(aotFiltre, &listeS);
    ozel->setActive(true);
    auto* metin = ozel->findChild<TVnFiltreEdit*>(QStringLiteral("VnFiltreEdit_OZELALANTANIM_10"));
    auto* secim = ozel->findChild<TVnFiltreComboBox*>(QStringLiteral("VnFiltrComboBox_OZELALANTANIM_11"));
    ASSERT_TRUE(metin && secim);
    // Builds the statement afresh on each call from whatever the filters hold at that moment. The
    // order clause is appended after the conditions, as SQL demands, and makes the found keys
    // comparable as a list.
    auto bulunan = [&] {
        QStringList sql{QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE 1=1")};
        kurs::ui::FiltreKosuluEkle(sql, form.get());
        sql << QStringLiteral("ORDER BY BLOGRKODU");
        return anahtarlar(*ogrenciTr, sql);
    };
    for (const TurkceArama& a : aramalar) {
        const QString yazilan = QString::fromUtf8(a.yazilan);
        metin->setText(yazilan);
        EXPECT_EQ(bulunan(), a.bulunan) << "typed: " << a.yazilan;
        // One filter at a time: the text is cleared before the choice is picked, and the choice is
        // taken off before the next word, so each result comes from a single condition.
        metin->clear();
        secim->setCurrentIndex(secim->findText(yazilan));
        // findText gives -1 for a missing option, which would leave the box without a selection
        // and the filter without a condition; this stops the test there.
        ASSERT_EQ(secim->currentText(), yazilan);
        EXPECT_EQ(bulunan(), a.bulunan) << "picked: " << a.yazilan;
        secim->setCurrentIndex(-1);
    }
}

// A choice filter starts on its empty entry, which sets no condition, and
// can be put back on it; clearing the filters puts it back there too, never
// on the first option.
TEST_P(VNOzelAlanTest, AChoiceFilterCanBeClearedAgain)
{
    grup(1, "Genel", "1", 1);
    tanim(10, 1, "Okul", vtMetin, 1);
    tanim(15, 1, "Öğrenim", vtCoktanSecmeli, 2, "1", "1", "Lise\r\nÜniversite");
    platform::db::DataSet liste(*ogrenciTr);
    liste.setSql(QStringLiteral("select * from OGRENCI"));
    platform::db::DataSource listeS(&liste);
    TVNOzelAlan* ozel = kur(aotFiltre, &listeS);
    ozel->setActive(true);
    auto* secim = ozel->findChild<TVnFiltreComboBox*>(QStringLiteral("VnFiltrComboBox_OZELALANTANIM_15"));
    auto* metin = ozel->findChild<TVnFiltreEdit*>(QStringLiteral("VnFiltreEdit_OZELALANTANIM_10"));
    ASSERT_TRUE(secim && metin);
    // The two options and the empty entry in front of them.
    EXPECT_EQ(secim->count(), 3);
    EXPECT_EQ(secim->itemText(0), QString());
    EXPECT_EQ(secim->currentIndex(), 0);
    EXPECT_EQ(ozel->GetSQLCode(), QString());

    secim->setCurrentIndex(secim->findText(QStringLiteral("Lise")));
    EXPECT_FALSE(ozel->GetSQLCode().isEmpty());
    secim->setCurrentIndex(0);
    EXPECT_EQ(ozel->GetSQLCode(), QString()) << "the empty entry takes the filter off";

    // Both filters are set before clearing, so the check covers the choice box and the text box
    // together.
    secim->setCurrentIndex(secim->findText(QString::fromUtf8("Üniversite")));
    metin->setText(QStringLiteral("Fen"));
    kurs::ui::FiltreTemizle(form.get());
    EXPECT_EQ(secim->currentText(), QString());
    EXPECT_EQ(metin->text(), QString());
    EXPECT_EQ(ozel->GetSQLCode(), QString());
}

// The other desk: its own connection to the same database, and the student
// data set as the card sets it up there.
struct DigerMasa {
    explicit DigerMasa(const platform::db::ConnectionParams& params)
    {
        // The transaction and the data set already exist here, made on a database that is not yet
        // attached; the connection only has to stand before the set is opened.
        db.attach(params);
        ds.setSql(QStringLiteral("select * from OGRENCI"));
        ds.setTableName(QStringLiteral("OGRENCI"));
        ds.setKeyField(QStringLiteral("BLOGRKODU"));
        ds.open();
        // Runs last, on the open set whose table and key field are already named.
        kurs::components::BuildUpdateSqls(ds, QStringLiteral("OGRENCI"));
    }
    // Changes one column of the student and saves, as the card does.
    void kaydet(const QString& kolon, const QVariant& deger)
    {
        ds.edit();
        ds.setFieldValue(kolon, deger);
        ds.post();
        // Commits so that the other desk can see the change and no lock stays on the row, while
        // the retained transaction keeps the data set usable for the next save.
        tr.commitRetaining();
    }
    // The order of these members matters: the transaction is built on the database and the data
    // set on the transaction, and they are destroyed in reverse.
    platform::db::Database db;
    platform::db::Transaction tr{db};
    platform::db::DataSet ds{tr};
};

// Two desks show the same student; the second saves one column, then the
// first another: each keeps what its own desk saved, custom columns too.
TEST_P(VNOzelAlanTest, TwoDesksSavingDifferentColumnsOfAStudentKeepBoth)
{
    grup(1, "Ek", "1", 1);
    tanim(10, 1, "Meslek", vtMetin, 1);
    tanim(11, 1, "Kan Grubu", vtMetin, 2);
    run(db(), QStringLiteral("UPDATE OGRENCI SET OZELALANTANIM_10 = 'Öğretmen', OZELALANTANIM_11 = 'A'"));
    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->setActive(true);
    Ogrenci_Ds->open();
    // Opened after this desk has read the student and before anything changes, so both desks start
    // from the same row.
    DigerMasa b(scratch->params());

    b.kaydet(QStringLiteral("SOYADI"), QStringLiteral("Kaya"));
    b.kaydet(kolon(11), QStringLiteral("B"));
    // This desk still shows the old surname and blood group 'A' in its buffer. Writing the whole
    // row back would undo both changes of the other desk.
    Ogrenci_Ds->edit();
    Ogrenci_Ds->setFieldValue(QStringLiteral("ADI"), QStringLiteral("Ayşegül"));
    Ogrenci_Ds->setFieldValue(kolon(10), QStringLiteral("Doktor"));
    // Only the two changed columns are named in the statement, in table order with the key as the
    // condition; that is what keeps the other desk's values.
    EXPECT_EQ(Ogrenci_Ds->pendingPostSql(),
              (QStringList{QStringLiteral("UPDATE OGRENCI SET ADI = ?, OZELALANTANIM_10 = ?"),
                           QStringLiteral("WHERE BLOGRKODU = ?")}));
    Ogrenci_Ds->post();

    // Joining with || gives null as soon as one part is null, so a single lost value would spoil
    // the whole text.
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT ADI || ' ' || SOYADI || ' ' || OZELALANTANIM_10 || ' ' || "
                                          "OZELALANTANIM_11 FROM OGRENCI WHERE BLOGRKODU = 1"))
                  .toString(),
              QStringLiteral("Ayşegül Kaya Doktor B"));
    Ogrenci_Ds->edit();
    EXPECT_TRUE(Ogrenci_Ds->pendingPostSql().isEmpty()) << "an unchanged row writes nothing";
    Ogrenci_Ds->post();
}

// A custom field is deleted on the other desk while this one shows the
// student, and another is added there: this desk's save goes through (also
// with a value typed into the deleted field), and its next opening of a
// student shows the new field without the deleted one.
TEST_P(VNOzelAlanTest, ACustomFieldDeletedOnAnotherDeskLeavesTheStudentSaveWorking)
{
    grup(1, "Ek", "1", 1);
    tanim(10, 1, "Meslek", vtMetin, 1);
    tanim(11, 1, "Kan Grubu", vtMetin, 2);
    TVNOzelAlan* ozel = kur(aotKayit, Ogrenci_S.get());
    ozel->setActive(true);
    Ogrenci_Ds->open();
    // Makes sure the deleted field was really loaded here beforehand; otherwise the saves below
    // would prove nothing.
    ASSERT_TRUE(Ogrenci_Ds->findField(kolon(10)));

    DigerMasa b(scratch->params());
    // All of it runs on the other desk's connection, so this desk's data set gets no notice and
    // goes on with its old field list.
    for (const QString& sql :
         {QStringLiteral("ALTER TABLE OGRENCI DROP OZELALANTANIM_10"),
          QStringLiteral("DELETE FROM OZELALANTANIM WHERE BLKODU = 10"),
          QStringLiteral("INSERT INTO OZELALANTANIM (BLKODU, BLGRUPKODU, BASLIK, AKTIF, SIRALAMA, VERITIPI, "
                         "FILTRELEMEAKTIF, UZUNLUK) VALUES (12, 1, 'Okul', '1', 3, 1, '1', 30)"),
          kurs::components::AddFieldColumnSql(QStringLiteral("OGRENCI"), 12, vtMetin, 30, {})})
        run(b.db, sql);

    // The first save touches a built-in column only. The second also gives a value to the dropped
    // column: that value has nowhere to go, but the other two columns of the same save must still
    // arrive.
    Ogrenci_Ds->edit();
    Ogrenci_Ds->setFieldValue(QStringLiteral("ADI"), QStringLiteral("Ayşegül"));
    Ogrenci_Ds->post();
    Ogrenci_Ds->edit();
    Ogrenci_Ds->setFieldValue(QStringLiteral("SOYADI"), QStringLiteral("Kaya"));
    Ogrenci_Ds->setFieldValue(kolon(10), QStringLiteral("Doktor"));
    Ogrenci_Ds->setFieldValue(kolon(11), QStringLiteral("0 Rh+"));
    Ogrenci_Ds->post();
    EXPECT_EQ(
        scalar(db(), QStringLiteral("SELECT ADI || ' ' || SOYADI || ' ' || OZELALANTANIM_11 FROM OGRENCI "
                                    "WHERE BLOGRKODU = 1"))
            .toString(),
        QStringLiteral("Ayşegül Kaya 0 Rh+"));

    // The next student opened (here the same one again) follows the definitions.
    Ogrenci_Ds->close();
    // Set again while closed, as when the card opens a student. No call goes to the component
    // here, yet fields and editors have to match the changed definitions.
    Ogrenci_Ds->setSql(QStringLiteral("select * from OGRENCI where BLOGRKODU = 1"));
    Ogrenci_Ds->open();
    EXPECT_FALSE(Ogrenci_Ds->findField(kolon(10)));
    ASSERT_TRUE(Ogrenci_Ds->findField(kolon(12)));
    QStringList alanlar;
    for (const TDBEdit* edit : ozel->findChildren<TDBEdit*>())
        alanlar << edit->DataField();
    // Sorted because the order of the editors does not matter here, only which columns they are
    // bound to.
    alanlar.sort();
    EXPECT_EQ(alanlar, (QStringList{kolon(11), kolon(12)}));
    // The new field has to be writable as well as visible, so the statements used for saving must
    // have followed the definitions too.
    Ogrenci_Ds->edit();
    Ogrenci_Ds->setFieldValue(kolon(12), QStringLiteral("Fen Lisesi"));
    Ogrenci_Ds->post();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT OZELALANTANIM_12 FROM OGRENCI")).toString(),
              QStringLiteral("Fen Lisesi"));
}

// Each TEST_P above runs once on the embedded engine and once on the server; a new one in this
// suite is picked up without further registration.
INSTANTIATE_TEST_SUITE_P(Engines, VNOzelAlanTest, ::testing::Values(platform::db::testing::Engine::Embedded, platform::db::testing::Engine::Server));

} // namespace
