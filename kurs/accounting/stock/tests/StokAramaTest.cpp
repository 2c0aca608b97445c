/*
 * Tests the stock search from the inside out: first the select lines as a pure function, then
 * those selects on real rows, then the search dialog and the item form. The fixture gives each
 * test a scratch database with five items and a connected data module. The forms are mostly built
 * directly and never shown, so the tests call FormShow themselves and read the outcome from the
 * globals, the modal result and the shared data sets. Where a form opens another one or asks a
 * question, the answer is queued in the presenter beforehand.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/accounting/stock/StokAramaSorgusu.h"
#include "kurs/accounting/stock/TA_StokAraF.h"
#include "kurs/accounting/stock/TK_StokF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::accounting::stock::A_StokAraF;
using kurs::accounting::stock::StokAramaSorgusu;
using kurs::accounting::stock::StokAramaTuru;
using kurs::accounting::stock::TA_StokAraF;
using platform::db::DataSet;
using platform::db::Statement;
using kurs::data::KalemSecimSonucu;
using kurs::students::AramaSecildi;
using platform::db::testing::ScratchDatabase;

namespace {

using platform::text::U;

const QString kTemel = QStringLiteral("SELECT * FROM STOK");
// This condition is there even without a kind, so the part condition can begin with AND.
const QString kPozitif = QStringLiteral("WHERE BLKODU>0");

// The lists are compared line by line, so the leading space of " AND" and the number of lines
// count. "kg" as Birimi gives four lines, an empty text three, and no kind two.
TEST(StokAramaSorgusu, IsTheBaseThenTheChosenKindsConditionAndOrder)
{
    using T = StokAramaTuru;
    const struct {
        T tur;
        const char* metin;
        QStringList beklenen;
    } durumlar[] = {
        {T::KalemAdi,
         "kalem",
         {kTemel, kPozitif, U(" AND UPPERTR(STOKADI) LIKE ('%KALEM%')"), QStringLiteral("ORDER BY STOKADI")}},
        // The dotted "i" folds to "İ", the apostrophe is doubled.
        {T::KalemAdi,
         "d'i",
         {kTemel, kPozitif, U(" AND UPPERTR(STOKADI) LIKE ('%D''İ%')"), QStringLiteral("ORDER BY STOKADI")}},
        {T::KalemKodu,
         "1",
         {kTemel, kPozitif, U(" AND UPPERTR(BLKODU) LIKE ('%1%')"), QStringLiteral("ORDER BY BLKODU")}},
        {T::Birimi,
         "kg",
         {kTemel, kPozitif, U(" AND UPPERTR(BIRIMI) LIKE ('%KG%')"), QStringLiteral("ORDER BY BIRIMI")}},
        // No text: the order line alone.
        {T::Birimi, "", {kTemel, kPozitif, QStringLiteral("ORDER BY BIRIMI")}},
        // No kind: the text is ignored and nothing orders the list.
        {T::Yok, "kalem", {kTemel, kPozitif}},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(StokAramaSorgusu({d.tur, U(d.metin)}), d.beklenen) << d.metin;
}

// The main database with five items, the data module connected, the
// dialog's stored choices in a folder of their own.
class StokArama : public ::testing::Test {
  protected:
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        ASSERT_TRUE(kok.isValid());
        // Has to be set before any dialog is built, because the dialog's constructor already reads
        // its settings file. The folder is temporary, so no test sees the kind kept by another.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        // Lets go of the scratch connection before the data module opens its own to the same
        // database.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // The items go in through a separate connection and are committed, so that the data
        // module's transactions can see them.
        platform::db::Database db;
        db.attach(p);
        platform::db::Transaction tr(db);
        for (const auto& [kod, adi, birimi] : kKalemler) {
            Statement q(tr);
            q.setSql(QStringLiteral("INSERT INTO STOK (BLKODU, STOKADI, BIRIMI, BIRIM_FIYAT, KDV_ORAN) "
                                    "VALUES (?, ?, ?, 10, 18)"));
            q.setParam(0, kod);
            q.setParam(1, U(adi));
            q.setParam(2, U(birimi));
            q.execute();
        }
        Statement gen(tr);
        // The rows above bring their own keys, so the generator is moved to the highest of them;
        // the next item created gets 31.
        gen.setSql(QStringLiteral("SET GENERATOR STOK_GEN TO 30"));
        gen.execute();
        tr.commit();
        // 0 is neither the 2 of "Tamam" nor the -1 of "Kapat", so a test that finds one of those
        // knows the dialog wrote it.
        KalemSecimSonucu = 0;
        AramaSecildi = false;
    }

    // The keys of the list as it stands, in its order.
    QList<qint64> liste()
    {
        DataSet& ds = modul->StokAra_Q;
        QList<qint64> l;
        // Walks the shared data set itself and leaves it at the end, so a test that cares about
        // the current row must look at it before calling this.
        for (ds.first(); !ds.eof(); ds.next())
            l << ds.field(QStringLiteral("BLKODU"))->asLargeInt();
        return l;
    }
    // Runs the select without the dialog, in the same close, set and open steps as
    // FiltreleExecute.
    QList<qint64> bul(StokAramaTuru tur, const char* metin)
    {
        DataSet& ds = modul->StokAra_Q;
        ds.close();
        ds.setSql(StokAramaSorgusu({tur, U(metin)}));
        ds.open();
        return liste();
    }
    // Counts the stored rows of the table, so neither the search conditions nor a new record that
    // has not been posted affects the number.
    int kalemSayisi()
    {
        Statement q(modul->Kurs_Tr);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM STOK"));
        q.execute();
        q.fetch();
        return q.value(0).toInt();
    }
    // sendEvent delivers at once and runs the target's event filters first, so the dialog has
    // handled the key when this returns. It does not take ownership, so the event can live on the
    // stack.
    static void tus(QObject* hedef, int tus)
    {
        QKeyEvent olay(QEvent::KeyPress, tus, Qt::NoModifier);
        QCoreApplication::sendEvent(hedef, &olay);
    }

    // The keys are picked so that "1" is part of 1, 10 and 21 but not of 2 or 30, and so that
    // ordering them as text would put 10 before 2. The names cover the dotted and the dotless "i"
    // and an apostrophe.
    static constexpr std::tuple<int, const char*, const char*> kKalemler[] = {
        {1, "Kitap", "Adet"},
        {2, "Defter", "Paket"},
        {10, "İngilizce Seti", "Kutu"},
        {21, "ıhlamur", "Kg"},
        {30, "D'Artagnan Kalemi", "Adet"},
    };

    QTemporaryDir kok;
    ScratchDatabase scratch{platform::db::testing::Engine::Embedded, QStringLiteral("KURS")};
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    // Declared last and so destroyed first: the data module closes its connection while the
    // scratch database still exists.
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

// For "i" the pattern is %İ%, found in KİTAP, İNGİLİZCE SETİ and D'ARTAGNAN KALEMİ, hence 1, 10
// and 30; IHLAMUR has the dotless letter only.
TEST_F(StokArama, TheSearchFindsTheItemsOfEachKindOnTheRows)
{
    using T = StokAramaTuru;
    const struct {
        T tur;
        const char* metin;
        QList<qint64> beklenen; // in the list's order, where the kind orders it
        bool sirali;
    } durumlar[] = {
        // The key is matched as text, as a part, and ordered as a number.
        {T::KalemKodu, "1", {1, 10, 21}, true},
        {T::KalemKodu, "", {1, 2, 10, 21, 30}, true},
        // "i" is the dotted letter in any case; "ı" the dotless one.
        {T::KalemAdi, "i", {1, 10, 30}, false},
        {T::KalemAdi, "İNG", {10}, false},
        {T::KalemAdi, "ı", {21}, false},
        {T::KalemAdi, "d'a", {30}, false},
        {T::Birimi, "adet", {1, 30}, false},
        {T::Birimi, "zz", {}, false},
        {T::Yok, "kitap", {1, 2, 10, 21, 30}, false},
    };
    for (const auto& d : durumlar) {
        QList<qint64> bulunan = bul(d.tur, d.metin);
        // Without a kind nothing orders the rows, and items with the same unit may come in any
        // order, so these results are sorted by key before comparing.
        if (!d.sirali)
            std::sort(bulunan.begin(), bulunan.end());
        EXPECT_EQ(bulunan, d.beklenen) << d.metin;
    }
}

TEST_F(StokArama, EnterChoosesTheCurrentRowWithoutSearchingAndF2Searches)
{
    TA_StokAraF form;
    // Values of a finished choice are put in first, to prove that FormShow resets both.
    KalemSecimSonucu = 5;
    AramaSecildi = true;
    form.FormShow();
    EXPECT_EQ(KalemSecimSonucu, -1);
    EXPECT_FALSE(AramaSecildi);
    EXPECT_EQ(liste().size(), 5);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("5"));
    // The rows are on the screen: the grid has its columns and the rows.
    ASSERT_NE(form.VNRXDBGrid1->model(), nullptr);
    EXPECT_EQ(form.VNRXDBGrid1->model()->columnCount(), 5);
    EXPECT_EQ(form.VNRXDBGrid1->model()->rowCount(), 5);

    form.RadioKalAdi->setChecked(true);
    // No item name contains this text. Had Enter searched first, the list would be empty and
    // AramaSecildi false.
    form.EditArama->setText(QStringLiteral("zzz"));
    tus(form.EditArama, Qt::Key_Return);
    EXPECT_EQ(KalemSecimSonucu, 2);
    EXPECT_TRUE(AramaSecildi);
    EXPECT_EQ(liste().size(), 5); // no search ran
    EXPECT_EQ(form.modalResult(), platform::ui::mrOk);
}

TEST_F(StokArama, TamamOnAnEmptyListIsAChoiceWithoutAnItemAndKapatNone)
{
    TA_StokAraF form;
    form.FormShow();
    form.RadioKalKodu->setChecked(true);
    // None of the five keys contains "99", so the search comes back empty.
    form.EditArama->setText(QStringLiteral("99"));
    tus(&form, Qt::Key_F2);
    EXPECT_TRUE(liste().isEmpty());
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("0"));
    form.TamamExecute();
    EXPECT_EQ(KalemSecimSonucu, 2);
    EXPECT_FALSE(AramaSecildi);

    // Built while the first dialog is still alive. Esc has to reach KapatExecute through the
    // cancel button although no window is shown.
    TA_StokAraF ikinci;
    ikinci.FormShow();
    tus(&ikinci, Qt::Key_Escape);
    EXPECT_EQ(KalemSecimSonucu, -1);
    EXPECT_EQ(ikinci.modalResult(), platform::ui::mrCancel);
}

TEST_F(StokArama, TheHookShowsTheDialogAndLeavesTheChosenItemCurrent)
{
    // The invoice form opens the dialog through the hook the accounting library sets.
    kurs::accounting::MuhasebeKancalariniKur();
    // Removes the hooks even when an ASSERT leaves the test early, so they do not stay set for
    // other tests.
    const auto kaldir = qScopeGuard([] { kurs::accounting::MuhasebeKancalariniKaldir(); });
    ASSERT_TRUE(kurs::accounting::StokAramaGoster);
    const struct {
        bool tamam;
        bool beklenen;
    } durumlar[] = {{true, true}, {false, false}};
    for (const auto& d : durumlar) {
        // The callback plays the user while the modal call is running, and what it returns ends
        // that call. The text is set after FormShow, which clears the box.
        presenter.answerModal([&d](QDialog& dialog) {
            auto& form = static_cast<TA_StokAraF&>(dialog);
            form.FormShow();
            form.RadioKalAdi->setChecked(true);
            form.EditArama->setText(QStringLiteral("kal"));
            form.FiltreleExecute();
            d.tamam ? form.TamamExecute() : form.KapatExecute();
            return form.modalResult();
        });
        EXPECT_EQ(kurs::accounting::StokAramaGoster(nullptr), d.beklenen);
        // The dialog is gone once the hook returns, and its destructor has cleared the pointer.
        EXPECT_EQ(A_StokAraF, nullptr);
        if (d.beklenen) {
            // "kal" matches just "D'Artagnan Kalemi", key 30. The data set belongs to the data
            // module, so its current row survives the dialog.
            EXPECT_EQ(modul->StokAra_Q.field(QStringLiteral("BLKODU"))->asLargeInt(), 30);
        }
    }
}

TEST_F(StokArama, TheSearchKindIsKeptUntilTheDefaultsAreRestored)
{
    const QString dosya = QDir(kurs::data::IniDizini()).filePath(QStringLiteral("FormStorageA_StokAraF.ini"));
    {
        // Each dialog lives in a block of its own, so it has closed and written its choices before
        // the next one reads them.
        TA_StokAraF form;
        EXPECT_FALSE(form.RadioKalAdi->isChecked() || form.RadioKalKodu->isChecked() ||
                     form.RadioBirimi->isChecked());
        form.RadioBirimi->setChecked(true);
        form.KapatExecute();
    }
    EXPECT_TRUE(QFile::exists(dosya));
    {
        TA_StokAraF form;
        EXPECT_TRUE(form.RadioBirimi->isChecked());
        // The file goes at once while RadioBirimi stays checked; the closing that follows must not
        // write it again.
        form.VnWinButton4Click();
        EXPECT_FALSE(QFile::exists(dosya));
        form.KapatExecute();
    }
    EXPECT_FALSE(QFile::exists(dosya));
    TA_StokAraF form;
    EXPECT_FALSE(form.RadioKalAdi->isChecked() || form.RadioKalKodu->isChecked() ||
                 form.RadioBirimi->isChecked());
}

TEST_F(StokArama, TheItemFormOpensOnANewItemAndClosingAsksToSaveIt)
{
    const struct {
        int cevap;
        bool acikKalir;
        QString mesaj;
        int kalemler;
    } durumlar[] = {
        // "Evet" on the empty new item: the name is asked for and the form stays.
        {platform::ui::mrYes, true, QStringLiteral("Kalem adını giriniz..."), 5},
        {platform::ui::mrNo, false, {}, 5},
        {platform::ui::mrCancel, true, {}, 5},
    };
    for (const auto& d : durumlar) {
        // Closed at the start of each round, so FormShow takes the path that opens the table.
        modul->Stok_Ds.close();
        kurs::accounting::stock::TK_StokF form;
        form.FormShow();
        DataSet& ds = modul->Stok_Ds;
        EXPECT_EQ(ds.state(), platform::db::DataSetState::Insert);
        EXPECT_EQ(ds.field(QStringLiteral("BIRIMI"))->asString(), QStringLiteral("Adet"));
        EXPECT_TRUE(ds.field(QStringLiteral("STOKADI"))->isNull());
        presenter.clear();
        presenter.answerMessage(d.cevap);
        // Stands for closing the form, which asks whether to save the new item; the answer queued
        // above decides if the closing goes through.
        form.setModalResult(platform::ui::mrCancel);
        // The form was never shown, so a refused closing is seen by its modal result being back at
        // mrNone.
        EXPECT_EQ(form.isVisible() || form.modalResult() == platform::ui::mrNone, d.acikKalir) << d.cevap;
        EXPECT_EQ(ds.isEditing(), d.acikKalir) << d.cevap;
        if (!d.mesaj.isEmpty()) {
            // Two messages at least: the question whether to save, then the demand for a name.
            ASSERT_GE(presenter.shown().size(), 2);
            EXPECT_EQ(presenter.last().text, d.mesaj);
        }
        EXPECT_TRUE(ds.isActive()); // the data set stays open for the dialog
        EXPECT_EQ(kalemSayisi(), d.kalemler);
        // Drops the record still pending after "Evet" or a cancel, so the next round can close the
        // data set without it.
        if (ds.isEditing())
            ds.cancel();
    }
}

TEST_F(StokArama, ANewItemSavedThroughTheNewButtonIsListedAtOnce)
{
    TA_StokAraF form;
    form.FormShow();
    // Plays the user of the item form: one item is named and posted. The form ends with mrCancel,
    // which shows that the new list does not depend on how it was closed.
    presenter.answerModal([](QDialog& dialog) {
        auto& kart = static_cast<kurs::accounting::stock::TK_StokF&>(dialog);
        kart.FormShow();
        kurs::data::D_Genel->Stok_Ds.setFieldValue(QStringLiteral("STOKADI"), QStringLiteral("Silgi"));
        kurs::data::D_Genel->Stok_Ds.post();
        return platform::ui::mrCancel;
    });
    form.BtnYeniClick();
    EXPECT_EQ(kalemSayisi(), 6);
    EXPECT_EQ(liste().size(), 6);
    EXPECT_EQ(form.StatusKayitSayisi->text(), QStringLiteral("6"));
    // No kind and no text are set, so all items are listed; 31 is the key that follows the
    // generator's 30.
    EXPECT_TRUE(liste().contains(31));
}

} // namespace
