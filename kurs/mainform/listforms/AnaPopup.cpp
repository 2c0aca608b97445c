// The main form's shared popups: the grid popup, the custom report popup and
// the print popup of report places, and the list forms' layout routines.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QScopeGuard>
#include <QToolButton>

#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/GenelRutinler.h"
#include "kurs/reports/RaporYerleri.h"
#include "kurs/reports/ReportEngine.h"
#include "kurs/mainform/form/AnaF.h"
#include "kurs/mainform/listforms/IzgaraMenusu.h"
#include "kurs/mainform/reports/RaporVeriKumeleri.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/ui/windows/BeklemePaneli.h"
#include "platform/db/DataSet.h"
#include "platform/uicore/DialogPresenter.h"

using kurs::components::PaylasilanMenu;
using kurs::components::TVNRXDBGrid;
using kurs::reports::ReportOutput;

namespace kurs::mainform {

namespace {

// Bare file name that grupFormunuHazirla compares with a place's ini. It has to match the name the
// group form's print button gets, or the form is silently no longer prepared before a report.
const QString kGrupFormuYeri = QStringLiteral("K_GrupF_ToolButtonYaz.ini");
const QString kRaporAyarlaniyor = QStringLiteral("Rapor ayarlanıyor lütfen bekleyizi.");
// Compared letter for letter with a form header's title in formlariHazirla, so a change to that
// title must be made here too.
const QString kYoklamaCizelgesi = QStringLiteral("Yoklama Çizelgesi");
const QString kDersGrubuSor = QStringLiteral("Ders Grubu seçmek istermisiniz ?");

// The menu owns the new action. The caption takes Turkish letters, while the object name is read
// as Latin-1 and should stay plain ASCII.
QAction* menuyeEkle(QMenu* menu, const QString& baslik, const char* ad)
{
    QAction* a = menu->addAction(baslik);
    a->setObjectName(QLatin1String(ad));
    return a;
}

// The report place a print button stands for: the place it carries, else its
// form's name, "_" and its own name.
QString dugmeninRaporYeri(const QAbstractButton* dugme)
{
    // The remembered button is a QPointer: null before any button has opened the popup, and again
    // once that button is destroyed.
    if (!dugme)
        return {};
    const QString tasinan = dugme->property(kurs::components::kRaporYeriOzelligi).toString();
    if (!tasinan.isEmpty())
        return tasinan;
    const QWidget* form = sahipForm(dugme);
    // For a button "ToolButtonYaz" on a form "K_GrupF" this gives "K_GrupF_ToolButtonYaz";
    // renaming either object therefore moves the button to another report place.
    return kurs::reports::reportPlaceName(form ? form->objectName() : QString(), dugme->objectName());
}

kurs::reports::ReportPlace raporYeri(const QString& ad)
{
    return kurs::reports::reportPlace(kurs::data::kurulumKoku(), ad);
}

// Being open is not enough: a form lying behind another window does not count.
bool acikVeEtkin(const QString& tip)
{
    const QWidget* form = acikFormBul(tip);
    return form && form->isActiveWindow();
}

} // namespace

// Makes the three popups as children of this form, then registers the routine through which
// controls are bound to them. The registration comes last because binding a grid or button uses
// the popups made above it.
void TAnaF::buildPopups()
{
    PopupGRID = new TIzgaraMenusu(this);
    // Given as a function, so the setting is read when the menu asks for it, not once at start-up.
    PopupGRID->gelistiriciIsaretDosyasi = [] { return kurs::help::disProgramAyarlari().gelistiriciIsareti; };
    PopupGRID->OnAlanAktar = [this](kurs::components::TVNRXDBGrid& grid) { AlanAktar1Click(grid); };
    // A factory: RaporSec calls it for a new selection object on each run.
    ozelRaporSecimi = [this] { return programinOzelRaporSecimi(this); };

    PopupONIZLE = new QMenu(this);
    PopupONIZLE->setObjectName(QStringLiteral("PopupONIZLE"));
    OzelYazdir1 = menuyeEkle(PopupONIZLE, QStringLiteral("Yazdır"), "OzelYazdir1");
    OzelOnizleme1 = menuyeEkle(PopupONIZLE, QStringLiteral("Önizleme Yap"), "OzelOnizleme1");
    OzelListedenSec1 = menuyeEkle(PopupONIZLE, QStringLiteral("Listeden Seç"), "OzelListedenSec1");
    OzelAyarlar1 = menuyeEkle(PopupONIZLE, QStringLiteral("Ayarlar"), "OzelAyarlar1");
    // One connection serves the whole menu; PopupONIZLEClick tells the entries apart by comparing
    // action pointers.
    connect(PopupONIZLE, &QMenu::triggered, this, [this](QAction* a) { PopupONIZLEClick(a); });

    PopupOzelRapor = new QMenu(this);
    PopupOzelRapor->setObjectName(QStringLiteral("PopupOzelRapor"));
    Yazdir1 = menuyeEkle(PopupOzelRapor, QStringLiteral("Yazdır"), "Yazdir1");
    OnIzleme1 = menuyeEkle(PopupOzelRapor, QStringLiteral("Ön İzleme"), "OnIzleme1");
    EMailOlarakGonder1 =
        menuyeEkle(PopupOzelRapor, QStringLiteral("E-Mail Olarak Gönder"), "EMailOlarakGonder1");
    PDFOlarakKaydet1 = menuyeEkle(PopupOzelRapor, QStringLiteral("PDF Olarak Kaydet"), "PDFOlarakKaydet1");
    PopupOzelRapor->addSeparator();
    asarla1 = menuyeEkle(PopupOzelRapor, QStringLiteral("Aktif Raporu Tasarla"), "asarla1");
    MenuItem1 = menuyeEkle(PopupOzelRapor, QStringLiteral("Ayarlar"), "MenuItem1");
    // These four differ only in where the report goes, so they share one handler and pass
    // themselves along for cikisTuru. The two entries below have handlers of their own.
    for (QAction* a : {Yazdir1, OnIzleme1, EMailOlarakGonder1, PDFOlarakKaydet1})
        connect(a, &QAction::triggered, this, [this, a] { Yazdir1Click(a); });
    connect(asarla1, &QAction::triggered, this, [this] { asarla1Click(); });
    connect(MenuItem1, &QAction::triggered, this, [this] { MenuItem1Click(); });

    // The routine that was set before is kept in m_oncekiMenuBaglama. The new one captures this
    // form, so it must not be called once the form is gone.
    m_oncekiMenuBaglama = kurs::components::setMenuBaglamaRutini(
        [this](PaylasilanMenu menu, QWidget* kontrol) { PaylasilanMenuyuBagla(menu, kontrol); });
}

// The cast in each case is the type check: a control of another type is passed over without an
// error.
void TAnaF::PaylasilanMenuyuBagla(PaylasilanMenu menu, QWidget* kontrol)
{
    switch (menu) {
    case PaylasilanMenu::Izgara:
        PopupGRIDiBagla(kontrol);
        break;
    case PaylasilanMenu::OzelRapor:
        if (auto* dugme = qobject_cast<QToolButton*>(kontrol))
            dugmeMenusuBagla(dugme, PopupONIZLE, m_ozelRaporDugmesi);
        break;
    case PaylasilanMenu::Yazdir:
        if (auto* dugme = qobject_cast<QToolButton*>(kontrol))
            dugmeMenusuBagla(dugme, PopupOzelRapor, m_yazdirDugmesi);
        break;
    case PaylasilanMenu::YazdirAc:
        // Unlike the cases above, this opens the menu at once and makes no connection, so it can
        // be called on every press.
        if (auto* dugme = qobject_cast<QAbstractButton*>(kontrol))
            menuyuAc(dugme, PopupOzelRapor, m_yazdirDugmesi);
        break;
    }
}

void TAnaF::PopupGRIDiBagla(QWidget* kontrol)
{
    auto* grid = qobject_cast<TVNRXDBGrid*>(kontrol);
    if (!grid)
        return;
    // Without this policy Qt does not emit customContextMenuRequested. Bind a grid once only: a
    // second call would add a second connection, and goster would run twice for each request.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, PopupGRID, [this, grid](const QPoint& nokta) {
        // A scroll area reports the point in its viewport's coordinates; mapping it from the grid
        // itself would shift the menu by the header's size.
        PopupGRID->goster(grid, grid->viewport()->mapToGlobal(nokta));
    });
}

