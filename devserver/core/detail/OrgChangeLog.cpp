#include "devserver/core/detail/OrgChangeLog.h"

#include <QDateTime>

#include <algorithm>

namespace devserver::detail {

qint64 OrgChangeLog::tick()
{
    m_lastTime = std::max(QDateTime::currentSecsSinceEpoch(), m_lastTime + 1);
    return m_lastTime;
}

void OrgChangeLog::forgetHistory()
{
    m_horizon = tick();
    const auto before = [this](const auto& removal) { return removal.time < m_horizon; };
    std::erase_if(m_removedDepartments, before);
    std::erase_if(m_removedMemberships, before);
}

quint64 OrgChangeLog::recordOrg(Operation operation, Object object, quint32 node, quint64 objectId)
{
    m_orgRecords.push_back({node, operation, object, objectId, ++m_org.orgver});
    return m_org.orgver;
}

quint64 OrgChangeLog::recordClass(Operation operation, Object object, quint32 node, quint64 objectId)
{
    m_classRecords.push_back({node, operation, object, objectId, ++m_class.orgver});
    return m_class.orgver;
}

std::span<const OrgChangeLog::Record> OrgChangeLog::after(const std::vector<Record>& records, quint64 version)
{
    const auto first = std::upper_bound(records.begin(), records.end(), version,
                                        [](quint64 wanted, const Record& record) { return wanted < record.version; });
    return {first, records.end()};
}

} // namespace devserver::detail
