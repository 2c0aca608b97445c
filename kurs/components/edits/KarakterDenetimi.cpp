/*
 * Checks text against the code page by two routes that both end in kabulEder: an event filter for
 * keys pressed in the control, and a validator for changes to a line edit's text. A refusal shows
 * the balloon and leaves the text as it was.
 */
#include "kurs/components/edits/KarakterDenetimi.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QValidator>

#include "kurs/components/edits/MetinSiniri.h"
#include "platform/text/Cp1254.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::components {

namespace {

// Every change of a line edit's text passes here, typed, pasted or dropped.
class KodSayfasiDenetcisi : public QValidator {
  public:
    KodSayfasiDenetcisi(TKarakterDenetimi* denetim, QObject* parent) : QValidator(parent), m_denetim(denetim) {}
    State validate(QString& text, int&) const override
    {
        // Never Intermediate: Invalid makes QLineEdit drop the whole change, so one bad character
        // refuses a full paste.
        return m_denetim->kabulEder(text) ? Acceptable : Invalid;
    }

  private:
    TKarakterDenetimi* m_denetim;
};

} // namespace

TKarakterDenetimi::TKarakterDenetimi(QWidget* kontrol) : QObject(kontrol), m_kontrol(kontrol)
{
    kontrol->installEventFilter(this);
}

TKarakterDenetimi* TKarakterDenetimi::kur(QWidget* kontrol, QLineEdit* satir)
{
    auto* denetim = new TKarakterDenetimi(kontrol);
    // The validator belongs to the guard and the guard to the control, so the validator's raw
    // pointer does not outlive the guard.
    if (satir)
        satir->setValidator(new KodSayfasiDenetcisi(denetim, denetim));
    return denetim;
}

bool TKarakterDenetimi::kabulEder(QStringView metin)
{
    const QString karakter = platform::text::firstCharacterNotInCp1254(metin);
    if (karakter.isEmpty())
        return true;
    platform::ui::BalloonRequest r;
    r.control = m_kontrol.data();
    r.title = QStringLiteral("Uyarı");
    r.text = kullanilamazKarakterMesaji(karakter);
    r.icon = platform::ui::MessageIcon::Warning;
    platform::ui::dialogPresenter().balloon(r);
    return false;
}

bool TKarakterDenetimi::eventFilter(QObject* watched, QEvent* event)
{
    // A typed character is refused before the control starts an edit of its row.
    if (event->type() == QEvent::KeyPress) {
        const QString metin = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, pass through; returning true stops the key here.
        if (!metin.isEmpty() && !kabulEder(metin))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kurs::components
