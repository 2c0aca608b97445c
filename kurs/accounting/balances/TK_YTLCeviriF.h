#pragma once
// The currency conversion form " TL -> YTL Çevrimi": the fixed new currency,
// the rounding choice with its explanation, and the run with its progress.
// The work itself is YtlCevir, in a unit of work of its own; the form asks
// twice, cannot be closed while the run lasts, and afterwards reloads the
// settings row so every money field shows the new decimals and symbol.
#include <functional>

#include "kurs/accounting/balances/YtlCevrimi.h"
#include "platform/ui/BaseDialog.h"

class QLabel;
class QLineEdit;

namespace kurs::components {
class TVNProgress;
class TVnWinButton;
} // namespace kurs::components

namespace kurs::lists {
class TRadioGrubu;
}

namespace kurs::accounting::balances {

inline const QString kCevrimZatenYapildi =
    QString::fromUtf8("Bu veritabanında TL -> YTL çevrimi daha önce yapılmış; tutarlar yeniden çevrilmedi.");

// The backup the conversion takes before it changes any amount, set by the
// main form: `klasor` names the set's folder (told in the first warning),
// `al` backs the main database up into it and gives an empty text, or what
// went wrong. Without it, or when the backup fails, nothing is converted.
struct CevrimOncesiYedek {
    std::function<QString()> klasor;
    std::function<QString(const QString& klasor)> al;
};
extern CevrimOncesiYedek CevrimOncesiYedekKancasi;

class TK_YTLCeviriF : public platform::ui::BaseDialog {
    Q_OBJECT
  public:
    explicit TK_YTLCeviriF(QWidget* parent = nullptr);

    QLineEdit* EditPRBR;
    QLineEdit* EditPRSM;
    QLineEdit* EditKC_BR;
    QLineEdit* EditKC_SMG;
    kurs::lists::TRadioGrubu* RadioHAS;
    kurs::lists::TRadioGrubu* RadioORAN;
    kurs::lists::TRadioGrubu* RadioYUVARLA;
    QLabel* LabelOtomatik;
    QLabel* LabelAsagi;
    QLabel* LabelYukari;
    kurs::components::TVnWinButton* VnWinButton1;
    kurs::components::TVNProgress* VNProgress1;

    YuvarlamaTuru yuvarlama() const;
    // "Çevirim İşlemine Başla".
    void Baslat();

  protected:
    bool closeQuery(int result) override;
    void showEvent(QShowEvent* event) override;

  private:
    void aciklamayiGoster();
    bool m_calisiyor = false;
};

} // namespace kurs::accounting::balances
