// Bulk e-mail against a real SMTP server on a loopback port (python3-aiosmtpd
// with STARTTLS, authentication and a throw-away certificate); every message is
// parsed back with Python's email package.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTemporaryDir>

#include <memory>

#include "kurs/messaging/mail/MailGonderimi.h"
#include "kurs/messaging/mail/tests/SmtpSunucuSureci.h"

using kurs::messaging::mail::GonderimOlaylari;
using kurs::messaging::mail::GonderimOzeti;
using kurs::messaging::mail::GonderimSonucu;
using kurs::messaging::mail::HtmlHazirla;
using kurs::messaging::mail::MailKaydi;
namespace smtpt = kurs::messaging::mail::testing;

namespace {

const QString kKullanici = QStringLiteral("okul");
const QString kParola = QStringLiteral("Gizli-Parola1");

// Makes the application object once for the whole process and never deletes it. The result is null
// when another one already existed, so callers use this for its effect and not for the pointer.
QCoreApplication* uygulama()
{
    // Static because Qt keeps references to argc and argv for as long as the application object
    // lives.
    static int argc = 1;
    static char arg0[] = "smtp";
    static char* argv[] = {arg0, nullptr};
    static auto* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return app;
}

void dosyaYaz(const QString& yol, const QByteArray& veri)
{
    QFile f(yol);
    // A failed assertion returns from this helper only; the calling test is marked as failed but
    // goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(veri);
}

} // namespace

// One server process serves every test of the suite, while the request and the cancel flag are
// built anew for each test, as GoogleTest makes a new fixture object each time. A test may
// therefore change them freely.
class SmtpSunucusu : public ::testing::Test {
  protected:
    static inline QTemporaryDir* klasor = nullptr;
    static inline smtpt::SmtpSunucuSureci* sunucu = nullptr;
    static inline int port = 0;

    // The order matters: the folder must exist before the certificate is written into it, and the
    // server needs the certificate and key files when it starts. If a step fails, the port stays
    // 0.
    static void SetUpTestSuite()
    {
        uygulama();
        klasor = new QTemporaryDir;
        const QString sertifika = klasor->filePath(QStringLiteral("sunucu.pem"));
        const QString anahtar = klasor->filePath(QStringLiteral("anahtar.pem"));
        QString hata;
        ASSERT_TRUE(smtpt::sertifikaUret(sertifika, anahtar, &hata)) << qPrintable(hata);
        sunucu = new smtpt::SmtpSunucuSureci;
        ASSERT_TRUE(sunucu->baslat(sertifika, anahtar, kKullanici, kParola,
                                   klasor->filePath(QStringLiteral("gelen.jsonl")), {}, &hata))
            << qPrintable(hata);
        // Known only now, since starting the server includes waiting for the line that tells its
        // port.
        port = sunucu->port();
    }

    static void TearDownTestSuite()
    {
        // The server goes first: its destructor waits for the process to end, and deleting the
        // folder removes the files that process works with. Both deletes also hold for a null
        // pointer, when the setup stopped early.
        delete sunucu;
        sunucu = nullptr;
        delete klasor;
        klasor = nullptr;
    }

    void SetUp() override
    {
        // Leaves each test with its own messages only. A missing file reads as an empty list,
        // which the tests that expect no message rely on. The shared server must therefore open
        // the file by name again and not hold it open from one test to the next.
        QFile::remove(klasor->filePath(QStringLiteral("gelen.jsonl")));
        istek.smtp.sunucu = QStringLiteral("127.0.0.1");
        istek.smtp.port = port;
        istek.smtp.kullanici = kKullanici;
        istek.smtp.parola = kParola;
        // A self-signed certificate is its own issuer, so naming the server's certificate file
        // here is enough for the check to pass.
        istek.smtp.caDosyasi = klasor->filePath(QStringLiteral("sunucu.pem"));
        istek.gonderen = QStringLiteral("kurs@okul.test");
        istek.konu = QStringLiteral("Sınav günü");
    }

