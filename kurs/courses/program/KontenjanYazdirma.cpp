#include "kurs/courses/program/KontenjanYazdirma.h"

#include <algorithm>

#include "kurs/data/ZamanAraliklari.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"

namespace kurs::courses::program {

using platform::db::AbstractDataSet;
using platform::db::FieldType;

QString kisaSaat(const QVariant& saat)
{
    const QTime t = kurs::data::SaatDegeri(saat);
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

namespace {

// The detail shows the rows of the master's current key.
void zincirle(AbstractDataSet& usta, AbstractDataSet& detay, const QString& anahtar)
{
    usta.afterScroll = [&detay, anahtar](AbstractDataSet& u) {
        detay.setFilter(anahtar + QStringLiteral(" = ") +
                        QString::number(u.fieldValue(QStringLiteral("NO")).toInt()));
        detay.setFiltered(true);
        detay.first();
    };
}

} // namespace

KontenjanYazdirmaVerisi::KontenjanYazdirmaVerisi()
{
    Siniflar.addField(QStringLiteral("NO"), FieldType::Integer);
    Siniflar.addField(QStringLiteral("SKODU"), FieldType::String, 15);
    Dersler.addField(QStringLiteral("NO"), FieldType::Integer);
    Dersler.addField(QStringLiteral("SINIF"), FieldType::Integer);
    Dersler.addField(QStringLiteral("DERSADI"), FieldType::String, 20);
    Gruplar.addField(QStringLiteral("DERS"), FieldType::Integer);
    Gruplar.addField(QStringLiteral("GRUPADI"), FieldType::String, 15);
    Gruplar.addField(QStringLiteral("GUNSTR"), FieldType::String, 10);
    Gruplar.addField(QStringLiteral("OGRETMEN"), FieldType::String, 50);
    Gruplar.addField(QStringLiteral("KONTENJAN"), FieldType::Integer);
    Gruplar.addField(QStringLiteral("KALAN"), FieldType::Integer);
    Gruplar.addField(QStringLiteral("BASLAMASAATI"), FieldType::String, 5);
    Gruplar.addField(QStringLiteral("BITISSAATI"), FieldType::String, 5);
    Siniflar.open();
    Dersler.open();
    Gruplar.open();
    zincirle(Siniflar, Dersler, QStringLiteral("SINIF"));
    zincirle(Dersler, Gruplar, QStringLiteral("DERS"));
}

void KontenjanYazdirmaVerisi::doldur(const std::vector<KontenjanSinifi>& siniflar)
{
    Siniflar.emptyTable();
    Dersler.emptyTable();
    Gruplar.emptyTable();
    int sinifNo = 0, dersNo = 0;
    for (const KontenjanSinifi& s : siniflar) {
        Siniflar.appendRecord({++sinifNo, s.sinifKodu});
        for (const KontenjanDersi& d : s.dersler) {
            Dersler.appendRecord({++dersNo, sinifNo, d.dersAdi});
            if (d.gruplar.empty())
                Gruplar.appendRecord({dersNo, QVariant(), QVariant(), d.ogretmen});
            std::vector<KontenjanGrubu> gruplar = d.gruplar;
            std::stable_sort(
                gruplar.begin(), gruplar.end(),
                [](const KontenjanGrubu& a, const KontenjanGrubu& b) { return a.gunu < b.gunu; });
            for (const KontenjanGrubu& g : gruplar)
                Gruplar.appendRecord({dersNo, g.grupAdi,
                                      kurs::data::GunAdi(kurs::data::DersGunu(g.dersTarihi, g.gunu)),
                                      g.ogretmen, g.kontenjan, g.kontenjan - g.mevcut, kisaSaat(g.baslama),
                                      kisaSaat(g.bitis)});
        }
    }
    Siniflar.first();
}

TPrn_KontenjanF::TPrn_KontenjanF(KontenjanYazdirmaVerisi& veri, const QString& kursAdiUzun) : m_veri(veri)
{
    m_ayar.addField(QStringLiteral("KURSADIUZUN"), FieldType::String, 250);
    m_ayar.open();
    m_ayar.appendRecord({kursAdiUzun});
}

AbstractDataSet* TPrn_KontenjanF::dataSet(const QString& key)
{
    if (key == QLatin1String("KONTENJANSINIF"))
        return &m_veri.Siniflar;
    if (key == QLatin1String("KONTENJANDERS"))
        return &m_veri.Dersler;
    if (key == QLatin1String("KONTENJAN"))
        return &m_veri.Gruplar;
    if (key == QLatin1String("AYAR"))
        return &m_ayar;
    return nullptr;
}

kurs::reports::engine::PreparedReport TPrn_KontenjanF::hazirla(const QDateTime& simdi)
{
    kurs::reports::engine::LayoutOptions secenekler;
    secenekler.now = simdi;
    return kurs::reports::engine::prepareReport(kurs::reports::defaults::kontenjanDizayni(), this,
                                                secenekler);
}

} // namespace kurs::courses::program
