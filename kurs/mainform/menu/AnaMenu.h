#pragma once
// The main menu as one table: each row is a top-level menu, a submenu or a
// command, with the right keys that show it and what it does. A new form
// adds its row; the bar, the rights, the tree and the big-button panel all
// follow from the table.
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenuBar;
class QWidget;

namespace kurs::mainform {

class TAnaF;

// Menu item tags (the "Tag" property): top-level menus that become tree
// nodes, the report submenus the big-button panel puts on its right, and
// items never put on the speed bar.
inline constexpr int kAgacMenusuTag = 2;
inline constexpr int kRaporMenusuTag = 65;
inline constexpr int kHizliCubukDisiTag = -1;

// The administrator's name; only that login sees the administration items.
inline const QString kYoneticiKullanici = QStringLiteral("SYSDBA");

// How the administrator's login changes an item after the rights.
enum class YoneticiKurali {
    Yok,      // the rights alone decide
    Gosterir, // shown to the administrator, to others by their rights
    Yalniz,   // shown to the administrator only, whatever the rights
};

struct AnaMenuOgesi {
    QString ust; // the parent menu's name; empty for a top-level menu
    QString ad;
    QString baslik;
    // Any of these keys shows the item; with none the item keeps its visibility.
    QStringList yetkiler;
    int tag = 0;
    YoneticiKurali yonetici = YoneticiKurali::Yok;
    std::function<void(TAnaF&)> tikla; // none for a menu
    QString kisayol;
    bool altMenu = false; // a submenu of its parent, holding the rows that name it
    bool gorunur = true;  // the visibility before any right is applied
};

// The rows in menu order: each menu before its commands.
const QList<AnaMenuOgesi>& anaMenuOgeleri();

// Builds the table's menus on the bar: every item named after its row, its
// tag in the "Tag" property, its click running the row's handler on `ana`.
void anaMenuyuKur(QMenuBar* bar, TAnaF& ana);
// The bar's item of that name (a top-level menu's own action included).
QAction* anaMenuOgesi(const QMenuBar* bar, const QString& ad);
// Shows each item by the rights of the login (rows in table order), then by
// the administrator rule of the user name.
void menuDurumuAyarla(const QMenuBar* bar, const QString& kullaniciAdi);

// The commands that open the student forms.
void yeniOgrenciAc(QWidget* sahip);
// The student search, then the card on the picked student at a page (0 the
// first); the page is back at 0 when the card closes. Without a pick the
// movement openers say so.
void ogrenciKartiniAc(QWidget* sahip, short sayfa, bool bulunamadiMesaji);
inline const QString kKayitBulunamadi = QStringLiteral("Listelenmis kayit bulunamadi...");
// The student list of a kind ("" for none) under a title; both are set for
// the show and cleared after it.
void ogrenciListesiAc(QWidget* sahip, const QString& tur, const QString& baslik);
// The student-and-lesson list of a kind, with the header picture the roll
// call asks for (0: the list's own).
void ogrenciDersListesiAc(QWidget* sahip, const QString& tur, int resimIndeksi = 0);
// The group form: for editing, or read-only on quotas, or read-only on the
// weekly programme page.
enum class GrupFormuSayfasi { Kayitlar, Kontenjan, DersProgrami };
void grupFormuAc(QWidget* sahip, GrupFormuSayfasi sayfa);
void devamsizlikTakibiAc(QWidget* sahip);
// The cash entry form on a new income ("GELİR") or expense ("GİDER"); the
// mode is set for the show and cleared after it.
void kasaGirisiAc(QWidget* sahip, const QString& islemTuru);

} // namespace kurs::mainform
