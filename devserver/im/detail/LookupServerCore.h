#pragma once

#include "devserver/im/detail/LookupPacket.h"

#include <QList>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

class QTcpServer;

namespace devserver::im::detail {

class LookupConnection;

// The server lookup's half on its queue thread: the listening socket and the connections,
// each answered with the one reply. Made, used and destroyed on that thread only, except the
// pause flag, which any thread may set.
class LookupServerCore {
public:
    LookupServerCore(LookupReply reply, std::chrono::milliseconds requestTimeout);
    ~LookupServerCore();
    LookupServerCore(const LookupServerCore&) = delete;
    LookupServerCore& operator=(const LookupServerCore&) = delete;

    std::optional<QString> listen(quint16 port);
    quint16 port() const;

    // Any thread: holds back the replies from now on, or stops holding them.
    void setPaused(bool paused) { m_paused = paused; }
    // On the queue: answers the requests held while paused, unless paused again.
    void answerHeld();
    // On the queue: closes every connection, drops what was held and answers again.
    void reset();

private:
    void acceptPending();
    void requested(LookupConnection& connection, quint32 sequence);
    void closed(LookupConnection& connection);

    const LookupReply m_reply;
    const std::chrono::milliseconds m_requestTimeout;
    std::unique_ptr<QTcpServer> m_listener;
    std::map<quint64, std::shared_ptr<LookupConnection>> m_connections;
    std::map<quint64, quint32> m_held; // connection id -> its request's sequence number
    quint64 m_nextConnectionId = 0;
    std::atomic<bool> m_paused{false};
};

} // namespace devserver::im::detail
