// The definitions form on real Firebird: its table changes reach the
// module's table, its refusals change nothing, and it reports every change.
#include "OzelAlanTestOrtami.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/customfields/OzelAlanDDL.h"
#include "kurs/components/edits/DBKontroller.h"
#include "platform/db/DbError.h"
#include "platform/db/SilentAbort.h"

#include "ComponentPrinters.h"

using kurs::components::TBiDiDBNavigator;
using kurs::components::TDBEdit;
using kurs::components::vtCoktanSecmeli;
using kurs::components::vtMetin;
using ozelalan_test::kolonTipi;
using ozelalan_test::run;
using ozelalan_test::scalar;
using platform::db::DataSetState;
using platform::db::SilentAbort;
using platform::ui::MessageIcon;
using platform::ui::ScriptedDialogPresenter;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrYes;

namespace {

class OzelAlanAyarFTest : public ozelalan_test::OzelAlanVeritabani {};

// Types a text key by key, Turkish letters too.
void yaz(QWidget* widget, const QString& text)
{
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget,
                            c.unicode() < 128 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// Adding a text field of 40 with no collation given adds VARCHAR(40) with
// PXW_TURK before the row is stored; widening to 60 keeps the collation;
// shrinking to 20 is refused and the edit shows 60 again.
TEST_P(OzelAlanAyarFTest, TextColumnWidensButNeverShrinks)
{
    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    const qint64 n = alanEkle(*form, QStringLiteral("Meslek"), vtMetin, 40);
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(40) PXW_TURK"));
    EXPECT_EQ(
        scalar(db(), QStringLiteral("SELECT UZUNLUK FROM OZELALANTANIM WHERE BLKODU = %1").arg(n)).toInt(),
        40);

    platform::db::DataSet& t = form->OzelAlanTanim_Ds;
    t.edit();
    t.setFieldValue(QStringLiteral("UZUNLUK"), 60);
    t.post();
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(60) PXW_TURK"));

    t.edit();
    t.setFieldValue(QStringLiteral("UZUNLUK"), 20);
    EXPECT_THROW(t.post(), SilentAbort);
    const ScriptedDialogPresenter::Shown box = presenter.last();
    EXPECT_EQ(box.text, QStringLiteral("Onceden tanimlanmis alanin boyutunu kucultemezsiniz."));
    EXPECT_EQ(box.caption, QStringLiteral("Soru"));
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(t.state(), DataSetState::Edit);
    EXPECT_EQ(t.fieldValue(QStringLiteral("UZUNLUK")).toInt(), 60);
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(60) PXW_TURK"));
}

// Every data kind becomes its column; the component's collation is used for
// texts and choices; one that is not a plain name never reaches the server.
TEST_P(OzelAlanAyarFTest, EveryDataKindBecomesItsColumn)
{
    auto form = ayarFormu(QStringLiteral(" WIN1254 "));
    grupEkle(*form, QStringLiteral("Genel"));
    const QStringList expected = {QStringLiteral("VARCHAR(25) WIN1254"),
                                  QStringLiteral("INTEGER"),
                                  QStringLiteral("DOUBLE PRECISION"),
                                  QStringLiteral("DATE"),
                                  QStringLiteral("TIME"),
                                  QStringLiteral("VARCHAR(1) WIN1254"),
                                  QStringLiteral("VARCHAR(12) WIN1254")};
    for (int tip = vtMetin; tip <= vtCoktanSecmeli; ++tip) {
        const qint64 n =
            alanEkle(*form, QStringLiteral("Alan %1").arg(tip), tip, tip == vtCoktanSecmeli ? 12 : 25);
        EXPECT_EQ(kolonTipi(db(), kolon(n)), expected[tip - 1]) << "kind " << tip;
    }

    form->Collate = QStringLiteral("PXW_TURK; DROP TABLE AYAR");
    const qint64 n = alanEkle(*form, QStringLiteral("Guvenli"), vtMetin, 10);
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(10) PXW_TURK"));
    EXPECT_EQ(
        scalar(db(), QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'AYAR'"))
            .toInt(),
        1);
}

// A module code that is not a plain table name builds no statement: the row
// stays in insert and nothing is stored.
TEST_P(OzelAlanAyarFTest, AnUnsafeModuleCodeChangesNothing)
{
    auto form = ayarFormu();
    // Spliced as it stands this would read "ALTER TABLE OGRENCI DROP ADI, ADD ...".
    form->ModulKodu = QStringLiteral("OGRENCI DROP ADI,");
    grupEkle(*form, QStringLiteral("Genel"));
    EXPECT_THROW(alanEkle(*form, QStringLiteral("Meslek"), vtMetin), platform::db::DbError);
    EXPECT_EQ(form->OzelAlanTanim_Ds.state(), DataSetState::Insert);
    EXPECT_EQ(kolonTipi(db(), QStringLiteral("ADI")), QStringLiteral("VARCHAR(25) PXW_TURK"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM OZELALANTANIM")).toInt(), 0);
}

// A field posted through its own navigator and the group then left unsaved
// ("No" on closing) is stored, and the form says so.
TEST_P(OzelAlanAyarFTest, AStoredFieldCountsAsAChangeWithoutTheGroup)
{
    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    auto again = ayarFormu();
    ASSERT_FALSE(again->Degisti());
    alanEkle(*again, QStringLiteral("Meslek"), vtMetin);
    ASSERT_EQ(again->OzelAlanGrup_Ds.state(), DataSetState::Edit) << "a field edit puts its group into edit";
    presenter.answerMessage(mrNo);
    again->setModalResult(mrCancel);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Degisiklikler kaydedilsin mi ?"));
    EXPECT_EQ(again->OzelAlanGrup_Ds.state(), DataSetState::Browse);
    EXPECT_TRUE(again->Degisti());

    auto third = ayarFormu();
    third->OzelAlanTanim_Ds.first();
    presenter.answerMessage(mrYes);
    third->OzelAlanTanim_Ds.deleteRecord();
    EXPECT_TRUE(third->Degisti()) << "a deleted field changes the pages too";
}

// Cancel on the closing question keeps the form open with the group in edit.
TEST_P(OzelAlanAyarFTest, CancelOnClosingKeepsTheGroupInEdit)
{
    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    form->OzelAlanGrup_Ds.edit();
    presenter.answerMessage(mrCancel);
    form->setModalResult(mrCancel);
    EXPECT_EQ(form->result(), platform::ui::mrNone);
    EXPECT_EQ(form->OzelAlanGrup_Ds.state(), DataSetState::Edit);
    const ScriptedDialogPresenter::Shown box = presenter.last();
    EXPECT_EQ(box.caption, QStringLiteral("Soru"));
    EXPECT_EQ(box.buttons, (QList<int>{mrYes, mrNo, mrCancel}));
}

// A stored field's type stays; a group with fields stays; a field whose
// column holds values is asked about twice, and No keeps it and its column.
TEST_P(OzelAlanAyarFTest, RefusalsKeepFieldsGroupsAndColumns)
{
    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    const qint64 n = alanEkle(*form, QStringLiteral("Meslek"), vtMetin);
    platform::db::DataSet& t = form->OzelAlanTanim_Ds;
    t.edit();
    t.setFieldValue(QStringLiteral("VERITIPI"), kurs::components::vtTamsayi);
    EXPECT_THROW(t.post(), SilentAbort);
    EXPECT_EQ(presenter.last().text,
              QStringLiteral("Daha once kaydedilmis bir tanimin veri tipini degistiremezsiniz."));
    t.cancel();

    form->OzelAlanGrup_Ds.post();
    EXPECT_THROW(form->OzelAlanGrup_Ds.deleteRecord(), SilentAbort);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Once ozel alan tanimlarini silmelisiniz."));

    run(db(), QStringLiteral("UPDATE OGRENCI SET %1 = 'Mühendis'").arg(kolon(n)));
    for (int refused : {1, 2}) {
        presenter.clear();
        if (refused == 1) {
            presenter.answerMessage(mrNo);
        } else {
            presenter.answerMessage(mrYes);
            presenter.answerMessage(mrNo);
        }
        EXPECT_THROW(t.deleteRecord(), SilentAbort);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), refused);
        EXPECT_EQ(presenter.shown().first().text,
                  QStringLiteral("Bu alana daha once veri girilmis. Yine de silmek istiyormusunuz."));
        EXPECT_EQ(presenter.shown().first().defaultButton, mrYes);
        EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(30) PXW_TURK"));
    }
    EXPECT_EQ(presenter.last().text, QStringLiteral("Bu kaydi silmek istediginizden emin misiniz?"));
    EXPECT_EQ(presenter.last().defaultButton, mrNo);

    presenter.answerMessage(mrYes);
    presenter.answerMessage(mrYes);
    t.deleteRecord();
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QString());
    form->OzelAlanGrup_Ds.post();
    presenter.answerMessage(mrYes);
    form->OzelAlanGrup_Ds.deleteRecord();
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM OZELALANGRUP")).toInt(), 0);
}

// Another installation holds what the table change touches: the server's
// own error is shown, and neither the column nor the row is stored. (The
// server used here lets column changes pass while others read the table, so
// a trigger on the change drops a table that another attachment reads.)
TEST_P(OzelAlanAyarFTest, ATableInUseElsewhereShowsTheServersErrorAndChangesNothing)
{
    run(db(), QStringLiteral("CREATE TABLE MESGUL (K INTEGER)"));
    run(db(), QStringLiteral("CREATE TRIGGER OGRENCI_DEGISTI AFTER ALTER TABLE AS BEGIN "
                             "IF (RDB$GET_CONTEXT('DDL_TRIGGER', 'OBJECT_NAME') = 'OGRENCI') THEN "
                             "EXECUTE STATEMENT 'DROP TABLE MESGUL'; END"));
    platform::db::Database other;
    other.attach(scratch->params());
    platform::db::Transaction otherTr(other);
    platform::db::DataSet reader(otherTr);
    reader.setSql(QStringLiteral("SELECT * FROM MESGUL"));
    reader.open();

    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    platform::db::DataSet& t = form->OzelAlanTanim_Ds;
    qint64 n = 0;
    EXPECT_THROW(n = alanEkle(*form, QStringLiteral("Meslek"), vtMetin, 40), SilentAbort);
    n = t.field(QStringLiteral("BLKODU"))->asLargeInt();
    const ScriptedDialogPresenter::Shown box = presenter.last();
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_TRUE(box.text.contains(QStringLiteral("MESGUL"))) << box.text.toStdString();
    EXPECT_EQ(t.state(), DataSetState::Insert);
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QString());
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT COUNT(*) FROM OZELALANTANIM")).toInt(), 0);

    // Once the table is free the same row goes through.
    reader.close();
    otherTr.commit();
    other.detach();
    t.post();
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(40) PXW_TURK"));
}

// The form driven as a user would: open, a group, a choice field with its
// options, "Tamam"; a picture of it is left in the build folder.
TEST_P(OzelAlanAyarFTest, DrivenOnScreen)
{
    auto form = ayarFormu();
    form->resize(820, 600);
    form->show();
    QApplication::setActiveWindow(form.get());
    auto* grupNav = form->findChild<TBiDiDBNavigator*>(QStringLiteral("BiDiDBNavigatorGrup"));
    auto* alanNav = form->findChild<TBiDiDBNavigator*>(QStringLiteral("BiDiDBNavigatorAlan"));
    ASSERT_TRUE(grupNav && alanNav);
    grupNav->BtnClick(kurs::components::nbInsert);
    auto* kategori = form->findChild<TDBEdit*>(QStringLiteral("DBEditKategoriAdi"));
    kategori->setFocus();
    yaz(kategori, QStringLiteral("Genel"));
    grupNav->BtnClick(kurs::components::nbPost);
    ASSERT_EQ(form->OzelAlanGrup_Ds.state(), DataSetState::Browse);

    alanNav->BtnClick(kurs::components::nbInsert);
    auto* tanimi = form->findChild<TDBEdit*>(QStringLiteral("DBEditAlanTanimi"));
    tanimi->setFocus();
    yaz(tanimi, QStringLiteral("Öğrenim"));
    auto* secenekler = form->findChild<kurs::components::TDBMemo*>(QStringLiteral("DBMemoSecenekler"));
    EXPECT_FALSE(secenekler->isVisible()) << "options only for choice fields";
    auto* tipler = form->findChild<kurs::components::TDBRadioGroup*>(QStringLiteral("DBRadioGroupVeriTipi"));
    QList<QRadioButton*> buttons = tipler->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 7);
    EXPECT_EQ(buttons[6]->text(), QStringLiteral("Coktan Secmeli"));
    // On the round mark: the rest of the line is no part of the button.
    QTest::mouseClick(buttons[6], Qt::LeftButton, {}, QPoint(8, buttons[6]->height() / 2));
    EXPECT_TRUE(secenekler->isVisible());
    auto* uzunluk = form->findChild<kurs::components::TDBCalcEdit*>(QStringLiteral("DBCalcEditUzunluk"));
    uzunluk->setFocus();
    uzunluk->selectAll();
    yaz(uzunluk, QStringLiteral("40"));
    secenekler->setFocus();
    yaz(secenekler, QStringLiteral("Lise"));
    QTest::keyClick(secenekler, Qt::Key_Return);
    yaz(secenekler, QStringLiteral("Üniversite"));
    tanimi->setFocus();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/ozelalan");
    QDir().mkpath(folder);
    EXPECT_TRUE(form->grab().save(folder + QStringLiteral("/OzelAlanAyarF.png")));