    // The messages the server took, in order.
    static QList<QJsonObject> gelenler() { return smtpt::gelenMesajlar(klasor->filePath(QStringLiteral("gelen.jsonl"))); }

    // One number gives both the record's code and the name: ogrenci(7, ...) has code "7" and the
    // name "Öğrenci7". The last field stays empty, and a test that needs an attachment of the
    // record's own sets it afterwards.
    static MailKaydi ogrenci(int no, const QString& adres)
    {
        return {QString::number(no), adres,
                {{QStringLiteral("[OGRENCI.ADI]"), QStringLiteral("Öğrenci%1").arg(no)},
                 {QStringLiteral("[OGRENCI.KOD]"), QString::number(no)}},
                {}};
    }

    // The events are taken by value, so a test can pass its own callbacks, but the error callback
    // is replaced here to collect the texts in the caller's list.
    GonderimSonucu gonder(const QList<MailKaydi>& kayitlar, QStringList* hatalar, GonderimOlaylari olaylar = {})
    {
        olaylar.hata = [hatalar](const QString& s) { *hatalar << s; };
        return kurs::messaging::mail::TopluMailGonder(istek, kayitlar, iptal, olaylar);
    }

    kurs::messaging::mail::GonderimIstegi istek;
    // Set from inside a callback while a run is under way; a new fixture starts with it false.
    std::atomic<bool> iptal{false};
};

// The full case: own text for each student, an embedded picture, a common attachment and a read
// receipt, with one record that has no address.
TEST_F(SmtpSunucusu, ElliOgrenciyeKendiAdiResmiVeEkiyleGider)
{
    const QString resim = klasor->filePath(QStringLiteral("logo.png"));
    const QString ek = klasor->filePath(QStringLiteral("Ders Programı.pdf"));
    // The length is given for the eight signature bytes; with the 300 filler bytes the file has
    // 308, the size expected below. The PDF has 9 + 2000 = 2009.
    dosyaYaz(resim, QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(300, 'r'));
    dosyaYaz(ek, QByteArray("%PDF-1.4\n") + QByteArray(2000, 'p'));
    istek.govde = HtmlHazirla(QStringLiteral("<body><p>Sayın [OGRENCI.ADI] ([OGRENCI.KOD])</p><img src=\"file://%1\"/>"
                                             "</body>").arg(resim));
    istek.ekler = {ek};
    istek.okunduOnayi = true;

    QList<MailKaydi> kayitlar;
    for (int no = 1; no <= 50; ++no) {
        kayitlar << ogrenci(no, QStringLiteral("ogr%1@okul.test").arg(no));
        // Placed in the middle, so that students 21 to 50 show the run continuing after it. That
        // makes 51 records and 50 messages.
        if (no == 20)
            kayitlar << ogrenci(99, QString()); // no address: listed, the run goes on
    }
    QStringList hatalar;
    int gonderildi = 0;
    GonderimOlaylari olaylar;
    // Called for sent records only, so the record without an address must not raise the count.
    olaylar.gonderildi = [&] { ++gonderildi; };
    const GonderimSonucu sonuc = gonder(kayitlar, &hatalar, olaylar);

    EXPECT_EQ(sonuc.gonderilen, 50);
    EXPECT_EQ(gonderildi, 50);
    EXPECT_TRUE(sonuc.durdurmaMesaji.isEmpty());
    EXPECT_EQ(hatalar, QStringList{QStringLiteral("Bilg.Kodu : 99 - Mail adresi belirtilmemis.")});

    const QList<QJsonObject> gelen = gelenler();
    ASSERT_EQ(gelen.size(), 50);
    for (int i = 0; i < 50; ++i) {
        const QJsonObject& m = gelen[i];
        // The record without an address left no message, so message i still belongs to student i +
        // 1.
        const int no = i + 1;
        SCOPED_TRACE(no);
        EXPECT_EQ(m[QStringLiteral("rcpt")].toArray().at(0).toString(), QStringLiteral("ogr%1@okul.test").arg(no));
        EXPECT_TRUE(m[QStringLiteral("tls")].toBool());
        EXPECT_EQ(m[QStringLiteral("subject")].toString(), QStringLiteral("Sınav günü"));
        EXPECT_EQ(m[QStringLiteral("top")].toString(), QStringLiteral("multipart/mixed"));
        EXPECT_EQ(m[QStringLiteral("dnt")].toString(), QStringLiteral("kurs@okul.test"));
        // The part after the @ is the domain of the sender's address, here okul.test.
        EXPECT_TRUE(m[QStringLiteral("message_id")].toString().contains(QRegularExpression(
            QStringLiteral("^<[0-9a-f-]+@okul\\.test>$"))));
        EXPECT_EQ(m[QStringLiteral("defects")].toInt(), 0);
        // A single arg() call fills both places with the same number: student 7 gets "Sayın
        // Öğrenci7 (7)".
        EXPECT_TRUE(m[QStringLiteral("html")].toString().contains(
            QStringLiteral("<p>Sayın Öğrenci%1 (%1)</p><img src=\"cid:Image1\"/>").arg(no)));
        QStringList parcalar;
        for (const QJsonValue& p : m[QStringLiteral("parts")].toArray()) {
            const QJsonObject o = p.toObject();
            // The four texts go in with one call, so a percent sign inside a file name is not
            // taken for a place marker.
            QString t = QStringLiteral("%1|%2|%3|%4").arg(o[QStringLiteral("type")].toString(),
                                                          o[QStringLiteral("cid")].toString(),
                                                          o[QStringLiteral("filename")].toString(),
                                                          o[QStringLiteral("disposition")].toString());
            // The size is added for files only, as the length of the text parts changes with the
            // student's name.
            if (!o[QStringLiteral("filename")].toString().isEmpty())
                t += QStringLiteral("|%1").arg(o[QStringLiteral("size")].toInt());
            parcalar << t;
        }
        // The order counts as well: plain text before HTML, since mail readers prefer the last
        // alternative they can show, then the picture, then the attachment. The picture's id in
        // angle brackets is what "cid:Image1" in the HTML refers to.
        EXPECT_EQ(parcalar, (QStringList{QStringLiteral("text/plain|||"), QStringLiteral("text/html|||"),
                                         QStringLiteral("image/png|<Image1>|logo.png|inline|308"),
                                         QStringLiteral("application/pdf||Ders Programı.pdf|attachment|2009")}));
    }
}

