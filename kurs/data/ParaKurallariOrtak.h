#pragma once
// Small pieces the money rules share: the forms they look at (found among
// the open forms by name), their controls, and reading a row's values.
#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "platform/db/AbstractDataSet.h"
#include "platform/ui/OpenFormRegistry.h"

namespace kurs::data {

inline const QString kOdemeFormu = QStringLiteral("K_OdemeF");
inline const QString kKasaHareketFormu = QStringLiteral("K_KasaF");
inline const QString kCariKarti = QStringLiteral("K_CariF");
inline const QString kCariGrupFormu = QStringLiteral("K_CariGrupF");
inline const QString kKasaTanimFormu = QStringLiteral("K_KasaTanF");
inline const QString kFaturaFormu = QStringLiteral("K_FaturaF");
inline const QString kTopluFaturaFormu = QStringLiteral("K_TopluFaturaF");
inline const QString kOgrenciKartFormu = QStringLiteral("K_OgrenciF");

namespace para {

inline QWidget* form(const QString& ad)
{
    return platform::ui::OpenFormRegistry::find(ad);
}

inline bool acik(const QString& ad)
{
    return form(ad) != nullptr;
}

// A control of the form by its name, or the first one bound to the field.
inline QWidget* kontrol(QWidget* form, const QString& ad, const QString& alan = {})
{
    if (!form)
        return nullptr;
    if (QWidget* w = form->findChild<QWidget*>(ad); w && !ad.isEmpty())
        return w;
    if (alan.isEmpty())
        return nullptr;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QVariant bagli = w->property("DataField");
        if (bagli.isValid() && bagli.toString().compare(alan, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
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

inline QString metin(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asString();
}

inline double sayi(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.field(QLatin1String(alan))->asFloat();
}

} // namespace para
} // namespace kurs::data
