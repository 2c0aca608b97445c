/*
 * Applies a list of row edits and inserts to the movement data set in one transaction. The plan is
 * walked twice: first to check it without writing, then, while a TekCommit object is alive, to
 * edit or append, fill and post each row, with a single commitRetaining after the last one. An
 * exception in the second walk leads to a cancel, a rollback and a reload before it is passed on.
 * Both walks move the cursor of the module's shared data set.
 */
#include "kurs/accounting/core/HareketPlani.h"

#include <cmath>
#include <utility>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/TekCommit.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/OdemeKurallari.h"
#include "platform/db/DataSet.h"
#include "platform/db/Transaction.h"

namespace kurs::accounting {

using platform::db::DataSet;

HareketDegisikligi HareketDegisikligi::duzenle(qint64 anahtar, QList<AlanDegeri> alanlar, QString aciklamaEki)
{
    HareketDegisikligi d;
    d.tur = Tur::Duzenle;
    d.anahtar = anahtar;
    d.alanlar = std::move(alanlar);
    d.aciklamaEki = std::move(aciklamaEki);
    return d;
}

HareketDegisikligi HareketDegisikligi::ekle(QList<AlanDegeri> alanlar)
{
    HareketDegisikligi d;
    d.alanlar = std::move(alanlar);
    return d;
}

std::optional<QVariant> HareketDegisikligi::deger(const QString& alan) const
{
    // Searched from the back, so the later entry wins when a column is listed twice. That matches
    // alanlariYaz, which sets the fields in list order: TUTAR 100 followed by TUTAR 300 gives 300
    // in both.
    for (auto it = alanlar.crbegin(); it != alanlar.crend(); ++it)
        if (it->alan == alan)
            return it->deger;
    return std::nullopt;
}

bool ParaEsit(double a, double b, int ondalik)
{
    return std::abs(a - b) < 0.5 * std::pow(10.0, -ondalik);
}

double ParaYuvarla(double tutar, int ondalik)
{
    return tutar > 0 ? kurs::data::Yuvarla(0, tutar, ondalik) : tutar;
}

namespace {

const QString kAnahtar = QStringLiteral("BLODEMEKODU");

bool satiraGit(DataSet& ds, qint64 anahtar)
{
    return ds.locate(kAnahtar, double(anahtar));
}

void planiDenetle(DataSet& ds, const HareketPlani& plan, int ondalik)
{
    if (!ds.isActive())
        throw PlanHatasi{QString::fromUtf8("Hareket listesi açık değil.")};
    for (const HareketDegisikligi& d : plan) {
        if (d.tur == HareketDegisikligi::Tur::Duzenle && !satiraGit(ds, d.anahtar))
            throw PlanHatasi{QString::fromUtf8("Değiştirilecek hareket bulunamadı; liste yeniden yüklendi.")};
        const std::optional<QVariant> tutar = d.deger(QStringLiteral("TUTAR"));
        const bool tutarGerekli = d.tur == HareketDegisikligi::Tur::Ekle;
        // The amount is tested after rounding, so 0.004 at 2 decimals becomes 0 and is refused.
        // Writing it as "not above 0" refuses a NaN too. An added row must carry TUTAR, while an
        // edit may leave it out.
        if ((tutar && !(ParaYuvarla(tutar->toDouble(), ondalik) > 0)) || (tutarGerekli && !tutar))
            throw PlanHatasi{kurs::data::kTutarYokMesaji};
    }
}

void alanlariYaz(DataSet& ds, const HareketDegisikligi& d)
{
    for (const AlanDegeri& a : d.alanlar) {
        platform::db::Field* f = ds.field(a.alan);
        // Only text values are cut, and a field size of 0 counts as no limit.
        if (a.deger.typeId() == QMetaType::QString && f->size() > 0)
            ds.setFieldValue(a.alan, a.deger.toString().left(f->size()));
        else
            ds.setFieldValue(a.alan, a.deger);
    }
    // Runs after the columns are set, so the note lands behind an ACIKLAMA written by the same
    // change. When the column is too short, the cut takes the end of the note and not the older
    // text.
    if (!d.aciklamaEki.isEmpty()) {
        platform::db::Field* f = ds.field(QStringLiteral("ACIKLAMA"));
        const QString metin = f->asString() + d.aciklamaEki;
        ds.setFieldValue(QStringLiteral("ACIKLAMA"), f->size() > 0 ? metin.left(f->size()) : metin);
    }
}

void geriAl(DataSet& ds)
{
    // Two separate try blocks: a failing cancel must not keep the rollback and the reload from
    // running.
    try {
        if (ds.isEditing())
            ds.cancel();
    } catch (const std::exception&) {
        // The rollback below undoes it anyway.
    }
    try {
        if (ds.transaction() && ds.transaction()->isActive())
            ds.transaction()->rollbackRetaining();
        kurs::data::KonumluYenile(ds);
    } catch (const std::exception&) {
        // A broken connection keeps nothing; the first error is the one to tell.
    }
}

} // namespace

QList<qint64> HareketPlaniniUygula(kurs::data::TD_Genel& m, const HareketPlani& plan)
{
    DataSet& ds = m.Odeme_Ds;
    planiDenetle(ds, plan, kurs::data::ParaOndalik());
    QList<qint64> eklenenler;
    {
        kurs::data::TekCommit tek(m);
        try {
            for (const HareketDegisikligi& d : plan) {
                if (d.tur == HareketDegisikligi::Tur::Duzenle) {
                    satiraGit(ds, d.anahtar);
                    // Cleared right before edit(), so a true value afterwards can only come from
                    // this edit and not from an earlier one.
                    m.OdemeYenidenOkundu = false;
                    ds.edit();
                    // The plan was made on the copy another user has changed since.
                    if (std::exchange(m.OdemeYenidenOkundu, false))
                        throw PlanHatasi{kurs::data::kHareketDegistirilmisMesaji};
                } else {
                    ds.append();
                }
                alanlariYaz(ds, d);
                ds.post();
                // The key is read after the post, while the cursor still stands on the new row.
                if (d.tur == HareketDegisikligi::Tur::Ekle)
                    eklenenler << ds.field(kAnahtar)->asLargeInt();
            }
            ds.transaction()->commitRetaining();
        } catch (...) {
            // PlanHatasi has no std::exception base, so only the catch-all sees both kinds of
            // refusal. geriAl swallows std::exception errors of its own, which lets the rethrow
            // below pass on the first one.
            geriAl(ds);
            throw;
        }
    }
    return eklenenler;
}

} // namespace kurs::accounting
