// Building and sending 1,000 personalised e-mails to a local STARTTLS server,
// against a bare libcurl loop sending the same messages prepared beforehand.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>

#include "kurs/messaging/mail/MailGonderimi.h"
#include "kurs/messaging/mail/MailMetni.h"
#include "kurs/messaging/mail/MimeMesaj.h"

using kurs::messaging::mail::GonderimIstegi;
using kurs::messaging::mail::MailKaydi;

namespace {

// Both benchmarks send this many messages in their single iteration, so their reported times
// compare directly.
constexpr int kMesaj = 1000;

// Owns the local mail server for the whole run. Members are destroyed in reverse order, so the
// process object goes before the temporary folder that holds the certificate, the key and the
// server's output file.
struct Sunucu {
    QTemporaryDir klasor;
    QProcess surec;
    int port = 0;
    QString ca;
    Sunucu()
    {
        ca = klasor.filePath(QStringLiteral("c.pem"));
        const QString anahtar = klasor.filePath(QStringLiteral("k.pem"));
        QProcess::execute(QStringLiteral("/usr/bin/openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                           QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                           QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                           QStringLiteral("-keyout"), anahtar, QStringLiteral("-out"), ca});
        // Nothing reads the server's log while the benchmark runs: a full pipe
        // would stop the server after some hundred connections.
        surec.setStandardErrorFile(QProcess::nullDevice());
        surec.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KURS_BENCH_SMTP_SUNUCU), ca, anahtar,
                                                         QStringLiteral("okul"), QStringLiteral("pw"),
                                                         klasor.filePath(QStringLiteral("gelen.jsonl"))});
        // Waits for the server's first full line, which carries the port. The state test ends the
        // loop if the process stops before printing one; each single wait lasts up to 30 seconds.
        while (surec.state() != QProcess::NotRunning && !surec.canReadLine())
            surec.waitForReadyRead(30000);
        // Drops the first five characters of the line and reads the rest as the port: with a
        // five-character prefix followed by 2525, the result is 2525. Text that is no number gives
        // 0.
        port = surec.readLine().trimmed().mid(5).toInt();
    }
    ~Sunucu()
    {
        // Closing the channel gives the server end of file on its standard input; it then has up
        // to ten seconds to finish before the QProcess is destroyed.
        surec.closeWriteChannel();
        surec.waitForFinished(10000);
    }
};

Sunucu& sunucu()
{
    // QCoreApplication keeps references to argc and argv, so these must live as long as it does,
    // hence the statics. The application is built before the server because QProcess relies on it,
    // and static destruction runs the other way round: server first, application last.
    static int argc = 1;
    static char arg0[] = "bench";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
    static Sunucu s;
    return s;
}

// The first call also starts the server through sunucu(). Both benchmarks call this ahead of their
// timed loop, so key generation and server start are not measured.
GonderimIstegi istek()
{
    GonderimIstegi i;
    i.smtp = {QStringLiteral("127.0.0.1"), sunucu().port, QStringLiteral("okul"), QStringLiteral("pw"), false, sunucu().ca, 20};
    i.gonderen = QStringLiteral("kurs@okul.test");
    i.konu = QStringLiteral("Sınav günü");
    // The bracketed fields must match the keys that kayitlar() gives each record, since they are
    // replaced separately for each recipient.
    i.govde = kurs::messaging::mail::HtmlHazirla(QStringLiteral("<p>Sayın [OGRENCI.ADI] [OGRENCI.SOYADI], sınavınız [DERS.TARIH] günüdür.</p>"));
    return i;
}

QList<MailKaydi> kayitlar()
{
    QList<MailKaydi> k;
    for (int n = 0; n < kMesaj; ++n)
        k.append({QString::number(n), QStringLiteral("ogr%1@okul.test").arg(n),
                  {{QStringLiteral("[OGRENCI.ADI]"), QStringLiteral("Öğrenci%1").arg(n)},
                   {QStringLiteral("[OGRENCI.SOYADI]"), QStringLiteral("Işık")},
                   {QStringLiteral("[DERS.TARIH]"), QStringLiteral("12.06.2025")}},
                  {}});
    return k;
}

