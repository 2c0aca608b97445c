/*
 * Turns plain inputs into the group form's decisions without touching a window or a data set. The
 * opening flags become one view state, and a transfer becomes an ordered list of steps. That plan
 * only marks the groups whose places run short; enrolling and logging are left to whoever carries
 * the steps out. The remaining functions build the quota state, the log texts and the key list
 * from their arguments alone.
 */
#include "kurs/courses/GrupFormuKurallari.h"

#include <algorithm>

#include <QStringList>

namespace kurs::courses {

GrupFormuGorunumu grupFormuGorunumu(const GrupFormuAcilisi& a)
{
    GrupFormuGorunumu g;
    g.saltOkunur = a.grupKontenjanModu || a.grupSecimModu || a.ogrenciKartiAcik || a.ogrenciListesiAcik;
    // Selection mode wins when both mode flags are set, here and for the two buttons below.
    g.baslik = a.grupSecimModu       ? kGrupSecimBasligi
               : a.grupKontenjanModu ? kKontenjanBasligi
                                     : kGrupFormuBasligi;
    g.secGorunur = (a.grupKontenjanModu && a.ogrenciDersListesiAcik) || a.grupSecimModu;
    g.yazdirGorunur = !a.grupSecimModu;
    // The card hands over its one student; the list form its whole query.
    if (a.ogrenciKartiAcik) {
        // With both student forms open the card wins, and ogrenciListesinden stays false.
        g.dersAktarSayfasinda = true;
        g.ogrenciKartindan = true;
        g.ogrenciSecEtkin = false;
    } else if (a.ogrenciListesiAcik) {
        g.dersAktarSayfasinda = true;
        g.ogrenciListesinden = true;
    }
    return g;
}

QList<AktarimAdimi> aktarimAdimlari(AktarimTuru tur, int cariSatir, const QList<int>& seciliSatirlar,
                                    const QList<int>& kalanlar, int ogrenciSayisi)
{
    // QList::value gives 0 for a row outside the list, so a current row of -1 counts as short as
    // soon as one student is listed.
    const auto yetersiz = [&](int satir) { return kalanlar.value(satir) < ogrenciSayisi; };
    if (tur == AktarimTuru::TekDers) {
        // The quota counts every listed student, though only one is enrolled.
        return {{cariSatir, yetersiz(cariSatir), true}};
    }
    QList<AktarimAdimi> adimlar;
    // A single selected row does not narrow the transfer: every group is still taken. With places
    // {5, 2} and 3 students, row 0 is enrolled and row 1 is marked short.
    if (seciliSatirlar.size() < 2) {
        for (int satir = 0; satir < kalanlar.size(); ++satir)
            adimlar.append({satir, yetersiz(satir), false});
        return adimlar;
    }
    // With several rows selected only the current row's quota is looked at
    // first; each student's own check covers the others.
    if (yetersiz(cariSatir))
        return {{cariSatir, true, false}};
    // Sorting a copy makes the steps follow the group list, not the order of selection: {4, 1}
    // runs as 1, 4.
    QList<int> sirali = seciliSatirlar;
    std::sort(sirali.begin(), sirali.end());
    for (int satir : sirali)
        adimlar.append({satir, false, false});
    return adimlar;
}

QString kontenjanDurumu(int kalan, int ogrenciSayisi)
{
    // Equal numbers suffice: 3 places for 3 students is "Yeterli".
    return kalan < ogrenciSayisi ? kKontenjanYetersiz : kKontenjanYeterli;
}

QString kontenjanSatiri(const QDate& dersTarihi, const QString& grupAdi, int kalan)
{
    return dersTarihi.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" tarihli ") + grupAdi +
           QStringLiteral(" grubundaki kontanjan sayısı yetersizdir. Kontenjan :") + QString::number(kalan);
}

QString logSatiri(const QString& adiSoyadi, const QString& grupAdi, const QString& dersAdi,
                  const QString& mesaj)
{
    return adiSoyadi + QLatin1Char('-') + grupAdi + QLatin1Char('-') + dersAdi + QStringLiteral("-->") +
           mesaj;
}

QString kalanOgrenciAnahtarlari(const QList<qint64>& anahtarlar, qint64 cikarilan)
{
    // The leading "0" keeps the text from ever being empty: {7, 9} without 7 gives "0,9", and {7}
    // without 7 gives "0".
    QStringList parcalar{QStringLiteral("0")};
    for (qint64 a : anahtarlar)
        if (a != cikarilan)
            parcalar << QString::number(a);
    return parcalar.join(QLatin1Char(','));
}

QString dersEklemeYetkisiYokMesaji(const QString& adi, const QString& soyadi)
{
    return QStringLiteral("Kullanıcı : ") + adi + QLatin1Char(' ') + soyadi +
           QStringLiteral(" Ders Ekleme Yetkiniz Yok !");
}

} // namespace kurs::courses
