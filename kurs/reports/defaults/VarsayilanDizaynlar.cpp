/*
 * Builds the default print designs as trees of report components and puts them on disk. Small
 * helpers turn millimetre positions into labels, data fields, boxes and bands; a list or a card is
 * described by its columns and goes through tanimdanDizayn, while documents with a form of their
 * own are composed band by band. varsayilanDizaynlar pairs each file name with its places and
 * builder. varsayilanDizaynlariYaz writes what the builders give, but varsayilanDizaynlariKur
 * installs embedded files, so a changed builder reaches an installation only when the embedded
 * file changes too.
 */
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/reports/design/DesignFile.h"
#include "kurs/reports/design/HintLines.h"
#include "kurs/reports/design/Prototypes.h"
#include "platform/files/AtomicFile.h"

namespace kurs::reports::defaults {

namespace {

using C = ComponentClass;

// Serves as the left and the right margin: sayfa writes it for both sides, bant shifts each band
// by it and yaziGenisligi takes it off twice. A new value changes the printable width, so the
// column sums of the lists have to be checked again.
constexpr double kSolKenar = 10;
// Portrait measures. A landscape page keeps them in Page.Values and only turns the orientation,
// while yaziGenisligi switches from the one to the other for the usable width.
constexpr double kA4Genislik = 210, kA4Yukseklik = 297;

// Millimetres into the design's stored units: tenths of a millimetre for the
// engine, screen pixels for the designer.
void yerlestir(Component& c, double sol, double ust, double genislik, double yukseklik)
{
    // The array runs height, left, top, width, which is not the order of the parameters. A field
    // at left 10 and top 2, 30 wide and 4.5 high, is stored as {45, 100, 20, 300}.
    c.setNumbers("Size.Values", {yukseklik * 10, sol * 10, ust * 10, genislik * 10});
    const auto piksel = [](double mm) { return qRound(mm * 96.0 / 25.4); };
    // The same box in whole pixels at 96 to the inch: 10 mm are 37.8 pixels and are stored as 38.
    // Both forms are set together, or the designer and the printout would show the component in
    // different places. A second call replaces both, which several builders use to resize a
    // component after making it.
    c.setInteger("Left", piksel(sol));
    c.setInteger("Top", piksel(ust));
    c.setInteger("Width", piksel(genislik));
    c.setInteger("Height", piksel(yukseklik));
}

void yaziTipi(Component& c, int punto, bool kalin)
{
    // With ParentFont on, the component would follow the font of its parent instead of the one set
    // here.
    c.setBoolean("ParentFont", false);
    c.setText("Font.Name", QStringLiteral("Arial"));
    // A negative Font.Height is the height of the characters in pixels without the extra line
    // spacing: 9 points become -12 and 14 points -19. The style is written only for bold, so a
    // later call with `kalin` false does not take bold off again.
    c.setInteger("Font.Height", -qRound(punto * 96.0 / 72.0));
    if (kalin)
        c.setSet("Font.Style", {"fsBold"});
}

Component sayfa(const QString& anahtar, bool yatay)
{
    // A first-level sub-detail gives this name as its Master, so "Report1" has to stay the same
    // here and in the altDetay calls.
    Component p(C::QuickRep, QStringLiteral("Report1"));
    // bottom margin, column space, length, left, right and top margins, width
    p.setNumbers("Page.Values",
                 {100.0, 0.0, kA4Yukseklik * 10, kSolKenar * 10, kSolKenar * 10, 100.0, kA4Genislik * 10});
    // Length and width above stay 2970 and 2100 for a landscape page too. A builder that passes
    // true here must also ask yaziGenisligi for the landscape width, or its bands end at 190 mm.
    if (yatay)
        p.setIdentifier("Page.Orientation", "poLandscape");
    // The data set whose rows drive the page is stored in the hint as key=value, the form that
    // altDetay and veri use as well.
    p.setHint(hintkey::DataSet + QLatin1Char('=') + anahtar);
    return p;
}

Component bant(const QString& ad, const char* tur, double yukseklik, double genislik)
{
    Component b(C::QRBand, ad);
    b.setIdentifier("BandType", tur);
    // The top stays 0 because a band's height on the page follows from its type and order and not
    // from a coordinate. Components inside it count from the band's own corner, so they start at 0
    // and not at kSolKenar.
    yerlestir(b, kSolKenar, 0, genislik, yukseklik);
    return b;
}

Component altDetay(const QString& ad, const QString& anahtar, const QString& usta, double yukseklik,
                   double genislik)
{
    // Settings that are not written here are those of the prototype; name, master, hint and size
    // are then replaced. A band, or the page itself, must carry exactly the name given in `usta`,
    // since the link is made by name alone, and that name has to fit Latin-1.
    Component b = prototypeOf(C::QRSubDetail);
    b.setName(ad);
    b.setIdentifier("Master", usta.toLatin1());
    b.setHint(hintkey::DataSet + QLatin1Char('=') + anahtar);
    yerlestir(b, kSolKenar, 0, genislik, yukseklik);
    return b;
}

Component etiket(const QString& metin, double sol, double ust, double genislik, int punto = 9,
                 bool kalin = false)
{
    Component c(C::QRLabel);
    c.setText("Caption", metin);
    yaziTipi(c, punto, kalin);
    // The height follows from the type size, half a millimetre to the point: 9 points give 4.5 mm,
    // 14 points 7 mm. That is one line of text, so a label meant to wrap has to be placed again
    // with more height, as belgeDizayni does.
    yerlestir(c, sol, ust, genislik, punto * 0.5);
    return c;
}

// A value of the data set; a long one wraps onto up to `satir` lines.
Component veri(const QString& anahtar, const QString& alan, double sol, double ust, double genislik,
               int punto = 9, bool kalin = false, int satir = 1)
{
    Component c(C::QRDBText);
    c.setHint(hintText(
        {hintkey::DataSet + QLatin1Char('=') + anahtar, hintkey::DataField + QLatin1Char('=') + alan}));
    // Set and field are stored twice, in the hint and here as "SET.FIELD", and the two have to
    // agree. The set need not be the one that drives the page: a field of AYAR can stand in the
    // heading of a page that runs over students.
    c.setText("DataField", anahtar + QLatin1Char('.') + alan);
    yaziTipi(c, punto, kalin);
    // Two lines of 9 points make the field 9 mm high. Only the field grows; giving the band enough
    // height is left to the caller.
    yerlestir(c, sol, ust, genislik, punto * 0.5 * satir);
    return c;
}

Component sistem(const char* veriTuru, const QString& onYazi, double sol, double ust, double genislik)
{
    Component c(C::QRSysData);
    c.setIdentifier("Data", veriTuru);
    // With an empty prefix Text is left alone and the system value stands by itself, as for the
    // date; the page footer passes "Sayfa " to get the word in front of the number.
    if (!onYazi.isEmpty())
        c.setText("Text", onYazi);
    yaziTipi(c, 8, false);
    yerlestir(c, sol, ust, genislik, 4);
    return c;
}

Component cizgi(double ust, double genislik)
{
    Component c(C::QRShape);
    c.setIdentifier("Shape", "qrsHorLine");
    yerlestir(c, 0, ust, genislik, 0.5);
    return c;
}

double yaziGenisligi(bool yatay)
{
    // Gives 190 mm for portrait and 277 mm for landscape. The columns of a list must add up to no
    // more than this: the layout code places them one after another and neither shrinks nor checks
    // them.
    return (yatay ? kA4Yukseklik : kA4Genislik) - 2 * kSolKenar;
}

// Title with the print date at the right end; the title a fixed text or the
// report title.
Component baslikBandi(const QString& baslik, double genislik, bool raporBasligiYazar = false)
{
    Component b = bant(QStringLiteral("Baslik"), "rbTitle", 12, genislik);
    if (raporBasligiYazar) {
        Component c = sistem("qrsReportTitle", QString(), 0, 2, genislik - 40);
        yaziTipi(c, 14, true);
        yerlestir(c, 0, 2, genislik - 40, 7);
        b.addChild(c);
    } else {
        b.addChild(etiket(baslik, 0, 2, genislik - 40, 14, true));
    }
    // The title ends 40 mm before the right edge and the date begins 30 mm before it: in portrait
    // the title takes 0 to 150 mm and the date 160 to 190.
    b.addChild(sistem("qrsDate", QString(), genislik - 30, 3, 30));
    return b;
}

Component sayfaAltBandi(double genislik)
{
    Component b = bant(QStringLiteral("SayfaAlti"), "rbPageFooter", 6, genislik);
    b.addChild(sistem("qrsPageNumber", QStringLiteral("Sayfa "), genislik - 25, 1, 25));
    return b;
}

// An empty box to tick or sign in.
Component kutu(double sol, double ust, double genislik, double yukseklik)
{
    Component c(C::QRShape);
    c.setIdentifier("Shape", "qrsRectangle");
    c.setInteger("Pen.Width", 1);
    // A clear brush leaves only the outline, so the rectangle does not paint over what lies within
    // it.
    c.setIdentifier("Brush.Style", "bsClear");
    yerlestir(c, sol, ust, genislik, yukseklik);
    return c;
}

// Boxes after a list's columns, one per date, headed by the dates in the
// fields onEk1, onEk2, ... of the one-row data set `anahtar`; a heading
// stays blank where the row has no date.
struct TarihKutulari {
    QString anahtar, onEk;
    // The fields are numbered from 1: with onEk "YOKLAMATARIH" and 8 boxes the headings read
    // YOKLAMATARIH1 to YOKLAMATARIH8. The default of 0 gives a list without boxes, for which the
    // other members are not read.
    int sayi = 0;
    double genislikMm = 0;
};

// Lays out title, column headings, detail line, summary and page footer from one description. A
// column's heading and its value are placed in the same pass from the same x, which keeps them in
// line whatever the widths. The summary is not closed to callers: kasaRaporu, islemTuru and
// ogretmenDersDurumu look for the band named "Ozet" in the finished design and add their totals to
// it.
Design listeDizayni(const DizaynTanimi& t, const TarihKutulari& kutular = {})
{
    const double genislik = yaziGenisligi(t.yatay);
    Component p = sayfa(t.anahtar, t.yatay);
    // The flags announce the kinds of band the page has; title, column heading, summary and page
    // footer are each added further down, so a flag and its band are to be changed together.
    p.setBoolean("Bands.HasTitle", true);
    p.setBoolean("Bands.HasColumnHeader", true);
    p.setBoolean("Bands.HasSummary", true);
    p.setBoolean("Bands.HasPageFooter", true);
    if (t.raporBasligiYazar)
        p.setText("ReportTitle", t.baslik);
    p.addChild(baslikBandi(t.baslik, genislik, t.raporBasligiYazar));

    Component ust = bant(QStringLiteral("SutunBasliklari"), "rbColumnHeader", 6, genislik);
    // The column with the most text lines sets the height for the whole row: one line gives 5 mm,
    // two give 9.5 and three give 14.
    int satir = 1;
    for (const Sutun& s : t.sutunlar)
        satir = std::max(satir, s.satir);
    // A line with boxes is taller, for a tick or a signature to fit.
    const bool kutulu = kutular.sayi > 0;
    const double yukseklik = 4.5 * satir + 0.5;
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", kutulu ? std::max(7.0, yukseklik) : yukseklik, genislik);
    // A box is 6 mm high and starts at 0.5, which is why a row with boxes has at least 7 mm. Its
    // one-line text moves down to 1.5 and ends at 6, so that it sits about halfway down the box.
    const double yaziUst = kutulu ? 1.5 : 0.5;
    double x = 0;
    for (const Sutun& s : t.sutunlar) {
        // The component is 1 mm narrower than its column, so a full value does not touch the next
        // one, while x moves on by the whole width. Columns of 20 and 35 mm start at 0 and 20 and
        // are 19 and 34 mm wide.
        ust.addChild(etiket(s.baslik, x, 0.5, s.genislikMm - 1, 9, true));
        detay.addChild(veri(t.anahtar, s.alan, x, yaziUst, s.genislikMm - 1, 9, false, s.satir));
        x += s.genislikMm;
    }
    // The boxes go on from the x where the columns ended. In the roll-call list 128 mm of columns
    // and 8 boxes of 18 mm reach 272 of the 277 mm, so a ninth box would run past the edge.
    for (int i = 1; i <= kutular.sayi; ++i) {
        // Small enough for a whole date over a box even where Arial is replaced by a wider face.
        ust.addChild(veri(kutular.anahtar, kutular.onEk + QString::number(i), x + 0.5, 1, kutular.genislikMm - 1,
                          7, true));
        detay.addChild(kutu(x + 0.5, 0.5, kutular.genislikMm - 1, 6));
        x += kutular.genislikMm;
    }
    ust.addChild(cizgi(5.5, genislik));
    p.addChild(ust);
    p.addChild(detay);

    // The count row ends at 6.5 mm. Builders that add totals to this band start below that, at 7.5
    // or 8 mm, and then make the band taller.
    Component ozet = bant(QStringLiteral("Ozet"), "rbSummary", 8, genislik);
    ozet.addChild(cizgi(0, genislik));
    ozet.addChild(etiket(QStringLiteral("Kayıt Sayısı :"), 0, 2, 30, 9, true));
    Component sayi(C::QRExpr);
    // The number is worked out by the report engine while it prints, so no data set has to supply
    // it.
    sayi.setText("Expression", QStringLiteral("COUNT"));
    yaziTipi(sayi, 9, true);
    yerlestir(sayi, 31, 2, 20, 4.5);
    ozet.addChild(sayi);
    p.addChild(ozet);
    p.addChild(sayfaAltBandi(genislik));

    Design d;
    d.components.push_back(p);
    return d;
}

Design kartDizayni(const DizaynTanimi& t)
{
    const double genislik = yaziGenisligi(t.yatay);
    constexpr double kSatir = 6;
    Component p = sayfa(t.anahtar, t.yatay);
    p.setBoolean("Bands.HasTitle", true);
    p.setBoolean("Bands.HasPageFooter", true);
    // A card prints the fixed title text: raporBasligiYazar is read for lists only.
    p.addChild(baslikBandi(t.baslik, genislik));
    // The height is 6 mm for each text line and 6 mm more for the space at the top and the closing
    // rule. The student card has 19 text lines, which makes 120 mm: the lines take 2 to 116 mm and
    // the rule lies at 119. The sum has to be known before the band is made, hence the separate
    // pass.
    double yukseklik = 6;
    for (const Sutun& s : t.sutunlar)
        yukseklik += kSatir * s.satir;
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", yukseklik, genislik);
    double y = 2;
    for (const Sutun& s : t.sutunlar) {
        detay.addChild(etiket(s.baslik + QStringLiteral(" :"), 0, y, 49, 10, true));
        // Here genislikMm is the full width of the value, without the gap taken off in a list.
        // With values starting at 50 mm, up to 140 mm fit on the page.
        detay.addChild(veri(t.anahtar, s.alan, 50, y, s.genislikMm, 10, false, s.satir));
        y += kSatir * s.satir;
    }
    detay.addChild(cizgi(yukseklik - 1, genislik));
    p.addChild(detay);
    p.addChild(sayfaAltBandi(genislik));
    Design d;
    d.components.push_back(p);
    return d;
}

} // namespace

Design tanimdanDizayn(const DizaynTanimi& tanim)
{
    // Only Kart is singled out; another value of bicim gives a list without date boxes. yoklama
    // needs the boxes and therefore calls listeDizayni itself.
    return tanim.bicim == Bicim::Kart ? kartDizayni(tanim) : listeDizayni(tanim);
}

// A weekly timetable with one band to a row and two lines of text in it: class, group, date, day
// and the lesson times above, the teacher and the lesson names below. It is composed by hand
// because a list description has one value to a column, while each of the ten lesson places here
// holds three.
Design dersProgramiDizayni()
{
    const QString k = QStringLiteral("DERSPRG");
    const double genislik = yaziGenisligi(true);
    Component p = sayfa(k, true);
    p.setBoolean("Bands.HasTitle", true);
    p.setBoolean("Bands.HasColumnHeader", true);
    p.setBoolean("Bands.HasPageFooter", true);
    p.addChild(baslikBandi(QStringLiteral("Haftalık Ders Programı"), genislik));

    // The ten places follow the 71 mm of fixed columns: 71 + 10 x 20.6 is 277, exactly the
    // landscape width. A change to one of these numbers or to the widths below has to keep that
    // sum.
    constexpr double kYer = 20.6, kIlkYer = 71;
    Component ust = bant(QStringLiteral("SutunBasliklari"), "rbColumnHeader", 6, genislik);
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 9, genislik);
    const struct {
        const char* alan;
        const char16_t* baslik;
        double sol, genislik;
    } sabit[] = {{"SINIF_KODU", u"Sınıfı", 0, 20},
                 {"GRUP", u"Grubu", 20, 18},
                 {"DersTarihi", u"Ders Tarihi", 38, 17},
                 {"GUNSTR", u"Gün", 55, 16}};
    for (const auto& s : sabit) {
        ust.addChild(etiket(QString::fromUtf16(s.baslik), s.sol, 0.5, s.genislik - 1, 7, true));
        detay.addChild(veri(k, QLatin1String(s.alan), s.sol, 0.5, s.genislik - 1, 7));
    }
    // Uses the second text line under the four fixed columns, up to 70 mm, and so ends just before
    // the first lesson place.
    detay.addChild(veri(k, QStringLiteral("OGRETMEN"), 0, 4.5, 70, 7));
    for (int yer = 1; yer <= 10; ++yer) {
        // Place 1 starts at 71 mm and place 10 at 256.4.
        const double x = kIlkYer + (yer - 1) * kYer;
        ust.addChild(etiket(QStringLiteral("%1.Ders").arg(yer), x, 0.5, kYer - 1, 7, true));
        const QString giris = QStringLiteral("G-%1");
        // The field for place 2 is spelled "C2", without the hyphen that the other nine have, as
        // in "C-1" and "C-3". It is an exception in the field names and cannot be produced by the
        // numbering pattern.
        const QString cikis = yer == 2 ? QStringLiteral("C2") : QStringLiteral("C-%1").arg(yer);
        // The two times share the place side by side, each 9.8 mm wide with 0.5 mm between them:
        // in place 1 they begin at 71 and 81.3 mm. The lesson name below has the whole width of
        // the place.
        detay.addChild(veri(k, giris.arg(yer), x, 0.5, kYer / 2 - 0.5, 6));
        detay.addChild(veri(k, cikis, x + kYer / 2, 0.5, kYer / 2 - 0.5, 6));
        detay.addChild(veri(k, QStringLiteral("DERS-%1").arg(yer), x, 4.5, kYer - 1, 7));
    }
    ust.addChild(cizgi(5.5, genislik));
    detay.addChild(cizgi(8.7, genislik));
    p.addChild(ust);
    p.addChild(detay);
    p.addChild(sayfaAltBandi(genislik));
    Design d;
    d.components.push_back(p);
    return d;
}

