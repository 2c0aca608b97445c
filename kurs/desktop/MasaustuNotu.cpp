/*
 * Translates a desktop note between its fields and the name=value lines of its file, and decides
 * when its alarm is due. Hour and minute stay as texts and are checked only when a time is needed.
 * notuOku fills gaps with defaults and so hides damage; notDosyasiBozuk has to be asked on the
 * list itself. The remaining helpers convert dates, flags and line breaks, and build file names.
 */
#include "kurs/desktop/MasaustuNotu.h"

#include <QRegularExpression>
#include <cmath>

namespace kurs::desktop {

namespace {
const QDate kTarihSifiri(1899, 12, 30);

// Accepts surrounding spaces and a single digit: " 8" gives 8, while "24" with a limit of 23 gives
// nothing.
std::optional<int> ikiHane(const QString& metin, int enCok)
{
    bool tamam = false;
    const int deger = metin.trimmed().toInt(&tamam);
    if (!tamam || deger < 0 || deger > enCok)
        return std::nullopt;
    return deger;
}

QString iki(int deger) { return QStringLiteral("%1").arg(deger, 2, 10, QLatin1Char('0')); }
} // namespace

std::optional<QTime> MasaustuNotu::saat() const
{
    const auto s = ikiHane(saatMetni, 23);
    const auto d = ikiHane(dakikaMetni, 59);
    if (!s || !d)
        return std::nullopt;
    return QTime(*s, *d);
}

// A note must fit on one line of its file, because the list splits its text at line breaks. CR LF
// is matched first so that it becomes one "^M", not two.
QString satirSonlariniKodla(const QString& metin)
{
    static const QRegularExpression satirSonu(QStringLiteral("\r\n|\r|\n"));
    QString sonuc = metin;
    return sonuc.replace(satirSonu, QStringLiteral("^M"));
}

QString satirSonlariniCoz(const QString& metin)
{
    QString sonuc = metin;
    return sonuc.replace(QStringLiteral("^M"), QStringLiteral("\r\n"));
}

// 5 March 2024 gives 45356. An invalid date gives 0, because daysTo returns 0 for it.
double tarihSayisi(const QDate& tarih) { return double(kTarihSifiri.daysTo(tarih)); }

// Rounds down, so a time of day in the fraction does not change the date: 45356.75 is still 5
// March 2024.
QDate sayidanTarih(double sayi) { return kTarihSifiri.addDays(qint64(std::floor(sayi))); }

std::optional<double> tarihSayisiOku(const QString& metin)
{
    QString duz = metin.trimmed();
    duz.replace(QLatin1Char(','), QLatin1Char('.'));
    bool tamam = false;
    const double deger = duz.toDouble(&tamam);
    if (!tamam || !std::isfinite(deger))
        return std::nullopt;
    return deger;
}

// Text that is neither a word form nor an integer, including empty text, gives the default.
bool notMantiksalOku(const QString& metin, bool varsayilan)
{
    const QString t = metin.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    bool tamam = false;
    const int sayi = t.toInt(&tamam);
    return tamam ? sayi != 0 : varsayilan;
}

bool notDosyasiBozuk(const AdDegerListesi& liste)
{
    // No default is passed here, so a missing key reads as empty text and counts as damage.
    const auto tarih = tarihSayisiOku(liste.deger(QStringLiteral("D_TARIH")));
    // Days from the year 1 to the year 9999.
    const bool tarihOkunur = tarih && *tarih >= -693593 && *tarih < 2958466;
    return !tarihOkunur || !ikiHane(liste.deger(QStringLiteral("D_SAAT1")), 23) ||
           !ikiHane(liste.deger(QStringLiteral("D_SAAT2")), 59);
}

MasaustuNotu notuOku(const AdDegerListesi& liste)
{
    MasaustuNotu n;
    bool tamam = false;
    int v = liste.deger(QStringLiteral("D_UST")).trimmed().toInt(&tamam);
    n.ust = tamam ? v : 0;
    v = liste.deger(QStringLiteral("D_SOL")).trimmed().toInt(&tamam);
    n.sol = tamam ? v : 0;
    n.tarih = sayidanTarih(tarihSayisiOku(liste.deger(QStringLiteral("D_TARIH"))).value_or(0.0));
    // The default applies only when the key is missing; an empty "D_SAAT1=" stays empty, and
    // saat() then gives no time.
    n.saatMetni = liste.deger(QStringLiteral("D_SAAT1"), QStringLiteral("08"));
    n.dakikaMetni = liste.deger(QStringLiteral("D_SAAT2"), QStringLiteral("00"));
    n.alarm = notMantiksalOku(liste.deger(QStringLiteral("D_ALARM")), true);
    n.metin = satirSonlariniCoz(liste.deger(QStringLiteral("D_NOT")));
    n.goster = notMantiksalOku(liste.deger(QStringLiteral("D_GOSTER")), true);
    return n;
}

void notuYaz(const MasaustuNotu& n, AdDegerListesi& liste)
{
    // True is written as -1, which notMantiksalOku reads as true like any number other than 0.
    const auto bayrak = [](bool b) { return b ? QStringLiteral("-1") : QStringLiteral("0"); };
    liste.ayarla(QStringLiteral("D_UST"), QString::number(n.ust));
    liste.ayarla(QStringLiteral("D_SOL"), QString::number(n.sol));
    liste.ayarla(QStringLiteral("D_TARIH"), QString::number(qint64(tarihSayisi(n.tarih))));
    liste.ayarla(QStringLiteral("D_SAAT1"), n.saatMetni);
    liste.ayarla(QStringLiteral("D_SAAT2"), n.dakikaMetni);
    liste.ayarla(QStringLiteral("D_ALARM"), bayrak(n.alarm));
    liste.ayarla(QStringLiteral("D_NOT"), satirSonlariniKodla(n.metin));
    liste.ayarla(QStringLiteral("D_GOSTER"), bayrak(n.goster));
}

QString notDosyaAdi(const QDateTime& an, int rastgele)
{
    const QDate g = an.date();
    const QTime s = an.time();
    // 5 March 2024, 09:07:09.005 with 42 gives "20240305_09070905_42.INI". The two-digit width is
    // a minimum, so 123 ms stays "123".
    return QStringLiteral("%1%2%3_%4%5%6%7_%8.INI")
        .arg(g.year(), 4, 10, QLatin1Char('0'))
        .arg(iki(g.month()), iki(g.day()), iki(s.hour()), iki(s.minute()), iki(s.second()), iki(s.msec()))
        .arg(rastgele);
}

bool notCalmaliMi(const std::optional<QDate>& tarih, const std::optional<QTime>& saat, const QDateTime& simdi,
                  bool oturumKapali)
{
    if (oturumKapali || !saat)
        return false;
    const QDate gun = tarih.value_or(simdi.date());
    // Stays true once the moment has passed, so a missed alarm still rings at a later check.
    return QDateTime(gun, *saat) <= simdi;
}

} // namespace kurs::desktop
