#include "kurs/components/edits/TarihYazimi.h"

#include <QRegularExpression>
#include <QStringList>

namespace kurs::components {

namespace {

using D = TarihYazimDurumu;

// A day or month part that a dot closed: one or two digits within the range.
bool kapaliParca(const QString& s, int enCok)
{
    return !s.isEmpty() && s.size() <= 2 && s.toInt() >= 1 && s.toInt() <= enCok;
}

// A day or month part still being typed: the first digit may still lead to
// one in range (a day "4" waits for its dot, "45" cannot).
bool acikParca(const QString& s, int enCok)
{
    if (s.size() < 2)
        return true;
    return s.size() == 2 && s.toInt() >= 1 && s.toInt() <= enCok;
}

// The year as far as typed: four digits, the first not zero, or two digits
// of which the first may be zero ("05", read by ikiHaneliYilliTarih).
bool yilParcasi(const QString& s)
{
    return s.size() <= 4 && (s.size() <= 2 || s.front() != u'0');
}

TarihYazimi sonuc(const QString& gun, const QString& ay, const QString& yil)
{
    if (yil.size() < 4)
        return {D::Eksik, {}};
    const QDate d(yil.toInt(), ay.toInt(), gun.toInt());
    return d.isValid() ? TarihYazimi{D::Tamam, d} : TarihYazimi{D::Gecersiz, {}};
}

} // namespace

TarihYazimi tarihYazimi(const QString& metin)
{
    const QStringList parcalar = metin.split(u'.');
    if (parcalar.size() > 3)
        return {D::Gecersiz, {}};
    for (const QString& p : parcalar)
        if (!yalnizRakam(p))
            return {D::Gecersiz, {}};

    if (parcalar.size() == 1) {
        // Without dots: two digits of day, two of month, four of year.
        if (metin.size() > 8 || !acikParca(metin.left(2), 31))
            return {D::Gecersiz, {}};
        const QString ay = metin.mid(2, 2);
        if ((ay.size() == 1 && ay.toInt() > 1) || (ay.size() == 2 && !kapaliParca(ay, 12)))
            return {D::Gecersiz, {}};
        const QString yil = metin.mid(4);
        if (!yilParcasi(yil))
            return {D::Gecersiz, {}};
        return metin.size() < 8 ? TarihYazimi{D::Eksik, {}} : sonuc(metin.left(2), ay, yil);
    }

    if (!kapaliParca(parcalar[0], 31))
        return {D::Gecersiz, {}};
    if (parcalar.size() == 2)
        return acikParca(parcalar[1], 12) ? TarihYazimi{D::Eksik, {}} : TarihYazimi{D::Gecersiz, {}};
    if (!kapaliParca(parcalar[1], 12) || !yilParcasi(parcalar[2]))
        return {D::Gecersiz, {}};
    return sonuc(parcalar[0], parcalar[1], parcalar[2]);
}

namespace {

// The day, month and two-digit year of a text shaped "d.m.yy" or "ddmmyy";
// false for any other shape.
bool ikiHaneliYilParcalari(const QString& metin, QString& gun, QString& ay, QString& yil)
{
    const QStringList parcalar = metin.split(u'.');
    if (parcalar.size() == 3) {
        gun = parcalar[0];
        ay = parcalar[1];
        yil = parcalar[2];
        if (!kapaliParca(gun, 31) || !kapaliParca(ay, 12))
            return false;
    } else if (parcalar.size() == 1 && metin.size() == 6) {
        gun = metin.left(2);
        ay = metin.mid(2, 2);
        yil = metin.mid(4);
    } else {
        return false;
    }
    return yil.size() == 2 && yalnizRakam(gun) && yalnizRakam(ay) && yalnizRakam(yil);
}

} // namespace

QDate ikiHaneliYilliTarih(const QString& metin, int buYil)
{
    QString gun, ay, yil;
    if (!ikiHaneliYilParcalari(metin, gun, ay, yil))
        return {};
    int tamYil = buYil - buYil % 100 + yil.toInt();
    if (tamYil > buYil + 10)
        tamYil -= 100;
    else if (tamYil <= buYil - 90)
        tamYil += 100;
    return QDate(tamYil, ay.toInt(), gun.toInt());
}

namespace {

// A date pasted as a spreadsheet or a database writes it: "2006-03-20".
QDate isoTarihi(const QString& metin)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})$"));
    const QRegularExpressionMatch m = iso.match(metin);
    return m.hasMatch() ? QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()) : QDate();
}

} // namespace

TarihOkumasi tarihOku(const QString& metin, int buYil)
{
    using S = YaziSonucu;
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return {S::Bos, {}};
    if (const QDate iso = isoTarihi(t); iso.isValid())
        return {S::Tamam, iso};
    const TarihYazimi yazim = tarihYazimi(t);
    if (yazim.durum == TarihYazimDurumu::Tamam)
        return {S::Tamam, yazim.tarih};
    QString gun, ay, yil;
    if (ikiHaneliYilParcalari(t, gun, ay, yil)) {
        const QDate d = ikiHaneliYilliTarih(t, buYil);
        return d.isValid() ? TarihOkumasi{S::Tamam, d} : TarihOkumasi{S::Gecersiz, {}};
    }
    return {yazim.durum == TarihYazimDurumu::Gecersiz ? S::Gecersiz : S::Eksik, {}};
}

QString gecersizTarihMesaji(const QString& metin)
{
    return QStringLiteral("'%1' geçerli bir tarih değil.").arg(metin);
}

bool yalnizRakam(const QString& metin)
{
    for (const QChar c : metin)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace kurs::components
