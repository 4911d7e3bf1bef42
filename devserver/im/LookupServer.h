#pragma once

#include "devserver/im/LookupServerOptions.h"

#include "platform/DispatchQueue.h"
#include "platform/Result.h"

#include <memory>

namespace devserver::im {

namespace detail {
class LookupServerCore;
}

// The server lookup of the stand-in backend: a client opens a short TCP connection, sends the
// 20-byte request and reads the reply that names the IM server; the server then closes.
//
// It runs on a serial queue of its own ("devserver.lookup"). The pause control may be used
// from any thread; start and destruction belong to the thread that owns the object.
class LookupServer {
public:
    static inline const QString kErrorDomain = QStringLiteral("tovane.devserver.lookup");

    // Listens on 127.0.0.1; fails when an address is not IPv4, the text does not fit the
    // reply or the port is taken.
    static platform::Result<std::unique_ptr<LookupServer>> start(const LookupServerOptions& options);
    ~LookupServer();
    LookupServer(const LookupServer&) = delete;
    LookupServer& operator=(const LookupServer&) = delete;

    quint16 port() const { return m_port; }

    // Test control: while paused, requests are read but their replies held back; resuming
    // answers them.
    void setPaused(bool paused);
    // Closes every connection and answers again, as at the start, on the same port. Waits for
    // the server's queue.
    void reset();

private:
    LookupServer() = default;

    platform::DispatchQueuePtr m_queue;
    std::shared_ptr<detail::LookupServerCore> m_core; // lives on m_queue; made and destroyed there
    quint16 m_port = 0;
};

} // namespace devserver::im