// Three nested levels on one page: a row of the page's set prints the class, the Dersler band runs
// through the lessons under it, and the Gruplar band runs through the groups under each lesson.
// The nesting exists only in the Master names, with Dersler pointing to "Report1" and Gruplar to
// "Dersler", so a band cannot be renamed without the reference to it.
Design kontenjanDizayni()
{
    const double genislik = yaziGenisligi(false);
    const QString sinif = QStringLiteral("KONTENJANSINIF"), ders = QStringLiteral("KONTENJANDERS"),
                  grup = QStringLiteral("KONTENJAN");
    Component p = sayfa(sinif, false);
    // A page header in place of a title band, so that school name, heading and date are repeated
    // at the top of each page of a long list.
    p.setBoolean("Bands.HasPageHeader", true);
    p.setBoolean("Bands.HasPageFooter", true);

    Component ust = bant(QStringLiteral("SayfaBasi"), "rbPageHeader", 18, genislik);
    ust.addChild(veri(QStringLiteral("AYAR"), QStringLiteral("KURSADIUZUN"), 0, 0, genislik - 35, 11, true));
    ust.addChild(etiket(QStringLiteral("Grup Kontenjan Listesi"), 0, 7, genislik - 35, 14, true));
    ust.addChild(sistem("qrsDate", QString(), genislik - 30, 1, 30));
    ust.addChild(cizgi(17, genislik));
    p.addChild(ust);

    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 7, genislik);
    detay.addChild(veri(sinif, QStringLiteral("SKODU"), 0, 1, 80, 11, true));
    p.addChild(detay);

    Component dersler = altDetay(QStringLiteral("Dersler"), ders, QStringLiteral("Report1"), 6, genislik);
    dersler.addChild(veri(ders, QStringLiteral("DERSADI"), 5, 0.5, 60, 10, true));
    // Stands in the lesson's band but serves as the heading for the group lines under it, whose
    // quota, slash and remaining places take 120 to 143 mm.
    dersler.addChild(etiket(QStringLiteral("Kontenjan/Kalan"), 120, 1, 30, 8, true));
    p.addChild(dersler);

    // Two lines for the teacher: a long name wraps instead of being cut.
    Component gruplar = altDetay(QStringLiteral("Gruplar"), grup, QStringLiteral("Dersler"), 9.5, genislik);
    // Places on this line are counted by hand: each field begins 1 mm after the end of the one
    // before, up to the teacher at 73 to 119 mm. The band's 9.5 mm are the two lines of that
    // field, 9 mm, and the 0.5 mm above it.
    gruplar.addChild(veri(grup, QStringLiteral("GRUPADI"), 10, 0.5, 24));
    gruplar.addChild(veri(grup, QStringLiteral("DERS_TARIHI"), 35, 0.5, 18));
    gruplar.addChild(veri(grup, QStringLiteral("GUNSTR"), 54, 0.5, 18));
    gruplar.addChild(veri(grup, QStringLiteral("OGRETMEN"), 73, 0.5, 46, 9, false, 2));
    gruplar.addChild(veri(grup, QStringLiteral("KONTENJAN"), 120, 0.5, 10));
    gruplar.addChild(etiket(QStringLiteral("/"), 130, 0.5, 3));
    gruplar.addChild(veri(grup, QStringLiteral("KALAN"), 133, 0.5, 10));
    gruplar.addChild(veri(grup, QStringLiteral("BASLAMASAATI"), 150, 0.5, 12));
    gruplar.addChild(etiket(QStringLiteral("-"), 162, 0.5, 3));
    gruplar.addChild(veri(grup, QStringLiteral("BITISSAATI"), 165, 0.5, 12));
    p.addChild(gruplar);
    p.addChild(sayfaAltBandi(genislik));
    Design d;
    d.components.push_back(p);
    return d;
}

