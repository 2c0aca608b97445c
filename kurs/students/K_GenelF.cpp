/*
 * Edits the GENELKAYIT rows that share one KAYITTURU in a modal dialog. GenelKayitAc puts the kind
 * in the shared GenelKayitTuru and shows the form; FormShow builds its query from that variable,
 * so the kind must be set before the form appears. The grid, the navigator and the two edits hang
 * on one data source, GenelKayit_S, and so follow the same row. Closing passes through closeQuery,
 * which asks about unsaved changes.
 */
#include "kurs/students/K_GenelF.h"

#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QShowEvent>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/edits/DBKontroller.h"
#include "kurs/components/panels/PaylasilanMenuler.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/data/modules/D_Genel.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/data/routines/ListeRutinleri.h"
#include "kurs/data/rules/GenelKayitKurallari.h"
#include "kurs/students/OgrenciKartKurallari.h"
#include "kurs/ui/controls/KayitFormuKontrolleri.h"
#include "kurs/ui/windows/ModalFormlar.h"
#include "platform/text/SqlLiteral.h"

namespace kurs::students {

using kurs::data::D_Genel;

// The constructor does not set this pointer; GenelKayitAc hands it to FormuModalGoster.
TK_GenelF* K_GenelF = nullptr;

TK_GenelF::TK_GenelF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(kurs::data::kGenelKayitFormu);
    setPosition(Position::MainFormCenter);
    platform::db::DataSource* kaynak = D_Genel->dataSource(QStringLiteral("GenelKayit_S"));

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Başlık"));

    ToolButtonKapat = new kurs::components::TVnWinButton(this);
    ToolButtonKapat->setObjectName(QStringLiteral("ToolButtonKapat"));
    ToolButtonKapat->setText(QStringLiteral("Kapat (Esc)"));
    ToolButtonKapat->setFixedSize(110, 30);
    setCancelButton(ToolButtonKapat);
    setButtonResult(ToolButtonKapat, platform::ui::mrCancel);

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    // Rows are typed in the two edits below, not in the grid.
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->Columns().Add(QStringLiteral("KAYITADI"), QStringLiteral("Adı"), 300);
    VNRXDBGrid1->setDataSource(kaynak);
    kurs::components::IzgaraMenusuBagla(VNRXDBGrid1);

    BiDiDBNavigator1 = new kurs::components::TBiDiDBNavigator(this);
    BiDiDBNavigator1->setObjectName(QStringLiteral("BiDiDBNavigator1"));
    BiDiDBNavigator1->setDataSource(kaynak);
    BiDiDBNavigator1->setDataSourceAct(kaynak);
    BiDiDBNavigator1->setActionList(this);
    BiDiDBNavigator1->setButtonVisible(kurs::components::nbEdit, false);

    // The column name serves twice, as the bound field and as the tail of the object name:
    // KAYITADI gives DBEditKAYITADI.
    const auto edit = [&](const QString& kolon) {
        auto* e = new kurs::components::TDBEdit(this);
        e->setObjectName(QStringLiteral("DBEdit") + kolon);
        e->setDataSource(kaynak);
        e->setDataField(kolon);
        return e;
    };
    DBEditKAYITADI = edit(QStringLiteral("KAYITADI"));
    DBEditACIKLAMA = edit(QStringLiteral("ACIKLAMA"));
    auto* editler = new QGridLayout;
    editler->addWidget(new QLabel(QStringLiteral("Adı"), this), 0, 0);
    editler->addWidget(DBEditKAYITADI, 0, 1);
    editler->addWidget(new QLabel(QStringLiteral("Açıklama"), this), 1, 0);
    editler->addWidget(DBEditACIKLAMA, 1, 1);

    auto* alt = new QHBoxLayout;
    alt->setContentsMargins(6, 0, 6, 0);
    alt->addWidget(BiDiDBNavigator1);
    alt->addStretch(1);
    alt->addWidget(ToolButtonKapat);

    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(6, 6, 6, 4);
    govde->addWidget(VNRXDBGrid1, 1);
    govde->addLayout(editler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 6);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    ana->addLayout(alt);
    resize(460, 420);
}

void TK_GenelF::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Running FormShow then would reopen the data set and drop a row still being typed.
    if (!event->spontaneous())
        FormShow();
    BaseDialog::showEvent(event);
}

void TK_GenelF::FormShow()
{
    const QString tur = kurs::data::GenelKayitTuru;
    setWindowTitle(kurs::data::ProgramBasligi());
    // The length comes first: set on a shown name, it would cut one that
    // older data made longer.
    DBEditKAYITADI->setMaxLength(genelKayitAdUzunlugu(tur));
    platform::db::DataSet& ds = D_Genel->GenelKayit_Ds;
    // The data set may still hold the rows of the kind edited last, so it is closed before it gets
    // the new statement.
    ds.close();
    ds.setSql({QStringLiteral("SELECT * FROM GENELKAYIT"),
               QStringLiteral("WHERE KAYITTURU=") + platform::text::sqlQuoted(tur)});
    ds.open();
    VNFormHeader1->SetTitle(genelKayitBasligi(tur, kurs::data::kullaniciBasliklari()));
}

// The result code is ignored, so leaving with Esc or the close button asks about a changed row
// just as any other way out does.
bool TK_GenelF::closeQuery(int)
{
    return kurs::data::DegisiklikKaydetSor(D_Genel->GenelKayit_Ds);
}

int GenelKayitAc(const QString& tur, QWidget* parent)
{
    kurs::data::GenelKayitTuru = tur;
    // The guard runs after the modal call has returned, and also if it throws, so no kind is left
    // behind for a later opening.
    const auto temizle = qScopeGuard([] { kurs::data::GenelKayitTuru.clear(); });
    return kurs::ui::FormuModalGoster(K_GenelF, parent);
}

void TK_GenelF::ilkKontroluOdakla()
{
    // The namespace must be spelled out: inside the class the bare name finds this member, not the
    // free function. The two methods below need it for the same reason.
    kurs::ui::ilkKontroluOdakla(this);
}

QObject* TK_GenelF::alanKontrolu(const QString& alan)
{
    return kurs::ui::alanKontrolu(this, alan);
}

void TK_GenelF::alanaGit(const QString& alan)
{
    kurs::ui::alanaGit(this, alan);
}

} // namespace kurs::students
