/*
 * Turns a bound layout into pages of display items by moving a vertical cursor, y, down the sheet
 * in millimetres. raporuDiz runs one Dizici, whose diz sends the flowing bands through bant; that
 * starts a new page when needed and leaves the drawing to bantiKoy. Item texts are read from the
 * data sets and counters at the moment a band is drawn, so a band must be drawn while its row is
 * current. The offsets enter at one of two places, the margins or the item positions, depending on
 * whether there is a detail band.
 */
#include "kurs/reports/custom/OzelRaporDuzeni.h"

#include <algorithm>

#include "kurs/reports/custom/OzelRaporF.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/db/Field.h"
#include "reportlayout/LayoutColours.h"
#include "reportlayout/LayoutUnits.h"

namespace kurs::reports::custom {

using engine::DisplayItem;
using engine::DisplayKind;
using engine::DisplayPage;
using reportlayout::Band;
using reportlayout::ItemRecord;
using reportlayout::ReportLayout;

namespace {

// At 96 dots per inch, 96 pixels give 25.4 mm.
double mm(double pixels)
{
    return pixels / reportlayout::kPixelsPerMillimetre;
}

// Millimetres from pixels carry rounding noise; a band that fits exactly fits.
constexpr double kSigma = 1e-6;

// The report walks data sets the forms show (shared ones among them): their
// controls keep still meanwhile and the user's row is back afterwards.
class KonumKoruyucu {
  public:
    // A null or inactive data set makes the guard do nothing, so callers need not test first.
    explicit KonumKoruyucu(platform::db::AbstractDataSet* veri)
        : m_veri(veri && veri->isActive() ? veri : nullptr)
    {
        if (!m_veri)
            return;
        m_yer = m_veri->bookmark();
        m_veri->disableControls();
    }
    ~KonumKoruyucu()
    {
        if (!m_veri)
            return;
        // The bookmarked row may be gone by now, so it is checked before the jump. The controls
        // are enabled last, so they don't follow the jump.
        if (m_veri->bookmarkValid(m_yer))
            m_veri->gotoBookmark(m_yer);
        m_veri->enableControls();
    }
    // A copy would restore the row and enable the controls a second time for a single disable.
    KonumKoruyucu(const KonumKoruyucu&) = delete;
    KonumKoruyucu& operator=(const KonumKoruyucu&) = delete;

  private:
    platform::db::AbstractDataSet* m_veri;
    platform::db::Bookmark m_yer;
};

} // namespace

bool bantVar(const ReportLayout& duzen, Band bant)
{
    return duzen.page.bandPresent[static_cast<std::size_t>(bant)];
}

SayfaKenarlari sayfaKenarlari(const ReportLayout& duzen, double solBosluk, double ustBosluk)
{
    const reportlayout::PageRecord& p = duzen.page;
    SayfaKenarlari k{mm(p.leftMargin), mm(p.topMargin), mm(p.rightMargin), mm(p.bottomMargin)};
    // This test is the opposite of the one in kalemYeri, so the offsets are applied once. With a
    // detail band, a 96 pixel left margin and a 5 mm offset give 30.4 mm.
    if (bantVar(duzen, Band::Detay)) {
        k.ust += ustBosluk;
        k.sol += solBosluk;
    }
    return k;
}

KalemYeri kalemYeri(const ReportLayout& duzen, const ItemRecord& kalem, double solBosluk, double ustBosluk)
{
    KalemYeri yer{kalem.left, kalem.top};
    if (!bantVar(duzen, Band::Detay)) {
        yer.sol += reportlayout::millimetresToPixels(solBosluk);
        yer.ust += reportlayout::millimetresToPixels(ustBosluk);
    }
    return yer;
}

// Counts from 1: for "ABC", 2 gives "B", 4 gives an empty text and 0 gives "ABC". With one item
// per character, a value can be spread over the boxes of a printed form.
QString karakterSec(const QString& deger, int karakter)
{
    if (karakter <= 0)
        return deger;
    return karakter <= deger.size() ? deger.mid(karakter - 1, 1) : QString();
}

namespace {

// Good for one run, because diz moves the pages out. It keeps references to the report and the
// settings, so both must outlive it.
class Dizici {
  public:
    Dizici(const BagliRapor& rapor, const DuzenAyarlari& ayarlar)
        : r(rapor), d(rapor.duzen), a(ayarlar), k(sayfaKenarlari(d, a.solBosluk, a.ustBosluk))
    {
        // A landscape page is 297 by 210 mm whatever width and height the record holds.
        sayfaBoyu = d.page.landscape ? QSizeF(297, 210) : QSizeF(mm(d.page.width), mm(d.page.height));
        bantGenisligi = sayfaBoyu.width() - k.sol - k.sag;
        // Flowing bands must end above this line. On a 297 mm sheet with a 10 mm bottom margin and
        // a 15 mm footer it lies at 272 mm.
        altSinir = sayfaBoyu.height() - k.alt - bantYuksekligi(Band::SayfaAlti);
    }

