/*
 * Fills in the date, time and student of a new interview row and sets the question asked before
 * one is deleted.
 */
#include "kurs/data/rules/OgrenciGorusmeKurallari.h"

#include <QDate>
#include <QTime>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/rules/KuralYardimcilari.h"

namespace kurs::data {

using platform::db::AbstractDataSet;

void OgrenciGorusmeKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.OgrenciGorusme_Ds);
    r.afterInsert = [&m](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("TARIH"), QDate::currentDate());
        ds.setFieldValue(QStringLiteral("SAAT"), QTime::currentTime());
        kural::ogrenciAnahtariniAl(ds, m.Ogrenci_Ds);
    };
    // The student's key is taken at insert and again here, so each save passes through the same
    // step.
    r.beforePost = [&m](AbstractDataSet& ds) { kural::ogrenciAnahtariniAl(ds, m.Ogrenci_Ds); };
    r.confirmDelete = true;
    r.confirmText = kGorusmeSilmeOnayi;
    r.skipConfirmWhenSilmeOnayiSorma = true;
}

} // namespace kurs::data
