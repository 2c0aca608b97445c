/*
 * Checks that moving to the first control or to a column turns the card's own page control and
 * leaves an unrelated tab control alone. Both tests build a card whose inner tabs stand on their
 * second page, navigate on the form, and then read both current indexes. A column's edit is found
 * by its DataField property.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTabWidget>
#include <QWidget>

#include "kurs/ui/controls/KayitFormuKontrolleri.h"
#include "platform/ui/testing/TestApplication.h"

namespace {

using kurs::ui::alanKontrolu;

// A card with a detail's tab control before its own page control, and the
// surname's edit on the card's second page.
struct Kart {
    Kart()
    {
        ic->addTab(new QWidget, QStringLiteral("1"));
        ic->addTab(new QWidget, QStringLiteral("2"));
        // Standing on page 1 rather than the default 0, this control shows at once if the wrong
        // one is reset.
        ic->setCurrentIndex(1);
        sayfalar->setObjectName(QStringLiteral("PageControl1"));
        sayfalar->addTab(new QWidget, QStringLiteral("Kimlik"));
        sayfalar->addTab(new QWidget, QStringLiteral("Adres"));
        adi = new QLineEdit(sayfalar->widget(0));
        soyadi = new QLineEdit(sayfalar->widget(1));
        adi->setProperty("DataField", QStringLiteral("ADI"));
        soyadi->setProperty("DataField", QStringLiteral("SOYADI"));
        form.show();
    }
    // Declared first because the tab controls below take it as parent; it deletes them when the
    // card goes.
    QWidget form;
    QTabWidget* ic = new QTabWidget(&form);
    QTabWidget* sayfalar = new QTabWidget(&form);
    QLineEdit* adi = nullptr;
    QLineEdit* soyadi = nullptr;
};

TEST(KayitFormuKontrolleri, TheCardsPageControlComesForwardNotADetailsTabs)
{
    platform::ui::testing::testApplication();
    Kart kart;
    kart.sayfalar->setCurrentIndex(1);
    kurs::ui::ilkKontroluOdakla(&kart.form);
    EXPECT_EQ(kart.sayfalar->currentIndex(), 0);
    EXPECT_EQ(kart.ic->currentIndex(), 1);
    // The lookup ignores case: soyadi finds the edit tagged SOYADI.
    EXPECT_EQ(alanKontrolu(&kart.form, QStringLiteral("soyadi")), kart.soyadi);
    EXPECT_EQ(alanKontrolu(&kart.form, QStringLiteral("TEL")), nullptr);
}

TEST(KayitFormuKontrolleri, AColumnsPageComesForward)
{
    platform::ui::testing::testApplication();
    Kart kart;
    kurs::ui::alanaGit(&kart.form, QStringLiteral("SOYADI"));
    EXPECT_EQ(kart.sayfalar->currentIndex(), 1);
    kurs::ui::alanaGit(&kart.form, QStringLiteral("TEL")); // no control: the first page only
    EXPECT_EQ(kart.sayfalar->currentIndex(), 0);
    EXPECT_EQ(kart.ic->currentIndex(), 1);
}

} // namespace
