#pragma once
// The texts of a bulk e-mail that need no window: placeholders filled for a
// record, local pictures turned into inline parts, recipient lists checked.
#include <QList>
#include <QString>
#include <QStringList>

namespace kurs::messaging::mail {

// One placeholder ("[OGRENCI.ADI]") and the current record's value for it.
struct AlanDegeri {
    QString yerTutucu;
    QString deger;
};

// The template with every placeholder replaced, in the given order. In the HTML
// modes the values are escaped so that a record's text cannot change the markup.
QString AlanlariDoldur(const QString& sablon, const QList<AlanDegeri>& degerler, bool html);

// The text of an HTML message for its plain-text part: the tags taken out
// (with the head, styles, scripts and comments), paragraphs and line breaks as
// line ends, the source's own line breaks and runs of blanks as one blank, and
// character references decoded.
QString HtmlDuzMetin(const QString& html);

// A local picture of the message: its source as written, its file and content ID.
struct HtmlResmi {
    QString kaynak; // IMAGEPATH
    QString dosya;  // ORGFILE
    QString id;     // "Image1", "Image2", ...
};
struct HazirHtml {
    QString govde; // the body's inner HTML with local pictures as "cid:ImageN"
    QList<HtmlResmi> resimler;
};
// The body of an HTML text (the whole text when it has no body element), its
// local pictures ("file:" addresses and absolute paths) numbered in document
// order and referred to by content ID; pictures on the web stay as they are.
HazirHtml HtmlHazirla(const QString& html);

// The addresses of a record's e-mail field ("a@x.com, b@y.com"). Empty when
// the text holds no address; hata is set when one of them is not an address
// or holds a line break (which would let the value add mail headers).
QStringList AdresleriAyir(const QString& metin, QString* hata);
bool AdresGecerliMi(const QString& adres);

} // namespace kurs::messaging::mail
