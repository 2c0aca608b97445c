#pragma once
// The file database module and the old picture database module, as far as
// start-up and the login need them: their connections and transactions, and
// the file database of a new installation.
#include <QObject>

#include "kurs/data/SchemaUpgrader.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

inline const QString kFileDatabaseFile = QStringLiteral("DOSYA.FDB");

class TD_Dosya : public QObject {
    Q_OBJECT
  public:
    explicit TD_Dosya(QObject* parent = nullptr);
    ~TD_Dosya() override;

    DatabaseConnection Dosya_DB{QStringLiteral("Dosya_DB")};
    platform::db::Transaction Dosya_Tr{Dosya_DB.database()};
};

class TD_Resim : public QObject {
    Q_OBJECT
  public:
    explicit TD_Resim(QObject* parent = nullptr);
    ~TD_Resim() override;

    DatabaseConnection Resim_DB{QStringLiteral("Resim_DB")};
    platform::db::Transaction Resim_Tr{Resim_DB.database()};
};

// The instances created at start (each constructor sets its own); null before and after.
extern TD_Dosya* D_Dosya;
extern TD_Resim* D_Resim;

// Creates the file database named in params with its table DOSYA and the
// generator DOSYA_GEN; a database that could not be built whole is dropped.
void createFileDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params);

} // namespace kurs::data
