#pragma once

#include <QList>
#include <QSet>

#include <atomic>
#include <mutex>

namespace devserver::im::detail {

// The commands the test controls told the server not to answer. Set from any thread, read on
// the IM server's queue for every packet, so the common case (none) costs one atomic load.
class CommandSwitches {
public:
    void setAnswering(quint16 command, bool answering);
    bool isAnswering(quint16 command) const;
    QList<quint16> unanswered() const;

private:
    mutable std::mutex m_mutex;
    QSet<quint16> m_unanswered; // guarded by m_mutex
    std::atomic<bool> m_anyUnanswered{false};
};

} // namespace devserver::im::detail
