/*
 * Checks how a report key is resolved to a data set, how custom report lists are read, saved and
 * run, and how the grid's popup menu behaves. Each fixture replaces the outside world with fakes:
 * widgets registered as open forms, in-memory tables found by object name, a scripted list dialog
 * that records its calls, and a temporary folder for files. Most tests walk a table of cases, set
 * the shared fixture state for one case, call the real function and compare names or file
 * contents. Because of that shared state, a case has to clear or overwrite what the previous one
 * left before it calls the code.
 */
#include <gtest/gtest.h>

#include <memory>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/listforms/IzgaraMenusu.h"
#include "kurs/mainform/reports/OzelRaporListesi.h"
#include "kurs/mainform/reports/RaporVeriKumeleri.h"
#include "kurs/ui/filters/FiltreToplama.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::OzelRaporListesi;
using kurs::mainform::RaporSec;
using kurs::mainform::ozelRaporListesiSatirlari;
using kurs::mainform::raporVeriKumesi;
using kurs::components::TVNRXDBGrid;
using platform::db::AbstractDataSet;
using platform::db::MemoryTable;
using platform::files::InstallRoot;
using platform::ui::OpenFormRegistry;

namespace {

// Builds the list from UTF-8 literals, so that expected values can be written inline and compared
// by content with the QStringList a function returns.
QStringList L(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

// ---------------------------------------------------------------- report data sets

// Fake forms named like the program's, each holding the data sets that forms
// own under those names; a fake data module holds the module's.
class RaporVeriKumesiTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // This name is the part before the dot in expected values such as "D_Genel.Rx_T", because
        // ad() prints the parent's object name.
        modul.setObjectName(QStringLiteral("D_Genel"));
        for (const char* ad :
             {"Ayar_Ds", "OgrenciAra2_Ds", "Devamsizlik_Ds", "Ogrenci_Ds", "OgrenciDers_Ds", "Rx_T",
              "Ogretmen_Ds", "OgretmenAra_Ds", "DersProg_Q", "CariAra2_Ds", "OdemeAra_Ds", "Fatura_Ds",
              "MFaturaHR", "RxFaturaOzel", "OdmBilgisiT", "TaksitPlaniT", "Odeme_Ds", "Rx_OgrAraRes"})
            veriKumesi(&modul, ad);
        // Open forms are looked up with the program's own function, while module data sets come
        // from the fake module. enUstForm stays unset here; the invoice test further down fills it
        // in.
        kaynaklar.acikForm = [](const QString& tip) -> QObject* { return kurs::mainform::acikFormBul(tip); };
        // findChild matches on object name and type and gives null for a name that was not created
        // above, which ad() would show as "-".
        kaynaklar.modulVeriKumesi = [this](const QString& ad) {
            return modul.findChild<AbstractDataSet*>(ad);
        };
    }

    // The parent does two jobs: it deletes the table with its owner, and it tells ad() which form
    // or module the table belongs to.
    static void veriKumesi(QObject* sahip, const char* ad)
    {
        auto* t = new MemoryTable(sahip);
        t->setObjectName(QLatin1String(ad));
    }

    // Opens a fake form of that type; the group form with its pages.
    QWidget* ac(const QString& tip, const QString& sayfa = {})
    {
        auto form = std::make_unique<QWidget>();
        // Drops the leading T of the type name, so "TK_GrupF" gives a form named "K_GrupF".
        form->setObjectName(tip.mid(1));
        // Each fake form gets the same full set of tables, whatever its type. Picking the wrong
        // form therefore still finds a table, and the mistake shows up as a wrong owner in the
        // compared name.
        for (const char* ad :
             {"Senet_T", "Ogrenci_Q", "OgrenciDers_Q", "Kontenjan_Q", "QKontGrup", "QKontSinif", "QKontDers",
              "OgretmenDers_Q", "MGenelToplam", "Arama_Q", "AltToplam_Q", "QArama", "MToplam", "MIslem",
              "Fatura_Q", "QFaturaDetay", "RX_DersPRG", "Rx_OgrTop"})
            veriKumesi(form.get(), ad);
        // QTabWidget makes the first page added the current one, so an empty or unknown sayfa
        // leaves TabKontenjan active. A page can be made current only after addTab has inserted
        // it.
        auto* sayfalar = new QTabWidget(form.get());
        for (const char* ad : {"TabKontenjan", "TabSinifDersGrup", "TabDersProgrami"}) {
            auto* s = new QWidget;
            s->setObjectName(QLatin1String(ad));
            sayfalar->addTab(s, QLatin1String(ad));
            if (sayfa == QLatin1String(ad))
                sayfalar->setCurrentWidget(s);
        }
        // Registration happens in the order of the calls, which is what gives a case its opening
        // order. Moving the unique_ptr into the vector does not move the widget, so the registered
        // pointer stays valid until formlar is cleared.
        OpenFormRegistry::add(form.get());
        formlar.push_back(std::move(form));
        return formlar.back().get();
    }

