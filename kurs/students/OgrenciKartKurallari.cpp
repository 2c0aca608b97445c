/*
 * Holds the card's decisions as functions of their arguments; the caption reader and writer are
 * the ones that work with a file. Captions start from the defaults of KartBasliklari, and the
 * stored file overrides them key by key. The remaining functions turn look-up kinds, exam weights,
 * document marks and movements into texts, limits or states that the caller shows or acts on. For
 * payments, taksitOdemeDurumu judges one movement and taksitOdemeMesaji words the result, while
 * topluOdemeSorusu goes through the whole list with the same instalment test.
 */
#include "kurs/students/OgrenciKartKurallari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "platform/files/IniFile.h"

namespace kurs::students {

namespace {
// The section both the reader and the writer use; changing it would cut off captions already
// stored.
const QString kBolum = QStringLiteral("K_OgrenciF");
const QString kDevamEtmekIstiyorMusunuz = QStringLiteral("Devam etmek istiyor musunuz");

// The code is compared exactly, case included. Both the single and the bulk payment checks go
// through here, so they agree on what an instalment is.
bool taksitMi(const kurs::data::HareketOzeti& h)
{
    return h.ozelKodu == QLatin1String("Taksit");
}
} // namespace

// Numbers the labels from 1 while the array counts from 0: tanim[0] is "Ek Tanım - 1", tanim[9]
// "Ek Tanım - 10". kartBasliklariOku falls back on these texts.
KartBasliklari::KartBasliklari()
{
    for (int i = 0; i < int(tanim.size()); ++i)
        tanim[i] = QStringLiteral("Ek Tanım - %1").arg(i + 1);
}

QString kartDegerDosyasi()
{
    // The name is appended directly, so IniDizini has to end with a separator.
    return kurs::data::IniDizini() + QStringLiteral("K_OgrenciF.Degerler");
}

KartBasliklari kartBasliklariOku(const QString& dosya)
{
    const platform::files::IniFile ini(dosya);
    KartBasliklari b;
    // The caption's current value is passed as the fallback, so a key missing from the file keeps
    // its default. The keys count from 1: TANIM1 fills tanim[0].
    for (int i = 0; i < int(b.tanim.size()); ++i)
        b.tanim[i] = ini.readString(kBolum, QStringLiteral("TANIM%1").arg(i + 1), b.tanim[i]);
    b.ara1 = ini.readString(kBolum, QStringLiteral("ARA_1"), b.ara1);
    b.ara2 = ini.readString(kBolum, QStringLiteral("ARA_2"), b.ara2);
    b.final = ini.readString(kBolum, QStringLiteral("FINAL"), b.final);
    b.but = ini.readString(kBolum, QStringLiteral("BUT"), b.but);
    return b;
}

// Writes all fourteen captions under the keys kartBasliklariOku looks for, defaults included; the
// two lists of keys must change together.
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
        const QString ad = evrakAdlari[i].toString();
        // value(i) yields an empty mark when the list of marks is shorter than the names, so a
        // document without a mark counts as late. A blank or null name is a slot not in use and is
        // skipped.
        if (ad.trimmed().isEmpty() || isaretler.value(i).toString() == QLatin1String("X"))
            continue;
        metin += ad + satirSonu;
        eklendi = true;
    }
    // The heading alone is not a message: without one late document the text is empty, which tells
    // the caller there is nothing to show.
    return eklendi ? metin : QString();
}

QString genelKayitBasligi(const QString& tur, const kurs::data::KullaniciBasliklari& b)
{
    // The leading space joins it to the stored caption: "Sınıfı" gives "Sınıfı Kayıtları".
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
    // The kinds without a limit of their own, K and T among them, take up to 50 characters.
    return 50;
}

QString kartYetkiRetMesaji(const QString& adi, const QString& soyadi, const QString& ifade)
{
    // ifade is attached without a space, so the phrase has to bring its own.
    return QStringLiteral("Kullanıcı : ") + adi + QLatin1Char(' ') + soyadi + ifade;
}

