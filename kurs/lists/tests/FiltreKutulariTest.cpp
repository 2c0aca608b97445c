// The list forms' date boxes take a date typed from the keyboard.
#include <gtest/gtest.h>
#include <QApplication>
#include <QDateEdit>
#include <QTest>

#include "kurs/lists/FiltreKutulari.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"

namespace {

TEST(FiltreKutulari, DateBoxTakesATypedDateAndStaysEmptyUntilThen)
{
    platform::ui::testing::testApplication();
    // The same date is typed without and with its dots. The day comes first: 01 02 2010 must be
    // read as 1 February, so the ISO text is 2010-02-01 and not 2010-01-02.
    for (const char* keys : {"01022010", "01.02.2010"}) {
        SCOPED_TRACE(keys);
        QWidget form;
        QDateEdit* box = kurs::lists::tarihKutusu(&form, QStringLiteral("DateKAYIT1"));
        box->setGeometry(0, 0, 140, 26);
        form.show();
        // The box can take the keyboard focus only in an active window.
        QApplication::setActiveWindow(&form);
        EXPECT_FALSE(kurs::lists::tarihDegeri(box).isValid());
        box->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(box, QString::fromLatin1(keys));
        // Typing alone must not change the value; the Return key below commits it.
        EXPECT_FALSE(kurs::lists::tarihDegeri(box).isValid()) << "read when the box is left";
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(kurs::lists::tarihDegeri(box).toString(Qt::ISODate), QStringLiteral("2010-02-01"));
        // Writing an invalid date must bring the box back to its empty state after it has held a
        // real one.
        kurs::lists::tarihYaz(box, QDate());
        EXPECT_FALSE(kurs::lists::tarihDegeri(box).isValid());
    }
}

} // namespace
