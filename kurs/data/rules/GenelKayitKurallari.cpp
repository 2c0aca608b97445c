#include "kurs/data/rules/GenelKayitKurallari.h"

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

using platform::db::AbstractDataSet;

GenelKayitTuruKurali genelKayitTuruKurali(const QString& tur)
{
    const auto kural = [](const char* onek, QStringList sorgular) {
        const QString o = QLatin1String(onek);
        return GenelKayitTuruKurali{o + QStringLiteral("_EKLE"), o + QStringLiteral("_DUZENLE"),
                                    o + QStringLiteral("_SILME"), std::move(sorgular)};
    };
    const auto sayim = [](const char* alan, const char* tablo) {
        return QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %1=%s")
            .arg(QLatin1String(alan), QLatin1String(tablo));
    };
    if (tur == QStringLiteral("B"))
        return kural("SABITLER_BOLUM", {sayim("BOLUMU", "OGRENCI")});
    if (tur == QStringLiteral("S"))
        return kural("SABITLER_SINIF", {sayim("SINIFI", "OGRENCI")});
    if (tur == QStringLiteral("K"))
        return kural("SABITLER_KURSTURU", {sayim("KURSTURU", "OGRENCI")});
    if (tur == QStringLiteral("D"))
        return kural("SABITLER_DERSADLARI", {sayim("DERSADI", "DERSLER"), sayim("DERSADI", "OGRENCIDERS")});
    if (tur == QStringLiteral("G"))
        return kural("GRUP_KONTENJAN", {sayim("GRUPADI", "GRUP"), sayim("GRUPADI", "OGRENCIDERS")});
    if (tur == QStringLiteral("T"))
        return kural("SABITLER_DONEM", {sayim("DONEMI", "OGRENCI")});
    return {};
}

bool GenelKayitKullaniliyor(TD_Genel& m)
{
    const AbstractDataSet& ds = m.GenelKayit_Ds;
    // Students hold a term by its key, everything else by its name.
    const QString deger = GenelKayitTuru == QStringLiteral("T")
                              ? QString::number(ds.field(QStringLiteral("BLGKKODU"))->asLargeInt())
                              : platform::text::sqlQuoted(ds.field(QStringLiteral("KAYITADI"))->asString());
    for (QString sorgu : genelKayitTuruKurali(GenelKayitTuru).kullanimSorgulari) {
        SorguCalistir(m.Genel_Q, sorgu.replace(QStringLiteral("%s"), deger));
        if (m.Genel_Q.fields().first()->asLargeInt() > 0)
            return true;
    }
    return false;
}

void GenelKayitKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.GenelKayit_Ds);
    r.checkRight = [](int tur) {
        const GenelKayitTuruKurali k = genelKayitTuruKurali(GenelKayitTuru);
        const QString& anahtar = tur == YetkiEkle ? k.ekle : tur == YetkiSil ? k.sil : k.duzenle;
        return anahtar.isEmpty() || rightsChecker().YetkiKontrol(tur, anahtar);
    };
    r.beforeInsert = [](AbstractDataSet&) {
        kural::odakla(kural::alanKontrolu(kGenelKayitFormu, QStringLiteral("KAYITADI")));
    };
    r.beforeDelete = [&m](AbstractDataSet&) {
        BilgiVerVeDur(GenelKayitKullaniliyor(m), kKullanilanKayitMesaji);
    };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.beforePost = [](AbstractDataSet& ds) { ds.setFieldValue(QStringLiteral("KAYITTURU"), GenelKayitTuru); };
    r.afterPost = [&m](AbstractDataSet&) {
        // New and renamed terms show at once.
        m.Donemi_Q.close();
        m.Donemi_Q.open();
    };
}

} // namespace kurs::data
