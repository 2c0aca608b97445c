/*
 * Maps form class names to functions that show the form, and connects the hooks by which the
 * accounting libraries open each other's forms. Asking whether a form exists and opening it both
 * go through one table, so the two answers cannot disagree. The hooks are shared variables: they
 * must be set before a form uses them, and they stay in force until they are emptied. The invoice
 * entry hook leads back into the table by name, while the others go straight to a function.
 */
#include "kurs/accounting/MuhasebeFormlari.h"

#include <functional>
#include <QHash>

#include "kurs/accounting/balancereports/TF_CariBakiyeF.h"
#include "kurs/accounting/balancereports/TF_CariOgrenciBakiyeF.h"
#include "kurs/accounting/accounts/TA_CariAraF.h"
#include "kurs/accounting/accounts/TF_CariKartlarF.h"
#include "kurs/accounting/accounts/TK_CariF.h"
#include "kurs/accounting/balances/TF_OgrenciBakiyeF.h"
#include "kurs/accounting/balances/TK_YTLCeviriF.h"
#include "kurs/accounting/cashboxes/K_KasaTanF.h"
#include "kurs/accounting/cashreports/TF_KasaRapF.h"
#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/invoicelists/TF_FaturaF.h"
#include "kurs/accounting/invoicelists/TK_TopluFaturaF.h"
#include "kurs/accounting/invoices/TK_FaturaF.h"
#include "kurs/accounting/movementreport/TF_CariHarRapF.h"
#include "kurs/accounting/notes/TK_SeriSenetF.h"
#include "kurs/accounting/movements/TK_BakiyeGosterF.h"
#include "kurs/accounting/movements/TK_KasaF.h"
#include "kurs/accounting/movements/TK_OdemeF.h"
#include "kurs/accounting/plan/TK_TaksitF.h"
#include "kurs/accounting/stock/TA_StokAraF.h"
#include "kurs/accounting/typereport/TF_IslemTuruF.h"
#include "kurs/accounting/payments/TK_TaksitOdemeF.h"
#include "kurs/accounting/payments/TK_TopluOdemeF.h"
#include "kurs/ui/windows/ModalFormlar.h"

namespace kurs::accounting {

namespace {

using Gosterici = std::function<void(QWidget*)>;

// Shows a form of the class modally over the parent.
template <class F> void modal(QWidget* parent)
{
    // The pointer is local and null at the start of each call, so nothing outside can reach the
    // form through it. Table entries that pass a shared pointer such as K_CariF instead use that
    // form's own global variable.
    F* form = nullptr;
    kurs::ui::FormuModalGoster(form, parent);
}

// One line per form: its class name and how it is shown.
const QHash<QString, Gosterici>& formlar()
{
    // Built once, on first use. The lambdas read shared form pointers when they are called and not
    // when the table is built, so they see the pointer's value at that moment. A new form needs
    // just one more entry here to be known to both lookups.
    static const QHash<QString, Gosterici> tablo = {
        {QStringLiteral("TK_KasaTanF"), [](QWidget* p) { KasaTanimAc(p); }},
        {QStringLiteral("TK_SeriSenetF"),
         [](QWidget* p) {
             // This form lives on the stack and is destroyed when the entry returns; it has to be
             // prepared before it is shown.
             notes::TK_SeriSenetF f(p);
             kurs::ui::FormuHazirla(&f);
             f.showModal();
         }},
        {QStringLiteral("TK_OdemeF"), modal<TK_OdemeF>},
        {QStringLiteral("TK_KasaF"), modal<TK_KasaF>},
        {QStringLiteral("TK_BakiyeGosterF"), modal<TK_BakiyeGosterF>},
        {QStringLiteral("TK_TaksitF"), [](QWidget* p) { kurs::ui::FormuModalGoster(plan::K_TaksitF, p); }},
        {QStringLiteral("TK_TaksitOdemeF"), [](QWidget* p) { kurs::ui::FormuModalGoster(K_TaksitOdemeF, p); }},
        {QStringLiteral("TK_TopluOdemeF"), [](QWidget* p) { kurs::ui::FormuModalGoster(K_TopluOdemeF, p); }},
        {QStringLiteral("TF_CariBakiyeF"), modal<balancereports::TF_CariBakiyeF>},
        {QStringLiteral("TF_CariOgrenciBakiyeF"), modal<balancereports::TF_CariOgrenciBakiyeF>},
        {QStringLiteral("TK_TopluFaturaF"), modal<invoicelists::TK_TopluFaturaF>},
        {QStringLiteral("TF_FaturaF"), modal<invoicelists::TF_FaturaF>},
        {QStringLiteral("TK_CariF"), [](QWidget* p) { kurs::ui::FormuModalGoster(K_CariF, p); }},
        {QStringLiteral("TF_CariKartlarF"), [](QWidget* p) { kurs::ui::FormuModalGoster(F_CariKartlarF, p); }},
        {QStringLiteral("TK_FaturaF"), [](QWidget* p) { FaturaFormuGoster(p); }},
        {QStringLiteral("TF_OgrenciBakiyeF"), modal<balances::TF_OgrenciBakiyeF>},
        {QStringLiteral("TK_YTLCeviriF"), modal<balances::TK_YTLCeviriF>},
        {QStringLiteral("TF_KasaRapF"), KasaRaporuGoster},
        {QStringLiteral("TF_IslemTuruF"), [](QWidget* p) { kurs::ui::FormuModalGoster(typereport::F_IslemTuruF, p); }},
        {QStringLiteral("TF_CariHarRapF"), modal<movementreport::TF_CariHarRapF>},
    };
    return tablo;
}

} // namespace

// Looks the name up without creating a form. The match is exact and case-sensitive: "TK_KasaF" is
// found, "tk_kasaf" is not.
bool MuhasebeFormuVar(const QString& formAdi)
{
    return formlar().contains(formAdi);
}

// Calling this again simply assigns the same functions once more.
void MuhasebeKancalariniKur()
{
    // One line per hook, set by the library whose form it opens.
    invoicelists::FaturaGirisiGoster = [](QWidget* p) { MuhasebeFormuGoster(QStringLiteral("TK_FaturaF"), p); };
    // Passes on CariAra's result, so the form that asked learns whether an account was chosen.
    CariAramaGoster = [](QWidget* parent) { return CariAra(parent); };
    FaturaBaglamiOlustur = FaturaBaglami;
    StokAramaGoster = stock::StokAra;
}

// Has to name the same hooks as MuhasebeKancalariniKur(); one added there and forgotten here would
// keep pointing at its function.
void MuhasebeKancalariniKaldir()
{
    CariAramaGoster = nullptr;
    StokAramaGoster = nullptr;
    FaturaBaglamiOlustur = nullptr;
    invoicelists::FaturaGirisiGoster = nullptr;
}

bool MuhasebeFormuGoster(const QString& formAdi, QWidget* parent)
{
    // A single lookup serves both the test and the call. An unknown name opens nothing and gives
    // false.
    const auto it = formlar().constFind(formAdi);
    if (it == formlar().constEnd())
        return false;
    (*it)(parent);
    // True means that the form was found and its show function has returned, not that the user
    // confirmed anything in it.
    return true;
}

} // namespace kurs::accounting
