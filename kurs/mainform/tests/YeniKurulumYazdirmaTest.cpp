// A fresh installation prints at once: after the administrator's first
// login the settings row has the shipped designs on, every custom print finds
// its default layout where it reads it, and each print button of the built
// lists previews a report.
#include <gtest/gtest.h>

#include <memory>
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "kurs/courses/K_GrupF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/reports/custom/K_OzelRaporAyarF.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/reports/KurulumDosyalari.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "kurs/students/list/OgrenciListeTurleri.h"
#include "kurs/ui/login/K_PasswordF.h"
#include "kurs/ui/login/VnKPasswordGirisi.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "GirisSunucusuPortu.h"
#include "QtTestEnvironment.h"
#include "reportlayout/LayoutPaths.h"

using kurs::mainform::TAnaF;
using platform::files::InstallRoot;
using Folder = platform::files::InstallRoot::Folder;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// Gives each test a freshly installed folder with the administrator logged in, and turns every
// preview into numbers a test can check. A press on a print button ends in the modal handler set
// by SetUp, which notes the page count in onizlemeler and the pages in sayfalar, then closes the
// dialog. Messages collect in the presenter until mesajlar() reads them. Tests clear onizlemeler
// before a press, so its size is the number of previews that press opened.
class YeniKurulum : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        ASSERT_TRUE(kurs::mainform::kurulumDosyalariniKur(*root)); // as the program does at start
        kurs::mainform::testing::girisSunucusunaBosPortVer(*root);
        kurs::data::resetAppContext();
        genel = std::make_unique<kurs::data::TD_Genel>();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        ana = std::make_unique<TAnaF>(*root, QStringList());
        // With an empty function here, a call to Terminate cannot end the test process.
        ana->Terminate = [] {};
        // The login goes through the real form: fill in, click, and check LoginAccepted before
        // EndLogin. An ASSERT that fails here skips the test body, but TearDown still runs.
        kurs::ui::TK_PasswordF* f = ana->VnKPassword1->BeginLogin();
        f->EditUser->setText(QStringLiteral("SYSDBA"));
        f->EditPass->setText(QStringLiteral("gizli-1"));
        f->IQGrap1->click();
        ASSERT_TRUE(ana->VnKPassword1->LoginAccepted);
        ana->VnKPassword1->EndLogin();
        // Each preview is counted with its pages and closed.
        presenter.setDefaultModalHandler([this](QDialog& d) {
            if (auto* p = qobject_cast<kurs::reports::preview::TRaporOnizlemeF*>(&d)) {
                onizlemeler << p->pageCount();
                // Assigned to the fixture's own vector, so the pages can be read after the dialog
                // is gone; each preview replaces those of the one before.
                sayfalar = p->pages();
            }
            return int(platform::ui::mrCancel);
        });
    }
    // The list title and the list services are globals that outlive the fixture, so they are put
    // back for the next test. The databases are disconnected while the main form still exists,
    // then the objects go in the reverse order of their making. The check on ana covers a SetUp
    // that stopped before building it.
    void TearDown() override
    {
        kurs::students::OgrenciListeBasligi.clear();
        kurs::enrolments::ogrenciDersListesiHizmetleri() = {};
        if (ana)
            ana->disconnectDatabases(true, true);
        ana.reset();
        dosya.reset();
        genel.reset();
        kurs::data::resetAppContext();
    }

    // Runs the statements in order in one transaction on a second connection with the main form's
    // parameters. The commit comes after the last one, and only then can a form on another
    // connection see the rows, so call this before a list is filtered.
    void calistir(const QStringList& komutlar)
    {
        platform::db::Database db;
        db.attach(ana->mainConnection().connectionParams());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }
    // Gives the first column of the first row, or an invalid QVariant when there is no row; that
    // turns into an empty string, so a comparison with "1" fails as it should.
    QVariant deger(const QString& sql)
    {
        platform::db::Database db;
        db.attach(ana->mainConnection().connectionParams());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant();
    }

    // One student with one lesson in one group.
    void ogrenciEkle()
    {
        // Both rows take key 1, and the lesson row points to the student through BLOGRKODU.
        // Students added beside this one need other keys, as the titled lists' test does with 2.
        calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVTEL, ISLEMLERIBITTI, KAYDISILINDI) "
                    "VALUES (1, 'AYŞE', 'YILMAZ', '0212', '0', '0')"),
                  U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI, GRUPADI) "
                    "VALUES (1, 1, '9-A', 'Matematik', 'Grup A')")});
    }

    // Presses a print button as the user does: a button that drops the print
    // menu gets "Ön İzleme" chosen from it.
    void bas(QAbstractButton* dugme)
    {
        dugme->click();
        // YazdirDugmesi() equals the button only when the click dropped the menu; otherwise the
        // click has already done the printing. Triggering an action from code does not close its
        // menu, hence the close().
        if (ana->YazdirDugmesi() == dugme) {
            ana->OnIzleme1->trigger();
            ana->PopupOzelRapor->close();
        }
    }

    // Every message shown since the last look, joined.
    QString mesajlar()
    {
        QStringList l;
        for (const auto& m : presenter.shown(ScriptedDialogPresenter::Kind::Message))
            l << m.text;
        presenter.clear();
        return l.join(u'|');
    }

    // Presses the button and expects one preview with pages and no message.
    void rapor(QAbstractButton* dugme, const std::string& ad)
    {
        SCOPED_TRACE(ad + " " + dugme->objectName().toStdString());
        onizlemeler.clear();
        bas(dugme);
        EXPECT_EQ(mesajlar(), QString());
        // Stops before front() is used on an empty list. It leaves only this helper, so the
        // caller's loop still tries the remaining buttons.
        ASSERT_EQ(onizlemeler.size(), 1);
        EXPECT_GE(onizlemeler.front(), 1);
    }

    // The visible print buttons among the names.
    static QList<QToolButton*> gorunenler(QWidget& form, const QStringList& adlar)
    {
        // Unknown names and buttons hidden for the current list are left out, so the form must be
        // shown first. The callers check that the result is not empty, because a loop over no
        // buttons would pass without pressing anything.
        QList<QToolButton*> l;
        for (const QString& ad : adlar)
            if (auto* d = form.findChild<QToolButton*>(ad); d && d->isVisible())
                l << d;
        return l;
    }

    // Members are destroyed from the last to the first: the presenter outlives everything that may
    // still show a dialog, and the folder outlives the databases and forms working in it.
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter scoped{presenter};
    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
    std::unique_ptr<TAnaF> ana;
    QList<int> onizlemeler;
    std::vector<kurs::reports::engine::DisplayPage> sayfalar; // of the last preview
};

