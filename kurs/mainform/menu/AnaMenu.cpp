/*
 * Keeps the main menu as one table of rows, turns it into Qt menus and opens the forms its
 * commands ask for. tablo builds the rows, anaMenuOgeleri keeps them, anaMenuyuKur makes menus and
 * actions from them, and menuDurumuAyarla then sets visibility by rights and user name. Rows refer
 * to their parent by name, so a parent must come before its children. Many commands pass a form
 * its mode through shared globals, set just before the modal showing and reset by a scope guard
 * when it returns.
 */
#include "kurs/mainform/menu/AnaMenu.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTabWidget>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/attendance/TK_DevamsizlikF.h"
#include "kurs/attendance/lists/TF_DevamsizlikF.h"
#include "kurs/attendance/lists/TF_DevamsizlikOgrF.h"
#include "kurs/courses/K_GrupF.h"
#include "kurs/statistics/TF_IstatistikF.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/staff/TK_PersonelF.h"
#include "kurs/staff/TK_PersonelYetkiF.h"
#include "kurs/staff/TK_SifreDegF.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/enrolments/F_OgrenciDersF.h"
#include "kurs/enrolments/OgrenciDersTurleri.h"
#include "kurs/import/K_ExcelAktarF.h"
#include "kurs/notes/VnNot.h"
#include "kurs/messaging/sms/SmsAcicilari.h"
#include "kurs/messaging/sms/SmsGonderici.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/students/K_GenelF.h"
#include "kurs/students/K_OgrenciF.h"
#include "kurs/students/list/F_OgrenciF.h"
#include "kurs/teachers/K_OgretmenF.h"
#include "kurs/teachers/lists/TF_DersDurumF.h"
#include "kurs/teachers/lists/TF_OgretmenDersF.h"
#include "kurs/teachers/search/A_OgretmenAraF.h"
#include "kurs/reports/RaporYeriCiktisi.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/ReportEngine.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

