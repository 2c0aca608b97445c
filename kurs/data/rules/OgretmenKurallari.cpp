/*
 * Installs the teacher rules on the module's data sets and keeps what hangs on the current teacher
 * in step with it. Moving to another teacher runs the after-scroll, which reads the row's key,
 * reopens the timetable select with it and then, if the card is open, the two file selects.
 * Posting goes through the name check, which can stop it by throwing. The timetable's calculated
 * fields are filled row by row from the day, times and mark, with the lesson arithmetic at the end
 * of the chain.
 */
#include "kurs/data/rules/OgretmenKurallari.h"

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/ResimAlani.h"
#include "kurs/data/openforms/ResimliKart.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::DataSetState;
using platform::db::FieldType;
using platform::text::sqlQuoted;

namespace {

// The card's first page comes forward and the control of the column takes the focus.
void kartAlaninaGit(const QString& alan)
{
    if (auto* kart = kurs::data::kural::acikForm<KayitFormu>(kOgretmenKarti))
        kart->alanaGit(alan);
}

// ADI is checked before SOYADI and the first empty one stops the check, so a row lacking both
// shows only the first message. The message is shown before the throw, and SilentAbort then keeps
// the row from being posted.
void ogretmenAdSoyad(AbstractDataSet& ds)
{
    for (const auto& [alan, mesaj] :
         {std::pair{"ADI", &kOgretmenAdiYokMesaji}, std::pair{"SOYADI", &kOgretmenSoyadiYokMesaji}}) {
        if (kurs::data::kural::metin(ds, alan).isEmpty()) {
            BilgiMesaji(*mesaj);
            kartAlaninaGit(QLatin1String(alan));
            throw platform::db::SilentAbort();
        }
    }
}

void ogretmenSorgusuAc(DataSet& ds, const QStringList& satirlar)
{
    ds.close();
    ds.setSql(satirlar);
    ds.open();
}

// Enrolments are matched by text, not by key: ADI "Ali" and SOYADI "Kaya" find the rows whose
// OGRETMEN reads "Ali Kaya" in any case. Teachers with the same full name therefore see the same
// lessons. The key is joined unquoted, so it must be able to stand as an SQL value by itself.
void dersProgramiAc(TD_Genel& m, const QString& anahtar)
{
    ogretmenSorgusuAc(m.DersProg_Q, {QStringLiteral("SELECT O.*,OD.* FROM OGRETMEN O, OGRENCIDERS OD"),
                             QStringLiteral("WHERE UPPERTR(coalesce(OD.OGRETMEN,0)) = UPPERTR(O.ADI)||") +
                                 sqlQuoted(QStringLiteral(" ")) + QStringLiteral("||UPPERTR(O.SOYADI) "),
                             QStringLiteral("AND O.BLOGRETKODU = ") + anahtar,
                             QStringLiteral("ORDER BY OD.DERS_TARIHI,OD.GUNU,OD.BASLAMASAATI")});
}

void ogretmenKartinDosyalari(const QString& anahtar)
{
    if (!kurs::data::kural::acikMi(kOgretmenKarti) || !D_Dosya || !D_Dosya->Dosya_DB.connected())
        return;
    auto* kart = kurs::data::kural::acikForm<ResimliKart>(kOgretmenKarti);
    // Both arrays are read by the same index, so their order must agree: for key 12, Dosya_Ds
    // looks for OGRT_12 and Dosya2_Ds for OGRETMEN_12.
    const std::pair<DataSet*, ResimAlani*> resimler[] = {
        {&D_Dosya->Dosya_Ds, kart ? kart->dosyaOnizlemesi() : nullptr},
        {&D_Dosya->Dosya2_Ds, kart ? kart->fotograf() : nullptr}};
    const QString etiketler[] = {QStringLiteral("OGRT_"), QStringLiteral("OGRETMEN_")};
    for (int i = 0; i < 2; ++i) {
        // Cleared before the select opens, so a teacher without a file does not keep showing the
        // previous one's picture.
        if (ResimAlani* resim = resimler[i].second)
            resim->temizle();
        ogretmenSorgusuAc(*resimler[i].first, {QStringLiteral("SELECT * FROM DOSYA"),
                                       QStringLiteral("WHERE BAGKODU=") + sqlQuoted(etiketler[i] + anahtar)});
    }
}

void adSoyadAlani(DataSet& ds)
{
    ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    ds.onCalcFields = [](AbstractDataSet& satir) {
        satir.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(satir));
    };
}