    const qint64 n = form->OzelAlanTanim_Ds.field(QStringLiteral("BLKODU"))->asLargeInt();
    EXPECT_EQ(form->findChild<kurs::components::TDBText*>(QStringLiteral("DBTextAlanAdi"))->text(), kolon(n));
    QTest::mouseClick(form->findChild<kurs::components::TVnWinButton*>(QStringLiteral("VnWinButtonTamam")), Qt::LeftButton);
    EXPECT_EQ(form->result(), platform::ui::mrOk);
    EXPECT_TRUE(form->Degisti());
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(40) PXW_TURK"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT SECENEKLER FROM OZELALANTANIM WHERE BLKODU = %1").arg(n))
                  .toString(),
              QString::fromUtf8("Lise\r\nÜniversite"));
    EXPECT_EQ(
        scalar(db(), QStringLiteral("SELECT VERITIPI FROM OZELALANTANIM WHERE BLKODU = %1").arg(n)).toInt(),
        7);
}

// The caption edits of a group and of a field stop at their columns' 25
// characters rather than losing the rest when the row is stored.
TEST_P(OzelAlanAyarFTest, CaptionEditsTakeNoMoreThanTheirColumns)
{
    auto form = ayarFormu();
    form->show();
    QApplication::setActiveWindow(form.get());
    const QString typed = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    form->OzelAlanGrup_Ds.append();
    auto* kategori = form->findChild<TDBEdit*>(QStringLiteral("DBEditKategoriAdi"));
    kategori->setFocus();
    QTest::keyClicks(kategori, typed);
    EXPECT_EQ(kategori->text(), typed.left(25));
    form->OzelAlanGrup_Ds.post();

    form->OzelAlanTanim_Ds.append();
    auto* tanimi = form->findChild<TDBEdit*>(QStringLiteral("DBEditAlanTanimi"));
    tanimi->setFocus();
    QTest::keyClicks(tanimi, typed);
    EXPECT_EQ(tanimi->text(), typed.left(25));
}

