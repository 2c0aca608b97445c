/*
 * Builds the group form on the shared CariGrup_Ds: the two edits and the read-only grid hang on
 * one data source, so choosing a row in the grid changes what the edits show. The constructor
 * opens the dataset if needed and publishes the form in K_CariGrupF. The first show then reads
 * YeniGrupAdi and, when it holds a name, starts a new row with that name, so a caller has to set
 * it before the form is shown.
 */
#include "kurs/accounting/accounts/TK_CariGrupF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/modules/VeriErisim.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/rules/ParaKurallariOrtak.h"
#include "platform/db/DataSet.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::accounting {

using kurs::data::D_Genel;

QString YeniGrupAdi;
TK_CariGrupF* K_CariGrupF = nullptr;

TK_CariGrupF::TK_CariGrupF(QWidget* parent)
    : TKayitKartiF(kurs::data::kCariGrupFormu, QStringLiteral(" Cari Grup Kayıt"),
                   kurs::forms::KartVerisi{D_Genel->CariGrup_Ds, D_Genel->dataSource(QStringLiteral("CariGrup_S")),
                                           QStringLiteral("CARIGRUP"), QStringLiteral("BLGRPKODU")},
                   parent)
{
    platform::db::DataSource* kaynak = VeriKaynagi();
    BtnOncekiKayit->hide();
    BtnSonrakiKayit->hide();
    KayitBul->hide();

    auto* alan = new QWidget(this);
    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(alan);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setRowSelect(true);
    VNRXDBGrid1->Columns().Add(QStringLiteral("GRUPADI"), QStringLiteral("Grup Adı"), 140);
    VNRXDBGrid1->Columns().Add(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama"), 260);
    VNRXDBGrid1->setDataSource(kaynak);

    DBEditGRUPADI = new kurs::components::TDBEdit(alan);
    DBEditGRUPADI->setObjectName(QStringLiteral("DBEditGRUPADI"));
    DBEditGRUPADI->setDataSource(kaynak);
    DBEditGRUPADI->setDataField(QStringLiteral("GRUPADI"));
    DBEditACIKLAMA = new kurs::components::TDBEdit(alan);
    DBEditACIKLAMA->setObjectName(QStringLiteral("DBEditACIKLAMA"));
    DBEditACIKLAMA->setDataSource(kaynak);
    DBEditACIKLAMA->setDataField(QStringLiteral("ACIKLAMA"));

    auto* editler = new QFormLayout;
    editler->addRow(new QLabel(QStringLiteral("Grup Adı :"), alan), DBEditGRUPADI);
    editler->addRow(new QLabel(QStringLiteral("Açıklama :"), alan), DBEditACIKLAMA);
    auto* duzen = new QVBoxLayout(alan);
    duzen->addLayout(editler);
    duzen->addWidget(VNRXDBGrid1, 1);
    sayfaEkle(alan, QStringLiteral("Cari Grupları"));
    PageControl1->tabBar()->hide();
    resize(460, 400);

    // The dataset belongs to D_Genel and may already be open for another form. It is opened only
    // when inactive, which leaves an open one on its current row.
    if (!D_Genel->CariGrup_Ds.isActive())
        kurs::data::TabloAc(D_Genel->CariGrup_Ds, QStringLiteral("CARIGRUP"), {}, QStringLiteral("GRUPADI"));
    K_CariGrupF = this;
}

TK_CariGrupF::~TK_CariGrupF()
{
    // Clears the pointer only if it still names this form, so that destroying an older instance
    // does not hide a newer one.
    if (K_CariGrupF == this)
        K_CariGrupF = nullptr;
}

void TK_CariGrupF::FormShow()
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(kurs::data::ProgramBasligi()));
    if (YeniGrupAdi.isEmpty())
        return;
    platform::db::DataSet& grup = VeriKumesi();
    // The row is only started here, not posted: the dataset stays in the insert state until the
    // new group is posted or cancelled.
    grup.insert();
    grup.setFieldValue(QStringLiteral("GRUPADI"), YeniGrupAdi);
}

void TK_CariGrupF::showEvent(QShowEvent* event)
{
    TKayitKartiF::showEvent(event);
    // A window can be shown more than once. Without the flag a second show would start another
    // insert while YeniGrupAdi is still set.
    if (!m_gosterildi) {
        m_gosterildi = true;
        FormShow();
    }
}

} // namespace kurs::accounting
