/*
 * Makes the callback that decides whether a date is taken: the reference date is fetched anew at
 * each call, tarihSorusu supplies the question, and the Yes/No box appears only if there is one.
 */
#include "kurs/forms/TarihOnayi.h"

#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::forms {

kurs::components::TVnDateEdit::TarihOnayi tarihOnayi(kurs::components::TarihTuru tur, std::function<QDate()> dayanak)
{
    return [tur, dayanak = std::move(dayanak)](const QDate& tarih) {
        QDate neye = dayanak ? dayanak() : QDate();
        auto neyeGore = tur;
        if (!neye.isValid()) {
            // No lesson date yet: an end date is weighed as a lesson date is.
            neye = QDate::currentDate();
            if (tur == kurs::components::TarihTuru::BitisTarihi)
                neyeGore = kurs::components::TarihTuru::DersTarihi;
        }
        const QString soru = kurs::components::tarihSorusu(neyeGore, tarih, neye);
        // An empty question takes the date silently; otherwise only mrYes takes it.
        return soru.isEmpty() || kurs::data::SoruSor(soru) == platform::ui::mrYes;
    };
}

} // namespace kurs::forms
