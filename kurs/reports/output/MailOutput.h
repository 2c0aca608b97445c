#pragma once
// The report mailed as a PDF attachment through the desktop's mail program
// (xdg-email). The caller names the attachment's file and keeps it until the
// program ends: the mail program may read it when the message is sent.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

#include "kurs/reports/engine/DisplayList.h"
#include "platform/ui/BaseDialog.h"

namespace kurs::reports::output {

// Asks for the recipient's address.
class TMailSorF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TMailSorF(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* EditEmail = nullptr;
    // A setting of another platform's mail program: kept in the user's
    // settings as it was stored, but hidden and not applied here.
    QCheckBox* CheckBoxOotlook2010 = nullptr;
    QPushButton* ButtonOK = nullptr;
    QPushButton* ButtonCancel = nullptr;

    // The check box's stored state, read and written under the form's name.
    void loadStoredState();
    void saveStoredState() const;
};

struct MailRequest {
    QString runAddress;  // given by the caller: no dialog, sent as a blind copy
    QString hostAddress; // the host's suggestion for the dialog
    QString title;       // the report's name: the PDF's title and the message's subject
    QString attachment;  // the file the PDF is written to (named after the report, in a private folder)
};

enum class MailOutcome {
    NoAddress,  // nothing was sent
    Handed,     // the mail program was started with the message (one that fails later is told then)
    NotStarted, // the mail program could not be started (the user was told)
};

// The arguments of xdg-email: the subject (xdg-email refuses an empty one,
// so an untitled report is "Rapor"), the attachment when there is one, and
// the address as a blind copy or as the "To" recipient.
QStringList mailProgramArguments(const QString& address, bool blindCopy, const QString& subject,
                                 const QString& attachment);

// Asks for the address when the caller gave none, writes the PDF and starts
// the mail program through the installed process launcher. When the mail
// program ends with a failure (exit status 3: no mail program on the desktop)
// the user is told, with the PDF's place.
MailOutcome sendReportMail(const std::vector<engine::DisplayPage>& pages, const MailRequest& request,
                           QWidget* parent = nullptr);

} // namespace kurs::reports::output