// The plain-text part carries the message's own text: the HTML without its
// tags in the HTML modes, the text as typed in the plain mode.
TEST_F(SmtpSunucusu, DuzMetinParcasiMesajinKendiMetnidir)
{
    struct Durum {
        bool html;
        QString sablon;
        QString beklenen;
    };
    // The second row holds "<3", which would be damaged if plain mode also took out tags or
    // escaped characters.
    const Durum durumlar[] = {
        {true, QStringLiteral("<body><p>Sayın [OGRENCI.ADI],</p><p>Toplantı &amp; sınav: 5 &lt; 6<br/>Cuma</p></body>"),
         QStringLiteral("Sayın Öğrenci1,\nToplantı & sınav: 5 < 6\nCuma")},
        {false, QStringLiteral("Sayın [OGRENCI.ADI] <3"), QStringLiteral("Sayın Öğrenci1 <3")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.html);
        // SetUp empties the file once per test, but this loop sends once per row; without this
        // line the second row would find two messages.
        QFile::remove(klasor->filePath(QStringLiteral("gelen.jsonl")));
        istek.html = d.html;
        istek.govde = HtmlHazirla(d.sablon);
        QStringList hatalar;
        EXPECT_EQ(gonder({ogrenci(1, QStringLiteral("a@okul.test"))}, &hatalar).gonderilen, 1);
        const QList<QJsonObject> gelen = gelenler();
        ASSERT_EQ(gelen.size(), 1);
        // Mail lines travel with CR LF and the body may end in a line break, so both are evened
        // out before comparing.
        EXPECT_EQ(gelen[0][QStringLiteral("plain")].toString().remove(u'\r').trimmed(), d.beklenen);
        EXPECT_EQ(gelen[0][QStringLiteral("defects")].toInt(), 0);
    }
}

