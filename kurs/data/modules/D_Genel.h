#pragma once
// The main data module: the connection to the main database, its
// transactions, the shared data sets, statements and memory tables, the
// settings row, and the life cycle every editable data set of the module
// shares (rights, defaults, row locks, keys, commits). Each table's own
// rules hook into that life cycle through its TableRules.
#include <functional>
#include <map>
#include <memory>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "kurs/data/schema/SchemaUpgrader.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/MemoryTable.h"
#include "platform/db/Services.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace kurs::data {

class TVnKPassword;

// One table's share in the module's life cycle: the rights, row lock and key
// of the module's table, plus the hooks through which the table's own rules
// add their steps. The generic steps run around the hooks:
//   before insert  add right -> beforeInsert
//   after insert   afterInsert (defaults) -> created-by column
//   before edit    edit right -> beforeEdit -> row lock -> afterLock
//   after edit     edited-by columns -> afterEdit
//   before post    beforePost (checks, in the table's order) -> key -> lock released
//   after write    writeDependents -> beforeCommit -> transaction committed retaining
//                  (the row is written and the data set still edits it); when this
//                  fails, an edited row takes its lock again
//   after post     afterPost (the data set browses the saved row)
//   after cancel   lock and data-set transactions rolled back retaining -> afterCancel
//   before delete  delete right -> beforeDelete (checks) -> confirmation -> deleteDependents
//                  -> the row itself (when there are dependents)
//   after delete   beforeCommit -> transaction committed retaining -> afterDelete
// The data set's own write comes before any dependent row's, so a refused
// write leaves nothing behind; a step that fails after it rolls the data
// set's transaction back at once: the row and its dependents land together
// or not at all. A post that fails so leaves the data set in edit or insert
// with the user's values, to be posted again or cancelled.
//   before refresh positioned refresh (KonumluYenile)
// A hook stops its action by throwing (SilentAbort after telling the user).
struct TableRules {
    using Hook = std::function<void(platform::db::AbstractDataSet&)>;

    QString table;

    // Right keys checked with YetkiKontrol kinds 1 (add), 3 (edit), 2 (delete);
    // empty: no check. checkRight, when set, replaces the check (tables whose
    // right depends on the open form or has its own message); true allows.
    QString addRight, editRight, deleteRight;
    std::function<bool(int kind)> checkRight;

    // Row lock at edit time: the column set to itself on the server by
    // lockStatement. A lock statement on a transaction of its own is released
    // before the post; one on the data set's transaction ends with its commit.
    // A post of an edited row that fails after its write takes the lock again.
    QString lockColumn;
    platform::db::Statement* lockStatement = nullptr;
    // After the edit-time lock, before the edit starts: the row is held, so
    // what is read again now stays as stored until the post. What it throws
    // stops the edit and lets the row go.
    Hook afterLock;

    // Key column and generator.
    enum class KeyDraw {
        None,
        OnPostWhenNull,                 // before post, a null key takes YeniKodAl
        OnPostWhenNotPositive,          // before post, a key not above 0 takes YeniKodAl
        OnInsertAndPostWhenNotPositive, // after insert and before post, a key not above 0 takes it
        ByDataSet,                      // the data set's own generator link on post
    };
    QString keyColumn;
    QString generator;
    KeyDraw keyDraw = KeyDraw::OnPostWhenNull;

    // Who created and who last changed a row.
    QString createdByColumn; // "KAYDEDEN"
    QString editedByColumn;  // "DUZENLEYEN" / "DEGISTIREN"
    QString editedOnColumn;  // "DEGISTIRME_TARIHI"

    // Delete confirmation (OnaySor kind 1 with the text, or its own text when
    // empty), skipped while SilmeOnayiSorma / DersSiliniyor is set as chosen.
    bool confirmDelete = false;
    QString confirmText;
    bool skipConfirmWhenSilmeOnayiSorma = true;
    bool skipConfirmWhenDersSiliniyor = false;

    // Whether the before-refresh step is the positioned refresh.
    bool positionedRefresh = true;
    // Whether a cancel rolls back the lock's and the data set's transactions
    // (the settings row's cancel leaves them).
    bool rollbackOnCancel = true;

    Hook beforeInsert, afterInsert, beforeEdit, afterEdit, beforePost, afterPost, afterCancel;
    Hook beforeDelete, deleteDependents, afterDelete;
    // After a post wrote the row and before its commit: the rows that go with it.
    // The data set is still in edit or insert and reads the values being posted.
    Hook writeDependents;
    // After the row is written or deleted and before the step's commit: what
    // it writes goes in the same unit of work as the change. On a post the
    // data set is still in edit or insert, as for writeDependents.
    Hook beforeCommit;
};

