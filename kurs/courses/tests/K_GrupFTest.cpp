#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "kurs/components/BiDiDBNavigator.h"
#include "kurs/components/VNFormHeader.h"
#include "kurs/components/VNRXDBGrid.h"
#include "kurs/components/VnWinButton.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/courses/tests/GrupVeritabani.h"
#include "kurs/data/DersKurallari.h"
#include "kurs/data/VeriErisim.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/OpenFormRegistry.h"

using namespace kurs::courses;
using namespace kurs::courses::testing;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

// A form registered as open under its name (the student card, a list).
struct AcikForm {
    explicit AcikForm(const char* ad)
    {
        form.setObjectName(QLatin1String(ad));
        platform::ui::OpenFormRegistry::add(&form);
    }
    ~AcikForm() { platform::ui::OpenFormRegistry::remove(&form); }
    QWidget form;
};

class GrupFormu : public GrupVeritabani {
  protected:
    void SetUp() override
    {
        GrupVeritabani::SetUp();
        calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1000, 'S1')"),
                  QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN) "
                                 "VALUES (1000, 'Matematik', 1000, 'Ali Veli')")});
    }
    void TearDown() override
    {
        if (form) {
            for (auto* ds : {&modul->SinifKodu_Ds, &modul->Dersler_Ds, &modul->Grup_Ds})
                if (ds->isEditing())
                    ds->cancel();
            form.reset();
        }
        GrupKontenjanModu = 0;
        GrupSecimModu = 0;
        GrupVeritabani::TearDown();
    }

    TK_GrupF& ac()
    {
        form = std::make_unique<TK_GrupF>();
        form->setWindowState(Qt::WindowNoState);
        form->resize(1180, 760);
        form->show();
        QApplication::processEvents();
        return *form;
    }

    QStringList mesajlar() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Message))
            out << s.text;
        return out;
    }

    static bool tus(QWidget* w, int key, const QString& metin = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, metin);
        return QCoreApplication::sendEvent(w, &e);
    }

    // Whether an in-cell editor of the view stands open.
    static bool duzenleyiciAcik(QAbstractItemView* g)
    {
        for (QWidget* w : g->viewport()->findChildren<QWidget*>())
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                return true;
        return false;
    }

    std::unique_ptr<TK_GrupF> form;
};

TEST_F(GrupFormu, GroupGridKeys)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    TK_GrupF& f = ac();
    kurs::components::TVNRXDBGrid* g = f.VNRXDBGrid3;
    ASSERT_EQ(modul->Grup_Ds.recordCount(), 1);
    const int derslik = g->Columns().IndexOf(g->Columns().ColumnByField(QStringLiteral("DERSLIK")));

    g->setSelectedIndex(3);
    tus(g, Qt::Key_Left);
    EXPECT_EQ(g->SelectedIndex(), 2);
    tus(g, Qt::Key_Return);
    EXPECT_EQ(g->SelectedIndex(), 3);
    EXPECT_FALSE(modul->Grup_Ds.isEditing());
    EXPECT_TRUE(tus(g, Qt::Key_Delete)) << "Delete is taken by the grid";

    for (const char* alan : {"GRUPADI", "OGRETMEN"}) {
        SCOPED_TRACE(alan);
        g->setSelectedIndex(g->Columns().IndexOf(g->Columns().ColumnByField(QLatin1String(alan))));
        tus(g, Qt::Key_X, QStringLiteral("x"));
        EXPECT_FALSE(duzenleyiciAcik(g));
        EXPECT_FALSE(modul->Grup_Ds.isEditing());
    }
    // Other columns take typing.
    g->setSelectedIndex(derslik);
    tus(g, Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(duzenleyiciAcik(g));
}

TEST_F(GrupFormu, ClosingIsRefusedWhileALevelIsBeingEdited)
{
    TK_GrupF& f = ac();
    modul->Dersler_Ds.edit();
    EXPECT_FALSE(f.close());
    EXPECT_EQ(mesajlar(), QStringList{kKapatmadanKaydet});
    EXPECT_TRUE(modul->Dersler_Ds.isEditing()) << "the pending edit stays";
    modul->Dersler_Ds.cancel();
    EXPECT_TRUE(f.close());
}

