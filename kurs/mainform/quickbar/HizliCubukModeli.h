#pragma once
// The speed bar without its widgets: the sections and buttons built from the
// visible menu, which buttons are on the bar and where, the bar's side, and
// the per-user layout file that keeps them.
#include <QList>
#include <QString>

namespace kurs::mainform {

// A menu item as the speed bar reads it.
struct MenuDugumu {
    QString ad;
    QString baslik; // as on the menu, with its "&"
    QString ipucu;
    int resim = -1;
    int tag = 0;
    bool gorunur = true;
    QList<MenuDugumu> altlar;
};

// The side of the main window the bar stands on.
enum class CubukHizasi { Sol, Sag, Ust, Alt };

struct HizliDugme {
    QString ad;        // the menu item's name with "_SP"
    QString menuOgesi; // the menu item the button clicks
    QString baslik;
    QString ipucu;
    int resim = -1;
    int tag = 0;
    bool gorunur = false; // on the bar
    int sol = 0;
    int ust = 0;
};

struct HizliBolum {
    QString baslik;
    QList<HizliDugme> dugmeler;
};

// Button size and the distance between two places on the bar.
inline constexpr int kHizliDugmeGenisligi = 100;
inline constexpr int kHizliDugmeYuksekligi = 60;
inline constexpr int kHizliDikeyAdim = 65;
inline constexpr int kHizliYatayAdim = 105;

class HizliCubukModeli {
  public:
    // One section per visible top-level menu with a tag other than -1 and no
    // "Raporlar" in its caption; its visible commands become buttons, and the
    // commands of its submenus too (captioned by their hints, with the
    // submenu's tag). Nothing is on the bar yet.
    void menudenKur(const QList<MenuDugumu>& ustMenuler);

    const QList<HizliBolum>& bolumler() const { return m_bolumler; }
    const HizliDugme* dugme(const QString& ad) const;
    // The buttons on the bar, in their order along it.
    QList<const HizliDugme*> cubuktakiler() const;

    CubukHizasi hiza() const { return m_hiza; }
    bool dikey() const { return m_hiza == CubukHizasi::Sol || m_hiza == CubukHizasi::Sag; }
    // Moves the bar to a side; going from upright to flat or back lays the
    // buttons out again along the new direction, in their order.
    void hizala(CubukHizasi hiza);

    // The layout of a user without a file: on the right, with the help
    // section's help, about, web site and close buttons.
    void varsayilanDuzen();
    // Puts a button on the bar after the last one, or takes it off.
    // False when there is no such button.
    bool goster(const QString& ad, bool cubukta);

    // The layout file: the side and every button's place. Buttons the file
    // does not name are off the bar; names it has that the menu lacks are skipped.
    bool kaydet(const QString& dosya) const;
    bool yukle(const QString& dosya);

  private:
    HizliDugme* bul(const QString& ad);
    void yerlestir(HizliDugme& d, int sira) const;

    QList<HizliBolum> m_bolumler;
    CubukHizasi m_hiza = CubukHizasi::Sag;
};

// The user's layout file name: "Speed_" + the login name in capitals, keeping
// only A-Z, 0-9 and "_" so a name never leaves the folder, + ".Ini".
QString hizliCubukDosyaAdi(const QString& kullaniciAdi);

} // namespace kurs::mainform
