#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>
#include <vector>

namespace devserver::im {
class ImKeptMessageObserver;
}

namespace devserver::im::detail {

// A packet kept for a recipient until acknowledged: the offline fetch hands it out, and the
// acknowledgements name it by store id or by its sender and acknowledgement id.
struct StoredPacket {
    quint64 omsId = 0;
    quint16 command = 0;
    QByteArray body;
    quint64 sender = 0;
    quint64 senderPoint = 0;
    quint64 ackId = 0;
    quint64 tag = 0; // told to the observer when kept and when taken out (0: never)
};

// Every recipient's unacknowledged messages, in store order. Not thread-safe: it lives on the
// IM server's queue. Each remove answers how many packets went.
class OfflineStore {
public:
    // Tagged packets are told to it as they are kept and taken out.
    void setObserver(std::shared_ptr<ImKeptMessageObserver> observer) { m_observer = std::move(observer); }

    // Store ids only grow, so each recipient's list stays sorted by them.
    void store(quint64 recipient, StoredPacket packet);

    // The recipient's packets with a store id above `after` (all without it), oldest first.
    QList<StoredPacket> after(quint64 recipient, std::optional<quint64> after) const;
    qsizetype count(quint64 recipient) const;

    int removeByStoreId(quint64 recipient, quint64 omsId);
    int removeUpToStoreId(quint64 recipient, quint64 omsId);
    int removeByAckId(quint64 recipient, quint64 sender, quint64 ackId);
    // Everything from that point of the sender up to the acknowledgement id.
    int removeUpToAckId(quint64 recipient, quint64 sender, quint64 senderPoint, quint64 ackId);

private:
    template<typename Predicate>
    int removeIf(quint64 recipient, Predicate predicate);

    QHash<quint64, std::vector<StoredPacket>> m_byRecipient;
    std::shared_ptr<ImKeptMessageObserver> m_observer;
};

} // namespace devserver::im::detail
