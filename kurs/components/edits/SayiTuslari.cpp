/*
 * Judges a number edit's input against one rule, as a pattern for the whole text and as a check of
 * a single key. SayiTusunuDenetle is the entry for key events: it asks SayiTusuReddi for a reason
 * and, if there is one, shows it in a balloon.
 */
#include "kurs/components/edits/SayiTuslari.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

QRegularExpression SayiYaziKurali(const SayiKurali& kural, int azami)
{
    // With decimals, no minus and azami 5 this gives ^[0-9.,]{0,5}$. The sign stands outside the
    // counted part, and an empty text matches.
    return QRegularExpression(QStringLiteral("^") + (kural.eksiOlur ? QStringLiteral("-?") : QString()) +
                              (kural.ondalikli ? QStringLiteral("[0-9.,]") : QStringLiteral("[0-9]")) +
                              (azami > 0 ? QStringLiteral("{0,%1}").arg(azami) : QStringLiteral("*")) +
                              QStringLiteral("$"));
}

QString SayiTusuReddi(const QKeyEvent& tus, const SayiKurali& kural)
{
    const QString metin = tus.text();
    if (metin.isEmpty() || (tus.modifiers() & Qt::ControlModifier))
        return {};
    // The first character that is refused decides the reason; digits and control characters go on
    // to the next.
    for (const QChar c : metin) {
        if (c >= u'0' && c <= u'9')
            continue;
        // Backspace, Enter and Tab come with a control character.
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            continue;
        if (c == u',' || c == u'.') {
            if (!kural.ondalikli)
                return kKusuratMesaji;
            continue;
        }
        // Only whether a minus may occur is judged here, not where it stands; the pattern of
        // SayiYaziKurali holds it to the front.
        if (c == u'-')
            return kural.eksiOlur ? QString() : kEksiDegerMesaji;
        return kRakamMesaji;
    }
    return {};
}

// The event is const and is not accepted here, so a caller that gets true must itself keep the key
// from the edit.
bool SayiTusunuDenetle(QWidget* kontrol, const QKeyEvent& tus, const SayiKurali& kural)
{
    // A read-only edit takes no key anyway: nothing to refuse, nothing to tell.
    if (const auto* satir = qobject_cast<const QLineEdit*>(kontrol); satir && satir->isReadOnly())
        return false;
    const QString red = SayiTusuReddi(tus, kural);
    if (red.isEmpty())
        return false;
    platform::ui::BalloonRequest r;
    r.control = kontrol;
    r.title = QStringLiteral("Uyarı");
    r.text = red;
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().balloon(r);
    return true;
}

} // namespace kurs::components
