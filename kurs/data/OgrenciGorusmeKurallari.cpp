/*
 * Installs the record rules of OgrenciGorusme_Ds on the module: the current date and time on
 * insert, the student's key before each post, and the settings for confirming a deletion.
 */
#include "kurs/data/OgrenciGorusmeKurallari.h"

#include <QDate>
#include <QTime>

#include "kurs/data/D_Genel.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;

void OgrenciGorusmeKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.OgrenciGorusme_Ds);
    r.afterInsert = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("TARIH"), QDate::currentDate());
        ds.setFieldValue(QStringLiteral("SAAT"), QTime::currentTime());
    };
    r.beforePost = [&m](AbstractDataSet& ds) {
        // An interview belongs to the student the card stands on.
        DataSet& ogrenci = m.Ogrenci_Ds;
        // With the student table closed or empty, BLOGRKODU keeps the value the row already has.
        if (ogrenci.isActive() && !ogrenci.isEmpty())
            ds.setFieldValue(QStringLiteral("BLOGRKODU"), ogrenci.fieldValue(QStringLiteral("BLOGRKODU")));
    };
    r.confirmDelete = true;
    r.confirmText = kGorusmeSilmeOnayi;
    r.skipConfirmWhenSilmeOnayiSorma = true;
}

} // namespace kurs::data
