// The "Toplu Mail" form driven as staff would drive it, against the loopback
// SMTP server of the tests (python3-aiosmtpd).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include "kurs/data/modules/AppContext.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/messaging/mail/MailFormF.h"
#include "kurs/messaging/mail/VnMailer.h"
#include "kurs/messaging/mail/tests/SmtpSunucuSureci.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/InstallRoot.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/ui/testing/TestApplication.h"
#include "platform/uicore/ScriptedDialogPresenter.h"

namespace {

using kurs::messaging::mail::TMailFormF;
namespace smtpt = kurs::messaging::mail::testing;
using Kind = platform::ui::ScriptedDialogPresenter::Kind;

const QString kKullanici = QStringLiteral("okul");
const QString kParola = QStringLiteral("Gizli-Parola1");

class MailFormu : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // No key store on this machine: the session bus names a socket that is not there.
        qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + kok.filePath(QStringLiteral("yok-bus"))).toLocal8Bit());
        platform::ui::testing::testApplication();
        kurs::data::resetAppContext();
        kurs::data::setKurulumKoku(platform::files::InstallRoot(kok.path()));
        onceki = platform::ui::setDialogPresenter(&sunucu);
        sertifika = kok.filePath(QStringLiteral("sunucu.pem"));
        anahtar = kok.filePath(QStringLiteral("anahtar.pem"));
        QString hata;
        ASSERT_TRUE(smtpt::sertifikaUret(sertifika, anahtar, &hata)) << qPrintable(hata);
        tablo.addField(QStringLiteral("KOD"), platform::db::FieldType::Integer);
        tablo.addField(QStringLiteral("ADI"), platform::db::FieldType::String, 30);
        tablo.addField(QStringLiteral("EMAIL"), platform::db::FieldType::String, 60);
        tablo.open();
    }

    void TearDown() override { platform::ui::setDialogPresenter(onceki); }

    void ogrenciler(int n)
    {
        for (int no = 1; no <= n; ++no)
            tablo.appendRecord({no, QStringLiteral("Öğrenci%1").arg(no), QStringLiteral("ogr%1@okul.test").arg(no)});
    }

    QString gelenDosyasi() const { return kok.filePath(QStringLiteral("gelen.jsonl")); }

    QList<QJsonObject> gelenler() const { return smtpt::gelenMesajlar(gelenDosyasi()); }

    QStringList alicilar() const
    {
        QStringList s;
        for (const QJsonObject& m : gelenler())
            s << m[QStringLiteral("rcpt")].toArray().at(0).toString();
        return s;
    }

    // The form made and shown over the table, as the student list opens it.
    std::unique_ptr<TMailFormF> formuAc()
    {
        auto form = std::make_unique<TMailFormF>(&mailer);
        form->Hazirla({QStringLiteral("ADI")}, &tablo, tablo.recordCount(), QStringLiteral("EMAIL"));
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    }

    static void yaz(QWidget* w, const QString& metin)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, metin);
    }

    // A click on the box itself (the check box may be wider than its text).
    static void tikla(QCheckBox* c) { QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(6, c->height() / 2)); }

    // The sender's settings, the subject and the message typed in.
    void doldur(TMailFormF& f, int port, const QString& kullanici = kKullanici, const QString& parola = kParola)
    {
        yaz(f.EditHost, QStringLiteral("127.0.0.1"));
        yaz(f.EditPort, QString::number(port));
        yaz(f.EditGONMAIL, QStringLiteral("kurs@okul.test"));
        yaz(f.EditKulAdi, kullanici);
        yaz(f.EditGonPas, parola);
        yaz(f.EditKonu, QStringLiteral("Veli toplantisi"));
        yaz(f.Editor, QStringLiteral("Sayin veli, [ADI] icin toplanti Cuma gunu."));
    }

    // "Gonder" pressed, and the run (with any part the user goes on with) waited for.
    static void gonderVeBekle(TMailFormF& f, int parca = 1)
    {
        QSignalSpy bitti(&f, &TMailFormF::gonderimBitti);
        QTest::mouseClick(f.ButtonGonder, Qt::LeftButton);
        while (bitti.size() < parca)
            ASSERT_TRUE(bitti.wait(60000));
    }

    QTemporaryDir kok;
    QString sertifika, anahtar;
    platform::db::MemoryTable tablo;
    kurs::messaging::mail::TVnMailer mailer;
    platform::ui::ScriptedDialogPresenter sunucu;
    platform::ui::DialogPresenter* onceki = nullptr;
};

