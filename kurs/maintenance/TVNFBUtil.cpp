/*
 * Connects the main form with the maintenance: it reads the structure version through the open
 * connection, and prepares the file list and the service steps for the window.
 */
#include "kurs/maintenance/TVNFBUtil.h"

#include <algorithm>

#include "kurs/data/schema/SchemaUpgrader.h"
#include "kurs/maintenance/TVNFBBacResF.h"
#include "platform/db/Services.h"

namespace kurs::maintenance {

TVNFBUtil::TVNFBUtil(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("VNFBUtil1"));
}

OdsDurumu TVNFBUtil::CheckODS(bool adminOnServer)
{
    if (!Database || !Database->connected())
        return OdsDurumu::Uygun;
    platform::db::DatabaseInfo info(Database->database());
    const OdsSurumu surum{info.odsMajorVersion(), info.odsMinorVersion()};
    return odsDurumu(surum, adminOnServer, GerekliOds);
}

void TVNFBUtil::RunMaintenance(const QString& kokDizin, const QString& logDosyasi, const QStringList* dosyalar)
{
    QStringList liste;
    if (dosyalar) {
        liste = *dosyalar;
        // Sorts a copy, so the caller's list keeps its order.
        std::sort(liste.begin(), liste.end());
    } else {
        liste = bakimDosyalari(kokDizin);
    }
    BakimAraclari araclar = Araclar;
    // The backup step stands for the whole set: when it is empty, all steps are replaced by those
    // of the connected server.
    if (!araclar.yedekle && Database)
        araclar = sunucuAraclari(Database->connectionParams());
    TVNFBBacResF form(araclar, logDosyasi);
    form.dosyalariDoldur(liste);
    form.showModal();
}

} // namespace kurs::maintenance
