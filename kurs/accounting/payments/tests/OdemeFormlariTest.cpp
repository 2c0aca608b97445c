/*
 * Drives both payment forms against a scratch server database and checks the stored ODEME rows,
 * the dialogs, the receipts and the balance. A test commits its instalments, opens the card's
 * lists on them with kartiAc, queues the answers on the presenter and only then clicks, because
 * the dialogs are answered while the click is running. The generator starts at 100, so the rows a
 * payment adds get the keys 101, 102 and on, which lets the expected lists be written out as fixed
 * text. The forms work through the global D_Genel and KalanTaksitToplami, which the fixture and
 * the tests set and TearDown resets.
 */
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QComboBox>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/payments/MakbuzYazdirma.h"
#include "kurs/accounting/payments/OdemeFormuOrtak.h"
#include "kurs/accounting/payments/TK_TaksitOdemeF.h"
#include "kurs/accounting/payments/TK_TopluOdemeF.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/testing/FareIleSecim.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/BakiyeHesap.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/SahteForm.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "platform/db/DataSet.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting {
namespace {

using platform::db::DataSet;
using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

// A student (key 1) with the card's movement list open on the data module, as
// the card holds it when a payment form is opened; a cash box "MERKEZ".
class OdemeFormlari : public ::testing::Test {
  protected:
    OdemeFormlari() : scratch{Engine::Server, QStringLiteral("KURS")}
    {
        platform::ui::testing::testApplication();
    }

    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        // The right that makes the amount of the bulk form editable.
        kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("OGR_KAYIT_ODEMEDUZENLE")};
        kurs::data::testing::createTestMainDatabase(scratch);
        // From here on the helpers use connections of their own, made from scratch.params().
        scratch.db().detach();
        // Two decimals and "TL" show up in the caption of the excess dialog. The second student
        // exists to own an instalment that must never be offered to the first.
        calistir(
            {"INSERT INTO AYAR (BLAYARKODU, HASSASIYET, PARASIMGE, PARAKUCUKSIMGE) VALUES (1, 2, 'TL', 'Kr')",
             "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'AYŞE', 'YILMAZ')",
             "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'MEHMET', 'KAYA')",
             "INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (1, 'MERKEZ')", "SET GENERATOR ODEME_GEN TO 100"});
        kurs::data::OndalikBicimAyarla(2);
        // Counts the receipts instead of printing them. The lambda holds this fixture, so TearDown
        // has to clear it.
        TahsilatMakbuzuYazdir = [this] { ++makbuzlar; };
    }

    void TearDown() override
    {
        // The globals outlive the fixture. D_Genel is cleared before the module is destroyed, so
        // it never points at a dead one.
        TahsilatMakbuzuYazdir = nullptr;
        kurs::data::KalanTaksitToplami = 0;
        kurs::data::D_Genel = nullptr;
        modul.reset();
    }

    void calistir(const QList<const char*>& komutlar)
    {
        QStringList l;
        for (const char* k : komutlar)
            l << U(k);
        platform::db::testing::runCommitted(scratch.params(), l);
    }

    // An instalment of student 1 (or of another owner).
    void taksit(int anahtar, double tutar, const QDate& vade, const QString& aciklama = {},
                const char* odedi = "0", int ogrenci = 1)
    {
        // The due date also serves as the row's own date. The last arg call fills its three texts
        // in one pass, so a percent sign followed by a digit in the description would be stored as
        // it is.
        platform::db::testing::runCommitted(
            scratch.params(),
            {QStringLiteral(
                 "INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, OZELKODU, TUTARTURU, TUTAR, "
                 "TARIH, VADE, ODEDI, ISLEMTURU, ACIKLAMA) VALUES (%1, %2, 'KURSIYER', 'Taksit', '1', "
                 "%3, '%4', '%4', '%5', 'Evrak', '%6')")
                 .arg(anahtar)
                 .arg(ogrenci)
                 .arg(tutar, 0, 'f', 2)
                 .arg(vade.toString(Qt::ISODate), QLatin1String(odedi), aciklama)});
    }

    // The module connected and the card's lists open on student 1, on the row given.
    void kartiAc(int satir)
    {
        // D_Genel is set before the tables are opened. The scroll handler is called by hand for
        // the student row, and the assertion after it checks that this opened the movement list.
        // With 0 as the row the cursor stays where opening left it, which is enough for the bulk
        // form. A failed assertion here leaves only this helper, not the test that called it.
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        kurs::data::TabloAc(modul->Ayar_Ds, QStringLiteral("AYAR"));
        kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 1"));
        kurs::data::Ogrenci_DsAfterScroll(*modul);
        ASSERT_TRUE(modul->Odeme_Ds.isActive());
        if (satir) {
            ASSERT_TRUE(modul->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), satir));
        }
    }

    QVariant deger(const QString& sql) { return platform::db::testing::valueSeen(scratch.params(), sql); }

    // Every movement of student 1 as "key:side:amount:paid:box", by key.
    QStringList hareketler()
    {
        // Reads over a fresh connection, so it sees what was committed and not what the module's
        // datasets hold. The card type follows the box as a sixth part, and a row without a box
        // shows two colons in a row: "102:1:200.00:0::KURSIYER".
        QStringList l;
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT BLODEMEKODU, TUTARTURU, TUTAR, ODEDI, KASA_ADI, KARTTIPI FROM ODEME "
                                "WHERE BLCARIKODU = 1 ORDER BY BLODEMEKODU"));
        q.execute();
        while (q.fetch())
            l << QStringLiteral("%1:%2:%3:%4:%5:%6")
                     .arg(q.value(0).toInt())
                     .arg(q.value(1).toString())
                     .arg(q.value(2).toDouble(), 0, 'f', 2)
                     .arg(q.value(3).toString(), q.value(4).toString(), q.value(5).toString());
        return l;
    }

    // The debit minus the credit the stored rows of student 1 come to.
    double saklananBakiye()
    {
        // Paid and unpaid rows count alike; only the side decides the sign. With instalments of
        // 300, 400 and 200 and a payment of 300 it gives 600.
        return deger(QStringLiteral(
                         "SELECT SUM(CASE WHEN TUTARTURU = '1' THEN TUTAR ELSE -TUTAR END) FROM ODEME "
                         "WHERE BLCARIKODU = 1 AND KARTTIPI = 'KURSIYER'"))
            .toDouble();
    }

    // The balance the card shows over its movement list.
    double kartBakiyesi()
    {
        // Walks the module's own dataset and leaves its cursor past the last row, so a test that
        // goes on to pay another instalment must locate it first.
        QList<kurs::data::HareketOzeti> l;
        DataSet& ds = modul->Odeme_Ds;
        for (ds.first(); !ds.eof(); ds.next())
            l << kurs::data::HareketOzeti{ds.fieldValue(QStringLiteral("TUTARTURU")).toString(),
                                          ds.fieldValue(QStringLiteral("OZELKODU")).toString(),
                                          ds.fieldValue(QStringLiteral("ODEDI")).toString(),
                                          ds.fieldValue(QStringLiteral("TUTAR")).toDouble()};
        const kurs::data::BakiyeRakamlari b = kurs::data::BakiyeHesapla(l, {}, 2);
        // A credit balance comes with its side in words, so it is negated to compare with the
        // signed sum of saklananBakiye.
        return b.genelBakiyeTuru == QStringLiteral("ALACAK") ? -b.genelBakiye : b.genelBakiye;
    }

    // Pays the card's current instalment: the amount, then the choice in
    // the excess dialog (the instalment to choose and the button, or none).
    void taksitOde(double tutar, const QDate& vadesi, int secilen = 0, const char* dugme = nullptr,
                   const QString& islemTuru = QStringLiteral("Nakit"))
    {
        // The form pays whichever row of Odeme_Ds is current, so the caller chooses the instalment
        // through kartiAc or locate.
        TK_TaksitOdemeF form;
        form.ComboBox1->setCurrentText(islemTuru);
        // The box is picked after the type, because a change of type empties it.
        if (KasaliIslemTuru(islemTuru)) {
            form.ComboKASA->doldur();
            form.ComboKASA->setCurrentText(QStringLiteral("MERKEZ"));
        }
        form.CalcEditOdemeTutari->setDeger(tutar);
        form.DateEditTARIH1->setTarih(vadesi);
        // Queued now, run inside the click below. The choice reaches the form through the clicked
        // button; the returned mrCancel doesn't undo it. Without a button nothing is queued, which
        // stands for a dialog closed without a choice.
        if (dugme)
            presenter.answerModal([&form, secilen, dugme](QDialog& dialog) {
                EXPECT_TRUE(form.Taksitler_Q->locate(QStringLiteral("BLODEMEKODU"), secilen));
                dialog.findChild<QAbstractButton*>(QLatin1String(dugme))->click();
                return int(platform::ui::mrCancel);
            });
        presenter.answerMessage(platform::ui::mrYes); // print the receipt
        form.Button1->click();
    }

    // Declared before the module, so it is destroyed after it and the database outlives the
    // connection to it.
    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
    // Stands in for the open student card and counts how often a receipt was prepared on it.
    kurs::data::testing::SahteForm kart{kurs::data::kOgrenciKarti};
    int makbuzlar = 0;
};

