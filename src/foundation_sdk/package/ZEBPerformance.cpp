#include "foundation_sdk/package/ZEBPerformance.h"

#include "platform/Clock.h"
#include "platform/Log.h"

#include <QTimeZone>

#include <cmath>

namespace {

constexpr std::size_t kKeptRecords = 50;

} // namespace

double ZEBPerformance::timestamp()
{
    static const QDateTime referenceDate(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return double(referenceDate.msecsTo(platform::Clock::shared().now())) / 1000.0;
}

double ZEBPerformance::markTag(const QString& tag)
{
    const double time = timestamp();
    m_tags.insert(tag, time);
    LOG_INFO("\t%@", tag);
    return time;
}

double ZEBPerformance::betweenTag(const QString& tag, const QString& otherTag)
{
    return betweenTag(tag, otherTag, true);
}

double ZEBPerformance::betweenTag(const QString& tag, const QString& otherTag, bool shouldRemove)
{
    const auto first = m_tags.constFind(tag);
    const auto second = m_tags.constFind(otherTag);
    if (first == m_tags.cend() || second == m_tags.cend())
        return 0;
    const double interval = std::fabs(*second - *first);
    if (shouldRemove) {
        m_tags.remove(tag);
        m_tags.remove(otherTag);
    }
    return interval;
}

void ZEBPerformance::recordName(const QString& name, double time)
{
    const double milliseconds = time * 1000;
    if (milliseconds >= m_valve) {
        m_records.append({name, milliseconds});
        keepTail(kKeptRecords);
    }
    LOG_INFO("Time '%@' = %.0f(ms)", name, milliseconds);
}

const QList<ZEBPerformanceRecord>& ZEBPerformance::keepTail(std::size_t count)
{
    const auto kept = qsizetype(count);
    if (m_records.size() > kept)
        m_records.remove(0, m_records.size() - kept);
    return m_records;
}
