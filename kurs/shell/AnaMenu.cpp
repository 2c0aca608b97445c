/*
 * Turns one static table of rows into the main window's menu bar and later decides which of its
 * items the logged-in user sees. The bar is filled in row order and each action is named after its
 * row, so the visibility pass and other lookups find an item by that name. Rights are applied
 * first and the administrator rule second, so the rule can overturn what the rights decided. The
 * last two functions are click targets of table rows: one opens the student card for a new
 * student, the other opens it on a student picked in a search.
 */
#include "kurs/shell/AnaMenu.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>

#include "kurs/data/D_Genel.h"
#include "kurs/data/GenelMesajlar.h"
#include "kurs/data/Yetki.h"
#include "kurs/shell/AnaF.h"
#include "kurs/students/K_GenelF.h"
#include "kurs/students/K_OgrenciF.h"
#include "platform/ui/DialogPresenter.h"

namespace kurs::shell {

namespace {

using Y = YoneticiKurali;

// The parent name stays empty, and that is what makes anaMenuyuKur build a menu from the row
// instead of a command.
AnaMenuOgesi ustMenu(const char* ad, const char* baslik, QStringList yetkiler = {})
{
    AnaMenuOgesi oge;
    oge.ad = QString::fromUtf8(ad);
    oge.baslik = QString::fromUtf8(baslik);
    oge.yetkiler = std::move(yetkiler);
    oge.tag = kAgacMenusuTag;
    return oge;
}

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
    QStringList yetkiler;
    // A null key leaves the list empty, so menuDurumuAyarla does not touch the item; "Gruplar1" is
    // such a row.
    if (yetki)
        yetkiler << QString::fromLatin1(yetki);
    const QString kayitTuru = QString::fromLatin1(tur);
    // The kind is captured by value as a QString because the handler runs long after this call has
    // returned.
    return komut("Sabitler1", ad, baslik, yetkiler,
                 [kayitTuru](TAnaF& ana) { kurs::students::GenelKayitAc(kayitTuru, &ana); });
}

QList<AnaMenuOgesi> tablo()
{
    QList<AnaMenuOgesi> t;
    t << ustMenu("Kayt1", "Kayıt", {"OGR_KAYIT"})
      << komut("Kayt1", "YeniOgrenci", "Yeni Öğrenci", {"OGR_KAYITGORME"},
               [](TAnaF& a) { yeniOgrenciAc(&a); })
      << komut("Kayt1", "TaksitGirii1", "Öğrenci Kayıtları", {}, [](TAnaF& a) { ogrenciKayitlariAc(&a); });

    t << ustMenu("Sabitler1", "Sabitler", {"SABITLER_GORME"}) << sabit("Gruplar1", "Gruplar", nullptr, "G")
      << sabit("SnfKaytlar1", "Sınıf Kayıtları", "SABITLER_SINIF_GORME", "S")
      << sabit("BlmKaytlar1", "Bölüm Kayıtları", "SABITLER_BOLUM_GORME", "B")
      << sabit("KursTrKaytlar1", "Dado Türü Kayıtları", "SABITLER_KURSTURU_GORME", "K")
      << sabit("DersAdlar1", "Ders Adları", "SABITLER_DERSADLARI_GORME", "D")
      << sabit("DonemKayit1", "Dönem Kayıtları", "SABITLER_DONEM_GORME", "T");

    AnaMenuOgesi genelAyarlar = komut("ifreAyarlar1", "GenelAyarlar1", "Genel Ayarlar", {"GENEL_AYARLAR"},
                                      [](TAnaF& a) { a.GenelAyarlar1Click(); });
    // SYSDBA sees this item even without the GENEL_AYARLAR right; another user needs the right.
    genelAyarlar.yonetici = Y::Gosterir;
    AnaMenuOgesi oturumuKapat =
        komut("ifreAyarlar1", "OturumuKapat1", "Oturumu Kapat", {}, [](TAnaF& a) { a.OturumuKapatClick(); });
    oturumuKapat.tag = kHizliCubukDisiTag;
    // The commands are built above but streamed after their top-level row, because anaMenuyuKur
    // must meet the parent first.
    t << ustMenu("ifreAyarlar1", "Yetkili K&işi") << genelAyarlar << oturumuKapat;

    AnaMenuOgesi kapat = komut("Yardm1", "Kapat1", "Kapat", {}, [](TAnaF& a) { a.Kapat1Click(); });
    kapat.kisayol = QStringLiteral("Esc");
    t << ustMenu("Yardm1", "&Yardım") << kapat;
    return t;
}

// One held key is enough. An empty list gives false, which would hide the item, so the caller
// leaves out rows without keys.
bool yetkiliMi(const QStringList& yetkiler)
{
    for (const QString& yetki : yetkiler)
        if (kurs::data::YetkiVarMi(yetki))
            return true;
    return false;
}

} // namespace

