/*
 * Reads classes, lessons and groups with their free seats and shows them as a report in a preview
 * window. kontenjanVerisiOku loads the three levels into nested vectors, and
 * KontenjanYazdirmaVerisi::doldur flattens these into three memory tables linked by running
 * numbers. Scroll handlers on the upper tables filter the lower ones, so the report can walk from
 * class to lesson to group. TPrn_KontenjanF hands the tables out by key, and
 * kontenjanRaporunuGoster runs the steps in order.
 */
#include "kurs/courses/program/KontenjanYazdirma.h"

#include <algorithm>
#include <QHash>

#include "kurs/data/rules/ZamanAraliklari.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "platform/db/DataSet.h"

namespace kurs::courses::program {

using platform::db::AbstractDataSet;
using platform::db::FieldType;

QString kisaSaat(const QVariant& saat)
{
    // The result is empty or five characters, such as "09:30", which just fits the time fields of
    // the Gruplar table.
    const QTime t = kurs::data::SaatDegeri(saat);
    return t.isValid() ? t.toString(QStringLiteral("hh:mm")) : QString();
}

namespace {

template <typename Satir>
void satirlar(platform::db::Transaction& tr, const QString& sql, double anahtar, Satir satir)
{
    platform::db::DataSet ds(tr);
    ds.setSql(sql);
    // A key above 0 is bound to :K, so the SQL text must contain that parameter exactly when such
    // a key is passed.
    if (anahtar > 0)
        ds.setParam(QStringLiteral("K"), anahtar);
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
        satir(ds);
}

QString metin(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan)).toString();
}

double anahtar(const AbstractDataSet& ds, const char* alan)
{
    return ds.fieldValue(QLatin1String(alan)).toDouble();
}

} // namespace

std::vector<KontenjanSinifi> kontenjanVerisiOku(platform::db::Transaction& tr, double sinifAnahtari)
{
    // The levels are read from the bottom up, because each lesson takes a copy of its finished
    // group list and each class a copy of its finished lesson list. This needs three queries in
    // all, however many classes there are.
    QHash<double, std::vector<KontenjanGrubu>> gruplar; // by lesson key
    // MEVCUT counts the enrolments of a group whose student is not marked as deleted; a null flag
    // counts as not deleted.
    satirlar(
        tr,
        QStringLiteral("SELECT G.BLDERSKODU, G.GRUPADI, G.DERS_TARIHI, G.GUNU, G.OGRETMEN, G.KONTENJAN, "
                       "G.BASLAMASAATI, G.BITISSAATI, (SELECT COUNT(*) FROM OGRENCIDERS OD "
                       "JOIN OGRENCI O ON (O.BLOGRKODU = OD.BLOGRKODU) WHERE OD.BLGRUPKODU = G.BLGRUPKODU "
                       "AND (O.KAYDISILINDI IS NULL OR O.KAYDISILINDI <> '1')) AS MEVCUT "
                       "FROM GRUP G WHERE G.BLGRUPKODU > 0 ORDER BY G.DERS_TARIHI, G.BLGRUPKODU"),
        0, [&](AbstractDataSet& ds) {
            gruplar[anahtar(ds, "BLDERSKODU")].push_back(
                {metin(ds, "GRUPADI"), ds.fieldValue(QStringLiteral("DERS_TARIHI")),
                 ds.fieldValue(QStringLiteral("GUNU")).toInt(), metin(ds, "OGRETMEN"),
                 ds.fieldValue(QStringLiteral("KONTENJAN")).toInt(),
                 ds.fieldValue(QStringLiteral("MEVCUT")).toInt(),
                 ds.fieldValue(QStringLiteral("BASLAMASAATI")), ds.fieldValue(QStringLiteral("BITISSAATI"))});
        });
    QHash<double, std::vector<KontenjanDersi>> dersler; // by class code key
    satirlar(
        tr, QStringLiteral("SELECT BLDERSKODU, BLSKKODU, DERSADI, OGRETMEN FROM DERSLER ORDER BY BLDERSKODU"),
        0, [&](AbstractDataSet& ds) {
            // value() gives an empty list for a key that is not in the hash, so a lesson without
            // groups is kept.
            dersler[anahtar(ds, "BLSKKODU")].push_back(
                {metin(ds, "DERSADI"), metin(ds, "OGRETMEN"), gruplar.value(anahtar(ds, "BLDERSKODU"))});
        });
    std::vector<KontenjanSinifi> siniflar;
    // This is the same test that satirlar makes on the key, so :K stands in the text just when it
    // gets a value. A key of 0 or less reads all classes with a positive key.
    satirlar(tr,
             sinifAnahtari > 0 ? QStringLiteral("SELECT BLSKKODU, SKODU FROM SINIFKODU WHERE BLSKKODU = :K")
                               : QStringLiteral("SELECT BLSKKODU, SKODU FROM SINIFKODU WHERE BLSKKODU > 0 "
                                                "ORDER BY BLSKKODU"),
             sinifAnahtari, [&](AbstractDataSet& ds) {
                 siniflar.push_back({metin(ds, "SKODU"), dersler.value(anahtar(ds, "BLSKKODU"))});
             });
    return siniflar;
}

