#pragma once
// A transaction with explicit parameters. The default is what every data set
// of the program uses: read committed, record versions, no waiting on locks.
namespace Firebird {
class ITransaction;
}

namespace platform::db {

class Database;

struct TransactionParams {
    enum class Isolation { ReadCommitted, Snapshot, Consistency };
    Isolation isolation = Isolation::ReadCommitted;
    bool recVersion = true;
    bool wait = false;
    int lockTimeoutSeconds = 0; // with wait only; 0 = wait forever
    bool readOnly = false;

    static TransactionParams forReading()
    {
        TransactionParams p;
        p.readOnly = true;
        return p;
    }
    static TransactionParams forSnapshot()
    {
        TransactionParams p;
        p.isolation = Isolation::Snapshot;
        return p;
    }
};

class Transaction {
public:
    explicit Transaction(Database& db, TransactionParams params = {});
    ~Transaction(); // rolls back what is still open
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void start();
    bool isActive() const { return m_handle != nullptr; }
    void commit();
    void rollback();
    // Commit or roll back and keep the transaction (and its open cursors) going.
    void commitRetaining();
    void rollbackRetaining();

    Database& database() const { return m_db; }
    const TransactionParams& params() const { return m_params; }
    void setParams(const TransactionParams& params) { m_params = params; }
    // The running transaction, started first when none is.
    Firebird::ITransaction* handle();

private:
    bool releaseIfAttachmentGone();
    void throwIfAttachmentGone();

    Database& m_db;
    TransactionParams m_params;
    Firebird::ITransaction* m_handle = nullptr;
    quint64 m_startedOn = 0; // generation of the attachment it was started on
};

// A unit of work that must land whole or not at all: commit() at the end of
// the happy path; leaving the scope any other way rolls everything back.
class UnitOfWork {
public:
    enum class Mode { Hard, Retaining };
    explicit UnitOfWork(Transaction& tr, Mode mode = Mode::Hard);
    ~UnitOfWork();
    UnitOfWork(const UnitOfWork&) = delete;
    UnitOfWork& operator=(const UnitOfWork&) = delete;

    void commit();
    Transaction& transaction() const { return m_tr; }

private:
    Transaction& m_tr;
    Mode m_mode;
    bool m_done = false;
};

} // namespace platform::db