    // Turns a result into "owner.name", or "-" for null. A data set passed here must have a
    // parent, since the parent is dereferenced without a check.
    static QString ad(const AbstractDataSet* ds)
    {
        return ds ? ds->parent()->objectName() + QLatin1Char('.') + ds->objectName() : QStringLiteral("-");
    }

    QObject modul;
    kurs::mainform::RaporVeriKaynaklari kaynaklar;
    std::vector<std::unique_ptr<QWidget>> formlar;
};

// One lookup: the key, the forms open at that moment and the data set expected to answer.
struct VeriKumesiDurumu {
    const char* anahtar;
    std::vector<const char*> acikFormlar; // in the order they opened
    const char* grupSayfasi;              // active page of the group form
    const char* beklenen;                 // owner.name, "-" for the caller's own value
};

// When several open forms match a key, the order of the rows decides, not the order of opening.
// OGRENCILISTE with TF_OgrenciF alone gives OgrenciAra2_Ds; with TF_DevamsizlikF opened before it
// the answer is Devamsizlik_Ds, although TF_OgrenciF opened last. KONTENJAN also depends on the
// active page: TabKontenjan gives Kontenjan_Q, TabSinifDersGrup gives QKontGrup, and
// TabDersProgrami matches nothing.
TEST_F(RaporVeriKumesiTest, LastMatchingRowWinsAndClosedFormsAreSkipped)
{
    const VeriKumesiDurumu durumlar[] = {
        {"AYAR", {}, "", "D_Genel.Ayar_Ds"},
        {"OGRETMENDERS", {}, "", "D_Genel.DersProg_Q"},
        {"SENET", {}, "", "-"},
        {"SENET", {"TK_SeriSenetF"}, "", "K_SeriSenetF.Senet_T"},
        {"OGRENCILISTE", {"TF_OgrenciF"}, "", "D_Genel.OgrenciAra2_Ds"},
        {"OGRENCILISTE", {"TF_DevamsizlikOgrF"}, "", "F_DevamsizlikOgrF.Ogrenci_Q"},
        {"OGRENCILISTE", {"TF_DevamsizlikF", "TF_OgrenciF"}, "", "D_Genel.Devamsizlik_Ds"},
        {"OGRENCILISTE", {"TK_OgrenciF", "TF_OgrenciDersF", "TF_OgrenciF"}, "", "D_Genel.Ogrenci_Ds"},
        {"DERSLISTESI", {"TK_DevamsizlikF"}, "", "K_DevamsizlikF.Ogrenci_Q"},
        {"DERSLISTESI", {"TF_OgrenciDersF", "TF_DevamsizlikF"}, "", "F_OgrenciDersF.OgrenciDers_Q"},
        {"DERSLISTESI", {"TK_OgrenciF"}, "", "D_Genel.OgrenciDers_Ds"},
        {"KONTENJAN", {"TK_GrupF"}, "TabKontenjan", "K_GrupF.Kontenjan_Q"},
        {"KONTENJAN", {"TK_GrupF"}, "TabSinifDersGrup", "K_GrupF.QKontGrup"},
        {"KONTENJAN", {"TK_GrupF"}, "TabDersProgrami", "-"},
        {"KONTENJANSINIF", {"TK_GrupF"}, "", "K_GrupF.QKontSinif"},
        {"YOKLAMADERS", {"TK_GrupF"}, "", "D_Genel.Rx_T"},
        {"OGRETMENLISTE", {"TA_OgretmenAraF", "TK_OgretmenF"}, "", "D_Genel.OgretmenAra_Ds"},
        {"OGRDERSTOPLAM", {"TF_OgretmenDersF"}, "", "F_OgretmenDersF.MGenelToplam"},
        {"CARIOGRENCIBAKIYETOP", {"TF_CariOgrenciBakiyeF"}, "", "F_CariOgrenciBakiyeF.MToplam"},
        {"KASAHRALT", {"TF_KasaRapF"}, "", "D_Genel.Rx_T"},
        {"FATURA", {"TF_FaturaF", "TK_FaturaF"}, "", "D_Genel.Fatura_Ds"},
        {"FATURA", {"TK_TopluFaturaF", "TK_FaturaF"}, "", "K_TopluFaturaF.Fatura_Q"},
        {"FATURADETAY", {"TF_FaturaF", "TK_FaturaF"}, "", "F_FaturaF.QFaturaDetay"},
        {"KDVDETAY", {"TK_TopluFaturaF"}, "", "D_Genel.RxFaturaOzel"},
        {"DEVAMSIZLIK", {"TF_DevamsizlikOgrF"}, "", "D_Genel.Devamsizlik_Ds"},
        {"OGRENCITOPLAM", {"TK_OgrenciF"}, "", "K_OgrenciF.Rx_OgrTop"},
        {"OGRENCIRESIM", {"TF_OgrenciBakiyeF"}, "", "D_Genel.Rx_OgrAraRes"},
        {"OGRENCIRESIM", {"TK_GrupF"}, "", "-"},
        {"BILINMEYEN", {"TK_OgrenciF", "TK_GrupF"}, "", "-"},
    };
    for (const VeriKumesiDurumu& d : durumlar) {
        // Destroys the forms of the previous case together with their tables, so that only this
        // case's forms can answer.
        formlar.clear();
        for (const char* tip : d.acikFormlar)
            ac(QLatin1String(tip), QLatin1String(d.grupSayfasi));
        // Stands for the data set the caller already had, which comes back when no row matches the
        // key and the open forms.
        MemoryTable onceki;
        onceki.setObjectName(QStringLiteral("onceki"));
        AbstractDataSet* sonuc = raporVeriKumesi(kaynaklar, QLatin1String(d.anahtar), &onceki);
        // The comparison with onceki must come before ad(), because onceki has no parent and ad()
        // would dereference null.
        EXPECT_EQ(sonuc == &onceki ? QStringLiteral("-") : ad(sonuc), QLatin1String(d.beklenen))
            << d.anahtar << " with " << d.acikFormlar.size() << " forms";
    }
}