namespace {

// Shorthand for one column of a list or one line of a card, with the width in millimetres and the
// number of text lines the value may take. The field name is read as Latin-1, while the heading is
// UTF-16 so that letters such as ş and ğ survive. The loop in belgeDizayni has a variable of the
// same name, which hides this function there.
Sutun s(const char* alan, const char16_t* baslik, double genislik, int satir = 1)
{
    return {QLatin1String(alan), QString::fromUtf16(baslik), genislik, satir};
}

const QString kOgrenci = QStringLiteral("OGRENCILISTE");

Design liste(const char16_t* baslik, const QString& anahtar, std::vector<Sutun> sutunlar, bool yatay = false)
{
    // The members are filled by position, so this line depends on their order in DizaynTanimi.
    // raporBasligiYazar is not reached and keeps its default, which is why kursiyer fills in a
    // description of its own. Without `yatay` the widths have to fit into 190 mm.
    return tanimdanDizayn({QString::fromUtf16(baslik), anahtar, Bicim::Liste, std::move(sutunlar), yatay});
}

Design kart(const char16_t* baslik, const QString& anahtar, std::vector<Sutun> sutunlar)
{
    return tanimdanDizayn({QString::fromUtf16(baslik), anahtar, Bicim::Kart, std::move(sutunlar), false});
}

// The student's own lines, shared by the card-like documents of a student.
std::vector<Sutun> ogrenciKimlikSatirlari()
{
    // Ten entries of one text line each. The student card, the contract and the registration form
    // all begin with them, so an entry added here pushes down what follows in all three, by 6 mm
    // in the card and the contract and by 5.5 mm in the form.
    return {s("NUMARA", u"Öğrenci No", 40),
            s("VATRAPONO", u"T.C. Kimlik No", 40),
            s("ADI", u"Adı", 60),
            s("SOYADI", u"Soyadı", 60),
            s("BABAADI", u"Baba Adı", 60),
            s("DOGUMYERI", u"Doğum Yeri", 60),
            s("DOGUMTARIHI", u"Doğum Tarihi", 30),
            s("KAYITTARIHI", u"Kayıt Tarihi", 30),
            s("SINIFI", u"Sınıfı", 40),
            s("KURSTURU", u"Kurs Türü", 60)};
}

std::vector<Sutun> ile(std::vector<Sutun> a, const std::vector<Sutun>& b)
{
    // `a` is a copy that grows and `b` is only read, so the shared lists stay as they are and
    // calls can be nested to join three.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Four entries but five text lines, as the address takes two. The vector is filled while the
// program starts, so a design that uses it must not be built from a static initialiser in another
// file, which may run before it.
const std::vector<Sutun> kIletisim{s("EVADRESI", u"Ev Adresi", 140, 2), s("EVTEL", u"Ev Telefonu", 40),
                                   s("CEPTEL", u"Cep Telefonu", 40), s("EMAIL", u"E-Mail", 140)};

Component ortali(Component c)
{
    // The text is centred within the component's own width and not on the page, so the width given
    // to etiket or veri decides: 190 mm centres on the sheet, 95 mm on one of two signature
    // places.
    c.setIdentifier("Alignment", "taCenter");
    return c;
}

// A document of one student a page: the school's name and address from the
// settings, the title, the student's lines, the text the school words for
// itself in the designer, and the places to sign.
Design belgeDizayni(const char16_t* baslik, const std::vector<Sutun>& satirlar, const char16_t* metin,
                    const QStringList& imzalar)
{
    const double genislik = yaziGenisligi(false);
    const QString ayar = QStringLiteral("AYAR");
    constexpr double kSatir = 6, kImza = 245;
    Component p = sayfa(kOgrenci, false);
    // The whole document is the row's band, each row starting a page.
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 270, genislik);
    // The band takes 270 of the 277 mm that the margins leave, so one student fills a sheet.
    // Neither title nor page footer is announced; the heading is part of the band.
    detay.setBoolean("ForceNewPage", true);
    detay.addChild(ortali(veri(ayar, QStringLiteral("KURSADIUZUN"), 0, 0, genislik, 14, true)));
    detay.addChild(ortali(veri(ayar, QStringLiteral("ADRES"), 0, 8, genislik, 9, false, 2)));
    detay.addChild(cizgi(18, genislik));
    detay.addChild(ortali(etiket(QString::fromUtf16(baslik), 0, 24, genislik, 16, true)));
    // The student's lines run down from here and decide where the text can begin: the contract has
    // 15 text lines and ends at 130 mm, the certificate 8 and ends at 88.
    double y = 40;
    for (const Sutun& s : satirlar) {
        detay.addChild(etiket(s.baslik + QStringLiteral(" :"), 0, y, 49, 10, true));
        detay.addChild(veri(kOgrenci, s.alan, 50, y, s.genislikMm, 10, false, s.satir));
        y += kSatir * s.satir;
    }
    // A null text leaves the paragraph out, and the signatures keep their place, since they are
    // measured from kImza and not from y.
    if (metin) {
        Component yazi = etiket(QString::fromUtf16(metin), 0, y + 6, genislik, 11);
        yazi.setBoolean("WordWrap", true);
        // etiket has given the label the height of one line, so it is placed again with room to
        // wrap: 50 mm, or less if the lines above come far down. With y at 130 the text runs from
        // 136 to 186 mm; with y at 200 it would get 33 mm and end at 239, 6 mm above the
        // signatures. The lines must stop before 233 mm, where no height would be left.
        yerlestir(yazi, 0, y + 6, genislik, std::min(50.0, kImza - y - 12));
        detay.addChild(yazi);
    }
    // The places to sign share the width evenly, 95 mm each for two. The lower limit of 1 keeps
    // the division valid for an empty list, for which nothing is drawn.
    const double imzaGenisligi = genislik / std::max<qsizetype>(1, imzalar.size());
    for (qsizetype i = 0; i < imzalar.size(); ++i)
        detay.addChild(ortali(etiket(imzalar[i], double(i) * imzaGenisligi, kImza, imzaGenisligi, 10, true)));
    p.addChild(detay);
    Design d;
    d.components.push_back(p);
    return d;
}

Design odemeListesi()
{
    // The widths add up to exactly 190 mm, so a wider column has to take its space from another
    // one.
    return liste(u"Ödeme Listesi", QStringLiteral("ODEME"),
                 {s("TARIH", u"Tarih", 22), s("VADE", u"Vade", 22), s("ISLEMTURU", u"İşlem Türü", 35),
                  s("EVRAKNO", u"Evrak No", 20), s("TUTAR", u"Tutar", 25), s("ODEDI", u"Ödendi", 15),
                  s("ACIKLAMA", u"Açıklama", 51)});
}
Design sozlesme()
{
    // Adjacent literals join into one text, which is why each piece but the last ends in a space.
    return belgeDizayni(u"Kayıt Sözleşmesi", ile(ogrenciKimlikSatirlari(), kIletisim),
                        u"Yukarıda bilgileri yazılı kursiyer (reşit değilse velisi), kursun eğitim "
                        u"programına kaydını yaptırmıştır. Kurs, programdaki dersleri ilan ettiği gün ve "
                        u"saatlerde vermeyi; kursiyer, derslere düzenli devam etmeyi, kursun kurallarına "
                        u"uymayı ve ödeme planındaki taksitleri vadesinde ödemeyi kabul eder. Bu sözleşme "
                        u"iki nüsha olarak düzenlenmiş ve taraflarca imzalanmıştır.",
                        {QStringLiteral("Kursiyer / Veli"), QStringLiteral("Kurs Müdürü")});
}
Design ogrenciKarti()
{
    return kart(u"Öğrenci Kartı", kOgrenci,
                ile(ile(ogrenciKimlikSatirlari(), kIletisim),
                    {s("ISYERIADI", u"İş Yeri", 80), s("ISTEL", u"İş Telefonu", 40),
                     s("REFERANS", u"Referans", 60), s("ACIKLAMA", u"Açıklama", 130)}));
}
Design sertifika()
{
    // Has lines of its own with the course dates in place of the shared identity lines. The single
    // signature gets the full width and so stands centred on the sheet.
    return belgeDizayni(u"Sertifika",
                        {s("ADI", u"Adı", 60), s("SOYADI", u"Soyadı", 60), s("BABAADI", u"Baba Adı", 60),
                         s("DOGUMYERI", u"Doğum Yeri", 60), s("DOGUMTARIHI", u"Doğum Tarihi", 30),
                         s("KURSTURU", u"Kurs Türü", 60), s("BASLAMA", u"Başlama Tarihi", 30),
                         s("BITIS", u"Bitiş Tarihi", 30)},
                        u"Yukarıda kimlik bilgileri yazılı kursiyer, kursumuzun eğitim programına belirtilen "
                        u"tarihler arasında devam ederek programı başarıyla tamamlamış ve bu sertifikayı "
                        u"almaya hak kazanmıştır.",
                        {QStringLiteral("Kurs Müdürü")});
}
// The registration form: the student's lines, the ID number and birth date
// digit by digit in boxes to check against the identity card, the payment
// summary, and the instalment plan the card pads to a fixed number of rows
// so that the signatures stay at one place on the sheet.
Design kayitFormu()
{
    const double genislik = yaziGenisligi(false);
    const QString ayar = QStringLiteral("AYAR"), odeme = QStringLiteral("TAKSITODEMESI"),
                  plan = QStringLiteral("TAKSITPLANI");
    constexpr double kSatir = 5.5, kKutu = 6;
    Component p = sayfa(kOgrenci, false);
    // The height is 0 for now, because it is known only after the last line has been placed.
    // yerlestir sets it near the end, before the band is handed to the page.
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 0, genislik);
    detay.setBoolean("ForceNewPage", true);
    detay.addChild(ortali(veri(ayar, QStringLiteral("KURSADIUZUN"), 0, 0, genislik, 14, true)));
    detay.addChild(ortali(veri(ayar, QStringLiteral("ADRES"), 0, 8, genislik, 9, false, 2)));
    detay.addChild(cizgi(18, genislik));
    detay.addChild(ortali(etiket(QStringLiteral("Öğrenci Kayıt Formu"), 0, 24, genislik, 16, true)));
    double y = 38;
    const std::vector<Sutun> satirlar =
        ile(ile(ogrenciKimlikSatirlari(), kIletisim),
            {s("MEZUNOLOKUL", u"Mezun Olduğu Okul", 80), s("BOLUMU", u"Bölümü", 60), s("KAYDEDEN", u"Kaydeden", 40)});
    // The lines start at 38 mm and take 5.5 mm each, a little less than in the contract, so that
    // the payment part still fits below. The 18 text lines end at 137 mm.
    for (const Sutun& satir : satirlar) {
        detay.addChild(etiket(satir.baslik + QStringLiteral(" :"), 0, y, 49, 10, true));
        detay.addChild(veri(kOgrenci, satir.alan, 50, y, satir.genislikMm, 10, false, satir.satir));
        y += kSatir * satir.satir;
    }
    // Draws a caption and a row of boxes with one field in each. It works on `detay` directly but
    // does not move y: the caller passes the current position and steps past the 6 mm row
    // afterwards. Its captions bring their own colon, unlike the ones in the loop above.
    const auto kutular = [&](const char16_t* baslik, const QStringList& alanlar, double ust) {
        detay.addChild(etiket(QString::fromUtf16(baslik), 0, ust + 1, 49, 10, true));
        for (qsizetype i = 0; i < alanlar.size(); ++i) {
            // The boxes touch each other: the eleven for the ID number run from 50 to 116 mm. The
            // field within is 4.8 mm wide and 5 mm high.
            const double sol = 50 + double(i) * kKutu;
            detay.addChild(kutu(sol, ust, kKutu, kKutu));
            // Inside the box's lines, so that the text's background leaves them whole.
            detay.addChild(ortali(veri(odeme, alanlar[i], sol + 0.6, ust + 0.8, kKutu - 1.2, 10)));
        }
    };
    y += 2;
    QStringList tc;
    // One field to a digit, TC1 to TC11, added in the order they are to be read.
    for (int i = 1; i <= 11; ++i)
        tc << QStringLiteral("TC%1").arg(i);
    kutular(u"T.C. Kimlik No :", tc, y);
    y += kKutu + 2;
    // The fields fill the boxes in the order given here, from 50 to 98 mm; nothing sorts or checks
    // them, so the list itself keeps the digits in sequence.
    kutular(u"Doğum Tarihi :",
            {QStringLiteral("DGUN1"), QStringLiteral("DGUN2"), QStringLiteral("DAY1"), QStringLiteral("DAY2"),
             QStringLiteral("DYIL1"), QStringLiteral("DYIL2"), QStringLiteral("DYIL3"), QStringLiteral("DYIL4")},
            y);
    // From here on y is followed step by step: the rows of boxes lie at 139 and 147 mm, the
    // amounts at 157, the heading of the plan at 165 and its column headings at 171.
    y += kKutu + 4;
    detay.addChild(etiket(QStringLiteral("Peşinat :"), 0, y, 49, 10, true));
    detay.addChild(veri(odeme, QStringLiteral("Pesinat"), 50, y, 40, 10));
    detay.addChild(etiket(QStringLiteral("Toplam Borç :"), 100, y, 35, 10, true));
    detay.addChild(veri(odeme, QStringLiteral("ToplamBorc"), 136, y, 40, 10));
    y += 8;
    detay.addChild(etiket(QStringLiteral("Taksit Planı"), 0, y, 60, 11, true));
    y += 6;
    detay.addChild(etiket(QStringLiteral("Vade"), 10, y, 40, 10, true));
    detay.addChild(etiket(QStringLiteral("Tutar"), 60, y, 40, 10, true));
    detay.addChild(cizgi(y + 5.5, 110));
    // The band ends under the plan's heading, however many lines came before.
    yerlestir(detay, kSolKenar, 0, genislik, y + 7);
    // With y at 171 the band has become 178 mm high, which leaves 99 mm of the page. That is room
    // for 15 instalment rows of 5 mm beside the 20 mm of the signature band; a sixteenth would no
    // longer fit on the sheet.
    p.addChild(detay);