// The button, not the popup's place on the screen, tells which place the
// popup acts on: it is remembered when the button drops the popup down.
void TAnaF::dugmeMenusuBagla(QAbstractButton* dugme, QMenu* menu, QPointer<QAbstractButton>& acanDugme)
{
    // acanDugme is captured by reference, so each click writes the caller's field. It must be a
    // member that outlives the connection, never a local.
    connect(dugme, &QAbstractButton::clicked, menu, [&acanDugme, dugme, menu] { menuyuAc(dugme, menu, acanDugme); });
}

void TAnaF::menuyuAc(QAbstractButton* dugme, QMenu* menu, QPointer<QAbstractButton>& acanDugme)
{
    // Set before the menu is shown: popup() returns at once, and the entry chosen later reads this
    // field to find its report place.
    acanDugme = dugme;
    menu->popup(dugme->mapToGlobal(dugme->rect().bottomLeft()));
}

// --- the custom report popup

void TAnaF::PopupONIZLEClick(QAction* item)
{
    const QWidget* form = sahipForm(m_ozelRaporDugmesi);
    if (!form)
        return;
    // The parts are joined without separators, so IniDizini must end in one. A form "TF_OgrenciF"
    // with list kind "A" gives "TF_OgrenciFAOZR.ini".
    const QString liste = kurs::data::IniDizini() + form->objectName() + kurs::data::appContext().ListeTuru +
                          QStringLiteral("OZR.ini");
    // "Listeden Seç" and "Ayarlar" both reach the last branch, which passes sec on and yazdir off.
    if (item == OzelYazdir1)
        RaporSec(liste, true, false);
    else if (item == OzelOnizleme1)
        RaporSec(liste, false, false);
    else
        RaporSec(liste, false, true);
}

