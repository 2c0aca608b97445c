#pragma once
// The program's dialogue with the user: information boxes, questions,
// confirmations, balloons, the validation stops that end the current action,
// small input dialogs, and the one way menus and cards open a form modally.
// Every box goes through the dialog presenter.
#include <functional>
#include <QPointer>
#include <QScopeGuard>
#include <QString>
#include <QStringList>
#include <type_traits>

#include "platform/ui/BaseDialog.h"
#include "platform/uicore/DialogPresenter.h"

namespace platform::db {
class AbstractDataSet;
}

class QMenuBar;
class QToolButton;
class QTreeWidget;
class QWidget;

namespace kurs::data {

// Display mode of callers that want a box rather than a balloon.
inline constexpr short MesajModu = 1;

// The application title every caption starts with.
QString ProgramBasligi();

void BilgiMesaji(const QString& metin);
// Yes/No question; ekBayraklar 256 makes "No" the default. Keeps the answer in SonCevap.
int SoruSor(const QString& metin, unsigned ekBayraklar = 0);
// Kind 1 delete (Yes/No, "No" default), kind 2 save changes (Yes/No/Cancel);
// other kinds show nothing and give 0.
int OnaySor(int tur, const QString& metin = {});
int OnayMesaji();
// A balloon on the control (mode other than 1), otherwise the information box.
void BilgiBalonu(const QString& metin, int mod, QWidget* kontrol);
// The validation stop: when the condition holds, tells the text (balloon or
// box), brings the control's page forward and focuses it, and ends the action
// with the silent abort.
void UyarVeDur(bool kosul, const QString& metin, int mod, QWidget* kontrol);
// When the condition holds: the information box with the text as it is, then
// the silent abort. Mode and control are not used.
void BilgiVerVeDur(bool kosul, const QString& metin, int mod = MesajModu, QWidget* kontrol = nullptr);
// The close question of a card: true when the form may close. Not editing:
// true without a question; Yes saves, No cancels, Cancel gives false. Keeps
// the answer in SonCevap.
bool DegisiklikKaydetSor(bool duzenlemede, const std::function<void()>& kaydet,
                         const std::function<void()>& vazgec);
// The same for a data set: edit or insert state asks; Yes posts, No cancels.
bool DegisiklikKaydetSor(platform::db::AbstractDataSet& veriKumesi);

// Text input dialog: true and the new text on "Tamam".
bool GirisKutusu(const QString& baslik, const QString& soru, QString& deger);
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

// Brings forward the tab page that holds the control and focuses the control.
void KontrolSayfasiniGoster(QWidget* kontrol);
// Moves the focus on, as Tab would (Enter in the cards' edits).
void TabGonder(QWidget* form);
// One root node per visible top-level menu item whose "Tag" property is 2;
// the node carries its image index 9 in Qt::UserRole and its selected-image
// index 10 in Qt::UserRole + 1.
void MenuAgaciDoldur(QMenuBar* menu, QTreeWidget* agac);
QString KisayolIsaretiSil(const QString& metin);
void ToolButtonAc(QToolButton* dugme);

// Translation through the main form's language table (installed by the main
// form); without a translation the text with its "^M" line breaks.
QString MesajCevir(const QString& metin);
void setMesajCevirRutini(std::function<QString(const QString&)> rutin);
// "^M" -> CR LF, and back (which also drops the first "&").
QString SatirSonuCoz(const QString& metin);
QString SatirSonuKodla(const QString& metin);

} // namespace kurs::data