// A refused login would fail for every record alike, so the run ends at the first one. The second
// record is there to show that it is not tried.
TEST_F(SmtpSunucusu, YanlisParolaIlkKayittaDurdurur)
{
    istek.smtp.parola = QStringLiteral("yanlis");
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    QStringList hatalar;
    const GonderimSonucu sonuc =
        gonder({ogrenci(1, QStringLiteral("a@okul.test")), ogrenci(2, QStringLiteral("b@okul.test"))}, &hatalar);
    EXPECT_EQ(sonuc.durdurmaMesaji, QStringLiteral("Gecersiz kullanici adi veya parolasi."));
    EXPECT_EQ(sonuc.gonderilen, 0);
    // The record at which the run stopped counts as processed, though nothing was sent for it.
    EXPECT_EQ(sonuc.islenen, 1);
    EXPECT_EQ(hatalar, QStringList{QStringLiteral("Gecersiz kullanici adi veya parolasi.")});
    EXPECT_TRUE(gelenler().isEmpty());
}

// A server whose certificate the machine does not trust gets neither the
// password nor a message, and the run stops at the first record: it would
// fail alike for every other.
TEST_F(SmtpSunucusu, GuvenilmeyenSertifikadaHicbirSeyGitmez)
{
    // Without this file the client has no reason to accept the self-signed certificate.
    istek.smtp.caDosyasi.clear();
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    QStringList hatalar;
    const QList<MailKaydi> kayitlar{ogrenci(1, QStringLiteral("a@okul.test")), ogrenci(2, QStringLiteral("b@okul.test"))};
    const GonderimSonucu sonuc = gonder(kayitlar, &hatalar);
    // Nothing went: the closing message says where it stopped, never "tamamlandi".
    EXPECT_EQ(GonderimOzeti(sonuc, kayitlar, true),
              QStringLiteral("Gonderim 1. kayitta durdu (Bilg.Kodu : 1).\r\n"
                             "Mail sunucusuyla guvenli baglanti kurulamadi.\r\nGonderilen mail : 0 / 2"));
    EXPECT_EQ(sonuc.gonderilen, 0);
    EXPECT_EQ(sonuc.durdurmaMesaji, QStringLiteral("Mail sunucusuyla guvenli baglanti kurulamadi."));
    EXPECT_EQ(sonuc.islenen, 1);
    ASSERT_EQ(hatalar.size(), 1);
    // Only the beginning is compared, which leaves room for details after the message.
    EXPECT_TRUE(hatalar.first().startsWith(sonuc.durdurmaMesaji));
    EXPECT_TRUE(gelenler().isEmpty());
}

