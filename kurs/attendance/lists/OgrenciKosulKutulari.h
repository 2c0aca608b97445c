#pragma once
// The student's own filter boxes, which both attendance lists carry under the
// same names, read into the filter both queries share.
#include <QComboBox>
#include <QLineEdit>

#include "kurs/attendance/lists/DevamListeSorgulari.h"

namespace kurs::attendance {

template <typename Form>
void ogrenciKosullariniOku(const Form& form, OgrenciKosullari& f)
{
    f.islemDurumu = form.RadioGroupDurum->ItemIndex();
    f.isDurumu = form.RadioGroupIs->ItemIndex();
    f.bilKoduBas = form.EditBLOGRKODU1->text();
    f.bilKoduSon = form.EditBLOGRKODU2->text();
    f.adi = form.EditAdi->text();
    f.soyadi = form.EditSoyadi->text();
    f.babaAdi = form.EditBabaAdi->text();
    f.tcKimlik = form.EditVatrapo->text();
    f.ozelKod = {form.EditOzelKod1->text(), form.EditOzelKod2->text(), form.EditOzelKod3->text()};
    f.isyeri = form.EditIsyeri->text();
    f.bolumu = form.ComboBolumu->currentText();
    f.sinifi = form.ComboSinifi->currentText();
    f.kursTuru = form.ComboKurs->currentText();
}

} // namespace kurs::attendance
