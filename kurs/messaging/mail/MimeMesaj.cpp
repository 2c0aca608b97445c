/*
 * Builds the mail text as nested MIME parts. The constructor reads the shared pictures and
 * attachments and stores them as finished byte blocks; olustur then writes the headers and both
 * bodies of one record and appends those blocks at their level of the nesting. Since olustur is
 * const and changes only the caller's buffer, one object serves a whole run.
 */
#include "kurs/messaging/mail/MimeMesaj.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

namespace kurs::messaging::mail {

namespace {

// Fixed boundaries work because the bodies are base64, whose alphabet has no underscore, so no
// body line can equal one.
const QByteArray kMixed = "=_karisik_7d1f2c";
const QByteArray kRelated = "=_ilgili_7d1f2c";
const QByteArray kAlternative = "=_secenek_7d1f2c";
const QByteArray kSatir = "\r\n";

// Cuts the base64 text into lines of 76 characters, the limit MIME sets. The result ends with a
// line end, so the boundary after it starts on its own line; empty data gives no line at all.
QByteArray base64Satirlari(const QByteArray& veri)
{
    const QByteArray b64 = veri.toBase64();
    QByteArray sonuc;
    sonuc.reserve(b64.size() + b64.size() / 76 * 2 + 2);
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        sonuc += b64.mid(i, 76);
        sonuc += kSatir;
    }
    return sonuc;
}

bool asciiMi(const QString& s)
{
    // Control characters count as non-ASCII too, so a subject with a line break goes out as an
    // encoded word instead of starting a new header.
    for (QChar c : s)
        if (c.unicode() > 126 || c.unicode() < 32)
            return false;
    return true;
}

// A header text: as it is when plain ASCII, else an encoded word in UTF-8.
QByteArray baslikMetni(const QString& s)
{
    if (asciiMi(s))
        return s.toLatin1();
    return "=?UTF-8?B?" + s.toUtf8().toBase64() + "?=";
}

// A file name parameter; non-ASCII names in the extended form.
QByteArray dosyaAdiParametresi(const QByteArray& ad, const QString& dosyaAdi)
{
    QString temiz = dosyaAdi;
    // Quotes and line ends would close the parameter or the header early.
    temiz.remove(u'"').remove(u'\r').remove(u'\n');
    if (asciiMi(temiz))
        return ad + "=\"" + temiz.toLatin1() + "\"";
    // "ödev.pdf" is written as filename*=UTF-8''%C3%B6dev.pdf.
    return ad + "*=UTF-8''" + QUrl::toPercentEncoding(temiz);
}

} // namespace

// Writes no boundary line; the caller puts the one of the enclosing multipart in front. The type
// is found from the file name's extension, not from its content.
QByteArray MimeMesaj::dosyaParcasi(const QString& dosya, const QByteArray& veri, const QString& contentId,
                                   bool satirIci)
{
    const QString ad = QFileInfo(dosya).fileName();
    const QByteArray tur = QMimeDatabase().mimeTypeForFile(dosya, QMimeDatabase::MatchExtension).name().toLatin1();
    QByteArray p;
    p += "Content-Type: " + tur + "; " + dosyaAdiParametresi("name", ad) + kSatir;
    p += "Content-Transfer-Encoding: base64" + kSatir;
    if (!contentId.isEmpty())
        p += "Content-ID: <" + contentId.toLatin1() + ">" + kSatir;
    p += QByteArray(satirIci ? "Content-Disposition: inline; " : "Content-Disposition: attachment; ")
        + dosyaAdiParametresi("filename", ad) + kSatir + kSatir;
    p += base64Satirlari(veri);
    return p;
}

