/*
 * Sets up and fills the one-row table that the report designs read. OgrTopAlanlariniKur has to run
 * first, on the closed table, and OgrTopYaz may then run before each print, opening the table when
 * needed and reusing its row. The field names are the contract with the designs, so renaming one
 * breaks the layouts that use it.
 */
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
    // The nine amounts share one money format, so the designs print them alike.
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
    // The first write makes the row and later ones edit it, so repeated prints do not pile up
    // rows. RESIM is not set here and keeps what the row holds.
    if (t.isEmpty())
        t.append();
    else
        t.edit();
    // Without a receipt these two fields are left as they are in the row.
    if (d.makbuz) {
        t.setFieldValue(QStringLiteral("MAKBUZTARIH"), d.makbuzTarihi);
        t.setFieldValue(QStringLiteral("MAKBUZTUTAR"), d.makbuzTutari);
    }
    // Has to stand between append or edit and post, while the row accepts values.
    kurs::data::BakiyeRakamlariniYaz(t, d.bakiye);
    t.setFieldValue(QStringLiteral("TUTARYAZI"), d.tutarYazisi);
    t.post();
}

} // namespace kurs::students