// A server that offers no secure connection was told as a certificate fault:
// it is told that it did not answer the secure connection, with what to
// check, and gets neither the password nor a message.
TEST_F(SmtpSunucusu, TlsKonusmayanSunucuSertifikaHatasiSayilmaz)
{
    // A second server, because the shared one offers STARTTLS. It writes to the same output file,
    // so the check at the end covers both. Its destructor stops it even when an assertion leaves
    // the test early.
    smtpt::SmtpSunucuSureci duz;
    QString hata;
    ASSERT_TRUE(duz.baslat(klasor->filePath(QStringLiteral("sunucu.pem")), klasor->filePath(QStringLiteral("anahtar.pem")),
                           kKullanici, kParola, klasor->filePath(QStringLiteral("gelen.jsonl")),
                           {QStringLiteral("--no-starttls")}, &hata))
        << qPrintable(hata);
    // Only the port changes; the certificate file set in SetUp stays, so a missing trust setting
    // cannot be the cause of the failure.
    istek.smtp.port = duz.port();
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    QStringList hatalar;
    const GonderimSonucu sonuc =
        gonder({ogrenci(1, QStringLiteral("a@okul.test")), ogrenci(2, QStringLiteral("b@okul.test"))}, &hatalar);
    EXPECT_EQ(sonuc.durdurmaMesaji,
              QStringLiteral("Mail sunucusu guvenli baglantiya (TLS) cevap vermedi.\r\n"
                             "Sunucu adini ve port numarasini kontrol ediniz: 465 portu baglantinin basindan TLS, "
                             "587 ve 25 portlari STARTTLS ister. Sunucunun sifreli baglantiyi destekleyip "
                             "desteklemedigini sunucu yoneticinize sorunuz."));
    EXPECT_FALSE(sonuc.durdurmaMesaji.contains(QStringLiteral("sertifika"), Qt::CaseInsensitive));
    EXPECT_EQ(sonuc.islenen, 1);
    EXPECT_EQ(sonuc.gonderilen, 0);
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar.first().startsWith(sonuc.durdurmaMesaji));
    EXPECT_TRUE(gelenler().isEmpty());
}

TEST_F(SmtpSunucusu, CevapVermeyenSunucudaDurdurur)
{
    // Nothing listening, and a server that takes the connection but never greets.
    QTcpServer sessiz;
    // The system completes the connection for a listening socket even though the test never
    // accepts it, so the client connects and then waits in vain for a greeting.
    ASSERT_TRUE(sessiz.listen(QHostAddress::LocalHost));
    QTcpServer kapali;
    ASSERT_TRUE(kapali.listen(QHostAddress::LocalHost));
    // The system has just handed out this port, so after the close nothing is expected to listen
    // on it and a connection is refused.
    const int kapaliPort = kapali.serverPort();
    kapali.close();
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    // Kept short because the row with the silent server has to wait until the time runs out.
    istek.smtp.baglantiSuresiSn = 2;
    for (int p : {kapaliPort, int(sessiz.serverPort())}) {
        SCOPED_TRACE(p);
        istek.smtp.port = p;
        QStringList hatalar;
        const GonderimSonucu sonuc =
            gonder({ogrenci(1, QStringLiteral("a@okul.test")), ogrenci(2, QStringLiteral("b@okul.test"))}, &hatalar);
        // A refused connection and a missing greeting are told with the same text.
        EXPECT_EQ(sonuc.durdurmaMesaji, QStringLiteral("Mail sunucusuna baglanilamadi."));
        EXPECT_EQ(sonuc.islenen, 1);
        EXPECT_EQ(hatalar, QStringList{QStringLiteral("Mail sunucusuna baglanilamadi.")});
    }
}

// A recipient the server refuses is that record's error only: the run goes on.
TEST_F(SmtpSunucusu, SunucununReddettigiAliciYalnizKendiKaydindaKalir)
{
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    QStringList hatalar;
    // The refused address stands between two accepted ones, so the third record shows that the run
    // went on.
    const GonderimSonucu sonuc = gonder({ogrenci(1, QStringLiteral("a@okul.test")), ogrenci(2, QStringLiteral("yok@okul.test")),
                                         ogrenci(3, QStringLiteral("b@okul.test"))},
                                        &hatalar);
    EXPECT_EQ(sonuc.gonderilen, 2);
    EXPECT_TRUE(sonuc.durdurmaMesaji.isEmpty());
    // The value -1 means that the run did not stop at any record.
    EXPECT_EQ(sonuc.durduguKayit, -1);
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar[0].startsWith(QStringLiteral("Bilg.Kodu : 2 - Hata : "))) << qPrintable(hatalar[0]);
    EXPECT_EQ(gelenler().size(), 2);
}

