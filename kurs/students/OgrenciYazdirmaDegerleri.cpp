#include "kurs/students/OgrenciYazdirmaDegerleri.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/db/MemoryTable.h"

namespace kurs::students {

using platform::db::FieldType;

namespace {

const char* const kTutarlar[] = {"MAKBUZTUTAR",  "TAKSITBORC",       "TAKSITALACAK",
                                 "TAKSITBAKIYE", "GENELBORC",        "GENELALACAK",
                                 "GENELBAKIYE",  "FATURAYATABIBORC", "FATURAEDILEN"};

} // namespace

void OgrTopAlanlariniKur(platform::db::MemoryTable& t)
{
    t.addField(QStringLiteral("RESIM"), FieldType::Blob);
    t.addField(QStringLiteral("MAKBUZTARIH"), FieldType::Date);
    for (const char* ad : kTutarlar)
        t.addField(QLatin1String(ad), FieldType::Float)->setDisplayFormat(kurs::data::ParaBicimi());
    t.addField(QStringLiteral("TAKSITBTR"), FieldType::String, 10);
    t.addField(QStringLiteral("GENELBTR"), FieldType::String, 10);
    t.addField(QStringLiteral("TUTARYAZI"), FieldType::String, 250);
}

void OgrTopYaz(platform::db::MemoryTable& t, const YazdirmaDegerleri& d)
{
    if (!t.isActive())
        t.open();
    if (t.isEmpty())
        t.append();
    else
        t.edit();
    if (d.makbuz) {
        t.setFieldValue(QStringLiteral("MAKBUZTARIH"), d.makbuzTarihi);
        t.setFieldValue(QStringLiteral("MAKBUZTUTAR"), d.makbuzTutari);
    }
    const kurs::data::BakiyeRakamlari& b = d.bakiye;
    const std::pair<const char*, QVariant> degerler[] = {{"TAKSITBORC", b.taksitBorc},
                                                         {"TAKSITALACAK", b.taksitAlacak},
                                                         {"TAKSITBAKIYE", b.taksitBakiye},
                                                         {"TAKSITBTR", b.taksitBakiyeTuru},
                                                         {"GENELBORC", b.genelBorc},
                                                         {"GENELALACAK", b.genelAlacak},
                                                         {"GENELBAKIYE", b.genelBakiye},
                                                         {"GENELBTR", b.genelBakiyeTuru},
                                                         {"FATURAYATABIBORC", b.faturaYaTabiBorc},
                                                         {"FATURAEDILEN", b.faturaEdilenBorc},
                                                         {"TUTARYAZI", d.tutarYazisi}};
    for (const auto& [alan, deger] : degerler)
        t.setFieldValue(QLatin1String(alan), deger);
    t.post();
}

} // namespace kurs::students
