#include "kurs/accounting/MuhasebeFormlari.h"

#include <functional>
#include <QHash>

#include "kurs/accounting/core/KasaFormu.h"
#include "kurs/accounting/payments/TK_TaksitOdemeF.h"
#include "kurs/accounting/payments/TK_TopluOdemeF.h"
#include "kurs/ui/ModalFormlar.h"

namespace kurs::accounting {

namespace {

using Gosterici = std::function<void(QWidget*)>;

// One line per form: its class name and how it is shown.
const QHash<QString, Gosterici>& formlar()
{
    static const QHash<QString, Gosterici> tablo = {
        {QStringLiteral("TK_TaksitOdemeF"), [](QWidget* p) { kurs::ui::FormuModalGoster(K_TaksitOdemeF, p); }},
        {QStringLiteral("TK_TopluOdemeF"), [](QWidget* p) { kurs::ui::FormuModalGoster(K_TopluOdemeF, p); }},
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
