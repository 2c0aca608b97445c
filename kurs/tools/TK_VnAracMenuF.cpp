/*
 * Shows the fixed and the user's tools in one list and lets the user add, edit and remove entries.
 * A row number is the link between list and data: rows below Sabitler.size() are fixed tools, the
 * rest are Tanimlar entries in order, so the list must follow each change of the data. Adding and
 * editing go through ekleDuzenle, which runs the entry dialog and refills the list; removing takes
 * the entry and its row out together. The window itself writes no file; that is left to its
 * caller.
 */
#include "kurs/tools/TK_VnAracMenuF.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/tools/TK_VnAracEkleF.h"
#include "kurs/tools/VnAraclar.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::tools {

using kurs::components::TVNFormHeader;
using kurs::components::TVnWinButton;
using platform::ui::dialogPresenter;

namespace {

// The object name is read as Latin-1, but the caption as UTF-8, since captions such as "Kaldır"
// hold Turkish letters.
TVnWinButton* dugme(QWidget* sahip, const char* ad, const char* yazi)
{
    auto* d = new TVnWinButton(sahip);
    d->setObjectName(QString::fromLatin1(ad));
    d->setText(QString::fromUtf8(yazi));
    return d;
}

} // namespace

TK_VnAracMenuF::TK_VnAracMenuF(TVnAraclar& araclar, QWidget* parent) : platform::ui::BaseDialog(parent), m_araclar(araclar)
{
    setObjectName(QStringLiteral("K_VnAracMenuF"));
    setPosition(Position::ScreenCenter);
    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral("Araçlar Menüsünü Düzenle"));
    Label1 = new QLabel(QStringLiteral("Araçlar Menüsü Elemanları"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Label1->setBuddy(ListBox1);
    BtnEkle = dugme(this, "BtnEkle", "Ekle");
    BtnKaldir = dugme(this, "BtnKaldir", "Kaldır");
    BtnDuzenle = dugme(this, "BtnDuzenle", "Düzenle");
    BtnKapat = dugme(this, "BtnKapat", "Kapat");
    setButtonResult(BtnKapat, platform::ui::mrCancel);
    setCancelButton(BtnKapat);
    connect(BtnEkle, &QAbstractButton::clicked, this, [this] { BtnEkleClick(); });
    connect(BtnKaldir, &QAbstractButton::clicked, this, [this] { BtnKaldirClick(); });
    connect(BtnDuzenle, &QAbstractButton::clicked, this, [this] { BtnDuzenleClick(); });
    connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { satirSecildi(); });
    // A double click takes the same path as the edit button, including its check for a selected
    // row.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { BtnDuzenleClick(); });

    // The list fills the window; the buttons stand in a column at its right.
    auto* liste = new QVBoxLayout;
    liste->addWidget(Label1);
    liste->addWidget(ListBox1, 1);
    auto* dugmeler = new QVBoxLayout;
    // Empty space as high as the label brings the first button down to about the top of the list.
    dugmeler->addSpacing(Label1->sizeHint().height());
    for (TVnWinButton* d : {BtnEkle, BtnKaldir, BtnDuzenle})
        dugmeler->addWidget(d);
    dugmeler->addStretch(1);
    dugmeler->addWidget(BtnKapat);
    auto* govde = new QHBoxLayout;
    govde->setContentsMargins(10, 10, 10, 10);
    govde->setSpacing(8);
    govde->addLayout(liste, 1);
    govde->addLayout(dugmeler);
    auto* ana = new QVBoxLayout(this);
    ana->setContentsMargins(0, 0, 0, 0);
    ana->setSpacing(0);
    ana->addWidget(VNFormHeader1);
    ana->addLayout(govde, 1);
    resize(470, 330);
    ListeyiDoldur();
}

void TK_VnAracMenuF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption());
    ListeyiDoldur();
    platform::ui::BaseDialog::showEvent(event);
}

void TK_VnAracMenuF::ListeyiDoldur()
{
    // Clearing and filling would otherwise fire currentRowChanged and run satirSecildi on a
    // half-built list.
    const QSignalBlocker sessiz(ListBox1);
    ListBox1->clear();
    for (const auto& oge : std::as_const(m_araclar.Sabitler))
        ListBox1->addItem(oge.baslik);
    for (const auto& oge : std::as_const(m_araclar.Tanimlar))
        ListBox1->addItem(oge.baslik);
    // With the signals blocked, the button must be set by hand; enabled is also what satirSecildi
    // gives when no row is current.
    BtnKaldir->setEnabled(true);
}

void TK_VnAracMenuF::satirSecildi()
{
    const int satir = ListBox1->currentRow();
    // With 3 fixed tools, row 2 disables the button and row 3 enables it. With no row it stays
    // enabled, and a click is answered by the request to select one.
    BtnKaldir->setEnabled(satir < 0 || satir >= m_araclar.Sabitler.size());
}

void TK_VnAracMenuF::ekleDuzenle(int satir)
{
    {
        // A negative row has no list item, so the text is read only from row 0 up; a new tool
        // starts with an empty caption.
        TK_VnAracEkleF dialog(m_araclar, satir, satir >= 0 ? ListBox1->item(satir)->text() : QString(), this);
        dialog.VNFormHeader1->AssignComponent(VNFormHeader1, false);
        dialogPresenter().execModal(dialog);
    }
    // The dialog changes the tools' lists directly, so the rows are rebuilt whatever its result.
    // This drops the current row.
    ListeyiDoldur();
}

void TK_VnAracMenuF::BtnEkleClick()
{
    ekleDuzenle(-1);
}

namespace {

void secinizDe()
{
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Bilgi");
    r.text = kElemanSeciniz;
    r.icon = platform::ui::MessageIcon::Information;
    dialogPresenter().message(r);
}

} // namespace

void TK_VnAracMenuF::BtnDuzenleClick()
{
    const int satir = ListBox1->currentRow();
    // The row is tested first because item(-1) is null. The selection is tested too, since an item
    // can be current without being selected, for example after Ctrl+click.
    if (satir < 0 || !ListBox1->item(satir)->isSelected()) {
        secinizDe();
        return;
    }
    ekleDuzenle(satir);
    // Brings back the row lost in the refill; the change of row also runs satirSecildi, which sets
    // the remove button again.
    ListBox1->setCurrentRow(satir);
}

void TK_VnAracMenuF::BtnKaldirClick()
{
    const int satir = ListBox1->currentRow();
    if (satir < 0 || !ListBox1->item(satir)->isSelected()) {
        secinizDe();
        return;
    }
    // Turns the list row into an index of Tanimlar: with 3 fixed tools, row 4 becomes 1 and row 2
    // becomes -1.
    const int tanim = satir - int(m_araclar.Sabitler.size());
    if (tanim < 0)
        return; // a fixed tool is never removed
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Onay");
    r.text = ListBox1->item(satir)->text() + QStringLiteral(" menusunu silmek istiyor musunuz?");
    r.icon = platform::ui::MessageIcon::Question;
    r.buttons = {platform::ui::mrYes, platform::ui::mrNo};
    r.defaultButton = platform::ui::mrNo;
    r.parent = this;
    // Any answer but yes keeps the entry, and no is the preset button.
    if (dialogPresenter().message(r) != platform::ui::mrYes)
        return;
    m_araclar.Tanimlar.removeAt(tanim);
    // takeItem hands the item over to the caller, so it must be deleted here. Entry and row go
    // together, which keeps the later rows matched to their entries without a refill.
    delete ListBox1->takeItem(satir);
}

} // namespace kurs::tools
