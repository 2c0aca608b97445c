/*
 * Guards the cash boxes with rights, use and duplicate checks, and gives new invoice items their
 * defaults and a name check. The rights are checked whether or not the cash-box form is open,
 * while the use, name and duplicate checks apply only with it open. A refusal ends the action from
 * inside the handler, so the steps after it rely on the earlier ones having passed.
 */
#include "kurs/data/rules/KasaKurallari.h"

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/SilentAbort.h"
#include "platform/db/Statement.h"
#include "platform/text/Utf8.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::SilentAbort;
using platform::db::Statement;
using kurs::data::kural::metin;

namespace {

using platform::text::U;

// A cash-box right the user lacks stops the action with its own refusal.
bool kasaYetkisi(const char* anahtar, const char* islem)
{
    if (rightsChecker().YetkiVarMi(QLatin1String(anahtar)))
        return true;
    // This call is what ends the action: kasaKaydetmedenOnce ignores the returned value and relies
    // on the stop.
    BilgiVerVeDur(true, KasaYetkiMesaji(U(islem)));
    return false;
}

bool kasaYetkisi(int tur)
{
    switch (tur) {
    case YetkiEkle:
        return kasaYetkisi("KASATANIM_EKLE", "Ekleme");
    case YetkiDuzenle:
        return kasaYetkisi("KASATANIM_DUZENLE", "Düzeltme");
    case YetkiSil:
        return kasaYetkisi("KASATANIM_SILME", "Silme");
    }
    // A kind other than adding, editing or deleting needs no cash-box right.
    return true;
}

bool kasaFormu()
{
    return kurs::data::kural::acikMi(kKasaTanimFormu);
}

QObject* adKontrolu()
{
    return kurs::data::kural::alanKontrolu(kKasaTanimFormu, QStringLiteral("KASA_ADI"));
}

void kullanimdaysaDur(TD_Genel& m, const AbstractDataSet& ds, const QString& mesaj)
{
    // The form is asked first, so with it closed no query runs and the box may be changed.
    UyarVeDur(kasaFormu() && KasaKullaniliyorMu(m, metin(ds, "KASA_ADI")), mesaj, MesajModu, nullptr);
}

void ayniAdliKasa(TD_Genel& m, const AbstractDataSet& ds)
{
    auto& q = m.Genel_Q;
    q.close();
    // The box's own key is left out so that saving it unchanged does not report itself. Both names
    // are folded by the server, so "merkez" and "MERKEZ" count as the same box.
    q.setSql(QStringList{QStringLiteral("SELECT * FROM KASA"),
                         QStringLiteral("WHERE BLKODU<>:KOD AND UPPERTR(KASA_ADI)=UPPERTR(:AD)")});
    q.setParam(QStringLiteral("KOD"), ds.field(QStringLiteral("BLKODU"))->asFloat());
    q.setParam(QStringLiteral("AD"), metin(ds, "KASA_ADI"));
    q.open();
    if (q.isEmpty())
        return;
    // Shows the stored box's name, YETKILI and ACIKLAMA, read while the query is still open on it,
    // so the user can tell which box is in the way.
    UyarVeDur(true,
              kKasaMukerrerMesaji + metin(q, "KASA_ADI") + QLatin1Char(' ') + metin(q, "YETKILI") +
                  QStringLiteral("\r\n") + metin(q, "ACIKLAMA"),
              MesajModu, nullptr);
}

void kasaKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    // Saving a box is adding one to the list, whether new or edited: the edit
    // right only lets the edit start.
    kasaYetkisi(YetkiEkle);
    if (!kasaFormu())
        return;
    // A name of blanks alone is refused too, before the duplicate search would run on it. The
    // name's control goes along with the warning.
    UyarVeDur(metin(ds, "KASA_ADI").trimmed().isEmpty(), kKasaAdiYokMesaji, MesajModu, adKontrolu());
    ayniAdliKasa(m, ds);
}

void kasaSilmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    if (!kasaFormu())
        return;
    // The use check comes before the question, so nobody is asked to confirm a deletion that would
    // be refused. Any answer but yes aborts without a further message.
    kullanimdaysaDur(m, ds, kKasaSilmeMesaji);
    if (OnayMesaji() != platform::ui::mrYes)
        throw SilentAbort();
}

void stokKurallari(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Stok_Ds);
    r.afterInsert = [](AbstractDataSet& ds) {
        // A new item starts with price 0, rate 0 and the unit "Adet"; these are set at insert
        // only, so a later edit never resets them.
        ds.setFieldValue(QStringLiteral("BIRIM_FIYAT"), 0);
        ds.setFieldValue(QStringLiteral("KDV_ORAN"), 0);
        ds.setFieldValue(QStringLiteral("BIRIMI"), QStringLiteral("Adet"));
    };
    r.beforePost = [](AbstractDataSet& ds) {
        if (metin(ds, "STOKADI").isEmpty()) {
            BilgiMesaji(kKalemAdiYokMesaji);
            throw SilentAbort();
        }
    };
}

} // namespace

QString KasaYetkiMesaji(const QString& islem)
{
    // Without a login object both names stay empty and the refusal is still worded.
    const TVnKPassword* giris = appContext().VnKPassword1;
    const QString adi = giris ? giris->UserFirstName : QString();
    const QString soyadi = giris ? giris->UserLastName : QString();
    return QStringLiteral("Kullanıcı : ") + adi + QLatin1Char(' ') + soyadi + QStringLiteral(" Kasa ") +
           islem + QStringLiteral(" Yetkiniz Yok !");
}

bool KasaKullaniliyorMu(TD_Genel& m, const QString& kasaAdi)
{
    // Only existence matters, so the query stops at the first matching movement instead of
    // counting them all. It runs on Kasa_Tr with its own statement and leaves Genel_Q alone.
    Statement q(m.Kasa_Tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM ODEME WHERE UPPERTR(KASA_ADI)=UPPERTR(:AD)"));
    q.setParam(QStringLiteral("AD"), kasaAdi);
    q.execute();
    return q.fetch();
}

void KasaKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.KasaTan_Ds);
    r.checkRight = [](int tur) { return kasaYetkisi(tur); };
    r.afterInsert = [](AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("KASA_ADI"), QString());
        kurs::data::kural::odakla(adKontrolu());
    };
    // Checked before the edit starts, while KASA_ADI is still the name the movements hold; after a
    // rename the search would miss them. A box in use is thus closed to every edit in the form,
    // not just to a new name.
    r.beforeEdit = [&m](AbstractDataSet& ds) { kullanimdaysaDur(m, ds, kKasaDegistirmeMesaji); };
    r.beforePost = [&m](AbstractDataSet& ds) { kasaKaydetmedenOnce(m, ds); };
    r.beforeDelete = [&m](AbstractDataSet& ds) { kasaSilmedenOnce(m, ds); };
    stokKurallari(m);
}

} // namespace kurs::data
