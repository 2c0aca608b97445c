/*
 * Builds the dialog in which the next number is typed and screens the keys of its edit.
 * GeneratorSet in the settings form fills in the label and the proposed number, runs the dialog
 * modally and reads the edit after mrOk. The dialog itself stores nothing and does not judge the
 * number.
 */
#include "kurs/ui/controls/KontrolRutinleri.h"
#include "kurs/settings/OtoNoF.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "kurs/components/buttons/VnWinButton.h"
#include "kurs/components/panels/VNFormHeader.h"
#include "kurs/settings/PrgAyarKurallari.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::settings {

using kurs::components::TVNFormHeader;
using kurs::components::TVnWinButton;
using platform::ui::mrCancel;
using platform::ui::mrOk;

TK_OtoNoF* K_OtoNoF = nullptr;

TK_OtoNoF::TK_OtoNoF(const QString& anaFormBasligi, QWidget* parent)
    : BaseDialog(parent), m_anaFormBasligi(anaFormBasligi)
{
    setObjectName(QStringLiteral("K_OtoNoF"));
    setPosition(Position::MainFormCenter);

    VNFormHeader1 = new TVNFormHeader(this);
    VNFormHeader1->setObjectName(QStringLiteral("VNFormHeader1"));
    VNFormHeader1->SetTitle(QStringLiteral(" Otomatik Numara Servisi"));

    Label1 = new QLabel(QStringLiteral("Verilmeye Hazır Kod : "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    // Sends the edit's keys through eventFilter before the edit sees them.
    Edit1->installEventFilter(this);
    Label1->setBuddy(Edit1);

    BtnUygula = new TVnWinButton(this);
    BtnUygula->setObjectName(QStringLiteral("BtnUygula"));
    BtnUygula->setText(QStringLiteral("Uygula"));
    BtnUygula->setToolTip(QStringLiteral("Değişikliği Uygula"));
    setButtonResult(BtnUygula, mrOk);
    BtnIptal = new TVnWinButton(this);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    BtnIptal->setText(QStringLiteral("İptal"));
    BtnIptal->setToolTip(QStringLiteral("Değişikliği uygulamadan pencereyi kapat"));
    setButtonResult(BtnIptal, mrCancel);
    setCancelButton(BtnIptal);

    auto* satir = new QHBoxLayout;
    satir->setSpacing(10);
    satir->addWidget(Label1);
    satir->addWidget(Edit1, 1);
    kurs::ui::BaslikliDuzenKur(this, VNFormHeader1, satir, {BtnUygula, BtnIptal});
    resize(420, 130);
}

void TK_OtoNoF::showEvent(QShowEvent* event)
{
    setWindowTitle(m_anaFormBasligi);
    BaseDialog::showEvent(event);
    Edit1->setFocus();
    // With the proposed number selected, the first digit typed replaces it.
    Edit1->selectAll();
}

bool TK_OtoNoF::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(event);
        const std::optional<QChar> karakter =
            yazilanKarakter(tus->key(), tus->modifiers(), tus->text(), tus->matches(QKeySequence::Paste));
        // Keys for which yazilanKarakter gives no character are not judged here and go on to the
        // edit.
        if (karakter && !otoNoTusuKabul(*karakter))
            return true; // dropped
        // An empty optional never equals a character, so this is true for a real Enter alone.
        // Enter gets this far only if otoNoTusuKabul accepts it.
        if (karakter == QChar(0x0D)) {
            BtnUygula->click(); // Enter applies the number
            return true;
        }
    }
    return BaseDialog::eventFilter(watched, event);
}

} // namespace kurs::settings
