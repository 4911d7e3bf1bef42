#pragma once

#include <QHash>
#include <QList>
#include <QSet>

#include <atomic>
#include <mutex>
#include <optional>

namespace devserver::im::detail {

// What the test controls told the server about commands: those not to answer, and those whose
// next requests get a given status in place of their handling. Set from any thread, read on
// the IM server's queue for every packet, so the common case (none) costs one atomic load.
class CommandSwitches {
public:
    void setAnswering(quint16 command, bool answering);
    bool isAnswering(quint16 command) const;
    QList<quint16> unanswered() const;

    // The next `times` requests of the command are answered `status` (0 times: none).
    void scriptStatus(quint16 command, quint16 status, int times);
    // The status for this request of the command, counting it; nothing when none is scripted.
    std::optional<quint16> takeScriptedStatus(quint16 command);
    // Every command answered again, none scripted.
    void clear();

private:
    struct Scripted {
        quint16 status = 0;
        int times = 0;
    };

    void updateAny(); // with m_mutex held

    mutable std::mutex m_mutex;
    QSet<quint16> m_unanswered;          // guarded by m_mutex
    QHash<quint16, Scripted> m_scripted; // guarded by m_mutex
    std::atomic<bool> m_any{false};
};

} // namespace devserver::im::detail