    Component taksit = altDetay(QStringLiteral("TaksitPlani"), plan, QStringLiteral("Report1"), 5, genislik);
    // Names the band created below, and the two names must match. This link makes the signatures
    // follow the last instalment row instead of standing at a fixed height.
    taksit.setIdentifier("FooterBand", "Imzalar");
    taksit.addChild(veri(plan, QStringLiteral("VADE"), 10, 0.5, 40, 10));
    taksit.addChild(veri(plan, QStringLiteral("TUTAR"), 60, 0.5, 40, 10));
    taksit.addChild(cizgi(4.8, 110));
    p.addChild(taksit);

    // A group footer prints only through the sub-detail that names it. The captions start 8 mm
    // down, leaving space between them and the last row of the plan.
    Component imza = bant(QStringLiteral("Imzalar"), "rbGroupFooter", 20, genislik);
    const QStringList imzalar{QStringLiteral("Kursiyer / Veli"), QStringLiteral("Kaydeden")};
    const double imzaGenisligi = genislik / double(imzalar.size());
    for (qsizetype i = 0; i < imzalar.size(); ++i)
        imza.addChild(ortali(etiket(imzalar[i], double(i) * imzaGenisligi, 8, imzaGenisligi, 10, true)));
    p.addChild(imza);
    Design d;
    d.components.push_back(p);
    return d;
}
// One receipt for the payment the card prepared: its one row of print values
// gives the date, the amount and the amount in words, the student's row the
// name; an A5 sheet across, a third of A4 tall, holds it.
Design makbuz()
{
    const QString toplam = QStringLiteral("OGRENCITOPLAM"), ogrenci = QStringLiteral("OGRENCILISTE");
    constexpr double kGenislik = 210, kYukseklik = 99, kYazi = kGenislik - 2 * kSolKenar;
    Component p = sayfa(toplam, false);
    // Replaces the A4 measures that sayfa has just written, in the same order. Margins of 5 mm at
    // top and bottom leave 89 of the 99 mm, and the band takes 85, so a receipt does not spill
    // onto a second sheet.
    p.setNumbers("Page.Values", {50.0, 0.0, kYukseklik * 10, kSolKenar * 10, kSolKenar * 10, 50.0, kGenislik * 10});
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 85, kYazi);
    detay.addChild(veri(QStringLiteral("AYAR"), QStringLiteral("KURSADIUZUN"), 0, 0, kYazi, 11, true));
    detay.addChild(etiket(QStringLiteral("TAHSİLAT MAKBUZU"), 0, 8, kYazi - 45, 14, true));
    detay.addChild(etiket(QStringLiteral("Tarih :"), kYazi - 45, 9, 14, 10, true));
    detay.addChild(veri(toplam, QStringLiteral("MAKBUZTARIH"), kYazi - 30, 9, 30, 10));
    detay.addChild(cizgi(16, kYazi));
    const struct {
        const char16_t* baslik;
        double ust;
    } basliklar[] = {{u"Sayın :", 22}, {u"Tutar :", 32}, {u"Yalnız :", 42}};
    for (const auto& b : basliklar)
        detay.addChild(etiket(QString::fromUtf16(b.baslik), 0, b.ust, 24, 10, true));
    // These two fields read the student's set although the page runs over OGRENCITOPLAM, so the
    // student's row has to be the current one while the receipt prints.
    detay.addChild(veri(ogrenci, QStringLiteral("ADI"), 25, 22, 60, 10));
    detay.addChild(veri(ogrenci, QStringLiteral("SOYADI"), 86, 22, 60, 10));
    detay.addChild(veri(toplam, QStringLiteral("MAKBUZTUTAR"), 25, 32, 50, 12, true));
    // Three lines of 10 points take 15 mm, from 42 to 57, which is why the next text starts at 60.
    detay.addChild(veri(toplam, QStringLiteral("TUTARYAZI"), 25, 42, kYazi - 25, 10, false, 3));
    detay.addChild(etiket(QStringLiteral("Yukarıda yazılı tutar tahsil edilmiştir."), 0, 60, kYazi, 9));
    detay.addChild(etiket(QStringLiteral("Teslim Alan"), kYazi - 50, 68, 50, 10, true));
    detay.addChild(kutu(kYazi - 50, 74, 50, 10));
    p.addChild(detay);
    Design d;
    d.components.push_back(p);
    return d;
}
// Key of the data set shared by the four balance lists that follow. They differ in title and
// columns only, and ogrenciBakiye, whose columns need 248 mm, is the one in landscape.
const QString kOgrenciBakiye = QStringLiteral("OGRBAKIYELIST");

