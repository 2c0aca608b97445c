#include "platform/text/TurkishCase.h"

namespace platform::text {

QChar turkishUpper(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u >= u'a' && u <= u'z')
        return QChar(u == u'i' ? u'\u0130' : char16_t(u - 32));
    switch (u) {
    case u'\u0131':
        return QChar(u'I'); // ı
    case u'\u00E7':
        return QChar(u'\u00C7'); // ç
    case u'\u011F':
        return QChar(u'\u011E'); // ğ
    case u'\u00F6':
        return QChar(u'\u00D6'); // ö
    case u'\u015F':
        return QChar(u'\u015E'); // ş
    case u'\u00FC':
        return QChar(u'\u00DC'); // ü
    case u'\u00E2':
        return QChar(u'\u00C2'); // â
    case u'\u00EE':
        return QChar(u'\u00CE'); // î
    case u'\u00FB':
        return QChar(u'\u00DB'); // û
    default:
        return ch;
    }
}

unsigned char turkishUpperCp1254(unsigned char byte)
{
    if (byte >= 'a' && byte <= 'z')
        return byte == 'i' ? 0xDD : byte - 32;
    switch (byte) {
    case 0xFD:
        return 'I'; // ı
    case 0xE7:
        return 0xC7; // ç
    case 0xF0:
        return 0xD0; // ğ
    case 0xF6:
        return 0xD6; // ö
    case 0xFE:
        return 0xDE; // ş
    case 0xFC:
        return 0xDC; // ü
    case 0xE2:
        return 0xC2; // â
    case 0xEE:
        return 0xCE; // î
    case 0xFB:
        return 0xDB; // û
    default:
        return byte;
    }
}

QString turkishUpper(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        c = turkishUpper(c);
    return out;
}

namespace {

int turkishLetterWeight(QChar c)
{
    static const QString alphabet = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPQRSŞTUÜVWXYZ");
    const qsizetype i = alphabet.indexOf(c);
    if (i >= 0)
        return 1000 + int(i) * 2;
    if (c.unicode() < u'A')
        return c.unicode();
    return 5000 + c.unicode();
}

} // namespace

int turkishCompare(const QString& a, const QString& b, bool caseInsensitive)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ua = turkishUpper(a[i]);
        const QChar ub = turkishUpper(b[i]);
        int wa = turkishLetterWeight(ua), wb = turkishLetterWeight(ub);
        if (!caseInsensitive) {
            wa += a[i] != ua ? 1 : 0;
            wb += b[i] != ub ? 1 : 0;
        }
        if (wa != wb)
            return wa < wb ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString turkishToAscii(const QString& text)
{
    static const QString from = QStringLiteral("ÇĞÖÜİŞçğöüış");
    static const QString to = QStringLiteral("CGOUIScgouis");
    QString result = text;
    for (QChar& c : result) {
        const qsizetype at = from.indexOf(c);
        if (at >= 0)
            c = to.at(at);
    }
    return result;
}

} // namespace platform::text
