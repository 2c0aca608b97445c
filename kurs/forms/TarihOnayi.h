#pragma once
// The question a date edit asks before it takes an unlikely date, with the
// program's Yes/No box: "Evet" takes the date, "Hayır" keeps the text.
#include <functional>

#include <QDate>

#include "kurs/components/edits/TarihSorusu.h"
#include "kurs/components/edits/VnDateEdit.h"

namespace kurs::forms {

// `dayanak` gives the lesson date an end date is weighed against; without
// one (or an unknown date) a date is weighed against today.
kurs::components::TVnDateEdit::TarihOnayi tarihOnayi(kurs::components::TarihTuru tur,
                                                     std::function<QDate()> dayanak = {});

} // namespace kurs::forms
