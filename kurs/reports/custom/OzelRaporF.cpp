/*
 * Loads a single layout or a merged list of them, binds the table names to live data sets, and
 * previews, prints or saves the result. RaporYukle resolves the path and fills report slots
 * through YukleGenel, m_sira records the loading order, and Sayfalar lays the slots out in that
 * order. The state in ozelRaporDurumu is shared by all instances: the offsets, the failure flag
 * and the list mode that changes how paths resolve. The loaded reports keep plain pointers to data
 * sets they do not own, so Kapat should run before those data sets go away.
 */
#include "kurs/reports/custom/OzelRaporF.h"

#include <QFileInfo>
#include <QWidget>

#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/output/NoPrinter.h"
#include "kurs/reports/output/PrintSink.h"
#include "kurs/reports/preview/ReportPreview.h"
#include "kurs/reports/PrinterCatalogue.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/uicore/OpenFormRegistry.h"
#include "reportlayout/LayoutLimits.h"
#include "reportlayout/LayoutPaths.h"

namespace kurs::reports::custom {

using platform::db::AbstractDataSet;
using platform::ui::OpenFormRegistry;
using reportlayout::Band;

namespace {

// The form-bound tables name a list form that must be open; asked while it is
// not, the layout does not fit the form it is printed from.
class FormKapali : public std::runtime_error {
  public:
    FormKapali() : std::runtime_error("form closed") {}
};

// A closed form throws, which DataSetBul turns into a message. An open form without a data set of
// that name gives null and no message.
AbstractDataSet* formVerisi(const QString& tip, const QString& veriAdi)
{
    QObject* f = OpenFormRegistry::findOfType(tip);
    if (!f)
        throw FormKapali();
    return f->findChild<AbstractDataSet*>(veriAdi);
}

// Returns null for a closed form, so that programVerisi can go on to its next candidate.
AbstractDataSet* acikFormVerisi(const QString& tip, const QString& veriAdi)
{
    QObject* f = OpenFormRegistry::findOfType(tip);
    return f ? f->findChild<AbstractDataSet*>(veriAdi) : nullptr;
}

// The program's own lookup: the shared data module's data sets, or those of
// the list forms that are open.
AbstractDataSet* programVerisi(const QString& tablo)
{
    using kurs::data::D_Genel;
    if (!D_Genel)
        return nullptr;
    const bool ogrenciKartiAcik = OpenFormRegistry::isOpen(kurs::data::kOgrenciKarti);
    // The same table name means different data sets: with the student card open it is the card's
    // Ogrenci_Ds, otherwise the search list's OgrenciAra2_Ds.
    if (tablo == u"Öğrenci Bilgileri")
        return ogrenciKartiAcik ? &D_Genel->Ogrenci_Ds : &D_Genel->OgrenciAra2_Ds;
    if (tablo == u"Alınan Dersler")
        return &D_Genel->OgrenciDers_Ds;
    if (tablo == u"Cari Kartlar")
        return &D_Genel->CariAra2_Ds;
    if (tablo == u"Cari Hareketler") {
        if (ogrenciKartiAcik)
            return &D_Genel->Odeme_Ds;
        // The movement report lists into a query of its own.
        if (AbstractDataSet* v = acikFormVerisi(QStringLiteral("TF_CariHarRapF"), QStringLiteral("QArama")))
            return v;
        return &D_Genel->OdemeAra_Ds;
    }
    if (tablo == u"Dado Bilgileri")
        return &D_Genel->Ayar_Ds;
    if (tablo == u"Özel Değerler") {
        // The order decides when both balance forms are open: the student one wins.
        if (AbstractDataSet* v =
                acikFormVerisi(QStringLiteral("TF_OgrenciBakiyeF"), QStringLiteral("AltToplam_Q")))
            return v;
        if (AbstractDataSet* v =
                acikFormVerisi(QStringLiteral("TF_CariBakiyeF"), QStringLiteral("AltToplam_Q")))
            return v;
        return &D_Genel->Rx_T;
    }
    if (tablo == u"Cari Bakiye Raporu")
        return formVerisi(QStringLiteral("TF_CariBakiyeF"), QStringLiteral("Arama_Q"));
    if (tablo == u"Öğrenci Bakiyeleri")
        return formVerisi(QStringLiteral("TF_OgrenciBakiyeF"), QStringLiteral("Arama_Q"));
    if (tablo == u"Fatura Bilgileri")
        return &D_Genel->Fatura_Ds;
    if (tablo == u"Öğrenci ve Ders Bilgileri")
        return formVerisi(QStringLiteral("TF_OgrenciDersF"), QStringLiteral("OgrenciDers_Q"));
    // A page record that names no table still gets a data set here, so YukleGenel does not take it
    // for a failed binding.
    if (tablo.isEmpty())
        return &D_Genel->Rx_T;
    return nullptr;
}

// Created on first use, so it can be set from other files' start-up code. While it is empty,
// programVerisi does the lookup.
VeriKumesiBulucu& bulucu()
{
    static VeriKumesiBulucu b;
    return b;
}

// While no query is set, reports are laid out in colour.
SiyahBeyazSorgusu& siyahBeyaz()
{
    static SiyahBeyazSorgusu s;
    return s;
}

// Dizici::deger in OzelRaporDuzeni.cpp works these names out itself. One listed only here would
// stay unbound and print empty; one known only there would still have its table looked up at load.
bool sistemAlani(const QString& alan)
{
    static const QStringList adlar{QStringLiteral("RAPOR_TARIHI"), QStringLiteral("RAPOR_SAATI"),
                                   QStringLiteral("SIRA_NO"), QStringLiteral("SAYFA_NO"),
                                   QStringLiteral("LISTE_ADEDI")};
    return adlar.contains(alan);
}

// Report slots of a merged list's lines: line 1 goes to report 2, line 2 to report 1.
constexpr int kSatirRaporu[TOzelRaporF::kRaporSayisi] = {1, 0, 2, 3};

} // namespace

OzelRaporDurumu& ozelRaporDurumu()
{
    static OzelRaporDurumu durum;
    return durum;
}

// Returns the former finder so the caller can put it back afterwards.
VeriKumesiBulucu setVeriKumesiBulucu(VeriKumesiBulucu yeni)
{
    return std::exchange(bulucu(), std::move(yeni));
}

SiyahBeyazSorgusu setSiyahBeyazSorgusu(SiyahBeyazSorgusu sorgu)
{
    return std::exchange(siyahBeyaz(), std::move(sorgu));
}

TOzelRaporF::TOzelRaporF(QWidget* parent) : QObject(parent), m_parent(parent)
{
    setObjectName(QStringLiteral("OzelRaporF"));
    // Offsets belong to one use of the form, so they must be set after it is created.
    ozelRaporDurumu().solBosluk = 0;
    ozelRaporDurumu().ustBosluk = 0;
}

TOzelRaporF::~TOzelRaporF() = default;

// Also clears the failure flag, which is why the failure paths set hata again after calling it.
void TOzelRaporF::Kapat()
{
    for (auto& r : m_raporlar)
        r.reset();
    m_sira.clear();
    ozelRaporDurumu().hata = false;
}

// Takes the part before the first dash: "SIRA_NO-Sıra" gives "SIRA_NO". Without a dash the result
// is "HATA", which is then looked up like any other field name.
QString TOzelRaporF::AlanBul(const QString& bilgi)
{
    const qsizetype tire = bilgi.indexOf(u'-');
    return tire < 0 ? QStringLiteral("HATA") : bilgi.left(tire);
}

QString TOzelRaporF::yolCoz(const QString& dosya) const
{
    const OzelRaporDurumu& d = ozelRaporDurumu();
    // The merged list's own folder is offered only while its members are being loaded.
    return reportlayout::resolveLayoutPath(dosya, kurs::data::RaporDizini(),
                                           d.listeModu ? d.listeDizini : QString());
}

AbstractDataSet* TOzelRaporF::DataSetBul(const QString& tabloAdi)
{
    // Stops exceptions from the lookup here, so YukleGenel has only null to test for.
    try {
        return bulucu() ? bulucu()(tabloAdi) : programVerisi(tabloAdi);
    } catch (const std::exception&) {
        kurs::data::BilgiMesaji(kUyumsuzRapor);
        return nullptr;
    }
}

// Builds the report in a local and moves it into its slot only after every check has passed, so a
// slot never holds a half-bound report. Errors thrown while reading the layout pass through to
// RaporYukle.
bool TOzelRaporF::YukleGenel(const QString& dosya, int rapor)
{
    const QString yol = yolCoz(dosya);
    // A single layout replaces whatever was loaded. In list mode the slots filled by earlier lines
    // must stay.
    if (!ozelRaporDurumu().listeModu) {
        for (auto& r : m_raporlar)
            r.reset();
        m_sira.clear();
    }
    if (!QFileInfo::exists(yol)) {
        kurs::data::BilgiMesaji(kDosyaBulunamadi);
        ozelRaporDurumu().hata = true;
        return false;
    }
    BagliRapor b;
    b.duzen = reportlayout::readLayout(yol);
    // One bad member fails the whole list, since Kapat drops the reports already loaded.
    const auto basarisiz = [this] {
        Kapat();
        ozelRaporDurumu().hata = true;
        return false;
    };
    // The designer refuses such a page; printed, it gave a PDF no reader opens
    // or pages of a paper nobody chose.
    if (const QString olcu = reportlayout::layoutSizeRefusal(b.duzen); !olcu.isEmpty()) {
        kurs::data::BilgiMesaji(olcu);
        return basarisiz();
    }
    // Margins that leave no room, or a font no page shows, printed pages of nothing.
    if (const QString baski = reportlayout::layoutPrintRefusal(b.duzen); !baski.isEmpty()) {
        kurs::data::BilgiMesaji(QStringLiteral("Rapor yazdırılamadı.\r\n") + baski);
        return basarisiz();
    }
    b.veri = DataSetBul(b.duzen.page.dataTable);
    if (!b.veri)
        return basarisiz();
    const reportlayout::BandRecord& alt = b.duzen.band(Band::AltDetay);
    // A sub-detail band of no height is treated as absent, as in Dizici, so its table name is not
    // looked up.
    if (bantVar(b.duzen, Band::AltDetay) && alt.height != 0) {
        b.altVeri = DataSetBul(alt.dataTable);
        if (!b.altVeri)
            return basarisiz();
    }
    // One entry for each item, null where nothing is bound, because Dizici looks data sets up by
    // item index.
    b.kalemVerisi.assign(std::size_t(b.duzen.items.size()), nullptr);
    for (qsizetype i = 0; i < b.duzen.items.size(); ++i) {
        const reportlayout::ItemRecord& kalem = b.duzen.items[i];
        if (kalem.kind != reportlayout::DataField || sistemAlani(AlanBul(kalem.info)))
            continue;
        // A data field of no table prints nothing.
        if (kalem.dataTable.isEmpty())
            continue;
        b.kalemVerisi[std::size_t(i)] = DataSetBul(kalem.dataTable);
        if (!b.kalemVerisi[std::size_t(i)])
            return basarisiz();
    }
    m_raporlar[std::size_t(rapor)] = std::move(b);
    // The loading order becomes the printing order, whatever the slot number.
    m_sira.push_back(rapor);
    return true;
}

bool TOzelRaporF::Yukle1(const QString& dosya)
{
    return YukleGenel(dosya, 0);
}

// For the lines A and B, A goes to slot 1 and B to slot 0; m_sira becomes 1, 0, so A still prints
// first. Blank lines are passed over, and the first failure ends the loop. A list that loads
// nothing counts as failed.
bool TOzelRaporF::birlesikListeYukle(const QString& listeDosyasi)
{
    OzelRaporDurumu& d = ozelRaporDurumu();
    for (auto& r : m_raporlar)
        r.reset();
    m_sira.clear();
    const QStringList satirlar = reportlayout::readMergedList(listeDosyasi);
    d.listeModu = true;
    d.listeDizini = QFileInfo(listeDosyasi).absolutePath() + u'/';
    for (int i = 0; i < kRaporSayisi && !d.hata; ++i)
        if (i < satirlar.size() && !satirlar[i].trimmed().isEmpty())
            YukleGenel(satirlar[i].trimmed(), kSatirRaporu[i]);
    d.listeModu = false;
    return !d.hata && !m_sira.empty();
}

bool TOzelRaporF::yukleVeHazirla(const QString& dosya)
{
    // A flag left from an earlier load would keep the list loop from running at all.
    ozelRaporDurumu().hata = false;
    const QString yol = yolCoz(dosya);
    const bool tamam = reportlayout::isMergedList(yol) ? birlesikListeYukle(yol) : Yukle1(yol);
    if (!tamam) {
        Kapat();
        ozelRaporDurumu().hata = true;
    }
    return tamam;
}

bool TOzelRaporF::RaporYukle(const QString& dosya)
{
    try {
        return yukleVeHazirla(dosya);
    } catch (const std::exception& e) {
        // An exception skips the reset in birlesikListeYukle. Left on, list mode would make the
        // next single layout resolve against the old list's folder and keep the old slots.
        ozelRaporDurumu().listeModu = false;
        kurs::data::BilgiMesaji(QString::fromStdString(e.what()));
        Kapat();
        ozelRaporDurumu().hata = true;
        return false;
    }
}

// All parts share one settings object, so they print the same date and time. Each part is laid out
// on its own, so SAYFA_NO and SIRA_NO start again with each report.
std::vector<engine::DisplayPage> TOzelRaporF::Sayfalar() const
{
    DuzenAyarlari ayarlar;
    ayarlar.solBosluk = ozelRaporDurumu().solBosluk;
    ayarlar.ustBosluk = ozelRaporDurumu().ustBosluk;
    ayarlar.siyahBeyaz = siyahBeyaz() && siyahBeyaz()();
    std::vector<engine::DisplayPage> sayfalar;
    for (int rapor : m_sira) {
        // m_sira holds only slots that were filled, so the slot can be read without a test.
        std::vector<engine::DisplayPage> parca = raporuDiz(*m_raporlar[std::size_t(rapor)], ayarlar);
        std::move(parca.begin(), parca.end(), std::back_inserter(sayfalar));
    }
    return sayfalar;
}

void TOzelRaporF::Onizle()
{
    if (m_sira.empty())
        return;
    preview::PreviewJob is;
    is.title = kRaporBasligi;
    preview::showPreview(Sayfalar(), is, m_parent);
}

void TOzelRaporF::Yazdir()
{
    if (m_sira.empty())
        return;
    // Without a printer the preview is offered: a receipt is not lost, it
    // can be saved as a PDF file from there.
    if (output::noPrinterFor(printerCatalogue().currentName())) {
        if (output::previewInsteadOfPrinting(kurs::data::ProgramBasligi(), m_parent))
            Onizle();
        return;
    }
    // Kept in a named variable because the job holds only a pointer to the pages, which must live
    // until print returns.
    const std::vector<engine::DisplayPage> sayfalar = Sayfalar();
    output::PrintJob is;
    is.printerName = printerCatalogue().currentName(); // the default printer
    is.title = kRaporBasligi;
    is.pages = &sayfalar;
    if (const output::PrintResult sonuc = output::printSink().print(is); !sonuc)
        kurs::data::BilgiMesaji(sonuc.problemText());
}

// False as well when no report is loaded, in which case no file is written.
bool TOzelRaporF::PdfKaydet(const QString& dosya)
{
    return !m_sira.empty() && engine::savePagesAsPdf(Sayfalar(), dosya, kRaporBasligi);
}

// Kapat runs whether or not the load worked, so no data set pointers stay behind.
void TOzelRaporF::Yukle(const QString& dosya)
{
    if (RaporYukle(dosya))
        Onizle();
    Kapat();
}

void TOzelRaporF::YukleYaz(const QString& dosya)
{
    if (RaporYukle(dosya))
        Yazdir();
    Kapat();
}

} // namespace kurs::reports::custom
