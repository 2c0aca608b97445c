#include "kurs/notes/NotMesajlari.h"

#include "platform/uicore/DialogPresenter.h"

namespace kurs::notes {

void notDosyasiYokMesaji()
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Dikkat");
    r.text = QString::fromUtf8("Not Dosyası bulunamadı. Silinmiş olabilir!..");
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().message(r);
}

} // namespace kurs::notes
