#pragma once
// What the report list dialog asks of the report service: its window title,
// where designs are added from, and the designer. The service implements it,
// so the dialog needs nothing else of the service that opens it.
#include <QString>

namespace kurs::reports {

class RaporListesiHizmeti {
  public:
    virtual ~RaporListesiHizmeti() = default;
    // The main form's caption.
    virtual QString raporListesiBasligi() const = 0;
    // The installation's report folder, where "Ekle" looks for designs.
    virtual QString raporKlasoru() const = 0;
    // The built-in designer on the design, modal (an empty name: a new design).
    virtual void DesignReport(const QString& designFile) = 0;
};

} // namespace kurs::reports
