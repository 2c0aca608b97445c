/*
 * Runs the note component, its windows and its dialogs against real note files in a temporary
 * directory, and checks both what the windows show and what the files hold afterwards. The fixture
 * replaces the outside world: a settable clock, a recorder in place of the sound, and a scripted
 * presenter that answers messages and drives modal dialogs from a lambda. A typical test writes
 * note files, calls NotlariYukle to get the windows, acts on them and reads the files back.
 * Answers have to be given to the presenter before the call that opens the dialog.
 */
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/notes/NotDosyalari.h"
#include "kurs/notes/NotListeF.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot1F.h"
#include "kurs/notes/VnNot2F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "kurs/desktop/EskiNotDeposu.h"
#include "kurs/desktop/SesCalici.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using kurs::notes::TVnNot1F;
using kurs::notes::notSatirlari;
using kurs::desktop::AdDegerListesi;
using platform::ui::ScriptedDialogPresenter;

namespace {

// Records the names it is asked to play, so a test can count the rings without any audio.
class KayitciSes final : public kurs::desktop::SesCalici {
  public:
    void cal(const QString& ad) override { calinanlar << ad; }
    QStringList calinanlar;
};

// As a day number in the note files this date is 45356, counted from 30.12.1899, which is day 0.
const QDate kBugun(2024, 3, 5);

// Each test gets a fresh directory, main form and component, so no note passes from one test to
// the next.
class Notlar : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ana.setWindowTitle(QStringLiteral("Dado"));
        vnNot.setParentForm(&ana);
        vnNot.setNotDizini(dizin.filePath(QStringLiteral("Data/Notlar")));
        // Reads simdi at each call, so a test can move the clock later by assigning to it.
        vnNot.Saat = [this] { return simdi; };
        vnNot.setSesCalici(&ses);
    }

    // Writes the lines just as given, which lets a test leave out or spoil single values. Returns
    // the path, for reading the file back.
    QString notYaz(const QString& ad, const QStringList& satirlar)
    {
        QDir().mkpath(vnNot.NotDizini());
        const QString yol = vnNot.notDosyasi(ad);
        EXPECT_TRUE(AdDegerListesi(satirlar).kaydet(yol));
        return yol;
    }
    // A note of the given day (from today) and time, with its alarm.
    QString alarmliNot(const QString& ad, int gun, const char* saat, const char* dakika, bool goster = true)
    {
        // The day number moves with gun: 0 gives 45356, which is today, 1 gives 45357 and -1 gives
        // 45355. The flags are written as "-1" for true and "0" for false.
        return notYaz(ad, {QStringLiteral("D_TARIH=%1").arg(45356 + gun), QStringLiteral("D_SAAT1=") + saat,
                           QStringLiteral("D_SAAT2=") + dakika, QStringLiteral("D_ALARM=-1"),
                           QStringLiteral("D_GOSTER=") + (goster ? "-1" : "0"), QStringLiteral("D_NOT=Not ") + ad});
    }
    // Finds the window by its caption, which is the file name; nullptr when that note has no
    // window. NotlariYukle replaces the windows, so a pointer taken before it must be looked up
    // again.
    TVnNot1F* pencere(const QString& ad)
    {
        for (TVnNot1F* p : vnNot.notPencereleri())
            if (p->windowTitle() == ad)
                return p;
        return nullptr;
    }
    // Reads the file anew at each call, so it gives what was really saved and not what a window
    // remembers.
    static QString deger(const QString& yol, const char* ad)
    {
        return AdDegerListesi::yukle(yol).deger(QLatin1String(ad));
    }

    QApplication& uygulama = platform::ui::testing::testApplication(); // before any widget
    QTemporaryDir dizin;
    QWidget ana;
    kurs::notes::TVnNot vnNot;
    KayitciSes ses;
    ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam{sunucu};
    QDateTime simdi{kBugun, QTime(14, 0)};
};

} // namespace