TEST_F(YeniKurulum, PrintsWithTheShippedDesignsAndEveryLayoutIsWhereItsPrintReadsIt)
{
    EXPECT_EQ(deger(QStringLiteral("SELECT DIZAYN_ARP FROM AYAR")).toString(), QStringLiteral("1"));

    // The fixed custom prints: the student list's F4 and kinds, the
    // student-and-lesson list, the card's documents.
    const std::pair<const char*, Folder> duzenler[] = {
        {"OGRLISTE.RAP", Folder::DefaultDesigns}, {"KUTUK.RAP", Folder::DefaultDesigns},
        {"TELEFON.RAP", Folder::DefaultDesigns},  {"ADRES.RAP", Folder::DefaultDesigns},
        {"DOGUM.RAP", Folder::DefaultDesigns},    {"CINSIYET.RAP", Folder::DefaultDesigns},
        {"SINAV.RAP", Folder::DefaultDesigns},    {"REFERANS.RAP", Folder::DefaultDesigns},
        {"OGRDERS.RAP", Folder::DefaultDesigns},  {"YOKLAMA.RAP", Folder::DefaultDesigns},
        {"SOZLESME.RAP", Folder::DefaultDesigns}, {"OGRENCIKARTI.RAP", Folder::DefaultDesigns}};
    // Uses EXPECT, so one run names all the layouts that are missing.
    for (const auto& [ad, klasor] : duzenler)
        EXPECT_TRUE(QFileInfo::exists(root->filePath(klasor, QLatin1String(ad)))) << ad;

    // The custom report settings' file names, as the settings form shows them
    // before anything was saved, name layouts that are there.
    QStringList ayarlar;
    kurs::reports::custom::TK_OzelRaporAyarF ayarFormu(ayarlar,
                                                       dir.filePath(QStringLiteral("OzelRapor.ini")));
    for (const char* ad : {"Edit1", "Edit2", "Edit3", "Edit6"}) {
        const QString dosya = ayarFormu.findChild<QLineEdit*>(QLatin1String(ad))->text();
        // The text of the edit is resolved against the report directory first, since it need not
        // be a full path.
        EXPECT_TRUE(QFileInfo::exists(reportlayout::resolveLayoutPath(dosya, kurs::data::RaporDizini())))
            << dosya.toStdString();
    }
}

