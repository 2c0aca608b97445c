/*
 * Tests the student list form, and the query and bulk update behind it, on a scratch database
 * whose students are seeded by arithmetic rules on their number. A test states the students it
 * wants as a predicate over i, and the fixture turns that into a key list to compare with what the
 * query or the form's dataset gives. SetUp builds the database, connects the data module and
 * publishes it through the global D_Genel; formuAc opens the form later, because some tests first
 * set the title, list type or selection mode it opens with. Message boxes are answered by a
 * scripted presenter, so an answer is queued before the click that asks for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/components/customfields/VNOzelAlan.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/testing/IzgaraMenuleri.h"
#include "kurs/components/testing/YazdirDugmeleri.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/AnahtarGruplari.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/lists/testing/SekmeSirasi.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/text/Utf8.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::lists::UcluSecim;
using kurs::students::GuncellemeAlani;
using kurs::students::OgrenciFiltresi;
using kurs::students::OgrenciListeBasligi;
using kurs::students::OgrenciListeSorgusu;
using kurs::students::OgrenciSecimModu;
using kurs::students::TF_OgrenciF;
using kurs::students::TopluGuncelle;
using kurs::students::kGenelListe;
using kurs::students::kKaydiSilinenler;
using kurs::students::kKursiyerListesi;
using kurs::students::kKutukDefteri;
using kurs::students::ogrenciListesiHizmetleri;
using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::text::sqlQuoted;

namespace {

using platform::text::U;

// The seeding loop and beklenen both run to this number, which keeps data and expectation in step.
// Even the overlap of finished and deleted, the multiples of 30, still gives ten students.
constexpr int kOgrenciSayisi = 300;

// The seeded students: student i (1..300) has every value below by the rules
// written here, which the expected lists of the tests read.
const QStringList kAdlar{U("ALİ"), U("Ali"), U("ayşe"), U("VELİ"), U("O'Neil"), U("ZEYNEP")};
// Indexed by i % 3, so 9-A holds the multiples of three, 10-B starts at student 1 and 11-C at
// student 2. Tests also write 9-A and 10-B as literals, so a change of name or order here must be
// followed there.
const QStringList kSiniflar{QStringLiteral("9-A"), QStringLiteral("10-B"), QStringLiteral("11-C")};
// Finished and deleted overlap at the multiples of 30. Of the 300 students 30 are finished and 20
// deleted, 10 of them both, so a list without either has 300 - 30 - 20 + 10 = 260.
bool bitti(int i)
{
    return i % 10 == 0;
}
// Deleted is a flag in the row (KAYDISILINDI), not a missing row, so direct selects on OGRENCI
// such as the one in sinifiOlanlar still see these students.
bool silindi(int i)
{
    return i % 15 == 0;
}
// Student 60 falls on 1 March 2020 (31 + 29 days, a leap year) and student 120 on 30 April 2020.
// The last one, 300, is registered on 27 October 2020.
QDate kayitTarihi(int i)
{
    return QDate(2020, 1, 1).addDays(i);
}
// The same day count in another leap year: 1 September 2000 is student 244, so a birth date filter
// from that day starts there and runs to 300.
QDate dogumTarihi(int i)
{
    return QDate(2000, 1, 1).addDays(i);
}

// Values pair with the columns by position, so a new column needs its value at the same place in
// the list. Student 42 becomes ALİ DEMİR, father MEHMET, class 9-A, course LGS, phone 05320000042,
// term 4. BOLUMU, CINSIYET, KAYDEDEN and DONEMI all follow odd and even, so a filter on one of
// them lists the same students as the matching value of another.
QString ogrenciEkle(int i)
{
    // The name O'Neil needs the quoting: its apostrophe would otherwise end the SQL literal.
    auto q = [](const QString& s) { return sqlQuoted(s); };
    // The flag columns take the characters '1' and '0', so they are written as quoted text, unlike
    // ICRA_DRM and DONEMI below, which are written as bare numbers.
    auto bayrak = [](bool b) { return b ? QStringLiteral("'1'") : QStringLiteral("'0'"); };
    return QStringLiteral(
               "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, BABAADI, VATRAPONO, OZELKOD1, CEPTEL, "
               "ISYERIADI, BOLUMU, SINIFI, KURSTURU, CINSIYET, KAYITTARIHI, DOGUMTARIHI, ISLEMLERIBITTI, "
               "KAYDISILINDI, CALISIYOR, EMAIL, ICRA_DRM, SERTIFIKA_HAK, SERTIFIKA_ALDI, KAYDEDEN, DONEMI) "
               "VALUES (") +
           QStringList{QString::number(i),
                       q(kAdlar[i % 6]),
                       q(i % 4 == 0 ? QStringLiteral("KAYA") : U("DEMİR")),
                       q(i % 5 == 0 ? QStringLiteral("HASAN") : QStringLiteral("MEHMET")),
                       q(QString::number(10000000000LL + i)),
                       q(QStringLiteral("K%1").arg(i % 3)),
                       q(QStringLiteral("0532%1").arg(i, 7, 10, QLatin1Char('0'))),
                       q(i % 8 == 0 ? U("Çarşı Ltd") : QStringLiteral("Fabrika")),
                       q(i % 2 ? U("Sayısal") : U("Sözel")),
                       q(kSiniflar[i % 3]),
                       q(i % 5 == 1 ? QStringLiteral("YKS") : QStringLiteral("LGS")),
                       q(i % 2 ? QStringLiteral("Erkek") : U("Kadın")),
                       q(kurs::data::SqlTarihMetni(kayitTarihi(i))),
                       q(kurs::data::SqlTarihMetni(dogumTarihi(i))),
                       bayrak(bitti(i)),
                       bayrak(silindi(i)),
                       bayrak(i % 3 == 0),
                       i % 4 == 0 ? q(QStringLiteral("o@okul.tr")) : QStringLiteral("NULL"),
                       i % 7 == 0 ? QStringLiteral("1") : QStringLiteral("0"),
                       bayrak(i % 6 == 0),
                       bayrak(i % 9 == 0),
                       q(i % 2 ? QStringLiteral("ahmet") : QStringLiteral("MEHMET")),
                       i % 2 ? QStringLiteral("3") : QStringLiteral("4")}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

// Every eleventh student has a lesson in group "Grup Çarşamba", its first
// midterm marked for every twenty-second student.
QString dersEkle(int i)
{
    // %1 stands twice in the text and a single arg call fills both, so the lesson row takes the
    // student's number as its own key too. That holds as long as a student has at most one lesson.
    // Student 11 gets an empty first midterm, student 22 a mark of 50.
    return QStringLiteral("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, GRUPADI, ARASINAV) VALUES (%1, "
                          "%1, %2, %3)")
        .arg(i)
        .arg(sqlQuoted(U("Grup Çarşamba")))
        .arg(i % 22 == 0 ? QStringLiteral("50") : QStringLiteral("NULL"));
}

// googletest builds a new fixture object for each test, so a test starts from its own database and
// an empty form pointer. The members are public because the free function sinifiOlanlar calls into
// the fixture.
class OgrenciListesiVT : public ::testing::Test {
  public:
    OgrenciListesiVT() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    // The order matters: the application object exists before a widget is made, the context is
    // reset before this test's rights go in, and the rows are committed before the data module
    // connects to read them. The form is not opened here, since tests still have globals to set
    // for it.
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        // The bulk update rights here name SINIF and BOLUM and none names the course type.
        // YetkisizGuncellemeReddedilir depends on that gap, so a right added here for
        // GuncellemeAlani::KursTuru would break it.
        kurs::data::appContext().KullaniciYetkileri = {
            QStringLiteral("OGR_KAYIT_BILGUNCELLE_SINIF"), QStringLiteral("OGR_KAYIT_BILGUNCELLE_BOLUM"),
            QStringLiteral("OGR_KAYIT_DERSKAYITEKLE"), QStringLiteral("OGRN_OZELALAN_GORME")};
        // The install root is a temporary directory owned by the fixture, so it starts empty and
        // is removed with the test.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList komutlar;
        for (int k = 0; k < kSiniflar.size(); ++k)
            komutlar << QStringLiteral(
                            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (%1, 'S', %2)")
                            .arg(k + 10)
                            .arg(sqlQuoted(kSiniflar[k]));
        // A class that no seeded student is in. After a bulk update to it, whoever carries 12-D
        // got it from that update.
        komutlar << QStringLiteral(
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (20, 'S', '12-D')");
        // The keys 3 and 4 are the DONEMI values of ogrenciEkle, odd students in term 3 and even
        // ones in term 4. The tests choose a term by its name, while the student row stores the
        // key.
        komutlar << U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (3, 'T', '2026 Güz')");
        komutlar << U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (4, 'T', '2026 Bahar')");
        ogrencileriEkle(komutlar);
        calistir(komutlar);
        // The seed is committed by now; from here on tests read through the module's connection or
        // through connections of their own.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        // The connection uses the Turkish code page, which holds the İ, ş and Ç of the seeded
        // names.
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // A raw pointer to an object the fixture owns. The form works on the datasets behind it,
        // so it is set before formuAc and stays valid until the form is gone.
        D_Genel = modul.get();
        modul->Varsayilan();
    }

    // Virtual so that a derived fixture can seed other students and keep the rest of SetUp. The
    // call comes from SetUp and not from the constructor, where an override would not be in effect
    // yet. Statements are just gathered here; calistir runs them together.
    virtual void ogrencileriEkle(QStringList& komutlar)
    {
        for (int i = 1; i <= kOgrenciSayisi; ++i) {
            komutlar << ogrenciEkle(i);
            if (i % 11 == 0)
                komutlar << dersEkle(i);
        }
    }

    // The form goes first, while the data module behind it still exists. Then the service
    // callbacks are dropped, as they capture locals of a test body that has ended. The module goes
    // last, after D_Genel has stopped pointing to it. This also runs after a failed ASSERT, so a
    // test may return early with its form open.
    void TearDown() override
    {
        form.reset();
        ogrenciListesiHizmetleri() = {};
        OgrenciListeBasligi.clear();
        OgrenciSecimModu = false;
        D_Genel = nullptr;
        modul.reset();
    }

    // Works on a connection of its own, so it can be used before the module connects as well as
    // beside it. The statements share one transaction and take effect together at the commit.
    void calistir(const QStringList& komutlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            q.setParamCheck(false);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    }

    // Keys the select gives, in its order, on a transaction of its own.
    QList<qint64> anahtarlar(const QStringList& sql)
    {
        // A new transaction for each call sees what other connections have committed so far. The
        // select must return a column called BLOGRKODU, which is why the query for the column
        // length gives its result that alias.
        platform::db::Transaction tr(modul->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        QList<qint64> sonuc;
        while (q.fetch())
            sonuc << q.value(QStringLiteral("BLOGRKODU")).toLongLong();
        return sonuc;
    }

    // The keys come in ascending order and QList compares position by position, so a test that
    // uses this checks the order of the list as well. For i % 3 == 0 it gives 3, 6, 9 and so on up
    // to 300.
    QList<qint64> beklenen(const std::function<bool(int)>& kural)
    {
        QList<qint64> sonuc;
        for (int i = 1; i <= kOgrenciSayisi; ++i)
            if (kural(i))
                sonuc << i;
        return sonuc;
    }

    // Globals the form opens with must be set before this call. If a form is still held, the new
    // one is constructed before the old one is destroyed, because the assignment follows
    // make_unique; the loops reset form first and so avoid the overlap.
    void formuAc()
    {
        form = std::make_unique<TF_OgrenciF>();
        form->show();
        QCoreApplication::processEvents();
    }

    // Members are destroyed from the bottom up: the presenter scope before the presenter it refers
    // to, the form before the module, the module before the scratch database. A reordering of
    // these lines changes that.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<TF_OgrenciF> form;
    platform::ui::ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
};

// --- each filter gives the students it names
struct VTFiltresi {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* ad;
    // Receives a filter with its defaults in place, so a case sets just the fields it is about.
    std::function<void(OgrenciFiltresi&)> ayarla;
    std::function<bool(int)> secer; // besides the defaults (not finished, not deleted)
};

// googletest finds this through the argument's type, so it must stay in the namespace of
// VTFiltresi. Failures then show the case name instead of the raw bytes of the struct.
void PrintTo(const VTFiltresi& d, std::ostream* os)
{
    *os << d.ad;
}

class FiltreVT : public OgrenciListesiVT, public ::testing::WithParamInterface<VTFiltresi> {};

// Runs the query by itself, without the form. The default filter leaves out finished and deleted
// students, so both are combined with the rule of the case: for 100 to 120 the 21 numbers lose
// 100, 105, 110 and 120, which leaves 17.
TEST_P(FiltreVT, FiltreAdlandirdigiOgrencileriVerir)
{
    OgrenciFiltresi f;
    GetParam().ayarla(f);
    const QList<qint64> bulunan = anahtarlar(OgrenciListeSorgusu(f));
    const auto kural = GetParam().secer;
    EXPECT_EQ(bulunan, beklenen([&](int i) { return !bitti(i) && !silindi(i) && kural(i); }));
    EXPECT_FALSE(bulunan.isEmpty()) << "a filter case that lists nothing shows nothing";
}

// A case pairs a filter value with the rule in ogrenciEkle that produces it. Several texts are in
// lower case while the data is not, so matching has to ignore case the Turkish way: ali finds ALİ
// (remainder 0) and Ali (remainder 1), though İ does not become a plain i under the general
// lower-case rule. Part of a text can be enough, as çarşamba is for Grup Çarşamba.
INSTANTIATE_TEST_SUITE_P(
    Ogrenciler, FiltreVT,
    ::testing::Values(
        VTFiltresi{"varsayilan", [](OgrenciFiltresi&) {}, [](int) { return true; }},
        VTFiltresi{"adiTurkceKucuk", [](OgrenciFiltresi& f) { f.adi = QStringLiteral("ali"); },
                   [](int i) { return i % 6 == 0 || i % 6 == 1; }},
        VTFiltresi{"adiKesmeli", [](OgrenciFiltresi& f) { f.adi = QStringLiteral("o'neil"); },
                   [](int i) { return i % 6 == 4; }},
        VTFiltresi{"soyadi", [](OgrenciFiltresi& f) { f.soyadi = QStringLiteral("kaya"); },
                   [](int i) { return i % 4 == 0; }},
        VTFiltresi{"babaAdi", [](OgrenciFiltresi& f) { f.babaAdi = QStringLiteral("hasan"); },
                   [](int i) { return i % 5 == 0; }},
        VTFiltresi{"tcKimlik", [](OgrenciFiltresi& f) { f.tcKimlik = QStringLiteral("10000000123"); },
                   [](int i) { return i == 123; }},
        VTFiltresi{"bilKodu",
                   [](OgrenciFiltresi& f) {
                       f.bilKoduBas = QStringLiteral("100");
                       f.bilKoduSon = QStringLiteral("120");
                   },
                   [](int i) { return i >= 100 && i <= 120; }},
        VTFiltresi{"ozelKod1", [](OgrenciFiltresi& f) { f.ozelKod[0] = QStringLiteral("k1"); },
                   [](int i) { return i % 3 == 1; }},
        VTFiltresi{"cepTelefonu", [](OgrenciFiltresi& f) { f.cepTelefonu = QStringLiteral("0000042"); },
                   [](int i) { return i == 42; }},
        VTFiltresi{"isyeri", [](OgrenciFiltresi& f) { f.isyeri = U("çarşı"); },
                   [](int i) { return i % 8 == 0; }},
        VTFiltresi{"bolumu", [](OgrenciFiltresi& f) { f.bolumu = U("sayısal"); },
                   [](int i) { return i % 2 == 1; }},
        VTFiltresi{"sinifi", [](OgrenciFiltresi& f) { f.sinifi = QStringLiteral("10-b"); },
                   [](int i) { return i % 3 == 1; }},
        VTFiltresi{"kursTuru", [](OgrenciFiltresi& f) { f.kursTuru = QStringLiteral("yks"); },
                   [](int i) { return i % 5 == 1; }},
        VTFiltresi{"grubu", [](OgrenciFiltresi& f) { f.grubu = U("çarşamba"); },
                   [](int i) { return i % 11 == 0; }},
        VTFiltresi{"kaydeden", [](OgrenciFiltresi& f) { f.kaydeden = QStringLiteral("ahmet"); },
                   [](int i) { return i % 2 == 1; }},
        VTFiltresi{"kayitTarihi",
                   [](OgrenciFiltresi& f) {
                       // By kayitTarihi the two ends are students 60 and 120. The rule counts
                       // both, but as multiples of 30 they then drop out as finished and deleted.
                       f.kayitBas = QDate(2020, 3, 1);
                       f.kayitSon = QDate(2020, 4, 30);
                   },
                   [](int i) {
                       return kayitTarihi(i) >= QDate(2020, 3, 1) && kayitTarihi(i) <= QDate(2020, 4, 30);
                   }},
        VTFiltresi{"dogumTarihi", [](OgrenciFiltresi& f) { f.dogumBas = QDate(2000, 9, 1); },
                   [](int i) { return dogumTarihi(i) >= QDate(2000, 9, 1); }},
        VTFiltresi{"cinsiyet", [](OgrenciFiltresi& f) { f.cinsiyeti = U("kadın"); },
                   [](int i) { return i % 2 == 0; }},
        VTFiltresi{"calisiyor", [](OgrenciFiltresi& f) { f.isDurumu = UcluSecim::Birinci; },
                   [](int i) { return i % 3 == 0; }},
        VTFiltresi{"emailOlanlar", [](OgrenciFiltresi& f) { f.emailDurumu = UcluSecim::Birinci; },
                   [](int i) { return i % 4 == 0; }},
        VTFiltresi{"emailOlmayanlar", [](OgrenciFiltresi& f) { f.emailDurumu = UcluSecim::Ikinci; },
                   [](int i) { return i % 4 != 0; }},
        VTFiltresi{"icra", [](OgrenciFiltresi& f) { f.icraDurumu = UcluSecim::Birinci; },
                   [](int i) { return i % 7 == 0; }},
        VTFiltresi{"sertifikaHak", [](OgrenciFiltresi& f) { f.sertifikaDurumu = UcluSecim::Birinci; },
                   [](int i) { return i % 6 == 0; }},
        VTFiltresi{"sertifikaAldi", [](OgrenciFiltresi& f) { f.sertifikaDurumu = UcluSecim::Ikinci; },
                   [](int i) { return i % 9 == 0; }},
        VTFiltresi{"araSinav1",
                   [](OgrenciFiltresi& f) {
                       // Expected are the students whose lesson has no first midterm mark: 11, 33
                       // and 55 are listed, while 22 and 44 have their 50 and stay out.
                       f.sinavSecenekleri = kurs::students::sinavSecenekleri(30, 0, 70);
                       f.sinavIndeksi = 1;
                   },
                   [](int i) { return i % 11 == 0 && i % 22 != 0; }},
        VTFiltresi{"donem",
                   [](OgrenciFiltresi& f) { f.genelKosullar = QStringLiteral(" AND OGRENCI.DONEMI=3"); },
                   [](int i) { return i % 2 == 1; }}),
    [](const auto& info) { return std::string(info.param.ad); });

// Hepsi lifts the condition on finished students, so the deleted list includes 30 and 60, which
// are finished as well: 20 students in total. With Birinci and the deleted flag off the result is
// finished but not deleted, so 10 and 20 but not 30, again 20 students.
TEST_F(OgrenciListesiVT, HepsiVeKaydiSilinenlerYalnizSilinenleriVerir)
{
    OgrenciFiltresi f;
    f.islemDurumu = UcluSecim::Hepsi;
    f.kaydiSilinenler = true;
    EXPECT_EQ(anahtarlar(OgrenciListeSorgusu(f)), beklenen(silindi));
    f.kaydiSilinenler = false;
    f.islemDurumu = UcluSecim::Birinci;
    EXPECT_EQ(anahtarlar(OgrenciListeSorgusu(f)), beklenen([](int i) { return bitti(i) && !silindi(i); }));
}

// --- the form
TEST_F(OgrenciListesiVT, FormunDenetimleriListeyiSuzer)
{
    // Follows the way from the controls to the dataset: Return in an edit box runs the filter, and
    // the keys are then read from OgrenciAra2_Ds. The range 10 to 40 with the surname KAYA leaves
    // 12, 16, 24, 28, 32 and 36, as 20 and 40 are finished.
    formuAc();
    EXPECT_FALSE(D_Genel->OgrenciAra2_Ds.isActive()) << "the list opens empty by default";
    // keyClicks sends key events one by one, so the box can turn letters away as they are typed;
    // setText below writes the text without that check.
    QTest::keyClicks(form->EditBLOGRKODU1, QStringLiteral("a1b0"));
    EXPECT_EQ(form->EditBLOGRKODU1->text(), QStringLiteral("10")) << "letters do not enter a number range";
    form->EditBLOGRKODU2->setText(QStringLiteral("40"));
    form->EditSOYADI->setText(QStringLiteral("kaya"));
    QTest::keyClick(form->EditSOYADI, Qt::Key_Return);
    EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")),
              beklenen([](int i) { return i >= 10 && i <= 40 && i % 4 == 0 && !bitti(i) && !silindi(i); }));
}

// Enter in a date box filters, as Enter in the text boxes beside it does,
// with the date just typed; a date left unfinished filters nothing yet.
TEST_F(OgrenciListesiVT, TarihKutusundaEnterFiltreler)
{
    // kutu takes the form as an argument because the table is built before a form exists, and a
    // new form is opened for each case. Lambdas without captures convert to such a plain function
    // pointer; one that captured something would not.
    struct TarihDurumu {
        const char* ad;
        QDateEdit* (*kutu)(TF_OgrenciF&);
        const char* yazilan;
        std::function<bool(int)> secer;
    };
    // Dates are typed both as digits alone and with dots between day, month and year. Before the
    // finished and deleted are taken out, kayitBas keeps students from 60 on, kayitSon those up to
    // 120 and dogumBas those from 244 on.
    const QList<TarihDurumu> durumlar{
        {"kayitBas", [](TF_OgrenciF& f) { return f.DateKAYIT1; }, "01032020",
         [](int i) { return kayitTarihi(i) >= QDate(2020, 3, 1); }},
        {"kayitSon", [](TF_OgrenciF& f) { return f.DateKAYIT2; }, "30.04.2020",
         [](int i) { return kayitTarihi(i) <= QDate(2020, 4, 30); }},
        {"dogumBas", [](TF_OgrenciF& f) { return f.DateDOGUM1; }, "01092000",
         [](int i) { return dogumTarihi(i) >= QDate(2000, 9, 1); }},
    };
    for (const TarihDurumu& d : durumlar) {
        SCOPED_TRACE(d.ad);
        formuAc();
        QDateEdit* kutu = d.kutu(*form);
        // The page of the box is brought forward with its tab, as a person would.
        QTabBar* sekmeler = form->PageControl1->tabBar();
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(kutu))
                QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(i).center());
        ASSERT_TRUE(kutu->isVisible());
        // A click near the left edge puts the cursor in the first section, so the digits typed
        // later fill day, month and year in turn.
        QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(8, kutu->height() / 2));
        QTest::keyClick(kutu, Qt::Key_Return); // nothing typed: the empty date filters nothing out
        ASSERT_TRUE(D_Genel->OgrenciAra2_Ds.isActive()) << "Enter in an empty date box filters too";
        EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")),
                  beklenen([](int i) { return !bitti(i) && !silindi(i); }));
        QTest::keyClicks(kutu, QString::fromLatin1(d.yazilan));
        QTest::keyClick(kutu, Qt::Key_Return);
        EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")),
                  beklenen([&d](int i) { return d.secer(i) && !bitti(i) && !silindi(i); }));
        form.reset();
    }
}

// Esc closes what is open on the list (a drop-down, a calendar) and only
// then, with nothing open, the list.
TEST_F(OgrenciListesiVT, EscOnceAcikOlaniSonraListeyiKapatir)
{
    struct Durum {
        const char* ad;
        QWidget* (*kutu)(TF_OgrenciF&);
        int esc; // presses that leave the list open
    };
    // The last case opens nothing beforehand and shows that the closing Esc does not depend on a
    // drop-down having been there. The popup cases need one press more, since the first goes to
    // the popup.
    const Durum durumlar[] = {
        {"a combo's list", [](TF_OgrenciF& f) -> QWidget* { return f.ComboCINSIYET; }, 1},
        {"a date box's calendar", [](TF_OgrenciF& f) -> QWidget* { return f.DateKAYIT1; }, 1},
        {"nothing open", [](TF_OgrenciF& f) -> QWidget* { return f.ComboCINSIYET; }, 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        formuAc();
        // Focus takes effect in the active window. Without this line the setFocus below would
        // merely be remembered until the window became active.
        QApplication::setActiveWindow(form.get());
        QWidget* kutu = d.kutu(*form);
        QTabBar* sekmeler = form->PageControl1->tabBar();
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(kutu))
                QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(i).center());
        ASSERT_TRUE(kutu->isVisible());
        kutu->setFocus();
        // A date box opens its calendar from the arrow at its right end, hence the click 6 pixels
        // in from that edge; a combo drops down with Alt+Down. The assert makes sure a popup is
        // really there before Esc is sent to it.
        if (d.esc > 0) {
            if (qobject_cast<QDateEdit*>(kutu))
                QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(kutu->width() - 6, kutu->height() / 2));
            else
                QTest::keyClick(kutu, Qt::Key_Down, Qt::AltModifier); // drops the list down
            ASSERT_TRUE(QApplication::activePopupWidget());
        }
        for (int i = 0; i < d.esc; ++i) {
            // QTest sends the key straight to the widget it is given, so the popup has to be named
            // here, as it is the one that gets the keys of a real keyboard while it is open.
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QCoreApplication::processEvents();
            EXPECT_FALSE(QApplication::activePopupWidget());
            EXPECT_TRUE(form->isVisible());
        }
        QTest::keyClick(kutu, Qt::Key_Escape); // back on the box the drop-down belonged to
        QCoreApplication::processEvents();
        EXPECT_FALSE(form->isVisible()) << "with nothing open Esc closes the list";
        form.reset();
    }
}

// The exam grid below the list speaks the staff's words: Turkish headers over
// the lesson and its marks, no database keys.
TEST_F(OgrenciListesiVT, SinavIzgarasiTurkceBasliklarlaDersVeNotlariGosterir)
{
    formuAc();
    // Clicked just when it is off, since a click on a checked box would switch it off. The point 6
    // pixels from the left is on the check mark and not on the empty area beside the caption.
    if (!form->CheckBoxOgrSinav->isChecked())
        QTest::mouseClick(form->CheckBoxOgrSinav, Qt::LeftButton, {}, QPoint(6, form->CheckBoxOgrSinav->height() / 2));
    ASSERT_TRUE(form->CheckBoxOgrSinav->isChecked());
    form->EditBLOGRKODU1->setFocus();
    // Student 11 is the lowest number with a lesson and is neither finished nor deleted, so the
    // list contains him and the exam grid has a row to show.
    QTest::keyClicks(form->EditBLOGRKODU1, QStringLiteral("11"));
    QTest::keyClick(form->EditBLOGRKODU1, Qt::Key_Return);
    auto* sinavlar = form->findChild<kurs::components::TVNRXDBGrid*>(QStringLiteral("DBGridSinav"));
    ASSERT_NE(sinavlar, nullptr);
    ASSERT_TRUE(sinavlar->isVisible());
    QAbstractItemModel* m = sinavlar->model();
    QStringList basliklar; // as the header shows them, in the order it shows them
    for (int v = 0; v < m->columnCount(); ++v) {
        // A negative result means no grid column belongs to this view column; its caption is then
        // taken from the model. A database name that reached the screen that way would show up in
        // the comparison below.
        const int c = sinavlar->columnOfViewColumn(v);
        if (!sinavlar->isColumnHidden(v))
            basliklar << (c >= 0 ? sinavlar->Columns()[c]->TitleCaption() : m->headerData(v, Qt::Horizontal).toString());
    }
    EXPECT_EQ(basliklar, (QStringList{U("Sınıf Adı"), U("Ders Adı"), U("Grup Adı"), U("Ders Tarihi"),
                                      U("Ara Sınav-1"), U("Ara Sınav-2"), QStringLiteral("Final"),
                                      U("Bütünleme"), U("Sonuç")}));
    ASSERT_GE(m->rowCount(), 1) << "student 11 has a lesson";
    // Column 2 is Grup Adı, the third of the headers expected above.
    EXPECT_EQ(m->index(0, 2).data().toString(), U("Grup Çarşamba"));
}

// "Temizle" empties the custom-field filter pages too: a choice picked there
// goes back to its empty entry, and the next list is the whole list again.
TEST_F(OgrenciListesiVT, TemizleOzelAlanSayfalariniDaBosaltir)
{
    // Definitions and columns go in before the form opens, so it finds them when it sets up the
    // custom field pages. A column is named OZELALANTANIM_ plus the BLKODU of its definition, and
    // the names of the filter controls end the same way. The two options of field 11 are one text,
    // divided by carriage return and line feed.
    calistir({QStringLiteral("INSERT INTO OZELALANGRUP (BLKODU, BASLIK, AKTIF, MODUL, SIRALAMA) "
                             "VALUES (1, 'Genel', '1', 'OGRENCI', 1)"),
              U("INSERT INTO OZELALANTANIM (BLKODU, BLGRUPKODU, BASLIK, AKTIF, SIRALAMA, VERITIPI, "
                "SECENEKLER, FILTRELEMEAKTIF, UZUNLUK) VALUES (10, 1, 'Okul', '1', 1, 1, '', '1', 30)"),
              U("INSERT INTO OZELALANTANIM (BLKODU, BLGRUPKODU, BASLIK, AKTIF, SIRALAMA, VERITIPI, "
                "SECENEKLER, FILTRELEMEAKTIF, UZUNLUK) VALUES (11, 1, 'Öğrenim', '1', 2, 7, "
                "'Lise' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Üniversite', '1', 30)"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_10 VARCHAR(30) COLLATE PXW_TURK"),
              QStringLiteral("ALTER TABLE OGRENCI ADD OZELALANTANIM_11 VARCHAR(30) COLLATE PXW_TURK")});
    // A call of its own, because Firebird lets a new column be used once the transaction that
    // added it has committed.
    calistir({QStringLiteral("UPDATE OGRENCI SET OZELALANTANIM_10 = 'Fen', OZELALANTANIM_11 = 'Lise' "
                             "WHERE MOD(BLOGRKODU, 3) = 0")});
    formuAc();
    ASSERT_TRUE(form->VNOzelAlan1);
    auto* secim = form->VNOzelAlan1->findChild<kurs::components::TVnFiltreComboBox*>(
        QStringLiteral("VnFiltrComboBox_OZELALANTANIM_11"));
    auto* metin = form->VNOzelAlan1->findChild<kurs::components::TVnFiltreEdit*>(
        QStringLiteral("VnFiltreEdit_OZELALANTANIM_10"));
    ASSERT_TRUE(secim && metin);
    auto listelenen = [&] {
        return kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU"));
    };
    // Both fields were filled for the multiples of three, so the two conditions together still
    // leave that whole group. The text fen has to find the stored Fen.
    secim->setCurrentIndex(secim->findText(QStringLiteral("Lise")));
    metin->setText(QStringLiteral("fen"));
    form->Filtrele();
    EXPECT_EQ(listelenen(), beklenen([](int i) { return i % 3 == 0 && !bitti(i) && !silindi(i); }));

    form->Temizle();
    EXPECT_EQ(secim->currentText(), QString());
    EXPECT_EQ(metin->text(), QString());
    // The list is read after another Filtrele, so what is compared is the query built from the
    // emptied controls.
    form->Filtrele();
    EXPECT_EQ(listelenen(), beklenen([](int i) { return !bitti(i) && !silindi(i); }));
}

// Type and title are set before formuAc, as the form takes its starting state from them: deleted
// box checked, RadioISLEM on its third choice. The final list includes students such as 30, who
// are finished as well as deleted, so that choice has to outlast Temizle along with the box.
TEST_F(OgrenciListesiVT, KaydiSilinenlerListesiTemizledeKutusunuKorur)
{
    kurs::data::appContext().ListeTuru = QStringLiteral("KAYDI_SILINEN");
    OgrenciListeBasligi = kKaydiSilinenler;
    formuAc();
    EXPECT_EQ(form->VNFormHeader1->Title(), kKaydiSilinenler);
    EXPECT_TRUE(form->CheckBoxKAYDISILINDI->isChecked());
    EXPECT_EQ(form->RadioISLEM->ItemIndex(), 2);
    form->Temizle();
    EXPECT_TRUE(form->CheckBoxKAYDISILINDI->isChecked());
    form->Filtrele();
    EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")),
              beklenen(silindi));
}

// The pair is the login name and whether that login is an administrator.
class YetkiliSayfasi : public OgrenciListesiVT,
                       public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

// The first case bears the name Yetkili without being an administrator and must not see the page;
// ahmet is one and must see it. The name by itself decides nothing.
TEST_P(YetkiliSayfasi, KullaniciAdinaDegilYoneticiligeBakar)
{
    kurs::data::TVnKPassword giris;
    giris.IsAdmin = GetParam().second;
    giris.LoginAccepted = true;
    // The context keeps a pointer to the local giris, so the form is closed and the pointer
    // cleared before the function ends.
    kurs::data::appContext().VnKPassword1 = &giris;
    kurs::data::appContext().GirisKullaniciAdi = QString::fromLatin1(GetParam().first);
    formuAc();
    const int sayfa = form->PageControl1->indexOf(form->TabSheetYetkili);
    // indexOf gives -1 for a page that is not in the control, so a page taken out and a page with
    // a hidden tab both count as not shown.
    EXPECT_EQ(sayfa >= 0 && form->PageControl1->isTabVisible(sayfa), GetParam().second);
    form.reset();
    kurs::data::appContext().VnKPassword1 = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Girisler, YetkiliSayfasi,
                         ::testing::Values(std::pair{"Yetkili", false}, std::pair{"SYSDBA", true},
                                           std::pair{"ahmet", true}));

// --- bulk update
QList<qint64> sinifiOlanlar(OgrenciListesiVT& t, const QString& sinif)
{
    // Reads the table without the filter's defaults, so finished and deleted students are counted
    // too. That is how a test sees that students outside the list kept their class.
    return t.anahtarlar({QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE SINIFI = ") + sqlQuoted(sinif),
                         QStringLiteral("ORDER BY BLOGRKODU")});
}

// The filter lists the 80 students of 9-A who are neither finished nor deleted, and then the combo
// is changed without filtering. The update must go by the list on screen: those 80 move to 12-D,
// while the 100 students of 10-B keep their class.
TEST_F(OgrenciListesiVT, TopluGuncellemeListelenenSatirlaraYazarSonradanDegisenFiltreyeDegil)
{
    formuAc();
    form->ComboSINIFI->setEditText(QStringLiteral("9-A"));
    form->Filtrele();
    const QList<qint64> listelenen =
        kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU"));
    ASSERT_EQ(listelenen, beklenen([](int i) { return i % 3 == 0 && !bitti(i) && !silindi(i); }));
    form->ComboSINIFI->setEditText(QStringLiteral("10-B")); // changed, not filtered
    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Sinif));
    form->ComboYeniDeger->setCurrentText(QStringLiteral("12-D"));
    presenter.answerMessage(platform::ui::mrYes);
    form->BtnGuncelleClick();
    EXPECT_EQ(sinifiOlanlar(*this, QStringLiteral("12-D")), listelenen);
    EXPECT_EQ(sinifiOlanlar(*this, QStringLiteral("10-B")), beklenen([](int i) { return i % 3 == 1; }));
}

// After the update the staff are told how many students changed and see them
// with their new values and the right count; a student held at another desk,
// or a name too long for the column, is refused in Turkish with nothing changed.
TEST_F(OgrenciListesiVT, TopluGuncellemeSonucunuSoylerReddiTurkceAnlatir)
{
    // A class name that only older data holds: longer than the student's column.
    const int sinifBoyu = anahtarlar({QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH AS BLOGRKODU FROM RDB$RELATION_FIELDS R "
                                                     "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                                                     "WHERE R.RDB$RELATION_NAME = 'OGRENCI' AND R.RDB$FIELD_NAME = 'SINIFI'")})
                              .value(0);
    // value(0) falls back to 0 when the catalogue query returns nothing, and the test stops here
    // in that case. RDB$CHARACTER_LENGTH counts characters and not bytes, so a name of sinifBoyu +
    // 1 letters is too long in whatever character set.
    ASSERT_GT(sinifBoyu, 0);
    const QString uzunAd = QString(sinifBoyu + 1, QLatin1Char('U'));
    calistir({QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (21, 'S', '%1')")
                  .arg(uzunAd)});

    formuAc();
    QTest::keyClicks(form->ComboSINIFI, QStringLiteral("9-a"));
    QTest::keyClick(form->ComboSINIFI, Qt::Key_Return);
    const QList<qint64> listelenen =
        kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU"));
    ASSERT_EQ(listelenen, beklenen([](int i) { return i % 3 == 0 && !bitti(i) && !silindi(i); }));
    QTest::mouseClick(form->BtnKayitSayisi, Qt::LeftButton);
    ASSERT_EQ(form->StatusKayitSayisi->text(), QString::number(listelenen.size()));

    // Picks the entry with the mouse in the open list. A failed ASSERT leaves just this lambda, so
    // the test body goes on after it; ASSERT also requires that the lambda return nothing.
    // scrollTo comes before the click because visualRect gives a point inside the viewport for a
    // row that is in view.
    const auto sec = [this](const QString& ad) {
        form->ComboYeniDeger->showPopup();
        QAbstractItemView* liste = form->ComboYeniDeger->view();
        const int satir = form->ComboYeniDeger->findText(ad);
        ASSERT_GE(satir, 0) << ad.toStdString();
        const QModelIndex i = liste->model()->index(satir, 0);
        liste->scrollTo(i);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
        ASSERT_EQ(form->ComboYeniDeger->currentText(), ad);
    };
    // Clears older messages and queues one Yes, so the text returned is the last message of this
    // update: the result or the refusal, not the question before it.
    const auto guncelle = [this] {
        presenter.clear();
        presenter.answerMessage(platform::ui::mrYes);
        QTest::mouseClick(form->BtnGuncelle, Qt::LeftButton);
        return presenter.last().text;
    };

    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Sinif));
    form->PanelGuncelle->show();
    sec(QStringLiteral("12-D"));
    EXPECT_EQ(guncelle(), U("\"SINIF KAYITLARI\": %1 öğrencinin kaydı güncellendi.").arg(listelenen.size()));
    EXPECT_EQ(sinifiOlanlar(*this, QStringLiteral("12-D")), listelenen);
    // The same students stay listed, with their new class and their count.
    EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")), listelenen);
    // The class filter still says 9-a, which these students no longer match. Their rows
    // nevertheless stay in the dataset and carry the new value.
    EXPECT_EQ(D_Genel->OgrenciAra2_Ds.fieldValue(QStringLiteral("SINIFI")).toString(), QStringLiteral("12-D"));
    EXPECT_EQ(form->StatusKayitSayisi->text(), QString::number(listelenen.size()));

    // Another desk holds the third listed student.
    platform::db::Database baska;
    baska.attach(scratch.params());
    // This transaction stays open across the next update. Setting ADI to itself alters no value,
    // yet the uncommitted write holds the row against a second writer. The list starts 3, 6, 9, so
    // the held student is 9 and the refusal must contain (9).
    platform::db::Transaction tutan(baska);
    {
        platform::db::Statement q(tutan);
        q.setSql(QStringLiteral("UPDATE OGRENCI SET ADI = ADI WHERE BLOGRKODU = %1").arg(listelenen[2]));
        q.execute();
    }
    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Sinif));
    sec(kSiniflar[1]);
    const QString red = guncelle();
    EXPECT_TRUE(red.contains(QStringLiteral("(%1)").arg(listelenen[2]))) << red.toStdString();
    EXPECT_TRUE(red.contains(U("Hiçbir öğrencinin kaydı değiştirilmedi"))) << red.toStdString();
    EXPECT_EQ(sinifiOlanlar(*this, QStringLiteral("12-D")), listelenen) << "nobody changed";
    // Lets go of student 9, so that the next refusal comes from the length of the name and not
    // from the held row.
    tutan.rollback();

    // A name longer than the column.
    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Sinif));
    sec(uzunAd);
    EXPECT_EQ(guncelle(), QStringLiteral("\"") + uzunAd +
                              U("\" bu alana sığmıyor (en fazla %1 karakter). Hiçbir öğrencinin kaydı değiştirilmedi.")
                                  .arg(sinifBoyu));
    EXPECT_EQ(sinifiOlanlar(*this, QStringLiteral("12-D")), listelenen);
}

TEST_F(OgrenciListesiVT, HayirCevabiHicbirSeyYazmaz)
{
    formuAc();
    form->Filtrele();
    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Sinif));
    form->ComboYeniDeger->setCurrentText(QStringLiteral("12-D"));
    // Right, list and new value are in place, so the No is what stops the update. A student found
    // in 12-D afterwards would have been written despite it.
    presenter.answerMessage(platform::ui::mrNo);
    form->BtnGuncelleClick();
    EXPECT_TRUE(sinifiOlanlar(*this, QStringLiteral("12-D")).isEmpty());
}

// ZEYNEP goes to the numbers with remainder 5 by 6, which are odd, so these students start in term
// 3 and one found in term 4 was changed by the update. The chosen name 2026 Bahar is written as
// its GENELKAYIT key, 4.
TEST_F(OgrenciListesiVT, DonemGuncellemesiAnahtariYazarBosSecimYazmaz)
{
    formuAc();
    form->EditADI->setText(QStringLiteral("zeynep"));
    form->Filtrele();
    ASSERT_TRUE(form->guncellemeHazirla(GuncellemeAlani::Donem));
    // The first entry is the empty one. With it the click ends without a question, and the panel
    // prepared above is still ready to take a term.
    form->ComboYeniDeger->setCurrentIndex(0);
    form->BtnGuncelleClick();
    EXPECT_EQ(presenter.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 0)
        << "no question for no term";
    form->ComboYeniDeger->setCurrentText(U("2026 Bahar"));
    presenter.answerMessage(platform::ui::mrYes);
    form->BtnGuncelleClick();
    EXPECT_EQ(anahtarlar({QStringLiteral("SELECT BLOGRKODU FROM OGRENCI WHERE DONEMI = 4 AND ADI = 'ZEYNEP'"),
                          QStringLiteral("ORDER BY BLOGRKODU")}),
              beklenen([](int i) { return i % 6 == 5 && !bitti(i) && !silindi(i); }));
}

TEST_F(OgrenciListesiVT, TopluGuncellemePaneliTumDenetimleriSigacakBoyuttaAcilir)
{
    formuAc();
    form->Filtrele();
    QSize acilan;
    // Runs while the panel is open as a modal dialog, which is when its size can be read;
    // returning mrCancel ends the dialog without an update.
    presenter.answerModal([&acilan](QDialog& d) {
        acilan = d.size();
        return int(platform::ui::mrCancel);
    });
    form->GuncellemeMenusu(GuncellemeAlani::Sinif);
    const QSize gereken = form->PanelGuncelle->sizeHint();
    EXPECT_GE(acilan.width(), gereken.width());
    EXPECT_GE(acilan.height(), gereken.height());
}

TEST_F(OgrenciListesiVT, YetkisizGuncellemeReddedilir)
{
    formuAc();
    form->Filtrele();
    // The refusal already comes from the preparation, which returns false before a new value can
    // be chosen.
    EXPECT_FALSE(form->guncellemeHazirla(GuncellemeAlani::KursTuru));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Bu işlem için yetkiniz yok"));
}

TEST_F(OgrenciListesiVT, ArayaGirenHataHicbirOgrenciyiDegistirmez)
{
    OgrenciFiltresi f;
    f.sinifi = QStringLiteral("9-A");
    // The last argument is called within the update and throws. The exception must reach the
    // caller and the work done so far must be undone, so nobody is left in 12-D.
    EXPECT_THROW(TopluGuncelle(modul->Kurs_DB.database(), GuncellemeAlani::Sinif, QStringLiteral("12-D"),
                               OgrenciListeSorgusu(f), [] { throw std::runtime_error("kesildi"); }),
                 std::runtime_error);
    EXPECT_TRUE(sinifiOlanlar(*this, QStringLiteral("12-D")).isEmpty());
    // Without the callback the same call goes through and returns the number of students changed,
    // 80. It would not if the interrupted run still held their rows.
    EXPECT_EQ(TopluGuncelle(modul->Kurs_DB.database(), GuncellemeAlani::Sinif, QStringLiteral("12-D"),
                            OgrenciListeSorgusu(f)),
              beklenen([](int i) { return i % 3 == 0 && !bitti(i) && !silindi(i); }).size());
}

// --- lesson transfer and hand-over
TEST_F(OgrenciListesiVT, SeciliKayitlaraDersAktarListeyiTamOnlaraAcar)
{
    bool grupFormu = false;
    ogrenciListesiHizmetleri().grupFormunuAc = [&] { grupFormu = true; };
    formuAc();
    form->Filtrele();
    const QList<qint64> hepsi =
        kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU"));
    kurs::components::TVNRXDBGrid* g = form->DBGrid1;
    const auto secim = QItemSelectionModel::Select | QItemSelectionModel::Rows;
    g->clearSelection();
    // The flags contain no Clear, so the rows add up to one selection, and clearSelection has
    // dropped what was selected before. In the default list rows 1, 4 and 7 are students 2, 5 and
    // 8.
    for (int satir : {1, 4, 7})
        g->selectionModel()->select(g->model()->index(satir, 0), secim);
    // Opens the dataset again on the selected keys: it shrinks from the 260 students of the
    // default filter to these three, still in list order.
    form->DersAktar(true);
    EXPECT_EQ(kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU")),
              (QList<qint64>{hepsi[1], hepsi[4], hepsi[7]}));
    EXPECT_TRUE(grupFormu);
}

// These students do not follow the seeding rules at the top, so bitti, silindi and beklenen do not
// apply to them.
class DortBinOgrenci : public OgrenciListesiVT {
  protected:
    void ogrencileriEkle(QStringList& komutlar) override
    {
        // The loop runs on the server as one statement instead of 4000 separate inserts. Both
        // flags are '0', so the default filter lists all 4000.
        komutlar << QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4000) DO BEGIN "
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, ISLEMLERIBITTI, KAYDISILINDI) "
            "VALUES (:I, 'AD', 'SOYAD', '0', '0'); I = I + 1; END END");
    }
};

TEST_F(DortBinOgrenci, TopluSmsDortBinOgrencininHepsiniTasir)
{
    QList<qint64> teslim;
    ogrenciListesiHizmetleri().topluSms = [&](const QList<qint64>& a) { teslim = a; };
    formuAc();
    form->Filtrele();
    form->TopluSmsClick();
    ASSERT_EQ(teslim.size(), 4000);
    // The set drops repeats, so 4000 here means 4000 different students; the size alone would also
    // be met by a list that repeats one key and misses another.
    EXPECT_EQ(QSet<qint64>(teslim.begin(), teslim.end()).size(), 4000);
    // The receiver's query over every group finds each of them on the server.
    platform::db::Transaction tr(modul->Kurs_DB.database());
    platform::db::Statement q(tr);
    // Older Firebird servers refuse an IN list of more than 1500 values, so a condition on 4000
    // keys has to be divided into groups. The count shows that none is lost between them.
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM OGRENCI WHERE ") +
             kurs::lists::anahtarKosulu(QStringLiteral("BLOGRKODU"), teslim));
    q.execute();
    ASSERT_TRUE(q.fetch());
    EXPECT_EQ(q.value(0).toInt(), 4000);
}

} // namespace

namespace {

// The choice must be kept even when the form is left with mrCancel. Index 3 sorts by SOYADI and
// the reverse box adds DESC, which the last line of the query shows.
TEST_F(OgrenciListesiVT, SiralamaSecimiSonrakiAcilistaGeriGelir)
{
    formuAc();
    form->RadioSIRALAMA->setItemIndex(3);
    form->CheckBoxTERS->setChecked(true);
    form->setModalResult(platform::ui::mrCancel);
    formuAc();
    EXPECT_EQ(form->RadioSIRALAMA->ItemIndex(), 3);
    EXPECT_TRUE(form->CheckBoxTERS->isChecked());
    EXPECT_EQ(form->sorguSatirlari().last(), QStringLiteral("ORDER BY SOYADI DESC"));
}

// F4 by the list's title, with the offsets of the custom report settings.
struct YazdirmaVakasi {
    const char* ad;
    // The values for ListeTuru and OgrenciListeBasligi, which together choose the report.
    QString tur, baslik;
    QString dosya; // relative to the default designs; empty: nothing printed
    // The left and upper offsets expected in the call, 0 where the settings have no entry for the
    // report.
    int sol, ust;
};

void PrintTo(const YazdirmaVakasi& d, std::ostream* os)
{
    *os << d.ad;
}

class F4Yazdirma : public OgrenciListesiVT, public ::testing::WithParamInterface<YazdirmaVakasi> {};

TEST_P(F4Yazdirma, BaslikRaporuVeKaydirmalariSecer)
{
    // The custom layouts print when the shipped designs are off.
    calistir({QStringLiteral("UPDATE AYAR SET DIZAYN_ARP = '0'")});
    // The setting was changed through another connection, so the dataset is closed and opened
    // again to read the new value.
    modul->Ayar_Ds.close();
    modul->Ayar_Ds.open();
    const YazdirmaVakasi d = GetParam();
    QStringList calisan;
    // Notes file and offsets as one text instead of printing, so a second print or a wrong offset
    // shows in the comparison at the end.
    kurs::lists::listeHizmetleri().ozelRaporYukle = [&](const QString& dosya, int sol, int ust) {
        calisan << QStringLiteral("%1 %2 %3").arg(dosya).arg(sol).arg(ust);
    };
    // An entry is the report's name with SOL or UST, then the number. KUTUK has both, so 7 and 9
    // are expected; OGRLISTE has SOL alone, which gives 3 and 0; TELEFON has neither and gives 0
    // and 0.
    kurs::data::appContext().OzelRaporDegerleri = {QStringLiteral("KUTUKSOL=7"), QStringLiteral("KUTUKUST=9"),
                                                   QStringLiteral("OGRLISTESOL=3")};
    kurs::data::appContext().ListeTuru = d.tur;
    OgrenciListeBasligi = d.baslik;
    formuAc();
    form->Filtrele();
    QTest::keyClick(form.get(), Qt::Key_F4);
    // The callback captures the local calisan and TearDown does not empty this table, so it is
    // cleared here, ahead of the early return.
    kurs::lists::listeHizmetleri() = {};
    if (d.dosya.isEmpty()) {
        EXPECT_TRUE(calisan.isEmpty());
        return;
    }
    EXPECT_EQ(
        calisan,
        QStringList{
            QStringLiteral("%1 %2 %3").arg(kurs::data::DizaynDizini() + d.dosya).arg(d.sol).arg(d.ust)});
}

// The title kGenelListe occurs twice: without a type it prints nothing, with the type TELEFON it
// prints TELEFON.RAP. Title and type therefore both have to reach the form.
INSTANTIATE_TEST_SUITE_P(
    Basliklar, F4Yazdirma,
    ::testing::Values(YazdirmaVakasi{"kutuk", QString(), kKutukDefteri, QStringLiteral("KUTUK.RAP"), 7, 9},
                      YazdirmaVakasi{"kursiyerListesi", QString(), kKursiyerListesi,
                                     QStringLiteral("OGRLISTE.RAP"), 3, 0},
                      YazdirmaVakasi{"genelListe", QString(), kGenelListe, QString(), 0, 0},
                      YazdirmaVakasi{"telefon", QStringLiteral("TELEFON"), kGenelListe,
                                     QStringLiteral("TELEFON.RAP"), 0, 0}),
    [](const auto& info) { return std::string(info.param.ad); });

// With the designed reports, each print button of the named lists prints a
// place that has a shipped default design.
TEST_F(OgrenciListesiVT, HerYazdirDugmesiVarsayilanDizayniOlanBirYeriBasar)
{
    calistir({QStringLiteral("UPDATE AYAR SET DIZAYN_ARP = '1'")});
    modul->Ayar_Ds.close();
    modul->Ayar_Ds.open();
    // Pairs of list type and title, set below as the same two globals that choose the report for
    // F4.
    const std::pair<const char*, QString> listeler[] = {
        {"", kKutukDefteri},     {"", kKursiyerListesi},     {"TELEFON", kGenelListe},
        {"ADRES", kGenelListe},  {"DOGUM", kGenelListe},     {"REFERANS", kGenelListe},
        {"", kKaydiSilinenler}};
    for (const auto& [tur, baslik] : listeler) {
        // The inner parentheses build a std::string first, to which the plain character pointer
        // can be added. Without them tur + " " would be a sum of two pointers, which does not
        // compile.
        SCOPED_TRACE(tur + (" " + baslik.toStdString()));
        kurs::components::testing::YazdirDugmeleri yazdir;
        kurs::data::appContext().ListeTuru = QLatin1String(tur);
        OgrenciListeBasligi = baslik;
        formuAc();
        const QStringList yerler = yazdir.yerler(*form);
        EXPECT_FALSE(yerler.isEmpty());
        for (const QString& yer : yerler)
            EXPECT_FALSE(kurs::reports::raporAyariDosyasi(yer).isEmpty()) << yer.toStdString();
        form.reset();
    }
}

TEST_F(OgrenciListesiVT, HerIzgaraOrtakIzgaraMenusunuAlir)
{
    kurs::components::testing::IzgaraMenuleri menuler;
    formuAc();
    // Comparing the joined names with an empty text, and not a count with zero, makes a failure
    // print which grids lack the menu.
    EXPECT_EQ(menuler.menusuzler(*form).join(u' ').toStdString(), "");
}

TEST_F(OgrenciListesiVT, BosListedeYazdirmaUyarir)
{
    OgrenciListeBasligi = kKutukDefteri;
    formuAc();
    // No Filtrele has run, so there is no list to print and the shortcut must answer with a
    // message.
    form->YazdirKisayolu();
    EXPECT_EQ(presenter.last().text, kurs::students::kListeBulunamadi);
}

TEST_F(OgrenciListesiVT, SecimKipindeTamamYalnizGecerliOgrenciyiAktarirVeKapanir)
{
    // A bare widget registered under the name K_GrupF counts as the open group form. It lives on
    // the stack, so it is taken out of the registry again before the function ends.
    QWidget grupFormu;
    grupFormu.setObjectName(QStringLiteral("K_GrupF"));
    platform::ui::OpenFormRegistry::add(&grupFormu);
    QStringList aktarilan;
    ogrenciListesiHizmetleri().grupFormunaAktar = [&](const QStringList& sql) { aktarilan = sql; };
    OgrenciSecimModu = true;
    OgrenciListeBasligi = kKursiyerListesi;
    formuAc();
    EXPECT_TRUE(form->PanelAktarma->isVisible());
    form->Filtrele();
    // Moves from the first student to the second, so the key expected is 2 and not the 1 the list
    // starts with. With no row selected in the grid, the current record alone is handed over.
    D_Genel->OgrenciAra2_Ds.next();
    const qint64 gecerli = D_Genel->OgrenciAra2_Ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt();
    form->DBGrid1->clearSelection();
    form->DersAktar(true);
    platform::ui::OpenFormRegistry::remove(&grupFormu);
    // The service receives the lines of a query and not keys, so the query is run here to see
    // which students it names.
    EXPECT_EQ(anahtarlar(aktarilan), QList<qint64>{gecerli});
    EXPECT_EQ(form->modalResult(), platform::ui::mrOk);
}

// Picking students for a group: three rows Ctrl-clicked, one of them
// Ctrl-clicked again to take it off; "Tamam" hands over the two still marked.
TEST_F(OgrenciListesiVT, SecimKipindeCtrlIleBirakilanSatirAktarilmaz)
{
    QWidget grupFormu;
    grupFormu.setObjectName(QStringLiteral("K_GrupF"));
    platform::ui::OpenFormRegistry::add(&grupFormu);
    // The ASSERT below can return early, and the guard takes the widget out of the registry in
    // that case too. Declared after grupFormu, it runs before the widget is destroyed.
    const auto kaydiSil = qScopeGuard([&] { platform::ui::OpenFormRegistry::remove(&grupFormu); });
    QStringList aktarilan;
    ogrenciListesiHizmetleri().grupFormunaAktar = [&](const QStringList& sql) { aktarilan = sql; };
    OgrenciSecimModu = true;
    OgrenciListeBasligi = kKursiyerListesi;
    formuAc();
    QTest::mouseClick(form->BtnFiltrele, Qt::LeftButton);
    const QList<qint64> hepsi =
        kurs::lists::listeAnahtarlari(D_Genel->OgrenciAra2_Ds, QStringLiteral("BLOGRKODU"));
    // Row 7 is clicked below, which needs at least eight rows.
    ASSERT_GE(hepsi.size(), 8);
    kurs::components::TVNRXDBGrid* g = form->DBGrid1;
    const auto tikla = [g](int satir) {
        // Waits past the double-click time, so that a click and the next one count as two single
        // clicks.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QRect hucre = g->visualRect(g->model()->index(satir, 1));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, hucre.center());
    };
    for (int satir : {1, 4, 7})
        tikla(satir);
    tikla(4);
    EXPECT_EQ(g->SelectedRows(), (QList<int>{1, 7}));
    QTest::mouseClick(form->findChild<QAbstractButton*>(QStringLiteral("BtnAktarTamam")), Qt::LeftButton);
    // Rows 1 and 7 are looked up in the list read before the clicks, which makes the expected
    // students 2 and 8; student 5 was marked and taken off again.
    EXPECT_EQ(anahtarlar(aktarilan), (QList<qint64>{hepsi[1], hepsi[7]}));
}

} // namespace

// Tab goes down the filter page's left column, then its right one.
TEST_F(OgrenciListesiVT, SekmeOgrenciKutulariniSayfadakiSirayla)
{
    formuAc();
    // Nine boxes are followed, the starting one included. A box added between them or moved in the
    // tab order changes this list.
    EXPECT_EQ(kurs::lists::testing::sekmeSirasi(form->EditBABAADI, 9),
              (QStringList{"EditBABAADI", "EditISYERI", "EditOZELKOD1", "EditOZELKOD2", "EditOZELKOD3",
                           "EditVATRAPONO", "EditCEPTEL", "ComboBOLUMU", "ComboSINIFI"}));
}