namespace {

// The detail shows the rows of the master's current key.
void zincirle(AbstractDataSet& usta, AbstractDataSet& detay, const QString& anahtar)
{
    // The handler holds the detail table by reference, so that table must live as long as the
    // master can scroll; here both are members of one object.
    usta.afterScroll = [&detay, anahtar](AbstractDataSet& u) {
        detay.setFilter(anahtar + QStringLiteral(" = ") +
                        QString::number(u.fieldValue(QStringLiteral("NO")).toInt()));
        detay.setFiltered(true);
        // Dersler is the detail of one link and the master of the other, so a change of class
        // reaches Gruplar through this move.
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
    Gruplar.addField(QStringLiteral("DERS_TARIHI"), FieldType::Date);
    Siniflar.open();
    Dersler.open();
    Gruplar.open();
    // Siniflar.NO is matched by Dersler.SINIF, and Dersler.NO by Gruplar.DERS.
    zincirle(Siniflar, Dersler, QStringLiteral("SINIF"));
    zincirle(Dersler, Gruplar, QStringLiteral("DERS"));
}

void KontenjanYazdirmaVerisi::doldur(const std::vector<KontenjanSinifi>& siniflar)
{
    Siniflar.emptyTable();
    Dersler.emptyTable();
    Gruplar.emptyTable();
    // dersNo is not reset for a new class, so it identifies a lesson by itself. With two lessons
    // in the first class and one in the second, the lessons get 1, 2 and 3.
    int sinifNo = 0, dersNo = 0;
    for (const KontenjanSinifi& s : siniflar) {
        Siniflar.appendRecord({++sinifNo, s.sinifKodu});
        for (const KontenjanDersi& d : s.dersler) {
            Dersler.appendRecord({++dersNo, sinifNo, d.dersAdi});
            // A lesson without groups still gets one row, holding only its own teacher; the other
            // rows show the teacher of the group.
            if (d.gruplar.empty())
                Gruplar.appendRecord({dersNo, QVariant(), QVariant(), d.ogretmen});
            std::vector<KontenjanGrubu> gruplar = d.gruplar;
            // The sort works on a copy, since the input is const, and must be stable: groups of
            // the same weekday keep the date order of the query. Groups without a stored weekday
            // have 0 and come first.
            std::stable_sort(
                gruplar.begin(), gruplar.end(),
                [](const KontenjanGrubu& a, const KontenjanGrubu& b) { return a.gunu < b.gunu; });
            // The sixth value is the number of free seats: 12 places with 9 students leave 3, and
            // with 13 students the result is -1.
            for (const KontenjanGrubu& g : gruplar)
                Gruplar.appendRecord({dersNo, g.grupAdi,
                                      kurs::data::GunAdi(kurs::data::DersGunu(g.dersTarihi, g.gunu)),
                                      g.ogretmen, g.kontenjan, g.kontenjan - g.mevcut, kisaSaat(g.baslama),
                                      kisaSaat(g.bitis), g.dersTarihi});
        }
    }
    // The appends end on the last class, so the cursor goes back for the report to begin with the
    // first.
    Siniflar.first();
}

TPrn_KontenjanF::TPrn_KontenjanF(KontenjanYazdirmaVerisi& veri, const QString& kursAdiUzun) : m_veri(veri)
{
    // The course name gets a table of its own with a single record, so the report can reach it by
    // key like the other data.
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
    // A key other than these four, compared with case, gives null.
    return nullptr;
}

kurs::reports::engine::PreparedReport TPrn_KontenjanF::hazirla(const QDateTime& simdi)
{
    kurs::reports::engine::LayoutOptions secenekler;
    // The time comes from the caller, so the layout is not tied to the moment of this call.
    secenekler.now = simdi;
    return kurs::reports::engine::prepareReport(kurs::reports::defaults::kontenjanDizayni(), this,
                                                secenekler);
}

void kontenjanRaporunuGoster(QWidget* ebeveyn, platform::db::Transaction& tr, const QString& kursAdiUzun)
{
    // Declared before the report and the preview, the tables are destroyed after both. exec()
    // returns only when the window closes, so they last for the whole preview.
    KontenjanYazdirmaVerisi veri;
    veri.doldur(kontenjanVerisiOku(tr));
    TPrn_KontenjanF rapor(veri, kursAdiUzun);
    kurs::reports::preview::PreviewJob is;
    is.title = QStringLiteral("Grup Kontenjan Listesi");
    kurs::reports::preview::TRaporOnizlemeF onizleme(rapor.hazirla().pages, is, ebeveyn);
    onizleme.exec();
}

} // namespace kurs::courses::program