// With several invoice forms open, a print takes the invoice of the one on
// top: the form shown last; an invoice form never shown (a list's print
// context) only when no other is shown.
TEST_F(RaporVeriKumesiTest, TheTopMostInvoiceFormAnswersTheInvoiceKeys)
{
    // With this lookup set, the invoice keys follow the form on top. Without it, in the table test
    // above, TF_FaturaF and TK_FaturaF open together give FATURA from the module but FATURADETAY
    // from F_FaturaF; here both keys must come from the same invoice.
    kaynaklar.enUstForm = kurs::mainform::enUstForm;
    struct Durum {
        std::vector<std::pair<const char*, bool>> acikFormlar; // type, shown; in the order they opened
        const char* fatura;
        const char* detay;
        const char* kdv;
    };
    // The second case opens TK_FaturaF last but never shows it, so the shown TF_FaturaF answers.
    // In the last case the hidden form is the only one, so its module data sets are used. KDVDETAY
    // gives RxFaturaOzel whichever form is on top.
    const Durum durumlar[] = {
        {{{"TK_TopluFaturaF", true}, {"TK_FaturaF", true}},
         "D_Genel.Fatura_Ds", "D_Genel.MFaturaHR", "D_Genel.RxFaturaOzel"},
        {{{"TF_FaturaF", true}, {"TK_FaturaF", false}},
         "F_FaturaF.Fatura_Q", "F_FaturaF.QFaturaDetay", "D_Genel.RxFaturaOzel"},
        {{{"TK_TopluFaturaF", true}, {"TF_FaturaF", true}},
         "F_FaturaF.Fatura_Q", "F_FaturaF.QFaturaDetay", "D_Genel.RxFaturaOzel"},
        {{{"TF_FaturaF", true}, {"TK_TopluFaturaF", true}, {"TK_FaturaF", false}},
         "K_TopluFaturaF.Fatura_Q", "K_TopluFaturaF.QFaturaDetay", "D_Genel.RxFaturaOzel"},
        {{{"TK_FaturaF", false}},
         "D_Genel.Fatura_Ds", "D_Genel.MFaturaHR", "D_Genel.RxFaturaOzel"},
    };
    for (const Durum& d : durumlar) {
        formlar.clear();
        std::string acilan;
        for (const auto& [tip, gorunur] : d.acikFormlar) {
            QWidget* form = ac(QLatin1String(tip));
            if (gorunur)
                form->show();
            // Collects the forms in opening order for the failure message, for example "TF_FaturaF
            // TK_FaturaF(hidden) ".
            acilan += std::string(tip) + (gorunur ? " " : "(hidden) ");
        }
        // No fallback data set is passed, so a key without a match would show as "-" and fail with
        // a readable difference.
        EXPECT_EQ(ad(raporVeriKumesi(kaynaklar, QStringLiteral("FATURA"))), QLatin1String(d.fatura)) << acilan;
        EXPECT_EQ(ad(raporVeriKumesi(kaynaklar, QStringLiteral("FATURADETAY"))), QLatin1String(d.detay))
            << acilan;
        EXPECT_EQ(ad(raporVeriKumesi(kaynaklar, QStringLiteral("KDVDETAY"))), QLatin1String(d.kdv)) << acilan;
    }
}

