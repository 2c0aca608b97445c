#pragma once
// " Şifre Değiştir": the database administrator's password, changed on the
// database server after the old one (the one typed at this login) is given
// and the new one typed twice.
#include <functional>

#include <QString>

#include "platform/ui/BaseDialog.h"

class QLineEdit;

namespace kurs::components {
class TVnWinButton;
}

namespace kurs::staff {

class TK_SifreDegF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_SifreDegF(QWidget* parent = nullptr);
    ~TK_SifreDegF() override;

    QLineEdit* EditEski = nullptr;
    QLineEdit* EditYeni = nullptr;
    QLineEdit* EditTekrar = nullptr;
    kurs::components::TVnWinButton* BtnTamam = nullptr;
    kurs::components::TVnWinButton* BtnIptal = nullptr;

    // The server user whose password changes: the administrator.
    QString SunucuKullanicisi = QStringLiteral("SYSDBA");

    // "Tamam": the checks, then the change on the server.
    void TamamClick();

  protected:
    void showEvent(QShowEvent* event) override;
};

// The form while it is open; null otherwise.
extern TK_SifreDegF* K_SifreDegF;
// True after a successful change (the main form then logs in again).
extern bool SifreDegisti;
// Told of a change the server took, with the user and the new password: an
// installation that checks the administrator's password itself keeps its
// own check in step (set by the main form).
extern std::function<void(const QString& kullanici, const QString& yeniSifre)> SifreDegistiKancasi;

} // namespace kurs::staff
