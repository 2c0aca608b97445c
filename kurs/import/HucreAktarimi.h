#pragma once
// One spreadsheet cell into one field of the target row. A cell that holds
// a number, a date or a truth value keeps it; a text is converted by the
// field's type. A failure raises with a Turkish text for the error list.
#include "platform/db/Field.h"
#include "platform/sheet/Workbook.h"

namespace kurs::import {

void HucreAktar(platform::db::Field& alan, const platform::sheet::Cell& hucre);

} // namespace kurs::import
