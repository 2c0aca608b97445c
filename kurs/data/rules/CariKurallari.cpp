/*
 * Ties the movements in ODEME to the account they belong to. CariKurallariniKur hangs the handlers
 * on the two tables; from then on scrolling reloads Odeme_Ds, and a post or delete of an account
 * carries its movements along. When an edited account is saved, beforePost asks the user,
 * writeDependents acts on the answer after the row is written, and afterPost reloads the list.
 * Every statement on ODEME tests KARTTIPI beside the key, so rows of other card kinds with the
 * same number stay out.
 */
#include "kurs/data/rules/CariKurallari.h"

#include <memory>
#include <QDate>
#include <utility>

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/ParaFormlari.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/OgrenciKurallari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/Statement.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::FieldType;
using platform::db::Statement;
using kurs::data::kural::metin;

namespace {

QString anahtarMetni(const AbstractDataSet& ds)
{
    // Read as a whole number so that the key stands in the SQL text without decimals or an
    // exponent.
    return QString::number(ds.field(QStringLiteral("BLCRKODU"))->asLargeInt());
}

// The account's copies of its data in its movements, all users' alike.
void hareketlereYansit(TD_Genel& m, AbstractDataSet& ds)
{
    Statement q(m.Cari_Tr);
    q.setParamCheck(true);
    q.setSql(QStringList{
        QStringLiteral("UPDATE ODEME SET ADI=:ADI,SOYADI=:SOYADI,CARIGRUBU=:GRUBU,CARIOZELKODU=:OZEL_KOD,"
                       "UNVANI=:UNVANI, TELEFON=:TELEFON,CEPTEL=:CEPTEL"),
        QStringLiteral("WHERE BLCARIKODU=:KOD"),
        QStringLiteral("AND KARTTIPI=") + platform::text::sqlQuoted(QStringLiteral("CARI"))});
    // These parameters are named after the account's fields, not the movement's columns: GRUBU
    // goes to CARIGRUBU and OZEL_KOD to CARIOZELKODU.
    for (const char* alan : {"ADI", "SOYADI", "GRUBU", "OZEL_KOD", "UNVANI"})
        q.setParam(QLatin1String(alan), metin(ds, alan));
    // TEL1 feeds TELEFON. Both numbers are cut to their first 15 characters, so a longer one stays
    // whole only in the account.
    q.setParam(QStringLiteral("TELEFON"), metin(ds, "TEL1").left(15));
    q.setParam(QStringLiteral("CEPTEL"), metin(ds, "CEPTEL").left(15));
    q.setParam(QStringLiteral("KOD"), ds.field(QStringLiteral("BLCRKODU"))->asFloat());
    q.execute();
}

// Whether the post asks its movements to take the account's data; they do so
// after the account's own write.
bool cariKaydetmedenOnce(AbstractDataSet& ds)
{
    auto* kart = kurs::data::kural::acikForm<CariKarti>(kCariKarti);
    if (kart && !metin(ds, "GRUBU").isEmpty())
        kart->grupSecildi();
    // The state is tested first, so a new account is saved without the question; any answer but
    // yes leaves the movements as they are.
    return ds.state() == DataSetState::Edit && SoruSor(kCariYansitSorusu, 256) == platform::ui::mrYes;
}

// Has no condition on the user, unlike the list in Cari_DsAfterScroll: movements entered by others
// go too, even if the current user cannot see them.
void hareketleriniSil(TD_Genel& m, AbstractDataSet& ds)
{
    Statement q(m.Cari_Tr);
    q.setParamCheck(true);
    q.setSql(
        QStringList{QStringLiteral("DELETE FROM ODEME WHERE BLCARIKODU=:KOD"),
                    QStringLiteral("AND KARTTIPI=") + platform::text::sqlQuoted(QStringLiteral("CARI"))});
    q.setParam(QStringLiteral("KOD"), ds.field(QStringLiteral("BLCRKODU"))->asFloat());
    q.execute();
}

} // namespace

void Cari_DsAfterScroll(TD_Genel& m)
{
    if (KonumluYenilemeSuruyor())
        return;
    DataSet& ds = m.Cari_Ds;
    // Without a saved row there is no key to select by; closing the list keeps the previous
    // account's movements from showing under the new one.
    if (ds.state() == DataSetState::Insert || ds.isEmpty()) {
        m.Odeme_Ds.close();
        return;
    }
    QStringList satirlar{QStringLiteral("SELECT * FROM ODEME"),
                         QStringLiteral("WHERE BLCARIKODU=") + anahtarMetni(ds),
                         QStringLiteral("AND KARTTIPI=") + platform::text::sqlQuoted(QStringLiteral("CARI"))};
    // Users without this right see only their own movements. The condition has to be added before
    // ORDER BY.
    if (!rightsChecker().YetkiVarMi(QStringLiteral("TUMKULLANICIGORME")))
        satirlar << KendiHareketleriKosulu(appContext().GirisKullaniciAdi);
    satirlar << QStringLiteral("ORDER BY TARIH DESC");
    m.Odeme_Ds.close();
    m.Odeme_Ds.setSql(satirlar);
    m.Odeme_Ds.open();
}

void CariKurallariniKur(TD_Genel& m)
{
    m.Cari_Ds.setTransaction(&m.Cari_Tr);
    TableRules& r = m.kurallar(m.Cari_Ds);
    r.afterInsert = [](AbstractDataSet& ds) {
        kurs::data::kural::ilkKontroluOdakla(kCariKarti);
        ds.setFieldValue(QStringLiteral("KAYIT_TARIHI"), QDate::currentDate());
    };
    // Shared by the two handlers below: beforePost stores the answer, writeDependents reads it.
    // The shared pointer keeps the flag alive after this function returns.
    auto yansit = std::make_shared<bool>(false);
    r.beforePost = [yansit](AbstractDataSet& ds) { *yansit = cariKaydetmedenOnce(ds); };
    r.writeDependents = [&m, yansit](AbstractDataSet& ds) {
        // Reads and clears the flag in one step, so an answer serves one write only.
        if (std::exchange(*yansit, false))
            hareketlereYansit(m, ds);
    };
    // An insert had closed the movement list, so it is loaded again once the row is posted,
    // cancelled or deleted.
    r.afterPost = [&m](AbstractDataSet&) { Cari_DsAfterScroll(m); };
    r.afterCancel = r.afterPost;
    r.afterDelete = r.afterPost;
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.deleteDependents = [&m](AbstractDataSet& ds) { hareketleriniSil(m, ds); };
    m.Cari_Ds.afterScroll = [&m](AbstractDataSet&) { Cari_DsAfterScroll(m); };
    m.Cari_Ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 50);
    m.Cari_Ds.onCalcFields = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
    };

    TableRules& g = m.kurallar(m.CariGrup_Ds);
    g.beforeInsert = [](AbstractDataSet&) { kurs::data::kural::ilkKontroluOdakla(kCariGrupFormu); };
    g.confirmDelete = true;
    g.skipConfirmWhenSilmeOnayiSorma = false;
}

} // namespace kurs::data
