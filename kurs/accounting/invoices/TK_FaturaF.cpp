/*
 * Runs the invoice card: the header is the record set Fatura_Ds, the lines are the memory table
 * MFaturaHR, and both belong to the shared D_Genel, which must exist before the form is built.
 * Adding or changing an item fills the line with SatirHesaplaniyor set and then has the line and
 * the totals computed, while a value the user edits reaches the same line computation through
 * fieldChanged. Instalments and the special reports need a header that is not being edited, and
 * the reports get the VAT breakdown and the total in words made ready first. Closing posts an open
 * line before the base form decides, and may then offer instalments.
 */
#include "kurs/accounting/invoices/TK_FaturaF.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopeGuard>
#include <QShowEvent>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/core/Kancalar.h"
#include "kurs/accounting/plan/TK_TaksitF.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/BekleyenGiris.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/data/login/RightsChecker.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/FaturaKurallari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/ui/GuardedApplication.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::data::D_Genel;
using platform::db::DataSetState;

// Points at the form built last; the constructor sets it and the destructor clears it.
TK_FaturaF* K_FaturaF = nullptr;
// Hook for the special reports, set from outside. It gets the path of the report list, whether to
// print, and whether to let the user choose; while it is empty OzelRaporCalistir() stops after its
// preparations.
std::function<void(const QString&, bool, bool)> TK_FaturaF::OzelRaporSec;

namespace {

// Each print button hands its own place name to the shared print menu, so the two must stay
// different.
const QString kYazYeri = QStringLiteral("K_FaturaF_ToolButtonYaz");
const QString kYazYeniYeri = QStringLiteral("K_FaturaF_ToolButtonYazYeni");

// A closed or empty set gives 0, so the callers' "> 0" tests also cover the case of no record and
// need no check of their own.
double sayiAlani(const platform::db::AbstractDataSet& ds, const char* alan)
{
    return ds.isActive() && !ds.isEmpty() ? ds.field(QLatin1String(alan))->asFloat() : 0;
}

// Without a login the name is a single blank, so the message that uses it can still be put
// together.
QString kullaniciAdi()
{
    const auto* giris = kurs::data::appContext().VnKPassword1;
    return giris ? giris->UserFirstName + QLatin1Char(' ') + giris->UserLastName : QStringLiteral(" ");
}

} // namespace