// An empty mark reads as present.
QString devamDurumu(const platform::db::Field& f)
{
    if (f.isNull())
        return QStringLiteral("Geldi");
    switch (f.asInteger()) {
    case 0:
        return QStringLiteral("Geldi");
    case 1:
        return QStringLiteral("Gelmedi");
    default:
        return {};
    }
}

// The select must carry GUNU and DEVAM_OGRETMEN, since both fields are dereferenced unchecked.
void dersProgramiHesapla(AbstractDataSet& ds)
{
    ds.setFieldValue(QStringLiteral("GUNSTR"), GunAdi(ds.field(QStringLiteral("GUNU"))->asInteger()));
    ds.setFieldValue(QStringLiteral("ToplamSaat"), ToplamSaat(ds.fieldValue(QStringLiteral("BASLAMASAATI")),
                                                              ds.fieldValue(QStringLiteral("BITISSAATI"))));
    ds.setFieldValue(QStringLiteral("DevamDrmSTR"), devamDurumu(*ds.field(QStringLiteral("DEVAM_OGRETMEN"))));
    ds.setFieldValue(QStringLiteral("ADISOYADI"), kurs::data::kural::adSoyadi(ds));
}

} // namespace

int DersDakikasi(const QVariant& baslama, const QVariant& bitis)
{
    const auto dakika = [](const QVariant& v) {
        const QTime t = SaatDegeri(v);
        // Seconds are dropped: 09:00:59 gives 540.
        return t.isValid() ? t.msecsSinceStartOfDay() / 60000 : 0;
    };
    constexpr int kGunSonu = 24 * 60;
    const int bas = dakika(baslama);
    int son = dakika(bitis);
    // 22:30 to 00:00 becomes 1350 to 1440, which is 90 minutes; 00:00 to 00:00 stays 0.
    if (son == 0 && bas > 0)
        son = kGunSonu;
    return son > bas ? son - bas : 0;
}

int ToplamSaat(const QVariant& baslama, const QVariant& bitis)
{
    // Integer division drops the remainder, so 90 minutes give 1.
    return DersDakikasi(baslama, bitis) / 60;
}

void Ogretmen_DsAfterScroll(TD_Genel& m)
{
    DataSet& ds = m.Ogretmen_Ds;
    // A row still being inserted is not in the table yet, so the timetable select could not find
    // it.
    if (ds.state() == DataSetState::Insert || !ds.isActive() || ds.isEmpty()) {
        m.DersProg_Q.close();
        return;
    }
    const QString anahtar = kurs::data::kural::anahtarMetni(ds, "BLOGRETKODU");
    dersProgramiAc(m, anahtar);
    ogretmenKartinDosyalari(anahtar);
}

void OgretmenKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.Ogretmen_Ds);
    r.beforeInsert = [](AbstractDataSet&) { kartAlaninaGit(QStringLiteral("ADI")); };
    r.confirmDelete = true;
    r.skipConfirmWhenSilmeOnayiSorma = false;
    r.skipConfirmWhenDersSiliniyor = true;
    r.beforePost = ogretmenAdSoyad;
    // The handler holds the module by reference, so the module must outlive it.
    m.Ogretmen_Ds.afterScroll = [&m](AbstractDataSet&) { Ogretmen_DsAfterScroll(m); };
    adSoyadAlani(m.Ogretmen_Ds);
    adSoyadAlani(m.OgretmenAra_Ds);

    OgretmenDersAlanlariniKur(m.DersProg_Q);
}

void OgretmenDersAlanlariniKur(DataSet& ds)
{
    ds.addCalculatedField(QStringLiteral("ADISOYADI"), FieldType::String, 40);
    ds.addCalculatedField(QStringLiteral("GUNSTR"), FieldType::String, 20);
    ds.addCalculatedField(QStringLiteral("DevamDrmSTR"), FieldType::String, 10);
    ds.addCalculatedField(QStringLiteral("ToplamSaat"), FieldType::Integer);
    // Names added here must match those dersProgramiHesapla writes.
    ds.onCalcFields = dersProgramiHesapla;
}

} // namespace kurs::data
