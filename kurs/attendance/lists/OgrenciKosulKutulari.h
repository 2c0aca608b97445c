#pragma once
// The student's own filter values of both attendance lists: their radio
// groups, and the shared boxes, read into the filter both queries share.

#include "kurs/attendance/lists/DevamListeSorgulari.h"

namespace kurs::attendance {

template <typename Form>
void ogrenciKosullariniOku(const Form& form, OgrenciKosullari& f)
{
    f.islemDurumu = form.RadioGroupDurum->ItemIndex();
    f.isDurumu = form.RadioGroupIs->ItemIndex();
    form.Ogrenci.oku(f);
}

} // namespace kurs::attendance
