/*
 * Drives the focus filter with real key presses in shown windows and checks focus, colours and
 * which keys still reach the controls. The filter sits on the application and acts only in windows
 * carrying the property, so each setup installs it and then sets the property, or leaves it out to
 * test the opposite case. Focus moves are queued by the filter, so a test must process events
 * after Enter before it looks at the focus. One fixture lines up plain controls, the other puts a
 * grid with cell editors before an edit.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/forms/OdakFiltresi.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

using kurs::forms::kOdakRengiOzelligi;
using kurs::forms::odakFiltresiniKur;
using kurs::forms::veriGirisKontrolu;

namespace {

QColor arkaRenk(QWidget* w)
{
    // The filter paints both roles yellow; the choice matters when a control's own colour is
    // compared before and after, since a list-style combo is judged by its button colour.
    return w->palette().color(qobject_cast<QComboBox*>(w) && !static_cast<QComboBox*>(w)->isEditable()
                                  ? QPalette::Button
                                  : QPalette::Base);
}

// A window with one control of each data-entry kind and an edit after them.
struct OrnekPencere {
    explicit OrnekPencere(bool isteyen)
    {
        odakFiltresiniKur();
        if (isteyen)
            pencere.setProperty(kOdakRengiOzelligi, true);
        auto* l = new QVBoxLayout(&pencere);
        liste->addItems({QStringLiteral("Bekar"), QStringLiteral("Evli")});
        yazilan->setEditable(true);
        for (QWidget* w : kontroller())
            l->addWidget(w);
        // Taken before the window is shown: showing it can focus the first control, and the stored
        // colour would then already be yellow.
        for (QWidget* w : kontroller())
            eskiRenkler << arkaRenk(w);
        pencere.show();
        // Without an active window setFocus gives no control the application's focus, and the
        // filter would see no FocusIn.
        QApplication::setActiveWindow(&pencere);
    }
    // The order counts: the controls join the window in it, so it is also the Tab order in which
    // the tests expect Enter to move.
    QList<QWidget*> kontroller() const { return {edit, memo, tarih, liste, yazilan, son}; }

    // Must stay the first member: members are built in declaration order, and no widget may be
    // built before the application exists.
    QApplication& uygulama = platform::ui::testing::testApplication();
    QDialog pencere;
    // These start without a parent; adding them to the layout hands them to the window, which
    // deletes them.
    QLineEdit* edit = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QDateEdit* tarih = new QDateEdit;
    QComboBox* liste = new QComboBox;
    QComboBox* yazilan = new QComboBox;
    QLineEdit* son = new QLineEdit;
    QList<QColor> eskiRenkler; // before anything had the focus
};

// The key goes to whatever has the focus; w is only the fallback when nothing has it, so naming a
// control here does not focus it.
void enterBas(QWidget* w)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    // The filter posts the move to the next field as a queued call, which runs only here.
    QCoreApplication::processEvents();
}

} // namespace

TEST(OdakFiltresi, TheFocusedControlIsYellowWithBlackTextAndEnterMovesOn)
{
    OrnekPencere o(true);
    const QList<QWidget*> k = o.kontroller();
    const QList<QColor> eski = o.eskiRenkler;
    k[0]->setFocus();
    // Six controls give five steps, i from 0 to 4, because each is checked together with its
    // successor.
    for (int i = 0; i + 1 < k.size(); ++i) {
        SCOPED_TRACE(k[i]->metaObject()->className());
        QCoreApplication::processEvents();
        EXPECT_EQ(arkaRenk(k[i]), QColor(Qt::yellow));
        EXPECT_EQ(k[i]->palette().color(QPalette::Text), QColor(Qt::black));
        enterBas(k[i]);
        // The focus may lie on the inner edit of a date edit or combo box, so it is mapped to its
        // owner before comparing.
        EXPECT_EQ(veriGirisKontrolu(QApplication::focusWidget()), k[i + 1]);
        // Its own colours come back; the next control takes the yellow.
        EXPECT_EQ(arkaRenk(k[i]), eski[i]);
        EXPECT_EQ(arkaRenk(k[i + 1]), QColor(Qt::yellow));
    }
}

TEST(OdakFiltresi, EnterIsSwallowedByEditsAndMemos)
{
    OrnekPencere o(true);
    // The edit emits returnPressed only if the key reaches it, so a count of 0 shows that the
    // filter swallowed Enter.
    QSignalSpy enter(o.edit, &QLineEdit::returnPressed);
    o.edit->setFocus();
    enterBas(o.edit);
    EXPECT_EQ(enter.count(), 0);
    // The first Enter has already moved the focus to the memo, so this one lands there; an empty
    // text proves that no line break got in.
    enterBas(o.memo);
    EXPECT_EQ(o.memo->toPlainText(), QString());
}

// Enter walks the fields: it passes the buttons, which a second Enter would
// press, and stops at a check box, which is a field.
TEST(OdakFiltresi, EnterWalksPastTheButtonsToTheNextField)
{
    platform::ui::testing::testApplication();
    odakFiltresiniKur();
    QDialog pencere;
    pencere.setProperty(kOdakRengiOzelligi, true);
    auto* l = new QVBoxLayout(&pencere);
    auto* ilk = new QLineEdit;
    auto* dugme = new QPushButton(QStringLiteral("Tam Ekran"));
    auto* arac = new QToolButton;
    auto* kutu = new QCheckBox(QStringLiteral("Evli"));
    auto* son = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{ilk, dugme, arac, kutu, son})
        l->addWidget(w);
    // Keeps the tool button in the Tab chain, so that Enter has two buttons in a row to pass.
    arac->setFocusPolicy(Qt::StrongFocus);
    QSignalSpy basildi(dugme, &QPushButton::clicked);
    pencere.show();
    QApplication::setActiveWindow(&pencere);
    ilk->setFocus();
    enterBas(ilk);
    // Three steps were taken: to the push button, to the tool button, and to the check box, which
    // counts as a field and ends the walk.
    EXPECT_EQ(QApplication::focusWidget(), kutu);
    EXPECT_EQ(basildi.count(), 0);
    // Tab still stops at a button.
    ilk->setFocus();
    // The filter reacts to Return and Enter only, so a real Tab follows Qt's own chain.
    QTest::keyClick(ilk, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), dugme);
}

TEST(OdakFiltresi, OtherWindowsKeepTheirColoursAndEnter)
{
    // The filter is installed here as well; only the window property is missing, so this tests the
    // opt-in and not an absent filter.
    OrnekPencere o(false);
    const QColor eski = arkaRenk(o.edit);
    QSignalSpy enter(o.edit, &QLineEdit::returnPressed);
    o.edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(arkaRenk(o.edit), eski);
    enterBas(o.edit);
    // The same key that counts 0 in a window with the property reaches the edit here, and the
    // focus stays.
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), o.edit);
}

namespace {

// A card-like window with a grid over a memory table (its date column served
// by the grid's date editor) and an edit after the grid.
struct IzgaraliPencere {
    IzgaraliPencere()
    {
        odakFiltresiniKur();
        pencere.setProperty(kOdakRengiOzelligi, true);
        tablo.addField(QStringLiteral("ADI"), platform::db::FieldType::String, 30);
        tablo.addField(QStringLiteral("TARIH"), platform::db::FieldType::Date);
        tablo.addField(QStringLiteral("TUTAR"), platform::db::FieldType::Float);
        tablo.open();
        // The values follow the order of the addField calls: ADI, TARIH, TUTAR.
        tablo.appendRecord({QStringLiteral("Ali"), QDate(2026, 1, 5), 10.0});
        tablo.first();
        izgara->setDataSource(&kaynak);
        kurs::components::TVNRXDBGridColumns& s = izgara->Columns();
        s.BeginUpdate();
        s.Clear();
        s.Add(QStringLiteral("ADI"), QStringLiteral("Adı"), 120);
        s.Add(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 90);
        s.Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 80);
        s.EndUpdate();
        tarihEditoru->setDBGrid(izgara);
        izgara->setCont_DateEdit(tarihEditoru);
        auto* l = new QVBoxLayout(&pencere);
        l->addWidget(izgara);
        l->addWidget(son);
        pencere.resize(420, 260);
        pencere.show();
        QApplication::setActiveWindow(&pencere);
    }
    void sutunaGit(const QString& alan)
    {
        izgara->setFocus();
        // The index is looked up by field name, so reordering the columns does not break the
        // tests.
        izgara->setSelectedIndex(izgara->Columns().IndexOf(izgara->Columns().ColumnByField(alan)));
    }
    QString seciliAlan() const { return izgara->SelectedField()->fieldName(); }

    QApplication& uygulama = platform::ui::testing::testApplication();
    // Table and source are declared before the window, so they are destroyed after it and the grid
    // never outlives its data.
    platform::db::MemoryTable tablo;
    platform::db::DataSource kaynak{&tablo};
    QDialog pencere;
    kurs::components::TVNRXDBGrid* izgara = new kurs::components::TVNRXDBGrid(&pencere);
    kurs::components::TVnDGDateEdit* tarihEditoru = new kurs::components::TVnDGDateEdit(izgara);
    QLineEdit* son = new QLineEdit;
};

} // namespace

// Enter in a grid's cell editor ends the edit inside the grid instead of
// moving the focus out of it; the date editor goes on to the next column.
TEST(OdakFiltresi, EnterInAGridsCellEditorStaysInTheGrid)
{
    IzgaraliPencere o;
    o.sutunaGit(QStringLiteral("ADI"));
    QTest::keyClick(o.izgara, Qt::Key_F2);
    auto* hucre = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    // Stops the test before the null pointer would be used if F2 opened no line edit.
    ASSERT_NE(hucre, nullptr);
    ASSERT_TRUE(o.izgara->isAncestorOf(hucre));
    // With everything selected the typing replaces Ali; otherwise the new letters could be added
    // to it.
    hucre->selectAll();
    QTest::keyClicks(hucre, QStringLiteral("Veli"));
    QTest::keyClick(hucre, Qt::Key_Return);
    QCoreApplication::processEvents();
    // A filter that took this Enter would have moved the focus on from the cell editor; it must
    // return to the grid, with the new text in the table.
    EXPECT_EQ(QApplication::focusWidget(), o.izgara);
    EXPECT_EQ(o.tablo.fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("Veli"));

    o.sutunaGit(QStringLiteral("TARIH"));
    QTest::keyClick(o.izgara, Qt::Key_F2);
    ASSERT_TRUE(o.tarihEditoru->hasFocus());
    QTest::keyClick(o.tarihEditoru, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), o.izgara);
    // TARIH is column 1, so Enter must end on column 2, TUTAR.
    EXPECT_EQ(o.seciliAlan(), QStringLiteral("TUTAR"));
}
