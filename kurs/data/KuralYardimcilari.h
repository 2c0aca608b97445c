#pragma once
// Small steps that the table rules of the course side share.
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QStringList>
#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "kurs/data/D_Genel.h"
#include "kurs/data/VeriErisim.h"
#include "kurs/data/VeriMetinleri.h"
#include "platform/db/DataSet.h"
#include "platform/text/SqlLiteral.h"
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

// --- the forms the rules look at, found among the open forms by name

inline QWidget* acikForm(const QString& ad)
{
    return qobject_cast<QWidget*>(platform::ui::OpenFormRegistry::find(ad));
}

inline bool acikMi(const QString& ad)
{
    return acikForm(ad) != nullptr;
}

// A control of the form by its object name, or null.
inline QWidget* adliKontrol(QWidget* form, const QString& ad)
{
    return form && !ad.isEmpty() ? form->findChild<QWidget*>(ad) : nullptr;
}

// The form's page control: "PageControl1", else its first tab control.
inline QTabWidget* sayfaKontrolu(QWidget* form)
{
    if (!form)
        return nullptr;
    auto* sayfalar = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    return sayfalar ? sayfalar : form->findChild<QTabWidget*>();
}

inline void ilkSayfayiGoster(QWidget* form)
{
    if (auto* sayfalar = sayfaKontrolu(form))
        sayfalar->setCurrentIndex(0);
}

// A new row starts on the first page, in its first data-aware control.
inline void ilkKontroluOdakla(QWidget* form)
{
    if (!form)
        return;
    ilkSayfayiGoster(form);
    auto* sayfalar = sayfaKontrolu(form);
    QWidget* sayfa = sayfalar && sayfalar->count() > 0 ? sayfalar->widget(0) : form;
    for (QWidget* w : sayfa->findChildren<QWidget*>()) {
        if (w->property("DataField").isValid() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}

// Runs a no-argument method of a form when the form has it (forms come later
// than the rules that call them).
inline void cagir(QObject* form, const char* metot)
{
    if (form && form->metaObject()->indexOfMethod(QByteArray(metot) + "()") >= 0)
        QMetaObject::invokeMethod(form, metot);
}

inline void odakla(QWidget* w)
{
    if (w)
        w->setFocus();
}

} // namespace kurs::data::kural
