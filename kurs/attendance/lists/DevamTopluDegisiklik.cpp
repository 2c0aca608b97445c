/*
 * Writes one value into one column of all listed attendance rows and commits once at the end. The
 * rows are posted under a TekCommit object with the controls disabled and DevamTopluIslem raised.
 * On an error geriAl cancels, rolls back and reloads, and the caller gets the original exception.
 */
#include "kurs/attendance/lists/DevamTopluDegisiklik.h"

#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/TekCommit.h"
#include "kurs/data/modules/VeriErisim.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace kurs::attendance {

namespace {

void geriAl(platform::db::DataSet& ds)
{
    // Cancel has its own try block so that its failure cannot skip the rollback.
    try {
        if (ds.isEditing())
            ds.cancel();
    } catch (const std::exception&) {
        // The rollback below undoes it anyway.
    }
    try {
        if (ds.transaction() && ds.transaction()->isActive())
            ds.transaction()->rollbackRetaining();
        kurs::data::KonumluYenile(ds);
    } catch (const std::exception&) {
        // A broken connection keeps nothing; the first error is the one to tell.
    }
}

} // namespace

void DevamTopluDegistir(kurs::data::TD_Genel& m, const QString& alan, const QVariant& deger)
{
    platform::db::DataSet& ds = m.Devamsizlik_Ds;
    if (!ds.isActive() || ds.isEmpty())
        return;
    ds.disableControls();
    m.DevamTopluIslem = true;
    // Declared outside the inner block, so flag and controls are restored after the final reload,
    // and also when the error is rethrown.
    const auto bitir = qScopeGuard([&] {
        m.DevamTopluIslem = false;
        ds.enableControls();
    });
    {
        kurs::data::TekCommit tek(m);
        try {
            ds.fetchAll();
            for (ds.first(); !ds.eof(); ds.next()) {
                ds.edit();
                ds.setFieldValue(alan, deger);
                ds.post();
            }
            ds.transaction()->commitRetaining();
        } catch (...) {
            geriAl(ds);
            throw;
        }
    }
    kurs::data::KonumluYenile(ds);
}

} // namespace kurs::attendance
