// The bulk invoice form and the invoice list, offscreen on rows of the test
// server: what they list, what follows the current row, "Fatura Kes", the
// keys and the card of an empty list.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "kurs/accounting/invoicelists/TF_FaturaF.h"
#include "kurs/accounting/invoicelists/TK_TopluFaturaF.h"
#include "kurs/accounting/invoicelists/tests/FaturaOrnekleri.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/FiltreKutulari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/RadioGrubu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace kurs::accounting::invoicelists {
namespace {

using platform::db::testing::Engine;
using platform::ui::ScriptedDialogPresenter;

using platform::text::U;

// The rows of a data set from its first: each row's named fields as they
// are shown, joined by ":"; nothing for a closed data set.
QStringList gosterilen(platform::db::DataSet& ds, const QStringList& alanlar)
{
    QStringList l;
    if (!ds.isActive())
        return l;
    for (ds.first(); !ds.eof(); ds.next()) {
        QStringList s;
        for (const QString& alan : alanlar)
            s << ds.field(alan)->displayText();
        l << s.join(QLatin1Char(':'));
    }
    ds.first();
    return l;
}

// The seeded rows with dates and a trade name on the invoices, a staff
// member for the user, and the module connected as the program holds it.
class FaturaListeFormlari : public ::testing::Test {
  protected:
    FaturaListeFormlari() : scratch{Engine::Server, QStringLiteral("KURS")}
    {
        platform::ui::testing::testApplication();
    }

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("ahmet");
        kurs::data::appContext().KullaniciYetkileri = {QStringLiteral("OGR_KAYIT_FATURAEKLE")};
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        QStringList k = faturaOrnekleri();
        k << U("INSERT INTO AYAR (BLAYARKODU, HASSASIYET) VALUES (1, 2)")
          << U("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'AHMET', 'EREN', 'ahmet')")
          << U("UPDATE FATURA SET FATURATARIHI = '2024-01-05' WHERE BLFATURAKODU = 10")
          << U("UPDATE FATURA SET FATURATARIHI = '2024-02-10' WHERE BLFATURAKODU = 11")
          << U("UPDATE FATURA SET FATURATARIHI = '2024-03-15', TICARIUNVAN = 'İNCİ''NİN DÜKKANI' "
               "WHERE BLFATURAKODU = 12")
          << U("UPDATE FATURA SET FATURATARIHI = '2024-04-20' WHERE BLFATURAKODU = 13");
        platform::db::testing::runCommitted(scratch.params(), k);
        kurs::data::OndalikBicimAyarla(2);
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        kurs::data::TabloAc(modul->Ayar_Ds, QStringLiteral("AYAR"));
    }

    void TearDown() override
    {
        FaturaGirisiGoster = nullptr;
        kurs::data::YeniFatura = false;
        kurs::data::D_Genel = nullptr;
        modul.reset();
        kurs::data::resetAppContext();
    }

    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> modul;
};

const QStringList kTutarAlanlari{QStringLiteral("BLOGRKODU"), QStringLiteral("TOPLAM_BORC"),
                                 QStringLiteral("KESILEN_FAT"), QStringLiteral("KESILMESI_GEREKEN")};