namespace {

using Y = YoneticiKurali;

// The parent name stays empty, which is how anaMenuyuKur recognises a menu of the bar itself.
// Without rights in the list the rights check leaves the menu's visibility alone.
AnaMenuOgesi ustMenu(const char* ad, const char* baslik, QStringList yetkiler = {})
{
    AnaMenuOgesi oge;
    oge.ad = QString::fromUtf8(ad);
    oge.baslik = QString::fromUtf8(baslik);
    oge.yetkiler = std::move(yetkiler);
    oge.tag = kAgacMenusuTag;
    return oge;
}

// Fills just the common fields; a row that needs a tag, a shortcut, an administrator rule or a
// hidden start is kept in a variable and changed before it joins the table. An empty `tikla` is
// allowed and leaves the action unconnected, as for submenus.
AnaMenuOgesi komut(const char* ust, const char* ad, const char* baslik, QStringList yetkiler,
                   std::function<void(TAnaF&)> tikla)
{
    AnaMenuOgesi oge;
    oge.ust = QString::fromUtf8(ust);
    oge.ad = QString::fromUtf8(ad);
    oge.baslik = QString::fromUtf8(baslik);
    oge.yetkiler = std::move(yetkiler);
    oge.tikla = std::move(tikla);
    return oge;
}

// A look-up list of the "Sabitler" menu: the list editor on its kind.
AnaMenuOgesi sabit(const char* ad, const char* baslik, const char* yetki, const char* tur)
{
    // A null key leaves the list empty, so the item has no right of its own; "Gruplar1" is such a
    // row.
    QStringList yetkiler;
    if (yetki)
        yetkiler << QString::fromLatin1(yetki);
    const QString kayitTuru = QString::fromLatin1(tur);
    return komut("Sabitler1", ad, baslik, yetkiler,
                 [kayitTuru](TAnaF& ana) { kurs::students::GenelKayitAc(kayitTuru, &ana); });
}

// A "Raporlar" submenu: the big-button panel puts its commands on its right.
AnaMenuOgesi raporMenusu(const char* ust, const char* ad)
{
    // The row has a parent and no command; altMenu is what makes anaMenuyuKur create a menu for it
    // instead of a plain action.
    AnaMenuOgesi oge = komut(ust, ad, "Raporlar", {}, {});
    oge.tag = kRaporMenusuTag;
    oge.altMenu = true;
    return oge;
}

// Null means that no right is asked. An empty list and a list holding an empty key differ: the
// first skips the check in menuDurumuAyarla, the second would be looked up as a right.
QStringList yetki(const char* anahtar)
{
    return anahtar ? QStringList{QString::fromLatin1(anahtar)} : QStringList{};
}

// A student list of a kind under its title.
AnaMenuOgesi ogrenciListesi(const char* ust, const char* ad, const char* baslik, const char* anahtar,
                            const char* tur, const char* listeBasligi)
{
    const QString listeTuru = QString::fromLatin1(tur);
    const QString ustBaslik = QString::fromUtf8(listeBasligi);
    return komut(ust, ad, baslik, yetki(anahtar),
                 [listeTuru, ustBaslik](TAnaF& a) { ogrenciListesiAc(&a, listeTuru, ustBaslik); });
}

// A student-and-lesson list of a kind.
AnaMenuOgesi ogrenciDersListesi(const char* ust, const char* ad, const char* baslik, const char* anahtar,
                                const QString& tur, int resimIndeksi = 0)
{
    // Lists that name no picture pass 0, the same value ogrenciDersListesiAc puts back after the
    // showing.
    return komut(ust, ad, baslik, yetki(anahtar),
                 [tur, resimIndeksi](TAnaF& a) { ogrenciDersListesiAc(&a, tur, resimIndeksi); });
}

// All pages of the group form go through grupFormuAc; the item just remembers which page it stands
// for.
AnaMenuOgesi grupFormu(const char* ust, const char* ad, const char* baslik, const char* anahtar,
                       GrupFormuSayfasi sayfa)
{
    return komut(ust, ad, baslik, yetki(anahtar), [sayfa](TAnaF& a) { grupFormuAc(&a, sayfa); });
}

// A money form's item, in the table only once the form is built. `kip` sets
// the form's mode before the showing, `sifirla` clears it after, on every path.
void muhasebeFormu(QList<AnaMenuOgesi>& t, const char* ust, const char* ad, const char* baslik,
                   const char* anahtar, const char* formAdi, std::function<void()> kip = {},
                   std::function<void()> sifirla = {})
{
    // Asked while the table is being built, so a form that does not exist leaves no row at all,
    // and looking up its item by name later gives null.
    const QString form = QString::fromLatin1(formAdi);
    if (!kurs::accounting::MuhasebeFormuVar(form))
        return;
    t << komut(ust, ad, baslik, yetki(anahtar), [form, kip, sifirla](TAnaF& a) {
        if (kip)
            kip();
        // The guard runs when the form call below returns or throws, so the mode stays set for the
        // whole showing.
        const auto temizle = qScopeGuard([&sifirla] {
            if (sifirla)
                sifirla();
        });
        kurs::accounting::MuhasebeFormuGoster(form, &a);
    });
}

// "Öğretmen Ders Çizelgesi": the teacher search for the timetable; with the
// custom designs the chosen teacher's timetable is previewed here (with the
// shipped designs the search prints it itself).
void ogretmenDersCizelgesi(TAnaF& a)
{
    // Tells the teacher search what it is opened for. The guard resets it at every exit, so a
    // later ordinary search does not start in timetable mode.
    kurs::teachers::DersCizelgesiIcin = true;
    const auto sifirla = qScopeGuard([] { kurs::teachers::DersCizelgesiIcin = false; });
    qint64 anahtar = 0;
    // The search writes the chosen teacher's key into anahtar. A cancelled search, or no data
    // module, ends the command here.
    if (!kurs::teachers::OgretmenAra(&a, anahtar) || !kurs::data::D_Genel)
        return;
    const platform::db::DataSet& ayar = kurs::data::D_Genel->Ayar_Ds;
    // A settings row whose DIZAYN_ARP is anything but "0", an empty value included, ends here.
    // With "0", or with the settings closed or empty, the preview below follows.
    if (ayar.isActive() && !ayar.isEmpty() &&
        ayar.fieldValue(QStringLiteral("DIZAYN_ARP")).toString() != QLatin1String("0"))
        return;
    platform::db::DataSet& ogretmen = kurs::data::D_Genel->Ogretmen_Ds;
    kurs::data::TabloAc(ogretmen, QStringLiteral("OGRETMEN"), {}, QStringLiteral("BLOGRETKODU"));
    // Moves the teacher table to the chosen key before the report is put out; the table was opened
    // just above without naming a teacher.
    ogretmen.locate(QStringLiteral("BLOGRETKODU"), anahtar);
    kurs::reports::outputReportPlace(
        *a.VnRapor, kurs::reports::reportPlace(kurs::data::kurulumKoku(), kurs::teachers::kAramaDersProgramiYeri),
        kurs::reports::ReportOutput::Preview);
}

// The roll call's picture on the list's header.
constexpr int kYoklamaResmi = 95;
// The student card's pages of invoices and of movements.
constexpr short kFaturalarSayfasi = 4;
constexpr short kHareketlerSayfasi = 5;

// The order of the rows is the order on screen, and each parent has to stand before its children.
// The names must be unique, because anaMenuOgesi finds an action by its name alone, and code such
// as HaberServisiniKur uses them literally. Keep the spellings as they are, odd ones included.
// Nothing here opens a form: the lambdas run at a click.
QList<AnaMenuOgesi> tablo()
{
    using namespace kurs::enrolments;
    const char* const genelListe = "Genel Liste";
    QList<AnaMenuOgesi> t;
    t << ustMenu("Kayt1", "Kayıt", {"OGR_KAYIT"})
      << komut("Kayt1", "YeniOgrenci", "Yeni Öğrenci", {"OGR_KAYITGORME"},
               [](TAnaF& a) { yeniOgrenciAc(&a); })
      << komut("Kayt1", "TaksitGirii1", "Öğrenci Kayıtları", {}, [](TAnaF& a) { ogrenciKartiniAc(&a, 0, false); })
      << ogrenciListesi("Kayt1", "OgrenciArama", "Öğrenci Arama", "OGR_ARAMA_GORME", "", genelListe)
      << ogrenciDersListesi("Kayt1", "renciDersArama1", "Öğrenci-Ders Arama", "OGR_DERS_GORME", {})
      << grupFormu("Kayt1", "GrupKontenjanDurumlari", "Grup Kontenjan Durumları", "GRUP_KONTENJANGORME",
                   GrupFormuSayfasi::Kontenjan)
      << komut("Kayt1", "DevamsizlikTakibi", "Devamsızlık Takibi", {"OGR_KAYIT_DEVAMSIZLIKGORME"},
               [](TAnaF& a) { devamsizlikTakibiAc(&a); });
    AnaMenuOgesi sinavBasari = ogrenciListesi("KayitRaporlari1", "SnavBaarListesi1", "Sınav Başarı Listesi",
                                              nullptr, "SINAV", genelListe);
    // Starts hidden, and since it has no right listed, the rights pass in menuDurumuAyarla does
    // not bring it back.
    sinavBasari.gorunur = false;
    t << raporMenusu("Kayt1", "KayitRaporlari1")
      << ogrenciListesi("KayitRaporlari1", "KursiyerKtkDefteri1", "Kursiyer Kütük Defteri",
                        "KUTUK_DEFTERI_GORME", "", "Kursiyer Kütük Defteri")
      << ogrenciListesi("KayitRaporlari1", "KursiyerListesi1", "Kursiyer Listesi", "KURSIYER_LISTE_GORME", "",
                        "Kursiyer Listesi")
      << ogrenciListesi("KayitRaporlari1", "elefonListesi2", "Telefon Listesi", "TELEFON_LISTE_GORME",
                        "TELEFON", genelListe)
      << ogrenciListesi("KayitRaporlari1", "Adreslistesi2", "Adres Listesi", "ADRES_LISTE_GORME", "ADRES",
                        genelListe)
      << ogrenciListesi("KayitRaporlari1", "DoumTarihYerListesi1", "Doğum Tarih / Yer Listesi",
                        "DOGUM_LISTE_GORME", "DOGUM", genelListe)
      // No right of its own: it goes with the student lists' group right.
      << ogrenciListesi("KayitRaporlari1", "CinsiyetListesi1", "Cinsiyet Listesi", "KURSIYER_LISTELERIGORME",
                        "CINSIYET", genelListe)
      << ogrenciListesi("KayitRaporlari1", "ReferansListesi1", "Referans Listesi", "REFERANS_LISTE_GORME",
                        "REFERANS", genelListe)
      << sinavBasari
      << ogrenciDersListesi("KayitRaporlari1", "YoklamaListesi", "Yoklama Listesi", "YOKLAMA_LISTE_GORME",
                            kYoklama, kYoklamaResmi)
      << komut("KayitRaporlari1", "DersBazndaDevamszlkRaporu1", "Ders Bazında Devamsızlık Raporu",
               {"OGR_KAYIT_DERSDEVAM"}, [](TAnaF& a) {
                   // The pointer is local and null at each click, so no form is carried over from
                   // one showing to the next.
                   kurs::attendance::TF_DevamsizlikF* form = nullptr;
                   kurs::ui::FormuModalGoster(form, &a);
               })
      << komut("KayitRaporlari1", "renciBazndaDevamszlkRaporu1", "Öğrenci Bazında Devamsızlık Raporu",
               {"OGR_KAYIT_OGRDEVAM"}, [](TAnaF& a) {
                   kurs::attendance::TF_DevamsizlikOgrF* form = nullptr;
                   kurs::ui::FormuModalGoster(form, &a);
               })
      << komut("KayitRaporlari1", "DersOgrenciSayisi", "Ders-Öğrenci Sayısı", {},
               [](TAnaF& a) { kurs::teachers::DersDurumGoster(&a); })
      << komut("Kayt1", "retmenKayt1", "Öğretmen Kayıt", {"OGRT_KAYIT_GORME"},
               [](TAnaF& a) { kurs::teachers::OgretmenKartiGoster(&a); })
      << komut("KayitRaporlari1", "retmenDersizelgesi1", "Öğretmen Ders Çizelgesi", {"OGRT_CIZELGE_GORME"},
               [](TAnaF& a) { ogretmenDersCizelgesi(a); })
      << komut("KayitRaporlari1", "OretmenDersDurumu1", "Öğretmen Ders Durumu", {"OGRT_KAYIT_DERS_PRG"},
               [](TAnaF& a) { kurs::teachers::OgretmenDersDurumuGoster(&a); });

    t << ustMenu("lmeDeerlendirme1", "Ölçme Değerlendirme", {"OLCME_GORME"})
      << raporMenusu("lmeDeerlendirme1", "OlcmeRaporlari1")
      << ogrenciListesi("OlcmeRaporlari1", "BaarlOlanKursiyerler1", "Sertifika Hakedenler",
                        "OLCME_SER_HAKEDEN_GORME", "SEERTIFIKA_HAK", "Sertifika Hakeden Kursiyerler Listesi")
      << ogrenciListesi("OlcmeRaporlari1", "SertifikaAlanlar1", "Sertifika Alanlar", "OLCME_SER_ALAN_GORME",
                        "SEERTIFIKA_ALAN", "Sertifika Alan Kursiyerler Listesi")
      << ogrenciListesi("OlcmeRaporlari1", "KaydSilinenler1", "Kaydı Silinenler", "OLCME_KAYDI_SILINEN_GORME",
                        "KAYDI_SILINEN", "Kaydı Silinen Kursiyerler Listesi")
      << ogrenciListesi("OlcmeRaporlari1", "lemleriBitenler1", "İşlemleri Bitenler",
                        "OLCME_ISLEM_BITEN_GORME", "ISLEM_BITEN", "Tüm İşlemleri Biten Kursiyerler Listesi")
      << ogrenciDersListesi("OlcmeRaporlari1", "BaarlrenciveDersListesi1", "Başarılı Öğrenci ve Ders Listesi",
                            "OLCME_BASARILI_GORME", kBasarili)
      << ogrenciDersListesi("OlcmeRaporlari1", "BaarszrenciveDersListesi1",
                            "Başarısız Öğrenci ve Ders Listesi", "OLCME_BASARISIZ_GORME", kBasarisiz)
      << ogrenciDersListesi("OlcmeRaporlari1", "BtnlemedeOlanrenciveDersListesi1",
                            "Bütünlemede Olan Öğrenci ve Ders Listesi", "OLCME_BUTUNLEME_GORME", kButunleme)
      << ogrenciDersListesi("OlcmeRaporlari1", "SnavSonuListesi1", "Sınav Sonuç Listesi", nullptr,
                            kSinavSonuc);

    t << ustMenu("statitikler1", "İstatistikler");
    // The five statistics items share one form and differ in the number stored just before it is
    // shown. It is not reset afterwards; each item stores its own, so "Genel1" sets 2 whatever was
    // shown before it.
    const auto istatistik = [&t](const char* ad, const char* baslik, int tur) {
        t << komut("statitikler1", ad, baslik, {}, [tur](TAnaF& a) {
            kurs::statistics::IstatistikTuru = tur;
            kurs::statistics::TF_IstatistikF* form = nullptr;
            kurs::ui::FormuModalGoster(form, &a);
        });
    };
    istatistik("retmenrenci1", "Öğretmen Öğrenci", 0);
    istatistik("Snfrenci1", "Sınıf Öğrenci", 1);
    istatistik("Genel1", "Genel", 2);
    istatistik("Dersrenci1", "Ders Öğrenci", 3);
    istatistik("retmenDers1", "Öğretmen Ders", 4);

    t << ustMenu("DersProgrami1", "Ders Programı")
      << grupFormu("DersProgrami1", "GrubaGoreHaftalikDersProgrami", "Gruba Göre Haftalık Ders Programı",
                   nullptr, GrupFormuSayfasi::DersProgrami);

    // The last argument is the record kind given to the list editor, for example "D" for the
    // lesson names. sabit puts its rows under "Sabitler1", so that menu has to be added first.
    t << ustMenu("Sabitler1", "Sabitler", {"SABITLER_GORME"}) << sabit("Gruplar1", "Gruplar", nullptr, "G")
      << sabit("SnfKaytlar1", "Sınıf Kayıtları", "SABITLER_SINIF_GORME", "S")
      << sabit("BlmKaytlar1", "Bölüm Kayıtları", "SABITLER_BOLUM_GORME", "B")
      << sabit("KursTrKaytlar1", "Dado Türü Kayıtları", "SABITLER_KURSTURU_GORME", "K")
      << sabit("DersAdlar1", "Ders Adları", "SABITLER_DERSADLARI_GORME", "D")
      << grupFormu("Sabitler1", "SnfKoduKaytlar1", "Sınıf Kodu - Ders ve Grup Kayıtları",
                   "SINIF_DERS_GRUP_GORME", GrupFormuSayfasi::Kayitlar)
      << sabit("DonemKayit1", "Dönem Kayıtları", "SABITLER_DONEM_GORME", "T");

    // These two open the same student card as "TaksitGirii1" above, but on a given page and with a
    // message when no student is found; the earlier item passes page 0 and stays silent.
    t << ustMenu("Musasebe1", "Muhasebe", {"MUHASEBE_GORME"})
      << komut("Musasebe1", "renciCariHAreketler1", "Öğrenci Cari Hareketleri", {"OGR_KAYIT_ODEMEGORME"},
               [](TAnaF& a) { ogrenciKartiniAc(&a, kHareketlerSayfasi, true); })
      << komut("Musasebe1", "renciFaturaHareketleri1", "Öğrenci Fatura Hareketleri", {"OGR_KAYIT_FATURAGORME"},
               [](TAnaF& a) { ogrenciKartiniAc(&a, kFaturalarSayfasi, true); });
    muhasebeFormu(t, "Musasebe1", "CariKartlar2", "Cari Kartlar", "MUHASEBE_CARIKARTLAR_GORME", "TK_CariF");
    muhasebeFormu(t, "Musasebe1", "CariKartArama1", "Cari Kart Arama", "MUHASEBE_CARIKART_ARAMA_GORME",
                  "TF_CariKartlarF");
    muhasebeFormu(t, "Musasebe1", "opluFaturaGirii1", "Toplu Fatura Girişi", nullptr, "TK_TopluFaturaF");
    // Written out instead of using muhasebeFormu, because the row needs a tag and an administrator
    // rule before it is added. The test that the form exists is therefore repeated here.
    if (kurs::accounting::MuhasebeFormuVar(QStringLiteral("TK_YTLCeviriF"))) {
        AnaMenuOgesi ceviri = komut("Musasebe1", "LYTLevrimi1", "TL->YTL Çevrimi", {}, [](TAnaF& a) {
            kurs::accounting::MuhasebeFormuGoster(QStringLiteral("TK_YTLCeviriF"), &a);
        });
        ceviri.tag = kHizliCubukDisiTag;
        // menuDurumuAyarla shows this item to the administrator and hides it from everybody else.
        ceviri.yonetici = Y::Yalniz;
        t << ceviri;
    }
    t << raporMenusu("Musasebe1", "MuhasebeRaporlari1");
    // Four items on one form, told apart by the text put into BakiyeListeTuru. The kind is copied
    // into a QString, which the mode function keeps for later clicks.
    const auto bakiyeListesi = [&t](const char* ad, const char* baslik, const char* anahtar,
                                    const char* tur) {
        const QString listeTuru = QString::fromLatin1(tur);
        muhasebeFormu(
            t, "MuhasebeRaporlari1", ad, baslik, anahtar, "TF_OgrenciBakiyeF",
            [listeTuru] {
                kurs::data::BakiyeListeTuru = listeTuru;
                // The invoice list also preselects the student card's page 4, the invoice page.
                // "TAKSIT", for instance, leaves the page as it is. The reset below clears both
                // values whichever kind was shown, so the page choice does not leak into a card
                // opened later.
                if (listeTuru == QLatin1String("FATURA"))
                    kurs::students::OgrenciKartSayfasi = 4;
            },
            [] {
                kurs::data::BakiyeListeTuru.clear();
                kurs::students::OgrenciKartSayfasi = 0;
            });
    };
    bakiyeListesi("renciBakiyeListes1", "Öğrenci Bakiye Listesi", "MUHASEBE_OGR_BAKIYE_GORME", "BAKIYELISTE");
    bakiyeListesi("renciGenelBakiyeListesi1", "Öğrenci Genel Bakiye Listesi", "MUHASEBE_GENELBAKIYE_GORME",
                  "GENELBAKIYE");
    bakiyeListesi("renciTaksitTakip1", "Öğrenci Taksit Takip", "MUHASEBE_TAKSITTAKIP_GORME", "TAKSIT");
    bakiyeListesi("KursiyerFaturaTakip1", "Kursiyer Fatura Takip", "MUHASEBE_FATURA_TAKIP_GORME", "FATURA");
    // This row and the next open the same form. Here the report kind is 3 during the showing; the
    // reset to 0 matters because the next row sets no kind of its own and would otherwise inherit
    // the 3.
    muhasebeFormu(
        t, "MuhasebeRaporlari1", "denmeyenTaksitler1", "Ödenmeyen Borçlar", "MUHASEBE_ODENMEYEN_TAKSIT_GORME",
        "TF_CariHarRapF", [] { kurs::data::HareketRaporTuru = 3; }, [] { kurs::data::HareketRaporTuru = 0; });
    muhasebeFormu(t, "MuhasebeRaporlari1", "CarirenciHareketRaporu1", "Cari/Öğrenci Hareket Raporu",
                  "MUHASEBE_CARIOGR_HAREKET_GORME", "TF_CariHarRapF");
    muhasebeFormu(t, "MuhasebeRaporlari1", "CariBakiyeListesi1", "Cari Bakiye Listesi",
                  "MUHASEBE_CARI_BAKIYE_GORME", "TF_CariBakiyeF");
    muhasebeFormu(t, "MuhasebeRaporlari1", "CariOgrenciBakiyeRaporu1", "Cari/Öğrenci Bakiye Raporu",
                  "MUHASEBE_CARIOGRENCI_BAKIYE_GORME", "TF_CariOgrenciBakiyeF");
    muhasebeFormu(t, "MuhasebeRaporlari1", "FaturaListesi1", "Fatura Listesi", nullptr, "TF_FaturaF");
    muhasebeFormu(t, "MuhasebeRaporlari1", "CariOrenciIslemTuruRaporu1", "Cari/Öğrenci İşlem Türü Raporu",
                  nullptr, "TF_IslemTuruF");

    // The two entry items share one form and differ in the text given to kasaGirisiAc. That text
    // contains a dotted capital İ, which Latin-1 lacks, hence fromUtf8.
    t << ustMenu("Kasa1", "Kasa", {"KASA"})
      << komut("Kasa1", "GelirGirii1", "Gelir Girişi", {"KASAKAYITGORME"},
               [](TAnaF& a) { kasaGirisiAc(&a, QString::fromUtf8("GELİR")); })
      << komut("Kasa1", "GiderGirii1", "Gider Girişi", {"KASAKAYITGORME"},
               [](TAnaF& a) { kasaGirisiAc(&a, QString::fromUtf8("GİDER")); })
      << komut("Kasa1", "KasaTanm1", "Kasa Tanımı", {"KASAKAYITGORME"},
               [](TAnaF& a) { kurs::accounting::MuhasebeFormuGoster(QStringLiteral("TK_KasaTanF"), &a); });
    // Both cash reports use one form; the number, 1 for the daily and 2 for the general one, is in
    // place while it is shown and goes back to 0 afterwards.
    const auto kasaRaporu = [&t](const char* ad, const char* baslik, const char* anahtar, int tur) {
        muhasebeFormu(
            t, "Kasa1", ad, baslik, anahtar, "TF_KasaRapF", [tur] { kurs::data::KasaRaporTuru = tur; },
            [] { kurs::data::KasaRaporTuru = 0; });
    };
    kasaRaporu("GnlkKasaRaporu1", "Günlük Kasa Raporu", "KASARAP_GUNLUK_GORME", 1);
    kasaRaporu("GenelKasaRaporu1", "Genel Kasa Raporu", "KASARAP_GENEL_GORME", 2);

    // The outside sender alone serves all but the bulk form.
    const auto gonderici = [](const char* ad, const char* baslik, QStringList yetkiler, const char* arguman) {
        // The word is handed to the sender as its single argument, so "TEKSMS" or "RAPOR" selects
        // what it does. The main form is not needed, hence the unnamed parameter.
        const QString a = QString::fromLatin1(arguman);
        return komut("SMS1", ad, baslik, std::move(yetkiler),
                     [a](TAnaF&) { kurs::messaging::sms::smsGondericiBaslat({a}); });
    };
    // The links of table WEB follow the editor's item (the main form adds them).
    AnaMenuOgesi webYonetimi = komut("WEBSayfalari1", "WEBSayfaYnetimi1", "WEB Sayfa Yönetimi", {},
                                     [](TAnaF& a) { a.WEBSayfaYnetimi1Click(); });
    t << ustMenu("WEBSayfalari1", "Önemli WEB Sayfaları") << webYonetimi;

    // The items without a right of their own depend on the menu: without the right "SMS" the whole
    // menu is hidden and they go with it.
    t << ustMenu("SMS1", "SMS", {"SMS"})
      << komut("SMS1", "KursiyerlereGenel1", "Toplu SMS Gönder", {"SMSTOPLU"},
               [](TAnaF& a) { kurs::messaging::sms::topluSmsMenuden(&a); })
      << gonderici("ekSMSGonder1", "Tek SMS Gönder", {"SMSTEK"}, "TEKSMS")
      << gonderici("opluSMSletimRaporuAl1", "Toplu SMS İletim Raporu Al", {}, "RAPOR")
      << gonderici("KalanKontrBilgisiniAl1", "Kalan Kontör Bilgisini Al", {}, "KONTOR")
      << gonderici("SMSHesab1", "SMS Hesabı", {}, "AYAR");

    AnaMenuOgesi genelAyarlar = komut("ifreAyarlar1", "GenelAyarlar1", "Genel Ayarlar", {"GENEL_AYARLAR"},
                                      [](TAnaF& a) { a.GenelAyarlar1Click(); });
    // The right GENEL_AYARLAR decides for an ordinary user, while the administrator sees the item
    // even without it.
    genelAyarlar.yonetici = Y::Gosterir;
    AnaMenuOgesi oturumuKapat =
        komut("ifreAyarlar1", "OturumuKapat", "Oturumu Kapat", {}, [](TAnaF& a) { a.OturumuKapatClick(); });
    oturumuKapat.tag = kHizliCubukDisiTag;
    // The staff users, their rights and the administrator's password: his alone.
    const auto yoneticinin = [](const char* ad, const char* baslik, std::function<void(TAnaF&)> tikla) {
        AnaMenuOgesi oge = komut("ifreAyarlar1", ad, baslik, {}, std::move(tikla));
        oge.yonetici = Y::Yalniz;
        return oge;
    };
    AnaMenuOgesi personelKayit = yoneticinin("PersonelKayt1", "&Personel Kayıt", [](TAnaF& a) {
        kurs::ui::FormuModalGoster(kurs::staff::K_PersonelF, &a);
    });
    AnaMenuOgesi personelYetkileri = yoneticinin("PersonelYetkileri1", "Personel Yetkileri",
                                                 [](TAnaF& a) { kurs::staff::PersonelYetkileriAc(&a); });
    AnaMenuOgesi sifreDegistir = yoneticinin("ifreAyarlar2", "Şifre Değiştirme", [](TAnaF& a) {
        // Cleared before the form opens, so that a value left from earlier cannot cause a log-out.
        kurs::staff::SifreDegisti = false;
        kurs::ui::FormuModalGoster(kurs::staff::K_SifreDegF, &a);
        // The next connections take the new password: log out and in again.
        if (std::exchange(kurs::staff::SifreDegisti, false))
            a.OturumuKapatClick();
    });
    t << ustMenu("ifreAyarlar1", "Yetkili K&işi") << genelAyarlar << personelKayit << personelYetkileri
      << sifreDegistir << oturumuKapat;
    // One of the two rights is enough to show the submenu, since yetkiliMi looks for any match.
    // The two commands inside each check their own right, so a user with just YEDEKLEME sees the
    // submenu with the backup item alone.
    AnaMenuOgesi yedekMenusu = komut("ifreAyarlar1", "Yedek2", "Yedekleme", {"YEDEKLEME", "YEDEKTEN_GERI"}, {});
    yedekMenusu.altMenu = true;
    yedekMenusu.yonetici = Y::Gosterir;
    t << komut("ifreAyarlar1", "AraubuunuDzenle1", "Araç Çubuğunu Düzenle", {},
               [](TAnaF& a) { a.SpeedBar1DblClick(); })
      << komut("ifreAyarlar1", "AraubuunuSfrla1", "Araç Çubuğunu Sıfırla", {},
               [](TAnaF& a) { a.Orjinaldurumunagetir1Click(); });
    t << yedekMenusu
      << komut("Yedek2", "Yedekleme1", "Yedekleme", {"YEDEKLEME"}, [](TAnaF& a) { a.YedeklemeClick(); })
      << komut("Yedek2", "GeriYukle", "Geri Yükleme", {"YEDEKTEN_GERI"}, [](TAnaF& a) { a.GeriYukleClick(); });
    // Every row it reads becomes a new student: shown with the right to add one.
    t << komut("ifreAyarlar1", "ExceldenVeriAl1", "Excelden Öğrenci Bilgisi Al", {"OGR_KAYITEKLE"}, [](TAnaF& a) {
        // Static, so the pointer outlives the click, unlike the local form pointers used above.
        static kurs::import::TK_ExcelAktarF* form = nullptr;
        kurs::ui::FormuModalGoster(form, &a);
    });

    // The tools component puts its tools under the editor's item; no tree node.
    AnaMenuOgesi araclarMenusu = ustMenu("MenuAraclar", "&Araçlar");
    araclarMenusu.tag = 0;
    // This name matters outside the table: the menu built from it is called "MenuAraclarMenu", and
    // TAnaF::buildTools looks for exactly that to attach its tools. Renaming the row would leave
    // the tools without a menu.
    t << araclarMenusu << komut("MenuAraclar", "AralarMensnDzenle1", "Araçlar Menüsünü &Düzenle", {},
                                [](TAnaF& a) { a.AralarMensnDzenle1Click(); });
    // VnNot1 is reached through the main form at the click, so it need not exist while the table
    // is built, but it must by the time a user can choose an item.
    t << ustMenu("Notlar1", "Notlar")
      << komut("Notlar1", "YeniNotEkle1", "Yeni Not Ekle", {}, [](TAnaF& a) { a.VnNot1->YeniNotEkle(); })
      << komut("Notlar1", "NotlarGster1", "Notları Göster", {}, [](TAnaF& a) { a.VnNot1->NotlariGoster(); })
      << komut("Notlar1", "NotlarGizle1", "Notları Gizle", {}, [](TAnaF& a) { a.VnNot1->NotlariGizle(); });

    AnaMenuOgesi kapat = komut("Yardm1", "Kapat1", "Kapat", {}, [](TAnaF& a) { a.Kapat1Click(); });
    kapat.kisayol = QStringLiteral("Esc");
    // Both stay hidden until the main form finds their service set (and, for the news, a page waiting).
    AnaMenuOgesi haberler = komut("Yardm1", "VORTELANtanHaberler1", "VORTELAN tan Haberler", {},
                                  [](TAnaF& a) { a.HaberleriGoster(); });
    haberler.gorunur = false;
    AnaMenuOgesi surumKontrol = komut("Yardm1", "ProgramSrmnKontrolEt1", "Program Sürümünü Kontrol Et", {},
                                      [](TAnaF& a) { a.SurumKontrolEt(); });
    // No right is listed for this item or for the news item, so the rights pass in
    // menuDurumuAyarla leaves alone what HaberServisiniKur decided.
    surumKontrol.gorunur = false;
    // The web site's caption is the maker's address, set by the main form.
    t << ustMenu("Yardm1", "&Yardım")
      << komut("Yardm1", "Yardim1", "Zefturan Yardım", {},
               [](TAnaF&) { kurs::help::yardimDosyasiniAc(kurs::help::disProgramAyarlari().yardimDosyasi); })
      << komut("Yardm1", "rtibat1", "İrtibat", {},
               [](TAnaF&) { kurs::help::yardimDosyasiniAc(kurs::help::disProgramAyarlari().irtibatDosyasi); })
      << komut("Yardm1", "WebSitesi1", "Web Sitesi", {},
               [](TAnaF&) { kurs::help::webSitesiniAc(kurs::help::disProgramAyarlari().webSitesi); })
      << haberler << komut("Yardm1", "Hakkinda1", "&Hakkında", {}, [](TAnaF& a) { a.Hakkinda1Click(); })
      << surumKontrol << kapat;
    return t;
}

// One matching right is enough. An empty list gives false, so a caller has to treat "no right
// needed" separately, as menuDurumuAyarla does.
bool yetkiliMi(const QStringList& yetkiler)
{
    for (const QString& yetki : yetkiler)
        if (kurs::data::YetkiVarMi(yetki))
            return true;
    return false;
}

} // namespace

