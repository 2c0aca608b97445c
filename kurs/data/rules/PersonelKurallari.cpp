#include "kurs/data/rules/PersonelKurallari.h"

#include <algorithm>
#include <optional>

#include "kurs/data/login/PersonelSifresi.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/openforms/PersonelFormlari.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "kurs/data/staff/PersonelSunucu.h"
#include "platform/db/Database.h"
#include "platform/db/Services.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSetState;

namespace {

void yoneticiOlmali()
{
    BilgiVerVeDur(!YoneticiMi(), kPersonelYoneticiyeAitMesaji);
}

void zorunlu(const AbstractDataSet& ds, const char* alan, const char* mesaj)
{
    BilgiVerVeDur(ds.field(QLatin1String(alan))->asString().isEmpty(), QString::fromUtf8(mesaj));
}

// The password the post gives the server: the one typed (a new USERPWD that
// is not a hash), or a clear password an older row still holds.
std::optional<QString> acikSifre(const AbstractDataSet& ds)
{
    const platform::db::Field* f = ds.field(QStringLiteral("USERPWD"));
    const QString deger = f->asString();
    if (sifreOzetiMi(deger))
        return std::nullopt;
    return deger;
}

bool yeniSifreYazildi(const AbstractDataSet& ds)
{
    const platform::db::Field* f = ds.field(QStringLiteral("USERPWD"));
    return ds.state() == DataSetState::Insert || f->asString() != f->oldValue().toString();
}

void kullaniciAdiBaskasindaVarMi(TD_Genel& m, const AbstractDataSet& ds)
{
    auto& q = m.Genel_Q;
    q.close();
    q.setSql(QStringLiteral("SELECT USERNAME FROM PERSONEL WHERE UPPER(USERNAME) = UPPER(:AD) "
                            "AND BLPERKODU IS DISTINCT FROM :KOD"));
    q.setParam(QStringLiteral("AD"), kural::metin(ds, "USERNAME"));
    q.setParam(QStringLiteral("KOD"), ds.fieldValue(QStringLiteral("BLPERKODU")));
    q.open();
    const QString digeri = q.isEmpty() ? QString() : q.field(QStringLiteral("USERNAME"))->asString();
    q.close();
    BilgiVerVeDur(!digeri.isEmpty(), digeri + QString::fromUtf8(" bu kullanıcı adı daha önceden eklenmiş."));
}

void sunucuyuGuncelle(TD_Genel& m, AbstractDataSet& ds, bool kartAcik)
{
    const QString kullanici = kural::metin(ds, "USERNAME");
    std::optional<QString> sifre = acikSifre(ds);
    // A password only goes to the server when it was typed now, or when the
    // server has no user yet and the row still holds one in clear.
    m.attachService(m.IBSecurityService1);
    const QList<platform::db::ServerUser> kullanicilar = platform::db::listUsers(m.IBSecurityService1);
    const auto bulunan = std::find_if(kullanicilar.begin(), kullanicilar.end(), [&](const platform::db::ServerUser& u) {
        return u.userName.compare(kullanici, Qt::CaseInsensitive) == 0;
    });
    const bool varMi = bulunan != kullanicilar.end();
    // A server administrator is no staff user; and a new row may not take over
    // a user the server had before it: its password would become the row's.
    BilgiVerVeDur(varMi && bulunan->admin, kYoneticiAdiPersonelOlamazMesaji);
    BilgiVerVeDur(varMi && ds.state() == DataSetState::Insert, sunucudaVarMesaji(kullanici));
    if (varMi && !yeniSifreYazildi(ds))
        sifre.reset();
    if (!varMi && !sifre) {
        // Only the card can take the password again; elsewhere the rights are saved alone.
        BilgiVerVeDur(kartAcik, kSifresizKullaniciMesaji);
        return;
    }
    if (!kartAcik) {
        sunucuKullanicisiniYaz(m.IBSecurityService1, kullanici, sifre);
        return;
    }
    if (!m.Kurs_Tr.isActive())
        m.Kurs_Tr.start();
    platform::db::Statement* dosya = D_Dosya && D_Dosya->Dosya_DB.connected() ? D_Dosya->Dosya_SQL.get() : nullptr;
    if (dosya && !dosya->transaction().isActive())
        dosya->transaction().start();
    personelSunucuHesabiniKur(m.IBSecurityService1, kullanici, sifre, *m.Personel_SQL, dosya);
}

// The embedded engine opens the files itself and takes any password: its
// staff logins are checked against their rows, so it keeps no server users
// (and its system user list is not touched by every post).
bool sunucuKullanicilariVar(TD_Genel& m)
{
    return platform::db::isRemoteDatabaseName(m.Kurs_DB.database().params().database);
}

void personelKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    yoneticiOlmali();
    zorunlu(ds, "ADI", "Personel adını girmelisiniz.");
    zorunlu(ds, "SOYADI", "Personel soyadını girmelisiniz.");
    zorunlu(ds, "USERNAME", "Personel kullanıcı adını girmelisiniz.");
    zorunlu(ds, "USERPWD", "Personel kullanıcı şifresini girmelisiniz.");
    // The name enters GRANT and the server's user list: a pasted one is checked here.
    BilgiVerVeDur(!kullaniciAdiGecerliMi(kural::metin(ds, "USERNAME")), kGecersizKullaniciAdiMesaji);
    BilgiVerVeDur(sunucuYoneticisiAdiMi(kural::metin(ds, "USERNAME")), kYoneticiAdiPersonelOlamazMesaji);
    const bool kartAcik = kural::acikMi(kPersonelKarti);
    if (kartAcik)
        kullaniciAdiBaskasindaVarMi(m, ds);
    if (sunucuKullanicilariVar(m))
        sunucuyuGuncelle(m, ds, kartAcik);
    // Last, so a refused post keeps the typed password for the next try.
    if (const std::optional<QString> sifre = acikSifre(ds))
        ds.setFieldValue(QStringLiteral("USERPWD"), personelSifreOzeti(*sifre));
}

