/*
 * Runs the movement report, its form and the instalment reminder against a seeded scratch database
 * and checks which rows and sums come back. The fixture writes the rows, opens a data module and
 * publishes it through the global D_Genel before a report or form is created. Expected rows are
 * either picked from kHareketler by a C++ predicate or written out as sets of BLODEMEKODU values.
 * Modal forms go to a scripted presenter whose handler plays the user. Two tests replace the
 * fixture's module with one opened on a staff user's own account.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QHash>
#include <QLabel>
#include <QTest>

#include <functional>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QListWidget>
#include <QSet>
#include <QTemporaryDir>

#include "kurs/accounting/movementreport/HareketRaporu.h"
#include "kurs/accounting/movementreport/TF_CariHarRapF.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/accounting/movementreport/TaksitHatirlatma.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "platform/files/InstallRoot.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TestPersoneli.h"
#include "kurs/lists/FiltreKutulari.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::accounting::movementreport::BakiyeSecimi;
using kurs::accounting::movementreport::HareketRaporuFiltresi;
using kurs::accounting::movementreport::TF_CariHarRapF;
using kurs::accounting::movementreport::THareketRaporu;
using kurs::accounting::movementreport::TaksitHatirlat;
using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::text::sqlQuoted;
using platform::ui::ScriptedDialogPresenter;

namespace {

// One seeded movement. Owners: students 7 (term 42), 8 (registration
// deleted), 9 (work finished); account 7 shares student 7's key; the cash box.
struct Hareket {
    int kod;
    int sahip;
    const char* tip;
    const char* taraf; // "1" debit, "0" credit
    double tutar;
    QDate tarih;
    QDate vade; // null: none
    const char* odedi;
};

// Due dates are seeded relative to today because the reminder counts from today. Transaction dates
// hang on the fixed day below, so the totals do not depend on when the tests run.
const QDate kBugun = QDate::currentDate();
const QDate kGun(2024, 3, 10);

// Balances that decide who is in debt: student 7 has debits of 1000 + 150.25 + 150.25 + 99.99 =
// 1400.49 against a credit of 200.10 and owes 1200.39; account 7 has 70.30 against 5000 and is
// 4929.70 in credit. Row 5 is the only paid one. The cash box rows carry key -1 and no due date.
const Hareket kHareketler[] = {
    {1, 7, "KURSIYER", "1", 1000, kGun.addDays(-40), kBugun.addDays(-5), "0"},
    {2, 7, "KURSIYER", "0", 200.10, kGun.addDays(-40), kBugun, "0"},
    {3, 7, "KURSIYER", "1", 150.25, kGun, kBugun.addDays(3), "0"},
    {4, 7, "KURSIYER", "1", 150.25, kGun.addDays(5), kBugun.addDays(10), "0"},
    {5, 7, "KURSIYER", "1", 99.99, kGun.addDays(6), kBugun.addDays(2), "1"},
    {6, 7, "CARI", "0", 5000, kGun.addDays(-2), kBugun.addDays(-1), "0"},
    {7, 7, "CARI", "1", 70.30, kGun.addDays(1), kBugun.addDays(1), "0"},
    {8, 8, "KURSIYER", "1", 300, kGun.addDays(2), kBugun.addDays(1), "0"},
    {9, 9, "KURSIYER", "1", 400.40, kGun.addDays(-100), kBugun.addDays(4), "0"},
    {10, -1, "KASA", "0", 55.55, kGun.addDays(3), QDate(), "0"},
    {11, -1, "KASA", "1", 12.12, kGun.addDays(-3), QDate(), "0"},
};

// Builds the INSERT for one seeded row. A null date becomes NULL without quotes, and the amount is
// written with two decimals and a point, so 200.10 goes in as 200.10 whatever the locale.
QString insert(const Hareket& h)
{
    auto tarih = [](const QDate& d) {
        return d.isValid() ? sqlQuoted(kurs::data::SqlTarihMetni(d)) : QStringLiteral("NULL");
    };
    return QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, TARIH, VADE, "
                          "ODEDI, ISLEMTURU) VALUES (%1, %2, '%3', '%4', %5, %6, %7, '%8', 'Nakit')")
        .arg(h.kod)
        .arg(h.sahip)
        .arg(QLatin1String(h.tip), QLatin1String(h.taraf))
        .arg(h.tutar, 0, 'f', 2)
        .arg(tarih(h.tarih), tarih(h.vade), QLatin1String(h.odedi));
}

// Rounds to two decimals, so 1234.5678 becomes 123456.78, then 123457, then 1234.57. Sums of
// doubles pick up tiny binary errors, and the expected values must be rounded before they are
// compared with the report's.
double yuvarla(double d)
{
    return std::round(d * 100) / 100;
}

// Each test gets its own fixture object, with a newly created database, login context and data
// module, so rows a test adds or updates do not reach the next one.
class HareketRaporuTest : public ::testing::Test {
  protected:
    HareketRaporuTest() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        // The right to see every user's rows. The seeded rows name no recorder or editor, so a
        // condition on the user's own name would have nothing to match.
        kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("TUMKULLANICIGORME")};
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        QStringList komutlar{
            QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, DONEMI) VALUES (7, "
                           "'A', '0', '0', 42)"),
            QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, DONEMI) VALUES (8, "
                           "'B', '1', '0', 42)"),
            QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI, DONEMI) VALUES (9, "
                           "'C', '0', '1', 43)")};
        for (const Hareket& h : kHareketler)
            komutlar << insert(h);
        // The rows must be committed: the module below works on its own connection and would not
        // see another connection's open transaction.
        platform::db::testing::runCommitted(scratch.params(), komutlar);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
        platform::db::DataSet& ayar = modul->Ayar_Ds;
        // The amounts are checked with two decimals, so the settings row is set to 2 and posted
        // first; HassasiyetAyarla comes after the post to work from the new value.
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("HASSASIYET"), 2);
        ayar.post();
        modul->HassasiyetAyarla();
    }

    void TearDown() override
    {
        // The installed function captures a local variable of its test by reference, so it must
        // not outlive that test.
        kurs::accounting::movementreport::hareketRaporuHizmetleri().topluSms = nullptr;
        kurs::data::HareketRaporTuru = 0;
        // The global pointer is cleared before the module is destroyed; the other way round it
        // would point at a dead object for a moment.
        D_Genel = nullptr;
        modul.reset();
        kurs::data::resetAppContext();
    }

    // Collects the listed movement keys and leaves the data set at its end. A set has no order, so
    // comparisons made with it check which rows are listed, not how they are sorted.
    static QSet<int> kodlar(platform::db::DataSet& ds)
    {
        QSet<int> s;
        for (ds.first(); !ds.eof(); ds.next())
            s << ds.field(QStringLiteral("BLODEMEKODU"))->asInteger();
        return s;
    }

    // Members are destroyed from the last to the first: the presenter's scope ends before the
    // presenter it refers to, and the module goes before the database it is connected to.
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

// The rows listed, the list total, the carried-over total and their sum, for
// several filters and sorts, against the seeded rows picked by the
// report's rules.
TEST_F(HareketRaporuTest, TotalsAreSumsOfTheRowsTheFiltersSelect)
{
    using Secici = std::function<bool(const Hareket&)>;
    // kur sets the filter, secer states the same rule as a predicate over the seeded rows. The
    // dates are left out of secer because the list and the carried-over total apply them
    // differently.
    const struct {
        const char* ad;
        std::function<void(HareketRaporuFiltresi&)> kur;
        Secici secer; // every filter but the transaction dates
    } cases[] = {
        {"everything, by amount reversed",
         [](HareketRaporuFiltresi& f) {
             // Sorting must change neither the rows nor the sums, so this case expects the same as
             // no filter.
             f.siralama = 6;
             f.tersSiralama = true;
         },
         [](const Hareket&) { return true; }},
        {"students' debits by due date",
         [](HareketRaporuFiltresi& f) {
             f.grup = kurs::accounting::movementreport::OdemeGrubu::Ogrenci;
             f.bakiye = BakiyeSecimi::Borc;
             f.siralama = 5;
         },
         [](const Hareket& h) { return QLatin1String(h.tip) == "KURSIYER" && QLatin1String(h.taraf) == "1"; }},
        {"without deleted or finished students",
         [](HareketRaporuFiltresi& f) {
             // Student 8 is deleted and 9 finished, which leaves student 7.
             f.kaydiSilinenlerHaric = true;
             f.bitenlerHaric = true;
         },
         // a row without a student drops out too
         [](const Hareket& h) { return QLatin1String(h.tip) == "KURSIYER" && h.sahip == 7; }},
        {"owner key 7 to 8, the cash box out",
         [](HareketRaporuFiltresi& f) {
             // The range looks at the key alone, so account 7 is inside along with student 7,
             // while the cash box with key -1 is below it.
             f.cariKodu1 = QStringLiteral("7");
             f.cariKodu2 = QStringLiteral("8");
         },
         [](const Hareket& h) { return h.sahip == 7 || h.sahip == 8; }},
    };
    for (const auto& c : cases) {
        for (const bool baslangicli : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 start=%2").arg(QLatin1String(c.ad)).arg(baslangicli).toStdString());
            HareketRaporuFiltresi f;
            c.kur(f);
            if (baslangicli)
                f.tarih1 = kGun;
            // Both ends count. With a start the window is 10 to 15 March 2024: row 4 on the 15th
            // is listed, row 5 on the 16th is not.
            f.tarih2 = kGun.addDays(5);
            THareketRaporu rapor;
            rapor.calistir(f, true);

            QSet<int> liste;
            kurs::accounting::movementreport::Toplam alt, ust;
            // Works out the expected rows and both totals in one pass. A row can add to the list,
            // to the carried-over total, to neither, or, without a start date, to both.
            for (const Hareket& h : kHareketler) {
                if (!c.secer(h))
                    continue;
                const bool borc = QLatin1String(h.taraf) == "1";
                if ((!f.tarih1.isValid() || h.tarih >= f.tarih1) && h.tarih <= f.tarih2) {
                    liste << h.kod;
                    (borc ? alt.borc : alt.alacak) += h.tutar;
                }
                // Without a start the carried-over total covers all dates, even those after the
                // end: row 5 on 16 March is counted here although the list leaves it out.
                if (!f.tarih1.isValid() || h.tarih < f.tarih1)
                    (borc ? ust.borc : ust.alacak) += h.tutar;
            }
            EXPECT_EQ(kodlar(*rapor.QArama), liste);
            EXPECT_DOUBLE_EQ(rapor.listeToplami().borc, yuvarla(alt.borc));
            EXPECT_DOUBLE_EQ(rapor.listeToplami().alacak, yuvarla(alt.alacak));
            EXPECT_DOUBLE_EQ(rapor.devirToplami().borc, yuvarla(ust.borc));
            EXPECT_DOUBLE_EQ(rapor.devirToplami().alacak, yuvarla(ust.alacak));

            platform::db::MemoryTable& t = *rapor.MToplam;
            // With a start the table holds the list total, the carried-over total and their sum,
            // the sum last. Without one there is a single row, and the carried-over amounts must
            // not be added to it.
            ASSERT_EQ(t.recordCount(), baslangicli ? 3 : 1);
            t.last();
            // For the unfiltered case with a start: debit 670.80 in the list plus 1412.52 from
            // before gives 2083.32, credit 55.55 plus 5200.10 gives 5255.65. The balance is
            // 3172.33 on the credit side.
            const double borc = yuvarla(alt.borc + (baslangicli ? ust.borc : 0));
            const double alacak = yuvarla(alt.alacak + (baslangicli ? ust.alacak : 0));
            EXPECT_DOUBLE_EQ(t.field(QStringLiteral("BORC"))->asFloat(), borc);
            EXPECT_DOUBLE_EQ(t.field(QStringLiteral("ALACAK"))->asFloat(), alacak);
            // The balance is stored without a sign; BTR tells which side it is on.
            EXPECT_DOUBLE_EQ(t.field(QStringLiteral("BAKIYE"))->asFloat(), yuvarla(std::abs(borc - alacak)));
            EXPECT_EQ(t.field(QStringLiteral("BTR"))->asString(),
                      borc > alacak ? QString::fromUtf8("Borç") : borc < alacak ? QStringLiteral("Alacak")
                                                                                 : QString::fromUtf8("Sıfır"));
            platform::db::MemoryTable& rx = modul->Rx_T;
            // The module lives through all eight runs of this test, so a count of 1 also shows
            // that a run replaces the print totals of the one before.
            ASSERT_EQ(rx.recordCount(), 1);
            EXPECT_DOUBLE_EQ(rx.field(QStringLiteral("ALTTOPLAMBORC"))->asFloat(), yuvarla(alt.borc));
            EXPECT_DOUBLE_EQ(rx.field(QStringLiteral("USTTOPLAMALACAK"))->asFloat(), yuvarla(ust.alacak));
        }
    }
}

// Account 7 holds a large credit; student 7 owes. The student's open rows are
// unpaid debts of an indebted owner, the account's are not; and the term of
// student 7 never reaches the account's rows.
TEST_F(HareketRaporuTest, AccountAndStudentWithTheSameKeyNeverMix)
{
    HareketRaporuFiltresi f;
    f.odenmeyenBorclar = true;
    f.bakiye = BakiyeSecimi::Borc;
    THareketRaporu rapor;
    rapor.calistir(f, true);
    // The balance condition selects owners, not sides, so credit row 2 is listed for student 7,
    // who owes 1200.39. Row 5 is out because it is paid, and the cash box rows because they have
    // no due date.
    EXPECT_EQ(kodlar(*rapor.QArama), (QSet<int>{1, 2, 3, 4, 8, 9}));

    // The same data from the credit side: only account 7 has more credit than debit, and its debit
    // row 7 is listed with it.
    f.bakiye = BakiyeSecimi::Alacak;
    rapor.calistir(f, true);
    EXPECT_EQ(kodlar(*rapor.QArama), (QSet<int>{6, 7}));

    HareketRaporuFiltresi donem;
    // Outside the unpaid-debts kind the paid row 5 counts too. Account 7 has no joined student and
    // therefore a null term, which never equals 42.
    donem.donemi = 42;
    rapor.calistir(donem, true);
    EXPECT_EQ(kodlar(*rapor.QArama), (QSet<int>{1, 2, 3, 4, 5, 8}));
}

// The reminder lists the open debts due up to today + the days, the overdue
// ones too (1 fell due five days ago and is still unpaid), shows the list only
// when it found some, and leaves the report kind as it was.
TEST_F(HareketRaporuTest, ReminderFindsTheInstalmentsDueWithinTheDays)
{
    // The last day is included: row 3 falls due in exactly 3 days and is found with 3, not with 0.
    // Row 2 is a credit, listed because its owner owes. Row 4 is due in 10 days and needs the
    // widest window.
    const struct {
        int gun;
        QSet<int> beklenen; // 9's work is finished, 8 is deleted, 5 is paid, 4 is due later
    } cases[] = {{3, {1, 2, 3}}, {0, {1, 2}}, {10, {1, 2, 3, 4}}};
    for (const auto& c : cases) {
        QSet<int> gosterilen;
        bool acildi = false;
        // The handler takes the place of the modal loop, so it has to show the form itself. The
        // rows are read after the pending events ran, because showing the form is the step that
        // could reset the filter.
        presenter.answerModal([&](QDialog& d) {
            auto* form = dynamic_cast<TF_CariHarRapF*>(&d);
            EXPECT_NE(form, nullptr);
            if (!form)
                return platform::ui::mrCancel;
            acildi = true;
            EXPECT_EQ(kurs::data::HareketRaporTuru, 3);
            d.show();
            QCoreApplication::processEvents();
            gosterilen = kodlar(*form->QArama);
            // Showing kept the reminder's filter.
            EXPECT_EQ(kurs::lists::tarihDegeri(form->DateEditVADE2), kBugun.addDays(c.gun));
            return platform::ui::mrCancel;
        });
        EXPECT_TRUE(TaksitHatirlat(nullptr, kBugun, c.gun)) << c.gun;
        EXPECT_TRUE(acildi) << c.gun;
        EXPECT_EQ(gosterilen, c.beklenen) << c.gun;
        EXPECT_EQ(kurs::data::HareketRaporTuru, 0);
    }
    // Nothing due in the window: no list, the kind restored.
    platform::db::testing::runCommitted(scratch.params(), {QStringLiteral("UPDATE ODEME SET ODEDI='1'")});
    // With every row marked as paid even a 30-day window is empty. The count already includes the
    // three lists shown above, so it is compared with its earlier value instead of zero.
    const int onceki = presenter.count(ScriptedDialogPresenter::Kind::Modal);
    EXPECT_FALSE(TaksitHatirlat(nullptr, kBugun, 30));
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), onceki);
    EXPECT_EQ(kurs::data::HareketRaporTuru, 0);
}

// A down payment paid in cash at the desk is written as a debit and the credit
// that pays it at once, both open and due today. The pair is no debt: neither
// half is listed nor counted; a down payment left without its credit is still
// owed, and so is the instalment.
TEST_F(HareketRaporuTest, ADownPaymentSettledAtTheDeskIsNoUnpaidDebt)
{
    const QString bugun = sqlQuoted(kurs::data::SqlTarihMetni(kBugun));
    const QString dun = sqlQuoted(kurs::data::SqlTarihMetni(kBugun.addDays(-1)));
    // Builds one movement of student 10. %4 stands twice in the statement, so the row gets the
    // same transaction and due date.
    const auto satir = [&](int kod, const char* taraf, double tutar, const QString& tarih, const char* ozelKod) {
        return QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, TARIH, VADE, "
                              "ODEDI, ISLEMTURU, OZELKODU) VALUES (%1, 10, 'KURSIYER', '%2', %3, %4, %4, '0', "
                              "'Nakit', %5)")
            .arg(kod)
            .arg(QLatin1String(taraf))
            .arg(tutar, 0, 'f', 2)
            .arg(tarih, sqlQuoted(QString::fromUtf8(ozelKod)));
    };
    platform::db::testing::runCommitted(
        scratch.params(),
        {QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, KAYDISILINDI, ISLEMLERIBITTI) VALUES (10, 'P', '0', '0')"),
         satir(20, "1", 350, bugun, "Peşinat"), satir(21, "0", 350, bugun, "Peşinat"),
         satir(22, "1", 466.48, bugun, "Taksit"), satir(23, "1", 100, dun, "Peşinat")});
    // With 0 days the window ends today, which includes the rows due today. The key range 10 to 10
    // keeps the fixture's other students out of the sums.
    HareketRaporuFiltresi f = kurs::accounting::movementreport::HatirlatmaFiltresi(kBugun, 0);
    f.cariKodu1 = f.cariKodu2 = QStringLiteral("10");
    THareketRaporu rapor;
    rapor.calistir(f, true);
    // Rows 20 and 21 cancel each other: same owner, day, amount and code, opposite sides. Row 23
    // has no credit and stays, so the debit total is 466.48 + 100 = 566.48. The student's whole
    // balance comes to the same amount, so he still counts as an owner in debt.
    EXPECT_EQ(kodlar(*rapor.QArama), (QSet<int>{22, 23}));
    EXPECT_DOUBLE_EQ(rapor.listeToplami().borc, 566.48);
    EXPECT_DOUBLE_EQ(rapor.listeToplami().alacak, 0);
}

// "Toplu SMS" hands over every listed student's key once: accounts and the
// cash box stay out, and so does a deleted student the list leaves out.
TEST_F(HareketRaporuTest, BulkSmsGetsEveryListedStudentOnce)
{
    QList<qint64> alinan;
    // Each call overwrites the received list, so the checks below see only the latest hand-over.
    kurs::accounting::movementreport::hareketRaporuHizmetleri().topluSms = [&](const QList<qint64>& k) { alinan = k; };
    TF_CariHarRapF form;
    form.IQGrapFiltreleClick();
    form.TopluSmsClick();
    // Student 7 has five listed rows but appears once. Account 7 carries the same number, so its
    // rows must not add a second 7.
    EXPECT_EQ(alinan, (QList<qint64>{7, 8, 9}));
    form.CheckKaydiSilindi->setChecked(true);
    // Ticking the box alone changes nothing in the list; the filter has to run again before the
    // keys are handed over.
    form.IQGrapFiltreleClick();
    form.TopluSmsClick();
    EXPECT_EQ(alinan, (QList<qint64>{7, 9}));
}

// The reminder list filters again to the same rows (its "Yetkili" boxes are
// no condition), and opening it leaves the user's "Liste Açılışta Dolu
// Gelsin" as it was stored: for the administrator and for a staff user with
// the right to see every user's rows, on his own account.
TEST_F(HareketRaporuTest, TheReminderListFiltersAgainAndKeepsTheUsersListChoice)
{
    // Declared first so that the folder outlives the forms below, which work with it as the
    // install root.
    QTemporaryDir kok;
    kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) "
                                          "VALUES (1, 'ZEYNEP', 'AK', 'ZEYNEP')")});
    const kurs::data::testing::TestPersoneli personel(scratch.params(), QString::fromUtf8("AYŞE"),
                                                      QStringLiteral("KAYA"));
    for (const bool yonetici : {true, false}) {
        SCOPED_TRACE(yonetici ? "administrator" : "staff user");
        if (yonetici) {
            kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
        } else {
            // The assignment destroys the old module, so the global pointer is taken off it first.
            D_Genel = nullptr;
            modul = personel.modulAc();
            modul->Varsayilan();
            modul->HassasiyetAyarla();
            // A precondition of the staff round: without this right the filter would be narrowed
            // to the user's own rows and the sets below would not fit.
            ASSERT_TRUE(kurs::data::YetkiVarMi(QStringLiteral("TUMKULLANICIGORME")));
        }
        {
            TF_CariHarRapF form;
            form.show();
            // A click toggles, so it is made only when the box is still empty. The point near the
            // left edge hits the box itself, not the blank space beside its text.
            if (!form.CheckBoxDoluGelsin->isChecked())
                QTest::mouseClick(form.CheckBoxDoluGelsin, Qt::LeftButton, {},
                                  QPoint(8, form.CheckBoxDoluGelsin->height() / 2));
            ASSERT_TRUE(form.CheckBoxDoluGelsin->isChecked());
            static_cast<QDialog&>(form).done(platform::ui::mrCancel);
        }
        QSet<int> ilk;
        QSet<int> yeniden;
        presenter.answerModal([&](QDialog& d) {
            auto* form = dynamic_cast<TF_CariHarRapF*>(&d);
            if (!form)
                return platform::ui::mrCancel;
            d.show();
            QCoreApplication::processEvents();
            ilk = kodlar(*form->QArama);
            // The first rows came from the reminder's own run, before the form was shown. This
            // click builds the filter anew from the controls, after showing has filled them, and
            // must find the same rows.
            QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
            yeniden = kodlar(*form->QArama);
            d.done(platform::ui::mrCancel);
            return platform::ui::mrCancel;
        });
        EXPECT_TRUE(TaksitHatirlat(nullptr, kBugun, 3));
        EXPECT_EQ(ilk, (QSet<int>{1, 2, 3})); // 1 is overdue and still unpaid
        EXPECT_EQ(yeniden, ilk);
        // A newly built form knows nothing of the earlier ones, so a ticked box here can only come
        // from the stored choice.
        TF_CariHarRapF sonra;
        sonra.show();
        EXPECT_TRUE(sonra.CheckBoxDoluGelsin->isChecked());
    }
    // The module opened through personel is released while personel still exists; TearDown runs
    // only after this function's locals are gone.
    D_Genel = nullptr;
    modul.reset();
}

// The list and its print show every amount in the money format: 200.10 is
// "200,10", not "200,1".
TEST_F(HareketRaporuTest, TheAmountColumnShowsMoneyInTheMoneyFormat)
{
    // The money format has a point between thousands, a comma and always two decimals. The rows
    // not in this table are skipped in the loop below.
    const QHash<int, QString> beklenen{{1, QStringLiteral("1.000,00")}, {2, QStringLiteral("200,10")},
                                       {3, QStringLiteral("150,25")},   {4, QStringLiteral("150,25")},
                                       {5, QStringLiteral("99,99")},    {6, QStringLiteral("5.000,00")}};
    TF_CariHarRapF form;
    form.show();
    QTest::mouseClick(form.BtnFiltrele, Qt::LeftButton);
    platform::db::DataSet& q = *form.QArama;
    ASSERT_TRUE(q.isActive());
    // The record count is filled in by its own button, so it is clicked before the label is read.
    QTest::mouseClick(form.BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("11")) << "every seeded movement";
    int gorulen = 0;
    for (q.first(); !q.eof(); q.next()) {
        const int kod = q.field(QStringLiteral("BLODEMEKODU"))->asInteger();
        if (!beklenen.contains(kod))
            continue;
        ++gorulen;
        // displayText is the formatted text of the field, not the stored number, so this compares
        // what a reader sees.
        EXPECT_EQ(q.field(QStringLiteral("TUTAR"))->displayText(), beklenen.value(kod)) << kod;
    }
    // Guards against a loop that compared nothing, for example over an empty list.
    EXPECT_GT(gorulen, 0);
}

// A staff user's own account may not read PERSONEL: the report still offers
// every staff user name, in name order, then "Yetkili" and "Tümü".
TEST_F(HareketRaporuTest, AStaffUserGetsTheStaffNamesOnHisOwnAccount)
{
    // Keys and names run in opposite order, ZEYNEP with 1 and ALI with 2, so a list in key order
    // would fail.
    platform::db::testing::runCommitted(
        scratch.params(), {QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) "
                                          "VALUES (1, 'ZEYNEP', 'AK', 'ZEYNEP')"),
                           QStringLiteral("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) "
                                          "VALUES (2, 'ALI', 'VELI', 'ALI')")});
    const kurs::data::testing::TestPersoneli personel(scratch.params(), QString::fromUtf8("AYŞE"),
                                                      QStringLiteral("KAYA"));
    modul = personel.modulAc();

    // The three user names are sorted first and the two fixed entries appended afterwards, so that
    // these stay at the end whatever the names are.
    QStringList beklenen{QStringLiteral("ALI"), QStringLiteral("ZEYNEP"), personel.kullaniciAdi()};
    beklenen.sort();
    beklenen << QStringLiteral("Yetkili") << QString::fromUtf8("Tümü");
    {
        // The form lives in its own block, so it is gone before the module it works with is
        // released.
        TF_CariHarRapF form;
        form.PersonelDoldur();
        QStringList adlar;
        for (int i = 0; i < form.ListPERSONEL->count(); ++i)
            adlar << form.ListPERSONEL->item(i)->text();
        EXPECT_EQ(adlar, beklenen);
    }
    D_Genel = nullptr;
    modul.reset();
}

} // namespace