// The server dies at message 6 of 8: the user is told how many went and where
// the run stopped, and going on from there reaches 6 to 8 only, once each.
TEST_F(MailFormu, ARunTheServerStopsTellsTheCountAndGoesOnWithoutSendingTwice)
{
    ogrenciler(8);
    smtpt::SmtpSunucuSureci olen;
    QString hata;
    ASSERT_TRUE(olen.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(),
                            {QStringLiteral("--no-starttls"), QStringLiteral("--die-after"), QStringLiteral("5")},
                            &hata))
        << qPrintable(hata);
    auto form = formuAc();
    doldur(*form, olen.port());
    tikla(form->CheckAcikMetin);
    ASSERT_TRUE(form->CheckAcikMetin->isChecked());

    sunucu.answerMessage(platform::ui::mrNo); // not on at once
    gonderVeBekle(*form);
    EXPECT_EQ(alicilar().size(), 5);
    const QString ozet = sunucu.last().text;
    EXPECT_TRUE(ozet.contains(QStringLiteral("6. kayitta durdu (Bilg.Kodu : 6)"))) << qPrintable(ozet);
    EXPECT_TRUE(ozet.contains(QStringLiteral("Gonderilen mail : 5 / 8"))) << qPrintable(ozet);
    EXPECT_TRUE(ozet.contains(QStringLiteral("Kaldigi yerden devam edilsin mi?"))) << qPrintable(ozet);
    EXPECT_FALSE(ozet.contains(QStringLiteral("tamamlandi"))) << qPrintable(ozet);
    EXPECT_TRUE(form->ButtonGonder->isEnabled());
    ASSERT_TRUE(olen.bitmesiniBekle(10000));

    // The server is back on the same port; "Gonder" offers to go on (Yes).
    smtpt::SmtpSunucuSureci geri;
    ASSERT_TRUE(geri.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(),
                            {QStringLiteral("--no-starttls"), QStringLiteral("--port"), QString::number(olen.port())},
                            &hata))
        << qPrintable(hata);
    gonderVeBekle(*form);
    QStringList beklenen;
    for (int no = 1; no <= 8; ++no)
        beklenen << QStringLiteral("ogr%1@okul.test").arg(no);
    EXPECT_EQ(alicilar(), beklenen);
    EXPECT_EQ(sunucu.last().text, QStringLiteral("Gonderim tamamlandi.\r\nGonderilen mail : 8 / 8"));

    // A finished run is not offered again: the next "Gonder" sends to all.
    const int sorular = sunucu.count(Kind::Message);
    gonderVeBekle(*form);
    EXPECT_EQ(sunucu.count(Kind::Message), sorular + 1);
    EXPECT_EQ(alicilar().size(), 16);
}

