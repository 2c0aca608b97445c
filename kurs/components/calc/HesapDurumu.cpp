/*
 * Runs a desk calculator as text: the number being entered is kept in gecerli with a decimal
 * comma, read as a double for arithmetic and written back by sayiMetni. tusCoz maps a character to
 * a key, tusaBas applies one key to a copy of the state and returns it, and tuslariBas chains this
 * over a string. girisDurumu steers the flow: an operation key computes in state 0 and moves to 1,
 * the next digit returns to 0, and state 2 holds until Esc.
 */
#include "kurs/components/calc/HesapDurumu.h"

#include <cmath>

namespace kurs::components::calc {

// Takes the ungrouped text, sign and exponent allowed: "-1234567,89" becomes "-1.234.567,89".
QString StringFormat(const QString& sayiVeUs)
{
    if (sayiVeUs.trimmed() == QLatin1String("0"))
        return sayiVeUs;
    const qsizetype us = sayiVeUs.indexOf(QLatin1Char('E'));
    const QString sayi = us < 0 ? sayiVeUs : sayiVeUs.left(us);
    const QString usMetni = us < 0 ? QString() : sayiVeUs.mid(us);
    const qsizetype virgul = sayi.indexOf(QLatin1Char(','));
    QString tam = virgul < 0 ? sayi : sayi.left(virgul);
    const QString kesir = (virgul < 0 ? QString() : sayi.mid(virgul)) + usMetni;
    QString isaret;
    // The sign is taken off before grouping, or "-123" would count as four characters and come out
    // as "-.123".
    if (tam.startsWith(QLatin1Char('-'))) {
        isaret = QStringLiteral("-");
        tam.remove(0, 1);
    }
    QString gruplu;
    for (qsizetype i = 0; i < tam.size(); ++i) {
        // A dot goes in wherever a multiple of three digits is left: with seven digits that is
        // before index 1 and index 4.
        if (i > 0 && (tam.size() - i) % 3 == 0)
            gruplu += QLatin1Char('.');
        gruplu += tam.at(i);
    }
    return isaret + gruplu + kesir;
}

namespace {

bool usluMu(const QString& metin)
{
    return metin.contains(QLatin1Char('E'));
}

// "9.99999999999999e+15" as "9,99999999999999E15": no "+", no leading zeros
// in the exponent, no trailing zeros in the mantissa.
QString usluYaz(double deger, int ondalik)
{
    const QString e = QString::number(deger, 'e', ondalik);
    const qsizetype ePos = e.indexOf(QLatin1Char('e'));
    QString mantis = e.left(ePos);
    // Zeros are dropped only behind a decimal point, where they carry no value: "1.50000000000000"
    // becomes "1.5", and "2.00000000000000" loses its point as well.
    if (mantis.contains(QLatin1Char('.'))) {
        while (mantis.endsWith(QLatin1Char('0')))
            mantis.chop(1);
        if (mantis.endsWith(QLatin1Char('.')))
            mantis.chop(1);
    }
    // toInt reads "+15" as 15 and "-07" as -7, which removes the plus sign and the leading zeros.
    const int us = e.mid(ePos + 1).toInt();
    return mantis.replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('E') + QString::number(us);
}

} // namespace

// Characters of a number as the display counts them: the sign stands outside.
qsizetype basamakUzunlugu(const QString& metin)
{
    return metin.size() - (metin.startsWith(QLatin1Char('-')) ? 1 : 0);
}

QString sayiMetni(double deger)
{
    // Negative zero compares equal to 0 too, so "-0" is never written.
    if (deger == 0)
        return QStringLiteral("0");
    // At most fifteen characters, rounded to fit: cutting a result's text
    // changed its size ("9.99999999999999e+15" read 9,9999999999999).
    for (int basamak = 15; basamak > 0; --basamak) {
        // Fewer digits are tried until the text fits: 1/3 takes 17 characters with 15 digits and
        // settles at 13 digits, "0,3333333333333". Once the exponent form appears, fewer digits
        // cannot bring the plain form back, so the loop ends.
        QString s = QString::number(deger, 'g', basamak);
        if (s.contains(QLatin1Char('e')))
            break;
        if (basamakUzunlugu(s) <= kAzamiUzunluk)
            return s.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (std::abs(deger) < 1) {
        // Small numbers get a second chance in plain form, as "0." and 13 decimals make 15
        // characters: 0.00001234 stays "0,00001234". For 1e-14 all the decimals are zero, the text
        // shrinks to "0." and the exponent form is used.
        QString sabit = QString::number(deger, 'f', kAzamiUzunluk - 2);
        while (sabit.endsWith(QLatin1Char('0')))
            sabit.chop(1);
        if (sabit.size() <= kAzamiUzunluk && !sabit.endsWith(QLatin1Char('.')))
            return sabit.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    // With 14 decimals the mantissa takes 16 characters, so "E15" just fits into 19, while "E100"
    // needs one decimal fewer.
    for (int ondalik = 14; ondalik > 0; --ondalik)
        if (const QString u = usluYaz(deger, ondalik); basamakUzunlugu(u) <= kAzamiUsluUzunluk)
            return u;
    return usluYaz(deger, 0);
}

// Expects gecerli or onceki, not the grouped ekran: the dot in "1.234" would be read as a decimal
// point. Text that is not a number counts as 0.
double sayiDegeri(const QString& metin)
{
    bool ok = false;
    const double d = QString(metin.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok ? d : 0;
}

namespace {

// Results come whole from sayiMetni; only typing is cut at fifteen characters.
void metinYaz(HesapDurumu& d, const QString& metin)
{
    d.gecerli = metin;
    d.ekran = StringFormat(d.gecerli);
}

// Typing after a result, or over a number in exponent form, starts a new number.
void yeniSayiBaslat(HesapDurumu& d)
{
    // Going back to state 0 is what lets the next operation key compute with the number typed now.
    if (d.girisDurumu == 1 || usluMu(d.gecerli)) {
        d.girisDurumu = 0;
        metinYaz(d, QStringLiteral("0"));
    }
}

void hepsiniTemizle(HesapDurumu& d)
{
    // A fresh state drops the entry, the pending operation, the tape and the error state; the
    // memory and its indicator are carried over.
    HesapDurumu bos;
    bos.hafiza = d.hafiza;
    bos.hafizaDegisti = d.hafizaDegisti;
    d = bos;
}

// Applies the operation that was waiting, then makes the new key the waiting one. Chains run left
// to right without precedence: 2+3*4= gives 5 and then 20.
void islemYap(HesapDurumu& d, QChar tus, bool panoyaKopyala)
{
    // In state 1 no new number was typed, so a second operation key replaces the pending one
    // without computing: 5+*2= gives 10.
    if (d.girisDurumu == 0) {
        d.girisDurumu = 1;
        const QChar b = d.bekleyen;
        // The percentage depends on the pending operation: 200*10% multiplies by 0,1 and gives 20,
        // while 200+10% first turns 10 into 20 and gives 220.
        if (tus == QLatin1Char('%')) {
            if (b == QLatin1Char('*') || b == QLatin1Char('/'))
                metinYaz(d, sayiMetni(sayiDegeri(d.gecerli) / 100));
            else if (b == QLatin1Char('+') || b == QLatin1Char('-'))
                metinYaz(d, sayiMetni(sayiDegeri(d.gecerli) * sayiDegeri(d.onceki) / 100));
        }
        const bool bolme = b == QLatin1Char('/');
        if (bolme && sayiDegeri(d.gecerli) == 0) {
            // "0", "0,0", "0,": told, and the dividend stays on the display
            // waiting for another divisor ("inf" was shown and computed on).
            d.uyari = kSifiraBolunemez;
            // The return comes before bekleyen is overwritten, so the division still waits: 8/0=
            // shows 8, and 2= then gives 4.
            metinYaz(d, d.onceki);
            return;
        }
        if (b == QLatin1Char('+') || b == QLatin1Char('-') || b == QLatin1Char('*') || bolme) {
            const double a = sayiDegeri(d.onceki);
            const double c = sayiDegeri(d.gecerli);
            const double sonuc = b == QLatin1Char('+')   ? a + c
                                 : b == QLatin1Char('-') ? a - c
                                 : b == QLatin1Char('*') ? a * c
                                                         : a / c;
            if (!std::isfinite(sonuc)) {
                // Beyond what a double holds: the error state, left only by Esc.
                d.girisDurumu = 2;
                d.ekran = kHataMetni;
                return;
            }
            const QString sonucMetni = sayiMetni(sonuc);
            // The tape line is built before metinYaz replaces gecerli, which still holds the
            // second operand here.
            d.serit << StringFormat(d.onceki) + QLatin1Char(' ') + b + QLatin1Char(' ') + StringFormat(d.gecerli) +
                           QStringLiteral(" = ") + StringFormat(sonucMetni);
            metinYaz(d, sonucMetni);
        }
    }
    // The next step starts from the rounded text, not from the double: 1/3*3= gives
    // 0,9999999999999.
    d.onceki = d.gecerli;
    d.bekleyen = tus;
    if (panoyaKopyala)
        d.panoya = d.gecerli;
}

} // namespace

HesapDurumu tusaBas(HesapDurumu d, Tus tus, bool panoyaKopyala)
{
    // The warning and the close request belong to a single key, so they are reset even when the
    // error state ignores that key.
    d.kapat = false;
    d.uyari.clear();
    if (d.girisDurumu == 2 && tus.tur != HesapTusu::Esc)
        return d;
    switch (tus.tur) {
    case HesapTusu::Rakam:
        yeniSayiBaslat(d);
        // A lone "0" is replaced by the digit, so 0 and 5 give "5"; "0," does not match and keeps
        // its zero.
        if (d.ekran.trimmed() == QLatin1String("0"))
            d.gecerli.clear();
        metinYaz(d, (d.gecerli + tus.karakter).left(kAzamiUzunluk));
        break;
    case HesapTusu::Virgul:
        yeniSayiBaslat(d);
        if (!d.gecerli.contains(QLatin1Char(',')))
            metinYaz(d, (d.gecerli + QLatin1Char(',')).left(kAzamiUzunluk));
        break;
    case HesapTusu::Geri:
        yeniSayiBaslat(d);
        metinYaz(d, d.ekran.trimmed().size() > 1 ? d.gecerli.chopped(1) : QStringLiteral("0"));
        if (d.gecerli.isEmpty())
            metinYaz(d, QStringLiteral("0"));
        break;
    case HesapTusu::Karekok: {
        // The root replaces the current number and leaves the pending operation alone: 16+9@=
        // gives 19.
        const double v = sayiDegeri(d.gecerli);
        if (v < 0) {
            // No real root: the error state, left only by Esc.
            d.girisDurumu = 2;
            d.ekran = kHataMetni;
        } else {
            metinYaz(d, sayiMetni(std::sqrt(v)));
        }
        break;
    }
    case HesapTusu::Islem:
        islemYap(d, tus.karakter, panoyaKopyala);
        break;
    case HesapTusu::Toplam:
        islemYap(d, QLatin1Char('\r'), panoyaKopyala);
        break;
    case HesapTusu::Esc:
        // The first Esc clears and a second one, on "0", asks to close; "0," and the error text
        // still count as something to clear.
        if (d.ekran.trimmed() != QLatin1String("0"))
            hepsiniTemizle(d);
        else
            d.kapat = true;
        break;
    case HesapTusu::HepsiniSil:
        hepsiniTemizle(d);
        break;
    case HesapTusu::Sil:
        // The pending operation and the previous number stay: 8+5, Delete, 2= gives 10.
        metinYaz(d, QStringLiteral("0"));
        break;
    case HesapTusu::HafizaEkle:
    case HesapTusu::HafizaCikar: {
        const double v = sayiDegeri(d.gecerli);
        d.hafiza += tus.tur == HesapTusu::HafizaEkle ? v : -v;
        // Ten decimals, as the register holds them.
        d.hafiza = std::round(d.hafiza * 1e10) / 1e10;
        d.hafizaDegisti = true;
        break;
    }
    case HesapTusu::HafizaGoster:
        metinYaz(d, sayiMetni(d.hafiza));
        break;
    case HesapTusu::HafizaSifirla:
        d.hafiza = 0;
        d.hafizaDegisti = false;
        break;
    }
    return d;
}

bool tusCoz(QChar c, Tus& tus)
{
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    if (c.isDigit() && c.unicode() < 128) {
        tus = {HesapTusu::Rakam, c};
    } else if (c == QLatin1Char(',')) {
        tus = {HesapTusu::Virgul, c};
    } else if (QStringLiteral("+-*/%").contains(c)) {
        tus = {HesapTusu::Islem, c};
    } else if (c == QLatin1Char('@')) {
        tus = {HesapTusu::Karekok, c};
    } else if (c == QLatin1Char('=') || c == QLatin1Char('\r')) {
        // Both characters become '\r', the value bekleyen holds after Enter.
        tus = {HesapTusu::Toplam, QLatin1Char('\r')};
    } else if (c == QLatin1Char('<')) {
        tus = {HesapTusu::Geri, c};
    } else if (c == QLatin1Char('E')) {
        tus = {HesapTusu::Esc, c};
    } else {
        return false;
    }
    return true;
}

HesapDurumu tuslariBas(HesapDurumu durum, const QString& dizi, bool panoyaKopyala)
{
    // Characters without a key are skipped, so "1 2+3=" gives 15.
    for (const QChar c : dizi) {
        Tus tus{};
        if (tusCoz(c, tus))
            durum = tusaBas(std::move(durum), tus, panoyaKopyala);
    }
    return durum;
}

} // namespace kurs::components::calc
