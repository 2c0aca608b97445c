/*
 * Prepares invoice and invoice-line data sets for display, and gathers what an invoice print needs
 * beyond its rows. The set-up functions only attach computed fields and handlers, so they take
 * effect when the data set is later opened or read. For a print, the line rows are collected into
 * a list, broken down by VAT rate and written to the in-memory tables of the shared data module,
 * after which the total is put into words there. Settings and amounts are read leniently: a
 * missing field counts as empty text or 0.
 */
#include "kurs/accounting/invoicelists/FaturaVerileri.h"

#include "kurs/accounting/invoicelists/FaturaSorgulari.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/rules/FaturaHesap.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/lists/SatirDegisimi.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/MemoryTable.h"
#include "platform/text/Utf8.h"

namespace kurs::accounting::invoicelists {

using platform::db::AbstractDataSet;

namespace {

using platform::text::U;

// Yields an empty text when the module, an open settings table, its row or the field is missing,
// so a calculated field can call it at any moment.
QString ayarMetni(const char* alan)
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g || !g->Ayar_Ds.isActive() || g->Ayar_Ds.isEmpty())
        return {};
    const platform::db::Field* f = g->Ayar_Ds.findField(QLatin1String(alan));
    return f ? f->asString() : QString();
}

double sayi(const AbstractDataSet& ds, const char* alan)
{
    const platform::db::Field* f = ds.findField(QLatin1String(alan));
    return f ? f->asFloat() : 0;
}

// Names the data set does not hold are skipped, so one list can serve selects with different
// columns.
void bicimVer(AbstractDataSet& ds, std::initializer_list<const char*> alanlar, const QString& bicim)
{
    for (const char* alan : alanlar)
        if (platform::db::Field* f = ds.findField(QLatin1String(alan)))
            f->setDisplayFormat(bicim);
}

// Adds to what the data set already does after it opens.
void acilinca(AbstractDataSet& ds, std::function<void(AbstractDataSet&)> is)
{
    // The capture copies the earlier handler before the assignment replaces it, so repeated calls
    // build a chain that runs in the order it was set up.
    ds.afterOpen = [onceki = ds.afterOpen, is = std::move(is)](AbstractDataSet& d) {
        if (onceki)
            onceki(d);
        is(d);
    };
}

} // namespace

void faturaHesapAlanlariniKur(AbstractDataSet& faturalar)
{
    faturalar.addCalculatedField(QStringLiteral("KDVDAHILSTR"), platform::db::FieldType::String, 10);
    faturalar.addCalculatedField(QStringLiteral("ADISOYADI"), platform::db::FieldType::String, 61);
    faturalar.addCalculatedField(QStringLiteral("ToplamTutarSTR"), platform::db::FieldType::String, 250);
    // Sets the handler outright instead of chaining it. ADI, SOYADI and KDVDAHIL are read with
    // field() and belong in the select, while TOPLAMTUTAR goes through sayi() and counts as 0 when
    // absent.
    faturalar.onCalcFields = [](AbstractDataSet& ds) {
        const QString dahil = ds.field(QStringLiteral("KDVDAHIL"))->asString();
        // Only the exact text 1 gives Dahil; an empty value or anything else shows as Hariç.
        ds.setFieldValue(QStringLiteral("KDVDAHILSTR"), dahil == QLatin1String("1") ? U("Dahil") : U("Hariç"));
        ds.setFieldValue(QStringLiteral("ADISOYADI"), ds.field(QStringLiteral("ADI"))->asString() +
                                                          QLatin1Char(' ') +
                                                          ds.field(QStringLiteral("SOYADI"))->asString());
        ds.setFieldValue(QStringLiteral("ToplamTutarSTR"),
                         kurs::data::TutarYaziyla(ayarMetni("PARASIMGE"), ayarMetni("PARAKUCUKSIMGE"),
                                                  kurs::data::ParaOndalik(), sayi(ds, "TOPLAMTUTAR")));
    };
}