// A choice option longer than the field would be cut by its column and never
// found by the filter: the definition is refused, the limit named, until
// every option fits.
TEST_P(OzelAlanAyarFTest, AChoiceOptionLongerThanTheFieldIsRefused)
{
    auto form = ayarFormu();
    grupEkle(*form, QStringLiteral("Genel"));
    platform::db::DataSet& t = form->OzelAlanTanim_Ds;
    const struct {
        const char* secenekler;
        int uzunluk;
        const char* reddedilen; // nullptr: stored
    } cases[] = {
        {"Lise\r\nÜniversite", 5, "Üniversite"},
        {"Lise\r\nÜniversite", 9, "Üniversite"},
        {"Lise\r\nÜniversite", 10, nullptr},
        {"Lise\r\nÜniversite Mezunu", 10, "Üniversite Mezunu"},
    };
    t.append();
    t.setFieldValue(QStringLiteral("BASLIK"), QString::fromUtf8("Öğrenim"));
    t.setFieldValue(QStringLiteral("VERITIPI"), int(vtCoktanSecmeli));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secenekler);
        if (t.state() == DataSetState::Browse)
            t.edit();
        t.setFieldValue(QStringLiteral("SECENEKLER"), QString::fromUtf8(c.secenekler));
        t.setFieldValue(QStringLiteral("UZUNLUK"), c.uzunluk);
        presenter.clear();
        if (!c.reddedilen) {
            t.post();
            EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
            continue;
        }
        EXPECT_THROW(t.post(), SilentAbort);
        EXPECT_EQ(presenter.last().text,
                  QString::fromUtf8("\"%1\" seçeneği alanın uzunluğundan uzun. Seçenekler "
                                    "en çok %2 karakter olabilir.")
                      .arg(QString::fromUtf8(c.reddedilen))
                      .arg(c.uzunluk));
    }
    const qint64 n = t.field(QStringLiteral("BLKODU"))->asLargeInt();
    EXPECT_EQ(kolonTipi(db(), kolon(n)), QStringLiteral("VARCHAR(10) PXW_TURK"));
    EXPECT_EQ(scalar(db(), QStringLiteral("SELECT SECENEKLER FROM OZELALANTANIM WHERE BLKODU = %1").arg(n))
                  .toString(),
              QString::fromUtf8("Lise\r\nÜniversite"));
}

