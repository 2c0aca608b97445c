#pragma once
// One spreadsheet cell into one field of the target row. A cell that holds
// a number, a date or a truth value keeps it; a text is converted by the
// field's type, a date with a two-digit year by the date boxes' rule. A
// failure raises with a Turkish text for the error list.
#include <QDate>
#include <stdexcept>

#include "platform/db/Field.h"
#include "platform/sheet/Workbook.h"

namespace kurs::import {

// A text the row cannot be saved with as the sheet has it: listed, and the
// row is not saved.
class SatirKaydedilemez : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A text longer than its column: not cut.
class MetinSigmiyor : public SatirKaydedilemez {
  public:
    using SatirKaydedilemez::SatirKaydedilemez;
};

// A text with a character the database's code page lacks: not stored as '?'.
class KarakterKullanilamaz : public SatirKaydedilemez {
  public:
    using SatirKaydedilemez::SatirKaydedilemez;
};

// bugun decides the century of a two-digit year, as it does in the date boxes.
void HucreAktar(platform::db::Field& alan, const platform::sheet::Cell& hucre,
                const QDate& bugun = QDate::currentDate());

// Whether the cell holds nothing to import (empty, or only blanks).
bool HucreBos(const platform::sheet::Cell& hucre);

} // namespace kurs::import
