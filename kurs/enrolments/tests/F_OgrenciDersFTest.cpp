/*
 * Runs the lesson enrolment list and the roll-call sheet against a real scratch database. The
 * fixture seeds the database, connects a data module to it and publishes that module through
 * D_Genel; a test then opens the form for a list kind, sets its boxes, and reads back the list,
 * the stored rows or the printed pages. Global hooks replace the group picker, the report runner
 * and the SMS sender, so a test supplies the pick and catches what would be printed or sent.
 * Expected lists are computed from the student number by the same small rules that write the seed
 * rows, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/testing/YazdirDugmeleri.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/courses/program/KontenjanListesi.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/enrolments/YoklamaDuzeni.h"
#include "kurs/enrolments/YoklamaGrubu.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "kurs/lists/ListeFormu.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/lists/testing/SekmeSirasi.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/reports/engine/PageRenderer.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/students/list/OgrenciListeSorgusu.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::enrolments::DersDurumu;
using kurs::enrolments::OgrenciDersFiltresi;
using kurs::enrolments::OgrenciDersSorgusu;
using kurs::enrolments::kDevamsizlikAktar;
using kurs::enrolments::kYoklama;
using kurs::enrolments::ogrenciDersListesiHizmetleri;
using kurs::enrolments::yoklamaDuzeniniKur;
using kurs::enrolments::yoklamaTarihleri;
using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::text::sqlQuoted;

namespace {

using platform::text::U;

// With 4 finished and 4 deleted students, none of them both, the default filter leaves 32 of the
// 40.
constexpr int kOgrenciSayisi = 40;

// The seeded rows: student i (1..40) has enrolment 100+i, and every fifth
// student a second one, 200+i; each value below follows from i by the rules
// written here, which the expected lists of the tests read.
const QStringList kDersler{QStringLiteral("Matematik"), QStringLiteral("Fizik"), QStringLiteral("D'il")};
// Indexed by i % 3 just as kDersler is, so result and lesson go together: a Fizik row carries
// "Kaldı", and the filter on that result expects the same students as one on Fizik would.
const QStringList kSonuclar{U("Geçti"), U("Kaldı"), U("Bütünleme")};
// True for students 9, 18, 27 and 36. None of them is a multiple of 10, so finished and deleted
// can be told apart in a failing list.
bool bitti(int i)
{
    return i % 9 == 0;
}
bool silindi(int i)
{
    return i % 10 == 0;
}
QString ders(int i)
{
    return kDersler[i % 3];
}
QString sinifKodu(int i)
{
    return i % 2 ? QStringLiteral("9-A") : QStringLiteral("10-B");
}
QString grup(int i)
{
    return QStringLiteral("G%1").arg(i % 4);
}
// Runs from 1 to 7, never 0: student 2 gets 3 and student 6 gets 7.
int gunu(int i)
{
    return i % 7 + 1;
}
QString ogretmen(int i)
{
    return i % 3 == 0 ? U("Ayşe Kaya") : QStringLiteral("Ali Veli");
}
// Five start dates a week apart, from 6 January to 3 February 2025. Student 7 has 7 % 5 = 2 and so
// starts on 20 January.
QDate baslama(int i)
{
    return QDate(2025, 1, 6).addDays(7 * (i % 5));
}
QDate bitis(int i)
{
    return baslama(i).addMonths(3);
}
// 09:30, 10:30 or 11:30. The transfer tests work it out again from an enrolment key: 107 is
// student 7, 7 % 3 = 1, so 10:30.
QTime saat(int i)
{
    return QTime(9 + i % 3, 30);
}

// Students are inserted before their enrolments, and the statements are run in list order.
// Changing a rule above changes the seed rows and the expected lists together, but the literal
// numbers in the tests have to be followed by hand.
QStringList tohumlar()
{
    QStringList s;
    // Quoting goes through sqlQuoted because the lesson "D'il" holds an apostrophe, which would
    // end a plainly quoted literal too early.
    auto q = [](const QString& t) { return sqlQuoted(t); };
    auto tarih = [&](const QDate& d) { return q(kurs::data::SqlTarihMetni(d)); };
    for (int i = 1; i <= kOgrenciSayisi; ++i) {
        s << QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
                            "VALUES (%1, %2, %3, %4, %5)")
                 .arg(i)
                 .arg(q(i % 2 ? U("Ali") : U("Ayşe")), q(QStringLiteral("SOY%1").arg(i)),
                      q(bitti(i) ? QStringLiteral("1") : QStringLiteral("0")),
                      q(silindi(i) ? QStringLiteral("1") : QStringLiteral("0")));
        // The keys are filled by two single calls and the ten texts by one call with several
        // arguments. That last call replaces its markers in one pass, so a percent sign inside a
        // value could not be taken for a marker.
        s << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI, GRUPADI, "
                            "GUNU, OGRETMEN, DERSLIK, BASLAMATARIHI, BITISTARIHI, BASLAMASAATI, SONUC) "
                            "VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12)")
                 .arg(100 + i)
                 .arg(i)
                 .arg(q(sinifKodu(i)), q(ders(i)), q(grup(i)), QString::number(gunu(i)), q(ogretmen(i)),
                      q(QStringLiteral("D%1").arg(i % 2)), tarih(baslama(i)), tarih(bitis(i)),
                      q(saat(i).toString(QStringLiteral("HH:mm:ss"))), q(kSonuclar[i % 3]));
        // Second enrolments carry a lesson, class and group that no first enrolment has, and no
        // dates, teacher or result. A test that names the three main lessons therefore never sees
        // them, while the test of the whole list must.
        if (i % 5 == 0)
            s << QStringLiteral(
                     "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI, GRUPADI) "
                     "VALUES (%1, %2, '11-C', 'Kimya', 'K1')")
                     .arg(200 + i)
                     .arg(i);
    }
    s << QStringLiteral("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (1, 'Ali', 'Veli')");
    return s;
}

// Shared ground of the form tests. Members are destroyed in reverse order, so the form goes before
// the module, the module before the database, and the presenter's scope before the presenter it
// points to.
class OgrenciDersListesiVT : public ::testing::Test {
  public:
    OgrenciDersListesiVT() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    // The order matters: the application must exist before any widget, the install root and the
    // database before the module uses them, and D_Genel before a form is built, since the tests
    // and the form reach the data through it. Seeding goes through the virtual calistir, so a
    // derived fixture can put other rows in.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        calistir(tohumlar());
        // The scratch object gives up its own connection here; from now on the module attaches
        // with the same parameters, and helpers that need one open another.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        D_Genel = modul.get();
        modul->Varsayilan();
    }

    // The form goes first because it works on the module's data. The hooks are global and their
    // lambdas hold references to locals of the finished test, so leaving one set would let the
    // next test call into dead variables.
    void TearDown() override
    {
        form.reset();
        ogrenciDersListesiHizmetleri() = {};
        kurs::lists::listeHizmetleri() = {};
        D_Genel = nullptr;
        modul.reset();
    }

    // The shipped designs off: the prints run the custom layouts.
    void ozelDuzenlerleBas()
    {
        // Changes the setting through the module's own open data set, so the new value is seen at
        // once. A change made by calistir needs that data set closed and reopened, as the test of
        // the print buttons does.
        platform::db::DataSet& ayar = modul->Ayar_Ds;
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("DIZAYN_ARP"), QStringLiteral("0"));
        ayar.post();
    }

    // Runs the statements on a connection of its own and commits once at the end, so either the
    // whole list becomes visible to the module or, when a statement throws, the commit is not
    // reached.
    virtual void calistir(const QStringList& komutlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            // Parameter parsing is off because the statements are complete as written. The bulk
            // seed uses ":I" for a variable of its block, which would otherwise be taken for a
            // parameter to bind.
            q.setParamCheck(false);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    // The first column of the select, on a transaction of its own.
    QList<qint64> anahtarlar(const QStringList& sql)
    {
        // A fresh transaction reads what is committed now, independent of any the form or the
        // module keeps open.
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        QList<qint64> sonuc;
        while (q.fetch())
            sonuc << q.value(0).toLongLong();
        return sonuc;
    }

    // The first enrolment of every student the rule keeps, in student order.
    static QList<qint64> dersleri(const std::function<bool(int)>& kural)
    {
        // Leaves out finished and deleted students as the list's default filter does, so a rule
        // passed in has to state just the condition under test. Second enrolments are not in the
        // result.
        QList<qint64> sonuc;
        for (int i = 1; i <= kOgrenciSayisi; ++i)
            if (!bitti(i) && !silindi(i) && kural(i))
                sonuc << 100 + i;
        return sonuc;
    }

    // The keys come in the order the list shows them. A test that cares about membership alone
    // sorts both sides first.
    QList<qint64> listelenenDersler()
    {
        return kurs::lists::listeAnahtarlari(*form->OgrenciDers_Q, QStringLiteral("BLOGRDERSKODU"));
    }

    // The old form is destroyed before the new one is built, so two never exist at once. ListeTuru
    // is set before construction because the form takes its kind from the context; setting it
    // afterwards would be too late for the title and the buttons.
    void formuAc(const QString& tur = {})
    {
        form.reset();
        kurs::data::appContext().ListeTuru = tur;
        form = std::make_unique<kurs::enrolments::TF_OgrenciDersF>();
        form->show();
        QCoreApplication::processEvents();
    }

    // Rows are zero-based positions in the grid. Each call replaces the earlier selection and then
    // adds whole rows, without moving the current row.
    void satirlariSec(const QList<int>& satirlar)
    {
        kurs::components::TVNRXDBGrid* g = form->DBGrid1;
        g->clearSelection();
        for (int satir : satirlar)
            g->selectionModel()->select(g->model()->index(satir, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // The enrolments with an absence, with the lesson hour written, by enrolment.
    QList<std::pair<qint64, QTime>> devamsizliklar()
    {
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral(
            "SELECT BLOGRDERSKODU, DERSSAATI, BLOGRKODU FROM DEVAMSIZLIK ORDER BY BLOGRDERSKODU"));
        q.execute();
        QList<std::pair<qint64, QTime>> sonuc;
        while (q.fetch()) {
            // Holds for first enrolments, where the key is the student plus 100: 107 belongs to 7.
            // A row such as 205 of student 5 would fail here, so the transfer tests must pick rows
            // that are first enrolments.
            EXPECT_EQ(q.value(2).toLongLong() + 100, q.value(0).toLongLong()) << "the row's own student";
            sonuc.append({q.value(0).toLongLong(), q.value(1).toTime()});
        }
        return sonuc;
    }

    // Serves as the installation root, so designs and pictures of a test land in a folder that is
    // deleted with the fixture.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<kurs::enrolments::TF_OgrenciDersF> form;
    platform::ui::ScriptedDialogPresenter presenter;
    // Makes the presenter above the one that answers message boxes, so a warning is recorded for
    // presenter.last() and does not wait for a click. It must be declared after presenter, which
    // it refers to.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

// --- each filter gives the enrolments it names
struct VTFiltresi {
    // Becomes part of the test's name, so it must be unique among the cases and consist of
    // letters, digits and underscores.
    const char* ad;
    // Changes one condition on a filter that already names the three main lessons; a case about
    // lessons overwrites that list.
    std::function<void(OgrenciDersFiltresi&)> ayarla;
    std::function<bool(int)> secer; // among the first enrolments, besides the defaults
};

// Found by the test library through its name and signature; without it a failing case would be
// shown as raw bytes.
void PrintTo(const VTFiltresi& d, std::ostream* os)
{
    *os << d.ad;
}

class FiltreVT : public OgrenciDersListesiVT, public ::testing::WithParamInterface<VTFiltresi> {};

// Tests the query without the form. The comparison is made in order, so it also requires the query
// to sort by student when no other order is asked for.
TEST_P(FiltreVT, FiltreAdlandirdigiDersKayitlariniVerir)
{
    OgrenciDersFiltresi f;
    // Naming the lessons keeps the "Kimya" rows out, so the expected list can be built from first
    // enrolments alone.
    f.dersler = {QStringLiteral("Matematik"), QStringLiteral("Fizik"), QStringLiteral("D'il")};
    GetParam().ayarla(f);
    QStringList sql = OgrenciDersSorgusu(f);
    // Only the first line, the column list with its tables, is replaced. The aliases O and D must
    // stay as they are because the conditions in the following lines refer to them.
    sql.first() = QStringLiteral("SELECT D.BLOGRDERSKODU FROM OGRENCI O,OGRENCIDERS D");
    const QList<qint64> bulunan = anahtarlar(sql);
    EXPECT_EQ(bulunan, dersleri(GetParam().secer));
    EXPECT_FALSE(bulunan.isEmpty()) << "a case that lists nothing shows nothing";
}

// The values differ from the stored text on purpose: lower case, a part of the class code, blanks
// around the teacher's name, an apostrophe in the lesson. The case with just an upper start date
// of 13 January expects the weeks of the 6th and the 13th, so a missing lower bound leaves the
// range open and the upper day counts.
INSTANTIATE_TEST_SUITE_P(
    DersKayitlari, FiltreVT,
    ::testing::Values(
        VTFiltresi{"derslerKesmeli", [](OgrenciDersFiltresi& f) { f.dersler = {QStringLiteral("d'il")}; },
                   [](int i) { return i % 3 == 2; }},
        VTFiltresi{"ikiDers",
                   [](OgrenciDersFiltresi& f) {
                       // Two lessons mean either of them, and their order in the list does not
                       // matter. Expected are the students with i % 3 of 0 or 1.
                       f.dersler = {QStringLiteral("fizik"), QStringLiteral("matematik")};
                   },
                   [](int i) { return i % 3 != 2; }},
        VTFiltresi{"sinif", [](OgrenciDersFiltresi& f) { f.sinif = QStringLiteral("9"); },
                   [](int i) { return i % 2 == 1; }},
        VTFiltresi{"grup", [](OgrenciDersFiltresi& f) { f.grup = QStringLiteral("g3"); },
                   [](int i) { return i % 4 == 3; }},
        VTFiltresi{"gunu", [](OgrenciDersFiltresi& f) { f.gunu = 3; }, [](int i) { return gunu(i) == 3; }},
        VTFiltresi{"ogretmen", [](OgrenciDersFiltresi& f) { f.ogretmen = U(" ayşe "); },
                   [](int i) { return i % 3 == 0; }},
        VTFiltresi{"derslik", [](OgrenciDersFiltresi& f) { f.derslik = QStringLiteral("d1"); },
                   [](int i) { return i % 2 == 1; }},
        VTFiltresi{"baslamaYalnizUst", [](OgrenciDersFiltresi& f) { f.baslamaSon = QDate(2025, 1, 13); },
                   [](int i) { return i % 5 <= 1; }},
        VTFiltresi{"bitisAraligi",
                   [](OgrenciDersFiltresi& f) {
                       // Both ends are the same day, 20 April 2025 for student 2, so the case
                       // finds rows only if both bounds are inclusive. It expects 2, 7, 12, 17,
                       // 22, 32 and 37; student 27 shares the date but is finished.
                       f.bitisBas = bitis(2);
                       f.bitisSon = bitis(2);
                   },
                   [](int i) { return i % 5 == 2; }},
        VTFiltresi{"kaldi", [](OgrenciDersFiltresi& f) { f.dersDurumu = DersDurumu::Kaldi; },
                   [](int i) { return i % 3 == 1; }},
        VTFiltresi{"bilKodu",
                   [](OgrenciDersFiltresi& f) {
                       // The bounds must be compared as numbers, since as text "5" sorts after
                       // "12" and the range would be empty. Expected are 105 to 108, 111 and 112:
                       // student 9 is finished and 10 is deleted.
                       f.bilKoduBas = QStringLiteral("5");
                       f.bilKoduSon = QStringLiteral("12");
                   },
                   [](int i) { return i >= 5 && i <= 12; }}),
    [](const auto& info) { return std::string(info.param.ad); });

TEST_F(OgrenciDersListesiVT, TumuSeciliykenHerDersVeIkinciKayitlarGelir)
{
    formuAc();
    EXPECT_EQ(form->ListDERSLER->count(), 5) << "four lessons and Tümü";
    form->Filtrele();
    // Comes to 36 keys: 32 first enrolments and the second ones of students 5, 15, 25 and 35. The
    // other four second enrolments belong to deleted students.
    QList<qint64> beklenen;
    for (int i = 1; i <= kOgrenciSayisi; ++i)
        if (!bitti(i) && !silindi(i))
            beklenen << 100 + i << (i % 5 == 0 ? 200 + i : 0);
    // Zero marks a student without a second enrolment; no seeded key is 0, so nothing real is
    // removed.
    beklenen.removeAll(0);
    QList<qint64> bulunan = listelenenDersler();
    std::sort(bulunan.begin(), bulunan.end());
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(bulunan, beklenen);
}

// --- "Listeden Seç"
TEST_F(OgrenciDersListesiVT, ListedenSecGrubunTarihleriyleSuzer)
{
    // Starts at a value the form does not use, so a picker that was never called fails the check
    // on 1.
    int modu = -1;
    ogrenciDersListesiHizmetleri().grupSec = [&] {
        using namespace kurs::courses;
        // The mode is read inside the hook because it holds just during the pick; the check after
        // the call wants it back at 0, so that the next use of the group form does not start as a
        // pick.
        modu = GrupSecimModu;
        SecilenGrupSinifKodu = QStringLiteral("9-A");
        SecilenGrupDersAdi = QStringLiteral("Fizik");
        SecilenGrupAdi = QStringLiteral("G3");
        SecilenGrupDerslik = QStringLiteral("D1");
        // The pick describes the row of student 7, whose class, lesson, group, room and dates all
        // follow from the seed rules.
        SecilenGrupBaslamaTarihi = baslama(7);
        SecilenGrupBitisTarihi = bitis(7);
    };
    formuAc();
    bool secildi = false;
    // By name, as the main form's roll-call print calls it.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "Button1Click", Q_RETURN_ARG(bool, secildi)));
    EXPECT_TRUE(secildi);
    EXPECT_EQ(modu, 1);
    EXPECT_EQ(kurs::courses::GrupSecimModu, 0);
    EXPECT_EQ((QStringList{form->EditSINIF->text(), form->EditDERS->text(), form->EditGRUP->text(),
                           form->EditDERSLIK->text()}),
              (QStringList{QStringLiteral("9-A"), QStringLiteral("Fizik"), QStringLiteral("G3"),
                           QStringLiteral("D1")}));
    EXPECT_EQ(form->DateBASLAMA1->date(), baslama(7));
    // The picked start date fills both ends of the range, which narrows the list to groups that
    // start on that very day.
    EXPECT_EQ(form->DateBASLAMA2->date(), baslama(7));
    EXPECT_EQ(form->DateBITIS2->date(), bitis(7));
    // The four conditions together repeat every 60 numbers, and 7 is the sole match up to 40, so
    // the list must hold just enrolment 107.
    EXPECT_EQ(listelenenDersler(),
              dersleri([](int i) { return i % 2 == 1 && i % 3 == 1 && i % 4 == 3 && i % 5 == 2; }));
}

TEST_F(OgrenciDersListesiVT, YoklamaGrupSecilmedenHicbirSeyBasmaz)
{
    ozelDuzenlerleBas();
    QStringList basilan;
    kurs::lists::listeHizmetleri().ozelRaporYukle = [&](const QString& d, int, int) { basilan << d; };
    // A picker that sets nothing acts like one closed without a choice. The form must then report
    // no pick even though it holds text from before.
    ogrenciDersListesiHizmetleri().grupSec = [] {};
    formuAc(kYoklama);
    form->EditSINIF->setText(QStringLiteral("eski"));
    form->YazdirClick();
    EXPECT_TRUE(basilan.isEmpty());
    // The old class text has to be gone, or a later filtering would quietly use a group nobody
    // picked this time.
    EXPECT_TRUE(form->EditSINIF->text().isEmpty());
    EXPECT_FALSE(form->OgrenciDers_Q->isActive()) << "not filtered without a pick";
}

TEST_F(OgrenciDersListesiVT, YoklamaSecilenGrubunSatiriylaBasilir)
{
    ozelDuzenlerleBas();
    QStringList basilan;
    // The hook records the path and loads nothing, so no sheet has to be installed for this test.
    kurs::lists::listeHizmetleri().ozelRaporYukle = [&](const QString& d, int, int) { basilan << d; };
    ogrenciDersListesiHizmetleri().grupSec = [] {
        using namespace kurs::courses;
        SecilenGrupSinifKodu = QStringLiteral("10-B");
        SecilenGrupDersAdi = QStringLiteral("Matematik");
        SecilenGrupAdi = QStringLiteral("G0");
        SecilenGrupBaslamaSaati = QStringLiteral("09:30");
        SecilenGrupBitisSaati = QStringLiteral("11:00");
        SecilenGrupOgretmen = U("Ayşe Kaya");
    };
    // Set before the form is opened, because the header takes its picture while the form is being
    // set up.
    kurs::enrolments::ListeResimIndeksi = 95;
    formuAc(kYoklama);
    EXPECT_EQ(form->VNFormHeader1->Title(), kurs::enrolments::kYoklamaCizelgesi);
    EXPECT_EQ(form->VNFormHeader1->ImageIndex(), 95);
    // A row left from an earlier print. The report reads its title band from the single row of
    // Rx_T, so printing must replace this one; a second row, or "eski" as the teacher, would show
    // that it was kept.
    D_Genel->Rx_T.append();
    D_Genel->Rx_T.setFieldValue(QStringLiteral("OGRETMEN"), QStringLiteral("eski"));
    D_Genel->Rx_T.post();
    form->YazdirClick();
    EXPECT_EQ(basilan, QStringList{kurs::data::DizaynDizini() + QStringLiteral("YOKLAMA.RAP")});
    auto& rx = D_Genel->Rx_T;
    ASSERT_EQ(rx.recordCount(), 1);
    rx.first();
    QStringList satir;
    for (const char* alan :
         {"BASLAMASAATI", "BITISSAATI", "OGRETMEN", "YOKLAMASINIF", "YOKLAMADERS", "YOKLAMAGRUP"})
        satir << rx.fieldValue(QLatin1String(alan)).toString();
    EXPECT_EQ(satir,
              (QStringList{QStringLiteral("09:30"), QStringLiteral("11:00"), U("Ayşe Kaya"),
                           QStringLiteral("10-B"), QStringLiteral("Matematik"), QStringLiteral("G0")}));
}

// --- "Aktar"
TEST_F(OgrenciDersListesiVT, AktarSeciliSatirlaraBirerDevamsizlikYazarVeKapanir)
{
    formuAc(kDevamsizlikAktar);
    EXPECT_TRUE(form->BtnLISTEAKTAR->isVisibleTo(form.get()));
    EXPECT_FALSE(form->ToolButtonYazdir->isVisibleTo(form.get()));
    // Limits the list to class 9-A, whose rows are first enrolments, as devamsizliklar() and the
    // hour computed from the key both require.
    form->EditSINIF->setText(QStringLiteral("9-A"));
    form->Filtrele();
    const QList<qint64> liste = listelenenDersler();
    ASSERT_GE(liste.size(), 6);
    // The transfer writes through this data set and needs it open. With it closed and no entry
    // form open, the transfer is refused, as the next test shows.
    D_Genel->Devamsizlik_Ds.open();
    // Picked out of order on purpose: the absences are read back sorted by enrolment, so the order
    // of selection must not affect the result.
    satirlariSec({5, 1, 3});
    form->BtnLISTEAKTARClick();
    // The absence takes its lesson hour from the enrolment's start time. For enrolment 107 that is
    // saat(7), 10:30.
    QList<std::pair<qint64, QTime>> beklenen;
    for (int satir : {1, 3, 5})
        beklenen.append({liste[satir], saat(int(liste[satir]) - 100)});
    EXPECT_EQ(devamsizliklar(), beklenen);
    EXPECT_EQ(form->modalResult(), platform::ui::mrOk);
}

TEST_F(OgrenciDersListesiVT, AktarSecimsizVeDevamsizlikAcikDegilkenReddedilir)
{
    formuAc(kDevamsizlikAktar);
    form->Filtrele();
    // Clears whatever selection the filtering left, so the refusal comes from the missing
    // selection and not from the closed data set.
    form->DBGrid1->clearSelection();
    form->BtnLISTEAKTARClick();
    EXPECT_EQ(presenter.last().text, kurs::enrolments::kAktarilacakSecin);
    // Now a row is selected, so the transfer gets past the first check and stops at the second,
    // the absences not being open.
    satirlariSec({0});
    form->BtnLISTEAKTARClick();
    EXPECT_EQ(presenter.last().text, kurs::enrolments::kDevamsizlikAcikDegil);
    EXPECT_TRUE(devamsizliklar().isEmpty());
    EXPECT_NE(form->modalResult(), platform::ui::mrOk);
}

TEST_F(OgrenciDersListesiVT, AktarReddedilenSatirdaDurarOncekilerKalir)
{
    formuAc(kDevamsizlikAktar);
    form->Filtrele();
    const QList<qint64> liste = listelenenDersler();
    D_Genel->Devamsizlik_Ds.open();
    // Another user holds the third row's enrolment: its absence flag cannot be written.
    platform::db::Database baska;
    baska.attach(scratch.params());
    // The update changes no value but, while uncommitted, holds the row for this connection. It
    // has to stay open until the transfer has failed, so the rollback comes after the expected
    // exception.
    platform::db::Transaction kilit(baska);
    platform::db::Statement q(kilit);
    q.setSql(QStringLiteral("UPDATE OGRENCIDERS SET SONUC = SONUC WHERE BLOGRDERSKODU = %1").arg(liste[2]));
    q.execute();
    // The refused row is the third of four: the two before it must stay written, and the one after
    // it must not be tried.
    satirlariSec({0, 1, 2, 3});
    EXPECT_THROW(form->BtnLISTEAKTARClick(), platform::db::DbError);
    kilit.rollback();
    D_Genel->Devamsizlik_Tr.commitRetaining(); // nothing of the refused row may be left to commit
    QList<std::pair<qint64, QTime>> beklenen;
    for (int satir : {0, 1})
        beklenen.append({liste[satir], saat(int(liste[satir]) - 100)});
    EXPECT_EQ(devamsizliklar(), beklenen);
    // The refused row must also be gone from the data set in memory, or the next post or commit
    // there would bring it back.
    EXPECT_FALSE(D_Genel->Devamsizlik_Ds.locate(QStringLiteral("BLOGRDERSKODU"), liste[2]));
    EXPECT_NE(form->modalResult(), platform::ui::mrOk);
}

// An attendance entry form that lists the absences themselves, to see what "Aktar" asks of it.
class DevamsizlikGirisi : public kurs::lists::TListeFormu {
  public:
    DevamsizlikGirisi()
        : TListeFormu(QStringLiteral("K_DevamsizlikF"), QStringLiteral("Devamsizlik"),
                      &D_Genel->Devamsizlik_Ds, nullptr),
          m_sql(D_Genel->Devamsizlik_Ds.sql())
    {
        // The boxes are created on a filter page and owned by it; tarihler just points to them.
        // They carry object names because outside this class nothing but a name leads to them.
        QWidget* sayfa = filtreSayfasi(QStringLiteral("Filtre"), QStringLiteral("Filtre"));
        for (const char* ad : {"DateKAYIT1", "DateKAYIT2"}) {
            // A start date far from today, so a transfer that leaves the box alone cannot pass the
            // check on the current date.
            auto* d = new QDateEdit(QDate(2000, 1, 1), sayfa);
            d->setObjectName(QLatin1String(ad));
            tarihler << d;
        }
    }
    // Returns the query the data set had when the form was built, so opening the list applies no
    // condition of the date boxes.
    QStringList sorguSatirlari() const override { return m_sql; }
    // Counts the calls and clears nothing; the test expects exactly one per transfer.
    void Temizle() override { ++temizlendi; }
    QList<QDateEdit*> tarihler;
    int temizlendi = 0;

  private:
    QStringList m_sql;
};

TEST_F(OgrenciDersListesiVT, AktarKapaliDevamsizliklariAcikGirisFormunaBugununKayitlariylaActirir)
{
    formuAc(kDevamsizlikAktar);
    form->Filtrele();
    const QList<qint64> liste = listelenenDersler();
    // Built while the absences are closed. Its presence is the one difference from the refused
    // transfer above: now there is an open entry form through which the list can be opened.
    DevamsizlikGirisi giris;
    ASSERT_FALSE(D_Genel->Devamsizlik_Ds.isActive());
    satirlariSec({0});
    form->BtnLISTEAKTARClick();
    EXPECT_EQ(giris.temizlendi, 1);
    for (QDateEdit* d : giris.tarihler)
        EXPECT_EQ(d->date(), QDate::currentDate());
    EXPECT_EQ(devamsizliklar(), (QList<std::pair<qint64, QTime>>{{liste[0], saat(int(liste[0]) - 100)}}));
}

TEST_F(OgrenciDersListesiVT, TemizleIslemVeDersDurumunuKorurDersleriTumuyeIndirir)
{
    formuAc(kurs::enrolments::kBasarisiz);
    EXPECT_EQ(form->RadioDERSDURUMU->ItemIndex(), int(DersDurumu::Kaldi));
    // Index 2 is the choice that becomes UcluSecim::Hepsi in the expected filter. Along with the
    // lesson result it must survive the clearing; the settings made after it must not.
    form->RadioISLEM->setItemIndex(2);
    form->RadioIS->setItemIndex(0);
    form->EditGRUP->setText(QStringLiteral("G1"));
    form->ComboGUNU->setCurrentIndex(3);
    form->CheckBoxKAYDISILINDI->setChecked(true);
    form->ListDERSLER->item(0)->setSelected(true);
    form->Temizle();
    // Comparing the complete query with one built from a fresh filter catches a condition left
    // over from any box, also from boxes this test does not touch.
    OgrenciDersFiltresi beklenen;
    beklenen.dersler = {kurs::enrolments::kTumDersler};
    beklenen.islemDurumu = kurs::lists::UcluSecim::Hepsi;
    beklenen.dersDurumu = DersDurumu::Kaldi;
    EXPECT_EQ(form->sorguSatirlari(), OgrenciDersSorgusu(beklenen));
}

// With the designed reports, each print button of every list kind prints a
// place that has a shipped default design.
TEST_F(OgrenciDersListesiVT, HerYazdirDugmesiVarsayilanDizayniOlanBirYeriBasar)
{
    // Written on another connection, so the module's settings must be closed and opened again
    // before the forms see the designed reports switched on.
    calistir({QStringLiteral("UPDATE AYAR SET DIZAYN_ARP = '1'")});
    modul->Ayar_Ds.close();
    modul->Ayar_Ds.open();
    for (const char* tur : {"", "YOKLAMA", "OGR_SINAVSONUC"}) {
        SCOPED_TRACE(tur);
        kurs::components::testing::YazdirDugmeleri yazdir;
        formuAc(QLatin1String(tur));
        const QStringList yerler = yazdir.yerler(*form);
        // Requires at least two places, so that the loop below cannot pass by having nothing to
        // check.
        EXPECT_GE(yerler.size(), 2);
        for (const QString& yer : yerler)
            EXPECT_FALSE(kurs::reports::raporAyariDosyasi(yer).isEmpty()) << yer.toStdString();
    }
}

TEST_F(OgrenciDersListesiVT, BosListedeKartAcmakUyarir)
{
    // The form is opened without filtering, so there is no current row whose card could be shown.
    formuAc();
    form->KartiAc();
    EXPECT_EQ(presenter.last().text, kurs::enrolments::kKartListeBos);
}

// --- bulk SMS
class BinAltiYuzDers : public OgrenciDersListesiVT {
  protected:
    void calistir(const QStringList&) override
    {
        OgrenciDersListesiVT::calistir({QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 1600) DO BEGIN "
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
            "VALUES (:I, 'AD', 'SOYAD', '0', '0'); "
            "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (:I, :I, 'Matematik'); "
            "I = I + 1; END END")});
    }
};

TEST_F(BinAltiYuzDers, TopluSmsAnahtarlariListeSirasiylaBinDortYuzDoksanDokuzlukGruplarlaVerir)
{
    QList<QList<qint64>> teslim;
    ogrenciDersListesiHizmetleri().topluSms = [&](const QList<QList<qint64>>& g) { teslim = g; };
    formuAc();
    // Reversed order makes the keys fall from 1600 to 1, so groups delivered in key order and not
    // in list order would be noticed.
    form->CheckBoxTERS->setChecked(true);
    form->Filtrele();
    // Moves off the first row, so that the final check can tell a list that returned to its row
    // from one that was simply rewound.
    form->OgrenciDers_Q->next();
    const qint64 gecerli = form->OgrenciDers_Q->field(QStringLiteral("BLOGRKODU"))->asLargeInt();
    form->ToolButton1Click();
    ASSERT_EQ(teslim.size(), 2);
    // 1600 keys split into 1499 and a rest of 101: the first group runs from 1600 down to 102 and
    // the second from 101 down to 1.
    EXPECT_EQ(teslim[0].size(), 1499);
    EXPECT_EQ(teslim[1].size(), 101);
    EXPECT_EQ(teslim[0].first(), 1600);
    EXPECT_EQ(teslim[1].last(), 1);
    EXPECT_EQ(form->OgrenciDers_Q->field(QStringLiteral("BLOGRKODU"))->asLargeInt(), gecerli)
        << "the list returns to its row";
}

// --- the roll-call sheet of a small fixed data set, as PDF and as golden display lists
QString sayfaMetni(const kurs::reports::engine::DisplayPage& sayfa)
{
    // One decimal, a tenth of a millimetre, keeps tiny differences in the arithmetic out of the
    // golden files.
    const auto mm = [](double d) { return QString::number(d, 'f', 1); };
    QStringList satirlar{
        QStringLiteral("sayfa %1 x %2").arg(mm(sayfa.sizeMm.width()), mm(sayfa.sizeMm.height()))};
    // One line per drawn item, in drawing order, so a change of order alone also shows as a
    // difference. The text is filled in last because a percent sign and digit in it would
    // otherwise be replaced by a following argument.
    for (const auto& k : sayfa.items)
        satirlar << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                        .arg(int(k.kind))
                        .arg(mm(k.rect.x()), mm(k.rect.y()), mm(k.rect.width()), mm(k.rect.height()))
                        .arg(k.font.bold ? QStringLiteral("b") : QStringLiteral("-"))
                        .arg(k.font.pointSize)
                        .arg(k.text);
    return satirlar.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

TEST_F(OgrenciDersListesiVT, YoklamaCizelgesiAltinSayfalarlaAyniBasilir)
{
    ozelDuzenlerleBas();
    // Installs under the same root that SetUp gave the application, which is where the form looks
    // for the design it prints.
    ASSERT_TRUE(yoklamaDuzeniniKur(platform::files::InstallRoot(kok.path())));
    const QString pdf = kok.filePath(QStringLiteral("yoklama.pdf"));
    std::vector<kurs::reports::engine::DisplayPage> sayfalar;
    // The report lives only inside the hook, so its pages are copied out. A failed ASSERT here
    // leaves just the lambda, which is why the test checks afterwards that there are pages.
    kurs::lists::listeHizmetleri().ozelRaporYukle = [&](const QString& dosya, int, int) {
        kurs::reports::custom::TOzelRaporF rapor;
        ASSERT_TRUE(rapor.RaporYukle(dosya));
        sayfalar = rapor.Sayfalar();
        EXPECT_TRUE(rapor.PdfKaydet(pdf));
    };
    ogrenciDersListesiHizmetleri().grupSec = [] {
        using namespace kurs::courses;
        SecilenGrupSinifKodu = QStringLiteral("10-B");
        SecilenGrupDersAdi = QStringLiteral("Matematik");
        SecilenGrupAdi = QStringLiteral("G0");
        SecilenGrupBaslamaSaati = QStringLiteral("11:30");
        SecilenGrupBitisSaati = QStringLiteral("12:15");
        SecilenGrupOgretmen = U("Ayşe Kaya");
    };
    formuAc(kYoklama);
    form->YazdirClick();
    // Class 10-B, Matematik and G0 fit students 12, 24 and 36, and 36 is finished. The hours of
    // the pick, 11:30 to 12:15, differ from the 09:30 in these rows and evidently do not narrow
    // the list.
    ASSERT_EQ(listelenenDersler(), (QList<qint64>{112, 124}));
    ASSERT_FALSE(sayfalar.empty());
    QFile dosya(pdf);
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray icerik = dosya.readAll();
    EXPECT_TRUE(icerik.startsWith("%PDF"));
    // The character after "/Page" is part of each pattern so that the page tree's "/Pages" entry
    // is not counted as a page.
    EXPECT_EQ(icerik.count("/Type /Page\n") + icerik.count("/Type /Page\r") + icerik.count("/Type /Page>") +
                  icerik.count("/Type /Page "),
              qsizetype(sayfalar.size()));
    // The first page as a picture for a reviewer's eye.
    QImage resim(QSize(840, 1188), QImage::Format_RGB32);
    resim.fill(Qt::white);
    {
        // The sheet is 210 by 297 mm, drawn at 4 pixels per millimetre, which gives the 840 by
        // 1188 image. The inner block ends the painter before the image is saved.
        QPainter boya(&resim);
        kurs::reports::engine::paintPage(sayfalar.front(), boya, 4.0);
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KURS_ENROLMENTS_PICTURE_DIR)));
    resim.save(QStringLiteral(KURS_ENROLMENTS_PICTURE_DIR "/YOKLAMA-1.png"));
    const QDir altin(QStringLiteral(KURS_ENROLMENTS_GOLDEN_DIR));
    // With this variable set, the run writes the golden files and compares nothing, so a following
    // run without it is needed to test anything.
    const bool yaz = qEnvironmentVariableIsSet("KURS_WRITE_GOLDEN");
    for (std::size_t i = 0; i < sayfalar.size(); ++i) {
        const QString ad = altin.filePath(QStringLiteral("YOKLAMA-%1.txt").arg(i + 1));
        const QString metin = sayfaMetni(sayfalar[i]);
        QFile f(ad);
        if (yaz) {
            ASSERT_TRUE(QDir().mkpath(altin.path()));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(metin.toUtf8());
            continue;
        }
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ad.toStdString();
        EXPECT_EQ(metin, QString::fromUtf8(f.readAll())) << "page " << i + 1;
    }
    // A golden file numbered one past the last printed page means the print became shorter. The
    // comparison loop would not notice, as it walks the printed pages. Writing mode does not
    // delete such a file either.
    EXPECT_FALSE(altin.exists(QStringLiteral("YOKLAMA-%1.txt").arg(sayfalar.size() + 1)))
        << "a page is missing";
}

// --- the roll call of one group and the lists of students with null flags

// Lesson 500 "Geometri" has group "G1" on two dates (rows 501 and 502) with
// students 41 and 42 in both, and "G10" (503) with student 43; group "G1" of
// lesson 600 (601) holds student 44 and student 45, imported with null flags.
QStringList yoklamaTohumlari()
{
    // Lessons come before groups, and groups before enrolments, because the later inserts select
    // from the earlier tables; with the order changed they would insert no rows and raise no
    // error.
    QStringList s{
        QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (50, '12-D')"),
        QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (500, 'Geometri', 50)"),
        QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (600, 'Kimya', 50)")};
    const struct {
        int kod, ders;
        const char *ad, *tarih;
    } gruplar[] = {{501, 500, "G1", "2026-03-02"},
                   {502, 500, "G1", "2026-03-09"},
                   {503, 500, "G10", "2026-03-02"},
                   {601, 600, "G1", "2026-03-04"}};
    for (const auto& g : gruplar)
        s << QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, BLDERSKODU, GRUPADI, DERSADI, SINIFADI, DERS_TARIHI) "
                            "SELECT %1, BLDERSKODU, '%2', DERSADI, '12-D', '%3' FROM DERSLER WHERE BLDERSKODU = %4")
                 .arg(g.kod)
                 .arg(QLatin1String(g.ad), QLatin1String(g.tarih))
                 .arg(g.ders);
    // The flag is kept as SQL text with its quotes included, so that NULL can be written without
    // them. One argument fills all four flag columns of a student.
    const struct {
        int kod;
        const char *ad, *soyad, *bayrak;
        std::initializer_list<int> gruplar;
    } ogrenciler[] = {{41, "Can", "Ak", "'0'", {501, 502}}, {42, "Ece", "Su", "'0'", {501, 502}},
                      {43, "Nur", "Ay", "'0'", {503}},      {44, "Efe", "Er", "'0'", {601}},
                      {45, "Naz", "Oz", "NULL", {601}}};
    for (const auto& o : ogrenciler) {
        s << QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI, "
                            "SERTIFIKA_HAK, SERTIFIKA_ALDI) VALUES (%1, '%2', '%3', %4, %4, %4, %4)")
                 .arg(o.kod)
                 .arg(QLatin1String(o.ad), QLatin1String(o.soyad), QLatin1String(o.bayrak));
        // An enrolment's key is the student times 100 plus the last two digits of the group: 4101
        // and 4102 for student 41, 4501 for 45. This keeps clear of the keys 101 to 240 of the
        // base rows.
        for (int g : o.gruplar)
            s << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLDERSKODU, "
                                "SINIFKODU, DERSADI, GRUPADI, DERS_TARIHI) SELECT %1, %2, BLGRUPKODU, "
                                "BLDERSKODU, SINIFADI, DERSADI, GRUPADI, DERS_TARIHI FROM GRUP WHERE BLGRUPKODU = %3")
                     .arg(o.kod * 100 + g % 100)
                     .arg(o.kod)
                     .arg(g);
    }
    return s;
}

TEST_F(OgrenciDersListesiVT, YoklamaGrubunOgrencileriniBirerSatirdaVeTarihleriyleBasar)
{
    calistir(yoklamaTohumlari());
    ozelDuzenlerleBas();
    ASSERT_TRUE(yoklamaDuzeniniKur(platform::files::InstallRoot(kok.path())));
    std::vector<kurs::reports::engine::DisplayPage> sayfalar;
    kurs::lists::listeHizmetleri().ozelRaporYukle = [&](const QString& dosya, int, int) {
        kurs::reports::custom::TOzelRaporF rapor;
        ASSERT_TRUE(rapor.RaporYukle(dosya));
        sayfalar = rapor.Sayfalar();
    };
    // The groups are seeded without start and end dates. Rows 501 and 502 still count as one term,
    // since the group query treats two nulls as equal.
    ogrenciDersListesiHizmetleri().grupSec = [] {
        using namespace kurs::courses;
        SecilenGrupKodu = 502; // the group's second date was picked
        SecilenGrupSinifKodu = QStringLiteral("12-D");
        SecilenGrupDersAdi = QStringLiteral("Geometri");
        SecilenGrupAdi = QStringLiteral("G1");
    };
    formuAc(kYoklama);
    form->YazdirClick();
    // Students 41 and 42 have a row for each of the two dates, yet each must be listed once.
    EXPECT_EQ(kurs::lists::listeAnahtarlari(*form->OgrenciDers_Q, QStringLiteral("BLOGRKODU")),
              (QList<qint64>{41, 42}));
    auto& rx = D_Genel->Rx_T;
    ASSERT_EQ(rx.recordCount(), 1);
    rx.first();
    QList<QDate> tarihler;
    for (int i = 1; i <= kurs::enrolments::kYoklamaKutusu; ++i)
        tarihler << rx.fieldValue(QStringLiteral("YOKLAMATARIH%1").arg(i)).toDate();
    // The two dates come first and the remaining boxes stay empty: resize fills up with null
    // dates, which is what the unused date fields must read as.
    QList<QDate> beklenen{QDate(2026, 3, 2), QDate(2026, 3, 9)};
    beklenen.resize(kurs::enrolments::kYoklamaKutusu);
    EXPECT_EQ(tarihler, beklenen);

    ASSERT_EQ(sayfalar.size(), 1u);
    // The sheet as a picture for a reviewer's eye.
    QImage resim(QSize(840, 1188), QImage::Format_RGB32);
    resim.fill(Qt::white);
    {
        QPainter boya(&resim);
        kurs::reports::engine::paintPage(sayfalar.front(), boya, 4.0);
    }
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KURS_ENROLMENTS_PICTURE_DIR)));
    resim.save(QStringLiteral(KURS_ENROLMENTS_PICTURE_DIR "/YOKLAMA-GRUP.png"));
    QStringList basilan;
    for (const auto& k : sayfalar.front().items)
        basilan << k.text;
    // Counts exact texts on the page. "Nur Ay" would betray a match of "G1" against "G10", and
    // "Efe Er" or 04.03.2026 one against the equally named group of lesson 600. The first entry is
    // spelled out as a pair so that the type of the others can be deduced.
    for (const auto& [metin, kac] : {std::pair{"Can Ak", 1}, {"Ece Su", 1}, {"Nur Ay", 0}, {"Efe Er", 0},
                                     {"02.03.2026", 1}, {"09.03.2026", 1}, {"04.03.2026", 0}})
        EXPECT_EQ(basilan.count(QLatin1String(metin)), kac) << metin;
}

// Autumn's "G1" of lesson 500 (rows 501, 502) and a spring "G1" of the same
// lesson (504, 505, student 46), each written by a plan over its own term:
// the roll call of one takes in neither the other's students nor its dates.
TEST_F(OgrenciDersListesiVT, YoklamaGrubuKendiDonemininSatirlariylaSinirlidir)
{
    QStringList s = yoklamaTohumlari();
    // The base rows have no term, so the autumn group gets one here; otherwise the two groups
    // would differ by null against a date and not by two real terms.
    s << QStringLiteral("UPDATE GRUP SET BASLAMATARIHI = '2026-03-01', BITISTARIHI = '2026-06-30' "
                        "WHERE BLGRUPKODU IN (501, 502)");
    for (const auto& [kod, tarih] : {std::pair{504, "2027-02-01"}, {505, "2027-02-08"}})
        s << QStringLiteral("INSERT INTO GRUP (BLGRUPKODU, BLDERSKODU, GRUPADI, DERSADI, SINIFADI, DERS_TARIHI, "
                            "BASLAMATARIHI, BITISTARIHI) VALUES (%1, 500, 'G1', 'Geometri', '12-D', '%2', "
                            "'2027-02-01', '2027-06-30')")
                 .arg(kod)
                 .arg(QLatin1String(tarih));
    // Student 46 is enrolled in row 504 alone, while the case below picks 505. Finding the student
    // proves that the pick spreads to the other rows of its term.
    s << QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI, SERTIFIKA_HAK, "
                        "SERTIFIKA_ALDI) VALUES (46, 'Ali', 'Bahar', '0', '0', '0', '0')")
      << QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, BLGRUPKODU, BLDERSKODU, GRUPADI, "
                        "DERSADI) VALUES (4604, 46, 504, 500, 'G1', 'Geometri')");
    calistir(s);

    const struct {
        qint64 secilen;
        QList<qint64> ogrenciler;
        QList<QDate> tarihler;
    } durumlar[] = {
        {502, {41, 42}, {QDate(2026, 3, 2), QDate(2026, 3, 9)}},
        {505, {46}, {QDate(2027, 2, 1), QDate(2027, 2, 8)}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.secilen);
        OgrenciDersFiltresi yoklama;
        yoklama.yoklamaGrubu = d.secilen;
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::DataSet ds(tr);
        ds.setSql(OgrenciDersSorgusu(yoklama));
        ds.open();
        QList<qint64> ogrenciler;
        for (ds.first(); !ds.eof(); ds.next())
            ogrenciler << ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
        // Sorted because membership is the question here. The dates below are compared unsorted,
        // since yoklamaTarihleri promises them in order.
        std::sort(ogrenciler.begin(), ogrenciler.end());
        EXPECT_EQ(ogrenciler, d.ogrenciler);
        EXPECT_EQ(yoklamaTarihleri(tr, d.secilen), d.tarihler);
    }
}

// Students imported with null flags count as not deleted, not finished and
// without a certificate in every list that asks those flags.
TEST_F(OgrenciDersListesiVT, BosBayrakliOgrenciHerListedeSifirSayilir)
{
    calistir(yoklamaTohumlari());
    // Group 601 holds both students, 44 with '0' in the flags and 45 with null. In SQL a null
    // compared with '0' is not true, so a plain comparison would drop 45 without an error; 44
    // shows that the list works at all.
    OgrenciDersFiltresi yoklama;
    yoklama.yoklamaGrubu = 601;
    kurs::students::OgrenciAramaSecimi arama;
    arama.kriter = 1;
    // Hiding finished and deleted students makes the search ask both flags; without these two
    // settings the case could pass without testing them.
    arama.islemleriBitenleriGosterme = true;
    arama.kaydiSilinenleriGosterme = true;
    const struct {
        const char* liste;
        QStringList sql;
    } cases[] = {
        {"student and lesson list", OgrenciDersSorgusu({})},
        {"roll call", OgrenciDersSorgusu(yoklama)},
        {"student list", kurs::students::OgrenciListeSorgusu({})},
        {"student search", kurs::students::OgrenciAramaSorgusu(arama)},
        {"quota list", {kurs::courses::program::kontenjanListesiSorgusu({})}},
    };
    for (const auto& c : cases) {
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::DataSet ds(tr);
        ds.setSql(c.sql);
        ds.open();
        QList<qint64> ogrenciler;
        for (ds.first(); !ds.eof(); ds.next())
            ogrenciler << ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
        // Asks whether the student is contained, not for an equal list, because the 40 base
        // students may be listed too and a student can appear once per enrolment.
        EXPECT_TRUE(ogrenciler.contains(44)) << c.liste;
        EXPECT_TRUE(ogrenciler.contains(45)) << c.liste;
    }
}

TEST(YoklamaDuzeni, KurulumKullanicininDosyasinaDokunmaz)
{
    QTemporaryDir kok;
    const platform::files::InstallRoot kurulum(kok.path());
    using Folder = platform::files::InstallRoot::Folder;
    ASSERT_TRUE(yoklamaDuzeniniKur(kurulum));
    const QString yazilan = kurulum.filePath(Folder::DefaultDesigns, kurs::enrolments::kYoklamaDuzeniDosyasi);
    // Reading the written file back must give the layout made in code, which covers both writing
    // and reading of the format.
    EXPECT_EQ(reportlayout::readLayout(yazilan), kurs::enrolments::yoklamaDuzeni());
    QFile::remove(yazilan);
    // The same name in lower case. Where file names are case-sensitive, a plain lookup of
    // "YOKLAMA.RAP" would miss it and put a second sheet beside the user's.
    const QString kullanicinin = kurulum.filePath(Folder::DefaultDesigns, QStringLiteral("yoklama.rap"));
    QFile f(kullanicinin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("kendi");
    // Closed before installing, so that the content is on disk and the same object can be opened
    // again for reading.
    f.close();
    // Leaving the user's file alone counts as success; false is kept for a sheet that could not be
    // written.
    ASSERT_TRUE(yoklamaDuzeniniKur(kurulum));
    EXPECT_EQ(QDir(kurulum.path(Folder::DefaultDesigns)).entryList(QDir::Files),
              QStringList{QStringLiteral("yoklama.rap")});
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("kendi"));
}

// --- a picture of the form for a reviewer's eye
TEST_F(OgrenciDersListesiVT, YoklamaFormununResmi)
{
    formuAc(kYoklama);
    form->resize(1200, 760);
    form->Filtrele();
    QCoreApplication::processEvents();
    const QString klasor = QStringLiteral(KURS_ENROLMENTS_PICTURE_DIR);
    ASSERT_TRUE(QDir().mkpath(klasor));
    for (int i = 0; i < form->PageControl1->count(); ++i) {
        form->PageControl1->setCurrentIndex(i);
        // Lets the newly chosen page lay itself out and paint before it is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(klasor + QStringLiteral("/F_OgrenciDersF-%1.png").arg(i)));
    }
}

} // namespace

// Tab goes through the student's boxes as each page lays them out, the names
// down the first page, the workplace and codes before the key range on the second.
TEST_F(OgrenciDersListesiVT, SekmeOgrenciKutulariniSayfadakiSirayla)
{
    using kurs::lists::testing::sekmeSirasi;
    formuAc();
    // Starts at the given box and follows the focus order for that many boxes, returning their
    // object names.
    EXPECT_EQ(sekmeSirasi(form->EditADI, 5),
              (QStringList{"EditADI", "EditSOYADI", "EditVATRAPONO", "EditBABAADI", "ComboBOLUMU"}));
    QTabBar* sekmeler = form->PageControl1->tabBar();
    // Clicks the tab as a user would, so the second page is really showing; a box on a hidden page
    // cannot take the focus, and its order could not be followed.
    QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(1).center());
    EXPECT_EQ(sekmeSirasi(form->EditISYERI, 7),
              (QStringList{"EditISYERI", "EditOZELKOD1", "EditOZELKOD2", "EditOZELKOD3", "EditBLOGRKODU1",
                           "EditBLOGRKODU2", "DateKAYIT1"}));
}
