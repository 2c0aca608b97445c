/*
 * Reads the reminder settings from the open settings row and runs the unpaid-debts list as a modal
 * form. The run sets the global report kind to 3 before the form is built, writes the reminder's
 * filter into the controls, executes it, and shows the form only when rows came back.
 */
#include "kurs/accounting/movementreport/TaksitHatirlatma.h"

#include <QScopeGuard>

#include "kurs/accounting/movementreport/TF_CariHarRapF.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"

namespace kurs::accounting::movementreport {

HatirlatmaAyari hatirlatmaAyari()
{
    HatirlatmaAyari a;
    auto* g = kurs::data::D_Genel;
    if (!g || !g->Ayar_Ds.isActive() || g->Ayar_Ds.isEmpty())
        return a;
    const platform::db::Field* uyar = g->Ayar_Ds.findField(QStringLiteral("GTAKSITUYAR"));
    const platform::db::Field* gun = g->Ayar_Ds.findField(QStringLiteral("GTAKSITGUNONCE"));
    a.etkin = uyar && uyar->asString() == QLatin1String("1");
    a.gunOnce = gun ? gun->asInteger() : 0;
    return a;
}

bool TaksitHatirlat(QWidget* parent, const QDate& bugun, int gunOnce)
{
    const int onceki = kurs::data::HareketRaporTuru;
    kurs::data::HareketRaporTuru = 3;
    // Declared before the form, so it runs after the form is destroyed: the form sees kind 3 for
    // its whole life.
    const auto geri = qScopeGuard([onceki] { kurs::data::HareketRaporTuru = onceki; });
    TF_CariHarRapF form(parent);
    HareketRaporuFiltresi f = HatirlatmaFiltresi(bugun, gunOnce);
    form.filtreyiYaz(f);
    form.IQGrapFiltreleClick();
    if (!form.listeDoluMu())
        return false;
    form.filtreyiKoru();
    kurs::ui::FormuHazirla(&form);
    platform::ui::dialogPresenter().execModal(form);
    return true;
}

} // namespace kurs::accounting::movementreport
