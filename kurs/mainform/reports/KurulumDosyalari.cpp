/*
 * Runs three installers of default report files on one root and reports success only when all
 * three succeeded.
 */
#include "kurs/mainform/reports/KurulumDosyalari.h"

#include "kurs/enrolments/YoklamaDuzeni.h"
#include "kurs/reports/custom/VarsayilanDuzenler.h"
#include "kurs/reports/defaults/VarsayilanDizaynlar.h"

namespace kurs::mainform {

bool kurulumDosyalariniKur(const platform::files::InstallRoot& kok)
{
    // Each is tried even when one before it failed.
    const bool duzenler = kurs::reports::custom::varsayilanDuzenleriKur(kok);
    const bool dizaynlar = kurs::reports::defaults::varsayilanDizaynlariKur(kok);
    const bool yoklama = kurs::enrolments::yoklamaDuzeniniKur(kok);
    // Combined only here, because && between the calls would skip those after a failure.
    return duzenler && dizaynlar && yoklama;
}

} // namespace kurs::mainform