TEST_F(GrupFormu, PickModeHandsThePickedGroupToTheOpener)
{
    GrupSecimModu = 1;
    TK_GrupF& f = ac();
    EXPECT_EQ(f.VNFormHeader1->Title(), U("Ders Grubu Seçiniz"));
    EXPECT_TRUE(f.ToolButtonSec->isVisible());
    EXPECT_FALSE(f.ToolButtonYaz->isVisible());
    EXPECT_FALSE(f.ToolButtonTekyazdir->isVisible());
    EXPECT_FALSE(f.BiDiDBNavigator3->isVisible());
    EXPECT_TRUE(f.VNRXDBGrid3->ReadOnly());

    SecilenGrupAdi = QStringLiteral("eski");
    f.ToolButtonSecClick();
    EXPECT_EQ(mesajlar(), QStringList{kSecilecekGrupYok});
    EXPECT_EQ(SecilenGrupAdi, QStringLiteral("eski"));
    EXPECT_TRUE(f.isVisible());

    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    calistir({QStringLiteral("UPDATE GRUP SET DERSLIK = 'D1', BASLAMATARIHI = '2026-03-01'")});
    kurs::data::Dersler_DsAfterScroll(*modul);
    f.ToolButtonSecClick();
    EXPECT_EQ((QStringList{SecilenGrupSinifKodu, SecilenGrupDersAdi, SecilenGrupDerslik, SecilenGrupAdi,
                           SecilenGrupOgretmen}),
              (QStringList{"S1", "Matematik", "D1", "A1", U("Öğretmen")}));
    EXPECT_EQ(SecilenGrupBaslamaTarihi, QDate(2026, 3, 1));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(GrupFormu, FromTheStudentCardItOpensOnThatStudentsEnrolment)
{
    ogrenci(7, "Ali", "0");
    kurs::data::TabloAc(modul->Ogrenci_Ds, QStringLiteral("OGRENCI"), QStringLiteral("BLOGRKODU = 7"));
    AcikForm kart("K_OgrenciF");
    TK_GrupF& f = ac();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabDersAktar);
    EXPECT_FALSE(f.BitOgrenciSec->isEnabled());
    EXPECT_TRUE(f.PanIslemler->isEnabled());
    EXPECT_EQ(f.Aktarim.ogrenciAnahtarlari(), QList<qint64>{7});
    EXPECT_FALSE(f.BiDiDBNavigator1->isVisible()) << "read-only";
}

TEST_F(GrupFormu, FromTheStudentListItTakesTheListsQuery)
{
    for (int k : {3, 5, 8})
        ogrenci(k, "Ali", "0");
    modul->OgrenciAra2_Ds.setSql(
        {QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU > 4")});
    AcikForm liste("F_OgrenciF");
    TK_GrupF& f = ac();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabDersAktar);
    EXPECT_TRUE(f.BitOgrenciSec->isEnabled());
    EXPECT_EQ(f.Aktarim.ogrenciAnahtarlari(), (QList<qint64>{5, 8}));
}

TEST_F(GrupFormu, TakingTheLastStudentOffDisablesTheGroupPanel)
{
    ogrenci(7, "Ali", "0");
    TK_GrupF& f = ac();
    f.BtnOgrenciSilClick();
    EXPECT_EQ(mesajlar(), QStringList{kListeBos});

    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    ASSERT_TRUE(f.PanIslemler->isEnabled());
    presenter.clear();
    presenter.answerMessage(platform::ui::mrNo);
    f.BtnOgrenciSilClick();
    EXPECT_EQ(mesajlar(), QStringList{U("Ali Soyad listeden silmek istiyor musunuz?")});
    EXPECT_EQ(f.Aktarim.ogrenciAnahtarlari(), QList<qint64>{7});
    presenter.answerMessage(platform::ui::mrYes);
    f.BtnOgrenciSilClick();
    EXPECT_TRUE(f.Aktarim.QOgrenciList.isEmpty());
    EXPECT_FALSE(f.PanIslemler->isEnabled());
}

TEST_F(GrupFormu, EnterInTheClassCodesGoesOnToTheLessons)
{
    TK_GrupF& f = ac();
    QApplication::setActiveWindow(&f);
    f.VNRXDBGrid1->setFocus();
    tus(f.VNRXDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f.VNRXDBGrid2->hasFocus());
}

TEST_F(GrupFormu, PageActionsServeOnlyThePagesThatFilter)
{
    TK_GrupF& f = ac();
    EXPECT_FALSE(f.Filter->isEnabled()) << "the record grids keep F2";
    f.PageControl1->setCurrentWidget(f.TabDersAktar);
    EXPECT_TRUE(f.Filter->isEnabled());
    EXPECT_TRUE(f.Temizle->isEnabled());
}

TEST_F(GrupFormu, ATransferEndsOnTheLessonsTabOrTheLog)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    ogrenci(7, "Ali", "0");
    calistir(
        {U("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'Ayşe', 'Er', 'ahmet')")});
    TK_GrupF& f = ac();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    f.BtnFiltreleClick();
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(mesajlar(), QStringList{U("Kullanıcı : Ayşe Er Ders Ekleme Yetkiniz Yok !")});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 0);

    presenter.clear();
    kurs::data::appContext().KullaniciYetkileri << QStringLiteral("OGR_KAYIT_DERSKAYITEKLE");
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(f.PageControlAlt->currentWidget(), f.TabAlinanDersler);
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(f.PageControlAlt->currentWidget(), f.TabLog);
    EXPECT_EQ(f.MemoLog->toPlainText(),
              U("Ali Soyad-A1-Matematik--> Gurup kaydı Öğrenci ders kaydında mevcut."));
    EXPECT_EQ(mesajlar(), (QStringList{kIslemTamam, kLogInceleyiniz}));
}

