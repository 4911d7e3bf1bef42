#pragma once

#include "message/MsgBase.h"

#include <QHash>
#include <QList>

#include <chrono>
#include <mutex>

namespace im {

// The messages a handler has written to the link, by the packet's sequence number, until the
// server's answer is applied. The time-out sweep fails those sent more than 60 s ago, but keeps
// them 10 minutes more: an answer that comes late still finds its message, turns it sent and
// writes its row, so a delivered message is never left failed to be sent twice.
//
// Reached from the IM service queue, the answer workers and the sweep: every operation takes
// the one lock.
class IMSendingCache {
public:
    // A message fails once its time lies more than this before the sweep.
    static constexpr std::chrono::seconds kAnswerTimeout{60};
    // How long a failed message still waits for a late answer.
    static constexpr std::chrono::minutes kLateAnswerKeep{10};

    void insert(quint32 seq, const MsgBasePtr& message);
    // Takes the message the answer of that sequence number is for (waiting or already failed);
    // nothing for an unknown number or one already taken, so a second answer is ignored.
    MsgBasePtr take(quint32 seq);
    // The sweep at `nowMs` (ms since 1970): answers the waiting messages whose time lies more
    // than 60 s before it, now kept as failed, and forgets failed ones kept 10 minutes. The
    // caller fails and writes the answered ones.
    QList<MsgBasePtr> sweep(qint64 nowMs);
    // Every message still waiting for its answer (the termination sweep fails them).
    QList<MsgBasePtr> waiting() const;
    bool contains(quint32 seq) const;

private:
    struct Entry {
        MsgBasePtr message;
        qint64 sweptAtMs = 0; // 0 while waiting
    };

    mutable std::mutex m_mutex;
    QHash<quint32, Entry> m_entries; // guarded by m_mutex
};

} // namespace im
