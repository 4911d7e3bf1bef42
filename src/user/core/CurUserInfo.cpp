#include "user/core/CurUserInfo.h"

CurUserInfo& CurUserInfo::instance()
{
    static CurUserInfo info;
    return info;
}

std::uint64_t CurUserInfo::qwUid() const
{
    std::lock_guard lock(m_mutex);
    return m_qwUid;
}

void CurUserInfo::setQwUid(std::uint64_t uid)
{
    std::lock_guard lock(m_mutex);
    m_qwUid = uid;
}

std::uint32_t CurUserInfo::dwUnitId() const
{
    std::lock_guard lock(m_mutex);
    return m_dwUnitId;
}

void CurUserInfo::setDwUnitId(std::uint32_t unitId)
{
    std::lock_guard lock(m_mutex);
    m_dwUnitId = unitId;
}

std::int64_t CurUserInfo::userType() const
{
    std::lock_guard lock(m_mutex);
    return m_userType;
}

void CurUserInfo::setUserType(std::int64_t type)
{
    std::lock_guard lock(m_mutex);
    m_userType = type;
}

QString CurUserInfo::strSid() const
{
    std::lock_guard lock(m_mutex);
    return m_strSid;
}

void CurUserInfo::setStrSid(const QString& sid)
{
    std::lock_guard lock(m_mutex);
    m_strSid = sid;
}
