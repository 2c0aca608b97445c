// The rights tree without a window, the statements that give a staff user his
// server rights, and the protected form of the staff password.
#include <gtest/gtest.h>

#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/staff/PersonelSunucu.h"
#include "kurs/data/staff/YetkiAgaci.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::data::YetkiAgaci;
using kurs::data::kullaniciAdiGecerliMi;
using kurs::data::kullaniciDosyaAdi;
using kurs::data::personelSifresiDogruMu;
using kurs::data::sifreOzetiMi;
using kurs::data::yetkiKaldirMetni;
using kurs::data::yetkiVerMetni;

namespace {

// A key that is not in the tree fails the test here. Without that, a misspelt key would look
// unticked and satisfy an EXPECT_FALSE. EXPECT_GE does not return, so the index is tested again
// before it is used.
bool isaretli(const YetkiAgaci& a, const char* anahtar)
{
    const int i = a.bul(QLatin1String(anahtar));
    EXPECT_GE(i, 0) << anahtar;
    return i >= 0 && a.isaretli(i);
}

// Builds the expected save text: one key a line, with CR LF after the last one too. Comparing it
// whole checks order and line ends as well as the set of keys.
QString satirlar(std::initializer_list<const char*> anahtarlar)
{
    QString s;
    for (const char* a : anahtarlar)
        s += QLatin1String(a) + QStringLiteral("\r\n");
    return s;
}

} // namespace

TEST(YetkiAgaci, TickingALeafBringsItsAncestorsAndSavesThemInTreeOrder)
{
    // One tick on the leaf fills in the whole path from KURS down to it. The text lists parents
    // before children, whatever order the ticks were made in.
    YetkiAgaci a;
    a.isaretle(a.bul(QStringLiteral("OGR_KAYIT_ODEMETAKSITODE")), true);
    EXPECT_EQ(a.isaretliMetin(), satirlar({"KURS", "OGR_KAYIT", "OGR_KAYITGORME", "OGR_KAYIT_ODEMEGORME",
                                           "OGR_KAYIT_ODEMETAKSITODE"}));
}

TEST(YetkiAgaci, UntickingANodeClearsItsWholeSubtreeOnly)
{
    YetkiAgaci a;
    // The empty pattern ticks the tree first; on a fresh tree the checks for cleared nodes would
    // pass without proving anything.
    a.desenle({}, true);
    a.isaretle(a.bul(QStringLiteral("OGR_KAYITGORME")), false);
    // Several of these keys do not share the prefix of the cleared node, such as
    // DEVAMSIZLIK_SILME. What is cleared follows from the place in the tree, not from the spelling
    // of the key.
    for (const char* altta : {"OGR_KAYITGORME", "OGR_KAYIT_DERSKAYITEKLE", "OGR_KAYIT_FATURASILME",
                              "OGR_KAYIT_ODEMETAKSITODE", "OGR_KAYIT_SOZLESME", "DEVAMSIZLIK_SILME",
                              "OGRN_DOSYA_EKLE", "OGRT_DOSYA_DUZENLE"})
        EXPECT_FALSE(isaretli(a, altta)) << altta;
    // Clearing works downwards only: the ancestors KURS and OGR_KAYIT keep their ticks, and so do
    // other branches.
    for (const char* kalan : {"KURS", "OGR_KAYIT", "GRUP_KONTENJANGORME", "OGRT_KAYIT_EKLE", "SMSTEK"})
        EXPECT_TRUE(isaretli(a, kalan)) << kalan;
}

TEST(YetkiAgaci, KindPatternsMatchAnywhereInTheKey)
{
    YetkiAgaci silme;
    silme.desenle(QStringLiteral("SIL"), true);
    EXPECT_TRUE(isaretli(silme, "OLCME_KAYDI_SILINEN_GORME"));
    EXPECT_TRUE(isaretli(silme, "OLCME_GORME")); // its parent comes along
    EXPECT_TRUE(isaretli(silme, "OGR_KAYITSILME"));
    EXPECT_FALSE(isaretli(silme, "OGR_KAYITEKLE"));

    // OGRT_DOSYA_GOR ends before the ME of the pattern, so a pattern tick for GORME passes it by.
    YetkiAgaci gorme;
    gorme.desenle(QStringLiteral("GORME"), true);
    EXPECT_TRUE(isaretli(gorme, "OGRN_DOSYA_GORME"));
    EXPECT_FALSE(isaretli(gorme, "OGRT_DOSYA_GOR"));

    // Removing by pattern also clears what lies below a match. The payment key does not contain
    // GORME itself but sits under OGR_KAYIT_ODEMEGORME, which does.
    YetkiAgaci kaldir;
    kaldir.desenle({}, true);
    kaldir.desenle(QStringLiteral("GORME"), false);
    EXPECT_FALSE(isaretli(kaldir, "OGR_KAYIT_ODEMETAKSITODE")); // below a removed node
    EXPECT_TRUE(isaretli(kaldir, "GENEL_AYARLAR"));
}

TEST(YetkiAgaci, LoadingTicksTheListedKeysInAnyCaseAndDropsUnknownOnes)
{
    YetkiAgaci a;
    // Starting fully ticked shows that loading replaces the old ticks instead of adding to them.
    // SMS is not in the loaded text; it is ticked as the parent of SMSTEK. The result tells
    // whether any tick changed, and lines may end in LF alone.
    a.desenle({}, true);
    EXPECT_TRUE(a.yukle(QStringLiteral("kurs\r\nBILINMEYEN_YETKI\r\nSMSTEK\r\n")));
    EXPECT_EQ(a.isaretliMetin(), satirlar({"KURS", "SMS", "SMSTEK"}));
    EXPECT_FALSE(a.yukle(QStringLiteral("KURS\nSMSTEK"))); // the same ticks: nothing changed
    a.yukle({});
    EXPECT_EQ(a.isaretliMetin(), QString());
}

