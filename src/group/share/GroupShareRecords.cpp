#include "group/share/GroupShareRecords.h"

QString GroupShareInfo::gid() const
{
    std::lock_guard lock(m_mutex);
    return m_gid;
}

void GroupShareInfo::setGid(const QString& gid)
{
    std::lock_guard lock(m_mutex);
    m_gid = gid;
}

QString GroupShareInfo::wem_sid() const
{
    std::lock_guard lock(m_mutex);
    return m_wem_sid;
}

void GroupShareInfo::setWem_sid(const QString& sid)
{
    std::lock_guard lock(m_mutex);
    m_wem_sid = sid;
}