const QList<AnaMenuOgesi>& anaMenuOgeleri()
{
    // Built at the first call and kept until the program ends, so references to the list and its
    // rows stay valid.
    static const QList<AnaMenuOgesi> ogeler = tablo();
    return ogeler;
}

void anaMenuyuKur(QMenuBar* bar, TAnaF& ana)
{
    QHash<QString, QMenu*> ustler;
    for (const AnaMenuOgesi& oge : anaMenuOgeleri()) {
        QAction* eylem = nullptr;
        if (oge.ust.isEmpty()) {
            QMenu* menu = bar->addMenu(oge.baslik);
            // The menu object and its action get different names: for the row "Kayt1" the menu is
            // "Kayt1Menu" and the action "Kayt1".
            menu->setObjectName(oge.ad + QStringLiteral("Menu"));
            ustler.insert(oge.ad, menu);
            eylem = menu->menuAction();
        } else {
            // The lookup gives null for a parent not yet inserted, so a command row must follow
            // its top-level row in the table.
            eylem = ustler.value(oge.ust)->addAction(oge.baslik);
        }
        eylem->setObjectName(oge.ad);
        eylem->setProperty("Tag", oge.tag);
        if (!oge.kisayol.isEmpty())
            eylem->setShortcut(QKeySequence(oge.kisayol));
        // The handler is copied into the connection. The form is the connection's context object,
        // so the connection ends with the form that the lambda refers to.
        if (oge.tikla)
            QObject::connect(eylem, &QAction::triggered, &ana, [&ana, tikla = oge.tikla] { tikla(ana); });
    }
}

QAction* anaMenuOgesi(const QMenuBar* bar, const QString& ad)
{
    // findChild searches the whole tree below the bar, so commands inside the menus are found as
    // well as top-level actions.
    return bar ? bar->findChild<QAction*>(ad) : nullptr;
}

void menuDurumuAyarla(const QMenuBar* bar, const QString& kullaniciAdi)
{
    const QList<AnaMenuOgesi>& ogeler = anaMenuOgeleri();
    for (const AnaMenuOgesi& oge : ogeler)
        if (QAction* eylem = anaMenuOgesi(bar, oge.ad); eylem && !oge.yetkiler.isEmpty())
            eylem->setVisible(yetkiliMi(oge.yetkiler));
    const bool yonetici = kullaniciAdi == kYoneticiKullanici;
    // Second pass, over the result of the rights. For SYSDBA both Gosterir and Yalniz show the
    // item; for another user Yalniz hides it and Gosterir leaves the rights' answer.
    for (const AnaMenuOgesi& oge : ogeler) {
        QAction* eylem = anaMenuOgesi(bar, oge.ad);
        if (!eylem || oge.yonetici == Y::Yok)
            continue;
        if (yonetici)
            eylem->setVisible(true);
        else if (oge.yonetici == Y::Yalniz)
            eylem->setVisible(false);
    }
}

void yeniOgrenciAc(QWidget* sahip)
{
    using namespace kurs::students;
    YeniOgrenciModu = true;
    // The flag is global, so the guard lowers it on every way out of the modal call; otherwise the
    // next card would still find it set.
    const auto temizle = qScopeGuard([] { YeniOgrenciModu = false; });
    kurs::data::FormuModalGoster(K_OgrenciF, sahip);
}

void ogrenciKayitlariAc(QWidget* sahip)
{
    using namespace kurs::students;
    // The same student search the card's find button opens.
    int blogrkodu = 0;
    if (!TK_OgrenciF::AramaRutini || !TK_OgrenciF::AramaRutini(sahip, blogrkodu))
        return;
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g || !g->OgrenciAra_Ds.isActive() || g->OgrenciAra_Ds.isEmpty())
        return;
    // The card sets its global itself while it lives.
    QPointer<TK_OgrenciF> kart = new TK_OgrenciF(sahip);
    // The QPointer turns null if the card is destroyed earlier, so this delete cannot hit it
    // twice. The guard also covers the return after a failed load.
    const auto temizle = qScopeGuard([&] {
        delete kart.data();
        OgrenciKartSayfasi = 0;
    });
    kurs::data::FormuHazirla(kart);
    if (!kart->OgrenciYukle(QStringLiteral("BLOGRKODU"), &g->OgrenciAra_Ds, blogrkodu))
        return;
    OgrenciKartSayfasi = 0;
    platform::ui::dialogPresenter().execModal(*kart);
}

} // namespace kurs::shell