TEST_F(GrupFormu, TheLessonFilterTakesNamesWithApostrophes)
{
    grup(1000, "A1", "Kur'an", "2026-03-09", "10:00", "11:00", 10, 1000);
    grup(1001, "A2", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    calistir({U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1000, 'Kur''an', 'D')")});
    TK_GrupF& f = ac();
    ASSERT_EQ(f.DersAdiSecmeli->count(), 1);
    f.DersAdiSecmeli->item(0)->setCheckState(Qt::Checked);
    f.BtnFiltreleClick();
    ASSERT_EQ(f.Aktarim.QGrupList.recordCount(), 1);
    EXPECT_EQ(f.Aktarim.QGrupList.fieldValue(QStringLiteral("GRUPADI")).toString(), QStringLiteral("A1"));
}

TEST_F(GrupFormu, AllInvertsEveryMarkAndTwiceRestoresThem)
{
    TK_GrupF& f = ac();
    for (const char* ad : {"a", "b", "c"}) {
        auto* oge = new QListWidgetItem(QLatin1String(ad), f.CheckListVeri);
        oge->setCheckState(Qt::Unchecked);
    }
    f.CheckListVeri->item(1)->setCheckState(Qt::Checked);
    f.TumunuIsaretle();
    EXPECT_EQ(f.CheckListVeri->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(f.CheckListVeri->item(1)->checkState(), Qt::Unchecked);
    f.TumunuIsaretle();
    EXPECT_EQ(f.CheckListVeri->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(f.CheckListVeri->item(1)->checkState(), Qt::Checked);
}

TEST_F(GrupFormu, QuickClassEntryCreatesTheCheckedNamesNotYetThere)
{
    calistir(
        {QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1000, 'S1', 'S')"),
         QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1001, 'S2', 'S')"),
         QStringLiteral(
             "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1002, 'Ders', 'D')")});
    TK_GrupF& f = ac();
    QStringList sunulan;
    presenter.answerModal([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), U("Seçim Formu"));
        for (int i = 0; i < f.CheckListVeri->count(); ++i)
            sunulan << f.CheckListVeri->item(i)->text();
        f.sBitBtn1->click(); // every item checked
        f.btnKapat->click();
        return int(platform::ui::mrOk);
    });
    f.SinifKayitExecute();
    EXPECT_EQ(sunulan, (QStringList{"S1", "S2"}));
    EXPECT_EQ(metin("SELECT LIST(SKODU, ',') FROM (SELECT SKODU FROM SINIFKODU ORDER BY SKODU)"),
              QStringLiteral("S1,S2"));
    EXPECT_EQ(f.HizliGirisTuru, HizliGirisYok);
}

TEST_F(GrupFormu, QuickLessonEntryNeedsAClassCode)
{
    calistir({QStringLiteral("DELETE FROM DERSLER"), QStringLiteral("DELETE FROM SINIFKODU")});
    TK_GrupF& f = ac();
    EXPECT_THROW(f.DersKayitExecute(), platform::db::SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{kEnAzBirSinif});
    EXPECT_EQ(f.HizliGirisTuru, HizliGirisYok);
}

// Pictures of the pages for a reviewer's eye (no assertion on pixels).
TEST_F(GrupFormu, PicturesOfThePages)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    ogrenci(7, "Ali", "0");
    dersKaydi(1000, 7, 1000, "2026-03-09", "10:00", "11:00");
    TK_GrupF& f = ac();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    f.BtnFiltreleClick();
    const QString klasor = QStringLiteral(KURS_COURSES_PICTURE_DIR);
    QDir().mkpath(klasor);
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        if (!f.PageControl1->isTabVisible(i))
            continue;
        f.PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(klasor + QStringLiteral("/K_GrupF-%1.png").arg(i)));
    }
}

} // namespace
