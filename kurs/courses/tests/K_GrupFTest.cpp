/*
 * Works the group form as a user does, against a scratch database: rows are written, the form is
 * opened over the shared data module, buttons, keys and cells are used, and the outcome is read
 * from widgets, data sets, scripted dialogs or the database. The fixtures build on one another:
 * GrupFormu adds a class code and a lesson, ProgramSayfasi more lessons and five groups,
 * KontenjanSayfasi students and enrolments. Form and test share the module's data sets, so an edit
 * begun by either is seen by both and holds the form open until it is cancelled or saved. The
 * opening mode, the user's rights and the picked group live in globals, which are set up before
 * the step that reads them.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/testing/YazdirDugmeleri.h"
#include "kurs/components/filters/VnFiltreEdit.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/courses/tests/GrupVeritabani.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/rules/DersKurallari.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/testing/TestPersoneli.h"
#include "kurs/reports/RaporYerleri.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"

using kurs::courses::AktarimTuru;
using kurs::courses::SecilenGrupAdi;
using kurs::courses::SecilenGrupBaslamaTarihi;
using kurs::courses::SecilenGrupKodu;
using kurs::courses::TK_GrupF;
using platform::text::U;
using kurs::courses::testing::GrupVeritabani;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

namespace {

// A form registered as open under its name (the student card, a list).
struct AcikForm {
    // The form is a bare widget that is not shown; being in the registry under its name is what
    // counts. The destructor takes it out again, so the registry keeps no pointer to a destroyed
    // widget. An object of this type has to stand before ac() is called, as the group form looks
    // for it on opening.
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
    // Class code S1 and its lesson Matematik both get the key 1000. Groups meant to show under
    // that lesson pass 1000 to grup() instead of relying on its default lesson code.
    void SetUp() override
    {
        GrupVeritabani::SetUp();
        calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1000, 'S1')"),
                  QStringLiteral("INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU, OGRETMEN) "
                                 "VALUES (1000, 'Matematik', 1000, 'Ali Veli')")});
    }
    void TearDown() override
    {
        // Pending edits are cancelled on all three levels first, so that the form goes without
        // unsaved changes behind it. The form must be gone before the base TearDown drops the
        // module whose data sets it uses.
        if (form) {
            for (auto* ds : {&modul->SinifKodu_Ds, &modul->Dersler_Ds, &modul->Grup_Ds})
                if (ds->isEditing())
                    ds->cancel();
            form.reset();
        }
        // Both modes are globals read by the form, so a test that picked a mode would otherwise
        // change how the next test's form opens.
        kurs::courses::GrupKontenjanModu = 0;
        kurs::courses::GrupSecimModu = 0;
        GrupVeritabani::TearDown();
    }

    // The assignment builds the new form before it destroys the old one. A test that opens the
    // form in a loop therefore calls form.reset() at the end of each round, or two forms would
    // share the module for a moment. The fixed size keeps the cells that are clicked later at
    // places that do not depend on a remembered window state.
    TK_GrupF& ac()
    {
        form = std::make_unique<TK_GrupF>();
        form->setWindowState(Qt::WindowNoState);
        form->resize(1180, 760);
        form->show();
        QApplication::processEvents();
        return *form;
    }

    // Gathers message boxes only; what a cell says in a balloon has to be asked for by its own
    // kind. The list grows until presenter.clear(), so a test either clears between steps or
    // expects the messages of several steps together.
    QStringList mesajlar() const
    {
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Message))
            out << s.text;
        return out;
    }

    // A cell typed into and the key that leaves it, with the value expected
    // in the field ("yyyy-MM-dd" for dates, "HH:mm:ss" for times).
    struct Hucre {
        const char* alan;
        const char* yazi;
        Qt::Key cikis;
        const char* beklenen;
    };

    // The result is an index into Columns(), the numbering that setSelectedIndex takes. To reach a
    // cell of the group grid's model it goes through viewColumnOf first.
    static int sutunNo(kurs::components::TVNRXDBGrid* g, const char* alan)
    {
        return g->Columns().IndexOf(g->Columns().ColumnByField(QLatin1String(alan)));
    }

    // The current group's field as the cells' expectations write it.
    QString grupDegeri(const char* alan) const
    {
        const QVariant v = modul->Grup_Ds.fieldValue(QLatin1String(alan));
        // Dates and times are written in fixed formats, so a comparison does not hang on the
        // locale: a time typed as 10:00 is expected back as 10:00:00. Other types use their plain
        // text, the number 12 giving "12".
        return v.typeId() == QMetaType::QDate   ? v.toDate().toString(Qt::ISODate)
               : v.typeId() == QMetaType::QTime ? v.toTime().toString(QStringLiteral("HH:mm:ss"))
                                                : v.toString();
    }

    // Typed as a person types: each key goes where the focus is by then.
    static void yaz(const QString& metin)
    {
        // The focus is asked for again before each character. The first key on a grid cell can
        // open an editor that takes the focus, and a widget fetched once would send the remaining
        // keys to the grid. Some widget must hold the focus when this is called.
        for (const QChar c : metin)
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
    }

    // Sends a single key press straight to the widget, without a release and without regard to who
    // has the focus. The result is what the widget's event handling returned, which lets a test
    // see whether the key was taken.
    static bool tus(QWidget* w, int key, const QString& metin = {})
    {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, metin);
        return QCoreApplication::sendEvent(w, &e);
    }

    // Whether an in-cell editor of the view stands open.
    static bool duzenleyiciAcik(QAbstractItemView* g)
    {
        // The search goes down through all descendants of the viewport, so a line edit inside a
        // composite editor counts as well. Editors may exist while hidden, hence the check for
        // visibility.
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

    // Starts from column 3 so that both directions show: Left goes to 2 and Return goes on to 3
    // again. Return must only move here, which is why the data set may not be in edit state
    // afterwards.
    g->setSelectedIndex(3);
    tus(g, Qt::Key_Left);
    EXPECT_EQ(g->SelectedIndex(), 2);
    tus(g, Qt::Key_Return);
    EXPECT_EQ(g->SelectedIndex(), 3);
    EXPECT_FALSE(modul->Grup_Ds.isEditing());
    EXPECT_TRUE(tus(g, Qt::Key_Delete)) << "Delete is taken by the grid";

    // A plain letter on the group name or the teacher opens no editor and starts no edit. Tests
    // that want to type into these two columns open the editor with a double click.
    for (const char* alan : {"GRUPADI", "OGRETMEN"}) {
        SCOPED_TRACE(alan);
        g->setSelectedIndex(g->Columns().IndexOf(g->Columns().ColumnByField(QLatin1String(alan))));
        tus(g, Qt::Key_X, QStringLiteral("x"));
        EXPECT_FALSE(duzenleyiciAcik(g));
        EXPECT_FALSE(modul->Grup_Ds.isEditing());
    }
    // Other columns take typing.
    g->setSelectedIndex(derslik);
    // The same key on the room column opens an editor, which shows that the refusal above belongs
    // to the two columns and not to the grid as a whole.
    tus(g, Qt::Key_X, QStringLiteral("x"));
    EXPECT_TRUE(duzenleyiciAcik(g));
}

TEST_F(GrupFormu, ClassCodesAreListedInTurkishOrder)
{
    calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1001, 'YDS-A')"),
              U("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1002, 'İNG-B1')"),
              QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1003, 'IELTS')")});
    TK_GrupF& f = ac();
    QStringList kodlar;
    const QAbstractItemModel* m = f.VNRXDBGrid1->model();
    for (int satir = 0; satir < m->rowCount(); ++satir)
        kodlar << m->index(satir, 0).data().toString();
    EXPECT_EQ(kodlar, (QStringList{QStringLiteral("IELTS"), U("İNG-B1"), QStringLiteral("S1"), QStringLiteral("YDS-A")}));
}

TEST_F(GrupFormu, ClosingIsRefusedWhileALevelIsBeingEdited)
{
    TK_GrupF& f = ac();
    // The edit is started on the module's data set and not through a widget, so the refusal has to
    // come from the state of the data. Cancelling it is enough for the same form to close.
    modul->Dersler_Ds.edit();
    EXPECT_FALSE(f.close());
    EXPECT_EQ(mesajlar(), QStringList{kurs::courses::kKapatmadanKaydet});
    EXPECT_TRUE(modul->Dersler_Ds.isEditing()) << "the pending edit stays";
    modul->Dersler_Ds.cancel();
    EXPECT_TRUE(f.close());
}

TEST_F(GrupFormu, PickModeHandsThePickedGroupToTheOpener)
{
    // The mode has to be set before ac(), since the form arranges itself for picking while it
    // opens: another title, a visible pick button, no print buttons, no group navigator and a
    // read-only grid.
    kurs::courses::GrupSecimModu = 1;
    TK_GrupF& f = ac();
    EXPECT_EQ(f.VNFormHeader1->Title(), U("Ders Grubu Seçiniz"));
    EXPECT_TRUE(f.ToolButtonSec->isVisible());
    EXPECT_FALSE(f.ToolButtonYaz->isVisible());
    EXPECT_FALSE(f.ToolButtonTekyazdir->isVisible());
    EXPECT_FALSE(f.BiDiDBNavigator3->isVisible());
    EXPECT_TRUE(f.VNRXDBGrid3->ReadOnly());

    // The old name serves as a marker. With no group to pick, the button must give its message,
    // leave the globals as they were and keep the form open.
    SecilenGrupAdi = QStringLiteral("eski");
    f.ToolButtonSecClick();
    EXPECT_EQ(mesajlar(), QStringList{kurs::courses::kSecilecekGrupYok});
    EXPECT_EQ(SecilenGrupAdi, QStringLiteral("eski"));
    EXPECT_TRUE(f.isVisible());

    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    calistir({QStringLiteral("UPDATE GRUP SET DERSLIK = 'D1', BASLAMATARIHI = '2026-03-01'")});
    // The group was written over another connection after the form had loaded. Calling the
    // lesson's after-scroll handler by hand loads the groups of the current lesson again, and the
    // second pick finds A1.
    kurs::data::Dersler_DsAfterScroll(*modul);
    f.ToolButtonSecClick();
    // One pick fills several globals at once. The room and the starting date were set by the
    // UPDATE above, as grup() leaves both empty.
    EXPECT_EQ((QStringList{kurs::courses::SecilenGrupSinifKodu, kurs::courses::SecilenGrupDersAdi, kurs::courses::SecilenGrupDerslik, SecilenGrupAdi,
                           kurs::courses::SecilenGrupOgretmen}),
              (QStringList{"S1", "Matematik", "D1", "A1", U("Öğretmen")}));
    EXPECT_EQ(SecilenGrupBaslamaTarihi, QDate(2026, 3, 1));
    EXPECT_EQ(SecilenGrupKodu, 1000) << "the roll call finds the group by its key";
    EXPECT_FALSE(f.isVisible());
}

TEST_F(GrupFormu, FromTheStudentCardItOpensOnThatStudentsEnrolment)
{
    ogrenci(7, "Ali", "0");
    // The student card keeps its student in Ogrenci_Ds, so the data set is opened on student 7
    // before the form. The form then takes that one key into its transfer list and shuts the
    // student picker.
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
    // Only the query text is set and the data set is not opened by the test. Of the students 3, 5
    // and 8 the condition lets 5 and 8 through, so a form that ignored the list's WHERE would show
    // three keys.
    modul->OgrenciAra2_Ds.setSql(
        {QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU > 4")});
    AcikForm liste("F_OgrenciF");
    TK_GrupF& f = ac();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabDersAktar);
    EXPECT_TRUE(f.BitOgrenciSec->isEnabled());
    EXPECT_EQ(f.Aktarim.ogrenciAnahtarlari(), (QList<qint64>{5, 8}));
}

// The student list moving while the group form is open loads the list's
// current student's lessons into the form's table of that student's lessons.
TEST_F(GrupFormu, TheStudentListMovingLoadsItsStudentsLessonsIntoTheOpenForm)
{
    for (int k : {3, 5})
        ogrenci(k, "Ali", "0");
    // Student 3 has one lesson and student 5 has two, so the record count alone tells whose
    // lessons are loaded. The group code is 0 because these enrolments need no group.
    dersKaydi(31, 3, 0, "2026-03-09", "10:00", "11:00");
    dersKaydi(51, 5, 0, "2026-03-10", "10:00", "11:00");
    dersKaydi(52, 5, 0, "2026-03-11", "12:00", "13:00");
    TK_GrupF& f = ac();
    platform::db::AbstractDataSet& dersler = f.Aktarim.TopluDers_T;
    platform::db::DataSet& liste = modul->OgrenciAra2_Ds;
    liste.setSql({QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("ORDER BY BLOGRKODU")});
    liste.open();
    // The test calls the after-scroll handler itself, once after opening and once after next().
    // The form is reached through the handler, not through a call to the form.
    kurs::data::OgrenciAra2_DsAfterScroll(*modul);
    EXPECT_EQ(dersler.recordCount(), 1);
    liste.next();
    kurs::data::OgrenciAra2_DsAfterScroll(*modul);
    EXPECT_EQ(dersler.recordCount(), 2);
    dersler.first();
    EXPECT_EQ(dersler.fieldValue(QStringLiteral("DERS_TARIHI")).toDate(), QDate(2026, 3, 10));
    EXPECT_EQ(dersler.field(QStringLiteral("DersDrm"))->asInteger(), 1);
}

// Each print button prints a place that has a shipped default design, so a
// new installation prints without a design of its own.
TEST_F(GrupFormu, EveryPrintButtonPrintsAPlaceWithAShippedDesign)
{
    kurs::components::testing::YazdirDugmeleri yazdir;
    TK_GrupF& f = ac();
    const QStringList yerler = yazdir.yerler(f);
    // Without this lower bound the loop below would pass on an empty list, having checked nothing.
    EXPECT_GE(yerler.size(), 2);
    for (const QString& yer : yerler)
        EXPECT_FALSE(kurs::reports::raporAyariDosyasi(yer).isEmpty()) << yer.toStdString();
}

TEST_F(GrupFormu, TakingTheLastStudentOffDisablesTheGroupPanel)
{
    ogrenci(7, "Ali", "0");
    TK_GrupF& f = ac();
    // Nothing has been put on the list yet, so the button only tells that it is empty and asks no
    // question.
    f.BtnOgrenciSilClick();
    EXPECT_EQ(mesajlar(), QStringList{kurs::courses::kListeBos});

    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    ASSERT_TRUE(f.PanIslemler->isEnabled());
    // Clears the first message, so that the lists compared below hold only the question about the
    // student.
    presenter.clear();
    // The question is answered No first and Yes afterwards. No must leave key 7 on the list; Yes
    // empties the list, and with it the panel of group actions is disabled.
    presenter.answerMessage(platform::ui::mrNo);
    f.BtnOgrenciSilClick();
    EXPECT_EQ(mesajlar(), QStringList{U("Ali Soyad listeden silmek istiyor musunuz?")});
    EXPECT_EQ(f.Aktarim.ogrenciAnahtarlari(), QList<qint64>{7});
    presenter.answerMessage(platform::ui::mrYes);
    f.BtnOgrenciSilClick();
    EXPECT_TRUE(f.Aktarim.QOgrenciList.isEmpty());
    EXPECT_FALSE(f.PanIslemler->isEnabled());
}

// A group with 2 seats left: 3 listed students find it short; with one of
// them taken off the list, the grid reads "Yeterli" for the 2 left.
TEST_F(GrupFormu, TakingAStudentOffTheListRecountsTheGroupsQuota)
{
    for (int k : {1, 2, 3, 4, 5})
        ogrenci(k, "Ali", "0");
    // The quota of 4 less the enrolments of students 4 and 5 leaves 2 places. Students 1 to 3 on
    // the list ask for 3, which is too many; after one is taken off they ask for 2, so an exact
    // fit counts as enough.
    grup(1, "G1", "Matematik", "2026-03-09", "10:00", "11:00", 4, 1000);
    dersKaydi(41, 4, 1, "2026-03-09", "10:00", "11:00");
    dersKaydi(51, 5, 1, "2026-03-09", "10:00", "11:00");
    TK_GrupF& f = ac();
    f.PageControl1->setCurrentWidget(f.TabDersAktar);
    QApplication::processEvents();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU <= 3"),
                          QStringLiteral("ORDER BY BLOGRKODU")});
    QTest::mouseClick(f.BtnFiltrele, Qt::LeftButton);
    QAbstractItemModel* model = f.DBGridGrup->model();
    const int drm = sutunNo(f.DBGridGrup, "KontenjanDRM");
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, drm).data().toString(), QStringLiteral("Yetersiz"));

    presenter.answerMessage(platform::ui::mrYes);
    QTest::mouseClick(f.BtnOgrenciSil, Qt::LeftButton);
    ASSERT_EQ(f.Aktarim.ogrenciAnahtarlari().size(), 2);
    EXPECT_EQ(model->index(0, drm).data().toString(), QStringLiteral("Yeterli"));
    // The mark is read twice, from the grid's model and from the data set behind it, so that
    // neither can be left with the old count.
    EXPECT_EQ(f.Aktarim.QGrupList.fieldValue(QStringLiteral("KontenjanDRM")).toString(), QStringLiteral("Yeterli"));
}

TEST_F(GrupFormu, EnterInTheClassCodesGoesOnToTheLessons)
{
    TK_GrupF& f = ac();
    // A widget reports hasFocus() only while its window is the active one, so the form is
    // activated before the focus is set and checked.
    QApplication::setActiveWindow(&f);
    f.VNRXDBGrid1->setFocus();
    tus(f.VNRXDBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f.VNRXDBGrid2->hasFocus());
}

TEST_F(GrupFormu, PageActionsServeOnlyThePagesThatFilter)
{
    TK_GrupF& f = ac();
    // The first page holds the record grids, where F2 opens a cell's editor. An enabled filter
    // action on the same key would take it from them, so the action comes on only with a page that
    // has a filter.
    EXPECT_FALSE(f.Filter->isEnabled()) << "the record grids keep F2";
    f.PageControl1->setCurrentWidget(f.TabDersAktar);
    EXPECT_TRUE(f.Filter->isEnabled());
    EXPECT_TRUE(f.Temizle->isEnabled());
}

TEST_F(GrupFormu, ATransferEndsOnTheLessonsTabOrTheLog)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    ogrenci(7, "Ali", "0");
    // The USERNAME matches the login name that the base SetUp puts into the context. The refusal
    // finds the full name, Ayşe Er, by way of this row.
    calistir(
        {U("INSERT INTO PERSONEL (BLPERKODU, ADI, SOYADI, USERNAME) VALUES (1, 'Ayşe', 'Er', 'ahmet')")});
    TK_GrupF& f = ac();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    f.BtnFiltreleClick();
    // The same transfer is asked for three times. Without the right it writes nothing, with the
    // right it writes the enrolment and shows the lessons tab, and the third time it finds the
    // enrolment already there and shows the log.
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(mesajlar(), QStringList{U("Kullanıcı : Ayşe Er Ders Ekleme Yetkiniz Yok !")});
    EXPECT_EQ(sayi("SELECT COUNT(*) FROM OGRENCIDERS"), 0);

    presenter.clear();
    // The right is added while the form is open, so it has to be looked up at each transfer and
    // not just once when the form opens.
    kurs::data::appContext().KullaniciYetkileri << QStringLiteral("OGR_KAYIT_DERSKAYITEKLE");
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(f.PageControlAlt->currentWidget(), f.TabAlinanDersler);
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(f.PageControlAlt->currentWidget(), f.TabLog);
    EXPECT_EQ(f.MemoLog->toPlainText(),
              U("Ali Soyad-A1-Matematik--> Gurup kaydı Öğrenci ders kaydında mevcut."));
    // The messages are not cleared between the second and the third transfer, so both are expected
    // here, in that order.
    EXPECT_EQ(mesajlar(), (QStringList{kurs::courses::kIslemTamam, kurs::courses::kLogInceleyiniz}));
}

// A staff user's own account may not read PERSONEL: the refusal still names her.
TEST_F(GrupFormu, AStaffUserWithoutTheRightIsRefusedByHerNameOnHerOwnAccount)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    ogrenci(7, "Ali", "0");
    const kurs::data::testing::TestPersoneli personel(scratch.params(), U("AYŞE"), QStringLiteral("KAYA"));
    // Replaces the module that SetUp connected with the main account by one connected as the staff
    // user. This has to come before ac(), because the form binds to the module's data sets when it
    // opens.
    modul = personel.modulAc();
    TK_GrupF& f = ac();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    f.BtnFiltreleClick();
    f.BitDersAktarClick(AktarimTuru::Dersler);
    EXPECT_EQ(mesajlar(), QStringList{U("Kullanıcı : AYŞE KAYA Ders Ekleme Yetkiniz Yok !")});
    // Form and module are dropped here and not left to TearDown: personel is local to the test and
    // ends before TearDown runs, while the module is still connected with her account. The form
    // goes first, since it uses the module.
    form.reset();
    modul.reset();
}

TEST_F(GrupFormu, TheLessonFilterTakesNamesWithApostrophes)
{
    grup(1000, "A1", "Kur'an", "2026-03-09", "10:00", "11:00", 10, 1000);
    grup(1001, "A2", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    // The lesson names offered for filtering come from GENELKAYIT rows of kind 'D', so the name
    // needs a row there besides its use in the group. The doubled apostrophe is SQL quoting; the
    // stored name is Kur'an.
    calistir({U("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1000, 'Kur''an', 'D')")});
    TK_GrupF& f = ac();
    ASSERT_EQ(f.DersAdiSecmeli->count(), 1);
    f.DersAdiSecmeli->item(0)->setCheckState(Qt::Checked);
    // The checked name goes into the filter's query. If its apostrophe ended the SQL text early
    // the query would fail, and if the filter were dropped both groups would be listed instead of
    // A1 alone.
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
    // One marked item among three tells inverting from marking everything: off, on, off becomes
    // on, off, on, and a second call brings the first state back.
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
    // S1 is offered although the fixture has already created it as a class code, S2 is new, and
    // the row of kind 'D' is a lesson name that must not be offered among the classes.
    calistir(
        {QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1000, 'S1', 'S')"),
         QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1001, 'S2', 'S')"),
         QStringLiteral(
             "INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1002, 'Ders', 'D')")});
    TK_GrupF& f = ac();
    QStringList sunulan;
    // The callback runs while the selection dialog is open, which is why it can read and press the
    // form's own widgets in the middle of SinifKayitExecute. Nothing inside it may wait for the
    // call below to return.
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
    // Both names were checked, but S1 was already there. The result must read S1,S2 and not
    // S1,S1,S2.
    EXPECT_EQ(metin("SELECT LIST(SKODU, ',') FROM (SELECT SKODU FROM SINIFKODU ORDER BY SKODU)"),
              QStringLiteral("S1,S2"));
    EXPECT_EQ(f.HizliGirisTuru, kurs::courses::HizliGirisYok);
}

TEST_F(GrupFormu, QuickLessonEntryNeedsAClassCode)
{
    // The lessons are deleted before the class codes they refer to.
    calistir({QStringLiteral("DELETE FROM DERSLER"), QStringLiteral("DELETE FROM SINIFKODU")});
    TK_GrupF& f = ac();
    // The user is told by the message, and the exception then ends the action without a second
    // one. The entry mode has to be back at its resting value even though the action was left by a
    // throw.
    EXPECT_THROW(f.DersKayitExecute(), platform::db::SilentAbort);
    EXPECT_EQ(mesajlar(), QStringList{kurs::courses::kEnAzBirSinif});
    EXPECT_EQ(f.HizliGirisTuru, kurs::courses::HizliGirisYok);
}

// A class code without lessons has no groups to show or to add to.
TEST_F(GrupFormu, AClassCodeWithoutLessonsLeavesTheGroupsClosed)
{
    calistir({QStringLiteral("DELETE FROM DERSLER")});
    TK_GrupF& f = ac();
    EXPECT_TRUE(modul->Dersler_Ds.isEmpty());
    // The group data set is expected to be closed, not merely empty: without a current lesson
    // there is no key to load groups by.
    EXPECT_FALSE(modul->Grup_Ds.isActive());
    EXPECT_EQ(f.GrupKontenjan_Ds.recordCount(), 0);
}

// Groups of S1: A1 twice on one day with two lessons, A1 on another day,
// B2 once; and a group of another class code's lesson.
class ProgramSayfasi : public GrupFormu {
  protected:
    void SetUp() override
    {
        GrupFormu::SetUp();
        calistir({QStringLiteral("INSERT INTO SINIFKODU (BLSKKODU, SKODU) VALUES (1001, 'S2')"),
                  QStringLiteral(
                      "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (1001, 'Fizik', 1000)"),
                  QStringLiteral(
                      "INSERT INTO DERSLER (BLDERSKODU, DERSADI, BLSKKODU) VALUES (1002, 'Kimya', 1001)")});
        // Fizik has the lower key but the later hour. Together with the next group it shows that
        // lessons within one programme row are ordered by hour: Matematik at 09:00 comes before
        // Fizik at 10:00.
        grup(1000, "A1", "Fizik", "2026-03-09", "10:00", "11:00", 10, 1001);
        grup(1001, "A1", "Matematik", "2026-03-09", "09:00", "10:00", 10, 1000);
        grup(1002, "A1", "Matematik", "2026-03-10", "09:00", "10:00", 10, 1000);
        grup(1003, "B2", "Matematik", "2026-03-11", "09:00", "10:00", 10, 1000);
        grup(1004, "C3", "Kimya", "2026-03-11", "09:00", "10:00", 10, 1002);
    }

    // Each programme row as "class code/group/date: lesson 1, lesson 2, ...".
    static QStringList satirlar(platform::db::MemoryTable& t)
    {
        // Walks the table itself, so its cursor stands past the last row afterwards.
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList dersler;
            // A row has ten numbered lesson fields, DERS-1 to DERS-10. Empty ones are skipped, so
            // the text shows the order of the lessons but not a gap between them.
            for (int yer = 1; yer <= 10; ++yer)
                if (const QString d = t.fieldValue(QStringLiteral("DERS-%1").arg(yer)).toString();
                    !d.isEmpty())
                    dersler << d;
            out << QStringLiteral("%1/%2/%3: %4")
                       .arg(t.fieldValue(QStringLiteral("SINIF_KODU")).toString(),
                            t.fieldValue(QStringLiteral("GRUP")).toString(),
                            t.fieldValue(QStringLiteral("DersTarihi")).toDate().toString(Qt::ISODate),
                            dersler.join(QStringLiteral(", ")));
        }
        return out;
    }
};

TEST_F(ProgramSayfasi, TheFilterFillsTheProgrammeTableTheGridShows)
{
    TK_GrupF& f = ac();
    // These two checks tie the grid to the memory table through its data source. After them,
    // reading RX_DersPRG is as good as reading what the grid shows.
    ASSERT_EQ(f.VNRXDBGrid5->DataSource(), &f.DersPRG_S);
    ASSERT_EQ(f.DersPRG_S.dataSet(), &f.RX_DersPRG);

    f.PageControl1->setCurrentWidget(f.TabDersProgrami);
    // A small "a" has to find the group A1, so the filter does not mind the case. B2 and C3 drop
    // out, and the two A1 groups of 9 March share one row.
    f.ComboDrsProgGrup->setEditText(QStringLiteral("a"));
    f.BtnDrsProgFiltrele->click();
    EXPECT_EQ(satirlar(f.RX_DersPRG),
              (QStringList{"S1/A1/2026-03-09: Matematik, Fizik", "S1/A1/2026-03-10: Matematik"}));

    // The group filter "a" is still set. B2 and C3 do fall on 11 March, but A1 ends on the 10th,
    // so the two filters together leave nothing.
    f.DPDersTarihi1->SetDate(QDate(2026, 3, 11));
    f.Filter->trigger(); // F2
    EXPECT_TRUE(satirlar(f.RX_DersPRG).isEmpty()) << "no A group from that day on";

    f.Hepsi->trigger(); // F3: the filters cleared, then every group
    EXPECT_EQ(f.ComboDrsProgGrup->currentText(), QString());
    EXPECT_FALSE(f.DPDersTarihi1->Date().isValid());
    EXPECT_EQ(satirlar(f.RX_DersPRG),
              (QStringList{"S1/A1/2026-03-09: Matematik, Fizik", "S1/A1/2026-03-10: Matematik",
                           "S1/B2/2026-03-11: Matematik", "S2/C3/2026-03-11: Kimya"}));
}

TEST_F(ProgramSayfasi, TheReportsFindTheProgrammeAndTheListByName)
{
    TK_GrupF& f = ac();
    // The casts give both pairs the same type, which the braced list in the loop needs, as the two
    // members are of different classes. The lookup itself goes by object name, so renaming either
    // object would break the reports that ask for it.
    for (auto [ad, tablo] :
         {std::pair{"RX_DersPRG", static_cast<platform::db::AbstractDataSet*>(&f.RX_DersPRG)},
          std::pair{"Kontenjan_Q", static_cast<platform::db::AbstractDataSet*>(&f.Kontenjan_Q)}}) {
        SCOPED_TRACE(ad);
        EXPECT_EQ(f.findChild<platform::db::AbstractDataSet*>(QLatin1String(ad)), tablo);
    }
    // Checks the names and places of the first eight fields only. The spelling counts as it
    // stands: C-1 has a hyphen and C2 has none.
    const QStringList alanlar{"SINIF_KODU", "GRUP", "GUNSTR", "G-1", "C-1", "DERS-1", "G-2", "C2"};
    for (int i = 0; i < alanlar.size(); ++i)
        EXPECT_EQ(f.RX_DersPRG.fields().at(i)->fieldName(), alanlar[i]);
}

TEST_F(ProgramSayfasi, ThePageAndItsPrintBarFollowTheirRights)
{
    struct Durum {
        QStringList yetkiler;
        bool sayfa;
        bool yazdir;
    };
    const Durum durumlar[] = {
        {{}, false, false},
        {{"GRUP_KONTENJAN_DERSPRG_GORME"}, true, false},
        {{"GRUP_KONTENJAN_DERSPRG_GORME", "GRUP_KONTENJAN_DERSPRG_YAZDIR"}, true, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yetkiler.join(QLatin1Char(',')).toStdString());
        // The rights are assigned as a whole and before the form opens, so that nothing from the
        // previous case stays and the form builds its pages from this case's rights.
        kurs::data::appContext().KullaniciYetkileri = d.yetkiler;
        TK_GrupF& f = ac();
        EXPECT_EQ(f.PageControl1->isTabVisible(f.PageControl1->indexOf(f.TabDersProgrami)), d.sayfa);
        // Asks isHidden() and not isVisible(): the panel lies on a page that is not the current
        // one, where isVisible() would be false whatever the rights. isHidden() tells only whether
        // the panel itself was hidden.
        EXPECT_EQ(!f.PanelDersPrgYazdir->isHidden(), d.yazdir);
        form.reset();
    }
}

// Enrolments: Ali in A1 and B2, Veli (record deleted) in B2.
class KontenjanSayfasi : public ProgramSayfasi {
  protected:
    void SetUp() override
    {
        ProgramSayfasi::SetUp();
        ogrenci(7, "Ali", "0");
        ogrenci(8, "Veli", "1");
        // ogrenci() leaves these three flags null. They are set to '0' so that the filter's
        // conditions compare against a real value.
        calistir({QStringLiteral("UPDATE OGRENCI SET ISLEMLERIBITTI = '0', SERTIFIKA_HAK = '0', "
                                 "SERTIFIKA_ALDI = '0'")});
        dersKaydi(1000, 7, 1001, "2026-03-09", "09:00", "10:00");
        dersKaydi(1001, 7, 1003, "2026-03-11", "09:00", "10:00");
        dersKaydi(1002, 8, 1003, "2026-03-11", "09:00", "10:00");
        // Fills the columns that dersKaydi() leaves empty. The three enrolments are in groups of
        // Matematik under S1, so one pair of codes fits them, and the group name is copied from
        // the group itself.
        calistir(
            {QStringLiteral("UPDATE OGRENCIDERS SET BLSKKODU = 1000, BLDERSKODU = 1000, GRUPADI = "
                            "(SELECT GRUPADI FROM GRUP WHERE GRUP.BLGRUPKODU = OGRENCIDERS.BLGRUPKODU)")});
    }

    // Each listed enrolment as "student/group".
    static QStringList satirlar(platform::db::DataSet& q)
    {
        // Within this fixture this function hides the programme page's satirlar. It keeps the
        // order of the query, so the expectations check the sorting as well as the filter.
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldValue(QStringLiteral("ADI")).toString() + QLatin1Char('/') +
                       q.fieldValue(QStringLiteral("GRUPADI")).toString();
        return out;
    }
};

TEST_F(KontenjanSayfasi, TheFilterNarrowsTheList)
{
    struct Durum {
        const char* ad;
        const char* grup;
        const char* sinif;
        bool hepsi;
        bool kaydiSilinenler;
        QStringList beklenen;
    };
    // With "Hepsi" ticked, Veli's deleted record is listed along with the rest. With no flag
    // ticked only records not deleted remain, and the flag for deleted ones turns this round and
    // lists Veli alone. The class code s2 exists but has no enrolments, so it gives an empty list.
    const Durum durumlar[] = {
        {"every student", "", "", true, false, {"Ali/A1", "Ali/B2", "Veli/B2"}},
        {"group prefix", "b", "", true, false, {"Ali/B2", "Veli/B2"}},
        {"class code", "", "s1", true, false, {"Ali/A1", "Ali/B2", "Veli/B2"}},
        {"another class code", "", "s2", true, false, {}},
        {"no flag ticked", "", "", false, false, {"Ali/A1", "Ali/B2"}},
        {"deleted records", "", "", false, true, {"Veli/B2"}},
    };
    TK_GrupF& f = ac();
    f.PageControl1->setCurrentWidget(f.TabKontenjan);
    // The expected lists rely on this order: both of Ali's enrolments come before Veli's.
    f.RadioSiralama->setItemIndex(0); // by the student's name
    // One form serves all the cases, so each sets all four inputs, including the empty ones; a
    // value left by the case before would narrow the list further.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        f.ComboKontGrup->setEditText(QLatin1String(d.grup));
        f.ComboKontSinif->setEditText(QLatin1String(d.sinif));
        f.CheckBoxHepsi->setChecked(d.hepsi);
        f.CheckBoxKaydiSilinenler->setChecked(d.kaydiSilinenler);
        f.VnWinButton3->click();
        EXPECT_EQ(satirlar(f.Kontenjan_Q), d.beklenen);
        EXPECT_EQ(f.LabelKontenjanSayisi->text(), U(" Kontenjan Sayısı = %1").arg(d.beklenen.size()));
    }

    // "Hepsi" clears the filters, then lists.
    f.CheckBoxHepsi->setChecked(true);
    // A filter is set on purpose before the button is pressed. If it were not cleared, Ali/A1
    // would be missing from the list.
    f.ComboKontGrup->setEditText(QStringLiteral("b"));
    f.VnWinButton2->click();
    EXPECT_EQ(f.ComboKontGrup->currentText(), QString());
    EXPECT_EQ(satirlar(f.Kontenjan_Q), (QStringList{"Ali/A1", "Ali/B2", "Veli/B2"}));
}

TEST_F(KontenjanSayfasi, AllInTheOperationsKeepsTheFourFlagsUnticked)
{
    TK_GrupF& f = ac();
    f.CheckBoxKaydiSilinenler->setChecked(true);
    f.CheckBoxSertifikaAlanlar->setChecked(true);
    // Two flags are ticked beforehand to show that asking for all clears what was set. After that,
    // a click on any of the four must not stick as long as "Hepsi" is ticked.
    f.CheckBoxHepsi->click();
    for (QCheckBox* c : {f.CheckBoxKaydiSilinenler, f.CheckBoxIslemleriBitenler,
                         f.CheckBoxSertifikaAlabilenler, f.CheckBoxSertifikaAlanlar}) {
        SCOPED_TRACE(c->objectName().toStdString());
        EXPECT_FALSE(c->isChecked());
        c->click();
        EXPECT_FALSE(c->isChecked()) << "unticked again while all are asked";
    }
    // The second click takes "Hepsi" off again, and a flag can be ticked as usual.
    f.CheckBoxHepsi->click();
    f.CheckBoxSertifikaAlanlar->click();
    EXPECT_TRUE(f.CheckBoxSertifikaAlanlar->isChecked());
}

TEST_F(KontenjanSayfasi, PrintShowsTheBuiltInQuotaPrintUnlessDesignedReportsDropDown)
{
    for (const char* dizayn : {"0", "1"}) {
        SCOPED_TRACE(dizayn);
        // The second round meets the row written by the first. Matching on the key updates that
        // row, so AYAR does not get another one for the same key.
        calistir({QStringLiteral("UPDATE OR INSERT INTO AYAR (BLAYARKODU, DIZAYN_ARP, KURSADIUZUN) "
                                 "VALUES (1, '%1', 'Dado Kurs') MATCHING (BLAYARKODU)")
                      .arg(QLatin1String(dizayn))});
        // The module may hold the settings as they were before the write over another connection.
        // Closing and opening the data set makes it read DIZAYN_ARP anew before the form asks for
        // it.
        modul->Ayar_Ds.close();
        modul->Ayar_Ds.open();
        TK_GrupF& f = ac();
        QString gosterilen;
        // Queued before the click because a modal print window runs its own event loop inside
        // click(): the timer fires there, notes the title and closes the window, and only then
        // does click() return.
        QTimer::singleShot(0, [&gosterilen] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                gosterilen = w->windowTitle();
                w->close();
            }
        });
        f.ToolButtonYaz->click();
        // Without a modal window the timer may still be waiting after the click. It holds a
        // reference to gosterilen, so it has to run before this round's variable is gone.
        QApplication::processEvents();
        if (*dizayn == '0')
            EXPECT_TRUE(gosterilen.endsWith(U("Grup Kontenjan Listesi"))) << gosterilen.toStdString();
        else
            EXPECT_EQ(gosterilen, QString()) << "the designed reports drop down instead";
        form.reset();
    }
}

TEST_F(KontenjanSayfasi, SinglePrintChainsTheCurrentClassCodeToItsLessonsAndGroups)
{
    TK_GrupF& f = ac();
    ASSERT_EQ(modul->SinifKodu_Ds.fieldValue(QStringLiteral("SKODU")).toString(), QStringLiteral("S1"));
    // Press and release are sent apart because the chain is loaded on the press. The three data
    // sets are read straight after, without a print being chosen.
    QTest::mousePress(f.ToolButtonTekyazdir, Qt::LeftButton);
    QTest::mouseRelease(f.ToolButtonTekyazdir, Qt::LeftButton);
    for (auto [ad, ds] : {std::pair{"QKontSinif", &f.QKontSinif}, std::pair{"QKontDers", &f.QKontDers},
                          std::pair{"QKontGrup", &f.QKontGrup}})
        EXPECT_EQ(f.findChild<platform::db::DataSet*>(QLatin1String(ad)), ds) << ad;

    QStringList siniflar;
    // Only S1 is expected although S2 exists too: the single print is limited to the class code
    // that is current in the form.
    for (f.QKontSinif.first(); !f.QKontSinif.eof(); f.QKontSinif.next())
        siniflar << f.QKontSinif.fieldValue(QStringLiteral("SKODU")).toString();
    EXPECT_EQ(siniflar, QStringList{"S1"});

    QStringList dersler;
    for (f.QKontDers.first(); !f.QKontDers.eof(); f.QKontDers.next())
        dersler << f.QKontDers.fieldValue(QStringLiteral("DERSADI")).toString();
    // The order of the lessons is not part of the promise, so the names are sorted before they are
    // compared.
    dersler.sort();
    EXPECT_EQ(dersler, (QStringList{"Fizik", "Matematik"}));

    // The lesson's groups by date: day, enrolled (the deleted record not
    // counted) and places left of 10.
    ASSERT_TRUE(f.QKontDers.locate(QStringLiteral("DERSADI"), QStringLiteral("Matematik")));
    // Traced by date: on Monday 9 March Ali is in A1, giving 1 and 10 - 1 = 9; on the 10th nobody
    // is enrolled, giving 0 and 10; on the 11th Ali and Veli are in B2, but Veli's record is
    // deleted, so again 1 and 9. Each group was stored with GUNU 0, so the differing day names
    // cannot come from that column.
    QStringList gruplar;
    for (f.QKontGrup.first(); !f.QKontGrup.eof(); f.QKontGrup.next())
        gruplar << QStringLiteral("%1 %2 %3/%4")
                       .arg(f.QKontGrup.fieldValue(QStringLiteral("GRUPADI")).toString(),
                            f.QKontGrup.fieldValue(QStringLiteral("GUNSTR")).toString(),
                            f.QKontGrup.fieldValue(QStringLiteral("MEVCUT")).toString(),
                            f.QKontGrup.fieldValue(QStringLiteral("KALAN")).toString());
    EXPECT_EQ(gruplar, (QStringList{U("A1 Pazartesi 1/9"), U("A1 Salı 0/10"), U("B2 Çarşamba 1/9")}));
}

// A print that reloads the groups stops, as closing does, while a level holds
// an unsaved change, and the change stays: the single print on its press,
// "Yazdır" when the print reopens its chain on every class code.
TEST_F(KontenjanSayfasi, PrintingWithAnUnsavedChangeStopsAndKeepsIt)
{
    using kurs::data::TD_Genel;
    struct Durum {
        const char* ad;
        // A pointer to member lets the table name a data set of the module without having a module
        // at hand. It is joined to the test's own module inside the loop.
        platform::db::DataSet TD_Genel::*veriKumesi;
        bool ekle;
        const char* alan;
    };
    const Durum durumlar[] = {
        {"group edited", &TD_Genel::Grup_Ds, false, "DERSLIK"},
        {"group inserted", &TD_Genel::Grup_Ds, true, "GRUPADI"},
        {"lesson edited", &TD_Genel::Dersler_Ds, false, "ACIKLAMA"},
        {"class code edited", &TD_Genel::SinifKodu_Ds, false, "ACIKLAMA"},
    };
    TK_GrupF& f = ac();
    for (const Durum& d : durumlar) {
        // Each kind of unsaved change is tried on both ways of printing, with a new edit each
        // time.
        for (const bool tekYazdir : {true, false}) {
            SCOPED_TRACE(std::string(d.ad) + (tekYazdir ? " / Tek Yazdır" : " / Yazdır"));
            // The module is dereferenced first because std::unique_ptr has no ->* operator.
            platform::db::DataSet& ds = (*modul).*d.veriKumesi;
            ASSERT_FALSE(ds.isEmpty());
            // Edit needs a current row, which the check above secures. Append starts a new one
            // instead, so the inserted group stands for a row that the database has not seen yet.
            d.ekle ? ds.append() : ds.edit();
            ds.setFieldValue(QLatin1String(d.alan), QStringLiteral("Z9"));
            presenter.clear();
            if (tekYazdir) {
                QTest::mousePress(f.ToolButtonTekyazdir, Qt::LeftButton);
                QTest::mouseRelease(f.ToolButtonTekyazdir, Qt::LeftButton);
            } else {
                // Opens the head of the print chain for every class code, as "Yazdır" does. Here
                // the stop arrives as a SilentAbort that the test catches, while the button above
                // ends its own action with the message alone.
                EXPECT_THROW(kurs::data::TabloAcVarMi(f.QKontSinif, QStringLiteral("SINIFKODU"),
                                                      QStringLiteral("BLSKKODU > 0 ")),
                             platform::db::SilentAbort);
            }
            // The wording is the same as when closing is refused. The checks after it make sure
            // that the change was neither saved nor thrown away by the attempt to print.
            EXPECT_EQ(mesajlar(), QStringList{kurs::courses::kKapatmadanKaydet});
            ASSERT_TRUE(ds.isEditing());
            EXPECT_EQ(ds.fieldValue(QLatin1String(d.alan)).toString(), QStringLiteral("Z9"));
            // The form stays open for the next round, so the change has to be dropped here or it
            // would block the following case for the wrong reason.
            ds.cancel();
        }
    }
}

// Pictures of the pages for a reviewer's eye (no assertion on pixels).
TEST_F(GrupFormu, PicturesOfThePages)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    ogrenci(7, "Ali", "0");
    dersKaydi(1000, 7, 1000, "2026-03-09", "10:00", "11:00");
    // Without these rights the programme page would be hidden and the loop below would pass over
    // it, leaving that picture out.
    kurs::data::appContext().KullaniciYetkileri << QStringLiteral("GRUP_KONTENJAN_DERSPRG_GORME")
                                                << QStringLiteral("GRUP_KONTENJAN_DERSPRG_YAZDIR");
    TK_GrupF& f = ac();
    f.OgrenciListesiniAl({QStringLiteral("SELECT * FROM OGRENCI")});
    f.BtnFiltreleClick();
    f.IQGrapFiltreleClick();
    f.CheckBoxHepsi->setChecked(true);
    f.VnWinButton3Click();
    // The directory comes from a macro that must expand to a string literal, as QStringLiteral
    // accepts nothing else.
    const QString klasor = QStringLiteral(KURS_COURSES_PICTURE_DIR);
    QDir().mkpath(klasor);
    for (int i = 0; i < f.PageControl1->count(); ++i) {
        if (!f.PageControl1->isTabVisible(i))
            continue;
        f.PageControl1->setCurrentIndex(i);
        // Lets the newly chosen page lay itself out and paint before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(f.grab().save(klasor + QStringLiteral("/K_GrupF-%1.png").arg(i)));
    }
}

} // namespace

namespace {

// Messages Qt prints about misused editors, caught while a test types.
struct QtUyarilari {
    // Takes Qt's messages over for the lifetime of the object and gives the former handler back at
    // the end. In between the texts are only collected and not passed on.
    QtUyarilari() { onceki = qInstallMessageHandler(&QtUyarilari::yakala); }
    ~QtUyarilari() { qInstallMessageHandler(onceki); }
    // Static because qInstallMessageHandler takes a plain function pointer and cannot carry an
    // object. The list is therefore shared by all users of this type, and each test clears it
    // before it starts catching.
    static void yakala(QtMsgType, const QMessageLogContext&, const QString& m) { toplanan() << m; }
    static QStringList& toplanan()
    {
        static QStringList l;
        return l;
    }
    QtMessageHandler onceki;
};

} // namespace

TEST_F(GrupFormu, TypedCellsOfAGroupAreKeptWhateverKeyLeavesThem)
{
    // Starts without hours and with a quota of 0, so each value found later must have come from
    // the typing.
    grup(1000, "A1", "Matematik", "2026-03-09", nullptr, nullptr, 0, 1000);
    calistir({QStringLiteral("UPDATE GRUP SET SINIFADI = 'S1'")});
    TK_GrupF& f = ac();
    kurs::components::TVNRXDBGrid* g = f.VNRXDBGrid3;
    ASSERT_EQ(modul->Grup_Ds.recordCount(), 1);
    QtUyarilari::toplanan().clear();
    QtUyarilari uyarilar;
    // Return and Tab take turns, so that both ways out of an editor are tried, on times, a text
    // and a number.
    for (const Hucre& h : {Hucre{"BASLAMASAATI", "10:00", Qt::Key_Return, "10:00:00"},
                           Hucre{"BITISSAATI", "11:30", Qt::Key_Tab, "11:30:00"},
                           Hucre{"DERSLIK", "D4", Qt::Key_Return, "D4"}, Hucre{"KONTENJAN", "12", Qt::Key_Tab, "12"}}) {
        SCOPED_TRACE(h.alan);
        g->setFocus();
        g->setSelectedIndex(sutunNo(g, h.alan));
        yaz(QLatin1String(h.yazi));
        // The key goes to whatever has the focus, which by now is the cell's editor and not the
        // grid. The value must reach the field through leaving the cell, before the row is saved.
        QTest::keyClick(QApplication::focusWidget(), h.cikis);
        QApplication::processEvents();
        EXPECT_EQ(grupDegeri(h.alan), QLatin1String(h.beklenen));
    }
    // The room typed once more and left with the navigator's tick: the row is saved with everything typed.
    g->setFocus();
    g->setSelectedIndex(sutunNo(g, "DERSLIK"));
    yaz(QStringLiteral("D5"));
    // The editor is still open with D5 in it when the tick is clicked. Its text has to reach the
    // field before the row is posted, or the stored room would still be D4.
    QTest::mouseClick(f.BiDiDBNavigator3->button(kurs::components::nbPost), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(mesajlar(), QStringList{});
    EXPECT_FALSE(modul->Grup_Ds.isEditing());
    // Read over a connection of its own, so only committed values count. The cast writes the times
    // with four decimals, which is why 10:00 is expected as 10:00:00.0000.
    EXPECT_EQ(metin("SELECT CAST(BASLAMASAATI AS VARCHAR(13)) || ' ' || CAST(BITISSAATI AS VARCHAR(13)) || ' ' || "
                    "DERSLIK || ' ' || KONTENJAN FROM GRUP WHERE BLGRUPKODU = 1000"),
              QStringLiteral("10:00:00.0000 11:30:00.0000 D5 12"));
    // Qt prints a warning with these words when a view is told to commit or close an editor that
    // is not its own. None may appear while the cells are changed.
    EXPECT_TRUE(QtUyarilari::toplanan().filter(QStringLiteral("does not belong")).isEmpty())
        << QtUyarilari::toplanan().join(QLatin1Char('\n')).toStdString();
}

TEST_F(GrupFormu, ANewGroupRowKeepsItsTypedCellsAndReadsDatesAsEveryDateEdit)
{
    TK_GrupF& f = ac();
    kurs::components::TVNRXDBGrid* g = f.VNRXDBGrid3;
    QtUyarilari::toplanan().clear();
    QtUyarilari uyarilar;
    QTest::mouseClick(f.BiDiDBNavigator3->button(kurs::components::nbInsert), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(modul->Grup_Ds.state(), platform::db::DataSetState::Insert);
    // A date may be typed with or without dots, the day first: 07092026 becomes 7 September 2026.
    // The date comes up a second time at the end, so a cell that already has a value is
    // overwritten too.
    for (const Hucre& h : {Hucre{"DERS_TARIHI", "07092026", Qt::Key_Return, "2026-09-07"},
                           Hucre{"BASLAMASAATI", "10:00", Qt::Key_Tab, "10:00:00"},
                           Hucre{"BITISSAATI", "11:30", Qt::Key_Return, "11:30:00"},
                           Hucre{"DERSLIK", "D4", Qt::Key_Tab, "D4"},
                           Hucre{"KONTENJAN", "12", Qt::Key_Return, "12"},
                           Hucre{"DERS_TARIHI", "08.09.2026", Qt::Key_Tab, "2026-09-08"}}) {
        SCOPED_TRACE(std::string(h.alan) + " " + h.yazi);
        // Row 0 is taken to be the new row, the only one in the grid. The place is worked out
        // again for each cell, as moving through the columns may scroll the grid.
        const QRect hucre = g->visualRect(g->model()->index(0, g->viewColumnOf(sutunNo(g, h.alan))));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucre.center());
        yaz(QLatin1String(h.yazi));
        QTest::keyClick(QApplication::focusWidget(), h.cikis);
        QApplication::processEvents();
        EXPECT_EQ(grupDegeri(h.alan), QLatin1String(h.beklenen));
    }
    // Standing on the date cell, its editor shows the whole date.
    g->setFocus();
    g->setSelectedIndex(sutunNo(g, "DERS_TARIHI"));
    QApplication::processEvents();
    // The date cell is edited in a widget that belongs to the form, so its text is looked for in
    // the line edit inside that widget and not among the grid's children.
    auto* tarihKutusu = f.VnDGDateEdit1->findChild<QLineEdit*>();
    ASSERT_TRUE(f.VnDGDateEdit1->isVisible() && tarihKutusu);
    EXPECT_EQ(tarihKutusu->text(), QStringLiteral("08.09.2026"));
    // The editor must be at least as wide as it asks to be, even where the column is narrower, or
    // the end of the date would be cut off.
    EXPECT_GE(f.VnDGDateEdit1->width(), f.VnDGDateEdit1->sizeHint().width());
    // The grid with its date editor, for a reviewer's eye.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral(KURS_COURSES_PICTURE_DIR)));
    f.grab().save(QStringLiteral(KURS_COURSES_PICTURE_DIR "/K_GrupF-tarih-hucresi.png"));
    EXPECT_TRUE(QtUyarilari::toplanan().filter(QStringLiteral("does not belong")).isEmpty())
        << QtUyarilari::toplanan().join(QLatin1Char('\n')).toStdString();
}

// The cell as a person reaches it: a click on it, a double click to edit it.
QRect hucreAlani(kurs::components::TVNRXDBGrid* g, int satir, int sutun)
{
    return g->visualRect(g->model()->index(satir, g->viewColumnOf(sutun)));
}

// Esc ends what is open first (a cell's editor, a drop-down), never the form
// with it; on the grid itself it closes the form, which stops at a row being
// edited and says why.
TEST_F(GrupFormu, EscClosesWhatIsOpenFirstAndTheFormOnlyFromTheGrid)
{
    grup(1000, "A1", "Matematik", "2026-03-09", "10:00", "11:00", 10, 1000);
    struct Durum {
        const char* ad;
        std::function<void(TK_GrupF&)> hazirla;
        int esc;           // Esc presses on whatever holds the focus (or the open drop-down)
        bool acikKalir;    // the form after them
        QStringList mesaj; // what was said
    };
    // The first click makes the cell current; with cift, a double click then opens its editor. Row
    // 0 is the only group in this test.
    const auto hucreyeGit = [this](TK_GrupF& f, const char* alan, bool cift) {
        kurs::components::TVNRXDBGrid* g = f.VNRXDBGrid3;
        const QPoint orta = hucreAlani(g, 0, sutunNo(g, alan)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, orta);
        if (cift)
            QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, orta);
        QApplication::processEvents();
    };
    const Durum durumlar[] = {
        {"the date cell's editor",
         [&](TK_GrupF& f) {
             hucreyeGit(f, "DERS_TARIHI", false);
             QTest::keyClick(f.VNRXDBGrid3, Qt::Key_F2);
         },
         1,
         true,
         {}},
        {"a time cell being typed",
         [&](TK_GrupF& f) {
             hucreyeGit(f, "BASLAMASAATI", true);
             yaz(QStringLiteral("12"));
         },
         1,
         true,
         {}},
        {"the teacher's drop-down",
         [&](TK_GrupF& f) {
             hucreyeGit(f, "OGRETMEN", true);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
         },
         2,
         true,
         {}},
        {"a row edited and not saved",
         [&](TK_GrupF& f) {
             // Return closes the editor but leaves the row in edit state, and the focus goes back
             // to the grid. Esc then acts as closing the form, which is refused because of the
             // unsaved row.
             hucreyeGit(f, "DERSLIK", true);
             yaz(QStringLiteral("D5"));
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
             f.VNRXDBGrid3->setFocus();
         },
         1,
         true,
         {kurs::courses::kKapatmadanKaydet}},
        {"nothing open", [&](TK_GrupF& f) { f.VNRXDBGrid3->setFocus(); }, 1, false, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TK_GrupF& f = ac();
        QApplication::setActiveWindow(&f);
        d.hazirla(f);
        QApplication::processEvents();
        // Cleared after the preparation, so that only what Esc itself brings up is compared.
        presenter.clear();
        for (int i = 0; i < d.esc; ++i) {
            // The target is looked up again before each press. An open drop-down takes the keys
            // first, and once it has closed they belong to the widget with the focus.
            QWidget* hedef = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                               : QApplication::focusWidget();
            ASSERT_TRUE(hedef);
            QTest::keyClick(hedef, Qt::Key_Escape);
            QApplication::processEvents();
            // With "nothing open" one press is enough: i + 1 is 1 and no longer below esc, so the
            // form must be gone. In the other cases acikKalir expects it to be visible after each
            // press.
            EXPECT_EQ(f.isVisible(), d.acikKalir || i + 1 < d.esc) << "after Esc " << i + 1;
        }
        EXPECT_EQ(mesajlar(), d.mesaj);
        if (d.acikKalir) {
            EXPECT_TRUE(f.VNRXDBGrid3->hasFocus()) << "the grid takes the keys again";
        }
        // All the cases work on the same stored row. The dash stands for a room that is still
        // null, so neither the D5 nor the 12 typed along the way has reached the database.
        EXPECT_EQ(metin("SELECT COALESCE(DERSLIK, '-') || ' ' || BASLAMASAATI FROM GRUP"),
                  QStringLiteral("- 10:00:00.0000"))
            << "nothing given up was stored";
        form.reset();
    }
}

// A text a number cell cannot take (letters, a name) is told, stays in its
// editor to be mended, and every cell typed after it, in that row and the
// next, is stored: the refusal does not leave the grid dropping what is typed.
TEST_F(GrupFormu, ATextANumberCellRefusesIsToldAndTheCellsTypedAfterItAreKept)
{
    calistir(
        {QStringLiteral("INSERT INTO GENELKAYIT (BLGKKODU, KAYITADI, KAYITTURU) VALUES (1000, 'A1', 'G')")});
    TK_GrupF& f = ac();
    kurs::components::TVNRXDBGrid* g = f.VNRXDBGrid3;
    QApplication::setActiveWindow(&f);
    // A single click, as a user going from cell to cell would make. If an editor with refused text
    // is still open, the click does not have to succeed in leaving it.
    const auto hucre = [&](const char* alan) {
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, hucreAlani(g, 0, sutunNo(g, alan)).center());
        QApplication::processEvents();
    };
    const auto birak = [](Qt::Key tus) {
        QTest::keyClick(QApplication::focusWidget(), tus);
        QApplication::processEvents();
    };
    // What the cells said: a number cell says it in a balloon on its editor.
    const auto soylenenler = [this] {
        // Like mesajlar(), but for balloons; what has been said adds up until the presenter is
        // cleared.
        QStringList out;
        for (const auto& s : presenter.shown(Kind::Balloon))
            out << s.text;
        return out;
    };
    QTest::mouseClick(f.BiDiDBNavigator3->button(kurs::components::nbInsert), Qt::LeftButton);
    QApplication::processEvents();

    hucre("KONTENJAN");
    yaz(QStringLiteral("abc"));
    birak(Qt::Key_Return);
    EXPECT_EQ(soylenenler(), QStringList{U("'abc' geçerli bir sayı değil.")});
    // The cast gives null unless a line edit has the focus, so this also shows that Return did not
    // hand the focus back to the grid.
    auto* duzenleyici = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(duzenleyici) << "the cell's editor stays open";
    EXPECT_EQ(duzenleyici->text(), QStringLiteral("abc")) << "with the text, to be mended";
    EXPECT_TRUE(modul->Grup_Ds.fieldValue(QStringLiteral("KONTENJAN")).isNull());
    // Selects the refused text first, so that 12 replaces it; without this the editor would hold
    // abc12 and be refused again.
    QTest::keyClick(duzenleyici, Qt::Key_A, Qt::ControlModifier);
    yaz(QStringLiteral("12"));
    birak(Qt::Key_Tab);
    EXPECT_EQ(grupDegeri("KONTENJAN"), QStringLiteral("12"));

    // A teacher's name typed into the quota, left with Tab: told, and the
    // click on another cell keeps the quota's editor until the name is given
    // up (Escape); the room typed next is kept.
    presenter.clear();
    hucre("KONTENJAN");
    yaz(QStringLiteral("Ali Veli"));
    birak(Qt::Key_Tab);
    EXPECT_EQ(soylenenler(), QStringList{U("'Ali Veli' geçerli bir sayı değil.")});
    // The click aims at the room, but the editor found afterwards still holds the teacher's name.
    // The text is what shows that it is the quota's editor and not a new one for the room.
    hucre("DERSLIK");
    ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("Ali Veli"))
        << "the quota's editor keeps the cell";
    // Escape gives up the refused text only. The quota of 12 accepted earlier stays, the row stays
    // in insert state, and the second click on the room gets through.
    birak(Qt::Key_Escape);
    hucre("DERSLIK");
    EXPECT_EQ(grupDegeri("KONTENJAN"), QStringLiteral("12")) << "the quota as it was";
    yaz(QStringLiteral("D4"));
    birak(Qt::Key_Return);
    EXPECT_EQ(grupDegeri("DERSLIK"), QStringLiteral("D4"));
    hucre("GRUPADI");
    // Typing alone does not open the group name's editor, as GroupGridKeys shows, so it is opened
    // by a double click.
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, hucreAlani(g, 0, sutunNo(g, "GRUPADI")).center());
    yaz(QStringLiteral("A1"));
    birak(Qt::Key_Tab);
    EXPECT_EQ(grupDegeri("GRUPADI"), QStringLiteral("A1"));
    // The refusal may have been told more than once, on Tab and again on the click, so each text
    // is compared and the number of balloons is left open.
    for (const QString& soylenen : soylenenler())
        EXPECT_EQ(soylenen, U("'Ali Veli' geçerli bir sayı değil.")) << "nothing else was refused";
    // Drops the new row with everything typed into it. The row inserted next starts empty, so D5
    // below cannot be a leftover.
    QTest::mouseClick(f.BiDiDBNavigator3->button(kurs::components::nbCancel), Qt::LeftButton);
    QApplication::processEvents();

    // The next new row takes its cells too.
    QTest::mouseClick(f.BiDiDBNavigator3->button(kurs::components::nbInsert), Qt::LeftButton);
    QApplication::processEvents();
    hucre("DERSLIK");
    yaz(QStringLiteral("D5"));
    birak(Qt::Key_Tab);
    EXPECT_EQ(grupDegeri("DERSLIK"), QStringLiteral("D5"));
    // Ends the pending insert, so that the form can be taken down without an unsaved row.
    modul->Grup_Ds.cancel();
}
