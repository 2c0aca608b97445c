/*
 * Shows one account in two pages, its data fields and its movements, and checks that its group
 * exists. The fields are bound to Cari_Ds and the movement grid to Odeme_S, so the card follows
 * whichever record those sets stand on. Movement forms get no arguments: hareketFormu() raises a
 * shared flag while the form is shown, and BakiyeHesapla() leaves its result in BakiyeOzeti before
 * the balance form opens. Leaving the group combo, choosing a group and returning from the group
 * card lead to the same check, DBComboBox1Exit(), which a flag keeps from running inside itself.
 */
#include "kurs/accounting/accounts/TK_CariF.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/accounting/accounts/CariSorgulari.h"
#include "kurs/accounting/accounts/TA_CariAraF.h"
#include "kurs/accounting/accounts/TK_CariGrupF.h"
#include "kurs/components/buttons/VnSpeedButton.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/MuhasebeDegerleri.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/CariKurallari.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "kurs/ui/controls/ListeKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::components::TVnWinButton;
using kurs::data::D_Genel;
using platform::db::DataSet;

// Points at the latest card built; the destructor resets it if no newer card has taken its place.
TK_CariF* K_CariF = nullptr;

namespace {

// The sky blue of a credit row.
constexpr kurs::components::TColor kAlacakRengi = 0xF0CAA6;

QLabel* etiket(const QString& metin, QWidget* sahip)
{
    return new QLabel(metin, sahip);
}

// The height is fixed but the width is a minimum, so a caption needing more than 110 pixels can
// widen its button.
TVnWinButton* cariDugmesi(QWidget* sahip, const char* ad, const QString& metin)
{
    auto* b = new TVnWinButton(sahip);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    b->setFixedHeight(30);
    b->setMinimumWidth(110);
    return b;
}

} // namespace

// The base handles the loss of focus before OnExit runs the group check. Without the popup test,
// opening the list would start that check while the user is still choosing.
void TCariGrupKutusu::focusOutEvent(QFocusEvent* event)
{
    kurs::components::TDBComboBox::focusOutEvent(event);
    // The list dropping down takes the focus without leaving the combo.
    if (OnExit && event->reason() != Qt::PopupFocusReason)
        OnExit();
}

// Compares in the program, so case and trailing spaces count: "Personel" does not match
// "PERSONEL". An empty table gives false.
bool CariGrubuVarMi(const QString& grupAdi)
{
    platform::db::Statement q(D_Genel->Kurs_Tr);
    q.setSql(QStringLiteral("SELECT GRUPADI FROM CARIGRUP"));
    q.execute();
    bool var = false;
    // The flag is tested before fetch(), so reading stops at the first match.
    while (!var && q.fetch())
        var = q.value(0).toString() == grupAdi;
    q.close();
    return var;
}

// D_Genel must be set before the card is built, since the base receives references into it.
TK_CariF::TK_CariF(QWidget* parent)
    : TKayitKartiF(kurs::data::kCariKarti, QStringLiteral("Cari Kartlar"),
                   kurs::forms::KartVerisi{D_Genel->Cari_Ds, D_Genel->dataSource(QStringLiteral("Cari_S")),
                                           QStringLiteral("CARI"), QStringLiteral("BLCRKODU")},
                   parent)
{
    KayitTamamlaMesaji = kCariKaydiTamamla;
    platform::db::DataSource* kaynak = VeriKaynagi();
    // "Ara" stands where the card's find button stands, on F5.
    KayitBul->setObjectName(QStringLiteral("ToolButton1"));
    KayitBul->setText(QStringLiteral("Ara"));
    KayitBul->setToolTip(QStringLiteral("Cari Bul (F5)"));

    // Makes a read-only text bound to a field and named after it, for example "DBTextKAYDEDEN" for
    // KAYDEDEN.
    const auto metin = [this, kaynak](const char* alan, QWidget* sahip) {
        auto* t = new kurs::components::TDBText(sahip);
        t->setObjectName(QStringLiteral("DBText") + QLatin1String(alan));
        t->setDataSource(kaynak);
        t->setDataField(QLatin1String(alan));
        return t;
    };
    DBTextADISOYADI = metin("ADISOYADI", this);
    // Made here although it stands on the general page: genelSayfasi() puts this widget in its
    // grid, so it must exist before that call.
    DBTextBLCRKODU = metin("BLCRKODU", this);
    DBTextKAYDEDEN = metin("KAYDEDEN", this);
    DBTextDUZENLEYEN = metin("DUZENLEYEN", this);
    LabelKaydeden = etiket(QStringLiteral("Kaydeden :"), this);
    LabelKaydeden->setObjectName(QStringLiteral("LabelKaydeden"));
    LabelDuzenleyen = etiket(QStringLiteral("Düzenleyen :"), this);
    LabelDuzenleyen->setObjectName(QStringLiteral("LabelDuzenleyen"));
    auto* ust = new QHBoxLayout;
    ust->addWidget(DBTextADISOYADI, 1);
    ust->addWidget(LabelKaydeden);
    ust->addWidget(DBTextKAYDEDEN);
    ust->addWidget(LabelDuzenleyen);
    ust->addWidget(DBTextDUZENLEYEN);
    UstAlan->addLayout(ust);

    TabGenel = genelSayfasi();
    TabHareketler = hareketSayfasi();
    sayfaEkle(TabGenel, QStringLiteral("Genel Bilgiler"));
    sayfaEkle(TabHareketler, QStringLiteral("Cari Hareketleri"));
    resize(760, 520);

    DataSet& cari = VeriKumesi();
    // Opened only when closed. A list that has already moved the set onto an account keeps that
    // position, and the card shows it.
    if (!cari.isActive())
        kurs::data::TabloAc(cari, QStringLiteral("CARI"), {}, QStringLiteral("BLCRKODU"));
    K_CariF = this;
}