class TD_Genel : public QObject {
    Q_OBJECT
  public:
    explicit TD_Genel(QObject* parent = nullptr);
    ~TD_Genel() override;

    // --- connection and transactions (all read committed, rec_version, nowait)
    DatabaseConnection Kurs_DB{QStringLiteral("Kurs_DB")};
    platform::db::Transaction Kurs_Tr{Kurs_DB.database()};
    platform::db::Transaction NewKodu_Tr{Kurs_DB.database()};
    platform::db::Transaction Ogrenci_Tr{Kurs_DB.database()};
    platform::db::Transaction Odeme_Tr{Kurs_DB.database()};
    platform::db::Transaction Cari_Tr{Kurs_DB.database()};
    platform::db::Transaction Fatura_Tr{Kurs_DB.database()};
    platform::db::Transaction Devamsizlik_Tr{Kurs_DB.database()};
    platform::db::Transaction Kasa_Tr{Kurs_DB.database()};
    platform::db::Transaction Web_Tr{Kurs_DB.database()};
    platform::db::Transaction Web_SQL_Tr{Kurs_DB.database()};

    // --- data sets and queries
    platform::db::DataSet Ayar_Ds{Kurs_Tr};
    platform::db::DataSet Personel_Ds{Kurs_Tr};
    platform::db::DataSet PersonelAra_Ds{Kurs_Tr};
    platform::db::DataSet Personel_Q{Kurs_Tr};
    platform::db::DataSet Ogrenci_Ds{Kurs_Tr};
    platform::db::DataSet OgrenciAra_Ds{Kurs_Tr};
    platform::db::DataSet OgrenciAra2_Ds{Kurs_Tr};
    platform::db::DataSet GenelKayit_Ds{Kurs_Tr};
    platform::db::DataSet Donemi_Q{Kurs_Tr};
    platform::db::DataSet OgrenciGorusme_Ds{Kurs_Tr};
    platform::db::DataSet SinifKodu_Ds{Kurs_Tr};
    platform::db::DataSet Dersler_Ds{Kurs_Tr};
    platform::db::DataSet Grup_Ds{Kurs_Tr};
    platform::db::DataSet OgrenciDers_Ds{Kurs_Tr};
    platform::db::DataSet SinavBil_Q{Kurs_Tr};
    platform::db::DataSet Devamsizlik_Ds{Devamsizlik_Tr};
    platform::db::DataSet Ogretmen_Ds{Kurs_Tr};
    platform::db::DataSet OgretmenAra_Ds{Kurs_Tr};
    platform::db::DataSet DersProg_Q{Kurs_Tr};
    platform::db::DataSet Odeme_Ds{Kurs_Tr};
    platform::db::DataSet OdemeAra_Ds{Kurs_Tr};
    platform::db::DataSet QTaksit{Kurs_Tr};
    platform::db::DataSet Cari_Ds{Kurs_Tr};
    platform::db::DataSet CariAra_Ds{Kurs_Tr};
    platform::db::DataSet CariAra2_Ds{Kurs_Tr};
    platform::db::DataSet CariGrup_Ds{Kurs_Tr};
    platform::db::DataSet KasaTan_Ds{Kasa_Tr};
    platform::db::DataSet Stok_Ds{Kurs_Tr};
    platform::db::DataSet StokAra_Q{Kurs_Tr};
    platform::db::DataSet Fatura_Ds{Kurs_Tr};
    platform::db::DataSet FaturaHr_Ds{Kurs_Tr};
    platform::db::DataSet AltToplam_Q{Kurs_Tr};
    platform::db::DataSet Web_Ds{Web_Tr};
    platform::db::DataSet OzelAlan_Q{Kurs_Tr};
    platform::db::DataSet OzelGrup_Q{Kurs_Tr};
    platform::db::DataSet Genel_Q{Kurs_Tr};
    platform::db::DataSet Genel1_Q{Kurs_Tr};

