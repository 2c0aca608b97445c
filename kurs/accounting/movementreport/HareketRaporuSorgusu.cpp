#include "kurs/accounting/movementreport/HareketRaporuSorgusu.h"

#include "kurs/accounting/core/KosulSatirlari.h"

#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/SqlLiteral.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::movementreport {

using platform::text::sqlQuoted;

namespace {

using platform::text::U;

QString buyuk(const QString& metin)
{
    return kurs::data::TurkceBuyukHarf(metin);
}

QString tarih(const QDate& gun)
{
    return sqlQuoted(kurs::data::SqlTarihMetni(gun));
}

void aralikEkle(QStringList& satirlar, const QString& sutun, const QString& bas, const QString& son)
{
    anahtarSiniriEkle(satirlar, sutun, QStringLiteral(">="), bas);
    anahtarSiniriEkle(satirlar, sutun, QStringLiteral("<="), son);
}

void tarihAraligiEkle(QStringList& satirlar, const QString& sutun, const QDate& bas, const QDate& son)
{
    if (bas.isValid())
        satirlar << QStringLiteral(" AND ") + sutun + QStringLiteral(" >= ") + tarih(bas);
    if (son.isValid())
        satirlar << QStringLiteral(" AND ") + sutun + QStringLiteral(" <= ") + tarih(son);
}

QString toplam(const char* tutarTuru, const char* ad)
{
    return QStringLiteral("(SUM(IIF(COALESCE(TUTARTURU,'-1')= '%1',COALESCE(TUTAR,0),0)))AS %2")
        .arg(QLatin1String(tutarTuru), QLatin1String(ad));
}

// The owner's whole debit (or credit) total over the movements of the same
// key and the same kind, whatever their date or state.
QString sahipToplami(const char* tutarTuru, const char* ad)
{
    return QStringLiteral("(SELECT ") + toplam(tutarTuru, ad) +
           QStringLiteral(" FROM ODEME OD WHERE OD.BLCARIKODU=ODEME.BLCARIKODU AND OD.KARTTIPI=ODEME.KARTTIPI)");
}

QStringList toplamBasi()
{
    return {QStringLiteral("SELECT"),
            QStringLiteral(" (SUM(IIF(COALESCE(TUTARTURU,'-1')='1',COALESCE(TUTAR,0),0)))AS BORC,"),
            QStringLiteral(" (SUM(IIF(COALESCE(TUTARTURU,'-1')='0',COALESCE(TUTAR,0),0)))AS ALACAK"),
            QStringLiteral(" FROM ODEME"), OgrenciBaglantisi(), QStringLiteral(" WHERE ODEME.BLCARIKODU >= -1 ")};
}

} // namespace

QStringList siralamaBasliklari()
{
    return {U("Bil. Har. Kodu"), U("Adı"),    U("Soyadı"),     U("Ticari Ünvanı"),    U("İşlem Tarihi"),
            U("Vadesi"),         U("Tutar"), U("Cari Grubu"), U("Hareket Özel Kodu")};
}

QStringList siralamaSutunlari()
{
    return {QStringLiteral("BLODEMEKODU"), QStringLiteral("ADI"),   QStringLiteral("SOYADI"),
            QStringLiteral("UNVANI"),      QStringLiteral("TARIH"), QStringLiteral("VADE"),
            QStringLiteral("TUTAR"),       QStringLiteral("CARIGRUBU"), QStringLiteral("OZELKODU")};
}

QString OgrenciBaglantisi()
{
    return QStringLiteral(" LEFT JOIN OGRENCI ON (OGRENCI.BLOGRKODU=ODEME.BLCARIKODU AND ODEME.KARTTIPI='KURSIYER')");
}

QString PesinatCiftiHaric()
{
    // The two halves of a down payment share the owner, the amount and the
    // day, and sit on opposite sides; NOT EXISTS keeps every row without
    // a special code or without a second half.
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ODEME PS WHERE ODEME.OZELKODU = ") +
           sqlQuoted(U("Peşinat")) +
           QStringLiteral(" AND PS.OZELKODU = ODEME.OZELKODU AND PS.BLCARIKODU = ODEME.BLCARIKODU"
                          " AND PS.KARTTIPI = ODEME.KARTTIPI AND PS.TUTARTURU <> ODEME.TUTARTURU"
                          " AND PS.TUTAR = ODEME.TUTAR AND PS.TARIH = ODEME.TARIH"
                          " AND PS.BLODEMEKODU <> ODEME.BLODEMEKODU)");
}

