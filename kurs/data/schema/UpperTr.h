#pragma once
// The server side of the Turkish search: UPPERTR folds a text exactly as the
// client's Turkish upper-casing does, so that a column folded on the server
// and a search text folded on the client compare letter for letter.
#include <QString>

namespace kurs::data {

// Length of UPPERTR's argument and result. Longer than every text column of
// the schema, and short enough for an index key on the smallest page size.
constexpr int kUpperTrLength = 1000;

// The statement that declares UPPERTR as a stored function of the database.
QString upperTrDeclaration();

} // namespace kurs::data
