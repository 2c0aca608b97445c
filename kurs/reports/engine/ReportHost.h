#pragma once
// What the engine asks of the program that runs a report: data sets by key,
// parameter values, the money mask and the label hook. The report service
// answers these from its own events; every answer may be empty.
#include <QImage>
#include <QString>
#include <QStringList>

#include "kurs/reports/design/Design.h"

namespace platform::db {
class AbstractDataSet;
}

namespace kurs::reports::engine {

class ReportHost {
  public:
    virtual ~ReportHost() = default;
    // The data set of a DATASET key; null refuses the run.
    virtual platform::db::AbstractDataSet* dataSet(const QString& key) = 0;
    // A PARAMETRE value for an item; empty when the host has none.
    virtual QString parameter(const Component& item, const QString& name)
    {
        (void)item;
        (void)name;
        return {};
    }
    // A PARAMETRE picture for a fixed picture; null leaves it cleared.
    virtual QImage parameterPicture(const Component& item, const QString& name)
    {
        (void)item;
        (void)name;
        return {};
    }
    // The mask of money values (the settings' precision).
    virtual QString precisionMask() const { return {}; }
    // Each graphic label as it prints; the host may change the text.
    virtual void labelPrint(const Component& label, QString& text)
    {
        (void)label;
        (void)text;
    }
    // The lines of a memo, which the host may fill with a query's text.
    virtual void sqlContent(const Component& memo, QStringList& lines)
    {
        (void)memo;
        (void)lines;
    }
};

} // namespace kurs::reports::engine
