/*
 * Builds the two-way link between the designer form and a property inspector, and runs the form
 * modally. A selection signal from the form refreshes the inspector's lists, context and selection
 * in turn; an applied change comes back through the inspector's own signal and ends in the form's
 * inspectorChanged(). The settings hooks are static on the form class, so they are set before the
 * form is built.
 */
#include "kurs/reports/designer/host/DizaynDenetcisi.h"

#include <QApplication>
#include <QVBoxLayout>

#include "kurs/reports/VnRapor.h"
#include "kurs/reports/designer/TDizaynAnaF.h"
#include "kurs/reports/designer/properties/DizaynOzellikPaneli.h"
#include "kurs/reports/designer/properties/FaturaAyarF.h"
#include "kurs/reports/designer/properties/K_EtiketF.h"
#include "kurs/reports/designer/properties/PrintSettings.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::designer {
namespace {

InspectorContext baglam(TDizaynAnaF& form)
{
    DizaynBelgesi& belge = form.belge();
    const int sayfa = belge.gecerliSayfa();
    // The path {sayfa} has one index and names the page itself; with a negative index the page
    // pointer is null.
    return {&belge.tasarim(), sayfa >= 0 ? belge.bilesen({sayfa}) : nullptr, belge.tur()};
}

} // namespace

TDizaynInspector* denetciyiYerlestir(TDizaynAnaF& form)
{
    QWidget* panel = form.inspectorPanel();
    // The panel must not have a layout yet, since Qt refuses a second one; call this once per
    // form.
    auto* duzen = new QVBoxLayout(panel);
    duzen->setContentsMargins(0, 0, 0, 0);
    auto* denetci = new TDizaynInspector(panel);
    duzen->addWidget(denetci);

    QObject::connect(&form, &TDizaynAnaF::selectionChanged, denetci,
                     [&form, denetci](const QList<Component*>& secili) {
                         // The catalogue and parameters are the service's of the moment; the
                         // page and the invoice state follow the current tab.
                         if (TVnRapor* servis = form.raporServisi()) {
                             denetci->setFieldList(servis->FieldList);
                             denetci->setParametreList(servis->ParametreList);
                         }
                         // Context goes in before the selection, so the inspector already holds
                         // the current page when the components arrive.
                         denetci->setContext(baglam(form), form.belge().fatura());
                         denetci->setSelection(std::vector<Component*>(secili.begin(), secili.end()));
                     });
    QObject::connect(denetci, &TDizaynInspector::changed, &form, [&form](const ApplyResult& sonuc) {
        if (!sonuc.applied)
            return;
        // A band switched on or off moves the page's children: the paths of the
        // selection may point elsewhere, so the page alone stays selected.
        DizaynBelgesi& belge = form.belge();
        // On page 1 this selects {{1}}, one path of one index, before the form is told of the
        // change.
        if (sonuc.bandsChanged && belge.gecerliSayfa() >= 0)
            belge.sec({{belge.gecerliSayfa()}});
        form.inspectorChanged();
    });
    return denetci;
}

void ayarDialoglariniBagla()
{
    TDizaynAnaF::setEtiketAyarRutini([](QWidget* parent, Component& sayfa) {
        TK_EtiketF dialog(&sayfa, parent);
        return platform::ui::dialogPresenter().execModal(dialog) == platform::ui::mrOk;
    });
    TDizaynAnaF::setFaturaAyarRutini([](QWidget* parent, Component& sayfa) {
        TFaturaAyarF dialog(sayfa, parent);
        if (platform::ui::dialogPresenter().execModal(dialog) != platform::ui::mrOk)
            return false;
        // Reached only after OK, so a cancelled dialog leaves the hint untouched.
        sayfa.setHint(mergeInvoiceLines(sayfa.hint(), dialog.hintLines()));
        return true;
    });
}

void denetciliDizaynAc(TVnRapor* servis, const QString& dosyaYolu, QWidget* parent)
{
    ayarDialoglariniBagla();
    TDizaynAnaF form(parent ? parent : QApplication::activeWindow());
    denetciyiYerlestir(form);
    form.setDosyaYolu(dosyaYolu);
    form.setRaporServisi(servis);
    form.ekraniKapla();
    form.exec();
    // exec() returns once the form closes; a later selection signal during teardown then skips the
    // service's lists.
    form.setRaporServisi(nullptr);
}

} // namespace kurs::reports::designer