// The table is built at the first call and stays the same for the life of the program. Whether a
// money form exists is thus settled at that moment, and building the menu and setting its state
// work on the same rows.
const QList<AnaMenuOgesi>& anaMenuOgeleri()
{
    static const QList<AnaMenuOgesi> ogeler = tablo();
    return ogeler;
}

// Goes through the rows once and keeps each created menu under its row's name for the children
// that follow. A row whose parent has not been seen yet would get a null menu from the lookup and
// crash, which is why the order in tablo matters.
void anaMenuyuKur(QMenuBar* bar, TAnaF& ana)
{
    QHash<QString, QMenu*> ustler;
    for (const AnaMenuOgesi& oge : anaMenuOgeleri()) {
        QAction* eylem = nullptr;
        // A menu is made for a row without a parent and for a row marked altMenu; every other row
        // becomes a plain action in its parent's menu.
        if (oge.ust.isEmpty() || oge.altMenu) {
            QMenu* menu =
                oge.ust.isEmpty() ? bar->addMenu(oge.baslik) : ustler.value(oge.ust)->addMenu(oge.baslik);
            // The menu and its action carry different names: the row "Kayt1" gives a menu
            // "Kayt1Menu" and an action "Kayt1". The action keeps the bare name so that lookups by
            // row name work for menus and commands alike.
            menu->setObjectName(oge.ad + QStringLiteral("Menu"));
            ustler.insert(oge.ad, menu);
            // A menu is shown, hidden and tagged through its own action, so the lines below can
            // treat both kinds of row the same way.
            eylem = menu->menuAction();
        } else {
            eylem = ustler.value(oge.ust)->addAction(oge.baslik);
        }
        eylem->setObjectName(oge.ad);
        eylem->setProperty("Tag", oge.tag);
        eylem->setVisible(oge.gorunur);
        if (!oge.kisayol.isEmpty())
            eylem->setShortcut(QKeySequence(oge.kisayol));
        // The command is copied into the connection. With the main form as context, the connection
        // ends when the form is destroyed, so the captured reference is not used after that.
        if (oge.tikla)
            QObject::connect(eylem, &QAction::triggered, &ana, [&ana, tikla = oge.tikla] { tikla(ana); });
    }
}