// The dates are relative to the day of the run; kHaziran is one month from today, not a fixed
// month.
const QDate kBugun = QDate::currentDate();
const QDate kVade = kBugun.addDays(5);
const QDate kHaziran = kBugun.addMonths(1);

// 300 of 500 is paid: row 1 is cut to 300 and marked paid, 101 is the payment, and 102 carries the
// remaining 200. The debit side still adds up to 900.
TEST_F(OdemeFormlari, APartPaymentLeavesTheRestAsANewInstalmentAndOffersTheReceipt)
{
    taksit(1, 500, kVade);
    taksit(2, 400, kVade.addMonths(1));
    kartiAc(1);
    taksitOde(300, kHaziran);

    EXPECT_EQ(hareketler(), (QStringList{"1:1:300.00:1::KURSIYER", "2:1:400.00:0::KURSIYER",
                                         "101:0:300.00:1:MERKEZ:KURSIYER", "102:1:200.00:0::KURSIYER"}));
    // The rest is due on the date typed in the form, not on the old instalment's date.
    EXPECT_EQ(deger(QStringLiteral("SELECT VADE FROM ODEME WHERE BLODEMEKODU = 102")).toDate(), kHaziran);
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM ODEME WHERE BLODEMEKODU = 102")).toString(),
              U("Eksik ödenen taksitten kalan miktar"));
    // The receipt is prepared on the payment row, asked for and printed.
    EXPECT_EQ(kart.makbuzHazirlamalari, 1);
    // The receipt is made from the current row, so the cursor must stand on the payment and not on
    // the instalment it paid.
    EXPECT_EQ(modul->Odeme_Ds.fieldValue(QStringLiteral("BLODEMEKODU")).toInt(), 101);
    EXPECT_EQ(presenter.last().text, U("Tahsilat makbuzu yazdırılsın mı?"));
    EXPECT_EQ(makbuzlar, 1);
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0); // no excess, no dialog
}