TK_FaturaF::TK_FaturaF(QWidget* parent)
    : TKayitKartiF(kurs::data::kFaturaFormu, QStringLiteral(" Fatura Kayıt"),
                   kurs::forms::KartVerisi{D_Genel->Fatura_Ds, D_Genel->dataSource(QStringLiteral("Fatura_S")),
                                           QStringLiteral("FATURA"), QStringLiteral("BLFATURAKODU")},
                   parent)
{
    K_FaturaF = this;
    // A new form starts with none of the line computation's marks left over.
    D_Genel->SatirHesaplaniyor = false;
    D_Genel->SatirlarKopyalaniyor = false;
    D_Genel->IskontoTutarGirildi = false;

    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();
    BiDiDBNavigator1->setConfirmDelete(false);
    // The tips name the keys as plain text. Ctrl+Home and Ctrl+End are bound further down in this
    // constructor, so a change of those keys has to be made in both places.
    const struct {
        kurs::components::TNavigateBtn dugme;
        const char* ipucu;
    } ipuclari[] = {{kurs::components::nbFirst, "İlk kayıt (Ctrl+Home)"},      {kurs::components::nbPrior, "Önceki kayıt (Page Up)"},
                    {kurs::components::nbNext, "Sonraki kayıt (Page Down)"},   {kurs::components::nbLast, "Son kayıt (Ctrl+End)"},
                    {kurs::components::nbInsert, "Yeni kayıt ekle (Ctrl+F2)"}, {kurs::components::nbDelete, "Kaydı sil (Ctrl+F3)"},
                    {kurs::components::nbEdit, "Kayıtta düzeltme yap"},        {kurs::components::nbPost, "Kaydet (Alt+F2)"},
                    {kurs::components::nbCancel, "Değişiklikleri iptal et (F3)"}, {kurs::components::nbRefresh, "Kaydı yenile"}};
    for (const auto& i : ipuclari)
        BiDiDBNavigator1->button(i.dugme)->setToolTip(QString::fromUtf8(i.ipucu));

    // The three upper areas share the width 3:2:2. The lines alone have a stretch in the vertical
    // layout, so they take the height a larger window gains.
    auto* sayfa = new QWidget(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(ogrenciAlani(), 3);
    ust->addWidget(faturaAlani(), 2);
    ust->addWidget(eskiTipAlani(), 2);
    auto* duzen = new QVBoxLayout(sayfa);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addLayout(ust);
    duzen->addWidget(hareketAlani(), 1);
    duzen->addWidget(toplamAlani());
    sayfaEkle(sayfa, QStringLiteral("Fatura"));
    PageControl1->tabBar()->hide();
    aracCubugu();

    // The keys of the form's action list besides the navigator's: F4 prints.
    auto* f4 = new QAction(this);
    f4->setShortcut(QKeySequence(Qt::Key_F4));
    addAction(f4);
    connect(f4, &QAction::triggered, this, [this] { kendiMenusunuAc(); });
    // Ctrl+Home and Ctrl+End stand for the first and last invoice as well.
    for (const auto& [tus, dugme] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Home), kurs::components::nbFirst},
                                     std::pair{QKeySequence(Qt::CTRL | Qt::Key_End), kurs::components::nbLast}}) {
        auto* a = new QAction(this);
        a->setShortcut(tus);
        addAction(a);
        // The button is copied into the handler, because the loop's own variable is gone by the
        // time the key is pressed.
        connect(a, &QAction::triggered, this, [this, d = dugme] { BiDiDBNavigator1->BtnClick(d); });
    }

    // Turns a member function into a click handler that runs inside runGuarded(). The handlers
    // stop by throwing, and Qt does not support an exception that leaves a slot. The handler holds
    // copies of this and of the member pointer, so it does not depend on the local guarded.
    const auto guarded = [this](void (TK_FaturaF::*is)()) {
        return [this, is] { platform::ui::runGuarded([this, is] { (this->*is)(); }); };
    };
    connect(btnStokEkle, &QAbstractButton::clicked, this, guarded(&TK_FaturaF::btnStokEkleClick));
    connect(btnStokDegis, &QAbstractButton::clicked, this, guarded(&TK_FaturaF::btnStokDegisClick));
    connect(btnStokSil, &QAbstractButton::clicked, this, guarded(&TK_FaturaF::btnStokSilClick));
    connect(ToolButtonTaksitlendir, &QAbstractButton::clicked, this,
            guarded(&TK_FaturaF::ToolButtonTaksitlendirClick));
    connect(ToolButtonYaz, &QAbstractButton::clicked, this, guarded(&TK_FaturaF::ToolButtonYazClick));
    // This button gets no clicked handler here: eventFilter() takes its mouse press and opens the
    // menu itself.
    ToolButtonYazYeni->installEventFilter(this);
    connect(Ozryaz, &QAction::triggered, this, &TK_FaturaF::OzryazClick);
    connect(OzrOnizle, &QAction::triggered, this, &TK_FaturaF::OzrOnizleClick);
    connect(OzrListe, &QAction::triggered, this, &TK_FaturaF::OzrListeClick);
    connect(OzrAyarlar, &QAction::triggered, this, &TK_FaturaF::OzrAyarlarClick);

    // Quantity, price and rates count once their edit has read and written
    // them whole: a rate counted as it was typed would be written into its
    // own field from part of the text ("12" of "12,5").
    connect(D_Genel->SMFaturaHR, &platform::db::DataSource::fieldChanged, this, [this](platform::db::Field* f) {
        // A change to another field, or a signal that names no field, computes nothing. Amounts
        // are left out of the list, since they are results of the computation or, like the
        // discount amount, have a way of their own in DBCalcIskTutarExit().
        static const QStringList satirAlanlari{QStringLiteral("MIKTAR"), QStringLiteral("BIRIM_FIYAT"),
                                               QStringLiteral("KDV_ORAN"), QStringLiteral("ISK_ORAN")};
        if (f && satirAlanlari.contains(f->fieldName()))
            platform::ui::runGuarded([this] { SatirDegisti(); });
    });
    connect(DBRadioKDVDrm, &kurs::components::TDBRadioGroup::Change, this,
            [this] { platform::ui::runGuarded([this] { DBRadioKDVDrmClick(); }); });
    for (QWidget* e : std::initializer_list<QWidget*>{DBCalcMiktar, DBCalcBirimFiyat, DBEditKDVOrani,
                                                      DBEditISKORAN, DBCalcIskTutar})
        e->installEventFilter(this);

    // The hook is looked at once, here, so it must be set before the form is built for the two
    // buttons to work.
    btnStokEkle->setEnabled(bool(StokAramaGoster));
    btnStokDegis->setEnabled(bool(StokAramaGoster));
    resize(1000, 680);
}

