/*
 * Puts a report place's design out or opens it in the designer. Both entry points let the service
 * resolve the place to a design and run the service call inside withCurrentPlaceFile, which sets
 * and clears the host's place file around it.
 */
#include "kurs/reports/RaporYeriCiktisi.h"

#include <QScopeGuard>

#include "kurs/reports/ReportEngine.h"
#include "kurs/reports/VnRapor.h"

namespace kurs::reports {

namespace {

// Runs the step with the place file as the host's current place file, and
// clears it again whether the step returns or throws.
template <class Step> void withCurrentPlaceFile(TVnRapor& service, const QString& placeFile, Step step)
{
    service.host().setYaziciAyarDosyasi(placeFile);
    // Clears to an empty name instead of restoring an earlier one, so these calls must not be
    // nested.
    const auto cleared = qScopeGuard([&service] { service.host().setYaziciAyarDosyasi(QString()); });
    step();
}

} // namespace

bool outputReportPlace(TVnRapor& service, const ReportPlace& place, ReportOutput output)
{
    QString design;
    service.ResolveReport(place.placeFile, place.defaultDesign, design, false);
    // Empty when the user closes the choice list without "Tamam"; the host's place file has not
    // been touched by then.
    if (design.isEmpty())
        return false;
    withCurrentPlaceFile(service, place.placeFile, [&] {
        switch (output) {
        case ReportOutput::Print:
            service.PrintReport(design);
            break;
        case ReportOutput::Preview:
            service.PreviewReport(design);
            break;
        case ReportOutput::EMail:
            service.MailReport(design, QString());
            break;
        case ReportOutput::Pdf:
            service.SaveReportAsPdf(design);
            break;
        }
    });
    return true;
}

void designReportPlace(TVnRapor& service, const ReportPlace& place)
{
    withCurrentPlaceFile(service, place.placeFile, [&] {
        QString design;
        // Passing true keeps the choice list from opening.
        service.ResolveReport(place.placeFile, place.defaultDesign, design, true);
        service.DesignReport(design);
    });
}

} // namespace kurs::reports
