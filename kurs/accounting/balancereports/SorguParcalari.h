#pragma once
// The condition parts both balance lists build alike: an amount limit and a
// rounded sum of one side (typed texts and key limits: core/KosulSatirlari.h).
#include <QString>

#include "kurs/accounting/core/KosulSatirlari.h"

namespace kurs::accounting::balancereports {

// An amount as an SQL number: digits and a point, at the money decimals.
QString sqlTutar(double tutar, int ondalik);

// The sum of TUTAR over the rows whose TUTARTURU (a text flag) is the given
// "1" (debit) or "0" (credit), missing amounts counting as 0, rounded at the
// money decimals; `kosul` adds to the IIF test ("" for none).
QString yanToplami(const QString& tutarTuru, int ondalik, const QString& kosul = {});

} // namespace kurs::accounting::balancereports