Design ogrenciBakiye()
{
    return liste(u"Öğrenci Bakiye Listesi", kOgrenciBakiye,
                 {s("BLOGRKODU", u"Kart No", 18), s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30),
                  s("TAKSITBORC", u"Taksit Borcu", 26), s("TAKSITALACAK", u"Taksit Ödemesi", 26),
                  s("TAKSITBAKIYE", u"Taksit Bakiye", 26), s("GENELBORC", u"Genel Borç", 26),
                  s("GENELALACAK", u"Genel Ödeme", 26), s("GENELBAKIYE", u"Genel Bakiye", 26),
                  s("GENELBTR", u"B/A/S", 14)},
                 true);
}
Design genelBakiye()
{
    return liste(u"Öğrenci Genel Bakiye Listesi", kOgrenciBakiye,
                 {s("BLOGRKODU", u"Kart No", 18), s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30),
                  s("SINIFI", u"Sınıfı", 20), s("GENELBORC", u"Genel Borç", 26),
                  s("GENELALACAK", u"Genel Ödeme", 26), s("GENELBAKIYE", u"Genel Bakiye", 26),
                  s("GENELBTR", u"B/A/S", 14)});
}
Design taksitTakip()
{
    return liste(u"Öğrenci Taksit Takip Listesi", kOgrenciBakiye,
                 {s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30), s("CEPTEL", u"Cep Telefonu", 28),
                  s("TAKSITBORC", u"Taksit Borcu", 26), s("TAKSITALACAK", u"Taksit Ödemesi", 26),
                  s("TAKSITBAKIYE", u"Taksit Bakiye", 26), s("TAKSITBTR", u"B/A/S", 14)});
}
Design faturaTakip()
{
    return liste(u"Öğrenci Fatura Takip Listesi", kOgrenciBakiye,
                 {s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30), s("FATURAYATABIBORC", u"Fat. Tabi Borç", 30),
                  s("FATURAEDILEN", u"Fatura Kesilen Tutar", 30), s("FATURAKALAN", u"Kalan Fatura Tutarı", 30)});
}
Design kutuk()
{
    // The eight columns fill the 190 mm completely, so a new column has to take its width from the
    // others.
    return liste(u"Öğrenci Kütüğü", kOgrenci,
                 {s("NUMARA", u"No", 20), s("VATRAPONO", u"T.C. Kimlik No", 26), s("ADI", u"Adı", 30),
                  s("SOYADI", u"Soyadı", 30), s("BABAADI", u"Baba Adı", 25),
                  s("DOGUMTARIHI", u"Doğum Tarihi", 22), s("KAYITTARIHI", u"Kayıt Tarihi", 22),
                  s("SINIFI", u"Sınıfı", 15)});
}
Design kursiyer()
{
    // The student list's titled lists all print here, each under its own title.
    DizaynTanimi t{QStringLiteral("Kursiyer Listesi"),
                   kOgrenci,
                   Bicim::Liste,
                   {s("NUMARA", u"No", 20), s("ADI", u"Adı", 35), s("SOYADI", u"Soyadı", 35),
                    s("SINIFI", u"Sınıfı", 25), s("KURSTURU", u"Kurs Türü", 40),
                    s("KAYITTARIHI", u"Kayıt Tarihi", 25)}};
    // Makes listeDizayni store the title in the page's ReportTitle and print it through a system
    // field. "Kursiyer Listesi" is thereby a starting value that can be replaced without touching
    // the bands.
    t.raporBasligiYazar = true;
    return tanimdanDizayn(t);
}
Design telefon()
{
    // Landscape: an e-mail address does not wrap, so it gets the width of one.
    return liste(u"Telefon Listesi", kOgrenci,
                 {s("ADI", u"Adı", 40), s("SOYADI", u"Soyadı", 40), s("EVTEL", u"Ev Telefonu", 32),
                  s("CEPTEL", u"Cep Telefonu", 32), s("ISTEL", u"İş Telefonu", 32), s("EMAIL", u"E-Mail", 101)},
                 true);
}
Design adres()
{
    // The address may take three lines, which raises the detail band from 5 to 14 mm for each
    // student in the list.
    return liste(u"Adres Listesi", kOgrenci,
                 {s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30), s("EVADRESI", u"Ev Adresi", 100, 3),
                  s("CEPTEL", u"Cep Telefonu", 30)});
}
Design dogumYeri()
{
    return liste(u"Doğum Yeri ve Tarihi Listesi", kOgrenci,
                 {s("NUMARA", u"No", 20), s("ADI", u"Adı", 40), s("SOYADI", u"Soyadı", 40),
                  s("DOGUMYERI", u"Doğum Yeri", 50), s("DOGUMTARIHI", u"Doğum Tarihi", 30)});
}
Design referans()
{
    return liste(u"Referans Listesi", kOgrenci,
                 {s("ADI", u"Adı", 35), s("SOYADI", u"Soyadı", 35), s("REFERANS", u"Referans", 60),
                  s("REFTEL", u"Referans Telefonu", 30), s("DANISMAN", u"Danışman", 30)});
}
Design sinavGiris()
{
    return liste(u"Sınav Giriş Listesi", kOgrenci,
                 {s("NUMARA", u"No", 20), s("VATRAPONO", u"T.C. Kimlik No", 30), s("ADI", u"Adı", 40),
                  s("SOYADI", u"Soyadı", 40), s("SINIFI", u"Sınıfı", 20), s("KURSTURU", u"Kurs Türü", 40)});
}
Design yoklama()
{
    // The picked group's dates come from the roll-call row ("YOKLAMA"); its
    // teacher, room and hour are the same on every line, so they make room
    // for the eight date boxes on a landscape page.
    return listeDizayni({QStringLiteral("Yoklama Listesi"), QStringLiteral("DERSLISTESI"), Bicim::Liste,
                         {s("NUMARA", u"No", 14), s("ADI", u"Adı", 32), s("SOYADI", u"Soyadı", 32),
                          s("DERSADI", u"Ders", 30), s("GRUPADI", u"Grup", 20)},
                         true},
                        {QStringLiteral("YOKLAMA"), QStringLiteral("YOKLAMATARIH"), 8, 18});
}
Design ogrenciDersleri()
{
    // The columns use 275 of the 277 mm, so there is no room for another one. The two lines for
    // the teacher make each row 9.5 mm high.
    return liste(u"Öğrenci Ders Listesi", QStringLiteral("DERSLISTESI"),
                 {s("NUMARA", u"No", 18), s("ADI", u"Adı", 32), s("SOYADI", u"Soyadı", 32),
                  s("SINIFKODU", u"Sınıf Kodu", 22), s("DERSADI", u"Ders", 45), s("GRUPADI", u"Grup", 24),
                  s("OGRETMEN", u"Öğretmen", 80, 2), s("BASLAMATARIHI", u"Başlama", 22)},
                 true);
}
Design sinavSonuclari()
{
    return liste(u"Sınav Sonuçları", QStringLiteral("DERSLISTESI"),
                 {s("NUMARA", u"No", 18), s("ADI", u"Adı", 28), s("SOYADI", u"Soyadı", 28),
                  s("DERSADI", u"Ders", 28), s("ARASINAV", u"Ara Sınav", 18),
                  s("ARASINAV_2", u"Ara Sınav 2", 18), s("FINAL", u"Final", 16),
                  s("BUTUNLEME", u"Bütünleme", 16), s("SONUC", u"Sonuç", 20)});
}
Design dersGruplari()
{
    return liste(u"Ders Grupları", QStringLiteral("KONTENJAN"),
                 {s("GRUPADI", u"Grup", 30), s("DERSADI", u"Ders", 45), s("GUNSTR", u"Gün", 22),
                  s("BASLAMASAATI", u"Başlama", 17), s("BITISSAATI", u"Bitiş", 17),
                  s("DERSLIK", u"Derslik", 25), s("OGRETMEN", u"Öğretmen", 80, 2),
                  s("KONTENJAN", u"Kontenjan", 20), s("KALAN", u"Kalan", 15)},
                 true);
}
Design ogrenciKontenjanListesi()
{
    // The field "GunSTR" goes into the design in this spelling, while other designs have "GUNSTR".
    // Nothing here compares a field name with its data set, so a name has to be changed in step
    // with the set that supplies it.
    return liste(u"Öğrenci Kontenjan Listesi", QStringLiteral("KONTENJAN"),
                 {s("ADISOYADI", u"Öğrencinin Adı Soyadı", 55), s("SKODU", u"Sınıf Kodu", 22),
                  s("DERSADI", u"Ders Adı", 40), s("GRUPADI", u"Grup Adı", 24), s("GunSTR", u"Günü", 20),
                  s("BASLAMASAATI", u"Başlama", 16), s("BITISSAATI", u"Bitiş", 16),
                  s("OGRETMEN", u"Öğretmen", 80, 2)},
                 true);
}
Design devamListesi()
{
    return liste(u"Devam Listesi", kOgrenci,
                 {s("NUMARA", u"No", 20), s("ADISOYADI", u"Adı Soyadı", 50), s("CEPTEL", u"Cep Telefonu", 30),
                  s("DEVAM_DURUMU", u"Devam Durumu", 90)});
}
// The attendance rows of the lesson-based list, and of the current student in
// the student-based one.
Design devamDersListesi()
{
    return liste(u"Ders Bazında Devamsızlık Raporu", QStringLiteral("DEVAMSIZLIK"),
                 {s("NUMARA", u"No", 18), s("OGRENCI_ADSOY", u"Adı Soyadı", 50), s("DERSADI", u"Ders", 40),
                  s("DERSTARIHI", u"Ders Tarihi", 24), s("DERSSAATI", u"Saat", 16),
                  s("DEVAM_DURUMU_STR", u"Devam Durumu", 26), s("MAZERET", u"Mazeret", 80, 2)},
                 true);
}
Design devamOgrenciDersleri()
{
    // The two wrapping text columns get 55 mm each, which brings the row to 266 of the 277 mm; the
    // lesson-based list has only one such column and gives it 80 mm.
    return liste(u"Öğrenci Bazında Devamsızlık Raporu", QStringLiteral("DEVAMSIZLIK"),
                 {s("OGRENCI_ADSOY", u"Adı Soyadı", 50), s("DERSADI", u"Ders", 40),
                  s("DERSTARIHI", u"Ders Tarihi", 24), s("DERSSAATI", u"Saat", 16),
                  s("DEVAM_DURUMU_STR", u"Devam Durumu", 26), s("MAZERET", u"Mazeret", 55, 2),
                  s("ACIKLAMA", u"Açıklama", 55, 2)},
                 true);
}

// The cash report: the listed movements and, under them, what was carried
// over from before the start date (0 when nothing was) and the report's
// income, expense and balance, each balance with its sign, from the totals
// row: totals that hold a carry-over show it on the page.
Design kasaRaporu(const char16_t* baslik)
{
    const QString hareket = QStringLiteral("KASAHR"), toplam = QStringLiteral("KASAHRALT");
    Design d = liste(baslik, hareket,
                     {s("TARIH", u"Tarih", 20), s("ADISOYADI", u"Adı Soyadı", 38), s("ISLEMTURU", u"İşlem Türü", 20),
                      s("ACIKLAMA", u"Açıklama", 42), s("KASA_ADI", u"Kasa", 22), s("TUTARTURUSTR", u"Gelir/Gider", 18),
                      s("TUTAR", u"Tutar", 30)});
    const double genislik = yaziGenisligi(false);
    // The bands are taken by reference, so the summary is changed inside the finished page. It is
    // found by the name that listeDizayni gives it: with another name the loop would pass over all
    // bands and the totals would be missing without an error. front() is the page, the single
    // component of a list design.
    for (Component& bant : d.components.front().children()) {
        if (bant.name() != QLatin1String("Ozet"))
            continue;
        yerlestir(bant, kSolKenar, 0, genislik, 42);
        const struct {
            const char16_t* baslik;
            const char* alan;
            const char* isaret; // the sign beside the line, or none
        } satirlar[] = {{u"Devreden Gelir :", "USTTOPLAMALACAK", nullptr},
                        {u"Devreden Gider :", "USTTOPLAMBORC", nullptr},
                        {u"Devreden Bakiye :", "USTTOPLAMBAKIYE", "USTTOPLAMBTR"},
                        {u"Toplam Gelir :", "ALTTOPLAMALACAK", nullptr},
                        {u"Toplam Gider :", "ALTTOPLAMBORC", nullptr},
                        {u"Bakiye :", "ALTTOPLAMBAKIYE", "ALTTOPLAMBTR"}};
        double y = 7.5;
        for (const auto& satir : satirlar) {
            // On the 190 mm page the caption takes 110 to 145 mm, the amount 146 to 176 and the
            // sign 177 to 190. The place for the sign is kept free where there is none, so the
            // amounts stay in one column.
            bant.addChild(etiket(QString::fromUtf16(satir.baslik), genislik - 80, y, 35, 9, true));
            bant.addChild(veri(toplam, QLatin1String(satir.alan), genislik - 44, y, 30, 9, true));
            if (satir.isaret)
                bant.addChild(veri(toplam, QLatin1String(satir.isaret), genislik - 13, y, 13, 9, true));
            y += 5;
        }
    }
    return d;
}
// The daily and the general cash report share one layout and differ in the heading only. Each has
// a function of its own because the table calls its builders without arguments.
Design gunlukKasa()
{
    return kasaRaporu(u"Günlük Kasa Raporu");
}
Design genelKasa()
{
    return kasaRaporu(u"Genel Kasa Raporu");
}

