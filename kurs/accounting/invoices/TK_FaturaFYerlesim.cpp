// The controls of the invoice form and where they sit.
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/accounting/invoices/TK_FaturaF.h"
#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "platform/db/DataSource.h"

namespace kurs::accounting {

using kurs::components::TDBCalcEdit;
using kurs::components::TDBEdit;
using kurs::data::D_Genel;

namespace {

// A rate typed or worked out from a discount keeps up to twelve decimals.
constexpr int kOranOndaligi = 12;

// Makes a control owned by sahip, which deletes it with itself, and ties it to one column of
// kaynak. The column goes in as plain text, so a misspelt name compiles and shows up only at run
// time. T needs a constructor taking a QWidget* plus setDataSource and setDataField.
template <class T> T* bagli(QWidget* sahip, const char* ad, platform::db::DataSource* kaynak, const char* alan)
{
    auto* k = new T(sahip);
    k->setObjectName(QLatin1String(ad));
    k->setDataSource(kaynak);
    k->setDataField(QLatin1String(alan));
    return k;
}

// Hands back the pointer it was given, so it can wrap a bagli call in one expression. Besides
// refusing input the edit takes no focus, so Tab and Enter pass over computed values and go on to
// the next one that can be typed.
TDBCalcEdit* saltOkunur(TDBCalcEdit* e)
{
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

kurs::components::TVnWinButton* dugme(QWidget* sahip, const char* ad, const QString& metin)
{
    auto* b = new kurs::components::TVnWinButton(sahip);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    b->setFixedHeight(28);
    // The minimum width is measured once from this text: a text 70 pixels wide gives at least 94.
    // A longer text set later does not raise it.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(metin) + 24);
    return b;
}

// Counterpart of dugme for the bottom bar, with a plain QToolButton; without ipucu the button has
// no tool tip.
QToolButton* aracDugmesi(QWidget* sahip, const char* ad, const QString& metin, const QString& ipucu = {})
{
    auto* b = new QToolButton(sahip);
    b->setObjectName(QLatin1String(ad));
    b->setText(metin);
    b->setToolTip(ipucu);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFixedHeight(30);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(metin) + 24);
    return b;
}

} // namespace

// The buyer's details are columns of the invoice record: they use the same source as faturaAlani
// and eskiTipAlani, so typing here changes the invoice and not the student's card. The public
// control pointers start without a value, so each area function has to run before anything reads
// the members it sets.
QWidget* TK_FaturaF::ogrenciAlani()
{
    platform::db::DataSource* f = VeriKaynagi();
    auto* grup = new QGroupBox(QStringLiteral("Öğrenci Bilgileri"), this);
    DBText1 = bagli<kurs::components::TDBText>(grup, "DBText1", f, "BLKRKODU");
    DBEdit12 = bagli<TDBEdit>(grup, "DBEdit12", f, "VATRAPONO");
    DBEdit1 = bagli<TDBEdit>(grup, "DBEdit1", f, "TICARIUNVAN");
    DBEdit2 = bagli<TDBEdit>(grup, "DBEdit2", f, "ADI");
    DBEdit3 = bagli<TDBEdit>(grup, "DBEdit3", f, "SOYADI");
    DBEdit4 = bagli<TDBEdit>(grup, "DBEdit4", f, "VERGIDAIRE");
    DBEdit5 = bagli<TDBEdit>(grup, "DBEdit5", f, "VERGINO");
    DBMemo1 = bagli<kurs::components::TDBMemo>(grup, "DBMemo1", f, "ADRES");
    DBMemo1->setFixedHeight(48);
    auto* duzen = new QFormLayout(grup);
    auto* kod = new QHBoxLayout;
    kod->addWidget(new QLabel(QStringLiteral("BLKodu : "), grup));
    kod->addWidget(DBText1, 1);
    // A row given as a layout alone spans both columns of the form, which is why this one brings
    // its own label.
    duzen->addRow(kod);
    duzen->addRow(QStringLiteral("Tc Kimlik No"), DBEdit12);
    duzen->addRow(QStringLiteral("Ticari Ünvanı"), DBEdit1);
    duzen->addRow(QStringLiteral("Adı"), DBEdit2);
    duzen->addRow(QStringLiteral("Soyadı"), DBEdit3);
    duzen->addRow(QStringLiteral("Vergi Dairesi"), DBEdit4);
    duzen->addRow(QStringLiteral("Vergi No"), DBEdit5);
    duzen->addRow(QStringLiteral("Adres"), DBMemo1);
    return grup;
}

QWidget* TK_FaturaF::faturaAlani()
{
    platform::db::DataSource* f = VeriKaynagi();
    auto* grup = new QGroupBox(QStringLiteral("Fatura Bilgileri"), this);
    DBText2 = bagli<kurs::components::TDBText>(grup, "DBText2", f, "BLFATURAKODU");
    DBEdit8 = bagli<TDBEdit>(grup, "DBEdit8", f, "FATURANO");
    DBEdit9 = bagli<TDBEdit>(grup, "DBEdit9", f, "FATURASAATI");
    DBDateEdit1 = bagli<kurs::components::TDBDateEdit>(grup, "DBDateEdit1", f, "FATURATARIHI");
    DBDateEdit2 = bagli<kurs::components::TDBDateEdit>(grup, "DBDateEdit2", f, "VADESI");
    DBRadioKDVDrm = bagli<kurs::components::TDBRadioGroup>(grup, "DBRadioKDVDrm", f, "KDVDAHIL");
    DBRadioKDVDrm->setTitle(QStringLiteral("KDV Durumu"));
    DBRadioKDVDrm->setItems({QStringLiteral("KDV Dahil"), QStringLiteral("KDV Hariç")});
    // Values pair with the items above by position: "KDV Dahil" stores 1, "KDV Hariç" stores 0.
    // Reordering one list alone would swap the VAT status of the invoices. For two items of 118 at
    // 18 %, 1 gives a total of 236 with 36 of VAT inside, 0 gives 236 + 42.48 = 278.48.
    DBRadioKDVDrm->setValues({QStringLiteral("1"), QStringLiteral("0")});
    auto* duzen = new QFormLayout(grup);
    duzen->addRow(QStringLiteral("Fatura Kodu"), DBText2);
    duzen->addRow(QStringLiteral("Fatura No"), DBEdit8);
    duzen->addRow(QStringLiteral("Fatura Tarihi"), DBDateEdit1);
    duzen->addRow(QStringLiteral("Fatura Saati"), DBEdit9);
    duzen->addRow(QStringLiteral("Vadesi"), DBDateEdit2);
    duzen->addRow(DBRadioKDVDrm);
    return grup;
}

// Shows the columns in which the header itself holds a single item with its amounts. The controls
// come from a table and, apart from the box, have no members; they can be reached only by object
// name. Some names differ from those in hareketAlani just by case: DBCalcMIKTAR is the header's
// quantity, DBCalcMiktar the line's, and Qt's lookup by name tells them apart.
QWidget* TK_FaturaF::eskiTipAlani()
{
    platform::db::DataSource* f = VeriKaynagi();
    GroupEskiTip = new QGroupBox(QStringLiteral("Eski Tip Fatura Bilgileri"), this);
    GroupEskiTip->setObjectName(QStringLiteral("GroupEskiTip"));
    auto* duzen = new QFormLayout(GroupEskiTip);
    const struct {
        const char* ad;
        const char* alan;
        const char* baslik;
        bool sayi;
    } alanlar[] = {
        {"DBEditSTOKKALEMI", "STOKKALEMI", "Stok Kalemi", false},
        {"DBCalcMIKTAR", "MIKTAR", "Miktar", true},
        {"DBCalcBIRIMFIYAT", "BIRIMFIYAT", "Birim Fiyat", true},
        {"DBCalcKDV", "KDV", "KDV", true},
        {"DBCalcISK_ORAN", "ISK_ORAN", "İsk. Oranı", true},
        {"DBCalcISK_TUTAR", "ISK_TUTAR", "İsk. Tutarı", true},
        {"DBCalcARATOPLAM", "ARATOPLAM", "Ara Toplam", true},
        {"DBCalcKDVTOPLAMI", "KDVTOPLAMI", "KDV Toplamı", true},
        {"DBCalcTOPLAMTUTAR", "TOPLAMTUTAR", "Toplam Tutar", true},
        {"DBEditOZEL_KOD", "OZEL_KOD", "Özel Kod", false},
        {"DBEditACIKLAMA", "ACIKLAMA", "Açıklama", false},
    };
    for (const auto& a : alanlar) {
        // One branch is cast to QWidget* so that the other converts to it and the two share a
        // type.
        QWidget* k = a.sayi ? static_cast<QWidget*>(bagli<TDBCalcEdit>(GroupEskiTip, a.ad, f, a.alan))
                            : bagli<TDBEdit>(GroupEskiTip, a.ad, f, a.alan);
        // Titles hold Turkish letters in UTF-8 and need fromUtf8; read as Latin-1, the "İ" of
        // "İsk. Oranı" would become two wrong characters. Object and column names are plain ASCII,
        // so QLatin1String does for them.
        duzen->addRow(QString::fromUtf8(a.baslik), k);
    }
    // Disabling the box disables the controls inside it too, so none of them needs a read-only
    // setting of its own.
    GroupEskiTip->setEnabled(false);
    return GroupEskiTip;
}

// Edits, grid and navigator share the one source s, so they stand on the same invoice line: moving
// to another line also changes what the edits on the left show and change.
QWidget* TK_FaturaF::hareketAlani()
{
    platform::db::DataSource* s = D_Genel->SMFaturaHR;
    auto* grup = new QGroupBox(QStringLiteral("Fatura Hareketi"), this);
    btnStokEkle = dugme(grup, "btnStokEkle", QStringLiteral("Kalem Ekle"));
    btnStokDegis = dugme(grup, "btnStokDegis", QStringLiteral("Kalem Değiştir"));
    btnStokSil = dugme(grup, "btnStokSil", QStringLiteral("Kalem Sil"));
    DBCalcMiktar = bagli<TDBCalcEdit>(grup, "DBCalcMiktar", s, "MIKTAR");
    DBCalcMiktar->setDecimalPlaces(0);
    DBCalcBirimFiyat = bagli<TDBCalcEdit>(grup, "DBCalcBirimFiyat", s, "BIRIM_FIYAT");
    DBEditKDVOrani = bagli<TDBCalcEdit>(grup, "DBEditKDVOrani", s, "KDV_ORAN");
    DBEditISKORAN = bagli<TDBCalcEdit>(grup, "DBEditISKORAN", s, "ISK_ORAN");
    // A rate is a percentage with decimals as typed (the rate worked out from
    // a discount amount has four or more).
    for (TDBCalcEdit* e : {DBEditKDVOrani, DBEditISKORAN}) {
        // Fewer places would lose money on the way back: a discount of 10 on 300 is 3.3333... %,
        // and kept as 3.33 % it would give 9.99.
        e->setDecimalPlaces(kOranOndaligi);
        e->setMinValue(0);
        e->setMaxValue(100);
    }
    // The discount can be entered from either side: 12.5 % on 54 gives an amount of 6.75, and an
    // amount typed here has its rate worked out.
    DBCalcIskTutar = bagli<TDBCalcEdit>(grup, "DBCalcIskTutar", s, "ISK_TUTAR");
    // Quantities, prices, rates and discounts are never below 0.
    for (TDBCalcEdit* e : {DBCalcMiktar, DBCalcBirimFiyat, DBEditKDVOrani, DBEditISKORAN, DBCalcIskTutar})
        e->setEksiOlur(false);
    // These three are results of the values above and take no typing. With VAT added, 3 at 54 and
    // 8 % give a subtotal of 162, VAT of 12.96 and a total of 174.96.
    DBCalcAraToplam = saltOkunur(bagli<TDBCalcEdit>(grup, "DBCalcAraToplam", s, "ARA_TUTAR"));
    DBCalcKdvTutar = saltOkunur(bagli<TDBCalcEdit>(grup, "DBCalcKdvTutar", s, "KDV_TUTAR"));
    DBCalcToplamTutar = saltOkunur(bagli<TDBCalcEdit>(grup, "DBCalcToplamTutar", s, "TOPLAM_TUTAR"));

    auto* editler = new QGridLayout;
    // Order on screen from top to bottom. By default Tab follows the order in which the controls
    // were created above, not this list, so a control moved here should be moved there as well.
    const std::pair<const char*, QWidget*> sirali[] = {
        {"Miktar", DBCalcMiktar},       {"Birim Fiyat", DBCalcBirimFiyat}, {"KDV Oranı", DBEditKDVOrani},
        {"İsk. Oranı", DBEditISKORAN}, {"İsk. Tutarı", DBCalcIskTutar},   {"Ara Tutar", DBCalcAraToplam},
        {"KDV Tutarı", DBCalcKdvTutar}, {"Toplam Tutar", DBCalcToplamTutar}};
    int satir = 0;
    for (const auto& [baslik, kontrol] : sirali) {
        editler->addWidget(new QLabel(QString::fromUtf8(baslik), grup), satir, 0);
        // The row number grows only after the control is placed; raised one call earlier, it would
        // put each control a row below its label.
        editler->addWidget(kontrol, satir++, 1);
    }
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(btnStokEkle);
    dugmeler->addWidget(btnStokDegis);
    dugmeler->addWidget(btnStokSil);
    auto* sol = new QVBoxLayout;
    sol->addLayout(dugmeler);
    sol->addLayout(editler);
    // Takes up the spare height, so the buttons and edits stay together at the top beside a tall
    // grid.
    sol->addStretch(1);

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(grup);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    // Lines are not typed into the grid; the edits on the left and the three buttons change them.
    VNRXDBGrid1->setReadOnly(true);
    const struct {
        const char* alan;
        const char* baslik;
        int genislik;
    } sutunlar[] = {
        {"STOKADI", "Kalem Adı", 180},    {"BIRIM_FIYAT", "Br Fiyatı", 80},  {"MIKTAR", "Miktar", 60},
        {"BIRIMI", "Birimi", 60},         {"ARA_TUTAR", "Ara Tutar", 80},    {"KDV_ORAN", "Kdv Oranı", 60},
        {"KDV_TUTAR", "Kdv Tutarı", 80},  {"ISK_ORAN", "İsk Oranı", 60},     {"ISK_TUTAR", "İsk Tutarı", 80},
        {"TOPLAM_TUTAR", "Toplam Tutar", 90}, {"BLFTKODU", "BLFTKODU", 70}, {"BLKODU", "BLKalKod", 60},
    };
    for (const auto& c : sutunlar)
        VNRXDBGrid1->Columns().Add(QLatin1String(c.alan), QString::fromUtf8(c.baslik), c.genislik);
    VNRXDBGrid1->setDataSource(s);
    // Hides BLKODU, the last of the twelve columns, at index 11. The index follows the length of
    // the table, so a column appended after BLKODU would be hidden in its place; add new ones
    // before it.
    VNRXDBGrid1->setColumnVisible(std::size(sutunlar) - 1, false);

    BiDiDBNavigator2 = new kurs::components::TBiDiDBNavigator(grup);
    BiDiDBNavigator2->setObjectName(QStringLiteral("BiDiDBNavigator2"));
    BiDiDBNavigator2->setDataSource(s);
    // The header's navigator keeps the keys; this one only has its buttons.
    BiDiDBNavigator2->setOldCreator(false);
    BiDiDBNavigator2->setConfirmDelete(false);
    // A line starts from a stock item, which btnStokEkle has the user pick through the stock
    // search; a bare insert from the navigator would skip that choice, so its button is hidden.
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbLast, kurs::components::nbInsert, kurs::components::nbRefresh})
        BiDiDBNavigator2->setButtonVisible(b, false);

    auto* sag = new QVBoxLayout;
    sag->addWidget(VNRXDBGrid1, 1);
    sag->addWidget(BiDiDBNavigator2);
    auto* duzen = new QHBoxLayout(grup);
    duzen->addLayout(sol);
    duzen->addLayout(sag, 1);
    return grup;
}