TK_CariF::~TK_CariF()
{
    if (K_CariF == this)
        K_CariF = nullptr;
}

QWidget* TK_CariF::genelSayfasi()
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabGenel"));
    auto* izgara = new QGridLayout(sayfa);
    // The cell the next field goes to. The helper below captures both by reference and moves one
    // row down per field; the label takes the column and the control the one after it.
    int satir = 0;
    int sutun = 0;
    const auto ekle = [&](const QString& baslik, QWidget* kontrol) {
        izgara->addWidget(etiket(baslik, sayfa), satir, sutun);
        izgara->addWidget(kontrol, satir, sutun + 1);
        ++satir;
    };
    const auto edit = [&](const char* alan) {
        auto* e = new kurs::components::TDBEdit(sayfa);
        e->setObjectName(QStringLiteral("DBEdit") + QLatin1String(alan));
        e->setDataSource(kaynak);
        e->setDataField(QLatin1String(alan));
        return e;
    };
    ekle(QStringLiteral("Bil. Cari Kodu : "), DBTextBLCRKODU);
    ekle(QStringLiteral("Özel Kodu : "), edit("OZEL_KOD"));
    ekle(QStringLiteral("Adı : "), edit("ADI"));
    ekle(QStringLiteral("Soyadı : "), edit("SOYADI"));
    ekle(QStringLiteral("Ticari Ünvanı : "), edit("UNVANI"));

    DBComboBox1 = new TCariGrupKutusu(sayfa);
    DBComboBox1->setObjectName(QStringLiteral("DBComboBox1"));
    DBComboBox1->setDataSource(kaynak);
    DBComboBox1->setDataField(QStringLiteral("GRUBU"));
    DBComboBox1->OnExit = [this] { DBComboBox1Exit(); };
    SpeedButton1 = new kurs::components::TVnSpeedButton(sayfa);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setToolTip(QStringLiteral("Araç Kaydı Formuna Git"));
    // A click must not take the focus from the combo, or the group check would run before the
    // group card opens. SpeedButton1Click() runs it afterwards instead.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QAbstractButton::clicked, this, [this] { SpeedButton1Click(); });
    auto* grup = new QHBoxLayout;
    grup->setContentsMargins(0, 0, 0, 0);
    grup->addWidget(DBComboBox1, 1);
    grup->addWidget(SpeedButton1);
    // The helper takes a widget, not a layout, so the combo and its button are wrapped in one.
    auto* grupAlani = new QWidget(sayfa);
    grupAlani->setLayout(grup);
    ekle(QStringLiteral("Grubu : "), grupAlani);

    auto* tarih = new kurs::components::TDBDateEdit(sayfa);
    tarih->setObjectName(QStringLiteral("DBDateEditKAYIT_TARIHI"));
    tarih->setDataSource(kaynak);
    tarih->setDataField(QStringLiteral("KAYIT_TARIHI"));
    ekle(QStringLiteral("Kayıt Tarihi : "), tarih);
    ekle(QStringLiteral("Vergi Dairesi : "), edit("VERGI_DR"));
    ekle(QStringLiteral("Vergi No : "), edit("VERGI_NO"));

    // Starts the second pair of columns at the top. The nine fields on the left took rows 0 to 8.
    satir = 0;
    sutun = 2;
    ekle(QStringLiteral("Telefon  : "), edit("TEL1"));
    ekle(QStringLiteral("Ev Telefonu : "), edit("EVTEL"));
    ekle(QStringLiteral("Cep Telefonu : "), edit("CEPTEL"));
    ekle(QStringLiteral("Fax : "), edit("FAX"));
    ekle(QStringLiteral("E-Mail : "), edit("EMAIL"));
    ekle(QStringLiteral("Not : "), edit("NOT1"));
    ekle(QStringLiteral("Adresi : "), edit("ADRES1"));
    // The second address line has no label of its own and goes straight to the control column, 3.
    izgara->addWidget(edit("ADRES2"), satir++, 3);
    // The spare height goes below the longer side. The right side ends with the counter at 8 and
    // the left at 9, so row 9 stretches; a stretch at 8 would pull the last left row apart.
    izgara->setRowStretch(std::max(satir, 9), 1);
    izgara->setColumnStretch(1, 1);
    izgara->setColumnStretch(3, 1);
    return sayfa;
}