std::array<bool, 4> sinavPanelleriGorunur(double vizeOran, double vize2Oran, double finalOran)
{
    // Weights of 40, 0 and 60 give true, false, true, true: the make-up has no weight of its own
    // and follows the final's.
    return {vizeOran > 0, vize2Oran > 0, finalOran > 0, finalOran > 0};
}

QStringList yenilemedeKopyalanmayanlar()
{
    return {
        QStringLiteral("BLOGRKODU"),      QStringLiteral("BLRSKODU"),       QStringLiteral("KAYITTARIHI"),
        QStringLiteral("BASLAMA"),        QStringLiteral("BITIS"),          QStringLiteral("KITAPSETI"),
        QStringLiteral("KAYDISILINDI"),   QStringLiteral("ISLEMLERIBITTI"), QStringLiteral("SERTIFIKA_HAK"),
        QStringLiteral("SERTIFIKA_ALDI"), QStringLiteral("NUMARA"),         QStringLiteral("KAYDEDEN"),
        QStringLiteral("DUZENLEYEN"),
        // The number an old twin shared: the copy's own number is checked.
        QStringLiteral("NUMARA_TEKRAR")};
}

QString yenilemeSorusu(const QString& adiSoyadi)
{
    return QLatin1Char('"') + adiSoyadi +
           QStringLiteral("\" Öğrencinin kaydı kopyalanıp yeni kayıt olarak eklenecektir") +
           QStringLiteral("\r\n") + QStringLiteral("Devam Etmek İstiyormusunuz ?");
}

QString yenilendiMesaji(const QString& adiSoyadi)
{
    return QLatin1Char('"') + adiSoyadi + QStringLiteral("\" Öğreci kaydı yenilenmiştir...") +
           QStringLiteral("\r\n") + QStringLiteral("Dado bilgilerini güncellemeyi unutmayınız !");
}

// The order of the tests picks the message. A credit instalment marked as paid is reported as a
// credit, since the paid mark is looked at only for debits.
TaksitOdemeDurumu taksitOdemeDurumu(const kurs::data::HareketOzeti& h)
{
    if (!taksitMi(h))
        return TaksitOdemeDurumu::TaksitDegil;
    if (h.tutarTuru != QLatin1String("1"))
        return TaksitOdemeDurumu::AlacakTutari;
    // Anything but "0" counts as looking paid, an empty mark included.
    if (h.odedi != QLatin1String("0"))
        return TaksitOdemeDurumu::OdenmisGorunuyor;
    return TaksitOdemeDurumu::Odenebilir;
}

QString taksitOdemeMesaji(TaksitOdemeDurumu durum)
{
    switch (durum) {
    case TaksitOdemeDurumu::TaksitDegil:
        return QStringLiteral(" Ödemesi yapılmak istenen hareket Taksit hareketi değildir.");
    case TaksitOdemeDurumu::AlacakTutari:
        return QStringLiteral("Alacak Tutarı üzerinden ödeme gerçekleşmez.");
    case TaksitOdemeDurumu::OdenmisGorunuyor:
        return QStringLiteral("Bu borç ödendi olarak görünüyor\r\n") + kDevamEtmekIstiyorMusunuz;
    case TaksitOdemeDurumu::Odenebilir:
        // A payable movement needs no words and falls through to the empty text below the switch.
        break;
    }
    return {};
}

QString topluOdemeSorusu(const QList<kurs::data::HareketOzeti>& hareketler)
{
    // Chooses between the two questions. A list whose only instalment is a paid debit asks that
    // none is due; an empty list asks that none is recorded. The first unpaid debit ends the
    // search with an empty text.
    bool taksitVar = false;
    for (const kurs::data::HareketOzeti& h : hareketler) {
        if (!taksitMi(h))
            continue;
        taksitVar = true;
        // Payments booked as instalments are credits: only a debit is owed.
        if (h.tutarTuru == QLatin1String("1") && h.odedi != QLatin1String("1"))
            return {};
    }
    const QString iki = QStringLiteral("\r\r");
    return (taksitVar ? QStringLiteral("Ödenmesi gereken bir taksit hareketi bulunamadı")
                      : QStringLiteral("Kayıtlı herhangi bir taksit haraketi bulunamadı")) +
           iki + kDevamEtmekIstiyorMusunuz;
}

} // namespace kurs::students
