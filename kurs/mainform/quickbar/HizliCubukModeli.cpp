/*
 * Builds the speed bar's buttons from the menu tree, keeps which of them are on the bar and at
 * what pixel place, and carries that layout to and from an ini file. menudenKur has to come first,
 * since the default layout, goster and yukle only change buttons it has made. The order along the
 * bar is not stored: cubuktakiler works it out from the coordinates, and hizala and goster build
 * on it. m_hiza decides, through dikey(), which coordinate runs along the bar.
 */
#include "kurs/mainform/quickbar/HizliCubukModeli.h"

#include <algorithm>

#include "platform/files/IniFile.h"

namespace kurs::mainform {

namespace {

constexpr int kAtlanacakTag = -1;
const QString kCubukBolumu = QStringLiteral("SpeedBar");

// The caption without its first "&" (the menu's accelerator mark).
QString isaretsiz(QString baslik)
{
    const qsizetype i = baslik.indexOf(QLatin1Char('&'));
    if (i >= 0)
        baslik.remove(i, 1);
    return baslik;
}

bool ayiriciMi(const MenuDugumu& m)
{
    return m.baslik == QLatin1String("-");
}

bool alinirMi(const MenuDugumu& m)
{
    return m.gorunur && !ayiriciMi(m) && m.tag != kAtlanacakTag;
}

// The tag comes in separately because a submenu's command carries the tag of the submenu, not its
// own. The tooltip is made from the item's own caption even where the button shows the hint.
HizliDugme dugmeOlarak(const MenuDugumu& m, const QString& baslik, int tag)
{
    HizliDugme d;
    d.ad = m.ad + QStringLiteral("_SP");
    d.menuOgesi = m.ad;
    d.baslik = baslik;
    d.ipucu = isaretsiz(m.baslik);
    d.resim = m.resim;
    d.tag = tag;
    return d;
}

QString hizaAdi(CubukHizasi h)
{
    switch (h) {
    case CubukHizasi::Sol:
        return QStringLiteral("Left");
    case CubukHizasi::Ust:
        return QStringLiteral("Top");
    case CubukHizasi::Alt:
        return QStringLiteral("Bottom");
    case CubukHizasi::Sag:
        break;
    }
    return QStringLiteral("Right");
}

// Case does not matter; empty or unknown text gives the right side, the same as a new model has.
CubukHizasi hizaOku(const QString& ad)
{
    for (CubukHizasi h : {CubukHizasi::Sol, CubukHizasi::Sag, CubukHizasi::Ust, CubukHizasi::Alt})
        if (ad.compare(hizaAdi(h), Qt::CaseInsensitive) == 0)
            return h;
    return CubukHizasi::Sag;
}

} // namespace

void HizliCubukModeli::menudenKur(const QList<MenuDugumu>& ustMenuler)
{
    // Drops every place and on-bar mark, and ends the life of pointers got from dugme or
    // cubuktakiler. m_hiza stays.
    m_bolumler.clear();
    for (const MenuDugumu& ust : ustMenuler) {
        if (!ust.gorunur || ust.tag == kAtlanacakTag || ust.baslik.contains(QLatin1String("Raporlar")))
            continue;
        HizliBolum bolum;
        bolum.baslik = isaretsiz(ust.baslik);
        for (const MenuDugumu& oge : ust.altlar) {
            if (!alinirMi(oge))
                continue;
            if (oge.altlar.isEmpty()) {
                bolum.dugmeler << dugmeOlarak(oge, isaretsiz(oge.baslik), oge.tag);
                continue;
            }
            // Goes one level down only: a submenu entry with children of its own gets no button,
            // nor do those children.
            for (const MenuDugumu& alt : oge.altlar)
                if (alinirMi(alt) && alt.altlar.isEmpty())
                    // A report has a short hint for the button; the caption when it has none.
                    bolum.dugmeler << dugmeOlarak(alt, alt.ipucu.isEmpty() ? isaretsiz(alt.baslik) : alt.ipucu,
                                                  oge.tag);
        }
        m_bolumler << bolum;
    }
}

const HizliDugme* HizliCubukModeli::dugme(const QString& ad) const
{
    return const_cast<HizliCubukModeli*>(this)->bul(ad);
}

HizliDugme* HizliCubukModeli::bul(const QString& ad)
{
    for (HizliBolum& b : m_bolumler)
        for (HizliDugme& d : b.dugmeler)
            if (d.ad == ad)
                return &d;
    return nullptr;
}

QList<const HizliDugme*> HizliCubukModeli::cubuktakiler() const
{
    QList<const HizliDugme*> sonuc;
    for (const HizliBolum& b : m_bolumler)
        for (const HizliDugme& d : b.dugmeler)
            if (d.gorunur)
                sonuc << &d;
    const bool upright = dikey();
    // Compares along the bar first, then across it. Buttons at the same place, such as two loaded
    // without coordinates, keep their menu order because the sort is stable.
    std::stable_sort(sonuc.begin(), sonuc.end(), [upright](const HizliDugme* a, const HizliDugme* b) {
        return upright ? std::pair(a->ust, a->sol) < std::pair(b->ust, b->sol)
                       : std::pair(a->sol, a->ust) < std::pair(b->sol, b->ust);
    });
    return sonuc;
}

void HizliCubukModeli::yerlestir(HizliDugme& d, int sira) const
{
    // Place 2 is at top 4 + 2 * 65 = 134 on an upright bar and at left 4 + 2 * 105 = 214 on a flat
    // one; the steps leave 5 pixels between buttons.
    if (dikey()) {
        d.sol = 2;
        d.ust = 4 + sira * kHizliDikeyAdim;
    } else {
        d.sol = 4 + sira * kHizliYatayAdim;
        d.ust = 2;
    }
}

void HizliCubukModeli::hizala(CubukHizasi hiza)
{
    // The old direction and order are read before m_hiza changes, because cubuktakiler sorts by
    // the current direction.
    const bool onceDikey = dikey();
    const QList<const HizliDugme*> sira = cubuktakiler();
    m_hiza = hiza;
    // Left to right or top to bottom keeps the coordinates as they are.
    if (onceDikey == dikey())
        return;
    for (int i = 0; i < sira.size(); ++i)
        yerlestir(*const_cast<HizliDugme*>(sira[i]), i);
}

void HizliCubukModeli::varsayilanDuzen()
{
    for (HizliBolum& b : m_bolumler)
        for (HizliDugme& d : b.dugmeler)
            d.gorunur = false;
    m_hiza = CubukHizasi::Sag;
    const char* const yardim[] = {"Yardim1_SP", "Hakkinda1_SP", "WebSitesi1_SP", "Kapat1_SP"};
    for (HizliBolum& b : m_bolumler) {
        if (b.baslik != QString::fromUtf8("Yardım"))
            continue;
        // The place follows the position in the list, not the buttons found: without
        // "WebSitesi1_SP", "Kapat1_SP" still stands at 4 + 3 * 65 = 199.
        for (int i = 0; i < 4; ++i)
            for (HizliDugme& d : b.dugmeler)
                if (d.ad == QLatin1String(yardim[i])) {
                    d.gorunur = true;
                    d.sol = 2;
                    d.ust = 4 + i * kHizliDikeyAdim;
                }
    }
}

bool HizliCubukModeli::goster(const QString& ad, bool cubukta)
{
    HizliDugme* d = bul(ad);
    if (!d)
        return false;
    // A button already on the bar keeps its place instead of moving to the end.
    if (d->gorunur == cubukta)
        return true;
    if (cubukta) {
        // After the last button along the bar.
        int sonraki = 0;
        // Whole-number division turns a coordinate back into a place: a last button at top 134
        // gives (134 - 4) / 65 + 1 = 3, so the new one goes to 199. An empty bar gives 0.
        for (const HizliDugme* c : cubuktakiler())
            sonraki = std::max(sonraki, dikey() ? (c->ust - 4) / kHizliDikeyAdim + 1
                                                : (c->sol - 4) / kHizliYatayAdim + 1);
        yerlestir(*d, sonraki);
    }
    d->gorunur = cubukta;
    return true;
}

bool HizliCubukModeli::kaydet(const QString& dosya) const
{
    platform::files::IniFile ini(dosya);
    // Old sections must go, since yukle takes a section's mere presence as "on the bar"; a button
    // taken off would otherwise return.
    for (const QString& bolum : ini.sections())
        ini.eraseSection(bolum);
    ini.writeString(kCubukBolumu, QStringLiteral("Position"), hizaAdi(m_hiza));
    for (const HizliBolum& b : m_bolumler)
        for (const HizliDugme& d : b.dugmeler) {
            if (!d.gorunur)
                continue;
            ini.writeInteger(d.ad, QStringLiteral("Left"), d.sol);
            ini.writeInteger(d.ad, QStringLiteral("Top"), d.ust);
        }
    return ini.save();
}

bool HizliCubukModeli::yukle(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    // Leaves before anything is changed, so the model keeps its layout when the file is absent or
    // has no such section.
    if (!ini.sectionExists(kCubukBolumu))
        return false;
    m_hiza = hizaOku(ini.readString(kCubukBolumu, QStringLiteral("Position")));
    for (HizliBolum& b : m_bolumler)
        for (HizliDugme& d : b.dugmeler) {
            d.gorunur = ini.sectionExists(d.ad);
            if (!d.gorunur)
                continue;
            // A missing coordinate counts as 0 and a negative one is raised to 0.
            d.sol = std::max(0, ini.readInteger(d.ad, QStringLiteral("Left"), 0));
            d.ust = std::max(0, ini.readInteger(d.ad, QStringLiteral("Top"), 0));
        }
    return true;
}

QString hizliCubukDosyaAdi(const QString& kullaniciAdi)
{
    // Other characters are dropped, not replaced: "ali-can 2" gives "Speed_ALICAN2.Ini".
    QString ad;
    // Capitals as the server's user names have them: "i" is "I" here.
    for (const QChar c : kullaniciAdi.toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
            c == QLatin1Char('_'))
            ad += c;
    return QStringLiteral("Speed_") + ad + QStringLiteral(".Ini");
}

} // namespace kurs::mainform
