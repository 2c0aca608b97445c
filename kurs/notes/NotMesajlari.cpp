/*
 * Fills a warning request and hands it to the dialog presenter; the missing-file message takes the
 * same path and so shares caption and icon.
 */
#include "kurs/notes/NotMesajlari.h"

#include "platform/uicore/DialogPresenter.h"

namespace kurs::notes {

void notDikkatMesaji(const QString& metin)
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Dikkat");
    r.text = metin;
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().message(r);
}

void notDosyasiYokMesaji()
{
    notDikkatMesaji(QString::fromUtf8("Not Dosyası bulunamadı. Silinmiş olabilir!.."));
}

} // namespace kurs::notes