// The search is recursive, so it also reaches items inside submenus. It gives null without a bar
// or for an unknown name, such as the item of a money form that was left out; callers have to test
// the result.
QAction* anaMenuOgesi(const QMenuBar* bar, const QString& ad)
{
    return bar ? bar->findChild<QAction*>(ad) : nullptr;
}

// Works in two passes, and their order matters. The first shows or hides items by their rights;
// the second applies the administrator rule over that. For the administrator without the right
// GENEL_AYARLAR, the first pass hides "GenelAyarlar1" and the second shows it again. Rows with
// neither a right nor a rule keep the visibility they had. It can be called again for another
// user, because both passes set the items they govern anew.
void menuDurumuAyarla(const QMenuBar* bar, const QString& kullaniciAdi)
{
    const QList<AnaMenuOgesi>& ogeler = anaMenuOgeleri();
    for (const AnaMenuOgesi& oge : ogeler)
        if (QAction* eylem = anaMenuOgesi(bar, oge.ad); eylem && !oge.yetkiler.isEmpty())
            eylem->setVisible(yetkiliMi(oge.yetkiler));
    // The comparison is exact, including upper and lower case.
    const bool yonetici = kullaniciAdi == kYoneticiKullanici;
    for (const AnaMenuOgesi& oge : ogeler) {
        QAction* eylem = anaMenuOgesi(bar, oge.ad);
        if (!eylem || oge.yonetici == Y::Yok)
            continue;
        // Both remaining rules show the item to the administrator. For other users Yalniz hides
        // it, while Gosterir leaves the result of the first pass.
        if (yonetici)
            eylem->setVisible(true);
        else if (oge.yonetici == Y::Yalniz)
            eylem->setVisible(false);
    }
}

