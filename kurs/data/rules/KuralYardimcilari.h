#pragma once
// Small steps that the table rules of the course side share.
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/KayitFormu.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/text/SqlLiteral.h"
#include "platform/uicore/ControlFocus.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::data::kural {

inline QString metin(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asString();
}

inline double sayi(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asFloat();
}

// ADI + " " + SOYADI, the name column every person's row shows.
inline QString adSoyadi(const platform::db::AbstractDataSet& ds)
{
    return metin(ds, "ADI") + QLatin1Char(' ') + metin(ds, "SOYADI");
}

// The movements of a student (key as number text), without order.
inline QStringList ogrenciHareketleriSorgusu(const QString& ogrenciAnahtari)
{
    return {QStringLiteral("SELECT * FROM ODEME"), QStringLiteral("WHERE BLCARIKODU=") + ogrenciAnahtari,
            QStringLiteral("AND KARTTIPI=") + platform::text::sqlQuoted(QStringLiteral("KURSIYER"))};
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

// A student's detail row (enrolment, interview) belongs to the student the
// card stood on when the row was started: the card may have moved on by the
// time the row is saved. Fills the key only while the row has none.
inline void ogrenciAnahtariniAl(platform::db::AbstractDataSet& ds, const platform::db::AbstractDataSet& ogrenci)
{
    if (ds.field(QStringLiteral("BLOGRKODU"))->asFloat() < 1 && kayitliSatirda(ogrenci))
        ds.setFieldValue(QStringLiteral("BLOGRKODU"), ogrenci.fieldValue(QStringLiteral("BLOGRKODU")));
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

// Whether enrolments still use the row's key:
// "SELECT COUNT(<alan>) FROM OGRENCIDERS WHERE <alan>=<key>".
inline bool ogrenciDersleriVar(TD_Genel& m, const platform::db::AbstractDataSet& ds, const char* alan)
{
    SorguCalistir(m.Genel_Q, QStringLiteral("SELECT COUNT(%1) FROM OGRENCIDERS WHERE %1=%2")
                                 .arg(QLatin1String(alan), anahtarMetni(ds, alan)));
    return m.Genel_Q.fields().first()->asLargeInt() > 0;
}

// --- the open forms the rules ask. A form is found by its name among the
// open forms; what a rule needs of it, it asks through the interface the form
// implements (kurs/data/openforms), never by reading its controls. A form
// that is closed, or does not implement the interface, answers nothing.

template <typename Arayuz> Arayuz* acikForm(const QString& ad)
{
    return platform::ui::OpenFormRegistry::find<Arayuz>(ad);
}

inline bool acikMi(const QString& ad)
{
    return platform::ui::OpenFormRegistry::isOpen(ad);
}

// A new row of the form starts on its first page, in its first data-aware control.
inline void ilkKontroluOdakla(const QString& formAdi)
{
    if (auto* form = acikForm<KayitFormu>(formAdi))
        form->ilkKontroluOdakla();
}

// The control of the form bound to the column, or null.
inline QObject* alanKontrolu(const QString& formAdi, const QString& alan)
{
    auto* form = acikForm<KayitFormu>(formAdi);
    return form ? form->alanKontrolu(alan) : nullptr;
}

inline void odakla(QObject* kontrol)
{
    platform::ui::focusControl(kontrol);
}

} // namespace kurs::data::kural
