/*
 * Reads and changes a data grid through its class name, properties and invokable methods. The
 * class check guards the reads, so null or another kind of object yields an empty list, a null
 * data set or index -1, and the column setter then does nothing.
 */
#include "kurs/ui/controls/IzgaraRutinleri.h"

#include <QMetaObject>
#include <QObject>
#include <QVariant>

namespace kurs::ui {

namespace {
// Must match the grid's meta-object name with its namespaces; inherits() accepts derived grids
// too.
constexpr const char* kVeriIzgarasi = "kurs::components::TVNRXDBGrid";
} // namespace

bool veriIzgarasiMi(const QObject* o)
{
    return o && o->inherits(kVeriIzgarasi);
}

QStringList sutunAlanlari(const QObject* grid)
{
    return veriIzgarasiMi(grid) ? grid->property("ColumnFieldNames").toStringList() : QStringList();
}

QStringList sutunBasliklari(const QObject* grid)
{
    return veriIzgarasiMi(grid) ? grid->property("ColumnTitles").toStringList() : QStringList();
}

QObject* izgaraVeriKumesi(const QObject* grid)
{
    QObject* ds = nullptr;
    // A direct call is needed to get the return value back; ds stays null if the call fails.
    if (veriIzgarasiMi(grid))
        QMetaObject::invokeMethod(const_cast<QObject*>(grid), "gridDataSet", Qt::DirectConnection,
                                  Q_RETURN_ARG(QObject*, ds));
    return ds;
}

QObject* formunIzgarasi(const QObject* form, const QObject* dataSet)
{
    if (!form)
        return nullptr;
    // With a null dataSet the second test is skipped, so the first grid found is taken.
    for (QObject* o : form->findChildren<QObject*>())
        if (veriIzgarasiMi(o) && (!dataSet || izgaraVeriKumesi(o) == dataSet))
            return o;
    return nullptr;
}

int SutunIndeksi(const QObject* grid, const QString& fieldName)
{
    return int(sutunAlanlari(grid).indexOf(fieldName));
}

void SutunGorunurAyarla(QObject* grid, const QString& fieldName, bool visible)
{
    const int index = SutunIndeksi(grid, fieldName);
    if (index >= 0)
        QMetaObject::invokeMethod(grid, "setColumnVisible", Qt::DirectConnection, Q_ARG(int, index),
                                  Q_ARG(bool, visible));
}

} // namespace kurs::ui