// The flag is up while the student card is shown modally and goes down on every exit, so that a
// card opened afterwards is not taken for a new student.
void yeniOgrenciAc(QWidget* sahip)
{
    using namespace kurs::students;
    YeniOgrenciModu = true;
    const auto temizle = qScopeGuard([] { YeniOgrenciModu = false; });
    kurs::ui::FormuModalGoster(K_OgrenciF, sahip);
}

// Lets the user pick a student, then opens a card of its own on that record. The card is loaded
// before it is shown, so a failed load ends without an empty card on the screen.
void ogrenciKartiniAc(QWidget* sahip, short sayfa, bool bulunamadiMesaji)
{
    using namespace kurs::students;
    // The same student search the card's find button opens.
    int blogrkodu = 0;
    // The search is reached through a function that may be unset; that counts as nothing chosen.
    // The chosen key comes back in blogrkodu.
    const bool secildi = TK_OgrenciF::AramaRutini && TK_OgrenciF::AramaRutini(sahip, blogrkodu);
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    // The data module is tested before its dataset is touched. A cancelled search, an empty result
    // and a key of 0 or less all end here, with or without the message as the caller asked.
    if (!secildi || !g || !g->OgrenciAra_Ds.isActive() || g->OgrenciAra_Ds.isEmpty() || blogrkodu <= 0) {
        if (bulunamadiMesaji)
            kurs::data::BilgiMesaji(kKayitBulunamadi);
        return;
    }
    // The card sets its global itself while it lives.
    QPointer<TK_OgrenciF> kart = new TK_OgrenciF(sahip);
    // Deletes the card on every way out and then resets the page. The QPointer covers the case
    // that the card has already been destroyed, for instance with its owner: it is null then, and
    // deleting null does nothing.
    const auto temizle = qScopeGuard([&] {
        delete kart.data();
        OgrenciKartSayfasi = 0;
    });
    kurs::ui::FormuHazirla(kart);
    if (!kart->OgrenciYukle(QStringLiteral("BLOGRKODU"), &g->OgrenciAra_Ds, blogrkodu))
        return;
    // Set after the record is loaded and just before the card is shown; the guard puts back 0, so
    // the next card does not inherit the page.
    OgrenciKartSayfasi = sayfa;
    platform::ui::dialogPresenter().execModal(*kart);
}

