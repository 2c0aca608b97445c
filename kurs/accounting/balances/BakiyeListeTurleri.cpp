/*
 * Chooses the titles, captions, card page, layout file, print buttons and row colours of the
 * student balance list from its kind. The kind is compared exactly, case included, and one that
 * matches no branch falls through to the last return of each function.
 */
#include "kurs/accounting/balances/BakiyeListeTurleri.h"

#include "kurs/data/routines/VeriMetinleri.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::balances {

namespace {

using platform::text::U;

// Both sides go through the same Turkish upper-casing, so "borç" and " Borç " match as well; an
// empty or unknown word gets the zero colour.
qint32 yonRengi(const QString& yon)
{
    const QString y = kurs::data::TurkceBuyukHarf(yon.trimmed());
    if (y == kurs::data::TurkceBuyukHarf(QStringLiteral("Alacak")))
        return kAlacakRengi;
    if (y == kurs::data::TurkceBuyukHarf(U("Borç")))
        return kBorcRengi;
    return kSifirRengi;
}

} // namespace

QString BakiyeListeBasligi(const QString& tur)
{
    if (tur == kBakiyeListesi)
        return U("Öğrenci Bakiye Listesi");
    if (tur == kGenelBakiye)
        return U("Öğrenci Genel Bakiye Listesi");
    if (tur == kTaksitTakip)
        return U("Öğrenci Taksit Takip Listesi");
    if (tur == kFaturaTakip)
        return U("Öğrenci Fatura Takip Listesi");
    return QStringLiteral("Kursiyer Bakiye Raporu");
}

short BakiyeKartSayfasi(const QString& tur)
{
    return tur == kFaturaTakip ? 4 : 5;
}

// The caption follows the kind only under the advanced design; otherwise it stays the general one.
QString BakiyeDrmBasligi(const QString& tur, bool gelismisDizayn)
{
    if (gelismisDizayn && tur == kTaksitTakip)
        return U("Taksit Bakiyesi olanları göster");
    if (gelismisDizayn && tur == kFaturaTakip)
        return U("Fatura Bakiyesi olanları göster");
    return U("Genel Bakiyesi olanları göster");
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

// The values follow the field order of the struct. Under the advanced design each known kind shows
// exactly one button and an unknown kind shows none.
BakiyeYazdirmaDugmeleri BakiyeYazdirmaDugmeleriniBul(const QString& tur, bool gelismisDizayn)
{
    if (!gelismisDizayn)
        return {true, true, false, false};
    return {tur == kGenelBakiye, tur == kBakiyeListesi, tur == kTaksitTakip, tur == kFaturaTakip};
}

qint32 BakiyeSatirRengi(const QString& tur, const QString& genelYonu, const QString& taksitYonu,
                        double faturaKalan)
{
    // The test is for any value other than zero, so a negative remainder is pink too.
    if (tur == kFaturaTakip)
        return faturaKalan != 0 ? kBorcRengi : kSifirRengi;
    if (tur == kTaksitTakip)
        return yonRengi(taksitYonu);
    return yonRengi(genelYonu);
}

} // namespace kurs::accounting::balances
