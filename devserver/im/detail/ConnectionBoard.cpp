#include "devserver/im/detail/ConnectionBoard.h"

namespace devserver::im::detail {

void ConnectionBoard::update(const ImConnectionInfo& info)
{
    std::lock_guard lock(m_mutex);
    m_infos[info.id] = info;
}

void ConnectionBoard::remove(quint64 connectionId)
{
    std::lock_guard lock(m_mutex);
    m_infos.erase(connectionId);
}

QList<ImConnectionInfo> ConnectionBoard::list() const
{
    std::lock_guard lock(m_mutex);
    QList<ImConnectionInfo> infos;
    infos.reserve(qsizetype(m_infos.size()));
    for (const auto& [id, info] : m_infos)
        infos.append(info);
    return infos;
}

QList<quint64> ConnectionBoard::connectionsOf(quint64 uid) const
{
    std::lock_guard lock(m_mutex);
    QList<quint64> ids;
    for (const auto& [id, info] : m_infos) {
        if (info.uid == uid)
            ids.append(id);
    }
    return ids;
}

} // namespace devserver::im::detail