// ---------------------------------------------------------------- custom report list

TEST(OzelRaporListesi, TheFirstStarredLineIsTheDefaultAndLosesItsStar)
{
    struct Durum {
        QStringList satirlar;
        QStringList dosyalar;
        QString varsayilan;
    };
    const Durum durumlar[] = {
        {L({"a.rap", "*b.rap", "c.rap"}), L({"a.rap", "b.rap", "c.rap"}), QStringLiteral("b.rap")},
        {L({"*a.rap", "*b.rap"}), L({"a.rap", "b.rap"}), QStringLiteral("a.rap")},
        {L({"*", "a.rap"}), L({"a.rap"}), QString()},
        {L({"a.rap"}), L({"a.rap"}), QString()},
        {{}, {}, QString()},
    };
    for (const Durum& d : durumlar) {
        const OzelRaporListesi liste = kurs::mainform::ozelRaporListesiOku(d.satirlar);
        EXPECT_EQ(liste.dosyalar, d.dosyalar) << d.satirlar.join(QLatin1Char(',')).toStdString();
        EXPECT_EQ(liste.varsayilan, d.varsayilan) << d.satirlar.join(QLatin1Char(',')).toStdString();
    }
}

// The reverse of reading. A default of c.rap that is not among a.rap and b.rap is dropped on
// saving, since there is no line to carry its star; an empty default also leaves the lines
// unstarred.
TEST(OzelRaporListesi, SavedLinesStarTheDefaultOnlyWhenItIsListed)
{
    EXPECT_EQ(ozelRaporListesiSatirlari({L({"a.rap", "b.rap"}), QStringLiteral("b.rap")}),
              L({"a.rap", "*b.rap"}));
    EXPECT_EQ(ozelRaporListesiSatirlari({L({"a.rap", "b.rap"}), QStringLiteral("c.rap")}),
              L({"a.rap", "b.rap"}));
    EXPECT_EQ(ozelRaporListesiSatirlari({L({"a.rap"}), QString()}), L({"a.rap"}));
}

// The list dialog and the runner, as the user would answer them.
class SahteSecim : public kurs::mainform::OzelRaporSecimi {
  public:
    // Copies the list before duzenle changes it, so a test can check both what the dialog was
    // given and what was saved afterwards. The test for duzenle is needed because calling an empty
    // std::function throws.
    QString sec(OzelRaporListesi& liste) override
    {
        ++gosterim;
        gorulen = liste;
        if (duzenle)
            duzenle(liste);
        return cevap;
    }
    void mesaj(const QString& metin) override { mesajlar << metin; }
    // Writes the print flag and the path into one string, such as "onizle /x/c.rap", so a single
    // comparison covers mode, file and order of runs.
    void calistir(const QString& dosya, bool yazdir) override
    {
        calisanlar << (yazdir ? QStringLiteral("yazdir ") : QStringLiteral("onizle ")) + dosya;
    }

