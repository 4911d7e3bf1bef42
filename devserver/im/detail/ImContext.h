#pragma once

#include "devserver/im/ImAccounts.h"
#include "devserver/im/ImServerOptions.h"
#include "devserver/im/detail/GroupHistory.h"
#include "devserver/im/detail/GroupMembership.h"
#include "devserver/im/detail/IdSequence.h"
#include "devserver/im/detail/KeptGroupPackets.h"
#include "devserver/im/detail/OfflineStore.h"
#include "devserver/im/detail/PointRegistry.h"
#include "devserver/im/detail/RecentContacts.h"
#include "devserver/im/detail/ServerBodies.h"

#include <chrono>
#include <memory>

namespace devserver::im::detail {

class ImConnection;

// What the command handlers of the IM server share: the options, the accounts, the live
// points and the stores. Not thread-safe: it lives on the IM server's queue.
class ImContext {
public:
    // The most items a paged answer carries in one packet, whatever the page size, so a page
    // of long messages stays well inside what a client takes.
    static constexpr qsizetype kMaxPageBytes = 256 * 1024;

    ImContext(const ImServerOptions& options, std::shared_ptr<ImAccounts> accounts, quint64 firstId);

    const ImServerOptions& options() const { return m_options; }
    ImAccounts& accounts() const { return *m_accounts; }

    PointRegistry points;
    OfflineStore offline;
    GroupHistory groups;
    GroupMembership membership;
    KeptGroupPackets keptGroupPackets;
    RecentContacts contacts;
    // Message ids (one-to-one and group), offline store ids and point ids.
    IdSequence messageIds;
    IdSequence storeIds;
    IdSequence pointIds;

    // Whole seconds since 1970 on the shared clock. The wall clock is read once a second and
    // carried forward on the monotonic one in between: reading it costs a time-zone lookup,
    // and every message asks.
    quint32 now();
    // The point of a logged-in connection.
    Point* pointOf(const ImConnection& connection);
    static ServerBodies::Sender senderOf(const Point& point);

private:
    const ImServerOptions m_options;
    const std::shared_ptr<ImAccounts> m_accounts;
    qint64 m_wallMsAtReading = 0;
    std::chrono::milliseconds m_monotonicAtReading{-1};
};

} // namespace devserver::im::detail