// The movement report's list: each listed movement with its owner, side and amount.
Design cariHareketleri()
{
    // The columns come to 252 mm, too wide for portrait, hence the landscape page.
    return liste(u"Cari/Öğrenci Hareket Raporu", QStringLiteral("CARIOGRHR"),
                 {s("BLODEMEKODU", u"Kodu", 15), s("TARIH", u"Tarih", 20), s("ADISOYADI", u"Adı Soyadı", 45),
                  s("UNVANI", u"Ünvanı", 40), s("ISLEMTURU", u"İşlem Türü", 25), s("VADE", u"Vade", 20),
                  s("ACIKLAMA", u"Açıklama", 50), s("TUTARTURUSTR", u"B/A", 12), s("TUTAR", u"Tutar", 25)},
                 true);
}

// A note series: each note is its own region of a page, three to a page,
// with its number, due date and amount in the head, the legal wording with
// the wording choices, the creditor and the court in their places, the
// amount in words, and the debtor, the guarantor and the places to sign.
Design senet()
{
    const QString k = QStringLiteral("SENET");
    const double genislik = yaziGenisligi(false);
    // Three notes of 92 mm make 276 mm, just within the 277 mm of a page. At 93 mm only two would
    // fit.
    constexpr double kYukseklik = 92, kSatir = 5;
    Component p = sayfa(k, false);
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", kYukseklik, genislik);
    // The frame goes from 1 to 90 mm of the band, so 2 mm stay free below it and neighbouring
    // notes do not share a line.
    detay.addChild(kutu(0, 1, genislik, kYukseklik - 3));

    // The head: a caption over each value.
    const struct {
        const char16_t* baslik;
        const char* alan;
        double sol, genislik;
    } bas[] = {{u"Senet No", "NO", 3, 20},
               {u"Ödeme Günü", "VADE_YAZI", 25, 50},
               {u"Tutarı", "TUTARI", 80, 60},
               {u"Kuruş", "KURUS", 145, 40}};
    // Caption and value are placed from the same left edge, the value directly below at 7.5 mm; it
    // ends at 13, where the small second text for the amount begins.
    for (const auto& b : bas) {
        detay.addChild(etiket(QString::fromUtf16(b.baslik), b.sol, 3, b.genislik, 8, true));
        detay.addChild(veri(k, QLatin1String(b.alan), b.sol, 7.5, b.genislik, 11, true));
    }
    detay.addChild(veri(k, QStringLiteral("YAZI_ILE2"), 145, 13, 40, 7));
    detay.addChild(cizgi(19, genislik));

    // The wording, line by line: fixed texts and the note's values side by side.
    struct Parca {
        // Each part sets one of the two pointers and leaves the other null. The loop below tests
        // `alan` first, so a part with both would print the value and drop the fixed text.
        const char16_t* metin; // a fixed text, or
        const char* alan;      // a value of the note
        double genislik;
        int satir = 1;
    };
    // Widths leave room for a face wider than Arial where Arial is missing.
    const std::vector<std::vector<Parca>> satirlar{
        {{u"İş bu emre muharrer senedim", nullptr, 56},
         {nullptr, "SENET_TURU", 11},
         {u"mukabilinde", nullptr, 25},
         {nullptr, "VADE_YAZI", 40},
         {u"tarihinde", nullptr, 20},
         {u"Bay", nullptr, 10}},
        {{nullptr, "ALACAKLI", 120}, {u"veyahut emrühavale", nullptr, 40}, {nullptr, "EMRUHAVALE", 11}},
        {{u"yukarıda yazılı yalnız", nullptr, 50}, {nullptr, "YAZI_ILE", 135, 2}},
        {},
        {{u"ödeyeceği", nullptr, 21},
         {nullptr, "ODEME_TIPI", 10},
         {u"Bedeli", nullptr, 15},
         {nullptr, "BEDEL_TURU", 20},
         {u"ahzolunmuştur.İş bu bono vadesinde ödenmediği", nullptr, 100}},
        {{u"takdirde müteakip bonoların da muacceliyet kesbedeceğini, ihtilaf vukuunda", nullptr, 160}},
        {{nullptr, "MAHKEME", 75}, {u"mahkemelerinin selahiyetini şimdiden kabul eylerim.", nullptr, 110}},
    };
    // Seven entries of 5 mm take the wording from 21 to 56 mm. The empty fourth one belongs to
    // YAZI_ILE, which starts at 31 mm and may wrap down to 40; without it the next line would
    // begin at 36 and run into the amount in words.
    double y = 21;
    for (const std::vector<Parca>& parcalar : satirlar) {
        double x = 3;
        for (const Parca& pr : parcalar) {
            // Values are printed bold and fixed wording plain. Each part is 1 mm narrower than the
            // space it takes, and x starts again at 3 mm for each line.
            detay.addChild(pr.alan ? veri(k, QLatin1String(pr.alan), x, y, pr.genislik - 1, 9, true, pr.satir)
                                   : etiket(QString::fromUtf16(pr.metin), x, y, pr.genislik - 1));
            x += pr.genislik;
        }
        y += kSatir;
    }

    // The debtor on the left, the guarantor and the note's description on
    // the right, the places to sign under them.
    detay.addChild(cizgi(y + 1, genislik));
    y += 3;
    const struct {
        const char16_t* baslik;
        const char* alan;
        double sol;
        int satir;
    } borclu[] = {{u"Borçlu", "ADI_SOYADI", 3, 1},    {u"Borçlu Kodu", "CARIKODU", 3, 1},
                  {u"Adresi", "ADRESI", 3, 2},        {u"Telefon", "TELEFON", 3, 1},
                  {u"V.D. / No", "VERGI_DR", 100, 1}, {u"Kefil", "KEFIL", 100, 1},
                  {u"Açıklama", "ACIKLAMA", 100, 2}};
    // The two columns go down separately, with `sol` below 50 choosing the left one. From 59 mm
    // the left entries stand at 59, 63.5, 68 and, after the two-line address, 77; the right column
    // ends at 77.
    double solY = y, sagY = y;
    for (const auto& b : borclu) {
        double& satirY = b.sol < 50 ? solY : sagY;
        detay.addChild(
            etiket(QString::fromUtf16(b.baslik) + QStringLiteral(" :"), b.sol, satirY, 24, 8, true));
        detay.addChild(veri(k, QLatin1String(b.alan), b.sol + 25, satirY, 68, 9, false, b.satir));
        satirY += 4.5 * b.satir;
    }
    // Measured from the bottom of the note and not from y, so the captions stand at 80 mm, only 3
    // mm below the right column. One more line of wording would push that column down by 5 mm and
    // into them.
    detay.addChild(ortali(etiket(QStringLiteral("Borçlu İmza"), 110, kYukseklik - 12, 35, 9, true)));
    detay.addChild(ortali(etiket(QStringLiteral("Kefil İmza"), 150, kYukseklik - 12, 35, 9, true)));
    p.addChild(detay);
    Design d;
    d.components.push_back(p);
    return d;
}

// The account balance list: the listed accounts with their sums and side.
Design cariBakiye()
{
    // The columns need 210 mm, more than the 190 mm of a portrait page, so this list is printed in
    // landscape.
    return liste(u"Cari Bakiye Listesi", QStringLiteral("CARIBAKIYE"),
                 {s("BLCRKODU", u"Kodu", 15), s("ADI", u"Adı", 30), s("SOYADI", u"Soyadı", 30),
                  s("UNVANI", u"Ticari Ünvanı", 45), s("TOPLAMBORC", u"Toplam Borç", 25),
                  s("TOPLAMALACAK", u"Toplam Alacak", 25), s("BAKIYE", u"Bakiye", 25),
                  s("BAKIYETURU", u"B/A/S", 15)},
                 true);
}

// The account/student balance report: one row per owner.
Design cariOgrenciBakiye()
{
    return liste(u"Cari/Öğrenci Bakiye Raporu", QStringLiteral("CARIOGRENCIBAKIYE"),
                 {s("BLCARIKODU", u"BL Kodu", 18), s("ADISOYADI", u"Adı Soyadı", 50),
                  s("KARTTIPI", u"Kart Tipi", 20), s("BORC", u"Borç", 25), s("ALACAK", u"Alacak", 25),
                  s("BAKIYE", u"Bakiye", 25), s("BTR", u"B/S/ A", 15)});
}

// The account card list.
Design cariListesi()
{
    return liste(u"Cari Kart Listesi", QStringLiteral("CARILISTE"),
                 {s("BLCRKODU", u"Kodu", 15), s("ADI", u"Adı", 28), s("SOYADI", u"Soyadı", 28),
                  s("UNVANI", u"Ticari Ünvanı", 45), s("GRUBU", u"Grubu", 25), s("TEL1", u"Telefon", 24),
                  s("CEPTEL", u"Cep Telefonu", 24)});
}