    std::vector<DisplayPage> diz()
    {
        // Counted before the first page is drawn, since an item on any page may print LISTE_ADEDI.
        listeAdedi = r.veri && r.veri->isActive() ? r.veri->recordCount() : 0;
        yeniSayfa();
        bant(Band::Baslik);
        bant(Band::DetayBaslik);
        if (bantVar(d, Band::Detay) && r.veri && r.veri->isActive()) {
            // The sub-detail follows the report's row: it is put back after it.
            const KonumKoruyucu altYeri(bantYuksekligi(Band::AltDetay) > 0 ? r.altVeri : nullptr);
            const KonumKoruyucu yer(r.veri);
            for (r.veri->first(); !r.veri->eof(); r.veri->next()) {
                // Raised before the band is drawn, so the first row prints 1. It runs on across
                // pages, and sub-detail rows do not change it.
                ++siraNo;
                bant(Band::Detay);
                altDetaylar();
            }
        }
        // The guards have ended by now, so data fields in the summary and the last footer read the
        // restored row, not the last one printed.
        bant(Band::Ozet);
        sayfayiBitir();
        return std::move(sayfalar);
    }

  private:
    // Zero means the band is not drawn, and the drawing methods rely on that. A sub-detail also
    // counts as absent when it has no data set or no height.
    double bantYuksekligi(Band b) const
    {
        if (!bantVar(d, b))
            return 0;
        if (b == Band::AltDetay && (!r.altVeri || d.band(b).height == 0))
            return 0;
        return mm(d.band(b).height);
    }

    // Starts from the first row again for each row of the report, and prints whatever rows altVeri
    // holds at that moment.
    void altDetaylar()
    {
        if (bantYuksekligi(Band::AltDetay) <= 0)
            return;
        for (r.altVeri->first(); !r.altVeri->eof(); r.altVeri->next())
            bant(Band::AltDetay);
    }

    void yeniSayfa()
    {
        // The old page's footer is drawn before sayfaNo goes up, so it still prints its own
        // number.
        if (!sayfalar.empty())
            sayfayiBitir();
        DisplayPage sayfa;
        sayfa.sizeMm = sayfaBoyu;
        sayfa.landscape = d.page.landscape;
        sayfalar.push_back(std::move(sayfa));
        ++sayfaNo;
        y = k.ust;
        // The frame and the page's own items come first, so the bands' filled backgrounds are
        // added after them.
        cerceve();
        kalemler(reportlayout::kPageParent, QPointF(0, 0));
        bantiKoy(Band::SayfaBaslik);
        // The title is the first page's; the column header heads every page.
        if (sayfaNo > 1)
            bantiKoy(Band::DetayBaslik);
        // Where the headers end. bant compares y with it to see whether the page holds anything
        // else yet.
        sayfaBasi = y;
    }

    void sayfayiBitir()
    {
        const double h = bantYuksekligi(Band::SayfaAlti);
        if (h > 0) {
            // The footer ignores the flow and sits on the bottom margin. Nothing flows after it on
            // this page, so y may be overwritten.
            y = sayfaBoyu.height() - k.alt - h;
            bantiKoy(Band::SayfaAlti);
        }
    }

    // A band of the page's flow: a new page first when it does not fit below
    // what the page already holds (a band taller than a page goes on as it is).
    void bant(Band b)
    {
        const double h = bantYuksekligi(b);
        if (h <= 0)
            return;
        // With the limit at 272, y at 260 and a 15 mm band, 275 is too far and a new page starts.
        // The second test stops an oversized band from leaving a page of headers alone before it.
        if (y + h > altSinir + kSigma && y > sayfaBasi + kSigma)
            yeniSayfa();
        bantiKoy(b);
    }

    // Never breaks the page itself. yeniSayfa and sayfayiBitir can therefore call it for headers
    // and footers without starting yet another page.
    void bantiKoy(Band b)
    {
        const double h = bantYuksekligi(b);
        if (h <= 0)
            return;
        const reportlayout::BandRecord& kayit = d.band(b);
        const QRectF alan(k.sol, y, bantGenisligi, h);
        DisplayItem zemin;
        zemin.kind = DisplayKind::Rect;
        zemin.rect = alan;
        zemin.fill = a.siyahBeyaz ? QColor(Qt::white) : reportlayout::colourFromStored(kayit.colour);
        // The background goes in first so that the band's lines and items lie over it.
        ekle(zemin);
        cizgiler(alan, kayit.lines, kayit.lineWidth, QColor(Qt::black));
        kalemler(reportlayout::parentCodeOf(b), alan.topLeft());
        y += h;
    }

    void cerceve()
    {
        const reportlayout::PageRecord& p = d.page;
        // The frame reaches down to the bottom margin, so it takes in the footer as well as the
        // flowing bands.
        const QRectF alan(k.sol, k.ust, bantGenisligi, sayfaBoyu.height() - k.ust - k.alt);
        cizgiler(alan, p.frame, p.lineWidth, renk(p.lineColour));
    }

