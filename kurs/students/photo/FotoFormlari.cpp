/*
 * Shows the two photo forms modally under the caller's main form title, running an owner check
 * before the capture form.
 */
#include "kurs/students/photo/FotoFormlari.h"

#include <QImage>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/students/photo/FotoKaydi.h"
#include "kurs/students/photo/Tfoto.h"
#include "kurs/students/photo/TFotoCekF.h"
#include "kurs/ui/windows/ModalFormlar.h"

namespace kurs::students::photo {

void FotoCekGoster(const QString& anaFormBasligi)
{
    // Without D_Genel or a photo owner the check is skipped, but the form still opens.
    if (kurs::data::D_Genel) {
        if (const std::optional<FotoSahibi> sahip = fotoSahibi(*kurs::data::D_Genel))
            SahipKayitliMi(*sahip);
    }
    kurs::ui::FormuModalGoster(FotoCekF, anaFormBasligi);
}

void FotoGoster(const QString& anaFormBasligi, const QImage& resim)
{
    kurs::ui::FormuModalGoster(foto, anaFormBasligi, resim);
}

} // namespace kurs::students::photo
