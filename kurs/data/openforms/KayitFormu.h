#pragma once
// What the rules ask of an open form that edits a row (a card, an editor):
// where a new row starts and where a column's control is, so a refused value
// can be pointed at. The form implements it; a rule finds the form by its
// name in the open-form registry (kural::acikForm).
#include <QString>

class QObject;

namespace kurs::data {

class KayitFormu {
  public:
    virtual ~KayitFormu() = default;
    // A new row starts on the first page, in its first data-aware control.
    virtual void ilkKontroluOdakla() = 0;
    // The control bound to the column (its "DataField"), or null; a message
    // or a focus points at it.
    virtual QObject* alanKontrolu(const QString& alan) = 0;
    // The first page comes forward, then the page that holds the column's
    // control, which takes the focus.
    virtual void alanaGit(const QString& alan) = 0;
};

} // namespace kurs::data
