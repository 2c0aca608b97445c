/*
 * Fills the quota table for the current lesson's groups and serves the quick entry of names. The
 * memory table is defined and opened once, then emptied and refilled from the lesson and group
 * data sets, with the enrolled and remaining counts worked out for each group. The filling refuses
 * to start while one of the three form data sets is being edited. Quick entry reads the names on
 * offer through a shared query and appends the chosen ones that the target data set lacks.
 */
#include "kurs/courses/GrupIslemleri.h"

#include <QScopeGuard>

#include "kurs/courses/GrupFormuKurallari.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "platform/db/DataSet.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::courses {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldKind;
using platform::db::FieldType;
using platform::db::MemoryTable;

// The fields must all be defined before the open at the end. Those named like a field of the group
// data set are filled by name later, so renaming one here silently leaves its column empty.
void KontenjanTablosuTanimla(MemoryTable& tablo)
{
    struct Alan {
        const char* ad;
        FieldType tur;
        int boy;
    };
    const Alan alanlar[] = {
        {"BLGRUPKODU", FieldType::Float, 0},   {"GRUPADI", FieldType::String, 15},
        {"GUNU", FieldType::Integer, 0},       {"BASLAMASAATI", FieldType::Time, 0},
        {"BITISSAATI", FieldType::Time, 0},    {"DERSLIK", FieldType::String, 15},
        {"KONTENJAN", FieldType::Integer, 0},  {"OGRETMEN", FieldType::String, 50},
        {"BASLAMATARIHI", FieldType::Date, 0}, {"BLDERSKODU", FieldType::Float, 0},
        {"MEVCUT", FieldType::Integer, 0},     {"KALAN", FieldType::Integer, 0},
        {"BITISTARIHI", FieldType::Date, 0},   {"DERSADI", FieldType::String, 20},
        {"DERS_TARIHI", FieldType::Date, 0},   {"YEDEK_OGRETMEN", FieldType::String, 50},
    };
    for (const Alan& a : alanlar)
        tablo.addField(QLatin1String(a.ad), a.tur, a.boy);
    // Calculated, so the copying of group rows passes over it; the handler below derives it from
    // DERS_TARIHI and GUNU.
    tablo.addCalculatedField(QStringLiteral("GUNSTR"), FieldType::String, 10);
    // One day-name rule for every day column: the lesson date first.
    tablo.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("GUNSTR"), kurs::data::GunAdi(kurs::data::DersGunu(
                                                       ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                                                       ds.field(QStringLiteral("GUNU"))->asInteger())));
    };
    tablo.open();
}

namespace {

// Copies the data fields both sides share by name, then sets the two counts last so that they
// replace anything copied under those names. KALAN is KONTENJAN less the enrolled students: 20
// places with 17 enrolled leave 3, and with 22 enrolled the result is -2, not cut off at 0.
void grupSatiriEkle(MemoryTable& tablo, const AbstractDataSet& grup)
{
    tablo.append();
    for (platform::db::Field* f : tablo.fields())
        if (f->fieldKind() == FieldKind::Data && grup.findField(f->fieldName()))
            f->setValue(grup.fieldValue(f->fieldName()));
    const int mevcut = kurs::data::GrupOgrenciSayisi(grup.field(QStringLiteral("BLGRUPKODU"))->asInteger());
    tablo.setFieldValue(QStringLiteral("MEVCUT"), mevcut);
    tablo.setFieldValue(QStringLiteral("KALAN"),
                        grup.field(QStringLiteral("KONTENJAN"))->asInteger() - mevcut);
    tablo.post();
}

// The lesson is still listed in the print without a group.
void dersSatiriEkle(MemoryTable& tablo, const AbstractDataSet& ders)
{
    // Only the lesson and teacher fields are set; the group, hour and quota fields stay unset in
    // this row.
    tablo.append();
    for (const char* alan : {"BLDERSKODU", "DERSADI", "OGRETMEN", "YEDEK_OGRETMEN"})
        if (ders.findField(QLatin1String(alan)))
            tablo.setFieldValue(QLatin1String(alan), ders.fieldValue(QLatin1String(alan)));
    tablo.post();
}

} // namespace

// Stops at the first data set being edited, so the user sees one message even if several have
// pending changes. It neither posts nor cancels anything.
bool KaydedilmemisDegisiklikVarsaUyar(kurs::data::TD_Genel& m)
{
    for (const DataSet* ds : {&m.SinifKodu_Ds, &m.Dersler_Ds, &m.Grup_Ds}) {
        if (ds->isEditing()) {
            kurs::data::BilgiMesaji(kKapatmadanKaydet);
            return true;
        }
    }
    return false;
}

// Must run after KontenjanTablosuTanimla. The check comes before the table is emptied, so an
// aborted call leaves the old rows in place.
void KontenjanTablosuDoldur(kurs::data::TD_Genel& m, MemoryTable& tablo)
{
    // Reopening the groups would drop a pending change without a word.
    if (KaydedilmemisDegisiklikVarsaUyar(m))
        throw platform::db::SilentAbort();
    DataSet& ders = m.Dersler_Ds;
    DataSet& grup = m.Grup_Ds;
    tablo.emptyTable();
    // Without a lesson the groups stay shut: a group added now would belong to none.
    if (!ders.isActive() || ders.isEmpty()) {
        grup.close();
        return;
    }
    const qint64 dersKodu = ders.field(QStringLiteral("BLDERSKODU"))->asLargeInt();
    kurs::data::TabloAc(grup, QStringLiteral("GRUP"),
                        QStringLiteral("BLDERSKODU = ") + QString::number(dersKodu));
    // Keeps bound controls from following the cursor through every group during the loop.
    grup.disableControls();
    // Runs on every way out, also when adding a row throws; otherwise the controls would stay
    // disabled. They are enabled last, once the cursor is back on the first group.
    const auto geri = qScopeGuard([&] {
        tablo.sortOnFields(QStringLiteral("GUNU"));
        grup.first();
        grup.enableControls();
    });
    for (grup.first(); !grup.eof(); grup.next())
        grupSatiriEkle(tablo, grup);
    if (grup.isEmpty())
        dersSatiriEkle(tablo, ders);
}

QStringList HizliGirisListesi(kurs::data::TD_Genel& m, int tur)
{
    // Every value of tur other than HizliSinifGirisi reads the "D" records.
    const QString harf = tur == HizliSinifGirisi ? QStringLiteral("S") : QStringLiteral("D");
    DataSet& q = m.Genel_Q;
    // Genel_Q belongs to the module, so it is closed before its SQL is replaced and again after
    // reading; the names live on in the returned list.
    q.close();
    q.setSql({QStringLiteral("SELECT * FROM GENELKAYIT"),
              QStringLiteral("WHERE KAYITTURU = ") + platform::text::sqlQuoted(harf),
              QStringLiteral("ORDER BY KAYITADI")});
    q.open();
    QStringList adlar;
    for (q.first(); !q.eof(); q.next())
        adlar << q.fieldValue(QStringLiteral("KAYITADI")).toString();
    q.close();
    return adlar;
}

// Each name is posted before the next is looked up. An exception from a post ends the loop: rows
// posted earlier remain, and the later names are not tried.
void HizliGirisKaydet(DataSet& ds, const QString& alan, const QStringList& isaretliler)
{
    for (const QString& ad : isaretliler) {
        if (ds.locate(alan, ad.left(15)))
            continue;
        // A refused post stays in the data set for the user to mend or cancel.
        ds.append();
        ds.setFieldValue(alan, ad);
        ds.post();
    }
}

} // namespace kurs::courses