// The charged students with what they were charged, invoiced and have still
// to invoice, under their captions; the current student's invoices and the
// current invoice's lines follow the row.
TEST_F(FaturaListeFormlari, BulkFormListsChargedStudentsAndFollowsTheCurrentOne)
{
    TK_TopluFaturaF form;
    form.show();
    form.Filtrele();

    const QStringList alanlar = form.DBGrid1->ColumnFieldNames();
    const QStringList basliklar = form.DBGrid1->ColumnTitles();
    const std::pair<const char*, const char*> sutunlar[] = {
        {"KESILEN_FAT", "Fatura Kesilen"}, {"TOPLAM_BORC", "Faturaya Tabi"}, {"KESILMESI_GEREKEN", "Kesilmesi Gereken"}};
    for (const auto& [alan, baslik] : sutunlar) {
        const auto i = alanlar.indexOf(QLatin1String(alan));
        ASSERT_GE(i, 0) << alan;
        EXPECT_EQ(basliklar.value(i), U(baslik));
    }
    // 3 has invoices but no charge, 5 has finished; 2 was never invoiced.
    EXPECT_EQ(gosterilen(*form.Ogrenci_Q, kTutarAlanlari),
              (QStringList{U("1:1.000,00:600,00:400,00"), U("2:300,00:0,00:300,00"), U("4:500,00:500,00:0,00")}));

    const QStringList faturaKodu{QStringLiteral("BLFATURAKODU")};
    const QStringList satirKodu{QStringLiteral("BLKODU")};
    struct Durum {
        int ogrenci;
        QStringList faturalar; // of the student
        QStringList satirlar;  // of the first invoice
    };
    const Durum durumlar[] = {
        {1, {U("10"), U("11")}, {U("100"), U("101")}},
        {2, {}, {}},
        {4, {U("13")}, {U("130")}},
    };
    for (const Durum& d : durumlar) {
        ASSERT_TRUE(form.Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), d.ogrenci));
        EXPECT_EQ(gosterilen(*form.Fatura_Q, faturaKodu), d.faturalar) << d.ogrenci;
        EXPECT_EQ(gosterilen(*form.QFaturaDetay, satirKodu), d.satirlar) << d.ogrenci;
    }
    ASSERT_TRUE(form.Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), 1));
    ASSERT_TRUE(form.Fatura_Q->locate(QStringLiteral("BLFATURAKODU"), 11));
    EXPECT_EQ(gosterilen(*form.QFaturaDetay, satirKodu), QStringList{U("110")});
}

// "Fatura Kes" opens the invoice entry only for a student with something to
// invoice and a user with the right, with YeniFatura set while it is open
// and cleared after, also when the invoice form fails; the list then shows
// the student's new totals.
TEST_F(FaturaListeFormlari, InvoicingOpensTheInvoiceEntryOnlyWithADifference)
{
    enum class Giris { Kaydeder, Patlar };
    struct Durum {
        const char* ad;
        int ogrenci;
        bool yetkili;
        Giris giris;
        QString mesaj;     // told to the user, nothing opened
        QString sonrasi;   // the student's row after, when the entry opened
    };
    const Durum durumlar[] = {
        {"no right", 1, false, Giris::Kaydeder, U("Kullanıcı : AHMET EREN Fatura Kesme Yetkiniz Yok !"), {}},
        {"nothing to invoice", 4, true, Giris::Kaydeder, U(" Kesilmesi gereken Fatura Tutar miktarı yok."), {}},
        {"the difference invoiced", 1, true, Giris::Kaydeder, {}, U("1:1.000,00:1.000,00:0,00")},
        {"the invoice form fails", 2, true, Giris::Patlar, {}, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        presenter.clear();
        kurs::data::appContext().KullaniciYetkileri.clear();
        if (d.yetkili)
            kurs::data::appContext().KullaniciYetkileri << QStringLiteral("OGR_KAYIT_FATURAEKLE");
        TK_TopluFaturaF form;
        form.show();
        form.Filtrele();
        ASSERT_TRUE(form.Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), d.ogrenci));

        int acilis = 0;
        bool yeniFaturaIken = false;
        QString fiyat;
        FaturaGirisiGoster = [&](QWidget* ust) {
            ++acilis;
            EXPECT_EQ(ust, &form);
            yeniFaturaIken = kurs::data::YeniFatura;
            // What the invoice rules read from the bulk form: the student and the price.
            const platform::db::AbstractDataSet* o = form.ogrenciler();
            fiyat = o->field(QStringLiteral("BLOGRKODU"))->asString() + QLatin1Char(':') +
                    o->field(QStringLiteral("KESILMESI_GEREKEN"))->asString();
            if (d.giris == Giris::Patlar)
                throw std::runtime_error("invoice form failed");
            platform::db::Statement q(modul->Kurs_Tr);
            q.setSql(QStringLiteral("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (20, %1, %2)")
                         .arg(d.ogrenci)
                         .arg(o->field(QStringLiteral("KESILMESI_GEREKEN"))->asFloat()));
            q.execute();
            modul->Kurs_Tr.commitRetaining();
        };

        if (d.giris == Giris::Patlar)
            EXPECT_THROW(form.ToolButton1Click(), std::runtime_error);
        else
            form.ToolButton1Click();

        EXPECT_FALSE(kurs::data::YeniFatura);
        if (!d.mesaj.isEmpty()) {
            EXPECT_EQ(acilis, 0);
            ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);
            EXPECT_EQ(presenter.last().text, d.mesaj);
            continue;
        }
        EXPECT_EQ(acilis, 1);
        EXPECT_TRUE(yeniFaturaIken);
        EXPECT_EQ(fiyat, d.ogrenci == 1 ? U("1:400") : U("2:300"));
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 0);
        if (!d.sonrasi.isEmpty()) {
            ASSERT_TRUE(form.Ogrenci_Q->locate(QStringLiteral("BLOGRKODU"), d.ogrenci));
            EXPECT_EQ(gosterilen(*form.Ogrenci_Q, kTutarAlanlari).value(0), d.sonrasi);
        }
    }
}

