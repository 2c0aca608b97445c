/*
 * Works out an enrolment's exam result each time the row is saved, and supplies the day names for
 * two lists. The save handler reads the marks from the row and the weights from the settings row,
 * opening the settings if need be, and SinavSonucu turns them into the text for SONUC. The
 * arithmetic runs in whole numbers until the score meets the pass mark.
 */
#include "kurs/data/rules/OgrenciDersKurallari.h"

#include <cmath>

#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/rules/KuralYardimcilari.h"
#include "kurs/data/rules/ZamanAraliklari.h"

namespace kurs::data {

using platform::db::AbstractDataSet;
using platform::db::DataSet;
using platform::db::FieldType;

namespace {

const QString kGecti = QStringLiteral("Geçti");
const QString kKaldi = QStringLiteral("Kaldı");
const QString kButunleme = QStringLiteral("Bütünleme");

double not_(const std::optional<double>& n)
{
    return n.value_or(0);
}

// Marks are kept in whole hundredths and weights in whole per cent, so a score
// is an exact count of ten-thousandths: 49.5 stays 49.5 and never becomes
// 49.49999999999999 on its way to the pass mark.
qint64 yuzdelik(const std::optional<double>& n)
{
    return std::llround(not_(n) * 100);
}

// A weight counts only with a mark above 0 behind it.
qint64 pay(int agirlik, const std::optional<double>& n)
{
    // Per cent times hundredths gives ten-thousandths: weight 40 and mark 49.5 make 40 * 4950 =
    // 198000, which is 19.8 points.
    return agirlik > 0 && not_(n) > 0 ? qint64(agirlik) * yuzdelik(n) : 0;
}

// The score (in ten-thousandths of a point) rounded to whole points, a half to the even one.
qint64 tamPuan(qint64 onBinde)
{
    // 495000 gives 49 and a rest of 5000; 49 is odd, so it becomes 50. 485000 stays at 48.
    const qint64 tam = onBinde / 10000, kalan = onBinde % 10000;
    return kalan > 5000 || (kalan == 5000 && tam % 2 != 0) ? tam + 1 : tam;
}

QString puanSonucu(const SinavAgirliklari& a, const SinavNotlari& n)
{
    qint64 puan = pay(a.vize, n.arasinav) + pay(a.vize2, n.arasinav2) + pay(a.final, n.final);
    if (tamPuan(puan) >= a.gecmeNotu)
        return kGecti;
    // Without a weight for the final there is no make-up that could change the score.
    if (a.final <= 0)
        return kKaldi;
    if (not_(n.butunleme) > 0) {
        // The final's share is swapped for the make-up's. With weights 40 and 60, marks 40 and 30
        // score 34; a make-up of 60 gives 160000 + 360000, or 52.
        puan -= pay(a.final, n.final);
        puan += qint64(a.final) * yuzdelik(n.butunleme);
        return tamPuan(puan) < a.gecmeNotu ? kKaldi : kGecti;
    }
    // Only a final mark above 0 leads to the make-up; a final of 0 leaves the result empty.
    return not_(n.final) > 0 ? kButunleme : QString();
}

std::optional<double> notu(const AbstractDataSet& ds, const char* alan)
{
    const platform::db::Field* f = ds.field(QLatin1String(alan));
    return f->isNull() ? std::nullopt : std::optional<double>(f->asFloat());
}

SinavAgirliklari ayardakiAgirliklar(TD_Genel& m)
{
    DataSet& ayar = m.Ayar_Ds;
    if (!ayar.isActive())
        ayar.open();
    if (ayar.isEmpty())
        return {};
    const auto tam = [&ayar](const char* alan) { return ayar.field(QLatin1String(alan))->asInteger(); };
    return {tam("VIZEORAN"), tam("VIZEORAN_2"), tam("FINALORAN"), tam("GECMENOTU")};
}

void ogrenciDersKaydetmedenOnce(TD_Genel& m, AbstractDataSet& ds)
{
    const SinavNotlari notlar{notu(ds, "ARASINAV"), notu(ds, "ARASINAV_2"), notu(ds, "FINAL"),
                              notu(ds, "BUTUNLEME")};
    ds.setFieldValue(QStringLiteral("SONUC"), SinavSonucu(ayardakiAgirliklar(m), notlar));
    kurs::data::kural::ogrenciAnahtariniAl(ds, m.Ogrenci_Ds);
}

void gunAdiAlani(DataSet& ds, const QString& ad)
{
    // The name is captured by value because the handler outlives this call.
    ds.addCalculatedField(ad, FieldType::String, 10);
    ds.onCalcFields = [ad](AbstractDataSet& satir) {
        satir.setFieldValue(ad, GunAdi(satir.field(QStringLiteral("GUNU"))->asInteger()));
    };
}

} // namespace

QString SinavSonucu(const SinavAgirliklari& a, const SinavNotlari& n)
{
    // A mark of 0 counts as entered here; only a missing one holds the result back, and only where
    // its exam has a weight.
    const bool notEksik =
        (a.vize > 0 && !n.arasinav) || (a.vize2 > 0 && !n.arasinav2) || (a.final > 0 && !n.final);
    return notEksik ? QString() : puanSonucu(a, n);
}

void OgrenciDersKurallariniKur(TD_Genel& m)
{
    TableRules& r = m.kurallar(m.OgrenciDers_Ds);
    r.confirmDelete = true;
    r.confirmText = kDersKaydiSilmeOnayi;
    r.skipConfirmWhenSilmeOnayiSorma = true;
    r.afterInsert = [&m](AbstractDataSet& ds) { kurs::data::kural::ogrenciAnahtariniAl(ds, m.Ogrenci_Ds); };
    r.beforePost = [&m](AbstractDataSet& ds) { ogrenciDersKaydetmedenOnce(m, ds); };
    gunAdiAlani(m.OgrenciDers_Ds, QStringLiteral("GUNSTR"));
    gunAdiAlani(m.SinavBil_Q, QStringLiteral("GUNU_STR"));
}

} // namespace kurs::data
