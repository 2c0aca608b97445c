#pragma once
// The login dialog "Kullanıcı Girişi": the user page and the server page in a
// notebook, "Tamam" and "Vazgeç" below. The login component fills it, and the
// dialog hands "Tamam" and every way of closing it back to the component.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

namespace kurs::ui {

class TVnKPasswordGirisi;

class TK_PasswordF : public QDialog {
    Q_OBJECT
  public:
    explicit TK_PasswordF(TVnKPasswordGirisi* kpassword, QWidget* parent = nullptr);

    TVnKPasswordGirisi* KPassword;

    QStackedWidget* Notebook1;
    // page 0 "Kullanıcı Bilgileri"
    QLabel* BaslikLabel;
    QLineEdit* EditUser;
    QLineEdit* EditPass;
    QCheckBox* CheckBoxSHatirla;
    QLabel* LabelSifreHatirlanmaz; // beside the box when the desktop has no key store
    QPushButton* VnSpeedButton1;
    QLabel* LabelVarsayilan;      // the hint's captions
    QLabel* LabelVarsayilanSifre; // ": " + the default user
    // page 1 "Server Bilgileri"
    QComboBox* ComboHost;
    QLineEdit* EditPort;
    QCheckBox* CheckBoxServer;
    QPushButton* VnSpeedButton2;
    // always visible
    QPushButton* IQGrap1;
    QPushButton* VnSpeedButton4;
    QTimer* Timer1;

    // Whether the desktop has a key store: without one "Şifremi Hatırla" is
    // off, and the note beside it says that no password is remembered.
    void SifreHatirlanabilir(bool hatirlanabilir);

    // Esc, "Vazgeç" and the window's close button all end here.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void boyutuAyarla();
    void Timer1Timer();
    void IQGrap1Click();
};

// The dialog while it is shown, else null.
extern TK_PasswordF* K_PasswordF;

} // namespace kurs::ui
