// The refresh gate, its stored dates and the completion event.
#include "org/manager/BaseOrgUpdateManager.h"

#include "org/net/DeptNetRequest.h"
#include "org/store/OrgDao.h"

#include "foundation/event/UiNotification.h"

#include "user/core/CurUserInfo.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QTimeZone>

namespace {

QString userKey()
{
    return QStringLiteral("updateTime/%1").arg(CurUserInfo::instance().qwUid());
}

} // namespace

bool BaseOrgUpdateManager::updateOrg()
{
    if (m_isUpdatingUnit)
        return false;
    return updateCurrentUnit();
}

bool BaseOrgUpdateManager::updateCurrentUnit()
{
    const std::uint32_t unitId = CurUserInfo::instance().dwUnitId();
    if (!tryStartUpdate())
        return false;
    const bool refreshed = updateUnitAllInfo(unitId);
    // The refresh is over before anyone hears of it: observers run on this thread and on the
    // main queue at once, and one that asks for the next refresh (or a pull that would wait for
    // this one's event to end its animation) must not find this one still running.
    finishUpdate();
    UiNotification::initWithCode(kOrgRefreshEvent, refreshed ? 200 : 204).postNotification();
    return true;
}

bool BaseOrgUpdateManager::tryStartUpdate()
{
    bool idle = false;
    // Taken first, so a second caller at the same instant is refused.
    if (!m_isUpdatingUnit.compare_exchange_strong(idle, true))
        return false;
    if (m_isForceUpdate)
        return true;
    const QDateTime last = lastUpdateTime();
    if (!last.isValid() || last.secsTo(platform::Clock::shared().now()) >= kRefreshInterval)
        return true;
    m_isUpdatingUnit = false;
    return false;
}

void BaseOrgUpdateManager::finishUpdate()
{
    const QDateTime stored = setUserUpdateTime(platform::Clock::shared().now());
    {
        std::lock_guard lock(m_mutex);
        m_lastUpdateTime = stored;
    }
    m_isForceUpdate = false;
    m_isUpdatingUnit = false;
}

void BaseOrgUpdateManager::initData()
{
    m_isUpdatingUnit = false;
    m_isForceUpdate = false;
    const QDateTime stored = getUserUpdateTime();
    std::lock_guard lock(m_mutex);
    m_lastUpdateTime = stored;
}

bool BaseOrgUpdateManager::updateUnitAllInfo(std::uint32_t /*unitId*/)
{
    return true;
}

bool BaseOrgUpdateManager::doUnitInfo(std::uint32_t unitId)
{
    if (OrgDao::instance().unitWithUnitId(unitId))
        return true;
    const UnitPtr unit = DeptNetRequest::requestUnitInfo(unitId);
    if (!unit)
        return false;
    OrgDao::instance().saveAllUnit({unit});
    return true;
}

QDateTime BaseOrgUpdateManager::lastUpdateTime() const
{
    std::lock_guard lock(m_mutex);
    return m_lastUpdateTime;
}

QDateTime BaseOrgUpdateManager::getUserUpdateTime() const
{
    const QVariant stored =
        platform::UserDefaults::standardUserDefaults().objectForKey(kUpdateTimeKey).toMap().value(userKey());
    const QDateTime date = stored.toDateTime();
    return date.isValid() ? date : QDateTime::fromSecsSinceEpoch(1, QTimeZone::utc());
}

QDateTime BaseOrgUpdateManager::setUserUpdateTime(const QDateTime& date)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    QVariantMap times = defaults.objectForKey(kUpdateTimeKey).toMap();
    times.insert(userKey(), date);
    defaults.setObject(times, kUpdateTimeKey);
    return date;
}