    // What sec() returns: a report file name, or one of the kSecim constants when the dialog
    // closes without a report to run.
    QString cevap;
    std::function<void(OzelRaporListesi&)> duzenle;
    int gosterim = 0;
    OzelRaporListesi gorulen;
    QStringList mesajlar;
    QStringList calisanlar;
};

class RaporSecTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without the report
    // folder.
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(raporDizini())); }
    QString raporDizini() const { return dir.filePath(QStringLiteral("Rapor")); }
    // The list lies beside the report folder, not in it, so a report name resolved against the
    // list's own folder would give a different path from the expected one.
    QString liste() const { return dir.filePath(QStringLiteral("F_OgrenciFOZR.ini")); }
    // WriteOnly truncates, so a second call replaces the list. The file is closed when f goes out
    // of scope, which puts the lines on disk before RaporSec reads them. A failed ASSERT leaves
    // only this helper; the calling test goes on with the failure recorded.
    void yaz(const QStringList& satirlar)
    {
        QFile f(liste());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kurs::reports::placeFileBytes(satirlar));
    }
    QStringList oku() const { return kurs::reports::readPlaceFile(liste()); }

    QTemporaryDir dir;
    SahteSecim secim;
};

// The two flags of RaporSec select printing and showing the dialog. With true, false and no
// starred line there is nothing to print, so the user gets a message, and the dialog does not open
// as a substitute.
TEST_F(RaporSecTest, PrintWithoutADefaultTellsSoAndPrintsNothing)
{
    yaz(L({"a.rap", "b.rap"}));
    EXPECT_EQ(RaporSec(secim, liste(), raporDizini(), true, false), QString());
    EXPECT_EQ(secim.mesajlar, QStringList{QStringLiteral("Varsayılan özel rapor dosyası tanımlanmamış.")});
    EXPECT_TRUE(secim.calisanlar.isEmpty());
    EXPECT_EQ(secim.gosterim, 0);
}

// A bare b.rap is completed with the report folder, while /x/c.rap already has a folder and is
// passed on unchanged. The reports need not exist, because the fake runner only records their
// paths.
TEST_F(RaporSecTest, PrintAndPreviewTakeTheDefaultFromTheReportFolderWhenItHasNone)
{
    yaz(L({"a.rap", "*b.rap", "/x/c.rap"}));
    RaporSec(secim, liste(), raporDizini(), true, false);
    yaz(L({"*/x/c.rap"}));
    RaporSec(secim, liste(), raporDizini(), false, false);
    EXPECT_EQ(secim.calisanlar,
              QStringList({QStringLiteral("yazdir ") + QDir(raporDizini()).filePath(QStringLiteral("b.rap")),
                           QStringLiteral("onizle /x/c.rap")}));
    EXPECT_EQ(secim.gosterim, 0);
}