// The invoice list's filter read from its controls finds the invoices.
TEST_F(FaturaListeFormlari, InvoiceListFilterFromItsControlsFindsTheRows)
{
    struct Durum {
        const char* ad;
        std::function<void(TF_FaturaF&)> ayarla;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        {"nothing", [](TF_FaturaF&) {}, {U("10"), U("11"), U("12"), U("13")}},
        {"the whole invoice number", [](TF_FaturaF& f) { f.EditFATURANO->setText(U("a00007")); }, {U("10")}},
        {"VAT included", [](TF_FaturaF& f) { f.RadioGroupDurum->setItemIndex(0); }, {U("10"), U("13")}},
        {"a student's, VAT excluded",
         [](TF_FaturaF& f) {
             f.EditBLKRKODU1->setText(U("1"));
             f.EditBLKRKODU2->setText(U("1"));
             f.RadioGroupDurum->setItemIndex(1);
         },
         {U("11")}},
        {"a pasted non-number key adds nothing", [](TF_FaturaF& f) { f.EditBLKODU1->setText(U("1x")); },
         {U("10"), U("11"), U("12"), U("13")}},
        {"invoice key range", [](TF_FaturaF& f) { f.EditBLKODU1->setText(U("11")); f.EditBLKODU2->setText(U("12")); },
         {U("11"), U("12")}},
        {"name by part, lower case", [](TF_FaturaF& f) { f.EditAdi->setText(U("deni")); }, {U("13")}},
        {"trade name with a Turkish i and an apostrophe",
         [](TF_FaturaF& f) { f.EditTICUNV->setText(U("inci'nin")); }, {U("12")}},
        {"invoice dates",
         [](TF_FaturaF& f) {
             kurs::lists::tarihYaz(f.DateEdit1, QDate(2024, 2, 1));
             kurs::lists::tarihYaz(f.DateEdit2, QDate(2024, 3, 31));
         },
         {U("11"), U("12")}},
        {"by invoice date, newest first",
         [](TF_FaturaF& f) {
             f.RadioGroupSIRA->setItemIndex(3);
             f.CheckBoxSira->setChecked(true);
         },
         {U("13"), U("12"), U("11"), U("10")}},
    };
    for (const Durum& d : durumlar) {
        TF_FaturaF form;
        form.show();
        d.ayarla(form);
        form.Filtrele();
        EXPECT_EQ(gosterilen(*form.Fatura_Q, {QStringLiteral("BLFATURAKODU")}), d.beklenen) << d.ad;
    }
}

// F2 filters, F3 clears and lists all, Alt+T only clears, Esc closes; on
// both forms, with a name typed that narrows the list to one row.
TEST_F(FaturaListeFormlari, KeysFilterListAllClearAndClose)
{
    struct Form {
        const char* ad;
        std::function<std::unique_ptr<kurs::lists::TListeFormu>()> yap;
        std::function<QLineEdit*(kurs::lists::TListeFormu&)> adi;
        const char* yazilan;
        int hepsi; // rows of the full list
    };
    const Form formlar[] = {
        {"invoice list", [] { return std::make_unique<TF_FaturaF>(); },
         [](kurs::lists::TListeFormu& f) { return static_cast<TF_FaturaF&>(f).EditAdi; }, "deni", 4},
        {"bulk invoices", [] { return std::make_unique<TK_TopluFaturaF>(); },
         [](kurs::lists::TListeFormu& f) { return static_cast<TK_TopluFaturaF&>(f).EditAdi; }, "ilk", 3},
    };
    struct Tus {
        Qt::Key tus;
        Qt::KeyboardModifiers ek;
        bool acik;        // the list opened
        bool adTemiz;     // the name edit emptied
        bool tumu;        // the full list rather than the one row
        bool kapandi;
    };
    const Tus tuslar[] = {
        {Qt::Key_F2, Qt::NoModifier, true, false, false, false},
        {Qt::Key_F3, Qt::NoModifier, true, true, true, false},
        {Qt::Key_T, Qt::AltModifier, false, true, false, false},
        {Qt::Key_Escape, Qt::NoModifier, false, false, false, true},
    };
    for (const Form& f : formlar)
        for (const Tus& t : tuslar) {
            SCOPED_TRACE(std::string(f.ad) + " " + QKeySequence(t.tus | t.ek).toString().toStdString());
            auto form = f.yap();
            form->show();
            QLineEdit* adi = f.adi(*form);
            adi->setText(U(f.yazilan));
            QTest::keyClick(form.get(), t.tus, t.ek);
            EXPECT_EQ(form->VeriKumesi()->isActive(), t.acik);
            EXPECT_EQ(adi->text().isEmpty(), t.adTemiz);
            if (t.acik) {
                EXPECT_EQ(form->VeriKumesi()->recordCount(), t.tumu ? f.hepsi : 1);
            }
            EXPECT_EQ(form->isVisible(), !t.kapandi);
        }
}