TK_FaturaF::~TK_FaturaF()
{
    // If a newer form has taken the global meanwhile, it must keep pointing at that one.
    if (K_FaturaF == this)
        K_FaturaF = nullptr;
}

// The rate in its edit when it reads whole; a text refused as it was left
// leaves the line at the rate it has.
static std::optional<QString> okunanOran(const kurs::components::TDBCalcEdit& e)
{
    if (e.okuma().sonuc == kurs::components::YaziSonucu::Gecersiz)
        return std::nullopt;
    return e.text();
}

// While DBRadioKDVDrmClick() walks through the lines, the text in the edit cannot speak for each
// of them: with lines at 10 and 20 one rate would spread to both. No value is given then, so each
// line keeps to its stored rate.
std::optional<QString> TK_FaturaF::kdvOraniMetni() const
{
    if (m_tumSatirlar)
        return std::nullopt;
    return okunanOran(*DBEditKDVOrani);
}

// The discount rate follows the same rule as the VAT rate above.
std::optional<QString> TK_FaturaF::iskontoOraniMetni() const
{
    if (m_tumSatirlar)
        return std::nullopt;
    return okunanOran(*DBEditISKORAN);
}

// Puts the invoice total into words, from 0 when no invoice is there. It is called again before
// each print made ready here, because the total may have changed since the form was shown.
void TK_FaturaF::OzelDegerYukle()
{
    kurs::data::FaturaYazisiniYaz(*D_Genel, sayiAlani(D_Genel->Fatura_Ds, "TOPLAMTUTAR"));
}

// Asks about the header alone; a line being edited in MFaturaHR does not count.
bool TK_FaturaF::baslikDuzenlemede() const
{
    return VeriKumesi().isEditing();
}

void TK_FaturaF::paraBicimleriniVer()
{
    const QString bicim = kurs::data::ParaBicimi();
    const int ondalik = kurs::data::ParaOndalik();
    for (kurs::components::TDBCalcEdit* e : findChildren<kurs::components::TDBCalcEdit*>()) {
        // Quantity and rates are no money and keep their own format. They are told apart by object
        // name, so an edit renamed in the form would silently get the money format.
        if (e == DBCalcMiktar || e->objectName() == QLatin1String("DBCalcMIKTAR") ||
            e->objectName() == QLatin1String("DBCalcKDV") || e->objectName() == QLatin1String("DBCalcISK_ORAN"))
            continue;
        e->setDisplayFormat(bicim);
        e->setDecimalPlaces(ondalik);
    }
    // A field the set does not have is passed over.
    for (const char* alan : {"BIRIMFIYAT", "ARATOPLAM", "ISK_TUTAR", "KDVTOPLAMI", "TOPLAMTUTAR"})
        if (platform::db::Field* f = VeriKumesi().findField(QLatin1String(alan)))
            f->setDisplayFormat(bicim);
}

