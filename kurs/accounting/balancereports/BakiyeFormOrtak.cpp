/*
 * Helpers shared by the balance forms, from preparing a read-only query to opening an account's
 * card. They keep no state of their own and find the data module and the login through globals;
 * where one of these may be null, they test it first.
 */
#include "kurs/accounting/balancereports/BakiyeFormOrtak.h"

#include <QAbstractButton>
#include <QCheckBox>

#include "kurs/accounting/MuhasebeFormlari.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/login/VnKPassword.h"
#include "kurs/data/modules/AppContext.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/lists/ListeFormu.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace kurs::accounting::balancereports {

using kurs::data::D_Genel;

platform::db::DataSet* bakiyeSorgusu(const QString& ad)
{
    // Without the data module the dataset is made with no transaction, so a form can still be
    // built. It gets no parent here, so the caller has to take ownership.
    auto* ds = D_Genel ? new platform::db::DataSet(D_Genel->Kurs_Tr) : new platform::db::DataSet();
    ds->setObjectName(ad);
    ds->setReadOnly(true);
    return ds;
}

void listeAdlariniVer(kurs::lists::TListeFormu& form, const QString& doluGelsinAdi)
{
    form.DBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    form.BtnFiltrele->setObjectName(QStringLiteral("IQGrapFiltrele"));
    form.BtnTemizle->setObjectName(QStringLiteral("IQGrapTemizle"));
    form.BtnHepsi->setObjectName(QStringLiteral("IQGrapHepsi"));
    form.BtnKayitSayisi->setObjectName(QStringLiteral("BtnKAYIT_SAYI"));
    form.CheckBoxDoluGelsin->setObjectName(doluGelsinAdi);
}

void paraBiciminiVer(platform::db::AbstractDataSet& ds, std::initializer_list<const char*> alanlar)
{
    // A name the dataset has no field for is skipped, so the fields must exist before the call or
    // nothing is formatted.
    for (const char* ad : alanlar)
        if (platform::db::Field* f = ds.findField(QLatin1String(ad)))
            f->setDisplayFormat(kurs::data::ParaBicimi());
}

void kirmiziBaslik(kurs::components::TVNRXDBGridColumn& sutun)
{
    sutun.setTitleColor(kurs::components::colors::clRed);
    // Works on a copy of the title font, so it has to be set back on the column to take effect.
    kurs::components::GridFont yazi = sutun.TitleFont();
    yazi.color = kurs::components::colors::clWhite;
    sutun.setTitleFont(yazi);
}

QStringList sutunDegerleri(platform::db::Transaction& tr, const QString& sql)
{
    QStringList sonuc;
    platform::db::Statement q(tr);
    q.setSql({sql});
    q.execute();
    // Only the first column of each row is kept; a query without rows gives an empty list.
    while (q.fetch())
        sonuc << q.value(0).toString();
    return sonuc;
}

bool yoneticiMi()
{
    const auto* giris = kurs::data::appContext().VnKPassword1;
    // With no login object the user counts as not being an administrator.
    return giris && giris->IsAdmin;
}

bool cariKartiniAc(qint64 anahtar, QWidget* parent)
{
    if (!D_Genel)
        return false;
    platform::db::DataSet& cari = D_Genel->Cari_Ds;
    if (!cari.isActive())
        cari.open();
    // The card works on the current row of the shared Cari_Ds, so the move has to succeed before
    // the form is shown. An unknown key returns false and opens nothing.
    if (!cari.locate(QStringLiteral("BLCRKODU"), anahtar))
        return false;
    MuhasebeFormuGoster(QStringLiteral("TK_CariF"), parent);
    return true;
}

} // namespace kurs::accounting::balancereports
