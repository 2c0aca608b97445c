#include "kurs/components/edits/SaatYazimi.h"

#include <initializer_list>
#include <QStringList>

namespace kurs::components {

namespace {

using S = YaziSonucu;

// How far a part of at most two digits has come towards a number up to enCok.
S parca(const QString& s, int enCok)
{
    if (s.isEmpty())
        return S::Eksik;
    if (s.size() == 1)
        return s.toInt() * 10 <= enCok ? S::Eksik : S::Gecersiz;
    return s.toInt() <= enCok ? S::Tamam : S::Gecersiz;
}

// Both parts whole makes the time whole; a refused part refuses it.
S birlikte(S once, S sonra)
{
    if (once == S::Gecersiz || sonra == S::Gecersiz)
        return S::Gecersiz;
    return once == S::Tamam && sonra == S::Tamam ? S::Tamam : S::Eksik;
}

SaatOkumasi saatSonucu(S durum, int saat, int dakika, int saniye)
{
    if (durum != S::Tamam)
        return {durum, {}};
    return {S::Tamam, QTime(saat, dakika, saniye)};
}

// The text against one digits-alone form, given as the lengths of its hour,
// minute (and second) parts: Tamam when it fills the form, Eksik when it is
// on its way to it.
S bicimeGore(const QString& t, std::initializer_list<int> uzunluklar)
{
    int bas = 0;
    int enCok = 23;
    S durum = S::Tamam;
    for (const int uzunluk : uzunluklar) {
        const QString p = t.mid(bas, uzunluk);
        // A one-digit hour is whole on its own.
        const S d = uzunluk == 1 && p.size() == 1 ? S::Tamam : parca(p, enCok);
        durum = birlikte(durum, d);
        bas += uzunluk;
        enCok = 59;
    }
    return t.size() > bas ? S::Gecersiz : durum;
}

// Digits alone: "hmm", "hhmm" and "hhmmss" are whole; shorter ones on their way.
SaatOkumasi yalnizRakamlar(const QString& t)
{
    const S hmm = bicimeGore(t, {1, 2});
    const S hhmm = bicimeGore(t, {2, 2});
    const S hhmmss = bicimeGore(t, {2, 2, 2});
    if (hmm == S::Tamam)
        return saatSonucu(S::Tamam, t.left(1).toInt(), t.mid(1).toInt(), 0);
    if (hhmm == S::Tamam)
        return saatSonucu(S::Tamam, t.left(2).toInt(), t.mid(2).toInt(), 0);
    if (hhmmss == S::Tamam)
        return saatSonucu(S::Tamam, t.left(2).toInt(), t.mid(2, 2).toInt(), t.mid(4).toInt());
    const bool yolda = hmm == S::Eksik || hhmm == S::Eksik || hhmmss == S::Eksik;
    return {yolda ? S::Eksik : S::Gecersiz, {}};
}

} // namespace

SaatOkumasi saatOku(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return {S::Bos, {}};
    QString ayrac;
    for (const QChar c : t)
        if (c == u':' || c == u'.')
            ayrac = c;
    if (ayrac.isEmpty())
        return yalnizRakam(t) ? yalnizRakamlar(t) : SaatOkumasi{S::Gecersiz, {}};

    // With separators, one kind of them: hours of one or two digits, then
    // two of minutes and perhaps two of seconds.
    const QStringList parcalar = t.split(ayrac);
    if (parcalar.size() > 3 || t.contains(ayrac == QLatin1String(":") ? u'.' : u':'))
        return {S::Gecersiz, {}};
    for (const QString& p : parcalar)
        if (p.size() > 2 || !yalnizRakam(p))
            return {S::Gecersiz, {}};
    const QString& saat = parcalar[0];
    if (saat.isEmpty() || saat.toInt() > 23)
        return {S::Gecersiz, {}};
    S durum = parca(parcalar[1], 59);
    if (parcalar.size() == 3)
        durum = durum == S::Gecersiz ? durum : birlikte(durum, parca(parcalar[2], 59));
    return saatSonucu(durum, saat.toInt(), parcalar[1].toInt(),
                      parcalar.size() == 3 ? parcalar[2].toInt() : 0);
}

QString saatMetni(const QTime& saat)
{
    if (!saat.isValid())
        return {};
    return saat.toString(saat.second() ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm"));
}

QString gecersizSaatMesaji(const QString& metin)
{
    return QStringLiteral("'%1' geçerli bir saat değil.").arg(metin);
}

} // namespace kurs::components
