#include "kurs/students/OgrenciKartKurallari.h"

#include "kurs/data/GenelBicimler.h"
#include "platform/files/IniFile.h"

namespace kurs::students {

namespace {
const QString kBolum = QStringLiteral("K_OgrenciF");
}

KartBasliklari::KartBasliklari()
{
    for (int i = 0; i < int(tanim.size()); ++i)
        tanim[i] = QStringLiteral("Ek Tanım - %1").arg(i + 1);
}

QString kartDegerDosyasi()
{
    return kurs::data::IniDizini() + QStringLiteral("K_OgrenciF.Degerler");
}

KartBasliklari kartBasliklariOku(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    KartBasliklari b;
    for (int i = 0; i < int(b.tanim.size()); ++i)
        b.tanim[i] = ini.readString(kBolum, QStringLiteral("TANIM%1").arg(i + 1), b.tanim[i]);
    b.ara1 = ini.readString(kBolum, QStringLiteral("ARA_1"), b.ara1);
    b.ara2 = ini.readString(kBolum, QStringLiteral("ARA_2"), b.ara2);
    b.final = ini.readString(kBolum, QStringLiteral("FINAL"), b.final);
    b.but = ini.readString(kBolum, QStringLiteral("BUT"), b.but);
    return b;
}

bool kartBasliklariYaz(const QString& dosya, const KartBasliklari& b)
{
    platform::files::IniFile ini(dosya);
    for (int i = 0; i < int(b.tanim.size()); ++i)
        ini.writeString(kBolum, QStringLiteral("TANIM%1").arg(i + 1), b.tanim[i]);
    ini.writeString(kBolum, QStringLiteral("ARA_1"), b.ara1);
    ini.writeString(kBolum, QStringLiteral("ARA_2"), b.ara2);
    ini.writeString(kBolum, QStringLiteral("FINAL"), b.final);
    ini.writeString(kBolum, QStringLiteral("BUT"), b.but);
    return ini.save();
}

QString gecikenEvraklarMetni(const QList<QVariant>& evrakAdlari, const QList<QVariant>& isaretler)
{
    const QString satirSonu = QStringLiteral("\r\n");
    QString metin = QStringLiteral("Geciken Evraklar : ") + satirSonu;
    bool eklendi = false;
    for (int i = 0; i < evrakAdlari.size(); ++i) {
        const QVariant ad = evrakAdlari[i];
        if (ad.isNull() || isaretler.value(i).toString() == QLatin1String("X"))
            continue;
        metin += ad.toString() + satirSonu;
        eklendi = true;
    }
    return eklendi ? metin : QString();
}

QString genelKayitBasligi(const QString& tur, const kurs::data::KullaniciBasliklari& b)
{
    const QString kayitlari = QStringLiteral(" Kayıtları");
    if (tur == QLatin1String("B"))
        return b.CAPT_BOLUMU + kayitlari;
    if (tur == QLatin1String("S"))
        return b.CAPT_SINIFI + kayitlari;
    if (tur == QLatin1String("K"))
        return b.CAPT_KURS_TURU + kayitlari;
    if (tur == QLatin1String("D"))
        return QStringLiteral("Ders Adları");
    if (tur == QLatin1String("G"))
        return QStringLiteral("Gruplar");
    if (tur == QLatin1String("T"))
        return QStringLiteral("Dönem Kayıtları");
    return QStringLiteral(" Başlık");
}

int genelKayitAdUzunlugu(const QString& tur)
{
    if (tur == QLatin1String("B"))
        return 25;
    if (tur == QLatin1String("S") || tur == QLatin1String("G"))
        return 15;
    if (tur == QLatin1String("D"))
        return 20;
    return 50;
}

} // namespace kurs::students
