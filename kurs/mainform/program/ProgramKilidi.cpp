/*
 * Lets one running program at a time work on an embedded installation. The constructor only
 * prepares the lock file object; al() reads the engine from the installation settings, tries the
 * lock and warns the user when another process has it.
 */
#include "kurs/mainform/program/ProgramKilidi.h"

#include <QDir>

#include "kurs/data/login/InstallationSettings.h"
#include "platform/uicore/DialogPresenter.h"

namespace kurs::mainform {

ProgramKilidi::ProgramKilidi(const platform::files::InstallRoot& root)
    : m_root(root), m_kilit(QDir(root.root()).filePath(kProgramKilidiDosyasi))
{
    // Only a lock whose process is gone is stale, however old it is.
    m_kilit.setStaleLockTime(0);
}

bool ProgramKilidi::al()
{
    using kurs::data::InstallationSettings;
    const InstallationSettings kurulum = InstallationSettings::load(
        m_root.filePath(platform::files::InstallRoot::Folder::Ini, kurs::data::kInstallationSettingsFile));
    if (kurulum.engine != InstallationSettings::Engine::Embedded)
        return true;
    // isLocked() comes first so that a second call passes on the lock already held. Only
    // LockFailedError means another holder; an unwritable folder, for example, lets the program go
    // on.
    if (m_kilit.isLocked() || m_kilit.tryLock(0) || m_kilit.error() != QLockFile::LockFailedError)
        return true;
    platform::ui::MessageRequest r;
    r.caption = QStringLiteral("Dikkat");
    r.text = QString::fromUtf8("Dado bu bilgisayarda zaten açık.\r\n"
                               "Açık olan programı kullanınız ya da önce onu kapatınız.");
    r.icon = platform::ui::MessageIcon::Warning;
    r.buttons = {platform::ui::mrOk};
    platform::ui::dialogPresenter().message(r);
    return false;
}

} // namespace kurs::mainform
