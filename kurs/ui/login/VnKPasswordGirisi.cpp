/*
 * Runs the login dialog for the login component: loads the remembered settings, fills a new dialog
 * with them, and turns its fields back into a settings record when the user confirms. ShowLogin
 * does the whole round; callers that use BeginLogin themselves have to call EndLogin, after which
 * the returned pointer is no longer valid. The dialog has no parent widget, so this class owns and
 * deletes it.
 */
#include "kurs/ui/login/VnKPasswordGirisi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "kurs/ui/login/K_PasswordF.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::ui {

using kurs::data::TKPasswordVarsayilan;

TVnKPasswordGirisi::TVnKPasswordGirisi(QObject* parent) : TVnKPassword(parent) {}

TVnKPasswordGirisi::~TVnKPasswordGirisi()
{
    delete m_form.data();
}

TK_PasswordF* TVnKPasswordGirisi::BeginLogin()
{
    // Clears what an earlier login left behind, so that a value LoadSettings does not supply
    // starts from these defaults.
    VarsayilanAyarlar.SifremiHatirla = false;
    VarsayilanAyarlar.ServerIp.clear();
    VarsayilanAyarlar.ServerPort.clear();
    VarsayilanAyarlar.ServerCalisma = true;
    VarsayilanAyarlar.KullaniciAdi.clear();
    VarsayilanAyarlar.KullaniciSifresi.clear();
    VarsayilanAyarlar.ServerIpList.clear();
    DatabaseSifresi.clear();
    DatabaseKullaniciAdi.clear();

    // The key store answers through an event loop: asked before the dialog
    // exists, so nothing that runs meanwhile finds a half-filled one.
    LoadSettings();
    if (VarsayilanAyarlar.ServerPort.isEmpty())
        VarsayilanAyarlar.ServerPort = QStringLiteral("3055");
    const bool hatirlanabilir = SifreHatirlanabilir();

    // A second BeginLogin without EndLogin replaces the earlier dialog; deleting null does
    // nothing.
    delete m_form.data();
    m_form = new TK_PasswordF(this);
    K_PasswordF = m_form;
    // IQGrap1Click reads this after each attempt to tell a refused login, so it must not carry
    // over from an earlier dialog.
    LoginAccepted = false;
    TK_PasswordF* f = m_form;
    f->EditUser->setText(VarsayilanAyarlar.KullaniciAdi);
    f->EditPass->setText(VarsayilanAyarlar.KullaniciSifresi);
    f->ComboHost->clear();
    f->ComboHost->addItems(VarsayilanAyarlar.ServerIpList);
    // Set after the items, because filling an empty combo box selects its first item and would
    // overwrite the address.
    f->ComboHost->setEditText(VarsayilanAyarlar.ServerIp);
    f->EditPort->setText(VarsayilanAyarlar.ServerPort);
    f->CheckBoxSHatirla->setChecked(VarsayilanAyarlar.SifremiHatirla);
    // Follows setChecked on purpose: without a key store it removes a tick that came from the
    // settings.
    f->SifreHatirlanabilir(hatirlanabilir);
    f->CheckBoxServer->setChecked(VarsayilanAyarlar.ServerCalisma);
    f->BaslikLabel->setText(ProgramAdi + QLatin1Char('\n') + QString::fromUtf8("Kullanıcı Girişi"));
    return f;
}

void TVnKPasswordGirisi::EndLogin()
{
    delete m_form.data();
    m_form = nullptr;
    K_PasswordF = nullptr;
}

void TVnKPasswordGirisi::ShowLogin()
{
    TK_PasswordF* f = BeginLogin();
    platform::ui::dialogPresenter().execModal(*f);
    EndLogin();
}

void TVnKPasswordGirisi::acceptDialog()
{
    // accept() bypasses the dialog's reject(), so the close is neither refused during a
    // confirmation nor reported as cancelled.
    if (m_form)
        m_form->accept();
}

TK_PasswordF* TVnKPasswordGirisi::GetLoginForm() const
{
    return m_form.data();
}

// The suffix follows the check box of the open dialog, so without a dialog it is " Client".
// Trimming covers a missing name part: "Ali" with no last name gives "Ali Client".
QString TVnKPasswordGirisi::GetUserCaption() const
{
    QString caption = (UserFirstName + QLatin1Char(' ') + UserLastName).trimmed();
    const bool server = m_form && m_form->CheckBoxServer->isChecked();
    return caption + (server ? QStringLiteral(" Server") : QStringLiteral(" Client"));
}

void TVnKPasswordGirisi::Confirm()
{
    // A login runs one at a time: whatever reaches "Tamam" again while this
    // one waits for the database is not a second login.
    if (!OnOk || !m_form || Confirming())
        return;
    TK_PasswordF* f = m_form;
    TKPasswordVarsayilan data;
    data.KullaniciAdi = f->EditUser->text();
    data.KullaniciSifresi = f->EditPass->text();
    data.SifremiHatirla = f->CheckBoxSHatirla->isChecked();
    data.ServerCalisma = f->CheckBoxServer->isChecked();
    data.ServerIp = f->ComboHost->currentText();
    data.ServerPort = f->EditPort->text();
    for (int i = 0; i < f->ComboHost->count(); ++i)
        data.ServerIpList << f->ComboHost->itemText(i);
    const QString address = data.ServerIp.trimmed();
    // A client's new address joins both the record and the combo box, so a retry after a refused
    // login finds it and does not add it twice. With the list {srv1}, typing " srv2 " adds "srv2".
    if (!data.ServerCalisma && !data.ServerIpList.contains(address)) {
        data.ServerIpList << address;
        f->ComboHost->addItem(address);
    }
    // Everything needed has been copied out of the widgets by now, so the dialog may go away
    // during this call.
    ConfirmWith(data);
}

} // namespace kurs::ui
