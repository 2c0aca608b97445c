/*
 * Builds and reads the lines of the login protocol and checks the values they carry. Requests and
 * replies are written through satirKodla; a received line goes through satirCoz first, and the
 * reading functions then pick values by name from its hash. Requests about a switch also carry a
 * signature, which imzaDogru checks by computing it again from the received values. The last
 * functions check or cut user names, folders and server addresses without touching the network.
 */
#include "kurs/loginserver/GirisProtokolu.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "platform/text/Cp1254.h"

namespace kurs::loginserver {

namespace {

// Two ordinary characters, a caret and an M, not a control character: two pairs travel as
// "A=1^MB=2".
const QString kAyrac = QStringLiteral("^M");

bool yasakliMi(const QString& metin)
{
    return metin.contains(kAyrac) || metin.contains(QLatin1Char('\r')) || metin.contains(QLatin1Char('\n'));
}

} // namespace

std::optional<QByteArray> satirKodla(const Ciftler& ciftler)
{
    QStringList parcalar;
    for (const auto& [ad, deger] : ciftler) {
        // A value may hold "=", because satirCoz cuts at the first one: "A=b=c" is read as name A
        // with value "b=c". One bad pair refuses the whole line.
        if (ad.isEmpty() || ad.contains(QLatin1Char('=')) || yasakliMi(ad) || yasakliMi(deger))
            return std::nullopt;
        parcalar << ad + QLatin1Char('=') + deger;
    }
    const QString satir = parcalar.join(kAyrac);
    if (!platform::text::firstCharacterNotInCp1254(satir).isEmpty())
        return std::nullopt;
    return platform::text::toCp1254(satir);
}

QHash<QString, QString> satirCoz(const QByteArray& satir)
{
    QByteArray govde = satir;
    // Without this the last value of the line would end in CR LF.
    while (govde.endsWith('\n') || govde.endsWith('\r'))
        govde.chop(1);
    QHash<QString, QString> degerler;
    const QString metin = platform::text::fromCp1254(govde);
    for (const QString& parca : metin.split(kAyrac)) {
        const qsizetype esit = parca.indexOf(QLatin1Char('='));
        // Covers a part without "=" (-1) and one with an empty name (0).
        if (esit <= 0)
            continue;
        const QString ad = parca.left(esit);
        if (!degerler.contains(ad))
            degerler.insert(ad, parca.mid(esit + 1));
    }
    return degerler;
}

std::optional<QByteArray> istekSatiri(const GirisIstegi& istek)
{
    return satirKodla({{QStringLiteral("PROGRAM"), kProgramKodu},
                       {QStringLiteral("USERNAME"), istek.kullaniciAdi},
                       {QStringLiteral("EXENAME"), istek.exeAdi},
                       {QStringLiteral("EXEDIRNAME"), istek.exeDizinAdi}});
}

std::optional<QByteArray> cevapSatiri(const SunucuCevabi& c)
{
    return satirKodla({{QStringLiteral("SERVER_PASSWORD"), QString()},
                       {QStringLiteral("SERVER_COLLATE"), c.collate},
                       {QStringLiteral("SERVER_DBPATH"), c.dbPath},
                       {QStringLiteral("SERVER_CHARSET"), c.charset},
                       {QStringLiteral("SERVER_KULLANICIADI"), QString()},
                       {QStringLiteral("SERVER_KULLANICISOYADI"), QString()},
                       {QStringLiteral("SERVER_PERSONELBLKODU"), QString()},
                       {QStringLiteral("SERVER_PERSONELGRUP"), QString()},
                       {QStringLiteral("SERVER_PERSONELDAHILI"), QString()},
                       {QStringLiteral("SERVER_PERSONELEMAIL"), QString()},
                       {QStringLiteral("SERVER_PERSONELCINSIYET"), QString()},
                       {QStringLiteral("SERVER_ERROR"), c.hata},
                       {QStringLiteral("SERVER_SURUM"), c.surum}});
}

SunucuCevabi cevapOku(const QHash<QString, QString>& d)
{
    // A missing name reads as an empty text, so callers cannot tell it from a value sent empty.
    SunucuCevabi c;
    c.collate = d.value(QStringLiteral("SERVER_COLLATE"));
    c.dbPath = d.value(QStringLiteral("SERVER_DBPATH"));
    c.charset = d.value(QStringLiteral("SERVER_CHARSET"));
    c.hata = d.value(QStringLiteral("SERVER_ERROR"));
    c.surum = d.value(QStringLiteral("SERVER_SURUM"));
    return c;
}

bool gecerliBilet(const QString& bilet)
{
    // Capital hexadecimal digits are refused; yeniBilet writes small ones.
    static const QRegularExpression desen(QStringLiteral("^[0-9a-f]{32}$"));
    return desen.match(bilet).hasMatch();
}

QString yeniBilet()
{
    QString bilet;
    // Four 32-bit numbers of 8 digits each make the 32. The zero fill keeps the length: 255
    // becomes "000000ff".
    for (int i = 0; i < 4; ++i)
        bilet += QStringLiteral("%1").arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
    return bilet;
}

QString degisimImzasi(const QString& anahtar, const QString& tur, const QString& bilet)
{
    // The signed text is kind, colon, ticket, so a signature made for one kind of request does not
    // fit another. The key is used as the text of its digits, not as the bytes they spell. Both
    // sides must keep this form.
    return QString::fromLatin1(QMessageAuthenticationCode::hash((tur + QLatin1Char(':') + bilet).toUtf8(),
                                                                anahtar.toUtf8(), QCryptographicHash::Sha256)
                                   .toHex());
}

bool imzaDogru(const QString& anahtar, const QHash<QString, QString>& d)
{
    // An empty or malformed key accepts no request, even one signed with that same key.
    if (!gecerliBilet(anahtar))
        return false;
    const QByteArray beklenen =
        degisimImzasi(anahtar, d.value(QStringLiteral("ISTEK")), d.value(QStringLiteral("BILET"))).toLatin1();
    const QByteArray gelen = d.value(QStringLiteral("IMZA")).toLatin1();
    // The loop below indexes both arrays by one counter, so the lengths must be equal. The right
    // length is the same for every request: 64 digits.
    if (gelen.size() != beklenen.size())
        return false;
    // Every byte is compared, so the time taken tells nothing of how much was right.
    unsigned char fark = 0;
    for (qsizetype i = 0; i < gelen.size(); ++i)
        fark |= static_cast<unsigned char>(gelen[i] ^ beklenen[i]);
    return fark == 0;
}

std::optional<QByteArray> degisimIstegiSatiri(const QString& tur, const QString& bilet, const QString& anahtar)
{
    return satirKodla({{QStringLiteral("PROGRAM"), kProgramKodu},
                       {QStringLiteral("ISTEK"), tur},
                       {QStringLiteral("BILET"), bilet},
                       {QStringLiteral("IMZA"), degisimImzasi(anahtar, tur, bilet)}});
}

QString istekTuru(const QHash<QString, QString>& d)
{
    const QString tur = d.value(QStringLiteral("ISTEK"));
    // An unknown kind gives the same empty result as a request without ISTEK.
    return tur == kDegisimBiletiIstegi || tur == kDegisimIstegi || tur == kDegisimSonucuIstegi ? tur : QString();
}

std::optional<QByteArray> biletCevabiSatiri(const DegisimBileti& b)
{
    return satirKodla({{QStringLiteral("BILET"), b.bilet}, {QStringLiteral("HATA"), b.hata}});
}

DegisimBileti biletCevabiOku(const QHash<QString, QString>& d)
{
    DegisimBileti b;
    b.bilet = d.value(QStringLiteral("BILET"));
    // A malformed ticket is cleared, so the caller sees a refusal instead of a ticket it cannot
    // use.
    if (!gecerliBilet(b.bilet))
        b.bilet.clear();
    b.hata = d.value(QStringLiteral("HATA"));
    return b;
}

std::optional<QByteArray> degisimCevabiSatiri(const DegisimCevabi& c)
{
    // The order decides when several flags are set: under way comes before unknown, and unknown
    // before done. With none set the result is HATA, which degisimCevabiOku reads back as all
    // three flags false.
    const QString sonuc = c.suruyor      ? QStringLiteral("SURUYOR")
                          : c.bilinmiyor ? QStringLiteral("BILINMIYOR")
                          : c.tamam      ? QStringLiteral("TAMAM")
                                         : QStringLiteral("HATA");
    return satirKodla({{QStringLiteral("SONUC"), sonuc},
                       {QStringLiteral("DOKUNULMADI"), c.canliDokunulmadi ? QStringLiteral("1") : QStringLiteral("0")},
                       {QStringLiteral("HATA"), c.hata}});
}

DegisimCevabi degisimCevabiOku(const QHash<QString, QString>& d)
{
    DegisimCevabi c;
    const QString sonuc = d.value(QStringLiteral("SONUC"));
    // An unexpected or missing SONUC sets none of the three flags and so counts as a failure.
    c.tamam = sonuc == QLatin1String("TAMAM");
    c.suruyor = sonuc == QLatin1String("SURUYOR");
    c.bilinmiyor = sonuc == QLatin1String("BILINMIYOR");
    // Anything but a plain "1" does not promise the live data are untouched.
    c.canliDokunulmadi = d.value(QStringLiteral("DOKUNULMADI")) == QLatin1String("1");
    c.hata = d.value(QStringLiteral("HATA"));
    return c;
}

bool gecerliKullaniciAdi(const QString& ad)
{
    // Small letters and Turkish letters are refused: "ALI_2" passes, "ali" does not.
    static const QRegularExpression desen(QStringLiteral("^[A-Z0-9_]{1,31}$"));
    return desen.match(ad).hasMatch();
}

bool duzMutlakYol(const QString& yol)
{
    if (yol.isEmpty())
        return false;
    for (const QChar c : yol)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    // A drive letter is the only colon a plain path of a Windows server has.
    static const QRegularExpression surucu(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    // Decides which colon is allowed below; a path that does not start with a drive must start
    // with "/".
    const bool windows = surucu.match(yol).hasMatch();
    if (!windows && !yol.startsWith(QLatin1Char('/')))
        return false;
    // Starting at 2 skips the drive's own colon: "C:/veri" passes, "C:/a:b" is refused for the
    // colon at index 4. In a path from "/" every colon refuses it.
    if (yol.indexOf(QLatin1Char(':'), windows ? 2 : 0) >= 0)
        return false;
    // "//host/share" and "\\host\share" name another machine.
    if (yol.startsWith(QStringLiteral("//")) || yol.startsWith(QStringLiteral("\\\\")))
        return false;
    static const QRegularExpression ayrac(QStringLiteral("[\\\\/]"));
    // Whole steps are compared, so "/a/../b" is refused but "/a..b" is not. Both kinds of slash
    // separate steps, whichever kind the path starts with.
    for (const QString& adim : yol.split(ayrac))
        if (adim == QLatin1String(".."))
            return false;
    return true;
}

QString sunucuAdresiHost(const QString& adres)
{
    const QString a = adres.trimmed();
    // "ana/veri" gives "ana"; "/veri" leaves no host before the slash and so means this machine,
    // like an empty address.
    const qsizetype bolu = a.indexOf(QLatin1Char('/'));
    const QString host = (bolu >= 0 ? a.left(bolu) : a).trimmed();
    return host.isEmpty() ? QStringLiteral("127.0.0.1") : host;
}

} // namespace kurs::loginserver
