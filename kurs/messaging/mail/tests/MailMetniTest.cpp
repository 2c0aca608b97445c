// The texts of a bulk e-mail: placeholders, local pictures, recipient lists.
#include <gtest/gtest.h>

#include "kurs/messaging/mail/MailMetni.h"

using kurs::messaging::mail::AdresleriAyir;
using kurs::messaging::mail::AlanlariDoldur;
using kurs::messaging::mail::HtmlDuzMetin;
using kurs::messaging::mail::HtmlHazirla;

// Checks how placeholders are filled. With the HTML flag on, a value is escaped before it goes in,
// so "<b>&" becomes "&lt;b&gt;&amp;"; with it off, the same value goes in untouched. The
// comparison is case-sensitive: "[ogrenci.adi]" is left alone though "[OGRENCI.ADI]" has a value.
TEST(MailMetni, YerTutucularKaydinDegeriyleDolar)
{
    const QList<kurs::messaging::mail::AlanDegeri> degerler = {
        {QStringLiteral("[OGRENCI.ADI]"), QStringLiteral("Şükrü <b>&")},
        {QStringLiteral("[OGRENCI.SOYADI]"), QStringLiteral("Işık")},
    };
    struct Durum {
        QString sablon;
        bool html;
        QString beklenen;
    };
    // The third row repeats one placeholder, since replacing just the first occurrence would pass
    // the other rows.
    const Durum durumlar[] = {
        {QStringLiteral("<p>Sayin [OGRENCI.ADI] [OGRENCI.SOYADI]</p>"), true,
         QStringLiteral("<p>Sayin Şükrü &lt;b&gt;&amp; Işık</p>")},
        {QStringLiteral("Sayin [OGRENCI.ADI]"), false, QStringLiteral("Sayin Şükrü <b>&")},
        {QStringLiteral("[OGRENCI.SOYADI]/[OGRENCI.SOYADI]"), true, QStringLiteral("Işık/Işık")},
        // A field the data set does not have stays as typed.
        {QStringLiteral("[OGRENCI.TELEFON] [ogrenci.adi]"), true, QStringLiteral("[OGRENCI.TELEFON] [ogrenci.adi]")},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(AlanlariDoldur(d.sablon, degerler, d.html), d.beklenen) << qPrintable(d.sablon);
}

TEST(MailMetni, YerelResimlerIcerikKimligiyleAnilir)
{
    // Three spellings of a picture: a file URL with an escaped blank, a remote address, and an
    // upper-case tag with single quotes and a bare path.
    const QString html = QStringLiteral(
        "<html><head><style>p{}</style></head><body style=\"x\">"
        "<p><img src=\"file:///tmp/okul%20logo.png\" width=\"20\"/>"
        "<img src=\"https://okul.example/uzak.png\"/>"
        "<IMG alt='b' SRC='/tmp/imza.jpg'></p></body></html>");
    const kurs::messaging::mail::HazirHtml h = HtmlHazirla(html);
    // The head and the body tags are dropped and the remote picture keeps its address. Numbers are
    // given to local pictures alone, so imza.jpg, third in the text, becomes Image2. The rewritten
    // source gets double quotes even where single ones stood, while the other attributes keep
    // theirs.
    EXPECT_EQ(h.govde, QStringLiteral("<p><img src=\"cid:Image1\" width=\"20\"/>"
                                      "<img src=\"https://okul.example/uzak.png\"/>"
                                      "<IMG alt='b' SRC=\"cid:Image2\"></p>"));
    // Stops here on a wrong count, because the lines below index the list.
    ASSERT_EQ(h.resimler.size(), 2);
    EXPECT_EQ(h.resimler[0].id, QStringLiteral("Image1"));
    // The file is the decoded path to open on disk, "%20" turned into a blank; the source below
    // keeps the spelling of the HTML.
    EXPECT_EQ(h.resimler[0].dosya, QStringLiteral("/tmp/okul logo.png"));
    EXPECT_EQ(h.resimler[0].kaynak, QStringLiteral("file:///tmp/okul%20logo.png"));
    EXPECT_EQ(h.resimler[1].id, QStringLiteral("Image2"));
    EXPECT_EQ(h.resimler[1].dosya, QStringLiteral("/tmp/imza.jpg"));

    // Plain text without a body is its own template.
    EXPECT_EQ(HtmlHazirla(QStringLiteral("Merhaba [OGRENCI.ADI]")).govde, QStringLiteral("Merhaba [OGRENCI.ADI]"));
}

TEST(MailMetni, AdresListesiAyrilirSatirSonuReddedilir)
{
    struct Durum {
        QString metin;
        QStringList beklenen;
        bool hataVar;
    };
    const Durum durumlar[] = {
        {QStringLiteral("ali@okul.com.tr"), {QStringLiteral("ali@okul.com.tr")}, false},
        {QStringLiteral(" ali@okul.com , veli@ev.net "), {QStringLiteral("ali@okul.com"), QStringLiteral("veli@ev.net")},
         false},
        {QStringLiteral("ali@okul.com\r\nBcc: x@y.com"), {}, true},
        {QStringLiteral("ali@okul.com\nx"), {}, true},
        {QStringLiteral("ali at okul"), {}, true},
        {QStringLiteral("ali@okul.com, <x>@y.com"), {}, true},
    };
    for (const Durum& d : durumlar) {
        // Made anew for each row, so that an error left by an earlier row cannot count for a later
        // one.
        QString hata;
        EXPECT_EQ(AdresleriAyir(d.metin, &hata), d.beklenen) << qPrintable(d.metin);
        EXPECT_EQ(!hata.isEmpty(), d.hataVar) << qPrintable(d.metin);
    }
}

// The plain-text part of a message: the HTML's own text, its tags taken out.
TEST(MailMetni, HtmlinDuzMetniEtiketsizKendiMetnidir)
{
    struct Durum {
        QString html;
        QString beklenen;
    };
    // In the second row one break follows a and two follow b, which gives "a\nb\n\nc" with its
    // blank line. The end of a paragraph, div or list item starts a new line too, but none is left
    // at the end of the text.
    const Durum durumlar[] = {
        {QStringLiteral("<p>Sayın veli,</p><p style=\"margin:0\">Toplantı Cuma.</p>"),
         QStringLiteral("Sayın veli,\nToplantı Cuma.")},
        {QStringLiteral("a<br>b<BR/><br />c"), QStringLiteral("a\nb\n\nc")},
        {QStringLiteral("<html><head><title>Baslik</title><style>p { color: red }</style></head>"
                        "<body><!-- not --><script>alert(1)</script>x &amp; y &lt;z&gt; &#305;&#x15F; &quot;t&quot;</body></html>"),
         QStringLiteral("x & y <z> ış \"t\"")},
        // Line breaks of the source are blanks; an escaped entity stays escaped once.
        {QStringLiteral("satir\n   devam <b>kalin</b> &amp;lt;"), QStringLiteral("satir devam kalin &lt;")},
        {QStringLiteral("<div>bir</div>iki<ul><li>uc</li><li>dort</li></ul>"), QStringLiteral("bir\niki\nuc\ndort")},
        // Every named entity an HTML editor writes for Turkish and other letters.
        {QStringLiteral("<p>G&ouml;r&uuml;&scedil;me &Ccedil;ar&scedil;amba, &Ouml;&Uuml;&ccedil;&Scedil;&inodot;&Idot;&gbreve;&Gbreve;"
                        "&nbsp;&euro;&hellip;&rsquo;&copy;</p>"),
         QString::fromUtf8("Görüşme Çarşamba, ÖÜçŞıİğĞ €…’©")},
        {QString(), QString()},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(HtmlDuzMetin(d.html), d.beklenen) << qPrintable(d.html);
}