QWidget* TK_CariF::hareketSayfasi()
{
    auto* sayfa = new QWidget(this);
    sayfa->setObjectName(QStringLiteral("TabHareketler"));
    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(sayfa);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    // Movements are not changed in the cells: a double click or "Düzenle" opens the movement form
    // on the current row.
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setRowSelect(true);
    auto& sutunlar = VNRXDBGrid1->Columns();
    sutunlar.Add(QStringLiteral("OZELKODU"), QStringLiteral("Özel Kod"));
    sutunlar.Add(QStringLiteral("TARIH"), QStringLiteral("İşlem Tarihi"));
    sutunlar.Add(QStringLiteral("ISLEMTURU"), QStringLiteral("İşlem Türü"));
    sutunlar.Add(QStringLiteral("TUTAR"), QStringLiteral("Tutar"));
    sutunlar.Add(QStringLiteral("TUTARTURUSTR"), QStringLiteral("Borç/Alacak"));
    sutunlar.Add(QStringLiteral("EVRAKNO"), QStringLiteral("Evrak No"));
    sutunlar.Add(QStringLiteral("VADE"), QStringLiteral("Vadesi"));
    sutunlar.Add(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"));
    VNRXDBGrid1->setDataSource(D_Genel->dataSource(QStringLiteral("Odeme_S")));
    VNRXDBGrid1->OnGetCellParams = &TK_CariF::HareketRengi;
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { DuzenleClick(); });

    BtnDuzenle = cariDugmesi(sayfa, "BtnDuzenle", QStringLiteral("Düzenle"));
    BtnSil = cariDugmesi(sayfa, "BtnSil", QStringLiteral("Sil"));
    BitBtn7 = cariDugmesi(sayfa, "BitBtn7", QStringLiteral("Bakiye Göster"));
    BtnMaasEkle = cariDugmesi(sayfa, "BtnMaasEkle", QStringLiteral("Maaş Ekle"));
    BtnAvansEkle = cariDugmesi(sayfa, "BtnAvansEkle", QStringLiteral("Avans Ekle"));
    BtnHareketEkle = cariDugmesi(sayfa, "BtnHareketEkle", QStringLiteral("Hareket Ekle"));
    connect(BtnDuzenle, &QAbstractButton::clicked, this, [this] { DuzenleClick(); });
    connect(BtnSil, &QAbstractButton::clicked, this, [this] { SilClick(); });
    connect(BitBtn7, &QAbstractButton::clicked, this, [this] { BitBtn7Click(); });
    connect(BtnMaasEkle, &QAbstractButton::clicked, this, [this] { MaasEkleClick(); });
    connect(BtnAvansEkle, &QAbstractButton::clicked, this, [this] { AvansEkleClick(); });
    connect(BtnHareketEkle, &QAbstractButton::clicked, this, [this] { HareketEkleClick(); });

    auto* dugmeler = new QHBoxLayout;
    for (TVnWinButton* b : {BtnDuzenle, BtnSil, BitBtn7, BtnMaasEkle, BtnAvansEkle, BtnHareketEkle})
        dugmeler->addWidget(b);
    dugmeler->addStretch(1);
    auto* l = new QVBoxLayout(sayfa);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(VNRXDBGrid1, 1);
    l->addLayout(dugmeler);
    return sayfa;
}