    // --- single statements. Held by pointer: a statement prepared on one
    // attachment must not outlive it, so they are made anew at every disconnect.
    std::unique_ptr<platform::db::Statement> Personel_SQL;
    std::unique_ptr<platform::db::Statement> Ogrenci_SQL;
    std::unique_ptr<platform::db::Statement> Odeme_SQL;
    std::unique_ptr<platform::db::Statement> Cari_SQL;
    std::unique_ptr<platform::db::Statement> Fatura_SQL;
    std::unique_ptr<platform::db::Statement> Devamsizlik_SQL;
    std::unique_ptr<platform::db::Statement> Kasa_SQL;
    std::unique_ptr<platform::db::Statement> Web_SQL;
    std::unique_ptr<platform::db::Statement> Genel_SQL;
    std::unique_ptr<platform::db::Statement> GenelSQL;
    std::unique_ptr<platform::db::Statement> UpdateSQL;

    // --- the database server's user administration (IBSecurityService1 changes
    // users, Pers_Ara_Srv lists them) and the facts of the main database
    platform::db::ServiceConnection IBSecurityService1;
    platform::db::ServiceConnection Pers_Ara_Srv;
    platform::db::DatabaseInfo IBDatabaseInfo1{Kurs_DB.database()};
    // (Re)attaches a service with the account of Kurs_DB, on the server that
    // serves the main database (its users are the ones the grants name).
    void attachService(platform::db::ServiceConnection& service);
    // Whether the database server has a user of that name, letter case aside.
    bool Personel_Ara(const QString& userName);
    // Whether the print buttons use the shipped designs and their print menu
    // (the settings row's DIZAYN_ARP is "1") rather than the custom layouts.
    bool DizaynliRaporlar() const;

    // --- memory tables (their fields come with the rules that fill them)
    platform::db::MemoryTable Rx_T;
    platform::db::MemoryTable OdmBilgisiT;
    platform::db::MemoryTable TaksitPlaniT;
    platform::db::MemoryTable RxKursBakiye_Ds;
    platform::db::MemoryTable RxCariBakiye_Ds;
    platform::db::MemoryTable Rx_OgrAraRes;
    platform::db::MemoryTable MZorunluAlan;
    platform::db::MemoryTable MFaturaHR;
    platform::db::MemoryTable MToplamFat;
    platform::db::MemoryTable RxKDV;
    platform::db::MemoryTable RxFaturaOzel;

    // --- data sources: one per data set and memory table, named after it with "_S"
    platform::db::DataSource* dataSource(const QString& name) const;
    platform::db::DataSource* Ayar_S = nullptr;
    platform::db::DataSource* Ogrenci_S = nullptr;
    platform::db::DataSource* SMZorunluAlan = nullptr;
    platform::db::DataSource* SMFaturaHR = nullptr;
    platform::db::DataSource* SMToplamFat = nullptr;

    // --- module-wide flags (false at start)
    bool SilmeOnayiSorma = false;
    bool DersSiliniyor = false;
    bool OgrenciHareketiAciliyor = false;
    bool CariHareketiAciliyor = false;
    bool KasaHareketiAciliyor = false;
    bool DevamTopluIslem = false;
    // While set, a post leaves its commit to the caller, who commits a whole
    // batch at once; only for tables whose posts write no dependent rows.
    bool KayitCommitiErtele = false;

    // --- state kept for the rules of the tables
    QString DevamsizlikSorgusu; // the attendance select as defined, CR LF after it
    // The absence that the one being inserted replaces (DevamsizlikYerineKaydet); 0: none.
    qint64 DegistirilenDevamsizlik = 0;
    // The student a renewal being inserted was copied from (OgrenciYenile); 0: none.
    qint64 YenilenenOgrenci = 0;
    QString CakismaMesaji;
    bool SatirHesaplaniyor = false;
    bool SatirlarKopyalaniyor = false;
    bool IskontoTutarGirildi = false;
    double OncekiIskontoTutari = 0;
    // Set when an invoice's edit started on lines another user had changed
    // and they were read again.
    bool FaturaSatirlariYenidenOkundu = false;
    // Set when a movement's edit started on a copy another user had changed
    // and the row was read again.
    bool OdemeYenidenOkundu = false;

    // --- what the main form supplies (each may stay empty)
    TVnKPassword* VnKPassword1 = nullptr;             // the login component: collation, upgrade items
    QStringList OgranciZorunluAlan;                   // "COLUMN=Caption=Type" lines of the catalogue
    std::function<void()> UpdateReportFieldList;      // custom fields into the report field list
    std::function<void()> ResetCustomFields;          // after disconnecting
    // The settings form while it is open: the text of its selected page node,
    // and the switch of its mandatory-field save button.
    std::function<QString()> AyarFormuSeciliSayfa;
    std::function<void(bool)> AyarFormuZorunluKaydetEtkin;