TEST_F(OdemeFormlari, AnExcessGoesWhereTheDialogSays)
{
    struct Durum {
        const char* ad;
        double odenen;
        const char* dugme;
        QStringList beklenen;
    };
    // Each case starts with 950 of debit. Paying 600 against the 500 instalment leaves an excess
    // of 100, and the balance must come to 350 wherever that goes. Off the chosen one, row 1 grows
    // to 600 and row 2 drops to 300; as a credit, 100 gets a row of its own; with no choice, the
    // payment row keeps all 600. Paying 900 leaves 400, exactly row 2, and a balance of 50.
    const Durum durumlar[] = {
        {"off the chosen",
         600,
         "VnSpeedButton1",
         {"1:1:600.00:1::KURSIYER", "2:1:300.00:0::KURSIYER", "3:1:50.00:0::KURSIYER",
          "101:0:600.00:1:MERKEZ:KURSIYER"}},
        {"as a credit",
         600,
         "VnSpeedButton2",
         {"1:1:500.00:1::KURSIYER", "2:1:400.00:0::KURSIYER", "3:1:50.00:0::KURSIYER",
          "101:0:500.00:1:MERKEZ:KURSIYER", "102:0:100.00:1:MERKEZ:KURSIYER"}},
        // The excess settles the chosen instalment whole: each is paid by a
        // row of its own amount, and together they are what was paid.
        {"settling the chosen",
         900,
         "VnSpeedButton1",
         {"1:1:500.00:1::KURSIYER", "2:1:400.00:1::KURSIYER", "3:1:50.00:0::KURSIYER",
          "101:0:500.00:1:MERKEZ:KURSIYER", "102:0:400.00:1:MERKEZ:KURSIYER"}},
        {"closed without a choice",
         600,
         nullptr,
         {"1:1:500.00:1::KURSIYER", "2:1:400.00:0::KURSIYER", "3:1:50.00:0::KURSIYER",
          "101:0:600.00:1:MERKEZ:KURSIYER"}},
    };
    for (const Durum& d : durumlar) {
        // The generator goes back to 100 as well, so the keys of every round start at 101.
        calistir({"DELETE FROM ODEME", "SET GENERATOR ODEME_GEN TO 100"});
        taksit(1, 500, kVade);
        taksit(2, 400, kVade.addMonths(1));
        taksit(3, 50, kVade.addMonths(2)); // below the excess: never offered
        taksit(4, 900, kVade, {}, "0", 2); // another student's
        kartiAc(1);
        // Drops what earlier rounds showed, so the count of one below is this round's dialog
        // alone.
        presenter.clear();
        taksitOde(d.odenen, kHaziran, 2, d.dugme);
        EXPECT_EQ(hareketler(), d.beklenen) << d.ad;
        const QList<ScriptedDialogPresenter::Shown> dialoglar =
            presenter.shown(ScriptedDialogPresenter::Kind::Modal);
        ASSERT_EQ(dialoglar.size(), 1) << d.ad;
        // The excess is the amount paid less the 500 of row 1, written with a decimal comma as the
        // caption shows it.
        const QString fazla = d.odenen == 900 ? QStringLiteral("400,00") : QStringLiteral("100,00");
        EXPECT_EQ(dialoglar[0].caption, QLatin1Char('"') + fazla + U(" TL\" Fazla Ödeme İçin Taksit Seçimi"))
            << d.ad;
        // Compares the committed rows with the module's open list, so it also fails if the list
        // wasn't brought up to date after the payment.
        EXPECT_DOUBLE_EQ(saklananBakiye(), kartBakiyesi()) << d.ad;
        // Ends this round's connection before the next round deletes and inserts rows.
        modul.reset();
    }
}

