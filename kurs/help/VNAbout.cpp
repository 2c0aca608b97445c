/*
 * Builds the about window from the component's properties and the contact settings, which are read
 * anew for each window, then shows it modally and deletes it.
 */
#include "kurs/help/VNAbout.h"

#include <QLabel>
#include <QListWidget>

#include "kurs/help/AboutF.h"
#include "kurs/help/DisProgramlar.h"
#include "kurs/ui/windows/ModalFormlar.h"

namespace kurs::help {

TVNAbout::TVNAbout(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VNAbout"));
}

TAboutF* TVNAbout::CreateForm() const
{
    // A parent that is not a widget casts to null; the window then has no owner and the caller
    // must delete it.
    auto* form = new TAboutF(qobject_cast<QWidget*>(parent()));
    form->LabelBaslik->setText(m_programName);
    form->LabelSurum->setText(m_programVersion);
    if (!m_uyariMetni.isEmpty())
        form->setUyari(m_uyariMetni);
    form->setWindowTitle(m_caption);
    form->ListTeam->addItems(m_team);
    const kurs::help::DisProgramAyarlari ayar = kurs::help::disProgramAyarlari();
    form->setIletisim(ayar.webSitesi, ayar.destekEPosta);
    return form;
}

void TVNAbout::Execute()
{
    TAboutF* form = CreateForm();
    // Deletes the window even when the modal call throws.
    const auto sil = qScopeGuard([form] { delete form; });
    kurs::ui::FormuHazirla(form);
    platform::ui::dialogPresenter().execModal(*form);
}

} // namespace kurs::help
