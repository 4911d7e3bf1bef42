#pragma once

#include <QtGlobal>

#include <chrono>

namespace devserver::im {

// How to start the IM server. It listens on 127.0.0.1 only.
struct ImServerOptions {
    // The client's heartbeat comes every 240 s, so the idle limit must lie above that.
    static constexpr std::chrono::seconds kHeartbeatInterval{240};

    // 0: a free port.
    quint16 port = 0;
    // A packet announcing a longer body closes its connection. The largest body a client
    // sends is a few counted strings of at most 64 KiB each.
    quint32 maxBodyLength = 256 * 1024;
    // A connection that sends nothing for this long is closed.
    std::chrono::seconds idleLimit{600};
    // Items per page of the paged answers: offline messages, recent contacts, group messages.
    int pageSize = 20;
    // The version the session check answers with.
    quint32 serverVersion = 1;
    // A peer that leaves this much of the server's output unread is dropped, so a client that
    // stops reading cannot make the server hold its pushes without end.
    qint64 maxUnsentBytes = 16 * 1024 * 1024;
};

} // namespace devserver::im