TEST_F(SmtpSunucusu, IptalKayitlarArasindaDurdurur)
{
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba [OGRENCI.ADI]"));
    QList<MailKaydi> kayitlar;
    for (int no = 1; no <= 10; ++no)
        kayitlar << ogrenci(no, QStringLiteral("ogr%1@okul.test").arg(no));
    QStringList hatalar;
    GonderimOlaylari olaylar;
    int gonderildi = 0;
    // Runs after a message has gone. The third call sets the flag, the run sees it before the
    // fourth record, and so exactly 3 of 10 are sent.
    olaylar.gonderildi = [&] {
        if (++gonderildi == 3)
            iptal = true;
    };
    const GonderimSonucu sonuc = gonder(kayitlar, &hatalar, olaylar);
    EXPECT_TRUE(sonuc.iptalEdildi);
    EXPECT_EQ(sonuc.gonderilen, 3);
    EXPECT_EQ(gelenler().size(), 3);
}

TEST_F(SmtpSunucusu, IkiAdresliKayitTekMesajlaIkisineGider)
{
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    QStringList hatalar;
    const GonderimSonucu sonuc =
        gonder({ogrenci(1, QStringLiteral("anne@ev.test, baba@ev.test"))}, &hatalar);
    // Counts records, not addresses: two recipients of one record are one message.
    EXPECT_EQ(sonuc.gonderilen, 1);
    const QList<QJsonObject> gelen = gelenler();
    ASSERT_EQ(gelen.size(), 1);
    EXPECT_EQ(gelen[0][QStringLiteral("rcpt")].toArray(),
              (QJsonArray{QStringLiteral("anne@ev.test"), QStringLiteral("baba@ev.test")}));
}

TEST_F(SmtpSunucusu, KayitEkiYalnizEkKlasorundenEklenir)
{
    const QString ekKlasoru = klasor->filePath(QStringLiteral("ekler"));
    ASSERT_TRUE(QDir().mkpath(ekKlasoru));
    dosyaYaz(ekKlasoru + QStringLiteral("/karne1.pdf"), QByteArray(100, 'k'));
    // This file lies one level above the attachment folder, within reach of a "..".
    dosyaYaz(klasor->filePath(QStringLiteral("gizli.txt")), QByteArray(10, 'g'));
    istek.ekKlasoru = ekKlasoru;
    istek.govde = HtmlHazirla(QStringLiteral("Merhaba"));
    MailKaydi icerde = ogrenci(1, QStringLiteral("a@okul.test"));
    icerde.ozelEk = ekKlasoru + QStringLiteral("/karne1.pdf");
    MailKaydi disarida = ogrenci(2, QStringLiteral("b@okul.test"));
    // As text this path begins with the attachment folder, so comparing beginnings alone would let
    // it through; it has to be resolved first.
    disarida.ozelEk = ekKlasoru + QStringLiteral("/../gizli.txt");
    QStringList hatalar;
    const GonderimSonucu sonuc = gonder({icerde, disarida}, &hatalar);
    // A refused attachment costs an error line but not the message, so both records count as sent.
    EXPECT_EQ(sonuc.gonderilen, 2);
    ASSERT_EQ(hatalar.size(), 1);
    EXPECT_TRUE(hatalar[0].startsWith(QStringLiteral("Bilg.Kodu : 2 - Hata : "))) << qPrintable(hatalar[0]);
    const QList<QJsonObject> gelen = gelenler();
    ASSERT_EQ(gelen.size(), 2);
    // Joins content id and file name of each part that has a file name; the text parts have none
    // and drop out.
    auto dosyalar = [](const QJsonObject& m) {
        QStringList s;
        for (const QJsonValue& p : m[QStringLiteral("parts")].toArray())
            if (!p.toObject()[QStringLiteral("filename")].toString().isEmpty())
                s << p.toObject()[QStringLiteral("cid")].toString() + p.toObject()[QStringLiteral("filename")].toString();
        return s;
    };
    // The record's own attachment carries the fixed id CUSTOM_ATTACH.
    EXPECT_EQ(dosyalar(gelen[0]), QStringList{QStringLiteral("<CUSTOM_ATTACH>karne1.pdf")});
    EXPECT_TRUE(dosyalar(gelen[1]).isEmpty());
}