// The excess dialog's list reads as staff read it: the side and the paid
// mark in words, the amount as money.
TEST_F(OdemeFormlari, TheExcessDialogListsTheInstalmentsInWordsAndMoney)
{
    // Row 2 is the only one left to take the excess of 100, so it is the grid's first row below.
    // Its 400.5 shows whether the second decimal is filled in.
    taksit(1, 500, kVade);
    taksit(2, 400.5, kVade.addMonths(1));
    kartiAc(1);
    TK_TaksitOdemeF form;
    form.CalcEditOdemeTutari->setDeger(600);
    form.ComboKASA->setCurrentText(QStringLiteral("MERKEZ"));
    QStringList satir;
    // The grid is read while the dialog is open, as the list is offered only then. Each column is
    // kept as "header=text", so the checks don't depend on the column order.
    presenter.answerModal([&form, &satir](QDialog& dialog) {
        const QAbstractItemModel* m = form.VNRXDBGrid1->model();
        for (int sutun = 0; sutun < m->columnCount(); ++sutun)
            satir << m->headerData(sutun, Qt::Horizontal).toString() + QLatin1Char('=') +
                         m->data(m->index(0, sutun)).toString();
        // Any choice would do here; keeping the excess as a credit just lets the payment finish.
        dialog.findChild<QAbstractButton*>(QStringLiteral("VnSpeedButton2"))->click();
        return int(platform::ui::mrCancel);
    });
    presenter.answerMessage(platform::ui::mrNo);
    form.Button1->click();
    // By the columns' fields: "İşlem Tutarı", "B/A", "Taksit Ödendi".
    EXPECT_TRUE(satir.contains(U("TUTAR=400,50"))) << satir.join(u'|').toStdString();
    EXPECT_TRUE(satir.contains(U("TUTARTURUSTR=Borç"))) << satir.join(u'|').toStdString();
    // The list is searched for a whole entry, so this matches only if an unpaid instalment shows
    // an empty text.
    EXPECT_TRUE(satir.contains(U("ODEDISTR="))) << satir.join(u'|').toStdString();
}