void TK_FaturaF::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, for instance when a minimised window returns.
    // Those and later shows must not prepare the form again, or a new invoice would be appended
    // each time.
    if (!event->spontaneous() && !m_gosterildi) {
        m_gosterildi = true;
        setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
        // An error in here ends this block only; the focus, the print menu and the base form's own
        // handling still follow. The new record is appended last, after the invoices already read
        // have been computed.
        platform::ui::runGuarded([this] {
            paraBicimleriniVer();
            // The invoices may have been read before this form existed, when
            // their name, VAT status and total in words were not computed.
            VeriKumesi().recalculate();
            kurs::data::Fatura_DsAfterScroll(*D_Genel);
            if (kurs::data::YeniFatura && VeriKumesi().isActive())
                VeriKumesi().append();
        });
        DBEdit1->setFocus();
        if (D_Genel->DizaynliRaporlar()) {
            // The button drops the main print menu; what the design prints
            // (the VAT breakdown, the total in words) is made ready as it is
            // pressed, before the menu's entry runs.
            kurs::components::YazdirMenusuBagla(ToolButtonYaz, kYazYeri);
            ToolButtonYaz->installEventFilter(this);
        }
        platform::ui::runGuarded([this] { OzelDegerYukle(); });
    }
    TKayitKartiF::showEvent(event);
}

bool TK_FaturaF::eventFilter(QObject* watched, QEvent* event)
{
    // The filter runs before the edit handles the event itself, so the typed amount may not be
    // stored yet; DBCalcIskTutarExit() sees to that. The event then goes on to the base, and the
    // edit still loses its focus normally.
    if (watched == DBCalcIskTutar && event->type() == QEvent::FocusOut)
        platform::ui::runGuarded([this] { DBCalcIskTutarExit(); });
    // The press is not held back, since the button needs it to drop its menu.
    if (watched == ToolButtonYaz && event->type() == QEvent::MouseButtonPress && D_Genel->DizaynliRaporlar())
        platform::ui::runGuarded([this] { tasarimIcinHazirla(); });
    if (watched == ToolButtonYazYeni && event->type() == QEvent::MouseButtonPress) {
        platform::ui::runGuarded([this] { ToolButtonYazYeniMouseDown(); });
        // The press ends here. The button never sees it, so it neither goes down nor sends a click
        // after the menu has opened.
        return true;
    }
    return TKayitKartiF::eventFilter(watched, event);
}

// --- lines

bool TK_FaturaF::kalemSec()
{
    if (!StokAramaGoster) {
        kurs::data::BilgiMesaji(QStringLiteral("Stok kalemi arama penceresi henüz kullanılamıyor."));
        return false;
    }
    const bool secildi = StokAramaGoster(this);
    // True promises the callers that StokAra_Q stands on a row; they read its fields without
    // asking again. A window closed by choosing from an empty list counts as no choice.
    return secildi && D_Genel->StokAra_Q.isActive() && !D_Genel->StokAra_Q.isEmpty();
}

