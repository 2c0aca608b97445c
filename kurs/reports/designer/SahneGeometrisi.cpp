/*
 * Converts between the measures a design stores and stage pixels, and works out where the page,
 * its bands and its items stand. Graphic designs hold tenths of a millimetre beside whole pixels,
 * at 96 pixels per inch; text designs hold character counts scaled by a fixed cell. Page and band
 * sizes fall back to the pixel properties when a value list is too short. ogeYeriniAyarla() and
 * metneUydur() write to the component and keep its pixel and millimetre values in step.
 */
#include "kurs/reports/designer/SahneGeometrisi.h"

#include <cmath>

#include <algorithm>
#include <numeric>

#include "kurs/reports/designer/BilesenCizimi.h"
#include "kurs/reports/engine/AutoSize.h"
#include "kurs/reports/engine/ItemStyle.h"

namespace kurs::reports::designer {
namespace {

// Tenths of a millimetre to the nearest pixel: 2100 is 210 mm, 793.7 pixels, so 794.
int sahnePikseli(double onMm)
{
    return qRound(onMm / 10.0 * 96.0 / 25.4);
}

// The way back is not rounded: 96 pixels give 254.0, and a converted value returns to the same
// pixel in sahnePikseli().
double onMm(int sahnePikseli)
{
    return sahnePikseli * 254.0 / 96.0;
}

int bantSirasi(const Component& bant)
{
    const QByteArray tur = bant.identifier("BandType");
    static const char* const sira[] = {"PageHeader", "Title", "Header", "ColumnHeader", "GroupHeader",
                                       "Detail",     "SubDetail", "Child", "GroupFooter", "Footer",
                                       "Summary",    "PageFooter"};
    // The type may carry either prefix, so "rbTitle" and "zbtTitle" both rank 1. An unknown type
    // gets 6, the rank of SubDetail.
    for (int i = 0; i < int(std::size(sira)); ++i)
        if (tur == QByteArray("rb") + sira[i] || tur == QByteArray("zbt") + sira[i])
            return i;
    return 6;
}

int bantYuksekligi(const Component& bant, bool metin)
{
    // A text band is at least one line high: a stored 0 gives 16 pixels. A graphic band takes its
    // height from the first entry of Size.Values, if there is one.
    if (metin)
        return std::max<int>(1, int(bant.integer("Height"))) * kKarakterYuksekligi;
    const QList<double> v = bant.numbers("Size.Values");
    return v.isEmpty() ? int(bant.integer("Height")) : sahnePikseli(v[0]);
}

} // namespace

QSize sayfaBoyutu(const Component& sayfa)
{
    // Text pages are counted in characters: 80 x 66 becomes 640 x 1056 pixels.
    if (sayfa.is(ComponentClass::ZReport))
        return QSize(int(sayfa.integer("Width")) * kKarakterGenisligi,
                     int(sayfa.integer("Height")) * kKarakterYuksekligi);
    const QList<double> v = sayfa.numbers("Page.Values");
    if (v.size() < 7)
        return QSize(int(sayfa.integer("Width")), int(sayfa.integer("Height")));
    // Entry 6 is the width and entry 2 the height, which is why at least seven entries are
    // required above.
    QSize boyut(sahnePikseli(v[6]), sahnePikseli(v[2]));
    // Turned only while the stored size is still upright, so a landscape page already stored wide
    // is not turned back.
    if (sayfa.identifier("Page.Orientation") == "poLandscape" && boyut.width() < boyut.height())
        boyut.transpose();
    return boyut;
}

QRect sayfaYeri(const Component& sayfa)
{
    return QRect(QPoint(kSahneKenari, kSahneKenari), sayfaBoyutu(sayfa));
}

QSize sahneBoyutu(const Component& sayfa)
{
    return sayfaBoyutu(sayfa) + QSize(2 * kSahneKenari, 2 * kSahneKenari);
}

std::vector<QRect> bantYerleri(const Component& sayfa)
{
    const bool metin = sayfa.is(ComponentClass::ZReport);
    const std::vector<Component>& cocuklar = sayfa.children();
    // One rectangle per child, default-constructed and so empty; only bands are filled in below,
    // which keeps the result's indices equal to the children's.
    std::vector<QRect> yerler(cocuklar.size());
    std::vector<std::size_t> bantlar;
    for (std::size_t i = 0; i < cocuklar.size(); ++i)
        if (cocuklar[i].info().role == ClassRole::Band)
            bantlar.push_back(i);
    // Indices are sorted instead of the components, and the stable sort keeps bands of equal rank,
    // such as several sub-details, in child order.
    std::stable_sort(bantlar.begin(), bantlar.end(), [&](std::size_t a, std::size_t b) {
        return bantSirasi(cocuklar[a]) < bantSirasi(cocuklar[b]);
    });
    int sol = 0, ust = 0, genislik = sayfaBoyutu(sayfa).width();
    if (metin) {
        sol = int(sayfa.integer("Margins.Left")) * kKarakterGenisligi;
        ust = int(sayfa.integer("Margins.Top")) * kKarakterYuksekligi;
        genislik -= sol + int(sayfa.integer("Margins.Right")) * kKarakterGenisligi;
    } else {
        const QList<double> v = sayfa.numbers("Page.Values");
        // With fewer than seven values the margins count as zero and bands get the full page
        // width.
        if (v.size() >= 7) {
            sol = sahnePikseli(v[3]);
            ust = sahnePikseli(v[5]);
            genislik -= sol + sahnePikseli(v[4]);
        }
    }
    for (std::size_t i : bantlar) {
        const Component& bant = cocuklar[i];
        // A text band spans the width between the margins; a graphic band uses its own Width
        // unless that is zero or negative.
        const int kendiGenisligi = metin ? genislik : int(bant.integer("Width"));
        const int h = std::max(1, bantYuksekligi(bant, metin));
        yerler[i] = QRect(sol, ust, kendiGenisligi > 0 ? kendiGenisligi : genislik, h);
        // Each band starts where the one before ends: heights of 40 and 100 from a top margin of
        // 38 put the bands at 38 and 78.
        ust += h;
    }
    return yerler;
}

QRect ogeYeri(const Component& oge, bool metin)
{
    const QRect r(int(oge.integer("Left")), int(oge.integer("Top")), int(oge.integer("Width")),
                  int(oge.integer("Height")));
    if (!metin)
        return r;
    return QRect(r.x() * kKarakterGenisligi, r.y() * kKarakterYuksekligi, r.width() * kKarakterGenisligi,
                 std::max(1, r.height()) * kKarakterYuksekligi);
}

void ogeYeriniAyarla(Component& oge, const QRect& yer, bool metin)
{
    if (metin) {
        // Rounds to the nearest cell, halves upwards for positive values: 20 pixels / 8 = 2.5
        // gives 3 characters, 27 / 8 = 3.375 also gives 3.
        const auto karakter = [](int px, int boyut) { return int(std::lround(double(px) / boyut)); };
        oge.setInteger("Left", std::max(0, karakter(yer.x(), kKarakterGenisligi)));
        oge.setInteger("Top", std::max(0, karakter(yer.y(), kKarakterYuksekligi)));
        oge.setInteger("Width", std::max(1, karakter(yer.width(), kKarakterGenisligi)));
        oge.setInteger("Height", std::max(1, karakter(yer.height(), kKarakterYuksekligi)));
        return;
    }
    oge.setInteger("Left", yer.x());
    oge.setInteger("Top", yer.y());
    oge.setInteger("Width", yer.width());
    oge.setInteger("Height", yer.height());
    if (findProperty(oge.componentClass(), "Size.Values")) {
        if (oge.info().role == ClassRole::Band) {
            QList<double> v = oge.numbers("Size.Values");
            if (v.size() < 2)
                v = {0.0, 0.0};
            // Bands store height, then width; further entries of the list are kept as they were.
            v[0] = onMm(yer.height());
            v[1] = onMm(yer.width());
            oge.setNumbers("Size.Values", v);
        } else {
            // Items store height, left, top, width, in that order.
            oge.setNumbers("Size.Values",
                           {onMm(yer.height()), onMm(yer.x()), onMm(yer.y()), onMm(yer.width())});
        }
    }
}

bool metneUydur(Component& oge)
{
    if (oge.info().kind != DesignKind::Graphic || oge.info().role != ClassRole::Item || !engine::autoSizes(oge))
        return false;
    const QString metin = sahneMetni(oge);
    if (metin.isEmpty())
        return false;
    QRect yer = ogeYeri(oge, false);
    // Not each class has these properties, so they are looked up before being read; a missing one
    // means no turn and no wrapping.
    const int donus = findProperty(oge.componentClass(), "Escapment") ? int(oge.integer("Escapment")) : 0;
    const bool kaydirma = findProperty(oge.componentClass(), "WordWrap") && oge.boolean("WordWrap");
    const QSizeF mm = engine::textBoxMm(metin, engine::fontOf(oge, engine::DisplayFont{}), donus, kaydirma,
                                        yer.width() * 25.4 / 96.0);
    // Rounded up so the box is never smaller than the text. The 1e-6 absorbs floating-point noise:
    // 96.0000001 stays 96 instead of becoming 97.
    const QSize piksel(std::max(1, int(std::ceil(mm.width() * 96.0 / 25.4 - 1e-6))),
                       std::max(1, int(std::ceil(mm.height() * 96.0 / 25.4 - 1e-6))));
    if (piksel == yer.size())
        return false;
    // Only the size changes: the place stays as stored, in tenths of a
    // millimetre, which whole pixels would round by up to 0.13 mm.
    oge.setInteger("Width", piksel.width());
    oge.setInteger("Height", piksel.height());
    if (findProperty(oge.componentClass(), "Size.Values")) {
        QList<double> v = oge.numbers("Size.Values");
        if (v.size() < 4) {
            // A short list holds no complete place worth keeping, so the whole rectangle is
            // written anew from pixels.
            ogeYeriniAyarla(oge, QRect(yer.topLeft(), piksel), false);
            return true;
        }
        // Entries 1 and 2, left and top, stay untouched.
        v[0] = onMm(piksel.height());
        v[3] = onMm(piksel.width());
        oge.setNumbers("Size.Values", v);
    }
    return true;
}

} // namespace kurs::reports::designer
