/*
 * Takes the payment of one instalment, the current row of D_Genel's Odeme_Ds, and writes it as a
 * movement plan. The constructor reads the amount and due date from that row; the pay button then
 * plans, asks where an excess should go, plans again with the answer, writes the rows and offers
 * the receipt. The answer travels from the excess panel to the button's handler through
 * SecilenTaksittenDus, AlacakOlarakKaydet and the current row of Taksitler_Q. The form closes with
 * mrOk only after a successful write; a refusal or a failed write that is caught leaves it open
 * with the entries intact.
 */
#include "kurs/accounting/payments/TK_TaksitOdemeF.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/accounting/core/HareketPlani.h"
#include "kurs/accounting/payments/MakbuzYazdirma.h"
#include "kurs/accounting/payments/OdemeFormuOrtak.h"
#include "kurs/accounting/payments/OdemePlanlari.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/ParaEdit.h"
#include "kurs/components/edits/VnDateEdit.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/login/Yetki.h"
#include "kurs/data/modules/D_Dosya.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/openforms/OgrenciKarti.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/forms/OdakFiltresi.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/SilentAbort.h"
#include "platform/text/FloatFormat.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::components::TParaEdit;
using kurs::components::TVnDateEdit;
using kurs::components::TVnWinButton;
using kurs::data::D_Genel;
using platform::db::DataSet;

TK_TaksitOdemeF* K_TaksitOdemeF = nullptr;

namespace {

// Key column of the movement rows, used for the paid instalment, for the one chosen in the excess
// panel and to find the new payment row.
const QString kAnahtar = QStringLiteral("BLODEMEKODU");

} // namespace

TK_TaksitOdemeF::TK_TaksitOdemeF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_TaksitOdemeF"));
    setPosition(Position::MainFormCenter);
    setProperty(kurs::forms::kOdakRengiOzelligi, true);

    CalcEditOdemeTutari = new TParaEdit(this);
    CalcEditOdemeTutari->setObjectName(QStringLiteral("CalcEditOdemeTutari"));
    CalcEditOdemeTutari->setOndalik(kurs::data::ParaOndalik());
    // ComboBox1, GroupKASA and ComboKASA below are shortcuts to controls that m_tur created. m_tur
    // itself has to be kept, because its type-change connection points back to it.
    m_tur = std::make_unique<IslemTuruKasasi>(this);
    ComboBox1 = m_tur->ComboBox1;
    GroupKASA = m_tur->GroupKASA;
    ComboKASA = m_tur->ComboKASA;
    DateIslemTarihi = new TVnDateEdit(this);
    DateIslemTarihi->setObjectName(QStringLiteral("DateIslemTarihi"));

    GroupBox1 = new QGroupBox(QStringLiteral("Eksik Ödeme"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    RxCalcEdit2 = new TParaEdit(GroupBox1);
    RxCalcEdit2->setObjectName(QStringLiteral("RxCalcEdit2"));
    RxCalcEdit2->setOndalik(kurs::data::ParaOndalik());
    // The rest is worked out by kalaniHesapla, so it can be neither typed nor reached with Tab.
    RxCalcEdit2->setReadOnly(true);
    RxCalcEdit2->setFocusPolicy(Qt::NoFocus);
    DateEditTARIH1 = new TVnDateEdit(GroupBox1);
    DateEditTARIH1->setObjectName(QStringLiteral("DateEditTARIH1"));
    auto* eksik = new QGridLayout(GroupBox1);
    eksik->addWidget(etiket(QStringLiteral("Kalan Tutar"), RxCalcEdit2, GroupBox1), 0, 0);
    eksik->addWidget(RxCalcEdit2, 0, 1);
    eksik->addWidget(etiket(QStringLiteral("Vadesi"), DateEditTARIH1, GroupBox1), 0, 2);
    eksik->addWidget(DateEditTARIH1, 0, 3);

    Button1 = dugme("Button1", QStringLiteral("Öde"), this);
    Button2 = dugme("Button2", QStringLiteral("Vazgeç"), this);
    // Only the cancel button carries a fixed result. The pay button has none, so that its handler
    // can refuse and keep the form open.
    setButtonResult(Button2, platform::ui::mrCancel);
    setCancelButton(Button2);
    connect(Button1, &QAbstractButton::clicked, this, [this] { RxSpeedButton1Click(); });

    auto* ust = new QGridLayout;
    ust->addWidget(etiket(QStringLiteral("Ödenen Tutar"), CalcEditOdemeTutari, this), 0, 0);
    ust->addWidget(CalcEditOdemeTutari, 0, 1);
    ust->addWidget(etiket(QStringLiteral("İşlem Türü"), ComboBox1, this), 1, 0);
    ust->addWidget(ComboBox1, 1, 1);
    ust->addWidget(etiket(QStringLiteral("İşlem Tarihi"), DateIslemTarihi, this), 2, 0);
    ust->addWidget(DateIslemTarihi, 2, 1);
    ust->addWidget(GroupKASA, 0, 2, 2, 2);
    ust->addWidget(GroupBox1, 3, 0, 1, 4);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button1);
    dugmeler->addWidget(Button2);
    auto* govde = new QVBoxLayout(this);
    govde->setContentsMargins(8, 8, 8, 8);
    govde->addLayout(ust);
    govde->addLayout(dugmeler);
    govde->addStretch(1);

    // The panel stays hidden and outside this form's layout; fazlaOdemeSor shows it in a window
    // when there is an excess to place.
    PanelFAZLAODEME = fazlaOdemePaneli();
    connect(CalcEditOdemeTutari, &TParaEdit::degerDegisti, this, [this] { kalaniHesapla(); });

    // The instalment paid: the current movement of the card.
    const int ondalik = kurs::data::ParaOndalik();
    // Without a current movement the form still opens, with amount 0 and no due date, and the pay
    // button returns without doing anything.
    const DataSet* odeme = D_Genel ? &D_Genel->Odeme_Ds : nullptr;
    const bool satirVar = odeme && odeme->isActive() && !odeme->isEmpty();
    m_taksitTutari =
        satirVar ? ParaYuvarla(odeme->fieldValue(QStringLiteral("TUTAR")).toDouble(), ondalik) : 0;
    // m_taksitTutari has to be set before this, since kalaniHesapla subtracts the typed amount
    // from it.
    CalcEditOdemeTutari->setDeger(m_taksitTutari);
    // Without this right the amount stays at the instalment's own, so neither a short payment nor
    // an excess can be entered.
    CalcEditOdemeTutari->setReadOnly(!kurs::data::YetkiVarMi(QStringLiteral("OGR_KAYIT_ODEMEDUZENLE")));
    DateIslemTarihi->setTarih(QDate::currentDate());
    // A short payment's rest takes over the instalment's due date unless the user changes it. If
    // the field is empty, the plan refuses a short payment.
    DateEditTARIH1->setTarih(satirVar ? odeme->fieldValue(QStringLiteral("VADE")).toDate() : QDate());
    ComboKASA->doldur();
    // The first box is preselected for the starting type only; choosing another type clears it
    // through turDegisti.
    ComboKASA->setCurrentIndex(ComboKASA->count() > 0 ? 0 : -1);
    resize(560, 178);
}