void TAnaF::RaporSec(const QString& listeDosyasi, bool yazdir, bool sec)
{
    // A reference to the shared selection, cleared first so that an earlier choice does not remain
    // if the selection below throws.
    QString& secilen = kurs::reports::custom::SecilenOzelRapor;
    secilen.clear();
    const std::unique_ptr<OzelRaporSecimi> secim = ozelRaporSecimi();
    // The namespace is spelled out because the member of the same name would hide the free
    // function.
    secilen = kurs::mainform::RaporSec(*secim, listeDosyasi, kurs::data::RaporDizini(), yazdir, sec);
}

// --- the print popup

QString TAnaF::etkinRaporYeri() const
{
    // While either invoice window is active and TK_FaturaF is open, that form's print place wins
    // over the button that opened the popup. If TK_FaturaF is not open, the button decides as
    // usual.
    if ((acikVeEtkin(QStringLiteral("TK_TopluFaturaF")) || acikVeEtkin(QStringLiteral("TF_FaturaF"))))
        if (const QWidget* fatura = acikFormBul(QStringLiteral("TK_FaturaF")))
            return kurs::reports::reportPlaceName(fatura->objectName(), QStringLiteral("ToolButtonYaz"));
    return dugmeninRaporYeri(m_yazdirDugmesi);
}

// The settings file and title hold only while `is` runs, so its work must be finished when it
// returns. The guard clears them on an exception too. It empties them rather than putting former
// values back, so calls must not be nested.
void TAnaF::raporYeriyleCalis(const QString& ayarDosyasi, const std::function<void()>& is,
                              const QString& raporBasligi)
{
    setYaziciAyarDosyasi(ayarDosyasi);
    m_calisanRaporBasligi = raporBasligi;
    const auto temizle = qScopeGuard([this] {
        setYaziciAyarDosyasi(QString());
        m_calisanRaporBasligi.clear();
    });
    is();
}

