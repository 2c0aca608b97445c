/*
 * Carries one list of settings through a cycle of planning, asking and showing. baslat decides
 * from the last check date whether a query is due and has sorguPlanla write its moment; tik later
 * clears BAGLAN or GOSTER once the matching moment has passed and names the step to take.
 * cevabiUygula then builds a fresh list whose GOSTER fields feed the next ticks. Apart from kaydet
 * nothing here writes the file, so a change is lost unless the caller saves the list.
 */
#include "kurs/online/HaberAyarlari.h"

#include "platform/files/AtomicFile.h"
#include "platform/text/Cp1254.h"

#include <QCryptographicHash>
#include <QFile>

namespace kurs::online::haber {

namespace {
// First line of the lists built here; yukle takes a decoded list without it as foreign.
const QString kIsaret = QStringLiteral("VORTELANHABERAYAR");

QByteArray md5Hex(const QByteArray& veri)
{
    return QCryptographicHash::hash(veri, QCryptographicHash::Md5).toHex().toUpper();
}

QString s(int v) { return QString::number(v); }
} // namespace

// -1 means unset. With no check date sonSorguTarihi falls back to 100 days ago, and 100 >= 3, so a
// first start plans a query.
desktop::AdDegerListesi varsayilanlar()
{
    return desktop::AdDegerListesi(
        {kIsaret, "KONTROLYIL=-1", "KONTROLAY=-1", "KONTROLGUN=-1", "KONTROLARALIK=3", "BAGLAN=0", "BAGLANTIYIL=-1",
         "BAGLANTIAY=-1", "BAGLANTIGUN=-1", "BAGLANTISAAT=-1", "BAGLANTIDAKIKA=-1", "GOSTER=0", "GOSTERYIL=-1",
         "GOSTERAY=-1", "GOSTERGUN=-1", "GOSTERSAAT=-1", "GOSTERDAKIKA=-1", "HABERSURUM=0", "HABERLINK=",
         "HABERGENISLIK=650", "HABERYUKSEKLIK=400"});
}

desktop::AdDegerListesi yukle(const QString& yol)
{
    desktop::AdDegerListesi liste;
    QFile dosya(yol);
    if (dosya.open(QIODevice::ReadOnly)) {
        liste = desktop::AdDegerListesi::metindenOku(platform::text::fromCp1254(dosya.readAll()));
        // Two lines mean the hashed form. The hash covers the Base64 line with its CRLF, so
        // metin() must give back exactly what dosyaIcerigi hashed; otherwise the list is emptied
        // and the defaults follow.
        if (liste.satirlar().size() == 2) {
            const QString ozet = liste.satirlar().takeFirst();
            const QByteArray ikinci = platform::text::toCp1254(liste.metin());
            if (ozet.toLatin1() != md5Hex(ikinci))
                liste = {};
            else
                liste = desktop::AdDegerListesi::metindenOku(platform::text::fromCp1254(
                    QByteArray::fromBase64(liste.satirlar().value(0).toLatin1())));
        }
    }
    if (liste.satirlar().isEmpty() || liste.satirlar().first() != kIsaret)
        return varsayilanlar();
    return liste;
}

QByteArray dosyaIcerigi(const desktop::AdDegerListesi& ayarlar)
{
    // Base64 packs the whole list into one line, which keeps the file at the two lines yukle looks
    // for.
    const QByteArray satir = platform::text::toCp1254(ayarlar.metin()).toBase64() + "\r\n";
    return md5Hex(satir) + "\r\n" + satir;
}

bool kaydet(const QString& yol, const desktop::AdDegerListesi& ayarlar)
{
    return platform::files::writeFileAtomically(yol, dosyaIcerigi(ayarlar));
}

int tamsayi(const desktop::AdDegerListesi& ayarlar, const QString& ad)
{
    bool tamam = false;
    const int v = ayarlar.deger(ad).trimmed().toInt(&tamam);
    return tamam ? v : -1;
}

QDate sonSorguTarihi(const desktop::AdDegerListesi& ayarlar, const QDate& bugun)
{
    const int y = tamsayi(ayarlar, "KONTROLYIL"), a = tamsayi(ayarlar, "KONTROLAY"), g = tamsayi(ayarlar, "KONTROLGUN");
    const QDate d(y, a, g);
    // QDate accepts negative years, so without these tests an unset year of -1 could still form a
    // valid date.
    if (y == -1 || a == -1 || g == -1 || !d.isValid())
        return bugun.addDays(-100);
    return d;
}

QDateTime an(const desktop::AdDegerListesi& ayarlar, const QString& onek, const QDateTime& simdi)
{
    const int y = tamsayi(ayarlar, onek + "YIL"), a = tamsayi(ayarlar, onek + "AY"), g = tamsayi(ayarlar, onek + "GUN"),
              sa = tamsayi(ayarlar, onek + "SAAT"), dk = tamsayi(ayarlar, onek + "DAKIKA");
    const QDateTime d(QDate(y, a, g), QTime(sa, dk, 0));
    const QDateTime hemen = simdi.addSecs(-3600);
    if (y == -1 || a == -1 || g == -1 || sa == -1 || dk == -1 || !d.isValid())
        return hemen;
    // Whole hours are compared, in both directions: 89999 seconds give 24 and keep the moment,
    // 90000 give 25 and drop it.
    if (qAbs(d.secsTo(simdi)) / 3600 > 24)
        return hemen;
    return d;
}

int aralik(const desktop::AdDegerListesi& ayarlar)
{
    bool tamam = false;
    const int v = ayarlar.deger("KONTROLARALIK").trimmed().toInt(&tamam);
    if (!tamam)
        return 3;
    return v == 0 ? 1 : v;
}

bool sorguPlanla(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi, int dakika)
{
    // A query already planned keeps its moment, so repeated starts do not push it back.
    if (ayarlar.deger("BAGLAN") != "0")
        return false;
    // Date and time both come from the sum, so 20 minutes after 23:50 is stored as 00:10 of the
    // next day.
    const QDateTime m = simdi.addSecs(qint64(dakika) * 60);
    ayarlar.ayarla("BAGLAN", "1");
    ayarlar.ayarla("BAGLANTIYIL", s(m.date().year()));
    ayarlar.ayarla("BAGLANTIAY", s(m.date().month()));
    ayarlar.ayarla("BAGLANTIGUN", s(m.date().day()));
    ayarlar.ayarla("BAGLANTISAAT", s(m.time().hour()));
    ayarlar.ayarla("BAGLANTIDAKIKA", s(m.time().minute()));
    return true;
}

bool baslat(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi, int dakika, bool& kaydedilmeli)
{
    kaydedilmeli = false;
    if (ayarlar.deger("GOSTER") == "1")
        return true;
    // With an interval of 3 and a last check on the 10th, the 12th gives 2 and waits, the 13th
    // gives 3 and plans. If a query was already planned the timer still runs, but nothing needs
    // saving.
    if (sonSorguTarihi(ayarlar, simdi.date()).daysTo(simdi.date()) >= aralik(ayarlar)) {
        kaydedilmeli = sorguPlanla(ayarlar, simdi, dakika);
        return true;
    }
    return false;
}

// Gives at most one step per call, showing before asking. The flag is cleared first, so the next
// tick does not repeat the step. Stored moments have no seconds: a query planned at 10:00:30 for 5
// minutes later is due just after 10:05:00.
Adim tik(desktop::AdDegerListesi& ayarlar, const QDateTime& simdi)
{
    if (ayarlar.deger("GOSTER") == "1" && simdi > an(ayarlar, "GOSTER", simdi)) {
        ayarlar.ayarla("GOSTER", "0");
        return Adim::HaberiGoster;
    }
    if (ayarlar.deger("BAGLAN") == "1" && simdi > an(ayarlar, "BAGLANTI", simdi)) {
        ayarlar.ayarla("BAGLAN", "0");
        return Adim::Sorgula;
    }
    return Adim::Bekle;
}

QStringList sorguAlanlari(const desktop::AdDegerListesi& ayarlar, const QString& programKodu,
                          const QString& programSurumu, const QString& dil)
{
    return {"komut=HABER",
            "programkodu=" + programKodu,
            "programsurumu=" + programSurumu,
            "haberlink=" + QString::fromLatin1(md5Hex(platform::text::toCp1254(ayarlar.deger("HABERLINK")))),
            "habersurum=" + ayarlar.deger("HABERSURUM"),
            "dil=" + dil,
            "dataversiyon=1"};
}

QString brSatirlari(const QString& metin)
{
    QString sonuc = metin;
    return sonuc.replace(QStringLiteral("<br>"), QStringLiteral("\r\n"));
}

std::optional<desktop::AdDegerListesi> cevabiUygula(const desktop::AdDegerListesi& eski, const QString& cevap,
                                                    const QDate& bugun)
{
    const QString metin = brSatirlari(cevap);
    if (metin.isEmpty() || metin.startsWith(QLatin1String("ERROR")))
        return std::nullopt;
    const desktop::AdDegerListesi c = desktop::AdDegerListesi::metindenOku(metin);
    if (c.deger("DURUM").trimmed() != "OK")
        return std::nullopt;
    desktop::AdDegerListesi y(QStringList{kIsaret});
    y.ayarla("KONTROLYIL", s(bugun.year()));
    y.ayarla("KONTROLAY", s(bugun.month()));
    y.ayarla("KONTROLGUN", s(bugun.day()));
    y.ayarla("KONTROLARALIK", c.deger("KONTROLARALIK", "3"));
    // BAGLAN must go back to "0", or sorguPlanla would refuse to plan the next query.
    for (const char* ad : {"BAGLAN", "BAGLANTIYIL", "BAGLANTIAY", "BAGLANTIGUN", "BAGLANTISAAT", "BAGLANTIDAKIKA"})
        y.ayarla(ad, "0");
    y.ayarla("GOSTER", c.deger("GOSTER", "0"));
    for (const char* ad : {"GOSTERYIL", "GOSTERAY", "GOSTERGUN", "GOSTERSAAT", "GOSTERDAKIKA"})
        y.ayarla(ad, c.deger(ad, "-1"));
    const bool goster = c.deger("GOSTER", "0") == "1";
    // Without news to show, the old version and link are kept, since sorguAlanlari sends them with
    // the next query. With news, a size or version missing from the answer takes its default, not
    // the old value.
    const desktop::AdDegerListesi& kaynak = goster ? c : eski;
    y.ayarla("HABERSURUM", kaynak.deger("HABERSURUM", "0"));
    y.ayarla("HABERLINK", kaynak.deger("HABERLINK"));
    y.ayarla("HABERGENISLIK", kaynak.deger("HABERGENISLIK", "650"));
    y.ayarla("HABERYUKSEKLIK", kaynak.deger("HABERYUKSEKLIK", "400"));
    return y;
}

} // namespace kurs::online::haber