// The totals have a source of their own, apart from the header and the lines, and are display
// only. Two items of 118 at 18 % and one of 54 at 8 %, VAT included, show 236 + 54 = 290 in
// DBCalcGenelToplam.
QWidget* TK_FaturaF::toplamAlani()
{
    platform::db::DataSource* s = D_Genel->SMToplamFat;
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PanelToplam"));
    DBCalcAraToplamT = saltOkunur(bagli<TDBCalcEdit>(panel, "DBCalcAraToplamT", s, "AraToplam"));
    DBCalcTopKDV = saltOkunur(bagli<TDBCalcEdit>(panel, "DBCalcTopKDV", s, "TopKDV"));
    DBCalcTopISK = saltOkunur(bagli<TDBCalcEdit>(panel, "DBCalcTopISK", s, "TopISK"));
    DBCalcGenelToplam = saltOkunur(bagli<TDBCalcEdit>(panel, "DBCalcGenelToplam", s, "GenelToplam"));
    auto* duzen = new QHBoxLayout(panel);
    duzen->addStretch(1);
    const std::pair<const char*, QWidget*> sirali[] = {{"Ara Toplam", DBCalcAraToplamT},
                                                       {"Toplam KDV", DBCalcTopKDV},
                                                       {"Toplam ISK", DBCalcTopISK},
                                                       {"Genel Toplam", DBCalcGenelToplam}};
    for (const auto& [baslik, kontrol] : sirali) {
        duzen->addWidget(new QLabel(QString::fromUtf8(baslik), panel));
        duzen->addWidget(kontrol);
    }
    return panel;
}

