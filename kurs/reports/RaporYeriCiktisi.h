#pragma once
// The main form's print menu for a report place: the place's design put out
// or opened in the designer through the report service. Kept apart from the
// place files so that the places, which the report list dialog reads, do not
// depend on the service that opens that dialog.
#include "kurs/reports/RaporYerleri.h"

namespace kurs::reports {

class TVnRapor;
enum class ReportOutput;

// An output entry ("Yazdır", "Ön İzleme", "E-Mail Olarak Gönder" without an
// address, "PDF Olarak Kaydet"): resolves the place's design; when one results,
// keeps the place file as the host's current place file while the output runs
// (so the place's printer and copies apply to this output alone; it is cleared
// again however the output ends) and runs the output. False when the place
// resolved to no design and nothing was output.
bool outputReportPlace(TVnRapor& service, const ReportPlace& place, ReportOutput output);
// "Aktif Raporu Tasarla": the place's design without asking for a choice, in
// the built-in designer, with the current place file set meanwhile.
void designReportPlace(TVnRapor& service, const ReportPlace& place);

} // namespace kurs::reports
