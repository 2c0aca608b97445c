#pragma once
// How a form built of widgets answers the rules' record-form questions
// (kurs::data::KayitFormu): a column's control is the first one whose
// "DataField" names it; the pages are the form's page control
// ("PageControl1", else its first tab control).
#include <QString>

class QTabWidget;
class QWidget;

namespace kurs::ui {

// The first control of the form bound to the column, or null.
QWidget* alanKontrolu(QWidget* form, const QString& alan);
QTabWidget* sayfaKontrolu(QWidget* form);
void ilkSayfayiGoster(QWidget* form);
// A new row starts on the first page, in its first data-aware control.
void ilkKontroluOdakla(QWidget* form);
// The first page comes forward, then the page that holds the column's
// control, which takes the focus.
void alanaGit(QWidget* form, const QString& alan);

} // namespace kurs::ui