// The kind goes into the shared application context, where the grid popup also reads it to name
// layout files; lists of different kinds on the same form therefore have separate layouts. Kind
// and title are cleared when the list closes, so nothing stale is left for the next form.
void ogrenciListesiAc(QWidget* sahip, const QString& tur, const QString& baslik)
{
    auto& ctx = kurs::data::appContext();
    ctx.ListeTuru = tur;
    kurs::students::OgrenciListeBasligi = baslik;
    const auto temizle = qScopeGuard([&ctx] {
        ctx.ListeTuru.clear();
        kurs::students::OgrenciListeBasligi.clear();
    });
    kurs::ui::FormuModalGoster(kurs::students::F_OgrenciF, sahip);
}

// Same pattern as ogrenciListesiAc, with a picture index in place of the title. Two items may use
// the same form at different times, because the kind and the index are set afresh for each
// showing.
void ogrenciDersListesiAc(QWidget* sahip, const QString& tur, int resimIndeksi)
{
    auto& ctx = kurs::data::appContext();
    ctx.ListeTuru = tur;
    kurs::enrolments::ListeResimIndeksi = resimIndeksi;
    const auto temizle = qScopeGuard([&ctx] {
        ctx.ListeTuru.clear();
        kurs::enrolments::ListeResimIndeksi = 0;
    });
    kurs::ui::FormuModalGoster(kurs::enrolments::F_OgrenciDersF, sahip);
}

