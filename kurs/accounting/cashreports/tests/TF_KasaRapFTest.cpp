/*
 * Drives the cash report form as a user would, against a scratch database holding five movements
 * dated today and yesterday. A test opens the form through ac(), changes its controls, filters,
 * and then reads the result from three places that have to agree: the listed dataset, the labels
 * on the form and the row of totals that the reports print. The data module is shared with the
 * form through the global D_Genel, so it has to exist before a form is built and outlive it. The
 * last test carries the same figures through to the texts of the printed page.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QCheckBox>
#include <QTest>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/cashreports/TF_KasaRapF.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/accounting/movements/TK_KasaF.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TestPersoneli.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/engine/DisplayList.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/VnRapor.h"
#include "kurs/mainform/reports/RaporVeriKumeleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::accounting::MuhasebeFormuVar;
using kurs::data::D_Genel;

namespace {

using platform::text::U;

// Gives a date as a quoted SQL literal, for pasting into the INSERT statements below.
QString tarih(const QDate& d)
{
    return QLatin1Char('\'') + kurs::data::SqlTarihMetni(d) + QLatin1Char('\'');
}

// Today's cash: an income of 1.250,50 and an expense of 300 in cash, a card
// payment; yesterday an income of 200 and an expense of 50.
class KasaRaporFormu : public ::testing::Test {
  protected:
    KasaRaporFormu() : scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        // The context is shared by the whole process, so it is reset before the user name and the
        // permission are set; what an earlier test left there must not reach this one.
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
        kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("TUMKULLANICIGORME")};
        // Points the installation at an empty temporary folder, so that the report designs one
        // test installs end up there and vanish with it.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        // Both days come from one reading of the clock, so they are exactly one day apart. The
        // rows have to be dated relative to today because the daily report opens on the current
        // day.
        const QDate bugun = QDate::currentDate(), dun = bugun.addDays(-1);
        const QString ekle = QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, KARTTIPI, BLCARIKODU, TUTARTURU, "
                                            "TUTAR, TARIH, ISLEMTURU, ACIKLAMA, KASA_ADI) VALUES (");
        platform::db::testing::runCommitted(
            scratch.params(),
            {ekle + QStringLiteral("1, 'KASA', -1, '0', 1250.50, ") + tarih(bugun) + U(", 'Nakit', 'Kira geliri', 'Merkez')"),
             ekle + QStringLiteral("2, 'KASA', -1, '1', 300, ") + tarih(bugun) + U(", 'Nakit', 'Fatura', 'Merkez')"),
             ekle + QStringLiteral("3, 'KASA', -1, '0', 90, ") + tarih(bugun) + U(", 'Kredi Kartı', 'Kart', 'Merkez')"),
             ekle + QStringLiteral("4, 'KASA', -1, '0', 200, ") + tarih(dun) + U(", 'Nakit', 'Dünkü', 'Merkez')"),
             ekle + QStringLiteral("5, 'KASA', -1, '1', 50, ") + tarih(dun) + U(", 'Nakit', 'Dünkü gider', 'Merkez')")});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        // The module gets a connection of its own to the scratch database, using the account that
        // created it and the Turkish code page.
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // A plain pointer for the form to find the module by; modul stays the owner.
        D_Genel = modul.get();
        modul->Varsayilan();
        platform::db::DataSet& ayar = modul->Ayar_Ds;
        ayar.edit();
        // The expected texts, such as 300,00, have two decimals, so the setting is written here
        // and then applied by HassasiyetAyarla, not left to whatever a new database holds.
        ayar.setFieldValue(QStringLiteral("HASSASIYET"), 2);
        ayar.post();
        modul->HassasiyetAyarla();
    }

    // Takes things down in the reverse order of their use: the form first, as it works on the
    // module's datasets, then the global pointer, and only then the module itself, so that D_Genel
    // never points at a destroyed one.
    void TearDown() override
    {
        form.reset();
        kurs::data::KasaRaporTuru = 0;
        D_Genel = nullptr;
        modul.reset();
        kurs::data::resetAppContext();
    }

    // Opens the form afresh. The kind of report is set before the form is built and the "filled"
    // box before it is shown, because both decide how it opens: 1 is the daily report on today's
    // movements, 2 starts with the carry-over box ticked.
    void ac(int tur, bool doluGelsin)
    {
        form.reset();
        kurs::data::KasaRaporTuru = tur;
        form = std::make_unique<kurs::accounting::TF_KasaRapF>();
        form->CheckBoxFiltre->setChecked(doluGelsin);
        form->show();
        QCoreApplication::processEvents();
    }

    // Walks the dataset that the form itself shows, so it moves the form's current row and leaves
    // it at the end. A test that needs a certain row has to locate it after this call. A dataset
    // that is not open gives an empty list.
    QList<qint64> listelenen() const
    {
        QList<qint64> l;
        platform::db::DataSet& ds = D_Genel->OdemeAra_Ds;
        if (!ds.isActive())
            return l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.fieldValue(QStringLiteral("BLODEMEKODU")).toLongLong();
        return l;
    }

    // Reads a total from the row the reports print, as formatted text and not as a number, so
    // decimals and separators are checked too.
    QString rx(const char* alan) const
    {
        return D_Genel->Rx_T.field(QLatin1String(alan))->displayText();
    }

    platform::db::testing::ScratchDatabase scratch;
    QTemporaryDir kok;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::accounting::TF_KasaRapF> form;
    platform::ui::ScriptedDialogPresenter presenter;
    // Must stand after presenter, which it refers to. While it lives, dialogs get scripted answers
    // and do not wait for a user.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

TEST_F(KasaRaporFormu, TheDailyReportOpensOnTodaysCashWithItsTotalsAndTheReportRow)
{
    EXPECT_TRUE(MuhasebeFormuVar(QStringLiteral("TF_KasaRapF")));
    ac(1, true);
    EXPECT_EQ(form->VNFormHeader1->objectName(), QStringLiteral("VNFormHeader1"));
    EXPECT_EQ(listelenen(), (QList<qint64>{1, 2})); // the card payment is not cash
    // The number of records is not shown by itself; it appears once this button is clicked.
    QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("2")) << "\"?\" on the list opened filled";
    EXPECT_FALSE(form->PanelUst->isVisible());
    // LabelAlacak holds the income and LabelBorc the expense, so the balance is 1250.50 - 300 =
    // 950.50 with the sign "+".
    EXPECT_EQ(form->LabelAlacak->text(), QStringLiteral("1.250,50"));
    EXPECT_EQ(form->LabelBorc->text(), QStringLiteral("300,00"));
    EXPECT_EQ(form->LabelBakiye->text(), QStringLiteral("950,50"));
    EXPECT_EQ(form->LabelBakiyeTuru->text(), QStringLiteral("+"));
    EXPECT_EQ(rx("ALTTOPLAMALACAK"), QStringLiteral("1.250,50"));
    EXPECT_EQ(rx("ALTTOPLAMBORC"), QStringLiteral("300,00"));
    EXPECT_EQ(rx("ALTTOPLAMBAKIYE"), QStringLiteral("950,50"));
    EXPECT_EQ(rx("ALTTOPLAMBTR"), QStringLiteral("+"));
    // Nothing is carried over here, and the report row has to say so with a formatted zero.
    EXPECT_EQ(rx("USTTOPLAMALACAK"), QStringLiteral("0,00"));

    // A day without cash movements: nothing, 0 and "SIFIR".
    kurs::lists::tarihYaz(form->DateEditTARIH1, QDate::currentDate().addDays(5));
    // Both ends move to the same later day, which leaves a range without any movement.
    kurs::lists::tarihYaz(form->DateEditTARIH2, QDate::currentDate().addDays(5));
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    EXPECT_TRUE(listelenen().isEmpty());
    EXPECT_TRUE(form->StatusKayitSayisi->text().isEmpty()) << "the count of the former listing is dropped";
    EXPECT_EQ(form->LabelBakiye->text(), QStringLiteral("0,00"));
    EXPECT_EQ(form->LabelBakiyeTuru->text(), QStringLiteral("SIFIR"));
    EXPECT_EQ(rx("ALTTOPLAMBTR"), QStringLiteral("SIFIR"));
}

TEST_F(KasaRaporFormu, TheCarryOverIsAddedOnlyWithAStartDateAndItsBox)
{
    ac(2, false);
    EXPECT_TRUE(form->CheckBoxDevir->isChecked());
    const QDate bugun = QDate::currentDate();
    // The first and the third case end in the same totals by different ways: 1250.50 + 200 and 300
    // + 50, once because yesterday is carried over and once because it is listed. Only the panel
    // and the carried-over fields tell them apart.
    const struct {
        bool baslangic, kutu;
        bool panel;
        const char *gelir, *gider, *bakiye, *isaret;
    } durumlar[] = {
        // From today with the box: yesterday's 200 and 50 carried over.
        {true, true, true, "1.450,50", "350,00", "1.100,50", "+"},
        {true, false, false, "1.250,50", "300,00", "950,50", "+"},
        // No start date: everything is listed, nothing carried over.
        {false, true, false, "1.450,50", "350,00", "1.100,50", "+"},
    };
    // The cases run on one open form, so each also checks that nothing of the case before it
    // remains.
    for (const auto& d : durumlar) {
        // An invalid QDate stands for an empty date field.
        kurs::lists::tarihYaz(form->DateEditTARIH1, d.baslangic ? bugun : QDate());
        form->CheckBoxDevir->setChecked(d.kutu);
        form->Filtrele();
        // The upper panel needs both the start date and the ticked box; either one alone leaves it
        // hidden.
        EXPECT_EQ(form->PanelUst->isVisible(), d.panel) << d.gelir;
        EXPECT_EQ(form->LabelAlacak->text(), QLatin1String(d.gelir));
        EXPECT_EQ(form->LabelBorc->text(), QLatin1String(d.gider));
        EXPECT_EQ(form->LabelBakiye->text(), QLatin1String(d.bakiye));
        EXPECT_EQ(form->LabelBakiyeTuru->text(), QLatin1String(d.isaret));
        EXPECT_EQ(rx("ALTTOPLAMALACAK"), QLatin1String(d.gelir));
        if (d.panel) {
            EXPECT_EQ(form->Label31->text(),
                      bugun.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" tarihinden önceci toplam"));
            EXPECT_EQ(form->LabelUstAlacak->text(), QStringLiteral("200,00"));
            EXPECT_EQ(form->LabelUstBorc->text(), QStringLiteral("50,00"));
            EXPECT_EQ(form->LabelUstBakiye->text(), QStringLiteral("150,00"));
            EXPECT_EQ(form->LabelUstBTR->text(), QStringLiteral("+"));
            EXPECT_EQ(rx("USTTOPLAMALACAK"), QStringLiteral("200,00"));
            EXPECT_EQ(rx("USTTOPLAMBTR"), QStringLiteral("+"));
        } else {
            // After the first case this field held 200,00. It must go back to zero, or a report
            // printed now would show a carry-over that the totals do not contain.
            EXPECT_EQ(rx("USTTOPLAMALACAK"), QStringLiteral("0,00"));
        }
    }
}

// The list of staff and the combo can both name a creator. When the list is used for that, the
// combo is emptied, so the two do not restrict the same column at once.
TEST_F(KasaRaporFormu, PersonnelPickedForACreatorClearsTheCreatorCombo)
{
    ac(2, false);
    ASSERT_GT(form->ComboKAYDEDEN->count(), 0);
    form->ComboKAYDEDEN->setCurrentIndex(0);
    form->ListPERSONEL->clearSelection();
    // The list ends with two fixed entries, "Yetkili" and then "Tümü", so the last but one is
    // picked from the end, whatever number of staff stands before them.
    form->ListPERSONEL->item(form->ListPERSONEL->count() - 2)->setSelected(true); // "Yetkili"
    form->RadioPERSONEL->setItemIndex(int(kurs::accounting::PersonelAlani::Kaydeden));
    form->Filtrele();
    EXPECT_EQ(form->ComboKAYDEDEN->currentIndex(), -1);
}

// A staff user's own account may not read PERSONEL: the report still opens,
// lists his cash and offers the staff by their user names.
TEST_F(KasaRaporFormu, AStaffUserOpensTheReportWithTheStaffNamesOnHisOwnAccount)
{
    // A second member of staff, so the list has to offer somebody other than the user who is
    // logged in.
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) "
                                          "VALUES (1, 'ALI', 'VELI', 'ALI')")});
    const kurs::data::testing::TestPersoneli personel(scratch.params(), U("AYŞE"), QStringLiteral("KAYA"));
    // Replaces the module made in SetUp with one opened for the staff user. This has to happen
    // before ac(), as no form may still be working on the module that is destroyed here.
    modul = personel.modulAc();
    modul->Varsayilan();

    ac(1, true);
    QStringList adlar;
    for (int i = 0; i < form->ListPERSONEL->count(); ++i)
        adlar << form->ListPERSONEL->item(i)->text();
    // Staff appear by user name and not by first and last name, followed by the two fixed entries.
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("ALI"), personel.kullaniciAdi(), QStringLiteral("Yetkili"),
                                  QString::fromUtf8("Tümü")}));
    EXPECT_EQ(listelenen(), (QList<qint64>{1, 2}));
}

TEST_F(KasaRaporFormu, OpeningAMovementOnAnEmptyListTellsSo)
{
    ac(1, false);
    form->KartiAc();
    EXPECT_EQ(presenter.last().text, U("Listelenmiş kayıt bulunamadı..."));
    // The message has to be all that happens: no entry form may open without a movement to show.
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Modal), 0);
}

TEST_F(KasaRaporFormu, ACashRowOpensTheCashEntryFormAsACashMovementAndTheListStaysOnIt)
{
    ac(1, true);
    // KartiAc opens the current row of the list, so the row is chosen by moving the dataset.
    D_Genel->OdemeAra_Ds.locate(QStringLiteral("BLODEMEKODU"), 2);
    // The checks in the answer below run only if a dialog really appears. This flag makes the test
    // fail when none does.
    bool acildi = false;
    // The answer is given in advance because KartiAc does not return until the dialog is closed.
    // The flag KasaHareketiAciliyor is looked at from inside, as it is set only while the movement
    // is open.
    presenter.answerModal([&](QDialog& d) {
        acildi = dynamic_cast<kurs::accounting::TK_KasaF*>(&d) != nullptr;
        EXPECT_TRUE(D_Genel->KasaHareketiAciliyor);
        EXPECT_EQ(D_Genel->Odeme_Ds.fieldValue(QStringLiteral("BLODEMEKODU")).toLongLong(), 2);
        return platform::ui::mrCancel;
    });
    form->KartiAc();
    EXPECT_TRUE(acildi);
    EXPECT_FALSE(D_Genel->KasaHareketiAciliyor);
    // The form is closed by cancelling, and the list must still stand on movement 2 and not on its
    // first row.
    EXPECT_EQ(D_Genel->OdemeAra_Ds.fieldValue(QStringLiteral("BLODEMEKODU")).toLongLong(), 2);
}

// A printer that keeps the texts of every page.
class KaydedenYazici : public kurs::reports::output::PrintSink {
  public:
    QStringList metinler;
    kurs::reports::output::PrintResult print(const kurs::reports::output::PrintJob& is) override
    {
        // The texts of all pages go into one list. They are trimmed because the test looks for
        // whole entries, and padding from the layout would prevent a match.
        for (const kurs::reports::engine::DisplayPage& sayfa : *is.pages)
            for (const kurs::reports::engine::DisplayItem* m : sayfa.texts())
                metinler << m->text.trimmed();
        return {true, {}};
    }
    // Refuses raw jobs, so a report sent that way would leave no texts and could not pass for a
    // printed page.
    kurs::reports::output::PrintResult printRaw(const kurs::reports::output::RawPrintJob&) override
    {
        return {false, {}};
    }
};

TEST_F(KasaRaporFormu, ANewInstallationPrintsTheDailyReportWithItsRowsAndTotals)
{
    // Writes the standard designs into the temporary installation; without them there would be no
    // A_KasaGun.arp to print, so the test stops here if this fails.
    ASSERT_TRUE(kurs::reports::defaults::varsayilanDizaynlariKur(kurs::data::kurulumKoku()));
    QObject ana;
    platform::ui::OpenFormRegistry::addMainForm(&ana);
    // The registry keeps a pointer to a local object, so the entry has to be removed however the
    // test ends, also when an ASSERT leaves early.
    const auto kaldir = qScopeGuard([&ana] { platform::ui::OpenFormRegistry::remove(&ana); });
    kurs::reports::TVnRapor* servis = kurs::reports::newReportService(&ana);
    // The main form's answers for the report's keys.
    servis->OnGetDataSet = [](QObject*, const QString& anahtar, platform::db::AbstractDataSet*& ds) {
        // The design asks for its data by key, and this hands it the datasets the program itself
        // would. The printed page thus depends on what the open form has listed and totalled.
        ds = kurs::mainform::raporVeriKumesi(kurs::mainform::programinVeriKaynaklari(), anahtar, ds);
    };
    kurs::reports::FakePrinterCatalogue yazicilar;
    yazicilar.names = {QStringLiteral("Lazer")};
    // Chooses the one invented printer as the current one, so the test does not depend on the
    // printers of the machine.
    yazicilar.current = 0;
    auto* onceki = kurs::reports::setPrinterCatalogue(&yazicilar);
    // Declared after yazicilar, so the former catalogue is back in place before the local one is
    // destroyed.
    const auto geriVer = qScopeGuard([onceki] { kurs::reports::setPrinterCatalogue(onceki); });
    ac(1, true);
    KaydedenYazici yazici;
    {
        // Print output goes to the recording printer only within this block.
        kurs::reports::testing::ScopedPrintSink kapsam{yazici};
        servis->PrintReport(kurs::data::DizaynDizini() + QStringLiteral("A_KasaGun.arp"));
    }
    // contains() on a string list compares whole entries, so "+" has to be a printed text of its
    // own and is not found inside a longer one.
    for (const char* metin : {"Günlük Kasa Raporu", "Kira geliri", "Fatura", "Toplam Gelir :", "1.250,50",
                              "Toplam Gider :", "300,00", "950,50", "+"})
        EXPECT_TRUE(yazici.metinler.contains(U(metin))) << metin;
    // The card payment and yesterday's income are left out of the list on the form, so their
    // descriptions may not turn up on paper either.
    EXPECT_FALSE(yazici.metinler.contains(QStringLiteral("Kart")));
    EXPECT_FALSE(yazici.metinler.contains(U("Dünkü")));

    // With yesterday carried over, the page shows what it added: 200 in,
    // 50 out, 150 over, and the totals that hold it.
    QTest::mouseClick(form->CheckBoxDevir, Qt::LeftButton, {}, QPoint(8, form->CheckBoxDevir->height() / 2));
    // Only a click on the box and its label counts, hence the position near the left edge. The
    // test stops if the click missed, as the figures below would then fail for a misleading
    // reason.
    ASSERT_TRUE(form->CheckBoxDevir->isChecked());
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    // A new recorder, so that texts of the first print cannot satisfy the checks on the second.
    KaydedenYazici devirli;
    {
        kurs::reports::testing::ScopedPrintSink kapsam{devirli};
        servis->PrintReport(kurs::data::DizaynDizini() + QStringLiteral("A_KasaGun.arp"));
    }
    // Carried over are 200 - 50 = 150. With today's 1250.50 and 300 that makes 1450.50 - 350 =
    // 1100.50.
    for (const char* metin : {"Devreden Gelir :", "200,00", "Devreden Gider :", "50,00", "Devreden Bakiye :",
                              "150,00", "1.450,50", "350,00", "1.100,50"})
        EXPECT_TRUE(devirli.metinler.contains(U(metin))) << metin << " " << devirli.metinler.join(u'|').toStdString();
}

} // namespace