void faturaParaBicimleriniKur(AbstractDataSet& faturalar)
{
    acilinca(faturalar, [](AbstractDataSet& ds) {
        bicimVer(ds, {"BIRIMFIYAT", "ARATOPLAM", "KDVTOPLAMI", "TOPLAMTUTAR", "ISK_TUTAR"},
                 kurs::data::ParaGosterimBicimi());
    });
}

void satirParaBicimleriniKur(AbstractDataSet& satirlar)
{
    acilinca(satirlar, [](AbstractDataSet& ds) {
        bicimVer(ds, {"BIRIM_FIYAT", "KDV_TUTAR", "ISK_TUTAR", "ARA_TUTAR", "TOPLAM_TUTAR"},
                 kurs::data::ParaGosterimBicimi());
        bicimVer(ds, {"ISK_ORAN"}, kIskontoOraniBicimi);
    });
}

void faturaSatirlariniAc(platform::db::DataSet& satirlar, qint64 fatura)
{
    // Closing comes first so that a key of 0, which anahtar() returns for an empty list, leaves no
    // lines of the previous invoice behind.
    satirlar.close();
    if (fatura <= 0)
        return;
    satirlar.setSql(faturaninSatirlari(fatura));
    satirlar.open();
}

void yazdirmaDegerleriniYaz(kurs::data::TD_Genel& m, const AbstractDataSet& fatura, AbstractDataSet& satirlar)
{
    kdvDokumunuYaz(m, satirlar);
    kurs::data::FaturaYazisiniYaz(m, sayi(fatura, "TOPLAMTUTAR"));
}

// Walks the lines once, then rewrites both module tables. With closed lines the list stays empty,
// but the tables are still emptied, so the figures of an earlier invoice do not remain.
void kdvDokumunuYaz(kurs::data::TD_Genel& m, AbstractDataSet& satirlar)
{
    QList<kurs::data::FaturaSatiri> liste;
    if (satirlar.isActive()) {
        const auto yer = satirlar.bookmark();
        // Lives until the end of this block, so it spans both the walk and the return to the
        // bookmarked row.
        kurs::lists::SatirDegisimiBekletici bekletici(satirlar);
        for (satirlar.first(); !satirlar.eof(); satirlar.next()) {
            kurs::data::FaturaSatiri s;
            s.kdvOran = sayi(satirlar, "KDV_ORAN");
            s.araTutar = sayi(satirlar, "ARA_TUTAR");
            s.kdvTutar = sayi(satirlar, "KDV_TUTAR");
            liste << s;
        }
        if (satirlar.bookmarkValid(yer))
            satirlar.gotoBookmark(yer);
    }
    const QList<kurs::data::KdvDokumSatiri> dokum = kurs::data::KdvDokumu(liste, kurs::data::ParaOndalik());
    if (!m.RxKDV.isActive())
        m.RxKDV.open();
    m.RxKDV.emptyTable();
    for (const kurs::data::KdvDokumSatiri& d : dokum) {
        m.RxKDV.append();
        m.RxKDV.setFieldValue(QStringLiteral("ARATOPLAM"), d.araToplam);
        m.RxKDV.setFieldValue(QStringLiteral("KDV_ORAN"), d.kdvOran);
        m.RxKDV.setFieldValue(QStringLiteral("KDV_TUTARI"), d.kdvTutari);
        m.RxKDV.post();
    }
    const kurs::data::KdvDokumMetni metin = kurs::data::KdvDokumMetinleri(dokum, kurs::data::ParaBicimi());
    if (!m.RxFaturaOzel.isActive())
        m.RxFaturaOzel.open();
    m.RxFaturaOzel.emptyTable();
    // One record holds the whole breakdown as three texts, in the order rate, base, computed VAT;
    // the order must match the table's fields.
    m.RxFaturaOzel.appendRecord({metin.kdvOrani, metin.kdvMatrahi, metin.hesaplananKdv});
}

// A missing field also gives 0, which the callers treat as no invoice.
qint64 anahtar(const AbstractDataSet& ds, const QString& alan)
{
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    const platform::db::Field* f = ds.findField(alan);
    return f ? f->asLargeInt() : 0;
}

} // namespace kurs::accounting::invoicelists
