#include "kurs/accounting/balances/BakiyeListeTurleri.h"

#include "kurs/data/routines/VeriMetinleri.h"

namespace kurs::accounting::balances {

namespace {

QString S(const char* metin)
{
    return QString::fromUtf8(metin);
}

qint32 yonRengi(const QString& yon)
{
    const QString y = kurs::data::TurkceBuyukHarf(yon.trimmed());
    if (y == kurs::data::TurkceBuyukHarf(QStringLiteral("Alacak")))
        return kAlacakRengi;
    if (y == kurs::data::TurkceBuyukHarf(S("Borç")))
        return kBorcRengi;
    return kSifirRengi;
}

} // namespace

QString BakiyeListeBasligi(const QString& tur)
{
    if (tur == kBakiyeListesi)
        return S("Öğrenci Bakiye Listesi");
    if (tur == kGenelBakiye)
        return S("Öğrenci Genel Bakiye Listesi");
    if (tur == kTaksitTakip)
        return S("Öğrenci Taksit Takip Listesi");
    if (tur == kFaturaTakip)
        return S("Öğrenci Fatura Takip Listesi");
    return QStringLiteral("Kursiyer Bakiye Raporu");
}

short BakiyeKartSayfasi(const QString& tur)
{
    return tur == kFaturaTakip ? 4 : 5;
}

QString BakiyeDrmBasligi(const QString& tur, bool gelismisDizayn)
{
    if (gelismisDizayn && tur == kTaksitTakip)
        return S("Taksit Bakiyesi olanları göster");
    if (gelismisDizayn && tur == kFaturaTakip)
        return S("Fatura Bakiyesi olanları göster");
    return S("Genel Bakiyesi olanları göster");
}

QString BakiyeOzelRaporDosyasi(const QString& tur)
{
    if (tur == kGenelBakiye)
        return QStringLiteral("OGENELBAKIYE.RAP");
    if (tur == kTaksitTakip)
        return QStringLiteral("TAKSITTAKIP.RAP");
    if (tur == kFaturaTakip)
        return QStringLiteral("FATURATAKIP.RAP");
    return QStringLiteral("OGRBAKIYE.RAP");
}

BakiyeYazdirmaDugmeleri BakiyeYazdirmaDugmeleriniBul(const QString& tur, bool gelismisDizayn)
{
    if (!gelismisDizayn)
        return {true, true, false, false};
    return {tur == kGenelBakiye, tur == kBakiyeListesi, tur == kTaksitTakip, tur == kFaturaTakip};
}

qint32 BakiyeSatirRengi(const QString& tur, const QString& genelYonu, const QString& taksitYonu,
                        double faturaKalan)
{
    if (tur == kFaturaTakip)
        return faturaKalan != 0 ? kBorcRengi : kSifirRengi;
    if (tur == kTaksitTakip)
        return yonRengi(taksitYonu);
    return yonRengi(genelYonu);
}

} // namespace kurs::accounting::balances