// The transaction-type report: a line per type with its two sums and the
// balance, and the totals of "ISLEMTURUTOPLAM" under the list.
Design islemTuru()
{
    const QString toplam = QStringLiteral("ISLEMTURUTOPLAM");
    // Kept in a variable because the totals below are placed with the same widths and field names;
    // liste receives a copy.
    const std::vector<Sutun> sutunlar{s("ISLEM_TURU", u"İşlem Türü", 50), s("BORC", u"Toplam Borç", 35),
                                      s("ALACAK", u"Toplam Alacak", 35), s("BAKIYE", u"Bakiye", 35),
                                      s("BTR", u"B/A/S", 20)};
    Design d = liste(u"Cari/Öğrenci İşlem Türü Raporu", QStringLiteral("ISLEMTURU"), sutunlar);
    for (Component& bant : d.components.front().children()) {
        if (bant.name() != QLatin1String("Ozet"))
            continue;
        bant.addChild(etiket(QStringLiteral("Toplam :"), 0, 8, 49, 9, true));
        // Skips the first column, where the caption "Toplam :" stands, and puts each total under
        // its own column, at 50, 85, 120 and 155 mm. The field names are reused, so
        // ISLEMTURUTOPLAM has to offer BORC, ALACAK, BAKIYE and BTR just as the list's set does.
        double x = sutunlar.front().genislikMm;
        for (auto it = sutunlar.begin() + 1; it != sutunlar.end(); ++it) {
            bant.addChild(veri(toplam, it->alan, x, 8, it->genislikMm - 1, 9, true));
            x += it->genislikMm;
        }
        // The totals end at 12.5 mm, beyond the 8 mm the list gave the band.
        yerlestir(bant, kSolKenar, 0, yaziGenisligi(false), 14);
    }
    return d;
}
// The teacher's timetable: the school's long name, the title and the
// teacher's name at the head of each page, one line per lesson the teacher
// gives (the timetable follows the teacher data set).
Design ogretmenDersProgrami()
{
    // liste would give a title on the first page and a record count at the end. This design has a
    // page header instead and no summary, so its bands are built here, with the same column loop
    // as in listeDizayni.
    const double genislik = yaziGenisligi(false);
    const QString ders = QStringLiteral("OGRETMENDERS");
    Component p = sayfa(ders, false);
    p.setBoolean("Bands.HasPageHeader", true);
    p.setBoolean("Bands.HasColumnHeader", true);
    p.setBoolean("Bands.HasPageFooter", true);
    Component ust = bant(QStringLiteral("SayfaBasi"), "rbPageHeader", 24, genislik);
    ust.addChild(veri(QStringLiteral("AYAR"), QStringLiteral("KURSADIUZUN"), 0, 0, genislik - 35, 11, true));
    ust.addChild(etiket(QStringLiteral("Öğretmen Ders Programı"), 0, 7, genislik - 35, 14, true));
    ust.addChild(sistem("qrsDate", QString(), genislik - 30, 1, 30));
    ust.addChild(etiket(QStringLiteral("Öğretmen Adı Soyadı"), 0, 16, 45, 10, true));
    // Read from OGRETMENLISTE while the page runs over OGRETMENDERS: the current row there has to
    // be the teacher whose lessons are being listed.
    ust.addChild(veri(QStringLiteral("OGRETMENLISTE"), QStringLiteral("ADISOYADI"), 46, 16, 100, 10, true));
    p.addChild(ust);

    // The widths add up to exactly 190 mm. The headings are set in 8 points, one less than the
    // values, since some are longer than what stands below them.
    const std::vector<Sutun> sutunlar{s("SINIFKODU", u"Sınıf", 22),          s("DERSADI", u"Ders", 40),
                                      s("GRUPADI", u"Grup", 22),             s("GUNSTR", u"Günü", 20),
                                      s("BASLAMASAATI", u"Başlama Saati", 22), s("BITISSAATI", u"Bitiş Saati", 20),
                                      s("DERSLIK", u"Derslik", 20),          s("BASLAMATARIHI", u"Başlama Tarihi", 24)};
    Component basliklar = bant(QStringLiteral("SutunBasliklari"), "rbColumnHeader", 6, genislik);
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 5, genislik);
    double x = 0;
    for (const Sutun& c : sutunlar) {
        basliklar.addChild(etiket(c.baslik, x, 0.5, c.genislikMm - 1, 8, true));
        detay.addChild(veri(ders, c.alan, x, 0.5, c.genislikMm - 1, 9));
        x += c.genislikMm;
    }
    basliklar.addChild(cizgi(5.5, genislik));
    p.addChild(basliklar);
    p.addChild(detay);
    p.addChild(sayfaAltBandi(genislik));
    Design d;
    d.components.push_back(p);
    return d;
}

// The teacher-lesson status list with the total minutes of the list.
Design ogretmenDersDurumu()
{
    const std::vector<Sutun> sutunlar{s("ADI", u"Adı", 28),           s("SOYADI", u"Soyadı", 28),
                                      s("SINIFKODU", u"Sınıf Kodu", 22), s("DERSADI", u"Ders Adı", 36),
                                      s("GRUPADI", u"Grup Adı", 22),     s("DERS_TARIHI", u"Ders Tarihi", 22),
                                      s("GUNSTR", u"Günü", 20),          s("BASLAMASAATI", u"Başlama", 18),
                                      s("BITISSAATI", u"Bitiş", 18),     s("ToplamSaat", u"Saat", 14),
                                      s("DevamDrmSTR", u"Devam Durumu", 25)};
    Design d = liste(u"Öğretmen Ders Durumu", QStringLiteral("OGRDERSSAAT"), sutunlar, true);
    for (Component& bant : d.components.front().children()) {
        if (bant.name() != QLatin1String("Ozet"))
            continue;
        // Added below the count row, which ends at 6.5 mm. The sum is not worked out here but read
        // from a set of its own, OGRDERSTOPLAM.
        bant.addChild(etiket(QStringLiteral("Toplam Süre (dakika) :"), 0, 8, 49, 9, true));
        bant.addChild(veri(QStringLiteral("OGRDERSTOPLAM"), QStringLiteral("GenelToplam"), 50, 8, 30, 9, true));
        // Has to use the landscape width, like the list above; with the portrait width the band
        // would shrink to 190 mm while its rule stays 277 mm long.
        yerlestir(bant, kSolKenar, 0, yaziGenisligi(true), 14);
    }
    return d;
}

// An invoice on plain A4 paper: the school and the buyer with the invoice's
// number and dates at the head, one line per invoice line, then the VAT
// breakdown (one text line per rate), the totals and the total in words.
// The lines drive the pages; the header rows print the current invoice only.
Design fatura(bool yeni)
{
    // Four sets feed the page beside AYAR: the lines, the invoice's head and totals, the VAT
    // breakdown and the amount in words. `yeni` changes the columns of the lines only; head and
    // summary are the same in both forms.
    const QString ayar = QStringLiteral("AYAR"), baslik = QStringLiteral("FATURA"),
                  satir = QStringLiteral("FATURADETAY"), kdv = QStringLiteral("KDVDETAY"),
                  yazi = QStringLiteral("FATURADG");
    const double genislik = yaziGenisligi(false);
    Component p = sayfa(satir, false);
    p.setBoolean("Bands.HasTitle", true);
    p.setBoolean("Bands.HasColumnHeader", true);
    p.setBoolean("Bands.HasSummary", true);
    p.setBoolean("Bands.HasPageFooter", true);

    Component bas = bant(QStringLiteral("Baslik"), "rbTitle", 70, genislik);
    bas.addChild(veri(ayar, QStringLiteral("KURSADIUZUN"), 0, 0, genislik - 70, 12, true));
    bas.addChild(veri(ayar, QStringLiteral("ADRES"), 0, 7, genislik - 70, 9, false, 2));
    bas.addChild(ortali(etiket(QStringLiteral("FATURA"), genislik - 65, 0, 65, 16, true)));
    const struct {
        const char16_t* etiket;
        const char* alan;
    } fat[] = {{u"Fatura No", "FATURANO"}, {u"Fatura Tarihi", "FATURATARIHI"}, {u"Vadesi", "VADESI"}};
    double y = 12;
    // These lines stand at 12, 18 and 24 mm in the right-hand block, from 125 to 190 mm. The
    // school's lines end at 120 mm, so the two do not meet, and the rule at 31 closes both.
    for (const auto& f : fat) {
        bas.addChild(etiket(QString::fromUtf16(f.etiket) + QStringLiteral(" :"), genislik - 65, y, 28, 9, true));
        bas.addChild(veri(baslik, QLatin1String(f.alan), genislik - 36, y, 36));
        y += 6;
    }
    bas.addChild(cizgi(31, genislik));
    const struct {
        const char16_t* etiket;
        const char* alan;
        int satir;
    } alici[] = {{u"Adı Soyadı", "ADISOYADI", 1},   {u"Ticari Ünvanı", "TICARIUNVAN", 1},
                 {u"T.C. Kimlik No", "VATRAPONO", 1}, {u"Vergi Dairesi", "VERGIDAIRE", 1},
                 {u"Vergi No", "VERGINO", 1},         {u"Adres", "ADRES", 2}};
    // y starts again below the rule. Five entries of 5.3 mm bring the address to 59.5 mm, and its
    // two lines end at 68.5, just inside the 70 mm of the band; another entry needs a taller band.
    y = 33;
    for (const auto& a : alici) {
        bas.addChild(etiket(QString::fromUtf16(a.etiket) + QStringLiteral(" :"), 0, y, 29, 9, true));
        bas.addChild(veri(baslik, QLatin1String(a.alan), 30, y, 120, 9, false, a.satir));
        y += 4.8 * a.satir + 0.5;
    }
    p.addChild(bas);

    // Both forms come to 190 mm. The 22 mm for KDV_TUTAR are taken from the item name, which goes
    // from 60 to 50 mm, and from the total, which goes from 40 to 28.
    std::vector<Sutun> sutunlar{s("STOKADI", u"Kalem Adı", yeni ? 50 : 60), s("MIKTAR", u"Miktar", 16),
                                s("BIRIMI", u"Birimi", 16), s("BIRIM_FIYAT", u"Birim Fiyat", 24),
                                s("ISK_TUTAR", u"İskonto", 22), s("KDV_ORAN", u"KDV %", 12)};
    if (yeni)
        sutunlar.push_back(s("KDV_TUTAR", u"KDV Tutarı", 22));
    sutunlar.push_back(s("TOPLAM_TUTAR", u"Toplam Tutar", yeni ? 28 : 40));
    Component ust = bant(QStringLiteral("SutunBasliklari"), "rbColumnHeader", 6, genislik);
    Component detay = bant(QStringLiteral("Detay"), "rbDetail", 5, genislik);
    double x = 0;
    for (const Sutun& c : sutunlar) {
        ust.addChild(etiket(c.baslik, x, 0.5, c.genislikMm - 1, 9, true));
        detay.addChild(veri(satir, c.alan, x, 0.5, c.genislikMm - 1));
        x += c.genislikMm;
    }
    ust.addChild(cizgi(5.5, genislik));
    p.addChild(ust);
    p.addChild(detay);

    // The breakdown texts hold a line per VAT rate: room for six rates.
    constexpr int kOranSatiri = 6;
    // The breakdown starts at 7 mm and its six lines of 4.5 mm end at 34; the amount in words
    // begins at 37 and ends at 46 of the 50 mm. A higher kOranSatiri means moving the lower text
    // and enlarging the band as well.
    Component ozet = bant(QStringLiteral("Ozet"), "rbSummary", 50, genislik);
    ozet.addChild(cizgi(0, genislik));
    const struct {
        const char16_t* etiket;
        const char* alan;
        double sol, genislik;
    } dokum[] = {{u"KDV Oranı", "KDVORANI", 0, 22},
                 {u"KDV Matrahı", "KDVMATRAHI", 23, 32},
                 {u"Hesaplanan KDV", "HESAPLANANKDV", 56, 32}};
    for (const auto& d : dokum) {
        ozet.addChild(etiket(QString::fromUtf16(d.etiket), d.sol, 2, d.genislik, 9, true));
        ozet.addChild(veri(kdv, QLatin1String(d.alan), d.sol, 7, d.genislik, 9, false, kOranSatiri));
    }
    const struct {
        const char16_t* etiket;
        const char* alan;
    } toplamlar[] = {{u"Ara Toplam", "ARATOPLAM"}, {u"KDV Toplamı", "KDVTOPLAMI"}, {u"Genel Toplam", "TOPLAMTUTAR"}};
    // y is used a third time, now for the totals at 2, 8 and 14 mm. They begin at 115 mm, to the
    // right of the breakdown, which ends at 88.
    y = 2;
    for (const auto& t : toplamlar) {
        ozet.addChild(etiket(QString::fromUtf16(t.etiket) + QStringLiteral(" :"), genislik - 75, y, 34, 9, true));
        ozet.addChild(veri(baslik, QLatin1String(t.alan), genislik - 40, y, 40, 9, true));
        y += 6;
    }
    ozet.addChild(etiket(QStringLiteral("Yalnız :"), 0, 37, 16, 9, true));
    ozet.addChild(veri(yazi, QStringLiteral("YAZIILE"), 17, 37, genislik - 17, 9, false, 2));
    p.addChild(ozet);
    p.addChild(sayfaAltBandi(genislik));
    Design d;
    d.components.push_back(p);
    return d;
}
// The table calls its builders without arguments, so each form of the invoice gets a named
// function that fixes `yeni`.
Design faturaDizayni()
{
    return fatura(false);
}
Design faturaYeniDizayni()
{
    return fatura(true);
}