    // --- operations
    void Varsayilan();
    void HassasiyetAyarla();
    void ZorunluAlanYukle();
    void ZorunluAlanKaydet();

    // --- life cycle of the tables
    // The rules of a data set of the module (an empty set for one without rules).
    TableRules& kurallar(platform::db::DataSet& ds);
    // Every data set that the life cycle serves.
    QList<platform::db::DataSet*> kuralliVeriKumeleri() const;
    // The key step alone, for rules that number rows themselves: the next value
    // of the generator; a failed draw stops the action with a message. A row's
    // draw goes on the row's transaction (on) when it is active.
    int YeniKodAlVeyaDur(const QString& generator, platform::db::Transaction* on = nullptr);

    // --- events wired in the module
    void DataModuleCreate();
    void Kurs_DBAfterConnect();
    void Kurs_DBBeforeDisconnect();
    void Kurs_DBAfterDisconnect();
    void Ayar_DsBeforePost(platform::db::AbstractDataSet& ds);
    void Ayar_DsAfterCancel(platform::db::AbstractDataSet& ds);

    // Whether the user may delete rows of the ruled data set (its own right
    // rule; a refusal shows its message).
    bool SilmeYetkisi(platform::db::DataSet& ds);

    // Every data set and every transaction of the module.
    QList<platform::db::DataSet*> veriKumeleri() const;
    QList<platform::db::Transaction*> transactions() const;

  private:
    void makeStatements();
    platform::db::Statement* lockStatementOf(const QString& table) const;
    void defineDataSets();
    void defineTableRules();
    void defineMemoryTables();
    void defineDataSources();
    void wireLifeCycle(platform::db::DataSet& ds);
    void applyMoneyFormat(platform::db::AbstractDataSet& ds, const QStringList& fields,
                          const QString& format);

    // The generic steps.
    bool rightAllowed(TableRules& r, int kind);
    void stepBeforeInsert(platform::db::DataSet& ds);
    void stepAfterInsert(platform::db::DataSet& ds);
    void stepBeforeEdit(platform::db::DataSet& ds);
    void stepAfterEdit(platform::db::DataSet& ds);
    void stepBeforePost(platform::db::DataSet& ds);
    void stepAfterWrite(platform::db::DataSet& ds);
    void stepAfterPost(platform::db::DataSet& ds);
    void stepAfterCancel(platform::db::DataSet& ds);
    void stepBeforeDelete(platform::db::DataSet& ds);
    void deleteWithDependents(platform::db::DataSet& ds, TableRules& r);
    // Runs the step; a failure rolls the data set's transaction back before it goes on.
    void wholeOrNothing(platform::db::DataSet& ds, const std::function<void()>& step);
    void stepAfterDelete(platform::db::DataSet& ds);
    void stepBeforeRefresh(platform::db::DataSet& ds);
    void releaseLock(platform::db::DataSet& ds, TableRules& r);
    // The edit-time row lock of the table, if it has one.
    void lockRow(platform::db::DataSet& ds, TableRules& r);
    // An edit that does not start lets its row go, wherever the lock is held.
    void unlockRow(TableRules& r);
    // After a failed post of an edited row: the lock again, or the user told
    // that another user has the row now.
    void lockRowAgain(platform::db::DataSet& ds, TableRules& r);

    // Node-based, so a rule's reference stays valid while hooks add rules of other data sets.
    std::map<platform::db::DataSet*, TableRules> m_rules;
    QList<platform::db::DataSet*> m_ruled;
    QHash<QString, platform::db::DataSource*> m_sources;
    // The row lock of a batch, in the batch's own transaction, kept prepared.
    std::unique_ptr<platform::db::Statement> m_topluKilit;
};

// The one instance, made at start-up; null before and after.
extern TD_Genel* D_Genel;

// The settings row's defaults for an empty AYAR, column by column.
struct AyarVarsayilani {
    QString column;
    QVariant value;
};
const QList<AyarVarsayilani>& ayarVarsayilanlari();

// Messages of the module.
inline const QString kGunAraligiMesaji = QStringLiteral("Gün değerini 0 ile 999 arasında olmalıdır.");
// A post failed and, meanwhile, another user took the row the card still edits.
inline const QString kKayitBaskaKullanicidaMesaji =
    QStringLiteral("İşlem yapmaya çalıştığınız kayıt başka bir kullanıcı tarafından düzenlenmektedir.\r\n"
                   "Değişikliklerinizi iptal edip kaydı yeniden açınız.");

} // namespace kurs::data
