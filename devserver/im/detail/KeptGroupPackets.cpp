#include "devserver/im/detail/KeptGroupPackets.h"

#include <algorithm>

namespace devserver::im::detail {

void KeptGroupPackets::keep(quint64 recipient, KeptGroupPacket packet)
{
    m_byRecipient[recipient].push_back(std::move(packet));
}

QList<KeptGroupPacket> KeptGroupPackets::of(quint64 recipient) const
{
    const auto found = m_byRecipient.constFind(recipient);
    if (found == m_byRecipient.cend())
        return {};
    return QList<KeptGroupPacket>(found->begin(), found->end());
}

int KeptGroupPackets::remove(quint64 recipient, const GroupKey& key, quint64 id, const QList<quint16>& commands)
{
    const auto found = m_byRecipient.find(recipient);
    if (found == m_byRecipient.end())
        return 0;
    auto& kept = found.value();
    const auto gone = std::remove_if(kept.begin(), kept.end(), [&](const KeptGroupPacket& packet) {
        return packet.id == id && packet.key == key && commands.contains(packet.command);
    });
    const int removed = int(kept.end() - gone);
    kept.erase(gone, kept.end());
    if (kept.empty())
        m_byRecipient.erase(found);
    return removed;
}

} // namespace devserver::im::detail
