#pragma once
// The main form's report service is the one of kurs/reports; the main form
// knows it under its own namespace.
#include "kurs/reports/VnRapor.h"

namespace kurs::shell {

class TVnRapor : public kurs::reports::TVnRapor {
  public:
    using kurs::reports::TVnRapor::TVnRapor;
};

using kurs::reports::defaultReportFieldList;
using kurs::reports::defaultReportParameterList;

} // namespace kurs::shell
