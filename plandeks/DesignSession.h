#pragma once
// The one report the three windows show: the document, replaced whole by new
// and open, and the signal that tells the windows to draw it again.
#include <QObject>

#include "plandeks/LayoutDocument.h"
#include "plandeks/PropertyPanel.h"

namespace plandeks {

class DesignSession : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    LayoutDocument& document() { return m_document; }
    const LayoutDocument& document() const { return m_document; }
    PropertyPanel propertyPanel() { return PropertyPanel(m_document); }

    // A whole new report on screen at once.
    void replace(LayoutDocument document)
    {
        m_document = std::move(document);
        emit updated();
    }
    // Tells the windows that the document changed.
    void touch() { emit updated(); }

  signals:
    void updated();

  private:
    LayoutDocument m_document;
};

} // namespace plandeks
