#pragma once

#include "devserver/im/ImConnectionInfo.h"

#include <QList>

#include <map>
#include <mutex>

namespace devserver::im::detail {

// The open connections as the test controls see them: written on the IM server's queue when a
// connection opens, changes stage or closes, read from any thread without waiting for that
// queue. Thread-safe.
class ConnectionBoard {
public:
    void update(const ImConnectionInfo& info);
    void remove(quint64 connectionId);

    QList<ImConnectionInfo> list() const;
    QList<quint64> connectionsOf(quint64 uid) const;

private:
    mutable std::mutex m_mutex;
    std::map<quint64, ImConnectionInfo> m_infos; // by connection id, so in accept order; guarded
};

} // namespace devserver::im::detail