void TK_FaturaF::btnStokEkleClick()
{
    kurs::data::TD_Genel& m = *D_Genel;
    // A line carries the key of its invoice, so an invoice with a key above 0 has to be there
    // first. The result is not looked at: the call itself has to leave the method.
    kurs::data::UyarVeDur(!(sayiAlani(VeriKumesi(), "BLFATURAKODU") > 0), kYeniFaturaOlusturMesaji,
                          kurs::data::MesajModu, nullptr);
    if (!kalemSec())
        return;
    const platform::db::DataSet& stok = m.StokAra_Q;
    platform::db::MemoryTable& t = m.MFaturaHR;
    {
        // Each field written below sends fieldChanged, and SatirDegisti() would compute a line
        // that is half filled. The flag holds it back, and the scope guard lowers it even when a
        // write or the post throws; left up, it would stop the computation for later edits too.
        m.SatirHesaplaniyor = true;
        const auto birak = qScopeGuard([&m] { m.SatirHesaplaniyor = false; });
        if (!t.isActive())
            t.open();
        const qint64 kalem = stok.field(QStringLiteral("BLKODU"))->asLargeInt();
        // An item already on the invoice gets no second line: its quantity goes from, say, 2 to 3,
        // and its price and rates stay as they are.
        if (t.locate(QStringLiteral("BLSTKODU"), kalem)) {
            t.edit();
            t.setFieldValue(QStringLiteral("MIKTAR"), t.field(QStringLiteral("MIKTAR"))->asFloat() + 1);
        } else {
            const platform::db::DataSet& f = VeriKumesi();
            t.append();
            t.setFieldValue(QStringLiteral("BLFTKODU"), f.fieldValue(QStringLiteral("BLFATURAKODU")));
            t.setFieldValue(QStringLiteral("BLCRKODU"), f.fieldValue(QStringLiteral("BLKRKODU")));
            t.setFieldValue(QStringLiteral("FAT_NO"), f.fieldValue(QStringLiteral("FATURANO")));
            t.setFieldValue(QStringLiteral("BLSTKODU"), kalem);
            for (const char* alan : {"STOKADI", "BIRIMI", "KDV_ORAN"})
                t.setFieldValue(QLatin1String(alan), stok.fieldValue(QLatin1String(alan)));
            t.setFieldValue(QStringLiteral("MIKTAR"), 1);
            // While the bulk invoices are open the line bills what the
            // chosen student is still to be invoiced; a price of 1 or less
            // starts at 1, so the line computes.
            double fiyat = stok.field(QStringLiteral("BIRIM_FIYAT"))->asFloat();
            // Without the bulk form, or when it has no amount to give, the stock price stays. If
            // 400 is still to be invoiced the line starts at 400; an amount of 0 would start at 1.
            if (const auto* toplu = platform::ui::OpenFormRegistry::find<kurs::data::TopluFaturaFormu>(
                    kurs::data::kTopluFaturaFormu))
                if (const std::optional<double> tutar = toplu->kesilmesiGereken())
                    fiyat = *tutar;
            t.setFieldValue(QStringLiteral("BIRIM_FIYAT"), fiyat <= 1 ? 1.0 : fiyat);
            t.setFieldValue(QStringLiteral("ISK_ORAN"), 0);
        }
        t.post();
    }
    // The line comes first, since the totals are made from the lines' amounts. Both run after the
    // block, with the line posted and the flag down.
    kurs::data::FaturaSatirHesapla(m);
    kurs::data::SatirToplamHesapla(m);
    DBCalcMiktar->setFocus();
}

void TK_FaturaF::btnStokDegisClick()
{
    kurs::data::TD_Genel& m = *D_Genel;
    platform::db::MemoryTable& t = m.MFaturaHR;
    // An empty table reads as 0, so this also covers an invoice without lines.
    kurs::data::BilgiVerVeDur(!(sayiAlani(t, "BLFTKODU") > 0), kDegistirilecekKalemYokMesaji);
    if (!kalemSec())
        return;
    const platform::db::DataSet& stok = m.StokAra_Q;
    {
        m.SatirHesaplaniyor = true;
        const auto birak = qScopeGuard([&m] { m.SatirHesaplaniyor = false; });
        const platform::db::DataSet& f = VeriKumesi();
        t.edit();
        t.setFieldValue(QStringLiteral("BLFTKODU"), f.fieldValue(QStringLiteral("BLFATURAKODU")));
        t.setFieldValue(QStringLiteral("BLCRKODU"), f.fieldValue(QStringLiteral("BLKRKODU")));
        t.setFieldValue(QStringLiteral("FAT_NO"), f.fieldValue(QStringLiteral("FATURANO")));
        t.setFieldValue(QStringLiteral("BLSTKODU"), stok.fieldValue(QStringLiteral("BLKODU")));
        // Here the price comes from the stock item even while the bulk invoices are open, and the
        // line's discount rate is not touched.
        for (const char* alan : {"STOKADI", "BIRIM_FIYAT", "BIRIMI", "KDV_ORAN"})
            t.setFieldValue(QLatin1String(alan), stok.fieldValue(QLatin1String(alan)));
        // A quantity of 1 or more survives the change of item; 0 or 0.5 becomes 1.
        if (t.field(QStringLiteral("MIKTAR"))->asFloat() < 1)
            t.setFieldValue(QStringLiteral("MIKTAR"), 1);
        t.post();
    }
    kurs::data::FaturaSatirHesapla(m);
    kurs::data::SatirToplamHesapla(m);
    DBCalcMiktar->setFocus();
}