// One form serves three items. The records page uses it in its ordinary mode, the quota page with
// GrupKontenjanModu set to 1, and the timetable also with 1 but on a separate instance whose page
// is chosen beforehand.
void grupFormuAc(QWidget* sahip, GrupFormuSayfasi sayfa)
{
    using namespace kurs::courses;
    // Leaves before the mode is touched, so the form opens here with GrupKontenjanModu as it
    // stands.
    if (sayfa == GrupFormuSayfasi::Kayitlar) {
        kurs::ui::FormuModalGoster(K_GrupF, sahip);
        return;
    }
    GrupKontenjanModu = 1;
    // Declared before the guard that deletes the timetable form. Guards run in reverse order, so
    // that form is destroyed while the mode is still 1, and the mode returns to 0 after it.
    const auto moduKapat = qScopeGuard([] { GrupKontenjanModu = 0; });
    if (sayfa == GrupFormuSayfasi::Kontenjan) {
        kurs::ui::FormuModalGoster(K_GrupF, sahip);
        return;
    }
    // The form sets its global itself while it lives.
    QPointer<TK_GrupF> form = new TK_GrupF(sahip);
    // The form is created here and must be deleted here, also when preparing it throws. If its
    // owner has already destroyed it, the pointer is null and nothing happens.
    const auto temizle = qScopeGuard([&form] { delete form.data(); });
    kurs::ui::FormuHazirla(form);
    // The page is chosen after the form is prepared and before it is shown, so it opens directly
    // on the timetable.
    form->PageControl1->setCurrentWidget(form->TabDersProgrami);
    platform::ui::dialogPresenter().execModal(*form);
}

// The transaction kind, income or expense, reaches the cash form through a global that is set for
// this showing and emptied afterwards, also when the form throws.
void kasaGirisiAc(QWidget* sahip, const QString& islemTuru)
{
    kurs::data::KasaIslemTuru = islemTuru;
    const auto temizle = qScopeGuard([] { kurs::data::KasaIslemTuru.clear(); });
    kurs::accounting::MuhasebeFormuGoster(QStringLiteral("TK_KasaF"), sahip);
}

// The form needs no mode, so no global is set; the null pointer is local to the call and nothing
// is remembered between openings.
void devamsizlikTakibiAc(QWidget* sahip)
{
    kurs::attendance::TK_DevamsizlikF* form = nullptr;
    kurs::ui::FormuModalGoster(form, sahip);
}

} // namespace kurs::mainform