TEST_F(YeniKurulum, EveryPrintButtonOfTheStudentListPreviewsAReport)
{
    using namespace kurs::students;
    ogrenciEkle();
    const std::pair<const char*, QString> listeler[] = {
        {"", kKursiyerListesi}, {"", kKutukDefteri},    {"", kGenelListe},        {"TELEFON", kGenelListe},
        {"ADRES", kGenelListe}, {"DOGUM", kGenelListe}, {"REFERANS", kGenelListe}};
    for (const auto& [tur, baslik] : listeler) {
        // The brackets matter: they make a std::string first, while tur + " " would add two
        // pointers and not compile. With an empty tur the name starts with a space.
        const std::string ad = tur + (" " + baslik.toStdString());
        // The list kind and the title are globals, so they are set before the form is built and
        // shown.
        kurs::data::appContext().ListeTuru = QLatin1String(tur);
        OgrenciListeBasligi = baslik;
        auto form = std::make_unique<TF_OgrenciF>();
        form->show();
        QCoreApplication::processEvents();
        form->Filtrele();
        const QList<QToolButton*> dugmeler =
            gorunenler(*form, {QStringLiteral("ToolButtonYazdir"), QStringLiteral("ToolButtonOzelRapor"),
                               QStringLiteral("ToolButtonListeRaporu"), QStringLiteral("ToolButtonADRES"),
                               QStringLiteral("ToolButtonDOGUM"), QStringLiteral("ToolButtonREFERANS")});
        EXPECT_FALSE(dugmeler.isEmpty()) << ad;
        for (QToolButton* d : dugmeler)
            rapor(d, ad);
        // Leaves out one of the seven rows, the general list without a kind. The general list with
        // "TELEFON" passes by its kind, the register with an empty kind by its title.
        if (!QString(tur).isEmpty() || baslik != kGenelListe) {
            // F4 prints the register, the list or the list kind from their default layouts.
            SCOPED_TRACE(ad + " F4");
            onizlemeler.clear();
            form->YazdirKisayolu();
            EXPECT_EQ(mesajlar(), QString());
            ASSERT_EQ(onizlemeler.size(), 1);
            EXPECT_GE(onizlemeler.front(), 1);
        }
        form.reset();
        OgrenciListeBasligi.clear();
    }
}

TEST_F(YeniKurulum, EveryPrintButtonOfTheStudentLessonListAndTheGroupFormPreviewsAReport)
{
    ogrenciEkle();
    {
        // No list kind is set here, so the form opens with what resetAppContext left. The block
        // ends the list before the group form is made.
        auto liste = std::make_unique<kurs::enrolments::TF_OgrenciDersF>();
        liste->show();
        QCoreApplication::processEvents();
        liste->Filtrele();
        const QList<QToolButton*> dugmeler =
            gorunenler(*liste, {QStringLiteral("ToolButtonYazdir"), QStringLiteral("ToolButtonOzelRapor"),
                                QStringLiteral("ToolButtonOzelRapor2")});
        EXPECT_FALSE(dugmeler.isEmpty());
        for (QToolButton* d : dugmeler)
            rapor(d, "F_OgrenciDersF");
        SCOPED_TRACE("F_OgrenciDersF F4");
        onizlemeler.clear();
        liste->YazdirKisayolu();
        EXPECT_EQ(mesajlar(), QString());
        EXPECT_EQ(onizlemeler.size(), 1);
    }
    auto grup = std::make_unique<kurs::courses::TK_GrupF>();
    grup->show();
    QCoreApplication::processEvents();
    const QList<QToolButton*> dugmeler =
        gorunenler(*grup, {QStringLiteral("ToolButtonYaz"), QStringLiteral("ToolButtonTekyazdir")});
    EXPECT_FALSE(dugmeler.isEmpty());
    for (QToolButton* d : dugmeler)
        rapor(d, "K_GrupF");
}

