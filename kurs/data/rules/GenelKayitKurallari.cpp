#include "kurs/data/rules/GenelKayitKurallari.h"

#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "platform/db/Statement.h"

namespace kurs::data {

using platform::db::AbstractDataSet;

GenelKayitTuruKurali genelKayitTuruKurali(const QString& tur)
{
    const auto kural = [](const char* onek, QList<GenelKayitKullanimi> kullanimlar) {
        const QString o = QLatin1String(onek);
        return GenelKayitTuruKurali{o + QStringLiteral("_EKLE"), o + QStringLiteral("_DUZENLE"),
                                    o + QStringLiteral("_SILME"), std::move(kullanimlar)};
    };
    const auto k = [](const char* tablo, const char* sutun) {
        return GenelKayitKullanimi{QLatin1String(tablo), QLatin1String(sutun)};
    };
    if (tur == QStringLiteral("B"))
        return kural("SABITLER_BOLUM", {k("OGRENCI", "BOLUMU")});
    if (tur == QStringLiteral("S"))
        return kural("SABITLER_SINIF", {k("OGRENCI", "SINIFI")});
    if (tur == QStringLiteral("K"))
        return kural("SABITLER_KURSTURU", {k("OGRENCI", "KURSTURU")});
    if (tur == QStringLiteral("D"))
        return kural("SABITLER_DERSADLARI",
                     {k("DERSLER", "DERSADI"), k("GRUP", "DERSADI"), k("OGRENCIDERS", "DERSADI")});
    if (tur == QStringLiteral("G"))
        return kural("GRUP_KONTENJAN", {k("GRUP", "GRUPADI"), k("OGRENCIDERS", "GRUPADI")});
    if (tur == QStringLiteral("T")) {
        GenelKayitTuruKurali t = kural("SABITLER_DONEM", {k("OGRENCI", "DONEMI")});
        t.anahtarla = true;
        return t;
    }
    return {};
}

int sutunUzunlugu(platform::db::Transaction& tr, const QString& tablo, const QString& sutun)
{
    platform::db::Statement q(tr);
    q.setParamCheck(true);
    q.setSql(QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R "
                            "JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = :TABLO AND R.RDB$FIELD_NAME = :SUTUN"));
    q.setParam(QStringLiteral("TABLO"), tablo);
    q.setParam(QStringLiteral("SUTUN"), sutun);
    q.execute();
    return q.fetch() && !q.value(0).isNull() ? q.value(0).toInt() : 0;
}

namespace {

// Whether a use's column can hold the name at all: an older name longer than
// the column is in no row there, and the database refuses to compare it.
bool adiTutabilir(platform::db::Transaction& tr, const GenelKayitKullanimi& u, const QString& ad)
{
    const int uzunluk = sutunUzunlugu(tr, u.tablo, u.sutun);
    return uzunluk == 0 || ad.size() <= uzunluk;
}

// The uses of a renamed row follow it; a row held by its key has nothing to follow.
void kullanimlariYenidenAdlandir(TD_Genel& m, const AbstractDataSet& ds)
{
    const GenelKayitTuruKurali k = genelKayitTuruKurali(GenelKayitTuru);
    if (k.anahtarla || ds.state() != platform::db::DataSetState::Edit)
        return;
    const platform::db::Field* ad = ds.field(QStringLiteral("KAYITADI"));
    const QString eski = ad->oldValue().toString();
    const QString yeni = ad->asString();
    if (eski.isEmpty() || eski == yeni)
        return;
    platform::db::Transaction& tr = *m.GenelKayit_Ds.transaction();
    for (const GenelKayitKullanimi& u : k.kullanimlar) {
        if (!adiTutabilir(tr, u, eski))
            continue;
        platform::db::Statement st(tr);
        st.setParamCheck(true);
        st.setSql(QStringLiteral("UPDATE %1 SET %2 = :YENI WHERE %2 = :ESKI").arg(u.tablo, u.sutun));
        st.setParam(QStringLiteral("YENI"), yeni);
        st.setParam(QStringLiteral("ESKI"), eski);
        st.execute();
    }
}


// A new or changed name longer than a use can hold would be cut on the
// student, or refused by the database with its own text on a rename: refused
// here, in plain words.
void genelKayitAdUzunlugu(TD_Genel& m, AbstractDataSet& ds)
{
    platform::db::Field* ad = ds.field(QStringLiteral("KAYITADI"));
    // A name left as it was (only the note changed) stays whole, however long
    // older or imported data made it: only a name typed now is measured.
    if (ds.state() == platform::db::DataSetState::Edit && !ad->isChanged())
        return;
    // " a1" beside "a1" would be two names that look alike.
    const QString kirpilmis = ad->asString().trimmed();
    if (kirpilmis != ad->asString())
        ad->setAsString(kirpilmis);
    const int sinir = GenelKayitAdSiniri(m);
    UyarVeDur(sinir > 0 && kirpilmis.size() > sinir, genelKayitUzunAdMesaji(sinir), MesajModu, nullptr);
}

} // namespace

QString genelKayitUzunAdMesaji(int sinir)
{
    return QStringLiteral("Bu listedeki adlar en çok %1 karakter olabilir.").arg(sinir);
}

int GenelKayitAdSiniri(TD_Genel& m)
{
    platform::db::Transaction& tr = *m.GenelKayit_Ds.transaction();
    int sinir = sutunUzunlugu(tr, QStringLiteral("GENELKAYIT"), QStringLiteral("KAYITADI"));
    const GenelKayitTuruKurali k = genelKayitTuruKurali(GenelKayitTuru);
    if (k.anahtarla)
        return sinir; // the uses hold the key
    for (const GenelKayitKullanimi& u : k.kullanimlar) {
        const int uzunluk = sutunUzunlugu(tr, u.tablo, u.sutun);
        if (uzunluk > 0 && (sinir == 0 || uzunluk < sinir))
            sinir = uzunluk;
    }
    return sinir;
}

bool GenelKayitKullaniliyor(TD_Genel& m)
{
    const AbstractDataSet& ds = m.GenelKayit_Ds;
    const GenelKayitTuruKurali k = genelKayitTuruKurali(GenelKayitTuru);
    // Students hold a term by its key, everything else by its name.
    const QVariant deger = k.anahtarla ? QVariant(ds.field(QStringLiteral("BLGKKODU"))->asLargeInt())
                                       : QVariant(ds.field(QStringLiteral("KAYITADI"))->asString());
    platform::db::Transaction& tr = *m.GenelKayit_Ds.transaction();
    for (const GenelKayitKullanimi& u : k.kullanimlar) {
        if (!k.anahtarla && !adiTutabilir(tr, u, deger.toString()))
            continue;
        auto& q = m.Genel_Q;
        q.close();
        q.setSql(QStringLiteral("SELECT COUNT(%2) FROM %1 WHERE %2 = :DEGER").arg(u.tablo, u.sutun));
        q.setParam(QStringLiteral("DEGER"), deger);
        q.open();
        if (q.fields().first()->asLargeInt() > 0)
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
    r.beforePost = [&m](AbstractDataSet& ds) {
        genelKayitAdUzunlugu(m, ds);
        ds.setFieldValue(QStringLiteral("KAYITTURU"), GenelKayitTuru);
    };
    r.writeDependents = [&m](AbstractDataSet& ds) { kullanimlariYenidenAdlandir(m, ds); };
    r.afterPost = [&m](AbstractDataSet&) {
        // New and renamed terms show at once.
        m.Donemi_Q.close();
        m.Donemi_Q.open();
    };
}

} // namespace kurs::data
