// The tools menu: its items from the two record files, the management window
// and its dialog, and the start of a tool's program.
#include <gtest/gtest.h>

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QKeySequenceEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QThread>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/VnEdit.h"
#include "kurs/desktop/AracKayitlari.h"
#include "kurs/tools/AracBaslatma.h"
#include "kurs/tools/TK_VnAracEkleF.h"
#include "kurs/tools/TK_VnAracMenuF.h"
#include "kurs/tools/VnAraclar.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtOrtami.h"

using kurs::tools::TK_VnAracEkleF;
using kurs::tools::aracBaslamadiMesaji;
using kurs::tools::aracBaslat;
using kurs::tools::sabitAracBulunamadi;
using kurs::desktop::AracOgesi;
using platform::ui::ScriptedDialogPresenter;
using Kind = ScriptedDialogPresenter::Kind;

namespace {

using platform::text::U;

// A shell script that writes its argument count and arguments, one a line, to `kayit`.
QString stubYaz(const QString& yol, const QString& kayit)
{
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // The braces gather both outputs under one redirection, and the quoted "$@" keeps an argument
    // with a blank on one line. The record's path stands in single quotes, so blanks in it do no
    // harm.
    f.write("#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > '" + kayit.toUtf8() + "'\n");
    f.close();
    f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return yol;
}

// Polls for the record because the started program runs beside the test. Gives its lines, or an
// empty list after 20 seconds. Skipping empty parts drops the piece after the last line feed, and
// would also drop an empty argument.
QStringList kaydiBekle(const QString& kayit)
{
    QDeadlineTimer son(20000);
    while (!son.hasExpired()) {
        QFile f(kayit);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray b = f.readAll();
            // The shell creates the file before the script has written to it; an empty file fails
            // this check and is read again 20 ms later.
            if (b.endsWith('\n'))
                return QString::fromUtf8(b).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        }
        QThread::msleep(20);
    }
    return {};
}

// Each test gets a fresh folder, menu and TVnAraclar, so records written by one test do not reach
// the next. The order of the fields matters on the way out: araclar keeps a pointer to menu and
// goes before it, kapsam goes before the sunucu it refers to, and dir, which holds the files, goes
// last.
class AraclarMenusu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        araclar.SbtFileName = dir.filePath("AraclarSabit.Ini");
        araclar.TnmFileName = dir.filePath("AraclarTanim.Ini");
        // The fields are caption, hint, picture number, shortcut and program path. An entry's
        // place in this list becomes the ItemNo of its menu action.
        araclar.Sabitler = {{U("Yazı Aracı"), "", 15, "F10", "/yok/yazi"},
                            {"Saat", "", 16, "F11", "/yok/saat"},
                            {"Hesap Makinesi", "", 17, "F12", ""}};
        araclar.MenuItem = &menu;
        // One picture per image index, told apart by their size.
        araclar.ImageList = [](int no) {
            QPixmap p(no, no);
            p.fill(Qt::red);
            return QIcon(p);
        };
        duzenle = menu.addAction(U("Araçlar Menüsünü &Düzenle"));
        // The blank and the semicolon in the name would split the command if a shell ever read it;
        // the test of the program start relies on that.
        stub = stubYaz(dir.filePath("arac stub;x.sh"), dir.filePath("kayit.txt"));
    }

    // One string per action, so that a whole menu can be compared: object name, text, shortcut,
    // ItemNo and Tag, joined by bars. A property that was not set reads as empty, so the Düzenle
    // action gives "|Araçlar Menüsünü &Düzenle|||".
    QStringList ogeler() const
    {
        QStringList s;
        for (const QAction* a : menu.actions())
            s << (a->isSeparator() ? QStringLiteral("-")
                                   : a->objectName() + "|" + a->text() + "|" + a->shortcut().toString() + "|" +
                                         a->property("ItemNo").toString() + "|" + a->property("Tag").toString());
        return s;
    }

    QTemporaryDir dir;
    QMenu menu;
    QAction* duzenle = nullptr;
    kurs::tools::TVnAraclar araclar;
    QString stub;
    ScriptedDialogPresenter sunucu;
    platform::ui::ScopedDialogPresenter kapsam{sunucu};
};