MimeMesaj::MimeMesaj(const QList<HtmlResmi>& resimler, const QStringList& ekler)
{
    auto oku = [this](const QString& dosya, QByteArray* veri) {
        QFile f(dosya);
        if (!f.open(QIODevice::ReadOnly)) {
            m_hatalar << QStringLiteral("Dosya okunamadi : %1").arg(dosya);
            return false;
        }
        *veri = f.readAll();
        return true;
    };
    QByteArray veri;
    // An unreadable file adds its line to m_hatalar and no part, so the blocks hold complete parts
    // only.
    for (const HtmlResmi& r : resimler)
        if (oku(r.dosya, &veri))
            m_resimler += "--" + kRelated + kSatir + dosyaParcasi(r.dosya, veri, r.id, true);
    for (const QString& ek : ekler)
        if (oku(ek, &veri))
            m_ekler += "--" + kMixed + kSatir + dosyaParcasi(ek, veri, {}, false);
}

bool MimeMesaj::olustur(const MesajBasliklari& b, const QString& html, const QString& duzMetin,
                        const QString& ozelEk, QByteArray* mesaj, QString* hata) const
{
    QByteArray ozel;
    // Done before the buffer is touched: on false, mesaj still holds the previous record's message
    // and must not be sent.
    if (!ozelEk.isEmpty()) {
        QFile f(ozelEk);
        if (!f.open(QIODevice::ReadOnly)) {
            if (hata)
                *hata = QStringLiteral("Dosya okunamadi : %1").arg(ozelEk);
            return false;
        }
        ozel = "--" + kMixed + kSatir + dosyaParcasi(ozelEk, f.readAll(), QStringLiteral("CUSTOM_ATTACH"), false);
    }
    const QByteArray gonderen = b.gonderen.toLatin1();
    const qsizetype at = b.gonderen.indexOf(u'@');
    const QString alan = at >= 0 ? b.gonderen.mid(at + 1) : QStringLiteral("localhost");
    const QByteArray govde = base64Satirlari(html.toUtf8());
    QString duz = duzMetin;
    // Going through a bare \n first keeps existing \r\n pairs from becoming \r\r\n.
    duz.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    const QByteArray duzGovde = base64Satirlari(duz.toUtf8());

    QByteArray& m = *mesaj;
    m.clear();
    m.reserve(govde.size() + duzGovde.size() + m_resimler.size() + m_ekler.size() + ozel.size() + 2048);
    m += "From: " + gonderen + kSatir;
    m += "Reply-To: " + gonderen + kSatir;
    m += "To: " + b.alicilar.join(QStringLiteral(", ")).toLatin1() + kSatir;
    m += "Subject: " + baslikMetni(b.konu) + kSatir;
    m += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + kSatir;
    m += "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" + alan.toLatin1()
        + ">" + kSatir;
    if (b.okunduOnayi)
        m += "Disposition-Notification-To: " + gonderen + kSatir;
    m += "MIME-Version: 1.0" + kSatir;
    // The second line end makes the blank line that separates headers from content.
    m += "Content-Type: multipart/mixed; boundary=\"" + kMixed + "\"" + kSatir + kSatir;

    m += "--" + kMixed + kSatir;
    m += "Content-Type: multipart/related; type=\"multipart/alternative\"; boundary=\"" + kRelated + "\"" + kSatir
        + kSatir;
    m += "--" + kRelated + kSatir;
    m += "Content-Type: multipart/alternative; boundary=\"" + kAlternative + "\"" + kSatir + kSatir;
    // Plain text comes before HTML because mail programs pick the last alternative they can show.
    m += "--" + kAlternative + kSatir;
    m += "Content-Type: text/plain; charset=utf-8" + kSatir + "Content-Transfer-Encoding: base64" + kSatir + kSatir;
    m += duzGovde;
    m += "--" + kAlternative + kSatir;
    m += "Content-Type: text/html; charset=utf-8" + kSatir + "Content-Transfer-Encoding: base64" + kSatir + kSatir;
    m += govde;
    // The levels close from the inside out: the pictures belong to the related part beside the
    // alternatives, the attachments and the record's own file to the mixed part.
    m += "--" + kAlternative + "--" + kSatir;
    m += m_resimler;
    m += "--" + kRelated + "--" + kSatir;
    m += m_ekler;
    m += ozel;
    m += "--" + kMixed + "--" + kSatir;
    return true;
}

} // namespace kurs::messaging::mail
