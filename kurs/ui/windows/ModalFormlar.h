#pragma once
// The one way menus and cards open a form modally, the value dialog that
// follows a template control, and a panel shown alone in a dialog. Every
// dialog goes through the dialog presenter.
#include <functional>
#include <QDialog>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <type_traits>

#include "platform/uicore/DialogPresenter.h"

class QObject;
class QWidget;

namespace kurs::ui {

// Value dialog whose input follows the template (combo box, line edit or date
// edit). The result starts as "-1" (index mode), "0" (date edit) or empty; on
// "Tamam" it is the item index, the text, or the date as "dd.MM.yyyy".
bool DegerSorDialog(const QString& baslik, const QString& soru, QWidget* sablon, const QStringList& liste,
                    bool indeksModu, QString& sonuc);
// Shows a panel alone in a temporary modal dialog named "PanelForm", then
// hides it and gives it back to its parent.
void PaneliFormdaGoster(QWidget* panel, const QString& baslik);

// Prepares a form for a modal show: a desktop-centred form is centred on the
// screen and its navigators get the main form's glyphs.
void FormuHazirla(QWidget* form);
// Gives a navigator the main form's glyphs; the main form installs the routine
// (navigators live in the component library).
void NavigatorGlifleri(QObject* bilesen);
void setNavigatorGlifleriRutini(std::function<void(QObject*)> rutin);

// Creates the form into its global pointer, prepares it, shows it modally
// through the presenter, then frees it and clears the pointer, also when the
// show ends with an error. Returns the modal result.
template <typename F, typename... Args> int FormuModalGoster(F*& formDegiskeni, Args&&... args)
{
    static_assert(std::is_base_of_v<QDialog, F>, "modal forms are dialogs");
    QPointer<F> form = new F(std::forward<Args>(args)...);
    formDegiskeni = form.data();
    const auto temizle = qScopeGuard([&] {
        delete form.data();
        formDegiskeni = nullptr;
    });
    FormuHazirla(form.data());
    return platform::ui::dialogPresenter().execModal(*form);
}

} // namespace kurs::ui
