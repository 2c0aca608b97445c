#pragma once
// The designer's rules that need no window: the alignment tools' arithmetic,
// the save question as a small state machine, which buttons each kind of
// design enables, the values a new invoice design's page starts with, and the
// character numbers "Otomatik Karakter No" hands out.
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

#include "kurs/reports/design/Design.h"

namespace kurs::reports::designer {

// The ten tools of the alignment tool bar.
enum class HizalamaAraci {
    SolTaraf,       // "Sol tarafa hizala"
    SagTaraf,       // "Sag tarafa hizala"
    UstTaraf,       // "Ust tarafa hizala"
    AltTaraf,       // "Alt tarafa hizala"
    YatayHizala,    // "Yatay olarak hizala"
    DikeyHizala,    // "Dikey olarak hizala"
    YatayOrtala,    // "Yatay olarak ortala"
    DikeyOrtala,    // "Dikey olarak ortala"
    YatayEsitAralik, // "Yatay olarak esit aralik ver"
    DikeyEsitBosluk, // "Dikey olarak esit bosluk ver"
};

// How many selected items a tool needs before it does anything.
int gerekenOgeSayisi(HizalamaAraci arac);

// One selected item as the tools see it: its rectangle in its parent's
// coordinates and the size of that parent.
struct HizalananOge {
    QRect yer;
    QSize ustBoyutu;
};

// The items' new rectangles, in selection order (the first is "the first
// item"); fewer items than the tool needs come back unchanged.
std::vector<QRect> hizala(HizalamaAraci arac, const std::vector<HizalananOge>& ogeler);

// The Tags "Otomatik Karakter No" gives the selected items in selection
// order: 1, 2, 3 ...; nothing with fewer than two.
std::vector<int> otomatikKarakterNumaralari(int seciliSayisi);

// --- the save question before new, open and close

enum class SoruCevabi { Evet, Hayir, Iptal };

class KaydetmeSorusu {
  public:
    enum class Adim {
        Sor,         // ask "Degisiklikler kaydedilsin mi?" (Yes, No, Cancel)
        DosyaAdiSor, // the save dialog: the design has no path yet
        Yaz,         // write the design to yol()
        Devam,       // the command goes on
        Dur,         // the command stops
    };

    KaydetmeSorusu(bool degisti, const QString& yol);

    Adim adim() const { return m_adim; }
    const QString& yol() const { return m_yol; }
    // Whether the design is still changed when the machine has run.
    bool degisti() const { return m_degisti; }

    void cevapla(SoruCevabi cevap);
    // The save dialog's answer; an empty name stops the command.
    void dosyaAdiSecildi(const QString& yol);
    // The write step's result: written clears the changed flag and goes on;
    // a failed write stops the command.
    void yazildi(bool basarili);

  private:
    Adim m_adim;
    QString m_yol;
    bool m_degisti;
};

// --- buttons per kind of design

struct DugmeDurumu {
    bool hizalamaCubugu = false; // the alignment tool bar shows
    bool etiketAyarla = false;   // "&Etiket Ayarla" shows
    bool yeniSayfa = false;      // "Ye&ni Sayfa" shows
    bool sayfaSil = false;       // "Sayfayi &Sil" shows
    bool grafikAraclari = false; // "Metin ekle" .. "Barkod ekle", "Cetvel goster", "Kilavuza hizala"
    bool metinAraclari = false;  // the three text toolbox buttons

    bool operator==(const DugmeDurumu&) const = default;
};

DugmeDurumu dugmeDurumu(DesignKind tur, bool fatura);

// --- invoice designs

// Makes a new design's page an invoice page: graphic — custom paper, 5 mm
// margins, a 70 mm page header band, a 200 mm detail band; text — margins 1,
// a 15-line column header, a 35-line detail and a 10-line page footer band.
// Then the page's Hint becomes the three invoice lines of its kind.
void faturaSayfasiYap(Component& sayfa);

// The band of that type on a page, added (and its switch turned on) when the
// page has none.
Component& standartBant(Component& sayfa, const QByteArray& bantTuru);
// A band's height: graphic in millimetres (its Height in pixels follows),
// text in lines.
void bantYuksekligiAyarla(Component& bant, double yukseklik);

} // namespace kurs::reports::designer
