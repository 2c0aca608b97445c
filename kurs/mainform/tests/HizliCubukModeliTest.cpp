/*
 * Checks the model behind a quick button bar on its own, without a window or widgets. Its input is
 * a menu tree built by hand: menudenKur turns the tree into sections of buttons, a layout call or
 * a file decides which of them are on the bar and where, and cubuktakiler gives those back in bar
 * order. The order of calls matters, because there are no buttons to place until the menu has been
 * read. A saved layout is therefore loaded into a second model only after that model's own
 * menudenKur. The last test checks the file name derived from a user name.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "kurs/mainform/quickbar/HizliCubukModeli.h"
#include "platform/text/Utf8.h"
#include "platform/text/testing/QtPrinters.h"

using kurs::mainform::CubukHizasi;
using kurs::mainform::HizliCubukModeli;
using kurs::mainform::HizliDugme;
using kurs::mainform::MenuDugumu;
using kurs::mainform::hizliCubukDosyaAdi;

namespace {

using platform::text::U;

// The name is read as Latin-1, the caption and the hint as UTF-8, so Turkish letters belong only
// in the latter two; in a name they would come out garbled.
MenuDugumu oge(const char* ad, const char* baslik, int tag = 0, bool gorunur = true, const char* ipucu = "")
{
    MenuDugumu m;
    m.ad = QString::fromLatin1(ad);
    m.baslik = U(baslik);
    m.tag = tag;
    m.gorunur = gorunur;
    m.ipucu = U(ipucu);
    return m;
}

MenuDugumu menu(MenuDugumu m, QList<MenuDugumu> altlar)
{
    m.altlar = std::move(altlar);
    return m;
}

// A small main menu: a student menu with a report submenu, a hidden menu, a
// menu never on the bar, a menu with reports in its caption and the help menu.
QList<MenuDugumu> anaMenu()
{
    // Among the items that yield no button, Gizli1 is invisible, N1 has "-" for its caption and
    // Cikis1 has the tag -1. The tags 2 and 65 differ so that a test can tell which menu a button
    // took its tag from.
    return {
        menu(oge("Kayt1", "Kayıt", 2),
             {oge("YeniOgrenci", "Yeni Öğrenci"), oge("Gizli1", "Gizli", 0, false), oge("N1", "-"),
              oge("Cikis1", "Oturumu Kapat", -1),
              menu(oge("KayitRaporlari1", "Raporlar", 65),
                   {oge("KursiyerListesi1", "Kursiyer Listesi", 0, true, "Liste"),
                    oge("Adreslistesi2", "Adres Listesi"), oge("SnavBaarListesi1", "Sınav", 0, false)})}),
        menu(oge("Sabitler1", "Sabitler", 2, false), {oge("Gruplar1", "Gruplar")}),
        menu(oge("Gizlenen1", "Hiç", -1), {oge("Bir1", "Bir")}),
        menu(oge("Rapor1", "Genel Raporlar", 2), {oge("Iki1", "İki")}),
        menu(oge("Yardm1", "&Yardım", 2),
             {oge("Yardim1", "Dado Yardım"), oge("rtibat1", "İrtibat"), oge("Hakkinda1", "&Hakkında"),
              oge("WebSitesi1", "Web Sitesi"), oge("Kapat1", "Kapat")}),
    };
}

// Keeps the order of the list, so comparing two results checks the sequence on the bar as well as
// which buttons are there.
QStringList adlar(const QList<const HizliDugme*>& dugmeler)
{
    QStringList s;
    for (const HizliDugme* d : dugmeler)
        s << d->ad;
    return s;
}

TEST(HizliCubukModeli, SectionsAndButtonsComeFromTheVisibleMenu)
{
    HizliCubukModeli m;
    m.menudenKur(anaMenu());
    // Five top-level menus leave two sections: Sabitler1 is invisible, Gizlenen1 has the tag -1
    // and Rapor1 has "Raporlar" in its caption. The size is asserted because the next lines index
    // the list.
    ASSERT_EQ(m.bolumler().size(), 2);
    EXPECT_EQ(m.bolumler()[0].baslik, U("Kayıt"));
    EXPECT_EQ(m.bolumler()[1].baslik, U("Yardım"));
    // The submenu makes no section of its own: its items join the buttons of "Kayıt" and carry the
    // submenu's tag, 65. YeniOgrenci, directly under a menu with tag 2, still has 0.
    const struct {
        const char* ad;
        const char* menuOgesi;
        const char* baslik;
        const char* ipucu;
        int tag;
    } beklenen[] = {
        {"YeniOgrenci_SP", "YeniOgrenci", "Yeni Öğrenci", "Yeni Öğrenci", 0},
        // A report button takes its hint for a caption, its caption without a hint.
        {"KursiyerListesi1_SP", "KursiyerListesi1", "Liste", "Kursiyer Listesi", 65},
        {"Adreslistesi2_SP", "Adreslistesi2", "Adres Listesi", "Adres Listesi", 65},
    };
    const QList<HizliDugme>& kayit = m.bolumler()[0].dugmeler;
    // A mismatch has to stop the test here, since the loop uses one index for both lists.
    ASSERT_EQ(kayit.size(), std::size(beklenen));
    for (qsizetype i = 0; i < kayit.size(); ++i) {
        SCOPED_TRACE(beklenen[i].ad);
        EXPECT_EQ(kayit[i].ad, QString::fromLatin1(beklenen[i].ad));
        EXPECT_EQ(kayit[i].menuOgesi, QString::fromLatin1(beklenen[i].menuOgesi));
        EXPECT_EQ(kayit[i].baslik, U(beklenen[i].baslik));
        EXPECT_EQ(kayit[i].ipucu, U(beklenen[i].ipucu));
        EXPECT_EQ(kayit[i].tag, beklenen[i].tag);
    }
    // The item's caption is "&Hakkında"; the mnemonic mark does not reach the button.
    EXPECT_EQ(m.dugme(QStringLiteral("Hakkinda1_SP"))->baslik, U("Hakkında"));
    // Nothing is on the bar before a layout.
    EXPECT_TRUE(m.cubuktakiler().isEmpty());
}

TEST(HizliCubukModeli, TheDefaultLayoutIsTheHelpButtonsOnTheRight)
{
    HizliCubukModeli m;
    m.menudenKur(anaMenu());
    // The left side and an extra button are set first so that the default layout has something to
    // undo: neither may survive it.
    m.hizala(CubukHizasi::Sol);
    m.goster(QStringLiteral("YeniOgrenci_SP"), true);
    m.varsayilanDuzen();
    EXPECT_EQ(m.hiza(), CubukHizasi::Sag);
    const QList<const HizliDugme*> cubuk = m.cubuktakiler();
    EXPECT_EQ(adlar(cubuk), (QStringList{"Yardim1_SP", "Hakkinda1_SP", "WebSitesi1_SP", "Kapat1_SP"}));
    // The places start at 4 and step by 65: 4, 69, 134, 199. On a vertical bar only ust grows,
    // while sol stays 2.
    const int ustler[] = {4, 69, 134, 199};
    for (int i = 0; i < cubuk.size(); ++i) {
        EXPECT_EQ(cubuk[i]->sol, 2);
        EXPECT_EQ(cubuk[i]->ust, ustler[i]);
    }
}

TEST(HizliCubukModeli, ButtonsGoAfterTheLastAndFollowTheBarsDirection)
{
    HizliCubukModeli m;
    m.menudenKur(anaMenu());
    m.varsayilanDuzen();
    EXPECT_TRUE(m.goster(QStringLiteral("Hakkinda1_SP"), false));
    EXPECT_TRUE(m.goster(QStringLiteral("YeniOgrenci_SP"), true));
    EXPECT_FALSE(m.goster(QStringLiteral("Yok1_SP"), true));
    EXPECT_EQ(adlar(m.cubuktakiler()), (QStringList{"Yardim1_SP", "WebSitesi1_SP", "Kapat1_SP", "YeniOgrenci_SP"}));
    // Taking Hakkinda1_SP off leaves its place at 69 empty; the new button goes one step after the
    // last one, 199 + 65 = 264.
    EXPECT_EQ(m.dugme(QStringLiteral("YeniOgrenci_SP"))->ust, 264);

    // Flat on top: the same order from left to right.
    m.hizala(CubukHizasi::Ust);
    EXPECT_EQ(adlar(m.cubuktakiler()), (QStringList{"Yardim1_SP", "WebSitesi1_SP", "Kapat1_SP", "YeniOgrenci_SP"}));
    // Going flat swaps the axes and closes the gap: the button that stood at the fifth place, 264,
    // is now the fourth, three steps after 4.
    EXPECT_EQ(m.dugme(QStringLiteral("YeniOgrenci_SP"))->ust, 2);
    EXPECT_EQ(m.dugme(QStringLiteral("YeniOgrenci_SP"))->sol, 4 + 3 * kurs::mainform::kHizliYatayAdim);
    EXPECT_EQ(m.dugme(QStringLiteral("Yardim1_SP"))->sol, 4);
    // From the top to the bottom the places stay.
    m.hizala(CubukHizasi::Alt);
    EXPECT_EQ(m.dugme(QStringLiteral("YeniOgrenci_SP"))->sol, 4 + 3 * kurs::mainform::kHizliYatayAdim);
}

TEST(HizliCubukModeli, TheLayoutFileKeepsTheSideAndThePlaces)
{
    QTemporaryDir dir;
    const QString dosya = dir.filePath(QStringLiteral("Speed_AHMET.Ini"));
    HizliCubukModeli m;
    m.menudenKur(anaMenu());
    m.varsayilanDuzen();
    m.goster(QStringLiteral("Adreslistesi2_SP"), true);
    // The side is set after varsayilanDuzen, which would put it back to the right.
    m.hizala(CubukHizasi::Sol);
    ASSERT_TRUE(m.kaydet(dosya));

    HizliCubukModeli okunan;
    okunan.menudenKur(anaMenu());
    okunan.goster(QStringLiteral("YeniOgrenci_SP"), true); // not in the file: off the bar after it
    ASSERT_TRUE(okunan.yukle(dosya));
    EXPECT_EQ(okunan.hiza(), CubukHizasi::Sol);
    const QList<const HizliDugme*> a = m.cubuktakiler();
    const QList<const HizliDugme*> b = okunan.cubuktakiler();
    // Equal name lists also mean equal lengths, so b[i] is valid in the loop below.
    ASSERT_EQ(adlar(b), adlar(a));
    for (int i = 0; i < a.size(); ++i)
        EXPECT_EQ(std::pair(b[i]->sol, b[i]->ust), std::pair(a[i]->sol, a[i]->ust)) << i;

    // A menu without a button the file names: the others still come back.
    QList<MenuDugumu> kisa = anaMenu();
    // Drops the report submenu, and with it Adreslistesi2, which the file still names.
    kisa[0].altlar.removeLast();
    HizliCubukModeli dar;
    dar.menudenKur(kisa);
    ASSERT_TRUE(dar.yukle(dosya));
    EXPECT_EQ(adlar(dar.cubuktakiler()), (QStringList{"Yardim1_SP", "Hakkinda1_SP", "WebSitesi1_SP", "Kapat1_SP"}));

    // No file, or a file that is not a layout: nothing read.
    EXPECT_FALSE(dar.yukle(dir.filePath(QStringLiteral("yok.Ini"))));
    QFile bos(dir.filePath(QStringLiteral("bos.Ini")));
    ASSERT_TRUE(bos.open(QIODevice::WriteOnly));
    bos.write("[Baska]\nA=1\n");
    // Closing flushes the buffered bytes, so yukle meets a file with a foreign section and not an
    // empty one.
    bos.close();
    EXPECT_FALSE(dar.yukle(bos.fileName()));
}

TEST(HizliCubukModeli, TheFileNameHoldsTheUserNameInCapitalsAndNothingElse)
{
    // Digits and the underscore stay, while dots, slashes, spaces, quotes and backslashes are
    // dropped, so "../../etc/x y" gives ETCXY with no path step left. "ali" must give a plain I,
    // not the dotted Turkish capital.
    const struct {
        const char* kullanici;
        const char* dosya;
    } durumlar[] = {
        {"SYSDBA", "Speed_SYSDBA.Ini"},
        {"sysdba", "Speed_SYSDBA.Ini"},
        {"ayse_2", "Speed_AYSE_2.Ini"},
        {"ali", "Speed_ALI.Ini"},
        {"../../etc/x y", "Speed_ETCXY.Ini"},
        {"O'Neil\\\"", "Speed_ONEIL.Ini"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(hizliCubukDosyaAdi(U(d.kullanici)), QString::fromLatin1(d.dosya)) << d.kullanici;
}

} // namespace