QStringList yer(std::initializer_list<const char*> adlar)
{
    // The names of one table entry are turned into strings as Latin-1, so a place name with a
    // letter such as ş or ğ would not come through.
    QStringList l;
    for (const char* a : adlar)
        l << QLatin1String(a);
    return l;
}

} // namespace

// The file name of an entry is used three times: varsayilanDizaynlariYaz writes under it,
// varsayilanDizaynlariKur looks for it in the installation and builds the path of the embedded
// file from it. Resource paths are case-sensitive, so spellings such as ".Arp" or the dotless ı in
// "OgrencıKontenjanListesi.arp" have to be the same there.
const std::vector<VarsayilanDizayn>& varsayilanDizaynlar()
{
    // Built at the first call and kept until the program ends, so callers may hold on to
    // references. The optional last member lists SHA-256 sums of files shipped earlier. When a
    // design changes, the sum of the file it replaces has to be added there, or an installation
    // with an unedited old copy keeps that copy.
    static const std::vector<VarsayilanDizayn> dizaynlar{
        {QStringLiteral("OdemeListesi.arp"), yer({"K_OgrenciF_ToolButton19"}), &odemeListesi},
        {QStringLiteral("A_Sozlesme.arp"), yer({"K_OgrenciF_ToolButtonYaz"}), &sozlesme},
        {QStringLiteral("A_OgrenciKart.arp"), yer({"K_OgrenciF_ToolButtonOzelYazdir"}), &ogrenciKarti},
        {QStringLiteral("A_Sertifika.arp"), yer({"K_OgrenciF_ToolButtonBELGE", "F_OgrenciF_ToolButtonBELGE"}),
         &sertifika},
        {QStringLiteral("A_OgrenciKayitFormu.arp"), yer({"K_OgrenciF_ToolButtonKAYIT"}), &kayitFormu},
        {QStringLiteral("Makbuz.arp"), yer({"K_OgrenciF_ToolButtonMakbuz"}), &makbuz},
        {QStringLiteral("A_Kutuk.arp"), yer({"F_OgrenciF_ToolButtonYazdir"}), &kutuk},
        // Before its heading became the list's own title.
        {QStringLiteral("A_Kursiyer.arp"), yer({"F_OgrenciF_ToolButtonOzelYaz"}), &kursiyer,
         {QStringLiteral("22e878db8e3169e119e059b59d2dcc1e7674a0468482a3c208ee288a67f4c467")}},
        {QStringLiteral("A_Telefon.arp"), yer({"F_OgrenciF_ToolButtonListeyaz"}), &telefon},
        {QStringLiteral("A_Adres.arp"), yer({"F_OgrenciF_AdresYaz"}), &adres},
        {QStringLiteral("A_DogYer.arp"), yer({"F_OgrenciF_DogumYaz"}), &dogumYeri},
        {QStringLiteral("A_Referans.arp"), yer({"F_OgrenciF_ReferansYaz"}), &referans},
        {QStringLiteral("A_SGiris.arp"), yer({"F_OgrenciF_ToolButtonSINAV"}), &sinavGiris},
        {QStringLiteral("A_Yoklama.arp"), yer({"F_OgrenciDersF_ToolButtonYazdir"}), &yoklama},
        {QStringLiteral("A_OgrDers.arp"), yer({"F_OgrenciDersF_ToolButtonOzelYaz"}), &ogrenciDersleri},
        {QStringLiteral("OgrSinavSonuc.arp"), yer({"F_OgrenciDersF_ToolButtonSINAVSONUC"}), &sinavSonuclari},
        {QStringLiteral("A_Kontenjan.arp"), yer({"K_GrupF_ToolButtonYaz"}), &kontenjanDizayni},
        {QStringLiteral("GrupKontenjan.arp"), yer({"K_GrupF_ToolButtonTekyazdir"}), &kontenjanDizayni},
        {QStringLiteral("A_DersGrubu.arp"), yer({"K_GrupF_ToolButtonYaz2"}), &dersGruplari},
        {QStringLiteral("A_OgrenciPRG.arp"), yer({"K_GrupF_ToolButton4"}), &dersProgramiDizayni},
        {QStringLiteral("OgrencıKontenjanListesi.arp"), yer({"K_GrupF_ToolButton3"}),
         &ogrenciKontenjanListesi},
        {QStringLiteral("DevamListe.Arp"), yer({"K_DevamsizlikF_ToolButtonYazdir", "F_DevamsizlikOgrF_ToolButton5"}),
         &devamListesi},
        {QStringLiteral("DevamDersListe.Arp"), yer({"F_DevamsizlikF_ToolButtonYazdir"}), &devamDersListesi},
        {QStringLiteral("DevamOgrenciDers.Arp"), yer({"F_DevamsizlikOgrF_ToolButtonYazdir"}), &devamOgrenciDersleri},
        {QStringLiteral("A_DersPRG.arp"), yer({"K_OgretmenF_ToolButton2", "A_OgretmenAraF_ToolButtonYazdir"}),
         &ogretmenDersProgrami},
        {QStringLiteral("OgretmenDers.arp"), yer({"F_OgretmenDersF_ToolButtonYazdir"}), &ogretmenDersDurumu},
        {QStringLiteral("A_Cari.arp"), yer({"F_CariKartlarF_ToolButtonYazdir"}), &cariListesi},
        {QStringLiteral("A_GenelBakiye.arp"), yer({"F_OgrenciBakiyeF_ToolButtonYazdir"}), &genelBakiye},
        {QStringLiteral("A_OgrBakiye.arp"), yer({"F_OgrenciBakiyeF_ToolButton1"}), &ogrenciBakiye},
        {QStringLiteral("A_TaksitYaz.arp"), yer({"F_OgrenciBakiyeF_TaksitYaz"}), &taksitTakip},
        {QStringLiteral("A_FaturaYaz.arp"), yer({"F_OgrenciBakiyeF_FaturaYaz"}), &faturaTakip},
        // Both before their carried-over lines.
        {QStringLiteral("A_KasaGun.arp"), yer({"F_KasaRapF_ToolButtonYazdir"}), &gunlukKasa,
         {QStringLiteral("25f1f1d7dac1beeeb4eca4c3a1b060775e04c5a06f5c0df5fb07710c72fee772")}},
        {QStringLiteral("A_KasaGenel.arp"), yer({"F_KasaRapF_ToolButton1"}), &genelKasa,
         {QStringLiteral("b6e9e34cde401469023773d39c5889506b93a9986bf294469fba9f95146c3d27")}},
        {QStringLiteral("A_CariHr.arp"), yer({"F_CariHarRapF_ToolButtonYazdir"}), &cariHareketleri},
        // The note form's place file is "senet.ini", its place name "senet".
        {QStringLiteral("senet.arp"), yer({"senet"}), &senet},
        {QStringLiteral("A_CariBakiye.arp"), yer({"F_CariBakiyeF_ToolButtonYazdir"}), &cariBakiye},
        {QStringLiteral("A_CariOgrenciBakiye.arp"), yer({"F_CariOgrenciBakiyeF_ToolButtonYazdir"}),
         &cariOgrenciBakiye},
        {QStringLiteral("IslemTuru.arp"), yer({"F_IslemTuruF_ToolButtonYazdir"}), &islemTuru},
        {QStringLiteral("A_Fatura.arp"), yer({"K_FaturaF_ToolButtonYaz", "F_FaturaF_ToolButtonYAZDIR"}),
         &faturaDizayni},
        {QStringLiteral("A_FaturaYeni.arp"),
         yer({"K_FaturaF_ToolButtonYazYeni", "F_FaturaF_ToolButtonYazdirYeni", "K_TopluFaturaF_ToolButtonYazdir"}),
         &faturaYeniDizayni},
    };
    return dizaynlar;
}

bool varsayilanDizaynlariYaz(const QString& klasor)
{
    // Stops at the first file that cannot be written: the ones before it are already in place and
    // the ones after it are not attempted. It makes no folder of its own, unlike
    // varsayilanDizaynlariKur.
    for (const VarsayilanDizayn& v : varsayilanDizaynlar())
        if (!platform::files::writeFileAtomically(QDir(klasor).filePath(v.dosyaAdi), writeDesign(v.yap())))
            return false;
    return true;
}

namespace {

// Tells whether a file is still exactly as it was once shipped, by comparing its SHA-256 sum with
// the known ones. A single changed byte gives another sum and makes it the user's file. Missing
// sums, a file that does not open and a read error also give false, on which the caller leaves the
// file alone.
bool oncekiSevkiyatKopyasi(const QString& dosya, const QStringList& oncekiSurumler)
{
    // Entries without earlier sums are settled here, without reading the file.
    if (oncekiSurumler.isEmpty())
        return false;
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    QCryptographicHash ozet(QCryptographicHash::Sha256);
    if (!ozet.addData(&f))
        return false;
    // toHex gives lower-case digits and the search minds the case, so the sums in the table have
    // to be written in lower case.
    return oncekiSurumler.contains(QString::fromLatin1(ozet.result().toHex()));
}

} // namespace

// Installs the designs that are missing and renews those still equal to an earlier shipped file; a
// file with other contents stays. A further run leaves the installed files alone as long as the
// sum of the current file is not itself listed among the earlier ones.
bool varsayilanDizaynlariKur(const platform::files::InstallRoot& kok)
{
    using Folder = platform::files::InstallRoot::Folder;
    bool hepsi = true;
    for (const VarsayilanDizayn& v : varsayilanDizaynlar()) {
        // The path serves for the check and as the target, so a file that is found is replaced
        // where it lies.
        const QString hedef = kok.findFile(Folder::DefaultDesigns, v.dosyaAdi);
        if (QFileInfo::exists(hedef) && !oncekiSevkiyatKopyasi(hedef, v.oncekiSurumler))
            continue;
        QFile gomulu(QStringLiteral(":/varsayilandizayn/") + v.dosyaAdi);
        // `hepsi` stands last so that && cannot skip the work: after one failure the remaining
        // designs are still tried, and the false is carried to the end. The order within a design
        // counts too: when the embedded file does not open, neither the folder nor an existing
        // file is touched.
        hepsi = gomulu.open(QIODevice::ReadOnly) && QDir().mkpath(QFileInfo(hedef).absolutePath()) &&
                platform::files::writeFileAtomically(hedef, gomulu.readAll()) && hepsi;
    }
    return hepsi;
}

} // namespace kurs::reports::defaults
