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
    updateAny();
}

bool CommandSwitches::isAnswering(quint16 command) const
{
    if (!m_any.load(std::memory_order_acquire))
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

void CommandSwitches::clear()
{
    std::lock_guard lock(m_mutex);
    m_unanswered.clear();
    m_scripted.clear();
    updateAny();
}

void CommandSwitches::scriptStatus(quint16 command, quint16 status, int times)
{
    std::lock_guard lock(m_mutex);
    if (times > 0)
        m_scripted.insert(command, {status, times});
    else
        m_scripted.remove(command);
    updateAny();
}

std::optional<quint16> CommandSwitches::takeScriptedStatus(quint16 command)
{
    if (!m_any.load(std::memory_order_acquire))
        return std::nullopt;
    std::lock_guard lock(m_mutex);
    const auto found = m_scripted.find(command);
    if (found == m_scripted.end())
        return std::nullopt;
    const quint16 status = found->status;
    if (--found->times == 0) {
        m_scripted.erase(found);
        updateAny();
    }
    return status;
}

void CommandSwitches::updateAny()
{
    m_any = !m_unanswered.isEmpty() || !m_scripted.isEmpty();
}

} // namespace devserver::im::detail
