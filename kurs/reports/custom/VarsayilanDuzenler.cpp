#include "kurs/reports/custom/VarsayilanDuzenler.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/AtomicFile.h"

namespace kurs::reports::custom {

using reportlayout::Band;
using reportlayout::ItemRecord;
using reportlayout::ReportLayout;

namespace {

constexpr qint32 kBeyaz = 0x00FFFFFF;

void bantAc(ReportLayout& duzen, Band bant, qint32 yukseklik)
{
    duzen.page.bandPresent[static_cast<std::size_t>(bant)] = true;
    duzen.band(bant).height = yukseklik;
    duzen.band(bant).colour = kBeyaz;
}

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

ItemRecord alan(Band bant, const QString& tablo, const QString& bilgi, qint32 sol, qint32 ust,
                qint32 genislik)
{
    ItemRecord k;
    k.parent = reportlayout::parentCodeOf(bant);
    k.kind = reportlayout::DataField;
    k.dataTable = tablo;
    k.info = bilgi;
    k.caption = bilgi.section(u'-', 1);
    k.left = sol;
    k.top = ust;
    k.width = genislik;
    k.fontSize = 10;
    k.height = 17;
    return k;
}

} // namespace

ReportLayout ogrenciListesiDuzeni()
{
    const QString tablo = QStringLiteral("Öğrenci Bilgileri");
    ReportLayout d;
    d.page.dataTable = tablo;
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

const std::vector<VarsayilanDuzen>& varsayilanDuzenler()
{
    static const std::vector<VarsayilanDuzen> duzenler{
        {QStringLiteral("OGRLISTE.RAP"), &ogrenciListesiDuzeni},
    };
    return duzenler;
}

bool varsayilanDuzenleriYaz(const QString& klasor)
{
    try {
        for (const VarsayilanDuzen& v : varsayilanDuzenler())
            reportlayout::writeLayout(QDir(klasor).filePath(v.dosyaAdi), v.yap());
        return true;
    } catch (const reportlayout::LayoutFileError&) {
        return false;
    }
}

bool varsayilanDuzenleriKur(const platform::files::InstallRoot& kok)
{
    using Folder = platform::files::InstallRoot::Folder;
    bool hepsi = true;
    for (const VarsayilanDuzen& v : varsayilanDuzenler()) {
        const QString hedef = kok.findFile(Folder::Reports, v.dosyaAdi);
        if (QFileInfo::exists(hedef))
            continue;
        QFile gomulu(QStringLiteral(":/ozelrapor/") + v.dosyaAdi);
        hepsi = gomulu.open(QIODevice::ReadOnly) &&
                platform::files::writeFileAtomically(hedef, gomulu.readAll()) && hepsi;
    }
    return hepsi;
}

} // namespace kurs::reports::custom