// A school server with its own (self-signed) certificate: the form takes the
// certificate for that server, keeps it with the server's name, and the
// certificate is still checked (without it nothing goes).
TEST_F(MailFormu, ASchoolsOwnCertificateIsTrustedForItsServerOnly)
{
    ogrenciler(2);
    smtpt::SmtpSunucuSureci okul;
    QString hata;
    ASSERT_TRUE(okul.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(), {}, &hata)) << qPrintable(hata);
    {
        auto form = formuAc();
        auto* editSertifika = form->findChild<QLineEdit*>(QStringLiteral("EditSertifika"));
        ASSERT_NE(editSertifika, nullptr);
        doldur(*form, okul.port());
        sunucu.answerMessage(platform::ui::mrNo);
        gonderVeBekle(*form);
        EXPECT_TRUE(alicilar().isEmpty());
        EXPECT_TRUE(sunucu.last().text.contains(QStringLiteral("Mail sunucusuyla guvenli baglanti kurulamadi.")))
            << qPrintable(sunucu.last().text);

        yaz(editSertifika, sertifika);
        sunucu.answerMessage(platform::ui::mrNo); // not the stopped run: a new one
        gonderVeBekle(*form);
        EXPECT_EQ(alicilar(), (QStringList{QStringLiteral("ogr1@okul.test"), QStringLiteral("ogr2@okul.test")}));
        for (const QJsonObject& m : gelenler())
            EXPECT_TRUE(m[QStringLiteral("tls")].toBool());
        form->close();
    }
    // Opened again: the certificate comes back with its server, and another
    // server starts without it.
    auto form = formuAc();
    auto* editSertifika = form->findChild<QLineEdit*>(QStringLiteral("EditSertifika"));
    ASSERT_NE(editSertifika, nullptr);
    EXPECT_EQ(form->EditHost->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(editSertifika->text(), sertifika);
    yaz(form->EditHost, QStringLiteral("localhost"));
    EXPECT_TRUE(editSertifika->text().isEmpty());
    yaz(form->EditHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(editSertifika->text(), sertifika);
}

// Clear text is allowed for the server it was given for only: another name in
// "Mail Sunucusu" starts without it, and its run sends nothing unencrypted.
TEST_F(MailFormu, ClearTextIsAllowedForItsOwnServerOnly)
{
    ogrenciler(1);
    smtpt::SmtpSunucuSureci acik;
    QString hata;
    ASSERT_TRUE(acik.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(), {QStringLiteral("--no-starttls")},
                            &hata))
        << qPrintable(hata);
    {
        auto form = formuAc();
        doldur(*form, acik.port());
        yaz(form->EditHost, QStringLiteral("localhost"));
        tikla(form->CheckAcikMetin);
        gonderVeBekle(*form);
        ASSERT_EQ(alicilar().size(), 1);
        EXPECT_FALSE(gelenler().first()[QStringLiteral("tls")].toBool());
        form->close();
    }
    auto form = formuAc();
    EXPECT_EQ(form->EditHost->text(), QStringLiteral("localhost"));
    EXPECT_TRUE(form->CheckAcikMetin->isChecked());
    doldur(*form, acik.port()); // "Mail Sunucusu" 127.0.0.1: the same machine under another name
    EXPECT_FALSE(form->CheckAcikMetin->isChecked());
    sunucu.answerMessage(platform::ui::mrNo);
    gonderVeBekle(*form);
    EXPECT_EQ(alicilar().size(), 1);
    EXPECT_TRUE(sunucu.last().text.contains(QStringLiteral("Mail sunucusu guvenli baglantiya (TLS) cevap vermedi.")))
        << qPrintable(sunucu.last().text);
    yaz(form->EditHost, QStringLiteral("localhost"));
    EXPECT_TRUE(form->CheckAcikMetin->isChecked());
}

// The permission an earlier version kept apart from the server goes to the
// server stored with it, and to no other.
TEST_F(MailFormu, AnEarlierClearTextPermissionGoesToItsStoredServer)
{
    const QString ini =
        platform::files::InstallRoot(kok.path()).filePath(platform::files::InstallRoot::Folder::Ini, QStringLiteral("Mail.ini"));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("TMailFormF/Sunucu"), QStringLiteral("posta.okul.test"));
        s.setValue(QStringLiteral("TMailFormF/AcikMetin"), true);
    }
    {
        auto form = formuAc();
        EXPECT_TRUE(form->CheckAcikMetin->isChecked());
        yaz(form->EditHost, QStringLiteral("yeni.okul.test"));
        EXPECT_FALSE(form->CheckAcikMetin->isChecked());
        form->close();
    }
    QSettings s(ini, QSettings::IniFormat);
    EXPECT_FALSE(s.contains(QStringLiteral("TMailFormF/AcikMetin")));
    auto form = formuAc();
    EXPECT_EQ(form->EditHost->text(), QStringLiteral("yeni.okul.test"));
    EXPECT_FALSE(form->CheckAcikMetin->isChecked());
    yaz(form->EditHost, QStringLiteral("posta.okul.test"));
    EXPECT_TRUE(form->CheckAcikMetin->isChecked());
}