// After the delete confirmation, before the row goes.
void sunucuKullanicisiniKaldir(TD_Genel& m, AbstractDataSet& ds)
{
    const QString kullanici = kural::metin(ds, "USERNAME");
    // A row bearing the administrator's name (left from older days) goes
    // alone: the server's administrator is never dropped with it.
    if (!kullaniciAdiGecerliMi(kullanici) || sunucuYoneticisiAdiMi(kullanici) || !sunucuKullanicilariVar(m))
        return;
    try {
        m.attachService(m.IBSecurityService1);
        const QList<platform::db::ServerUser> kullanicilar = platform::db::listUsers(m.IBSecurityService1);
        const bool yonetici = std::any_of(kullanicilar.begin(), kullanicilar.end(), [&](const platform::db::ServerUser& u) {
            return u.admin && u.userName.compare(kullanici, Qt::CaseInsensitive) == 0;
        });
        if (!yonetici)
            sunucuKullanicisiniSil(m.IBSecurityService1, kullanici);
    } catch (const std::exception&) {
        // The server's user goes with the row when it can; the row goes regardless.
    }
    if (kural::acikMi(kPersonelKarti))
        TumYetkileriKaldir(kullanici, *m.Personel_SQL);
}

void yetkiFormunuGuncelle(TD_Genel& m)
{
    auto* form = kural::acikForm<PersonelYetkiFormu>(kPersonelYetkiFormu);
    if (!form)
        return;
    const AbstractDataSet& ds = m.Personel_Ds;
    const bool bos = !ds.isActive() || ds.isEmpty() || ds.state() == DataSetState::Insert;
    form->YetkiTreeAktar(bos ? QString() : kural::metin(ds, "YETKILER"));
}

} // namespace

void PersonelKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Personel_Ds);
    r.beforeInsert = [](AbstractDataSet&) { yoneticiOlmali(); };
    r.beforeEdit = r.beforeInsert;
    r.afterInsert = [](AbstractDataSet& ds) {
        for (const char* alan : {"OGRENCIERISIM", "OGRETMENERISIM", "MUHASEBEERISIM"})
            ds.setFieldValue(QLatin1String(alan), QStringLiteral("1"));
        kural::ilkKontroluOdakla(kPersonelKarti);
    };
    r.beforePost = [&m](AbstractDataSet& ds) { personelKaydetmedenOnce(m, ds); };
    r.beforeDelete = r.beforeInsert;
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.deleteDependents = [&m](AbstractDataSet& ds) { sunucuKullanicisiniKaldir(m, ds); };
    m.Personel_Ds.afterScroll = [&m](AbstractDataSet&) { yetkiFormunuGuncelle(m); };

    m.Personel_Ds.addCalculatedField(QStringLiteral("YETKI_CAPTION"), platform::db::FieldType::String, 150);
    m.Personel_Ds.addCalculatedField(QStringLiteral("ADI_SOYADI"), platform::db::FieldType::String, 50);
    m.Personel_Ds.onCalcFields = [](AbstractDataSet& ds) {
        const QString ad = kural::adSoyadi(ds);
        ds.setFieldValue(QStringLiteral("YETKI_CAPTION"),
                         QLatin1Char('<') + ad + QString::fromUtf8("> adlı kullanıcının yetkileri"));
        ds.setFieldValue(QStringLiteral("ADI_SOYADI"), ad);
    };
}

} // namespace kurs::data