TK_TaksitOdemeF::~TK_TaksitOdemeF()
{
    // Another instance may have taken over the global pointer by now, so it is cleared only if it
    // still points here.
    if (K_TaksitOdemeF == this)
        K_TaksitOdemeF = nullptr;
}

// Builds the list of instalments that can take an excess, with a button for each of the two
// choices. The query is set and opened later by fazlaOdemeSor. Each button only records its choice
// and closes the window; closing it without a button leaves both flags false.
QWidget* TK_TaksitOdemeF::fazlaOdemePaneli()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelFAZLAODEME"));
    panel->hide();
    Taksitler_Q = new DataSet(this);
    Taksitler_Q->setObjectName(QStringLiteral("Taksitler_Q"));
    // The grid reads the sides and the paid mark in words and the amounts as money.
    Taksitler_Q->addCalculatedField(QStringLiteral("TUTARTURUSTR"), platform::db::FieldType::Boolean)
        ->setDisplayValues(QStringLiteral("Borç;Alacak"));
    Taksitler_Q->addCalculatedField(QStringLiteral("ODEDISTR"), platform::db::FieldType::Boolean)
        ->setDisplayValues(QStringLiteral("Ödendi;"));
    // The Boolean picks the word before or after the semicolon: TUTARTURU "1" reads Borç and
    // another value Alacak, while ODEDI "1" reads Ödendi and another value stays blank. The rows
    // that FazlaOdemeSorgusu selects are open debts, so they show Borç and a blank.
    Taksitler_Q->onCalcFields = [](platform::db::AbstractDataSet& ds) {
        ds.setFieldValue(QStringLiteral("TUTARTURUSTR"),
                         ds.fieldValue(QStringLiteral("TUTARTURU")).toString() == QStringLiteral("1"));
        ds.setFieldValue(QStringLiteral("ODEDISTR"),
                         ds.fieldValue(QStringLiteral("ODEDI")).toString() == QStringLiteral("1"));
    };
    // The query selects *, so TUTAR is looked up once the set is open, and the money format is
    // applied again at each opening.
    Taksitler_Q->afterOpen = [](platform::db::AbstractDataSet& ds) {
        if (platform::db::Field* tutar = ds.findField(QStringLiteral("TUTAR")))
            tutar->setDisplayFormat(kurs::data::ParaBicimi());
    };
    if (D_Genel)
        Taksitler_Q->setTransaction(&D_Genel->Kurs_Tr);
    m_taksitlerKaynagi = new platform::db::DataSource(Taksitler_Q, this);
    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(panel);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    const std::pair<const char*, const char*> sutunlar[] = {
        {"OZELKODU", "Özel Kod"},    {"TARIH", "İşlem Tarihi"}, {"VADE", "Vade"},
        {"ISLEMTURU", "İşlem Türü"}, {"TUTAR", "İşlem Tutarı"}, {"TUTARTURUSTR", "B/A"},
        {"ODEDISTR", "Taksit Ödendi"},  {"EVRAKNO", "Evrak No"},   {"ACIKLAMA", "Açıklama"}};
    // The headings hold Turkish letters in plain char literals and need fromUtf8; the field names
    // are ASCII, so Latin-1 is enough for them.
    for (const auto& [alan, baslik] : sutunlar)
        VNRXDBGrid1->Columns().Add(QLatin1String(alan), QString::fromUtf8(baslik), 90);
    VNRXDBGrid1->setDataSource(m_taksitlerKaynagi);
    VNRXDBGrid1->OnGetCellParams = &HareketRenkleri;

    VnSpeedButton1 = dugme("VnSpeedButton1",
                           QStringLiteral("Fazla Ödemeyi Seçilen Taksitten Düş\n"
                                          "Aktif Taksit Tutarını Ödenen tutar ile eşitle"),
                           panel);
    VnSpeedButton2 =
        dugme("VnSpeedButton2", QStringLiteral("Fazla Ödeneni Alacak hareketi olarak kaydet"), panel);
    // The window must be looked up at the click: while the panel is being built, its window is
    // still the payment form, and capturing that would close the wrong one.
    const auto kapat = [panel] {
        if (QWidget* pencere = panel->window(); pencere != panel)
            pencere->close();
    };
    connect(VnSpeedButton1, &QAbstractButton::clicked, this, [this, kapat] {
        SecilenTaksittenDus = true;
        kapat();
    });
    connect(VnSpeedButton2, &QAbstractButton::clicked, this, [this, kapat] {
        AlacakOlarakKaydet = true;
        // The handler tests this flag first, so it is cleared to let the credit choice win.
        SecilenTaksittenDus = false;
        kapat();
    });
    // The size comes first because the button width is taken from it: 740 / 2 gives 370. The
    // second button stretches over what remains.
    panel->resize(740, 300);
    VnSpeedButton1->setFixedSize(panel->width() / 2, 40);
    VnSpeedButton2->setFixedHeight(40);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->setSpacing(0);
    dugmeler->addWidget(VnSpeedButton1);
    dugmeler->addWidget(VnSpeedButton2, 1);
    auto* l = new QVBoxLayout(panel);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(VNRXDBGrid1, 1);
    l->addLayout(dugmeler);
    return panel;
}