// Tests TUTARTURU, which is not among the displayed columns, as text: "0" gets the blue and
// another value keeps the normal background. A highlighted row is left alone so that the selection
// stays visible.
void TK_CariF::HareketRengi(kurs::components::TVNRXDBGrid&, kurs::components::TGridCellParams& hucre)
{
    if (!hucre.Highlight && hucre.value(QStringLiteral("TUTARTURU")).toString() == QLatin1String("0"))
        hucre.Background = kAlacakRengi;
}

void TK_CariF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    // A window can be shown more than once. The flag is set before the call, so a show event
    // arriving during FormShow() does not start it again.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TK_CariF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    const bool yonetici = kurs::data::appContext().GirisKullaniciAdi == QLatin1String("SYSDBA");
    for (QWidget* w : std::initializer_list<QWidget*>{LabelKaydeden, DBTextKAYDEDEN, LabelDuzenleyen,
                                                      DBTextDUZENLEYEN})
        w->setVisible(yonetici);
    yetkileriUygula();
    PageControl1->setCurrentWidget(TabGenel);
    // Called directly because the account was made current before the card was shown; the card
    // does not have to wait for the next move between records.
    kurs::data::Cari_DsAfterScroll(*D_Genel);
    GrupListesiniDoldur();
    // Overrides the general page chosen above when the movement report is open, so the card starts
    // on the movements.
    if (platform::ui::OpenFormRegistry::isOpen(QStringLiteral("TF_CariHarRapF")))
        PageControl1->setCurrentWidget(TabHareketler);
}

void TK_CariF::GrupListesiniDoldur()
{
    DataSet& grup = D_Genel->CariGrup_Ds;
    if (!grup.isActive())
        kurs::data::TabloAc(grup, QStringLiteral("CARIGRUP"), {}, QStringLiteral("GRUPADI"));
    // The order matters: the fill empties the combo's edit, so the text is restored after it. An
    // account with no group gives an empty text.
    kurs::ui::ComboDoldur(grup, QStringLiteral("GRUPADI"), DBComboBox1);
    // Emptying the list emptied the edit: it shows the account's group again.
    DBComboBox1->setEditText(VeriKumesi().fieldValue(QStringLiteral("GRUBU")).toString());
}

// Shared by the three buttons that add a movement. Both checks come before the flag is raised, so
// a refused call leaves it untouched.
void TK_CariF::hareketFormu(bool* mod)
{
    if (!kayitTamamMi())
        return;
    if (!D_Genel->Odeme_Ds.isActive())
        return;
    *mod = true;
    // The flag is lowered on every way out, an exception included. If it stayed up, a later
    // "Düzenle" would open the same form with the flag still set.
    const auto temizle = qScopeGuard([mod] { *mod = false; });
    MuhasebeFormuGoster(QStringLiteral("TK_OdemeF"), this);
}

void TK_CariF::HareketEkleClick()
{
    hareketFormu(&kurs::data::YeniHareket);
}

void TK_CariF::MaasEkleClick()
{
    hareketFormu(&kurs::data::MaasHareketi);
}

void TK_CariF::AvansEkleClick()
{
    hareketFormu(&kurs::data::AvansHareketi);
}

void TK_CariF::DuzenleClick()
{
    if (!kayitTamamMi())
        return;
    // Opens the form the add buttons use, but raises no flag and needs a current movement.
    const DataSet& odeme = D_Genel->Odeme_Ds;
    if (odeme.isActive() && !odeme.isEmpty())
        MuhasebeFormuGoster(QStringLiteral("TK_OdemeF"), this);
}

void TK_CariF::SilClick()
{
    if (!kayitTamamMi())
        return;
    DataSet& odeme = D_Genel->Odeme_Ds;
    if (odeme.isActive() && !odeme.isEmpty())
        odeme.deleteRecord();
}

