/*
 * Builds the default report layouts in code, writes them out as layout files and installs the ones
 * a program folder tree lacks. Small helpers each make one item (label, field, framed cell); two
 * builders combine them into a framed list or a student document, and the layout functions supply
 * titles, tables and columns. One table pairs each file name with its layout function and target
 * folders. Writing to a folder runs those functions, whereas installing copies embedded files of
 * the same names and does not call them. Item positions are pixels at 96 dpi and start again from
 * zero in each band.
 */
#include "kurs/reports/custom/VarsayilanDuzenler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/reports/RaporYerleri.h"
#include "platform/files/AtomicFile.h"

namespace kurs::reports::custom {

using reportlayout::Band;
using reportlayout::ItemRecord;
using reportlayout::ReportLayout;

namespace {

using Folder = platform::files::InstallRoot::Folder;

constexpr qint32 kBeyaz = 0x00FFFFFF;
constexpr qint32 kSatir = 20;           // a framed line, pixels at 96 dpi
// 190 mm at 96 dpi is 190 / 25.4 * 96 = 718.1 pixels, which leaves 20 mm of the 210 mm sheet for
// the two side margins. A list's row number takes 40 of these pixels, so its columns may add up to
// 678.
constexpr qint32 kDikeyGenislik = 718;  // A4 portrait less the margins
// By the same sum, 277 of the sheet's 297 mm are 1046.9 pixels; a landscape list has 1007 left for
// its columns after the row number.
constexpr qint32 kYatayGenislik = 1047; // A4 landscape less the margins

// These names go into the layout files and are what the runner's data-set lookup is asked for, so
// the spelling, Turkish letters included, must match the names known there. A name that the lookup
// doesn't know yields no data set.
const QString kOgrenci = QStringLiteral("Öğrenci Bilgileri");
const QString kOgrenciDers = QStringLiteral("Öğrenci ve Ders Bilgileri");
const QString kAlinanDersler = QStringLiteral("Alınan Dersler");
const QString kKurs = QStringLiteral("Dado Bilgileri");
const QString kHareketler = QStringLiteral("Cari Hareketler");
const QString kOzelDegerler = QStringLiteral("Özel Değerler");
const QString kFatura = QStringLiteral("Fatura Bilgileri");

// Puts a band on the page. A layout opens just the bands it needs; presence and height are set
// together here, and a builder that needs more room later changes the height alone.
void bantAc(ReportLayout& duzen, Band bant, qint32 yukseklik)
{
    duzen.page.bandPresent[static_cast<std::size_t>(bant)] = true;
    duzen.band(bant).height = yukseklik;
    duzen.band(bant).colour = kBeyaz;
}

// Makes a fixed heading text in 14 point bold. The band is stored in the item as its parent code,
// so an item belongs to its band through that code and not through its place in the list.
ItemRecord etiket(Band bant, const QString& metin, qint32 sol, qint32 ust, qint32 genislik)
{
    ItemRecord k;
    k.parent = reportlayout::parentCodeOf(bant);
    k.kind = reportlayout::FixedText;
    k.caption = metin;
    k.left = sol;
    k.top = ust;
    k.width = genislik;
    k.fontStyle = reportlayout::Bold;
    k.fontSize = 14;
    k.height = 24;
    return k;
}

// Makes a data field from an entry of the form "FIELD-Caption". The table name is left empty for
// the report date, the row number and the row count, which don't come from a named data set.
ItemRecord alan(Band bant, const QString& tablo, const QString& bilgi, qint32 sol, qint32 ust,
                qint32 genislik)
{
    ItemRecord k;
    k.parent = reportlayout::parentCodeOf(bant);
    k.kind = reportlayout::DataField;
    k.dataTable = tablo;
    k.info = bilgi;
    // Takes everything after the first hyphen, so "VATRAPONO-T.C. Kimlik No" gives "T.C. Kimlik
    // No" and a further hyphen in the caption would be kept. An entry without a hyphen would give
    // an empty caption.
    k.caption = bilgi.section(u'-', 1);
    k.left = sol;
    k.top = ust;
    k.width = genislik;
    k.fontSize = 10;
    k.height = 17;
    return k;
}

// Starts from the heading label and replaces its style, size and height, so that captions stand in
// the same 10 point, 17 pixel line as the data fields beside them.
ItemRecord yazi(Band bant, const QString& metin, qint32 sol, qint32 ust, qint32 genislik, bool kalin)
{
    ItemRecord k = etiket(bant, metin, sol, ust, genislik);
    k.fontStyle = kalin ? reportlayout::Bold : 0;
    k.fontSize = 10;
    k.height = 17;
    return k;
}

// Takes a copy of a finished item and draws all four sides. It must wrap the item last, because it
// replaces the 17 pixel height with the full line height; otherwise the frames of neighbouring
// rows would not touch.
ItemRecord cerceveli(ItemRecord k)
{
    k.lines = {true, true, true, true};
    k.height = kSatir;
    return k;
}

// A column of a list or a line of a document: the field, its caption, its width.
struct Sutun {
    // Plain pointers that are not copied: the texts must outlive the column, as string literals
    // do.
    const char* alan;
    const char* baslik;
    qint32 genislik;
};

// Joins the two parts into the entry that the runner later splits at the hyphen. The field name
// itself must therefore hold no hyphen; the UTF-8 conversion keeps the Turkish letters of the
// caption.
QString bilgi(const Sutun& s)
{
    return QString::fromUtf8(s.alan) + u'-' + QString::fromUtf8(s.baslik);
}

// The title band with the heading and the report date, framed column captions
// on every page, one framed line per row of the table with its running number,
// the row count at the end.
ReportLayout listeDuzeni(const QString& baslik, const QString& tablo, const std::vector<Sutun>& sutunlar,
                         bool yatay = false)
{
    // The width places only the heading and the date; columns are neither scaled nor checked
    // against it. A caller must choose widths that fit, or the last columns run past the printable
    // area.
    const qint32 genislik = yatay ? kYatayGenislik : kDikeyGenislik;
    ReportLayout d;
    d.page.dataTable = tablo;
    d.page.landscape = yatay;
    bantAc(d, Band::Baslik, 50);
    bantAc(d, Band::DetayBaslik, kSatir);
    bantAc(d, Band::Detay, kSatir);
    bantAc(d, Band::Ozet, 30);
    // The date ends at the right edge: in portrait it starts at 718 - 118 = 600, and the heading
    // stops at 588, which leaves a gap of 12. The row number is the one column that each list gets
    // without asking for it.
    d.items = {
        etiket(Band::Baslik, baslik, 0, 10, genislik - 130),
        alan(Band::Baslik, {}, QStringLiteral("RAPOR_TARIHI-Rapor Tarihi"), genislik - 118, 14, 118),
        cerceveli(yazi(Band::DetayBaslik, QStringLiteral("No"), 0, 0, 40, true)),
        cerceveli(alan(Band::Detay, {}, QStringLiteral("SIRA_NO-Sıra No"), 0, 0, 40)),
    };
    // Columns begin where the 40 pixel row number ends.
    qint32 sol = 40;
    for (const Sutun& s : sutunlar) {
        // The caption and its field share the same left edge and width although they lie in
        // different bands, which is what makes the frames line up into one grid. With widths 110
        // and 90 the cells start at 40 and 150, and the next one at 240.
        d.items << cerceveli(yazi(Band::DetayBaslik, QString::fromUtf8(s.baslik), sol, 0, s.genislik, true))
                << cerceveli(alan(Band::Detay, tablo, bilgi(s), sol, 0, s.genislik));
        sol += s.genislik;
    }
    // Callers that add totals to this band have to start below the count, which ends at 8 + 17 =
    // 25, and must raise the band's height of 30 themselves.
    d.items << yazi(Band::Ozet, QStringLiteral("Kayıt Sayısı :"), 0, 8, 110, true)
            << alan(Band::Ozet, {}, QStringLiteral("LISTE_ADEDI-Liste Adedi"), 115, 8, 80);
    return d;
}

// A document of the student on the card: the school's name and the title,
// the student's details two to a line, then the lessons the student takes.
ReportLayout belgeDuzeni(const QString& baslik, const std::vector<Sutun>& bilgiler, qint32 ozetYuksekligi)
{
    constexpr qint32 kIlkSatir = 80;
    constexpr qint32 kBilgiSatiri = 22;
    // Rounds up, so an odd last detail still gets a line: 9 details give 5 lines and 15 give 8.
    const qint32 satirSayisi = qint32(bilgiler.size() + 1) / 2;
    ReportLayout d;
    d.page.dataTable = kAlinanDersler;
    // The extra 30 pixels hold the lessons heading under the details. For 9 details the band is 80
    // + 5 * 22 + 30 = 220 high, and the heading runs from 198 to 215.
    bantAc(d, Band::Baslik, kIlkSatir + satirSayisi * kBilgiSatiri + 30);
    bantAc(d, Band::DetayBaslik, kSatir);
    bantAc(d, Band::Detay, kSatir);
    // A height of zero leaves the closing band out altogether instead of opening an empty one.
    if (ozetYuksekligi > 0)
        bantAc(d, Band::Ozet, ozetYuksekligi);
    ItemRecord kurs =
        alan(Band::Baslik, kKurs, QStringLiteral("KURSADIUZUN-Kursun Adı"), 0, 4, kDikeyGenislik);
    kurs.fontStyle = reportlayout::Bold;
    kurs.fontSize = 12;
    kurs.height = 20;
    kurs.alignment = quint8(reportlayout::Alignment::Centre);
    ItemRecord ad = etiket(Band::Baslik, baslik, 0, 32, kDikeyGenislik);
    ad.alignment = quint8(reportlayout::Alignment::Centre);
    d.items = {kurs, ad};
    // Even entries go to the left half and odd ones to the right, filled line by line. Entry 3
    // lands at left 359 and top 80 + 22 = 102, so the order of the caller's list is the reading
    // order on paper.
    for (std::size_t i = 0; i < bilgiler.size(); ++i) {
        const qint32 sol = qint32(i % 2) * (kDikeyGenislik / 2);
        const qint32 ust = kIlkSatir + qint32(i / 2) * kBilgiSatiri;
        // The value starts 125 after its caption. The right half begins at 359, so a value wider
        // than 234 would run into the neighbouring caption; the callers' 230 stays just inside.
        d.items << yazi(Band::Baslik, QString::fromUtf8(bilgiler[i].baslik), sol, ust, 120, true)
                << alan(Band::Baslik, kOgrenci, bilgi(bilgiler[i]), sol + 125, ust, bilgiler[i].genislik);
    }
    d.items << yazi(Band::Baslik, QStringLiteral("Aldığı Dersler"), 0,
                    kIlkSatir + satirSayisi * kBilgiSatiri + 8, 300, true);
    // The five widths add up to 678 and, with the row number, fill the portrait width exactly.
    // Widening one column means narrowing another.
    const Sutun dersler[] = {{"DERSADI", "Ders", 200},
                             {"GRUPADI", "Grup", 150},
                             {"OGRETMEN", "Öğretmen", 168},
                             {"BASLAMATARIHI", "Başlama", 80},
                             {"BITISTARIHI", "Bitiş", 80}};
    d.items << cerceveli(yazi(Band::DetayBaslik, QStringLiteral("No"), 0, 0, 40, true))
            << cerceveli(alan(Band::Detay, {}, QStringLiteral("SIRA_NO-Sıra No"), 0, 0, 40));
    qint32 sol = 40;
    for (const Sutun& s : dersler) {
        d.items << cerceveli(yazi(Band::DetayBaslik, QString::fromUtf8(s.baslik), sol, 0, s.genislik, true))
                << cerceveli(alan(Band::Detay, kAlinanDersler, bilgi(s), sol, 0, s.genislik));
        sol += s.genislik;
    }
    return d;
}

} // namespace

ReportLayout ogrenciListesiDuzeni()
{
    const QString tablo = kOgrenci;
    ReportLayout d;
    d.page.dataTable = tablo;
    // This list is built by hand because it has no frames, column captions or row count. Its lines
    // are 19 high for items of 17 placed at top 1, which keeps one pixel free above and below.
    bantAc(d, Band::Baslik, 76);
    bantAc(d, Band::Detay, 19);
    d.items = {
        etiket(Band::Baslik, QStringLiteral("Öğrenci Listesi"), 0, 20, 400),
        alan(Band::Baslik, {}, QStringLiteral("RAPOR_TARIHI-Rapor Tarihi"), 600, 24, 118),
        alan(Band::Detay, {}, QStringLiteral("SIRA_NO-Sıra No"), 0, 1, 50),
        alan(Band::Detay, tablo, QStringLiteral("ADI-Adı"), 60, 1, 250),
        alan(Band::Detay, tablo, QStringLiteral("SOYADI-Soyadı"), 320, 1, 250),
    };
    return d;
}

ReportLayout kutukDefteriDuzeni()
{
    // Ten columns of 1007 pixels in all fill the landscape page together with the row number; in
    // portrait they would not fit.
    return listeDuzeni(QStringLiteral("Kursiyer Kütük Defteri"), kOgrenci,
                       {{"NUMARA", "Öğrenci No", 80},
                        {"VATRAPONO", "T.C. Kimlik No", 105},
                        {"ADI", "Adı", 120},
                        {"SOYADI", "Soyadı", 120},
                        {"BABAADI", "Baba Adı", 100},
                        {"N_ANAADI", "Anne Adı", 100},
                        {"DOGUMYERI", "Doğum Yeri", 100},
                        {"DOGUMTARIHI", "Doğum Tarihi", 90},
                        {"KAYITTARIHI", "Kayıt Tarihi", 90},
                        {"SINIFI", "Sınıfı", 102}},
                       true);
}

ReportLayout ogrenciDersListesiDuzeni()
{
    // The widths add up to 678, the full room of a portrait list.
    return listeDuzeni(QStringLiteral("Öğrenci Ders Listesi"), kOgrenciDers,
                       {{"ADI", "Adı", 110},
                        {"SOYADI", "Soyadı", 110},
                        {"SINIFKODU", "Sınıf", 90},
                        {"DERSADI", "Ders", 130},
                        {"GRUPADI", "Grup", 110},
                        {"OGRETMEN", "Öğretmen", 128}});
}

ReportLayout listeTuruDuzeni(const QString& tur)
{
    struct Tur {
        const char* ad;
        const char* baslik;
        std::vector<Sutun> sutunlar;
    };
    // Each kind lists only what follows the two name columns, and its widths add up to 330. Built
    // once, on the first call, and only read afterwards.
    static const std::vector<Tur> turler{
        {"TELEFON",
         "Telefon Listesi",
         {{"EVTEL", "Ev Tel.", 110}, {"CEPTEL", "Cep Tel", 110}, {"ISTEL", "İş Tel.", 110}}},
        {"ADRES", "Adres Listesi", {{"EVADRESI", "Ev Adresi", 238}, {"CEPTEL", "Cep Tel", 92}}},
        {"DOGUM",
         "Doğum Tarihi Listesi",
         {{"DOGUMYERI", "Doğum Yeri", 180}, {"DOGUMTARIHI", "Doğum Tarihi", 150}}},
        {"CINSIYET", "Cinsiyet Listesi", {{"CINSIYET", "Cinsiyet", 150}, {"SINIFI", "Sınıfı", 180}}},
        {"SINAV",
         "Sınav Listesi",
         {{"VATRAPONO", "T.C. Kimlik No", 110}, {"SINIFI", "Sınıfı", 110}, {"BOLUMU", "Bölümü", 110}}},
        {"REFERANS",
         "Referans Listesi",
         {{"REFERANS", "Referans", 130},
          {"REFTEL", "Ref. Tel.", 100},
          {"REFERANS_YAKINLIK", "Yakınlık", 100}}},
    };
    for (const Tur& t : turler) {
        // The comparison is exact, including case, so the kind must be passed as it is spelled in
        // the table.
        if (tur != QLatin1String(t.ad))
            continue;
        // The names take 348 and the kind's own columns 330, together the 678 of a portrait list.
        // A change to the name widths has to be balanced in every kind.
        std::vector<Sutun> sutunlar{{"ADI", "Adı", 174}, {"SOYADI", "Soyadı", 174}};
        sutunlar.insert(sutunlar.end(), t.sutunlar.begin(), t.sutunlar.end());
        return listeDuzeni(QString::fromUtf8(t.baslik), kOgrenci, sutunlar);
    }
    // An unknown kind is not reported; the caller gets a default-constructed layout without title,
    // table or items.
    return {};
}

ReportLayout bakiyeListesiDuzeni(const QString& tur)
{
    // The balance list's rows ("Öğrenci Bakiyeleri"), one layout per list kind.
    const QString tablo = QStringLiteral("Öğrenci Bakiyeleri");
    const std::vector<Sutun> ad{{"ADI", "Adı", 120}, {"SOYADI", "Soyadı", 120}};
    // Puts the two name columns in front of a kind's own ones. It works on a copy, so the shared
    // pair stays unchanged; the captured reference is good only inside this function.
    const auto ile = [&ad](std::vector<Sutun> digerleri) {
        std::vector<Sutun> l = ad;
        l.insert(l.end(), digerleri.begin(), digerleri.end());
        return l;
    };
    if (tur == QLatin1String("OGENELBAKIYE"))
        return listeDuzeni(QStringLiteral("Öğrenci Genel Bakiye Listesi"), tablo,
                           ile({{"GENELBORC", "Genel Borç", 120},
                                {"GENELALACAK", "Genel Ödeme", 120},
                                {"GENELBAKIYE", "Genel Bakiye", 120},
                                {"GENELBTR", "B/A/S", 68}}));
    if (tur == QLatin1String("TAKSITTAKIP"))
        return listeDuzeni(QStringLiteral("Öğrenci Taksit Takip Listesi"), tablo,
                           ile({{"TAKSITBORC", "Taksit Borcu", 120},
                                {"TAKSITALACAK", "Taksit Ödemesi", 120},
                                {"TAKSITBAKIYE", "Taksit Bakiye", 120},
                                {"TAKSITBTR", "B/A/S", 68}}));
    if (tur == QLatin1String("FATURATAKIP"))
        return listeDuzeni(QStringLiteral("Öğrenci Fatura Takip Listesi"), tablo,
                           ile({{"FATURAYATABIBORC", "Fat. Tabi Borç", 150},
                                {"FATURAEDILEN", "Fatura Kesilen", 150},
                                {"FATURAKALAN", "Kalan Fatura", 128}}));
    // Reached by "OGRBAKIYE" and by any other kind not matched above, so a misspelt kind yields
    // this list and not an empty one. With the row number it is 40 + 240 + 660 = 940 wide, hence
    // landscape.
    return listeDuzeni(QStringLiteral("Öğrenci Bakiye Listesi"), tablo,
                       ile({{"TAKSITBORC", "Taksit Borcu", 100},
                            {"TAKSITALACAK", "Taksit Ödemesi", 100},
                            {"TAKSITBAKIYE", "Taksit Bakiye", 100},
                            {"GENELBORC", "Genel Borç", 100},
                            {"GENELALACAK", "Genel Ödeme", 100},
                            {"GENELBAKIYE", "Genel Bakiye", 100},
                            {"GENELBTR", "B/A/S", 60}}),
                       true);
}

ReportLayout sozlesmeDuzeni()
{
    // The nine details take five lines, the address alone on the last. The 170 pixels asked for
    // below the lessons hold the terms, the date and room to sign.
    ReportLayout d = belgeDuzeni(QStringLiteral("Kursiyer Kayıt Sözleşmesi"),
                                 {{"ADI", "Adı", 230},
                                  {"SOYADI", "Soyadı", 230},
                                  {"VATRAPONO", "T.C. Kimlik No", 230},
                                  {"BABAADI", "Baba Adı", 230},
                                  {"DOGUMYERI", "Doğum Yeri", 230},
                                  {"DOGUMTARIHI", "Doğum Tarihi", 230},
                                  {"CEPTEL", "Cep Tel", 230},
                                  {"KAYITTARIHI", "Kayıt Tarihi", 230},
                                  {"EVADRESI", "Adres", 230}},
                                 170);
    // Wrapping is needed because the sentence is longer than one line of the page. Its 40 pixels
    // end at 56, ten above the date line at 66.
    ItemRecord sart = yazi(Band::Ozet,
                           QStringLiteral("Kursiyer, yukarıda yazılı derslere kurumun kurallarına uyarak "
                                          "katılmayı kabul eder. Bu sözleşme iki nüsha düzenlenmiştir."),
                           0, 16, kDikeyGenislik, false);
    sart.wordWrap = true;
    sart.height = 40;
    // The signature captions stand 40 pixels in from either side: the second starts at 718 - 240 =
    // 478 and ends at 678. Below them, from 127 down to 170, the band is free for the signatures.
    d.items << sart << yazi(Band::Ozet, QStringLiteral("Tarih :"), 0, 66, 60, true)
            << alan(Band::Ozet, {}, QStringLiteral("RAPOR_TARIHI-Rapor Tarihi"), 65, 66, 118)
            << yazi(Band::Ozet, QStringLiteral("Kursiyer"), 40, 110, 200, true)
            << yazi(Band::Ozet, QStringLiteral("Kurum Yetkilisi"), kDikeyGenislik - 240, 110, 200, true);
    return d;
}

ReportLayout ogrenciKartiDuzeni()
{
    // Fifteen details make eight lines, so the title band grows to 80 + 176 + 30 = 286. The final
    // zero means that nothing follows the lessons.
    return belgeDuzeni(QStringLiteral("Öğrenci Kartı"),
                       {{"NUMARA", "Öğrenci No", 230},
                        {"VATRAPONO", "T.C. Kimlik No", 230},
                        {"ADI", "Adı", 230},
                        {"SOYADI", "Soyadı", 230},
                        {"BABAADI", "Baba Adı", 230},
                        {"N_ANAADI", "Anne Adı", 230},
                        {"DOGUMYERI", "Doğum Yeri", 230},
                        {"DOGUMTARIHI", "Doğum Tarihi", 230},
                        {"SINIFI", "Sınıfı", 230},
                        {"BOLUMU", "Bölümü", 230},
                        {"EVTEL", "Ev Tel.", 230},
                        {"CEPTEL", "Cep Tel", 230},
                        {"EMAIL", "EMail", 230},
                        {"KAYITTARIHI", "Kayıt Tarihi", 230},
                        {"EVADRESI", "Adres", 230}},
                       0);
}

ReportLayout makbuzDuzeni()
{
    ReportLayout d;
    // The whole receipt lives in the title band; there is no row band and no page data table, so
    // each field names its own table.
    bantAc(d, Band::Baslik, 380);
    ItemRecord kurs = alan(Band::Baslik, kKurs, QStringLiteral("KURSADIUZUN-Kursun Adı"), 0, 4, kDikeyGenislik);
    kurs.fontStyle = reportlayout::Bold;
    kurs.fontSize = 12;
    kurs.height = 20;
    kurs.alignment = quint8(reportlayout::Alignment::Centre);
    ItemRecord ad = etiket(Band::Baslik, QStringLiteral("TAHSİLAT MAKBUZU"), 0, 34, kDikeyGenislik);
    ad.alignment = quint8(reportlayout::Alignment::Centre);
    d.items = {kurs, ad};
    const struct {
        const char* baslik;
        QString tablo;
        const char* bilgi;
        qint32 genislik;
    } satirlar[] = {
        {"Tarih :", kHareketler, "TARIH-İşlem Tarihi", 120},
        {"Adı :", kOgrenci, "ADI-Adı", 230},
        {"Soyadı :", kOgrenci, "SOYADI-Soyadı", 230},
        {"Tutar :", kHareketler, "TUTAR-İşlem Tutarı", 150},
        {"İşlem Türü :", kHareketler, "ISLEMTURU-İşlem Türü", 150},
        {"Açıklama :", kHareketler, "ACIKLAMA-Açıklama", 450},
        {"Peşinat :", kOzelDegerler, "PESINAT-Peşinat", 150},
        {"Kalan Taksitler :", kOzelDegerler, "TAKSITLER-Taksitler", 560},
    };
    qint32 ust = 80;
    for (const auto& s : satirlar) {
        d.items << yazi(Band::Baslik, QString::fromUtf8(s.baslik), 0, ust, 150, true)
                << alan(Band::Baslik, s.tablo, QString::fromUtf8(s.bilgi), 155, ust, s.genislik);
        ust += 24;
    }
    // The open instalments run to several lines.
    d.items.last().wordWrap = true;
    // The item now ends at 248 + 40 = 288. The step of 20 below moves the balance line to 292,
    // just clear of it; a taller item needs a larger step.
    d.items.last().height = 40;
    ust += 20;
    d.items << yazi(Band::Baslik, QStringLiteral("Genel Bakiye :"), 0, ust, 150, true)
            << alan(Band::Baslik, kOzelDegerler, QStringLiteral("GENELBAKIYE-Genel Bakiye"), 155, ust, 150)
            << alan(Band::Baslik, kOzelDegerler, QStringLiteral("GENELBTR-Genel Bakiye Türü"), 310, ust, 100)
            << yazi(Band::Baslik, QStringLiteral("Teslim Alan"), kDikeyGenislik - 200, ust + 40, 200, true);
    return d;
}

// The account card list's print: the accounts as the list shows them.
ReportLayout cariKartlarDuzeni()
{
    // The widths add up to 678, so the list fills the portrait page exactly.
    return listeDuzeni(QStringLiteral("Cari Kart Listesi"), QStringLiteral("Cari Kartlar"),
                       {{"ADI", "Adı", 110},
                        {"SOYADI", "Soyadı", 110},
                        {"UNVANI", "Ticari Ünvanı", 170},
                        {"GRUBU", "Grubu", 100},
                        {"TEL1", "Telefon", 94},
                        {"CEPTEL", "Cep Telefonu", 94}});
}

// The cash report's print: the movements and their totals.
ReportLayout kasaRaporuDuzeni()
{
    // The list brings its own 30 pixel closing band with the row count; the totals are added to
    // that band, which is why its height is raised afterwards.
    ReportLayout d = listeDuzeni(QStringLiteral("Kasa Raporu"), kHareketler,
                                 {{"TARIH", "Tarih", 80},
                                  {"ADISOYADI", "Adı Soyadı", 140},
                                  {"ISLEMTURU", "İşlem Türü", 80},
                                  {"ACIKLAMA", "Açıklama", 150},
                                  {"KASA_ADI", "Kasa", 80},
                                  {"TUTARTURUSTR", "Gelir/Gider", 60},
                                  {"TUTAR", "Tutar", 88}});
    // The totals under the list, from the report's one row of values.
    d.band(Band::Ozet).height = 100;
    const struct {
        const char* baslik;
        const char* bilgi;
    } toplamlar[] = {{"Toplam Gelir :", "ALTTOPLAMALACAK-Toplam Gelir"},
                     {"Toplam Gider :", "ALTTOPLAMBORC-Toplam Gider"},
                     {"Bakiye :", "ALTTOPLAMBAKIYE-Bakiye"}};
    // Starts under the row count. The three lines stand at 30, 52 and 74, and the last ends at 91,
    // inside the band's 100. Income is read from the ALACAK total and expense from the BORC total.
    qint32 ust = 30;
    for (const auto& t : toplamlar) {
        d.items << yazi(Band::Ozet, QString::fromUtf8(t.baslik), kDikeyGenislik - 330, ust, 130, true)
                << alan(Band::Ozet, kOzelDegerler, QString::fromUtf8(t.bilgi), kDikeyGenislik - 195, ust, 130);
        ust += 22;
    }
    // The loop has already stepped past the last line, so 96 - 22 = 74 puts the side next to the
    // balance. It starts at 658, after the amount's end at 653, and closes at the right edge of
    // 718.
    d.items << alan(Band::Ozet, kOzelDegerler, QStringLiteral("ALTTOPLAMBTR-Bakiye Türü"), kDikeyGenislik - 60,
                    ust - 22, 60);
    return d;
}

ReportLayout cariHareketRaporuDuzeni()
{
    // The columns and the row number take 668 of the 718 pixels, so this list stops 50 short of
    // the right edge.
    ReportLayout d = listeDuzeni(QStringLiteral("Cari/Öğrenci Hareket Raporu"), kHareketler,
                                 {{"TARIH", "Tarih", 70},
                                  {"ADISOYADI", "Adı Soyadı", 130},
                                  {"ISLEMTURU", "İşlem Türü", 70},
                                  {"ACIKLAMA", "Açıklama", 150},
                                  {"VADE", "Vadesi", 70},
                                  {"TUTARTURUSTR", "B/A", 50},
                                  {"TUTAR", "Tutar", 88}});
    // The totals of the run under captions: the list's, then the one carried
    // over from before the start date, each with its side.
    d.band(Band::Ozet).height = 110;
    // The first 170 pixels are kept for the line captions. The four column captions start at 175,
    // 300, 425 and 550, the same steps that the framed values below use.
    qint32 sol = 175;
    for (const char* baslik : {"Borç", "Alacak", "Bakiye", "B/A"}) {
        d.items << yazi(Band::Ozet, QString::fromUtf8(baslik), sol, 36, 120, true);
        sol += 125;
    }
    const struct {
        const char* baslik;
        const char* bilgiler[4];
    } toplamlar[] = {
        {"Liste Toplamı :",
         {"ALTTOPLAMBORC-Borç Alt Toplam", "ALTTOPLAMALACAK-Alc. Alt Toplam", "ALTTOPLAMBAKIYE-Bakiye Alt Toplam",
          "ALTTOPLAMBTR-B. Türü Alt Toplam"}},
        {"Önceki Günler Toplamı :",
         {"USTTOPLAMBORC-Borç Üst Toplam", "USTTOPLAMALACAK-Alc. Üst Toplam", "USTTOPLAMBAKIYE-Bakiye Üst Toplam",
          "USTTOPLAMBTR-B. Türü Üst Toplam"}},
    };
    // The two lines stand at 58 and 82; the framed values end at 102, inside the band's 110.
    qint32 ust = 58;
    for (const auto& t : toplamlar) {
        d.items << yazi(Band::Ozet, QString::fromUtf8(t.baslik), 0, ust, 170, true);
        // Each line starts again at the first value column; without this the second line would
        // continue to the right of the first. The order of the four entries has to follow the
        // captions above them.
        sol = 175;
        for (const char* b : t.bilgiler) {
            d.items << cerceveli(alan(Band::Ozet, kOzelDegerler, QString::fromUtf8(b), sol, ust, 125));
            sol += 125;
        }
        ust += 24;
    }
    return d;
}

// An invoice on plain paper through the custom runner.
ReportLayout faturaDuzeni()
{
    ReportLayout d;
    // As with the receipt, a single title band carries the whole document and no page data table
    // is set.
    bantAc(d, Band::Baslik, 440);
    ItemRecord kurs = alan(Band::Baslik, kKurs, QStringLiteral("KURSADIUZUN-Kursun Adı"), 0, 4, 500);
    kurs.fontStyle = reportlayout::Bold;
    kurs.fontSize = 12;
    kurs.height = 20;
    ItemRecord adres = alan(Band::Baslik, kKurs, QStringLiteral("ADRES-Adres"), 0, 28, 500);
    adres.wordWrap = true;
    adres.height = 34;
    ItemRecord ad = etiket(Band::Baslik, QStringLiteral("FATURA"), 520, 4, kDikeyGenislik - 520);
    ad.alignment = quint8(reportlayout::Alignment::Centre);
    d.items = {kurs, adres, ad};
    const struct {
        const char* baslik;
        const char* bilgi;
        qint32 sol, ust, genislik;
    } bilgiler[] = {
        {"Fatura No :", "FATURANO-Fatura No", 480, 40, 120},
        {"Tarih :", "FATURATARIHI-Fatura Tarihi", 480, 64, 120},
        {"Vadesi :", "VADESI-Vadesi", 480, 88, 120},
        {"Adı Soyadı :", "ADISOYADI-Adı Soyadı", 0, 120, 320},
        {"Ticari Ünvanı :", "TICARIUNVAN-Tic. Ünvanı", 0, 144, 400},
        {"T.C. Kimlik No :", "VATRAPONO-T.C. Kimlik No", 0, 168, 150},
        {"Vergi Dairesi :", "VERGIDAIRE-Vergi Dr.", 0, 192, 200},
        {"Vergi No :", "VERGINO-Vergi No", 0, 216, 200},
        {"Adres :", "ADRES-Adres", 0, 240, 560},
        {"Cinsi :", "STOKKALEMI-Cinsi", 0, 290, 560},
        {"Ara Toplam :", "ARATOPLAM-Ara Toplam", 430, 330, 140},
        {"KDV Toplamı :", "KDVTOPLAMI-KDV Toplamı", 430, 354, 140},
        {"Genel Toplam :", "TOPLAMTUTAR-Toplam Tutar", 430, 378, 140},
    };
    for (const auto& b : bilgiler) {
        // The invoice's own data stand on the right, the caption before the value.
        const qint32 etiketSol = b.sol > 0 ? b.sol - 125 : 0;
        // The given position is that of the value, and its caption goes 125 before it: 480 puts
        // the caption at 355. Zero marks the left block, where the caption stands at 0 and the
        // value at 125.
        const qint32 degerSol = b.sol > 0 ? b.sol : 125;
        d.items << yazi(Band::Baslik, QString::fromUtf8(b.baslik), etiketSol, b.ust, 120, true)
                << alan(Band::Baslik, kFatura, QString::fromUtf8(b.bilgi), degerSol, b.ust, b.genislik);
    }
    // The address and the item text run to two lines.
    for (ItemRecord& k : d.items)
        if (k.info == QLatin1String("ADRES-Adres") || k.info == QLatin1String("STOKKALEMI-Cinsi")) {
            // The match is on the entry alone, so it meets the school's address as well as the
            // customer's; the former already has these values. Two lines of 17 end at 274 and 324,
            // before the lines at 290 and 330.
            k.wordWrap = true;
            k.height = 34;
        }
    d.items << yazi(Band::Baslik, QStringLiteral("Yalnız :"), 0, 410, 70, true)
            << alan(Band::Baslik, kOzelDegerler, QStringLiteral("YAZIILE-Fatura Yazı İle"), 75, 410,
                    kDikeyGenislik - 75);
    return d;
}

ReportLayout cariBakiyeDuzeni()
{
    // The columns and the row number take 900 pixels, which calls for landscape.
    ReportLayout d = listeDuzeni(QStringLiteral("Cari Bakiye Listesi"), QStringLiteral("Cari Bakiye Raporu"),
                                 {{"BLCRKODU", "Kodu", 60},
                                  {"ADISOYADI", "Adı Soyadı", 180},
                                  {"UNVANI", "Tic. Ünvanı", 200},
                                  {"TOPLAMBORC", "Borç", 120},
                                  {"TOPLAMALACAK", "Alacak", 120},
                                  {"BAKIYE", "Bakiye", 120},
                                  {"BAKIYETURU", "B/A", 60}},
                                 true);
    // The list's totals under the count, in the columns of the sums.
    d.band(Band::Ozet).height = 56;
    // The row number and the first three columns come to 480, where the debit column begins. This
    // sum repeats the widths given above and must be changed along with them.
    qint32 sol = 40 + 60 + 180 + 200;
    for (const char* b : {"ALTTOPLAMBORC-Borç Alt Toplam", "ALTTOPLAMALACAK-Alc. Alt Toplam",
                          "ALTTOPLAMBAKIYE-Bakiye Alt Toplam"}) {
        d.items << cerceveli(alan(Band::Ozet, kOzelDegerler, QString::fromUtf8(b), sol, 30, 120));
        sol += 120;
    }
    // After three steps the position is 840, the column of the side. The caption goes back over
    // the three sums and 90 more, to 390, and ends at 475, just before the first sum.
    d.items << cerceveli(alan(Band::Ozet, kOzelDegerler, QStringLiteral("ALTTOPLAMBTR-B. Türü Alt Toplam"), sol, 30, 60))
            << yazi(Band::Ozet, QStringLiteral("Toplam :"), sol - 3 * 120 - 90, 32, 85, true);
    return d;
}

const std::vector<VarsayilanDuzen>& varsayilanDuzenler()
{
    // The card's and the list's fixed prints read the default designs; the
    // custom report settings name the same files, taken from the report folder.
    const std::vector<Folder> ikisi{Folder::DefaultDesigns, Folder::Reports};
    const std::vector<Folder> dizayn{Folder::DefaultDesigns};
    // The list is filled on the first call and kept for the program's lifetime, so the returned
    // reference stays valid. The folder lists are captured by reference, which is sound because
    // the function runs at once and copies them into the entries.
    static const std::vector<VarsayilanDuzen> duzenler = [&] {
        std::vector<VarsayilanDuzen> l{
            {QStringLiteral("OGRLISTE.RAP"), &ogrenciListesiDuzeni, ikisi},
            {QStringLiteral("KUTUK.RAP"), &kutukDefteriDuzeni, ikisi},
            {QStringLiteral("SOZLESME.RAP"), &sozlesmeDuzeni, ikisi},
            {QStringLiteral("OGRENCIKARTI.RAP"), &ogrenciKartiDuzeni, ikisi},
            {QStringLiteral("OGRDERS.RAP"), &ogrenciDersListesiDuzeni, dizayn},
            {QStringLiteral("CARIKARTLAR.RAP"), &cariKartlarDuzeni, dizayn},
            {QStringLiteral("KASARAP.RAP"), &kasaRaporuDuzeni, dizayn},
            {QStringLiteral("CARIHR.RAP"), &cariHareketRaporuDuzeni, dizayn},
            // The receipt list's shipped default, named without a folder.
            {QStringLiteral("MAKBUZ.RAP"), &makbuzDuzeni, {Folder::Reports}},
            // The invoice list's shipped default, named without a folder.
            {QStringLiteral("FATURA.RAP"), &faturaDuzeni, {Folder::Reports}},
            // The account balance list previews it from the default designs.
            {QStringLiteral("CARIBAKIYE.RAP"), &cariBakiyeDuzeni, dizayn},
        };
        // The kind serves as both file name and key: "TELEFON" gives TELEFON.RAP and is passed on
        // to pick the columns. The pointer is captured by value and refers to a literal, so it is
        // still valid when the entry is run long after the loop.
        for (const char* tur : {"TELEFON", "ADRES", "DOGUM", "CINSIYET", "SINAV", "REFERANS"})
            l.push_back({QLatin1String(tur) + QStringLiteral(".RAP"),
                         [tur] { return listeTuruDuzeni(QLatin1String(tur)); }, dizayn});
        // "OGRBAKIYE" has no branch of its own in the balance layouts and gets their final one.
        for (const char* tur : {"OGRBAKIYE", "OGENELBAKIYE", "TAKSITTAKIP", "FATURATAKIP"})
            l.push_back({QLatin1String(tur) + QStringLiteral(".RAP"),
                         [tur] { return bakiyeListesiDuzeni(QLatin1String(tur)); }, dizayn});
        return l;
    }();
    return duzenler;
}

bool varsayilanDuzenleriYaz(const QString& klasor)
{
    try {
        // Builds and writes one layout after another. The first failure ends the run and leaves
        // the files written so far in place. The folder is not created here, and exceptions of
        // other types pass on to the caller.
        for (const VarsayilanDuzen& v : varsayilanDuzenler())
            reportlayout::writeLayout(QDir(klasor).filePath(v.dosyaAdi), v.yap());
        return true;
    } catch (const reportlayout::LayoutFileError&) {
        return false;
    }
}

bool varsayilanDuzenleriKur(const platform::files::InstallRoot& kok)
{
    // The card's receipt list (printed after a down payment) and the invoice
    // form's list name their defaults.
    bool hepsi = true;
    // The file names must match the receipt and invoice entries of the layout table, which are
    // installed to the report folder further down.
    for (const auto& [liste, varsayilan] : {std::pair{"MakbuzOZR.ini", "*MAKBUZ.RAP"},
                                            std::pair{"FaturaOZR.ini", "*FATURA.RAP"}}) {
        const QString yol = kok.findFile(Folder::Ini, QLatin1String(liste));
        // An existing list is kept, so the user's own choices survive a repeated run. The result
        // so far is tested last: put first, one failure would short-circuit the remaining
        // attempts.
        hepsi = (QFileInfo::exists(yol) ||
                 (QDir().mkpath(kok.path(Folder::Ini)) &&
                  platform::files::writeFileAtomically(
                      yol, kurs::reports::placeFileBytes({QLatin1String(varsayilan)})))) &&
                hepsi;
    }
    for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
        for (const Folder klasor : v.klasorler) {
            const QString hedef = kok.findFile(klasor, v.dosyaAdi);
            // A layout already in place is never overwritten, even if it differs from the embedded
            // one, since the user may have changed it in the designer.
            if (QFileInfo::exists(hedef))
                continue;
            // The bytes come from the program's resources, not from the entry's layout function. A
            // change to such a function therefore doesn't reach an installation until the embedded
            // file is changed as well.
            QFile gomulu(QStringLiteral(":/ozelrapor/") + v.dosyaAdi);
            // Opening comes first, so a layout missing from the resources creates neither a folder
            // nor an empty file. A failure is remembered and the loop goes on to the other files.
            hepsi = gomulu.open(QIODevice::ReadOnly) && QDir().mkpath(kok.path(klasor)) &&
                    platform::files::writeFileAtomically(hedef, gomulu.readAll()) && hepsi;
        }
    }
    // True only if each file was already there or could be written; after a false, another call
    // tries just the ones still absent.
    return hepsi;
}

} // namespace kurs::reports::custom
