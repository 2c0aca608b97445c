/*
 * Turns one set of form inputs into dated group rows, marks those that clash with stored groups,
 * and writes the unmarked ones into the module's data sets. PlanOlustur works on plain values and
 * touches no table; PlanSatiriEkle puts its rows into a memory table, where CakismaKontrol, run as
 * the before-post hook, fills HataDrm. PlanKayitlariniAktar reads that mark and settles the class
 * code, then the lesson, then the group. That order is fixed, since each step takes its parent key
 * from the record the step before left current in TD_Genel.
 */
#include "kurs/lessonplan/DersPlani.h"

#include <QScopeGuard>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/rules/DersKurallari.h"
#include "kurs/data/rules/GrupKurallari.h"
#include "kurs/data/rules/ZamanAraliklari.h"
#include "platform/db/MemoryTable.h"

namespace kurs::lessonplan {

using kurs::data::SaatDegeri;
using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldType;

namespace {

QString metin(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan)).toString();
}

QVariant deger(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan));
}

// Dates are judged before times, so with both wrong only the date message comes back. Unset dates
// pass here without a refusal; PlanOlustur then returns no rows for them.
std::optional<PlanReddi> girdiReddi(const DersPlaniGirdisi& g)
{
    if (g.baslamaTarihi.isValid() && g.bitisTarihi.isValid() && g.bitisTarihi < g.baslamaTarihi)
        return PlanReddi{kBitisTarihiMesaji, PlanAlani::BitisTarihi};
    const kurs::data::SaatAraligi saatler = kurs::data::saatAraligi(g.baslamaSaati, g.bitisSaati);
    // Each time is tested for being given before the two are compared, so an empty edit gets its
    // own message and not the one about order.
    if (!saatler.baslangic.isValid())
        return PlanReddi{kBaslamaSaatiBosMesaji, PlanAlani::BaslamaSaati};
    if (!saatler.bitis.isValid())
        return PlanReddi{kBitisSaatiBosMesaji, PlanAlani::BitisSaati};
    // Equal times made groups of no length, which no clash check can see.
    if (saatler.bosMu())
        return PlanReddi{kBitisSaatiMesaji, PlanAlani::BitisSaati};
    return std::nullopt;
}

// Every row carries the whole range in baslamaTarihi and bitisTarihi; dersTarihi is the single day
// of the lesson, and gunu is derived from it.
PlanSatiri planSatiri(const DersPlaniGirdisi& g, const QDate& gun)
{
    PlanSatiri s;
    s.sinifAdi = g.sinifAdi;
    s.grupAdi = g.grupAdi;
    s.dersAdi = g.dersAdi;
    s.ogretmen = g.ogretmen;
    s.yedekOgretmen = g.yedekOgretmen;
    s.gunu = gun.dayOfWeek();
    s.gunStr = kurs::data::GunAdi(s.gunu);
    s.dersTarihi = gun;
    s.baslamaSaati = SaatDegeri(g.baslamaSaati);
    s.bitisSaati = SaatDegeri(g.bitisSaati);
    s.baslamaTarihi = g.baslamaTarihi;
    s.bitisTarihi = g.bitisTarihi;
    s.kontenjan = g.kontenjan;
    return s;
}

// The class code of the name becomes the current one, made when missing.
void sinifKoduBul(kurs::data::TD_Genel& m, const QString& sinifAdi)
{
    DataSet& sinif = m.SinifKodu_Ds;
    if (!sinif.isActive())
        kurs::data::TabloAc(sinif, QStringLiteral("SINIFKODU"));
    // The search uses the first 15 characters, the width SINIFADI has in the plan table. Found or
    // newly posted, the record must be current afterwards, because dersBul and grupYaz read
    // BLSKKODU from it.
    if (!sinif.locate(QStringLiteral("SKODU"), sinifAdi.left(15))) {
        sinif.append();
        sinif.setFieldValue(QStringLiteral("SKODU"), sinifAdi);
        sinif.post();
    }
    // dersBul searches Dersler_Ds next, so while that set is closed the class code's scroll
    // handler is called by hand.
    if (!m.Dersler_Ds.isActive())
        kurs::data::SinifKodu_DsAfterScroll(m);
}

// The lesson of the row under the current class code, made when missing.
void dersBul(kurs::data::TD_Genel& m, const AbstractDataSet& plan)
{
    DataSet& ders = m.Dersler_Ds;
    // A lesson that is found keeps its stored teachers; those of the plan row go only into a new
    // lesson.
    if (!ders.locate(QStringLiteral("DERSADI"), deger(plan, "DERSADI"))) {
        ders.append();
        ders.setFieldValue(QStringLiteral("BLSKKODU"), m.SinifKodu_Ds.fieldValue(QStringLiteral("BLSKKODU")));
        for (const char* alan : {"DERSADI", "OGRETMEN", "YEDEK_OGRETMEN"})
            ders.setFieldValue(QLatin1String(alan), deger(plan, alan));
        ders.post();
    }
    if (!m.Grup_Ds.isActive())
        kurs::data::Dersler_DsAfterScroll(m);
}