TEST_F(Notlar, NewNoteIsWrittenToItsFileAndOpensAtTheTopLeft)
{
    kurs::components::TVNFormHeader renkler;
    renkler.setStartColor(Qt::darkGreen);
    renkler.setEndColor(Qt::yellow);
    renkler.setTitleColor(Qt::red);
    // The lambda stands in for the user: it gets the dialog when the component runs it modally,
    // and the value it returns is the dialog's result.
    sunucu.answerModal([](QDialog& d) {
        auto& f = dynamic_cast<kurs::notes::TVnNot2F&>(d);
        EXPECT_EQ(f.VNFormHeader1->Title(), QString::fromUtf8("Not Kayıt"));
        EXPECT_EQ(f.VNFormHeader1->StartColor(), QColor(Qt::darkGreen));
        EXPECT_EQ(f.VNFormHeader1->TitleColor(), QColor(Qt::red));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Dado"));
        EXPECT_TRUE(f.CheckBox2->isHidden());
        EXPECT_EQ(f.ComboBox1->currentText(), "08");
        // The hours start at "08", so item 16 is (16 + 8) % 24 = 0, shown as "00".
        EXPECT_EQ(f.ComboBox1->itemText(16), "00");
        EXPECT_EQ(f.ComboBox2->count(), 12);
        f.DateTimePicker1->setTarih(kBugun);
        f.ComboBox1->setCurrentText("14");
        f.ComboBox2->setCurrentText("05");
        f.CheckBox1->setChecked(true);
        f.Memo1->setPlainText(QString::fromUtf8("Ödeme\nArayın"));
        f.BitBtn2Click();
        return f.result();
    });
    vnNot.YeniNotEkle(&renkler);

    const QStringList dosyalar = QDir(vnNot.NotDizini()).entryList(QDir::Files);
    ASSERT_EQ(dosyalar.size(), 1);
    // The first part is the fixed clock, 5 March 2024 at 14:00:00. The digits after it are only
    // checked for their number, since they are not the same at each run.
    EXPECT_TRUE(QRegularExpression("^20240305_140000\\d{2,3}_\\d{1,4}\\.INI$").match(dosyalar[0]).hasMatch())
        << dosyalar[0].toStdString();
    QFile f(vnNot.notDosyasi(dosyalar[0]));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Fixes the exact bytes: the order of the names, CRLF line ends, one byte for each Turkish
    // letter and "^M" for the line break within the text. The literal is split after \xD6 because
    // the hex escape would otherwise swallow the "de" that follows.
    EXPECT_EQ(f.readAll(), QByteArray("D_UST=0\r\nD_SOL=0\r\nD_TARIH=45356\r\nD_SAAT1=14\r\nD_SAAT2=05\r\nD_ALARM=-1\r\n"
                                      "D_NOT=\xD6" "deme^MAray\xFDn\r\nD_GOSTER=-1\r\n"));
    TVnNot1F* p = pencere(dosyalar[0]);
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->isHidden());
    EXPECT_EQ(p->pos(), QPoint(0, 0));
    EXPECT_EQ(p->property("Tag").toInt(), 115);
    EXPECT_EQ(p->parentWidget(), &ana);
    EXPECT_EQ(p->LabelTarih->text(), "05.03.2024");
    // A freshly entered note shows hour and minute only; loaded notes show seconds as well.
    EXPECT_EQ(p->LabelSaat->text(), "14:05");
    EXPECT_EQ(p->LabelNot->text(), QString::fromUtf8("Ödeme\nArayın"));
    EXPECT_TRUE(p->zilVar());
}

