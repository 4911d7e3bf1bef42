#include "devserver/im/detail/CommandSwitches.h"

#include <algorithm>

namespace devserver::im::detail {

void CommandSwitches::setAnswering(quint16 command, bool answering)
{
    std::lock_guard lock(m_mutex);
    if (answering)
        m_unanswered.remove(command);
    else
        m_unanswered.insert(command);
    m_anyUnanswered = !m_unanswered.isEmpty();
}

bool CommandSwitches::isAnswering(quint16 command) const
{
    if (!m_anyUnanswered.load(std::memory_order_acquire))
        return true;
    std::lock_guard lock(m_mutex);
    return !m_unanswered.contains(command);
}

QList<quint16> CommandSwitches::unanswered() const
{
    std::lock_guard lock(m_mutex);
    QList<quint16> commands(m_unanswered.cbegin(), m_unanswered.cend());
    std::sort(commands.begin(), commands.end());
    return commands;
}

} // namespace devserver::im::detail