void TK_TaksitOdemeF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    BaseDialog::showEvent(event);
    CalcEditOdemeTutari->setFocus();
}

// Shows the instalment less the typed amount: 100 with 60 typed gives 40, with 150 typed gives
// -50. This is for display only; the plan works out the rest again from rounded amounts.
void TK_TaksitOdemeF::kalaniHesapla()
{
    RxCalcEdit2->setDeger(m_taksitTutari - CalcEditOdemeTutari->deger());
}

// Offers the student's other open instalments of at least the excess, so that taking it off cannot
// go below zero. For an excess of 50, one of 80 is lowered to 30 and one of 50 is settled whole,
// while one of 30 is not listed. False means that nothing was found and nothing asked, not even
// about a credit; true means only that the panel was shown, so the caller must still read the
// flags.
bool TK_TaksitOdemeF::fazlaOdemeSor(double fazla, qint64 ogrenciKodu, qint64 odemeKodu)
{
    Taksitler_Q->close();
    Taksitler_Q->setSql(FazlaOdemeSorgusu());
    // The keys are bound as doubles, which hold whole numbers exactly up to 2^53.
    Taksitler_Q->setParam(QStringLiteral("BLCARIKODU"), double(ogrenciKodu));
    Taksitler_Q->setParam(QStringLiteral("BLODEMEKODU"), double(odemeKodu));
    Taksitler_Q->setParam(QStringLiteral("FAZLA"), fazla);
    Taksitler_Q->open();
    if (Taksitler_Q->isEmpty())
        return false;
    const QString simge = D_Genel->Ayar_Ds.isActive()
                              ? D_Genel->Ayar_Ds.fieldValue(QStringLiteral("PARASIMGE")).toString()
                              : QString();
    const QString baslik = QLatin1Char('"') + platform::text::formatFloat(kurs::data::ParaBicimi(), fazla) +
                           QLatin1Char(' ') + simge + QLatin1Char('"') +
                           QStringLiteral(" Fazla Ödeme İçin Taksit Seçimi");
    // Each payment asks afresh.
    SecilenTaksittenDus = false;
    AlacakOlarakKaydet = false;
    // The flags are read as soon as this method returns, so the call must last until the panel's
    // window is closed.
    kurs::ui::PaneliFormdaGoster(PanelFAZLAODEME, baslik);
    return true;
}