void TK_FaturaF::btnStokSilClick()
{
    platform::db::MemoryTable& t = D_Genel->MFaturaHR;
    kurs::data::BilgiVerVeDur(!(sayiAlani(t, "BLSTKODU") > 0), kSilinecekKalemYokMesaji);
    // An answer other than yes keeps the line.
    if (kurs::data::SoruSor(kKalemSilmeSorusu, 256) != platform::ui::mrYes)
        return;
    t.deleteRecord();
}

void TK_FaturaF::SatirDegisti()
{
    const platform::db::MemoryTable& t = D_Genel->MFaturaHR;
    // Moving through the lines also reports fields, so only a line being edited is computed, and
    // not while code here is filling it.
    if (t.isEditing() && !D_Genel->SatirHesaplaniyor)
        kurs::data::FaturaSatirHesapla(*D_Genel);
}

void TK_FaturaF::DBCalcIskTutarExit()
{
    // The amount must be in its field before the rate is worked out from it; otherwise the rate
    // would come from the previous amount.
    DBCalcIskTutar->bekleyeniYaz();
    if (D_Genel->MFaturaHR.isEditing())
        kurs::data::IskontoOraniHesapla(*D_Genel);
}

void TK_FaturaF::DBRadioKDVDrmClick()
{
    kurs::data::TD_Genel& m = *D_Genel;
    // Only a status the user chose computes the lines again; one shown as
    // the invoice changes leaves them as stored.
    if (!baslikDuzenlemede() || m.SatirHesaplaniyor)
        return;
    platform::db::MemoryTable& t = m.MFaturaHR;
    if (!t.isActive() || t.isEmpty())
        return;
    // The walk moves the table's current line, so the place is kept and the user ends up on the
    // line they were on.
    const auto yer = t.bookmark();
    m_tumSatirlar = true;
    // Runs on an error as well. The mark goes down before the table returns to its place, so the
    // texts in the rate edits count again from then on.
    const auto geri = qScopeGuard([this, &t, yer] {
        m_tumSatirlar = false;
        if (t.bookmarkValid(yer))
            t.gotoBookmark(yer);
    });
    for (t.first(); !t.eof(); t.next())
        kurs::data::FaturaSatirHesapla(m);
    // Once, after the last line, as the totals need each line at its new status.
    kurs::data::SatirToplamHesapla(m);
}

// --- instalments

void TK_FaturaF::ToolButtonTaksitlendirClick()
{
    // The instalments are made from the stored total, so a header still being edited is refused.
    kurs::data::UyarVeDur(baslikDuzenlemede(), kFaturaTamamlaMesaji, kurs::data::MesajModu, nullptr);
    taksitlendir();
}

// Reached from the button after its check on the header, and from closeQuery() once the form may
// close; the user's right is therefore checked here, for both ways.
void TK_FaturaF::taksitlendir()
{
    kurs::data::BilgiVerVeDur(!kurs::data::rightsChecker().YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMETAKSIT")),
                              QStringLiteral("Kullanıcı : ") + kullaniciAdi() +
                                  QStringLiteral(" Taksitlendirme Yetkiniz Yok !"));
    // The total reaches the instalment form through this shared value. The form is modal, so the
    // value holds as long as it is open and is back at 0 afterwards, even after an error.
    kurs::data::TaksitlendirmeTutari = sayiAlani(VeriKumesi(), "TOPLAMTUTAR");
    const auto temizle = qScopeGuard([] { kurs::data::TaksitlendirmeTutari = 0; });
    kurs::ui::FormuModalGoster(plan::K_TaksitF, this);
}

// --- printing

void TK_FaturaF::ToolButtonYazClick()
{
    // With the designs the click drops the main print menu alone; F4 still
    // opens the form's own menu.
    if (D_Genel->DizaynliRaporlar())
        return;
    kendiMenusunuAc();
}

void TK_FaturaF::kendiMenusunuAc()
{
    // A value being typed is stored before anything prints.
    if (kurs::components::BekleyenGiris* giris = kurs::components::odaktakiGiris(this))
        giris->bekleyeniYaz();
    // The menu opens at the button's lower left corner, also when F4 asked for it.
    PopupMenu3->popup(ToolButtonYaz->mapToGlobal(QPoint(0, ToolButtonYaz->height())));
}