// A server that offers no authentication needs no user name and password; a
// user name still wants its password.
TEST_F(MailFormu, AServerWithoutAuthenticationNeedsNoUserNameOrPassword)
{
    ogrenciler(1);
    smtpt::SmtpSunucuSureci acik;
    QString hata;
    ASSERT_TRUE(acik.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(), {QStringLiteral("--no-auth")}, &hata))
        << qPrintable(hata);
    auto form = formuAc();
    doldur(*form, acik.port(), QStringLiteral("okul"), QString());
    yaz(form->findChild<QLineEdit*>(QStringLiteral("EditSertifika")), sertifika);
    QTest::mouseClick(form->ButtonGonder, Qt::LeftButton);
    EXPECT_EQ(sunucu.last().text, QStringLiteral("Kullanici parolanizi giriniz."));
    EXPECT_FALSE(form->ButtonIptal->isEnabled());

    yaz(form->EditKulAdi, QString());
    gonderVeBekle(*form);
    EXPECT_EQ(alicilar(), QStringList{QStringLiteral("ogr1@okul.test")});
    ASSERT_EQ(gelenler().size(), 1);
    EXPECT_EQ(gelenler().first()[QStringLiteral("plain")].toString().remove(u'\r').trimmed(),
              QStringLiteral("Sayin veli, Öğrenci1 icin toplanti Cuma gunu."));
}

// Opened from the student list the count came as 0 (its count panel was
// empty), and the progress bar's maximum with it: the bar counts the records
// the run goes through.
TEST_F(MailFormu, TheProgressBarCountsTheRecordsOfTheRun)
{
    ogrenciler(3);
    smtpt::SmtpSunucuSureci okul;
    QString hata;
    ASSERT_TRUE(okul.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(), {}, &hata)) << qPrintable(hata);
    auto form = std::make_unique<TMailFormF>(&mailer);
    form->Hazirla({QStringLiteral("ADI")}, &tablo, 0, QStringLiteral("EMAIL"));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    doldur(*form, okul.port());
    yaz(form->findChild<QLineEdit*>(QStringLiteral("EditSertifika")), sertifika);
    int enCok = -1;
    QObject::connect(form->Gauge1b, &QProgressBar::valueChanged, form.get(),
                     [&] { enCok = form->Gauge1b->maximum(); });
    gonderVeBekle(*form);
    EXPECT_EQ(alicilar().size(), 3);
    EXPECT_EQ(form->Gauge1b->maximum(), 3);
    EXPECT_EQ(form->Gauge1b->value(), 3);
    EXPECT_EQ(enCok, 3);
}

// Without a key store (no session bus, as on a bare machine) the password
// cannot be kept: the form says so once, beside the password field, and the
// run goes on with the typed password without a box about it.
TEST_F(MailFormu, WithoutAKeyStoreTheFormSaysBesideThePasswordThatItIsNotKept)
{
    ogrenciler(1);
    smtpt::SmtpSunucuSureci okul;
    QString hata;
    ASSERT_TRUE(okul.baslat(sertifika, anahtar, kKullanici, kParola, gelenDosyasi(), {}, &hata)) << qPrintable(hata);
    auto form = formuAc();
    auto* not_ = form->findChild<QLabel*>(QStringLiteral("LabelParolaSaklanmaz"));
    ASSERT_NE(not_, nullptr);
    EXPECT_TRUE(not_->isVisible());
    EXPECT_TRUE(not_->text().contains(QStringLiteral("saklanamaz"))) << qPrintable(not_->text());
    // Right under the password, above the server.
    EXPECT_GE(not_->geometry().top(), form->EditGonPas->geometry().bottom());
    EXPECT_LT(not_->geometry().bottom(), form->EditHost->geometry().top());

    doldur(*form, okul.port());
    yaz(form->findChild<QLineEdit*>(QStringLiteral("EditSertifika")), sertifika);
    const int kutular = sunucu.count(Kind::Message);
    gonderVeBekle(*form);
    EXPECT_EQ(alicilar().size(), 1);
    EXPECT_EQ(sunucu.count(Kind::Message), kutular + 1); // the closing message only
    EXPECT_TRUE(not_->isVisible());
    form->close();

    // Opened again: the password was not kept, and the note is there again.
    auto yeniden = formuAc();
    EXPECT_TRUE(yeniden->EditGonPas->text().isEmpty());
    EXPECT_TRUE(yeniden->findChild<QLabel*>(QStringLiteral("LabelParolaSaklanmaz"))->isVisible());
}

} // namespace