// Sums up the movements of the open set by walking through it, then returns to the row the user
// was on.
void TK_CariF::BakiyeHesapla()
{
    DataSet& odeme = D_Genel->Odeme_Ds;
    const QString anahtar = QStringLiteral("BLODEMEKODU");
    // The key is read as a 64-bit number; an empty set has no row to read, so 0 stands in for it.
    const qlonglong yer = odeme.isEmpty() ? 0 : odeme.field(anahtar)->asLargeInt();
    QList<kurs::data::HareketOzeti> hareketler;
    // Keeps the grid from following the cursor through each row. The inner block ends before the
    // locate below, so the controls are enabled again by the time the row is restored, even if the
    // walk fails.
    odeme.disableControls();
    {
        const auto ac = qScopeGuard([&odeme] { odeme.enableControls(); });
        // The first three members are all texts, so swapping them would still compile and give a
        // wrong balance. A null TUTAR counts as 0.
        for (odeme.first(); !odeme.eof(); odeme.next())
            hareketler << kurs::data::HareketOzeti{odeme.fieldValue(QStringLiteral("TUTARTURU")).toString(),
                                                   odeme.fieldValue(QStringLiteral("OZELKODU")).toString(),
                                                   odeme.fieldValue(QStringLiteral("ODEDI")).toString(),
                                                   odeme.fieldValue(QStringLiteral("TUTAR")).toDouble()};
    }
    kurs::data::BakiyeOzeti = CariBakiyesi(hareketler, kurs::data::ParaOndalik());
    // The walk ends past the last row. Without this step "Düzenle" or "Sil" would no longer act on
    // the row the user had chosen.
    odeme.locate(anahtar, yer);
}

void TK_CariF::BitBtn7Click()
{
    if (!kayitTamamMi())
        return;
    const DataSet& odeme = D_Genel->Odeme_Ds;
    if (!odeme.isActive() || odeme.isEmpty())
        return;
    // Must come first, since the balance form is opened without arguments and the result lies in
    // the shared BakiyeOzeti.
    BakiyeHesapla();
    MuhasebeFormuGoster(QStringLiteral("TK_BakiyeGosterF"), this);
}

void TK_CariF::ToolButton1Click()
{
    if (!CariAra(this))
        return;
    // The search has its own data set, so its key is carried over to the card's set. The first
    // locate avoids a refresh when the account is already among the rows.
    const QVariant kod = D_Genel->CariAra_Ds.fieldValue(QStringLiteral("BLCRKODU"));
    DataSet& cari = VeriKumesi();
    if (cari.locate(QStringLiteral("BLCRKODU"), kod))
        return;
    // An account added since the card opened is in the table, not yet in the rows.
    cari.refresh();
    if (!cari.locate(QStringLiteral("BLCRKODU"), kod))
        kurs::data::BilgiMesaji(kCariBulunamadi);
}

void TK_CariF::DBComboBox1Exit()
{
    // The question and the group card below take the focus, which can fire the combo's exit again.
    // That inner call returns here instead of asking a second time.
    if (m_grupDenetiminde)
        return;
    m_grupDenetiminde = true;
    const auto bitir = qScopeGuard([this] { m_grupDenetiminde = false; });
    DataSet& cari = VeriKumesi();
    if (!cari.isActive())
        return;
    // Checks the value in the record, not the text in the combo. An account without a group is
    // accepted.
    const QString grup = cari.fieldValue(QStringLiteral("GRUBU")).toString();
    if (grup.isEmpty() || CariGrubuVarMi(grup))
        return;
    if (kurs::data::SoruSor(kGrupBulunamadi) == platform::ui::mrYes) {
        // Hands the unknown name to the group card through a shared variable, emptied again when
        // this branch ends.
        YeniGrupAdi = grup;
        const auto adiBirak = qScopeGuard([] { YeniGrupAdi.clear(); });
        kurs::ui::FormuModalGoster(K_CariGrupF, this);
        GrupListesiniDoldur();
    } else {
        // The unknown group is removed from the record, which must be in edit state before a field
        // can be set. The change is not posted here.
        if (!cari.isEditing())
            cari.edit();
        cari.setFieldValue(QStringLiteral("GRUBU"), QString());
    }
    // The page comes first, because a combo on a hidden page cannot take the focus. Should the
    // group still be missing after the group card, leaving the combo again repeats the check.
    PageControl1->setCurrentWidget(TabGenel);
    DBComboBox1->setFocus();
}

void TK_CariF::SpeedButton1Click()
{
    // The group card may have removed or renamed the account's group, so the list is refilled and
    // the check run after it closes.
    kurs::ui::FormuModalGoster(K_CariGrupF, this);
    GrupListesiniDoldur();
    DBComboBox1Exit();
}

void TK_CariF::grupSecildi()
{
    // Returns at once if the check is already running, as when the group card was opened from
    // within it.
    DBComboBox1Exit();
}

} // namespace kurs::accounting
