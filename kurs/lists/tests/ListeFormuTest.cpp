/*
 * Tests the common list form through a small subclass that lists four people from a scratch
 * database. The fixture owns the database, the transaction, the data set and the data source; ac()
 * makes a form on them, shows it and lets its first events run. Tests of remembered settings close
 * one form and open a second on the same data set. The tests of the wait look at the form from
 * inside the data set's beforeOpen, as the waiting state is gone again when Filtrele returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/ui/filters/SiralamaAyarlari.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/DialogPresenter.h"

using kurs::lists::TListeFormu;
using platform::db::testing::Engine;

namespace {

// A list of people filtered by a name, with or without the sort boxes.
class KisiListesi : public TListeFormu {
  public:
    KisiListesi(platform::db::DataSet& ds, platform::db::DataSource& kaynak, bool siralamali)
        : TListeFormu(QStringLiteral("F_KisiF"), QStringLiteral("Kişiler"), &ds, &kaynak)
    {
        QWidget* sayfa = filtreSayfasi(QStringLiteral("Filtre"), QStringLiteral("Filtre"));
        EditAdi = new QLineEdit(sayfa);
        EditAdi->setObjectName(QStringLiteral("EditAdi"));
        (new QVBoxLayout(sayfa))->addWidget(EditAdi);
        if (siralamali)
            siralamaKutulariEkle(filtreSayfasi(QStringLiteral("Siralama"), QStringLiteral("Sıralama")));
    }
    QStringList sorguSatirlari() const override
    {
        // SIRA > 0 holds for all the test rows. It is there so that the WHERE has a first
        // condition and the name filter can start with AND.
        QStringList s{QStringLiteral("SELECT * FROM KISI"), QStringLiteral("WHERE SIRA > 0")};
        if (!EditAdi->text().isEmpty())
            s << QStringLiteral(" AND ADI = ") + platform::text::sqlQuoted(EditAdi->text());
        s << siralamaSatiri();
        // The sort line can be empty, for example when no sorting is chosen; empty lines are
        // dropped from the query text.
        s.removeAll(QString());
        return s;
    }
    QLineEdit* EditAdi;

  protected:
    void FormShow() override
    {
        DBGrid1->Columns().Add(QStringLiteral("SIRA"), QStringLiteral("Sıra"));
        DBGrid1->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"));
        for (QComboBox* kutu : SiralamaKutulari) {
            kutu->clear();
            kutu->addItems({QStringLiteral("Yok"), QStringLiteral("Adı"), QStringLiteral("Sıra")});
            // FieldList runs parallel to the items: index 1 shows "Adı" and stands for the column
            // ADI. A change in one list needs the same change in the other.
            kutu->setProperty("FieldList", QStringList{QStringLiteral("Yok"), QStringLiteral("ADI"),
                                                       QStringLiteral("SIRA")});
        }
    }
};

class ListeFormu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Comes first because Qt needs an application object before a widget is made.
        platform::ui::testing::testApplication();
        // The install root is the test's own temporary folder, so no test sees the files of
        // another.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        scratch.create();
        komut("CREATE TABLE KISI (SIRA INTEGER NOT NULL PRIMARY KEY, ADI VARCHAR(20))");
        // ALİ is there twice, so a filter on that name gives 2 rows and an unfiltered list gives
        // 4. The keys count up from 1 in this order.
        for (const char* ad : {"ALİ", "AYŞE", "ALİ", "CAN"})
            komut(QStringLiteral("INSERT INTO KISI VALUES (%1, %2)")
                      .arg(++satir)
                      .arg(platform::text::sqlQuoted(QString::fromUtf8(ad))));
        tr = std::make_unique<platform::db::Transaction>(scratch.db());
        ds = std::make_unique<platform::db::DataSet>(*tr);
        kaynak = std::make_unique<platform::db::DataSource>(ds.get());
    }
    // The routines installed by a test hold references to its local variables, so they must not
    // outlive it.
    void TearDown() override { kurs::lists::listeHizmetleri() = {}; }

    void komut(const QString& sql)
    {
        // The work is committed in a transaction of its own. SetUp opens the long-lived one only
        // after the rows are in, so the list can see them.
        platform::db::Transaction t(scratch.db());
        platform::db::Statement q(t);
        q.setSql(sql);
        q.execute();
        t.commit();
    }

    // Shows a new list form, lets its first activation run, and gives it.
    std::unique_ptr<KisiListesi> ac(bool siralamali = false)
    {
        auto form = std::make_unique<KisiListesi>(*ds, *kaynak, siralamali);
        form->show();
        // The first activation work of the form waits in the event queue; without this call a test
        // would look at a form that has not finished opening.
        QCoreApplication::processEvents();
        return form;
    }

    // The order of these members matters. They are destroyed from the last to the first, so the
    // data source goes before the data set, the data set before its transaction, and the
    // transaction before the database.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch{Engine::Embedded};
    std::unique_ptr<platform::db::Transaction> tr;
    std::unique_ptr<platform::db::DataSet> ds;
    std::unique_ptr<platform::db::DataSource> kaynak;
    int satir = 0;
};

// The parameter is the state of the "open filled" box that the first form leaves for the second.
class AcilistaDolu : public ListeFormu, public ::testing::WithParamInterface<bool> {};

TEST_P(AcilistaDolu, ListeAyaraGoreBosYaDaDoluAcilir)
{
    const bool dolu = GetParam();
    {
        auto ilk = ac();
        EXPECT_FALSE(ds->isActive()) << "an unchecked box leaves the first opening empty";
        ilk->CheckBoxDoluGelsin->setChecked(dolu);
        // The first form is ended and, with the closing brace, destroyed before the second opens,
        // so the second can only know the setting from what was stored.
        ilk->setModalResult(platform::ui::mrCancel);
    }
    auto form = ac();
    EXPECT_EQ(form->CheckBoxDoluGelsin->isChecked(), dolu);
    EXPECT_EQ(ds->isActive(), dolu);
    if (dolu) {
        EXPECT_EQ(ds->recordCount(), 4);
    }
}

INSTANTIATE_TEST_SUITE_P(Ayar, AcilistaDolu, ::testing::Bool());

TEST_F(ListeFormu, BeklemePaneliSorguSirasindaGorunurSonraKalkar)
{
    auto form = ac();
    bool panelVardi = false, formKapaliydi = false, kontrollerKapaliydi = false;
    // beforeOpen runs while the form waits for the query. The states are noted here and checked
    // after Filtrele, when the panel is gone, the form is enabled and the controls are connected
    // again.
    ds->beforeOpen = [&](platform::db::AbstractDataSet& d) {
        panelVardi = form->findChild<QWidget*>(QStringLiteral("PanelFILTRE")) != nullptr;
        formKapaliydi = !form->isEnabled();
        kontrollerKapaliydi = d.controlsDisabled();
    };
    form->Filtrele();
    EXPECT_TRUE(panelVardi);
    EXPECT_TRUE(formKapaliydi);
    EXPECT_TRUE(kontrollerKapaliydi);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("PanelFILTRE")), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(ds->controlsDisabled());
}

// The widgets told of a change of their enabled state while it lives, and
// the widgets painted, each as often as it was.
class OlayKaydi : public QObject {
  public:
    // A filter on the application object sees the events of the widgets before they do, so no
    // widget needs a filter of its own. The destructor takes it off again.
    OlayKaydi() { QCoreApplication::instance()->installEventFilter(this); }
    ~OlayKaydi() override { QCoreApplication::instance()->removeEventFilter(this); }
    int etkinlikDegisimi(const QWidget* w) const { return int(etkinlikDegisenler.count(w)); }
    int boyama(const QWidget* w) const { return int(boyananlar.count(w)); }

  protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::EnabledChange)
            etkinlikDegisenler << o;
        else if (e->type() == QEvent::Paint)
            boyananlar << o;
        // Returning false lets the event go on to its receiver; the recorder only watches.
        return false;
    }

  private:
    // The pointers are kept for comparing and counting only and are not followed, and a widget is
    // listed once for each event it got.
    QList<const QObject*> etkinlikDegisenler;
    QList<const QObject*> boyananlar;
};

// Filtering disables the form for the wait, but the controls the query did
// not touch are not told so, and so not painted again for it; the refilled
// grid and a button the wait disabled are. The query runs once.
TEST_F(ListeFormu, FiltreSonrasiYalnizDegisenlerBoyanir)
{
    auto form = ac();
    // A window that is not yet exposed gets no paint events, and the counts below would then mean
    // nothing.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->EditAdi->setText(QStringLiteral("ALİ"));
    // Handles the repaint caused by the new text before the recorder starts, so that it is not
    // counted as part of the filtering.
    QCoreApplication::processEvents();
    bool formKapaliydi = false;
    int sorgu = 0;
    ds->beforeOpen = [&](platform::db::AbstractDataSet&) {
        ++sorgu;
        formKapaliydi = !form->isEnabled();
        // A real change made during the wait. It must survive the enabling of the form and reach
        // the button as an event, unlike the passing disabled state of the other controls.
        form->BtnHepsi->setEnabled(false);
    };
    OlayKaydi kayit;
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(formKapaliydi);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(sorgu, 1);
    EXPECT_EQ(ds->recordCount(), 2);
    // The model is checked beside the data set, since the grid must have taken over the 2 filtered
    // rows.
    EXPECT_EQ(form->DBGrid1->model()->rowCount(), 2);
    EXPECT_TRUE(form->StatusKayitSayisi->text().isEmpty()) << "the record count was empty and stays so";
    EXPECT_GE(kayit.boyama(form->DBGrid1->viewport()), 1);
    EXPECT_FALSE(form->BtnHepsi->isEnabled());
    EXPECT_GE(kayit.etkinlikDegisimi(form->BtnHepsi), 1);
    EXPECT_GE(kayit.boyama(form->BtnHepsi), 1);
    // The form itself and these controls end as they began, so they must not hear of the wait at
    // all: a count of zero, not a balanced pair of changes.
    for (const QWidget* w : {static_cast<QWidget*>(form.get()), static_cast<QWidget*>(form->BtnTemizle),
                             static_cast<QWidget*>(form->BtnFiltrele), static_cast<QWidget*>(form->PageControl1),
                             static_cast<QWidget*>(form->EditAdi), static_cast<QWidget*>(form->DBGrid1),
                             static_cast<QWidget*>(form->StatusBar1)})
        EXPECT_EQ(kayit.etkinlikDegisimi(w), 0) << w->objectName().toStdString();
}

TEST_F(ListeFormu, BasarisizSorgudaPanelVeKontrollerYineGeriGelir)
{
    auto form = ac();
    form->EditAdi->setText(QStringLiteral("X"));
    // The error comes up in the middle of the opening, after the waiting state has begun. Filtrele
    // must undo that state and still pass the error on to its caller.
    ds->beforeOpen = [](platform::db::AbstractDataSet&) { throw std::runtime_error("bozuk"); };
    EXPECT_THROW(form->Filtrele(), std::runtime_error);
    EXPECT_EQ(form->findChild<QWidget*>(QStringLiteral("PanelFILTRE")), nullptr);
    EXPECT_TRUE(form->isEnabled());
    EXPECT_FALSE(ds->controlsDisabled());
    EXPECT_TRUE(form->listelenenSorgu().isEmpty()) << "a failed filter listed nothing";
}

TEST_F(ListeFormu, SatirDegisimIsiAcilirkenBekletilirSonraBirKezCalisir)
{
    auto form = ac();
    int calisma = 0;
    // Set after ac(), so only the scrolls of the filtering below are counted.
    ds->afterScroll = [&](platform::db::AbstractDataSet&) { ++calisma; };
    form->Filtrele();
    // Exactly one run: none while the data set opens, then one for the row it stands on.
    EXPECT_EQ(calisma, 1);
    ASSERT_TRUE(ds->afterScroll) << "the row-change work is back after the filter";
}

TEST_F(ListeFormu, ListelenenSorguSonradanDegisenFiltreyiGormez)
{
    auto form = ac();
    form->EditAdi->setText(QString::fromUtf8("ALİ"));
    form->Filtrele();
    // A copy is kept so that the comparison after the edit has something fixed to compare with.
    const QStringList listelenen = form->listelenenSorgu();
    // The box changes but Filtrele is not run again, so the listed query and its 2 rows must still
    // be those of ALİ.
    form->EditAdi->setText(QStringLiteral("CAN"));
    EXPECT_EQ(form->listelenenSorgu(), listelenen);
    EXPECT_TRUE(listelenen.join(u' ').contains(platform::text::sqlQuoted(QString::fromUtf8("ALİ"))));
    EXPECT_EQ(ds->recordCount(), 2);
}

TEST_F(ListeFormu, KayitSayisiIkinciPaneleYazilirKonumKorunur)
{
    auto form = ac();
    // With a fetch batch of 1 the opening does not bring in the four rows together, so a count of
    // 4 shows that the remaining rows were counted too.
    ds->setFetchBatch(1);
    form->Filtrele();
    ds->next();
    form->KayitSayisiGoster();
    EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("4"));
    // Record numbers start at 1, so one next() after opening stands on 2. Counting must come back
    // to that row.
    EXPECT_EQ(ds->recNo(), 2);
}

TEST_F(ListeFormu, SiralamaKutulariSonrakiAcilistaGeriGelir)
{
    {
        auto ilk = ac(true);
        // Index 1 is ADI in the FieldList set by FormShow; together with the reverse box it asks
        // for names in descending order.
        ilk->SiralamaKutulari[0]->setCurrentIndex(1);
        ilk->TersSiralamaKutulari[0]->setChecked(true);
        ilk->setModalResult(platform::ui::mrCancel);
    }
    auto form = ac(true);
    EXPECT_EQ(form->SiralamaKutulari[0]->currentIndex(), 1);
    EXPECT_TRUE(form->TersSiralamaKutulari[0]->isChecked());
    form->Filtrele();
    // Descending order puts CAN first, while ascending order would begin with ALİ. The restored
    // boxes must therefore have reached the query and not just the screen.
    EXPECT_EQ(ds->fieldValue(QStringLiteral("ADI")).toString(), QStringLiteral("CAN"));
}

TEST_F(ListeFormu, IzgaraYerlesimiOzellestirmedeKaydedilipAcilistaYuklenir)
{
    const QString dosya = kok.filePath(QStringLiteral("F_KisiF.ini"));
    int yukleme = 0;
    // Both routines use one file in the temporary folder, in place of the ones the main form would
    // install.
    kurs::lists::listeHizmetleri().izgaraYerlesiminiYukle = [&](kurs::components::TVNRXDBGrid* g) {
        ++yukleme;
        g->LoadGridLayout(dosya);
    };
    kurs::lists::listeHizmetleri().izgaraYerlesiminiKaydet = [&](kurs::components::TVNRXDBGrid* g) {
        g->SaveGridLayout(dosya);
    };
    {
        auto ilk = ac();
        ilk->DBGrid1->setColumnVisible(1, false);
        // The signal is sent by hand, as the grid would after a customisation, so that the save
        // routine runs with column 1 already hidden.
        emit ilk->DBGrid1->OnCustomize();
        ilk->setModalResult(platform::ui::mrCancel);
    }
    auto form = ac();
    // One load for each of the two openings. The first finds no saved layout, the second the one
    // just written.
    EXPECT_EQ(yukleme, 2);
    EXPECT_FALSE(form->DBGrid1->columnVisible(1));
    // Column 0 was not touched, so the loaded layout must hide nothing but column 1.
    EXPECT_TRUE(form->DBGrid1->columnVisible(0));
}

TEST_F(ListeFormu, TabloDugmesiIzgaraninMenusunuAcar)
{
    auto form = ac();
    int acilan = 0;
    // Under this policy Qt sends a signal instead of opening a menu, so the test can count the
    // requests without a popup on the screen.
    form->DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(form->DBGrid1, &QWidget::customContextMenuRequested, form.get(), [&] { ++acilan; });
    form->ToolButtonTablo->click();
    EXPECT_EQ(acilan, 1);
}

} // namespace