void grupYaz(kurs::data::TD_Genel& m, AbstractDataSet& plan)
{
    DataSet& grup = m.Grup_Ds;
    grup.append();
    // The copy comes first, so whatever it puts into the three fields below is overwritten by the
    // values of the current lesson and class code.
    kurs::data::AlanlariKopyala(plan, grup);
    grup.setFieldValue(QStringLiteral("BLDERSKODU"), m.Dersler_Ds.fieldValue(QStringLiteral("BLDERSKODU")));
    grup.setFieldValue(QStringLiteral("SINIFADI"), m.SinifKodu_Ds.fieldValue(QStringLiteral("SKODU")));
    grup.setFieldValue(QStringLiteral("BLSINIFKODU"), m.SinifKodu_Ds.fieldValue(QStringLiteral("BLSKKODU")));
    grup.post();
}

} // namespace

bool KayitOlusturulabilir(const DersPlaniGirdisi& g)
{
    return EksikGirdiler(g).isEmpty();
}

// KayitOlusturulabilir and EksikGirdiSatiri both ask this list, so button and text follow the same
// conditions. Only missing inputs count: an end before the start passes here and is refused by
// PlanOlustur.
QStringList EksikGirdiler(const DersPlaniGirdisi& g)
{
    QStringList eksik;
    const auto bak = [&eksik](bool yok, const char* baslik) {
        if (yok)
            eksik << QString::fromUtf8(baslik);
    };
    bak(g.sinifAdi.isEmpty(), "Sınıf Adı");
    bak(g.grupAdi.isEmpty(), "Grup Adı");
    bak(g.dersAdi.isEmpty(), "Ders Adı");
    bak(g.ogretmen.isEmpty(), "Öğretmen");
    bak(g.yedekOgretmen.isEmpty(), "Yedek Öğretmen");
    bak(!g.baslamaTarihi.isValid(), "Başl. Tarihi");
    bak(!g.bitisTarihi.isValid(), "Bitiş Tarihi");
    bak(!SaatDegeri(g.baslamaSaati).isValid(), "Başl. Saati");
    bak(!SaatDegeri(g.bitisSaati).isValid(), "Bitiş Saati");
    bak(g.kontenjan < 1, "Kontenjan");
    bak(g.gunler.isEmpty(), "İlgili Günler");
    return eksik;
}

QString EksikGirdiSatiri(const DersPlaniGirdisi& g)
{
    const QStringList eksik = EksikGirdiler(g);
    return eksik.isEmpty() ? QString() : QStringLiteral("Eksik: ") + eksik.join(QStringLiteral(", "));
}

PlanSonucu PlanOlustur(const DersPlaniGirdisi& girdi)
{
    PlanSonucu sonuc;
    sonuc.red = girdiReddi(girdi);
    if (sonuc.red || !girdi.baslamaTarihi.isValid() || !girdi.bitisTarihi.isValid())
        return sonuc;
    // Both ends of the range count. From a Monday to the next Monday daysTo gives 7, i runs from 0
    // to 7, and with days 1 and 3 ticked three rows result: Monday, Wednesday, Monday. A range
    // that holds no ticked day gives an empty list without a refusal.
    const qint64 gunSayisi = girdi.baslamaTarihi.daysTo(girdi.bitisTarihi);
    for (qint64 i = 0; i <= gunSayisi; ++i) {
        const QDate gun = girdi.baslamaTarihi.addDays(i);
        if (girdi.gunler.contains(gun.dayOfWeek()))
            sonuc.satirlar << planSatiri(girdi, gun);
    }
    return sonuc;
}

void DersPlaniTablosuTanimla(platform::db::MemoryTable& tablo)
{
    struct Alan {
        const char* ad;
        FieldType tur;
        int boy;
    };
    static const Alan kAlanlar[] = {
        {"BLGRUPKODU", FieldType::Float, 0},       {"HataDrm", FieldType::SmallInt, 0},
        {"HataDrmSTR", FieldType::String, 500},    {"GRUPADI", FieldType::String, 15},
        {"BASLAMASAATI", FieldType::Time, 0},      {"BITISSAATI", FieldType::Time, 0},
        {"GUNU", FieldType::Integer, 0},           {"DERSLIK", FieldType::String, 15},
        {"KONTENJAN", FieldType::Integer, 0},      {"OGRETMEN", FieldType::String, 50},
        {"BASLAMATARIHI", FieldType::Date, 0},     {"BITISTARIHI", FieldType::Date, 0},
        {"GunSTR", FieldType::String, 10},         {"DERS_TARIHI", FieldType::Date, 0},
        {"YEDEK_OGRETMEN", FieldType::String, 50}, {"DERSADI", FieldType::String, 20},
        {"SINIFADI", FieldType::String, 15},
    };
    // Old fields are dropped first, so that a second call defines the same set again and does not
    // add each field twice.
    tablo.close();
    tablo.clearFields();
    for (const Alan& a : kAlanlar)
        tablo.addField(QLatin1String(a.ad), a.tur, a.boy);
}