void BM_TopluMail(benchmark::State& state)
{
    const GonderimIstegi i = istek();
    const QList<MailKaydi> k = kayitlar();
    // Stays false throughout, so no run is cancelled midway.
    std::atomic<bool> iptal{false};
    for (auto _ : state) {
        const kurs::messaging::mail::GonderimSonucu s = kurs::messaging::mail::TopluMailGonder(i, k, iptal, {});
        if (s.gonderilen != kMesaj)
            state.SkipWithError("not every message was sent");
    }
}

// Read position within one prepared message. It only points at the bytes, so the message must
// outlive the transfer.
struct Okuyucu {
    const QByteArray* veri;
    qsizetype konum;
};
// libcurl's read callback: copies at most b * a bytes and moves the position on. With 5000 bytes
// left and room for 4096, it hands over 4096, then 904, then 0, which tells libcurl that the
// upload is complete.
size_t oku(char* h, size_t b, size_t a, void* u)
{
    auto* o = static_cast<Okuyucu*>(u);
    const size_t n = std::min(size_t(o->veri->size() - o->konum), b * a);
    std::memcpy(h, o->veri->constData() + o->konum, n);
    o->konum += qsizetype(n);
    return n;
}

void BM_CiplakCurlDongusu(benchmark::State& state)
{
    const GonderimIstegi i = istek();
    const QList<MailKaydi> k = kayitlar();
    const kurs::messaging::mail::MimeMesaj mime({}, {});
    QList<QByteArray> mesajlar;
    // Field filling and MIME building happen here, outside the timed loop, so that only the
    // sending is measured.
    for (const MailKaydi& r : k) {
        QByteArray m;
        const QString govde = kurs::messaging::mail::AlanlariDoldur(i.govde.govde, r.degerler, true);
        mime.olustur({i.gonderen, {r.adres}, i.konu, false}, govde, kurs::messaging::mail::HtmlDuzMetin(govde), {}, &m);
        mesajlar << m;
    }
    const QByteArray url = QStringLiteral("smtp://127.0.0.1:%1").arg(sunucu().port).toUtf8();
    const QByteArray ca = sunucu().ca.toLocal8Bit();
    for (auto _ : state) {
        for (int n = 0; n < kMesaj; ++n) {
            // A new handle for each message means a new connection, TLS handshake and login each
            // time, since an easy handle keeps its own connection cache.
            CURL* c = curl_easy_init();
            curl_easy_setopt(c, CURLOPT_URL, url.constData());
            // Requires TLS: the transfer fails if the server does not offer STARTTLS. The cast
            // matters because curl_easy_setopt is variadic and reads a long here.
            curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
            curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
            curl_easy_setopt(c, CURLOPT_USERNAME, "okul");
            curl_easy_setopt(c, CURLOPT_PASSWORD, "pw");
            curl_easy_setopt(c, CURLOPT_MAIL_FROM, "<kurs@okul.test>");
            const QByteArray rcpt = "<" + k[n].adres.toUtf8() + ">";
            curl_slist* r = curl_slist_append(nullptr, rcpt.constData());
            // libcurl does not copy the recipient list, so it may be freed only after the
            // transfer. The string options above are copied.
            curl_easy_setopt(c, CURLOPT_MAIL_RCPT, r);
            Okuyucu o{&mesajlar[n], 0};
            curl_easy_setopt(c, CURLOPT_READFUNCTION, &oku);
            curl_easy_setopt(c, CURLOPT_READDATA, &o);
            curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(c, CURLOPT_TIMEOUT, 30L);
            if (curl_easy_perform(c) != CURLE_OK)
                state.SkipWithError("send failed");
            curl_slist_free_all(r);
            curl_easy_cleanup(c);
        }
    }
}

} // namespace

BENCHMARK(BM_CiplakCurlDongusu)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_TopluMail)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
