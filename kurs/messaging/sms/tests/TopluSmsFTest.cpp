/*
 * Runs the bulk SMS form and its dialogs against a scratch database, with shell scripts in the
 * place of the outside sender and a scripted presenter answering every question. A test usually
 * sets filters, runs the query, reads the recipient rows and hands the list over, then looks at
 * the dialogs shown, the files in the SMS folder and what the script recorded. The sender runs as
 * a process of its own, so its traces are waited for with a time limit. The form reaches the
 * database through the global D_Genel, which the fixture has to set before a form is made and
 * clear afterwards.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QThread>

#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/lists/RadioGrubu.h"
#include "kurs/messaging/sms/SmsAcicilari.h"
#include "kurs/messaging/sms/SmsGonderici.h"
#include "kurs/messaging/sms/TK_MesajSablonF.h"
#include "kurs/messaging/sms/TK_NumaraF.h"
#include "kurs/messaging/sms/TK_TopluSmsF.h"
#include "kurs/components/testing/HarfYazimi.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace {

using kurs::messaging::sms::K_NumaraF;
using kurs::messaging::sms::SmsDurumu;
using kurs::messaging::sms::TK_TopluSmsF;
using kurs::messaging::sms::anahtarListeleri;
using kurs::messaging::sms::smsGondericiBaslat;
using kurs::messaging::sms::smsGondericiYoluYaz;
using kurs::messaging::sms::smsKlasoru;
using platform::db::testing::Engine;
using platform::text::sqlQuoted;

using platform::text::U;


struct Ogrenci {
    int kod;
    const char* adi;
    const char* soyadi;
    const char* cep;  // NULL when empty
    const char* anne;
    const char* baba;
    bool bitti;
    bool silindi;
};

// A few students with the cases the form must tell apart.
const Ogrenci kOgrenciler[] = {
    {15, "Şükrü", "Işık", "0532 111 22 33", "0533 000 00 01", nullptr, false, false},
    {27, "Ayşe", "O'Neil", "5321234567", nullptr, "0534 999 99 99", true, false},
    {30, "Ali", "Demir", nullptr, "0535 555 55 55", nullptr, false, false},
    {41, "Veli", "Kaya", "12345", nullptr, nullptr, false, true},
};

// Gives each test its own temporary folder, database and data module, so no hand-over record or
// setting is carried from one test to the next.
class TopluSmsVT : public ::testing::Test {
  public:
    TopluSmsVT() : scratch{Engine::Embedded, QStringLiteral("KURS")} {}

    void SetUp() override
    {
        // The application object must exist before the first widget is made.
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        // The temporary folder plays the installation folder, so what the program keeps below its
        // root goes away with the test.
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        kurs::data::testing::createTestMainDatabase(scratch);
        QStringList komutlar;
        ogrencileriEkle(komutlar);
        calistir(komutlar);
        // The students are committed and this connection is released before the data module
        // attaches to the same database.
        scratch.db().detach();
        modul = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(modul->Kurs_DB, p.database, true,
                                    kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        kurs::data::D_Genel = modul.get();
        modul->Varsayilan();
        // From here on dialogs are answered by the script instead of waiting for a user. The
        // previous presenter is kept for TearDown.
        onceki = platform::ui::setDialogPresenter(&sunucu);
    }

    void TearDown() override
    {
        // The presenter goes back first, because sunucu dies with the fixture. The global pointer
        // is cleared before the module is destroyed, so it does not point at a dead object in
        // between.
        platform::ui::setDialogPresenter(onceki);
        kurs::data::D_Genel = nullptr;
        modul.reset();
    }

    // Called from SetUp and not from the constructor, where a derived fixture's version would not
    // be reached yet.
    virtual void ogrencileriEkle(QStringList& komutlar)
    {
        // A null pointer becomes the bare word NULL and a text becomes a quoted literal with its
        // apostrophes doubled, so the places for the texts in the statement carry no quotes of
        // their own. The two flags do have quotes there, as they are filled in as 0 or 1.
        const auto q = [](const char* s) { return s ? sqlQuoted(U(s)) : QStringLiteral("NULL"); };
        for (const Ogrenci& o : kOgrenciler)
            komutlar << QStringLiteral("INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, CEPTEL, CEPTEL2, CEPTEL3, "
                                       "ISLEMLERIBITTI, KAYDISILINDI) VALUES (%1, %2, %3, %4, %5, %6, '%7', '%8')")
                            .arg(o.kod)
                            .arg(q(o.adi), q(o.soyadi), q(o.cep), q(o.anne), q(o.baba))
                            .arg(o.bitti ? 1 : 0)
                            .arg(o.silindi ? 1 : 0);
    }

    void calistir(const QStringList& komutlar)
    {
        // Uses a connection of its own, so a test can also change data while the module is
        // attached. All statements share one transaction that is committed at the end.
        platform::db::Database db;
        db.attach(scratch.params());
        platform::db::Transaction tr(db);
        for (const QString& sql : komutlar) {
            platform::db::Statement st(tr);
            st.setParamCheck(false);
            st.setSql(sql);
            st.execute();
        }
        tr.commit();
    }

    // The first names of the recipient rows, in order.
    static QStringList adlar(TK_TopluSmsF& f)
    {
        QStringList s;
        // Walks the form's own table, so the current row is left at the end; a test that needs a
        // certain row must move there afterwards.
        for (f.RxSms_Ds->first(); !f.RxSms_Ds->eof(); f.RxSms_Ds->next())
            s << f.RxSms_Ds->fieldValue(QStringLiteral("ADI")).toString();
        return s;
    }

    // A sender that records its arguments, the folder it was started in and a
    // copy of the hand-over file, which it finds by the bare name it was given
    // (as the real sender does).
    QString sahteGonderici()
    {
        const QString yol = kok.filePath(QStringLiteral("gonderici.sh"));
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The argument list is written last and under a temporary name, then renamed. Whoever sees
        // argumanlar.txt therefore finds it complete, and the folder note and the copy of the file
        // are finished as well.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "pwd > \"%1/klasor.txt\"\n"
                               "cp \"$2\" \"%1/kopya.txt\"\n"
                               "printf '%s\\n' \"$@\" > \"%1/argumanlar.tmp\"\n"
                               "mv \"%1/argumanlar.tmp\" \"%1/argumanlar.txt\"\n")
                    .arg(kok.path())
                    .toUtf8());
        // Closing flushes the script to disk before anything can start it.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        smsGondericiYoluYaz(yol);
        return yol;
    }

    // What the sender recorded, once it has run (it runs on its own).
    QStringList gondericiArgumanlari()
    {
        const QString yol = kok.filePath(QStringLiteral("argumanlar.txt"));
        // Gives up after a minute and returns an empty list, so the callers' check for two
        // arguments fails instead of the test hanging.
        QDeadlineTimer son(60000);
        while (!QFile::exists(yol) && !son.hasExpired())
            QThread::msleep(20);
        QFile f(yol);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // To be read after gondericiArgumanlari has returned, as the script makes the copy before it
    // writes the arguments. A missing copy reads as empty.
    QByteArray kopya()
    {
        QFile f(kok.filePath(QStringLiteral("kopya.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Declared first and so destroyed last, after the database, the module and the presenter.
    QTemporaryDir kok;
    platform::db::testing::ScratchDatabase scratch;
    std::unique_ptr<kurs::data::TD_Genel> modul;
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::DialogPresenter* onceki = nullptr;
};

// The filters must work on the server's data, not just look right as text. Veli is deleted and
// appears in the Silinenler case alone, where he replaces the others. In Aralik the start key 20
// leaves out 15, and 41 is dropped as deleted, so 27 and 30 remain.
TEST_F(TopluSmsVT, KeyListsAndFiltersSelectTheirStudentsOnTheServer)
{
    struct Vaka {
        const char* ad;
        QString l1, l2, l3;
        std::function<void(TK_TopluSmsF&)> ayarla;
        QStringList beklenen;
    };
    const Vaka vakalar[] = {
        {"UcListe", "0,15,27", "0", "0", {}, {U("Şükrü"), U("Ayşe")}},
        {"IlkListe", "0,15", {}, {}, {}, {U("Şükrü")}},
        {"AnahtarYok", {}, {}, {}, {}, {U("Şükrü"), U("Ayşe"), U("Ali")}},
        {"TurkceAd", {}, {}, {}, [](TK_TopluSmsF& f) { f.EditAdi->setText(U("şük")); }, {U("Şükrü")}},
        {"Kesme", {}, {}, {}, [](TK_TopluSmsF& f) { f.EditSoyadi->setText(U("o'n")); }, {U("Ayşe")}},
        {"Silinenler", {}, {}, {}, [](TK_TopluSmsF& f) { f.CheckBoxSilinen->setChecked(true); }, {U("Veli")}},
        {"Aralik", {}, {}, {}, [](TK_TopluSmsF& f) { f.EditBLOGRKODU1->setText(QStringLiteral("20")); },
         {U("Ayşe"), U("Ali")}},
    };
    for (const Vaka& v : vakalar) {
        TK_TopluSmsF f;
        // All states are asked for, or Ayşe, who is marked as finished, would depend on the form's
        // initial state.
        f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
        f.OgrenciKodlari1 = v.l1;
        f.OgrenciKodlari2 = v.l2;
        f.OgrenciKodlari3 = v.l3;
        // Cases that change no filter have an empty function here, and calling one would throw.
        if (v.ayarla)
            v.ayarla(f);
        f.IQGrapFiltreleClick();
        EXPECT_EQ(adlar(f), v.beklenen) << v.ad;
    }
}

// Names are folded alike on both sides, as in every other filter: "josé"
// finds "José" and "éclair" finds itself (the database's plain UPPER would
// fold the é the client leaves alone).
TEST_F(TopluSmsVT, NameFiltersFoldBothSidesByTheTurkishRule)
{
    // Changes Ali's row: both loop passes look for the same student, once by first name and once
    // by surname.
    calistir({U("UPDATE OGRENCI SET ADI = 'José', SOYADI = 'éclair' WHERE BLOGRKODU = 30")});
    for (const auto& [kutu, yazi] : {std::pair{"EditAdi", "josé"}, {"EditSoyadi", "éclair"}}) {
        SCOPED_TRACE(yazi);
        TK_TopluSmsF f;
        f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
        // Found by object name, so the form must name its edits after its members.
        auto* edit = f.findChild<QLineEdit*>(QLatin1String(kutu));
        ASSERT_TRUE(edit);
        kurs::components::testing::harfleriYaz(edit, U(yazi));
        f.IQGrapFiltreleClick();
        EXPECT_EQ(adlar(f), QStringList{U("José")});
    }
}

TEST_F(TopluSmsVT, HepsiClearsTheFiltersButKeepsStateOrderAndKeys)
{
    TK_TopluSmsF f;
    f.RadioGroupDurum->setItemIndex(int(SmsDurumu::IslemleriBitti));
    f.RadioGroupSIRA->setItemIndex(int(kurs::messaging::sms::SmsSirasi::Soyadi));
    f.CheckBoxSira->setChecked(true);
    // Together with the state this leaves one student: 27 is finished, 30 is not, and 15 is not in
    // the list. Finding just Ayşe at the end shows that keys and state still took part in the
    // query, while the name "yok" and the deleted box did not.
    f.OgrenciKodlari1 = QStringLiteral("0,27,30");
    f.EditAdi->setText(QStringLiteral("yok"));
    f.CheckBoxSilinen->setChecked(true);
    f.IQGrapHepsiClick();
    EXPECT_TRUE(f.EditAdi->text().isEmpty());
    EXPECT_FALSE(f.CheckBoxSilinen->isChecked());
    EXPECT_EQ(f.RadioGroupDurum->ItemIndex(), int(SmsDurumu::IslemleriBitti));
    EXPECT_EQ(f.RadioGroupSIRA->ItemIndex(), int(kurs::messaging::sms::SmsSirasi::Soyadi));
    EXPECT_TRUE(f.CheckBoxSira->isChecked());
    EXPECT_EQ(f.OgrenciKodlari1, QStringLiteral("0,27,30"));
    EXPECT_EQ(adlar(f), QStringList{U("Ayşe")});
}

TEST_F(TopluSmsVT, ABadKeyRangeIsToldAndRunsNothing)
{
    TK_TopluSmsF f;
    // An upper bound that is not a whole number makes the query builder refuse. The form has to
    // turn that into one message and leave the dataset closed.
    f.EditBLOGRKODU2->setText(QStringLiteral("9 OR 1=1"));
    f.IQGrapFiltreleClick();
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), 1);
    EXPECT_FALSE(kurs::data::D_Genel->OgrenciAra2_Ds.isActive());
}

TEST_F(TopluSmsVT, SampleFollowsTheRowAndTheFileFollowsTheOwner)
{
    sahteGonderici();
    TK_TopluSmsF f;
    f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
    f.IQGrapFiltreleClick();
    ASSERT_EQ(f.RxSms_Ds->recordCount(), 3);
    f.RxSms_Ds->first();
    // A new form already holds a sample text with #1 and #2. The sample is remade when the current
    // row changes, with no call from here, and shows plain letters as the message function gives
    // them; the apostrophe in O'Neil becomes a space.
    EXPECT_EQ(f.MemoOrnekMesaj->toPlainText(), U("SAYIN Sukru Isik BU BIR DENEME \nMESAJIDIR."));
    f.RxSms_Ds->next();
    EXPECT_EQ(f.MemoOrnekMesaj->toPlainText(), U("SAYIN Ayse O Neil BU BIR DENEME \nMESAJIDIR."));
    // The first label counts what was typed, the second the sample after its cut, hence 170 and
    // 160.
    f.MemoMesajMetni->setPlainText(QString(170, QLatin1Char('A')));
    EXPECT_EQ(f.LabelMesajUzunlugu->text(), QStringLiteral("170"));
    EXPECT_EQ(f.LabelMesajUzunlugu2->text(), QStringLiteral("160"));

    f.MemoMesajMetni->setPlainText(U("SAYIN #1 #2\nBakiye #7"));
    f.ComboGSMSahibi->setCurrentIndex(int(kurs::messaging::sms::GsmSahibi::Baba));
    // No answer is scripted for the confirmation, and the presenter then lets the hand-over go on.
    // Other tests here rely on the same.
    f.VnSpeedButton1Click();
    const QStringList arg = gondericiArgumanlari();
    ASSERT_EQ(arg.size(), 2);
    EXPECT_EQ(arg[0], QStringLiteral("TOPLUSMS"));
    // The script copies the file and does not take it, so it is still in the folder under the bare
    // name that was passed.
    EXPECT_TRUE(QFile::exists(QDir(smsKlasoru()).filePath(arg[1])));
    // Only Ayşe has a father's number; Şükrü's empty one is left out.
    EXPECT_EQ(kopya(), QByteArray("SAYIN #1 #2 Bakiye #7\r\n90-534-9999999|Ay\xFE" "e O'Neil|Ay\xFE" "e|O'Neil\r\n"));
}

// The sender is given the bare file name, so it must be started in the SMS
// folder, wherever the program itself was started from.
TEST_F(TopluSmsVT, TheSenderStartsInTheSmsFolderAndFindsTheBareName)
{
    sahteGonderici();
    // A precondition: if the test itself ran in the SMS folder, a sender started in the wrong
    // place would go unnoticed.
    ASSERT_NE(QFileInfo(QDir::currentPath()).canonicalFilePath(), QFileInfo(smsKlasoru()).canonicalFilePath());
    TK_TopluSmsF f;
    f.MemoMesajMetni->setPlainText(QStringLiteral("DENEME"));
    // The query was not run, so there are no recipients; the message line alone is still written
    // and handed over.
    f.VnSpeedButton1Click();
    const QStringList arg = gondericiArgumanlari();
    ASSERT_EQ(arg.size(), 2);
    EXPECT_FALSE(arg[1].contains(QLatin1Char('/')));
    QFile klasor(kok.filePath(QStringLiteral("klasor.txt")));
    ASSERT_TRUE(klasor.open(QIODevice::ReadOnly));
    // Both paths are resolved first, since the shell may report the temporary folder through a
    // different link.
    EXPECT_EQ(QFileInfo(QString::fromUtf8(klasor.readAll().trimmed())).canonicalFilePath(),
              QFileInfo(smsKlasoru()).canonicalFilePath());
    EXPECT_EQ(kopya(), QByteArray("DENEME\r\n"));
}

// "Gonder" asks with the number count first, tells when the list was handed
// over, and does not hand the same list over again while its file waits in
// the SMS folder, even once the sender has ended.
TEST_F(TopluSmsVT, GonderConfirmsTellsAndRefusesTheSameListWhileItsFileWaits)
{
    // A sender that records each start and runs until it is let go (a minute at most).
    const QString yol = kok.filePath(QStringLiteral("bekleyen.sh"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Each start adds a line with the file name and the process number. The loop then ends
        // when the file "birak" appears, when the test folder is gone, or after 600 rounds of a
        // tenth of a second.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "echo \"$2 $$\" >> \"%1/baslayanlar.txt\"\n"
                               "i=0\n"
                               "while [ -d \"%1\" ] && [ ! -f \"%1/birak\" ] && [ $i -lt 600 ]; do\n"
                               "  sleep 0.1; i=$((i+1))\n"
                               "done\n")
                    .arg(kok.path())
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    smsGondericiYoluYaz(yol);
    auto baslayanlar = [&] {
        QFile f(kok.filePath(QStringLiteral("baslayanlar.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    // A sender counts as ended when its process is gone or only waits to be reaped.
    auto bitti = [](const QString& satir) {
        // Everything after the first blank is the process number; the file name before it has no
        // blanks. In Linux's stat file the state follows the bracketed command name, and Z marks a
        // process that has ended but has not been collected by its parent.
        QFile stat(QStringLiteral("/proc/%1/stat").arg(satir.section(QLatin1Char(' '), 1)));
        return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
    };
    // Lets every sender go and waits (bounded) until they have ended.
    auto hepsiniBirak = [&] {
        // Opening the file for writing creates it, which is all the scripts look for. It stays
        // there, so a sender started later ends at once.
        QFile(kok.filePath(QStringLiteral("birak"))).open(QIODevice::WriteOnly);
        QDeadlineTimer son(30000);
        for (const QString& satir : baslayanlar())
            while (!bitti(satir) && !son.hasExpired())
                QThread::msleep(20);
    };
    // Also runs when an ASSERT leaves the test early, so no script is left looping. It is declared
    // before the form and therefore acts after the form is gone, while the temporary folder still
    // exists.
    const auto sonunda = qScopeGuard(hepsiniBirak);
    // Returns the number reached, so a timeout shows up in the comparison as the count that was
    // really there.
    auto baslayanSayisiniBekle = [&](int n) {
        QDeadlineTimer son(30000);
        while (baslayanlar().size() < n && !son.hasExpired())
            QThread::msleep(20);
        return baslayanlar().size();
    };
    // Lists ordinary visible files. The counts below are of hand-over files; the record that holds
    // a list back is not among them.
    auto dosyalar = [] { return QDir(smsKlasoru()).entryList(QDir::Files); };

    TK_TopluSmsF f;
    f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
    f.IQGrapFiltreleClick();
    f.show();
    // The clicks and keys below are real input events, so the window has to be on the screen
    // first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));

    // Şükrü and Ayşe have numbers of their own; Ali has none.
    sunucu.answerMessage(platform::ui::mrNo);
    // Answered with No: the question names two numbers, and nothing may have been written by then.
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    EXPECT_EQ(sunucu.last().text, U("2 numaraya gönderilecek liste SMS programına aktarılacak.\r\nDevam edilsin mi?"));
    EXPECT_TRUE(dosyalar().isEmpty());

    // This time the question is not scripted and the hand-over goes through: one file, a message
    // with its name, and one started sender.
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    ASSERT_EQ(dosyalar().size(), 1);
    EXPECT_EQ(sunucu.last().text, U("Liste SMS programına aktarıldı (2 numara, %1).").arg(dosyalar().first()));
    ASSERT_EQ(baslayanSayisiniBekle(1), 1);

    // Pressed again while the sender runs: no second file, no second start.
    const QString ilkDosya = dosyalar().first();
    // The refusal names the first file. The time in it comes from the clock, so just the text
    // around it is compared.
    const auto reddedildi = [&] {
        return sunucu.last().text.startsWith(U("Bu liste SMS programına ")) &&
               sunucu.last().text.contains(U(" tarihinde zaten aktarıldı (%1).\r\n").arg(ilkDosya)) &&
               sunucu.last().text.endsWith(U("Aynı liste, aktarım dosyası SMS klasöründe beklediği sürece ve "
                                             "aktarımdan sonraki 10 dakika içinde yeniden aktarılamaz."));
    };
    const int sorulan = sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message);
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    // Two messages more: the confirmation comes first and the refusal after it.
    EXPECT_EQ(sunucu.count(platform::ui::ScriptedDialogPresenter::Kind::Message), sorulan + 2);
    EXPECT_TRUE(reddedildi()) << qPrintable(sunucu.last().text);
    EXPECT_EQ(dosyalar().size(), 1);

    // Another list is handed over meanwhile.
    QTest::keyClicks(f.MemoMesajMetni, QStringLiteral(" EK"));
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    EXPECT_EQ(dosyalar().size(), 2);
    EXPECT_EQ(baslayanSayisiniBekle(2), 2);

    // The first sender has ended, but its file still waits: the same list stays refused.
    hepsiniBirak();
    ASSERT_TRUE(bitti(baslayanlar().first()));
    // Three backspaces take " EK" away again, so the text is exactly the first one and the list
    // has its old identity.
    QTest::keyClick(f.MemoMesajMetni, Qt::Key_Backspace);
    QTest::keyClick(f.MemoMesajMetni, Qt::Key_Backspace);
    QTest::keyClick(f.MemoMesajMetni, Qt::Key_Backspace);
    QTest::mouseClick(f.Button2, Qt::LeftButton);
    EXPECT_TRUE(reddedildi()) << qPrintable(sunucu.last().text);
    EXPECT_EQ(dosyalar().size(), 2);
    // Neither a file nor a start was added, although both senders have ended by now.
    EXPECT_EQ(baslayanlar().size(), 2);
}

// A sender that takes the file and hands the sending to the background ends
// at once: the same list pressed again seconds later went twice. It is
// refused for the stated minutes, also on another desk or after a restart,
// which find only the record in the shared SMS folder.
TEST_F(TopluSmsVT, TheSameListIsRefusedForMinutesAfterASenderThatTookItAndEnded)
{
    const QString yol = kok.filePath(QStringLiteral("arkaplan.sh"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script removes its file before it notes the start, so once a start can be seen the
        // file has been taken.
        f.write(QStringLiteral("#!/bin/sh\n"
                               "cat \"$2\" >> \"%1/alinanlar.txt\" && rm -f \"$2\"\n"
                               "echo \"$2\" >> \"%1/baslayanlar.txt\"\n")
                    .arg(kok.path())
                    .toUtf8());
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    smsGondericiYoluYaz(yol);
    const auto baslayanlar = [&] {
        QFile f(kok.filePath(QStringLiteral("baslayanlar.txt")));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                           : QStringList();
    };
    const auto bekle = [&](int n) {
        QDeadlineTimer son(30000);
        while (baslayanlar().size() < n && !son.hasExpired())
            QThread::msleep(20);
        return baslayanlar().size();
    };
    const auto smsDosyalari = [] { return QDir(smsKlasoru()).entryList(QDir::Files); };

    {
        // The inner block destroys this form before the next one is made, so nothing the form
        // itself remembered can help the second refusal.
        TK_TopluSmsF f;
        f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
        f.IQGrapFiltreleClick();
        f.VnSpeedButton1Click();
        ASSERT_EQ(bekle(1), 1);
        QDeadlineTimer son(30000);
        // The folder has to be empty before the second press. Otherwise the waiting file would be
        // the reason for the refusal and not the minutes after the hand-over.
        while (!smsDosyalari().isEmpty() && !son.hasExpired())
            QThread::msleep(20);
        ASSERT_TRUE(smsDosyalari().isEmpty()) << "the sender took its file";
        f.VnSpeedButton1Click();
        EXPECT_TRUE(sunucu.last().text.contains(U("zaten aktarıldı"))) << qPrintable(sunucu.last().text);
    }
    // Another desk (or this one after a restart) opens the form anew.
    TK_TopluSmsF baska;
    baska.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
    baska.IQGrapFiltreleClick();
    baska.VnSpeedButton1Click();
    EXPECT_TRUE(sunucu.last().text.contains(U("zaten aktarıldı"))) << qPrintable(sunucu.last().text);
    // A start that should not happen cannot be waited for, so a wrongly started script gets a
    // moment to leave its line before the count is checked.
    QThread::msleep(300);
    EXPECT_EQ(baslayanlar().size(), 1);
    EXPECT_TRUE(smsDosyalari().isEmpty());

    // Another list goes meanwhile.
    baska.MemoMesajMetni->setPlainText(QStringLiteral("BASKA"));
    baska.VnSpeedButton1Click();
    EXPECT_EQ(bekle(2), 2);
}

TEST_F(TopluSmsVT, AMissingSenderIsToldAndTheFileStays)
{
    // Neither the folder nor the program exists, so starting fails after the hand-over file has
    // been written.
    smsGondericiYoluYaz(kok.filePath(QStringLiteral("yok/telkavo.exe")));
    TK_TopluSmsF f;
    f.VnSpeedButton1Click();
    EXPECT_EQ(sunucu.last().text, kurs::messaging::sms::kGondericiBulunamadi);
    const QStringList dosyalar = QDir(smsKlasoru()).entryList(QDir::Files);
    ASSERT_EQ(dosyalar.size(), 1);
    QFile d(QDir(smsKlasoru()).filePath(dosyalar.first()));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    // The form's initial text has a blank before its line break. The break becomes a space as
    // well, which gives the two spaces before MESAJIDIR.
    EXPECT_EQ(d.readAll(), QByteArray("SAYIN #1 #2 BU BIR DENEME  MESAJIDIR.\r\n"));
    // A relative path is no sender either.
    smsGondericiYoluYaz(QStringLiteral("telkavo.exe"));
    EXPECT_FALSE(smsGondericiBaslat({QStringLiteral("RAPOR")}));
}

// Text typed into a data-aware edit, as the keyboard leaves it.
void yaz(QLineEdit* e, const QString& metin)
{
    // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand for
    // the edit to take the change as the user's.
    e->setText(metin);
    emit e->textEdited(metin);
}

TEST_F(TopluSmsVT, RecipientDialogPostsOrCancelsTheRowAndDeleteAsksFirst)
{
    TK_TopluSmsF f;
    // Runs in the place of the modal dialog. K_NumaraF points at that dialog while it is open,
    // which is how its edits and buttons are reached.
    sunucu.answerModal([&](QDialog&) {
        yaz(K_NumaraF->DBEdit1, U("Çağla"));
        yaz(K_NumaraF->DBEdit3, QStringLiteral("0555 123 45 67"));
        K_NumaraF->Button2Click();
        return platform::ui::mrOk;
    });
    f.YeniNumaraClick();
    ASSERT_EQ(f.RxSms_Ds->recordCount(), 1);
    // The row must be posted when the dialog closes, as posting is what turns 0555 123 45 67 into
    // 90-555-1234567. A row added by hand is marked for sending without the user's doing.
    EXPECT_FALSE(f.RxSms_Ds->isEditing());
    EXPECT_EQ(f.RxSms_Ds->fieldValue(QStringLiteral("DUZGUNCEPTEL")).toString(), QStringLiteral("90-555-1234567"));
    EXPECT_TRUE(f.RxSms_Ds->fieldValue(QStringLiteral("GONDER")).toBool());

    sunucu.answerModal([&](QDialog&) {
        yaz(K_NumaraF->DBEdit1, QStringLiteral("Başka"));
        // Cancels the edit, so the name typed just before must not reach the row.
        K_NumaraF->Button1Click();
        return platform::ui::mrCancel;
    });
    f.DuzenleClick();
    EXPECT_EQ(f.RxSms_Ds->fieldValue(QStringLiteral("ADI")).toString(), U("Çağla"));

    // The first press is answered with No and the row stays; with Yes it goes, and the count
    // button then reports an empty list.
    sunucu.answerMessage(platform::ui::mrNo);
    f.SilClick();
    EXPECT_EQ(f.RxSms_Ds->recordCount(), 1);
    sunucu.answerMessage(platform::ui::mrYes);
    f.SilClick();
    EXPECT_EQ(f.RxSms_Ds->recordCount(), 0);
    f.KayitSayiClick();
    EXPECT_EQ(sunucu.last().text, U(" Listelenmiş kayıt yok..."));
}

TEST_F(TopluSmsVT, TemplatesAreKeptInTheirFileAndCopiedIntoTheMessage)
{
    TK_TopluSmsF f;
    const QString mesaj = f.MemoMesajMetni->toPlainText();
    {
        kurs::messaging::sms::TK_MesajSablonF s;
        kurs::messaging::sms::K_MesajSablonF = &s;
        // With no template in the table the user is told, and the message already in the form must
        // not be overwritten by an empty one.
        s.ToolButton1Click();
        EXPECT_EQ(sunucu.last().text, QStringLiteral("Aktarilacak mesaj sablonu yok"));
        EXPECT_EQ(f.MemoMesajMetni->toPlainText(), mesaj);
        // The row is left unposted on purpose: closing the dialog has to post it before writing,
        // even when it is closed with Cancel.
        s.RxMesajSablon_Ds->append();
        s.RxMesajSablon_Ds->setFieldValue(QStringLiteral("MESAJ"), U("Sayın #1, sınavınız Çarşamba"));
        s.done(platform::ui::mrCancel); // the template being typed is posted by the write
    }
    QFile dosya(kurs::messaging::sms::sablonDosyasi());
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    const QByteArray ilk = dosya.readAll();
    dosya.close();
    // One template is one record of 162 bytes, so the size shows that the row was written exactly
    // once.
    EXPECT_EQ(ilk.size(), 162);
    {
        kurs::messaging::sms::TK_MesajSablonF s;
        // The new dialog has read the file while being made; the copy then takes its current row.
        ASSERT_EQ(s.RxMesajSablon_Ds->recordCount(), 1);
        s.ToolButton1Click();
        EXPECT_EQ(f.MemoMesajMetni->toPlainText(), U("Sayın #1, sınavınız Çarşamba"));
    }
    ASSERT_TRUE(dosya.open(QIODevice::ReadOnly));
    EXPECT_EQ(dosya.readAll(), ilk); // closing unchanged writes the same record
}

TEST_F(TopluSmsVT, AListFileComesBackWithItsRows)
{
    TK_TopluSmsF f;
    f.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
    f.IQGrapFiltreleClick();
    const QString yol = kok.filePath(QStringLiteral("liste.sms"));
    // Answers the next file dialog. The answer serves one dialog, so it is given again before
    // loading.
    sunucu.answerFiles({yol});
    f.ListeyiKaydetClick();
    QFile d(yol);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    // Three rows of 378 bytes each, 1134 in all, with nothing before or after them.
    EXPECT_EQ(d.size(), 3 * 378);
    // Emptied in between, so the rows seen at the end can have come from the file alone.
    f.ListeyiTemizleClick();
    EXPECT_EQ(f.RxSms_Ds->recordCount(), 0);
    sunucu.answerFiles({yol});
    f.ListeYukleClick();
    EXPECT_EQ(adlar(f), (QStringList{U("Şükrü"), U("Ayşe"), U("Ali")}));
}

class DortBinOgrenci : public TopluSmsVT {
  protected:
    void ogrencileriEkle(QStringList& komutlar) override
    {
        // Adds the students within one server-side block instead of 4000 statements, and replaces
        // the base fixture's four. The key is padded to seven digits, so student 1 has 05320000001
        // and each number is different.
        komutlar << QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 4000) DO BEGIN "
            "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI, CEPTEL, ISLEMLERIBITTI, KAYDISILINDI) "
            "VALUES (:I, 'AD' || :I, 'SOYAD', '0532' || LPAD(:I, 7, '0'), '0', '0'); I = I + 1; END END");
    }
};

TEST_F(DortBinOgrenci, EveryStudentOfTheStudentListReachesTheHandOverFile)
{
    sahteGonderici();
    QList<qint64> anahtarlar;
    // Passed in descending order, while the file is expected to begin with student 1: the order
    // comes from the query, not from the list of keys.
    for (int i = 4000; i >= 1; --i)
        anahtarlar << i;
    // The checks sit inside the answer because the form exists just while the opener is showing
    // it.
    sunucu.answerModal([](QDialog& d) {
        auto& f = static_cast<TK_TopluSmsF&>(d);
        // The opener does not put its 4000 keys into the key lists, yet all the students are in
        // the form.
        EXPECT_TRUE(f.OgrenciKodlari1.isEmpty());
        EXPECT_EQ(f.StatusSayi->text(), QStringLiteral("4000"));
        f.VnSpeedButton1Click();
        return platform::ui::mrCancel;
    });
    kurs::messaging::sms::topluSmsAnahtarlarla(nullptr, anahtarlar);
    const QStringList arg = gondericiArgumanlari();
    ASSERT_EQ(arg.size(), 2);
    EXPECT_EQ(arg[0], QStringLiteral("TOPLUSMS"));
    const QStringList satirlar = QString::fromLatin1(kopya()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // One message line and 4000 recipients. The set below then shows that no number was written
    // twice in the place of another.
    ASSERT_EQ(satirlar.size(), 4001);
    QSet<QString> numaralar;
    for (int i = 1; i < satirlar.size(); ++i)
        numaralar.insert(satirlar[i].section(QLatin1Char('|'), 0, 0));
    EXPECT_EQ(numaralar.size(), 4000);
    EXPECT_TRUE(numaralar.contains(QStringLiteral("90-532-0000001")));
    EXPECT_TRUE(numaralar.contains(QStringLiteral("90-532-0004000")));
    EXPECT_EQ(satirlar[1], QStringLiteral("90-532-0000001|AD1 SOYAD|AD1|SOYAD"));
}

TEST(AnahtarListeleri, SplitAfter1449And2899)
{
    QList<qint64> a;
    for (int i = 1; i <= 3000; ++i)
        a << i;
    const QList<QString> l = anahtarListeleri(a);
    // Each list begins with an added 0, so its commas count the real keys: 1 to 1449 in the first,
    // 1450 to 2899 in the second and the 101 keys from 2900 to 3000 in the third.
    EXPECT_EQ(l[0].count(QLatin1Char(',')), 1449);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("0,1,2,")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("0,1450,")));
    EXPECT_EQ(l[1].count(QLatin1Char(',')), 1450);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("0,2900,")));
    EXPECT_EQ(l[2].count(QLatin1Char(',')), 101);
    // Lists that receive no key stay empty instead of holding a lone 0.
    EXPECT_EQ(anahtarListeleri({7}), (QList<QString>{QStringLiteral("0,7"), QString(), QString()}));
}

} // namespace