// Adds the form's own buttons to the bar of the base form, so AltCubuk and BtnKapat must exist
// before this runs. It only creates and places them; no click is connected here.
void TK_FaturaF::aracCubugu()
{
    ToolButtonTaksitlendir = dugme(this, "ToolButtonTaksitlendir", QStringLiteral("Taksitlendir"));
    ToolButtonYaz = aracDugmesi(this, "ToolButtonYaz", QStringLiteral("Yazdır"), QStringLiteral("Yazdır (F4)"));
    ToolButtonYazYeni = aracDugmesi(this, "ToolButtonYazYeni", QStringLiteral("Fatura Yeni"));
    // The menu is not attached to ToolButtonYaz, since a press there opens this menu or, with the
    // designs on, the main print menu.
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // The menu owns the action it adds, so the members hold plain pointers that stay valid as long
    // as the menu does.
    const auto oge = [this](const char* ad, const QString& metin) {
        QAction* a = PopupMenu3->addAction(metin);
        a->setObjectName(QLatin1String(ad));
        return a;
    };
    Ozryaz = oge("Ozryaz", QStringLiteral("Yazdır"));
    OzrOnizle = oge("OzrOnizle", QStringLiteral("Önizleme Yap"));
    OzrListe = oge("OzrListe", QStringLiteral("Listeden Seç"));
    OzrAyarlar = oge("OzrAyarlar", QStringLiteral("Ayarlar"));
    // From here on the close button is found by name as "ToolButton2"; a lookup under an earlier
    // name no longer finds it.
    BtnKapat->setObjectName(QStringLiteral("ToolButton2"));
    const int yer = AltCubuk->indexOf(BtnKapat);
    // Inserting at the same index pushes the earlier ones to the right, so the calls run
    // backwards. With BtnKapat at 3 the bar ends as Taksitlendir 3, Yazdır 4, Fatura Yeni 5, close
    // 6. Were BtnKapat not in the bar, indexOf would give -1 and each button would be appended at
    // the end, in the reverse order.
    AltCubuk->insertWidget(yer, ToolButtonYazYeni);
    AltCubuk->insertWidget(yer, ToolButtonYaz);
    AltCubuk->insertWidget(yer, ToolButtonTaksitlendir);
}

} // namespace kurs::accounting
