#include "kurs/accounting/MuhasebeFormlari.h"

#include <functional>
#include <QHash>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/plan/TK_TaksitF.h"
#include "kurs/ui/ModalFormlar.h"

namespace kurs::accounting {

namespace {

using Gosterici = std::function<void(QWidget*)>;

// One line per form: its class name and how it is shown.
const QHash<QString, Gosterici>& formlar()
{
    static const QHash<QString, Gosterici> tablo = {
        {QStringLiteral("TK_TaksitF"), [](QWidget* p) { kurs::ui::FormuModalGoster(plan::K_TaksitF, p); }},
    };
    return tablo;
}

} // namespace

bool MuhasebeFormuVar(const QString& formAdi)
{
    return formlar().contains(formAdi);
}

bool MuhasebeFormuGoster(const QString& formAdi, QWidget* parent)
{
    const auto it = formlar().constFind(formAdi);
    if (it == formlar().constEnd())
        return false;
    (*it)(parent);
    return true;
}

} // namespace kurs::accounting
