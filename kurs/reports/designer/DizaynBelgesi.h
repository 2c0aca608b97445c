#pragma once
// The design open in the designer, without a window: the design's model, its
// current page, the selection, the changed flag and the file path, and every
// command of the designer that changes the design (pages, items, clipboard
// bytes, alignment, character numbers, invoice pages, reading and writing).
// The form shows this and hands it the user's gestures.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/designer/DizaynKurallari.h"

namespace kurs::reports::designer {

// A component's place in the design: the index among the top-level
// components, then the index among each level's children.
using BilesenYolu = std::vector<int>;

// The MIME type of components on the clipboard: design-stream bytes.
inline const QString kBilesenMimeTuru = QStringLiteral("application/x-dado-tasarim-bileseni");

class DizaynBelgesi {
  public:
    // The form's own first page: the graphic page "Report1" with one detail band.
    DizaynBelgesi();

    const Design& tasarim() const { return m_tasarim; }
    // For the inspector, which edits the selected components in place.
    Design& tasarim() { return m_tasarim; }
    // The kind is read when a design comes in (new or read): it lies in the
    // top-level marker, which no command of the designer changes.
    DesignKind tur() const { return m_tur; }
    bool metin() const { return tur() == DesignKind::Text; }
    // The current page is an invoice page (its Hint holds HAREKETSAYISI).
    bool fatura() const;

    // --- the changed flag and the path
    bool degisti() const { return m_degisti; }
    void setDegisti(bool degisti) { m_degisti = degisti; }
    const QString& yol() const { return m_yol; }
    void setYol(const QString& yol) { m_yol = yol; }

    // --- components
    const Component* bilesen(const BilesenYolu& yol) const;
    Component* bilesen(const BilesenYolu& yol);
    // Names held by the design (and the prototypes), compared without regard to case.
    QStringList kullanilanAdlar() const;

    // --- pages: the tabs are the pages of the design's kind in component order
    std::vector<int> sayfalar() const; // top-level indices
    QStringList sayfaAdlari() const;
    // The current page's top-level index; -1 when there is none.
    int gecerliSayfa() const { return m_gecerliSayfa; }
    int gecerliSekme() const;
    // Makes the tab's page current and clears the selection.
    void sekmeyiGoster(int sekme);
    // "Ye&ni Sayfa": a page of the design's kind, named "Report" and a free
    // number, becomes current; the design is changed. Returns its tab.
    int yeniSayfa();
    // "Sayfayi &Sil": the first tab is never deleted; the first remaining
    // tab becomes current; the design is changed. False when refused.
    bool sayfaSil(int sekme);
    // A new name for a tab's page (text pages only; names stay unique and
    // valid); the design is changed. False when refused.
    bool sayfaAdiVer(int sekme, const QString& ad);

    // A new design of that kind in place of the open one (the path is left
    // to the caller), its first page current.
    void yeniTasarim(DesignKind tur);
    // Makes the current page an invoice page (new invoice commands).
    void faturaYap();

    // --- the current page's components list: the page, then every component
    // under it in component order.
    std::vector<BilesenYolu> bilesenListesi() const;

    // --- selection, in selection order
    const std::vector<BilesenYolu>& secim() const { return m_secim; }
    void sec(const std::vector<BilesenYolu>& secim) { m_secim = secim; }
    void secimiTemizle() { m_secim.clear(); }

    // --- items
    // A copy of the class's prototype in the rectangle (band pixels) on the
    // band; a drag shorter than 5 pixels gives a width of 50 or a height of
    // 17. Tag 0 (a data text keeps its prototype's). Returns its path.
    BilesenYolu ogeEkle(const BilesenYolu& bant, ComponentClass sinif, QRect yer);
    // A band from the toolbox on the current page, `yukseklik` pixels high
    // (17 for a drag under 5), as wide as the page between its margins.
    BilesenYolu bantEkle(ComponentClass sinif, int yukseklik);
    QRect yer(const BilesenYolu& yol) const; // in its parent's pixels
    void yerAyarla(const BilesenYolu& yol, const QRect& yer);
    // Ctrl(+Shift)+arrows and Shift+arrows on the selected items.
    void secimiKaydir(int dx, int dy);
    void secimiBoyutlandir(int dw, int dh);
    // Deletes the selected items and bands; pages are not deleted here.
    void secimiSil();
    void oneGetir();
    void arkayaGonder();
    // The selection as design-stream bytes, and pasted on a band: pasted
    // components keep their names unless taken. Returns the pasted paths.
    QByteArray secimiKopyala() const;
    std::vector<BilesenYolu> yapistir(const QByteArray& bayt, const BilesenYolu& hedefBant);
    // The band a new or pasted item goes on: the selected item's band, a
    // selected band, else the current page's first band.
    BilesenYolu hedefBant() const;

    void hizala(HizalamaAraci arac);
    void otomatikKarakterNo();

    // --- file
    // Reads the file; the open design stays as it was when it cannot be read whole.
    void ac(const QString& yol);
    void kaydet(const QString& yol);

  private:
    std::vector<BilesenYolu> seciliOgeler() const;
    void gecerliSayfayiBul();

    Design m_tasarim;
    DesignKind m_tur = DesignKind::Graphic;
    int m_gecerliSayfa = -1;
    std::vector<BilesenYolu> m_secim;
    bool m_degisti = false;
    QString m_yol;
};

} // namespace kurs::reports::designer