TEST_F(Notlar, EditKeepsThePlaceAndAMinuteNotInTheListIsRefused)
{
    // Minute "07" is not one of the five-minute items, and BASKA is a name the dialog does not
    // know. The first must be refused at saving, the second must still be there after it.
    const QString yol = notYaz("a.INI", {"D_UST=300", "D_SOL=200", "D_TARIH=45356", "D_SAAT1=09", "D_SAAT2=07",
                                         "D_ALARM=-1", "D_NOT=ilk^Msatır", "D_GOSTER=-1", "BASKA=kalir"});
    vnNot.NotlariYukle();
    TVnNot1F* p = pencere("a.INI");
    ASSERT_NE(p, nullptr);
    // Set ringing by hand, so that the edit can show that switching the alarm off also stops the
    // blink.
    p->calmayaBasla();
    sunucu.answerModal([](QDialog& d) {
        auto& f = dynamic_cast<kurs::notes::TVnNot2F&>(d);
        EXPECT_EQ(f.ComboBox1->currentText(), "09");
        EXPECT_EQ(f.ComboBox2->currentIndex(), -1); // "07" is not an item
        EXPECT_EQ(f.Memo1->toPlainText(), QString::fromUtf8("ilk\nsatır"));
        EXPECT_FALSE(f.CheckBox2->isHidden());
        EXPECT_TRUE(f.CheckBox2->isChecked());
        f.BitBtn2Click();
        // The refused save has set no result, so the same dialog can be corrected and saved again
        // within this lambda.
        EXPECT_EQ(f.result(), platform::ui::mrNone); // still open
        f.ComboBox2->setCurrentText("10");
        f.CheckBox1->setChecked(false);
        f.CheckBox2->setChecked(false);
        f.Memo1->setPlainText("yeni");
        f.BitBtn2Click();
        return f.result();
    });
    p->Duzenle();
    const auto kutu = sunucu.shown(ScriptedDialogPresenter::Kind::Message);
    // Only the first, refused save tells the user something; the second one goes through silently.
    ASSERT_EQ(kutu.size(), 1);
    EXPECT_EQ(kutu[0].caption, "Bilgi");
    EXPECT_EQ(kutu[0].text, QString::fromUtf8("Geçersiz tarih girdiniz."));
    EXPECT_EQ(deger(yol, "D_UST"), "300");
    EXPECT_EQ(deger(yol, "D_SOL"), "200");
    EXPECT_EQ(deger(yol, "D_SAAT2"), "10");
    EXPECT_EQ(deger(yol, "D_NOT"), "yeni");
    EXPECT_EQ(deger(yol, "D_GOSTER"), "0");
    EXPECT_EQ(deger(yol, "BASKA"), "kalir");
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(p->LabelNot->text(), "yeni");
    // The label is rebuilt from the saved hour "09" and minute "10", now with seconds.
    EXPECT_EQ(p->LabelSaat->text(), "09:10:00");
    EXPECT_FALSE(p->caliyor());
    EXPECT_FALSE(p->zilVar());
    EXPECT_TRUE(p->Image2->isHidden());
}

TEST_F(Notlar, DeleteAsksAndRemovesTheFileOnlyOnYes)
{
    const QString yol = alarmliNot("a.INI", 0, "10", "00");
    vnNot.NotlariYukle();
    TVnNot1F* p = pencere("a.INI");
    ASSERT_NE(p, nullptr);
    // The answer is laid ready before the click, because the click asks the question and waits for
    // it.
    sunucu.answerMessage(platform::ui::mrNo);
    p->SpeedButton1->click();
    const auto soru = sunucu.last();
    EXPECT_EQ(soru.caption, "Soru");
    EXPECT_EQ(soru.text, "Not Silinsin mi?");
    EXPECT_EQ(soru.buttons, (QList<int>{platform::ui::mrYes, platform::ui::mrNo}));
    EXPECT_EQ(soru.defaultButton, platform::ui::mrNo);
    EXPECT_TRUE(QFile::exists(yol));
    EXPECT_FALSE(p->isHidden());

    sunucu.answerMessage(platform::ui::mrYes);
    // The QPointer turns null once the window is destroyed, where the plain pointer p would be
    // left dangling.
    QPointer<TVnNot1F> izle = p;
    p->SpeedButton1->click();
    // The window goes through deleteLater and no event loop runs here, so the deferred deletion is
    // carried out by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(yol));
    EXPECT_TRUE(izle.isNull());
}

