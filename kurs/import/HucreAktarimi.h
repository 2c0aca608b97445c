#pragma once
// One spreadsheet cell into one field of the target row. A cell that holds
// a number, a date or a truth value keeps it; a text is converted by the
// field's type. A failure raises with a Turkish text for the error list.
#include <stdexcept>

#include "platform/db/Field.h"
#include "platform/sheet/Workbook.h"

namespace kurs::import {

// A text longer than its column: not cut, the row is not saved.
class MetinSigmiyor : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

void HucreAktar(platform::db::Field& alan, const platform::sheet::Cell& hucre);

// Whether the cell holds nothing to import (empty, or only blanks).
bool HucreBos(const platform::sheet::Cell& hucre);

} // namespace kurs::import
