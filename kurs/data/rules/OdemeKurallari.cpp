/*
 * Decides what may be done with a movement row and what it holds when it is stored.
 * OdemeKurallariniKur hangs the functions below on the module's movement data set: rights are
 * asked according to the open forms, a new row gets defaults, and a post checks the amount,
 * settles the owner and copies the owner's columns into the row. The owner comes from a property
 * on Odeme_Ds when a form has named one, otherwise from the open forms and the module's flags. A
 * refused post shows its message, moves the focus and throws SilentAbort.
 */
#include "kurs/data/rules/OdemeKurallari.h"

#include <QDate>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/VeriMetinleri.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/Utf8.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::FieldType;
using platform::db::SilentAbort;
using kurs::data::kural::acikForm;
using kurs::data::kural::acikMi;
using kurs::data::kural::metin;

namespace {

const char* const kSahipOzelligi = "HareketSahibi";

using platform::text::U;

bool yetki(int tur, const char* anahtar)
{
    return rightsChecker().YetkiKontrol(tur, QLatin1String(anahtar));
}

bool taksitSatiriMi(const AbstractDataSet& ds)
{
    return metin(ds, "OZELKODU") == QStringLiteral("Taksit");
}

// Editing on the card: the edit right, or without it an instalment may still
// be marked paid with the instalment-payment right.
bool kartDuzenlemeYetkisi(const AbstractDataSet& ds)
{
    // With the payment form open the instalment exception does not apply, and the edit right alone
    // decides.
    if (acikMi(kOdemeFormu))
        return yetki(YetkiDuzenle, "OGR_KAYIT_ODEMEDUZENLE");
    // This first look only picks the branch: a row that is no instalment is then put to the edit
    // right through yetki, while an instalment is put to the instalment-payment right instead.
    if (rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMEDUZENLE")))
        return true;
    if (!taksitSatiriMi(ds))
        return yetki(YetkiDuzenle, "OGR_KAYIT_ODEMEDUZENLE");
    return yetki(YetkiDuzenle, "OGR_KAYIT_ODEMETAKSITODE");
}

// Each open form adds its own right: with the cash form and the student card both open, both
// rights are needed, and with neither open nothing is asked. The || skips the question for a form
// that is closed, so no right is checked for a form the user is not on.
bool odemeYetkisi(TD_Genel& m, int tur)
{
    const bool kasa = acikMi(kKasaHareketFormu);
    const bool kart = acikMi(kOgrenciKarti);
    switch (tur) {
    case YetkiEkle:
        return (!kasa || yetki(tur, "KASAKAYITEKLE")) && (!kart || yetki(tur, "OGR_KAYIT_ODEMEEKLE"));
    case YetkiDuzenle:
        return (!kasa || yetki(tur, "KASAKAYITDUZENLE")) && (!kart || kartDuzenlemeYetkisi(m.Odeme_Ds));
    case YetkiSil:
        return (!kasa || yetki(tur, "KASAKAYITSILME")) && (!kart || yetki(tur, "OGR_KAYIT_ODEMESILME"));
    }
    return true;
}

// Reads back what HareketSahibiBelirle stored. A property that was never set and the -1 that
// clears it both mean that no form has named an owner.
std::optional<HareketSahibi> verilenSahip(const TD_Genel& m)
{
    const QVariant v = m.Odeme_Ds.property(kSahipOzelligi);
    if (!v.isValid() || v.toInt() < 0)
        return std::nullopt;
    return HareketSahibi(v.toInt());
}

// Turns the chosen owner into columns of the movement. Texts are cut to the given length before
// they are written, so a 30-character ADI arrives as its first 20 characters.
void sahibiYaz(TD_Genel& m, AbstractDataSet& ds, HareketSahibi sahip)
{
    ds.setFieldValue(QStringLiteral("KARTTIPI"), KartTipi(sahip));
    const auto kopyala = [&ds](const AbstractDataSet& kaynak, const char* hedef, const char* alan, int boy) {
        ds.setFieldValue(QLatin1String(hedef), metin(kaynak, alan).left(boy));
    };
    switch (sahip) {
    case HareketSahibi::Kursiyer:
        // A column that the movement's own select does not carry is passed over, so the same list
        // serves narrower selects.
        for (const auto& [alan, deger] : OgrenciHareketAlanlari(m.Ogrenci_Ds))
            if (ds.findField(alan))
                ds.setFieldValue(alan, deger);
        return;
    case HareketSahibi::Cari: {
        const AbstractDataSet& c = m.Cari_Ds;
        // Without a current account row only KARTTIPI has been written; the key and the names stay
        // as the row had them.
        if (!c.isActive() || c.isEmpty())
            return;
        ds.setFieldValue(QStringLiteral("BLCARIKODU"), c.field(QStringLiteral("BLCRKODU"))->asFloat());
        kopyala(c, "ADI", "ADI", 20);
        kopyala(c, "UNVANI", "UNVANI", 50);
        kopyala(c, "SOYADI", "SOYADI", 20);
        kopyala(c, "CARIGRUBU", "GRUBU", 15);
        kopyala(c, "CARIOZELKODU", "OZEL_KOD", 15);
        kopyala(c, "TELEFON", "TEL1", 20);
        kopyala(c, "CEPTEL", "CEPTEL", 15);
        return;
    }
    // A cash movement has no person behind it: the key is -1, the name is the fixed text, and
    // "Nakit" replaces the "Evrak" that odemeVarsayilanlari put in at insert.
    case HareketSahibi::Kasa:
        ds.setFieldValue(QStringLiteral("BLCARIKODU"), -1);
        ds.setFieldValue(QStringLiteral("ADI"), QStringLiteral("KASA"));
        ds.setFieldValue(QStringLiteral("ISLEMTURU"), QStringLiteral("Nakit"));
        ds.setFieldValue(QStringLiteral("SOYADI"), QString());
        return;
    }
}

// The decimals of the settings row win; ParaOndalik() stands in while the settings are closed or
// empty.
int paraOndaligi(TD_Genel& m)
{
    if (m.Ayar_Ds.isActive() && !m.Ayar_Ds.isEmpty())
        return m.Ayar_Ds.field(QStringLiteral("HASSASIYET"))->asInteger();
    return ParaOndalik();
}

// The amount as the post will store it: one typed or changed in this edit is
// rounded at the money decimals; one the user left alone keeps what is stored,
// whatever the decimals are now, so marking an instalment unpaid never moves it.
double saklanacakTutar(TD_Genel& m, const AbstractDataSet& ds)
{
    const double tutar = kurs::data::kural::sayi(ds, "TUTAR");
    return ds.field(QStringLiteral("TUTAR"))->isChanged() ? Yuvarla(0, tutar, paraOndaligi(m)) : tutar;
}

// The steps build on each other: the amount is judged first, then the owner is written, and only
// then can the cash box check read the KARTTIPI that this post will store. A throw at either check
// comes before the rounded amount is put into the row.
void odemeKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    // Compared as it will be stored: 0.004 typed at two decimals is no amount.
    const double tutar = saklanacakTutar(m, ds);
    // Written as a negation so that a value that is not a number is refused together with zero and
    // negative amounts.
    if (!(tutar > 0)) {
        BilgiMesaji(kTutarYokMesaji);
        // The movement may be entered on either form; the one that is not open yields null and is
        // skipped.
        for (const QString& ad : {kOdemeFormu, kKasaHareketFormu})
            if (auto* form = acikForm<HareketFormu>(ad))
                kurs::data::kural::odakla(form->tutarKontrolu());
        throw SilentAbort();
    }
    // The open forms and the module's flags are gathered into a plain structure, so
    // HareketSahibiSec can decide without touching forms or data.
    HareketBaglami b;
    b.verilen = verilenSahip(m);
    b.ogrenciKartiAcik = acikMi(kOgrenciKarti);
    b.ogrenciHareketiAciliyor = m.OgrenciHareketiAciliyor;
    b.cariKartiAcik = acikMi(kCariKarti);
    b.cariHareketiAciliyor = m.CariHareketiAciliyor;
    b.kasaFormuAcik = acikMi(kKasaHareketFormu);
    b.kasaHareketiAciliyor = m.KasaHareketiAciliyor;
    // With no owner found the row keeps its KARTTIPI, which is why the cash box check below looks
    // at the row and not at this result.
    if (const auto sahip = HareketSahibiSec(b))
        sahibiYaz(m, ds, *sahip);
    // A row of a cash box alone is money in or out of a box: it needs one.
    if (metin(ds, "KARTTIPI") == KartTipi(HareketSahibi::Kasa) && metin(ds, "KASA_ADI").trimmed().isEmpty()) {
        BilgiMesaji(kKasaBosMesaji);
        if (auto* form = acikForm<HareketFormu>(kKasaHareketFormu))
            kurs::data::kural::odakla(form->kasaKontrolu());
        throw SilentAbort();
    }
    // An amount the user left alone is not written back at all, so the stored value stays exactly
    // as it was.
    if (ds.field(QStringLiteral("TUTAR"))->isChanged())
        ds.setFieldValue(QStringLiteral("TUTAR"), tutar);
}

// Right after the edit-time lock the row is held: what is read now stays as
// stored until the post. A copy older than another user's change is replaced
// by the stored row, and the module remembers that it was.
void odemeyiYenidenOku(TD_Genel& m, AbstractDataSet& ds)
{
    // Collects the stored values in field order. Calculated fields are left out because they are
    // not part of the stored row and a difference in them would say nothing about another user's
    // change.
    const auto saklananlar = [&ds] {
        QVariantList degerler;
        for (int i = 0; i < ds.fieldCount(); ++i)
            if (!ds.fieldAt(i)->isCalculated())
                degerler << ds.fieldAt(i)->value();
        return degerler;
    };
    const QVariantList once = saklananlar();
    ds.refreshRecord();
    // Set on each lock, to false as well, so the flag speaks of the latest lock and not of an
    // earlier one.
    m.OdemeYenidenOkundu = saklananlar() != once;
}

// A new movement starts as an unpaid debit due today: TUTARTURU "1" is the debit side and ODEDI
// "0" means not paid. Whoever creates a credit has to change TUTARTURU afterwards.
void odemeVarsayilanlari(AbstractDataSet& ds)
{
    const QDate bugun = QDate::currentDate();
    ds.setFieldValue(QStringLiteral("TUTARTURU"), QStringLiteral("1"));
    ds.setFieldValue(QStringLiteral("ISLEMTURU"), QStringLiteral("Evrak"));
    ds.setFieldValue(QStringLiteral("TARIH"), bugun);
    ds.setFieldValue(QStringLiteral("VADE"), bugun);
    ds.setFieldValue(QStringLiteral("ODEDI"), QStringLiteral("0"));
}

// Runs on each move in the movements, and does something only while the payment form is open; the
// right is looked up anew each time.
void odemeKaydirildi()
{
    if (auto* form = acikForm<OdemeFormu>(kOdemeFormu))
        form->islemTarihiDuzenlenebilir(
            rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMEISLEMTARIHI")));
}

// The display text holds the word for true, a semicolon, and the word for false: "Borç;Alacak"
// shows Borç for a debit, and "Odendi;" shows nothing for an unpaid row.
void odemeDurumAlani(AbstractDataSet& ds, const char* ad, const char* gosterim)
{
    ds.addCalculatedField(QLatin1String(ad), FieldType::Boolean)->setDisplayValues(U(gosterim));
}

} // namespace

QString KartTipi(HareketSahibi sahip)
{
    switch (sahip) {
    case HareketSahibi::Kursiyer:
        return QStringLiteral("KURSIYER");
    case HareketSahibi::Cari:
        return QStringLiteral("CARI");
    case HareketSahibi::Kasa:
        return QStringLiteral("KASA");
    }
    // Reached only by a number outside the enum, which can arise because verilenSahip casts a
    // stored int.
    return {};
}

// Each pair is named after the movement's column, not the student's, so a caller can write it as
// it stands: SINIFI goes into KURSIYERDONEMI and EVTEL into TELEFON.
QList<std::pair<QString, QVariant>> OgrenciHareketAlanlari(const AbstractDataSet& o)
{
    if (!o.isActive() || o.isEmpty())
        return {};
    // A column the student's select lacks leaves the movement's column empty.
    const auto kirp = [&o](const char* alan, int boy) {
        const platform::db::Field* f = o.findField(QLatin1String(alan));
        return QVariant(f ? f->asString().left(boy) : QString());
    };
    return {{QStringLiteral("KARTTIPI"), KartTipi(HareketSahibi::Kursiyer)},
            {QStringLiteral("BLCARIKODU"), o.field(QStringLiteral("BLOGRKODU"))->asFloat()},
            {QStringLiteral("ADI"), kirp("ADI", 20)},
            {QStringLiteral("SOYADI"), kirp("SOYADI", 20)},
            {QStringLiteral("KAYITTARIHI"), o.fieldValue(QStringLiteral("KAYITTARIHI"))},
            {QStringLiteral("KURSIYERDONEMI"), kirp("SINIFI", 15)},
            {QStringLiteral("TELEFON"), kirp("EVTEL", 20)},
            {QStringLiteral("CEPTEL"), kirp("CEPTEL", 15)}};
}

// The order of the tests is the rule. With the student card and the cash form both open the answer
// is Kursiyer, because the student is tested first; a named owner beats both.
std::optional<HareketSahibi> HareketSahibiSec(const HareketBaglami& b)
{
    if (b.verilen)
        return b.verilen;
    if (b.ogrenciKartiAcik || b.ogrenciHareketiAciliyor)
        return HareketSahibi::Kursiyer;
    if (b.cariKartiAcik || b.cariHareketiAciliyor)
        return HareketSahibi::Cari;
    if (b.kasaFormuAcik || b.kasaHareketiAciliyor)
        return HareketSahibi::Kasa;
    return std::nullopt;
}

// The choice lives on the data set itself and stays in force for all later posts until the next
// call, so a form that names an owner has to clear it with an empty value when it is done.
void HareketSahibiBelirle(TD_Genel& m, std::optional<HareketSahibi> sahip)
{
    m.Odeme_Ds.setProperty(kSahipOzelligi, sahip ? int(*sahip) : -1);
}

// The data set is tested before any field is read, so a closed or empty one simply gives false.
// The instalment itself is the debit row, TUTARTURU "1"; the payment made for it is a different
// row, which TaksitOdemesiMi recognizes.
bool OdenmisTaksitMi(const AbstractDataSet& odeme)
{
    return odeme.isActive() && !odeme.isEmpty() && taksitSatiriMi(odeme) &&
           metin(odeme, "TUTARTURU") == QStringLiteral("1") && metin(odeme, "ODEDI") == QStringLiteral("1");
}

bool TaksitOdemesiMi(const AbstractDataSet& odeme)
{
    // A payment is the credit side, TUTARTURU "0". The comparison text carries the dotted İ
    // because that is the Turkish capital of i, so "Taksit" and "taksit" both match. The caller
    // must have a current row, as the fields are read without a test.
    return metin(odeme, "KARTTIPI") == KartTipi(HareketSahibi::Kursiyer) &&
           TurkceBuyukHarf(metin(odeme, "OZELKODU")) == QStringLiteral("TAKSİT") &&
           metin(odeme, "TUTARTURU") == QStringLiteral("0");
}

// Several handlers keep a reference to the module, so it has to outlive the data sets they are
// installed on.
void OdemeKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Odeme_Ds);
    r.checkRight = [&m](int tur) { return odemeYetkisi(m, tur); };
    r.afterInsert = [](AbstractDataSet& ds) { odemeVarsayilanlari(ds); };
    r.beforePost = [&m](AbstractDataSet& ds) { odemeKaydetmedenOnce(m, ds); };
    r.afterLock = [&m](AbstractDataSet& ds) { odemeyiYenidenOku(m, ds); };
    // After a cancel the rows are loaded again, but a data set that was closed meanwhile is left
    // closed.
    r.afterCancel = [](AbstractDataSet& ds) {
        if (ds.isActive())
            KonumluYenile(ds);
    };
    r.confirmDelete = true;
    r.confirmText = kOdemeSilmeOnayi;
    // The text belongs to the row being deleted. Both branches assign it, so the note about the
    // instalment does not linger for the next, ordinary row.
    r.beforeDelete = [&m](AbstractDataSet& ds) {
        m.kurallar(m.Odeme_Ds).confirmText = TaksitOdemesiMi(ds) ? kOdemeSilmeOnayi + QStringLiteral("\r\n") + kOdenmisTaksitKalirNotu
                                           : kOdemeSilmeOnayi;
    };
    m.Odeme_Ds.afterScroll = [](AbstractDataSet&) { odemeKaydirildi(); };
    odemeDurumAlani(m.Odeme_Ds, "TUTARTURUSTR", "Borç;Alacak");
    odemeDurumAlani(m.Odeme_Ds, "TUTARTURUSTR2", "Borç;Ödeme-Teşekkür ederiz");
    odemeDurumAlani(m.Odeme_Ds, "ODEDISTR", "Odendi;");
    // One flag feeds two fields that differ only in wording: TUTARTURU "0" reads Alacak in the
    // first and the thank-you text in the second.
    m.Odeme_Ds.onCalcFields = [](AbstractDataSet& ds) {
        const bool borc = metin(ds, "TUTARTURU") == QStringLiteral("1");
        ds.setFieldValue(QStringLiteral("TUTARTURUSTR"), borc);
        ds.setFieldValue(QStringLiteral("TUTARTURUSTR2"), borc);
        ds.setFieldValue(QStringLiteral("ODEDISTR"), metin(ds, "ODEDI") == QStringLiteral("1"));
    };

    odemeDurumAlani(m.OdemeAra_Ds, "TUTARTURUSTR", "Borç;Alacak");
    m.OdemeAra_Ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 50);
    // The search has its own handler because it also joins the name and surname into one column,
    // and needs neither the second wording nor the paid flag.
    m.OdemeAra_Ds.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("TUTARTURUSTR"), metin(ds, "TUTARTURU") == QStringLiteral("1"));
        ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
    };
}

} // namespace kurs::data
