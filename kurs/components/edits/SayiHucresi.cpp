/*
 * Runs the number cell's editor from filling it to handing back its value. Both the value to write
 * and the refusal come from a fresh okuma() of the present text, so neither can lag behind what is
 * shown. The last text told about is remembered, so one refusal is told once.
 */
#include "kurs/components/edits/SayiHucresi.h"

#include "platform/text/FloatFormat.h"

namespace kurs::components {

TSayiHucresi::TSayiHucresi(const SayiKurali& kural, QWidget* parent) : QLineEdit(parent), m_kural(kural)
{
    setObjectName(QStringLiteral("SayiHucresi"));
    setFrame(false);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TSayiHucresi::setDeger(const QVariant& deger)
{
    setText(deger.isNull() || !deger.isValid()
                ? QString()
                : platform::text::formatFloat(QStringLiteral("0.###############"), deger.toDouble()));
    // A new value forgets the last refusal, so the same bad text typed again is told again.
    m_soylenen.clear();
}

QVariant TSayiHucresi::yazilacak() const
{
    // A refused text gives null just as a blank one does, so ask yazilabilir() first or a bad text
    // would empty the cell.
    const SayiOkumasi o = okuma();
    if (o.sonuc != YaziSonucu::Tamam)
        return {};
    if (m_kural.ondalikli)
        return o.deger;
    // Without decimals sayiOku refuses a fraction, so the cast drops nothing.
    return qint64(o.deger);
}

bool TSayiHucresi::yazilamazsaSoyle()
{
    const SayiOkumasi o = okuma();
    if (o.sonuc != YaziSonucu::Gecersiz)
        return false;
    // Already told for this very text: still true, so the caller keeps the editor open, but with
    // no second balloon.
    if (m_soylenen == text())
        return true;
    m_soylenen = text();
    sayiReddiniSoyle(this, o.red);
    return true;
}

} // namespace kurs::components
