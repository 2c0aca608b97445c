#pragma once
// The maintenance component of the main form: the structure check the login
// runs after the main database connected, and the maintenance window.
#include <QObject>
#include <QStringList>

#include "kurs/maintenance/BakimIslemi.h"
#include "kurs/maintenance/OdsKontrolu.h"

namespace kurs::data {
class DatabaseConnection;
}

namespace kurs::maintenance {

class TVNFBUtil : public QObject {
    Q_OBJECT
  public:
    explicit TVNFBUtil(QObject* parent = nullptr);

    // The main database connection; the services act on its server with its account.
    kurs::data::DatabaseConnection* Database = nullptr;
    OdsSurumu GerekliOds = kGerekliOds;
    // The services and file steps of the run; empty: those of Database's server.
    BakimAraclari Araclar;

    // The structure of the connected database against the required one; the
    // login acts on the answer (no check without a connection: Uygun).
    OdsDurumu CheckODS(bool adminOnServer);
    // The maintenance window over the given files (sorted), or every database
    // file under the root folder; the run's log goes to logDosyasi.
    void RunMaintenance(const QString& kokDizin, const QString& logDosyasi, const QStringList* dosyalar = nullptr);
};

} // namespace kurs::maintenance
