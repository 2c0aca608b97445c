/*
 * Checks the main form's menu by logging users in, reading which items show, and triggering items
 * by their object names. A login is written straight into the shared application context, after
 * which MenuDurumAyarla sets the visibility. The first fixture has a form over an empty
 * installation; the second one adds a scratch database with three students and a presenter that
 * answers dialogs. Openers pass values to their forms through globals and clear many of them
 * afterwards, so a test queues an answer before the trigger and reads those globals inside it.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include <QTest>

#include <QClipboard>

#include <memory>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QDeadlineTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>

#include "kurs/attendance/TK_DevamsizlikF.h"
#include "kurs/components/services/UrlOpener.h"
#include "kurs/data/rules/WebKurallari.h"
#include "kurs/statistics/TF_IstatistikF.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/panels/VNOzelMenu.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/schema/MainDatabase.h"
#include "kurs/data/testing/TestMainDatabase.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/lists/ListeHizmetleri.h"
#include "kurs/messaging/sms/SmsGonderici.h"
#include "kurs/reports/custom/FormOrtak.h"
#include "kurs/reports/custom/OzelRaporF.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/menu/AnaMenu.h"
#include "kurs/online/HaberAyarlari.h"
#include "kurs/online/ui/VnHaber.h"
#include "kurs/mainform/program/Version.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/help/AboutF.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/weblinks/K_WebYonetF.h"
#include "platform/db/SilentAbort.h"
#include "platform/files/IniFile.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/FileOpener.h"
#include "kurs/students/K_GenelF.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/db/Transaction.h"
#include "platform/text/testing/QtPrinters.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "platform/uicore/ScriptedDialogPresenter.h"
#include "QtTestEnvironment.h"

using kurs::mainform::TAnaF;
using kurs::mainform::anaMenuOgesi;
using kurs::students::TK_OgrenciF;
using platform::files::InstallRoot;
using platform::ui::ScriptedDialogPresenter;

namespace {

using platform::text::U;

// Takes out every ampersand, so captions can be compared without their shortcut marks.
QString KisayolIsaretiSilinmis(QString s)
{
    return s.remove(QLatin1Char('&'));
}

// The main form of a fresh installation, before any login.
class AnaMenu : public ::testing::Test {
  protected:
    // The context is reset before the form is built, so a user or rights left by an earlier test
    // do not reach the new form.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        root = std::make_unique<InstallRoot>(dir.path());
        ASSERT_TRUE(root->ensureFolders());
        kurs::data::resetAppContext();
        ana = std::make_unique<TAnaF>(*root, QStringList());
    }
    void TearDown() override
    {
        // The form is destroyed first, so that its end still runs with the context it worked with.
        ana.reset();
        kurs::data::resetAppContext();
    }

    // Stands in for a login without asking for a password. The rights replace the earlier ones, so
    // a second call with fewer rights must hide items again. Tests that look at the tree call
    // MenuAgaciDoldur after it.
    void girisYap(const QString& kullanici, const QStringList& yetkiler)
    {
        kurs::data::appContext().GirisKullaniciAdi = kullanici;
        kurs::data::appContext().KullaniciYetkileri = yetkiler;
        ana->MenuDurumAyarla();
    }
    // A missing item is recorded as a failure and also gives false. Without that record, a
    // misspelt name would pass wherever an item is expected to be hidden.
    bool gorunur(const QString& ad) const
    {
        QAction* oge = anaMenuOgesi(ana->MainMenu1, ad);
        EXPECT_NE(oge, nullptr) << ad.toStdString();
        return oge && oge->isVisible();
    }
    // Reads the captions of the top-level nodes in their order; nodes below them are not looked
    // at.
    QStringList agac() const
    {
        QStringList dugumler;
        for (int i = 0; i < ana->TreeView1->topLevelItemCount(); ++i)
            dugumler << ana->TreeView1->topLevelItem(i)->text(0);
        return dugumler;
    }
    // Reads the captions in the panel's own order, with commands and reports in one list.
    QStringList panel() const
    {
        QStringList girdiler;
        for (const kurs::components::TVNOzelLabel* girdi : ana->VNOzelMenu1->entries())
            girdiler << girdi->Caption();
        return girdiler;
    }

    // Declared before the root and the form, so the folder is removed after both are gone.
    QTemporaryDir dir;
    std::unique_ptr<InstallRoot> root;
    std::unique_ptr<TAnaF> ana;
};

// Goes through logins one after another on the same form. Each row names items that must show and
// items that must not, so a row also proves that what an earlier row showed is hidden again.
TEST_F(AnaMenu, RightsShowAndHideTheItems)
{
    struct Durum {
        const char* kullanici;
        QStringList yetkiler;
        QStringList gorunen;
        QStringList gizli;
    };
    // A menu's right does not bring the items below it: with OGR_KAYIT alone "Kayt1" shows and
    // "YeniOgrenci" does not. The lower-case "ogr_kayit" in the third row shows that rights are
    // compared without regard to case.
    const Durum durumlar[] = {
        {"AHMET",
         {},
         {"TaksitGirii1", "OturumuKapat", "Kapat1", "Gruplar1"},
         {"Kayt1", "YeniOgrenci", "Sabitler1", "SnfKaytlar1", "GenelAyarlar1"}},
        {"AHMET", {"OGR_KAYIT"}, {"Kayt1"}, {"YeniOgrenci"}},
        {"AHMET", {"ogr_kayit", "OGR_KAYITGORME"}, {"Kayt1", "YeniOgrenci"}, {}},
        {"AHMET",
         {"SABITLER_GORME", "SABITLER_SINIF_GORME", "SABITLER_DONEM_GORME"},
         {"Sabitler1", "SnfKaytlar1", "DonemKayit1"},
         {"BlmKaytlar1", "KursTrKaytlar1", "DersAdlar1", "Kayt1"}},
        {"AHMET", {"GENEL_AYARLAR"}, {"GenelAyarlar1"}, {}},
        // The administrator's name shows the settings without the right; the
        // name is compared exactly.
        {"SYSDBA", {}, {"GenelAyarlar1"}, {"Kayt1"}},
        {"sysdba", {}, {}, {"GenelAyarlar1"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.kullanici) + " " + d.yetkiler.join(QLatin1Char(',')).toStdString());
        girisYap(QString::fromLatin1(d.kullanici), d.yetkiler);
        for (const QString& ad : d.gorunen)
            EXPECT_TRUE(gorunur(ad)) << ad.toStdString();
        for (const QString& ad : d.gizli)
            EXPECT_FALSE(gorunur(ad)) << ad.toStdString();
    }
}

// The rights table in its order: each key shows its items, and only its key.
TEST_F(AnaMenu, EveryRowOfTheRightsTableShowsItsItemsByItsKey)
{
    // The captions run parallel to the item names: basliklar[i] belongs to ogeler[i]. "Yedek2"
    // stands in two rows, since either backup right is enough to show that menu.
    const struct {
        const char* yetki;
        QStringList ogeler;
        QStringList basliklar;
    } satirlar[] = {
        {"GENEL_AYARLAR", {"GenelAyarlar1"}, {"Genel Ayarlar"}},
        {"YEDEKLEME", {"Yedek2", "Yedekleme1"}, {"Yedekleme", "Yedekleme"}},
        {"YEDEKTEN_GERI", {"Yedek2", "GeriYukle"}, {"Yedekleme", "Geri Yükleme"}},
        {"OGR_KAYIT", {"Kayt1"}, {"Kayıt"}},
        {"OGR_KAYITGORME", {"YeniOgrenci"}, {"Yeni Öğrenci"}},
        {"GRUP_KONTENJANGORME", {"GrupKontenjanDurumlari"}, {"Grup Kontenjan Durumları"}},
        {"OGRT_KAYIT_GORME", {"retmenKayt1"}, {"Öğretmen Kayıt"}},
        {"OGR_ARAMA_GORME", {"OgrenciArama"}, {"Öğrenci Arama"}},
        {"YOKLAMA_LISTE_GORME", {"YoklamaListesi"}, {"Yoklama Listesi"}},
        {"KUTUK_DEFTERI_GORME", {"KursiyerKtkDefteri1"}, {"Kursiyer Kütük Defteri"}},
        {"KURSIYER_LISTE_GORME", {"KursiyerListesi1"}, {"Kursiyer Listesi"}},
        {"TELEFON_LISTE_GORME", {"elefonListesi2"}, {"Telefon Listesi"}},
        {"ADRES_LISTE_GORME", {"Adreslistesi2"}, {"Adres Listesi"}},
        {"DOGUM_LISTE_GORME", {"DoumTarihYerListesi1"}, {"Doğum Tarih / Yer Listesi"}},
        {"REFERANS_LISTE_GORME", {"ReferansListesi1"}, {"Referans Listesi"}},
        {"OGR_DERS_GORME", {"renciDersArama1"}, {"Öğrenci-Ders Arama"}},
        {"OGRT_CIZELGE_GORME", {"retmenDersizelgesi1"}, {"Öğretmen Ders Çizelgesi"}},
        {"OLCME_GORME", {"lmeDeerlendirme1"}, {"Ölçme Değerlendirme"}},
        {"OLCME_SER_HAKEDEN_GORME", {"BaarlOlanKursiyerler1"}, {"Sertifika Hakedenler"}},
        {"OLCME_SER_ALAN_GORME", {"SertifikaAlanlar1"}, {"Sertifika Alanlar"}},
        {"OLCME_KAYDI_SILINEN_GORME", {"KaydSilinenler1"}, {"Kaydı Silinenler"}},
        {"OLCME_ISLEM_BITEN_GORME", {"lemleriBitenler1"}, {"İşlemleri Bitenler"}},
        {"OLCME_BASARILI_GORME", {"BaarlrenciveDersListesi1"}, {"Başarılı Öğrenci ve Ders Listesi"}},
        {"OLCME_BASARISIZ_GORME", {"BaarszrenciveDersListesi1"}, {"Başarısız Öğrenci ve Ders Listesi"}},
        {"OLCME_BUTUNLEME_GORME", {"BtnlemedeOlanrenciveDersListesi1"}, {"Bütünlemede Olan Öğrenci ve Ders Listesi"}},
        {"SABITLER_GORME", {"Sabitler1"}, {"Sabitler"}},
        {"SABITLER_SINIF_GORME", {"SnfKaytlar1"}, {"Sınıf Kayıtları"}},
        {"SABITLER_BOLUM_GORME", {"BlmKaytlar1"}, {"Bölüm Kayıtları"}},
        {"SABITLER_KURSTURU_GORME", {"KursTrKaytlar1"}, {"Dado Türü Kayıtları"}},
        {"SABITLER_DERSADLARI_GORME", {"DersAdlar1"}, {"Ders Adları"}},
        {"SINIF_DERS_GRUP_GORME", {"SnfKoduKaytlar1"}, {"Sınıf Kodu - Ders ve Grup Kayıtları"}},
        {"SABITLER_DONEM_GORME", {"DonemKayit1"}, {"Dönem Kayıtları"}},
        {"MUHASEBE_GORME", {"Musasebe1"}, {"Muhasebe"}},
        {"OGR_KAYIT_FATURAGORME", {"renciFaturaHareketleri1"}, {"Öğrenci Fatura Hareketleri"}},
        {"OGR_KAYIT_ODEMEGORME", {"renciCariHAreketler1"}, {"Öğrenci Cari Hareketleri"}},
        {"MUHASEBE_CARIKARTLAR_GORME", {"CariKartlar2"}, {"Cari Kartlar"}},
        {"MUHASEBE_CARIKART_ARAMA_GORME", {"CariKartArama1"}, {"Cari Kart Arama"}},
        {"MUHASEBE_OGR_BAKIYE_GORME", {"renciBakiyeListes1"}, {"Öğrenci Bakiye Listesi"}},
        {"MUHASEBE_GENELBAKIYE_GORME", {"renciGenelBakiyeListesi1"}, {"Öğrenci Genel Bakiye Listesi"}},
        {"MUHASEBE_TAKSITTAKIP_GORME", {"renciTaksitTakip1"}, {"Öğrenci Taksit Takip"}},
        {"MUHASEBE_ODENMEYEN_TAKSIT_GORME", {"denmeyenTaksitler1"}, {"Ödenmeyen Borçlar"}},
        {"MUHASEBE_FATURA_TAKIP_GORME", {"KursiyerFaturaTakip1"}, {"Kursiyer Fatura Takip"}},
        {"MUHASEBE_CARIOGR_HAREKET_GORME", {"CarirenciHareketRaporu1"}, {"Cari/Öğrenci Hareket Raporu"}},
        {"MUHASEBE_CARI_BAKIYE_GORME", {"CariBakiyeListesi1"}, {"Cari Bakiye Listesi"}},
        {"MUHASEBE_CARIOGRENCI_BAKIYE_GORME", {"CariOgrenciBakiyeRaporu1"}, {"Cari/Öğrenci Bakiye Raporu"}},
        {"KASA", {"Kasa1"}, {"Kasa"}},
        {"KASAKAYITGORME", {"GelirGirii1", "GiderGirii1", "KasaTanm1"}, {"Gelir Girişi", "Gider Girişi", "Kasa Tanımı"}},
        {"KASARAP_GUNLUK_GORME", {"GnlkKasaRaporu1"}, {"Günlük Kasa Raporu"}},
        {"KASARAP_GENEL_GORME", {"GenelKasaRaporu1"}, {"Genel Kasa Raporu"}},
        {"OGR_KAYIT_DEVAMSIZLIKGORME", {"DevamsizlikTakibi"}, {"Devamsızlık Takibi"}},
        {"OGR_KAYIT_DERSDEVAM", {"DersBazndaDevamszlkRaporu1"}, {"Ders Bazında Devamsızlık Raporu"}},
        {"OGR_KAYIT_OGRDEVAM", {"renciBazndaDevamszlkRaporu1"}, {"Öğrenci Bazında Devamsızlık Raporu"}},
        {"SMS", {"SMS1"}, {"SMS"}},
        {"SMSTEK", {"ekSMSGonder1"}, {"Tek SMS Gönder"}},
        {"SMSTOPLU", {"KursiyerlereGenel1"}, {"Toplu SMS Gönder"}},
        {"OGRT_KAYIT_DERS_PRG", {"OretmenDersDurumu1"}, {"Öğretmen Ders Durumu"}},
    };
    // Their forms come with the teacher and attendance lists: their rows too.
    const QStringList formlariyleGelenler{"retmenKayt1", "retmenDersizelgesi1", "DersBazndaDevamszlkRaporu1",
                                          "renciBazndaDevamszlkRaporu1", "OretmenDersDurumu1"};
    for (const auto& satir : satirlar) {
        SCOPED_TRACE(satir.yetki);
        const QString yetki = QString::fromLatin1(satir.yetki);
        for (int i = 0; i < satir.ogeler.size(); ++i) {
            const QString ad = satir.ogeler[i];
            QAction* oge = anaMenuOgesi(ana->MainMenu1, ad);
            // Just the five names listed above may be absent from the menu; any other missing item
            // stops the test at the assertion below.
            if (!oge && formlariyleGelenler.contains(ad))
                continue;
            ASSERT_NE(oge, nullptr) << ad.toStdString();
            EXPECT_EQ(KisayolIsaretiSilinmis(oge->text()), satir.basliklar[i]);
            // The item is tried with its key alone and then with a key that belongs to no row. The
            // user name stays the same, so the key is the one thing that can have changed the
            // visibility.
            girisYap(QStringLiteral("AHMET"), {yetki});
            EXPECT_TRUE(oge->isVisible()) << ad.toStdString();
            girisYap(QStringLiteral("AHMET"), {QStringLiteral("BASKA")});
            EXPECT_FALSE(oge->isVisible()) << ad.toStdString();
        }
    }
}

// After the rights the login's name decides the staff items: the
// administrator's name shows them, and every other user loses them, whatever
// his rights.
TEST_F(AnaMenu, TheAdministratorsNameShowsItsItemsAndOthersNeverSeeTheStaffItems)
{
    // Collects the rights of every entry in the menu's own table, so a right added there later is
    // given to the ordinary users below without a change here.
    QStringList hepsi;
    for (const kurs::mainform::AnaMenuOgesi& oge : kurs::mainform::anaMenuOgeleri())
        hepsi << oge.yetkiler;
    // The rights are empty, so whatever shows here and needs a right is shown by the name alone.
    girisYap(QStringLiteral("SYSDBA"), {});
    for (const char* ad : {"GenelAyarlar1", "Yedek2", "LYTLevrimi1"})
        EXPECT_TRUE(gorunur(QString::fromLatin1(ad))) << ad;
    // Staff items whose forms are not in this program yet are checked once they are.
    const QStringList personel{"PersonelKayt1", "PersonelYetkileri1", "ifreAyarlar2", "LYTLevrimi1"};
    for (const QString& ad : personel) {
        if (QAction* oge = anaMenuOgesi(ana->MainMenu1, ad)) {
            EXPECT_TRUE(oge->isVisible()) << ad.toStdString();
        }
    }
    // The last two names are near misses, one in lower case and one with a blank at the end. Both
    // count as ordinary users, so the name is neither folded nor trimmed before it is compared.
    for (const char* kullanici : {"AHMET", "sysdba", "SYSDBA "}) {
        girisYap(QString::fromLatin1(kullanici), hepsi);
        for (const QString& ad : personel) {
            if (QAction* oge = anaMenuOgesi(ana->MainMenu1, ad)) {
                EXPECT_FALSE(oge->isVisible()) << kullanici << " " << ad.toStdString();
            }
        }
        // Rights alone show the settings and the backups.
        EXPECT_TRUE(gorunur(QStringLiteral("GenelAyarlar1"))) << kullanici;
        EXPECT_TRUE(gorunur(QStringLiteral("Yedek2"))) << kullanici;
    }
    // The loops above skip an item that is not found; without this line they could pass with none
    // of the four staff items present.
    ASSERT_NE(anaMenuOgesi(ana->MainMenu1, QStringLiteral("LYTLevrimi1")), nullptr);
}

TEST_F(AnaMenu, TheTreeHasANodePerVisibleTopLevelMenuAndANodeFillsThePanel)
{
    girisYap(QStringLiteral("AHMET"),
             {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGR_KAYITGORME"), QStringLiteral("SMS")});
    // The tree is built from the menus visible at this moment, so the rights have to be set first.
    kurs::ui::MenuAgaciDoldur(ana->MainMenu1, ana->TreeView1);
    // "İstatistikler", "Ders Programı" and the web links have no right of their own.
    EXPECT_EQ(agac(), (QStringList{U("Kayıt"), U("İstatistikler"), U("Ders Programı"),
                                   U("Önemli WEB Sayfaları"), U("SMS"), U("Yetkili Kişi"), U("Notlar"),
                                   U("Yardım")}));
    // The first node is chosen: its commands are on the panel ("Ders-Öğrenci
    // Sayısı" has no right of its own).
    EXPECT_EQ(panel(), (QStringList{U("Yeni Öğrenci"), U("Öğrenci Kayıtları"), U("Ders-Öğrenci Sayısı")}));
    // The heading is the chosen node's caption with five blanks before it.
    EXPECT_EQ(ana->RxLabelBaslik->text(), U("     Kayıt"));

    // No WEB row yet: only the links' editor on the panel.
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(3));
    // Nodes are counted from zero in the order checked above, so 3 is the web pages' menu, 4 is
    // SMS, 5 the authorised person's menu, 6 the notes and 7 the help.
    EXPECT_EQ(panel(), (QStringList{U("WEB Sayfa Yönetimi")}));
    // Without SMSTOPLU and SMSTEK only the sender's own items are there.
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(4));
    EXPECT_EQ(panel(),
              (QStringList{U("Toplu SMS İletim Raporu Al"), U("Kalan Kontör Bilgisini Al"), U("SMS Hesabı")}));
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(5));
    // "Oturumu Kapat" is never a panel entry.
    EXPECT_EQ(panel(), (QStringList{U("Araç Çubuğunu Düzenle"), U("Araç Çubuğunu Sıfırla")}));
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(6));
    EXPECT_EQ(panel(), (QStringList{U("Yeni Not Ekle"), U("Notları Göster"), U("Notları Gizle")}));
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(7));
    // The web site's item waits for its address.
    EXPECT_EQ(panel(), (QStringList{U("Zefturan Yardım"), U("İrtibat"), U("Hakkında"), U("Kapat")}));

    girisYap(QStringLiteral("AHMET"), {QStringLiteral("SABITLER_GORME")});
    kurs::ui::MenuAgaciDoldur(ana->MainMenu1, ana->TreeView1);
    // With this login "Kayıt" and "SMS" have gone and "Sabitler" has come in before the web pages,
    // so the same index now stands for another menu and node 2 is "Sabitler".
    EXPECT_EQ(agac(), (QStringList{U("İstatistikler"), U("Ders Programı"), U("Sabitler"), U("Önemli WEB Sayfaları"),
                                   U("Yetkili Kişi"), U("Notlar"), U("Yardım")}));
    ana->TreeView1->setCurrentItem(ana->TreeView1->topLevelItem(2));
    // The right opens the menu and not the lists below it, which have rights of their own;
    // "Gruplar" needs none.
    EXPECT_EQ(panel(), (QStringList{U("Gruplar")}));
}

TEST_F(AnaMenu, EachListAndGroupItemIsShownByItsOwnRight)
{
    // Pairs of an item and the single right that shows it. Each pair is tried on its own, so two
    // items sharing a wrong key would be noticed.
    const struct {
        const char* oge;
        const char* yetki;
    } durumlar[] = {
        {"OgrenciArama", "OGR_ARAMA_GORME"},
        {"renciDersArama1", "OGR_DERS_GORME"},
        {"GrupKontenjanDurumlari", "GRUP_KONTENJANGORME"},
        {"DevamsizlikTakibi", "OGR_KAYIT_DEVAMSIZLIKGORME"},
        {"YoklamaListesi", "YOKLAMA_LISTE_GORME"},
        {"KursiyerKtkDefteri1", "KUTUK_DEFTERI_GORME"},
        {"KursiyerListesi1", "KURSIYER_LISTE_GORME"},
        {"elefonListesi2", "TELEFON_LISTE_GORME"},
        {"Adreslistesi2", "ADRES_LISTE_GORME"},
        {"DoumTarihYerListesi1", "DOGUM_LISTE_GORME"},
        {"ReferansListesi1", "REFERANS_LISTE_GORME"},
        {"CinsiyetListesi1", "KURSIYER_LISTELERIGORME"},
        {"DersBazndaDevamszlkRaporu1", "OGR_KAYIT_DERSDEVAM"},
        {"renciBazndaDevamszlkRaporu1", "OGR_KAYIT_OGRDEVAM"},
        {"lmeDeerlendirme1", "OLCME_GORME"},
        {"BaarlOlanKursiyerler1", "OLCME_SER_HAKEDEN_GORME"},
        {"SertifikaAlanlar1", "OLCME_SER_ALAN_GORME"},
        {"KaydSilinenler1", "OLCME_KAYDI_SILINEN_GORME"},
        {"lemleriBitenler1", "OLCME_ISLEM_BITEN_GORME"},
        {"BaarlrenciveDersListesi1", "OLCME_BASARILI_GORME"},
        {"BaarszrenciveDersListesi1", "OLCME_BASARISIZ_GORME"},
        {"BtnlemedeOlanrenciveDersListesi1", "OLCME_BUTUNLEME_GORME"},
        {"SnfKoduKaytlar1", "SINIF_DERS_GRUP_GORME"},
    };
    for (const auto& d : durumlar) {
        const QString oge = QString::fromLatin1(d.oge);
        girisYap(QStringLiteral("AHMET"), {QString::fromLatin1(d.yetki)});
        EXPECT_TRUE(gorunur(oge)) << d.oge;
        // This login holds two rights that open whole menus. Of the items in the table just
        // "lmeDeerlendirme1" has one of them, OLCME_GORME, as its own right, so it alone is
        // expected to stay visible.
        girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("OLCME_GORME")});
        EXPECT_EQ(gorunur(oge), oge == QLatin1String("lmeDeerlendirme1")) << d.oge;
    }
    // Items no right names keep their own visibility, whoever logs in.
    for (const char* kullanici : {"AHMET", "SYSDBA"}) {
        // No rights are given, and the result is the same for the ordinary user and the
        // administrator. The third item is hidden for both.
        girisYap(QString::fromLatin1(kullanici), {});
        EXPECT_TRUE(gorunur(QStringLiteral("GrubaGoreHaftalikDersProgrami"))) << kullanici;
        EXPECT_TRUE(gorunur(QStringLiteral("SnavSonuListesi1"))) << kullanici;
        EXPECT_FALSE(gorunur(QStringLiteral("SnavBaarListesi1"))) << kullanici;
    }
}

// "Kasa" comes after "Sabitler" and "Muhasebe" among the top-level menus; its
// three items go together with the cash-entry right.
TEST_F(AnaMenu, CashMenuTakesItsPlaceAndItsItemsGoWithTheCashEntryRight)
{
    // The full order the top-level menus should have. It is used as a yardstick and not as a list
    // of what must exist, since a menu that is absent is left out of the comparison below.
    const QStringList sira{"Kayt1",     "lmeDeerlendirme1", "statitikler1", "DersProgrami1",
                           "Sabitler1", "Musasebe1",        "Kasa1",        "WEBSayfalari1",
                           "SMS1",      "ifreAyarlar1",     "MenuAraclar",  "Notlar1",
                           "Yardm1"};
    // Collects the known menus in the order they really stand on the bar; top-level actions with
    // other names are passed over.
    QStringList ustler;
    for (QAction* a : ana->MainMenu1->actions())
        if (sira.contains(a->objectName()))
            ustler << a->objectName();
    // Takes the same menus in the order of the yardstick. If "Kasa1" stood before "Sabitler1" on
    // the bar, both lists would hold the same names in a different order and the comparison would
    // fail.
    QStringList beklenen;
    for (const QString& ad : sira)
        if (ustler.contains(ad))
            beklenen << ad;
    // Needed because the comparison alone would also pass if the cash menu were missing from both
    // lists.
    EXPECT_TRUE(ustler.contains(QStringLiteral("Kasa1")));
    EXPECT_EQ(ustler, beklenen);
    QAction* kasa = anaMenuOgesi(ana->MainMenu1, QStringLiteral("Kasa1"));
    ASSERT_NE(kasa, nullptr);
    EXPECT_EQ(kasa->text(), QStringLiteral("Kasa"));
    EXPECT_EQ(kasa->property("Tag").toInt(), kurs::mainform::kAgacMenusuTag);

    const QStringList ogeler{"GelirGirii1", "GiderGirii1", "KasaTanm1"};
    const QStringList basliklar{U("Gelir Girişi"), U("Gider Girişi"), U("Kasa Tanımı")};
    for (int i = 0; i < ogeler.size(); ++i)
        EXPECT_EQ(anaMenuOgesi(ana->MainMenu1, ogeler[i])->text(), basliklar[i]);
    // The menu and its items are decided apart from each other. KASAKAYITGORME alone marks the
    // three items visible although their menu is hidden, and KASA alone shows the menu without
    // them. The last row repeats the entry right in lower case.
    const struct {
        QStringList yetkiler;
        bool menu, ogeler;
    } durumlar[] = {
        {{}, false, false},
        {{"KASA"}, true, false},
        {{"KASAKAYITGORME"}, false, true},
        {{"KASA", "kasakayitgorme"}, true, true},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.yetkiler.join(QLatin1Char(',')).toStdString());
        girisYap(QStringLiteral("AHMET"), d.yetkiler);
        EXPECT_EQ(gorunur(QStringLiteral("Kasa1")), d.menu);
        // All three items are expected to agree, since one right covers them together.
        for (const QString& oge : ogeler)
            EXPECT_EQ(gorunur(oge), d.ogeler) << oge.toStdString();
    }
}

// The "SMS" menu: the bulk form and the single message by right, and every
// item but the bulk form starts the configured sender with its one argument.
TEST_F(AnaMenu, SmsItemsGoWithTheirRightsAndStartTheSenderWithTheirArgument)
{
    // The two rights are tried one at a time; each must show its own item and hide the other.
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("SMSTEK")});
    EXPECT_FALSE(gorunur(QStringLiteral("KursiyerlereGenel1")));
    EXPECT_TRUE(gorunur(QStringLiteral("ekSMSGonder1")));
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("SMSTOPLU")});
    EXPECT_TRUE(gorunur(QStringLiteral("KursiyerlereGenel1")));
    EXPECT_FALSE(gorunur(QStringLiteral("ekSMSGonder1")));
    EXPECT_EQ(anaMenuOgesi(ana->MainMenu1, QStringLiteral("KursiyerlereGenel1"))->text(), U("Toplu SMS Gönder"));

    const QString kayit = dir.filePath(QStringLiteral("argumanlar.txt"));
    const QString betik = dir.filePath(QStringLiteral("gonderici.sh"));
    QFile f(betik);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The script adds one line per start, made of the number of arguments, a colon and the first
    // argument. The path of the record file takes the place of %1 before the script is written.
    f.write(QStringLiteral("#!/bin/sh\necho \"$#:$1\" >> \"%1\"\n").arg(kayit).toUtf8());
    // Closed before the first start: the content must be on the disk, and a file still open for
    // writing cannot be executed on Linux.
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The sender's path has to be stored before the items are triggered, as they start the
    // configured program.
    kurs::messaging::sms::smsGondericiYoluYaz(betik);
    const char* ogeler[] = {"ekSMSGonder1", "opluSMSletimRaporuAl1", "KalanKontrBilgisiniAl1", "SMSHesab1"};
    for (const char* oge : ogeler)
        anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(oge))->trigger();
    QStringList satirlar;
    // The four senders are processes of their own and are not waited for by the menu. The record
    // is read again every 20 ms until it has four lines or a minute has passed.
    for (QDeadlineTimer son(60000); satirlar.size() < 4 && !son.hasExpired(); QThread::msleep(20)) {
        QFile k(kayit);
        if (k.open(QIODevice::ReadOnly))
            satirlar = QString::fromUtf8(k.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The processes may finish in any order, so the lines are sorted before they are compared.
    satirlar.sort();
    // The leading 1 shows that each start had exactly one argument, and the word after the colon
    // shows which.
    EXPECT_EQ(satirlar, (QStringList{"1:AYAR", "1:KONTOR", "1:RAPOR", "1:TEKSMS"}));
}

// Splits the panel's entries by place. Plain commands stand on the left, reports on the right, and
// a list item counts as a report.
TEST_F(AnaMenu, TheListsOfAMenuAreReportsOnThePanelsRight)
{
    girisYap(QStringLiteral("AHMET"),
             {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGR_ARAMA_GORME"),
              QStringLiteral("TELEFON_LISTE_GORME"), QStringLiteral("YOKLAMA_LISTE_GORME")});
    kurs::ui::MenuAgaciDoldur(ana->MainMenu1, ana->TreeView1);
    QStringList solda;
    QStringList sagda;
    // RaporLeft is where the report column begins: an entry that starts before it is a command,
    // and one at or after it is a report.
    for (const kurs::components::TVNOzelLabel* girdi : ana->VNOzelMenu1->entries())
        (girdi->x() < ana->VNOzelMenu1->RaporLeft() ? solda : sagda) << girdi->Caption();
    EXPECT_EQ(solda, (QStringList{U("Öğrenci Kayıtları"), U("Öğrenci Arama")}));
    // The last report needs no right of its own, so it is there although the login does not name
    // it.
    EXPECT_EQ(sagda, (QStringList{U("Telefon Listesi"), U("Yoklama Listesi"), U("Ders-Öğrenci Sayısı")}));

    // The teacher items go with their own rights.
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGRT_KAYIT_GORME"),
                                       QStringLiteral("OGRT_CIZELGE_GORME"), QStringLiteral("OGRT_KAYIT_DERS_PRG")});
    // The panel still shows the entries of the earlier login, so the tree is filled again before
    // they are read.
    kurs::ui::MenuAgaciDoldur(ana->MainMenu1, ana->TreeView1);
    QStringList gorunen;
    for (const kurs::components::TVNOzelLabel* girdi : ana->VNOzelMenu1->entries())
        gorunen << girdi->Caption();
    // Just the presence of the three is checked, wherever they stand among the other entries.
    for (const char* ad : {"Öğretmen Kayıt", "Öğretmen Ders Çizelgesi", "Öğretmen Ders Durumu"})
        EXPECT_TRUE(gorunen.contains(U(ad))) << ad;
}

// Pressing Enter in the tree must hand the keyboard over to the panel, with its first entry chosen
// and marked.
TEST_F(AnaMenu, EnterInTheTreeMovesToThePanelsFirstEntry)
{
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGR_KAYITGORME")});
    kurs::ui::MenuAgaciDoldur(ana->MainMenu1, ana->TreeView1);
    // The login changes after the tree was filled, and the test does not fill it again before
    // Enter is pressed.
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("KURSIYER_LISTELERIGORME")});
    kurs::data::appContext().IlkAcilis = false; // no login at showing
    ana->show();
    // Qt reports a focus widget just for the active window, so without this line focusWidget()
    // could be null.
    QApplication::setActiveWindow(ana.get());
    ana->TreeView1->setFocus();
    QCoreApplication::processEvents();
    // Makes sure the key starts from the tree; otherwise the check after it could pass without any
    // move of the focus.
    ASSERT_EQ(QApplication::focusWidget(), ana->TreeView1);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(ana->TreeView1, &enter);
    // Lets queued events run, so a focus change that was put off is done before it is looked at.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), ana->VNOzelMenu1->VNOzelEdit());
    // The entries are numbered from 1, so 1 is the first one.
    EXPECT_EQ(ana->VNOzelMenu1->selectedNumber(), 1);
    EXPECT_TRUE(ana->VNOzelMenu1->highlighted());
}

TEST_F(AnaMenu, TheCardsCaptionsAndTheColourSettingReachTheMainFormsValues)
{
    // The card reaches the main form through this routine, which is checked before it is called
    // because it may be unset.
    ASSERT_TRUE(TK_OgrenciF::AnaFormBasliklariniYaz);
    kurs::data::KullaniciBasliklari b;
    b.CAPT_SINIFI = U("Şube");
    b.CAPT_BOLUMU = U("Alan");
    b.CAPT_KURS_TURU = U("Program");
    b.CAPT_OZELKODU = U("Kod");
    TK_OgrenciF::AnaFormBasliklariniYaz(b);
    // The new caption is in use in the running program at once, without a restart or a new login.
    EXPECT_EQ(kurs::data::kullaniciBasliklari().CAPT_SINIFI, U("Şube"));
    // Stored at once: a fresh read of the file has them.
    kurs::mainform::TFormStorage okunan;
    // A second storage object reads the same file, so the values cannot come from the memory of
    // the form's own object. It needs no key, since the captions are not among the protected
    // values.
    okunan.IniFileName = ana->FSAyar.IniFileName;
    okunan.Load({});
    EXPECT_EQ(okunan.text(QStringLiteral("CAPT_SINIFI")), U("Şube"));
    EXPECT_EQ(okunan.text(QStringLiteral("CAPT_BOLUMU")), U("Alan"));
    EXPECT_EQ(okunan.text(QStringLiteral("CAPT_KURS_TURU")), U("Program"));
    EXPECT_EQ(okunan.text(QStringLiteral("CAPT_OZELKODU")), U("Kod"));

    using kurs::reports::custom::setSiyahBeyazSorgusu;
    // The setter gives back the query that was in place. Handing it an empty one is the way to get
    // hold of the main form's query, and the next line puts it back.
    const auto sorgu = setSiyahBeyazSorgusu({});
    setSiyahBeyazSorgusu(sorgu);
    ASSERT_TRUE(sorgu);
    EXPECT_FALSE(sorgu());
    // The value is changed in memory and not saved. The query turns true all the same, so it reads
    // the form's settings each time it is asked.
    ana->FSAyar.setValue(QStringLiteral("RENKLER"), true);
    EXPECT_TRUE(sorgu());
}

// The help menu: the help files and the web site are settings, the about
// box shows the main form's caption and the program's version.
TEST_F(AnaMenu, HelpMenuOpensItsFilesAndSiteFromTheSettingsAndShowsTheAboutBox)
{
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter kapsam{presenter};
    platform::ui::RecordingFileOpener dosyalar;
    // The openers are global and now point to objects on this test's stack.
    platform::ui::setFileOpener(&dosyalar);
    kurs::components::FakeUrlOpener adresler;
    kurs::components::setUrlOpener(&adresler);
    // Runs at every way out of the test, a failed assertion included. It is declared after the two
    // fakes and so runs before they are destroyed, which keeps the globals from pointing to dead
    // objects.
    const auto geriAl = qScopeGuard([] {
        platform::ui::setFileOpener(nullptr);
        kurs::components::setUrlOpener(nullptr);
    });
    // The assertion leaves just the lambda when an item is missing; the test goes on and fails at
    // the checks that follow.
    const auto tikla = [this](const char* ad) {
        QAction* oge = anaMenuOgesi(ana->MainMenu1, U(ad));
        ASSERT_NE(oge, nullptr) << ad;
        oge->trigger();
    };

    // No help file in the program folder: told by name.
    tikla("Yardim1");
    EXPECT_TRUE(dosyalar.requests.isEmpty());
    // The message names the full path that was looked for, which lies in the root folder of the
    // installation.
    EXPECT_EQ(presenter.last().text, root->root() + U("/yardim.chm dosyası bulunamadı...\r\nYetkili satıcınızla "
                                                      "irtibat kurunuz..."));
    // The contact file set to a file of its own.
    const QString irtibat = root->root() + U("/belge/irtibat.html");
    QDir().mkpath(root->root() + U("/belge"));
    // Opening for writing creates the file; the unnamed QFile closes it again at the end of the
    // statement, which leaves it empty.
    QFile(irtibat).open(QIODevice::WriteOnly);
    {
        platform::files::IniFile ini(ana->FSAyar.IniFileName);
        // The setting holds a path relative to the installation's root; the request checked below
        // has the full one. The form was built before this was written, so the setting is looked
        // up at the click.
        ini.writeString(kurs::help::kDisProgramBolumu, U("IrtibatDosyasi"), U("belge/irtibat.html"));
        ASSERT_TRUE(ini.save());
    }
    tikla("rtibat1");
    ASSERT_EQ(dosyalar.requests.size(), 1);
    EXPECT_EQ(dosyalar.requests[0].path, irtibat);

    // The web site's item shows only with an address, which is its caption.
    QAction* site = anaMenuOgesi(ana->MainMenu1, U("WebSitesi1"));
    ASSERT_NE(site, nullptr);
    // No address has been set in this installation yet.
    EXPECT_FALSE(site->isVisible());
    {
        platform::files::IniFile ini(ana->FSAyar.IniFileName);
        ini.writeString(kurs::help::kDisProgramBolumu, U("WebSitesi"), U("https://vortelan.example"));
        ASSERT_TRUE(ini.save());
    }
    // The item's caption and visibility do not follow the file by themselves, so the menu is told
    // to read the setting again.
    ana->WebSitesiMenusunuAyarla();
    EXPECT_TRUE(site->isVisible());
    EXPECT_EQ(site->text(), U("https://vortelan.example"));
    site->trigger();
    EXPECT_EQ(adresler.opened, QList<QUrl>{QUrl(U("https://vortelan.example"))});

    ana->setWindowTitle(U("VORTELAN Zefturan 1.0.0"));
    QStringList gorulen;
    // The box is read inside the answer, because it exists just while it is being shown.
    presenter.answerModal([&gorulen](QDialog& d) {
        // A cast to a reference throws when the dialog is of another class, so a wrong dialog
        // cannot be read by mistake.
        auto& f = dynamic_cast<kurs::help::TAboutF&>(d);
        gorulen << f.windowTitle() << f.LabelBaslik->text() << f.LabelSurum->text();
        return platform::ui::mrOk;
    });
    tikla("Hakkinda1");
    // The box takes the main form's whole caption as its own title, while its heading shows the
    // bare program name and the last label the version constant.
    EXPECT_EQ(gorulen, (QStringList{U("VORTELAN Zefturan 1.0.0"), U("Zefturan"), kurs::mainform::kProgramVersion}));
}

TEST_F(AnaMenu, FormsTakeTheMainFormsCaption)
{
    ana->setWindowTitle(QStringLiteral("Dado 9"));
    QWidget form;
    // The widget has no parent and no link to the main form; the caption reaches it through the
    // reports' routine.
    kurs::reports::custom::anaFormBasliginiAl(&form);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Dado 9"));
}

TEST_F(AnaMenu, NewsAndVersionItemsShowOnlyWithTheirServiceSet)
{
    const QString haberLinki = QStringLiteral("https://haber.example/yeni");
    // Each row gives the two service addresses and what should show. In the last row the news
    // address is plain http, so its item stays hidden although an address is set, while the https
    // version address beside it is accepted.
    struct {
        const char* haberServisi;
        const char* surumServisi;
        bool haberler, surum;
    } cases[] = {
        {"", "", false, false}, // as shipped
        {"https://servis.example/musteri/haberservis.php", "", true, false},
        {"http://servis.example/musteri/haberservis.php", "https://servis.example/v.php", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.haberServisi);
        // The old form goes before the new one is built. Left to the assignment below, it would be
        // destroyed after the new one was made, and the end of a main form empties routines the
        // whole program shares.
        ana.reset();
        kurs::mainform::TFormStorage ayar;
        ayar.IniFileName = root->filePath(InstallRoot::Folder::Ini, QStringLiteral("Ayar.Ini"));
        // Fills every other value with its default first; Save writes the whole table, and an
        // unfilled one would go out as empty texts, zeros and false.
        ayar.Load({});
        ayar.setValue(QStringLiteral("HABERSERVIS"), QString::fromLatin1(c.haberServisi));
        ayar.setValue(QStringLiteral("SURUMSERVIS"), QString::fromLatin1(c.surumServisi));
        ASSERT_TRUE(ayar.Save());
        // A news page waits from an earlier query.
        kurs::desktop::AdDegerListesi haber = kurs::online::haber::varsayilanlar();
        haber.ayarla(QStringLiteral("HABERLINK"), haberLinki);
        // The last query is dated today, so the next one is not due yet and the timer checked
        // below must stand still even where a service is set.
        haber.ayarla(QStringLiteral("KONTROLYIL"), QString::number(QDate::currentDate().year()));
        haber.ayarla(QStringLiteral("KONTROLAY"), QString::number(QDate::currentDate().month()));
        haber.ayarla(QStringLiteral("KONTROLGUN"), QString::number(QDate::currentDate().day()));
        ASSERT_TRUE(kurs::online::haber::kaydet(
            root->filePath(InstallRoot::Folder::Root, QStringLiteral("haberayar.dat")), haber));
        // The settings and the news file have to be complete at this point, as the new form takes
        // them up while it is built.
        ana = std::make_unique<TAnaF>(*root, QStringList());
        EXPECT_EQ(gorunur(QStringLiteral("VORTELANtanHaberler1")), c.haberler);
        EXPECT_EQ(gorunur(QStringLiteral("ProgramSrmnKontrolEt1")), c.surum);
        // Within the query interval nothing is asked.
        EXPECT_FALSE(ana->VnHaber1->zamanlayici()->isActive());
    }
}

// The same main form over a main database with three students.
class AnaMenuVerisi : public AnaMenu {
  protected:
    // The order matters: the database is made and filled, the data module is connected to it, and
    // the main form is built last by the base fixture, so the form finds a working data module.
    void SetUp() override
    {
        kurs::data::testing::createTestMainDatabase(scratch);
        platform::db::Transaction tr(scratch.db());
        for (const char* sql :
             {"INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (1, 'AYŞE', 'YILMAZ')",
              "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (2, 'MEHMET', 'KAYA')",
              "INSERT INTO OGRENCI (BLOGRKODU, ADI, SOYADI) VALUES (3, 'ZEYNEP', 'DEMİR')"}) {
            platform::db::Statement q(tr);
            q.setSql(U(sql));
            q.execute();
        }
        tr.commit();
        // The scratch connection lets go of the database before the data module opens the same one
        // on its own connection.
        scratch.db().detach();
        genel = std::make_unique<kurs::data::TD_Genel>();
        const platform::db::ConnectionParams p = scratch.params();
        kurs::data::ConnectDatabase(
            genel->Kurs_DB, p.database, true,
            kurs::data::DatabaseAccount{p.user, p.password, QStringLiteral("WIN1254")});
        AnaMenu::SetUp();
        // The login follows the base SetUp, which resets the context and would wipe it out.
        girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("OGR_KAYITGORME"),
                                           QStringLiteral("OGR_KAYITEKLE")});
        genel->Varsayilan();
    }
    void TearDown() override
    {
        // The search routine is shared by the whole program and tests replace it, so the earlier
        // one is put back for the next test.
        TK_OgrenciF::AramaRutini = oncekiArama;
        AnaMenu::TearDown();
        // The data module outlives the form, which may still use it while it is being destroyed.
        genel.reset();
    }

    // The card as the menu shows it: how it opened, then left without a change.
    struct AcilanKart {
        // What was seen while the card was open. The page and the row's state start at values no
        // test expects, so a card that never opened cannot pass for one that did.
        QString sinif;
        bool yeniOgrenciModu = false;
        bool kartGlobali = false;
        short sayfa = -1;
        platform::db::DataSetState durum = platform::db::DataSetState::Inactive;
        QString ogrenci;
    };
    // Queues the answer for the next dialog and has to be called before the item is triggered. The
    // record is filled by reference during the trigger, so it must still exist then.
    void karttaBak(AcilanKart& kart)
    {
        presenter.answerModal([&kart](QDialog& d) {
            kart.sinif = QString::fromLatin1(d.metaObject()->className());
            // These globals are read while the dialog is up; the opener puts them back when it
            // returns.
            kart.yeniOgrenciModu = kurs::students::YeniOgrenciModu;
            // The global pointer must be this very dialog and not just some card.
            kart.kartGlobali = kurs::students::K_OgrenciF == &d;
            kart.sayfa = kurs::students::OgrenciKartSayfasi;
            d.show();
            QApplication::setActiveWindow(&d);
            QCoreApplication::processEvents();
            // Read after the card was shown and its events ran, so the record holds the row as the
            // user would meet it.
            platform::db::DataSet& ogr = kurs::data::D_Genel->Ogrenci_Ds;
            kart.durum = ogr.state();
            kart.ogrenci = ogr.fieldValue(QStringLiteral("ADI")).toString();
            // Drops the inserted or edited row, so the card is left with nothing to save and the
            // table keeps its three students.
            ogr.cancel();
            d.hide();
            return platform::ui::mrCancel;
        });
    }

    platform::db::testing::ScratchDatabase scratch{platform::db::testing::Engine::Embedded,
                                                   QStringLiteral("KURS")};
    ScriptedDialogPresenter presenter;
    platform::ui::ScopedDialogPresenter presenterKapsami{presenter};
    std::unique_ptr<kurs::data::TD_Genel> genel;
    // Copied when the fixture is made, which is before SetUp builds the main form.
    const std::function<bool(QWidget*, int&)> oncekiArama = TK_OgrenciF::AramaRutini;
};

TEST_F(AnaMenuVerisi, NewStudentOpensTheCardOnAnInsertedRow)
{
    AcilanKart kart;
    karttaBak(kart);
    anaMenuOgesi(ana->MainMenu1, QStringLiteral("YeniOgrenci"))->trigger();
    EXPECT_EQ(kart.sinif, QStringLiteral("kurs::students::TK_OgrenciF"));
    EXPECT_TRUE(kart.yeniOgrenciModu);
    EXPECT_TRUE(kart.kartGlobali);
    // The state was noted before the answer cancelled the row, so it shows the new row still open.
    EXPECT_EQ(kart.durum, platform::db::DataSetState::Insert);
    // Everything set for the card is back once it is gone.
    EXPECT_FALSE(kurs::students::YeniOgrenciModu);
    EXPECT_EQ(kurs::students::K_OgrenciF, nullptr);
}

TEST_F(AnaMenuVerisi, StudentRecordsOpenTheCardOnTheStudentPickedInTheSearch)
{
    // Takes the place of the search dialog: it stands the search data set on student 2, hands the
    // key back through the reference and returns true for a student picked.
    TK_OgrenciF::AramaRutini = [](QWidget*, int& kod) {
        platform::db::DataSet& ara = kurs::data::D_Genel->OgrenciAra_Ds;
        ara.open();
        ara.locate(QStringLiteral("BLOGRKODU"), 2);
        kod = 2;
        return true;
    };
    // A page left over from elsewhere. The card must open on page 0 all the same, so the opener
    // has to set the page itself and cannot rely on its earlier value.
    kurs::students::OgrenciKartSayfasi = 5;
    AcilanKart kart;
    karttaBak(kart);
    anaMenuOgesi(ana->MainMenu1, QStringLiteral("TaksitGirii1"))->trigger();
    EXPECT_EQ(kart.sinif, QStringLiteral("kurs::students::TK_OgrenciF"));
    EXPECT_FALSE(kart.yeniOgrenciModu);
    EXPECT_TRUE(kart.kartGlobali);
    EXPECT_EQ(kart.sayfa, 0);
    EXPECT_EQ(kart.durum, platform::db::DataSetState::Browse);
    // Key 2 is MEHMET in the fixture's rows, so the card went to the picked student and not to the
    // first one.
    EXPECT_EQ(kart.ogrenci, QStringLiteral("MEHMET"));
    EXPECT_EQ(kurs::students::K_OgrenciF, nullptr);

    // No pick, no card.
    TK_OgrenciF::AramaRutini = [](QWidget*, int&) { return false; };
    anaMenuOgesi(ana->MainMenu1, QStringLiteral("TaksitGirii1"))->trigger();
    // The one dialog counted is the card from the first trigger; the second trigger opened none.
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Modal), 1);
}

TEST_F(AnaMenuVerisi, LookUpListItemsOpenTheEditorOnTheirKind)
{
    // Six items share one editor, and a letter in a global tells it which list to edit.
    const struct {
        const char* oge;
        const char* tur;
    } durumlar[] = {{"Gruplar1", "G"},       {"SnfKaytlar1", "S"}, {"BlmKaytlar1", "B"},
                    {"KursTrKaytlar1", "K"}, {"DersAdlar1", "D"},  {"DonemKayit1", "T"}};
    for (const auto& d : durumlar) {
        QString tur;
        // One answer is queued for each trigger. It notes the letter while the editor is up, since
        // the opener empties it when the editor closes.
        presenter.answerModal([&tur](QDialog&) {
            tur = kurs::data::GenelKayitTuru;
            return platform::ui::mrCancel;
        });
        anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(d.oge))->trigger();
        EXPECT_EQ(tur, QString::fromLatin1(d.tur)) << d.oge;
        EXPECT_EQ(presenter.last().className, QStringLiteral("kurs::students::TK_GenelF")) << d.oge;
        // An empty kind after each round also means that the next item has to set its own letter
        // and cannot pass with the one before it.
        EXPECT_TRUE(kurs::data::GenelKayitTuru.isEmpty()) << d.oge;
    }
}

TEST_F(AnaMenuVerisi, ListAndGroupItemsOpenTheirFormWithTheirValuesAndClearThemAfter)
{
    // What the form saw while it was shown.
    struct Gorulen {
        // The numbers start at -1, a value no row expects, so a form that never opened cannot be
        // taken for one opened with zeros.
        QString sinif;
        QString listeTuru;
        QString listeBasligi;
        int resim = -1;
        int kontenjan = -1;
        QString sayfa;
    };
    const char* const ogrenciListesi = "kurs::students::TF_OgrenciF";
    const char* const dersListesi = "kurs::enrolments::TF_OgrenciDersF";
    const char* const grupFormu = "kurs::courses::TK_GrupF";
    // Each row lists the values the form must find, and an item leaves those it does not use empty
    // or 0. "YoklamaListesi" gives the kind YOKLAMA and picture index 95 and nothing else.
    // "SnfKoduKaytlar1" and "GrupKontenjanDurumlari" open the same form on the same page and
    // differ just in the quota mode, 0 against 1.
    const struct {
        const char* oge;
        const char* sinif;
        const char* tur;
        const char* baslik;
        int resim;
        int kontenjan;
        const char* sayfa;
    } durumlar[] = {
        {"OgrenciArama", ogrenciListesi, "", "Genel Liste", 0, 0, ""},
        {"KursiyerKtkDefteri1", ogrenciListesi, "", "Kursiyer Kütük Defteri", 0, 0, ""},
        {"KursiyerListesi1", ogrenciListesi, "", "Kursiyer Listesi", 0, 0, ""},
        {"elefonListesi2", ogrenciListesi, "TELEFON", "Genel Liste", 0, 0, ""},
        {"Adreslistesi2", ogrenciListesi, "ADRES", "Genel Liste", 0, 0, ""},
        {"DoumTarihYerListesi1", ogrenciListesi, "DOGUM", "Genel Liste", 0, 0, ""},
        {"CinsiyetListesi1", ogrenciListesi, "CINSIYET", "Genel Liste", 0, 0, ""},
        {"ReferansListesi1", ogrenciListesi, "REFERANS", "Genel Liste", 0, 0, ""},
        {"SnavBaarListesi1", ogrenciListesi, "SINAV", "Genel Liste", 0, 0, ""},
        {"BaarlOlanKursiyerler1", ogrenciListesi, "SEERTIFIKA_HAK", "Sertifika Hakeden Kursiyerler Listesi",
         0, 0, ""},
        {"SertifikaAlanlar1", ogrenciListesi, "SEERTIFIKA_ALAN", "Sertifika Alan Kursiyerler Listesi", 0, 0,
         ""},
        {"KaydSilinenler1", ogrenciListesi, "KAYDI_SILINEN", "Kaydı Silinen Kursiyerler Listesi", 0, 0, ""},
        {"lemleriBitenler1", ogrenciListesi, "ISLEM_BITEN", "Tüm İşlemleri Biten Kursiyerler Listesi", 0, 0,
         ""},
        {"renciDersArama1", dersListesi, "", "", 0, 0, ""},
        {"YoklamaListesi", dersListesi, "YOKLAMA", "", 95, 0, ""},
        {"BaarlrenciveDersListesi1", dersListesi, "OGR_BASARILI", "", 0, 0, ""},
        {"BaarszrenciveDersListesi1", dersListesi, "OGR_BASARISIZ", "", 0, 0, ""},
        {"BtnlemedeOlanrenciveDersListesi1", dersListesi, "OGR_BUT", "", 0, 0, ""},
        {"SnavSonuListesi1", dersListesi, "OGR_SINAVSONUC", "", 0, 0, ""},
        {"SnfKoduKaytlar1", grupFormu, "", "", 0, 0, "TabSinifDersGrup"},
        {"GrupKontenjanDurumlari", grupFormu, "", "", 0, 1, "TabSinifDersGrup"},
        {"GrubaGoreHaftalikDersProgrami", grupFormu, "", "", 0, 1, "TabDersProgrami"},
        {"DevamsizlikTakibi", "kurs::attendance::TK_DevamsizlikF", "", "", 0, 0, ""},
        {"DersBazndaDevamszlkRaporu1", "kurs::attendance::TF_DevamsizlikF", "", "", 0, 0, ""},
        {"renciBazndaDevamszlkRaporu1", "kurs::attendance::TF_DevamsizlikOgrF", "", "", 0, 0, ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.oge);
        Gorulen g;
        presenter.answerModal([&g](QDialog& form) {
            g.sinif = QString::fromLatin1(form.metaObject()->className());
            g.listeTuru = kurs::data::appContext().ListeTuru;
            g.listeBasligi = kurs::students::OgrenciListeBasligi;
            g.resim = kurs::enrolments::ListeResimIndeksi;
            g.kontenjan = kurs::courses::GrupKontenjanModu;
            // Just the group form has pages to look at; for the others the page stays empty, as
            // their rows expect.
            if (auto* grup = qobject_cast<kurs::courses::TK_GrupF*>(&form))
                g.sayfa = grup->PageControl1->currentWidget()->objectName();
            return platform::ui::mrCancel;
        });
        // The login holds three student rights, so many of these items are hidden. trigger() runs
        // a hidden item too, which lets the openers be checked apart from the rights.
        anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(d.oge))->trigger();
        EXPECT_EQ(g.sinif, QString::fromLatin1(d.sinif));
        EXPECT_EQ(g.listeTuru, QString::fromLatin1(d.tur));
        EXPECT_EQ(g.listeBasligi, U(d.baslik));
        EXPECT_EQ(g.resim, d.resim);
        EXPECT_EQ(g.kontenjan, d.kontenjan);
        EXPECT_EQ(g.sayfa, QString::fromLatin1(d.sayfa));

        // Everything is back to empty before the next row. A value left behind would otherwise
        // turn up in the next form, such as a list kind in a form that takes none.
        EXPECT_TRUE(kurs::data::appContext().ListeTuru.isEmpty());
        EXPECT_TRUE(kurs::students::OgrenciListeBasligi.isEmpty());
        EXPECT_EQ(kurs::enrolments::ListeResimIndeksi, 0);
        EXPECT_EQ(kurs::courses::GrupKontenjanModu, 0);
        // The forms' global pointers must not go on pointing to a dialog that has been closed.
        EXPECT_EQ(kurs::students::F_OgrenciF, nullptr);
        EXPECT_EQ(kurs::enrolments::F_OgrenciDersF, nullptr);
        EXPECT_EQ(kurs::courses::K_GrupF, nullptr);
    }
}

// Clicks down the menus from the menu bar as a person does and clicks the last
// caption; false when one of them is not there to click.
bool menudenTikla(QMenuBar* bar, const QStringList& yol)
{
    // Finds an item by its caption without the shortcut mark. Hidden and disabled items are passed
    // over, as a person could not click them; of several with the same caption the first is taken.
    const auto bul = [](const QList<QAction*>& ogeler, const QString& baslik) -> QAction* {
        for (QAction* a : ogeler)
            if (a->isVisible() && a->isEnabled() && QString(a->text()).remove(QLatin1Char('&')) == baslik)
                return a;
        return nullptr;
    };
    QAction* oge = bul(bar->actions(), yol.front());
    // The first caption has to be a menu on the bar, because the walk goes on inside it.
    if (!oge || !oge->menu())
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(oge).center());
    QMenu* menu = oge->menu();
    for (qsizetype n = 1; n < yol.size(); ++n) {
        // The popup must be on the screen before a click at a place inside it can hit an item.
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }))
            return false;
        oge = bul(menu->actions(), yol[n]);
        if (!oge)
            return false;
        const QPoint yer = menu->actionGeometry(oge).center();
        // The pointer is moved onto the item first, so that the menu makes it the current one
        // before the button is pressed.
        QTest::mouseMove(menu, yer);
        QTest::mouseClick(menu, Qt::LeftButton, {}, yer);
        menu = oge->menu();
        // An item without a menu below it ends the walk. That is a success just when it was the
        // last caption: with three captions n must be 2, while an item ending at n = 1 leaves one
        // caption unclicked and gives false.
        if (!menu)
            return n == yol.size() - 1;
    }
    // Reached when the last caption opened another menu, so no command was clicked.
    return false;
}

// The gender list has its item among the lists of "Kayıt / Raporlar", shown
// with the student lists' group right; it opens the student list on its
// kind, which names the list "Cinsiyet Listesi".
TEST_F(AnaMenuVerisi, GenderListOpensFromTheMenuUnderItsTitle)
{
    girisYap(QStringLiteral("AHMET"), {QStringLiteral("OGR_KAYIT"), QStringLiteral("KURSIYER_LISTELERIGORME")});
    kurs::data::appContext().IlkAcilis = false; // no login at showing
    ana->show();
    QApplication::setActiveWindow(ana.get());
    // The clicks below go through the real window, which has to be active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(ana.get()));
    QString tur, baslik;
    presenter.answerModal([&](QDialog& form) {
        tur = kurs::data::appContext().ListeTuru;
        form.show(); // the list takes its title from its kind when shown
        QCoreApplication::processEvents();
        // The title is read after the list was shown; for any other class of form it stays empty
        // and the check below fails.
        if (auto* liste = qobject_cast<kurs::students::TF_OgrenciF*>(&form))
            baslik = liste->VNFormHeader1->Title();
        return platform::ui::mrCancel;
    });
    // Three captions: two menus are opened and the third one is the command. The answer queued
    // above runs during the last click, so both texts are filled when the walk returns.
    ASSERT_TRUE(menudenTikla(ana->MainMenu1, {U("Kayıt"), QStringLiteral("Raporlar"), QStringLiteral("Cinsiyet Listesi")}));
    EXPECT_EQ(tur, QStringLiteral("CINSIYET"));
    EXPECT_EQ(baslik, QStringLiteral("Cinsiyet Listesi"));
    EXPECT_TRUE(kurs::data::appContext().ListeTuru.isEmpty());
}

// Income and expense share one form, and a word in a global tells it which of the two it is
// working on.
TEST_F(AnaMenuVerisi, CashIncomeAndExpenseOpenTheCashFormInTheirModeAndClearItAfter)
{
    const struct {
        const char* oge;
        const char* mod;
    } durumlar[] = {{"GelirGirii1", "GELİR"}, {"GiderGirii1", "GİDER"}};
    for (const auto& d : durumlar) {
        QString mod;
        presenter.answerModal([&mod](QDialog&) {
            // Noted while the form is up, because the opener empties the word when the form
            // closes.
            mod = kurs::data::KasaIslemTuru;
            return platform::ui::mrCancel;
        });
        anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(d.oge))->trigger();
        EXPECT_EQ(presenter.last().className, QStringLiteral("kurs::accounting::TK_KasaF")) << d.oge;
        // The words contain a dotted capital İ, which Latin-1 does not have, so they are read as
        // UTF-8, unlike the item names.
        EXPECT_EQ(mod, U(d.mod)) << d.oge;
        EXPECT_TRUE(kurs::data::KasaIslemTuru.isEmpty()) << d.oge;
    }
}

TEST_F(AnaMenuVerisi, StatisticsItemsOpenTheFormWithTheirGrouping)
{
    const struct {
        const char* oge;
        int tur;
    } durumlar[] = {{"retmenrenci1", 0}, {"Snfrenci1", 1}, {"Genel1", 2}, {"Dersrenci1", 3}, {"retmenDers1", 4}};
    for (const auto& d : durumlar) {
        // Set to a number that is no grouping before each trigger. Since 0 is a grouping of its
        // own, a value left at 0 could otherwise pass for one the item has set.
        kurs::statistics::IstatistikTuru = -1;
        int tur = -1;
        presenter.answerModal([&tur](QDialog&) {
            tur = kurs::statistics::IstatistikTuru;
            return platform::ui::mrCancel;
        });
        QAction* oge = anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(d.oge));
        ASSERT_NE(oge, nullptr) << d.oge;
        oge->trigger();
        EXPECT_EQ(presenter.last().className, QStringLiteral("kurs::statistics::TF_IstatistikF")) << d.oge;
        EXPECT_EQ(tur, d.tur) << d.oge;
    }
}

// The lists and the group form call other parts of the program through routines that the main form
// installs. The test checks that they are set, that each opens the right form, and that the end of
// the main form takes them away.
TEST_F(AnaMenuVerisi, TheListsAndTheGroupFormReachTheirNeighboursThroughTheMainFormUntilItsEnd)
{
    using kurs::courses::TK_GrupF;
    // Both references are to service objects that live outside the main form, so they can still be
    // read after it is destroyed below.
    kurs::lists::ListeHizmetleri& liste = kurs::lists::listeHizmetleri();
    kurs::students::OgrenciListesiHizmetleri& ogrenciler = kurs::students::ogrenciListesiHizmetleri();
    ASSERT_TRUE(liste.izgaraYerlesiminiYukle && liste.izgaraYerlesiminiKaydet && liste.comboAktar);
    ASSERT_TRUE(liste.ozelRaporYukle && liste.ozelRaporAyarlari);
    ASSERT_TRUE(ogrenciler.grupFormunuAc && ogrenciler.grupFormunaAktar && ogrenciler.topluMail);
    ASSERT_TRUE(TK_GrupF::OgrenciSecimRutini && TK_GrupF::OgrenciKartiYenile && TK_GrupF::DersPlaniRutini);

    // Each routine that opens a form, and the form it opens.
    const struct {
        const char* ad;
        std::function<void()> rutin;
        const char* sinif;
    } acanlar[] = {
        {"pick", TK_GrupF::OgrenciSecimRutini, "kurs::students::TF_OgrenciF"},
        {"lesson plan", TK_GrupF::DersPlaniRutini, "kurs::lessonplan::TK_DersPlaniF"},
        {"group form", ogrenciler.grupFormunuAc, "kurs::courses::TK_GrupF"},
        {"custom report settings", liste.ozelRaporAyarlari, "kurs::reports::custom::TK_OzelRaporAyarF"},
        {"bulk e-mail", [&] { ogrenciler.topluMail(kurs::students::TopluMailIstegi{}); },
         "kurs::messaging::mail::TMailFormF"},
    };
    for (const auto& a : acanlar) {
        QString baslik;
        bool secim = false;
        // Queued anew for each routine; it notes the list's title and its pick mode while the form
        // is up.
        presenter.answerModal([&](QDialog&) {
            baslik = kurs::students::OgrenciListeBasligi;
            secim = kurs::students::OgrenciSecimModu;
            return platform::ui::mrCancel;
        });
        a.rutin();
        EXPECT_EQ(presenter.last().className, QString::fromLatin1(a.sinif)) << a.ad;
        // Only the pick sets the list's title and mode, and it clears them after.
        const bool secimListesi = QLatin1String(a.ad) == QLatin1String("pick");
        EXPECT_EQ(baslik, secimListesi ? U("Kursiyer Listesi") : QString()) << a.ad;
        EXPECT_EQ(secim, secimListesi) << a.ad;
        EXPECT_TRUE(kurs::students::OgrenciListeBasligi.isEmpty()) << a.ad;
        EXPECT_FALSE(kurs::students::OgrenciSecimModu) << a.ad;
    }

    // A custom report previews with the caller's offsets; a missing file is told.
    liste.ozelRaporYukle(dir.filePath(QStringLiteral("YOK.rap")), 7, 3);
    EXPECT_EQ(presenter.last().text, kurs::reports::custom::kDosyaBulunamadi);
    // The offsets arrive as left 7 and top 3, in the order of the call. They are kept even though
    // the file was not found.
    EXPECT_EQ(kurs::reports::custom::ozelRaporDurumu().solBosluk, 7);
    EXPECT_EQ(kurs::reports::custom::ozelRaporDurumu().ustBosluk, 3);

    // The student list hands its students to the open group form.
    {
        // The group form is made here and not shown; being alive is enough for the routine to find
        // it as the open one.
        kurs::courses::TK_GrupF grup;
        ogrenciler.grupFormunaAktar(
            {QStringLiteral("SELECT * FROM OGRENCI"), QStringLiteral("WHERE BLOGRKODU IN (1, 3)")});
        // The condition names students 1 and 3 out of the fixture's three, so two records must
        // arrive.
        EXPECT_EQ(grup.Aktarim.QOgrenciList.recordCount(), 2);
        // The form has also turned to its transfer page, where the students now are.
        EXPECT_EQ(grup.PageControl1->currentWidget(), grup.TabDersAktar);
    }

    // Ends the main form ahead of time; the reset in TearDown then finds nothing left to destroy.
    ana.reset();
    // Joined with "or", so a single routine still set makes the check fail. One left behind would
    // call into a form that is gone.
    EXPECT_FALSE(liste.izgaraYerlesiminiYukle || liste.izgaraYerlesiminiKaydet || liste.comboAktar ||
                 liste.ozelRaporYukle || liste.ozelRaporAyarlari);
    EXPECT_FALSE(ogrenciler.grupFormunuAc || ogrenciler.grupFormunaAktar || ogrenciler.topluMail);
    EXPECT_FALSE(TK_GrupF::OgrenciSecimRutini || TK_GrupF::OgrenciKartiYenile || TK_GrupF::DersPlaniRutini);
}

// While a card is open and filtered by class, an enrolment in another class is written behind its
// back. The refresh routine must show the new lesson and drop the filter that would hide it.
TEST_F(AnaMenuVerisi, AfterEnrolmentsTheOpenCardShowsTheStudentsLessonsUnfiltered)
{
    // Picks student 2 without a dialog, the one the enrolment below belongs to.
    TK_OgrenciF::AramaRutini = [](QWidget*, int& kod) {
        platform::db::DataSet& ara = kurs::data::D_Genel->OgrenciAra_Ds;
        ara.open();
        ara.locate(QStringLiteral("BLOGRKODU"), 2);
        kod = 2;
        return true;
    };
    // Both counts start at -1, so a card that never opened is not mistaken for an empty list.
    int once = -1;
    int sonra = -1;
    QString sinifSuzgeci;
    presenter.answerModal([&](QDialog& d) {
        auto& kart = static_cast<TK_OgrenciF&>(d);
        d.show();
        QCoreApplication::processEvents();
        // The class is first added to the box so that it can be chosen; the database has no
        // enrolment in it.
        kart.ComboSINIF->addItem(QStringLiteral("9A"));
        kart.ComboSINIF->setCurrentText(QStringLiteral("9A"));
        // An enrolment in another class is made while the card is filtered.
        platform::db::Transaction tr(kurs::data::D_Genel->Kurs_DB.database());
        platform::db::Statement q(tr);
        q.setSql(QStringLiteral(
            "INSERT INTO OGRENCIDERS (BLOGRDERSKODU, BLOGRKODU, SINIFKODU) VALUES (1, 2, '10B')"));
        q.execute();
        // The enrolment is written in a transaction of its own and has to be committed before the
        // card's data set can read it.
        tr.commit();
        platform::db::DataSet& dersler = kurs::data::D_Genel->OgrenciDers_Ds;
        // Counted before the refresh: the card's list was filled without the new row, and its
        // filter asks for 9A while the row is in 10B.
        once = dersler.recordCount();
        // Calls the routine directly, in the way the group form reaches the open card after an
        // enrolment.
        kurs::courses::TK_GrupF::OgrenciKartiYenile();
        sonra = dersler.recordCount();
        sinifSuzgeci = kart.ComboSINIF->currentText();
        // Cancels the card's row so that it can be closed with nothing to save.
        kurs::data::D_Genel->Ogrenci_Ds.cancel();
        d.hide();
        return platform::ui::mrCancel;
    });
    anaMenuOgesi(ana->MainMenu1, QStringLiteral("TaksitGirii1"))->trigger();
    EXPECT_EQ(once, 0);
    // The one row counted is the 10B enrolment. It can be seen because the refresh read the table
    // again and emptied the class box.
    EXPECT_EQ(sonra, 1);
    EXPECT_TRUE(sinifSuzgeci.isEmpty());
}

// The web-links menu lists the rows of WEB by SIRA after the editor's item,
// and a click opens its row's address found by the row's key.
TEST_F(AnaMenuVerisi, WebLinksMenuFollowsTheTableAndOpensByKey)
{
    // Runs a list of commands in one transaction and commits it, so the menu is rebuilt from
    // finished rows.
    const auto yaz = [](const QStringList& komutlar) {
        platform::db::Transaction tr(kurs::data::D_Genel->Kurs_DB.database());
        for (const QString& sql : komutlar) {
            platform::db::Statement q(tr);
            q.setSql(sql);
            q.execute();
        }
        tr.commit();
    };
    // Keys 1, 2 and 3 have the places 2, 1 and 3, so the order by place differs from the order by
    // key. The first two rows also share a title, which rules out finding a row by its caption.
    yaz({U("INSERT INTO WEB (BLKODU, TANIMI, URL, SIRA, KONUM) VALUES (1, 'Bakanlık', 'https://meb.example', 2, '1')"),
         U("INSERT INTO WEB (BLKODU, TANIMI, URL, SIRA, KONUM) VALUES (2, 'Bakanlık', 'http://ikinci.example', 1, '0')"),
         U("INSERT INTO WEB (BLKODU, TANIMI, URL, SIRA, KONUM) VALUES (3, 'Araç', '/tmp/kur.sh', 3, '0')")});
    // Marks the list as changed; rebuilding the menu must take the mark away.
    kurs::data::WebListesiDegisti = true;
    ana->WebMenuAyarla(false);
    EXPECT_FALSE(kurs::data::WebListesiDegisti);
    auto* menu = ana->MainMenu1->findChild<QMenu*>(QStringLiteral("WEBSayfalari1Menu"));
    ASSERT_NE(menu, nullptr);
    QStringList ogeler;
    for (QAction* a : menu->actions())
        ogeler << a->objectName() + QLatin1Char('|') + a->text() + QLatin1Char('|') +
                      QString::number(a->property("Tag").toInt());
    // The number in an item's name is its position and not its key: WebLinkMenu1 is the row with
    // key 2. The row with key 1 comes second, and as the one with KONUM '1' it has the Tag 65
    // where the others have 0.
    EXPECT_EQ(ogeler, (QStringList{U("WEBSayfaYnetimi1|WEB Sayfa Yönetimi|0"), U("WebLinkMenu1|Bakanlık|0"),
                                   U("WebLinkMenu2|Bakanlık|65"), U("WebLinkMenu3|Araç|0")}));

    kurs::components::FakeUrlOpener acici;
    kurs::components::setUrlOpener(&acici);
    // Takes the fake opener out again at every way out of the test, before the object it points to
    // is destroyed.
    const auto geriAl = qScopeGuard([] { kurs::components::setUrlOpener(nullptr); });
    // Same titles: each item opens its own row.
    menu->actions().at(2)->trigger();
    // The second link was clicked before the first, so the addresses must arrive in that order,
    // which shows that each click opened its own row.
    menu->actions().at(1)->trigger();
    EXPECT_EQ(acici.opened, (QList<QUrl>{QUrl(U("https://meb.example")), QUrl(U("http://ikinci.example"))}));
    // A program is refused with a message; nothing is opened.
    menu->actions().at(3)->trigger();
    EXPECT_EQ(acici.opened.size(), 2);
    // The only message of the test so far, so the two web addresses were opened without one.
    EXPECT_EQ(presenter.count(ScriptedDialogPresenter::Kind::Message), 1);

    yaz({U("DELETE FROM WEB")});
    ana->WebMenuAyarla(false);
    // The menu is emptied and filled in place: the pointer taken before the rebuild still holds,
    // and the editor's item is the one left.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().at(0)->objectName(), U("WEBSayfaYnetimi1"));
}

// "WEB Sayfa Yönetimi": a link added in the editor joins the menu when the
// editor closes, and its item opens the address through the desktop opener.
TEST_F(AnaMenuVerisi, ALinkAddedInTheEditorIsOnTheMenuAndOpensItsAddress)
{
    using kurs::weblinks::TK_WebYonetF;
    kurs::components::FakeUrlOpener acici;
    kurs::components::setUrlOpener(&acici);
    const auto geriAl = qScopeGuard([] { kurs::components::setUrlOpener(nullptr); });
    QAction* yonetim = anaMenuOgesi(ana->MainMenu1, U("WEBSayfaYnetimi1"));
    ASSERT_NE(yonetim, nullptr);
    EXPECT_TRUE(yonetim->isVisible());

    struct Gorulen {
        QString sinif, ilkSayi, sonSayi;
        QStringList uyarilar;
        // Starts as true because false is expected; an editor that never opened would fail the
        // check.
        bool yetkiliGorunur = true;
    } g;
    presenter.answerModal([&g](QDialog& d) {
        g.sinif = QString::fromLatin1(d.metaObject()->className());
        // Throws if the dialog is of another class, so the fields below are read from the right
        // editor.
        auto& f = dynamic_cast<TK_WebYonetF&>(d);
        f.show();
        QCoreApplication::processEvents();
        // The count is taken before the new row and again after it was posted, so both readings
        // belong to the same open editor.
        g.ilkSayi = f.LabelKayitSayisi->text();
        g.yetkiliGorunur = f.PanelYetkili->isVisible();
        platform::db::DataSet& web = f.VeriKumesi();
        web.insert();
        // What the editor tells about an address as it is typed.
        for (const char* adres : {"javascript:alert(1)", "/tmp/kur.sh", "https://okul.example/duyuru"}) {
            // The warning is read straight after each text, before anything is saved. The last
            // address is the valid one, so its warning must be empty again.
            f.DBEditURL->setText(U(adres));
            g.uyarilar << f.LabelUyari->text();
        }
        // The values are written into the data set's fields and posted there, without going
        // through the edit boxes.
        web.setFieldValue(QStringLiteral("TANIMI"), U("Okul Duyuruları"));
        web.setFieldValue(QStringLiteral("URL"), U("https://okul.example/duyuru"));
        web.post();
        g.sonSayi = f.LabelKayitSayisi->text();
        f.hide();
        return platform::ui::mrCancel;
    });
    kurs::data::WebListesiDegisti = false;
    ASSERT_NE(kurs::data::appContext().VnKPassword1, nullptr);
    // The administrator's panel depends on this mark, so it is set explicitly before the editor
    // opens.
    kurs::data::appContext().VnKPassword1->IsAdmin = false;
    yonetim->trigger();
    EXPECT_EQ(g.sinif, U("kurs::weblinks::TK_WebYonetF"));
    EXPECT_EQ(g.ilkSayi, U("0"));
    EXPECT_EQ(g.sonSayi, U("1"));
    EXPECT_FALSE(g.yetkiliGorunur); // the administrator's alone
    ASSERT_EQ(g.uyarilar.size(), 3);
    EXPECT_EQ(g.uyarilar[0], U("Sayfa adresi http://, https://, mailto: ile ya da bir dosya yolu ile başlamalıdır."));
    // A file path is an allowed start for an address, so this one passes the first rule and is
    // stopped by the second, which looks at the kind of file.
    EXPECT_EQ(g.uyarilar[1], U("Bu adres bir program dosyasıdır; programlar bu menüden çalıştırılmaz."));
    EXPECT_EQ(g.uyarilar[2], QString());
    EXPECT_FALSE(kurs::data::WebListesiDegisti); // the menu was rebuilt

    auto* menu = ana->MainMenu1->findChild<QMenu*>(QStringLiteral("WEBSayfalari1Menu"));
    ASSERT_NE(menu, nullptr);
    // The editor's own item and the new link. The test did not rebuild the menu itself, so this
    // happened when the editor closed.
    ASSERT_EQ(menu->actions().size(), 2);
    QAction* link = menu->actions().at(1);
    EXPECT_EQ(link->objectName(), U("WebLinkMenu1"));
    EXPECT_EQ(link->text(), U("Okul Duyuruları"));
    link->trigger();
    EXPECT_EQ(acici.opened, QList<QUrl>{QUrl(U("https://okul.example/duyuru"))});
}

// A pasted address longer than the column was cut to 300 characters without
// a word: it stays whole in the box, the limit is told, and saving is refused.
TEST_F(AnaMenuVerisi, AnAddressLongerThanTheColumnIsRefusedNotCut)
{
    using kurs::weblinks::TK_WebYonetF;
    // The part before the padding has 21 characters, and 21 + 329 gives the 350 that the message
    // must name.
    const QString uzun = U("https://okul.example/") + QString(329, QLatin1Char('a')); // 350 characters
    struct Gorulen {
        QString kutudaki, uyari, sonSayi;
        bool hala = false;
    } g;
    presenter.answerModal([&](QDialog& d) {
        auto& f = dynamic_cast<TK_WebYonetF&>(d);
        f.show();
        QCoreApplication::processEvents();
        // The row is started with the navigator's own button and the title is typed key by key, so
        // the edit boxes work as they do for a user.
        QTest::mouseClick(f.BiDiDBNavigator1->button(kurs::components::nbInsert), Qt::LeftButton);
        QTest::keyClicks(f.DBEditTANIMI, U("Uzun Adres"));
        // The address goes through the clipboard and Ctrl+V, because a paste is the case to be
        // checked; setting the text from code would not take that path.
        QGuiApplication::clipboard()->setText(uzun);
        f.DBEditURL->setFocus();
        QTest::keyClick(f.DBEditURL, Qt::Key_V, Qt::ControlModifier);
        // The box and the warning are read before the attempt to save, so the limit is already
        // told while the address is being entered.
        g.kutudaki = f.DBEditURL->text();
        g.uyari = f.LabelUyari->text();
        // The program's event guard takes the abort after the message.
        EXPECT_THROW(QTest::mouseClick(f.BiDiDBNavigator1->button(kurs::components::nbPost), Qt::LeftButton),
                     platform::db::SilentAbort);
        // The row is still open after the refused save, so the user can shorten the address
        // without typing the rest again.
        g.hala = f.VeriKumesi().isEditing();
        g.sonSayi = f.LabelKayitSayisi->text();
        // The row has to be given up here so that the editor can close.
        f.VeriKumesi().cancel();
        f.hide();
        return platform::ui::mrCancel;
    });
    QAction* yonetim = anaMenuOgesi(ana->MainMenu1, U("WEBSayfaYnetimi1"));
    ASSERT_NE(yonetim, nullptr);
    yonetim->trigger();
    // The same sentence is expected twice, as the warning beside the box and as the message when
    // saving is refused.
    const QString sinir = U("Sayfa adresi en fazla 300 karakter olabilir; girilen adres 350 karakter.");
    EXPECT_EQ(g.kutudaki, uzun) << "pasted whole";
    EXPECT_EQ(g.uyari, sinir);
    EXPECT_TRUE(g.hala) << "the row was not saved";
    EXPECT_EQ(presenter.last().text, sinir);
    // The count is still 0, so nothing reached the table.
    EXPECT_EQ(g.sonSayi, U("0"));
}

// Every opener of the student card gives it its page and leaves the page at
// 0: a card opened later from elsewhere starts on its first page.
TEST_F(AnaMenuVerisi, CardOpenersGiveTheirPageAndLeaveItAtZero)
{
    // Picks student 3 without a dialog for every opener in the table that asks for one.
    TK_OgrenciF::AramaRutini = [](QWidget*, int& kod) {
        platform::db::DataSet& ara = kurs::data::D_Genel->OgrenciAra_Ds;
        ara.open();
        ara.locate(QStringLiteral("BLOGRKODU"), 3);
        kod = 3;
        return true;
    };
    // The first three items open the card itself, on page 0, 5 and 4. The last one opens the
    // balance list and not the card, but page 4 must be set while that list is up.
    const struct {
        const char* oge;
        const char* sinif;
        short sayfa;
    } durumlar[] = {
        {"TaksitGirii1", "kurs::students::TK_OgrenciF", 0},
        {"renciCariHAreketler1", "kurs::students::TK_OgrenciF", 5},
        {"renciFaturaHareketleri1", "kurs::students::TK_OgrenciF", 4},
        {"KursiyerFaturaTakip1", "kurs::accounting::balances::TF_OgrenciBakiyeF", 4},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.oge);
        // Each row starts from 0, so a page of 4 or 5 seen in the dialog was set by the item
        // itself.
        kurs::students::OgrenciKartSayfasi = 0;
        QString sinif;
        short sayfa = -1;
        QString ogrenci;
        presenter.answerModal([&](QDialog& form) {
            sinif = QString::fromLatin1(form.metaObject()->className());
            sayfa = kurs::students::OgrenciKartSayfasi;
            // The student is read just for the card; the balance list is opened without a picked
            // student to compare.
            if (qobject_cast<TK_OgrenciF*>(&form))
                ogrenci = kurs::data::D_Genel->Ogrenci_Ds.fieldValue(QStringLiteral("ADI")).toString();
            return platform::ui::mrCancel;
        });
        QAction* oge = anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(d.oge));
        ASSERT_NE(oge, nullptr);
        oge->trigger();
        EXPECT_EQ(sinif, QString::fromLatin1(d.sinif));
        EXPECT_EQ(sayfa, d.sayfa);
        // Key 3 is ZEYNEP in the fixture's rows.
        if (sinif == QLatin1String("kurs::students::TK_OgrenciF")) {
            EXPECT_EQ(ogrenci, U("ZEYNEP"));
        }
        EXPECT_EQ(kurs::students::OgrenciKartSayfasi, 0);
    }

    // No student picked: the movement items say so, the records item says nothing.
    TK_OgrenciF::AramaRutini = [](QWidget*, int&) { return false; };
    for (const char* oge : {"renciCariHAreketler1", "renciFaturaHareketleri1", "TaksitGirii1"}) {
        // The number shown so far is noted, so that just what this trigger adds is counted.
        const qsizetype once = presenter.shown().size();
        anaMenuOgesi(ana->MainMenu1, QString::fromLatin1(oge))->trigger();
        const bool hareket = QLatin1String(oge) != QLatin1String("TaksitGirii1");
        // The two movement items must add exactly one entry, the message, and the records item
        // none. It is an assertion because the next check reads the last entry, which would be an
        // older one if nothing had been added.
        ASSERT_EQ(presenter.shown().size(), once + (hareket ? 1 : 0)) << oge;
        if (hareket) {
            EXPECT_EQ(presenter.last().text, QStringLiteral("Listelenmis kayit bulunamadi...")) << oge;
        }
    }
}

} // namespace