// The pending value has to be stored first, because both the VAT breakdown and the total in words
// are made from stored values.
void TK_FaturaF::tasarimIcinHazirla()
{
    if (kurs::components::BekleyenGiris* giris = kurs::components::odaktakiGiris(this))
        giris->bekleyeniYaz();
    kurs::data::KdvDokumuHazirla(*D_Genel);
    OzelDegerYukle();
}

void TK_FaturaF::OzryazClick()
{
    // The four entries differ in two flags, print and choose: this one prints at once, the preview
    // sets neither, and the list and the settings both ask for the choice.
    OzelRaporCalistir(true, false);
}

void TK_FaturaF::OzrOnizleClick()
{
    OzelRaporCalistir(false, false);
}

void TK_FaturaF::OzrListeClick()
{
    OzelRaporCalistir(false, true);
}

void TK_FaturaF::OzrAyarlarClick()
{
    OzelRaporCalistir(false, true);
}

void TK_FaturaF::OzelRaporCalistir(bool yazdir, bool sec)
{
    // The check, the preparations and the report share one guard, so a refused header or an error
    // in the breakdown keeps the report from starting.
    platform::ui::runGuarded([&] {
        kurs::data::UyarVeDur(baslikDuzenlemede(), kFaturaTamamlaMesaji, kurs::data::MesajModu, nullptr);
        kurs::data::KdvDokumuHazirla(*D_Genel);
        OzelDegerYukle();
        if (OzelRaporSec)
            OzelRaporSec(kurs::data::IniDizini() + kFaturaOzelRaporListesi, yazdir, sec);
    });
}

void TK_FaturaF::ToolButtonYazYeniMouseDown()
{
    // Refusing leaves the method before the menu opens; eventFilter() calls it inside
    // runGuarded().
    kurs::data::UyarVeDur(baslikDuzenlemede(), kFaturaTamamlaMesaji, kurs::data::MesajModu, nullptr);
    kurs::data::KdvDokumuHazirla(*D_Genel);
    OzelDegerYukle();
    kurs::components::YazdirMenusunuAc(ToolButtonYazYeni, kYazYeniYeri);
}

// --- closing

QList<platform::db::AbstractDataSet*> TK_FaturaF::kapanisVeriKumeleri()
{
    // The lines are not in this list, because closeQuery() posts an open line itself.
    return {&VeriKumesi()};
}

bool TK_FaturaF::closeQuery(int result)
{
    // Stays false if the post or the base's query throws, so the form remains open with the line
    // the user has to put right.
    bool kapanabilir = false;
    platform::ui::runGuarded([&] {
        platform::db::MemoryTable& t = D_Genel->MFaturaHR;
        if (t.isEditing())
            t.post();
        kapanabilir = TKayitKartiF::closeQuery(result);
    });
    if (!kapanabilir)
        return false;
    const bool kartAcik = platform::ui::OpenFormRegistry::find(kurs::data::kOgrenciKarti) != nullptr;
    // The question comes for an invoice with a total above 0, and not while the student card is
    // open. The mode is cleared before asking, so one setting leads to one question, whatever the
    // answer.
    if (kurs::data::FaturaTaksitModu && sayiAlani(VeriKumesi(), "TOPLAMTUTAR") > 0 && !kartAcik) {
        kurs::data::FaturaTaksitModu = false;
        const int cevap = platform::ui::dialogPresenter().message(
            platform::ui::messageFromFlags(QStringLiteral("Soru"), kTaksitSorusu, 4 | 32));
        // In a guard of its own: a missing right or an error in the instalments no longer keeps
        // the invoice from closing.
        if (cevap == platform::ui::mrYes)
            platform::ui::runGuarded([this] { taksitlendir(); });
    }
    return true;
}

int FaturaFormuGoster(QWidget* parent)
{
    return kurs::ui::FormuModalGoster(K_FaturaF, parent);
}

std::unique_ptr<QWidget> FaturaBaglami(QWidget* parent)
{
    // The caller owns the form. Qt also deletes a widget's children with it, so the pointer must
    // be let go before the parent is destroyed.
    return std::make_unique<TK_FaturaF>(parent);
}

} // namespace kurs::accounting