TEST(YetkiAgaci, FullRightsToAModuleTickItsChildrenAndTheirAncestors)
{
    YetkiAgaci a;
    // The node passed in gets its own tick too, as the parent of the children being ticked.
    a.tumCocuklariIsaretle(a.bul(QStringLiteral("OGRN_DOSYA_GORME")));
    EXPECT_EQ(a.isaretliMetin(), satirlar({"KURS", "OGR_KAYIT", "OGR_KAYITGORME", "OGRN_DOSYA_GORME",
                                           "OGRN_DOSYA_EKLE", "OGRN_DOSYA_SILME", "OGRN_DOSYA_DUZENLE"}));
}

TEST(YetkiAgaci, TheCatalogueHoldsEveryKeyOnceUnderTheRoot)
{
    YetkiAgaci a;
    // This count changes with the catalogue, so adding or removing a right means changing it here.
    EXPECT_EQ(a.boyut(), 140);
    EXPECT_EQ(a.dugum(0).anahtar, QStringLiteral("KURS"));
    EXPECT_EQ(a.dugum(a.ust(a.bul(QStringLiteral("SMSTOPLU")))).anahtar, QStringLiteral("SMS"));
    EXPECT_EQ(a.dugum(a.bul(QStringLiteral("OGR_KAYIT_ISLEMLER"))).baslik,
              QString::fromUtf8("Öğrenci İşlemleri (Kaydı Silindi, İşlemleri Bitti v.s.)"));
}

TEST(PersonelHaklari, GrantAndRevokeTextsQuoteTheUserAsAnIdentifier)
{
    // Default rights grant all four operations. The texts are compared exactly, including the two
    // spaces before ON.
    EXPECT_EQ(yetkiVerMetni({}, QStringLiteral("AYSE"), QStringLiteral("OGRENCI")),
              QStringLiteral("GRANT SELECT, INSERT, DELETE, UPDATE  ON OGRENCI TO \"AYSE\""));
    kurs::data::TabloHaklari okuma;
    okuma.insert = okuma.del = okuma.update = false;
    EXPECT_EQ(yetkiVerMetni(okuma, QStringLiteral("AYSE"), QStringLiteral("DERSLER")),
              QStringLiteral("GRANT SELECT  ON DERSLER TO \"AYSE\""));
    // With no right left the text is empty, so a caller must not send it as a statement.
    okuma.select = false;
    EXPECT_EQ(yetkiVerMetni(okuma, QStringLiteral("AYSE"), QStringLiteral("DERSLER")), QString());
    // A double quote inside the name is doubled, which keeps the name one quoted identifier.
    EXPECT_EQ(yetkiKaldirMetni(QStringLiteral("AY\"SE"), QStringLiteral("OGRENCI")),
              QStringLiteral("REVOKE SELECT,DELETE,INSERT,UPDATE ON OGRENCI FROM \"AY\"\"SE\""));
}

TEST(PersonelHaklari, UserNamesAreCheckedBeforeTheyReachAStatementOrAFileName)
{
    // Capital letters A to Z, digits and the underscore pass. The last two rows mark the length
    // limit: 31 characters are accepted, 32 are not.
    const struct {
        const char* ad;
        bool gecerli;
    } durumlar[] = {
        {"AYSE_2", true},  {"A", true},         {"", false},      {"ayse", false},
        {"AY SE", false},  {"AY'SE", false},    {"AY\"SE", false}, {"AYŞE", false},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ01234", true}, {"ABCDEFGHIJKLMNOPQRSTUVWXYZ012345", false},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(kullaniciAdiGecerliMi(QString::fromUtf8(d.ad)), d.gecerli) << d.ad;
    // The file name form drops what it does not accept instead of refusing the name: dots, slash,
    // space, Ş and apostrophe go, leaving AYE_1.
    EXPECT_EQ(kullaniciDosyaAdi(QString::fromUtf8("../AY ŞE'_1")), QStringLiteral("AYE_1"));
}

TEST(PersonelSifresi, StoredFormIsASaltedHashAndAClearOneStillLogsIn)
{
    // The salt makes two hashes of one password differ, so a stored hash has to be checked through
    // personelSifresiDogruMu and never by comparing it with a new one.
    const QString ozet = kurs::data::personelSifreOzeti(QStringLiteral("GIZLI1"));
    EXPECT_TRUE(sifreOzetiMi(ozet));
    EXPECT_FALSE(ozet.contains(QStringLiteral("GIZLI1")));
    EXPECT_LE(ozet.size(), 128); // the widened column
    EXPECT_NE(ozet, kurs::data::personelSifreOzeti(QStringLiteral("GIZLI1"))); // salted
    EXPECT_TRUE(personelSifresiDogruMu(QStringLiteral("GIZLI1"), ozet));
    EXPECT_FALSE(personelSifresiDogruMu(QStringLiteral("gizli1"), ozet));
    // A stored value that is not a hash is compared as clear text, in full: ESK does not open
    // ESKI. An empty password is refused even when the stored value is empty too.
    EXPECT_TRUE(personelSifresiDogruMu(QStringLiteral("ESKI"), QStringLiteral("ESKI")));
    EXPECT_FALSE(personelSifresiDogruMu(QStringLiteral("ESK"), QStringLiteral("ESKI")));
    EXPECT_FALSE(personelSifresiDogruMu(QString(), QString()));
    EXPECT_FALSE(sifreOzetiMi(QStringLiteral("ESKI")));
}
