/*
 * Prepares the texts of a mailing with plain string and pattern work and keeps no state between
 * calls. A template first has its local pictures replaced by content IDs, then receives each
 * record's values, and the filled HTML is finally reduced to plain text for the second body part.
 * Recipient texts are split and checked separately, before a message is built.
 */
#include "kurs/messaging/mail/MailMetni.h"

#include <QRegularExpression>
#include <QUrl>

#include "platform/text/HtmlEntities.h"

namespace kurs::messaging::mail {

QString AlanlariDoldur(const QString& sablon, const QList<AlanDegeri>& degerler, bool html)
{
    QString sonuc = sablon;
    // Works on the running result, so the order of the list matters: a value that contains a later
    // placeholder has that one filled as well.
    for (const AlanDegeri& a : degerler) {
        if (a.yerTutucu.isEmpty() || !sonuc.contains(a.yerTutucu))
            continue;
        sonuc.replace(a.yerTutucu, html ? a.deger.toHtmlEscaped() : a.deger);
    }
    return sonuc;
}

QString HtmlDuzMetin(const QString& html)
{
    using RE = QRegularExpression;
    // The \1 ties the closing tag to the name that opened it, and \b keeps <header> from being
    // taken for <head>.
    static const RE gorunmez(QStringLiteral("<!--.*?-->|<(head|style|script|title)\\b[^>]*>.*?</\\1\\s*>"),
                             RE::CaseInsensitiveOption | RE::DotMatchesEverythingOption);
    static const RE bosluk(QStringLiteral("\\s+"));
    static const RE blok(QStringLiteral("</?(p|div|h[1-6]|li|ul|ol|tr|table|blockquote|pre)\\b[^>]*>"),
                         RE::CaseInsensitiveOption);
    static const RE satirKir(QStringLiteral("<br\\b[^>]*>"), RE::CaseInsensitiveOption);
    static const RE etiket(QStringLiteral("<[^>]*>"));
    const QChar kSatirKiri(u'\x01'); // a <br>: kept, unlike the gaps between blocks

    QString m = html;
    m.remove(gorunmez);
    // Must come before the tag replacements: afterwards a line end can only stem from a block tag.
    // The tags go before the references are decoded, so a written "&lt;b&gt;" survives as text.
    m.replace(bosluk, QStringLiteral(" "));
    m.replace(satirKir, QString(kSatirKiri));
    m.replace(blok, QStringLiteral("\n"));
    m.remove(etiket);

    // A no-break space ("&nbsp;") is a plain blank in the text part.
    const QString cozulmus = platform::text::decodeHtmlReferences(m).replace(QChar(0xA0), QLatin1Char(' '));

    QStringList satirlar;
    // Empty lines between blocks are dropped here, while <br> marks are split later and keep
    // theirs. "<p>A<br><br>B</p> <p>C</p>" becomes "A", an empty line, "B" and "C".
    for (const QString& blokMetni : cozulmus.split(u'\n')) {
        const QString t = blokMetni.trimmed();
        if (!t.isEmpty())
            satirlar << t;
    }
    QStringList sonuc;
    for (const QString& s : satirlar.join(u'\n').split(kSatirKiri))
        sonuc << s.trimmed();
    return sonuc.join(u'\n').trimmed();
}

namespace {

// The local file a picture's source names; empty for pictures elsewhere.
QString yerelDosya(const QString& kaynak)
{
    if (kaynak.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive))
        return QUrl(kaynak).toLocalFile();
    if (kaynak.startsWith(u'/'))
        return kaynak;
    return {};
}

} // namespace

HazirHtml HtmlHazirla(const QString& html)
{
    HazirHtml sonuc;
    static const QRegularExpression govdeRe(QStringLiteral("<body[^>]*>(.*)</body>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch govde = govdeRe.match(html);
    const QString metin = govde.hasMatch() ? govde.captured(1) : html;

    // Group 2 is the source with its quotes, the part to be replaced; groups 3 and 4 hold it
    // without them, for double and single quotes.
    static const QRegularExpression imgRe(
        QStringLiteral("(<img\\b[^>]*?\\bsrc\\s*=\\s*)(\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    qsizetype son = 0;
    QRegularExpressionMatchIterator it = imgRe.globalMatch(metin);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QString kaynak = m.captured(3).isNull() ? m.captured(4) : m.captured(3);
        // Markup writes "&" as "&amp;", so it is turned back to get the real file name; kaynak
        // keeps the written form.
        const QString dosya = yerelDosya(QString(kaynak).replace(QStringLiteral("&amp;"), QStringLiteral("&")));
        sonuc.govde += metin.mid(son, m.capturedStart(2) - son);
        if (dosya.isEmpty()) {
            sonuc.govde += m.captured(2);
        } else {
            // MimeMesaj writes the same id as the part's Content-ID, which is how the picture is
            // found. <img src='/r/a.png'> becomes <img src="cid:Image1">; a picture used twice
            // gets two ids.
            const QString id = QStringLiteral("Image%1").arg(sonuc.resimler.size() + 1);
            sonuc.resimler.append({kaynak, dosya, id});
            sonuc.govde += QStringLiteral("\"cid:%1\"").arg(id);
        }
        son = m.capturedEnd(2);
    }
    sonuc.govde += metin.mid(son);
    return sonuc;
}

bool AdresGecerliMi(const QString& adres)
{
    // Asks for one "@" and a dot in the domain. Commas, blanks, quotes and brackets are excluded
    // because they separate or wrap addresses in headers.
    static const QRegularExpression re(QStringLiteral("^[^@\\s<>(),;:\"\\[\\]]+@[^@\\s<>(),;:\"\\[\\]]+\\.[^@\\s<>(),;:\"\\[\\]]+$"));
    return re.match(adres).hasMatch();
}

QStringList AdresleriAyir(const QString& metin, QString* hata)
{
    QStringList adresler;
    // Checked on the whole text, since the trimming below would hide a break at the edge of an
    // address.
    if (metin.contains(u'\r') || metin.contains(u'\n')) {
        if (hata)
            *hata = QStringLiteral("Mail adresi satir sonu iceriyor.");
        return {};
    }
    for (const QString& parca : metin.split(u',', Qt::SkipEmptyParts)) {
        const QString adres = parca.trimmed();
        if (adres.isEmpty())
            continue;
        if (!AdresGecerliMi(adres)) {
            if (hata)
                *hata = QStringLiteral("Gecersiz mail adresi : %1").arg(adres);
            return {};
        }
        adresler << adres;
    }
    return adresler;
}

} // namespace kurs::messaging::mail
