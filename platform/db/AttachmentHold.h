#pragma once
// A hold on one attachment for another thread, while its owner goes on with
// it: asks the server for an answer, or closes this program's side of the
// connection without the server (one that stopped answering), after which
// every call on the attachment, a waiting one too, fails at once. The client
// keeps the handle valid while the hold lives, even after its owner let it go.
namespace Firebird {
class IAttachment;
}

namespace platform::db {

class Database;

class AttachmentHold {
public:
    explicit AttachmentHold(const Database& db); // db attached
    ~AttachmentHold();
    AttachmentHold(const AttachmentHold&) = delete;
    AttachmentHold& operator=(const AttachmentHold&) = delete;

    // One round trip to the server; its error passes through.
    void ping();
    // Never waits on the server; the server rolls back what was left open.
    void cut();

private:
    Firebird::IAttachment* m_attachment;
};

} // namespace platform::db
