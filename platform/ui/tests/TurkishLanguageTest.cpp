// Qt's own dialogs and calendars speak Turkish once the language is installed.
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/TurkishLanguage.h"
#include "platform/ui/testing/TestApplication.h"

namespace {

TEST(TurkishLanguage, StandardButtonsFileDialogAndCalendarSpeakTurkish)
{
    auto& app = platform::ui::testing::testApplication();
    ASSERT_TRUE(platform::ui::installTurkishLanguage(app));

    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("Kaydet"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("İptal"));

    // Qt's own file dialog, as used where the desktop offers none.
    QFileDialog files(nullptr, QString(), QDir::tempPath());
    files.setOption(QFileDialog::DontUseNativeDialog);
    QStringList labels;
    for (const QLabel* l : files.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Arama konumu:"))) << labels.join(u'|').toStdString();

    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2026, 1, 15));
    QStringList navigation;
    for (const QToolButton* b : calendar.findChildren<QToolButton*>())
        navigation << b->text();
    EXPECT_TRUE(navigation.contains(QStringLiteral("Ocak"))) << navigation.join(u'|').toStdString();
    EXPECT_EQ(calendar.locale().dayName(1, QLocale::ShortFormat), QStringLiteral("Pzt"));
}

} // namespace
