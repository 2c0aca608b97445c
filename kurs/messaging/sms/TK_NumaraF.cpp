/*
 * Edits one recipient row of the bulk SMS form through three data-bound boxes that share that
 * form's RxSms_S. The caller opens the row in RxSms_Ds before showing the dialog, and closing
 * settles it: Button2Click posts and Button1Click cancels, so the modal result and the state of
 * the row agree.
 */
#include "kurs/messaging/sms/TK_NumaraF.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "kurs/components/edits/DBKontroller.h"
#include "kurs/messaging/sms/TK_TopluSmsF.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/uicore/DialogPresenter.h"
#include "platform/uicore/OpenFormRegistry.h"

namespace kurs::messaging::sms {

TK_NumaraF* K_NumaraF = nullptr;

TK_NumaraF::TK_NumaraF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("K_NumaraF"));
    setWindowTitle(QStringLiteral(" Numara Ekle / Düzenle"));
    setPosition(Position::MainFormCenter);
    auto* form = new QFormLayout;
    const auto edit = [&](const char* ad, const char* alan, const QString& baslik) {
        auto* e = new kurs::components::TDBEdit(this);
        e->setObjectName(QString::fromLatin1(ad));
        // The boxes get their data source during construction and nowhere else in this class, so
        // the bulk form has to exist first.
        if (K_TopluSmsF)
            e->setDataSource(K_TopluSmsF->RxSms_S);
        e->setDataField(QString::fromLatin1(alan));
        e->installEventFilter(this);
        form->addRow(baslik, e);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "ADI", QStringLiteral("Adı"));
    DBEdit2 = edit("DBEdit2", "SOYADI", QStringLiteral("Soyadı"));
    DBEdit3 = edit("DBEdit3", "GSM", QStringLiteral("GSM Numarası"));
    Button2 = new QPushButton(QStringLiteral("Kaydet"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button1 = new QPushButton(QStringLiteral("Vazgeç"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // With autoDefault left on, Enter inside a dialog could press one of these buttons instead of
    // walking through the boxes.
    Button2->setAutoDefault(false);
    Button1->setAutoDefault(false);
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch(1);
    dugmeler->addWidget(Button2);
    dugmeler->addWidget(Button1);
    auto* govde = new QVBoxLayout(this);
    govde->addLayout(form);
    govde->addLayout(dugmeler);
    resize(360, 150);
}

TK_NumaraF::~TK_NumaraF()
{
    if (K_NumaraF == this)
        K_NumaraF = nullptr;
}

void TK_NumaraF::showEvent(QShowEvent* event)
{
    setWindowTitle(platform::ui::OpenFormRegistry::mainFormCaption(windowTitle()));
    BaseDialog::showEvent(event);
    DBEdit1->setFocus();
}

// Return and keypad Enter move the focus on and are swallowed, so neither the box nor the dialog
// sees them. From DBEdit3 the focus goes on to Button2, the next widget created.
bool TK_NumaraF::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(olay)->key();
        if (tus == Qt::Key_Return || tus == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return BaseDialog::eventFilter(nesne, olay);
}

void TK_NumaraF::keyPressEvent(QKeyEvent* event)
{
    // Esc takes the same path as the button, so the open row is cancelled before the dialog
    // closes.
    if (event->key() == Qt::Key_Escape) {
        Button1Click();
        return;
    }
    BaseDialog::keyPressEvent(event);
}

void TK_NumaraF::Button2Click()
{
    if (K_TopluSmsF) {
        // The boxes come before the state check and the post, so that what they hand over is part
        // of the stored row.
        for (kurs::components::TDBEdit* e : {DBEdit1, DBEdit2, DBEdit3})
            e->bekleyeniYaz();
        if (K_TopluSmsF->RxSms_Ds->isEditing())
            K_TopluSmsF->RxSms_Ds->post();
    }
    setModalResult(platform::ui::mrOk);
}

void TK_NumaraF::Button1Click()
{
    if (K_TopluSmsF && K_TopluSmsF->RxSms_Ds->isEditing())
        K_TopluSmsF->RxSms_Ds->cancel();
    setModalResult(platform::ui::mrCancel);
}

} // namespace kurs::messaging::sms