QStringList HareketRaporuKosullari(const HareketRaporuFiltresi& f)
{
    QStringList s;
    if (f.odenmeyenBorclar)
        s << QStringLiteral(" AND ODEME.ODEDI = '0'") << QStringLiteral(" AND ODEME.VADE IS NOT NULL")
          << PesinatCiftiHaric();
    switch (f.grup) {
    case OdemeGrubu::Cari:
        s << QStringLiteral(" AND ODEME.KARTTIPI='CARI'");
        break;
    case OdemeGrubu::Ogrenci:
        s << QStringLiteral(" AND ODEME.KARTTIPI='KURSIYER'");
        break;
    case OdemeGrubu::Kasa:
        s << QStringLiteral(" AND ODEME.KARTTIPI='KASA'");
        break;
    case OdemeGrubu::Hepsi:
        break;
    }
    aralikEkle(s, QStringLiteral("ODEME.BLCARIKODU"), f.cariKodu1, f.cariKodu2);
    aralikEkle(s, QStringLiteral("ODEME.BLODEMEKODU"), f.hareketKodu1, f.hareketKodu2);
    icerirEkle(s, QStringLiteral("ODEME.ADI"), f.adi);
    icerirEkle(s, QStringLiteral("ODEME.SOYADI"), f.soyadi);
    icerirEkle(s, QStringLiteral("ODEME.EVRAKNO"), f.evrakNo);
    icerirEkle(s, QStringLiteral("ODEME.UNVANI"), f.ticUnvan);
    icerirEkle(s, QStringLiteral("ODEME.CARIOZELKODU"), f.cariOzelKod);
    icerirEkle(s, QStringLiteral("ODEME.OZELKODU"), f.ozelKod);
    icerirEkle(s, QStringLiteral("ODEME.KURSIYERDONEMI"), f.sinifi);
    icerirEkle(s, QStringLiteral("ODEME.CARIGRUBU"), f.grubu);
    icerirEkle(s, QStringLiteral("ODEME.ISLEMTURU"), f.islemTuru);
    icerirEkle(s, QStringLiteral("ODEME.ACIKLAMA"), f.aciklama);
    if (f.donemi)
        s << QStringLiteral(" AND OGRENCI.DONEMI=") + QString::number(*f.donemi);
    if (!f.islemSecmeli.isEmpty()) {
        QStringList degerler;
        for (const QString& d : f.islemSecmeli)
            degerler << sqlQuoted(buyuk(d));
        s << QStringLiteral(" AND UPPERTR(ODEME.ISLEMTURU) in (") + degerler.join(QLatin1Char(',')) +
                 QLatin1Char(')');
    }
    icerirEkle(s, QStringLiteral("ODEME.KAYDEDEN"), f.kaydeden);
    icerirEkle(s, QStringLiteral("ODEME.DUZENLEYEN"), f.duzenleyen);
    if (!f.kasaAdi.isEmpty())
        s << QStringLiteral(" AND UPPERTR(ODEME.KASA_ADI) = ") + sqlQuoted(buyuk(f.kasaAdi));
    if (!f.tumKullanicilar) {
        const QString kullanici = sqlQuoted(buyuk(f.kullaniciAdi));
        s << QStringLiteral(" AND ((UPPERTR(ODEME.KAYDEDEN) =") + kullanici +
                 QStringLiteral(") OR (UPPERTR(ODEME.DUZENLEYEN) = ") + kullanici + QStringLiteral("))");
    }
    tarihAraligiEkle(s, QStringLiteral("ODEME.VADE"), f.vade1, f.vade2);
    tarihAraligiEkle(s, QStringLiteral("ODEME.KAYITTARIHI"), f.kayit1, f.kayit2);
    if (f.odenmeyenBorclar) {
        if (f.bakiye == BakiyeSecimi::Borc)
            s << QStringLiteral("AND ") + sahipToplami("1", "BORC") + QStringLiteral(" - ") +
                     sahipToplami("0", "ALACAK") + QStringLiteral(" > 0");
        else if (f.bakiye == BakiyeSecimi::Alacak)
            s << QStringLiteral("AND ") + sahipToplami("0", "ALACAK") + QStringLiteral(" - ") +
                     sahipToplami("1", "BORC") + QStringLiteral(" > 0");
    } else if (f.bakiye == BakiyeSecimi::Borc) {
        s << QStringLiteral(" AND ODEME.TUTARTURU='1'");
    } else if (f.bakiye == BakiyeSecimi::Alacak) {
        s << QStringLiteral(" AND ODEME.TUTARTURU='0'");
    }
    return s;
}