// The roll call with the shipped design: the group "G1" of "Geometri" meets
// on two dates with two students; "G2" of the same lesson has another.
TEST_F(YeniKurulum, TheRollCallPrintsThePickedGroupsStudentsUnderItsDates)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (50, '12-D')"),
              QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (500, 'Geometri', 50)")});
    // A group has one row for each date it meets: G1 is 501 and 502, G2 is 503. The students below
    // join only 501 and 503, so the date 09.03.2026 can reach the page only through the other row
    // of G1.
    const struct {
        int kod;
        const char *ad, *tarih;
    } gruplar[] = {{501, "G1", "2026-03-02"}, {502, "G1", "2026-03-09"}, {503, "G2", "2026-03-04"}};
    for (const auto& g : gruplar)
        calistir({QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, BLDERSKODU, GRUPADI, DERSADI, SINIFADI, "
                                 "DERS_TARIHI) VALUES (%1, 500, '%2', 'Geometri', '12-D', '%3')")
                      .arg(g.kod)
                      .arg(QLatin1String(g.ad), QLatin1String(g.tarih))});
    const struct {
        int kod;
        const char *ad, *soyad;
        int grup;
    } ogrenciler[] = {{41, "CAN", "AK", 501}, {42, "ECE", "SU", 501}, {43, "NUR", "AY", 503}};
    // The student's number serves as both the student key and the lesson row's key, and the rest
    // is copied from the group row so that the two agree. CAN becomes 41, 41, 501, 500, 12-D,
    // Geometri, G1, 2026-03-02.
    for (const auto& o : ogrenciler)
        calistir({QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
                                 "VALUES (%1, '%2', '%3', '0', '0')")
                      .arg(o.kod)
                      .arg(QLatin1String(o.ad), QLatin1String(o.soyad)),
                  QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLDERSKODU, "
                                 "SINIFKODU, DERSADI, GRUPADI, DERS_TARIHI) SELECT %1, %1, BLGRUPKODU, "
                                 "BLDERSKODU, SINIFADI, DERSADI, GRUPADI, DERS_TARIHI FROM GRUP "
                                 "WHERE BLGRUPKODU = %2")
                      .arg(o.kod)
                      .arg(o.grup)});
    // Stands in for the user picking a group: it fills the globals as if the first row of G1 had
    // been chosen. TearDown removes it again.
    kurs::enrolments::ogrenciDersListesiHizmetleri().grupSec = [] {
        using namespace kurs::courses;
        SecilenGrupKodu = 501;
        SecilenGrupSinifKodu = QStringLiteral("12-D");
        SecilenGrupDersAdi = QStringLiteral("Geometri");
        SecilenGrupAdi = QStringLiteral("G1");
    };
    kurs::data::appContext().ListeTuru = QStringLiteral("YOKLAMA");
    auto liste = std::make_unique<kurs::enrolments::TF_OgrenciDersF>();
    liste->show();
    QCoreApplication::processEvents();
    // Queued before the press, because the question comes up while bas() is still running.
    presenter.answerMessage(platform::ui::mrYes); // "Ders Grubu seçmek istermisiniz ?"
    bas(liste->ToolButtonYazdir);
    ASSERT_EQ(onizlemeler, QList<int>{1});
    QStringList metinler;
    for (const kurs::reports::engine::DisplayItem* m : sayfalar.front().texts())
        metinler << m->text;
    // Whole texts are counted, so a name printed twice fails just like a missing one. NUR and
    // 04.03.2026 belong to G2 and must not appear.
    for (const auto& [metin, kac] : {std::pair{"CAN", 1}, {"ECE", 1}, {"NUR", 0}, {"02.03.2026", 1},
                                     {"09.03.2026", 1}, {"04.03.2026", 0}})
        EXPECT_EQ(metinler.count(QLatin1String(metin)), kac) << metin;
    // Eight boxes on each of the two lines, all on the sheet.
    const kurs::reports::engine::DisplayPage& sayfa = sayfalar.front();
    int kutular = 0;
    for (const kurs::reports::engine::DisplayItem& k : sayfa.items) {
        // The comparison adds 1 for each rectangle: two students with eight boxes make the 16
        // expected below. The width check covers every item on the page, not just the boxes.
        kutular += k.kind == kurs::reports::engine::DisplayKind::Rect;
        EXPECT_LE(k.rect.right(), sayfa.sizeMm.width()) << k.text.toStdString();
    }
    EXPECT_EQ(kutular, 16);
}

