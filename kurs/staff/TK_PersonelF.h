#pragma once
// The staff card "Personel Kayıt": a staff user's row of PERSONEL with its
// user name and password, which the staff rules turn into a user of the
// database server with the data rights on both databases. The password edit
// is not bound to USERPWD (which keeps only the protected form): what is
// typed there becomes the row's new password at the post.
#include "kurs/forms/KayitKartiF.h"

class QLineEdit;

namespace kurs::components {
class TDBDateEdit;
class TDBEdit;
class TDBMemo;
class TDBText;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::staff {

class TK_PersonelF : public kurs::forms::TKayitKartiF {
    Q_OBJECT
  public:
    explicit TK_PersonelF(QWidget* parent = nullptr);
    ~TK_PersonelF() override;

    kurs::components::TDBEdit* DBEditUSERNAME = nullptr;
    QLineEdit* EditSifre = nullptr; // "Parolası"
    kurs::components::TDBText* DBTextBLPERKODU = nullptr;
    kurs::components::TDBEdit* DBEditADI = nullptr;
    kurs::components::TDBEdit* DBEditSOYADI = nullptr;
    kurs::components::TDBDateEdit* DBDateEditDOG_TARIHI = nullptr;
    kurs::components::TDBEdit* DBEditE_MAIL = nullptr;
    kurs::components::TVnWinButton* BtnMailYaz = nullptr;

    // "Mail yaz".
    void MailYazClick();

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* genelSayfa();
    QWidget* ozelSayfa();
    void durumDegisti();
    void sifreYazildi(const QString& metin);
    bool m_gosterildi = false;
};

// The card while it is open; null otherwise.
extern TK_PersonelF* K_PersonelF;

} // namespace kurs::staff
