#include "kurs/data/D_Dosya.h"

#include "platform/db/Statement.h"

namespace kurs::data {

TD_Dosya* D_Dosya = nullptr;
TD_Resim* D_Resim = nullptr;

namespace {

// Every connection of these modules ends what runs on it before it closes.
void closeTransactionBeforeDisconnect(DatabaseConnection& db, platform::db::Transaction& tr)
{
    db.setDefaultTransaction(&tr);
    db.beforeDisconnect = [&tr] {
        if (tr.isActive())
            tr.commit();
    };
}

} // namespace

TD_Dosya::TD_Dosya(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("D_Dosya"));
    closeTransactionBeforeDisconnect(Dosya_DB, Dosya_Tr);
    D_Dosya = this;
}

TD_Dosya::~TD_Dosya()
{
    try {
        Dosya_DB.close();
    } catch (...) {
        // going away; a broken connection has nothing left to close
    }
    if (D_Dosya == this)
        D_Dosya = nullptr;
}

TD_Resim::TD_Resim(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("D_Resim"));
    closeTransactionBeforeDisconnect(Resim_DB, Resim_Tr);
    D_Resim = this;
}

TD_Resim::~TD_Resim()
{
    try {
        Resim_DB.close();
    } catch (...) {
        // going away; a broken connection has nothing left to close
    }
    if (D_Resim == this)
        D_Resim = nullptr;
}

void createFileDatabase(platform::db::Database& db, const platform::db::ConnectionParams& params)
{
    db.create(params);
    try {
        platform::db::Transaction tr(db);
        for (const char* sql :
             {"CREATE TABLE DOSYA (BLKODU DOUBLE PRECISION NOT NULL, "
              "BAGKODU VARCHAR(30) COLLATE PXW_TURK, "
              "DOSYAADI VARCHAR(75) COLLATE PXW_TURK, "
              "OZELKODU VARCHAR(30) COLLATE PXW_TURK, "
              "ACIKLAMA VARCHAR(100) COLLATE PXW_TURK, "
              "FILEDATA BLOB SUB_TYPE 0 SEGMENT SIZE 4096, "
              "PRIMARY KEY (BLKODU))",
              "CREATE INDEX DOSYA_BAGKODU ON DOSYA (BAGKODU)", "CREATE GENERATOR DOSYA_GEN"}) {
            platform::db::Statement st(tr);
            st.setSql(QString::fromLatin1(sql));
            st.execute();
            tr.commitRetaining();
        }
        tr.commit();
    } catch (...) {
        try {
            db.drop();
        } catch (...) {
        }
        throw;
    }
}

} // namespace kurs::data
