// The teacher forms offscreen on real Firebird: the card, the search and the
// teacher-lesson status list, over a few seeded rows.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QImage>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/teachers/K_OgretmenF.h"
#include "kurs/teachers/lists/TF_OgretmenDersF.h"
#include "kurs/teachers/search/A_OgretmenAraF.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "platform/ui/testing/TestApplication.h"

using platform::db::ConnectionParams;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::testing::Engine;
using platform::db::testing::ScratchDatabase;
using platform::ui::mrYes;

namespace {

using platform::text::U;

// Members are destroyed in reverse order of declaration, so the temporary directory and both
// scratch databases outlive the data modules and the card that work on them. Each test gets new
// databases with three seeded teachers.
class OgretmenFormlari : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // A QApplication has to exist before any widget is built, and the card and the search are
        // widgets.
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        // Set after the reset, which would otherwise wipe them; the forms run with these three
        // rights and no others.
        kurs::data::appContext().KullaniciYetkileri = {
            QStringLiteral("OGRT_DOSYA_EKLE"), QStringLiteral("OGRT_DOSYA_DUZENLE"), QStringLiteral("OGRT_KAYIT_DUZENLE")};
        // The install root lies inside the temporary directory, so whatever is stored below it
        // goes away with the test.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.filePath(QStringLiteral("Dado"))));

        kurs::data::testing::createTestMainDatabase(ana);
        // The fixture's own handle lets go here; from now on the module connects through Kurs_DB,
        // and the helpers below reach the database by its parameters.
        ana.db().detach();
        genel = std::make_unique<kurs::data::TD_Genel>();
        baglan(genel->Kurs_DB, ana.params());
        kurs::data::createFileDatabase(dosyaVt.db(), dosyaVt.params());
        dosyaVt.db().detach();
        dosya = std::make_unique<kurs::data::TD_Dosya>();
        baglan(dosya->Dosya_DB, dosyaVt.params());

        // Teacher 1 carries an explicit photo key of 0, while 2 and 3 leave the column out. The
        // generator moves past the seeded keys 1 to 3, so a newly drawn key cannot collide with
        // them.
        calistir({U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI, BLRSKODU) VALUES (1, 'Ali', 'Işık', 0)"),
                  U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (2, 'Alican', 'Demir')"),
                  U("INSERT INTO OGRETMEN (BLOGRETKODU, ADI, SOYADI) VALUES (3, 'Veli', 'Kaya')"),
                  U("SET GENERATOR OGRETMEN_GEN TO 10")});
        // File keys start beyond 50 and teacher keys beyond 10, so a mix-up of the two numbers
        // would show in the photo checks.
        platform::db::testing::runCommitted(dosyaVt.params(), {QStringLiteral("SET GENERATOR DOSYA_GEN TO 50")});
    }
    void TearDown() override
    {
        // The card goes first because it shows the datasets of the two modules; only then may the
        // modules go, and the context after them.
        kart.reset();
        dosya.reset();
        genel.reset();
        kurs::data::resetAppContext();
    }
    static void baglan(kurs::data::DatabaseConnection& b, const ConnectionParams& p)
    {
        kurs::data::ConnectDatabase(
            b, p.database, true, kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
    }
    void calistir(const QStringList& sql) { platform::db::testing::runCommitted(ana.params(), sql); }
    // Asks the database by its parameters instead of the card's dataset, so a check tells what was
    // really stored and not what the form still holds.
    QVariant anada(const QString& sql) { return platform::db::testing::valueSeen(ana.params(), sql); }
    QVariant dosyada(const QString& sql) { return platform::db::testing::valueSeen(dosyaVt.params(), sql); }
    // QImage::save picks the format from the file suffix, so the name given decides between JPEG
    // and PNG. The path returned is absolute or relative just as the temporary directory's is.
    QString resimYap(const QString& ad, QColor renk)
    {
        QImage resim(40, 50, QImage::Format_RGB32);
        resim.fill(renk);
        const QString yol = kok.filePath(ad);
        EXPECT_TRUE(resim.save(yol));
        return yol;
    }
    // Needs the modules that SetUp connected. A second call would build a new card and drop the
    // first.
    void kartiAc()
    {
        kart = std::make_unique<kurs::teachers::TK_OgretmenF>();
        kart->show();
    }
    // The ASSERT macros work only in functions returning void, so a wrong name is reported here
    // and null still goes back. The callers use the result at once, so the name must be that of an
    // existing child of type T.
    template <class T> T* bul(const QString& ad) const
    {
        T* w = kart->findChild<T*>(ad);
        EXPECT_NE(w, nullptr) << ad.toStdString();
        return w;
    }
    // The line edit inserts the text carried by the key event, not its key code, which is why the
    // same Key_A serves for every letter. The text goes in at the cursor and does not replace what
    // is already there.
    void yaz(const char* ad, const QString& metin)
    {
        auto* e = bul<QLineEdit>(QLatin1String(ad));
        e->setFocus();
        // Key by key, Turkish letters too (keyClicks takes ASCII only).
        for (const QChar c : metin)
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_A, QString(c), Qt::NoModifier);
    }
    // click() does nothing on a disabled button, so a step that has no effect may mean the form
    // has switched the button off.
    void tikla(const char* ad) { bul<QAbstractButton>(QLatin1String(ad))->click(); }
    void kaydet() { kart->BiDiDBNavigator1->button(kurs::components::nbPost)->click(); }

    QTemporaryDir kok;
    ScratchDatabase ana{Engine::Embedded, QStringLiteral("KURS")};
    ScratchDatabase dosyaVt{Engine::Embedded, QStringLiteral("DOSYA")};
    std::unique_ptr<kurs::data::TD_Genel> genel;
    std::unique_ptr<kurs::data::TD_Dosya> dosya;
    platform::ui::ScriptedDialogPresenter presenter;
    // Built on presenter, so it has to be declared after it: it then ends before the presenter it
    // refers to.
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::teachers::TK_OgretmenF> kart;
};

} // namespace

