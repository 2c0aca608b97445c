/*
 * Opens the bulk SMS form, either empty from the menu or filled with the students of a list. For a
 * list, the keys are cut into three comma-separated texts, handed to the form, and its query is
 * run before the form is shown.
 */
#include "kurs/messaging/sms/SmsAcicilari.h"

#include <QStringList>

#include "kurs/lists/RadioGrubu.h"
#include "kurs/messaging/sms/TK_TopluSmsF.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::messaging::sms {

QList<QString> anahtarListeleri(const QList<qint64>& anahtarlar)
{
    const qsizetype sinirlar[] = {0, 1449, 2899, anahtarlar.size()};
    QList<QString> listeler;
    for (int i = 0; i < 3; ++i) {
        // Limits both bounds to the number of keys: with 100 keys the second and third ranges are
        // 100 to 100, so they stay empty.
        const qsizetype bas = qMin(sinirlar[i], anahtarlar.size());
        const qsizetype son = qMin(sinirlar[i + 1], anahtarlar.size());
        if (bas >= son) {
            listeler << QString();
            continue;
        }
        QStringList l{QStringLiteral("0")};
        for (qsizetype k = bas; k < son; ++k)
            l << QString::number(anahtarlar[k]);
        listeler << l.join(QLatin1Char(','));
    }
    return listeler;
}

void ogrencileriAktar(TK_TopluSmsF& form, const QList<qint64>& anahtarlar)
{
    const QList<QString> l = anahtarListeleri(anahtarlar);
    // No key at all still selects no student rather than every one.
    form.OgrenciKodlari1 = l[0].isEmpty() ? QStringLiteral("0") : l[0];
    form.OgrenciKodlari2 = l[1];
    form.OgrenciKodlari3 = l[2];
    form.RadioGroupDurum->setItemIndex(int(SmsDurumu::Hepsi));
    // Runs the query, so the key lists and the state must be set before it.
    form.IQGrapFiltreleClick();
    form.OgrenciKodlari1.clear();
}

void topluSmsAnahtarlarla(QWidget* sahip, const QList<qint64>& anahtarlar)
{
    TK_TopluSmsF form(sahip);
    ogrencileriAktar(form, anahtarlar);
    kurs::ui::FormuHazirla(&form);
    platform::ui::dialogPresenter().execModal(form);
}

void topluSmsMenuden(QWidget* sahip)
{
    TK_TopluSmsF* form = nullptr;
    kurs::ui::FormuModalGoster(form, sahip);
}

} // namespace kurs::messaging::sms
