#include "photowall/detail/SchoolmateSearchCache.h"

#include "org/core/OrgInterface.h"

namespace photowall_detail {

namespace {

QList<std::uint64_t> searchSchoolmates(const QString& keyword)
{
    const std::shared_ptr<OrgInterface> org = OrgInterface::singleton();
    QList<std::uint64_t> uids;
    if (!org)
        return uids;
    for (qint64 uid : org->schoolmateUids(keyword))
        uids.append(std::uint64_t(uid));
    return uids;
}

} // namespace

QList<std::uint64_t> SchoolmateSearchCache::page(const YbQXPhotoWallSearchCondition& condition, bool resetCache)
{
    std::lock_guard lock(m_mutex);
    if (resetCache)
        m_results.clear();
    auto result = m_results.find(condition.keyword);
    if (result == m_results.end())
        result = m_results.insert(condition.keyword, searchSchoolmates(condition.keyword));
    const auto size = std::uint64_t(result->size());
    if (condition.offset >= size)
        return {};
    const std::uint64_t length = std::min(condition.amount, size - condition.offset);
    return result->mid(qsizetype(condition.offset), qsizetype(length));
}

void SchoolmateSearchCache::clear()
{
    std::lock_guard lock(m_mutex);
    m_results.clear();
}

} // namespace photowall_detail