// Loads the menu three times, with two user tools, with one and with none, to show that a load
// replaces the items of the load before and does not pile them up.
TEST_F(AraclarMenusu, MenuDosyalardanKurulurHerOgeKendiResminiTutar)
{
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(
        araclar.TnmFileName, {{"Betik", "ipucu", 3, "Ctrl+F9", stub}, {"Kayıp", "", -1, "", "/yok/program"}}));
    araclar.AraclarYukle();
    // ItemNo counts inside its own list: it runs from 0 to 2 over the fixed tools and starts at 0
    // again after the separator. The prefix of the object name tells the two lists apart.
    const QStringList beklenen{U("|Araçlar Menüsünü &Düzenle|||"),
                               U("AraclarSabit0|Yazı Aracı|F10|0|-1"),
                               "AraclarSabit1|Saat|F11|1|-1",
                               "AraclarSabit2|Hesap Makinesi|F12|2|-1",
                               "-",
                               "AraclarTanim0|Betik|Ctrl+F9|0|-1",
                               U("AraclarTanim1|Kayıp||1|-1")};
    EXPECT_EQ(ogeler(), beklenen);
    const QList<QAction*> olusan = araclar.olusturulanOgeler();
    // The seven actions less Düzenle: the separator counts too, at index 3, so the user tools are
    // at 4 and 5.
    ASSERT_EQ(olusan.size(), 6);
    EXPECT_EQ(olusan[0]->icon().availableSizes().value(0), QSize(15, 15));
    EXPECT_EQ(olusan[2]->icon().availableSizes().value(0), QSize(17, 17));
    EXPECT_FALSE(olusan[4]->icon().isNull()); // the program file's own icon
    EXPECT_TRUE(olusan[5]->icon().isNull());  // no file, no picture
    EXPECT_EQ(olusan[4]->toolTip(), "ipucu");

    // Rebuilt without the first user tool: no item is left twice and the
    // others keep their pictures.
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(araclar.TnmFileName, {{"Betik2", "", 3, "", stub}}));
    araclar.AraclarYukle();
    EXPECT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(araclar.olusturulanOgeler()[1]->icon().availableSizes().value(0), QSize(16, 16));
    EXPECT_FALSE(araclar.olusturulanOgeler()[4]->icon().isNull());

    // Without user tools no separator.
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(araclar.TnmFileName, {}));
    // An existing file with no records empties Tanimlar, unlike a missing file, which leaves it
    // alone. Düzenle and the three fixed tools remain.
    araclar.AraclarYukle();
    EXPECT_EQ(ogeler().size(), 4);
    EXPECT_FALSE(ogeler().contains("-"));
}

TEST_F(AraclarMenusu, SabitDosyaYalnizYolVeKisayoluDegistirir)
{
    // Each record differs from its entry in every field, so a field taken over by mistake would
    // show.
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(araclar.SbtFileName, {{"x", "h", 1, "F5", "/a"},
                                                                    {"y", "h", 2, "F6", "/b"},
                                                                    {"z", "h", 3, "F7", "/c"},
                                                                    {"fazla", "h", 4, "F8", "/d"}}));
    // Two entries now face four records: they are paired by position and the surplus records add
    // nothing.
    araclar.Sabitler.removeLast();
    araclar.AraclarYukle();
    ASSERT_EQ(araclar.Sabitler.size(), 2);
    EXPECT_EQ(araclar.Sabitler[0].baslik, U("Yazı Aracı"));
    EXPECT_EQ(araclar.Sabitler[0].dosyaAdi, "/a");
    EXPECT_EQ(araclar.Sabitler[1].kisayol, "F6");
    EXPECT_EQ(araclar.Sabitler[1].resimNo, 16);
    EXPECT_TRUE(araclar.Tanimlar.isEmpty());
}