// "?" after the filter button, then after "Hepsi", clicked as staff click
// them: the count panel shows the rows each listing holds.
TEST_F(FaturaListeFormlari, CountButtonShowsTheRowsOfEachListing)
{
    struct Form {
        const char* ad;
        std::function<std::unique_ptr<kurs::lists::TListeFormu>()> yap;
        std::function<QLineEdit*(kurs::lists::TListeFormu&)> adi;
        const char* yazilan;
        const char* hepsi; // rows of the full list
    };
    const Form formlar[] = {
        {"invoice list", [] { return std::make_unique<TF_FaturaF>(); },
         [](kurs::lists::TListeFormu& f) { return static_cast<TF_FaturaF&>(f).EditAdi; }, "deni", "4"},
        {"bulk invoices", [] { return std::make_unique<TK_TopluFaturaF>(); },
         [](kurs::lists::TListeFormu& f) { return static_cast<TK_TopluFaturaF&>(f).EditAdi; }, "ilk", "3"},
    };
    for (const Form& f : formlar) {
        SCOPED_TRACE(f.ad);
        auto form = f.yap();
        form->show();
        QTest::keyClicks(f.adi(*form), U(f.yazilan));
        QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
        QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
        EXPECT_EQ(form->StatusKayitSayisi->text(), QStringLiteral("1"));
        QTest::mouseClick(form->BtnHepsi, Qt::LeftButton);
        EXPECT_TRUE(form->StatusKayitSayisi->text().isEmpty()) << "a new listing drops the old count";
        QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
        EXPECT_EQ(form->StatusKayitSayisi->text(), QLatin1String(f.hepsi));
    }
}

// "Kartını Aç" (its button or F8) on a list not filtered yet tells so and
// opens no card.
TEST_F(FaturaListeFormlari, OpeningTheCardOfAnEmptyListTellsSo)
{
    struct Durum {
        const char* ad;
        std::function<std::unique_ptr<kurs::lists::TListeFormu>()> yap;
        std::function<void(kurs::lists::TListeFormu&)> ac;
        const char* mesaj;
    };
    const auto dugme = [](kurs::lists::TListeFormu& f) {
        f.findChild<QToolButton*>(QStringLiteral("ToolButtonKartAc"))->click();
    };
    const auto f8 = [](kurs::lists::TListeFormu& f) { QTest::keyClick(&f, Qt::Key_F8); };
    const Durum durumlar[] = {
        {"invoice list, button", [] { return std::make_unique<TF_FaturaF>(); }, dugme,
         "Listelenmiş kayıt bulunamadı..."},
        {"invoice list, F8", [] { return std::make_unique<TF_FaturaF>(); }, f8, "Listelenmiş kayıt bulunamadı..."},
        {"bulk invoices, button", [] { return std::make_unique<TK_TopluFaturaF>(); }, dugme,
         "Listelenmis kayit bulunamadi..."},
    };
    for (const Durum& d : durumlar) {
        presenter.clear();
        auto form = d.yap();
        form->show();
        d.ac(*form);
        EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 0) << d.ad;
        ASSERT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1) << d.ad;
        EXPECT_EQ(presenter.last().text, U(d.mesaj)) << d.ad;
    }
}

} // namespace
} // namespace kurs::accounting::invoicelists
