/*
 * Lays out the item card on top of TKayitKartiF and binds its controls to fields of the shared
 * data set D_Genel->Stok_Ds. The edits and the grid use one data source, so they follow the same
 * current record. The first showing runs FormShow, which opens the table if needed, refreshes it
 * and starts a new record for the edits to fill. The data set belongs to the data module, not to
 * the form, and can already be open when the form is built.
 */
#include "kurs/accounting/stock/TK_StokF.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/text/Utf8.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting::stock {

using kurs::data::D_Genel;

TK_StokF* K_StokF = nullptr;

namespace {

using platform::text::U;

// Works for any control type that has both setters, and gives the control back with its own type,
// so creating, binding and storing it fit in one statement.
template <class K> K* bagla(K* kontrol, const char* ad, const char* alan, platform::db::DataSource* kaynak)
{
    kontrol->setObjectName(QLatin1String(ad));
    kontrol->setDataSource(kaynak);
    kontrol->setDataField(QLatin1String(alan));
    return kontrol;
}

} // namespace

// D_Genel must exist before this form is built: the initializer list dereferences it to give the
// base class the data set, its source, the table and the key field.
TK_StokF::TK_StokF(QWidget* parent)
    : TKayitKartiF(QStringLiteral("K_StokF"), U("Yeni Kalem Girişi"),
                   kurs::forms::KartVerisi{D_Genel->Stok_Ds, D_Genel->dataSource(QStringLiteral("Stok_S")),
                                           QStringLiteral("STOK"), QStringLiteral("BLKODU")},
                   parent)
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    // The navigator moves through the items itself; the card's own moves and
    // its find button have nothing to do here.
    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();
    BiDiDBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    for (kurs::components::TNavigateBtn b : {kurs::components::nbFirst, kurs::components::nbLast, kurs::components::nbRefresh})
        BiDiDBNavigator1->setButtonVisible(b, false);
    BiDiDBNavigator1->setConfirmDelete(false);
    BtnKapat->setObjectName(QStringLiteral("ToolButton1"));
    BtnKapat->setText(QStringLiteral("  Kapat  "));

    auto* alan = new QWidget(this);
    DBEdit1 = bagla(new kurs::components::TDBEdit(alan), "DBEdit1", "STOKADI", kaynak);
    DBText1 = bagla(new kurs::components::TDBText(alan), "DBText1", "BLKODU", kaynak);
    DBEdit2 = bagla(new kurs::components::TDBEdit(alan), "DBEdit2", "KDV_ORAN", kaynak);
    RxDBComboBox3 = bagla(new kurs::components::TDBComboBox(alan), "RxDBComboBox3", "BIRIMI", kaynak);
    RxDBComboBox3->addItems({QStringLiteral("Adet"), QStringLiteral("Kg"), QStringLiteral("Litre"),
                             QStringLiteral("Paket"), QStringLiteral("Kutu"), U("Diğer")});
    // A fixed choice: the unit is picked from the list, not typed.
    RxDBComboBox3->lineEdit()->setReadOnly(true);
    RxDBCalcBrFiyat = bagla(new kurs::components::TDBCalcEdit(alan), "RxDBCalcBrFiyat", "BIRIM_FIYAT", kaynak);
    RxDBCalcBrFiyat->setEksiOlur(false);

    DBGrid1 = new kurs::components::TVNRXDBGrid(alan);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRowSelect(true);
    auto& sutunlar = DBGrid1->Columns();
    sutunlar.Add(QStringLiteral("BLKODU"), QStringLiteral("Kodu"), 60);
    sutunlar.Add(QStringLiteral("STOKADI"), U(" Kalem Adı"), 220);
    sutunlar.Add(QStringLiteral("BIRIM_FIYAT"), U("Satiş Fiyatı"), 90);
    sutunlar.Add(QStringLiteral("BIRIMI"), QStringLiteral("Birimi"), 60);
    sutunlar.Add(QStringLiteral("KDV_ORAN"), QStringLiteral("Kdv Orn"), 60);
    DBGrid1->setDataSource(kaynak);

    auto* editler = new QFormLayout;
    editler->addRow(new QLabel(U("Kalem Adı"), alan), DBEdit1);
    editler->addRow(new QLabel(QStringLiteral("Kalem Kodu"), alan), DBText1);
    editler->addRow(new QLabel(U("Kdv Oranı %"), alan), DBEdit2);
    editler->addRow(new QLabel(QStringLiteral("Birimi"), alan), RxDBComboBox3);
    editler->addRow(new QLabel(U("Satiş Fiyatı"), alan), RxDBCalcBrFiyat);
    auto* duzen = new QVBoxLayout(alan);
    duzen->addLayout(editler);
    duzen->addWidget(DBGrid1, 1);
    sayfaEkle(alan, U("Yeni Kalem Girişi"));
    // This form adds a single page, so the tab bar would have nothing to switch to.
    PageControl1->tabBar()->hide();

    // Tab goes from the name to the tax rate, the unit and the price, in the order of the rows;
    // the code is displayed only and is left out.
    setTabOrder(DBEdit1, DBEdit2);
    setTabOrder(DBEdit2, RxDBComboBox3);
    setTabOrder(RxDBComboBox3, RxDBCalcBrFiyat);
    resize(560, 460);
    K_StokF = this;
}

TK_StokF::~TK_StokF()
{
    // A newer instance may have taken over the pointer, and then it must stay.
    if (K_StokF == this)
        K_StokF = nullptr;
}

// Runs FormShow once per instance. A second run would refresh the data set and start another new
// record while the user may still be on the first.
void TK_StokF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

void TK_StokF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    // The price edit has a display format and decimal count of its own; the BIRIM_FIYAT field gets
    // its format separately, once the data set is open.
    RxDBCalcBrFiyat->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    RxDBCalcBrFiyat->setDecimalPlaces(kurs::data::ParaOndalikSayisi());
    platform::db::DataSet& ds = VeriKumesi();
    // The data set may still be open from an earlier showing, since closing the form leaves it
    // active. Then it is not opened again, and the refresh below brings its rows up to date before
    // the new record is started.
    if (!ds.isActive())
        kurs::data::TabloAc(ds, QStringLiteral("STOK"), {}, QStringLiteral("BLKODU"));
    if (platform::db::Field* fiyat = ds.findField(QStringLiteral("BIRIM_FIYAT")))
        fiyat->setDisplayFormat(kurs::data::ParaGosterimBicimi());
    ds.refresh();
    // The form always opens on a new item with the data layer's defaults.
    if (ds.isEmpty())
        ds.insert();
    else
        ds.append();
    // The name is the first thing to enter, and an item without one is not saved.
    DBEdit1->setFocus();
}

} // namespace kurs::accounting::stock
