#include "find_friend/junior_and_senior/service/WelcomeNewJoinDateCheck.h"

#include "find_friend/junior_and_senior/net/WelcomeNewNetRequest.h"

#include "user/core/CurUserInfo.h"

#include "foundation/fileconfig/FileConfigAccessors.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"

#include "platform/Clock.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/UserDefaults.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>

namespace welcome_join_date {

namespace {

constexpr qint64 kFreshSeconds = 86'400;
const QString kEntranceDateKey = QStringLiteral("entranceDate");
const QString kUpdateTimeKey = QStringLiteral("updateTime");

qint64 secondsOf(const QVariant& joinDate)
{
    return joinDate.isValid() && !joinDate.isNull() ? joinDate.toLongLong() : 0;
}

// The moment as the device's wall clock shows it, counted as if that were GMT.
qint64 shiftedToLocalWallClock(qint64 seconds)
{
    return seconds + QDateTime::fromSecsSinceEpoch(seconds).offsetFromUtc();
}

QDateTime shiftedMoment(qint64 shiftedSeconds)
{
    return QDateTime::fromSecsSinceEpoch(shiftedSeconds, Qt::UTC);
}

// The entrance moment (shifted), from a fresh entry, else the server, else a stale entry.
std::optional<qint64> shiftedEntranceMoment()
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    const QString key = entranceCacheKey();
    const QVariantMap entry = defaults.objectForKey(key).toMap();
    const QDateTime cached = entry.value(kEntranceDateKey).toDateTime();
    const QDateTime updated = entry.value(kUpdateTimeKey).toDateTime();
    const QDateTime now = platform::Clock::shared().now();
    const bool hasEntry = cached.isValid() && updated.isValid();
    if (hasEntry && updated.secsTo(now) <= kFreshSeconds)
        return cached.toSecsSinceEpoch();

    const quint64 milliseconds = WelcomeNewNetRequest::getTheSchoolEntranceTimeByUnitID(CurUserInfo::instance().dwUnitId());
    if (milliseconds != 0) {
        const qint64 shifted = shiftedToLocalWallClock(static_cast<qint64>(milliseconds / 1000));
        defaults.setObject(QVariantMap{{kEntranceDateKey, shiftedMoment(shifted)}, {kUpdateTimeKey, now}}, key);
        if (const auto saved = defaults.synchronize(); !saved)
            LOG_ERROR("entrance date: the defaults were not saved: %@", saved.error().localizedDescription());
        return shifted;
    }
    if (hasEntry)
        return cached.toSecsSinceEpoch();
    return std::nullopt;
}

} // namespace

QString entranceCacheKey()
{
    const CurUserInfo& user = CurUserInfo::instance();
    return platform::format("SCHOOL_ENTRANCETIME_(%tu|%llu)", user.dwUnitId(), user.qwUid());
}

bool isThisYearsJoinDate(const QVariant& joinDate)
{
    const std::optional<qint64> entrance = shiftedEntranceMoment();
    if (!entrance) {
        LOG_INFO("entrance date unknown: the configured one decides");
        return isJoinDateFromConfiguredEntrance(joinDate);
    }
    return shiftedToLocalWallClock(secondsOf(joinDate)) >= *entrance;
}

bool isJoinDateFromConfiguredEntrance(const QVariant& joinDate)
{
    const QVariantMap& section = ZqBaseFileConfigManager::shareManager().welcomeNewApiAttributes();
    const QDate day(zq_fileConfigWelcomeNewEntranceTimeYearKey(section).toInt(),
                    zq_fileConfigWelcomeNewEntranceTimeMonthKey(section).toInt(),
                    zq_fileConfigWelcomeNewEntranceTimeDayKey(section).toInt());
    if (!day.isValid()) {
        LOG_ERROR("configured entrance date %@ is not a date: every join date counts as this year's",
                  day.toString(Qt::ISODate));
        return true;
    }
    return secondsOf(joinDate) >= QDateTime(day, QTime(0, 0)).toSecsSinceEpoch();
}

} // namespace welcome_join_date
