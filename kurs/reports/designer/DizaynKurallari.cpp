/*
 * Works out the designer's decisions on plain values and on the page component it is handed, with
 * no window involved. The alignment tools take rectangles and return new ones in the same order,
 * leaving it to the caller to apply them. The save question is a state machine: the caller reads
 * its step, carries that step out and reports the result, until it reaches Devam or Dur. The
 * invoice functions instead change the page in place, finding or adding each band first and then
 * setting its height.
 */
#include "kurs/reports/designer/DizaynKurallari.h"

#include <algorithm>
#include <numeric>

#include "kurs/reports/design/HintLines.h"

namespace kurs::reports::designer {
namespace {

using A = HizalamaAraci;

// A group's place kept, moved so that [low, high) sits in the middle of `room`.
int ortaKayma(int alt, int ust, int alan)
{
    // With a group from 20 to 60 in a room of 100, the free 60 is halved to 30, and subtracting
    // the low edge gives a shift of 10: the group ends at 30 to 70.
    return (alan - (ust - alt)) / 2 - alt;
}

// Spaces the left or top edges evenly, not the empty gaps, so items of different sizes keep
// different gaps between them. The two outermost edges stay put. The caller must pass at least two
// items, because the step divides by the count less one; hizala lets three or more through.
std::vector<QRect> esitAralik(const std::vector<HizalananOge>& ogeler, bool yatay)
{
    std::vector<QRect> yeni;
    for (const HizalananOge& o : ogeler)
        yeni.push_back(o.yer);
    const auto kenar = [yatay](const QRect& r) { return yatay ? r.left() : r.top(); };
    std::vector<std::size_t> sira(ogeler.size());
    std::iota(sira.begin(), sira.end(), 0);
    // Sorting indices leaves the result in selection order, and the stable sort keeps items with
    // equal edges in that order too.
    std::stable_sort(sira.begin(), sira.end(),
                     [&](std::size_t a, std::size_t b) { return kenar(yeni[a]) < kenar(yeni[b]); });
    // Whole-pixel division leaves the remainder in the last step: four items with outer edges 0
    // and 100 get a step of 33 and land on 0, 33, 66 and 100.
    const int adim = (kenar(yeni[sira.back()]) - kenar(yeni[sira.front()])) / int(sira.size() - 1);
    for (std::size_t i = 1; i + 1 < sira.size(); ++i) {
        QRect& r = yeni[sira[i]];
        // The previous item has already been moved, so the steps add up from the first edge.
        const int onceki = kenar(yeni[sira[i - 1]]);
        if (yatay)
            r.moveLeft(onceki + adim);
        else
            r.moveTop(onceki + adim);
    }
    return yeni;
}

const char* bantAnahtari(const QByteArray& tur)
{
    static const std::pair<const char*, const char*> anahtarlar[] = {
        {"rbTitle", "Bands.HasTitle"},           {"rbPageHeader", "Bands.HasPageHeader"},
        {"rbColumnHeader", "Bands.HasColumnHeader"}, {"rbDetail", "Bands.HasDetail"},
        {"rbSummary", "Bands.HasSummary"},       {"rbPageFooter", "Bands.HasPageFooter"},
        {"zbtPageHeader", "Bands.HasPageHeader"}, {"zbtColumnHeader", "Bands.HasColumnHeader"},
        {"zbtDetail", "Bands.HasDetail"},        {"zbtPageFooter", "Bands.HasPageFooter"},
        {"zbtHeader", "Bands.HasHeader"},        {"zbtFooter", "Bands.HasFooter"}};
    for (const auto& [t, anahtar] : anahtarlar)
        if (tur == t)
            return anahtar;
    // A type outside the table has no switch; standartBant then adds the band without setting one.
    return nullptr;
}

// Converts at 96 pixels to the inch, rounded: 70 mm gives 265 pixels.
int piksel(double mm)
{
    return qRound(mm * 96.0 / 25.4);
}

} // namespace

// Centring works against the parent, so one item is enough. Aligning needs a reference and an item
// to move, and even spacing needs an item between two fixed ends.
int gerekenOgeSayisi(HizalamaAraci arac)
{
    switch (arac) {
    case A::YatayOrtala:
    case A::DikeyOrtala:
        return 1;
    case A::YatayEsitAralik:
    case A::DikeyEsitBosluk:
        return 3;
    default:
        return 2;
    }
}

std::vector<QRect> hizala(HizalamaAraci arac, const std::vector<HizalananOge>& ogeler)
{
    std::vector<QRect> yeni;
    for (const HizalananOge& o : ogeler)
        yeni.push_back(o.yer);
    if (int(ogeler.size()) < gerekenOgeSayisi(arac))
        return yeni;
    // Far edges are computed as position plus size, because QRect's right() and bottom() lie one
    // pixel short of that.
    const QRect ilk = ogeler.front().yer;
    switch (arac) {
    case A::SolTaraf:
        for (QRect& r : yeni)
            r.moveLeft(ilk.x());
        break;
    case A::SagTaraf:
        for (QRect& r : yeni)
            r.moveLeft(ilk.x() + ilk.width() - r.width());
        break;
    case A::UstTaraf:
        for (QRect& r : yeni)
            r.moveTop(ilk.y());
        break;
    case A::AltTaraf:
        for (QRect& r : yeni)
            r.moveTop(ilk.y() + ilk.height() - r.height());
        break;
    case A::YatayHizala:
        // Each width is halved separately in whole pixels: a first item at 10 with width 51 has
        // its middle at 35, so an item 20 wide goes to 25.
        for (QRect& r : yeni)
            r.moveLeft(ilk.x() + ilk.width() / 2 - r.width() / 2);
        break;
    case A::DikeyHizala:
        for (QRect& r : yeni)
            r.moveTop(ilk.y() + ilk.height() / 2 - r.height() / 2);
        break;
    case A::YatayOrtala:
    case A::DikeyOrtala: {
        const bool yatay = arac == A::YatayOrtala;
        int alt = std::numeric_limits<int>::max(), ust = std::numeric_limits<int>::min();
        std::size_t enUc = 0; // the rightmost (lowest) item, whose parent gives the room
        for (std::size_t i = 0; i < yeni.size(); ++i) {
            const QRect& r = yeni[i];
            const int bas = yatay ? r.x() : r.y();
            const int son = yatay ? r.x() + r.width() : r.y() + r.height();
            alt = std::min(alt, bas);
            // On a tie the item selected earlier keeps giving the room.
            if (son > ust) {
                ust = son;
                enUc = i;
            }
        }
        const QSize oda = ogeler[enUc].ustBoyutu;
        const int kayma = ortaKayma(alt, ust, yatay ? oda.width() : oda.height());
        // One shift for the whole group keeps the items' distances from each other.
        for (QRect& r : yeni)
            r.translate(yatay ? kayma : 0, yatay ? 0 : kayma);
        break;
    }
    case A::YatayEsitAralik:
        return esitAralik(ogeler, true);
    case A::DikeyEsitBosluk:
        return esitAralik(ogeler, false);
    }
    return yeni;
}

std::vector<int> otomatikKarakterNumaralari(int seciliSayisi)
{
    std::vector<int> numaralar;
    if (seciliSayisi < 2)
        return numaralar;
    for (int i = 1; i <= seciliSayisi; ++i)
        numaralar.push_back(i);
    return numaralar;
}

// ------------------------------------------------------------- save question

KaydetmeSorusu::KaydetmeSorusu(bool degisti, const QString& yol)
    : m_adim(degisti ? Adim::Sor : Adim::Devam), m_yol(yol), m_degisti(degisti)
{
}

// An answer outside the Sor step is ignored, as are out-of-turn calls to the other two
// transitions. Hayir goes on with the changed flag still set; only a successful write clears it.
void KaydetmeSorusu::cevapla(SoruCevabi cevap)
{
    if (m_adim != Adim::Sor)
        return;
    switch (cevap) {
    case SoruCevabi::Iptal:
        m_adim = Adim::Dur;
        break;
    case SoruCevabi::Hayir:
        m_adim = Adim::Devam;
        break;
    case SoruCevabi::Evet:
        m_adim = m_yol.isEmpty() ? Adim::DosyaAdiSor : Adim::Yaz;
        break;
    }
}

void KaydetmeSorusu::dosyaAdiSecildi(const QString& yol)
{
    if (m_adim != Adim::DosyaAdiSor)
        return;
    if (yol.trimmed().isEmpty()) {
        m_adim = Adim::Dur;
        return;
    }
    m_yol = yol;
    m_adim = Adim::Yaz;
}

void KaydetmeSorusu::yazildi(bool basarili)
{
    if (m_adim != Adim::Yaz)
        return;
    if (!basarili) {
        m_adim = Adim::Dur;
        return;
    }
    m_degisti = false;
    m_adim = Adim::Devam;
}

// ------------------------------------------------------------------ buttons

DugmeDurumu dugmeDurumu(DesignKind tur, bool fatura)
{
    // An invoice loses the page buttons in both kinds, while the toolboxes depend on the kind
    // alone.
    const bool grafik = tur == DesignKind::Graphic;
    DugmeDurumu d;
    d.hizalamaCubugu = grafik;
    d.etiketAyarla = grafik && !fatura;
    d.yeniSayfa = !fatura;
    d.sayfaSil = !fatura;
    d.grafikAraclari = grafik;
    d.metinAraclari = !grafik;
    return d;
}

// ----------------------------------------------------------------- invoices

Component& standartBant(Component& sayfa, const QByteArray& bantTuru)
{
    // A band already on the page is returned as it stands, its size and the page's switch
    // untouched.
    for (Component& c : sayfa.children())
        if (c.info().role == ClassRole::Band && c.identifier("BandType") == bantTuru)
            return c;
    const bool metin = sayfa.is(ComponentClass::ZReport);
    if (const char* anahtar = bantAnahtari(bantTuru))
        sayfa.setBoolean(anahtar, true);
    Component bant(metin ? ComponentClass::ZRBand : ComponentClass::QRBand);
    bant.setIdentifier("BandType", bantTuru);
    if (metin) {
        bant.setInteger("Width", sayfa.integer("Width"));
        bant.setInteger("Height", 1);
    } else {
        const int kenar = 38, genislik = int(sayfa.integer("Width")) - 2 * kenar;
        bant.setInteger("Left", kenar);
        bant.setInteger("Width", genislik);
        // Size.Values holds height then width in tenths of a millimetre; 96 pixels make 254. The
        // height stays 0 until bantYuksekligiAyarla sets it.
        bant.setNumbers("Size.Values", {0.0, genislik * 254.0 / 96.0});
    }
    return sayfa.addChild(std::move(bant));
}

void bantYuksekligiAyarla(Component& bant, double yukseklik)
{
    if (bant.is(ComponentClass::ZRBand)) {
        bant.setInteger("Height", qRound(yukseklik));
        return;
    }
    bant.setInteger("Height", piksel(yukseklik));
    QList<double> olculer = bant.numbers("Size.Values");
    if (olculer.isEmpty())
        olculer = {0.0, bant.integer("Width") * 254.0 / 96.0};
    // Only the height entry is replaced, so a stored width survives. For 70 mm it becomes 700,
    // unrounded, beside the 265 pixels in Height.
    olculer[0] = yukseklik * 10;
    bant.setNumbers("Size.Values", olculer);
}

void faturaSayfasiYap(Component& sayfa)
{
    if (sayfa.is(ComponentClass::ZReport)) {
        for (const char* kenar : {"Margins.Top", "Margins.Left", "Margins.Right", "Margins.Bottom"})
            sayfa.setInteger(kenar, 1);
        bantYuksekligiAyarla(standartBant(sayfa, "zbtColumnHeader"), 15);
        bantYuksekligiAyarla(standartBant(sayfa, "zbtDetail"), 35);
        bantYuksekligiAyarla(standartBant(sayfa, "zbtPageFooter"), 10);
        sayfa.setHint(newInvoiceHint(DesignKind::Text));
        return;
    }
    sayfa.setIdentifier("Page.PaperSize", "Custom");
    // bottom margin, column space, length, left, right and top margins, width
    QList<double> v = sayfa.numbers("Page.Values");
    if (v.size() < 7)
        v = {100.0, 0.0, 2970.0, 100.0, 100.0, 100.0, 2100.0};
    // Tenths of a millimetre, so 50 is 5 mm. Column space, length and width keep the page's own
    // values, or the defaults above when the list is too short.
    v[0] = v[3] = v[4] = v[5] = 50.0;
    sayfa.setNumbers("Page.Values", v);
    bantYuksekligiAyarla(standartBant(sayfa, "rbPageHeader"), 70);
    bantYuksekligiAyarla(standartBant(sayfa, "rbDetail"), 200);
    sayfa.setHint(newInvoiceHint(DesignKind::Graphic));
}

} // namespace kurs::reports::designer
