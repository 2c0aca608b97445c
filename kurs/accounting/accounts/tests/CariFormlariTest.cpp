/*
 * Runs the account list, the card, the group form and the search dialog against a scratch database
 * on a real server. Each test gets its own database filled from kSatirlar and a new TD_Genel
 * published as D_Genel; the forms work on the datasets of that module, and the tests read most
 * results back from there. Message boxes and modal forms go to a scripted presenter, so an answer
 * has to be queued before the call that opens the dialog. A queued modal answer is a function that
 * plays the user while the form is open, and what it returns is the modal result.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTest>

#include "kurs/accounting/accounts/TA_CariAraF.h"
#include "kurs/accounting/accounts/TF_CariKartlarF.h"
#include "kurs/accounting/accounts/TK_CariF.h"
#include "kurs/accounting/accounts/TK_CariGrupF.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/DataSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting {
namespace {

using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

// Grants every right, so that no test depends on the rights of the logged-in user.
struct TumYetkiler : kurs::data::RightsChecker {
    bool YetkiVarMi(const QString&) override { return true; }
    bool YetkiKontrol(int, const QString&) override { return true; }
};

// Five accounts in four groups; account 1 has one debit and one credit of
// 100, and a student whose key is also 1 has a debit of 500.
const QStringList kSatirlar = {
    U("INSERT INTO CARIGRUP (BLGRPKODU, GRUPADI) VALUES (1, 'Tedarikçi')"),
    U("INSERT INTO CARIGRUP (BLGRPKODU, GRUPADI) VALUES (2, 'İstanbul Şube')"),
    U("INSERT INTO CARIGRUP (BLGRPKODU, GRUPADI) VALUES (3, 'Personel')"),
    U("INSERT INTO CARIGRUP (BLGRPKODU, GRUPADI) VALUES (4, 'Bistro')"),
    U("SET GENERATOR CARIGRUP_GEN TO 10"),
    U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, GRUBU, UNVANI) VALUES (1, 'Ali', 'Yılmaz', 'Tedarikçi', 'Ali "
      "Ltd')"),
    U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, GRUBU) VALUES (2, 'Zeynep', 'Kaya', 'İstanbul Şube')"),
    U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, GRUBU) VALUES (3, 'Mehmet', 'Öz', 'Personel')"),
    U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, GRUBU) VALUES (4, 'Ayşe', 'Demir', 'Ortak Tedarik')"),
    U("INSERT INTO CARI (BLCRKODU, ADI, SOYADI, GRUBU) VALUES (5, 'Can', 'D''Or', 'Bistro')"),
    U("SET GENERATOR CARI_GEN TO 10"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR, TUTARTURU, TARIH) VALUES (1, 1, 'CARI', 100, "
      "'1', '2024-01-02')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR, TUTARTURU, TARIH) VALUES (2, 1, 'CARI', 100, "
      "'0', '2024-01-03')"),
    U("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTAR, TUTARTURU, TARIH) VALUES (3, 1, 'KURSIYER', "
      "500, '1', '2024-01-04')"),
};

// Holds what a test needs around the forms: the database, the presenter, the login and the data
// module. The forms themselves are locals of the test bodies, so they are gone before TearDown
// takes the module away.
class CariFormlari : public ::testing::Test {
  protected:
    CariFormlari() : scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")}
    {
        // Widgets cannot be built without an application object, so it is made sure of before any
        // test body runs.
        platform::ui::testing::testApplication();
    }
    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("SYSDBA");
        kurs::data::appContext().VnKPassword1 = &giris;
        onceki = kurs::data::setRightsChecker(&yetkiler);
        // Tells TearDown that the checker was really replaced. TearDown also runs when SetUp
        // stopped early, and would then put the null in onceki in place of the checker that was
        // there.
        yetkiKuruldu = true;
        kurs::data::testing::createTestMainDatabase(scratch);
        // The connection that created the database is let go before the rows are committed from
        // outside it and before the module connects.
        scratch.db().detach();
        platform::db::testing::runCommitted(scratch.params(), kSatirlar);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // Has to come before the first form: the group form, for one, takes its dataset from
        // D_Genel in its constructor.
        kurs::data::D_Genel = modul.get();
    }
    void TearDown() override
    {
        // The global goes first, so that nothing can reach the module through it while it is being
        // destroyed.
        kurs::data::D_Genel = nullptr;
        modul.reset();
        if (yetkiKuruldu)
            kurs::data::setRightsChecker(onceki);
        // The login object is a member of the fixture, so the pointer in the application context
        // would dangle once the test is over.
        kurs::data::appContext().VnKPassword1 = nullptr;
    }

    // Collects the keys in the order of the rows, so comparing the list checks the sorting too. It
    // leaves the dataset at its end; a caller that needs a current row has to move with first or
    // locate afterwards.
    static QList<qlonglong> anahtarlar(platform::db::DataSet& ds)
    {
        QList<qlonglong> l;
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(QStringLiteral("BLCRKODU"))->asLargeInt();
        return l;
    }
    static qlonglong anahtar(const platform::db::DataSet& ds)
    {
        return ds.field(QStringLiteral("BLCRKODU"))->asLargeInt();
    }
    // The texts of the messages shown since the last presenter.clear(), which is why tests with
    // several steps clear in between.
    QStringList mesajlar() const
    {
        QStringList l;
        for (const auto& s : presenter.shown(ScriptedDialogPresenter::Kind::Message))
            l << s.text;
        return l;
    }
    QStringList modaller() const
    {
        QStringList l;
        for (const auto& s : presenter.shown(ScriptedDialogPresenter::Kind::Modal))
            l << s.objectName;
        return l;
    }

    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    // Declared after the presenter it refers to, so it is destroyed first and never outlives it.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    TumYetkiler yetkiler;
    kurs::data::RightsChecker* onceki = nullptr;
    bool yetkiKuruldu = false;
    kurs::data::TVnKPassword giris;
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

TEST_F(CariFormlari, TheListFiltersRealRowsByAPartOfTheGroupAndByKeyInEitherOrder)
{
    TF_CariKartlarF liste;
    liste.Temizle();
    liste.ComboBoxGrup->setEditText(QStringLiteral("ted"));
    liste.Filtrele();
    // "Tedarikçi" and "Ortak Tedarik" both hold "TED" once upper-cased.
    EXPECT_EQ(anahtarlar(modul->CariAra2_Ds), (QList<qlonglong>{1, 4}));

    // The earlier filter has to go first. With "ted" still set, the range 2 to 4 would leave only
    // account 4, because the group part matches 1 and 4.
    liste.Temizle();
    liste.EditBLCRKODU1->setText(QStringLiteral("2"));
    liste.EditBLCRKODU2->setText(QStringLiteral("4"));
    liste.CheckBoxSira->setChecked(true);
    liste.Filtrele();
    // Both ends of the range belong to it, and the checked box turns the key order round: 4, 3, 2.
    EXPECT_EQ(anahtarlar(modul->CariAra2_Ds), (QList<qlonglong>{4, 3, 2}));

    liste.Temizle();
    // The stored surname is D'Or. Finding it from "d'or" needs both the upper-casing and the
    // doubling of the apostrophe in the query.
    liste.EditSoyadi->setText(QStringLiteral("d'or"));
    liste.Filtrele();
    EXPECT_EQ(anahtarlar(modul->CariAra2_Ds), (QList<qlonglong>{5}));
}

TEST_F(CariFormlari, TheListOpenedFilledListsEveryAccountByKey)
{
    {
        // This form exists only to leave its two check boxes behind as settings. It is closed and
        // destroyed before the second form is built, which has to start with them.
        TF_CariKartlarF ilk;
        ilk.CheckBoxDoluGelsin->setChecked(true);
        ilk.CheckBoxSira->setChecked(true);
        static_cast<QDialog&>(ilk).reject();
    }
    TF_CariKartlarF liste;
    liste.show();
    // The events are run twice before the rows are read, so that work queued by the show, and work
    // which that queues in turn, is done.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(liste.CheckBoxDoluGelsin->objectName(), QStringLiteral("CheckBoxFiltre"));
    // The descending keys show that the reversed order was kept along with the filled opening.
    EXPECT_EQ(anahtarlar(modul->CariAra2_Ds), (QList<qlonglong>{5, 4, 3, 2, 1}));
    QTest::mouseClick(liste.BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(liste.StatusKayitSayisi->text(), QStringLiteral("5")) << "\"?\" on the list opened filled";
    liste.close();
}

TEST_F(CariFormlari, TheCardOpensOnTheChosenAccountAndTheListShowsTheEditStayingOnIt)
{
    TF_CariKartlarF liste;
    liste.Hepsi();
    ASSERT_TRUE(modul->CariAra2_Ds.locate(QStringLiteral("BLCRKODU"), 3));
    qlonglong kartta = 0;
    presenter.answerModal([&](QDialog& d) {
        EXPECT_EQ(&d, K_CariF);
        kartta = anahtar(modul->Cari_Ds);
        modul->Cari_Ds.edit();
        modul->Cari_Ds.setFieldValue(QStringLiteral("ADI"), U("Mehmet Ali"));
        // The post asks a question of its own while the card is open, so its answer is queued just
        // before it.
        presenter.answerMessage(platform::ui::mrNo); // the movements keep their copies
        modul->Cari_Ds.post();
        return int(platform::ui::mrCancel);
    });
    liste.KartiAc();
    EXPECT_EQ(kartta, 3);
    // Checks that taking over the edit did not move the list: it still stands on account 3 and
    // already shows the new name.
    EXPECT_EQ(anahtar(modul->CariAra2_Ds), 3);
    EXPECT_EQ(modul->CariAra2_Ds.fieldValue(QStringLiteral("ADI")).toString(), U("Mehmet Ali"));
    // Reads with the connection parameters instead of the module's own datasets, so the new name
    // must have been committed and not merely be held in a dataset.
    EXPECT_EQ(platform::db::testing::valueSeen(scratch.params(),
                                               QStringLiteral("SELECT ADI FROM CARI WHERE BLCRKODU=3"))
                  .toString(),
              U("Mehmet Ali"));
}

TEST_F(CariFormlari, AnAccountThatCannotBeFoundOpensNoCardAndSaysSo)
{
    TF_CariKartlarF liste;
    // The list has not been filled yet, so there is no row to open and the message is the one for
    // an empty list.
    liste.KartiAc();
    EXPECT_EQ(mesajlar(), QStringList{kurs::lists::kListeBosMesaji});

    liste.Hepsi();
    // The row is deleted behind the list's back. With Cari_Ds closed, the card's lookup has to
    // read the table again and misses account 3, while the list still holds the row it fetched
    // earlier.
    modul->Cari_Ds.close();
    platform::db::testing::runCommitted(scratch.params(), {QStringLiteral("DELETE FROM CARI WHERE BLCRKODU=3")});
    ASSERT_TRUE(modul->CariAra2_Ds.locate(QStringLiteral("BLCRKODU"), 3));
    // Drops the message of the first part, since the check below compares the whole list of
    // messages.
    presenter.clear();
    liste.KartiAc();
    EXPECT_EQ(mesajlar(), QStringList{kCariBulunamadi});
    EXPECT_TRUE(modaller().isEmpty());
}

TEST_F(CariFormlari, TheSearchByGroupFindsAPartAfterTurkishUpperCaseAndTheChoiceMovesTheCard)
{
    // Closed on purpose: the card has to open the dataset itself, and then stands on account 1.
    modul->Cari_Ds.close();
    TK_CariF kart;
    ASSERT_EQ(anahtar(modul->Cari_Ds), 1);
    QList<qlonglong> bulunan;
    presenter.answerModal([&](QDialog& d) {
        auto* arama = qobject_cast<TA_CariAraF*>(&d);
        EXPECT_TRUE(arama);
        // An ASSERT would return without a value, which a function returning int does not allow,
        // so the null case is left by hand.
        if (!arama)
            return int(platform::ui::mrCancel);
        arama->show();
        arama->RadioButtons[2]->setChecked(true);
        arama->Edit2->setText(QStringLiteral("ist"));
        arama->Filtrele();
        bulunan = anahtarlar(modul->CariAra_Ds);
        // Collecting the keys left the dataset at its end. From the first row, account 5, the Down
        // key moves to account 2 and Return chooses it, which is the account the card has to show
        // afterwards.
        modul->CariAra_Ds.first();
        QKeyEvent asagi(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
        QApplication::sendEvent(arama->Edit2, &asagi);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(arama->Edit2, &enter);
        // Passes on the result the dialog set for itself on Return, so the test fails if the key
        // did not accept the choice.
        return arama->result();
    });
    kart.ToolButton1Click();
    // "Bistro" and "İstanbul Şube" hold "İST"; ordered by the group.
    EXPECT_EQ(bulunan, (QList<qlonglong>{5, 2}));
    EXPECT_TRUE(kurs::students::AramaSecildi);
    EXPECT_EQ(anahtar(modul->Cari_Ds), 2);

    // "Vazgeç" chooses nothing and the card stays.
    presenter.answerModal([](QDialog& d) {
        d.show();
        return int(platform::ui::mrCancel);
    });
    kart.ToolButton1Click();
    EXPECT_FALSE(kurs::students::AramaSecildi);
    EXPECT_EQ(anahtar(modul->Cari_Ds), 2);
}

TEST_F(CariFormlari, TheBalanceCountsTheAccountsOwnRowsOnly)
{
    TK_CariF kart;
    ASSERT_TRUE(modul->Cari_Ds.locate(QStringLiteral("BLCRKODU"), 1));
    kart.show();
    // The summary is global, so it is emptied first; the totals checked below can then only come
    // from this click.
    kurs::data::BakiyeOzeti = {};
    QString gosterilen;
    presenter.answerModal([&](QDialog& d) {
        gosterilen = d.objectName();
        return int(platform::ui::mrOk);
    });
    kart.BitBtn7Click();
    EXPECT_EQ(gosterilen, QStringLiteral("K_BakiyeGosterF"));
    // The student's row has the same key 1 but another KARTTIPI. If it were counted, the debit
    // would be 600 instead of 100 and the balance 500 instead of 0.
    EXPECT_DOUBLE_EQ(kurs::data::BakiyeOzeti.genelBorc, 100);
    EXPECT_DOUBLE_EQ(kurs::data::BakiyeOzeti.genelAlacak, 100);
    EXPECT_DOUBLE_EQ(kurs::data::BakiyeOzeti.genelBakiye, 0);
    EXPECT_EQ(kurs::data::BakiyeOzeti.genelBakiyeTuru, QStringLiteral("SIFIR"));
    kart.close();
}

TEST_F(CariFormlari, MovementButtonsWaitForTheAccountAndClearTheirModeOnEveryPath)
{
    TK_CariF kart;
    ASSERT_TRUE(modul->Cari_Ds.locate(QStringLiteral("BLCRKODU"), 1));
    kart.show();
    // Pairs a button's handler with the global flag that tells the movement form its mode.
    struct Dugme {
        void (TK_CariF::*tikla)();
        bool* mod;
    };
    const Dugme dugmeler[] = {{&TK_CariF::HareketEkleClick, &kurs::data::YeniHareket},
                              {&TK_CariF::MaasEkleClick, &kurs::data::MaasHareketi},
                              {&TK_CariF::AvansEkleClick, &kurs::data::AvansHareketi}};
    for (const Dugme& d : dugmeler) {
        presenter.clear();
        // An account still being edited is not complete, so the click must give the message and
        // open nothing. The cancel below ends the edit, and the same button can then open its
        // form.
        modul->Cari_Ds.edit();
        (kart.*d.tikla)();
        EXPECT_EQ(mesajlar(), QStringList{kCariKaydiTamamla});
        EXPECT_TRUE(modaller().isEmpty());
        modul->Cari_Ds.cancel();

        bool acikken = false;
        // Reads the flag while the form is open and then fails, the hardest way out of the
        // handler: the flag has to be cleared even when an exception passes through. A flag left
        // on would give the next movement the wrong mode.
        presenter.answerModal([&](QDialog& f) {
            acikken = *d.mod;
            EXPECT_EQ(f.objectName(), QStringLiteral("K_OdemeF"));
            throw std::runtime_error("form failed");
            // Never reached; it gives the lambda the int result that a modal answer needs.
            return 0;
        });
        EXPECT_THROW((kart.*d.tikla)(), std::runtime_error);
        EXPECT_TRUE(acikken);
        EXPECT_FALSE(*d.mod);
    }
    kart.close();
}

// One case of the group check: the text in the field, the answer to the question, whether the
// question is expected at all, and the group the account ends up with.
struct GrupDurumu {
    const char* yazilan;
    int cevap;
    bool soruldu;
    const char* sonra; // the account's group afterwards
};

TEST_F(CariFormlari, AGroupNoRowHasExactlyIsOfferedAsANewGroupOrEmptied)
{
    // "Tedarikçi" is a stored group, so nothing is asked. "tedarikçi" differs only in letter case
    // and still counts as unknown; answering no empties the field. Answering yes keeps the typed
    // name, even though the group form is cancelled.
    const GrupDurumu durumlar[] = {
        {"Tedarikçi", platform::ui::mrYes, false, "Tedarikçi"},
        {"tedarikçi", platform::ui::mrNo, true, ""},
        {"Yeni Grup", platform::ui::mrNo, true, ""},
        {"Yeni Grup", platform::ui::mrYes, true, "Yeni Grup"},
    };
    TK_CariF kart;
    ASSERT_TRUE(modul->Cari_Ds.locate(QStringLiteral("BLCRKODU"), 1));
    for (const GrupDurumu& d : durumlar) {
        presenter.clear();
        modul->Cari_Ds.edit();
        modul->Cari_Ds.setFieldValue(QStringLiteral("GRUBU"), U(d.yazilan));
        presenter.answerMessage(d.cevap);
        QString yeniSatir;
        bool ekleniyor = false;
        presenter.answerModal([&](QDialog& f) {
            EXPECT_EQ(f.objectName(), QStringLiteral("K_CariGrupF"));
            // The group form starts its new row on the first show, so the state and the name can
            // only be read after this call.
            f.show();
            ekleniyor = modul->CariGrup_Ds.state() == platform::db::DataSetState::Insert;
            yeniSatir = modul->CariGrup_Ds.fieldValue(QStringLiteral("GRUPADI")).toString();
            modul->CariGrup_Ds.cancel();
            return int(platform::ui::mrCancel);
        });
        kart.DBComboBox1Exit();
        const bool soruldu = !presenter.shown(ScriptedDialogPresenter::Kind::Message).isEmpty();
        EXPECT_EQ(soruldu, d.soruldu) << d.yazilan;
        if (soruldu) {
            EXPECT_EQ(presenter.shown(ScriptedDialogPresenter::Kind::Message).first().text, kGrupBulunamadi);
        }
        const bool formAcildi = d.soruldu && d.cevap == platform::ui::mrYes;
        EXPECT_EQ(modaller().size(), formAcildi ? 1 : 0) << d.yazilan;
        if (formAcildi) {
            EXPECT_TRUE(ekleniyor);
            EXPECT_EQ(yeniSatir, U(d.yazilan));
        }
        // The handed-over name must be empty again on every path; otherwise the next opening of
        // the group form would start an insert nobody asked for.
        EXPECT_TRUE(YeniGrupAdi.isEmpty());
        EXPECT_EQ(modul->Cari_Ds.fieldValue(QStringLiteral("GRUBU")).toString(), U(d.sonra)) << d.yazilan;
        // Gives the account its stored group back, so each case starts from the same row.
        modul->Cari_Ds.cancel();
    }
}

} // namespace
} // namespace kurs::accounting
