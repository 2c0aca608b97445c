/*
 * Turns plain values into what the card's print, form and SMS buttons need. Custom layouts and
 * offsets are both looked up in the same NAME=VALUE lines through one helper, form fields come out
 * as name and value pairs, and queries as lists of SQL lines. For an SMS, tekSmsSatiri decides
 * whether there is a line to send, tekSmsDosyasiYaz writes it, and tekSmsArgumanlari works on the
 * path that returned. The writer alone touches the disk, and it reports failure by throwing.
 */
#include "kurs/students/OgrenciKartCiktilari.h"

#include <stdexcept>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/text/Cp1254.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::students {

namespace {

// The first matching line wins, whatever the case of its name. The '=' belongs to the prefix, so
// looking up SOZLESME does not stop at "SOZLESMESOL=5". A missing key and an empty value look
// alike to the caller: both come back empty.
QString ozelRaporDegeri(const QStringList& degerler, const QString& ad)
{
    const QString onek = ad + QLatin1Char('=');
    for (const QString& satir : degerler)
        if (satir.startsWith(onek, Qt::CaseInsensitive))
            return satir.mid(onek.size()).trimmed();
    return {};
}

// Pads on the left and cuts nothing: 7 in two places gives "07", 123 in two places stays "123".
QString sifirli(int deger, int hane)
{
    return QStringLiteral("%1").arg(deger, hane, 10, QLatin1Char('0'));
}

// Each character of the text into the fields of the names, in order.
void karakterler(QList<QPair<QString, QString>>& alanlar, const QString& metin, const QStringList& adlar)
{
    // Stops at the shorter of the two, so a nine-character number fills TC1 to TC9 and TC10 and
    // TC11 are not in the list at all.
    for (qsizetype i = 0; i < metin.size() && i < adlar.size(); ++i)
        alanlar.append({adlar[i], QString(metin[i])});
}

} // namespace

YazdirmaDugmeKipi yazdirmaDugmeKipi(const QString& dizaynArp)
{
    if (dizaynArp == QStringLiteral("1"))
        return {QString::fromUtf8("Sözleşme"), QString::fromUtf8("Öğr.Kartı"), true, false};
    return {QString::fromUtf8("Yazdır"), QString::fromUtf8("ÖzlYazdır"), false, true};
}

KartOzelRaporu kartOzelRaporu(bool ozel, bool sozlesme, const QString& dizaynDizini,
                              const QStringList& ozelRaporDegerleri)
{
    const QString ad = sozlesme ? QStringLiteral("SOZLESME") : QStringLiteral("OGRENCIKARTI");
    // The folder and the name are joined as they are, so dizaynDizini has to end with a separator.
    // On the custom side the result is empty when the settings name no layout.
    const QString dosya = ozel ? ozelRaporDegeri(ozelRaporDegerleri, ad) : dizaynDizini + ad + QStringLiteral(".RAP");
    return {dosya, ad + QStringLiteral("SOL"), ad + QStringLiteral("UST")};
}

int ozelRaporOfseti(const QStringList& ozelRaporDegerleri, const QString& ad)
{
    bool sayi = false;
    const int deger = ozelRaporDegeri(ozelRaporDegerleri, ad).toInt(&sayi);
    return sayi ? deger : 0;
}

int bosTaksitSatiri(int taksitSayisi)
{
    // 12 instalments leave 3 rows to add; 15 or more leave 0, never a negative count.
    return taksitSayisi < kTaksitPlaniSatiri ? kTaksitPlaniSatiri - taksitSayisi : 0;
}

