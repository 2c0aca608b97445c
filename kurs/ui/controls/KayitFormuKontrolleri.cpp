/*
 * Finds a record form's controls by their "DataField" property and moves the pages and the focus
 * among them. Both ways of entering a form, starting a row and going to a column, bring the first
 * page forward before they look for a control.
 */
#include "kurs/ui/controls/KayitFormuKontrolleri.h"

#include <QTabWidget>
#include <QVariant>
#include <QWidget>

#include "kurs/ui/controls/KontrolRutinleri.h"

namespace kurs::ui {

QWidget* alanKontrolu(QWidget* form, const QString& alan)
{
    if (!form)
        return nullptr;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        // Case is ignored. The column name must not be empty, since a widget without the property
        // gives an empty text that would equal it.
        if (w->property("DataField").toString().compare(alan, Qt::CaseInsensitive) == 0)
            return w;
    }
    return nullptr;
}

QTabWidget* sayfaKontrolu(QWidget* form)
{
    if (!form)
        return nullptr;
    auto* sayfalar = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    return sayfalar ? sayfalar : form->findChild<QTabWidget*>();
}

void ilkSayfayiGoster(QWidget* form)
{
    if (auto* sayfalar = sayfaKontrolu(form))
        sayfalar->setCurrentIndex(0);
}

void ilkKontroluOdakla(QWidget* form)
{
    if (!form)
        return;
    ilkSayfayiGoster(form);
    auto* sayfalar = sayfaKontrolu(form);
    // With pages present the search stays inside the first one, so the focus cannot land on a
    // hidden page.
    QWidget* sayfa = sayfalar && sayfalar->count() > 0 ? sayfalar->widget(0) : form;
    for (QWidget* w : sayfa->findChildren<QWidget*>()) {
        if (w->property("DataField").isValid() && w->focusPolicy() != Qt::NoFocus) {
            w->setFocus();
            return;
        }
    }
}

void alanaGit(QWidget* form, const QString& alan)
{
    if (!form)
        return;
    ilkSayfayiGoster(form);
    if (QWidget* kontrol = alanKontrolu(form, alan))
        KontrolSayfasiniGoster(kontrol);
}

} // namespace kurs::ui
