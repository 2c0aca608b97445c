/*
 * Turns a finished text into a number or a refusal with its reason, and shows such reasons in a
 * balloon. sayiOku leaves the parsing to readNumber, maps each kind of outcome to a result, and
 * checks the limits last, on a number already read.
 */
#include "kurs/components/edits/SayiYazimi.h"

#include <QWidget>

#include "kurs/components/edits/AyrilisBalonu.h"
#include "platform/text/FloatFormat.h"
#include "platform/text/NumberReading.h"

namespace kurs::components {

using platform::text::NumberReadingKind;

QString gecersizSayiMesaji(const QString& metin)
{
    return QStringLiteral("'%1' geçerli bir sayı değil.").arg(metin.trimmed());
}

QString sinirDisiMesaji(const SayiKurali& kural)
{
    // Up to ten decimals and no trailing zeros, so limits of 0 and 100 read as "0 ile 100".
    const QString resim = QStringLiteral("0.##########");
    return QStringLiteral("Bu alana %1 ile %2 arasında bir değer giriniz.")
        .arg(platform::text::formatFloat(resim, kural.enAz), platform::text::formatFloat(resim, kural.enCok));
}

SayiOkumasi sayiOku(const QString& metin, const SayiKurali& kural)
{
    const auto okuma = platform::text::readNumber(metin, {kural.ondalikli, kural.eksiOlur});
    switch (okuma.kind) {
    case NumberReadingKind::Empty:
        // The default result is Bos, so a blank text is no refusal, even when 0 lies outside the
        // limits.
        return {};
    case NumberReadingKind::NotANumber:
        return {YaziSonucu::Gecersiz, 0, gecersizSayiMesaji(metin)};
    case NumberReadingKind::Negative:
        return {YaziSonucu::Gecersiz, 0, kEksiDegerMesaji};
    case NumberReadingKind::Fraction:
        return {YaziSonucu::Gecersiz, 0, kKusuratMesaji};
    case NumberReadingKind::Number:
        break;
    }
    // The limits themselves are allowed: with 0 to 100, 100 passes and 100,5 is refused. Under the
    // defaults, both 0, enCok is not above enAz and nothing is limited.
    if (kural.enCok > kural.enAz && (okuma.value < kural.enAz || okuma.value > kural.enCok))
        return {YaziSonucu::Gecersiz, 0, sinirDisiMesaji(kural)};
    return {YaziSonucu::Tamam, okuma.value, {}};
}

void ayrilirkenReddiSoyle(QWidget* kontrol, const QString& red)
{
    // The lambda holds its own copy of the reason, since it runs after this call has returned.
    ayrilinincaSoyle(kontrol, false, [kontrol, red] { sayiReddiniSoyle(kontrol, red); });
}

void sayiReddiniSoyle(QWidget* kontrol, const QString& red)
{
    reddiBalondaSoyle(kontrol, QStringLiteral("Uyarı"), red);
}

} // namespace kurs::components