// The excess is 100 and the other open instalment is only 50, so there is nothing to offer and no
// dialog opens. Row 1 stays at 500 and the payment row takes all 600.
TEST_F(OdemeFormlari, AnExcessNoOtherInstalmentCanTakeGoesWholeOnThePaymentRow)
{
    taksit(1, 500, kVade);
    taksit(2, 50, kVade.addMonths(1));
    kartiAc(1);
    taksitOde(600, kHaziran, 0, nullptr, U("Çek"));
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0);
    // A type without a box stores none.
    EXPECT_EQ(hareketler(),
              (QStringList{"1:1:500.00:1::KURSIYER", "2:1:50.00:0::KURSIYER", "101:0:600.00:1::KURSIYER"}));
}

// The column holds 50 characters. Row 1 has 45 and its note adds at least 14, so only the first
// five of the note remain, ending after the day. Row 2 comes to 49 with the whole note and is
// stored uncut, so both sides of the limit are covered.
TEST_F(OdemeFormlari, NotesAppendedToALongDescriptionAreCutAtTheColumn)
{
    const QString uzun = QString(45, u'A');
    taksit(1, 500, kVade, uzun);
    taksit(2, 400, kVade.addMonths(1), QStringLiteral("ikinci"));
    kartiAc(1);
    taksitOde(600, kHaziran, 2, "VnSpeedButton1");
    const QString tarih =
        QStringLiteral(" (\"") + kBugun.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('"');
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM ODEME WHERE BLODEMEKODU = 1")).toString(),
              (uzun + tarih).left(50));
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM ODEME WHERE BLODEMEKODU = 2")).toString(),
              (QStringLiteral("ikinci") + tarih + U(" Tarihli Fazla ödeme düşüldü)")).left(50));
}

TEST_F(OdemeFormlari, ABoxIsAskedForOnlyByTheTypesThatShowOne)
{
    taksit(1, 500, kVade);
    kartiAc(1);
    TK_TaksitOdemeF form;
    EXPECT_EQ(form.ComboKASA->currentText(), QStringLiteral("MERKEZ")); // the first box at start
    struct Durum {
        const char* tur;
        bool grup;
    };
    // No type repeats the one before it, since setting the same text again would raise no change
    // and leave the box filled.
    for (const Durum& d : {Durum{"Çek", false}, Durum{"Nakit", true}, Durum{"Fatura", false},
                           Durum{"Evrak", false}, Durum{"Kredi Kartı", true}}) {
        // A box is chosen again each round, so an empty box afterwards can only come from the
        // change of type.
        form.ComboKASA->setCurrentIndex(0);
        form.ComboBox1->setCurrentText(U(d.tur));
        // The form is never shown, so isVisible would be false for every type; isVisibleTo tells
        // whether the group would appear along with the form.
        EXPECT_EQ(form.GroupKASA->isVisibleTo(&form), d.grup) << d.tur;
        EXPECT_EQ(form.GroupKASA->title(), U(d.tur) + U(" İşlem Kasasını Seçiniz"));
        EXPECT_EQ(form.ComboKASA->currentText(), QString()) << d.tur; // a new type empties the box
    }
    // Back to a type that needs a box, and the change has emptied it once more. The amount fits
    // the instalment exactly, so the missing box is the only ground for refusal, and row 1 must
    // stay unpaid.
    form.ComboBox1->setCurrentText(QStringLiteral("Nakit"));
    form.CalcEditOdemeTutari->setDeger(500);
    form.Button1->click();
    EXPECT_EQ(presenter.last().text, U(" Kasa Adı boş geçilmez.Lütfen bir kasa seçiniz?"));
    EXPECT_EQ(presenter.last().icon, platform::ui::MessageIcon::None);
    EXPECT_EQ(hareketler(), (QStringList{"1:1:500.00:0::KURSIYER"}));
}

