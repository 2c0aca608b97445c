#pragma once
// The shipped report files an installation lacks, put where their prints
// read them: the custom layouts, the designs of the print buttons and the
// roll-call sheet. A file that is there is the user's and stays.
#include "platform/files/InstallRoot.h"

namespace kurs::mainform {

// False when one of them could not be written.
bool kurulumDosyalariniKur(const platform::files::InstallRoot& kok);

} // namespace kurs::mainform
