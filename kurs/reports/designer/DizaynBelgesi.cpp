/*
 * Holds the design being edited, with its current page, its selection and a flag for changes, and
 * carries out the editing commands on them. Components are addressed by paths of child indexes,
 * the first one into the design's own list, and bilesen turns a path into a pointer for immediate
 * use. Adding, removing or reordering components can make pointers and paths stale, so the
 * commands rebuild the selection after such a step. Tabs are numbered separately: sayfalar maps a
 * tab to the index of its component.
 */
#include "kurs/reports/designer/DizaynBelgesi.h"

#include <algorithm>

#include "kurs/reports/DizaynPreviewF.h"
#include "kurs/reports/design/DesignNames.h"
#include "kurs/reports/design/DesignPages.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "kurs/reports/designer/SahneGeometrisi.h"

namespace kurs::reports::designer {
namespace {

bool ogeMi(const Component& c)
{
    return c.info().role == ClassRole::Item;
}

// {0, 2, 1} gives {0, 2}. A page's path gives an empty path, which bilesen answers with null.
BilesenYolu ustYolu(BilesenYolu yol)
{
    if (!yol.empty())
        yol.pop_back();
    return yol;
}

// Lists a component before its children, depth first. The path is a private copy, extended for one
// child and shortened again before the next.
void ekle(const Component& c, BilesenYolu yol, std::vector<BilesenYolu>& liste)
{
    liste.push_back(yol);
    for (int i = 0; i < int(c.children().size()); ++i) {
        yol.push_back(i);
        ekle(c.children()[std::size_t(i)], yol, liste);
        yol.pop_back();
    }
}

} // namespace

DizaynBelgesi::DizaynBelgesi() : m_tasarim(newDesign(DesignKind::Graphic))
{
    gecerliSayfayiBul();
}

bool DizaynBelgesi::fatura() const
{
    const Component* sayfa = m_gecerliSayfa >= 0 ? bilesen({m_gecerliSayfa}) : nullptr;
    return sayfa && isInvoicePage(*sayfa);
}

// An empty path or an index out of range at any level gives null. That covers a current page of -1
// as well, so callers may pass it without a check of their own. The pointer holds only until the
// list it points into changes.
const Component* DizaynBelgesi::bilesen(const BilesenYolu& yol) const
{
    if (yol.empty() || yol[0] < 0 || yol[0] >= int(m_tasarim.components.size()))
        return nullptr;
    const Component* c = &m_tasarim.components[std::size_t(yol[0])];
    for (std::size_t i = 1; i < yol.size(); ++i) {
        if (yol[i] < 0 || yol[i] >= int(c->children().size()))
            return nullptr;
        c = &c->children()[std::size_t(yol[i])];
    }
    return c;
}

Component* DizaynBelgesi::bilesen(const BilesenYolu& yol)
{
    // Casting const away is allowed because this overload runs only on a document that is not
    // const.
    return const_cast<Component*>(std::as_const(*this).bilesen(yol));
}

// Includes the prototypes' names, so a page cannot be given one of those either. Unnamed
// components add nothing.
QStringList DizaynBelgesi::kullanilanAdlar() const
{
    QStringList adlar = prototypeNames();
    for (const Component* c : allComponents(m_tasarim))
        if (!c->name().isEmpty())
            adlar << c->name();
    return adlar;
}

// ------------------------------------------------------------------- pages

std::vector<int> DizaynBelgesi::sayfalar() const
{
    std::vector<int> indeksler;
    const ComponentClass sinif = pageClass(tur());
    for (int i = 0; i < int(m_tasarim.components.size()); ++i) {
        const Component& c = m_tasarim.components[std::size_t(i)];
        if (c.is(sinif) && c.tag() != kPrototypeTag)
            indeksler.push_back(i);
    }
    return indeksler;
}

QStringList DizaynBelgesi::sayfaAdlari() const
{
    QStringList adlar;
    for (int i : sayfalar())
        adlar << m_tasarim.components[std::size_t(i)].name();
    return adlar;
}

// Gives -1 when there is no current page.
int DizaynBelgesi::gecerliSekme() const
{
    const std::vector<int> s = sayfalar();
    const auto bulunan = std::find(s.begin(), s.end(), m_gecerliSayfa);
    return bulunan == s.end() ? -1 : int(bulunan - s.begin());
}

// The page itself becomes the whole selection. A tab out of range leaves neither a current page
// nor a selection.
void DizaynBelgesi::sekmeyiGoster(int sekme)
{
    const std::vector<int> s = sayfalar();
    m_gecerliSayfa = sekme >= 0 && sekme < int(s.size()) ? s[std::size_t(sekme)] : -1;
    m_secim.clear();
    if (m_gecerliSayfa >= 0)
        m_secim.push_back({m_gecerliSayfa});
}

int DizaynBelgesi::yeniSayfa()
{
    // The name is chosen while the new page is not yet in the design. The page goes to the end, so
    // its tab is the last one.
    m_tasarim.components.push_back(newPage(tur(), newPageName(m_tasarim, tur())));
    m_degisti = true;
    const int sekme = int(sayfalar().size()) - 1;
    sekmeyiGoster(sekme);
    return sekme;
}

bool DizaynBelgesi::sayfaSil(int sekme)
{
    const std::vector<int> s = sayfalar();
    // The first tab cannot be deleted, so a design with pages keeps at least one.
    if (sekme <= 0 || sekme >= int(s.size()))
        return false;
    m_tasarim.components.erase(m_tasarim.components.begin() + s[std::size_t(sekme)]);
    m_degisti = true;
    // Erasing shifts the index of each later component, so the current page and the selection are
    // set afresh from the first tab.
    sekmeyiGoster(0);
    return true;
}

bool DizaynBelgesi::sayfaAdiVer(int sekme, const QString& ad)
{
    const std::vector<int> s = sayfalar();
    if (!metin() || sekme < 0 || sekme >= int(s.size()) || !isValidComponentName(ad))
        return false;
    Component& sayfa = m_tasarim.components[std::size_t(s[std::size_t(sekme)])];
    // The page's own name is among the names in use, so a change of case alone, "report1" to
    // "Report1", has to be let through first.
    if (sayfa.name().compare(ad, Qt::CaseInsensitive) != 0 && kullanilanAdlar().contains(ad, Qt::CaseInsensitive))
        return false;
    sayfa.setName(ad);
    m_degisti = true;
    return true;
}

// The old page index and paths refer to the design being replaced, so both are found again from
// the new one.
void DizaynBelgesi::yeniTasarim(DesignKind yeniTur)
{
    m_tasarim = newDesign(yeniTur);
    m_secim.clear();
    gecerliSayfayiBul();
}

void DizaynBelgesi::faturaYap()
{
    if (Component* sayfa = bilesen({m_gecerliSayfa})) {
        faturaSayfasiYap(*sayfa);
        m_degisti = true;
    }
}

// Has to run whenever the whole design is replaced. It prefers the page named Report1, in any
// case, and otherwise takes the first tab; with no page at all the index stays -1 and the
// selection empty.
void DizaynBelgesi::gecerliSayfayiBul()
{
    // The kind is settled before the search, because it decides which class counts as a page.
    m_tur = designKind(m_tasarim);
    m_gecerliSayfa = -1;
    m_secim.clear();
    for (int i = 0; i < int(m_tasarim.components.size()); ++i) {
        const Component& c = m_tasarim.components[std::size_t(i)];
        if (c.name().compare(QStringLiteral("Report1"), Qt::CaseInsensitive) == 0 &&
            c.is(pageClass(tur()))) {
            m_gecerliSayfa = i;
            break;
        }
    }
    // A design whose pages were renamed starts on its first tab.
    if (m_gecerliSayfa < 0 && !sayfalar().empty())
        m_gecerliSayfa = sayfalar().front();
    if (m_gecerliSayfa >= 0)
        m_secim.push_back({m_gecerliSayfa});
}

// The page comes first, then each band followed by its items; without a current page the list is
// empty.
std::vector<BilesenYolu> DizaynBelgesi::bilesenListesi() const
{
    std::vector<BilesenYolu> liste;
    if (const Component* sayfa = bilesen({m_gecerliSayfa}))
        ekle(*sayfa, {m_gecerliSayfa}, liste);
    return liste;
}

// ------------------------------------------------------------------- items

BilesenYolu DizaynBelgesi::hedefBant() const
{
    for (const BilesenYolu& yol : m_secim) {
        const Component* c = bilesen(yol);
        if (!c || yol.empty() || yol[0] != m_gecerliSayfa)
            continue;
        if (c->info().role == ClassRole::Band)
            return yol;
        if (ogeMi(*c))
            return ustYolu(yol);
    }
    const Component* sayfa = bilesen({m_gecerliSayfa});
    if (!sayfa)
        return {};
    for (int i = 0; i < int(sayfa->children().size()); ++i)
        if (sayfa->children()[std::size_t(i)].info().role == ClassRole::Band)
            return {m_gecerliSayfa, i};
    return {};
}

BilesenYolu DizaynBelgesi::ogeEkle(const BilesenYolu& bantYolu, ComponentClass sinif, QRect yeri)
{
    Component* bant = bilesen(bantYolu);
    if (!bant || bant->info().role != ClassRole::Band)
        return {};
    Component oge = prototypeOf(sinif);
    if (!oge.is(ComponentClass::QRDBText))
        oge.setTag(0);
    // A rectangle dragged up or to the left has a negative size, which would look too small to the
    // tests below, so it is normalized first.
    yeri = yeri.normalized();
    // Each side under 5 gets its default on its own: 3 x 40 becomes 50 x 40, and a mere click 50 x
    // 17.
    if (yeri.width() < 5)
        yeri.setWidth(50);
    if (yeri.height() < 5)
        yeri.setHeight(17);
    ogeYeriniAyarla(oge, yeri, metin());
    bant->addChild(std::move(oge));
    m_degisti = true;
    BilesenYolu yol = bantYolu;
    yol.push_back(int(bant->children().size()) - 1);
    // A selection of several components is left as it was; a single one gives way to the new item.
    if (m_secim.size() == 1)
        m_secim = {yol};
    return yol;
}

BilesenYolu DizaynBelgesi::bantEkle(ComponentClass sinif, int yukseklik)
{
    Component* sayfa = bilesen({m_gecerliSayfa});
    // The class must be a band of the design's own kind, so a text band cannot land on a graphic
    // page.
    if (!sayfa || classInfo(sinif).role != ClassRole::Band || classInfo(sinif).kind != tur())
        return {};
    Component bant = prototypeOf(sinif);
    bant.setTag(0);
    const QRect sayfaIci(QPoint(0, 0), sayfaBoyutu(*sayfa));
    // The new band lines up with the page's first child; on an empty page it starts at 0 and takes
    // the full page width.
    const int sol = sayfa->children().empty() ? 0 : int(sayfa->children().front().integer("Left"));
    const int genislik = sayfa->children().empty() ? sayfaIci.width() : int(sayfa->children().front().integer("Width"));
    bant.setInteger("Left", sol);
    bant.setInteger("Width", genislik);
    bant.setNumbers("Size.Values", {0.0, genislik * 254.0 / 96.0});
    bantYuksekligiAyarla(bant, (yukseklik < 5 ? 17 : yukseklik) * 25.4 / 96.0);
    sayfa->addChild(std::move(bant));
    m_degisti = true;
    const BilesenYolu yol{m_gecerliSayfa, int(sayfa->children().size()) - 1};
    m_secim = {yol};
    return yol;
}

QRect DizaynBelgesi::yer(const BilesenYolu& yol) const
{
    const Component* c = bilesen(yol);
    if (!c)
        return {};
    if (yol.size() == 1)
        return sayfaYeri(*c);
    if (c->info().role == ClassRole::Band) {
        const Component* sayfa = bilesen(ustYolu(yol));
        // bantYerleri is indexed by the child's position, so its result needs an entry for each
        // child of the page.
        return bantYerleri(*sayfa)[std::size_t(yol.back())];
    }
    return ogeYeri(*c, metin());
}

// For a band only the height of the rectangle counts; its position and width are ignored. A path
// of one element is a page, which cannot be moved or resized here.
void DizaynBelgesi::yerAyarla(const BilesenYolu& yol, const QRect& yeni)
{
    Component* c = bilesen(yol);
    if (!c || yol.size() < 2)
        return;
    if (c->info().role == ClassRole::Band)
        bantYuksekligiAyarla(*c, metin() ? double(std::max(1, yeni.height() / kKarakterYuksekligi))
                                         : yeni.height() * 25.4 / 96.0);
    else if (ogeMi(*c))
        ogeYeriniAyarla(*c, yeni, metin());
    else
        return;
    m_degisti = true;
}

std::vector<BilesenYolu> DizaynBelgesi::seciliOgeler() const
{
    std::vector<BilesenYolu> ogeler;
    for (const BilesenYolu& yol : m_secim)
        if (const Component* c = bilesen(yol); c && ogeMi(*c))
            ogeler.push_back(yol);
    return ogeler;
}

void DizaynBelgesi::secimiKaydir(int dx, int dy)
{
    // One step is a pixel in a graphic design and a whole character cell in a text design.
    // Selected bands and pages stay where they are, since seciliOgeler leaves them out.
    const int bx = metin() ? kKarakterGenisligi : 1, by = metin() ? kKarakterYuksekligi : 1;
    for (const BilesenYolu& yol : seciliOgeler())
        yerAyarla(yol, yer(yol).translated(dx * bx, dy * by));
}

void DizaynBelgesi::secimiBoyutlandir(int dw, int dh)
{
    const int bx = metin() ? kKarakterGenisligi : 1, by = metin() ? kKarakterYuksekligi : 1;
    for (const BilesenYolu& yol : seciliOgeler()) {
        QRect r = yer(yol);
        // Shrinking stops at one pixel: a width of 3 changed by -5 becomes 1 and not -2.
        r.setWidth(std::max(1, r.width() + dw * bx));
        r.setHeight(std::max(1, r.height() + dh * by));
        yerAyarla(yol, r);
    }
}

// Deletes bands and items; a selected page is skipped, as pages go through sayfaSil.
void DizaynBelgesi::secimiSil()
{
    std::vector<BilesenYolu> silinecek;
    for (const BilesenYolu& yol : m_secim)
        if (const Component* c = bilesen(yol); c && yol.size() >= 2)
            silinecek.push_back(yol);
    // Later and deeper paths first, so the earlier ones stay valid.
    std::sort(silinecek.begin(), silinecek.end(), std::greater<>());
    // Equal paths are neighbours after sorting. A path left in twice would also delete the sibling
    // that moved into the freed place.
    silinecek.erase(std::unique(silinecek.begin(), silinecek.end()), silinecek.end());
    for (const BilesenYolu& yol : silinecek) {
        Component* ust = bilesen(ustYolu(yol));
        if (ust && yol.back() < int(ust->children().size()))
            ust->children().erase(ust->children().begin() + yol.back());
    }
    // Every deletion request changes the design, a refused one too.
    m_degisti = true;
    m_secim.clear();
    if (m_gecerliSayfa >= 0)
        m_secim.push_back({m_gecerliSayfa});
}

// Moves the first selected item to the end of its band's children; other selected items are not
// moved. Child 1 of 4 becomes child 3, and the selection follows it because the old path now names
// a sibling.
void DizaynBelgesi::oneGetir()
{
    const std::vector<BilesenYolu> ogeler = seciliOgeler();
    if (ogeler.empty())
        return;
    const BilesenYolu yol = ogeler.front();
    Component* ust = bilesen(ustYolu(yol));
    auto& cocuklar = ust->children();
    // The item is copied out before the erase, which would destroy it.
    Component oge = cocuklar[std::size_t(yol.back())];
    cocuklar.erase(cocuklar.begin() + yol.back());
    cocuklar.push_back(std::move(oge));
    BilesenYolu yeni = ustYolu(yol);
    yeni.push_back(int(cocuklar.size()) - 1);
    m_secim = {yeni};
    m_degisti = true;
}

// The counterpart of oneGetir: the item becomes child 0 and the siblings that stood before it move
// up by one.
void DizaynBelgesi::arkayaGonder()
{
    const std::vector<BilesenYolu> ogeler = seciliOgeler();
    if (ogeler.empty())
        return;
    const BilesenYolu yol = ogeler.front();
    Component* ust = bilesen(ustYolu(yol));
    auto& cocuklar = ust->children();
    Component oge = cocuklar[std::size_t(yol.back())];
    cocuklar.erase(cocuklar.begin() + yol.back());
    cocuklar.insert(cocuklar.begin(), std::move(oge));
    BilesenYolu yeni = ustYolu(yol);
    yeni.push_back(0);
    m_secim = {yeni};
    m_degisti = true;
}

// Each selected component is copied with its children, so a band takes its items along. They
// become top-level components of a temporary design, the form yapistir reads back. Pages are left
// out, and with nothing to copy the result is empty.
QByteArray DizaynBelgesi::secimiKopyala() const
{
    Design pano;
    for (const BilesenYolu& yol : m_secim)
        if (const Component* c = bilesen(yol); c && yol.size() >= 2)
            pano.components.push_back(*c);
    return pano.components.empty() ? QByteArray() : writeDesign(pano);
}

std::vector<BilesenYolu> DizaynBelgesi::yapistir(const QByteArray& bayt, const BilesenYolu& hedef)
{
    std::vector<BilesenYolu> yapistirilan;
    Component* bant = bilesen(hedef);
    if (bayt.isEmpty() || !bant || bant->info().role != ClassRole::Band)
        return yapistirilan;
    DesignReadOptions secenekler = engineReadOptions();
    // The reader is given the names already in use in this design.
    secenekler.hostNames = kullanilanAdlar();
    Design pano;
    try {
        pano = readDesign(bayt, secenekler);
    } catch (const StreamFormatError&) {
        return yapistirilan;
    }
    const DesignKind tasarimTuru = tur();
    for (Component& c : pano.components) {
        if (c.info().kind != tasarimTuru && c.info().role != ClassRole::Marker)
            continue;
        if (ogeMi(c)) {
            bant->addChild(std::move(c));
            // Items and bands are appended at the end, so neither the target path nor the paths
            // recorded so far are shifted by a later one.
            BilesenYolu yol = hedef;
            yol.push_back(int(bant->children().size()) - 1);
            yapistirilan.push_back(yol);
        } else if (c.info().role == ClassRole::Band) {
            Component* sayfa = bilesen({m_gecerliSayfa});
            sayfa->addChild(std::move(c));
            yapistirilan.push_back({m_gecerliSayfa, int(sayfa->children().size()) - 1});
            bant = bilesen(hedef); // the page's children moved
        }
    }
    if (!yapistirilan.empty()) {
        m_secim = yapistirilan;
        m_degisti = true;
    }
    return yapistirilan;
}

void DizaynBelgesi::hizala(HizalamaAraci arac)
{
    // All rectangles are collected before the first item moves, so the result rests on the
    // original places and not on half-aligned ones.
    const std::vector<BilesenYolu> ogeler = seciliOgeler();
    std::vector<HizalananOge> girdi;
    for (const BilesenYolu& yol : ogeler)
        girdi.push_back({yer(yol), yer(ustYolu(yol)).size()});
    // The qualifier is needed because the member function of the same name hides the free one. Its
    // result is read by index and must have one rectangle for each input, in the same order.
    const std::vector<QRect> sonuc = designer::hizala(arac, girdi);
    for (std::size_t i = 0; i < ogeler.size(); ++i)
        if (sonuc[i] != girdi[i].yer)
            yerAyarla(ogeler[i], sonuc[i]);
}

void DizaynBelgesi::otomatikKarakterNo()
{
    const std::vector<BilesenYolu> ogeler = seciliOgeler();
    const std::vector<int> numaralar = otomatikKarakterNumaralari(int(ogeler.size()));
    // Numbers are handed out in the order of selection and stored in the items' tags. The loop
    // runs over the numbers, so there must not be more of them than items.
    for (std::size_t i = 0; i < numaralar.size(); ++i)
        bilesen(ogeler[i])->setTag(numaralar[i]);
    if (!numaralar.empty())
        m_degisti = true;
}

// -------------------------------------------------------------------- file

void DizaynBelgesi::ac(const QString& yol)
{
    // The path and the flag are set only after loading, so they keep their old values if it
    // throws. The page search comes last, as it needs the loaded design.
    loadDesign(m_tasarim, yol, engineReadOptions());
    m_yol = yol;
    m_degisti = false;
    gecerliSayfayiBul();
}

void DizaynBelgesi::kaydet(const QString& yol)
{
    // If writing throws, the document still counts as changed and keeps its former path.
    writeDesignFile(yol, m_tasarim);
    m_yol = yol;
    m_degisti = false;
}

} // namespace kurs::reports::designer