TEST_F(Notlar, LoadingSkipsUnusableNotesAndPullsWindowsBackOnScreen)
{
    const QSize ekran = ana.screen()->geometry().size();
    // Lies far off the screen and gives neither D_ALARM nor D_GOSTER: the checks below expect it
    // pulled back, shown and with its bell. Its day number 0 is a valid date, 30.12.1899.
    notYaz("a.INI", {"D_UST=5000", "D_SOL=7000", "D_TARIH=0", "D_NOT=bir^Miki", "D_SAAT1=07", "D_SAAT2=03"});
    notYaz("b.INI", {"D_UST=10", "D_SOL=20", "D_TARIH=45356", "D_SAAT1=08", "D_SAAT2=00", "D_GOSTER=False"});
    // An hour of 25 makes this note unusable, and the next file does not end in .INI, so neither
    // gets a window.
    notYaz("c.INI", {"D_SAAT1=25"});
    notYaz("d.txt", {"D_NOT=baska"});
    vnNot.NotlariYukle();
    vnNot.NotlariYukle(); // loading again replaces the windows

    // Two windows after two loads: windows added to the old ones would make four.
    ASSERT_EQ(vnNot.notPencereleri().size(), 2);
    TVnNot1F* a = pencere("a.INI");
    ASSERT_NE(a, nullptr);
    // The note is 140 x 160 and is kept 5 pixels from the edges: on a screen of 1920 x 1080 it
    // would stand at (1775, 915).
    EXPECT_EQ(a->pos(), QPoint(ekran.width() - 140 - 5, ekran.height() - 160 - 5));
    // Loading turns "^M" into CRLF, while a note just typed into the dialog keeps its plain line
    // feed.
    EXPECT_EQ(a->LabelNot->text(), "bir\r\niki");
    EXPECT_EQ(a->LabelSaat->text(), "07:03:00");
    EXPECT_EQ(a->LabelTarih->text(), "30.12.1899");
    EXPECT_FALSE(a->isHidden());
    EXPECT_TRUE(a->zilVar());
    TVnNot1F* b = pencere("b.INI");
    ASSERT_NE(b, nullptr);
    // D_SOL is the x and D_UST the y, so the file's 10 and 20 come out as (20, 10).
    EXPECT_EQ(b->pos(), QPoint(20, 10));
    EXPECT_TRUE(b->isHidden());
}

// An empty or garbage note file became a note of 30.12.1899 ringing at every
// check: it is set aside as "<name>.bad", told once, and never rings.
TEST_F(Notlar, ADamagedNoteFileIsSetAsideAndToldOnce)
{
    alarmliNot("iyi.INI", 1, "09", "00"); // tomorrow: silent today
    QDir().mkpath(vnNot.NotDizini());
    const QString bos = vnNot.notDosyasi(QStringLiteral("bos.INI"));
    const QString cop = vnNot.notDosyasi(QStringLiteral("cop.INI"));
    // One empty file and one of five garbage bytes. The length is given because the third byte is
    // zero, where a plain C string would end after two.
    for (const auto& [yol, icerik] :
         {std::pair{bos, QByteArray()}, std::pair{cop, QByteArray("\x01\x02\0\xff\xfe", 5)}}) {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    }
    vnNot.NotlariYukle();
    ASSERT_EQ(vnNot.notPencereleri().size(), 1);
    EXPECT_NE(pencere("iyi.INI"), nullptr);
    // Both damaged files are told in a single message, one line for each.
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().caption, "Dikkat");
    EXPECT_EQ(sunucu.last().text,
              QStringLiteral("Not dosyası bozuk olduğu için okunamadı ve \"%1\" adıyla kenara alındı.\r\n"
                             "Not dosyası bozuk olduğu için okunamadı ve \"%2\" adıyla kenara alındı.")
                  .arg(QDir::toNativeSeparators(bos + ".bad"), QDir::toNativeSeparators(cop + ".bad")));
    EXPECT_TRUE(QFile::exists(bos + ".bad"));
    EXPECT_EQ(QFile(cop + ".bad").size(), 5) << "nothing of it is lost";
    EXPECT_FALSE(QFile::exists(bos));

    // Nothing rings at the checks, and loading again says nothing more.
    vnNot.setActive(true);
    // Several checks in a row, since a damaged note taken as an old date would be due at each of
    // them.
    for (int tik = 0; tik < 3; ++tik)
        vnNot.AlarmKontrol();
    EXPECT_TRUE(ses.calinanlar.isEmpty());
    vnNot.NotlariYukle();
    // The files now end in .bad, so a new load does not meet them again and the count stays at
    // one.
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(notSatirlari(vnNot.NotDizini()).size(), 1);
}

