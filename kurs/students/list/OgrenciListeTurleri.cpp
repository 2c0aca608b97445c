/*
 * Decides from the list kind and the opener's title how the student list looks and which report it
 * prints. listeGorunumu fills a ListeGorunumu in steps, where later steps override earlier ones,
 * so their order matters. The report functions are independent of it: they map a title or kind to
 * a design file and offset setting names, or give nullopt when there is nothing to print.
 */
#include "kurs/students/list/OgrenciListeTurleri.h"
#include "platform/text/Utf8.h"

#include <QHash>

namespace kurs::students {

namespace {

using platform::text::U;

const QString kTelefon = QStringLiteral("TELEFON");

// The header titles of the kinds that name their own list.
QString turBasligi(const QString& tur)
{
    static const QHash<QString, QString> basliklar{
        {QStringLiteral("TELEFON"), U("Telefon Listesi")},
        {QStringLiteral("DOGUM"), U("Doğum Yer / Tarih Listesi")},
        {QStringLiteral("CINSIYET"), U("Cinsiyet Listesi")},
        {QStringLiteral("SINAV"), U("Sınav Başarı Listesi")},
        {QStringLiteral("REFERANS"), U("Referans Listesi")},
        {QStringLiteral("ADRES"), U("Adres Listesi")},
    };
    // An unknown kind gives an empty string, which listeGorunumu takes as "keep the opener's
    // title".
    return basliklar.value(tur);
}

// The kinds that preset the state filters and hide "Sınav Belg." and "Yazdır".
void durumTuruUygula(ListeGorunumu& g, const QString& tur)
{
    // The numbers are item positions in the radio groups, so reordering the items there changes
    // what these lists show. For sertifikaDurumu, 0 is those entitled to the certificate and 1
    // those who received it.
    if (tur == QStringLiteral("SEERTIFIKA_HAK")) {
        g.sertifikaDurumu = 0;
    } else if (tur == QStringLiteral("SEERTIFIKA_ALAN")) {
        g.sertifikaDurumu = 1;
        g.islemDurumu = 2;
    } else if (tur == QStringLiteral("ISLEM_BITEN")) {
        g.islemDurumu = 0;
    } else if (tur == QStringLiteral("KAYDI_SILINEN")) {
        g.kaydiSilinenler = true;
        g.islemDurumu = 2;
    } else {
        // Leaving here keeps the two button settings below from reaching kinds other than these
        // four.
        return;
    }
    g.sinavBelgesiGizli = true;
    g.yazdir = false;
}

bool durumTuruMu(const QString& tur)
{
    // The same four kinds as in durumTuruUygula; a kind added to one must be added to the other,
    // or it loses "Yazdır" without getting the custom report in the advanced design.
    return tur == QStringLiteral("ISLEM_BITEN") || tur == QStringLiteral("SEERTIFIKA_ALAN") ||
           tur == QStringLiteral("SEERTIFIKA_HAK") || tur == QStringLiteral("KAYDI_SILINEN");
}

QString ozelRaporDegeri(const QStringList& degerler, const QString& ad)
{
    // The equals sign belongs to the prefix so that a longer name does not match: asking for KUTUK
    // passes over "KUTUKSOL=5". The first matching line wins.
    const QString onek = ad + QLatin1Char('=');
    for (const QString& satir : degerler)
        if (satir.startsWith(onek, Qt::CaseInsensitive))
            return satir.mid(onek.size()).trimmed();
    return {};
}

} // namespace

ListeGorunumu listeGorunumu(const QString& tur, const QString& baslik, bool secimModu, bool gelismisDizayn)
{
    ListeGorunumu g;
    g.baslik = baslik;
    g.genelListeResmi = baslik == kGenelListe;
    g.aktarmaPaneli = secimModu;
    const bool turVar = !tur.isEmpty();
    g.f4ListeRaporu = turVar;
    if (gelismisDizayn) {
        // In the advanced design the title alone decides this; otherwise having a kind does.
        g.yazdir = baslik == kKutukDefteri;
    } else {
        g.yazdir = turVar;
        g.ozelRapor = baslik != kGenelListe;
        g.listeRaporu = turVar || baslik == kGenelListe;
        g.ozRapAyar = g.ozelRapor;
    }
    // Only g.baslik changes. The tests below still compare the title the opener gave.
    if (const QString kendiBasligi = turBasligi(tur); !kendiBasligi.isEmpty())
        g.baslik = kendiBasligi;
    // Must follow the lines that set yazdir, because it switches that button off again for the
    // state kinds.
    durumTuruUygula(g, tur);
    g.listeTuru = tur;
    // The kind is moved to saklananListeTuru and listeTuru is left empty, so this block tests tur
    // and not g.listeTuru.
    if (gelismisDizayn) {
        g.ozelRapor = baslik == kKursiyerListesi || (baslik == kGenelListe && !turVar) || durumTuruMu(tur);
        g.listeRaporu = tur == kTelefon;
        g.adresYazdir = tur == QStringLiteral("ADRES");
        g.dogumYazdir = tur == QStringLiteral("DOGUM");
        g.referansYazdir = tur == QStringLiteral("REFERANS");
        g.yazdirMenusu = true;
        g.ozRapAyar = false;
        g.saklananListeTuru = tur;
        g.listeTuru.clear();
    }
    return g;
}

std::optional<ListeRaporu> kayitListesiRaporu(const QString& baslik, const QString& dizaynDizini)
{
    // The folder and file name are joined as they are, so dizaynDizini must end with a separator.
    if (baslik == kKutukDefteri)
        return ListeRaporu{dizaynDizini + QStringLiteral("KUTUK.RAP"), QStringLiteral("KUTUKSOL"),
                           QStringLiteral("KUTUKUST")};
    if (baslik == kKursiyerListesi)
        return ListeRaporu{dizaynDizini + QStringLiteral("OGRLISTE.RAP"), QStringLiteral("OGRLISTESOL"),
                           QStringLiteral("OGRLISTEUST")};
    return std::nullopt;
}

std::optional<ListeRaporu> ozelListeRaporu(const QString& baslik, const QStringList& ozelRaporDegerleri)
{
    QString ad;
    if (baslik == kKutukDefteri)
        ad = QStringLiteral("KUTUK");
    else if (baslik == kKursiyerListesi)
        ad = QStringLiteral("OGRLISTE");
    // Any other title leaves ad empty and ends in nullopt, as does a missing or blank setting. For
    // the register, "KUTUK=A.RAP" gives the file A.RAP with the offsets KUTUKSOL and KUTUKUST.
    const QString dosya = ad.isEmpty() ? QString() : ozelRaporDegeri(ozelRaporDegerleri, ad);
    if (dosya.isEmpty())
        return std::nullopt;
    return ListeRaporu{dosya, ad + QStringLiteral("SOL"), ad + QStringLiteral("UST")};
}

std::optional<ListeRaporu> turListesiRaporu(const QString& tur, const QString& dizaynDizini)
{
    static const QStringList turler{QStringLiteral("TELEFON"), QStringLiteral("ADRES"),
                                    QStringLiteral("DOGUM"),   QStringLiteral("CINSIYET"),
                                    QStringLiteral("SINAV"),   QStringLiteral("REFERANS")};
    if (!turler.contains(tur))
        return std::nullopt;
    // The kind itself is the file name: TELEFON prints TELEFON.RAP. The empty names mean no
    // offsets.
    return ListeRaporu{dizaynDizini + tur + QStringLiteral(".RAP"), {}, {}};
}

int ozelRaporTamsayi(const QStringList& ozelRaporDegerleri, const QString& ad)
{
    bool sayi = false;
    // The whole value must be a number: "12" gives 12, while "12 mm" gives 0.
    const int deger = ozelRaporDegeri(ozelRaporDegerleri, ad).toInt(&sayi);
    return sayi ? deger : 0;
}

} // namespace kurs::students