TEST_F(RaporSecTest, AListNameWithoutAFolderIsTakenFromTheReportFolder)
{
    QFile f(QDir(raporDizini()).filePath(QStringLiteral("Makbuz.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("*m.rap\r\n");
    // Closing flushes the buffered line to disk; f is still in scope when RaporSec reads the file.
    f.close();
    RaporSec(secim, QStringLiteral("Makbuz.ini"), raporDizini(), true, false);
    EXPECT_EQ(secim.calisanlar,
              QStringList{QStringLiteral("yazdir ") + QDir(raporDizini()).filePath("m.rap")});
}

// Cancelling stops the run, not the saving. The dialog receives a.rap and b.rap with b.rap as
// default; the edit swaps b.rap for c.rap and makes that the default, so the file must end as
// "a.rap", "*c.rap".
TEST_F(RaporSecTest, CancellingTheDialogStillSavesTheListAsEdited)
{
    yaz(L({"a.rap", "*b.rap"}));
    secim.cevap = kurs::reports::custom::kSecimBos;
    secim.duzenle = [](OzelRaporListesi& l) {
        l.dosyalar.removeAll(QStringLiteral("b.rap"));
        l.dosyalar << QStringLiteral("c.rap");
        l.varsayilan = QStringLiteral("c.rap");
    };
    EXPECT_EQ(RaporSec(secim, liste(), raporDizini(), false, true), kurs::reports::custom::kSecimBos);
    EXPECT_EQ(secim.gorulen.dosyalar, L({"a.rap", "b.rap"}));
    EXPECT_EQ(secim.gorulen.varsayilan, QStringLiteral("b.rap"));
    EXPECT_EQ(oku(), L({"a.rap", "*c.rap"}));
    EXPECT_TRUE(secim.calisanlar.isEmpty());
}

// Only the file names are cleared and the default read from "*a.rap" is left in place, so an empty
// list is enough to remove the file, whatever the default says.
TEST_F(RaporSecTest, EmptyingTheListDeletesTheListFile)
{
    yaz(L({"*a.rap"}));
    secim.cevap = kurs::reports::custom::kSecimTamam;
    secim.duzenle = [](OzelRaporListesi& l) { l.dosyalar.clear(); };
    RaporSec(secim, liste(), raporDizini(), false, true);
    EXPECT_FALSE(QFile::exists(liste()));
    EXPECT_TRUE(secim.calisanlar.isEmpty());
}

// No list file exists beforehand, so this also covers the first use of a list. Choosing a report
// does not make it the default: d.rap is saved without a star.
TEST_F(RaporSecTest, AChosenReportIsPreviewedAndTheNewListIsWritten)
{
    secim.cevap = QStringLiteral("d.rap");
    secim.duzenle = [](OzelRaporListesi& l) { l.dosyalar << QStringLiteral("d.rap"); };
    RaporSec(secim, liste(), raporDizini(), false, true);
    EXPECT_EQ(oku(), L({"d.rap"}));
    EXPECT_EQ(secim.calisanlar,
              QStringList{QStringLiteral("onizle ") + QDir(raporDizini()).filePath("d.rap")});
}

// ---------------------------------------------------------------- grid popup

class IzgaraMenusuTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // The context is shared by the whole program and the layout test writes list kinds into
        // it. Resetting it before and after each test keeps those from changing the file names
        // another test expects.
        kurs::data::resetAppContext();
        form.setObjectName(QStringLiteral("F_OgrenciF"));
        grid = new TVNRXDBGrid(&form);
        grid->Columns().Add(QStringLiteral("ADI"), QStringLiteral("Adı"));
        OpenFormRegistry::add(&form);
        menu.iniDizini = [this] { return dir.path() + QLatin1Char('/'); };
        // The callbacks read the fixture's fields when they are called, so a test can change
        // rights or marker path between two hazirla() calls without setting them again.
        menu.yetkiVar = [this](const QString& y) { return yetkiler.contains(y); };
        menu.gelistiriciIsaretDosyasi = [this] { return isaret; };
    }
    void TearDown() override { kurs::data::resetAppContext(); }

    QTemporaryDir dir;
    QWidget form;
    // Owned by form, which deletes it as its child.
    TVNRXDBGrid* grid = nullptr;
    kurs::mainform::TIzgaraMenusu menu;
    QStringList yetkiler;
    QString isaret;
};

// Each item depends on its own condition: the EXCEL and HTML rights, multiple selection on the
// grid, and a marker file that exists. The last case gives a path with no file behind it, so
// AlanAktar1 must stay hidden as it does with an empty path.
TEST_F(IzgaraMenusuTest, ItemsShowByRightsSelectionAndTheDeveloperMarker)
{
    const QString varOlan = dir.filePath(QStringLiteral("isaret"));
    // Opening for writing creates the file, and the temporary QFile closes it at the end of the
    // statement. It stays empty.
    QFile(varOlan).open(QIODevice::WriteOnly);
    struct Durum {
        QStringList yetkiler;
        bool cokluSecim;
        QString isaret;
        bool excel, html, tumunuSec, alanAktar;
    };
    const Durum durumlar[] = {
        {{}, false, {}, false, false, false, false},
        {L({"EXCEL"}), false, {}, true, false, false, false},
        {L({"HTML"}), true, {}, false, true, true, false},
        {L({"EXCEL", "HTML"}), false, varOlan, true, true, false, true},
        {{}, false, dir.filePath(QStringLiteral("yok")), false, false, false, false},
    };
    for (const Durum& d : durumlar) {
        yetkiler = d.yetkiler;
        grid->setMultiSelect(d.cokluSecim);
        isaret = d.isaret;
        // Must follow the three assignments, since it is the call that applies them to the items.
        // The visibility of an action can then be read without opening the menu.
        menu.hazirla(grid);
        EXPECT_EQ(menu.ExceleAktar1->isVisible(), d.excel) << d.yetkiler.join(',').toStdString();
        EXPECT_EQ(menu.HTMLyeAktar1->isVisible(), d.html) << d.yetkiler.join(',').toStdString();
        EXPECT_EQ(menu.TumunuSec1->isVisible(), d.tumunuSec);
        EXPECT_EQ(menu.AlanAktar1->isVisible(), d.alanAktar) << d.isaret.toStdString();
    }
}

// The file name is the form's name, then the list kind, then ".agr". ListeTuru comes first and
// SaklananListeTuru is used only when it is empty: DOGUM with ADRES saved aside gives
// F_OgrenciFDOGUM.agr, and an empty kind with ADRES gives F_OgrenciFADRES.agr.
TEST_F(IzgaraMenusuTest, LayoutIsSavedUnderTheFormAndTheListKindOrTheOneMovedAside)
{
    struct Durum {
        const char* listeTuru;
        const char* saklanan;
        const char* dosya;
    };
    const Durum durumlar[] = {
        {"TELEFON", "", "F_OgrenciFTELEFON.agr"},
        {"", "", "F_OgrenciF.agr"},
        {"", "ADRES", "F_OgrenciFADRES.agr"},
        {"DOGUM", "ADRES", "F_OgrenciFDOGUM.agr"},
    };
    for (const Durum& d : durumlar) {
        kurs::data::appContext().ListeTuru = QLatin1String(d.listeTuru);
        kurs::data::appContext().SaklananListeTuru = QLatin1String(d.saklanan);
        menu.hazirla(grid);
        menu.TabloYerlesiminiKaydet1->trigger();
        EXPECT_TRUE(QFile::exists(dir.filePath(QLatin1String(d.dosya)))) << d.dosya;
        // Removes the layout so that a later case cannot pass on a file written by an earlier one.
        QFile::remove(dir.filePath(QLatin1String(d.dosya)));
    }
}

TEST_F(IzgaraMenusuTest, ItemsDoNothingOnAControlThatIsNotAGrid)
{
    // A child of the same named form, so the kind of control is the only thing that differs from
    // the saving test above. The folder must stay empty after the save item is triggered.
    QWidget baska(&form);
    menu.hazirla(&baska);
    menu.TabloYerlesiminiKaydet1->trigger();
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(IzgaraMenusuTest, ItemsStandRightOfTheMargin)
{
    // The menu has to be laid out before its items have positions to compare, so it is shown first
    // and closed after the loop. Hidden items are skipped because they take no place in the
    // layout.
    menu.goster(grid, QPoint(0, 0));
    for (QAction* a : menu.actions()) {
        if (a->isVisible() && !a->isSeparator()) {
            EXPECT_GE(menu.actionGeometry(a).left(), kurs::mainform::kIzgaraMenusuKenari) << a->text().toStdString();
        }
    }
    menu.close();
}

TEST(IzgaraMenusuKenari, GradientFromBlueToGreenWithTheNameInWhite)
{
    QImage resim(kurs::mainform::kIzgaraMenusuKenari, 300, QImage::Format_RGB32);
    // Starts from black, so an area left unpainted would fail the colour checks below. The samples
    // are taken one pixel in from the edges, at rows 1 and 298 of 300.
    resim.fill(Qt::black);
    QPainter p(&resim);
    kurs::mainform::izgaraMenusuKenariniCiz(p, resim.rect());
    p.end();
    const QColor ust = resim.pixelColor(1, 1);
    const QColor alt = resim.pixelColor(1, 298);
    EXPECT_GT(ust.blue(), 200);
    EXPECT_LT(ust.green(), 30);
    EXPECT_GT(alt.green(), 200);
    EXPECT_LT(alt.blue(), 30);
    // The name runs upwards from 20 pixels above the bottom: white there, none below.
    int beyazUstte = 0;
    int beyazAltta = 0;
    // Pure blue and pure green have an HSL lightness of about 127, so the limit of 240 counts the
    // white lettering and not the gradient. Rows 0 to 280 count as above, rows 281 to 299 as the
    // strip that must stay free of text.
    for (int y = 0; y < resim.height(); ++y)
        for (int x = 0; x < resim.width(); ++x)
            if (resim.pixelColor(x, y).lightness() > 240)
                ++(y > 300 - 20 ? beyazAltta : beyazUstte);
    EXPECT_GT(beyazUstte, 50);
    EXPECT_EQ(beyazAltta, 0);
}

} // namespace
