/*
 * Builds the roll-call sheet's layout in memory and writes it as the default design file when
 * there is none yet. The sheet has a heading with the group's values, a row of column headings and
 * a detail row for the student. Small helpers make the items, each one refining the record of a
 * more basic one, and all positions are fixed numbers relative to the band.
 */
#include "kurs/enrolments/YoklamaDuzeni.h"

#include <QDir>
#include <QFileInfo>

namespace kurs::enrolments {

using reportlayout::Band;
using reportlayout::ItemRecord;
using reportlayout::ReportLayout;

namespace {

const QString kListe = QStringLiteral("Öğrenci ve Ders Bilgileri");
const QString kDegerler = QStringLiteral("Özel Değerler");
constexpr qint32 kBeyaz = 0x00FFFFFF;
constexpr qint32 kSatir = 22;

void bantAc(ReportLayout& duzen, Band bant, qint32 yukseklik)
{
    duzen.page.bandPresent[static_cast<std::size_t>(bant)] = true;
    duzen.band(bant).height = yukseklik;
    duzen.band(bant).colour = kBeyaz;
}

// Plain items stay one unit below the row height by default.
ItemRecord kalem(Band bant, qint32 sol, qint32 ust, qint32 genislik, qint32 boy = kSatir - 1)
{
    ItemRecord k;
    k.parent = reportlayout::parentCodeOf(bant);
    k.left = sol;
    k.top = ust;
    k.width = genislik;
    k.height = boy;
    k.fontSize = 10;
    return k;
}

ItemRecord yazi(Band bant, const QString& metin, qint32 sol, qint32 ust, qint32 genislik, bool kalin = false)
{
    ItemRecord k = kalem(bant, sol, ust, genislik);
    k.caption = metin;
    k.fontStyle = kalin ? reportlayout::Bold : 0;
    return k;
}

ItemRecord alan(Band bant, const QString& tablo, const QString& bilgi, qint32 sol, qint32 ust,
                qint32 genislik)
{
    ItemRecord k = kalem(bant, sol, ust, genislik);
    k.kind = reportlayout::DataField;
    k.dataTable = tablo;
    k.info = bilgi;
    // The part after the first hyphen becomes the caption: "YOKLAMASINIF-Sınıf" gives "Sınıf".
    // Later hyphens would stay in the text.
    k.caption = bilgi.section(u'-', 1);
    return k;
}

// Works on its own copy and raises the height from 21 to the full 22 of the band, so the frames of
// successive rows meet.
ItemRecord cerceveli(ItemRecord k)
{
    k.lines = {true, true, true, true};
    k.height = kSatir;
    return k;
}

// The group's heading values: a caption and its value from Rx_T.
void grupSatiri(QList<ItemRecord>& kalemler, const QString& baslik, const QString& bilgi, qint32 sol,
                qint32 ust)
{
    // The value starts 5 units after the 80 wide caption and ends at sol + 305, which keeps the
    // left column clear of the one that starts at 360.
    kalemler << yazi(Band::Baslik, baslik, sol, ust, 80, true)
             << alan(Band::Baslik, kDegerler, bilgi, sol + 85, ust, 220);
}

} // namespace

ReportLayout yoklamaDuzeni()
{
    ReportLayout d;
    d.page.dataTable = kListe;
    // High enough for the lowest heading line, which starts at 86 and ends at 107.
    bantAc(d, Band::Baslik, 118);
    bantAc(d, Band::DetayBaslik, kSatir);
    bantAc(d, Band::Detay, kSatir);
    QList<ItemRecord>& k = d.items;
    ItemRecord baslik = yazi(Band::Baslik, QStringLiteral("Yoklama Çizelgesi"), 0, 4, 400, true);
    baslik.fontSize = 14;
    baslik.height = 30;
    k << baslik;
    grupSatiri(k, QStringLiteral("Sınıf"), QStringLiteral("YOKLAMASINIF-Sınıf"), 0, 42);
    grupSatiri(k, QStringLiteral("Ders"), QStringLiteral("YOKLAMADERS-Ders"), 0, 64);
    grupSatiri(k, QStringLiteral("Grup"), QStringLiteral("YOKLAMAGRUP-Grup"), 0, 86);
    grupSatiri(k, QStringLiteral("Öğretmen"), QStringLiteral("OGRETMEN-Öğretmen"), 360, 42);
    grupSatiri(k, QStringLiteral("Başlama"), QStringLiteral("BASLAMASAATI-Başlama Saati"), 360, 64);
    grupSatiri(k, QStringLiteral("Bitiş"), QStringLiteral("BITISSAATI-Bitiş Saati"), 360, 86);

    // The heading cells and the detail cells below share left edge and width, so the columns line
    // up; 30 + 220 gives the 250 at which the date boxes start.
    k << cerceveli(yazi(Band::DetayBaslik, QStringLiteral("No"), 0, 0, 30, true))
      << cerceveli(yazi(Band::DetayBaslik, QStringLiteral("Adı Soyadı"), 30, 0, 220, true));
    k << cerceveli(alan(Band::Detay, {}, QStringLiteral("SIRA_NO-Sıra No"), 0, 0, 30))
      << cerceveli(alan(Band::Detay, kListe, QStringLiteral("ADISOYADI-Adı Soyadı"), 30, 0, 220));
    // Each box is headed by one of the group's dates, small enough to fit a whole date.
    constexpr qint32 kKutuSolu = 250;
    // Whole-number division rounds down, so the boxes cannot run past 718. Ten boxes, for example,
    // would be 46 wide and end at 710.
    const qint32 kutu = (718 - kKutuSolu) / kYoklamaKutusu;
    // The field numbers start at 1, so i = 0 binds YOKLAMATARIH1 with the caption "1. Tarih"; arg
    // fills both places of %1.
    for (int i = 0; i < kYoklamaKutusu; ++i) {
        ItemRecord tarih = cerceveli(alan(Band::DetayBaslik, kDegerler,
                                          QStringLiteral("YOKLAMATARIH%1-%1. Tarih").arg(i + 1),
                                          kKutuSolu + i * kutu, 0, kutu));
        tarih.fontSize = 7;
        tarih.alignment = quint8(reportlayout::Alignment::Centre);
        k << tarih << cerceveli(yazi(Band::Detay, QString(), kKutuSolu + i * kutu, 0, kutu));
    }
    return d;
}

bool yoklamaDuzeniniKur(const platform::files::InstallRoot& kok)
{
    using Folder = platform::files::InstallRoot::Folder;
    const QString hedef = kok.findFile(Folder::DefaultDesigns, kYoklamaDuzeniDosyasi);
    // A file already there is kept untouched and counts as success, so changes to yoklamaDuzeni()
    // do not reach an installation that has one.
    if (QFileInfo::exists(hedef))
        return true;
    try {
        // The folder may not exist yet; mkpath also succeeds when it does.
        QDir().mkpath(kok.path(Folder::DefaultDesigns));
        reportlayout::writeLayout(hedef, yoklamaDuzeni());
        return true;
    } catch (const reportlayout::LayoutFileError&) {
        // Only a layout file error becomes false; other exceptions go on to the caller.
        return false;
    }
}

} // namespace kurs::enrolments
