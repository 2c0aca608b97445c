/*
 * Finds the custom columns of OGRENCI that an import can fill and pairs each with a caption. The
 * columns come from a student query on key 0, opened for its fields and not for rows. The captions
 * come from the module's shared OzelAlan_Q, which is opened here only if closed, stays open
 * afterwards and has its cursor moved, so definitions changed meanwhile show up only once someone
 * has closed it.
 */
#include "kurs/import/OzelAlanKatalogu.h"

#include "kurs/data/modules/D_Genel.h"
#include "platform/db/DataSet.h"

namespace kurs::import {

using platform::db::FieldType;

namespace {

bool aktarilabilir(FieldType t)
{
    return t == FieldType::String || t == FieldType::Memo || t == FieldType::SmallInt ||
           t == FieldType::Integer || t == FieldType::LargeInt || t == FieldType::Float;
}

} // namespace

QList<KatalogSatiri> ogrenciOzelAlanlari(kurs::data::TD_Genel& m)
{
    QList<KatalogSatiri> out;
    platform::db::DataSet alanlar(m.Kurs_Tr);
    alanlar.setSql(QStringLiteral("SELECT * FROM OGRENCI WHERE BLOGRKODU=:P1"));
    alanlar.setParam(QStringLiteral("P1"), 0);
    alanlar.open();
    platform::db::DataSet& tanimlar = m.OzelAlan_Q;
    if (!tanimlar.isActive())
        tanimlar.open();
    for (int i = 0; i < alanlar.fieldCount(); ++i) {
        const platform::db::Field* f = alanlar.fieldAt(i);
        const QString ad = f->fieldName();
        if (!ad.contains(QStringLiteral("OZELALANTANIM_")) || !aktarilabilir(f->dataType()))
            continue;
        // Takes all that follows the first underscore: OZELALANTANIM_5 gives "5", which is
        // compared whole and so never matches definition 56.
        const QString kod = ad.section(QLatin1Char('_'), 1);
        QString baslik = QStringLiteral("OGRENCI.") + f->displayLabel();
        for (tanimlar.first(); !tanimlar.eof(); tanimlar.next())
            if (tanimlar.field(QStringLiteral("BLKODU"))->asString() == kod) {
                baslik = tanimlar.field(QStringLiteral("BASLIK"))->asString();
                break;
            }
        out.append({ad, baslik});
    }
    return out;
}

} // namespace kurs::import
