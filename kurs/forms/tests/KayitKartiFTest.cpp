#include <gtest/gtest.h>

#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "kurs/forms/OdakFiltresi.h"
#include "platform/ui/testing/TestApplication.h"

using namespace kurs::forms;

namespace {

QColor arkaRenk(QWidget* w)
{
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
        for (QWidget* w : kontroller())
            eskiRenkler << arkaRenk(w);
        pencere.show();
        QApplication::setActiveWindow(&pencere);
    }
    QList<QWidget*> kontroller() const { return {edit, memo, tarih, liste, yazilan, son}; }

    QApplication& uygulama = platform::ui::testing::testApplication();
    QDialog pencere;
    QLineEdit* edit = new QLineEdit;
    QPlainTextEdit* memo = new QPlainTextEdit;
    QDateEdit* tarih = new QDateEdit;
    QComboBox* liste = new QComboBox;
    QComboBox* yazilan = new QComboBox;
    QLineEdit* son = new QLineEdit;
    QList<QColor> eskiRenkler; // before anything had the focus
};

void enterBas(QWidget* w)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_Return);
    QCoreApplication::processEvents();
}

} // namespace

TEST(OdakFiltresi, TheFocusedControlIsYellowWithBlackTextAndEnterMovesOn)
{
    OrnekPencere o(true);
    const QList<QWidget*> k = o.kontroller();
    const QList<QColor> eski = o.eskiRenkler;
    k[0]->setFocus();
    for (int i = 0; i + 1 < k.size(); ++i) {
        SCOPED_TRACE(k[i]->metaObject()->className());
        QCoreApplication::processEvents();
        EXPECT_EQ(arkaRenk(k[i]), QColor(Qt::yellow));
        EXPECT_EQ(k[i]->palette().color(QPalette::Text), QColor(Qt::black));
        enterBas(k[i]);
        EXPECT_EQ(veriGirisKontrolu(QApplication::focusWidget()), k[i + 1]);
        // Its own colours come back; the next control takes the yellow.
        EXPECT_EQ(arkaRenk(k[i]), eski[i]);
        EXPECT_EQ(arkaRenk(k[i + 1]), QColor(Qt::yellow));
    }
}

TEST(OdakFiltresi, EnterIsSwallowedByEditsAndMemos)
{
    OrnekPencere o(true);
    QSignalSpy enter(o.edit, &QLineEdit::returnPressed);
    o.edit->setFocus();
    enterBas(o.edit);
    EXPECT_EQ(enter.count(), 0);
    enterBas(o.memo);
    EXPECT_EQ(o.memo->toPlainText(), QString());
}

TEST(OdakFiltresi, OtherWindowsKeepTheirColoursAndEnter)
{
    OrnekPencere o(false);
    const QColor eski = arkaRenk(o.edit);
    QSignalSpy enter(o.edit, &QLineEdit::returnPressed);
    o.edit->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(arkaRenk(o.edit), eski);
    enterBas(o.edit);
    EXPECT_EQ(enter.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), o.edit);
}