QList<QPair<QString, QString>> kayitFormuAlanlari(const QString& kimlikNo, const QDate& dogumTarihi,
                                                  const QDate& kayitTarihi)
{
    QList<QPair<QString, QString>> alanlar;
    QStringList tc;
    for (int i = 1; i <= 11; ++i)
        tc << QStringLiteral("TC%1").arg(i);
    karakterler(alanlar, kimlikNo, tc);
    if (dogumTarihi.isValid()) {
        // 5 March 2010 becomes "05032010", one digit to a field: DGUN1=0, DGUN2=5, DAY1=0, DAY2=3,
        // then 2, 0, 1, 0 for the year. The padding keeps each digit in its place.
        karakterler(alanlar,
                    sifirli(dogumTarihi.day(), 2) + sifirli(dogumTarihi.month(), 2) + sifirli(dogumTarihi.year(), 4),
                    {"DGUN1", "DGUN2", "DAY1", "DAY2", "DYIL1", "DYIL2", "DYIL3", "DYIL4"});
    }
    if (kayitTarihi.isValid()) {
        // The year goes out twice: for 2024, KYIL is "2024" and KYIL34 is "24".
        const QString yil = sifirli(kayitTarihi.year(), 4);
        alanlar.append({QStringLiteral("KGUN"), sifirli(kayitTarihi.day(), 2)});
        alanlar.append({QStringLiteral("KAY"), sifirli(kayitTarihi.month(), 2)});
        alanlar.append({QStringLiteral("KYIL"), yil});
        alanlar.append({QStringLiteral("KYIL34"), yil.mid(2, 2)});
    }
    return alanlar;
}

QStringList kayitFormuSorgusu(qint64 ogrenciKodu, const QString& ozelKodu, const QString& tutarTuru, bool toplam)
{
    QStringList sql = kurs::data::kural::ogrenciHareketleriSorgusu(QString::number(ogrenciKodu));
    // Only the first line is swapped, so the shared query must keep its whole SELECT and FROM
    // there and its conditions in the lines after it.
    if (toplam)
        sql[0] = QStringLiteral("SELECT SUM(TUTAR) AS TUTAR FROM ODEME");
    if (!ozelKodu.isEmpty())
        sql << QStringLiteral("AND OZELKODU=") + platform::text::sqlQuoted(ozelKodu);
    sql << QStringLiteral("AND TUTARTURU=") + platform::text::sqlQuoted(tutarTuru);
    return sql;
}

QString tekSmsDosyaAdi(const QDateTime& an)
{
    return an.toString(QStringLiteral("yyyyMMddHHmmss")) + QStringLiteral(".txt");
}

std::optional<QString> tekSmsSatiri(const QString& cepTelefonu)
{
    // A question mark in the formatted number stands for a missing or invalid one, and no line is
    // made from it.
    const QString satir = kurs::data::CepTelefonuBicimle(cepTelefonu);
    if (satir.contains(QLatin1Char('?')))
        return std::nullopt;
    return satir;
}

QString tekSmsDosyasiYaz(const QString& klasor, const QDateTime& an, const QString& satir)
{
    if (!QDir().mkpath(klasor))
        throw std::runtime_error(QStringLiteral("%1 klasörü oluşturulamadı.").arg(klasor).toStdString());
    const QByteArray icerik = platform::text::toCp1254(satir);
    // A day's worth of seconds is more than any desk sends; past that the folder is not emptied.
    for (int saniye = 0; saniye < 86400; ++saniye) {
        const QString yol = QDir(klasor).filePath(tekSmsDosyaAdi(an.addSecs(saniye)));
        QFile dosya(yol);
        // NewOnly checks for the file and creates it in one step, so two desks writing in the same
        // second cannot both take one name.
        if (!dosya.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            // The open failed. If the name is taken, the next second is tried; if no such file
            // exists, the cause is something else, such as missing rights, and trying further
            // names would not help.
            if (QFileInfo::exists(yol))
                continue; // a pending hand-over file
            throw std::runtime_error(
                QStringLiteral("%1 yazılamadı: %2").arg(yol, dosya.errorString()).toStdString());
        }
        // A short write or a failed flush removes the file, so that no half-written line is left
        // for the sender.
        if (dosya.write(icerik) != icerik.size() || !dosya.flush()) {
            dosya.remove();
            throw std::runtime_error(QStringLiteral("%1 yazılamadı.").arg(yol).toStdString());
        }
        return yol;
    }
    throw std::runtime_error(QStringLiteral("%1 klasöründe yer yok.").arg(klasor).toStdString());
}

QStringList tekSmsArgumanlari(const QString& dosyaYolu)
{
    return {QStringLiteral("TEKSMS"), QFileInfo(dosyaYolu).fileName()};
}

} // namespace kurs::students
