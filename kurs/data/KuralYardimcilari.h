#pragma once
// Small steps that the table rules of the course side share.
#include <QString>
#include <QVariant>
#include <QWidget>

#include "kurs/data/D_Genel.h"
#include "kurs/data/VeriErisim.h"
#include "kurs/data/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/text/SqlLiteral.h"
#include "platform/ui/OpenFormRegistry.h"

namespace kurs::data::kural {

inline QString metin(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asString();
}

// A key column's value as the number text the statements take.
inline QString anahtarMetni(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return QString::number(ds.field(QLatin1String(alan))->asLargeInt());
}

// " AND UPPERTR(<sutun>) = <value>": the value folded by the client's Turkish
// upper case, the column by the server's, so both fold alike.
inline QString esittir(const char* sutun, const QString& deger)
{
    return QStringLiteral(" AND UPPERTR(%1) = ").arg(QLatin1String(sutun)) +
           platform::text::sqlQuoted(TurkceBuyukHarf(deger));
}

// Whether the data set stands on a saved row (not a new one, not empty).
inline bool kayitliSatirda(const platform::db::AbstractDataSet& ds)
{
    return ds.isActive() && !ds.isEmpty() && ds.state() != platform::db::DataSetState::Insert;
}

// Every row of the data set, each through the table's own delete rules.
inline void tumSatirlariSil(platform::db::DataSet& ds)
{
    if (!ds.isActive())
        return;
    ds.first();
    while (!ds.isEmpty())
        ds.deleteRecord();
}

// The first control of the form bound to the column (its "DataField"), or null.
inline QWidget* alanKontrolu(QWidget* form, const QString& alan)
{
    if (!form)
        return nullptr;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->property("DataField").toString().compare(alan, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

// Whether enrolments still use the row's key:
// "SELECT COUNT(<alan>) FROM OGRENCIDERS WHERE <alan>=<key>".
inline bool ogrenciDersleriVar(TD_Genel& m, const platform::db::AbstractDataSet& ds, const char* alan)
{
    SorguCalistir(m.Genel_Q, QStringLiteral("SELECT COUNT(%1) FROM OGRENCIDERS WHERE %1=%2")
                                 .arg(QLatin1String(alan), anahtarMetni(ds, alan)));
    return m.Genel_Q.fields().first()->asLargeInt() > 0;
}

inline QWidget* acikForm(const QString& ad)
{
    return platform::ui::OpenFormRegistry::find(ad);
}

} // namespace kurs::data::kural
