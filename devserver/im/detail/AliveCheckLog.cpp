#include "devserver/im/detail/AliveCheckLog.h"

namespace devserver::im::detail {

void AliveCheckLog::record(ImAliveCheckEcho echo)
{
    std::lock_guard lock(m_mutex);
    if (m_echoes.size() == kMaxEchoes)
        m_echoes.removeFirst();
    m_echoes.append(std::move(echo));
}

QList<ImAliveCheckEcho> AliveCheckLog::echoes() const
{
    std::lock_guard lock(m_mutex);
    return m_echoes;
}

void AliveCheckLog::clear()
{
    std::lock_guard lock(m_mutex);
    m_echoes.clear();
}

} // namespace devserver::im::detail