QStringList IslemTarihiAraligi(const HareketRaporuFiltresi& f)
{
    QStringList s;
    tarihAraligiEkle(s, QStringLiteral("ODEME.TARIH"), f.tarih1, f.tarih2);
    return s;
}

QStringList OgrenciIsaretleri(const HareketRaporuFiltresi& f)
{
    // Text flags: a movement without a student has no flag and drops out too.
    QStringList s;
    if (f.kaydiSilinenlerHaric)
        s << QStringLiteral(" AND OGRENCI.KAYDISILINDI<>'1'");
    if (f.bitenlerHaric)
        s << QStringLiteral(" AND OGRENCI.ISLEMLERIBITTI<>'1'");
    return s;
}

QStringList HareketRaporuSorgusu(const HareketRaporuFiltresi& f)
{
    QStringList s{QStringLiteral("SELECT * FROM ODEME"), OgrenciBaglantisi(),
                  QStringLiteral(" WHERE ODEME.BLODEMEKODU > 0")};
    s << HareketRaporuKosullari(f) << IslemTarihiAraligi(f) << OgrenciIsaretleri(f);
    const QStringList sutunlar = siralamaSutunlari();
    const int i = f.siralama >= 0 && f.siralama < sutunlar.size() ? f.siralama : 0;
    s << QStringLiteral("ORDER BY ODEME.") + sutunlar[i] + (f.tersSiralama ? QStringLiteral(" DESC") : QString());
    return s;
}

QStringList ListeToplamiSorgusu(const HareketRaporuFiltresi& f)
{
    return toplamBasi() << HareketRaporuKosullari(f) << OgrenciIsaretleri(f) << IslemTarihiAraligi(f);
}

QStringList DevirToplamiSorgusu(const HareketRaporuFiltresi& f)
{
    QStringList s = toplamBasi() << HareketRaporuKosullari(f) << OgrenciIsaretleri(f);
    if (f.tarih1.isValid())
        s << QStringLiteral(" AND ODEME.TARIH < ") + tarih(f.tarih1);
    return s;
}

QStringList SahipAnahtarlariSorgusu(const HareketRaporuFiltresi& f)
{
    QStringList s{QStringLiteral("SELECT ODEME.BLCARIKODU, ODEME.KARTTIPI FROM ODEME"), OgrenciBaglantisi(),
                  QStringLiteral(" WHERE ODEME.BLCARIKODU >= -1 ")};
    s << HareketRaporuKosullari(f) << IslemTarihiAraligi(f) << OgrenciIsaretleri(f);
    s << QStringLiteral("GROUP BY ODEME.BLCARIKODU, ODEME.KARTTIPI") << QStringLiteral("ORDER BY ODEME.BLCARIKODU");
    return s;
}

HareketRaporuFiltresi HatirlatmaFiltresi(const QDate& bugun, int gunOnce)
{
    HareketRaporuFiltresi f;
    f.odenmeyenBorclar = true;
    f.bakiye = BakiyeSecimi::Borc;
    // Only the end of the due-date range is set: what fell due before today
    // and is still unpaid is listed too.
    f.vade2 = bugun.addDays(qMax(0, gunOnce));
    f.kaydiSilinenlerHaric = true;
    f.bitenlerHaric = true;
    return f;
}

} // namespace kurs::accounting::movementreport
