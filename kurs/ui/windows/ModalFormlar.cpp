/*
 * Asks for one value in a dialog whose input is modelled on a template control, shows a borrowed
 * panel in a temporary dialog, and prepares forms before they are shown modally. FormuHazirla
 * hands each descendant object to NavigatorGlifleri, which calls the routine stored by
 * setNavigatorGlifleriRutini; until one is stored that step does nothing.
 */
#include "kurs/ui/windows/ModalFormlar.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>

#include "kurs/components/edits/VnDateEdit.h"
#include "platform/ui/BaseDialog.h"
#include "platform/ui/InputQueryDialog.h"

namespace kurs::ui {

using platform::ui::BaseDialog;

namespace {

std::function<void(QObject*)>& navigatorRutini()
{
    static std::function<void(QObject*)> rutin;
    return rutin;
}

} // namespace

bool DegerSorDialog(const QString& baslik, const QString& soru, QWidget* sablon, const QStringList& liste,
                    bool indeksModu, QString& sonuc)
{
    auto* sablonTarih = qobject_cast<QDateEdit*>(sablon);
    auto* sablonCombo = qobject_cast<QComboBox*>(sablon);
    // Written before the dialog runs, so a cancelled question still leaves the caller this
    // starting value.
    sonuc = indeksModu ? QStringLiteral("-1") : (sablonTarih ? QStringLiteral("0") : QString());

    platform::ui::InputRequest r;
    r.caption = baslik;
    r.prompt = soru;
    r.okText = QStringLiteral("Tamam");
    r.cancelText = QStringLiteral("İptal");
    platform::ui::InputQueryDialog dialog(r);
    QComboBox* combo = nullptr;
    kurs::components::TVnDateEdit* tarih = nullptr;
    if (sablonCombo) {
        combo = new QComboBox;
        combo->setEditable(sablonCombo->isEditable());
        combo->addItems(liste);
        dialog.replaceInput(combo);
    } else if (sablonTarih) {
        // The program's date edit: the typed text is read whole, as in every date box.
        tarih = new kurs::components::TVnDateEdit;
        tarih->setTarih(QDate::currentDate());
        dialog.replaceInput(tarih);
    }
    // Only a date edit can bring the question back; for the other inputs `tarih` is null and one
    // accepted pass ends the loop.
    do {
        if (platform::ui::dialogPresenter().execModal(dialog) != platform::ui::mrOk)
            return false;
        // A text that reads as no date was told on the edit; the question stays open.
    } while (tarih && !tarih->kayitIcinBitir());
    // Index mode is tested before the input's kind, so a template that is no combo box gives "-1"
    // even after "Tamam".
    if (indeksModu)
        sonuc = combo ? QString::number(combo->currentIndex()) : QStringLiteral("-1");
    else if (combo)
        sonuc = combo->currentText();
    else if (tarih)
        sonuc = tarih->tarih().toString(QStringLiteral("dd.MM.yyyy"));
    else
        sonuc = dialog.edit()->text();
    return true;
}

void PaneliFormdaGoster(QWidget* panel, const QString& baslik)
{
    if (!panel)
        return;
    QWidget* eskiEbeveyn = panel->parentWidget();
    BaseDialog form(nullptr,
                    Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    form.setObjectName(QStringLiteral("PanelForm"));
    form.setPosition(BaseDialog::Position::DesktopCenter);
    // No narrower than its title: a panel sized for its controls alone cut a
    // long title such as "DADO TÜRÜ KAYITLARI" in the title bar.
    const QSize boyut = panel->size().expandedTo(QSize(platform::ui::widthShowingTitle(baslik, form.windowFlags(), &form), 0));
    // The title only widens the dialog: a panel of 200 x 150 under a title that needs 260 gives
    // 260 x 150.
    form.setFixedSize(boyut);
    panel->resize(boyut);
    // Declared after `form`, so it runs before the dialog is destroyed; a panel still parented to
    // the dialog would be deleted with it.
    const auto geriVer = qScopeGuard([&] {
        panel->hide();
        panel->setParent(eskiEbeveyn);
    });
    panel->setParent(&form);
    panel->move(0, 0);
    // setParent() hides a widget, so the panel has to be shown again.
    panel->show();
    form.setWindowTitle(baslik);
    platform::ui::dialogPresenter().execModal(form);
}

void FormuHazirla(QWidget* form)
{
    if (!form)
        return;
    if (auto* dialog = qobject_cast<BaseDialog*>(form);
        dialog && dialog->position() == BaseDialog::Position::DesktopCenter)
        dialog->setPosition(BaseDialog::Position::ScreenCenter);
    const QList<QObject*> bilesenler = form->findChildren<QObject*>();
    for (QObject* b : bilesenler)
        NavigatorGlifleri(b);
}

void NavigatorGlifleri(QObject* bilesen)
{
    if (bilesen && navigatorRutini())
        navigatorRutini()(bilesen);
}

void setNavigatorGlifleriRutini(std::function<void(QObject*)> rutin)
{
    navigatorRutini() = std::move(rutin);
}

} // namespace kurs::ui
