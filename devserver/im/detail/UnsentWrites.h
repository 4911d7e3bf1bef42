#pragma once

#include <memory>
#include <vector>

namespace devserver::im::detail {

class ImConnection;

// The connections of one IM server with packets written and not yet handed to their sockets,
// on the server's queue thread. Packets written while a client's read is handled go out as
// soon as every packet of that read is handled, in the same pass of the event loop as the
// read; packets written at other times (the test controls' pushes, closes, timers) go out
// from one queued block. Either way a fan-out over points is finished before any socket is
// written, and each connection's packets leave together, in the order they were made.
class UnsentWrites : public std::enable_shared_from_this<UnsentWrites> {
public:
    // Held while a read's packets are handled: the flush waits for the outermost one to end.
    class ReadScope {
    public:
        explicit ReadScope(UnsentWrites& writes) : m_writes(writes) { ++m_writes.m_reads; }
        ~ReadScope();
        ReadScope(const ReadScope&) = delete;
        ReadScope& operator=(const ReadScope&) = delete;

    private:
        UnsentWrites& m_writes; // not owned, outlives the scope
    };

    // Notes the connection's first packet since its last flush.
    void add(std::weak_ptr<ImConnection> connection);

private:
    // Hands each waiting connection's packets to its socket. A socket that fails as it is
    // written closes its connection, whose closing may write to others: they are taken too.
    void flush();

    std::vector<std::weak_ptr<ImConnection>> m_waiting;
    int m_reads = 0;
    bool m_flushQueued = false;
};

} // namespace devserver::im::detail