// The box is picked as staff pick it: the list dropped down, the row
// clicked; a change of type has emptied it first.
TEST_F(OdemeFormlari, ABoxPickedWithTheMouseIsTheBoxThePaymentsAreStoredIn)
{
    using kurs::components::testing::FareIleSec;
    // With a second box in the table, a payment stored in the first one by default would show up
    // in the lists below.
    calistir({"INSERT INTO KASA (BLKODU, KASA_ADI) VALUES (2, 'ŞUBE')"});
    taksit(1, 500, kVade);
    taksit(2, 300, kVade.addMonths(1));
    kartiAc(1);
    {
        // The block destroys the first form before the second is built.
        TK_TaksitOdemeF form;
        // The type comes first; picked after the box, it would empty the box again.
        ASSERT_TRUE(FareIleSec(form.ComboBox1, U("Kredi Kartı")));
        ASSERT_TRUE(FareIleSec(form.ComboKASA, U("ŞUBE")));
        EXPECT_EQ(form.ComboKASA->currentText(), U("ŞUBE"));
        presenter.answerMessage(platform::ui::mrNo); // no receipt
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        EXPECT_EQ(form.modalResult(), platform::ui::mrOk);
    }
    EXPECT_EQ(hareketler(), (QStringList{"1:1:500.00:1::KURSIYER", "2:1:300.00:0::KURSIYER",
                                         U("101:0:500.00:1:ŞUBE:KURSIYER")}));

    // Set before the form is built, which takes it as the proposed amount. Only row 2 is still
    // open, so 300 settles it and the 500 paid above is left alone.
    kurs::data::KalanTaksitToplami = 300;
    TK_TopluOdemeF toplu;
    ASSERT_TRUE(FareIleSec(toplu.ComboKASA, U("ŞUBE")));
    QTest::mouseClick(toplu.Button1, Qt::LeftButton);
    EXPECT_EQ(toplu.modalResult(), platform::ui::mrOk);
    EXPECT_EQ(hareketler(), (QStringList{"1:1:500.00:1::KURSIYER", "2:1:300.00:1::KURSIYER",
                                         U("101:0:500.00:1:ŞUBE:KURSIYER"),
                                         U("102:0:300.00:1:ŞUBE:KURSIYER")}));
}

TEST_F(OdemeFormlari, ABulkPaymentPaysTheOpenInstalmentsInListOrder)
{
    taksit(1, 300, kVade);
    taksit(2, 300, kVade.addMonths(1));
    taksit(3, 300, kVade.addMonths(2));
    taksit(4, 300, kVade, {}, "1"); // paid already
    // No row is chosen, because the bulk form walks the whole list.
    kartiAc(0);
    kurs::data::KalanTaksitToplami = 900;
    TK_TopluOdemeF form;
    EXPECT_EQ(form.CalcEditOdemeTutari->deger(), 900);
    // 700 pays 300, 300 and 100. Row 3 is cut to 100 and marked paid, and its other 200 becomes
    // 104, due on the date typed. Row 4 shares the earliest due date but is already paid, so it
    // gets no payment row.
    form.CalcEditOdemeTutari->setDeger(700);
    form.ComboKASA->doldur();
    form.ComboKASA->setCurrentText(QStringLiteral("MERKEZ"));
    form.DateEditTARIH1->setTarih(kHaziran);
    form.Button1->click();
    EXPECT_EQ(hareketler(), (QStringList{"1:1:300.00:1::KURSIYER", "2:1:300.00:1::KURSIYER",
                                         "3:1:100.00:1::KURSIYER", "4:1:300.00:1::KURSIYER",
                                         "101:0:300.00:1:MERKEZ:KURSIYER", "102:0:300.00:1:MERKEZ:KURSIYER",
                                         "103:0:100.00:1:MERKEZ:KURSIYER", "104:1:200.00:0::KURSIYER"}));
    EXPECT_EQ(deger(QStringLiteral("SELECT VADE FROM ODEME WHERE BLODEMEKODU = 104")).toDate(), kHaziran);
    // One row for each instalment that got money, the partly paid one included; the new rest isn't
    // among them.
    EXPECT_EQ(form.Rx_Taksit->recordCount(), 3);
    EXPECT_EQ(form.modalResult(), platform::ui::mrOk);
    EXPECT_EQ(makbuzlar, 0); // no receipt offered
    EXPECT_DOUBLE_EQ(saklananBakiye(), kartBakiyesi());
}

