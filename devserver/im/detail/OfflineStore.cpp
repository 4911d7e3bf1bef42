#include "devserver/im/detail/OfflineStore.h"

#include "devserver/im/ImKeptMessageObserver.h"

#include <algorithm>

namespace devserver::im::detail {

void OfflineStore::store(quint64 recipient, StoredPacket packet)
{
    const quint64 tag = packet.tag;
    m_byRecipient[recipient].push_back(std::move(packet));
    if (tag && m_observer)
        m_observer->kept(recipient, tag);
}

QList<StoredPacket> OfflineStore::after(quint64 recipient, std::optional<quint64> after) const
{
    QList<StoredPacket> packets;
    const auto found = m_byRecipient.constFind(recipient);
    if (found == m_byRecipient.cend())
        return packets;
    const auto& stored = found.value();
    auto first = stored.begin();
    if (after)
        first = std::upper_bound(stored.begin(), stored.end(), *after,
                                 [](quint64 id, const StoredPacket& packet) { return id < packet.omsId; });
    packets.reserve(qsizetype(stored.end() - first));
    std::copy(first, stored.end(), std::back_inserter(packets));
    return packets;
}

qsizetype OfflineStore::count(quint64 recipient) const
{
    const auto found = m_byRecipient.constFind(recipient);
    return found == m_byRecipient.cend() ? 0 : qsizetype(found->size());
}

template<typename Predicate>
int OfflineStore::removeIf(quint64 recipient, Predicate predicate)
{
    const auto found = m_byRecipient.find(recipient);
    if (found == m_byRecipient.end())
        return 0;
    auto& stored = found.value();
    // Told before they go: remove_if leaves the removed packets' places unspecified.
    if (m_observer) {
        for (const StoredPacket& packet : stored)
            if (packet.tag && predicate(packet))
                m_observer->acknowledged(recipient, packet.tag);
    }
    const auto kept = std::remove_if(stored.begin(), stored.end(), predicate);
    const int removed = int(stored.end() - kept);
    stored.erase(kept, stored.end());
    if (stored.empty())
        m_byRecipient.erase(found);
    return removed;
}

int OfflineStore::removeByStoreId(quint64 recipient, quint64 omsId)
{
    return removeIf(recipient, [omsId](const StoredPacket& packet) { return packet.omsId == omsId; });
}

int OfflineStore::removeUpToStoreId(quint64 recipient, quint64 omsId)
{
    return removeIf(recipient, [omsId](const StoredPacket& packet) { return packet.omsId <= omsId; });
}

int OfflineStore::removeByAckId(quint64 recipient, quint64 sender, quint64 ackId)
{
    return removeIf(recipient, [sender, ackId](const StoredPacket& packet) {
        return packet.sender == sender && packet.ackId == ackId;
    });
}

int OfflineStore::removeUpToAckId(quint64 recipient, quint64 sender, quint64 senderPoint, quint64 ackId)
{
    return removeIf(recipient, [sender, senderPoint, ackId](const StoredPacket& packet) {
        return packet.sender == sender && packet.senderPoint == senderPoint && packet.ackId <= ackId;
    });
}

} // namespace devserver::im::detail
