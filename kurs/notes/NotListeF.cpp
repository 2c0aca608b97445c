/*
 * Builds the modal note list over an in-memory table and keeps the table, the note files and the
 * open note windows in step. Showing the dialog runs Listele, which empties the table and refills
 * it with the sorted rows of the note folder; the component's alarm check calls the same method
 * while the list is open. A double-click in the GOSTER column flips the flag in the row, then in
 * the file named by the row's YOL value, then on the open window whose title is that file's name.
 */
#include "kurs/notes/NotListeF.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/grid/VNRXDBGrid.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/notes/NotDosyalari.h"
#include "kurs/notes/VnNot.h"
#include "kurs/notes/VnNot1F.h"
#include "kurs/desktop/AdDegerListesi.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::notes {

using platform::db::FieldType;

TNotListeF::TNotListeF(TVnNot* bilesen, QWidget& sahip)
    : BaseDialog(&sahip), RxMemoryData1(new platform::db::MemoryTable(this)), m_bilesen(bilesen)
{
    setObjectName(QStringLiteral("NotListeF"));
    setPosition(Position::MainFormCenter);
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(sahip.window()->windowTitle()));

    VNFormHeader1 = new kurs::components::TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Not Listesi"));

    RxMemoryData1->setObjectName(QStringLiteral("RxMemoryData1"));
    RxMemoryData1->addField(QStringLiteral("GOSTER"), FieldType::Boolean)->setDisplayValues(QString::fromUtf8("Evet;Hayır"));
    RxMemoryData1->addField(QStringLiteral("ALARM"), FieldType::Boolean)->setDisplayValues(QString::fromUtf8("Evet;Hayır"));
    RxMemoryData1->addField(QStringLiteral("TARIH"), FieldType::Date);
    RxMemoryData1->addField(QStringLiteral("SAAT"), FieldType::Time);
    // Listele cuts the note text to this same 255, so the two numbers have to change together.
    RxMemoryData1->addField(QStringLiteral("NOT"), FieldType::String, 255);
    RxMemoryData1->addField(QStringLiteral("YOL"), FieldType::String, 255);
    RxMemoryData1->open();
    m_kaynak = new platform::db::DataSource(RxMemoryData1, this);

    VNRXDBGrid1 = new kurs::components::TVNRXDBGrid(this);
    VNRXDBGrid1->setObjectName(QStringLiteral("VNRXDBGrid1"));
    // The cells take no typing; the flag changes through the double-click handler alone, which
    // also saves the file and updates the window.
    VNRXDBGrid1->setReadOnly(true);
    VNRXDBGrid1->setDataSource(m_kaynak);
    auto& kolonlar = VNRXDBGrid1->Columns();
    kolonlar.Add(QStringLiteral("GOSTER"), QString::fromUtf8("Görünsün"), 63);
    kolonlar.Add(QStringLiteral("ALARM"), QStringLiteral("Alarm"), 40);
    kolonlar.Add(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 70);
    kolonlar.Add(QStringLiteral("SAAT"), QStringLiteral("Saat"));
    kolonlar.Add(QStringLiteral("NOT"), QStringLiteral("Not"), 240);
    // Hidden from the user, but the double-click handler reads the path of the note file from this
    // column.
    kolonlar.Add(QStringLiteral("YOL"), QStringLiteral("YOL"), 255)->setVisible(false);
    connect(VNRXDBGrid1, &QAbstractItemView::doubleClicked, this, [this] { VNRXDBGrid1DblClick(); });

    Label1 = new QLabel(QString::fromUtf8(" Notların görünürlük durumunu, Tablo üzerinde \"Görünsün\"  sütununa mouse "
                                          "ile çift tıklayarak değiştirebilirsiniz."),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    BitBtn1 = new kurs::components::TVnWinButton(this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setText(QStringLiteral("Kapat"));
    BitBtn1->setToolTip(QStringLiteral("Kapat (Esc)"));
    // Closing as a cancel undoes nothing, because each double-click has already saved its change.
    setButtonResult(BitBtn1, platform::ui::mrCancel);
    setCancelButton(BitBtn1);

    auto* alt = new QHBoxLayout;
    alt->addWidget(Label1, 1);
    alt->addWidget(BitBtn1);
    auto* govde = new QVBoxLayout;
    govde->setContentsMargins(6, 6, 6, 6);
    govde->addWidget(VNRXDBGrid1, 1);
    govde->addLayout(alt);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    resize(560, 380);
}

TNotListeF::~TNotListeF() = default;

void TNotListeF::showEvent(QShowEvent* event)
{
    BaseDialog::showEvent(event);
    // Filled at each showing, so the rows match the files as they are at that moment.
    Listele();
}

void TNotListeF::Listele()
{
    // The folder is known only through the component; once that is gone the rows stay as they are.
    if (!m_bilesen)
        return;
    // Without this, a refill by the alarm check would append every note a second time.
    RxMemoryData1->emptyTable();
    for (const NotSatiri& s : notSatirlari(m_bilesen->NotDizini())) {
        const kurs::desktop::MasaustuNotu& n = s.not_;
        // A note without a usable time gets an empty SAAT cell, although it was sorted as
        // midnight. The cut to 255 characters affects the row only, not the file.
        RxMemoryData1->appendRecord({n.goster, n.alarm, n.tarih,
                                     n.saat() ? QVariant(*n.saat()) : QVariant(), n.metin.left(255), s.yol});
    }
    RxMemoryData1->first();
}

void TNotListeF::VNRXDBGrid1DblClick()
{
    const platform::db::Field* alan = VNRXDBGrid1->SelectedField();
    // A double-click in another column changes nothing, and an empty table has no row to read.
    if (!alan || alan->fieldName() != QLatin1String("GOSTER") || RxMemoryData1->isEmpty())
        return;
    // Both values are taken before the edit. A row that holds true gives false here, so "0" goes
    // to the file and the window is hidden.
    const bool goster = !RxMemoryData1->fieldValue(QStringLiteral("GOSTER")).toBool();
    const QString yol = RxMemoryData1->fieldValue(QStringLiteral("YOL")).toString();
    RxMemoryData1->edit();
    RxMemoryData1->setFieldValue(QStringLiteral("GOSTER"), goster);
    RxMemoryData1->post();
    kurs::desktop::AdDegerListesi liste = kurs::desktop::AdDegerListesi::yukle(yol);
    liste.ayarla(QStringLiteral("D_GOSTER"), goster ? QStringLiteral("-1") : QStringLiteral("0"));
    liste.kaydet(yol);
    // The file is already saved by now; only the open windows need the component.
    if (!m_bilesen)
        return;
    // notPenceresiAc titles each window with its bare file name, so the folder is dropped before
    // comparing.
    const QString ad = QFileInfo(yol).fileName();
    try {
        for (TVnNot1F* pencere : m_bilesen->notPencereleri()) {
            if (pencere->windowTitle() != ad)
                continue;
            if (goster)
                etkinlestirmedenGoster(pencere);
            else
                pencere->hide();
        }
    } catch (...) {
        // a window that went away meanwhile is no matter here
    }
}

} // namespace kurs::notes