TEST_F(AraclarMenusu, BozukDosyaBadOlurOkunanlarKalir)
{
    // One whole record and five bytes that are too few for another.
    QByteArray bytes = kurs::desktop::aracKaydiYaz({"ilk", "", -1, "", stub}) + "yarim";
    {
        QFile f(araclar.TnmFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    araclar.AraclarYukle();
    EXPECT_FALSE(QFile::exists(araclar.TnmFileName));
    EXPECT_TRUE(QFile::exists(araclar.TnmFileName + ".bad"));
    EXPECT_TRUE(ogeler().contains("AraclarTanim0|ilk||0|-1"));
    // A missing file changes nothing.
    araclar.AraclarYukle();
    // The first load has moved the file away, so this one finds none and keeps the record already
    // read.
    EXPECT_EQ(araclar.Tanimlar.size(), 1);
}

TEST_F(AraclarMenusu, YonetimPenceresi)
{
    araclar.Tanimlar = {{"Bir", "", -1, "", "/x"}, {U("İki"), "", -1, "", "/y"}};
    kurs::tools::TK_VnAracMenuF pencere(araclar);
    // Three fixed tools come first, then the user's two: row 4 is Tanimlar[4 - 3], that is
    // Tanimlar[1].
    ASSERT_EQ(pencere.ListBox1->count(), 5);
    EXPECT_EQ(pencere.ListBox1->item(4)->text(), U("İki"));

    // Düzenle and Kaldır without a row.
    pencere.BtnDuzenle->click();
    pencere.BtnKaldir->click();
    ASSERT_EQ(sunucu.count(Kind::Message), 2);
    for (const auto& m : sunucu.shown(Kind::Message)) {
        EXPECT_EQ(m.caption, "Bilgi");
        EXPECT_EQ(m.text, U("Düzenlenecek elemanı seçiniz."));
        EXPECT_EQ(m.icon, platform::ui::MessageIcon::Information);
    }

    // Kaldır is off on a fixed row, on for the user's.
    const struct {
        int satir;
        bool kaldir;
    } satirlar[] = {{0, false}, {2, false}, {3, true}, {4, true}};
    // The rows up to 2 are fixed tools. The loop ends on row 4, and the removal below works on
    // that selection, İki.
    for (const auto& s : satirlar) {
        pencere.ListBox1->setCurrentRow(s.satir);
        EXPECT_EQ(pencere.BtnKaldir->isEnabled(), s.kaldir) << s.satir;
    }

    // "No" keeps the row, "Yes" removes the user's entry.
    sunucu.clear();
    // Answers are queued before the click, since the click shows the question and needs its answer
    // before it returns.
    sunucu.answerMessage(platform::ui::mrNo);
    pencere.BtnKaldir->click();
    EXPECT_EQ(araclar.Tanimlar.size(), 2);
    const auto soru = sunucu.last();
    EXPECT_EQ(soru.caption, "Onay");
    EXPECT_EQ(soru.text, U("İki menusunu silmek istiyor musunuz?"));
    EXPECT_EQ(soru.buttons, (QList<int>{platform::ui::mrYes, platform::ui::mrNo}));
    EXPECT_EQ(soru.defaultButton, platform::ui::mrNo);
    sunucu.answerMessage(platform::ui::mrYes);
    pencere.BtnKaldir->click();
    ASSERT_EQ(araclar.Tanimlar.size(), 1);
    EXPECT_EQ(araclar.Tanimlar[0].baslik, "Bir");
    EXPECT_EQ(pencere.ListBox1->count(), 4);
}

TEST_F(AraclarMenusu, EkleDuzenleDialogu)
{
    kurs::tools::TK_VnAracMenuF pencere(araclar);
    // Ekle: the path button fills path and name; the hot key is stored as text.
    sunucu.answerFiles({stub});
    // The function receives the open dialog and acts as the user; what it returns is the result
    // that the caller of the dialog sees.
    sunucu.answerModal([](QDialog& d) {
        auto& e = static_cast<TK_VnAracEkleF&>(d);
        EXPECT_TRUE(e.Edit1->text().isEmpty());
        e.BtnEdit1->VnWinButton()->click();
        e.HotKey1->setKeySequence(QKeySequence(Qt::CTRL | Qt::Key_F9));
        e.BtnTamam->click();
        return e.result();
    });
    pencere.BtnEkle->click();
    ASSERT_EQ(araclar.Tanimlar.size(), 1);
    EXPECT_EQ(araclar.Tanimlar[0].baslik, "arac stub;x.sh");
    EXPECT_EQ(araclar.Tanimlar[0].dosyaAdi, stub);
    EXPECT_EQ(araclar.Tanimlar[0].kisayol, "Ctrl+F9");
    EXPECT_EQ(pencere.ListBox1->count(), 4);

    // An empty name: the message, the dialog closes with OK, nothing added.
    int sonuc = 0;
    sunucu.answerModal([&sonuc](QDialog& d) {
        auto& e = static_cast<TK_VnAracEkleF&>(d);
        e.BtnTamam->click();
        sonuc = e.result();
        return sonuc;
    });
    pencere.BtnEkle->click();
    EXPECT_EQ(sonuc, platform::ui::mrOk);
    EXPECT_EQ(araclar.Tanimlar.size(), 1);
    const auto m = sunucu.last();
    EXPECT_EQ(m.text, U("Program Adını girmelisiniz."));
    EXPECT_EQ(m.caption, "");
    EXPECT_EQ(m.buttons, QList<int>{platform::ui::mrOk});

    // A fixed entry: its name is not editable; İptal leaves it.
    pencere.ListBox1->setCurrentRow(1);
    sunucu.answerModal([](QDialog& d) {
        auto& e = static_cast<TK_VnAracEkleF&>(d);
        EXPECT_FALSE(e.Edit1->isEnabled());
        EXPECT_EQ(e.Edit1->text(), "Saat");
        EXPECT_EQ(e.BtnEdit1->text(), "/yok/saat");
        EXPECT_EQ(e.HotKey1->keySequence(), QKeySequence(Qt::Key_F11));
        e.BtnEdit1->setText("/degisti");
        e.BtnIptal->click();
        return e.result();
    });
    pencere.BtnDuzenle->click();
    EXPECT_EQ(araclar.Sabitler[1].dosyaAdi, "/yok/saat");
    // Tamam on the same row changes path and shortcut.
    sunucu.answerModal([](QDialog& d) {
        auto& e = static_cast<TK_VnAracEkleF&>(d);
        e.BtnEdit1->setText("/usr/bin/saat");
        e.HotKey1->setKeySequence(QKeySequence(Qt::SHIFT | Qt::Key_F11));
        e.BtnTamam->click();
        return e.result();
    });
    pencere.BtnDuzenle->click();
    EXPECT_EQ(araclar.Sabitler[1].dosyaAdi, "/usr/bin/saat");
    EXPECT_EQ(araclar.Sabitler[1].kisayol, "Shift+F11");
    EXPECT_EQ(araclar.Sabitler[1].baslik, "Saat");
}

TEST_F(AraclarMenusu, MenuDuzenleDosyalariYazarMenuyuKurar)
{
    // Stands in for the user: a record is added while the window is open, and the window ends with
    // mrCancel. The files are written and the menu is rebuilt all the same, so the result of the
    // window does not decide about saving.
    sunucu.answerModal([this](QDialog&) {
        araclar.Tanimlar.append({"Yeni", "", -1, "", stub});
        return int(platform::ui::mrCancel);
    });
    araclar.MenuDuzenle();
    EXPECT_EQ(sunucu.last().className, "kurs::tools::TK_VnAracMenuF");
    const auto okunan = kurs::desktop::aracDosyasiOku(araclar.TnmFileName);
    ASSERT_EQ(okunan.ogeler.size(), 1);
    EXPECT_EQ(okunan.ogeler[0].dosyaAdi, stub);
    EXPECT_EQ(kurs::desktop::aracDosyasiOku(araclar.SbtFileName).ogeler.size(), 3);
    EXPECT_TRUE(ogeler().contains("AraclarTanim0|Yeni||0|-1"));
}

TEST_F(AraclarMenusu, ProgramKabuksuzBaslar)
{
    // A name with a blank and a shell sign is one program; no argument is added.
    ASSERT_FALSE(stub.isEmpty());
    ASSERT_TRUE(aracBaslat(stub));
    EXPECT_EQ(kaydiBekle(dir.filePath("kayit.txt")), QStringList{"0"});
    // Otherwise kaydiBekle would return at once with the record of the first start.
    QFile::remove(dir.filePath("kayit.txt"));
    ASSERT_TRUE(aracBaslat(stub, {"a b", "$HOME"}));
    // The count 2 shows that "a b" stayed one argument, and $HOME arrives unexpanded because no
    // shell read it.
    EXPECT_EQ(kaydiBekle(dir.filePath("kayit.txt")), (QStringList{"2", "a b", "$HOME"}));

    QFile duz(dir.filePath("duz.txt"));
    ASSERT_TRUE(duz.open(QIODevice::WriteOnly));
    duz.close();
    // Four refusals: no path, a missing file, a bare name whose file lies in dir but is not looked
    // up there, and a file that exists without execute permission.
    for (const QString& yol : {QString(), dir.filePath("yok"), QString("arac stub;x.sh"), duz.fileName()})
        EXPECT_FALSE(aracBaslat(yol)) << yol.toStdString();
    EXPECT_EQ(sabitAracBulunamadi("/x/saat"),
              U("/x/saat dosyasi bulunamadi.\r\nBu programi internet sitemizdeki Araclar bolumunden veya\r\n"
                "VORTELAN CD sindeki VN_ARAC klasoründen kurabilirsiniz."));
}

// A damaged tools file was set aside and the user's tools went from the menu
// without a word: the user is told once, the file kept whole beside it.
TEST_F(AraclarMenusu, BozukDosyaKenaraAlinirVeBirKezSoylenir)
{
    ASSERT_TRUE(kurs::desktop::aracDosyasiYaz(araclar.TnmFileName, {{"Betik", "", -1, "", stub}}));
    QFile f(araclar.TnmFileName);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("kesik kayit");
    f.close();
    araclar.AraclarYukle();
    ASSERT_EQ(sunucu.count(Kind::Message), 1);
    EXPECT_EQ(sunucu.last().caption, "Dikkat");
    EXPECT_EQ(sunucu.last().text, U("Araçlar menüsü dosyası bozuk olduğu için okunamadı ve \"") +
                                      QDir::toNativeSeparators(araclar.TnmFileName + ".bad") +
                                      U("\" adıyla kenara alındı."));
    // One whole record takes 380 bytes and "kesik kayit" 11, so a size of 391 shows that nothing
    // was cut off.
    EXPECT_EQ(QFile(araclar.TnmFileName + ".bad").size(), 380 + 11) << "kept whole";
    EXPECT_TRUE(ogeler().contains("AraclarTanim0|Betik||0|-1")) << "the whole record before the damage stays";
    // The file has been renamed, so this load finds none and has nothing to report.
    araclar.AraclarYukle();
    EXPECT_EQ(sunucu.count(Kind::Message), 1) << "told once";
}

// A program file that is there but cannot be run was told as missing.
TEST_F(AraclarMenusu, CalistirilamayanProgramBulunamadiDenmez)
{
    QFile duz(dir.filePath("duz.txt"));
    ASSERT_TRUE(duz.open(QIODevice::WriteOnly));
    duz.close();
    ASSERT_FALSE(aracBaslat(duz.fileName()));
    const QString calismaz = duz.fileName() + U(" dosyası var, ancak çalıştırılamıyor.\r\n"
                                                "Dosya bir program değil ya da çalıştırma izni yok.");
    // For a file that exists the last argument makes no difference; without a file it chooses
    // between the long message for a fixed tool and the short one.
    EXPECT_EQ(aracBaslamadiMesaji(duz.fileName(), "Saat", true), calismaz);
    EXPECT_EQ(aracBaslamadiMesaji(duz.fileName(), "Saat", false), calismaz);
    EXPECT_EQ(aracBaslamadiMesaji(dir.filePath("yok"), "Saat", false), dir.filePath("yok") + " dosyasi bulunamadi.");
    // With an empty path the caption, here Saat, takes its place in the message.
    EXPECT_EQ(aracBaslamadiMesaji("", "Saat", true), sabitAracBulunamadi("Saat"));
    EXPECT_EQ(aracBaslamadiMesaji("duz.txt", "Saat", false), "duz.txt dosyasi bulunamadi.")
        << "a name without a folder is not looked for beside the program";
}

} // namespace
