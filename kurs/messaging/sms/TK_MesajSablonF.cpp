/*
 * Shows the message templates in an editable grid and copies the chosen one into the bulk SMS
 * form. The constructor opens the table and fills it from the template file, ToolButton1Click
 * hands the current row over, and done writes the table back. Saving hangs on closing and not on
 * the result, so edits are kept after a cancel too. File errors are shown to the user at both ends
 * and stop neither opening nor closing.
 */
#include "kurs/messaging/sms/TK_MesajSablonF.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "kurs/components/buttons/BiDiDBNavigator.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "kurs/messaging/sms/SmsTablolari.h"
#include "kurs/messaging/sms/TK_TopluSmsF.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/files/RecordCodec.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::messaging::sms {

TK_MesajSablonF* K_MesajSablonF = nullptr;

QString sablonDosyasi()
{
    return kurs::data::DataDizini() + kSablonDosyasi;
}

TK_MesajSablonF::TK_MesajSablonF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_MesajSablonF"));
    setWindowTitle(QStringLiteral(" Mesaj Şablonları"));
    setPosition(Position::MainFormCenter);
    RxMesajSablon_Ds = new platform::db::MemoryTable(this);
    RxMesajSablon_Ds->setObjectName(QStringLiteral("RxMesajSablon_Ds"));
    // The fields must exist before the table is opened, and their sizes fix the record length of
    // the template file.
    sablonTablosunuKur(*RxMesajSablon_Ds);
    RxMesajSablon_S = new platform::db::DataSource(RxMesajSablon_Ds, this);
    DBGrid1 = new kurs::components::TVNRXDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setDataSource(RxMesajSablon_S);
    DBGrid1->Columns().Add(QStringLiteral("MESAJ"), QStringLiteral("Mesaj"), 520);
    DBNavigator1 = new kurs::components::TBiDiDBNavigator(this);
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    DBNavigator1->setDataSource(RxMesajSablon_S);
    DBNavigator1->setConfirmDelete(false);
    ToolButton1 = new QToolButton(this);
    ToolButton1->setObjectName(QStringLiteral("ToolButton1"));
    ToolButton1->setText(QStringLiteral("Aktar"));
    ToolKapat = new QToolButton(this);
    ToolKapat->setObjectName(QStringLiteral("ToolKapat"));
    ToolKapat->setText(QStringLiteral("  Kapat  "));
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    setButtonResult(ToolKapat, platform::ui::mrCancel);
    setCancelButton(ToolKapat);
    auto* arac = new QHBoxLayout;
    arac->addWidget(ToolButton1);
    arac->addStretch(1);
    arac->addWidget(ToolKapat);
    auto* govde = new QVBoxLayout(this);
    govde->addLayout(arac);
    govde->addWidget(DBGrid1, 1);
    govde->addWidget(DBNavigator1);
    resize(600, 380);
    // Opened and loaded here, so that the list is there before the first paint.
    RxMesajSablon_Ds->open();
    // With no file yet, the form starts with an open, empty table that can take the first
    // template. A file that cannot be read is reported, and the form still comes up.
    if (QFileInfo::exists(sablonDosyasi())) {
        try {
            tabloDosyasiYukle(*RxMesajSablon_Ds, sablonDosyasi());
        } catch (const platform::files::RecordFileError& hata) {
            kurs::data::BilgiMesaji(QString::fromStdString(hata.what()));
        }
    }
}

TK_MesajSablonF::~TK_MesajSablonF()
{
    // Cleared only if it points to this form, so that destroying another instance does not lose
    // the one still in use.
    if (K_MesajSablonF == this)
        K_MesajSablonF = nullptr;
}

void TK_MesajSablonF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    BaseDialog::showEvent(event);
}

void TK_MesajSablonF::ToolButton1Click()
{
    // The grid's pending input has to reach the row before the row is posted, and the row must be
    // posted before it is read below; otherwise the message could miss the last typing.
    DBGrid1->bekleyeniYaz();
    if (RxMesajSablon_Ds->isEditing())
        RxMesajSablon_Ds->post();
    if (RxMesajSablon_Ds->isEmpty()) {
        kurs::data::BilgiMesaji(QStringLiteral("Aktarilacak mesaj sablonu yok"));
        // The dialog stays open here, as no modal result has been set.
        return;
    }
    // The template replaces the whole text of the memo. Without an open bulk form nothing is
    // copied, and the dialog still ends with mrOk.
    if (K_TopluSmsF)
        K_TopluSmsF->MemoMesajMetni->setPlainText(RxMesajSablon_Ds->fieldValue(QStringLiteral("MESAJ")).toString());
    setModalResult(platform::ui::mrOk);
}

// Does not post the row itself, as tabloDosyasiKaydet does so before writing. The folder is made
// first because a new installation may not have it; RecordFileError is left to the caller.
void TK_MesajSablonF::SablonlariKaydet()
{
    DBGrid1->bekleyeniYaz();
    QDir().mkpath(kurs::data::DataDizini());
    tabloDosyasiKaydet(*RxMesajSablon_Ds, sablonDosyasi());
}

void TK_MesajSablonF::done(int result)
{
    // The save comes before the base class closes the dialog, while grid and table are still in
    // use. An error is caught here so that a full or read-only disk cannot keep the dialog open.
    try {
        SablonlariKaydet();
    } catch (const platform::files::RecordFileError& hata) {
        kurs::data::BilgiMesaji(QString::fromStdString(hata.what()));
    }
    BaseDialog::done(result);
}

} // namespace kurs::messaging::sms
