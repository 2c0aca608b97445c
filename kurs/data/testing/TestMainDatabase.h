#pragma once
// A new main database for a test, in a fraction of the time the schema takes
// to build: the first call of a test program builds the schema once into a
// template file beside the program, every call copies that file.
#include <QString>

#include "kurs/data/schema/MainDatabase.h"
#include "platform/db/testing/TestDatabases.h"

namespace kurs::data::testing {

// Leaves scratch.db() attached to a main database of the current level, as
// createMainDatabase(scratch.db(), scratch.params(), collation) would.
void createTestMainDatabase(platform::db::testing::ScratchDatabase& scratch,
                            const QString& collation = kDefaultCollation);

} // namespace kurs::data::testing
