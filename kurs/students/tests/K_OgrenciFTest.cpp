/*
 * Drives the student card TK_OgrenciF through its real widgets, on scratch databases filled with a
 * few known rows. A fixture creates the database, opens the data module behind the global D_Genel
 * and sets the user's rights; ac() then opens the card on one student. Dialogs do not wait for a
 * user: a test queues its answer on the scripted presenter before the click that raises the
 * question, and reads back what was shown. Results are checked twice, in the card's datasets for
 * what is being edited and over a separate connection for what was really stored. Rights, start
 * page and the replaceable routines of TK_OgrenciF are process-wide, so TearDown puts them back,
 * and the card has to go before the modules it works on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QRegularExpression>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/edits/DBListComboBox.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/DosyaBlob.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/data/testing/TestPersoneli.h"
#include "kurs/forms/KartKontrolleri.h"
#include "kurs/forms/OdakFiltresi.h"
#include "kurs/students/K_GenelF.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/search/A_OgrenciAraF.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/FileOpener.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

using kurs::data::BakiyeOzeti;
using kurs::data::KalanTaksitToplami;
using kurs::students::K_OgrenciF;
using kurs::students::OgrenciAra;
using kurs::students::OgrenciKartSayfasi;
using kurs::students::TK_GenelF;
using kurs::students::TK_OgrenciF;
using kurs::components::TDBEdit;
using kurs::data::D_Genel;
using platform::db::testing::Engine;
using platform::ui::mrCancel;
using platform::ui::mrNo;
using platform::ui::mrYes;
using platform::ui::ScriptedDialogPresenter;
using Kind = ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// The rights a test starts with, 17 keys. The rights test takes them away one at a time by index,
// so a key added here gets its own round there. Rights for editing file descriptions and for the
// payment and lesson buttons are left out on purpose of this list; the fixtures and tests that
// need them add them.
const QStringList kTumYetkiler = {
    "OGR_KAYIT_EVRAKGORME",  "OGR_KAYIT_KIMLIKGORME", "OGR_KAYIT_DERSKAYITGORME",
    "OGR_KAYIT_FATURAGORME", "OGR_KAYIT_ODEMEGORME",  "OGRN_OZELALAN_GORME",
    "OGRN_DOSYA_GORME",      "OGRN_DOSYA_SILME",      "OGR_KAYIT_ISLEMLER",
    "OGR_KAYIT_SOZLESME",    "OGR_KAYIT_SENET",       "OGR_KAYIT_OGRENCIKARTI",
    "OGR_KAYIT_SERTIFIKA",   "OGR_KAYIT_KAYITFORMU",  "SMSTEK",
    "OGR_KAYIT_EKTANIM",     "OGR_KAYITDUZENLE"};

// The one question asked wherever the card would drop unsaved work: closing, moving to another
// record, searching and changing a filter. Tests compare the whole text, so a changed wording has
// to be changed here as well.
const QString kKaydetSorusu = U("Kart üzerindeki değişiklikleri kaydetmek ister misiniz?");

// The file database with one attached file of student 2 (description
// "eski") and the file module on it. Made before the card, whose file page
// binds to it.
struct DosyaModulu {
    // Creates the tables and the row over the scratch database's own connection, then lets the
    // module open the same database over its connection. The row has to be committed by then,
    // because the module reads from another connection.
    DosyaModulu()
    {
        kurs::data::createFileDatabase(vt.db(), vt.params());
        {
            // The inner block ends the statement and its transaction before the connection they
            // run on is detached below.
            platform::db::Transaction tr(vt.db());
            platform::db::Statement q(tr);
            q.setSql(QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI, ACIKLAMA) "
                                    "VALUES (1, 'OGRN_2', 'not.txt', 'eski')"));
            // The tag 'OGRN_2' is what ties the file to student 2, so the card's file page is
            // empty for the other students until a test adds rows for them.
            q.execute();
            tr.commit();
        }
        // The scratch connection is given up here; from now on the module holds one of its own,
        // and the two helpers below attach a new one at each call.
        vt.db().detach();
        const platform::db::ConnectionParams p = vt.params();
        kurs::data::ConnectDatabase(
            modul.Dosya_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    // Reads the description over a fresh connection, so it sees committed text alone: while "yeni"
    // is typed but not saved this still gives "eski". A missing row gives an empty string.
    QString aciklama()
    {
        platform::db::Database db;
        db.attach(vt.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("SELECT ACIKLAMA FROM DOSYA WHERE BLKODU=1"));
        q.execute();
        return q.fetch() ? q.value(0).toString() : QString();
    }
    // Puts a known description back between the rounds of a test, past the module. A card that is
    // already open does not take part, so it is called before the card is opened.
    void aciklamaYaz(const QString& metin)
    {
        platform::db::Database db;
        db.attach(vt.params());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("UPDATE DOSYA SET ACIKLAMA=? WHERE BLKODU=1"));
        q.setParam(0, metin);
        q.execute();
        tr.commit();
    }

    // Declared before the module, so that it is destroyed after it: members go in reverse order,
    // and the module's connection must be gone before its database is.
    platform::db::testing::ScratchDatabase vt{Engine::Embedded, QStringLiteral("DOSYA")};
    kurs::data::TD_Dosya modul;
};

// A main database with look-up lists, three students (the first with late
// documents), interviews and named documents, and the data module on it.
class OgrenciKarti : public ::testing::Test {
  protected:
    // The tests run on the embedded engine unless a derived fixture asks for the server through
    // the constructor below.
    OgrenciKarti() : OgrenciKarti(Engine::Embedded) {}
    explicit OgrenciKarti(Engine motor) : scratch{motor, QStringLiteral("KURS")} {}

    // The order matters. The application object must exist before any widget, the context is reset
    // before rights and user name are put into it, and the rows are committed and the scratch
    // connection detached before the module connects. The card itself is not made here, so a test
    // can still change rows, settings or rights before it calls ac().
    void SetUp() override
    {
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::appContext().GirisKullaniciAdi = QStringLiteral("AHMET");
        kurs::data::appContext().KullaniciYetkileri = kTumYetkiler;
        // The temporary folder becomes the install root, so what the card writes below that root,
        // such as the SMS folder, lands there and vanishes with the test.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        // Student 1 holds the period as the key '3', which the card shows as '2026 Güz', but class
        // and department as plain names. EVRAKKONTROL is '1' for student 1 alone, which is why
        // opening that card brings the late documents message and the other two open silently. The
        // generators are set to 10 so that keys drawn from them start past the rows that tests
        // insert by hand with small numbers.
        calistir({
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (1, 'S', '9-A')",
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (2, 'S', '10-B')",
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (3, 'T', '2026 Güz')",
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (4, 'B', 'Sayısal')",
            "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (5, 'K', 'YKS')",
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, BOLUMU, DONEMI, EVRAKKONTROL, EVRAK1, "
            "EVRAK2) "
            "VALUES (1, 'AYŞE', 'YILMAZ', '10-B', 'Sayısal', '3', '1', '_', 'X')",
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, SINIFI, EVRAKKONTROL) "
            "VALUES (2, 'MEHMET', 'KAYA', '9-A', '0')",
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVRAKKONTROL) VALUES (3, 'ZEYNEP', 'DEMİR', '0')",
            "INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU, GRUP, ACIKLAMA) "
            "VALUES (1, 2, 'Ön Görüşme', 'Mehmet ile')",
            "INSERT INTO OGRENCIGORUSME (BLGRKODU, BLOGRKODU, GRUP, ACIKLAMA) "
            "VALUES (2, 3, 'Hatırlatmalar', 'Zeynep ile')",
            "INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'ALİ', 'VELİ', 'ALI')",
            "SET GENERATOR GENELKAYIT_GEN TO 10",
            "SET GENERATOR OGRENCI_GEN TO 10",
            "SET GENERATOR OGRENCIGORUSME_GEN TO 10",
        });
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            modul->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        // D_Genel is a plain global pointer and the fixture keeps the ownership, so it has to be
        // cleared before the module is freed.
        D_Genel = modul.get();
        modul->Varsayilan();
        // Names four document slots, one of them blank. With EVRAK2 of student 1 marked 'X' and
        // EVRAK1 not, the boxes at index 0, 1 and 4 are shown and "Nüfus Cüzdanı" and "Diploma"
        // count as late.
        platform::db::DataSet& ayar = modul->Ayar_Ds;
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("EVRAK1"), U("Nüfus Cüzdanı"));
        ayar.setFieldValue(QStringLiteral("EVRAK2"), U("Fotoğraf"));
        ayar.setFieldValue(QStringLiteral("EVRAK3"), QStringLiteral("  ")); // blank: no document
        ayar.setFieldValue(QStringLiteral("EVRAK5"), U("Diploma"));
        ayar.post();
    }

    // Takes things down against the order they were made: the card first, since it works on both
    // modules, then the file module, and the main module last, after the global pointer to it is
    // cleared. The statics are set back in between because the next test runs in the same process.
    void TearDown() override
    {
        form.reset();
        dosya.reset();
        kurs::students::YeniOgrenciModu = false;
        OgrenciKartSayfasi = 0;
        // Tests replace this routine by lambdas that hold references to their own local counters,
        // which are gone once the test body has ended.
        TK_OgrenciF::AramaRutini = oncekiArama;
        D_Genel = nullptr;
        modul.reset();
    }

    // Runs the statements in one transaction on a connection of its own. The commit stands after
    // the loop, so a statement that throws keeps the whole list from being committed. A card that
    // is open does not learn of the change; tests call this before ac(), or call ac() again.
    void calistir(const QList<const char*>& komutlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const char* sql : komutlar) {
            platform::db::Statement q(tr);
            q.setSql(U(sql));
            q.execute();
        }
        tr.commit();
    }

    // Returns the first column of the first row as another connection sees it, which means
    // committed data only. No row gives an invalid QVariant, which toInt() turns into 0 and
    // toString() into an empty text, so tests that must tell "no row" from "0" count rows instead.
    QVariant deger(const QString& sql)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant();
    }

    // The card as a list opens it: created, loaded on the student, shown, activated.
    void ac(double anahtar, platform::db::DataSet* liste = nullptr)
    {
        // The new card is built before the one still held in form is destroyed, so for a moment
        // both exist. Tests that open cards in a loop call form.reset() first.
        form = std::make_unique<TK_OgrenciF>();
        // A failed ASSERT leaves this helper only, not the test that called it. A key without a
        // student has to succeed here as well: the test with key 99 opens an empty card this way.
        ASSERT_TRUE(form->OgrenciYukle({}, liste, anahtar));
        goster();
    }
    // Shows, activates and then lets the events run. Without the activation the late documents
    // message would not come and keyboard focus would not settle, and both are looked at right
    // after this call.
    void goster()
    {
        form->show();
        QApplication::setActiveWindow(form.get());
        QCoreApplication::processEvents();
    }

    // Finds a widget by its object name, so a widget renamed in the form shows up here. EXPECT is
    // used because ASSERT cannot stand in a function that returns a value; the name is added to
    // the failure, and the caller gets null.
    template <class T> T* bul(const QString& ad) const
    {
        T* w = form->findChild<T*>(ad);
        EXPECT_NE(w, nullptr) << ad.toStdString();
        return w;
    }
    // Builds the object name from the column: "ADI" gives DBEditADI, and "DosyaACIKLAMA" gives
    // DBEditDosyaACIKLAMA.
    QLineEdit* alan(const char* kolon) const
    {
        return bul<QLineEdit>(QStringLiteral("DBEdit") + QLatin1String(kolon));
    }
    // Reads the card's live row, typed values included. Use deger() for what is stored; the two
    // differ as long as the row is being edited.
    QString ogrenciAlani(const char* kolon) const
    {
        return D_Genel->Ogrenci_Ds.fieldValue(QLatin1String(kolon)).toString();
    }

    // Holds the install root as well as the pictures, the script and the logs that tests create.
    // It is the first member, so it is removed last.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    ScriptedDialogPresenter presenter;
    // Makes the presenter above take all dialogs while the fixture lives. It refers to that
    // presenter and so must be declared after it.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    // The two modules and the card are declared in the order they depend on each other.
    // Destruction would run the right way round even if TearDown had not emptied them.
    std::unique_ptr<kurs::data::TD_Genel> modul;
    std::unique_ptr<DosyaModulu> dosya;
    std::unique_ptr<TK_OgrenciF> form;
    // Taken when the fixture is constructed, before a test can replace the routine, so TearDown
    // restores what was there and not a test's lambda.
    const std::function<bool(QWidget*, int&)> oncekiArama = TK_OgrenciF::AramaRutini;
};

// The card on a staff user's own account on the server, which may not read
// PERSONEL: the staff to name in an interview still come, by their names.
class OgrenciKartiPersonelHesabiyla : public OgrenciKarti {
  protected:
    OgrenciKartiPersonelHesabiyla() : OgrenciKarti(Engine::Server) {}
    void SetUp() override
    {
        // Stands before the base SetUp, which is the step that creates the tables and rows on the
        // server.
        KURS_REQUIRE_SERVER();
        OgrenciKarti::SetUp();
        // Makes the staff account on the finished database. The module opened by the base SetUp
        // has by then written the settings, so the staff member works with the same document
        // names.
        personel = std::make_unique<kurs::data::testing::TestPersoneli>(scratch.params(), U("AYŞE"),
                                                                         QStringLiteral("KAYA"));
        // Replaces the module of the base fixture by one opened under the staff account, and the
        // defaults are loaded again because they belong to the module. The base TearDown frees
        // this module before personel is destroyed.
        modul = personel->modulAc();
        modul->Varsayilan();
    }
    std::unique_ptr<kurs::data::testing::TestPersoneli> personel;
};

// Rights of the payment and lesson buttons. They are apart from the list above so that a test can
// add the two lists and then remove exactly the one key it looks at.
const QStringList kIslemYetkileri = {"OGR_KAYIT_ODEMETAKSIT",      "OGR_KAYIT_ODEMETAKSITODE",
                                     "OGR_KAYIT_ODEMEEKLE",        "OGR_KAYIT_DERSKAYITEKLE",
                                     "OGR_KAYIT_DERSKAYITDUZENLE", "OGR_KAYIT_DERSKAYITSILME",
                                     "OGR_KAYIT_ODEMESILME"};

// The card with the accounting and enrolment forms replaced by a log of
// what would have opened.
class OgrenciKartiIslemleri : public OgrenciKarti {
  protected:
    // Replaces both form openers before the card exists, which also makes the accounting buttons
    // usable: without an opener the card disables them.
    void SetUp() override
    {
        OgrenciKarti::SetUp();
        kurs::data::appContext().KullaniciYetkileri = kTumYetkiler + kIslemYetkileri;
        // Adding and editing a movement open the same form, TK_OdemeF. The mark "+yeni", taken
        // from the flag YeniHareket at the moment of opening, tells the two apart in the log.
        TK_OgrenciF::MuhasebeFormuGoster = [this](const QString& ad) {
            acilan << ad + (kurs::data::YeniHareket ? QStringLiteral("+yeni") : QString());
        };
        TK_OgrenciF::DersFormuGoster = [this] { acilan << QStringLiteral("TK_GrupF"); };
    }
    // Both lambdas hold a pointer to this fixture, so they are removed before it dies. The
    // accounting opener goes back to null, the state in which another test expects the buttons
    // disabled; the lesson opener goes back to the saved routine, which shows a real form.
    void TearDown() override
    {
        TK_OgrenciF::MuhasebeFormuGoster = nullptr;
        TK_OgrenciF::DersFormuGoster = oncekiDersFormu;
        OgrenciKarti::TearDown();
    }
    // Student 1's movements: TUTARTURU, OZELKODU, ODEDI, TUTAR, by due date.
    void hareketler(const QList<std::tuple<const char*, const char*, const char*, double>>& satirlar)
    {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        // The counter is both the key and the day of the due date: the third row gets key 3 and is
        // due on 3 January 2026. It starts anew with each call, so a second call in one test would
        // repeat keys, and more than 31 rows would run past the month.
        int n = 0;
        for (const auto& [tur, kod, odedi, tutar] : satirlar) {
            platform::db::Statement q(tr);
            q.setSql(
                QStringLiteral("INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, OZELKODU, "
                               "ODEDI, TUTAR, TARIH, VADE, KAYDEDEN) VALUES (?, 1, 'KURSIYER', ?, ?, ?, ?, "
                               "?, ?, 'AHMET')"));
            ++n;
            // The values stand in the order of the question marks: key, kind, code, paid, amount,
            // date, due date. Owner 1, the card type 'KURSIYER' and the user are fixed in the
            // statement text.
            const QVariantList degerler = {
                n,     QString::fromUtf8(tur), QString::fromUtf8(kod), QString::fromUtf8(odedi),
                tutar, QDate(2026, 1, 1),      QDate(2026, 1, n)};
            for (int i = 0; i < degerler.size(); ++i)
                q.setParam(i, degerler[i]);
            q.execute();
        }
        tr.commit();
    }
    // The message texts in the order shown since the last presenter.clear(). Comparing the whole
    // list also proves that no further message came.
    QStringList mesajlar() const
    {
        QStringList l;
        for (const auto& c : presenter.shown(Kind::Message))
            l << c.text;
        return l;
    }

    QStringList acilan;
    // Saved at construction, before SetUp puts the logging routine in its place. One test sets it
    // back on purpose to see the real form open.
    const std::function<void()> oncekiDersFormu = TK_OgrenciF::DersFormuGoster;
};

} // namespace

// Checks one loaded card all over: its registration, captions, fields, look-up lists and document
// boxes. Student 1 is used because that row fills class, department, period and documents.
TEST_F(OgrenciKarti, OpensOnTheStudentAndShowsItsValues)
{
    ac(1);
    EXPECT_EQ(form->objectName(), QStringLiteral("K_OgrenciF"));
    // The card can be reached in two ways while it lives, by name in the registry and through the
    // global pointer K_OgrenciF. Both must give this same object.
    EXPECT_EQ(platform::ui::OpenFormRegistry::find(QStringLiteral("K_OgrenciF")), form.get());
    EXPECT_EQ(K_OgrenciF, form.get());
    EXPECT_EQ(form->VNFormHeader1->Title(), U("Öğrenci Kayıtları"));
    EXPECT_EQ(form->windowTitle(), kurs::data::ProgramBasligi());
    EXPECT_EQ(alan("ADI")->text(), U("AYŞE"));
    EXPECT_EQ(alan("SOYADI")->text(), U("YILMAZ"));
    // "9-A" stands before "10-B" as in the order of the rows; sorted as text, "10-B" would come
    // first.
    EXPECT_EQ(form->DBComboSINIFI->Items(), (QStringList{U("9-A"), U("10-B")}));
    EXPECT_EQ(form->DBComboSINIFI->currentText(), U("10-B"));
    EXPECT_EQ(form->DBComboBOLUMU->currentText(), U("Sayısal"));
    // The row stores the key '3'; the combo has to look the name up in the period rows. Class and
    // department above are stored as the names themselves.
    EXPECT_EQ(form->DBComboDONEMI->currentText(), U("2026 Güz"));
    EXPECT_EQ(form->LabelSINIFI->text(), U("Sınıfı"));
    EXPECT_EQ(form->Tanimlar[2]->text(), U("Ek Tanım - 3"));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
    // Only the documents the settings name have a box, captioned by that name.
    const QList<std::pair<int, const char*>> evraklar = {
        {0, "Nüfus Cüzdanı"}, {1, "Fotoğraf"}, {4, "Diploma"}};
    // Walks over all ten boxes, so the test also fails when a box appears for a slot without a
    // name. Index 2 is the slot filled with blanks, which must count as unnamed.
    for (int i = 0; i < 10; ++i) {
        const auto it =
            std::find_if(evraklar.begin(), evraklar.end(), [i](const auto& e) { return e.first == i; });
        // isHidden() tells whether the box itself was hidden. isVisible() would be false for all
        // of them here, because their page is not the current one.
        EXPECT_EQ(!form->EvrakKutulari[i]->isHidden(), it != evraklar.end()) << i;
        if (it != evraklar.end()) {
            EXPECT_EQ(form->EvrakKutulari[i]->text(), U(it->second));
        }
    }
    EXPECT_TRUE(form->EvrakKutulari[1]->isChecked()); // "X"
    EXPECT_FALSE(form->EvrakKutulari[0]->isChecked());
}

// The message belongs to the first activation. Later activations, as when the user returns from
// another window, must not repeat it.
TEST_F(OgrenciKarti, TheFirstActivationListsTheLateDocumentsOnce)
{
    ac(1);
    ASSERT_EQ(presenter.count(Kind::Message), 1);
    // "Fotoğraf" is missing from the list because student 1 has it marked 'X', and the blank third
    // slot adds no line. The remaining names follow the order of the slots.
    EXPECT_EQ(presenter.last().text, U("Geciken Evraklar : \r\nNüfus Cüzdanı\r\nDiploma\r\n"));
    // Taking the active window away and giving it back sends the card a second activation, and the
    // count has to stay at one.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.count(Kind::Message), 1);
}

// The flag is set before the card is made and no student is loaded; the card inserts a row by
// itself. TearDown clears the flag, without which the next test's card would also start on a new
// row.
TEST_F(OgrenciKarti, NewStudentModeOpensOnAnInsertedRowWithoutTheLateDocumentsBox)
{
    kurs::students::YeniOgrenciModu = true;
    form = std::make_unique<TK_OgrenciF>();
    goster();
    EXPECT_EQ(D_Genel->Ogrenci_Ds.state(), platform::db::DataSetState::Insert);
    EXPECT_EQ(presenter.count(Kind::Message), 0);
    // Closing asks even though nothing was typed; No drops the row.
    presenter.answerMessage(mrNo);
    // The question comes although no field was touched, because the inserted row alone counts as
    // unsaved. After No the table still has its three students.
    form->BtnKapat->click();
    EXPECT_EQ(presenter.last().text, kKaydetSorusu);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")).toInt(), 3);
}

// Nothing is built behind the card's prints, SMS, photo and file buttons, nor
// (without the accounting forms) behind its accounting buttons: none of them
// may be pressed to no effect.
TEST_F(OgrenciKarti, ButtonsWithNothingBehindThemAreDisabled)
{
    // Prints wait for the main form's print popup and report runner, the
    // capture for its form.
    const char* const yazdirma[] = {"ToolButtonYaz",    "ToolButtonOzelYazdir", "ToolButtonBELGE", "ToolButtonKAYIT",
                                     "ToolButtonMakbuz", "ToolButton19",         "BtnFotoCek"};
    // These buttons depend on two hooks of the card: whether an opener for accounting forms is set
    // at all, and whether the form behind the button is said to exist.
    const char* const muhasebe[] = {"BtnHareketEkle",  "BtnHareketDuzenle", "BtnTaksitlendir",
                                    "BtnTaksitOdeme",  "BtnTopluOdeme",     "BtnBakiyeGoster",
                                    "ToolButtonSenet", "BtnFaturaBilgileri"};
    // The round without an opener has to come first: the opener set in the second round stays set
    // until the end of the test. It is set before ac(), since the card opened next has to find it.
    for (const bool muhasebeVar : {false, true}) {
        SCOPED_TRACE(muhasebeVar ? "with the accounting forms" : "without the accounting forms");
        if (muhasebeVar)
            TK_OgrenciF::MuhasebeFormuGoster = [](const QString&) {};
        ac(1);
        for (const char* ad : yazdirma)
            EXPECT_FALSE(bul<QAbstractButton>(QLatin1String(ad))->isEnabled()) << ad;
        for (const char* ad : muhasebe)
            EXPECT_EQ(bul<QAbstractButton>(QLatin1String(ad))->isEnabled(), muhasebeVar) << ad;
        form.reset();
    }
    // Only the invoice form is not there yet: its button alone stays disabled.
    TK_OgrenciF::MuhasebeFormuVar = [](const QString& ad) { return ad != QStringLiteral("TK_FaturaF"); };
    // Here the opener is still set from the loop, and the second hook denies TK_FaturaF only.
    // Seven of the eight buttons stay enabled, which proves that the hook is asked for each form
    // by name.
    ac(1);
    for (const char* ad : muhasebe)
        EXPECT_EQ(bul<QAbstractButton>(QLatin1String(ad))->isEnabled(), QLatin1String(ad) != "BtnFaturaBilgileri")
            << ad;
    // The card goes before the hooks are cleared. The base TearDown does not know these two, so
    // the test has to set them back itself.
    form.reset();
    TK_OgrenciF::MuhasebeFormuVar = nullptr;
    TK_OgrenciF::MuhasebeFormuGoster = nullptr;
}

// Return in a field works like Tab, and the field with the focus is painted in the focus colours.
// The colour is looked up through the same functions the card's filter offers, not written out as
// numbers.
TEST_F(OgrenciKarti, EnterMovesTheFocusAndTheYellowFollows)
{
    ac(1);
    QLineEdit* adi = alan("ADI");
    QLineEdit* soyadi = alan("SOYADI");
    // Remembered before any focus change, to prove at the end that the field left gets its
    // ordinary colour back and not some fixed white.
    const QColor eski = soyadi->palette().color(QPalette::Base);
    adi->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(adi->palette().color(QPalette::Base), kurs::forms::odakArkaRengi());
    QTest::keyClick(adi, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), soyadi);
    EXPECT_EQ(soyadi->palette().color(QPalette::Base), kurs::forms::odakArkaRengi());
    EXPECT_EQ(soyadi->palette().color(QPalette::Text), kurs::forms::odakYaziRengi());
    EXPECT_EQ(adi->palette().color(QPalette::Base), eski);
}

// Tab leaves a memo instead of typing a tab into the address; Enter walks from
// the explanation past "Tam Ekran" to the next field, so a second Enter does
// not open the full screen.
TEST_F(OgrenciKarti, TabLeavesAMemoAndEnterWalksPastTheFullScreenButton)
{
    // Tab is checked on one memo and Return on another: in a plain text editor both keys would
    // normally be typed into the text.
    ac(1);
    auto* evAdresi = bul<QPlainTextEdit>(QStringLiteral("DBMemoEVADRESI"));
    evAdresi->setFocus();
    QTest::keyClick(evAdresi, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bul<QPlainTextEdit>(QStringLiteral("DBMemoMEMLEKET_ADRESI")));
    // The memo was empty, so an empty text proves that the Tab was not typed into it before the
    // focus moved.
    EXPECT_EQ(evAdresi->toPlainText(), QString());

    // Opening student 1 has already recorded the late documents message. The presenter is emptied
    // so that the count below speaks of the key presses alone.
    presenter.clear();
    form->DBMemoACIKLAMA->setFocus();
    QTest::keyClick(form->DBMemoACIKLAMA, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), form->BtnTamEkran);
    EXPECT_EQ(QApplication::focusWidget(), alan("VELI_ADI_SOYADI"));
    // The second Return is sent to whatever has the focus. If the first had stopped on the full
    // screen button, this one would open the dialog and the count of modals would be 1.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.count(Kind::Modal), 0);
    EXPECT_EQ(QApplication::focusWidget(), alan("VELI_EV_TEL"));
}

// The card's save with the birth date half typed stops at the date, which
// keeps its text; finished, it is saved. A double click on the year of a
// shown date and a date typed then replaces the whole date.
TEST_F(OgrenciKarti, ASaveStopsAtAHalfTypedBirthDateAndADoubleClickedDateIsTypedAnew)
{
    // Goes through three saves: refused with "1.2.", accepted with the year added, and accepted
    // again after the date was replaced by way of a double click. The navigator is clicked with
    // the mouse, so the click itself takes part in the test and not just the save behind it.
    ac(1);
    auto* tarih = bul<kurs::components::TDBDateEdit>(QStringLiteral("DBDateDOGUMTARIHI"));
    QLineEdit* soyadi = alan("SOYADI");
    soyadi->setFocus();
    soyadi->selectAll();
    // A second, valid change is made along with the half date, to show that a refused save stores
    // nothing of the row.
    QTest::keyClicks(soyadi, QStringLiteral("YILDIZ"));
    tarih->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(tarih, QStringLiteral("1.2."));
    presenter.clear();
    QTest::mouseClick(form->BiDiDBNavigator1->button(kurs::components::nbPost), Qt::LeftButton);
    QCoreApplication::processEvents();
    // After the refusal the row is still being edited, the old surname is still stored, and the
    // field keeps both its text and the focus so that typing can go on.
    EXPECT_TRUE(D_Genel->Ogrenci_Ds.isEditing());
    EXPECT_EQ(deger(QStringLiteral("SELECT SOYADI FROM OGRENCI WHERE BLOGRKODU=1")).toString(), U("YILMAZ"));
    EXPECT_EQ(tarih->text(), QStringLiteral("1.2."));
    EXPECT_TRUE(tarih->hasFocus());
    QStringList balonlar;
    for (const auto& b : presenter.shown(Kind::Balloon))
        balonlar << b.text;
    EXPECT_EQ(balonlar, QStringList{QStringLiteral("Tarih eksik: gg.aa.yyyy")});

    // Completes "1.2." to "1.2.2005", day first, which must be stored as 1 February 2005. That the
    // typing goes on at the end also proves the caret was not moved by the refusal.
    QTest::keyClicks(tarih, QStringLiteral("2005"));
    QTest::mouseClick(form->BiDiDBNavigator1->button(kurs::components::nbPost), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(D_Genel->Ogrenci_Ds.isEditing());
    EXPECT_EQ(deger(QStringLiteral("SELECT DOGUMTARIHI FROM OGRENCI WHERE BLOGRKODU=1")).toDate(),
              QDate(2005, 2, 1));

    // The date field is a composite widget; the mouse events have to go to the line editor inside
    // it, where the text is.
    QLineEdit* satir = tarih->findChild<QLineEdit*>();
    int x = 0;
    // Searches for the pixel column at which the caret would stand at position 7, which is inside
    // the year of a text such as "01.02.2005". Measuring it keeps the test independent of font and
    // margins, and the width ends the loop if the position does not exist.
    while (x < satir->width() && satir->cursorPositionAt(QPoint(x, satir->height() / 2)) < 7)
        ++x;
    QTest::mouseClick(satir, Qt::LeftButton, {}, QPoint(x + 2, satir->height() / 2));
    // Waits until the single click no longer counts towards a double click. Otherwise the presses
    // that follow could be taken together with it.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseDClick(satir, Qt::LeftButton, {}, QPoint(x + 2, satir->height() / 2));
    // The double click selects the year only, and this must hold before going on: the next lines
    // show that typing then replaces the whole date and not just the selected part.
    ASSERT_EQ(satir->selectedText(), QStringLiteral("2005"));
    // Eight digits without dots give 15.03.2006. Had only the selected year been replaced, the day
    // and month of the old date would still be in the result.
    QTest::keyClicks(tarih, QStringLiteral("15032006"));
    QTest::keyClick(tarih, Qt::Key_Tab);
    QTest::mouseClick(form->BiDiDBNavigator1->button(kurs::components::nbPost), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(deger(QStringLiteral("SELECT DOGUMTARIHI FROM OGRENCI WHERE BLOGRKODU=1")).toDate(),
              QDate(2006, 3, 15));
}

// Takes the same typed surname through the three answers. The row with Yes stands last, because it
// changes the stored name that the two rows before it expect to find.
TEST_F(OgrenciKarti, ClosingWithUnsavedChangesAsksAndTheAnswerDecides)
{
    const struct {
        int cevap;
        bool acikKalir;
        const char* kayitli;
    } durumlar[] = {
        {mrCancel, true, "YILMAZ"},
        {mrNo, false, "YILMAZ"},
        {mrYes, false, "YILDIZ"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        ac(1);
        QLineEdit* soyadi = alan("SOYADI");
        soyadi->setFocus();
        soyadi->selectAll();
        QTest::keyClicks(soyadi, QStringLiteral("YILDIZ"));
        // Drops the late documents message of the opening, so that the count of one below is the
        // closing question.
        presenter.clear();
        presenter.answerMessage(d.cevap);
        form->BtnKapat->click();
        ASSERT_EQ(presenter.count(Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, kKaydetSorusu);
        EXPECT_EQ(form->isVisible(), d.acikKalir);
        EXPECT_EQ(D_Genel->Ogrenci_Ds.isEditing(), d.acikKalir);
        // Cancel leaves the typed name in the field and the edit open. No brings the stored name
        // back, and Yes shows the name that has now been saved.
        EXPECT_EQ(soyadi->text(), d.acikKalir ? U("YILDIZ") : U(d.kayitli));
        EXPECT_EQ(deger(QStringLiteral("SELECT SOYADI FROM OGRENCI WHERE BLOGRKODU=1")).toString(),
                  U(d.kayitli));
        // After Cancel the edit is still open in the module, which outlives the card. It is given
        // up here so that closing this card and opening the next start from an unedited row.
        if (D_Genel->Ogrenci_Ds.isEditing())
            D_Genel->Ogrenci_Ds.cancel();
        form.reset();
    }
}

// The student row is untouched here; the question has to come from the interview dataset alone.
// The value is set on the dataset directly instead of being typed, and Yes comes last because it
// changes the stored note.
TEST_F(OgrenciKarti, ClosingWithAnUnsavedInterviewNoteAsks)
{
    const struct {
        int cevap;
        bool acikKalir;
        const char* kayitli;
    } durumlar[] = {
        {mrCancel, true, "Mehmet ile"},
        {mrYes, false, "Veli ile"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        ac(2);
        platform::db::DataSet& gorusme = D_Genel->OgrenciGorusme_Ds;
        // Student 2 has exactly one interview, the row with key 1, and the edit below needs a
        // current row to work on.
        ASSERT_EQ(gorusme.recordCount(), 1);
        gorusme.edit();
        gorusme.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Veli ile"));
        presenter.clear();
        presenter.answerMessage(d.cevap);
        form->BtnKapat->click();
        EXPECT_EQ(presenter.count(Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, kKaydetSorusu);
        EXPECT_EQ(form->isVisible(), d.acikKalir);
        EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM OGRENCIGORUSME WHERE BLGRKODU=1")).toString(),
                  U(d.kayitli));
        if (gorusme.isEditing())
            gorusme.cancel();
        form.reset();
    }
}

// The file description lives in another database and another module than the student, yet closing
// has to ask about it as well, and only once.
TEST_F(OgrenciKarti, ClosingWithAFileDescriptionBeingTypedAsks)
{
    // Editing descriptions needs a right that is not in the common list. It is added, and the file
    // module created, before the first card is opened, because the card binds its file page to the
    // module when it is made.
    kurs::data::appContext().KullaniciYetkileri << QStringLiteral("OGRN_DOSYA_DUZENLE");
    dosya = std::make_unique<DosyaModulu>();
    const struct {
        int cevap;
        bool acikKalir;
        const char* kayitli;
    } durumlar[] = {
        {mrCancel, true, "eski"},
        {mrNo, false, "eski"},
        {mrYes, false, "yeni"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        ac(2);
        QLineEdit* aciklama = alan("DosyaACIKLAMA");
        ASSERT_EQ(aciklama->text(), QStringLiteral("eski"));
        aciklama->setFocus();
        aciklama->selectAll();
        QTest::keyClicks(aciklama, QStringLiteral("yeni"));
        // Proves that the typing really opened an edit in the file module; without that, closing
        // without a question would look like the fault of the closing code.
        ASSERT_TRUE(dosya->modul.Dosya_Ds.isEditing());
        presenter.clear();
        presenter.answerMessage(d.cevap);
        form->BtnKapat->click();
        EXPECT_EQ(presenter.count(Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, kKaydetSorusu);
        EXPECT_EQ(form->isVisible(), d.acikKalir);
        EXPECT_EQ(dosya->aciklama(), QLatin1String(d.kayitli));
        // The file module is shared by all rounds, so an edit left open by Cancel would be carried
        // into the next card.
        if (dosya->modul.Dosya_Ds.isEditing())
            dosya->modul.Dosya_Ds.cancel();
        form.reset();
    }
}

// The counterpart of the three tests above: opening, showing and activating the card must not by
// itself leave a dataset in edit state. Student 2 is used because its opening shows no message.
TEST_F(OgrenciKarti, NothingChangedClosesWithoutAQuestion)
{
    ac(2);
    presenter.clear();
    form->BtnKapat->click();
    EXPECT_EQ(presenter.count(Kind::Message), 0);
    EXPECT_FALSE(form->isVisible());
}

// Runs once with all rights and then once for each right taken away, 18 rounds in all, and checks
// all pages and buttons in each round. This shows not just that a right hides its own part but
// also that it hides nothing else.
TEST_F(OgrenciKarti, RightsShowPagesAndButtons)
{
    // Page by page, the key that shows it; empty: always shown.
    const QList<std::pair<const char*, const char*>> sayfalar = {{"TabSheet1", ""},
                                                                 {"TabSheet2", "OGR_KAYIT_EVRAKGORME"},
                                                                 {"TabSheet7", "OGR_KAYIT_KIMLIKGORME"},
                                                                 {"TabSheet3", "OGR_KAYIT_DERSKAYITGORME"},
                                                                 {"TabSheet4", "OGR_KAYIT_FATURAGORME"},
                                                                 {"TabSheet5", "OGR_KAYIT_ODEMEGORME"},
                                                                 {"TabSheet6", ""},
                                                                 {"TabSheetOzelAlan", "OGRN_OZELALAN_GORME"},
                                                                 {"TabSheetDosya", "OGRN_DOSYA_GORME"}};
    const QList<std::pair<const char*, const char*>> dugmeler = {
        {"ToolButtonYaz", "OGR_KAYIT_SOZLESME"},
        {"ToolButtonSenet", "OGR_KAYIT_SENET"},
        {"ToolButtonOzelYazdir", "OGR_KAYIT_OGRENCIKARTI"},
        {"ToolButtonBELGE", "OGR_KAYIT_SERTIFIKA"},
        {"ToolButtonKAYIT", "OGR_KAYIT_KAYITFORMU"},
        {"ToolButtonSMS", "SMSTEK"},
        {"LabelEkTanimNotu", "OGR_KAYIT_EKTANIM"}};
    // The round -1 takes nothing away. Its empty name in alinan matches no key in the tables, so
    // everything is expected to be shown.
    for (int eksik = -1; eksik < int(kTumYetkiler.size()); ++eksik) {
        QStringList yetkiler = kTumYetkiler;
        const QString alinan = eksik >= 0 ? yetkiler.takeAt(eksik) : QString();
        SCOPED_TRACE(alinan.toStdString());
        kurs::data::appContext().KullaniciYetkileri = yetkiler;
        ac(2);
        for (int i = 0; i < sayfalar.size(); ++i) {
            // The position of a page is checked together with its name, because other code selects
            // pages by number, such as the start page 5.
            EXPECT_EQ(form->PageControl1->widget(i)->objectName(), QLatin1String(sayfalar[i].first));
            const QString yetki = QLatin1String(sayfalar[i].second);
            // Pages with an empty key are expected in every round. For the others the page is
            // shown unless it is their key that was taken.
            EXPECT_EQ(form->PageControl1->isTabVisible(i), yetki.isEmpty() || alinan != yetki)
                << sayfalar[i].first;
        }
        // isHidden() is asked instead of isVisible(), since a button on a page that is not current
        // is not visible even when nobody has hidden it.
        for (const auto& [ad, yetki] : dugmeler)
            EXPECT_EQ(!bul<QWidget>(QLatin1String(ad))->isHidden(), alinan != QLatin1String(yetki)) << ad;
        // The right for operations disables its group but does not hide it, unlike the buttons
        // checked above.
        EXPECT_EQ(form->GroupBoxIslemler->isEnabled(), alinan != QLatin1String("OGR_KAYIT_ISLEMLER"));
        EXPECT_EQ(!form->DosyaNavigator->button(kurs::components::nbDelete)->isHidden(),
                  alinan != QLatin1String("OGRN_DOSYA_SILME"));
        form.reset();
    }
}

// Page 5 is TabSheet5, which needs the right to see payments. With the right the card opens there;
// without it the same setting must lead to page 0 and not to a page the user may not see.
TEST_F(OgrenciKarti, AHiddenStartPageLeavesTheCardOnTheFirstPage)
{
    OgrenciKartSayfasi = 5;
    ac(2);
    EXPECT_EQ(form->PageControl1->currentIndex(), 5);
    // The first card is closed before the right is removed, so the second one reads the changed
    // rights when it is built.
    form.reset();
    kurs::data::appContext().KullaniciYetkileri.removeAll(QStringLiteral("OGR_KAYIT_ODEMEGORME"));
    ac(2);
    EXPECT_FALSE(form->PageControl1->isTabVisible(5));
    EXPECT_EQ(form->PageControl1->currentIndex(), 0);
}

// The card steps through a list that belongs to its caller. Each step has to bring the student's
// details along, here seen by the interview note.
TEST_F(OgrenciKarti, PreviousAndNextMoveThroughTheListWithTheDetails)
{
    // Declared before the dataset that gets it as parent. The dataset is then destroyed first and
    // leaves the parent's list of children; the other way round the parent would delete an object
    // on the stack.
    QObject listeFormu;
    platform::db::DataSet liste(D_Genel->Kurs_Tr);
    liste.setParent(&listeFormu);
    liste.setSql(QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU"));
    liste.open();
    // The list has to stand on the same student as the card, because previous and next start from
    // the position of the list.
    ASSERT_TRUE(liste.locate(QStringLiteral("BLOGRKODU"), 2));
    ac(2, &liste);
    const auto gorusme = [] {
        return D_Genel->OgrenciGorusme_Ds.fieldValue(QStringLiteral("ACIKLAMA")).toString();
    };
    EXPECT_EQ(gorusme(), U("Mehmet ile"));

    form->BtnSonrakiKayit->click();
    EXPECT_EQ(alan("ADI")->text(), U("ZEYNEP"));
    EXPECT_EQ(gorusme(), U("Zeynep ile"));
    // Two steps back lead from student 3 over 2 to 1, who has no interview. The empty dataset
    // shows that the details follow even when there is nothing to load.
    form->BtnOncekiKayit->click();
    form->BtnOncekiKayit->click();
    EXPECT_EQ(alan("ADI")->text(), U("AYŞE"));
    EXPECT_TRUE(D_Genel->OgrenciGorusme_Ds.isEmpty());

    // Refused while the row is being edited.
    D_Genel->Ogrenci_Ds.edit();
    // With the row in edit state the step is refused and the card stays on AYŞE. The list stands
    // on its first row, so "next" would otherwise have had somewhere to go.
    form->BtnSonrakiKayit->click();
    EXPECT_EQ(ogrenciAlani("ADI"), U("AYŞE"));
    D_Genel->Ogrenci_Ds.cancel();
}

// A card opened from the student search steps through the search's list in
// its order (by name here, not by key): "Sonraki Kayıt" shows the next
// student found, so marks are not typed over the first one's.
TEST_F(OgrenciKarti, NextRecordOfACardOpenedFromTheSearchShowsTheNextStudentFound)
{
    // BERK has the key 4 but comes second by name. That makes the two orders differ: by name 1, 4,
    // 2, 3 and by key 1, 2, 3, 4.
    calistir({"INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, EVRAKKONTROL) VALUES (4, 'BERK', 'SARI', '0')"});
    // Plays the user inside the search dialog: the handler runs when OgrenciAra opens it, and its
    // return value is taken as the result of the dialog.
    presenter.answerModal([](QDialog& d) {
        // Should some other dialog come up instead, it is cancelled, and the test then fails at
        // the ASSERT on the search result.
        auto* arama = dynamic_cast<kurs::students::TA_OgrenciAraF*>(&d);
        if (!arama)
            return platform::ui::mrCancel;
        arama->show();
        QApplication::setActiveWindow(arama);
        QCoreApplication::processEvents();
        arama->EditArama->clear();
        // The letter "e" occurs in the names of all four students, compared without regard to
        // case, so the list holds several rows to step through.
        QTest::keyClicks(arama->EditArama, QStringLiteral("e"));
        QTest::keyClick(arama->EditArama, Qt::Key_F2);
        QTest::keyClick(arama->EditArama, Qt::Key_Return);
        return platform::ui::mrOk;
    });
    int kod = 0;
    ASSERT_TRUE(OgrenciAra(nullptr, kod));
    ASSERT_EQ(kod, 1); // AYŞE, the first by name
    // The card gets the dataset of the search itself as its list, still positioned on the chosen
    // student and in the order of the search.
    ac(kod, &D_Genel->OgrenciAra_Ds);
    EXPECT_EQ(alan("ADI")->text(), U("AYŞE"));
    QTest::mouseClick(form->BtnSonrakiKayit, Qt::LeftButton);
    EXPECT_EQ(alan("ADI")->text(), U("BERK"));
    QTest::mouseClick(form->BtnSonrakiKayit, Qt::LeftButton);
    EXPECT_EQ(alan("ADI")->text(), U("MEHMET"));
    QTest::mouseClick(form->BtnOncekiKayit, Qt::LeftButton);
    EXPECT_EQ(alan("ADI")->text(), U("BERK"));
}

// The search dialog is replaced by a routine that counts its calls and always picks student 3, so
// the test can tell "not asked" from "asked and cancelled".
TEST_F(OgrenciKarti, F5FindsAnotherStudentUnlessTheRowIsBeingEdited)
{
    int aramalar = 0;
    TK_OgrenciF::AramaRutini = [&aramalar](QWidget*, int& kod) {
        ++aramalar;
        kod = 3;
        return true;
    };
    ac(1);
    presenter.clear();

    // An open edit has to stop F5 before the search is called. A message tells the user to finish
    // the record first.
    D_Genel->Ogrenci_Ds.edit();
    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(aramalar, 0);
    ASSERT_EQ(presenter.count(Kind::Message), 1);
    EXPECT_EQ(presenter.last().text, kurs::students::kKayitTamamlaMesaji);
    D_Genel->Ogrenci_Ds.cancel();

    QTest::keyClick(form.get(), Qt::Key_F5);
    EXPECT_EQ(aramalar, 1);
    EXPECT_EQ(ogrenciAlani("ADI"), U("ZEYNEP"));
    // The card was opened on student 1 by key. After the search it has all three students loaded
    // and stands on the one found.
    EXPECT_EQ(D_Genel->Ogrenci_Ds.recordCount(), 3); // the whole table
    EXPECT_EQ(D_Genel->OgrenciGorusme_Ds.fieldValue(QStringLiteral("ACIKLAMA")).toString(), U("Zeynep ile"));
}

// An interview being typed is settled before the search opens, while its student is still the
// current one. Cancel must therefore keep the search from being called at all.
TEST_F(OgrenciKarti, F5SettlesAnInterviewBeingTypedWhileItsStudentIsStillCurrent)
{
    int aramalar = 0;
    TK_OgrenciF::AramaRutini = [&aramalar](QWidget*, int& kod) {
        ++aramalar;
        kod = 3;
        return true;
    };
    ac(2);
    platform::db::DataSet& gorusme = D_Genel->OgrenciGorusme_Ds;
    gorusme.edit();
    gorusme.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Veli ile"));
    presenter.clear();
    presenter.answerMessage(mrCancel);
    // The slot is called directly instead of pressing F5, so the focus plays no part in this test.
    form->KayitBulClick();
    EXPECT_EQ(aramalar, 0) << "Vazgeç stays on the student";
    EXPECT_TRUE(gorusme.isEditing());

    // Same edit, second try. The presenter was not cleared in between, so the count of 2 covers
    // both questions.
    presenter.answerMessage(mrYes);
    form->KayitBulClick();
    EXPECT_EQ(aramalar, 1);
    EXPECT_EQ(presenter.count(Kind::Message), 2);
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM OGRENCIGORUSME WHERE BLGRKODU=1")).toString(),
              QStringLiteral("Veli ile"));
    // The card has already moved on to student 3 by now; the note must nevertheless be stored
    // under student 2, for whom it was typed.
    EXPECT_EQ(deger(QStringLiteral("SELECT BLOGRKODU FROM OGRENCIGORUSME WHERE BLGRKODU=1")).toInt(), 2);
}

// An interview belongs to the student it was written for: saving it when the
// card has already moved on (previous/next reopen the card, then ask) keeps
// it with that student, whether new or edited.
TEST_F(OgrenciKarti, AnInterviewSavedAfterTheCardMovedStaysWithItsStudent)
{
    // First edits an existing note of student 2 and steps forward, then adds a note for student 3
    // and steps back. The second half is the harder one: a new row has no stored student yet that
    // could protect it from getting the wrong key.
    QObject listeFormu;
    platform::db::DataSet liste(D_Genel->Kurs_Tr);
    liste.setParent(&listeFormu);
    liste.setSql(QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU"));
    liste.open();
    ASSERT_TRUE(liste.locate(QStringLiteral("BLOGRKODU"), 2));
    ac(2, &liste);
    platform::db::DataSet& gorusme = D_Genel->OgrenciGorusme_Ds;
    gorusme.edit();
    gorusme.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Mehmet ile, yeniden"));
    presenter.answerMessage(mrYes);
    form->BtnSonrakiKayit->click();
    EXPECT_EQ(deger(QStringLiteral("SELECT BLOGRKODU FROM OGRENCIGORUSME WHERE BLGRKODU=1")).toInt(), 2);
    EXPECT_EQ(deger(QStringLiteral("SELECT ACIKLAMA FROM OGRENCIGORUSME WHERE BLGRKODU=1")).toString(),
              QStringLiteral("Mehmet ile, yeniden"));

    // Proves that the first step was really made, as the row appended next has to belong to
    // student 3.
    ASSERT_EQ(ogrenciAlani("BLOGRKODU"), QStringLiteral("3"));
    gorusme.append();
    gorusme.setFieldValue(QStringLiteral("ACIKLAMA"), QStringLiteral("Zeynep ile, yeni"));
    presenter.answerMessage(mrYes);
    form->BtnOncekiKayit->click();
    // The new interview gets its key when it is saved, so it is looked up by its text.
    EXPECT_EQ(deger(U("SELECT BLOGRKODU FROM OGRENCIGORUSME WHERE ACIKLAMA='Zeynep ile, yeni'")).toInt(), 3);
}

// Key 99 does not exist, so the card opens without a student. F5 must say so instead of opening
// the search; the routine would report success if it were called.
TEST_F(OgrenciKarti, F5WithNoStudentSaysSo)
{
    int aramalar = 0;
    TK_OgrenciF::AramaRutini = [&aramalar](QWidget*, int&) { return ++aramalar > 0; };
    ac(99);
    presenter.clear();
    form->KayitBulClick();
    EXPECT_EQ(aramalar, 0);
    EXPECT_EQ(presenter.last().text, kurs::students::kOgrenciYokMesaji);
}

// Renaming a caption needs both the Ctrl key and the right, and the new text has to survive the
// card.
TEST_F(OgrenciKarti, CtrlClickRenamesACaptionWithTheRightAndItIsKept)
{
    ac(2);
    QLabel* tanim3 = form->Tanimlar[2];
    // The right is removed while the card is already open, so this also shows that it is checked
    // at the click and not just when the card is built.
    kurs::data::appContext().KullaniciYetkileri.removeAll(QStringLiteral("OGR_KAYIT_EKTANIM"));
    QTest::mouseClick(tanim3, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(presenter.count(Kind::Input), 0);

    kurs::data::appContext().KullaniciYetkileri = kTumYetkiler;
    QTest::mouseClick(tanim3, Qt::LeftButton);
    EXPECT_EQ(presenter.count(Kind::Input), 0);
    presenter.answerInput(U("Servis"));
    QTest::mouseClick(tanim3, Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(presenter.count(Kind::Input), 1);
    EXPECT_EQ(presenter.last().text, U("Yeni başlık değeri"));
    // The input box starts with the present caption, here the default text of the third field.
    EXPECT_EQ(presenter.last().inputText, U("Ek Tanım - 3"));
    EXPECT_EQ(tanim3->text(), U("Servis"));
    // An empty answer shows the hint of a classification label.
    presenter.answerInput(QString());
    QTest::mouseClick(form->LabelSINIFI, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(form->LabelSINIFI->text(), kurs::students::kBaslikIpucu);

    // The second card is a new object and reads the caption afresh. Finding "Servis" there proves
    // that it was stored and not merely set on the label.
    form->BtnKapat->click();
    form.reset();
    ac(2);
    EXPECT_EQ(form->Tanimlar[2]->text(), U("Servis"));
}

// Goes the whole way of a look-up list: the button opens the editor for one kind of row, a row is
// added there, and the combo on the card offers it without the card being opened again.
TEST_F(OgrenciKarti, TheClassButtonAddsALookUpRowThatTheComboThenOffers)
{
    ac(2);
    QString baslik;
    int uzunluk = 0;
    // The handler runs while the button's click is still going on. What it sees of the dialog is
    // copied into the two variables, because the dialog is not available to the checks after the
    // click.
    presenter.answerModal([&](QDialog& d) {
        auto& genel = static_cast<TK_GenelF&>(d);
        genel.show();
        baslik = genel.VNFormHeader1->Title();
        uzunluk = genel.DBEditKAYITADI->maxLength();
        // The kind is a global that is filled just while the editor is open: "S" for classes here,
        // and empty again after the click. The editor uses it to show two of the five rows and to
        // give the new row its kind.
        EXPECT_EQ(kurs::data::GenelKayitTuru, QStringLiteral("S"));
        EXPECT_EQ(D_Genel->GenelKayit_Ds.recordCount(), 2); // the classes only
        genel.BiDiDBNavigator1->BtnClick(kurs::components::nbInsert);
        genel.DBEditKAYITADI->setFocus();
        QTest::keyClicks(genel.DBEditKAYITADI, QStringLiteral("11-C"));
        genel.BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
        genel.ToolButtonKapat->click();
        return d.result();
    });
    form->BtnSinif->click();
    EXPECT_EQ(baslik, U("Sınıfı Kayıtları"));
    // A class name may have 15 letters; the period editor in the next test allows 50. The limit
    // thus depends on the kind of row being edited.
    EXPECT_EQ(uzunluk, 15);
    EXPECT_TRUE(kurs::data::GenelKayitTuru.isEmpty());
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITTURU FROM GENELKAYIT WHERE KAYITADI='11-C'")).toString(),
              QStringLiteral("S"));
    EXPECT_TRUE(form->DBComboSINIFI->Items().contains(QStringLiteral("11-C")));
}

// Renames the only period row and closes twice, first answering Cancel and then Yes. The answers
// are queued inside the handler, just before the click each is meant for.
TEST_F(OgrenciKarti, TheLookUpEditorChangesANameAndAsksBeforeDroppingAnEdit)
{
    presenter.answerModal([&](QDialog& d) {
        auto& genel = static_cast<TK_GenelF&>(d);
        genel.show();
        EXPECT_EQ(genel.VNFormHeader1->Title(), U("Dönem Kayıtları"));
        EXPECT_EQ(genel.DBEditKAYITADI->maxLength(), 50);
        genel.DBEditKAYITADI->setFocus();
        genel.DBEditKAYITADI->selectAll();
        // No insert was pressed, so the typing turns the current row, key 3, into an edit.
        QTest::keyClicks(genel.DBEditKAYITADI, U("2027 Bahar"));
        presenter.answerMessage(mrCancel);
        genel.ToolButtonKapat->click();
        EXPECT_TRUE(genel.isVisible()); // Cancel keeps it open
        presenter.answerMessage(mrYes);
        genel.ToolButtonKapat->click();
        EXPECT_FALSE(genel.isVisible());
        return d.result();
    });
    ac(1);
    form->BtnDonem->click();
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE BLGKKODU=3")).toString(),
              U("2027 Bahar"));
    // Student 1 stores the key of the period and not its name. The new name therefore shows on the
    // card although the student's row was not touched.
    EXPECT_EQ(form->DBComboDONEMI->currentText(), U("2027 Bahar"));
}

// A class named before today's limit of 15 letters (27 here, from older or
// imported data): the editor shows the name whole and saves a change of the
// note alone; on a class of today's length typing still stops at 15.
TEST_F(OgrenciKarti, TheLookUpEditorShowsAnOlderLongNameWholeAndSavesItsNoteAlone)
{
    // 27 letters, compared whole. If the limit of 15 were applied to the shown text, the field
    // would show a cut name, and saving the note could write it back.
    const QString uzun = U("Hazırlık Sabah Grubu 2019-A");
    calistir({"INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (6, 'S', 'Hazırlık Sabah Grubu 2019-A')"});
    ac(2);
    presenter.clear();
    presenter.answerModal([&](QDialog& d) {
        auto& genel = static_cast<TK_GenelF&>(d);
        genel.show();
        QCoreApplication::processEvents();
        platform::db::DataSet& ds = D_Genel->GenelKayit_Ds;
        // Moving to the long row has to lift the limit for it, and moving to row 1 further down
        // has to bring it back.
        EXPECT_TRUE(ds.locate(QStringLiteral("BLGKKODU"), 6));
        EXPECT_EQ(genel.DBEditKAYITADI->text(), uzun);
        genel.DBEditACIKLAMA->setFocus();
        QTest::keyClicks(genel.DBEditACIKLAMA, QStringLiteral("eski kayit"));
        genel.BiDiDBNavigator1->BtnClick(kurs::components::nbPost);
        EXPECT_FALSE(ds.isEditing());
        EXPECT_EQ(genel.DBEditKAYITADI->text(), uzun);

        EXPECT_TRUE(ds.locate(QStringLiteral("BLGKKODU"), 1));
        genel.DBEditKAYITADI->setFocus();
        genel.DBEditKAYITADI->selectAll();
        // Twenty letters are typed into a class of ordinary length and 15 remain. The edit is then
        // cancelled, so "9-A" must still be stored at the end.
        QTest::keyClicks(genel.DBEditKAYITADI, QString(20, u'x'));
        EXPECT_EQ(genel.DBEditKAYITADI->text(), QString(15, u'x'));
        genel.BiDiDBNavigator1->BtnClick(kurs::components::nbCancel);
        genel.ToolButtonKapat->click();
        return d.result();
    });
    form->BtnSinif->click();
    // No message means that the save raised no complaint about the length and that the closing
    // found nothing unsaved.
    EXPECT_EQ(presenter.count(Kind::Message), 0) << presenter.last().text.toStdString();
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI || '/' || ACIKLAMA FROM GENELKAYIT WHERE BLGKKODU=6")).toString(),
              uzun + QStringLiteral("/eski kayit"));
    EXPECT_EQ(deger(QStringLiteral("SELECT KAYITADI FROM GENELKAYIT WHERE BLGKKODU=1")).toString(),
              QStringLiteral("9-A"));
}

// The list is filled when the combo gets the focus, not when the card opens. Before that it holds
// the two items from the form's design.
TEST_F(OgrenciKarti, TheInterviewGroupListIsMadeOfTheGroupsInUse)
{
    ac(1);
    form->PageControl1->setCurrentWidget(form->TabSheet7);
    EXPECT_EQ(form->DBComboGRUP->count(), 2); // the design items until it is entered
    form->DBComboGRUP->setFocus();
    QCoreApplication::processEvents();
    QStringList ogeler;
    for (int i = 0; i < form->DBComboGRUP->count(); ++i)
        ogeler << form->DBComboGRUP->itemText(i);
    // An empty item stands first, so that a group can be left out. Student 1 has no interview, so
    // the list does not depend on the rows of the student shown.
    EXPECT_EQ(ogeler, (QStringList{QString(), U("Ön Görüşme"), U("Hatırlatmalar")}));
}

// Checks the refusal first and then the edit, on the same open card: the right is read when the
// button is pressed.
TEST_F(OgrenciKarti, FullScreenExplanationNeedsTheEditRightAndWritesBack)
{
    ac(2);
    kurs::data::appContext().KullaniciYetkileri.removeAll(QStringLiteral("OGR_KAYITDUZENLE"));
    presenter.clear();
    form->BtnTamEkran->click();
    EXPECT_EQ(presenter.count(Kind::Modal), 0);
    EXPECT_EQ(presenter.count(Kind::Message), 1);

    kurs::data::appContext().KullaniciYetkileri = kTumYetkiler;
    presenter.answerModal([](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), U("Açıklama"));
        auto* buyuk = d.findChild<QPlainTextEdit*>(QStringLiteral("MemoTamEkran"));
        buyuk->setPlainText(QStringLiteral("Uzun not"));
        // The dialog ends with mrCancel and the text is still taken over. The button copies the
        // text back whatever the result is, so Cancel does not discard it.
        return int(mrCancel);
    });
    form->BtnTamEkran->click();
    EXPECT_EQ(ogrenciAlani("ACIKLAMA"), QStringLiteral("Uzun not"));
    // The text has gone into the row but is not saved; the user still has to post it or is asked
    // on closing.
    EXPECT_TRUE(D_Genel->Ogrenci_Ds.isEditing());
    D_Genel->Ogrenci_Ds.cancel();
}

// Saves a picture of each page and of the look-up editor to be looked at. Nothing is compared; the
// test fails only when a picture cannot be written.
TEST_F(OgrenciKarti, PicturesOfThePages)
{
    ac(1);
    const QString klasor = QStringLiteral(KURS_STUDENTS_PICTURE_DIR);
    QDir().mkpath(klasor);
    for (int i = 0; i < form->PageControl1->count(); ++i) {
        form->PageControl1->setCurrentIndex(i);
        QCoreApplication::processEvents();
        EXPECT_TRUE(form->grab().save(QDir(klasor).filePath(QStringLiteral("K_OgrenciF_%1.png").arg(i))));
    }
    // The editor is grabbed inside its modal handler, since it exists only while the button's
    // click is running. It has to be shown and the events run first, otherwise its layout would
    // not be done.
    presenter.answerModal([&klasor](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(klasor).filePath(QStringLiteral("K_GenelF.png"))));
        return int(mrCancel);
    });
    form->BtnBolum->click();
}

// ------------------------------------------------------------------ money pages

TEST_F(OgrenciKartiIslemleri, TheBalanceFiguresComeFromTheStudentsMovementsAndInvoices)
{
    // Six movements: two instalments and a fee on the debit side, a down payment and an instalment
    // on the credit side, and one of a kind that belongs to neither and must not show in any sum.
    hareketler({{"1", "Taksit", "1", 300},
                {"1", "Taksit", "0", 300},
                {"1", "Harç", "0", 100},
                {"0", "Peşinat", "0", 200},
                {"0", "Taksit", "0", 250},
                {"2", "Taksit", "0", 999}}); // neither debit nor credit
    // An account's open instalment under the same key number belongs to no student.
    calistir(
        {"INSERT INTO ODEME (BLODEMEKODU, BLCARIKODU, KARTTIPI, TUTARTURU, OZELKODU, ODEDI, TUTAR, VADE, "
         "KAYDEDEN) VALUES (50, 1, 'CARI', '1', 'Taksit', '0', 5000, '2025-12-01', 'AHMET')",
         "INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (1, 1, 100)",
         "INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (2, 1, 50)",
         "INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (3, 2, 70)"});
    ac(1);
    // Puts the card on the down payment of 200. The calculation walks over the movements and has
    // to come back to this row.
    D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 4);
    // Reached by name, as the invoice rules and the prints call it.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "BakiyeHesapla"));
    const kurs::data::BakiyeRakamlari& b = BakiyeOzeti;
    // Instalments: 300 + 300 = 600 debit, paid or not, against 250 credit, which leaves 350. All
    // movements: 600 + 100 = 700 debit against 200 + 250 = 450 credit, which leaves 250. The
    // amount of 999 and the 5000 of the other account appear in neither.
    EXPECT_DOUBLE_EQ(b.taksitBorc, 600);
    EXPECT_DOUBLE_EQ(b.taksitAlacak, 250);
    EXPECT_DOUBLE_EQ(b.taksitBakiye, 350);
    EXPECT_EQ(b.taksitBakiyeTuru, U("BORÇ"));
    EXPECT_DOUBLE_EQ(b.genelBorc, 700);
    EXPECT_DOUBLE_EQ(b.genelAlacak, 450);
    EXPECT_DOUBLE_EQ(b.genelBakiye, 250);
    EXPECT_EQ(b.genelBakiyeTuru, U("BORÇ"));
    // What may be invoiced equals the whole debit of 700. Invoiced so far are 100 + 50 = 150; the
    // invoice of 70 belongs to student 2.
    EXPECT_DOUBLE_EQ(b.faturaYaTabiBorc, 700);
    EXPECT_DOUBLE_EQ(b.faturaEdilenBorc, 150);
    // The print values row, with the amount and date of the movement the
    // card stood on, which it still stands on.
    platform::db::MemoryTable& rx = D_Genel->Rx_T;
    // The table for the prints holds one row that carries the same figures. Its payment amount of
    // 200 is that of the movement the card stood on.
    EXPECT_EQ(rx.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rx.fieldValue(QStringLiteral("TAKSITBAKIYE")).toDouble(), 350);
    EXPECT_EQ(rx.fieldValue(QStringLiteral("GENELBTR")).toString(), U("BORÇ"));
    EXPECT_DOUBLE_EQ(rx.fieldValue(QStringLiteral("ODEMETUTARI")).toDouble(), 200);
    EXPECT_EQ(D_Genel->Odeme_Ds.fieldValue(QStringLiteral("BLODEMEKODU")).toInt(), 4);

    // The open instalments: the unpaid debit one only; the down payment.
    ASSERT_TRUE(QMetaObject::invokeMethod(form.get(), "KalanTaksitler"));
    const QString para = kurs::data::ParaBicimi();
    // Of the six movements one is left: number 1 is paid, 3 and 4 are no instalments, 5 is credit
    // and 6 has neither side. Number 2 is due on 2 January, and the expected text starts with a
    // blank.
    EXPECT_EQ(rx.fieldValue(QStringLiteral("TAKSITLER")).toString(),
              QStringLiteral(" (02.01.2026-") + platform::text::formatFloat(para, 300) + QLatin1Char(')'));
    EXPECT_EQ(rx.fieldValue(QStringLiteral("PESINAT")).toString(), platform::text::formatFloat(para, 200));
}

// First a student without movements and invoices, for whom the button opens nothing. Then one
// invoice is added, and although there is still no movement the window has to open.
TEST_F(OgrenciKartiIslemleri, BalanceWindowOpensOnInvoicesAloneAndNotOnNothing)
{
    ac(2);
    form->BtnBakiyeGoster->click();
    EXPECT_TRUE(acilan.isEmpty());
    calistir({"INSERT INTO FATURA (BLFATURAKODU, BLKRKODU, TOPLAMTUTAR) VALUES (3, 2, 70)"});
    // The card is opened again because the invoice was inserted over another connection after the
    // first card had loaded its rows.
    ac(2);
    form->BtnBakiyeGoster->click();
    EXPECT_EQ(acilan, QStringList{QStringLiteral("TK_BakiyeGosterF")});
    EXPECT_DOUBLE_EQ(BakiyeOzeti.faturaEdilenBorc, 70);
    EXPECT_DOUBLE_EQ(BakiyeOzeti.genelBorc, 0);
    // Nothing on either side gives a balance of zero, which has a word of its own next to the one
    // for debit.
    EXPECT_EQ(BakiyeOzeti.genelBakiyeTuru, U("SIFIR"));
}

// Reads the painted colours from a picture of the grid. The seven movements cover debit and
// credit, paid and unpaid, and the different codes.
TEST_F(OgrenciKartiIslemleri, TheMovementGridPaintsEachRowByItsKind)
{
    hareketler({{"1", "Taksit", "1", 1},
                {"1", "Taksit", "0", 1},
                {"1", "Harç", "1", 1},
                {"1", "Kitap", "0", 1},
                {"0", "Taksit", "0", 1},
                {"0", "Harç", "0", 1},
                {"0", "Peşinat", "0", 1}});
    // The expected colours stand in the order of the rows above. A paid debit instalment and a
    // credit instalment share one colour.
    const QRgb renkler[] = {0xE0FBC8, 0x70DA10, 0x9792F5, 0xF480C0, 0xE0FBC8, 0xE3E2FC, 0xFAC7E2};
    // The payments page has to be the current one, or the grid would not be laid out and painted.
    OgrenciKartSayfasi = 5;
    ac(1);
    kurs::components::TVNRXDBGrid* grid = form->OdemeGrid;
    // Wide and high enough that all seven rows and the last column lie inside the viewport that is
    // grabbed.
    grid->resize(1200, 400);
    QCoreApplication::processEvents();
    const QImage resim = grid->viewport()->grab().toImage();
    // The last column has no text in these rows, so the pixel in the middle of a cell is the
    // background and not part of a letter.
    const int aciklama = grid->model()->columnCount() - 1; // empty in every row
    for (int satir = 1; satir < 7; ++satir) {              // the current row's cell is highlighted
        const QRect hucre = grid->visualRect(grid->model()->index(satir, aciklama));
        // The mask removes the alpha byte, which the expected values leave at zero.
        EXPECT_EQ(resim.pixel(hucre.center()) & 0xFFFFFF, renkler[satir]) << satir;
    }
}

// The action works on the current movement. On the unpaid one it must do nothing and leave no edit
// open; on the paid one it sets ODEDI back to '0' and saves at once.
TEST_F(OgrenciKartiIslemleri, TaksidiOdenmediYapReopensOnlyAPaidInstalment)
{
    hareketler({{"1", "Taksit", "1", 300}, {"1", "Taksit", "0", 300}});
    ac(1);
    platform::db::DataSet& odeme = D_Genel->Odeme_Ds;
    const auto odedi = [this](int kod) {
        return deger(QStringLiteral("SELECT ODEDI FROM ODEME WHERE BLODEMEKODU=%1").arg(kod)).toString();
    };
    odeme.locate(QStringLiteral("BLODEMEKODU"), 2);
    form->TaksidiOdenmediYap->trigger();
    EXPECT_FALSE(odeme.isEditing());
    EXPECT_EQ(odedi(2), QStringLiteral("0"));
    odeme.locate(QStringLiteral("BLODEMEKODU"), 1);
    form->TaksidiOdenmediYap->trigger();
    EXPECT_FALSE(odeme.isEditing());
    EXPECT_EQ(odedi(1), QStringLiteral("0"));
    // The action has to hang on the grid itself, which is where the user reaches it.
    EXPECT_TRUE(form->OdemeGrid->actions().contains(form->TaksidiOdenmediYap));
}

// Amounts stored under an earlier, finer money setting stay as they are.
TEST_F(OgrenciKartiIslemleri, TaksidiOdenmediYapKeepsTheStoredAmount)
{
    // Money is set to no decimals before the card is opened, while the stored amount has two.
    // Saving the paid mark must not round 333.33 to 333 on the way.
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    ayar.edit();
    ayar.setFieldValue(QStringLiteral("HASSASIYET"), 0);
    ayar.post();
    hareketler({{"1", "Taksit", "1", 333.33}});
    ac(1);
    form->TaksidiOdenmediYap->trigger();
    EXPECT_EQ(deger(QStringLiteral("SELECT ODEDI FROM ODEME WHERE BLODEMEKODU=1")).toString(),
              QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(deger(QStringLiteral("SELECT TUTAR FROM ODEME WHERE BLODEMEKODU=1")).toDouble(), 333.33);
}

// Three tries at the same button: refused while the student row is being edited, kept after No,
// and deleted after Yes. The two movements differ in kind, so it can be seen that the right one
// went.
TEST_F(OgrenciKartiIslemleri, HareketSilDeletesTheCurrentMovementAfterTheQuestion)
{
    hareketler({{"1", "Taksit", "0", 300}, {"1", "Harç", "0", 100}});
    ac(1);
    const auto sayi = [this] { return deger(QStringLiteral("SELECT COUNT(*) FROM ODEME")).toInt(); };
    const auto sil = [this] { platform::ui::runGuarded([this] { form->BtnHareketSil->click(); }); };
    D_Genel->Ogrenci_Ds.edit();
    presenter.clear();
    sil();
    D_Genel->Ogrenci_Ds.cancel(); // reloads the movements
    EXPECT_EQ(mesajlar(), QStringList{kurs::students::kKayitTamamlaMesaji});
    // Cancelling the student row has loaded the movements again and with that lost the position,
    // so the row to delete is looked up anew.
    D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), 2);
    presenter.clear();
    presenter.answerMessage(mrNo);
    sil();
    EXPECT_EQ(presenter.count(Kind::Message), 1);
    EXPECT_EQ(sayi(), 2);
    presenter.answerMessage(mrYes);
    sil();
    EXPECT_EQ(sayi(), 1);
    // The count alone would not show which movement was deleted; this asks for the one that was
    // current.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM ODEME WHERE BLODEMEKODU=2")).toInt(), 0);
}

// Each row of the table below names one movement, by the key it got from its place in the list,
// and what pressing the button has to bring. Two equal paid instalments are there so that No and
// Yes each have their own.
TEST_F(OgrenciKartiIslemleri, InstalmentPaymentNamesWhyItRefusesAndAsksOnAPaidOne)
{
    hareketler({{"1", "Harç", "0", 100},
                {"0", "Taksit", "0", 100},
                {"1", "Taksit", "1", 100},
                {"1", "Taksit", "1", 100},
                {"1", "Taksit", "0", 100}});
    // An answer of 0 stands for cases without a question, so none is queued for them. A missing
    // text means that no message at all may appear, as for the open debit instalment in the last
    // row.
    const struct {
        int kod;
        int cevap;
        const char* mesaj;
        bool acilir;
    } durumlar[] = {
        {1, 0, " Ödemesi yapılmak istenen hareket Taksit hareketi değildir.", false},
        {2, 0, "Alacak Tutarı üzerinden ödeme gerçekleşmez.", false},
        {3, mrNo, "Bu borç ödendi olarak görünüyor\r\nDevam etmek istiyor musunuz", false},
        {4, mrYes, "Bu borç ödendi olarak görünüyor\r\nDevam etmek istiyor musunuz", true},
        {5, 0, nullptr, true},
    };
    ac(1);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.kod);
        presenter.clear();
        acilan.clear();
        D_Genel->Odeme_Ds.locate(QStringLiteral("BLODEMEKODU"), d.kod);
        if (d.cevap)
            presenter.answerMessage(d.cevap);
        form->BtnTaksitOdeme->click();
        EXPECT_EQ(mesajlar(), d.mesaj ? QStringList{U(d.mesaj)} : QStringList());
        EXPECT_EQ(acilan, d.acilir ? QStringList{QStringLiteral("TK_TaksitOdemeF")} : QStringList());
    }
}

// Bulk payment takes the open debit instalments together. The test looks at three situations: some
// are open, all are paid, and there are none at all, the last two with questions of different
// wording.
TEST_F(OgrenciKartiIslemleri, BulkPaymentHandsTheOpenDebitInstalmentsOrAsks)
{
    // Clears log and messages, queues an answer when one is given, and presses the button. With 0
    // nothing is queued, because no question is expected.
    const auto ode = [this](int cevap) {
        acilan.clear();
        presenter.clear();
        if (cevap)
            presenter.answerMessage(cevap);
        form->BtnTopluOdeme->click();
    };
    const int ondalik = kurs::data::ParaOndalik();
    // The number of decimals is shared by the whole process. It is set to two so that the 0.25 is
    // not lost in the sum, and the guard puts the old value back even when an ASSERT ends the test
    // early.
    kurs::data::OndalikBicimAyarla(2);
    const auto geriKoy = qScopeGuard([ondalik] { kurs::data::OndalikBicimAyarla(ondalik); });
    // Unpaid debit instalments 300 and 150.25; the credit instalment and the fee count nowhere.
    hareketler({{"1", "Taksit", "0", 300},
                {"1", "Taksit", "0", 150.25},
                {"0", "Taksit", "0", 250},
                {"1", "Harç", "0", 80},
                {"1", "Taksit", "1", 40}});
    ac(1);
    ode(0);
    EXPECT_TRUE(mesajlar().isEmpty());
    EXPECT_EQ(acilan, QStringList{QStringLiteral("TK_TopluOdemeF")});
    // 300 + 150.25. Left out are the credit instalment of 250, the fee of 80 and the paid
    // instalment of 40.
    EXPECT_DOUBLE_EQ(KalanTaksitToplami, 450.25);

    // All paid: asked; "Hayır" opens nothing, "Evet" opens with nothing to pay.
    calistir({"UPDATE ODEME SET ODEDI='1' WHERE TUTARTURU='1'"});
    // The rows were changed over another connection, so the card is opened again to load them.
    ac(1);
    ode(mrNo);
    EXPECT_EQ(mesajlar(),
              QStringList{U("Ödenmesi gereken bir taksit hareketi bulunamadı\r\rDevam etmek istiyor "
                            "musunuz")});
    EXPECT_TRUE(acilan.isEmpty());
    ode(mrYes);
    EXPECT_EQ(acilan, QStringList{QStringLiteral("TK_TopluOdemeF")});
    // After Yes the form opens with a total of 0, which also shows that the 450.25 of the first
    // call does not stay behind.
    EXPECT_DOUBLE_EQ(KalanTaksitToplami, 0);

    // With no instalment left, paid or not, the question is another one than the one for "nothing
    // left to pay".
    calistir({"DELETE FROM ODEME WHERE OZELKODU='Taksit'"});
    ac(1);
    ode(mrNo);
    EXPECT_EQ(mesajlar(),
              QStringList{U("Kayıtlı herhangi bir taksit haraketi bulunamadı\r\rDevam etmek istiyor "
                            "musunuz")});
    EXPECT_TRUE(acilan.isEmpty());
}

// Each button goes through up to three presses: refused during an edit, then opening its form,
// then refused without its right. A single card serves for all of them.
TEST_F(OgrenciKartiIslemleri, AccountingButtonsCheckTheirRightsAndTheUnsavedRow)
{
    hareketler({{"1", "Taksit", "0", 300}});
    ac(1);
    const struct {
        // A pointer to the member, so that the table can name the buttons before asking a
        // particular card for them. Buttons without a right in the table skip the third press.
        kurs::components::TVnWinButton* TK_OgrenciF::*dugme;
        const char* yetki;
        const char* ifade;
        const char* form;
    } durumlar[] = {
        {&TK_OgrenciF::BtnHareketEkle, nullptr, nullptr, "TK_OdemeF+yeni"},
        {&TK_OgrenciF::BtnHareketDuzenle, nullptr, nullptr, "TK_OdemeF"},
        {&TK_OgrenciF::BtnTaksitlendir, "OGR_KAYIT_ODEMETAKSIT", " Taksitlendirme Yetkiniz Yok !",
         "TK_TaksitF"},
        {&TK_OgrenciF::BtnTaksitOdeme, "OGR_KAYIT_ODEMETAKSITODE", " Taksit Ödeme Yetkiniz Yok !",
         "TK_TaksitOdemeF"},
        {&TK_OgrenciF::BtnTopluOdeme, "OGR_KAYIT_ODEMEEKLE", " Kayıt Ekleme Yetkiniz Yok !",
         "TK_TopluOdemeF"},
        {&TK_OgrenciF::ToolButtonSenet, nullptr, nullptr, "TK_SeriSenetF"},
        {&TK_OgrenciF::BtnFaturaBilgileri, "OGR_KAYIT_FATURAGORME", " Fatura Görmeye Yetkiniz Yok!",
         "TK_FaturaF"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.form);
        kurs::components::TVnWinButton* dugme = form.get()->*d.dugme;
        kurs::data::appContext().KullaniciYetkileri = kTumYetkiler + kIslemYetkileri;
        // Refused while the student row is being edited.
        presenter.clear();
        acilan.clear();
        // The student row is put into edit state and the edit is given up right after the click,
        // so the next press finds a saved row.
        D_Genel->Ogrenci_Ds.edit();
        dugme->click();
        D_Genel->Ogrenci_Ds.cancel();
        EXPECT_TRUE(acilan.isEmpty());
        EXPECT_EQ(presenter.count(Kind::Message), 1);
        // With the row saved, it opens.
        presenter.clear();
        dugme->click();
        EXPECT_EQ(acilan, QStringList{QLatin1String(d.form)});
        EXPECT_EQ(presenter.count(Kind::Message), 0);
        if (!d.yetki)
            continue;
        // The right is taken from the open card, hence it has to be checked at each press. The
        // message starts with a fixed beginning that is followed by the text of the button.
        kurs::data::appContext().KullaniciYetkileri.removeAll(QLatin1String(d.yetki));
        acilan.clear();
        dugme->click();
        EXPECT_TRUE(acilan.isEmpty());
        EXPECT_EQ(mesajlar(), QStringList{U("Kullanıcı :  ") + U(d.ifade)});
    }
    // Neither the instalment nor the invoice button may leave this flag set; otherwise the next
    // form opened would start in the wrong mode.
    EXPECT_FALSE(kurs::data::FaturaTaksitModu);
}

// ------------------------------------------------------------------ lessons page

TEST_F(OgrenciKartiIslemleri, ExamPanelsAndColumnsFollowTheSettingsWeights)
{
    // The weights of the two mid-terms and the final decide which marks can be entered. A weight
    // of 0 hides the panel and the column of that exam, and the make-up exam follows the final:
    // with 50/50/0 both of them are gone.
    const struct {
        int vize, vize2, final_;
        std::array<bool, 4> gorunur; // mid-term 1, mid-term 2, final, make-up
    } durumlar[] = {
        {40, 20, 40, {true, true, true, true}},  {40, 0, 60, {true, false, true, true}},
        {50, 50, 0, {true, true, false, false}}, {0, 0, 100, {false, false, true, true}},
        {0, 0, 0, {false, false, false, false}},
    };
    const char* kolonlar[] = {"ARASINAV", "ARASINAV_2", "FINAL", "BUTUNLEME"};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.vize << '/' << d.vize2 << '/' << d.final_);
        platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
        ayar.edit();
        ayar.setFieldValue(QStringLiteral("VIZEORAN"), d.vize);
        ayar.setFieldValue(QStringLiteral("VIZEORAN_2"), d.vize2);
        ayar.setFieldValue(QStringLiteral("FINALORAN"), d.final_);
        // The settings are posted before the card is opened, because panels and columns are
        // arranged for the weights found at that time.
        ayar.post();
        ac(1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(!form->SinavPanelleri[i]->isHidden(), d.gorunur[i]) << i;
            // The grid has to agree with the panels, so that no mark is shown that cannot be
            // entered and the other way round.
            const auto* sutun = form->DersGrid->Columns().ColumnByField(QLatin1String(kolonlar[i]));
            ASSERT_NE(sutun, nullptr);
            EXPECT_EQ(sutun->Visible(), d.gorunur[i]) << kolonlar[i];
        }
        form.reset();
    }
}

// A mark, an interview note or a file description being typed belongs to the
// student the card stands on: "Sonraki Kayıt" asks about it before it moves.
// "Evet" saves it there and moves, "Hayır" drops it and moves, "Vazgeç" and a
// save that fails (its error shown) stay on the student with the row as typed.
TEST_F(OgrenciKartiIslemleri, NextRecordSettlesADetailBeingTypedBeforeItMoves)
{
    // The file description can only be edited with this right, and the file module must exist
    // before the card does.
    kurs::data::appContext().KullaniciYetkileri << QStringLiteral("OGRN_DOSYA_DUZENLE");
    dosya = std::make_unique<DosyaModulu>();
    calistir({"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 2, 'FİZİK')"});
    QObject listeFormu;
    platform::db::DataSet liste(D_Genel->Kurs_Tr);
    liste.setParent(&listeFormu);
    liste.setSql(QStringLiteral("SELECT * FROM OGRENCI ORDER BY BLOGRKODU"));
    liste.open();
    // Collects errors that reach the application's handler. A save that fails during the click is
    // reported there and does not come back to the test as an exception.
    QStringList hatalar;
    platform::ui::GuardedApplication::setErrorHandler(
        [&hatalar](const std::exception& e) { hatalar << QString::fromUtf8(e.what()); });
    // The handler refers to the local list above, so it has to be removed before that list goes
    // out of scope.
    const auto hataIzleyici = qScopeGuard([] { platform::ui::GuardedApplication::setErrorHandler({}); });

    // The three kinds of detail, each with its dataset, the field to change, and a way to read
    // what is stored. Together with the four answers below this makes twelve rounds.
    const struct {
        const char* ad;
        std::function<platform::db::DataSet&()> kume;
        const char* alan;
        QVariant yeni;
        std::function<QString()> kayitli; // the stored value and, for the main tables, its student
        const char* eski;
        const char* kaydedilen;
    } detaylar[] = {
        {"mark", []() -> platform::db::DataSet& { return D_Genel->OgrenciDers_Ds; }, "FINAL", 70,
         [this] {
             // Reads the value and its student as one text: "0/2" before and "70/2" after saving.
             // An empty mark reads as 0, and the part after the slash would betray a mark stored
             // under the next student.
             return deger(
                        QStringLiteral(
                            "SELECT CAST(COALESCE(FINAL, 0) AS INTEGER) || '/' || CAST(BLOGRKODU AS INTEGER) "
                            "FROM OGRENCIDERS WHERE BLOGRDERSKODU=1"))
                 .toString();
         },
         "0/2", "70/2"},
        {"interview", []() -> platform::db::DataSet& { return D_Genel->OgrenciGorusme_Ds; }, "ACIKLAMA",
         QStringLiteral("Veli ile"),
         [this] {
             return deger(QStringLiteral("SELECT ACIKLAMA || '/' || CAST(BLOGRKODU AS INTEGER) FROM "
                                         "OGRENCIGORUSME WHERE BLGRKODU=1"))
                 .toString();
         },
         "Mehmet ile/2", "Veli ile/2"},
        {"file", [this]() -> platform::db::DataSet& { return dosya->modul.Dosya_Ds; }, "ACIKLAMA",
         QStringLiteral("yeni"), [this] { return dosya->aciklama(); }, "eski", "yeni"},
    };
    // What must become of the detail: saved and moved on, dropped and moved on, or still open on
    // the same student. A failed save ends like Cancel.
    enum class Sonuc { Kaydedildi, Birakildi, Kaldi };
    const struct {
        int cevap;
        bool kayitHatali;
        Sonuc sonuc;
    } durumlar[] = {
        {mrYes, false, Sonuc::Kaydedildi},
        {mrNo, false, Sonuc::Birakildi},
        {mrCancel, false, Sonuc::Kaldi},
        {mrYes, true, Sonuc::Kaldi},
    };
    for (const auto& detay : detaylar) {
        for (const auto& d : durumlar) {
            SCOPED_TRACE(std::string(detay.ad) + " " + std::to_string(d.cevap) +
                         (d.kayitHatali ? " failing" : ""));
            // Rounds that answered Yes have changed the stored values, so all of them start again
            // from the same ones, before the card is opened.
            calistir(
                {"UPDATE OGRENCIDERS SET FINAL=NULL", "UPDATE OGRENCIGORUSME SET ACIKLAMA='Mehmet ile'"});
            dosya->aciklamaYaz(QStringLiteral("eski"));
            // Earlier rounds may have moved the list to student 3, and the step has to start from
            // 2.
            ASSERT_TRUE(liste.locate(QStringLiteral("BLOGRKODU"), 2));
            ac(2, &liste);
            platform::db::DataSet& kume = detay.kume();
            ASSERT_EQ(kume.recordCount(), 1);
            ASSERT_EQ(detay.kayitli(), QString::fromUtf8(detay.eski));
            // The dataset belongs to the module and lives on after the card. Its own rule is
            // therefore kept and put back straight after the click; otherwise the failing one
            // would spoil the rounds that follow.
            const platform::db::DataSet::Event kuralOnce = kume.beforePost;
            if (d.kayitHatali)
                kume.beforePost = [](platform::db::AbstractDataSet&) {
                    throw std::runtime_error("yazilamadi");
                };
            kume.edit();
            kume.setFieldValue(QLatin1String(detay.alan), detay.yeni);
            presenter.clear();
            hatalar.clear();
            presenter.answerMessage(d.cevap);
            form->BtnSonrakiKayit->click();
            kume.beforePost = kuralOnce;

            EXPECT_EQ(presenter.count(Kind::Message), 1);
            EXPECT_EQ(presenter.last().text, kKaydetSorusu);
            EXPECT_EQ(hatalar, d.kayitHatali ? QStringList{QStringLiteral("yazilamadi")} : QStringList{});
            const bool kaldi = d.sonuc == Sonuc::Kaldi;
            EXPECT_EQ(ogrenciAlani("BLOGRKODU"), kaldi ? QStringLiteral("2") : QStringLiteral("3"));
            // The list must move or stay together with the card. If it had gone on alone, the next
            // press would skip a student.
            EXPECT_EQ(liste.fieldValue(QStringLiteral("BLOGRKODU")).toInt(), kaldi ? 2 : 3);
            EXPECT_EQ(detay.kayitli(),
                      QString::fromUtf8(d.sonuc == Sonuc::Kaydedildi ? detay.kaydedilen : detay.eski));
            ASSERT_EQ(kume.isEditing(), kaldi);
            // Staying means that nothing typed is lost: the field still holds the new value. The
            // edit is then given up so that the card can be closed.
            if (kaldi) {
                EXPECT_EQ(kume.fieldValue(QLatin1String(detay.alan)).toString(), detay.yeni.toString());
                kume.cancel();
            }
            form.reset();
        }
    }
}

// Types marks in the card's own fields and follows them to the result that is worked out on
// saving. Afterwards a change is cancelled and the stored mark has to be the same as before.
TEST_F(OgrenciKartiIslemleri, MarksTypedOnTheCardArePostedWithTheirResultOrCancelled)
{
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    ayar.edit();
    // 40 for the mid-term, 60 for the final, none for the second mid-term, and a pass mark of 50.
    // With a weight of 0 a field would be hidden and could not be typed in.
    for (const auto& [alan, deger] :
         {std::pair{"VIZEORAN", 40}, {"VIZEORAN_2", 0}, {"FINALORAN", 60}, {"GECMENOTU", 50}})
        ayar.setFieldValue(QLatin1String(alan), deger);
    ayar.post();
    calistir({"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 1, 'FİZİK')"});
    ac(1);
    const auto yaz = [this](const char* kolon, const char* not_) {
        QLineEdit* e = bul<QLineEdit>(QStringLiteral("DBEdit") + QLatin1String(kolon));
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QLatin1String(not_));
    };
    const QString sorgu = QStringLiteral("SELECT FINAL FROM OGRENCIDERS WHERE BLOGRDERSKODU=1");
    yaz("ARASINAV", "40");
    yaz("FINAL", "70"); // 16 + 42 = 58
    // The typing has opened the edit, and both marks are in one unsaved row. The result 58 is not
    // below the pass mark of 50, so saving gives "Geçti".
    EXPECT_TRUE(D_Genel->OgrenciDers_Ds.isEditing());
    form->SinavNavigator->BtnClick(kurs::components::nbPost);
    EXPECT_DOUBLE_EQ(deger(sorgu).toDouble(), 70);
    EXPECT_EQ(deger(QStringLiteral("SELECT SONUC FROM OGRENCIDERS WHERE BLOGRDERSKODU=1")).toString(),
              U("Geçti"));
    EXPECT_EQ(form->DBTextSONUC->text(), U("Geçti"));

    yaz("FINAL", "10");
    form->SinavNavigator->BtnClick(kurs::components::nbCancel);
    EXPECT_FALSE(D_Genel->OgrenciDers_Ds.isEditing());
    EXPECT_DOUBLE_EQ(deger(sorgu).toDouble(), 70);
}

// The first loop removes the right of one button at a time while leaving the others. After that
// the buttons are pressed with all rights, and finally with no lesson left.
TEST_F(OgrenciKartiIslemleri, LessonButtonsCheckTheirRights)
{
    calistir({"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, DERSADI) VALUES (1, 1, 'FİZİK')"});
    const struct {
        kurs::components::TVnWinButton* TK_OgrenciF::*dugme;
        const char* yetki;
        const char* ifade;
    } durumlar[] = {
        {&TK_OgrenciF::BtnDersEkle, "OGR_KAYIT_DERSKAYITEKLE", " Ders Ekleme Yetkiniz Yok !"},
        {&TK_OgrenciF::BtnDersDegistir, "OGR_KAYIT_DERSKAYITDUZENLE", " Ders Değiştirme Yetkiniz Yok !"},
        {&TK_OgrenciF::BtnDersSil, "OGR_KAYIT_DERSKAYITSILME", " Ders Silme Yetkiniz Yok !"},
    };
    ac(1);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yetki);
        kurs::data::appContext().KullaniciYetkileri = kTumYetkiler + kIslemYetkileri;
        kurs::data::appContext().KullaniciYetkileri.removeAll(QLatin1String(d.yetki));
        presenter.clear();
        (form.get()->*d.dugme)->click();
        EXPECT_EQ(mesajlar(), QStringList{U("Kullanıcı :  ") + U(d.ifade)});
        EXPECT_TRUE(acilan.isEmpty());
    }
    // The delete button was pressed without its right in the loop, and the lesson is still there.
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS")).toInt(), 1);

    kurs::data::appContext().KullaniciYetkileri = kTumYetkiler + kIslemYetkileri;
    presenter.clear();
    form->BtnDersEkle->click();
    // Adding and changing open the same form, so the log holds its name twice.
    form->BtnDersDegistir->click();
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("TK_GrupF"), QStringLiteral("TK_GrupF")}));
    // Deleting asks first; this is the answer for it.
    presenter.answerMessage(mrYes);
    form->BtnDersSil->click();
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCIDERS")).toInt(), 0);
    // With no enrolment left: "Değiştir" says so, "Sil" does nothing.
    acilan.clear();
    presenter.clear();
    form->BtnDersDegistir->click();
    form->BtnDersSil->click();
    EXPECT_EQ(mesajlar(), QStringList{U("Değiştirilecek kayıt bulunamadı")});
    EXPECT_TRUE(acilan.isEmpty());
}

// Puts the real opener back in place of the log, and the presenter catches the dialog it shows.
// The form's object name has no leading "T", unlike the name written to the log in the other
// tests.
TEST_F(OgrenciKartiIslemleri, DersEkleShowsTheGroupFormModally)
{
    TK_OgrenciF::DersFormuGoster = oncekiDersFormu;
    QString gosterilen;
    presenter.answerModal([&gosterilen](QDialog& d) {
        gosterilen = d.objectName();
        return int(mrCancel);
    });
    ac(1);
    form->BtnDersEkle->click();
    EXPECT_EQ(gosterilen, QStringLiteral("K_GrupF"));
}

// The lesson is picked by its look-up name "İngilizce", whereas the enrolments store "İNGİLİZCE".
// Upper-casing by other rules would turn "i" into "I" without a dot, and the filter would find
// nothing.
TEST_F(OgrenciKartiIslemleri, TheFilterCombosNarrowTheEnrolmentsInTurkishUpperCase)
{
    calistir({"INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (6, 'D', 'İngilizce')",
              "INSERT INTO GENELKAYIT (BLGKKODU, KAYITTURU, KAYITADI) VALUES (7, 'D', 'Fizik')",
              "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI) VALUES (1, 1, '9-A', "
              "'İNGİLİZCE')",
              "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI) VALUES (2, 1, '9-A', "
              "'FİZİK')",
              "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI) VALUES (3, 1, '10-B', "
              "'İNGİLİZCE')"});
    ac(1);
    platform::db::DataSet& dersler = D_Genel->OgrenciDers_Ds;
    EXPECT_EQ(dersler.recordCount(), 3);
    // Class "9-A" leaves lessons 1 and 2, and the lesson name then leaves number 1 alone. The two
    // filters work together.
    form->ComboSINIF->setCurrentText(QStringLiteral("9-A"));
    EXPECT_EQ(dersler.recordCount(), 2);
    form->ComboDERS->setCurrentText(U("İngilizce"));
    ASSERT_EQ(dersler.recordCount(), 1);
    EXPECT_EQ(dersler.fieldValue(QStringLiteral("BLOGRDERSKODU")).toInt(), 1);
    // Emptying the class filter keeps the lesson filter: numbers 1 and 3 remain, not all three.
    form->ComboSINIF->setCurrentIndex(0); // the empty item
    EXPECT_EQ(dersler.recordCount(), 2);
}

// Changing a filter loads the lessons again, which would lose a mark being typed. It therefore
// asks first, like closing and moving do.
TEST_F(OgrenciKartiIslemleri, AMarkTypedBeforeAFilterChangeIsAskedAboutAndTheAnswerDecides)
{
    platform::db::DataSet& ayar = D_Genel->Ayar_Ds;
    ayar.edit();
    // The final needs a weight, since its field is hidden at 0 and could not take the focus.
    ayar.setFieldValue(QStringLiteral("FINALORAN"), 100);
    ayar.post();
    calistir({"INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU, DERSADI, FINAL) "
              "VALUES (1, 1, '9-A', 'FİZİK', 40)"});
    const struct {
        int cevap;
        double kayitli;
        bool yazilirKalir;
    } durumlar[] = {{mrYes, 70, false}, {mrNo, 40, false}, {mrCancel, 40, true}};
    const QString sorgu = QStringLiteral("SELECT FINAL FROM OGRENCIDERS WHERE BLOGRDERSKODU=1");
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.cevap);
        // The round with Yes stores 70, so the mark is set back to 40 before each card.
        calistir({"UPDATE OGRENCIDERS SET FINAL=40"});
        ac(1);
        platform::db::DataSet& dersler = D_Genel->OgrenciDers_Ds;
        QLineEdit* final_ = alan("FINAL");
        final_->setFocus();
        final_->selectAll();
        QTest::keyClicks(final_, QStringLiteral("70"));
        ASSERT_TRUE(dersler.isEditing());
        presenter.clear();
        presenter.answerMessage(d.cevap);
        // The filter matches the lesson being edited. The mark is thus at stake because of the
        // reload and not because its row would drop out of the list.
        form->ComboSINIF->setCurrentText(QStringLiteral("9-A"));
        EXPECT_EQ(presenter.count(Kind::Message), 1);
        EXPECT_EQ(presenter.last().text, kKaydetSorusu);
        EXPECT_DOUBLE_EQ(deger(sorgu).toDouble(), d.kayitli);
        // After Cancel the row has to be still in edit state, with nothing stored; after Yes and
        // No no edit is left open.
        EXPECT_EQ(dersler.isEditing(), d.yazilirKalir);
        if (dersler.isEditing())
            dersler.cancel();
        form.reset();
    }
}

// ------------------------------------------------------------------ renewal

TEST_F(OgrenciKartiIslemleri, RenewalCopiesIntoANewRowThatTheSaveNumbersAndTheOldRowStays)
{
    // These six columns are read from the old row before and after, and from the new row. They are
    // a mix of what is copied, what is renewed and what has to start empty.
    const char* eskiSatir =
        "SELECT ADI, NUMARA, KAYDEDEN, KAYDISILINDI, SERTIFIKA_ALDI, KITAPSETI FROM OGRENCI "
        "WHERE BLOGRKODU=1";
    // Fills the fields that must not be carried over with striking values, so that a copy of them
    // would be noticed: old dates, a photo key, finished and deleted marks, a certificate and
    // another user's name.
    calistir({"UPDATE OGRENCI SET NUMARA='OGR00001', KAYDEDEN='ESKİ', DUZENLEYEN='ESKİ', BLRSKODU=7, "
              "KAYITTARIHI='2020-09-01', BASLAMA='2020-09-10', BITIS='2021-06-10', KITAPSETI='A', "
              "KAYDISILINDI='1', ISLEMLERIBITTI='1', SERTIFIKA_HAK='1', SERTIFIKA_ALDI='1', BABAADI='ALİ' "
              "WHERE BLOGRKODU=1"});
    // Reads the first six columns of one row as texts, so a statement given to it has to select at
    // least six. An empty list means that there is no such row.
    const auto satir = [this](const char* sql) {
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(U(sql));
        q.execute();
        QStringList l;
        if (q.fetch())
            for (int i = 0; i < 6; ++i)
                l << q.value(i).toString();
        return l;
    };
    // Taken after the update and before the card is opened, to be compared with the old row at the
    // end.
    const QStringList eski = satir(eskiSatir);
    ac(1);
    platform::db::DataSet& ogr = D_Genel->Ogrenci_Ds;
    const QString soru = U("\"AYŞE YILMAZ\" Öğrencinin kaydı kopyalanıp yeni kayıt olarak eklenecektir\r\n"
                           "Devam Etmek İstiyormusunuz ?");

    // "Hayır" changes nothing.
    presenter.clear();
    presenter.answerMessage(mrNo);
    form->BtnKopyala->click();
    EXPECT_EQ(mesajlar(), QStringList{soru});
    EXPECT_FALSE(ogr.isEditing());

    // Cancelled after copying: the row is gone and nothing was told.
    presenter.clear();
    presenter.answerMessage(mrYes);
    form->BtnKopyala->click();
    // After Yes the copy is an inserted row that has not been saved. Nothing is in the table yet,
    // and so the message about the renewal may not come before the save.
    ASSERT_EQ(ogr.state(), platform::db::DataSetState::Insert);
    ogr.cancel();
    EXPECT_EQ(mesajlar(), QStringList{soru});
    EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")).toInt(), 3);

    // Copied and saved.
    presenter.clear();
    presenter.answerMessage(mrYes);
    form->BtnKopyala->click();
    ASSERT_EQ(ogr.state(), platform::db::DataSetState::Insert);
    EXPECT_EQ(mesajlar(), QStringList{soru}); // not yet renewed
    EXPECT_EQ(ogrenciAlani("ADI"), U("AYŞE"));
    EXPECT_EQ(ogrenciAlani("BABAADI"), U("ALİ"));
    // Saving the copy brings the second message and gives the row its key.
    ogr.post();
    EXPECT_EQ(mesajlar(), (QStringList{soru, U("\"AYŞE YILMAZ\" Öğreci kaydı yenilenmiştir...\r\n"
                                               "Dado bilgilerini güncellemeyi unutmayınız !")}));
    // Greater than 3 means a key of its own; the copy may not keep the 1 of the row it came from.
    const int yeniKod = ogrenciAlani("BLOGRKODU").toInt();
    EXPECT_GT(yeniKod, 3);
    EXPECT_EQ(satir(eskiSatir), eski);
    const QString yeni =
        QStringLiteral("SELECT ADI, NUMARA, KAYDEDEN, KAYDISILINDI, SERTIFIKA_ALDI, KITAPSETI "
                       "FROM OGRENCI WHERE BLOGRKODU=%1")
            .arg(yeniKod);
    // The converted text lives until the end of this statement, which is long enough for the
    // pointer handed to the lambda.
    const QStringList y = satir(yeni.toUtf8().constData());
    ASSERT_EQ(y.size(), 6);
    EXPECT_EQ(y[0], U("AYŞE"));
    EXPECT_FALSE(y[1].isEmpty());
    // A number has to be there and must differ from the old one, whatever it is.
    EXPECT_NE(y[1], QStringLiteral("OGR00001")); // numbered anew
    EXPECT_EQ(y[2], QStringLiteral("AHMET"));    // created by the user who renewed
    EXPECT_EQ(y[3], QStringLiteral("0"));
    EXPECT_EQ(y[4], QStringLiteral("0"));
    EXPECT_TRUE(y[5].isEmpty());
    const QString diger = QStringLiteral("SELECT DUZENLEYEN, BLRSKODU, BASLAMA, BITIS, ISLEMLERIBITTI, "
                                         "KAYITTARIHI FROM OGRENCI WHERE BLOGRKODU=%1")
                              .arg(yeniKod);
    const QStringList z = satir(diger.toUtf8().constData());
    // The former editor's name is not taken along. Photo key, start and end are empty, the
    // finished mark is '0', and the registration date is today's.
    EXPECT_NE(z[0], U("ESKİ"));
    EXPECT_TRUE(z[1].isEmpty());
    EXPECT_TRUE(z[2].isEmpty());
    EXPECT_TRUE(z[3].isEmpty());
    EXPECT_EQ(z[4], QStringLiteral("0"));
    EXPECT_EQ(QDate::fromString(z[5], Qt::ISODate), QDate::currentDate());
}

// A renewal carries the citizen-ID number along: the student's own records it
// came from (the row copied, an earlier record of the same number and name)
// raise no duplicate question, another student holding the number does.
struct KimlikliYenilemeDurumu {
    // Also the suffix of the test's name, so it has to consist of ASCII letters, digits or
    // underscores and be different for each case.
    const char* ad;
    QList<const char*> satirlar; // rows besides student 1 with the number
    int yenileme;                // renewals in a row, each of the row saved before
    bool sorulur;
    // GoogleTest prints a failing parameter through this function; without it the bytes of the
    // structure would be listed.
    friend void PrintTo(const KimlikliYenilemeDurumu& c, std::ostream* os) { *os << c.ad; }
};

// Joins the fixture with the message log and the renewal buttons to the parameter, so the cases
// run on the same card as the other renewal tests.
class KimlikliYenileme : public OgrenciKartiIslemleri,
                         public ::testing::WithParamInterface<KimlikliYenilemeDurumu> {};

// Renews student 1, who holds the number, and saves. With the number on a record of the same
// person the save goes through without a question; with another student holding it, the question
// comes and No stops the save.
TEST_P(KimlikliYenileme, OnlyAnotherStudentsNumberIsAskedAbout)
{
    const KimlikliYenilemeDurumu& c = GetParam();
    QList<const char*> satirlar{"UPDATE OGRENCI SET VATRAPONO='10000000146' WHERE BLOGRKODU=1"};
    satirlar << c.satirlar;
    calistir(satirlar);
    ac(1);
    platform::db::DataSet& ogr = D_Genel->Ogrenci_Ds;
    const QString mukerrer = U("\"10000000146\" T.C. Kimlik No Daha önce");
    for (int i = 0; i < c.yenileme; ++i) {
        SCOPED_TRACE(i);
        presenter.clear();
        presenter.answerMessage(mrYes); // renew
        // Queued for the duplicate question. In the cases that expect none it is not used.
        presenter.answerMessage(mrNo);  // not another student's number
        form->BtnKopyala->click();
        ASSERT_EQ(ogr.state(), platform::db::DataSetState::Insert);
        // Counted just before saving, while the copy is not in the table yet. One more row is then
        // expected for a save and none for a refusal.
        const int once = deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")).toInt();
        if (c.sorulur) {
            // Answering No ends the save by an exception that carries no message for the user. The
            // row stays in edit state and has to be cancelled by hand.
            EXPECT_THROW(ogr.post(), platform::db::SilentAbort);
            ogr.cancel();
        } else {
            EXPECT_NO_THROW(ogr.post());
        }
        const QStringList m = mesajlar();
        // Counts by the beginning of the text alone, because what follows it depends on the record
        // that was found.
        EXPECT_EQ(std::count_if(m.begin(), m.end(), [&](const QString& t) { return t.startsWith(mukerrer); }),
                  c.sorulur ? 1 : 0)
            << m.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(deger(QStringLiteral("SELECT COUNT(*) FROM OGRENCI")).toInt(), once + (c.sorulur ? 0 : 1));
    }
}

// The first case renews twice, so the second time two records already bear the number. The second
// case spells the name as "Ayşe Yılmaz" against "AYŞE YILMAZ", which must count as the same person
// in spite of the case. In the third the number belongs to MEHMET KAYA.
INSTANTIATE_TEST_SUITE_P(
    Kayitlar, KimlikliYenileme,
    ::testing::Values(
        KimlikliYenilemeDurumu{"Kendisi", {}, 2, false},
        KimlikliYenilemeDurumu{"OncekiKaydi",
                               {"INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, VATRAPONO, EVRAKKONTROL) "
                                "VALUES (4, 'Ayşe', 'Yılmaz', '10000000146', '0')"},
                               1,
                               false},
        KimlikliYenilemeDurumu{
            "BaskaOgrenci", {"UPDATE OGRENCI SET VATRAPONO='10000000146' WHERE BLOGRKODU=2"}, 1, true}),
    [](const auto& bilgi) { return std::string(bilgi.param.ad); });

// ------------------------------------------------------------------ citizen-ID lookup

TEST_F(OgrenciKartiIslemleri, TheCitizenIdButtonAsksWithTheStudentsNamesAsAMan)
{
    // Fills every field the query is made from, with different values, so that two mixed up names
    // would show.
    calistir({"UPDATE OGRENCI SET N_IL='İZMİR', N_ILCE='BORNOVA', BABAADI='ALİ', N_ANAADI='FATMA', "
              "CINSIYET='Kadın', DOGUMTARIHI='2008-03-04' WHERE BLOGRKODU=1"});
    // Stays empty until the routine is called, so the ASSERT below tells a button that does
    // nothing from one that asks with wrong values.
    std::optional<kurs::data::KimlikSorgusu> sorgu;
    const auto onceki = TK_OgrenciF::KimlikSorguRutini;
    TK_OgrenciF::KimlikSorguRutini = [&sorgu](const kurs::data::KimlikSorgusu& s) { sorgu = s; };
    // The replacement refers to the local variable above. The guard is destroyed before that
    // variable and puts the old routine back in time.
    const auto geriKoy = qScopeGuard([&] { TK_OgrenciF::KimlikSorguRutini = onceki; });
    ac(1);
    form->BtnKimlikNo->click();
    ASSERT_TRUE(sorgu);
    EXPECT_EQ(QStringList({sorgu->il, sorgu->ilce, sorgu->adi, sorgu->soyadi, sorgu->babaAdi, sorgu->anaAdi}),
              QStringList({U("İZMİR"), QStringLiteral("BORNOVA"), U("AYŞE"), QStringLiteral("YILMAZ"),
                           U("ALİ"), QStringLiteral("FATMA")}));
    // The row says 'Kadın', and the query is nevertheless expected to carry 1: the stored value is
    // not taken over into it.
    EXPECT_EQ(sorgu->cinsiyet, 1);
    EXPECT_EQ(sorgu->dogumTarihi, QDate(2008, 3, 4));
    // The query also names where the answer goes, namely the student dataset and its field for the
    // number. The other target fields are empty because the card asks for the number only.
    EXPECT_EQ(sorgu->veriKumesi, &D_Genel->Ogrenci_Ds);
    EXPECT_EQ(sorgu->kimlikAlani, QStringLiteral("VATRAPONO"));
    EXPECT_TRUE(sorgu->ciltAlani.isEmpty() && sorgu->aileSiraAlani.isEmpty() && sorgu->siraAlani.isEmpty());
}

// ------------------------------------------------------------------ files, photo and SMS

namespace {

// The card with the file module, a recording desktop opener and a picture to add.
class OgrenciKartiCiktilari : public OgrenciKarti {
  protected:
    // The rights include adding and editing files, and the file module is made before a test opens
    // the card. The opener is replaced so that no program is started on the desktop; it just
    // records what would have been opened.
    void SetUp() override
    {
        OgrenciKarti::SetUp();
        kurs::data::appContext().KullaniciYetkileri =
            kTumYetkiler + QStringList{QStringLiteral("OGRN_DOSYA_EKLE"), QStringLiteral("OGRN_DOSYA_DUZENLE"),
                                       QStringLiteral("OGR_KAYITEKLE")};
        oncekiAcici = platform::ui::setFileOpener(&acici);
        dosya = std::make_unique<DosyaModulu>();
        platform::db::Database db;
        db.attach(dosya->vt.params());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        // Keys drawn from the generator start after 10, beyond the row with key 1 and the one with
        // key 5 that a test inserts.
        q.setSql(QStringLiteral("SET GENERATOR DOSYA_GEN TO 10"));
        q.execute();
        tr.commit();
    }
    void TearDown() override
    {
        // Put back before the base TearDown and before acici is destroyed, as the application
        // would otherwise keep a pointer to it.
        platform::ui::setFileOpener(oncekiAcici);
        OgrenciKarti::TearDown();
    }
    // Saves a small one-coloured picture in the temporary folder and returns its path. The format
    // follows from the ending of the file name.
    QString resimYap(const QString& ad, QColor renk)
    {
        QImage resim(40, 50, QImage::Format_RGB32);
        resim.fill(renk);
        const QString yol = kok.filePath(ad);
        EXPECT_TRUE(resim.save(yol));
        return yol;
    }
    // The counterpart of deger() for the file database: a connection of its own, committed rows
    // only, and an invalid value when there is no row.
    QVariant dosyaDegeri(const QString& sql)
    {
        platform::db::Database db;
        db.attach(dosya->vt.params());
        platform::db::Transaction tr(db, platform::db::TransactionParams::forReading());
        platform::db::Statement q(tr);
        q.setSql(sql);
        q.execute();
        return q.fetch() ? q.value(0) : QVariant();
    }
    void tikla(const char* ad) { bul<QAbstractButton>(QLatin1String(ad))->click(); }

    platform::ui::RecordingFileOpener acici;
    platform::ui::FileOpener* oncekiAcici = nullptr;
};

} // namespace

// The photo is a row in the file database, tagged with the student's key, and the student's
// BLRSKODU points to it. The two lie in different databases, so no transaction or foreign key ties
// them, and the test checks both ends.
TEST_F(OgrenciKartiCiktilari, TwoPhotosLeaveOneRowThatTheStudentPointsTo)
{
    ac(1);
    presenter.answerFiles({resimYap(QStringLiteral("bir.jpg"), Qt::red)});
    tikla("BtnResimEkle");
    // The second photo must take the place of the first, not stand beside it: one row is left, and
    // it has the name "iki.jpg".
    presenter.answerFiles({resimYap(QStringLiteral("iki.jpg"), Qt::blue)});
    tikla("BtnResimEkle");
    // Adding the photo changes the pointer in the student row, so that row is in edit state until
    // it is posted.
    ASSERT_TRUE(D_Genel->Ogrenci_Ds.isEditing());
    D_Genel->Ogrenci_Ds.post();

    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toInt(), 1);
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT DOSYAADI FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toString(),
              QStringLiteral("iki.jpg"));
    const qint64 foto = dosyaDegeri(QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toLongLong();
    EXPECT_EQ(deger(QStringLiteral("SELECT BLRSKODU FROM OGRENCI WHERE BLOGRKODU=1")).toLongLong(), foto);
    EXPECT_FALSE(bul<QLabel>(QStringLiteral("Image1"))->pixmap().isNull());

    // Removing asks first; "No" keeps it, "Yes" removes row and pointer.
    presenter.answerMessage(mrNo);
    tikla("BtnResimKaldir");
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toInt(), 1);
    presenter.answerMessage(mrYes);
    // The file row goes at the click; the pointer is gone from the stored student once the row is
    // posted. An empty pointer reads as 0 here.
    tikla("BtnResimKaldir");
    D_Genel->Ogrenci_Ds.post();
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toInt(), 0);
    EXPECT_EQ(deger(QStringLiteral("SELECT BLRSKODU FROM OGRENCI WHERE BLOGRKODU=1")).toLongLong(), 0);
}

TEST_F(OgrenciKartiCiktilari, ACancelledPhotoChangeLeavesNoOrphanNorADanglingPointer)
{
    // A new student given a photo, then cancelled: no photo row is left.
    ac(1);
    // Starts a new student on the open card. After the photo is added the row already has a key,
    // although it was never saved, because the tag of the photo needs one.
    D_Genel->Ogrenci_Ds.insert();
    presenter.answerFiles({resimYap(QStringLiteral("yeni.jpg"), Qt::green)});
    tikla("BtnResimEkle");
    const QString anahtar = ogrenciAlani("BLOGRKODU");
    ASSERT_FALSE(anahtar.isEmpty());
    // The count comes over another connection, so the photo is already committed while the student
    // is not. Cancelling the student cannot roll it back; it has to be deleted.
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_%1'").arg(anahtar)).toInt(), 1);
    D_Genel->Ogrenci_Ds.cancel();
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_%1'").arg(anahtar)).toInt(), 0);

    // A stored student's photo replaced, then the edit cancelled: the pointer
    // names the photo the tag holds, not the removed one.
    presenter.answerFiles({resimYap(QStringLiteral("bir.jpg"), Qt::red)});
    // After the cancel the card is back on student 1, who gets and keeps a first photo.
    tikla("BtnResimEkle");
    D_Genel->Ogrenci_Ds.post();
    presenter.answerFiles({resimYap(QStringLiteral("iki.jpg"), Qt::blue)});
    tikla("BtnResimEkle");
    // By now the first photo has been replaced by the second in the file database. Going back to
    // the old student row would leave BLRSKODU pointing to a row that no longer exists.
    D_Genel->Ogrenci_Ds.cancel();
    const qint64 foto = dosyaDegeri(QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toLongLong();
    EXPECT_EQ(dosyaDegeri(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRENCI_1'")).toInt(), 1);
    // Read from the stored row after the cancel: the pointer has to be that of "iki.jpg", the one
    // photo left under the tag.
    EXPECT_EQ(deger(QStringLiteral("SELECT BLRSKODU FROM OGRENCI WHERE BLOGRKODU=1")).toLongLong(), foto);
}

TEST_F(OgrenciKartiCiktilari, AStoredFileIsOpenedUnderItsBaseNameInAPrivateFolderNeverExecutable)
{
    {
        platform::db::Database db;
        db.attach(dosya->vt.params());
        platform::db::Transaction tr(db);
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral("INSERT INTO DOSYA (BLKODU, BAGKODU, DOSYAADI, FILEDATA) VALUES (5, 'OGRN_1', ?, ?)"));
        // A name with folders in it. Only its last part may be used when the file is written out,
        // or it would land outside the temporary folder.
        q.setParam(0, QStringLiteral("../../x.sh"));
        // The content is stored in the encoded form the file module reads, so it has to be encoded
        // here as well.
        q.setParam(1, kurs::data::blobKodla(QByteArray("echo merhaba\n")));
        q.execute();
        tr.commit();
    }
    ac(1);
    // A file that would run is asked about; "No" hands nothing over.
    presenter.answerMessage(mrNo);
    tikla("BtnDosyaAc");
    // No was the answer to the question about a file that could run, and the opener has received
    // nothing.
    EXPECT_TRUE(acici.requests.isEmpty());
    presenter.answerMessage(mrYes);
    tikla("BtnDosyaAc");
    ASSERT_EQ(acici.requests.size(), 1);
    const QFileInfo acilan(acici.requests.first().path);
    EXPECT_EQ(acilan.fileName(), QStringLiteral("x.sh"));
    EXPECT_TRUE(acilan.absolutePath().startsWith(QDir(kurs::data::TempDizini()).absolutePath()));
    // The file is handed over without any right to execute it, although its name ends in ".sh".
    EXPECT_FALSE(acilan.permissions() & (QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther));
    const QFileDevice::Permissions klasor = QFileInfo(acilan.absolutePath()).permissions();
    // The owner needs the execute bit on a folder to enter it. Group and others get no right at
    // all, so the copy can be read by this user only.
    EXPECT_TRUE(klasor & QFileDevice::ExeOwner);
    EXPECT_FALSE(klasor & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                           QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther));
    // A script is not sent to the printer.
    tikla("BtnDosyaYazdir");
    // Still the one request from before, so printing has handed nothing to the opener.
    EXPECT_EQ(acici.requests.size(), 1);
    EXPECT_TRUE(bul<QWidget>(QStringLiteral("TabSheetDosya"))->isEnabled());
}

// Puts a small shell script in the place of the sender program. It writes down its arguments and
// whether it finds the file named by the second one, which only works when it is started in the
// folder where that file lies.
TEST_F(OgrenciKartiCiktilari, SingleSmsWritesTheNumberAndStartsTheSenderInTheSmsFolderWithItsArguments)
{
    const QString kayit = kok.filePath(QStringLiteral("argumanlar.txt"));
    const QString betik = kok.filePath(QStringLiteral("gonderici.sh"));
    {
        QFile f(betik);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // It finds the file by its bare name, as the real sender does.
        f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> '%1'; done\n"
                               "[ -f \"$2\" ] && echo bulundu >> '%1'\n")
                    .arg(kayit)
                    .toUtf8());
        // Closed before it is started, since a file that is still open for writing cannot be
        // executed.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    const auto oncekiYol = TK_OgrenciF::SmsGondericiYolu;
    const auto geriKoy = qScopeGuard([&] { TK_OgrenciF::SmsGondericiYolu = oncekiYol; });
    // The path is asked for through a routine, so a test can name another program. The guard above
    // restores the old one.
    TK_OgrenciF::SmsGondericiYolu = [betik] { return betik; };
    const QString smsKlasoru = kok.filePath(QStringLiteral("SMS"));
    ac(1);
    auto* cep = alan("CEPTEL");

    // A number of five digits stops before any file.
    cep->setText(QStringLiteral("12345"));
    tikla("ToolButtonSMS");
    EXPECT_EQ(presenter.last().text, U("Cep telefonu numarası girilmemiş veya hatalı"));
    EXPECT_TRUE(QDir(smsKlasoru).entryList(QDir::Files).isEmpty());
    // No log means that the script was not started, in addition to no file having been written.
    EXPECT_FALSE(QFile::exists(kayit));

    cep->setText(QStringLiteral("0532 123 45 67"));
    tikla("ToolButtonSMS");
    const QStringList dosyalar = QDir(smsKlasoru).entryList(QDir::Files);
    ASSERT_EQ(dosyalar.size(), 1);
    // Only the shape of the name is checked, 14 digits and ".txt", as the digits are not known
    // beforehand.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{14}\\.txt$")).match(dosyalar.first()).hasMatch());
    QFile sms(QDir(smsKlasoru).filePath(dosyalar.first()));
    ASSERT_TRUE(sms.open(QIODevice::ReadOnly));
    // "0532 123 45 67" becomes "90-532-1234567": the leading 0 gives way to 90, the next three
    // digits stand apart, and the blanks are gone.
    EXPECT_EQ(sms.readAll(), QByteArray("90-532-1234567"));
    QFile args(kayit);
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    // The arguments are the word TEKSMS and the bare file name. The last line shows that the file
    // was found from the working folder. The log is complete right after the click, so the card
    // has waited for the sender.
    EXPECT_EQ(QString::fromUtf8(args.readAll()),
              QStringLiteral("TEKSMS\n") + dosyalar.first() + QStringLiteral("\nbulundu\n"));
    // The card must be usable again once the sender has finished.
    EXPECT_TRUE(form->isEnabled());
}

// Needs the server, where the staff member logs in with an account of their own. The combo has to
// fill although that account may not read the staff table.
TEST_F(OgrenciKartiPersonelHesabiyla, AStaffUserOpensTheCardAndNamesTheStaffInAnInterview)
{
    ac(2);
    EXPECT_EQ(ogrenciAlani("ADI"), QStringLiteral("MEHMET"));
    auto* combo = bul<QComboBox>(QStringLiteral("DBComboGORUSULEN_KISI"));
    ASSERT_NE(combo, nullptr);
    QStringList adlar;
    for (int i = 0; i < combo->count(); ++i)
        adlar << combo->itemText(i);
    // The first name is the staff row of the base fixture and the second the user created for this
    // test. Both are put together from first name and surname.
    EXPECT_EQ(adlar, (QStringList{U("ALİ VELİ"), U("AYŞE KAYA")}));
}