void TAnaF::grupFormunuHazirla(const QString& ayarDosyasi)
{
    QWidget* grup = acikFormBul(QStringLiteral("TK_GrupF"));
    // Does nothing unless the group form is open and the place is its own; the folder is dropped
    // and case ignored in the comparison.
    if (!grup || QFileInfo(ayarDosyasi).fileName().compare(kGrupFormuYeri, Qt::CaseInsensitive) != 0)
        return;
    // Collected once so that the panel is hidden with the same actions it was shown with.
    const QList<QAction*> eylemler = grup->findChildren<QAction*>();
    kurs::ui::ShowWaitPanel(grup, eylemler, kRaporAyarlaniyor);
    const auto gizle = qScopeGuard([&] { kurs::ui::HideWaitPanel(grup, eylemler); });
    if (auto* q = grup->findChild<platform::db::DataSet*>(QStringLiteral("QKontSinif")))
        kurs::data::TabloAcVarMi(*q, QStringLiteral("SINIFKODU"), QStringLiteral("BLSKKODU > 0 "));
}

namespace {

// What the open forms prepare before a print of the popup.
void formlariHazirla()
{
    // Called by name at run time: renaming the slot still compiles, but the call then fails with
    // only a Qt warning.
    if (QWidget* senet = acikFormBul(QStringLiteral("TK_SeriSenetF")))
        QMetaObject::invokeMethod(senet, "SenetAyarla");
    kurs::data::TD_Genel* g = kurs::data::D_Genel;
    // Moves Ogretmen_Ds to the teacher selected in the search list, matching on BLOGRETKODU; both
    // data sets must be open for it.
    if (g && acikFormBul(QStringLiteral("TA_OgretmenAraF")) && g->OgretmenAra_Ds.isActive() &&
        g->Ogretmen_Ds.isActive()) {
        const QString alan = QStringLiteral("BLOGRETKODU");
        g->Ogretmen_Ds.locate(alan, g->OgretmenAra_Ds.fieldValue(alan));
    }
    QWidget* ogrenciDers = acikFormBul(QStringLiteral("TF_OgrenciDersF"));
    const auto* baslik = ogrenciDers ? ogrenciDers->findChild<kurs::components::TVNFormHeader*>() : nullptr;
    if (g && baslik && baslik->Title() == kYoklamaCizelgesi) {
        // Button1Click must come first, as the row is written from the group picked there. Any
        // answer but yes takes the other branch.
        if (kurs::data::SoruSor(kDersGrubuSor) == platform::ui::mrYes) {
            // The list picks the group, then writes the sheet's one row into Rx_T.
            QMetaObject::invokeMethod(ogrenciDers, "Button1Click");
            QMetaObject::invokeMethod(ogrenciDers, "YoklamaSatiriniYaz");
        } else if (g->Rx_T.isActive()) {
            // No group was wanted, so rows left from an earlier sheet are removed.
            g->Rx_T.emptyTable();
        }
    }
}

ReportOutput cikisTuru(const TAnaF& ana, const QAction* item)
{
    if (item == ana.Yazdir1)
        return ReportOutput::Print;
    if (item == ana.EMailOlarakGonder1)
        return ReportOutput::EMail;
    if (item == ana.PDFOlarakKaydet1)
        return ReportOutput::Pdf;
    // OnIzleme1 ends here, and so does any action not tested above; a new output needs its own
    // test.
    return ReportOutput::Preview;
}

} // namespace

