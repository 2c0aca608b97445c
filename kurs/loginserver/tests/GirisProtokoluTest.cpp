/*
 * Checks the text lines a login client and the login server exchange, without opening a socket.
 * Pairs of name and value, joined by a caret and the letter M, are built by the encoding functions
 * and read back by the decoding ones. A refusal to build a line shows as an empty result, so the
 * tests assert that there is a line before looking inside it. Tables of accepted and refused
 * inputs then cover user names, database folders and server addresses. The tests share no state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include "kurs/loginserver/GirisProtokolu.h"

using kurs::loginserver::SunucuCevabi;
using kurs::loginserver::cevapOku;
using kurs::loginserver::duzMutlakYol;
using kurs::loginserver::gecerliKullaniciAdi;
using kurs::loginserver::istekSatiri;
using kurs::loginserver::satirCoz;
using kurs::loginserver::satirKodla;
using kurs::loginserver::sunucuAdresiHost;

namespace {

// The names of a line in their order.
QStringList adlar(const QByteArray& satir)
{
    QStringList out;
    // Latin-1 maps each byte to one character, so no byte can fail to decode here. A separator
    // after the last pair would add an empty name, so the list comparisons below also rule that
    // out.
    for (const QString& parca : QString::fromLatin1(satir).split(QStringLiteral("^M")))
        out << parca.section(QLatin1Char('='), 0, 0);
    return out;
}

} // namespace

TEST(GirisProtokolu, RequestAndReplyKeepTheProtocolsOrderAndCarryNoPassword)
{
    const auto istek = istekSatiri({QStringLiteral("AYSE"), QStringLiteral("Dado.exe"), QStringLiteral("Dado")});
    ASSERT_TRUE(istek);
    EXPECT_TRUE(istek->startsWith("PROGRAM=RZT^MUSERNAME=AYSE^M"));
    EXPECT_EQ(adlar(*istek), (QStringList{"PROGRAM", "USERNAME", "EXENAME", "EXEDIRNAME"}));

    SunucuCevabi c;
    c.collate = QStringLiteral("PXW_TURK");
    c.dbPath = QStringLiteral("/srv/dado/Data/");
    c.charset = QStringLiteral("WIN1254");
    c.surum = QStringLiteral("1.0");
    const auto cevap = kurs::loginserver::cevapSatiri(c);
    ASSERT_TRUE(cevap);
    EXPECT_EQ(adlar(*cevap),
              (QStringList{"SERVER_PASSWORD", "SERVER_COLLATE", "SERVER_DBPATH", "SERVER_CHARSET",
                           "SERVER_KULLANICIADI", "SERVER_KULLANICISOYADI", "SERVER_PERSONELBLKODU",
                           "SERVER_PERSONELGRUP", "SERVER_PERSONELDAHILI", "SERVER_PERSONELEMAIL",
                           "SERVER_PERSONELCINSIYET", "SERVER_ERROR", "SERVER_SURUM"}));
    // The password pair is sent with an empty value, not left out.
    EXPECT_TRUE(cevap->startsWith("SERVER_PASSWORD=^M"));
    // SERVER_SURUM is the last pair, so a line end left on by the decoder would show up in surum
    // as "1.0" plus CR LF.
    const SunucuCevabi geri = cevapOku(satirCoz(*cevap + "\r\n"));
    EXPECT_EQ(geri.dbPath, c.dbPath);
    EXPECT_EQ(geri.collate, c.collate);
    EXPECT_EQ(geri.charset, c.charset);
    EXPECT_EQ(geri.surum, c.surum);
    EXPECT_EQ(geri.hata, QString());
}

TEST(GirisProtokolu, ReceiversReadByNameInAnyOrderIgnoringUnknownNames)
{
    // One line holds an unknown name, a piece without an equals sign and a repeated name. The
    // first SERVER_SURUM wins: 2.5 is kept and the later 9 ignored.
    const auto d = satirCoz("EXTRA=1^MSERVER_SURUM=2.5^Mbozuk^MSERVER_DBPATH=C:\\Dado\\Data\\^M"
                            "SERVER_SURUM=9\r\n");
    EXPECT_EQ(d.value("SERVER_SURUM"), QStringLiteral("2.5"));
    EXPECT_EQ(d.value("SERVER_DBPATH"), QStringLiteral("C:\\Dado\\Data\\"));
    const SunucuCevabi c = cevapOku(d);
    EXPECT_EQ(c.surum, QStringLiteral("2.5"));
    EXPECT_EQ(c.collate, QString()); // missing pairs read as empty
    EXPECT_EQ(c.hata, QString());
}

TEST(GirisProtokolu, TextsTravelInCodePage1254)
{
    SunucuCevabi c;
    c.hata = kurs::loginserver::kYanlisGiris;
    const auto satir = kurs::loginserver::cevapSatiri(c);
    ASSERT_TRUE(satir);
    // "ı" is 0xFD and "ş" 0xFE in code page 1254.
    EXPECT_TRUE(satir->contains("SERVER_ERROR= Kullan\xFD" "c\xFD" " ad\xFD" " veya parolas\xFD" " yanl\xFD\xFE."));
    EXPECT_EQ(cevapOku(satirCoz(*satir)).hata, kurs::loginserver::kYanlisGiris);
    // The literal is split because E is a hex digit and would otherwise be read as part of the
    // escape. Byte 0xDE is "Ş" in code page 1254.
    EXPECT_EQ(satirCoz("USERNAME=\xDE" "EN").value("USERNAME"), QString::fromUtf8("ŞEN"));
    // A character the code page lacks makes the whole line fail; it is not replaced by another.
    EXPECT_FALSE(satirKodla({{"USERNAME", QString::fromUtf8("中")}}));
}

TEST(GirisProtokolu, LineBreaksAndTheSeparatorAreRefusedInNamesAndValues)
{
    // Let through, "a^Mb" would end its pair early and begin another one.
    const QString bozuklar[] = {"a\rb", "a\nb", "a^Mb", "\r\n"};
    for (const QString& b : bozuklar) {
        EXPECT_FALSE(satirKodla({{"USERNAME", b}})) << b.toStdString();
        EXPECT_FALSE(satirKodla({{b, "x"}})) << b.toStdString();
        EXPECT_FALSE(istekSatiri({b, "Dado.exe", "Dado"})) << b.toStdString();
    }
    // An equals sign in a name would move the split: "A=B" with value "x" would read as A with
    // value "B=x".
    EXPECT_FALSE(satirKodla({{"A=B", "x"}}));
    // Only the caret directly followed by M separates; apart, both are ordinary text.
    EXPECT_TRUE(satirKodla({{"USERNAME", "a^b M"}}));
}

TEST(GirisProtokolu, ServerUserNames)
{
    // The two long names mark the limit: 26 letters and 5 digits make 31 and pass, one more digit
    // is refused. The last entry is "AYŞE" in UTF-8: capitals outside ASCII are refused too.
    const struct {
        const char* ad;
        bool gecerli;
    } durumlar[] = {
        {"AYSE", true},       {"SYSDBA", true},  {"A_1", true},        {"", false},   {"ayse", false},
        {"AY SE", false},     {"O'NEIL", false}, {"A\"B", false},      {"AYSE ", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", true}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", false},
        {"AY\xC5\x9E" "E", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(gecerliKullaniciAdi(QString::fromUtf8(d.ad)), d.gecerli) << d.ad;
}

TEST(GirisProtokolu, DatabaseFoldersFromAReplyMustBePlainAbsolutePaths)
{
    // A path starts with a slash or with one drive letter and a colon. A longer prefix before a
    // colon names a host, and a double slash or backslash a network share; both are refused, as is
    // a second colon.
    const struct {
        const char* yol;
        bool kabul;
    } durumlar[] = {
        {"/srv/dado/Data/", true},
        {"C:\\Program Files\\Dado\\Data\\", true},
        {"d:/dado/data/", true},
        {"", false},
        {"Data/", false},
        {"baska:/srv/Data/", false},
        {"10.0.0.9/3050:/srv/Data/", false},
        {"C:\\Dado\\..\\Windows\\", false},
        {"/srv/../etc/", false},
        {"/srv/dado/..", false},
        {"\\\\sunucu\\paylasim\\", false},
        {"//sunucu/paylasim/", false},
        {"/srv/da\ndo/", false},
        {"C:\\a:b\\", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(duzMutlakYol(QString::fromUtf8(d.yol)), d.kabul) << d.yol;
    // Two dots are refused only as a whole folder name, not inside one.
    EXPECT_TRUE(duzMutlakYol(QStringLiteral("/srv/a..b/")));
}

TEST(GirisProtokolu, AServerAddressWithASlashNamesTheHostBeforeIt)
{
    // The text is cut at the first slash. When nothing is left before it, as in "/3056", the local
    // machine is used, just as for an empty or blank address.
    const struct {
        const char* adres;
        const char* host;
    } durumlar[] = {
        {"", "127.0.0.1"},
        {"  ", "127.0.0.1"},
        {"10.0.0.5", "10.0.0.5"},
        {"sunucu/3056", "sunucu"},
        {"sunucu/3056/x", "sunucu"},
        {"/3056", "127.0.0.1"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(sunucuAdresiHost(QString::fromUtf8(d.adres)), QString::fromUtf8(d.host)) << d.adres;
}
