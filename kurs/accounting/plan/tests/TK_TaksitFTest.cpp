/*
 * Drives the plan dialog through its controls and compares the rows it leaves behind with amounts
 * and dates worked out by hand. One fixture works without a database and covers start values, kept
 * values, keys and the promissory-note mode; the other builds a server database for each test and
 * covers the movement rows. Answers to questions are queued in the scripted presenter before the
 * key or click that raises them. Both fixtures reset global state that the dialog reads, so the
 * order of setup and teardown matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/accounting/plan/TK_TaksitF.h"
#include "kurs/accounting/core/KasaComboBox.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/SayiYazimi.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/testing/FareIleSecim.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/SenetFormu.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/BaseDialog.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting::plan {
namespace {

using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

// The date is worked out from today at each call, because the form's default first due date moves
// with the calendar and cannot be a constant.
QDate buAyinSonu()
{
    const QDate bugun = QDate::currentDate();
    return QDate(bugun.year(), bugun.month(), bugun.daysInMonth());
}

// The promissory-note form as the plan sees it: its note table, registered
// under the form's name.
class SahteSenetFormu : public QObject, public kurs::data::SenetFormu {
  public:
    SahteSenetFormu()
    {
        // The columns are added in the order the tests rely on: appendRecord({99, date, 5.0})
        // fills KayitNo, Tarih and Miktar by position, so a column inserted before them would
        // shift those values.
        setObjectName(kurs::data::kSeriSenetFormu);
        tablo.addField(QStringLiteral("KayitNo"), platform::db::FieldType::Integer);
        tablo.addField(QStringLiteral("Tarih"), platform::db::FieldType::Date);
        tablo.addField(QStringLiteral("Miktar"), platform::db::FieldType::Float);
        tablo.addField(QStringLiteral("Kurus"), platform::db::FieldType::Integer);
        tablo.addField(QStringLiteral("Aciklama"), platform::db::FieldType::String, 50);
        tablo.addField(QStringLiteral("YAZIILE"), platform::db::FieldType::String, 200);
        // The table is opened before the form is registered, so whoever finds the form in the
        // registry gets a table that already takes rows.
        tablo.open();
        platform::ui::OpenFormRegistry::add(this);
    }
    // Must leave the registry with the object: a plan form shown while this name is registered
    // goes into note mode. The tests declare it before the plan form, so it is also destroyed
    // after it.
    ~SahteSenetFormu() override { platform::ui::OpenFormRegistry::remove(this); }
    platform::db::MemoryTable& senetler() override { return tablo; }

    // "KayitNo/Tarih/Miktar" of every note.
    QStringList satirlar()
    {
        QStringList s;
        // Moves the table's own cursor to the end. The amount is formatted without trailing zeros,
        // so 240.0 reads "240" and 5.0 reads "5" in the expected lists.
        for (tablo.first(); !tablo.eof(); tablo.next())
            s << QStringLiteral("%1/%2/%3")
                     .arg(tablo.fieldValue(QStringLiteral("KayitNo")).toInt())
                     .arg(tablo.fieldValue(QStringLiteral("Tarih")).toDate().toString(Qt::ISODate))
                     .arg(tablo.fieldValue(QStringLiteral("Miktar")).toDouble());
        return s;
    }

    platform::db::MemoryTable tablo;
};

// The form alone, without a database: storage, the note mode, the keys.
class TaksitFormuPenceresi : public ::testing::Test {
  protected:
    // The application object comes first, since no widget can be built without it. The install
    // root points at this test's own temporary folder, so a taksit.ini kept by one test never
    // reaches another. The handed-over amount is a global and would otherwise appear in the next
    // form shown.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::OndalikBicimAyarla(2);
        kurs::data::TaksitlendirmeTutari = 0;
    }
    void TearDown() override { kurs::data::TaksitlendirmeTutari = 0; }

    QTemporaryDir kok;
    ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed first and the presenter
    // outlives its scope.
    platform::ui::ScopedDialogPresenter kapsam{presenter};
};

TEST_F(TaksitFormuPenceresi, ControlsStartAsTheFormDefines)
{
    // The form is not shown here, so these are the values the constructor gives with an empty ini
    // folder.
    TK_TaksitF f;
    EXPECT_EQ(f.objectName(), QStringLiteral("K_TaksitF"));
    EXPECT_EQ(f.DateEdit1->tarih(), buAyinSonu());
    EXPECT_EQ(f.ComboBox1->count(), 12);
    EXPECT_EQ(f.ComboBox1->itemText(0), QStringLiteral("1"));
    EXPECT_EQ(f.ComboBox1->itemText(11), QStringLiteral("12"));
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("3"));
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_EQ(f.ComboBox2->count(), 3);
    EXPECT_EQ(f.ComboBox3->currentText(), U("İlk aya"));
    EXPECT_EQ(f.ComboBox3->itemText(1), U("Son aya"));
    for (QCheckBox* c : {f.CheckBoxSonGun, f.CheckBoxCumartesi, f.CheckBoxPazar})
        EXPECT_TRUE(c->isChecked()) << c->objectName().toStdString();
    EXPECT_EQ(f.BitBtn1->text(), QStringLiteral("Taksitlendir"));
    EXPECT_EQ(f.BitBtn1->toolTip(), QStringLiteral("Taksitlendirme Yap"));
    EXPECT_EQ(f.BitBtn2->text(), U("İptal"));
    // The cash box belongs to a down payment, and none has been entered yet.
    EXPECT_FALSE(f.ComboKasa->isEnabled());
}

TEST_F(TaksitFormuPenceresi, KeptValuesComeBackAtTheNextOpeningAndTheOthersDoNot)
{
    {
        // The form lives in an inner block so that it is left and destroyed before the second one
        // is built. Every kept value is set to something other than its start value, otherwise a
        // lost value would look like a kept one; CheckBoxCumartesi alone stays as it was.
        TK_TaksitF f;
        f.show();
        f.CurrencyEdit2->setDeger(25);
        f.ComboBox1->setCurrentText(QStringLiteral("7"));
        f.ComboBox3->setCurrentIndex(1);
        f.Edit1->setText(U("Dönem ücreti"));
        f.CheckBoxSonGun->setChecked(false);
        f.CheckBoxPazar->setChecked(false);
        // Not kept:
        f.CurrencyEdit1->setDeger(1234.5);
        f.DateEdit1->setTarih(QDate(2030, 5, 15));
        f.ComboBox2->setCurrentIndex(2);
        f.CurrencyEdit3->setDeger(100);
        // Has to be queued before Esc is sent: the typed amount makes closeQuery ask, and without
        // a yes the form would stay open.
        presenter.answerMessage(platform::ui::mrYes); // leave what was typed
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&f, &esc);
        // The form was cancelled, not run, and the values are still expected below: keeping them
        // does not depend on a plan having been made.
        EXPECT_EQ(f.modalResult(), platform::ui::mrCancel);
    }
    EXPECT_TRUE(QFile::exists(QDir(kok.path()).filePath(QStringLiteral("Data/Ini/taksit.ini"))));
    // This form is never shown, so the kept values must already be loaded by construction and not
    // by FormShow.
    TK_TaksitF f;
    EXPECT_DOUBLE_EQ(f.CurrencyEdit2->deger(), 25);
    EXPECT_EQ(f.ComboBox1->currentText(), QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(f.CurrencyEdit1->deger(), 0); // one student's amount is not offered to the next
    EXPECT_EQ(f.ComboBox3->currentIndex(), 1);
    EXPECT_EQ(f.Edit1->text(), U("Dönem ücreti"));
    EXPECT_FALSE(f.CheckBoxSonGun->isChecked());
    EXPECT_TRUE(f.CheckBoxCumartesi->isChecked());
    EXPECT_FALSE(f.CheckBoxPazar->isChecked());
    EXPECT_EQ(f.DateEdit1->tarih(), buAyinSonu());
    EXPECT_EQ(f.ComboBox2->currentText(), QStringLiteral("1"));
    EXPECT_DOUBLE_EQ(f.CurrencyEdit3->deger(), 0);
}

// Esc after an amount was typed asks before the typed values are left; an
// untouched form closes at once.
TEST_F(TaksitFormuPenceresi, EscAfterTypingAsksBeforeLeaving)
{
    // The first form is left untouched and must close without a message. The second has an amount
    // typed, is asked twice, and closes only on the yes.
    TK_TaksitF f;
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.modalResult(), platform::ui::mrCancel);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);

    TK_TaksitF g;
    g.show();
    QApplication::setActiveWindow(&g);
    g.CurrencyEdit1->setFocus();
    QTest::keyClicks(g.CurrencyEdit1, QStringLiteral("1500"));
    presenter.answerMessage(platform::ui::mrNo);
    QTest::keyClick(g.CurrencyEdit1, Qt::Key_Escape);
    EXPECT_EQ(presenter.last().text, kCikisSorusu);
    // With No as the default button, an Enter pressed by habit on the question keeps the typed
    // values.
    EXPECT_EQ(presenter.last().defaultButton, platform::ui::mrNo);
    // After a no the dialog has no result yet and still holds 1500, so the same form can be
    // carried on with or left by the second Esc.
    EXPECT_EQ(g.modalResult(), platform::ui::mrNone);
    EXPECT_DOUBLE_EQ(g.CurrencyEdit1->deger(), 1500);
    presenter.answerMessage(platform::ui::mrYes);
    QTest::keyClick(g.CurrencyEdit1, Qt::Key_Escape);
    EXPECT_EQ(g.modalResult(), platform::ui::mrCancel);
}

TEST_F(TaksitFormuPenceresi, ShowTakesTheMainCaptionAndTheHandedOverAmount)
{
    QWidget ana;
    ana.setWindowTitle(QStringLiteral("Dado - Merkez Kurs"));
    platform::ui::OpenFormRegistry::addMainForm(&ana);
    // The amount is handed over through this global and taken on show, so it has to be set before
    // f.show().
    kurs::data::TaksitlendirmeTutari = 4750.25;
    TK_TaksitF f;
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Dado - Merkez Kurs"));
    EXPECT_DOUBLE_EQ(f.CurrencyEdit1->deger(), 4750.25);
    EXPECT_FALSE(f.senetModu());
    // Note mode is off because no promissory-note form is registered, so the down payment stays
    // offered.
    EXPECT_FALSE(f.CurrencyEdit3->isHidden());
}

TEST_F(TaksitFormuPenceresi, EnterMovesTheFocusOn)
{
    TK_TaksitF f;
    f.show();
    QApplication::setActiveWindow(&f);
    const QList<QWidget*> sira{f.CurrencyEdit1, f.CurrencyEdit3, f.ComboKasa,     f.DateEdit1,
                               f.ComboBox1,     f.ComboBox2,     f.CurrencyEdit2, f.ComboBox3};
    f.CurrencyEdit3->setDeger(10); // the box takes the focus only while enabled
    // Walks the first seven controls; the eighth is only the end of the list. It checks that Enter
    // takes the focus away from each one, not where it lands, and that Enter does not finish the
    // dialog, as it would if it pressed a default button.
    for (int i = 0; i + 1 < sira.size(); ++i) {
        sira[i]->setFocus();
        ASSERT_TRUE(sira[i]->hasFocus()) << sira[i]->objectName().toStdString();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &enter);
        EXPECT_FALSE(sira[i]->hasFocus()) << sira[i]->objectName().toStdString();
        EXPECT_EQ(f.modalResult(), platform::ui::mrNone);
    }
}

TEST_F(TaksitFormuPenceresi, NoteModeFillsTheNoteTableAndHidesTheDownPayment)
{
    // Registered before f.show(), since the mode is settled on show and not when the button is
    // clicked.
    SahteSenetFormu senet;
    // Note 99 must be missing from the result: running the plan replaces the notes in the table
    // and does not append to them.
    senet.tablo.appendRecord({99, QDate(2020, 1, 1), 5.0}); // an earlier plan's note
    TK_TaksitF f;
    f.show();
    EXPECT_TRUE(f.senetModu());
    EXPECT_TRUE(f.CurrencyEdit3->isHidden());
    EXPECT_TRUE(f.Label8->isHidden());
    f.CurrencyEdit1->setDeger(1000);
    f.ComboBox1->setCurrentText(QStringLiteral("4"));
    f.CurrencyEdit2->setDeger(25);
    f.ComboBox3->setCurrentIndex(1);
    f.DateEdit1->setTarih(QDate(2026, 1, 31));
    // In the smallest unit: 100000 / (2000 x 4) = 12 whole steps, so 24000 each, and the last
    // takes 100000 - 3 x 24000 = 28000. Each date counts from the first due date, not from the
    // previous moved one: 31 January plus two months is 31 March, although the second note has
    // moved to 2 March.
    f.BitBtn1->click();
    // Step 25 works as 20: 240 each, the last 280; 31 Jan and 28 Feb 2026 are Saturdays.
    EXPECT_EQ(senet.satirlar(),
              (QStringList{QStringLiteral("1/2026-02-02/240"), QStringLiteral("2/2026-03-02/240"),
                           QStringLiteral("3/2026-03-31/240"), QStringLiteral("4/2026-04-30/280")}));
    EXPECT_EQ(f.modalResult(), platform::ui::mrOk);
}

TEST_F(TaksitFormuPenceresi, NoteModeRefusalLeavesTheNotesAlone)
{
    SahteSenetFormu senet;
    // This note has to survive, which shows that the plan is checked before the table is emptied.
    senet.tablo.appendRecord({1, QDate(2026, 1, 1), 5.0});
    TK_TaksitF f;
    f.show();
    f.CurrencyEdit1->setDeger(1000);
    // A negative step is cut to 0 by KusuratAdimi and refused. A step of exactly 0 would pass, as
    // it means splitting to the smallest money unit.
    f.CurrencyEdit2->setDeger(-5);
    f.BitBtn1->click();
    // The note plan has its own wording for this refusal, spelled differently from the movement
    // plan's, so the two texts are not interchangeable.
    EXPECT_EQ(presenter.last().text, U("Küsurat miktarını girmediniz."));
    EXPECT_EQ(senet.satirlar(), QStringList{QStringLiteral("1/2026-01-01/5")});
    EXPECT_EQ(f.modalResult(), platform::ui::mrNone);
}

// ------------------------------------------------------------ on the database

struct Yetkiler : kurs::data::RightsChecker {
    // Adds allowed before the add right is refused (-1: never refused).
    int izinliEkleme = -1;
    bool YetkiVarMi(const QString&) override { return true; }
    bool YetkiKontrol(int, const QString& key) override
    {
        // Only the right to add a payment is counted. Other keys pass and leave the counter alone,
        // so unrelated checks during a plan do not use up the allowed adds.
        if (key != QStringLiteral("OGR_KAYIT_ODEMEEKLE") || izinliEkleme < 0)
            return true;
        // Compares first and counts down afterwards. Starting at 2 the answers are true, true,
        // false; the counter is then -1, which the test above reads as no limit. One setting
        // therefore gives one refusal, and it must be set again for another.
        return izinliEkleme-- > 0;
    }
};

// The student whose card is open. Student 8 exists to show that a plan does not reach someone
// else's rows.
const qint64 kOgrenci = 7;

// The form on a real server database, with student 7's card open and the form already shown when a
// test body starts. Settings the form reads on show therefore cannot be changed from a test body
// without showing it again.
class TaksitFormu : public ::testing::Test {
  protected:
    TaksitFormu() : scratch{Engine::Server, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        onceki = kurs::data::setRightsChecker(&yetkiler);
        kurs::data::testing::createTestMainDatabase(scratch);
        // From here on the fixture reaches the database through scratch.params() and no longer
        // through this connection.
        scratch.db().detach();
        // Payment 900 of student 8 is the only payment row at the start, so a count of 1 in ODEME
        // later means that a plan wrote nothing. The cash boxes are inserted with Şube before
        // Merkez, so a list that begins with Merkez shows it is sorted by name and not by key.
        calistir({QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 2)"),
                  U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (7, 'Ayşe', 'Kaya')"),
                  U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (8, 'Ali', 'Demir')"),
                  U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, TUTAR, OZELKODU) "
                    "VALUES (900, 8, 'KURSIYER', '1', 100, 'Taksit')"),
                  U("INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (1, 'Şube')"),
                  U("INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (2, 'Merkez')")});
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // The global is set once the module is connected and before the form is built, because the
        // form and the data routines work on the module's tables through it.
        D_Genel = modul.get();
        modul->Varsayilan();
        kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 7"));
        // Opened for student 7 alone, who has no payments yet, so a record count of 0 after a
        // refused plan means that the rows were taken out of the open table as well.
        kurs::data::TabloAc(modul->Odeme_Ds, QStringLiteral("ODEME"),
                            QStringLiteral("BLCARIKODU = 7 AND KARTTIPI = 'KURSIYER'"));
        // The card is opened before the form, as its presence decides whose rows a plan writes.
        kart = std::make_unique<kurs::data::testing::SahteForm>(kurs::data::kOgrenciKarti);
        form = std::make_unique<TK_TaksitF>();
        form->show();
    }

    void TearDown() override
    {
        // Taken down in reverse order of use: the form works with the card and the module, so it
        // goes first. The global is cleared before the module is destroyed, so it never points at
        // a dead object.
        form.reset();
        kart.reset();
        D_Genel = nullptr;
        modul.reset();
        // Still null if SetUp ended before the checker was swapped, since TearDown runs in that
        // case too. Otherwise the earlier checker must come back, because yetkiler dies with this
        // fixture.
        if (onceki)
            kurs::data::setRightsChecker(onceki);
        // A test that stops halfway could leave this global set, and the next plan would then act
        // as if opened from an invoice.
        kurs::data::FaturaTaksitModu = false;
    }

    void calistir(const QStringList& komutlar)
    {
        platform::db::testing::runCommitted(scratch.params(), komutlar);
    }
    // Reads with the database parameters and not through the module's connection, so it shows what
    // the form has committed and not what its open tables hold.
    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }

    // The student's movements as another desk sees them, in key order:
    // "OZELKODU/TUTARTURU/ISLEMTURU/VADE/TUTAR/ODEDI/KASA_ADI/ACIKLAMA".
    QStringList hareketler(qint64 ogrenci = kOgrenci)
    {
        QStringList satirlar;
        // The count also asks for the student's first name, while the row query below does not. A
        // plan row stored without the name makes the list one entry shorter and fails the
        // comparison.
        const int adet =
            deger(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BLCARIKODU = %1 AND KARTTIPI = "
                                 "'KURSIYER' AND ADI = 'Ayşe'")
                      .arg(ogrenci))
                .toInt();
        // One row is fetched per query because deger returns a single value. ROWS counts from 1,
        // hence i + 1. The columns that may be null go through COALESCE, since joining a null
        // would turn the whole text into null.
        for (int i = 0; i < adet; ++i)
            satirlar << deger(QStringLiteral(
                                  "SELECT OZELKODU || '/' || TUTARTURU || '/' || COALESCE(ISLEMTURU, '') "
                                  "|| '/' || VADE || '/' || CAST(TUTAR AS NUMERIC(18,2)) || '/' || ODEDI "
                                  "|| '/' || COALESCE(KASA_ADI, '') || '/' || COALESCE(ACIKLAMA, '') "
                                  "|| '/' || IIF(TARIH = CURRENT_DATE, 'bugün', 'başka') "
                                  "FROM ODEME WHERE BLCARIKODU = %1 AND KARTTIPI = 'KURSIYER' "
                                  "ORDER BY BLODEMEKODU ROWS %2 TO %2")
                                  .arg(ogrenci)
                                  .arg(i + 1))
                            .toString();
        return satirlar;
    }
    int odemeSayisi() { return deger(QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(); }

    // Fills in a whole plan with fixed dates. The date rules are switched off so that instalments
    // stay on the 10th: 10 May 2026 is a Sunday and would otherwise become the 11th. A test that
    // needs another date or rule must set it after this call.
    void planla(double tutar, double pesinat, const char* adet, double kusurat)
    {
        form->CurrencyEdit1->setDeger(tutar);
        form->CurrencyEdit3->setDeger(pesinat);
        form->ComboBox1->setCurrentText(QLatin1String(adet));
        form->CurrencyEdit2->setDeger(kusurat);
        form->DateEdit1->setTarih(QDate(2026, 3, 10));
        form->CheckBoxSonGun->setChecked(false);
        form->CheckBoxCumartesi->setChecked(false);
        form->CheckBoxPazar->setChecked(false);
        form->Edit1->setText(U("Kurs ücreti"));
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    Yetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::data::testing::SahteForm> kart;
    std::unique_ptr<TK_TaksitF> form;
};

TEST_F(TaksitFormu, PlanWritesTheDownPaymentPairAndTheInstalmentsOfTheCardsStudent)
{
    // Opened from the invoice form, which closes with the plan.
    kurs::data::FaturaTaksitModu = true;
    // The plan finds the invoice form by its object name, so a plain dialog carrying that name is
    // enough to see it closed.
    platform::ui::BaseDialog fatura;
    fatura.setObjectName(QStringLiteral("K_FaturaF"));
    fatura.show();
    planla(3000.5, 500, "6", 1);
    EXPECT_TRUE(form->ComboKasa->isEnabled());
    form->ComboKasa->setCurrentText(QStringLiteral("Merkez"));
    presenter.answerMessage(platform::ui::mrYes);
    form->BitBtn1->click();

    const QString b = U("/bugün");
    // The remaining 2500.50 is 250050 in the smallest unit; 250050 / (100 x 6) = 416 steps, so
    // 416.00 each, and the first takes 250050 - 5 x 41600 = 42050, that is 420.50. The debit row
    // shows Evrak although the plan sets ISLEMTURU only on the credit row, so that value is filled
    // in when the row is stored.
    EXPECT_EQ(hareketler(), (QStringList{U("Peşinat/1/Evrak/") + QDate::currentDate().toString(Qt::ISODate) +
                                             U("/500.00/0/Merkez/") + b,
                                         U("Peşinat/0/Nakit/") + QDate::currentDate().toString(Qt::ISODate) +
                                             U("/500.00/0/Merkez/") + b,
                                         U("Taksit/1/Evrak/2026-03-10/420.50/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-04-10/416.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-05-10/416.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-06-10/416.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-07-10/416.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-08-10/416.00/0//Kurs ücreti") + b}));
    EXPECT_DOUBLE_EQ(
        deger(QStringLiteral("SELECT SUM(TUTAR) FROM ODEME WHERE BLCARIKODU = 7 AND OZELKODU = 'Taksit'"))
            .toDouble(),
        2500.5);
    // The other student's row is untouched; no row without an owner.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BLCARIKODU = 8")).toInt(), 1);
    // The one row from the setup, the down payment pair and six instalments.
    EXPECT_EQ(odemeSayisi(), 9);

    ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, kMakbuzSorusu);
    EXPECT_EQ(presenter.last().defaultButton, platform::ui::mrYes);
    EXPECT_EQ(kurs::data::appContext().SonCevap, platform::ui::mrYes);
    EXPECT_EQ(kart->makbuzYazdirmalari, 1);
    // The payment table must end on the credit row of the pair, not on the last instalment
    // written, as the receipt is for the money taken in.
    EXPECT_EQ(modul->Odeme_Ds.fieldValue(QStringLiteral("OZELKODU")).toString(), U("Peşinat"));
    EXPECT_EQ(modul->Odeme_Ds.fieldValue(QStringLiteral("TUTARTURU")).toString(), QStringLiteral("0"));
    EXPECT_FALSE(kurs::data::FaturaTaksitModu);
    EXPECT_FALSE(fatura.isVisible());
    EXPECT_EQ(form->modalResult(), platform::ui::mrOk);
}

TEST_F(TaksitFormu, WithoutDownPaymentNoPairNoQuestionAndTheBoxStaysOff)
{
    // 100000 / (1000 x 3) = 33 steps of 10, so 330 each, and the first takes 100000 - 2 x 33000 =
    // 34000, that is 340. With no down payment the missing cash box is no reason to refuse.
    planla(1000, 0, "3", 10);
    EXPECT_FALSE(form->ComboKasa->isEnabled());
    form->BitBtn1->click();
    const QString b = U("/bugün");
    EXPECT_EQ(hareketler(), (QStringList{U("Taksit/1/Evrak/2026-03-10/340.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-04-10/330.00/0//Kurs ücreti") + b,
                                         U("Taksit/1/Evrak/2026-05-10/330.00/0//Kurs ücreti") + b}));
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
    EXPECT_EQ(kart->makbuzYazdirmalari, 0);
}

TEST_F(TaksitFormu, CashBoxListIsOfferedWhileThereIsADownPayment)
{
    EXPECT_EQ(form->ComboKasa->count(), 2);
    EXPECT_EQ(form->ComboKasa->itemText(0), QStringLiteral("Merkez"));
    EXPECT_EQ(form->ComboKasa->itemText(1), U("Şube"));
    EXPECT_FALSE(form->ComboKasa->isEnabled());
    form->CurrencyEdit3->setDeger(50);
    EXPECT_TRUE(form->ComboKasa->isEnabled());
    EXPECT_EQ(form->ComboKasa->currentText(), QStringLiteral("Merkez"));
    form->ComboKasa->setCurrentIndex(1);
    // Taking the down payment back to 0 disables the box but must not clear the choice, or the
    // later 20 would fall back to Merkez.
    form->CurrencyEdit3->setDeger(0);
    EXPECT_FALSE(form->ComboKasa->isEnabled());
    form->CurrencyEdit3->setDeger(20);
    EXPECT_EQ(form->ComboKasa->currentText(), U("Şube")); // a chosen box stays chosen
}

TEST_F(TaksitFormu, ADownPaymentBoxPickedWithTheMouseIsStoredOnThePair)
{
    // With a count of 1 the single instalment is also the one that carries the remainder, so it is
    // simply 1000 - 100 = 900. Merkez is preselected, so finding Şube on the stored rows proves
    // that the mouse choice was taken.
    planla(1000, 100, "1", 1);
    ASSERT_TRUE(kurs::components::testing::FareIleSec(form->ComboKasa, U("Şube")));
    EXPECT_EQ(form->ComboKasa->currentText(), U("Şube"));
    // A no declines only the receipt; the rows are expected all the same.
    presenter.answerMessage(platform::ui::mrNo);
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const QString bugun = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(hareketler(), (QStringList{U("Peşinat/1/Evrak/") + bugun + U("/100.00/0/Şube//bugün"),
                                         U("Peşinat/0/Nakit/") + bugun + U("/100.00/0/Şube//bugün"),
                                         U("Taksit/1/Evrak/2026-03-10/900.00/0//Kurs ücreti/bugün")}));
}

// A down payment needs its box. With boxes to choose the user is asked to
// choose one; a new school has none, and is told where boxes are made, since
// nothing on this form makes one.
TEST_F(TaksitFormu, ADownPaymentWithoutABoxIsRefusedAndPointsAtTheBox)
{
    // hasFocus is true only inside the active window, so the form has to be active for the focus
    // checks below.
    QApplication::setActiveWindow(form.get());
    planla(1000, 100, "1", 1);
    // No box is chosen while the list still holds two, which gives the message asking for a
    // choice. Emptying the list afterwards gives the other message.
    form->ComboKasa->setCurrentIndex(-1);
    form->BitBtn1->click();
    EXPECT_EQ(presenter.last().text, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?"));
    EXPECT_TRUE(form->ComboKasa->hasFocus());

    calistir({QStringLiteral("DELETE FROM KASA")});
    form->ComboKasa->doldur();
    EXPECT_EQ(form->ComboKasa->count(), 0);
    form->BitBtn1->click();
    EXPECT_EQ(presenter.last().text, U(" Kasa Adı boş geçilmez. Tanımlı bir kasa yok; kasaları \"Kasa > Kasa "
                                       "Tanımı\" menüsünden tanımlayabilirsiniz."));
    EXPECT_TRUE(form->ComboKasa->hasFocus());
    EXPECT_EQ(hareketler(), QStringList());
    EXPECT_EQ(form->modalResult(), platform::ui::mrNone);
}

TEST_F(TaksitFormu, BoxListIsReadAgainWhenItDropsDownKeepingTheChosenBox)
{
    form->CurrencyEdit3->setDeger(50);
    // Şube moves from index 1 to 2 when Ana Kasa is sorted in front, so the choice has to be kept
    // by name; keeping the index would turn it into Merkez.
    form->ComboKasa->setCurrentIndex(1);
    calistir({U("INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (3, 'Ana Kasa')")});
    form->ComboKasa->showPopup();
    form->ComboKasa->hidePopup();
    EXPECT_EQ(form->ComboKasa->count(), 3);
    EXPECT_EQ(form->ComboKasa->itemText(0), QStringLiteral("Ana Kasa"));
    EXPECT_EQ(form->ComboKasa->currentText(), U("Şube"));
}

TEST_F(TaksitFormu, TypedAmountsAreReadAsTheStaffTypeThem)
{
    QApplication::setActiveWindow(form.get());
    const auto yaz = [](kurs::components::TParaEdit* edit, const QString& metin) {
        // Focus is given with the Tab reason, on which a Qt line edit selects its whole text, so
        // the typed keys replace what was there instead of adding to it.
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, metin);
    };
    // The point groups thousands and the comma starts the decimals, so this is 1250.5.
    yaz(form->CurrencyEdit1, QStringLiteral("1.250,50"));
    EXPECT_DOUBLE_EQ(form->CurrencyEdit1->deger(), 1250.5);
    yaz(form->CurrencyEdit3, QStringLiteral("250"));
    EXPECT_DOUBLE_EQ(form->CurrencyEdit3->deger(), 250);
    EXPECT_TRUE(form->ComboKasa->isEnabled()); // a typed down payment offers the boxes
    EXPECT_EQ(form->ComboKasa->currentText(), QStringLiteral("Merkez"));
    // The step takes at most ten characters.
    yaz(form->CurrencyEdit2, QStringLiteral("123456789012"));
    EXPECT_EQ(form->CurrencyEdit2->text(), QStringLiteral("1234567890"));
}

// The amount is read whole as it is left: "1.250" is a thousand two hundred
// and fifty. A minus pasted into the down payment lands in the box and is
// refused with a word when the plan is asked for: nothing is written, the
// box takes the focus with the text selected, and once mended the plan goes on.
TEST_F(TaksitFormu, AmountsAreReadWholeAndAPastedMinusStopsThePlanWithAWord)
{
    // Sets the count, step, date and rules; both amounts are left at 0 because this test types
    // them.
    planla(0, 0, "3", 10);
    QApplication::setActiveWindow(form.get());
    form->CurrencyEdit1->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->CurrencyEdit1, QStringLiteral("1.250"));
    QTest::keyClick(form->CurrencyEdit1, Qt::Key_Return); // on to the down payment
    ASSERT_TRUE(form->CurrencyEdit3->hasFocus());
    EXPECT_DOUBLE_EQ(form->CurrencyEdit1->deger(), 1250);
    QGuiApplication::clipboard()->setText(QStringLiteral("-2"));
    QTest::keyClick(form->CurrencyEdit3, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(form->CurrencyEdit3->text(), QStringLiteral("-2")) << "the paste lands";
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const auto balonlar = presenter.shown(ScriptedDialogPresenter::Kind::Balloon);
    ASSERT_FALSE(balonlar.isEmpty());
    // Leaving the box and asking for the plan may each show the balloon, so the number is left
    // open and only the text is fixed.
    for (const auto& b : balonlar)
        EXPECT_EQ(b.text, kurs::components::kEksiDegerMesaji);
    EXPECT_EQ(odemeSayisi(), 1) << "nothing written";
    EXPECT_EQ(form->modalResult(), platform::ui::mrNone);
    ASSERT_TRUE(form->CurrencyEdit3->hasFocus());
    EXPECT_EQ(form->CurrencyEdit3->selectedText(), QStringLiteral("-2"));
    // The text is still selected from the refusal, so typing replaces "-2" without clearing it
    // first.
    QTest::keyClicks(form->CurrencyEdit3, QStringLiteral("250"));
    presenter.answerMessage(platform::ui::mrNo); // no receipt
    QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
    const QStringList satirlar = hareketler();
    // The pair plus three instalments of the remaining 1000, split as 340, 330 and 330.
    ASSERT_EQ(satirlar.size(), 5) << satirlar.join(u'\n').toStdString();
    EXPECT_TRUE(satirlar[0].contains(QStringLiteral("/250.00/"))) << satirlar[0].toStdString();
    EXPECT_TRUE(satirlar[1].contains(QStringLiteral("/250.00/"))) << satirlar[1].toStdString();
    const QString b = U("/0//Kurs ücreti/bugün");
    EXPECT_EQ(satirlar.mid(2), (QStringList{U("Taksit/1/Evrak/2026-03-10/340.00") + b,
                                            U("Taksit/1/Evrak/2026-04-10/330.00") + b,
                                            U("Taksit/1/Evrak/2026-05-10/330.00") + b}));
}

TEST_F(TaksitFormu, RefusedPlansWriteNothing)
{
    const QDate ilk(2026, 3, 10);
    // The last case closes the student card for good, so any new case has to go before it. Counts
    // such as "0" and "iki" reach the plan only because the count box is editable; a fixed list
    // would ignore them and keep the earlier text.
    const struct {
        const char* ad;
        double tutar, pesinat;
        const char* adet;
        double kusurat;
        QDate ilkVade;
        bool kartAcik;
        const char* mesaj;
        const char* odak; // the control the message sends the user to
    } durumlar[] = {
        {"a negative step", 1000, 0, "3", -5, ilk, true, "Küsürat miktarını girmediniz", "CurrencyEdit2"},
        {"step below 1", 1000, 0, "3", 0.5, ilk, true, "Küsürat miktarını girmediniz", "CurrencyEdit2"},
        {"count 0", 1000, 0, "0", 10, ilk, true, "Taksit adedi 1 ile 12 arasında olmalıdır.", "ComboBox1"},
        {"count typed as text", 1000, 0, "iki", 10, ilk, true, "Taksit adedi 1 ile 12 arasında olmalıdır.",
         "ComboBox1"},
        {"no first due date", 1000, 0, "3", 10, {}, true, "İlk taksit tarihini girmediniz.", "DateEdit1"},
        {"down payment as large as the amount", 900, 900, "3", 10, ilk, true,
         "Peşinat tutarı taksit tutarından yüksek veya aynı olamaz!", "CurrencyEdit3"},
        {"step larger than an instalment", 900, 0, "3", 1000, ilk, true,
         "Küsurat miktarı bir taksit tutarından büyük olamaz.", "CurrencyEdit2"},
        {"no student card", 1000, 100, "3", 10, ilk, false,
         "Taksitlendirme için öğrenci kartı açık olmalıdır.", "CurrencyEdit1"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        if (!d.kartAcik)
            kart.reset();
        // Clears the messages of the previous case, so that the count of 1 below belongs to this
        // one.
        presenter.clear();
        planla(d.tutar, d.pesinat, d.adet, d.kusurat);
        // Comes after planla, which sets a valid date of its own; the empty date would be
        // overwritten the other way round.
        form->DateEdit1->setTarih(d.ilkVade);
        // Gives every case the same starting focus. The refusal for a missing card points at no
        // control, so there the focus is expected to stay on CurrencyEdit1.
        form->CurrencyEdit1->setFocus();
        form->BitBtn1->click();
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, U(d.mesaj));
        EXPECT_EQ(odemeSayisi(), 1);
        EXPECT_EQ(form->modalResult(), platform::ui::mrNone);
        // Asks the form for its own focus widget, which does not depend on the form being the
        // active window, unlike hasFocus.
        ASSERT_TRUE(form->focusWidget());
        EXPECT_EQ(form->focusWidget()->objectName(), QLatin1String(d.odak));
    }
}

// Offered from an invoice with no student card open, the plan belongs to the
// invoice's student (8), not to whoever the shared student rows stand on (7).
TEST_F(TaksitFormu, WithoutTheCardThePlanBelongsToTheOpenInvoicesStudent)
{
    calistir({QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, TOPLAMTUTAR) "
                             "VALUES (30, 8, 'F30', 900)")});
    kart.reset();
    // The payment table stands on student 7 from the setup; with it closed, the plan has to get by
    // without the rows a card would have opened.
    modul->Odeme_Ds.close();
    kurs::data::TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU = 30"));
    kurs::data::testing::SahteForm fatura(kurs::data::kFaturaFormu);
    planla(900, 0, "3", 10);
    form->BitBtn1->click();

    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0) << presenter.last().text.toStdString();
    EXPECT_EQ(form->modalResult(), platform::ui::mrOk);
    // Payment 900 was there before the plan and is left out. The names are included because they
    // must be those of student 8, while the open student table still stands on Ayşe Kaya.
    EXPECT_EQ(deger(QStringLiteral("SELECT LIST(CAST(TUTAR AS NUMERIC(18,2)) || '/' || ADI || ' ' || SOYADI, ';') "
                                   "FROM (SELECT TUTAR, ADI, SOYADI FROM ODEME WHERE BLCARIKODU = 8 AND "
                                   "KARTTIPI = 'KURSIYER' AND OZELKODU = 'Taksit' AND BLODEMEKODU <> 900 "
                                   "ORDER BY BLODEMEKODU)"))
                  .toString(),
              U("300.00/Ali Demir;300.00/Ali Demir;300.00/Ali Demir"));
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BLCARIKODU = 7")).toInt(), 0);
    EXPECT_EQ(odemeSayisi(), 4);

    // With neither the card nor an invoice of a student, nothing is planned.
    calistir({QStringLiteral("UPDATE FATURA SET BLKRKODU = 0 WHERE BLFATURAKODU = 30")});
    // The open table still holds the row as first read, so it is loaded again to show the student
    // code 0, which counts as no student.
    kurs::data::TabloAc(modul->Fatura_Ds, QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU = 30"));
    // The form has already finished with mrOk, but click() still runs the handler on a button that
    // is no longer on screen.
    form->BitBtn1->click();
    EXPECT_EQ(presenter.last().text, kOgrenciKartiYokMesaji);
    EXPECT_EQ(odemeSayisi(), 4);
}

TEST_F(TaksitFormu, RowRefusedMidwayLeavesNoRowOfThePlan)
{
    // The data layer refuses the add right at the third row.
    yetkiler.izinliEkleme = 2;
    // The two allowed adds are used up by the down payment pair, so the first instalment is the
    // one refused. The pair must then disappear from both the database and the open table.
    planla(3000, 500, "6", 1);
    form->BitBtn1->click();
    EXPECT_EQ(odemeSayisi(), 1);
    EXPECT_EQ(modul->Odeme_Ds.recordCount(), 0);
    EXPECT_EQ(kart->makbuzYazdirmalari, 0);
    EXPECT_EQ(form->modalResult(), platform::ui::mrNone);
}

TEST_F(TaksitFormu, RowTheServerRefusesLeavesNoRowOfThePlan)
{
    // The trigger fires on the third instalment, the fifth row of the plan, after four rows were
    // accepted. It depends on planla switching off the Sunday rule, as the date would otherwise be
    // 11 May and nothing would be refused.
    calistir({QStringLiteral("CREATE EXCEPTION RED_ODEME 'red'"),
              QStringLiteral("CREATE TRIGGER RED_ODEME FOR ODEME BEFORE INSERT AS BEGIN "
                             "IF (NEW.VADE = '2026-05-10') THEN EXCEPTION RED_ODEME; END")});
    planla(3000, 500, "6", 1);
    // Called directly and not through click(), because Qt does not support exceptions thrown out
    // of a slot. A server error reaches the caller as DbError, while the refused right in the test
    // above ends without one.
    EXPECT_THROW(form->BitBtn1Click(), platform::db::DbError);
    EXPECT_EQ(odemeSayisi(), 1);
    EXPECT_EQ(modul->Odeme_Ds.recordCount(), 0);
    EXPECT_EQ(form->modalResult(), platform::ui::mrNone);
}

} // namespace
} // namespace kurs::accounting::plan