// Picking each data kind on screen leaves both navigators shown, whole and
// inside their frames, the choice kind with its options box too.
TEST_P(OzelAlanAyarFTest, TheNavigatorsStayInSightForEveryDataKind)
{
    auto form = ayarFormu();
    form->show();
    QApplication::setActiveWindow(form.get());
    grupEkle(*form, QStringLiteral("Genel"));
    form->OzelAlanTanim_Ds.append();
    auto* tipler = form->findChild<kurs::components::TDBRadioGroup*>(QStringLiteral("DBRadioGroupVeriTipi"));
    const QList<QRadioButton*> buttons = tipler->findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 7);
    for (QRadioButton* b : buttons) {
        SCOPED_TRACE(b->text().toStdString());
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
        QApplication::processEvents();
        for (const char* ad : {"BiDiDBNavigatorGrup", "BiDiDBNavigatorAlan"}) {
            auto* nav = form->findChild<TBiDiDBNavigator*>(QLatin1String(ad));
            ASSERT_TRUE(nav);
            EXPECT_TRUE(nav->isVisible()) << ad;
            EXPECT_GE(nav->height(), nav->sizeHint().height()) << ad;
            EXPECT_TRUE(nav->parentWidget()->rect().contains(nav->geometry())) << ad;
        }
    }
    EXPECT_TRUE(form->findChild<kurs::components::TDBMemo*>(QStringLiteral("DBMemoSecenekler"))->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Engines, OzelAlanAyarFTest, ::testing::Values(platform::db::testing::Engine::Embedded, platform::db::testing::Engine::Server));

} // namespace