void TAnaF::Yazdir1Click(QAction* item)
{
    // Runs before the report is resolved, so the forms have been prepared even when no report
    // comes back and the handler stops.
    formlariHazirla();
    const QString yerAdi = etkinRaporYeri();
    const kurs::reports::ReportPlace yer = raporYeri(yerAdi);
    QString rapor;
    VnRapor->ResolveReport(yer.placeFile, yer.defaultDesign, rapor, false);
    if (rapor.isEmpty())
        return;
    // The student list gets the report's image size as dynamic properties, set before any output
    // starts.
    if (QWidget* liste = acikFormBul(QStringLiteral("TF_OgrenciF"))) {
        int genislik = 0;
        int yukseklik = 0;
        VnRapor->DbImageSize(rapor, genislik, yukseklik);
        liste->setProperty("ResimGenislik", genislik);
        liste->setProperty("ResimYukseklik", yukseklik);
    }
    grupFormunuHazirla(yer.placeFile);
    const ReportOutput cikis = cikisTuru(*this, item);
    // The button's title belongs to its own place only, not to one the open forms put instead.
    const QString baslik = yerAdi == dugmeninRaporYeri(m_yazdirDugmesi) && m_yazdirDugmesi
                               ? m_yazdirDugmesi->property(kurs::components::kRaporBasligiOzelligi).toString()
                               : QString();
    // The work captures locals by reference, which holds because raporYeriyleCalis calls it before
    // returning.
    raporYeriyleCalis(
        yer.placeFile,
        [&] {
            switch (cikis) {
            case ReportOutput::Print:
                VnRapor->PrintReport(rapor);
                break;
            case ReportOutput::EMail:
                VnRapor->MailReport(rapor, QString());
                break;
            case ReportOutput::Pdf:
                VnRapor->SaveReportAsPdf(rapor);
                break;
            case ReportOutput::Preview:
                VnRapor->PreviewReport(rapor);
                break;
            }
        },
        baslik);
}

void TAnaF::asarla1Click()
{
    // Takes the button's own place; the open invoice forms do not redirect it as they do for
    // printing.
    const kurs::reports::ReportPlace yer = raporYeri(dugmeninRaporYeri(m_yazdirDugmesi));
    QString rapor;
    VnRapor->ResolveReport(yer.placeFile, yer.defaultDesign, rapor, true);
    if (rapor.isEmpty())
        return;
    grupFormunuHazirla(yer.placeFile);
    raporYeriyleCalis(yer.placeFile, [&] { VnRapor->DesignReport(rapor); });
}

void TAnaF::MenuItem1Click()
{
    const kurs::reports::ReportPlace yer = raporYeri(dugmeninRaporYeri(m_yazdirDugmesi));
    grupFormunuHazirla(yer.placeFile);
    // No report is resolved first, so the settings open even for a place that has none yet.
    raporYeriyleCalis(yer.placeFile, [&] { VnRapor->ChooseReports(yer.placeFile, yer.defaultDesign); });
}

// --- the list forms' layouts

void TAnaF::RaporGridSakla(TVNRXDBGrid* grid)
{
    if (!grid)
        return;
    const QWidget* form = sahipForm(grid);
    const QString ad = kurs::data::IniDizini() + izgaraYerlesimAdi(form ? form->objectName() : QString(),
                                                                   kurs::data::appContext().ListeTuru);
    // The layout on screen is saved to "_o.ini" before the stored one is loaded; in the other
    // order "_o.ini" would receive the loaded layout instead.
    grid->SaveGridLayout(ad + QStringLiteral("_o.ini"));
    grid->LoadGridLayout(ad + QStringLiteral(".ini"));
}

void TAnaF::RaporGridKaydet(TVNRXDBGrid* grid)
{
    if (!grid)
        return;
    const QWidget* form = sahipForm(grid);
    // Must build the same name as RaporGridSakla, which loads this file. ListeTuru is read at the
    // time of the call, so each list kind keeps its own layout.
    grid->SaveGridLayout(
        kurs::data::IniDizini() +
        izgaraYerlesimAdi(form ? form->objectName() : QString(), kurs::data::appContext().ListeTuru) +
        QStringLiteral(".ini"));
}

} // namespace kurs::mainform
