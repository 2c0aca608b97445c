#pragma once
// The cash entry form "Kasa": an income or expense of a cash box, new from
// the main menu ("Gelir Girişi", "Gider Girişi") or an existing row for the
// reports. Unless a report prepared the movement data set, the form opens it
// on the cash rows the user may see. Every cash row is "Nakit".
#include "kurs/accounting/movements/HareketKartiF.h"

namespace kurs::accounting {

class TK_KasaF : public THareketKartiF {
    Q_OBJECT
  public:
    explicit TK_KasaF(QWidget* parent = nullptr);

  protected:
    void FormShow() override;
    // Opens the cash boxes only for a user who may see the cash entries.
    void KasaTanimiClick() override;
};

} // namespace kurs::accounting
