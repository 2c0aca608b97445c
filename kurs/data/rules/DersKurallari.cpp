#include "kurs/data/rules/DersKurallari.h"

#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/db/SilentAbort.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::SilentAbort;
using kurs::data::kural::metin;

namespace {

// The key is drawn before the checks that compare other rows with it.
void anahtarAl(TD_Genel& m, AbstractDataSet& ds, const char* alan, const char* uretec)
{
    if (ds.field(QLatin1String(alan))->isNull())
        ds.setFieldValue(QLatin1String(alan), m.YeniKodAlVeyaDur(QLatin1String(uretec)));
}

void sinifKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    // " a1" beside "a1" would be two codes that look alike: kept without the blanks.
    const QString kod = metin(ds, "SKODU").trimmed();
    if (kod != metin(ds, "SKODU"))
        ds.setFieldValue(QStringLiteral("SKODU"), kod.isEmpty() ? QVariant() : QVariant(kod));
    if (kod.isEmpty()) {
        BilgiMesaji(kSinifKoduYokMesaji);
        throw SilentAbort();
    }
    anahtarAl(m, ds, "BLSKKODU", "SINIFKODU_GEN");
    // Codes are kept as typed, so "a1" and "A1" are the same code: both sides folded alike.
    DataSet& q = m.Genel_Q;
    q.close();
    q.setSql(QStringList{QStringLiteral("SELECT FIRST 1 BLSKKODU FROM SINIFKODU"),
                         QStringLiteral("WHERE UPPERTR(TRIM(SKODU)) = UPPERTR(:KOD) AND BLSKKODU <> :ANAHTAR")});
    q.setParam(QStringLiteral("KOD"), kod);
    q.setParam(QStringLiteral("ANAHTAR"), ds.field(QStringLiteral("BLSKKODU"))->asFloat());
    q.open();
    if (!q.isEmpty()) {
        BilgiMesaji(kSinifKoduKullanilmisMesaji);
        throw SilentAbort();
    }
}

void dersKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    if (metin(ds, "DERSADI").isEmpty()) {
        BilgiMesaji(kDersAdiYokMesaji);
        throw SilentAbort();
    }
    anahtarAl(m, ds, "BLDERSKODU", "DERSLER_GEN");
    // A lesson belongs to the class code the form stands on.
    if (kurs::data::kural::kayitliSatirda(m.SinifKodu_Ds))
        ds.setFieldValue(QStringLiteral("BLSKKODU"), m.SinifKodu_Ds.fieldValue(QStringLiteral("BLSKKODU")));
}

// A detail closes with its own details, so no level shows rows of another master.
void detayKapat(TD_Genel& m, DataSet& detay)
{
    detay.close();
    if (&detay == &m.Dersler_Ds)
        m.Grup_Ds.close();
}

bool derslerAc(TD_Genel& m)
{
    const bool var = TabloAcVarMi(m.Dersler_Ds, QStringLiteral("DERSLER"),
                                  QStringLiteral("BLSKKODU = ") + kurs::data::kural::anahtarMetni(m.SinifKodu_Ds, "BLSKKODU"));
    // Without a lesson there is no row to scroll to, so the groups would stay on the old one.
    if (!var)
        m.Grup_Ds.close();
    return var;
}

void gruplarAc(TD_Genel& m)
{
    TabloAcVarMi(m.Grup_Ds, QStringLiteral("GRUP"),
                 QStringLiteral("BLDERSKODU = ") + kurs::data::kural::anahtarMetni(m.Dersler_Ds, "BLDERSKODU"),
                 QStringLiteral("DERS_TARIHI"));
}

void sinifinDersleriniSil(TD_Genel& m)
{
    m.SilmeOnayiSorma = true;
    const auto geriAl = qScopeGuard([&m] { m.SilmeOnayiSorma = false; });
    derslerAc(m);
    kurs::data::kural::tumSatirlariSil(m.Dersler_Ds);
}

void dersinGruplariniSil(TD_Genel& m)
{
    m.DersSiliniyor = true;
    const auto geriAl = qScopeGuard([&m] { m.DersSiliniyor = false; });
    gruplarAc(m);
    kurs::data::kural::tumSatirlariSil(m.Grup_Ds);
}

} // namespace

void SinifKodu_DsAfterScroll(TD_Genel& m)
{
    DataSet& sinif = m.SinifKodu_Ds;
    if (sinif.isEditing() || !sinif.isActive() || sinif.isEmpty())
        detayKapat(m, m.Dersler_Ds);
    else
        derslerAc(m);
}

void Dersler_DsAfterScroll(TD_Genel& m)
{
    DataSet& ders = m.Dersler_Ds;
    if (ders.state() == platform::db::DataSetState::Edit)
        return;
    // A new lesson has no groups yet; a group posted now would belong to no lesson.
    if (!kurs::data::kural::kayitliSatirda(ders))
        detayKapat(m, m.Grup_Ds);
    else
        gruplarAc(m);
}

void SinifDersKurallariniKur(TD_Genel& m)
{
    TableRules& s = m.kurallar(m.SinifKodu_Ds);
    s.beforeDelete = [&m](AbstractDataSet& ds) {
        BilgiVerVeDur(kurs::data::kural::ogrenciDersleriVar(m, ds, "BLSKKODU"), kKullanilanKayitMesaji);
    };
    s.confirmDelete = true;
    s.skipConfirmWhenSilmeOnayiSorma = false;
    s.deleteDependents = [&m](AbstractDataSet&) { sinifinDersleriniSil(m); };
    s.beforePost = [&m](AbstractDataSet& ds) { sinifKaydetmedenOnce(m, ds); };
    s.afterPost = [&m](AbstractDataSet&) { SinifKodu_DsAfterScroll(m); };
    s.afterDelete = s.afterPost;
    s.afterCancel = s.afterPost;
    m.SinifKodu_Ds.afterScroll = [&m](AbstractDataSet&) { SinifKodu_DsAfterScroll(m); };

    TableRules& d = m.kurallar(m.Dersler_Ds);
    d.beforeDelete = [&m](AbstractDataSet& ds) {
        BilgiVerVeDur(kurs::data::kural::ogrenciDersleriVar(m, ds, "BLDERSKODU"), kKullanilanKayitMesaji);
    };
    d.confirmDelete = true;
    d.skipConfirmWhenSilmeOnayiSorma = true;
    d.deleteDependents = [&m](AbstractDataSet&) { dersinGruplariniSil(m); };
    d.beforePost = [&m](AbstractDataSet& ds) { dersKaydetmedenOnce(m, ds); };
    d.afterPost = [&m](AbstractDataSet&) { Dersler_DsAfterScroll(m); };
    d.afterDelete = d.afterPost;
    d.afterCancel = d.afterPost;
    m.Dersler_Ds.afterScroll = [&m](AbstractDataSet&) { Dersler_DsAfterScroll(m); };
}

} // namespace kurs::data
