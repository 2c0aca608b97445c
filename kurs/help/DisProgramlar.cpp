/*
 * Reads the outside files and addresses of the help menu from an ini file and opens them on
 * request. The three file settings become absolute paths through mutlakYol, while the two
 * addresses stay trimmed text. The opening functions take their target from the caller and don't
 * read the settings themselves.
 */
#include "kurs/help/DisProgramlar.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "kurs/components/services/UrlOpener.h"
#include "kurs/data/routines/GenelBicimler.h"
#include "kurs/data/routines/GenelMesajlar.h"
#include "platform/files/IniFile.h"

namespace kurs::help {

namespace {

// A path of the setting as an absolute one: relative ones live in the program folder.
QString mutlakYol(const QString& ayar, const QString& varsayilan, const QString& programDizini)
{
    const QString yol = ayar.trimmed().isEmpty() ? varsayilan : ayar.trimmed();
    // Stops before the folder is added: an empty marker setting would otherwise turn into the
    // program folder itself, which exists.
    if (yol.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(yol).isAbsolute() ? yol : QDir(programDizini).filePath(yol));
}

} // namespace

DisProgramAyarlari DisProgramAyarlari::oku(const QString& iniDosyasi, const QString& programDizini)
{
    const platform::files::IniFile ini(iniDosyasi);
    const auto deger = [&ini](const char* anahtar) {
        return ini.readString(kDisProgramBolumu, QString::fromLatin1(anahtar)).trimmed();
    };
    DisProgramAyarlari a;
    a.yardimDosyasi = mutlakYol(deger("YardimDosyasi"), QStringLiteral("yardim.chm"), programDizini);
    a.irtibatDosyasi = mutlakYol(deger("IrtibatDosyasi"), QStringLiteral("yardim_irtibat.chm"), programDizini);
    a.webSitesi = deger("WebSitesi");
    a.destekEPosta = deger("DestekEPosta");
    a.gelistiriciIsareti = mutlakYol(deger("GelistiriciIsareti"), {}, programDizini);
    return a;
}

DisProgramAyarlari disProgramAyarlari()
{
    return DisProgramAyarlari::oku(kurs::data::IniDizini() + QStringLiteral("Ayar.Ini"),
                                   kurs::data::ProgramDizini());
}

bool yardimDosyasiniAc(const QString& yol)
{
    // The result tells whether the file existed, not whether a program opened it. DosyaAc runs for
    // a missing file too, because it shows the message.
    const bool var = QFileInfo::exists(yol);
    kurs::data::DosyaAc(3, yol);
    return var;
}

bool webSitesiniAc(const QString& adres)
{
    // StrictMode leaves a malformed address invalid instead of repairing it.
    return kurs::components::openAddress(QUrl(adres.trimmed(), QUrl::StrictMode));
}

} // namespace kurs::help
