#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

namespace devserver::im::detail {

// A group message or notice pushed to one user, kept until the user acknowledges it: its
// group, the command it was pushed as, the id an acknowledgement names it by (the message id,
// an outsider message's acknowledgement id, 0 for a notice, which carries none) and the body.
struct KeptGroupPacket {
    GroupKey key;
    quint16 command = 0;
    quint64 id = 0;
    QByteArray body;
};

// Every user's unacknowledged group messages and notices, in the order they were pushed. Not
// thread-safe: it lives on the IM server's queue.
class KeptGroupPackets {
public:
    void keep(quint64 recipient, KeptGroupPacket packet);
    QList<KeptGroupPacket> of(quint64 recipient) const;
    // Removes the recipient's packets of that group with that id pushed as one of `commands`;
    // answers how many went.
    int remove(quint64 recipient, const GroupKey& key, quint64 id, const QList<quint16>& commands);

private:
    QHash<quint64, std::vector<KeptGroupPacket>> m_byRecipient;
};

} // namespace devserver::im::detail
