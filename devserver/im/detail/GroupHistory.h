#pragma once

#include "devserver/im/detail/GroupKey.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <vector>

namespace devserver::im::detail {

// A group message as sent: its id, content type, time and content block.
struct StoredGroupMessage {
    quint64 id = 0;
    quint16 msgType = 0;
    quint32 time = 0;
    QByteArray block;
};

// The messages of every group, which members fetch when they start receiving, and how far
// each member has acknowledged them. Not thread-safe: it lives on the IM server's queue.
class GroupHistory {
public:
    // Ids only grow, so each group's list stays sorted by them.
    void append(const GroupKey& key, StoredGroupMessage message);
    // The newest `count` messages with an id above `after`, oldest first.
    QList<StoredGroupMessage> newest(const GroupKey& key, quint64 after, int count) const;
    // The group's newest message id, 0 when it has none.
    quint64 lastId(const GroupKey& key) const;

    // Records that the member has seen the group's messages up to the id.
    void acknowledge(const GroupKey& key, quint64 uid, quint64 msgId);
    quint64 acknowledged(const GroupKey& key, quint64 uid) const;

private:
    struct Group {
        std::vector<StoredGroupMessage> messages;
        QHash<quint64, quint64> acknowledged; // uid -> id
    };

    QHash<GroupKey, Group> m_groups;
};

} // namespace devserver::im::detail