// A note file cut short by a power cut (only its place left) or with an
// unreadable date or time rang as a note of 30.12.1899 at every start: it is
// set aside and told like an empty one, and a second damaged copy of the same
// file keeps the first one set aside.
TEST_F(Notlar, ACutOrUndatedNoteIsSetAsideAndASecondCopyIsNumbered)
{
    alarmliNot("iyi.INI", 1, "09", "00");
    // Four ways to be unusable: no date at all, a date that is no number, an empty hour, and a
    // minute of 75. The first has nothing but its place.
    const QString kesik = notYaz("kesik.INI", {"D_UST=10", "D_SOL=20"});
    const QString tarihsiz = notYaz("tarihsiz.INI", {"D_TARIH=xx", "D_SAAT1=09", "D_SAAT2=00", "D_NOT=Veli"});
    const QString saatsiz = notYaz("saatsiz.INI", {"D_TARIH=45356", "D_SAAT1=", "D_SAAT2=00", "D_NOT=Ayşe"});
    const QString dakikasiz = notYaz("dakikasiz.INI", {"D_TARIH=45356", "D_SAAT1=09", "D_SAAT2=75"});
    // Builds the expected line for one file set aside, with the path in the platform's own
    // notation.
    const auto satir = [](const QString& yol) {
        return QStringLiteral("Not dosyası bozuk olduğu için okunamadı ve \"%1\" adıyla kenara alındı.")
            .arg(QDir::toNativeSeparators(yol));
    };
    vnNot.NotlariYukle();
    ASSERT_EQ(vnNot.notPencereleri().size(), 1);
    EXPECT_NE(pencere("iyi.INI"), nullptr);
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_EQ(sunucu.last().caption, "Dikkat");
    // The lines come in the order of the file names and not in the order in which the files were
    // written above.
    EXPECT_EQ(sunucu.last().text, QStringList({satir(dakikasiz + ".bad"), satir(kesik + ".bad"),
                                               satir(saatsiz + ".bad"), satir(tarihsiz + ".bad")})
                                      .join(QStringLiteral("\r\n")));
    EXPECT_EQ(deger(tarihsiz + ".bad", "D_NOT"), "Veli") << "nothing of it is lost";

    // The same file damaged again: set aside beside the first copy, which stays as it was.
    notYaz("kesik.INI", {"D_UST=30"});
    vnNot.NotlariYukle();
    ASSERT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 2);
    // The name kesik.INI.bad is taken, so the second copy gets the number 2, and only this new one
    // is told.
    EXPECT_EQ(sunucu.last().text, satir(kesik + ".2.bad"));
    EXPECT_EQ(deger(kesik + ".bad", "D_UST"), "10");
    EXPECT_EQ(deger(kesik + ".2.bad", "D_UST"), "30");
    EXPECT_EQ(notSatirlari(vnNot.NotDizini()).size(), 1);

    // Nothing rings at the checks.
    vnNot.setActive(true);
    vnNot.AlarmKontrol();
    EXPECT_TRUE(ses.calinanlar.isEmpty());
}

// Always on top, the notes covered the maximised designer's property list and
// the menus: they go under the program's other windows while one of those is
// active, and come back on top with the main form.
TEST_F(Notlar, NotesGoUnderTheProgramsOtherWindowsAndComeBackWithTheMainForm)
{
    // Both notes are for tomorrow, so no alarm can show or raise them while the test runs.
    alarmliNot("a.INI", 1, "09", "00");
    alarmliNot("b.INI", 1, "10", "00", false); // hidden
    ana.show();
    vnNot.NotlariYukle();
    ASSERT_EQ(vnNot.notPencereleri().size(), 2);
    // Sums up each note in two signs: "+" or "-" for being in the top layer or not, then "g" for
    // visible or "h" for hidden. So "a.INI-g" is a note that is shown but no longer on top.
    const auto ustte = [this] {
        QStringList s;
        for (TVnNot1F* p : vnNot.notPencereleri())
            s << p->windowTitle() + (p->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? "+" : "-") +
                     (p->isVisible() ? "g" : "h");
        return s.join(u' ');
    };
    ana.activateWindow();
    // Activation comes from the window system some time after the request, so the state may only
    // be read after this wait. The same holds for the other waits.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));
    EXPECT_EQ(ustte(), "a.INI+g b.INI+h");

    QWidget tasarimci; // the designer, maximised over the main form
    tasarimci.setWindowTitle(QStringLiteral("Rapor Tasarımı"));
    tasarimci.showMaximized();
    tasarimci.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&tasarimci));
    EXPECT_EQ(ustte(), "a.INI-g b.INI-h") << "shown still, but under the designer";

    // Opening a menu of the designer must not bring the notes back above it.
    QMenu menu(&tasarimci);
    menu.addAction(QStringLiteral("Kaydet"));
    menu.popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    EXPECT_EQ(ustte(), "a.INI-g b.INI-h");
    menu.close();

    tasarimci.close();
    ana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));
    // The top layer returns to both notes, and b.INI is still hidden: changing the layer must not
    // show a hidden window.
    EXPECT_EQ(ustte(), "a.INI+g b.INI+h");
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);
}