TEST_F(OdemeFormlari, ABulkPaymentRefusedByTheDatabaseWritesNothing)
{
    // The trigger lets payment 101 in and stops 102, so the failure comes with part of the plan
    // already written. Both instalments must then still be unpaid and 101 must be gone.
    taksit(1, 300, kVade);
    taksit(2, 300, kVade.addMonths(1));
    // The second payment row is refused by the server.
    calistir({"CREATE EXCEPTION RED_ODEME 'red'",
              "CREATE TRIGGER RED_ODEME FOR ODEME BEFORE INSERT AS BEGIN IF (NEW.BLODEMEKODU = 102) THEN "
              "EXCEPTION RED_ODEME; END"});
    kartiAc(0);
    kurs::data::KalanTaksitToplami = 600;
    TK_TopluOdemeF form;
    // A type without a box, so no missing box can refuse the payment before it reaches the
    // database.
    form.ComboBox1->setCurrentText(QStringLiteral("Evrak"));
    // The test passes whether the form reports the failure itself or lets it through; what counts
    // is the state checked afterwards.
    try {
        form.Button1->click();
    } catch (const std::exception&) {
        // The data layer's refusal goes on to the event loop's guard.
    }
    EXPECT_EQ(hareketler(), (QStringList{"1:1:300.00:0::KURSIYER", "2:1:300.00:0::KURSIYER"}));
    // The dialog must not report success, or its opener would take the payment as made.
    EXPECT_NE(form.modalResult(), platform::ui::mrOk);
}

TEST_F(OdemeFormlari, SuccessivePaymentsKeepTheStoredRowsAtTheCardsBalanceToTheCent)
{
    // Amounts with odd cents, so that a rounding slip in any of the three payments shows up in the
    // balance.
    taksit(1, 333.33, kVade);
    taksit(2, 333.33, kVade.addMonths(1));
    taksit(3, 333.34, kVade.addMonths(2));
    kartiAc(1);
    taksitOde(100.01, kHaziran); // part: a rest of 233.32
    EXPECT_DOUBLE_EQ(saklananBakiye(), kartBakiyesi());
    // kartBakiyesi has just moved the cursor to the end, so the second instalment must be made
    // current again.
    modul->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 2);
    // 400.10 less 333.33 leaves 66.77, which takes the third instalment from 333.34 to 266.57.
    taksitOde(400.10, kHaziran, 3, "VnSpeedButton1"); // 66.77 off the third
    EXPECT_DOUBLE_EQ(saklananBakiye(), kartBakiyesi());
    // What is open now is the rest of 233.32 and the lowered 266.57, together 499.89. The list is
    // written out by hand, since no card is here to set the total.
    kurs::data::KalanTaksitToplami = kurs::data::TopluOdemeTutari(
        {{QStringLiteral("1"), QStringLiteral("Taksit"), QStringLiteral("0"), 233.32},
         {QStringLiteral("1"), QStringLiteral("Taksit"), QStringLiteral("0"), 266.57}},
        2);
    TK_TopluOdemeF toplu;
    toplu.ComboBox1->setCurrentText(QStringLiteral("Evrak"));
    // 250.55 covers the 233.32 whole and puts 17.23 towards the 266.57, so this payment splits an
    // instalment as well.
    toplu.CalcEditOdemeTutari->setDeger(250.55);
    toplu.Button1->click();
    // The expected 249.34 is itself a difference of doubles, so it gets a tolerance well under a
    // cent. The line after it holds the stored and the shown balance to each other more tightly.
    EXPECT_NEAR(saklananBakiye(), 499.89 - 250.55, 0.001);
    EXPECT_DOUBLE_EQ(saklananBakiye(), kartBakiyesi());
}

} // namespace
} // namespace kurs::accounting