// HataDrm and HataDrmSTR are not written here, because the before-post hook fills them during
// post().
void PlanSatiriEkle(platform::db::MemoryTable& tablo, const PlanSatiri& s)
{
    tablo.append();
    const auto yaz = [&tablo](const char* alan, const QVariant& v) {
        tablo.setFieldValue(QLatin1String(alan), v);
    };
    yaz("GRUPADI", s.grupAdi);
    yaz("SINIFADI", s.sinifAdi);
    yaz("DERSADI", s.dersAdi);
    yaz("GUNU", s.gunu);
    yaz("GunSTR", s.gunStr);
    yaz("DERS_TARIHI", s.dersTarihi);
    yaz("BASLAMASAATI", s.baslamaSaati);
    yaz("BITISSAATI", s.bitisSaati);
    yaz("BASLAMATARIHI", s.baslamaTarihi);
    yaz("BITISTARIHI", s.bitisTarihi);
    yaz("KONTENJAN", s.kontenjan);
    yaz("OGRETMEN", s.ogretmen);
    yaz("YEDEK_OGRETMEN", s.yedekOgretmen);
    tablo.post();
}

// Each kind of clash adds one, so hataDrm runs from 0 to 3. A teacher clash together with a class
// clash gives 2 and two lines of text.
PlanCakismasi planCakismasi(const kurs::data::GrupCakismalari& bulunan)
{
    PlanCakismasi c;
    if (bulunan.ayniGrupKodu) {
        ++c.hataDrm;
        c.mesaj = QStringLiteral(" Aynı şartlarda Ders Grubu daha önceden oluşturulmuştur. BLKodu : ") +
                  *bulunan.ayniGrupKodu + QStringLiteral("\r\n");
    }
    if (bulunan.ogretmen) {
        ++c.hataDrm;
        c.mesaj += QStringLiteral(
                       " İlgili Eğitmenin aynı Gün ve Saatde girdiği ders bulunmaktadır. Eğitmen Adı : ") +
                   *bulunan.ogretmen + QStringLiteral("\r\n");
    }
    if (bulunan.sinif) {
        ++c.hataDrm;
        c.mesaj += QStringLiteral(
                       " İlgili Derslikte aynı Gün ve Saatde bir ders kaydı zaten mevcut. Derslik Adı : ") +
                   *bulunan.sinif;
    }
    return c;
}

bool CakismaKontrol(kurs::data::TD_Genel& m, AbstractDataSet& plan)
{
    // A plan row has no key yet, so every stored group is compared.
    const PlanCakismasi c = planCakismasi(kurs::data::GrupCakismalariniBul(
        m, metin(plan, "GRUPADI"), metin(plan, "DERSADI"), metin(plan, "SINIFADI"), metin(plan, "OGRETMEN"),
        0, deger(plan, "BITISSAATI"), deger(plan, "BASLAMASAATI"), deger(plan, "DERS_TARIHI")));
    // Both marks are written even without a clash, as 0 and an empty text, so a row posted again
    // loses its old ones.
    plan.setFieldValue(QStringLiteral("HataDrm"), c.hataDrm);
    plan.setFieldValue(QStringLiteral("HataDrmSTR"), c.mesaj);
    return c.hataDrm > 0;
}

void PlanKayitlariniAktar(kurs::data::TD_Genel& m, platform::db::MemoryTable& plan)
{
    plan.disableControls();
    // A refused row leaves nothing half-made behind it.
    const auto bitir = qScopeGuard([&] {
        for (DataSet* ds : {&m.Grup_Ds, &m.Dersler_Ds, &m.SinifKodu_Ds})
            if (ds->isEditing())
                ds->cancel();
        plan.enableControls();
    });
    for (plan.first(); !plan.eof(); plan.next()) {
        if (plan.field(QStringLiteral("HataDrm"))->asInteger() > 0)
            continue;
        sinifKoduBul(m, metin(plan, "SINIFADI"));
        dersBul(m, plan);
        grupYaz(m, plan);
    }
    // Reached only when the loop ran to its end. Rows skipped for a clash are dropped along with
    // the written ones; an exception in the loop passes this by and leaves the plan filled.
    plan.first();
    plan.emptyTable();
}

} // namespace kurs::lessonplan
