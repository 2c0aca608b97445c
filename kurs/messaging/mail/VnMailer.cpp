/*
 * Runs the mail form modally over the caller's data set.
 */
#include "kurs/messaging/mail/VnMailer.h"

#include "kurs/messaging/mail/MailFormF.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::messaging::mail {

void TVnMailer::ShowMailForm(const QStringList& alanlar, platform::db::AbstractDataSet* veri, int kayitSayisi,
                             const QString& epostaAlani, QWidget* sahip)
{
    // The form lives on the stack, so OnCreateForm must not keep its pointer; the hook sees it
    // already filled by Hazirla().
    TMailFormF form(this, sahip);
    form.Hazirla(alanlar, veri, kayitSayisi, epostaAlani);
    if (OnCreateForm)
        OnCreateForm(&form);
    platform::ui::dialogPresenter().execModal(form);
}

} // namespace kurs::messaging::mail
