/*
 * Finds the dataset a report prints from, given the report's data key and the forms that are open.
 * raporVeriKumesi walks the table kSatirlar and asks the functions in RaporVeriKaynaklari for open
 * forms, the topmost of several, and the data module's datasets; programinVeriKaynaklari ties
 * these to the open form registry and D_Genel. The order of the table is part of the logic, as the
 * last fitting row wins. Datasets are only looked up here, not opened or filled.
 */
#include "kurs/mainform/reports/RaporVeriKumeleri.h"

#include <QTabWidget>

#include "kurs/data/modules/D_Genel.h"
#include "platform/db/AbstractDataSet.h"
#include "platform/uicore/OpenFormRegistry.h"

using platform::db::AbstractDataSet;

namespace kurs::mainform {

namespace {

// Modul rows are looked up among D_Genel's datasets, Form rows among the children of the open
// form.
enum class Kaynak { Modul, Form };

// One way to answer a key: while `form` is open (always without one) and,
// when `sayfa` is given, that page of the form is the active one.
struct Satir {
    const char* anahtar;
    const char* form;
    const char* sayfa;
    Kaynak kaynak;
    // The dataset's object name, matched exactly when the program runs; a name nobody bears gives
    // null.
    const char* veriKumesi;
};

constexpr Kaynak M = Kaynak::Modul;
constexpr Kaynak F = Kaynak::Form;

// Rows lower down override those above for the same key. With TF_OgrenciF and TK_OgrenciF both
// open, "OGRENCILISTE" gives Ogrenci_Ds, the card's row being the later one. Moving a row can
// therefore change what a report prints. A Form row must name a form, because its dataset is
// searched for inside it.
const Satir kSatirlar[] = {
    {"AYAR", nullptr, nullptr, M, "Ayar_Ds"},
    {"SENET", "TK_SeriSenetF", nullptr, F, "Senet_T"},
    {"OGRENCILISTE", "TF_OgrenciF", nullptr, M, "OgrenciAra2_Ds"},
    {"OGRENCILISTE", "TF_DevamsizlikOgrF", nullptr, F, "Ogrenci_Q"},
    {"OGRENCILISTE", "TF_DevamsizlikF", nullptr, M, "Devamsizlik_Ds"},
    {"OGRENCILISTE", "TK_DevamsizlikF", nullptr, F, "Ogrenci_Q"},
    {"OGRENCILISTE", "TF_OgrenciDersF", nullptr, F, "OgrenciDers_Q"},
    {"OGRENCILISTE", "TK_OgrenciF", nullptr, M, "Ogrenci_Ds"},
    {"DERSLISTESI", "TF_DevamsizlikF", nullptr, M, "Devamsizlik_Ds"},
    {"DERSLISTESI", "TK_DevamsizlikF", nullptr, F, "Ogrenci_Q"},
    {"DERSLISTESI", "TF_DevamsizlikOgrF", nullptr, M, "Devamsizlik_Ds"},
    {"DERSLISTESI", "TF_OgrenciDersF", nullptr, F, "OgrenciDers_Q"},
    {"DERSLISTESI", "TK_OgrenciF", nullptr, M, "OgrenciDers_Ds"},
    {"OGRDERS", "TK_OgrenciF", nullptr, M, "OgrenciDers_Ds"},
    {"KONTENJAN", "TK_GrupF", "TabKontenjan", F, "Kontenjan_Q"},
    {"KONTENJAN", "TK_GrupF", "TabSinifDersGrup", F, "QKontGrup"},
    {"KONTENJANSINIF", "TK_GrupF", nullptr, F, "QKontSinif"},
    {"KONTENJANDERS", "TK_GrupF", nullptr, F, "QKontDers"},
    {"YOKLAMADERS", "TK_GrupF", nullptr, M, "Rx_T"},
    {"YOKLAMA", "TF_OgrenciDersF", nullptr, M, "Rx_T"},
    {"OGRETMENLISTE", "TK_OgretmenF", nullptr, M, "Ogretmen_Ds"},
    {"OGRETMENLISTE", "TA_OgretmenAraF", nullptr, M, "OgretmenAra_Ds"},
    {"OGRDERSSAAT", "TF_OgretmenDersF", nullptr, F, "OgretmenDers_Q"},
    {"OGRDERSTOPLAM", "TF_OgretmenDersF", nullptr, F, "MGenelToplam"},
    {"OGRETMENDERS", nullptr, nullptr, M, "DersProg_Q"},
    {"CARILISTE", "TF_CariKartlarF", nullptr, M, "CariAra2_Ds"},
    {"OGRBAKIYELIST", "TF_OgrenciBakiyeF", nullptr, F, "Arama_Q"},
    {"OGRBAKIYEALT", "TF_OgrenciBakiyeF", nullptr, F, "AltToplam_Q"},
    {"CARIOGRHR", "TF_CariHarRapF", nullptr, F, "QArama"},
    {"CARIOGRHRALT", "TF_CariHarRapF", nullptr, M, "Rx_T"},
    {"CARIBAKIYE", "TF_CariBakiyeF", nullptr, F, "Arama_Q"},
    {"CARIOGRENCIBAKIYE", "TF_CariOgrenciBakiyeF", nullptr, F, "QArama"},
    {"CARIOGRENCIBAKIYETOP", "TF_CariOgrenciBakiyeF", nullptr, F, "MToplam"},
    {"CARIBAKIYEALT", "TF_CariBakiyeF", nullptr, F, "AltToplam_Q"},
    {"KASAHR", "TF_KasaRapF", nullptr, M, "OdemeAra_Ds"},
    {"KASAHRALT", "TF_KasaRapF", nullptr, M, "Rx_T"},
    {"ISLEMTURU", "TF_IslemTuruF", nullptr, F, "MIslem"},
    {"ISLEMTURUTOPLAM", "TF_IslemTuruF", nullptr, F, "MToplam"},
    {"FATURA", "TF_FaturaF", nullptr, F, "Fatura_Q"},
    {"FATURA", "TK_FaturaF", nullptr, M, "Fatura_Ds"},
    {"FATURA", "TK_TopluFaturaF", nullptr, F, "Fatura_Q"},
    {"FATURADETAY", "TK_FaturaF", nullptr, M, "MFaturaHR"},
    {"FATURADETAY", "TF_FaturaF", nullptr, F, "QFaturaDetay"},
    {"FATURADETAY", "TK_TopluFaturaF", nullptr, F, "QFaturaDetay"},
    {"KDVDETAY", "TK_FaturaF", nullptr, M, "RxFaturaOzel"},
    {"KDVDETAY", "TF_FaturaF", nullptr, M, "RxFaturaOzel"},
    {"KDVDETAY", "TK_TopluFaturaF", nullptr, M, "RxFaturaOzel"},
    {"FATURADG", "TK_FaturaF", nullptr, M, "Rx_T"},
    {"FATURADG", "TF_FaturaF", nullptr, M, "Rx_T"},
    {"FATURADG", "TK_TopluFaturaF", nullptr, M, "Rx_T"},
    {"DERSPRG", "TK_GrupF", nullptr, F, "RX_DersPRG"},
    {"DEVAMSIZLIK", "TF_DevamsizlikF", nullptr, M, "Devamsizlik_Ds"},
    {"DEVAMSIZLIK", "TK_DevamsizlikF", nullptr, M, "Devamsizlik_Ds"},
    {"DEVAMSIZLIK", "TF_DevamsizlikOgrF", nullptr, M, "Devamsizlik_Ds"},
    {"TAKSITODEMESI", "TK_OgrenciF", nullptr, M, "OdmBilgisiT"},
    {"TAKSITPLANI", "TK_OgrenciF", nullptr, M, "TaksitPlaniT"},
    {"ODEME", "TK_OgrenciF", nullptr, M, "Odeme_Ds"},
    {"OGRENCITOPLAM", "TK_OgrenciF", nullptr, F, "Rx_OgrTop"},
    {"OGRENCIRESIM", "TK_OgrenciF", nullptr, M, "Rx_OgrAraRes"},
    {"OGRENCIRESIM", "TF_OgrenciF", nullptr, M, "Rx_OgrAraRes"},
    {"OGRENCIRESIM", "TF_OgrenciBakiyeF", nullptr, M, "Rx_OgrAraRes"},
    {"OGRENCIRESIM", "TF_OgrenciDersF", nullptr, M, "Rx_OgrAraRes"},
};

// The forms that each show an invoice of their own.
const char* const kFaturaFormlari[] = {"TF_FaturaF", "TK_FaturaF", "TK_TopluFaturaF"};

// Compares the text, since equal literals need not share an address. Rows without a form are never
// invoice rows.
bool faturaFormuMu(const char* form)
{
    if (!form)
        return false;
    for (const char* f : kFaturaFormlari)
        if (qstrcmp(f, form) == 0)
            return true;
    return false;
}

// The open invoice form whose rows count; null when the table order decides.
QObject* gecerliFaturaFormu(const RaporVeriKaynaklari& kaynaklar)
{
    if (!kaynaklar.enUstForm)
        return nullptr;
    QList<QObject*> acik;
    for (const char* f : kFaturaFormlari)
        if (QObject* form = kaynaklar.acikForm(QLatin1String(f)))
            acik << form;
    // With a single invoice form open there is nothing to decide, so the question is put only for
    // two or more.
    return acik.size() > 1 ? kaynaklar.enUstForm(acik) : nullptr;
}

// Looks at the tab widgets at every depth below the form; one whose current page has the name is
// enough. `form` must not be null, which holds because table rows with a page also name a form.
bool sayfaEtkin(const QObject* form, const QString& sayfa)
{
    for (const QTabWidget* sayfalar : form->findChildren<QTabWidget*>())
        if (sayfalar->currentWidget() && sayfalar->currentWidget()->objectName() == sayfa)
            return true;
    return false;
}

} // namespace

AbstractDataSet* raporVeriKumesi(const RaporVeriKaynaklari& kaynaklar, const QString& anahtar,
                                 AbstractDataSet* onceki)
{
    // Returned unchanged when no row fits. A row that fits but whose dataset is not found puts
    // null in its place.
    AbstractDataSet* sonuc = onceki;
    QObject* faturaFormu = nullptr;
    // Kept apart from the pointer because null is a valid answer too; this way the topmost form is
    // worked out at most once a call.
    bool faturaFormuBakildi = false;
    for (const Satir& s : kSatirlar) {
        if (anahtar != QLatin1String(s.anahtar))
            continue;
        QObject* form = s.form ? kaynaklar.acikForm(QLatin1String(s.form)) : nullptr;
        if (s.form && !form)
            continue;
        if (faturaFormuMu(s.form)) {
            if (!faturaFormuBakildi) {
                faturaFormu = gecerliFaturaFormu(kaynaklar);
                faturaFormuBakildi = true;
            }
            // Keeps table order from choosing between invoices. With TF_FaturaF on top of an open
            // TK_FaturaF, "FATURA" stays with Fatura_Q; without this check the later TK_FaturaF
            // row would replace it with Fatura_Ds.
            if (faturaFormu && form != faturaFormu)
                continue;
        }
        // Separates rows that differ only in the page: "KONTENJAN" gives Kontenjan_Q on
        // "TabKontenjan" and QKontGrup on "TabSinifDersGrup".
        if (s.sayfa && !sayfaEtkin(form, QLatin1String(s.sayfa)))
            continue;
        const QString ad = QLatin1String(s.veriKumesi);
        // The loop goes on after a hit, which is what lets a later row override this one.
        sonuc =
            s.kaynak == Kaynak::Modul ? kaynaklar.modulVeriKumesi(ad) : form->findChild<AbstractDataSet*>(ad);
    }
    return sonuc;
}

namespace {

AbstractDataSet* genelModulVeriKumesi(const QString& ad)
{
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    if (!g)
        return nullptr;
    // A module dataset has to be listed here as well as in kSatirlar; one missing from this list
    // comes back as null.
    AbstractDataSet* const adaylar[] = {
        &g->Ayar_Ds,      &g->OgrenciAra2_Ds, &g->Devamsizlik_Ds, &g->Ogrenci_Ds,   &g->OgrenciDers_Ds,
        &g->Rx_T,         &g->Ogretmen_Ds,    &g->OgretmenAra_Ds, &g->DersProg_Q,   &g->CariAra2_Ds,
        &g->OdemeAra_Ds,  &g->Fatura_Ds,      &g->MFaturaHR,      &g->RxFaturaOzel, &g->OdmBilgisiT,
        &g->TaksitPlaniT, &g->Odeme_Ds,       &g->Rx_OgrAraRes,
    };
    for (AbstractDataSet* ds : adaylar)
        if (ds->objectName() == ad)
            return ds;
    return nullptr;
}

} // namespace

// Null when no form of that type is open or the one found is not a widget.
QWidget* acikFormBul(const QString& tip)
{
    return qobject_cast<QWidget*>(platform::ui::OpenFormRegistry::findOfType(tip));
}

QObject* enUstForm(const QList<QObject*>& formlar)
{
    // A later position in the registry's list counts as further up. Visible forms go before hidden
    // ones: with A, B, C registered and A and C asked for, a hidden C loses to a visible A, but C
    // wins when both are hidden. A form not registered has position -1, which never beats the
    // starting -1, so it is passed over; if none is registered the result is null.
    const QList<QObject*> sira = platform::ui::OpenFormRegistry::forms();
    QObject* gorunen = nullptr;
    QObject* son = nullptr;
    qsizetype gorunenYeri = -1;
    qsizetype sonYeri = -1;
    for (QObject* form : formlar) {
        const qsizetype yer = sira.indexOf(form);
        if (yer > sonYeri) {
            son = form;
            sonYeri = yer;
        }
        const auto* pencere = qobject_cast<const QWidget*>(form);
        if (pencere && pencere->isVisible() && yer > gorunenYeri) {
            gorunen = form;
            gorunenYeri = yer;
        }
    }
    return gorunen ? gorunen : son;
}

RaporVeriKaynaklari programinVeriKaynaklari()
{
    RaporVeriKaynaklari k;
    // Ranks forms by the same registry that acikForm finds them in, so whatever one returns the
    // other can place.
    k.enUstForm = enUstForm;
    k.acikForm = [](const QString& tip) -> QObject* { return acikFormBul(tip); };
    k.modulVeriKumesi = genelModulVeriKumesi;
    return k;
}

} // namespace kurs::mainform
