#pragma once
// Binding a design to the running program: every DATASET key is asked of the
// host once per item, PARAMETRE values are fetched for fixed texts and
// pictures. One key the host cannot answer refuses the whole run.
#include <QHash>
#include <QImage>
#include <QString>

#include "kurs/reports/design/Design.h"
#include "kurs/reports/engine/ReportHost.h"

namespace kurs::reports::engine {

struct Binding {
    QHash<const Component*, platform::db::AbstractDataSet*> dataSets;
    QHash<const Component*, QString> parameterTexts; // "ERROR" when the host has no value
    QHash<const Component*, QImage> parameterPictures;
    QString refusedKey; // the first key without a data set
    bool refused = false;

    platform::db::AbstractDataSet* dataSetOf(const Component* c) const { return dataSets.value(c); }
};

// Visits every component of the design in component order. Without a host
// nothing is bound and nothing refused.
Binding bindDesign(const Design& design, ReportHost* host);

} // namespace kurs::reports::engine