// The student list's "Yazdır" of a titled list, opened as the menu opens it,
// with "Ön İzleme" clicked in the print menu: the shipped design's heading is
// the list's own title.
TEST_F(YeniKurulum, TheStudentListsTitledListsPrintUnderTheirOwnTitle)
{
    using namespace kurs::students;
    ogrenciEkle();
    // This student has both flags at '1' where the first has '0', so the table holds a record of
    // either sort.
    calistir({U("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
                "VALUES (2, 'MERT', 'KAYA', '1', '1')")});
    const struct {
        const char* tur;
        const char* baslik;  // as the main menu sets it
        const char* basilan; // the heading on the page
    } listeler[] = {
        {"KAYDI_SILINEN", "Kaydı Silinen Kursiyerler Listesi", "Kaydı Silinen Kursiyerler Listesi"},
        {"ISLEM_BITEN", "Tüm İşlemleri Biten Kursiyerler Listesi", "Tüm İşlemleri Biten Kursiyerler Listesi"},
        {"SEERTIFIKA_HAK", "Sertifika Hakeden Kursiyerler Listesi", "Sertifika Hakeden Kursiyerler Listesi"},
        {"SEERTIFIKA_ALAN", "Sertifika Alan Kursiyerler Listesi", "Sertifika Alan Kursiyerler Listesi"},
        {"", "Genel Liste", "Genel Liste"},
        {"", "Kursiyer Listesi", "Kursiyer Listesi"},
    };
    for (const auto& l : listeler) {
        SCOPED_TRACE(l.baslik);
        kurs::data::appContext().ListeTuru = QLatin1String(l.tur);
        OgrenciListeBasligi = U(l.baslik);
        auto form = std::make_unique<TF_OgrenciF>();
        form->show();
        QCoreApplication::processEvents();
        form->Filtrele();
        auto* yazdir = form->findChild<QToolButton*>(QStringLiteral("ToolButtonOzelRapor"));
        ASSERT_TRUE(yazdir && yazdir->isVisible());
        onizlemeler.clear();
        // Emptied so that a preview that never came cannot be judged by the pages of the list
        // before.
        sayfalar.clear();
        QTest::mouseClick(yazdir, Qt::LeftButton);
        QMenu* menu = ana->PopupOzelRapor;
        // The menu may open only once events are handled, and its entries have a usable place only
        // when it is shown, so the geometry is asked for after this wait.
        ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
        // The point is in the menu's own coordinates, which is what the mouse calls below expect.
        const QPoint yer = menu->actionGeometry(ana->OnIzleme1).center();
        QTest::mouseMove(menu, yer);
        QTest::mouseClick(menu, Qt::LeftButton, {}, yer);
        EXPECT_EQ(mesajlar(), QString());
        ASSERT_EQ(onizlemeler.size(), 1);
        // A preview without pages would still be counted above, and front() needs at least one
        // page.
        ASSERT_FALSE(sayfalar.empty());
        QStringList metinler;
        for (const kurs::reports::engine::DisplayItem* m : sayfalar.front().texts())
            metinler << m->text;
        EXPECT_EQ(metinler.count(U(l.basilan)), 1) << metinler.join(u'|').toStdString();
        // Skips the one list whose own title this is. Whole texts are compared, so "Kaydı Silinen
        // Kursiyerler Listesi" is not taken for it.
        if (qstrcmp(l.basilan, "Kursiyer Listesi") != 0) {
            EXPECT_FALSE(metinler.contains(QStringLiteral("Kursiyer Listesi")));
        }
        // The menu belongs to the main form and serves every round; left open, it would satisfy
        // the next round's wait before the click had done anything.
        menu->close();
        form.reset();
        OgrenciListeBasligi.clear();
    }
}

} // namespace
