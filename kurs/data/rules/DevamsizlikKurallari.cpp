#include "kurs/data/rules/DevamsizlikKurallari.h"

#include <memory>
#include <optional>
#include <QDate>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/DersFormlari.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::FieldType;

namespace {

// The enrolment an absence belongs to.
struct DersAnahtari {
    qint64 ogrenci = 0;
    qint64 ders = 0;
};

DersAnahtari dersAnahtari(const AbstractDataSet& ds)
{
    return {ds.field(QStringLiteral("BLOGRKODU"))->asLargeInt(),
            ds.field(QStringLiteral("BLOGRDERSKODU"))->asLargeInt()};
}

// The enrolment's flag tells whether any absence of it remains. It is written
// in the absence's own transaction after the change, so both are committed
// together or not at all.
void dersDevamIsaretiniYaz(TD_Genel& m, const DersAnahtari& anahtar)
{
    platform::db::Statement st(m.Devamsizlik_Tr);
    st.setParamCheck(true);
    st.setSql(QStringList{
        QStringLiteral("UPDATE OGRENCIDERS SET DEVAM_OGRENCI ="),
        QStringLiteral("  IIF(EXISTS(SELECT 1 FROM DEVAMSIZLIK WHERE BLOGRDERSKODU = :BLOGRDERSKODU), 1, 0)"),
        QStringLiteral("WHERE BLOGRKODU = :BLOGRKODU AND BLOGRDERSKODU = :BLOGRDERSKODU")});
    st.setParam(QStringLiteral("BLOGRKODU"), anahtar.ogrenci);
    st.setParam(QStringLiteral("BLOGRDERSKODU"), anahtar.ders);
    st.execute();
}

void formunDevamDurumu()
{
    if (auto* form = kurs::data::kural::acikForm<DevamsizlikFormu>(kDevamsizlikFormuAdi))
        form->DevamDurumuYaz(form->DevamDurumBul());
}

void yeniDevamsizlik(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("KAYITTARIHI"), QDate::currentDate());
    ds.setFieldValue(QStringLiteral("DERSTARIHI"), QDate::currentDate());
    ds.setFieldValue(QStringLiteral("DEVAM_DURUMU"), 0);
}

// An absence without an enrolment is dropped silently.
void kaydetmedenOnce(AbstractDataSet& ds)
{
    if (!ds.field(QStringLiteral("BLOGRDERSKODU"))->isNull())
        return;
    ds.cancel();
    throw platform::db::SilentAbort();
}

// The replaced absence goes after the new one is written and before the commit.
void degistirileniSil(TD_Genel& m, const AbstractDataSet& ds)
{
    if (m.DegistirilenDevamsizlik <= 0 || ds.state() != platform::db::DataSetState::Insert)
        return;
    platform::db::Statement st(m.Devamsizlik_Tr);
    st.setParamCheck(true);
    st.setSql(QStringLiteral("DELETE FROM DEVAMSIZLIK WHERE BLDEVAMKODU = :BLDEVAMKODU"));
    st.setParam(QStringLiteral("BLDEVAMKODU"), m.DegistirilenDevamsizlik);
    st.execute();
}

void kaydettiktenSonra(TD_Genel& m, AbstractDataSet& ds)
{
    m.DegistirilenDevamsizlik = 0;
    if (!m.DevamTopluIslem)
        KonumluYenile(ds);
    formunDevamDurumu();
}

void hesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("DEVAM_DURUMU_STR"),
                     DevamDurumuAdi(ds.field(QStringLiteral("DEVAM_DURUMU"))->asInteger()));
    ds.setFieldValue(QStringLiteral("OGRENCI_ADSOY"), kurs::data::kural::adSoyadi(ds));
}

} // namespace

void DevamsizlikYerineKaydet(TD_Genel& m, qint64 eski)
{
    platform::db::DataSet& ds = m.Devamsizlik_Ds;
    if (!m.SilmeYetkisi(ds)) {
        ds.cancel();
        throw platform::db::SilentAbort();
    }
    m.DegistirilenDevamsizlik = eski;
    ds.post();
}

QString DevamDurumuAdi(int durum)
{
    static const char16_t* const kDurumlar[] = {u"Gelmedi", u"Geç Kaldı", u"İzinli", u"Raporlu"};
    return durum >= 0 && durum <= 3 ? QString::fromUtf16(kDurumlar[durum]) : QString();
}

void DevamsizlikKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Devamsizlik_Ds);
    r.afterInsert = [&m](AbstractDataSet& ds) {
        m.DegistirilenDevamsizlik = 0;
        yeniDevamsizlik(ds);
    };
    // A delete has left the row by the time of the commit, so the enrolment of
    // the row to go is kept from before the delete; each post clears it.
    auto silinenDers = std::make_shared<std::optional<DersAnahtari>>();
    r.beforePost = [silinenDers](AbstractDataSet& ds) {
        silinenDers->reset();
        kaydetmedenOnce(ds);
    };
    r.afterPost = [&m](AbstractDataSet& ds) { kaydettiktenSonra(m, ds); };
    r.afterCancel = [&m](AbstractDataSet&) { m.DegistirilenDevamsizlik = 0; };
    r.writeDependents = [&m](AbstractDataSet& ds) { degistirileniSil(m, ds); };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = true;
    r.deleteDependents = [silinenDers](AbstractDataSet& ds) { *silinenDers = dersAnahtari(ds); };
    r.beforeCommit = [&m, silinenDers](AbstractDataSet& ds) {
        dersDevamIsaretiniYaz(m, *silinenDers ? **silinenDers : dersAnahtari(ds));
    };
    r.afterDelete = [](AbstractDataSet&) { formunDevamDurumu(); };

    m.Devamsizlik_Ds.addCalculatedField(QStringLiteral("DEVAM_DURUMU_STR"), FieldType::String, 30);
    m.Devamsizlik_Ds.addCalculatedField(QStringLiteral("OGRENCI_ADSOY"), FieldType::String, 100);
    m.Devamsizlik_Ds.onCalcFields = hesapla;
}

} // namespace kurs::data
