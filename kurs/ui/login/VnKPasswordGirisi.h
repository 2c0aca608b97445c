#pragma once
// The login component with its dialog "Kullanıcı Girişi": the component fills
// the dialog from the remembered values, and the dialog hands "Tamam" and
// every way of closing it back to the component.
#include <QPointer>
#include <QString>

#include "kurs/data/login/VnKPassword.h"
#include "kurs/ui/login/K_PasswordF.h"

namespace kurs::ui {

class TK_PasswordF;

class TVnKPasswordGirisi : public kurs::data::TVnKPassword {
    Q_OBJECT
  public:
    explicit TVnKPasswordGirisi(QObject* parent = nullptr);
    ~TVnKPasswordGirisi() override;

    // Shows the login dialog modally; returns when it has closed.
    void ShowLogin();
    // The two halves of ShowLogin, for callers that drive the dialog themselves:
    // BeginLogin creates and fills the dialog, EndLogin frees it.
    TK_PasswordF* BeginLogin();
    void EndLogin();

    TK_PasswordF* GetLoginForm() const;
    QString GetUserCaption() const;

    // "Tamam"; nothing while a confirmation runs.
    void Confirm();

  protected:
    void acceptDialog() override;

  private:
    QPointer<TK_PasswordF> m_form;
};

} // namespace kurs::ui