TEST_F(OgretmenFormlari, TheCardSavesANewTeacherAndShowsItsPhotoUntilItIsRemoved)
{
    kartiAc();
    DataSet& ds = genel->Ogretmen_Ds;
    kart->BiDiDBNavigator1->button(kurs::components::nbInsert)->click();
    ASSERT_EQ(ds.state(), DataSetState::Insert);
    // No photo for a teacher without a key; removing keeps the row inserting.
    presenter.answerMessage(mrYes);
    // The answer is queued before the click because the question is asked and answered while
    // click() is still running.
    tikla("BtnResimKaldir");
    EXPECT_EQ(ds.state(), DataSetState::Insert);
    yaz("DBEditADI", U("Ayşe"));
    yaz("DBEditSOYADI", U("Çınar"));
    kaydet();
    ASSERT_EQ(ds.state(), DataSetState::Browse);
    // Nobody typed the key, so it is read back after the post; the tag and the database checks
    // below are built from it.
    const qint64 anahtar = ds.fieldValue(QStringLiteral("BLOGRETKODU")).toLongLong();
    EXPECT_EQ(anada(QStringLiteral("SELECT ADI || ' ' || SOYADI FROM OGRETMEN WHERE BLOGRETKODU=%1").arg(anahtar))
                  .toString(),
              U("Ayşe Çınar"));

    // Two photos leave one row, the card shows it and the saved row names it.
    presenter.answerFiles({resimYap(QStringLiteral("bir.jpg"), Qt::red)});
    tikla("BtnResimEkle");
    presenter.answerFiles({resimYap(QStringLiteral("iki.jpg"), Qt::blue)});
    tikla("BtnResimEkle");
    // The picture is visible before the card is posted; the row itself is still being edited, as
    // the next check shows.
    EXPECT_FALSE(kart->Foto.Image1->pixmap().isNull());
    ASSERT_TRUE(ds.isEditing()) << "the photo is saved with the card";
    kaydet();
    // The photo is filed under the teacher's key: key 11 gives "OGRETMEN_11". The card's other
    // files use a different prefix, "OGRT_".
    const QString etiket = QStringLiteral("OGRETMEN_%1").arg(anahtar);
    EXPECT_EQ(dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='%1'").arg(etiket)).toInt(), 1);
    // The count of 1 just checked is what makes this single-value select unambiguous. The name
    // below shows that the second picture is the one kept.
    const qint64 foto =
        dosyada(QStringLiteral("SELECT BLKODU FROM DOSYA WHERE BAGKODU='%1'").arg(etiket)).toLongLong();
    EXPECT_EQ(dosyada(QStringLiteral("SELECT DOSYAADI FROM DOSYA WHERE BLKODU=%1").arg(foto)).toString(),
              QStringLiteral("iki.jpg"));
    // The link runs both ways: the file row names the teacher in its tag, and the teacher's
    // BLRSKODU holds the key of the file row.
    EXPECT_EQ(anada(QStringLiteral("SELECT BLRSKODU FROM OGRETMEN WHERE BLOGRETKODU=%1").arg(anahtar)).toLongLong(),
              foto);

    // Moving off and back shows the stored photo again.
    ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRETKODU"), 1));
    // Teacher 1 has photo key 0, so the previous teacher's picture must be cleared and not left
    // standing.
    EXPECT_TRUE(kart->Foto.Image1->pixmap().isNull());
    ASSERT_TRUE(ds.locate(QStringLiteral("BLOGRETKODU"), anahtar));
    EXPECT_FALSE(kart->Foto.Image1->pixmap().isNull());

    presenter.answerMessage(mrYes);
    tikla("BtnResimKaldir");
    // The link in the teacher's row is checked only after this post; it goes back to 0, not to
    // null as far as the number read shows.
    kaydet();
    EXPECT_EQ(dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='%1'").arg(etiket)).toInt(), 0);
    EXPECT_EQ(anada(QStringLiteral("SELECT BLRSKODU FROM OGRETMEN WHERE BLOGRETKODU=%1").arg(anahtar)).toLongLong(),
              0);
    EXPECT_TRUE(kart->Foto.Image1->pixmap().isNull());
}

TEST_F(OgretmenFormlari, TheCardsFilesAreStoredUnderTheTeachersTag)
{
    kartiAc();
    ASSERT_TRUE(genel->Ogretmen_Ds.locate(QStringLiteral("BLOGRETKODU"), 2));
    presenter.answerFiles({resimYap(QStringLiteral("belge.png"), Qt::green)});
    tikla("BtnDosyaEkle");
    // The tag is "OGRT_" and the teacher's key, here 2, so these files stay apart from the photo's
    // "OGRETMEN_" tag.
    EXPECT_EQ(dosyada(QStringLiteral("SELECT COUNT(*) FROM DOSYA WHERE BAGKODU='OGRT_2'")).toInt(), 1);
    // The open file dataset already holds the new row, without moving off the teacher and back.
    EXPECT_EQ(dosya->Dosya_Ds.recordCount(), 1);
    EXPECT_EQ(dosya->Dosya_Ds.fieldValue(QStringLiteral("DOSYAADI")).toString(), QStringLiteral("belge.png"));
}

namespace {

// Gives "name surname" in the dataset's own order, so comparing the lists checks the sorting too.
// It starts from the first row wherever the cursor was, and leaves the dataset at its end.
QStringList adlar(DataSet& ds)
{
    QStringList l;
    for (ds.first(); !ds.eof(); ds.next())
        l << ds.fieldValue(QStringLiteral("ADI")).toString() + QLatin1Char(' ') +
                 ds.fieldValue(QStringLiteral("SOYADI")).toString();
    return l;
}

} // namespace

TEST_F(OgretmenFormlari, TheSearchFindsByAPartOfANameAndTheCardMovesToTheChosenTeacher)
{
    kurs::teachers::TA_OgretmenAraF arama;
    arama.show();
    EXPECT_TRUE(arama.RadioSoyadi->isChecked());
    // The order is by surname, the checked field: Demir, Işık, Kaya.
    EXPECT_EQ(adlar(genel->OgretmenAra_Ds), QStringList({U("Alican Demir"), U("Ali Işık"), U("Veli Kaya")}))
        << "an empty text lists every teacher by the checked field";
    // "ali" is in both Ali and Alican, sorted by name. "ışı" meets Işık once both are in Turkish
    // capitals, IŞI in IŞIK. The apostrophe in "d'" has to arrive as plain text: it finds nobody,
    // and the query must not break on it.
    const struct {
        bool adi;
        const char* metin;
        QStringList bulunan;
    } durumlar[] = {{true, "ali", {U("Ali Işık"), U("Alican Demir")}},
                    {false, "ışı", {U("Ali Işık")}},
                    {false, "d'", {}}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.metin);
        (d.adi ? arama.RadioAdi : arama.RadioSoyadi)->setChecked(true);
        arama.EditArama->setText(U(d.metin));
        arama.DFWAOLButton1Click();
        EXPECT_EQ(adlar(genel->OgretmenAra_Ds), d.bulunan);
        EXPECT_EQ(arama.StatusKayitSayisi->text(), QString::number(d.bulunan.size()));
    }
    // The search opened from the card fills the same dataset, so this one is closed first.
    arama.close();

    // "Bul" on the card: the teacher chosen in the search becomes the card's row.
    kartiAc();
    // The function plays the user inside the modal search. The cast holds only because KayitBul
    // opens a TA_OgretmenAraF.
    presenter.answerModal([](QDialog& d) {
        auto& f = static_cast<kurs::teachers::TA_OgretmenAraF&>(d);
        f.show();
        f.RadioAdi->setChecked(true);
        f.EditArama->setText(QStringLiteral("vel"));
        f.DFWAOLButton1Click();
        // "vel" leaves Veli as the only row, so choosing the current row means teacher 3. The
        // click also sets the result that is handed back to the card.
        f.IQGrap1Click();
        return int(f.result());
    });
    kart->KayitBul->click();
    EXPECT_EQ(genel->Ogretmen_Ds.fieldValue(QStringLiteral("BLOGRETKODU")).toLongLong(), 3);
}

TEST_F(OgretmenFormlari, TheStatusListFiltersCountsMinutesAndMarksEveryListedLessonAtOnce)
{
    // Lesson 1 has no attendance mark and lasts 90 minutes, lesson 2 is marked 0 and lasts 60,
    // lesson 3 belongs to another teacher, and lesson 4 has no teacher text.
    calistir({U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, DERSADI, GUNU, BASLAMASAATI, BITISSAATI) "
                "VALUES (1, 'ALİ IŞIK', 'Matematik', 1, '09:00', '10:30')"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, DERSADI, GUNU, BASLAMASAATI, BITISSAATI, "
                "DEVAM_OGRETMEN) VALUES (2, 'ali ışık', 'Fizik', 2, '13:00', '14:00', 0)"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, OGRETMEN, DERSADI, GUNU, BASLAMASAATI, BITISSAATI, "
                "DEVAM_OGRETMEN) VALUES (3, 'Veli Kaya', 'Kimya', 3, '10:00', '12:00', 0)"),
              U("INSERT INTO OGRENCIDERS (BLOGRDERSKODU, DERSADI) VALUES (4, 'Tarih')")});
    kurs::teachers::TF_OgretmenDersF liste;
    liste.show();
    EXPECT_EQ(liste.ComboOGRT->count(), 4) << "an empty item and the three teachers";
    DataSet& q = *liste.OgretmenDers_Q;

    liste.Hepsi();
    EXPECT_EQ(q.recordCount(), 3) << "a lesson with no teacher text pairs with no teacher";
    // "al" fits Ali and Alican, but Alican has no lessons, so only lessons 1 and 2 remain.
    liste.EditAdi->setText(QStringLiteral("al"));
    liste.RadioGroupSIRA->button(4)->setChecked(true); // "Ders Adı"
    liste.Filtrele();
    ASSERT_EQ(q.recordCount(), 2) << "the teacher text differs from the name only in letter case";
    q.first();
    EXPECT_EQ(q.fieldValue(QStringLiteral("DERSADI")).toString(), QStringLiteral("Fizik"));
    q.next();
    // This is the Matematik row, 09:00 to 10:30: its 90 minutes give 1 whole hour, while the total
    // further down counts in minutes.
    EXPECT_EQ(q.fieldValue(QStringLiteral("ToplamSaat")).toInt(), 1);
    EXPECT_EQ(q.fieldValue(QStringLiteral("DevamDrmSTR")).toString(), QStringLiteral("Geldi")) << "no mark";
    EXPECT_EQ(q.fieldValue(QStringLiteral("GUNSTR")).toString(), QStringLiteral("Pazartesi"));
    QTest::mouseClick(liste.BtnKayitSayisi, Qt::LeftButton);
    EXPECT_EQ(liste.StatusKayitSayisi->text(), QStringLiteral("2"));
    EXPECT_EQ(liste.StatusToplam->text(), QStringLiteral("150")) << "90 and 60 minutes";

    // "Temizle" leaves the teacher name and the attendance choice.
    liste.ComboOGRT->setCurrentIndex(1);
    liste.ComboDevamDrm->setCurrentIndex(1);
    liste.Temizle();
    EXPECT_TRUE(liste.EditAdi->text().isEmpty());
    EXPECT_EQ(liste.ComboOGRT->currentIndex(), 1);
    EXPECT_EQ(liste.ComboDevamDrm->currentIndex(), 1);
    liste.Filtrele();
    ASSERT_EQ(q.recordCount(), 2);

    // Gives all marks as one text such as "1=-1,2=0". The -1 stands for null and keeps a lesson
    // without a mark apart from one marked 0; the inner select puts the rows in key order before
    // they are joined.
    const auto isaretler = [this] {
        return anada(QStringLiteral("SELECT LIST(CAST(BLOGRDERSKODU AS INTEGER) || '=' || COALESCE(DEVAM_OGRETMEN, -1), ',') FROM "
                                    "(SELECT * FROM OGRENCIDERS ORDER BY BLOGRDERSKODU)"))
            .toString();
    };
    presenter.answerMessage(platform::ui::mrNo);
    liste.BtnKayitOlustur->click();
    // Answering no leaves every mark as it was, the missing ones included.
    EXPECT_EQ(isaretler(), QStringLiteral("1=-1,2=0,3=0,4=-1"));
    presenter.answerMessage(mrYes);
    liste.BtnKayitOlustur->click();
    EXPECT_EQ(presenter.last().text, kurs::teachers::kDevamSorusu);
    EXPECT_EQ(isaretler(), QStringLiteral("1=1,2=1,3=0,4=-1")) << "only the listed lessons";
    ASSERT_EQ(q.recordCount(), 2);
    // The list shows the new marks without another call of Filtrele, and both lessons are still in
    // it.
    for (q.first(); !q.eof(); q.next())
        EXPECT_EQ(q.fieldValue(QStringLiteral("DevamDrmSTR")).toString(), QStringLiteral("Gelmedi"));
}
