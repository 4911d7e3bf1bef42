#pragma once

#include "devserver/im/ImAliveCheck.h"

#include <QList>

#include <mutex>

namespace devserver::im::detail {

// The alive-check echoes the points sent, oldest first: written on the IM server's queue, read
// by the test controls from any thread without waiting for it. Keeps the newest
// `kMaxEchoes`. Thread-safe.
class AliveCheckLog {
public:
    static constexpr qsizetype kMaxEchoes = 1000;

    void record(ImAliveCheckEcho echo);
    QList<ImAliveCheckEcho> echoes() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    QList<ImAliveCheckEcho> m_echoes; // guarded by m_mutex
};

} // namespace devserver::im::detail
