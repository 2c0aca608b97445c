// The invoice list's "Toplu Fatura" on a fresh installation: the picked
// invoices print one after another through the main form, with the real
// invoice form as the hidden invoice context, both with the custom layouts
// and with the shipped designs.
#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "kurs/accounting/invoicelists/TF_FaturaF.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "kurs/reports/testing/FakeOutputs.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/reports/KurulumDosyalari.h"
#include "kurs/mainform/reports/OzelRaporListesi.h"
#include "platform/db/DataSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::mainform::TAnaF;
using platform::files::InstallRoot;

namespace {

using platform::text::U;

// Four students with one invoice each (key 10 + student), each invoice with
// one line of its own item; the totals differ so each has its own words.
struct Fatura {
    int ogrenci;
    const char* adi;
    const char* kalem;
    const char* tutar;
    const char* yaziIle; // the total in words, TL and Kr at two decimals
};
const Fatura kFaturalar[] = {
    {1, "AYŞE", "KURS", "125.5", "Yüzyirmibeş . TL Elli . Kr"},
    {2, "CAN", "KİTAP", "10", "On . TL"},
    {3, "ECE", "DEFTER", "1000", "Bin . TL"},
    {4, "NUR", "KALEM", "3", "Üç . TL"},
};

class TopluFaturaYazdirma : public ::testing::TestWithParam<const char*> {
  protected:
    TopluFaturaYazdirma() : scratch{platform::db::testing::Engine::Server, QStringLiteral("KURS")}
    {
        platform::ui::testing::testApplication();
    }

    void SetUp() override
    {
        KURS_REQUIRE_SERVER();
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        ASSERT_TRUE(kurs::mainform::kurulumDosyalariniKur(*root));
        kurs::data::resetAppContext();
        kurs::data::testing::createTestMainDatabase(scratch);
        scratch.db().detach();
        QStringList k{QStringLiteral("INSERT INTO AYAR (BLAYARKODU, HASSASIYET, PARAORAN, PARASIMGE, PARAKUCUKSIMGE, "
                                     "DIZAYN_ARP) VALUES (1, 2, 1, 'TL', 'Kr', '%1')")
                          .arg(QLatin1String(GetParam()))};
        for (const Fatura& f : kFaturalar) {
            const int fatura = 10 + f.ogrenci;
            k << U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
                   "VALUES (%1, '%2', 'SOYAD', '0', '0')")
                     .arg(f.ogrenci)
                     .arg(U(f.adi))
              << U("INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, FATURANO, ADI, SOYADI, KDVDAHIL, MIKTAR, "
                   "ARATOPLAM, KDVTOPLAMI, TOPLAMTUTAR) VALUES (%1, %2, 'F%1', '%3', 'SOYAD', '1', 1, %4, 0, %4)")
                     .arg(fatura)
                     .arg(f.ogrenci)
                     .arg(U(f.adi), QLatin1String(f.tutar))
              << U("INSERT INTO FATURAHR (BLKODU, BLFTKODU, BLCRKODU, STOKADI, BIRIM_FIYAT, MIKTAR, ARA_TUTAR, "
                   "KDV_ORAN, KDV_TUTAR, ISK_ORAN, ISK_TUTAR, TOPLAM_TUTAR) "
                   "VALUES (%1, %1, %2, '%3', %4, 1, %4, 0, 0, 0, 0, %4)")
                     .arg(fatura)
                     .arg(f.ogrenci)
                     .arg(U(f.kalem), QLatin1String(f.tutar));
        }
        platform::db::testing::runCommitted(scratch.params(), k);
        kurs::data::OndalikBicimAyarla(2);
        genel = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(genel->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = genel.get();
        kurs::data::TabloAc(genel->Ayar_Ds, QStringLiteral("AYAR"));
        ana = std::make_unique<TAnaF>(*root, QStringList());
        ana->ozelRaporSecimi = [this] { return kurs::mainform::programinOzelRaporSecimi(ana.get()); };
        yazicilar.names = {QStringLiteral("Ofis")};
        yazicilar.current = 0;
        oncekiYazicilar = kurs::reports::setPrinterCatalogue(&yazicilar);
    }

    void TearDown() override
    {
        kurs::reports::setPrinterCatalogue(oncekiYazicilar);
        ana.reset();
        kurs::data::D_Genel = nullptr;
        genel.reset();
        kurs::data::resetAppContext();
    }

    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    platform::db::testing::ScratchDatabase scratch;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<TAnaF> ana;
    kurs::reports::FakePrinterCatalogue yazicilar;
    kurs::reports::PrinterCatalogue* oncekiYazicilar = nullptr;
    kurs::reports::testing::FakePrintSink yazilan;
    kurs::reports::testing::ScopedPrintSink yaziciKapsami{yazilan};
};

bool yaziVar(const QStringList& metinler, const QString& aranan)
{
    for (const QString& m : metinler)
        if (m.trimmed() == aranan.trimmed())
            return true;
    return false;
}

// Three of the four invoices picked, the list newest first: three documents
// in the list's order, each with its own buyer and total in words and
// nothing of another's.
TEST_P(TopluFaturaYazdirma, ThePickedInvoicesPrintInListOrderEachWithItsOwnTotalInWords)
{
    auto form = std::make_unique<kurs::accounting::invoicelists::TF_FaturaF>();
    form->show();
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    form->CheckBoxSira->setChecked(true); // newest key first: 14, 13, 12, 11
    form->Filtrele();
    ASSERT_EQ(form->Fatura_Q->recordCount(), 4);
    // Rows 0, 2 and 3 of the list: the invoices of NUR, CAN and AYŞE.
    QItemSelectionModel* secim = form->DBGrid1->selectionModel();
    for (int satir : {0, 2, 3})
        secim->select(form->DBGrid1->model()->index(satir, 0),
                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
    presenter.answerMessage(platform::ui::mrYes); // "Seçili Kayıtlar Yazdırılacaktır ..."
    form->ToolButtonyazClick();

    for (const auto& m : presenter.shown(platform::ui::ScriptedDialogPresenter::Kind::Message))
        if (m.text != kurs::accounting::invoicelists::kTopluYazdirSorusu)
            ADD_FAILURE() << m.text.toStdString();
    const int sira[] = {3, 1, 0}; // kFaturalar of NUR, CAN, AYŞE
    ASSERT_EQ(yazilan.sent.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QStringList& metinler = yazilan.sent[i].texts;
        SCOPED_TRACE(metinler.join(u'|').toStdString());
        for (int j = 0; j < 4; ++j) {
            const Fatura& f = kFaturalar[j];
            const bool kendisi = j == sira[i];
            EXPECT_EQ(yaziVar(metinler, U(f.yaziIle)), kendisi) << i << " " << f.yaziIle;
            EXPECT_EQ(yaziVar(metinler, QStringLiteral("F%1").arg(10 + f.ogrenci)), kendisi) << i << " " << f.adi;
            if (QLatin1String(GetParam()) == QLatin1String("1")) { // the design prints the lines too
                EXPECT_EQ(yaziVar(metinler, U(f.kalem)), kendisi) << i << " " << f.kalem;
            }
        }
    }
}

// "0": the invoice form's custom layout list; "1": the shipped designs.
INSTANTIATE_TEST_SUITE_P(DizaynArp, TopluFaturaYazdirma, ::testing::Values("0", "1"));

} // namespace