    void cizgiler(const QRectF& alan, const reportlayout::FrameLines& l, int genislik, const QColor& renk)
    {
        const auto cizgi = [&](QPointF p1, QPointF p2) {
            DisplayItem c;
            c.kind = DisplayKind::Line;
            c.rect = QRectF(p1, p2);
            c.color = renk;
            // A stored width of 0 still draws a line of one pixel, about 0.26 mm.
            c.penWidthMm = mm(std::max(1, genislik));
            ekle(c);
        };
        if (l.left)
            cizgi(alan.topLeft(), alan.bottomLeft());
        if (l.right)
            cizgi(alan.topRight(), alan.bottomRight());
        if (l.top)
            cizgi(alan.topLeft(), alan.topRight());
        if (l.bottom)
            cizgi(alan.bottomLeft(), alan.bottomRight());
    }

    QColor renk(qint32 kayitli) const
    {
        return a.siyahBeyaz ? QColor(Qt::black) : reportlayout::colourFromStored(kayitli);
    }

    void kalemler(qint32 ebeveyn, QPointF koken)
    {
        // Passes the index rather than the record, because deger needs it to find the item's entry
        // in kalemVerisi.
        for (qsizetype i = 0; i < d.items.size(); ++i)
            if (d.items[i].parent == ebeveyn)
                kalem(int(i), koken);
    }

    void kalem(int i, QPointF koken)
    {
        const ItemRecord& kayit = d.items[i];
        // Other item kinds are skipped whole, their border lines included.
        if (kayit.kind != reportlayout::FixedText && kayit.kind != reportlayout::DataField)
            return;
        const KalemYeri yer = kalemYeri(d, kayit, a.solBosluk, a.ustBosluk);
        const QRectF alan(koken + QPointF(mm(yer.sol), mm(yer.ust)),
                          QSizeF(mm(kayit.width), mm(kayit.height)));
        DisplayItem metin;
        metin.kind = DisplayKind::Text;
        metin.rect = alan;
        metin.font.family = kayit.fontName;
        metin.font.pointSize = kayit.fontSize;
        metin.font.bold = kayit.fontStyle & reportlayout::Bold;
        metin.font.italic = kayit.fontStyle & reportlayout::Italic;
        metin.font.underline = kayit.fontStyle & reportlayout::Underline;
        metin.font.strikeOut = kayit.fontStyle & reportlayout::StrikeOut;
        metin.color = renk(kayit.fontColour);
        metin.alignment = hiza(kayit.alignment) | Qt::AlignTop;
        metin.wordWrap = kayit.wordWrap;
        if (kayit.kind == reportlayout::FixedText) {
            metin.text = kayit.caption; // labels print transparent
        } else {
            metin.text = deger(i);
            metin.fill = a.siyahBeyaz ? QColor(Qt::white) : reportlayout::colourFromStored(kayit.colour);
        }
        ekle(metin);
        cizgiler(alan, kayit.lines, kayit.lineWidth, renk(kayit.lineColour));
    }

    static Qt::Alignment hiza(quint8 kod)
    {
        switch (kod) {
        case quint8(reportlayout::Alignment::Right):
            return Qt::AlignRight;
        case quint8(reportlayout::Alignment::Centre):
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
        }
    }

    // The five system names are answered before any data set is looked at, since such items are
    // left unbound when the report is loaded. The list must match sistemAlani in OzelRaporF.cpp.
    // In other cases an unbound item, an empty data set or an unknown field prints nothing.
    QString deger(int i) const
    {
        const ItemRecord& kayit = d.items[i];
        const QString alan = TOzelRaporF::AlanBul(kayit.info);
        if (alan == u"RAPOR_TARIHI")
            return a.simdi.date().toString(QStringLiteral("dd.MM.yyyy"));
        if (alan == u"RAPOR_SAATI")
            return a.simdi.time().toString(QStringLiteral("HH:mm:ss"));
        if (alan == u"SIRA_NO")
            return QString::number(siraNo);
        if (alan == u"SAYFA_NO")
            return QString::number(sayfaNo);
        if (alan == u"LISTE_ADEDI")
            return QString::number(listeAdedi);
        platform::db::AbstractDataSet* veri = i < int(r.kalemVerisi.size()) ? r.kalemVerisi[i] : nullptr;
        if (!veri || !veri->isActive() || veri->isEmpty())
            return {};
        const platform::db::Field* f = veri->findField(alan);
        return f ? karakterSec(f->displayText(), kayit.karakter) : QString();
    }

    // Adds to the last page, so yeniSayfa must have run at least once.
    void ekle(DisplayItem item) { sayfalar.back().items.push_back(std::move(item)); }

    // Order matters here: members are built as declared, and k is computed from d and a.
    const BagliRapor& r;
    const ReportLayout& d;
    const DuzenAyarlari& a;
    SayfaKenarlari k;
    QSizeF sayfaBoyu;
    double bantGenisligi = 0;
    double altSinir = 0;
    std::vector<DisplayPage> sayfalar;
    double y = 0;
    double sayfaBasi = 0;
    int sayfaNo = 0;
    int siraNo = 0;
    int listeAdedi = 0;
};

} // namespace

std::vector<DisplayPage> raporuDiz(const BagliRapor& rapor, const DuzenAyarlari& ayarlar)
{
    return Dizici(rapor, ayarlar).diz();
}

} // namespace kurs::reports::custom