// Out of the top layer a note stayed where it stood, above the maximised
// student list just made active, and covered its filter boxes: the shown
// notes are lowered beneath the program's other windows, keeping their order,
// and only while one of those is active.
TEST_F(Notlar, NotesAreLoweredBeneathTheProgramsOtherWindows)
{
    alarmliNot("a.INI", 1, "09", "00");
    alarmliNot("b.INI", 1, "10", "00");
    alarmliNot("c.INI", 1, "11", "00", false); // hidden
    ana.show();
    vnNot.NotlariYukle();
    ana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));

    // Counts the notes' stacking changes.
    struct Sayac : QObject {
        QStringList indirilen;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::ZOrderChange)
                indirilen << static_cast<QWidget*>(o)->windowTitle();
            return false;
        }
    } sayac;
    for (TVnNot1F* p : vnNot.notPencereleri())
        p->installEventFilter(&sayac);

    QDialog liste; // the student list, maximised and modal over the main form
    liste.setWindowTitle(QStringLiteral("Öğrenci Listesi"));
    liste.setModal(true);
    liste.showMaximized();
    liste.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&liste));
    // A lowered window goes to the very bottom: lowering b.INI and then a.INI leaves b.INI above
    // a.INI, as it was before. The hidden c.INI is left out.
    EXPECT_EQ(sayac.indirilen, (QStringList{"b.INI", "a.INI"})) << "the shown ones, the last first";
    QStringList sira;
    for (TVnNot1F* p : vnNot.notPencereleri())
        sira << p->windowTitle();
    EXPECT_EQ(sira, (QStringList{"a.INI", "b.INI", "c.INI"})) << "their order stays";

    // Forgets the lowering just checked, so that anything found later comes from the return to the
    // main form.
    sayac.indirilen.clear();
    liste.close();
    ana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ana));
    EXPECT_TRUE(sayac.indirilen.isEmpty()) << "back on top with the main form, not lowered";
    EXPECT_TRUE(pencere("a.INI")->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(Notlar, DueNotesRingOncePerTickAndHiddenOnesAreShown)
{
    // With the clock at 14:00 today, c.INI is an hour past and hidden, a.INI is due at this very
    // minute, b.INI is from yesterday though its hour is later, and d.INI is five minutes ahead.
    // The first three must ring.
    const QString gizli = alarmliNot("c.INI", 0, "13", "00", false);
    alarmliNot("a.INI", 0, "14", "00");
    alarmliNot("b.INI", -1, "15", "00");
    alarmliNot("d.INI", 0, "14", "05");
    vnNot.NotlariYukle();
    vnNot.AlarmKontrol(); // not active: nothing
    EXPECT_TRUE(ses.calinanlar.isEmpty());

    vnNot.setActive(true);
    // The check runs every 30 seconds unless it is set otherwise; the test calls the handler
    // itself and does not wait for the timer.
    EXPECT_EQ(vnNot.KontrolAraligi(), 30000);
    vnNot.AlarmKontrol();
    // Three notes are due, yet the sound is played once for the whole check.
    EXPECT_EQ(ses.calinanlar, QStringList{"NOTWAV"});
    for (const char* ad : {"a.INI", "b.INI", "c.INI"})
        EXPECT_TRUE(pencere(ad)->caliyor()) << ad;
    EXPECT_FALSE(pencere("d.INI")->caliyor());
    EXPECT_FALSE(pencere("c.INI")->isHidden());
    // A hidden note that falls due is not only shown but also recorded as shown, so the next load
    // opens it visible.
    EXPECT_EQ(deger(gizli, "D_GOSTER"), "-1");

    // The sound repeats at every tick while the alarm stays; a closed session silences it.
    vnNot.AlarmKontrol();
    EXPECT_EQ(ses.calinanlar.size(), 2);
    // It takes both the name and this text to silence the alarm: each note window has a Label1 as
    // well, reading "Tarih", and the two checks before did ring.
    auto* oturum = new QLabel(QString::fromUtf8("Oturum Kapalı"), &ana);
    oturum->setObjectName(QStringLiteral("Label1"));
    vnNot.AlarmKontrol();
    EXPECT_EQ(ses.calinanlar.size(), 2);
}

TEST_F(Notlar, ABellClickSwitchesTheAlarmOffOrTellsTheFileIsGone)
{
    const QString yol = alarmliNot("a.INI", 0, "10", "00");
    alarmliNot("b.INI", 0, "10", "00");
    vnNot.NotlariYukle();
    vnNot.setActive(true);
    vnNot.AlarmKontrol();
    TVnNot1F* a = pencere("a.INI");
    // The lit bell lies over the plain one, so it is the one a user hits during a blink; both lead
    // to ZilKapat.
    emit a->Image2->tiklandi();
    EXPECT_FALSE(a->caliyor());
    EXPECT_FALSE(a->zilVar());
    EXPECT_TRUE(a->Image2->isHidden());
    EXPECT_EQ(deger(yol, "D_ALARM"), "False");
    EXPECT_EQ(sunucu.count(ScriptedDialogPresenter::Kind::Message), 0);

    TVnNot1F* b = pencere("b.INI");
    QFile::remove(vnNot.notDosyasi("b.INI"));
    // Switching the alarm off and editing share the same rule: with the file gone they tell so and
    // change nothing.
    for (auto eylem : {&TVnNot1F::ZilKapat, &TVnNot1F::Duzenle}) {
        sunucu.clear();
        (b->*eylem)();
        EXPECT_EQ(sunucu.last().caption, "Dikkat");
        EXPECT_EQ(sunucu.last().text, QString::fromUtf8("Not Dosyası bulunamadı. Silinmiş olabilir!.."));
        EXPECT_EQ(sunucu.last().icon, platform::ui::MessageIcon::Warning);
    }
    // The bell goes on because ZilKapat returns before hiding it, and the check below shows that
    // no save has brought the file back.
    EXPECT_TRUE(b->caliyor());
    EXPECT_FALSE(QFile::exists(vnNot.notDosyasi("b.INI")));
}

TEST_F(Notlar, ListShowsNotesInOrderAndItsShownColumnTogglesTheWindow)
{
    const QString yol = alarmliNot("a.INI", 1, "09", "00");
    alarmliNot("b.INI", 0, "16", "30");
    alarmliNot("c.INI", 0, "08", "15");
    vnNot.NotlariYukle();
    vnNot.setActive(true);
    // At 07:00 none of the three notes is due, so the alarm check further down leaves them as they
    // are.
    simdi = QDateTime(kBugun, QTime(7, 0));
    sunucu.answerModal([&](QDialog& d) {
        auto& f = dynamic_cast<kurs::notes::TNotListeF&>(d);
        EXPECT_EQ(vnNot.listePenceresi(), &f);
        EXPECT_EQ(f.VNFormHeader1->Title(), "Not Listesi");
        EXPECT_EQ(f.VNRXDBGrid1->ColumnTitles(),
                  (QStringList{QString::fromUtf8("Görünsün"), "Alarm", "Tarih", "Saat", "Not", "YOL"}));
        EXPECT_FALSE(f.VNRXDBGrid1->columnVisible(5));
        f.Listele();
        auto& t = *f.RxMemoryData1;
        QStringList sira;
        for (t.first(); !t.eof(); t.next())
            sira << t.fieldValue("NOT").toString();
        // Ordered by date and then by time: today 08:15, today 16:30, tomorrow 09:00, whatever the
        // file names.
        EXPECT_EQ(sira, (QStringList{"Not c.INI", "Not b.INI", "Not a.INI"}));
        // Two steps from the first record lead to the third, a.INI, whose shown state is toggled
        // next.
        t.first();
        t.next();
        t.next();
        EXPECT_EQ(t.fieldByName("GOSTER")->displayText(), "Evet");
        // Column 0 is the shown flag, and the double-click acts on the selected column.
        f.VNRXDBGrid1->setSelectedIndex(0);
        f.VNRXDBGrid1DblClick();
        // The alarm check refills the open list.
        notYaz("e.INI", {"D_TARIH=45300", "D_SAAT1=08", "D_SAAT2=00"});
        vnNot.AlarmKontrol();
        EXPECT_EQ(t.recordCount(), 4);
        return int(platform::ui::mrCancel);
    });
    vnNot.NotlariListele();
    EXPECT_EQ(vnNot.listePenceresi(), nullptr);
    // The double-click reached both places: the file says hidden and the window is hidden.
    EXPECT_EQ(deger(yol, "D_GOSTER"), "0");
    EXPECT_TRUE(pencere("a.INI")->isHidden());
}

TEST_F(Notlar, ShowHideAllAndSavePositions)
{
    const QString a = alarmliNot("a.INI", 0, "10", "00");
    const QString b = alarmliNot("b.INI", 0, "10", "00", false);
    vnNot.NotlariYukle();
    vnNot.NotlariGoster();
    EXPECT_FALSE(pencere("b.INI")->isHidden());
    // Showing all writes "True" and hiding all writes "False", while the dialog writes "-1" and
    // "0"; both forms occur in note files.
    EXPECT_EQ(deger(b, "D_GOSTER"), "True");
    EXPECT_EQ(deger(a, "D_GOSTER"), "-1"); // was shown already: untouched
    vnNot.NotlariGizle();
    EXPECT_TRUE(pencere("a.INI")->isHidden());
    EXPECT_EQ(deger(a, "D_GOSTER"), "False");
    pencere("a.INI")->move(321, 123);
    QFile::remove(b);
    vnNot.TumNotlariKaydet();
    // After the move to (321, 123) the x goes to D_SOL and the y to D_UST.
    EXPECT_EQ(deger(a, "D_SOL"), "321");
    EXPECT_EQ(deger(a, "D_UST"), "123");
    EXPECT_FALSE(QFile::exists(b)); // a missing file is not written again
}

TEST_F(Notlar, OldStoreOfThreeRecordsBecomesThreeNotes)
{
    QByteArray tum;
    for (int i = 0; i < 3; ++i) {
        kurs::desktop::MasaustuNotu n;
        n.tarih = kBugun;
        n.metin = QStringLiteral("eski %1").arg(i);
        // The records simply follow each other in the old file. The time is a fraction of a day:
        // 0.25 of 24 hours is 06:00.
        tum += kurs::desktop::eskiNotKaydiYaz(n, 0.25);
    }
    const QString eski = dizin.filePath("not.dat");
    QFile f(eski);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(tum);
    // Closed first, so that the bytes are on disk before the component reads the file and then
    // removes it.
    f.close();
    vnNot.EskiNotKaydet(eski);
    EXPECT_FALSE(QFile::exists(eski));
    vnNot.NotlariYukle();
    // The clock stands still at 14:00, so three windows also show that no record has overwritten
    // the file of another.
    ASSERT_EQ(vnNot.notPencereleri().size(), 3);
    QStringList metinler;
    for (TVnNot1F* p : vnNot.notPencereleri())
        metinler << p->LabelNot->text() + " " + p->LabelSaat->text();
    // Sorted, because the order of the windows is not what is tested here.
    metinler.sort();
    EXPECT_EQ(metinler, (QStringList{"eski 0 06:00:00", "eski 1 06:00:00", "eski 2 06:00:00"}));
}

TEST_F(Notlar, MethodsThatNeedTheParentFormSayItIsMissing)
{
    // A component of its own, as the fixture's one already has its parent form.
    kurs::notes::TVnNot yalniz;
    const std::function<void()> islemler[] = {[&] { yalniz.YeniNotEkle(); }, [&] { yalniz.NotlariYukle(); },
                                              [&] { yalniz.NotlariListele(); }};
    for (const auto& islem : islemler) {
        try {
            islem();
            // Reached only when the call did not throw, which would otherwise pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8("ParentForm belirtilmemiş..."));
        }
    }
    EXPECT_EQ(yalniz.About(), "s1.08");
    // The setter takes a value and ignores it, so the version text stays the same.
    yalniz.setAbout("x");
    EXPECT_EQ(yalniz.About(), "s1.08");
}