// Plans twice: first without an excess choice, to bring out the refusals, then again once the user
// has been asked. If the panel is closed without a choice, the payment row carries the whole
// amount paid: 150 on an instalment of 100 is stored as 150.
void TK_TaksitOdemeF::RxSpeedButton1Click()
{
    // An amount typed and not yet read is read first; one that is none stops here, said.
    if (!D_Genel || TParaEdit::okunamayanVarsaSoyle(this))
        return;
    DataSet& odeme = D_Genel->Odeme_Ds;
    if (!odeme.isActive() || odeme.isEmpty())
        return;
    TaksitOdemesi o;
    // The key comes from the current row now, but the amount was read when the form was built, so
    // Odeme_Ds must stay on the same row while the form is open.
    o.anahtar = odeme.fieldValue(kAnahtar).toLongLong();
    o.tutar = m_taksitTutari;
    o.odenen = CalcEditOdemeTutari->deger();
    o.odemeTarihi = DateIslemTarihi->tarih();
    o.kalanVadesi = DateEditTARIH1->tarih();
    o.islemTuru = m_tur->islemTuru();
    o.kasaAdi = m_tur->kasaAdi();
    o.bugun = QDate::currentDate();
    o.ondalik = kurs::data::ParaOndalik();

    // The refusals come before the excess is asked about.
    OdemePlaniYaniti y = TaksitOdemePlani(o);
    if (y.reddedildi()) {
        // A missing cash box gets the plain message and the focus moves to the box list. The other
        // refusal this plan can give is a short payment without a due date.
        if (y.ret == kKasaBosMesaji) {
            DuzMesaj(y.ret);
            ComboKASA->setFocus();
        } else {
            kurs::data::BilgiMesaji(y.ret);
        }
        return;
    }
    const double fazla = FazlaTutar(o.tutar, o.odenen, o.ondalik);
    if (fazla > 0 &&
        fazlaOdemeSor(fazla, odeme.fieldValue(QStringLiteral("BLCARIKODU")).toLongLong(), o.anahtar)) {
        // The chosen instalment is whichever row the grid stood on when the panel closed.
        if (SecilenTaksittenDus && !Taksitler_Q->isEmpty()) {
            o.fazla = FazlaOdeme::SecilenTaksittenDus;
            o.secilenAnahtar = Taksitler_Q->fieldValue(kAnahtar).toLongLong();
            o.secilenTutar = Taksitler_Q->fieldValue(QStringLiteral("TUTAR")).toDouble();
        } else if (AlacakOlarakKaydet) {
            o.fazla = FazlaOdeme::AlacakOlarakBirak;
        }
        // This second plan cannot be refused: the box was already checked, and with an excess
        // there is no rest that would need a due date.
        y = TaksitOdemePlani(o);
    }
    QList<qint64> eklenenler;
    // A PlanHatasi brings a message to show, while a SilentAbort ends the action without one. Both
    // return before the receipt question and leave the form open.
    try {
        eklenenler = HareketPlaniniUygula(*D_Genel, y.plan);
    } catch (const PlanHatasi& hata) {
        kurs::data::BilgiMesaji(hata.mesaj);
        return;
    } catch (const platform::db::SilentAbort&) {
        return;
    }
    // The first row the plan adds is the payment row, so the first new key is the one the receipt
    // is for.
    makbuzSor(eklenenler.value(0));
    setModalResult(platform::ui::mrOk);
}

// Runs after the payment has been written, so answering no only skips the printing. The movements
// are refreshed first, so that the new row can be found by its key.
void TK_TaksitOdemeF::makbuzSor(qint64 odemeKodu)
{
    DataSet& odeme = D_Genel->Odeme_Ds;
    kurs::data::KonumluYenile(odeme);
    odeme.locate(kAnahtar, double(odemeKodu));
    if (auto* kart =
            platform::ui::OpenFormRegistry::find<kurs::data::OgrenciKarti>(kurs::data::kOgrenciKarti)) {
        kart->MakbuzHazirla();
        // Puts the set back on the payment row in case MakbuzHazirla moved it.
        odeme.locate(kAnahtar, double(odemeKodu));
    }
    // The question is asked even when no print routine is installed; a yes then has no effect.
    if (kurs::data::SoruSor(QStringLiteral("Tahsilat makbuzu yazdırılsın mı?")) == platform::ui::mrYes &&
        TahsilatMakbuzuYazdir)
        TahsilatMakbuzuYazdir();
}

} // namespace kurs::accounting
