#pragma once
// Lays a custom report layout out over its data sets into display-list pages:
// page header (on every page), title (first page), column header (every page),
// one detail per row of the report's data set with the sub-detail's rows after
// it, summary (after the last row) and page footer (bottom of every page).
// Items on the page itself print on every page. Positions in the layout are
// pixels at the fixed 96 dots per inch; pages are millimetres.
#include <QDateTime>
#include <QString>
#include <vector>

#include "kurs/reports/engine/DisplayList.h"
#include "reportlayout/LayoutFile.h"

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::reports::custom {

// A loaded layout with the data sets its names were bound to.
struct BagliRapor {
    reportlayout::ReportLayout duzen;
    platform::db::AbstractDataSet* veri = nullptr;           // the report's (page record's) data set
    platform::db::AbstractDataSet* altVeri = nullptr;        // the sub-detail's; null: no sub-detail
    std::vector<platform::db::AbstractDataSet*> kalemVerisi; // per item: a data field's data set
};

struct DuzenAyarlari {
    double solBosluk = 0; // caller's offsets, mm
    double ustBosluk = 0;
    bool siyahBeyaz = false;
    QDateTime simdi = QDateTime::currentDateTime();
};

// Which bands the report has (the page record's flags).
bool bantVar(const reportlayout::ReportLayout& duzen, reportlayout::Band bant);

// The page margins in millimetres after the offsets: with a detail band the
// top and left margins grow by the offsets; without one they stay.
struct SayfaKenarlari {
    double sol = 0, ust = 0, sag = 0, alt = 0;
    bool operator==(const SayfaKenarlari&) const = default;
};
SayfaKenarlari sayfaKenarlari(const reportlayout::ReportLayout& duzen, double solBosluk, double ustBosluk);
// An item's place in pixels after the offsets: without a detail band every
// item moves right and down by the offsets, rounded to whole pixels.
struct KalemYeri {
    int sol = 0, ust = 0;
    bool operator==(const KalemYeri&) const = default;
};
KalemYeri kalemYeri(const reportlayout::ReportLayout& duzen, const reportlayout::ItemRecord& kalem,
                    double solBosluk, double ustBosluk);
// A data value as a data field prints it: the karakter-th character only when
// karakter is above 0 (nothing when the value is shorter), else all of it.
QString karakterSec(const QString& deger, int karakter);

std::vector<engine::DisplayPage> raporuDiz(const BagliRapor& rapor, const DuzenAyarlari& ayarlar);

} // namespace kurs::reports::custom
