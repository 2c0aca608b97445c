/*
 * Holds the fixed tables of the spreadsheet import: the fields offered for each kind, the column
 * letters with their numbers, and the fields that may not be a target. The functions keep no state
 * besides two constant lists that are built on first use. A layout line joins the tables: its
 * field comes from a catalogue, and its letter becomes a sheet column through sutunNumarasi.
 */
#include "kurs/import/AktarimAlanlari.h"

namespace kurs::import {

namespace {

// Field names are plain ASCII and go through Latin-1; the captions hold Turkish letters and must
// be read as UTF-8, or they would come out garbled.
QList<KatalogSatiri> satirlar(std::initializer_list<std::pair<const char*, const char*>> liste)
{
    QList<KatalogSatiri> out;
    for (const auto& [alan, baslik] : liste)
        out.append({QLatin1String(alan), QString::fromUtf8(baslik)});
    return out;
}

// Built in three parts to keep the order: the fixed fields, ten numbered ones, then the identity
// card, certificate and guardian fields. The codes in the brackets of a caption tell the user what
// to type into the cells.
QList<KatalogSatiri> ogrenciKatalogu()
{
    QList<KatalogSatiri> out = satirlar({
        {"VATRAPONO", "Tc Kimlik No"},
        {"NUMARA", "Numarası"},
        {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},
        {"CALISIYOR", "Çalışıyor (0 hayır,1 evet)"},
        {"ISYERIADI", "İşyeri Adı"},
        {"ISTEL", "İş Telefonu"},
        {"ISADRESI", "İş Adresi"},
        {"EVTEL", "Ev Telefonu"},
        {"EVADRESI", "Ev Adresi"},
        {"CEPTEL", "Cep Telefonu"},
        {"CEPTEL2", "Cep Telefonu 2"},
        {"CEPTEL3", "Cep Telefonu 3"},
        {"EMAIL", "E-Posta"},
        {"REFERANS", "Referans"},
        {"REFTEL", "Referans Telefonu"},
        {"BABAADI", "Baba Adı"},
        {"DOGUMYERI", "Doğum Yeri"},
        {"DOGUMTARIHI", "Doğum Tarihi"},
        {"ISLEMLERIBITTI", "İşlemleri Bitti (0 hayır, 1 evet)"},
        {"KAYDISILINDI", "Kaydı Silindi (0 hayır,1 evet)"},
        {"SINIFI", "Sınıfı"},
        {"BOLUMU", "Bölümü"},
        {"KURSTURU", "Kurs Türü"},
        {"BASLAMA", "Başlama Tarihi"},
        {"BITIS", "Bitiş Tarihi"},
        {"MEZUNOLOKUL", "Mezun Olduğu Okul"},
        {"KAZANDIGIOKUL", "Kazandığı Okul"},
        {"KAZANDIGIBOLUM", "Kazandığı Bölüm"},
        {"DANISMAN", "Danışman"},
        {"KITAPSETI", "Kitap Seti (E,H,A)"},
        {"MEDENIHAL", "Medeni Hali (Evli,Bekar)"},
        {"OZELKOD1", "Özel Kod 1"},
        {"OZELKOD2", "Özel Kod 2"},
        {"OZELKOD3", "Özel Kod 3"},
        {"EVRAKKONTROL", "Evrak Kontrol"},
        {"CINSIYET", "Cinsiyet (Kadın,Erkek)"},
        {"ACIKLAMA", "Açıklama"},
    });
    // Gives "ALAN1" with "Alan 1" up to "ALAN10" with "Alan 10".
    for (int i = 1; i <= 10; ++i)
        out.append({QStringLiteral("ALAN%1").arg(i), QStringLiteral("Alan %1").arg(i)});
    out += satirlar({
        {"N_VERNEDEN", "Nüfüs Veriliş Nedeni (Yenileme,Kayıp,Doğum,Diğer)"},
        {"N_CUZ_SERINO", "Nüfüs Cüzdanı Seri No"},
        {"N_ANAADI", "Ana Adı"},
        {"N_DINI", "Dini"},
        {"N_KANGRUBU", "Kan Grubu"},
        {"N_IL", "Nüfüs İli"},
        {"N_ILCE", "Nüfüs İlçesi"},
        {"N_MAH", "Nüfüs Mahallesi"},
        {"N_KOY", "Nüfüs Köyü"},
        {"N_CILT", "Cilt No"},
        {"N_AILESIRA", "Aile Sıra No"},
        {"N_SIRANO", "Sıra No"},
        {"N_KAYITNO", "Kayıt No"},
        {"N_VERYER", "Nüfüs Veriliş Yeri"},
        {"N_VERTAR", "Nüfüs Veriliş Tarihi"},
        {"SERTIFIKA_HAK", "Sertifika Hak Etti (0 hayır,1 evet)"},
        {"SERTIFIKA_ALDI", "Sertifika Aldı (0 hayır,1 evet)"},
        {"VELI_ADI_SOYADI", "Veli Adı Soyadı"},
        {"VELI_EV_TEL", "Veli Ev Telefonu"},
        {"VELI_CEP_TEL", "Veli Cep Telefonu"},
        {"OZELKODU", "Özel Kodu"},
        {"ICRA_DRM", "İcra Durumu (0 hayır,1 evet)"},
    });
    return out;
}

// The brackets list the expected codes. The import loop tests the card type, the amount's side,
// the amount and the paid state of a row against its own rules, so a code changed here has to be
// changed there as well.
QList<KatalogSatiri> borcKatalogu()
{
    return satirlar({
        {"BLCARIKODU", "BL Cari veye Ogrenci Kodu"},
        {"ADI", "Adı"},
        {"SOYADI", "Soyadı"},
        {"UNVANI", "Ünvanı"},
        {"TELEFON", "Telefon No"},
        {"CEPTEL", "Cep Numarası"},
        {"OZELKODU", "Özel Kodu(Taksit,Maaş,Avans,Peşin)"},
        {"TARIH", "İşlem Tarihi(01.01.2012 gibi)"},
        {"VADE", "Vade Tarihi(01.01.2012 gibi)"},
        {"EVRAKNO", "Evrak No(Fatura BLKodu)"},
        {"ACIKLAMA", "Açıklama"},
        {"ISLEMTURU", "İşlem Türü(Evrak,Nakit,Fatura,Dekont,Çek,Senet,Kredi Kartı)"},
        {"TUTARTURU", "Tutar Türü(1 Borç, 0 Alacak)"},
        {"TUTAR", "Tutar"},
        {"KARTTIPI", "Kart Tipi(CARI,KURSIYER,KASA)"},
        {"ODEDI", "Ödendi Drm(0-Ödenmedi,1-Ödendi)"},
        {"CARIOZELKODU", "Cari Özel Kodu"},
        {"CARIGRUBU", "Cari Grubu Adı(Cari için)"},
        {"KURSIYERDONEMI", "Kursiyer Dönemi(Sınıfı Adı)"},
        {"KASA_ADI", "Kasa Adı"},
    });
}

} // namespace

QStringList aktarimTurleri()
{
    // The position is the value of AktarimTuru: 0 for students, 1 for debts. Reordering the texts
    // would make the index select the other kind.
    return {QStringLiteral("OgrenciDs"), QStringLiteral("BorcTahakkuku(Odemeler)")};
}

QList<KatalogSatiri> katalog(AktarimTuru tur)
{
    // A value other than Ogrenci gives the debt fields.
    return tur == AktarimTuru::Ogrenci ? ogrenciKatalogu() : borcKatalogu();
}

const QStringList& sutunHarfleri()
{
    // Built on the first call and shared afterwards; the returned reference stays valid until the
    // program ends.
    static const QStringList harfler = [] {
        QStringList out;
        // The empty prefix comes first, so the position follows the sheet's own order: 26 single
        // letters, then 26 with "A" and 26 with "B", 78 in total.
        for (const QString& on : {QString(), QStringLiteral("A"), QStringLiteral("B")})
            for (char c = 'A'; c <= 'Z'; ++c)
                out << on + QLatin1Char(c);
        return out;
    }();
    return harfler;
}

int sutunNumarasi(const QString& harf)
{
    // indexOf counts from 0 and gives -1 for an unknown text, so adding 1 yields both the column
    // number and the 0 for "no column". " aa " is trimmed and raised to "AA", position 26, column
    // 27; "CA" gives 0.
    return int(sutunHarfleri().indexOf(harf.trimmed().toUpper())) + 1;
}

bool hedefOlamaz(const QString& alan)
{
    // Keep new entries in capitals: the name is raised to capitals before an exact comparison.
    static const QStringList yasak{QStringLiteral("BLOGRKODU"),  QStringLiteral("BLODEMEKODU"),
                                   QStringLiteral("KAYDEDEN"),   QStringLiteral("DUZENLEYEN"),
                                   QStringLiteral("DEGISTIREN"), QStringLiteral("DEGISTIRME_TARIHI")};
    return yasak.contains(alan.trimmed().toUpper());
}

} // namespace kurs::import
