/*
 * Mails a report by settling the recipient, writing the pages as a PDF and starting xdg-email with
 * both. The recipient comes first, so no PDF is written when there is no address. Failure can show
 * up twice: at once, when the program does not start, or later through the callback from
 * tellWhenFailed, after sendReportMail has already returned Handed. The dialog also carries a
 * hidden setting through the user's settings file.
 */
#include "kurs/reports/output/MailOutput.h"

#include <QFile>
#include <QHBoxLayout>
#include <QPointer>
#include <QSettings>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

#include "kurs/reports/engine/PdfOutput.h"
#include "kurs/reports/output/ProcessLauncher.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::reports::output {
namespace {

const QString kMailProgram = QStringLiteral("xdg-email");
const QString kStoredGroup = QStringLiteral("TMailSorF");
const QString kStoredCheckBox = QStringLiteral("CheckBoxOotlook2010");

// An empty address means there is nobody to send to, and sendReportMail stops on it.
struct Recipient {
    QString address;
    bool blindCopy = false;
};

// A run address wins and skips the dialog, and it is the only one sent as a blind copy. Otherwise
// a non-blank address confirmed with OK is taken, and failing that the host's suggestion, which
// may itself be empty.
Recipient recipientOf(const MailRequest& request, QWidget* parent)
{
    const QString given = request.runAddress.trimmed();
    if (!given.isEmpty())
        return {given, true};
    TMailSorF dialog(parent);
    dialog.EditEmail->setText(request.hostAddress.trimmed());
    const int result = dialog.showModal();
    // Saved whatever button closed the dialog. The check box is hidden, so this writes back the
    // value the constructor loaded, or false when none was stored.
    dialog.saveStoredState();
    const QString typed = dialog.EditEmail->text().trimmed();
    if (result == platform::ui::mrOk && !typed.isEmpty())
        return {typed, false};
    return {request.hostAddress.trimmed(), false};
}

// The user's own settings file of the program (not the installation's ini files).
std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QSettings::UserScope, QStringLiteral("Dado"), QStringLiteral("Dado"));
}

// Shared by both failures: the program that does not start and the one that ends with an error.
const QString kNotStartedText =
    QStringLiteral("E-posta programı başlatılamadı. Bilgisayarda bir e-posta programı "
                   "kurulu ve ayarlı olmalıdır.");

// The attachment's folder goes with the program, so the user is told to keep a copy.
const QString kKopyalaUyarisi =
    QStringLiteral("\nProgram kapanınca bu klasör silinir; dosyayı saklamak için başka bir yere kopyalayınız.");

// The mail program ended: a failure is told with the PDF's place, so the
// user can send it by hand.
ProcessLauncher::Ended tellWhenFailed(QPointer<QWidget> parent, const QString& attachment)
{
    // Runs after sendReportMail may have returned, so the path is captured by value and the parent
    // as a QPointer, which turns null if the widget has been destroyed meanwhile.
    return [parent, attachment](int exitCode) {
        if (exitCode == 0)
            return;
        QString text = kNotStartedText;
        if (!attachment.isEmpty())
            text += QStringLiteral("\nRapor şu dosyaya kaydedildi: %1").arg(attachment) + kKopyalaUyarisi;
        platform::ui::showInformation(parent.data(), text);
    };
}

} // namespace

// The widgets are children of the dialog and are deleted with it.
TMailSorF::TMailSorF(QWidget* parent) : BaseDialog(parent)
{
    setObjectName(QStringLiteral("MailSorF"));
    setWindowTitle(QStringLiteral("Mail Adresi"));
    setPosition(Position::ScreenCenter);

    Label1 = new QLabel(QStringLiteral("Alıcının mail adresini giriniz."), this);
    EditEmail = new QLineEdit(this);
    EditEmail->setObjectName(QStringLiteral("EditEmail"));
    EditEmail->setMinimumWidth(EditEmail->fontMetrics().averageCharWidth() * 40);
    CheckBoxOotlook2010 = new QCheckBox(QStringLiteral("Gönderirken Outlook 2010 düzeltmesi yap"), this);
    CheckBoxOotlook2010->setObjectName(QStringLiteral("CheckBoxOotlook2010"));
    CheckBoxOotlook2010->hide();
    ButtonOK = new QPushButton(QStringLiteral("Tamam"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Vazgeç"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));
    // These results are what showModal returns, and recipientOf compares them with mrOk.
    setButtonResult(ButtonOK, platform::ui::mrOk);
    setButtonResult(ButtonCancel, platform::ui::mrCancel);
    setCancelButton(ButtonCancel);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    buttons->addWidget(ButtonCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(EditEmail);
    layout->addWidget(CheckBoxOotlook2010);
    layout->addLayout(buttons);
    EditEmail->setFocus();
    // Must come after the check box is created, since it sets its state.
    loadStoredState();
}

void TMailSorF::loadStoredState()
{
    CheckBoxOotlook2010->setChecked(
        userSettings()->value(kStoredGroup + '/' + kStoredCheckBox, false).toBool());
}

void TMailSorF::saveStoredState() const
{
    // The temporary QSettings is destroyed at the end of this statement, which writes the change
    // out.
    userSettings()->setValue(kStoredGroup + '/' + kStoredCheckBox, CheckBoxOotlook2010->isChecked());
}

QStringList mailProgramArguments(const QString& address, bool blindCopy, const QString& subject,
                                 const QString& attachment)
{
    // A title of blanks counts as missing too, so "  " is sent as "Rapor".
    const QString title = subject.trimmed();
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                          title.isEmpty() ? QStringLiteral("Rapor") : title};
    // An empty path leaves the option out altogether, so --attach is never followed by a blank
    // value.
    if (!attachment.isEmpty())
        arguments << QStringLiteral("--attach") << attachment;
    if (blindCopy) {
        // The blind copy is an option with its value, while the other branch adds the recipient as
        // the last, free-standing argument. There a typed "x?y" becomes "mailto:x%3Fy"; only @ is
        // exempted from the encoding.
        arguments << QStringLiteral("--bcc") << address;
    } else {
        // As a mailto address, so a typed text can never read as an option or add header fields.
        arguments << QStringLiteral("mailto:") + QString::fromLatin1(QUrl::toPercentEncoding(address, "@"));
    }
    return arguments;
}

MailOutcome sendReportMail(const std::vector<engine::DisplayPage>& pages, const MailRequest& request,
                           QWidget* parent)
{
    const Recipient recipient = recipientOf(request, parent);
    if (recipient.address.isEmpty())
        return MailOutcome::NoAddress;

    QString attachment;
    if (!request.attachment.isEmpty()) {
        // Removing the old file first matters when saving fails: attachment then stays empty, and
        // neither the arguments nor a later message names a file.
        QFile::remove(request.attachment); // never a PDF of an earlier mailing
        if (engine::savePagesAsPdf(pages, request.attachment, request.title))
            attachment = request.attachment;
    }
    // Without a PDF the message still goes to the mail program, without an attachment.
    const QStringList arguments =
        mailProgramArguments(recipient.address, recipient.blindCopy, request.title, attachment);
    if (!processLauncher().start(kMailProgram, arguments, tellWhenFailed(parent, attachment))) {
        // Nothing will read the PDF now, so it is removed and the message gives no place for it.
        // After a successful start it has to stay.
        if (!attachment.isEmpty())
            QFile::remove(attachment);
        platform::ui::showInformation(parent, kNotStartedText);
        return MailOutcome::NotStarted;
    }
    return MailOutcome::Handed;
}

} // namespace kurs::reports::output
