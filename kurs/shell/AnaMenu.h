#pragma once
// The main menu as one table: each row is a top-level menu or one of its
// commands, with the right keys that show it and what it does. A new form
// adds its row; the bar, the rights, the tree and the big-button panel all
// follow from the table.
#include <functional>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenuBar;
class QWidget;

namespace kurs::shell {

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
    QString ust; // the top-level menu's name; empty for a top-level menu
    QString ad;
    QString baslik;
    // Any of these keys shows the item; with none the item keeps its visibility.
    QStringList yetkiler;
    int tag = 0;
    YoneticiKurali yonetici = YoneticiKurali::Yok;
    std::function<void(TAnaF&)> tikla; // none for a top-level menu
    QString kisayol;
};

// The rows in menu order: each top-level menu before its commands.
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
void ogrenciKayitlariAc(QWidget* sahip);

} // namespace kurs::shell
