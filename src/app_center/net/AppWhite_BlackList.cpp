#include "app_center/net/AppWhite_BlackList.h"

namespace {

// The first entry of that id and code, or none.
AppInfoLitePtr findEntry(const QList<AppInfoLitePtr>& list, std::uint32_t appId, const QString& permCode)
{
    for (const AppInfoLitePtr& entry : list) {
        if (entry->dwAppId == appId && entry->strPermCode == permCode)
            return entry;
    }
    return nullptr;
}

void removeFirst(QList<AppInfoLitePtr>& list, std::uint32_t appId, const QString& permCode)
{
    if (const AppInfoLitePtr entry = findEntry(list, appId, permCode))
        list.removeOne(entry);
}

} // namespace

std::shared_ptr<AppInfoLite> AppInfoLite::infoWithAppId(std::uint32_t appId, const QString& permCode,
                                                        const QString& bussId, bool onlyNotify)
{
    auto info = std::make_shared<AppInfoLite>();
    info->dwAppId = appId;
    info->strPermCode = permCode;
    info->strBussId = bussId;
    info->bNotifyOnly = onlyNotify;
    return info;
}

AppWhite_BlackList& AppWhite_BlackList::instance()
{
    static AppWhite_BlackList registry;
    return registry;
}

AppWhite_BlackList::AppWhite_BlackList()
{
    m_whiteList = {AppInfoLite::infoWithAppId(9122, QStringLiteral("9180"), QStringLiteral("")),
                   AppInfoLite::infoWithAppId(9121, QStringLiteral("9170"), QStringLiteral(""))};
    m_blackList = {AppInfoLite::infoWithAppId(9123, QStringLiteral("9191"), QStringLiteral(""), true)};
}

void AppWhite_BlackList::addWhiteList(const AppInfoLitePtr& info)
{
    if (!info)
        return;
    std::lock_guard lock(m_mutex);
    m_whiteList.append(info);
}

void AppWhite_BlackList::addBlackList(const AppInfoLitePtr& info)
{
    if (!info)
        return;
    std::lock_guard lock(m_mutex);
    m_blackList.append(info);
}

void AppWhite_BlackList::addWhiteList(std::uint32_t appId, const QString& permCode)
{
    addWhiteList(AppInfoLite::infoWithAppId(appId, permCode, QStringLiteral("")));
}

void AppWhite_BlackList::addBlackList(std::uint32_t appId, const QString& permCode)
{
    addBlackList(AppInfoLite::infoWithAppId(appId, permCode, QStringLiteral("")));
}

void AppWhite_BlackList::removeFromWhiteList(const AppInfoLitePtr& info)
{
    std::lock_guard lock(m_mutex);
    m_whiteList.removeOne(info);
}

void AppWhite_BlackList::removeFromBlackList(const AppInfoLitePtr& info)
{
    std::lock_guard lock(m_mutex);
    m_blackList.removeOne(info);
}

void AppWhite_BlackList::removeFromWhiteList(std::uint32_t appId, const QString& permCode)
{
    std::lock_guard lock(m_mutex);
    removeFirst(m_whiteList, appId, permCode);
}

void AppWhite_BlackList::removeFromBlackList(std::uint32_t appId, const QString& permCode)
{
    std::lock_guard lock(m_mutex);
    removeFirst(m_blackList, appId, permCode);
}

bool AppWhite_BlackList::isAppInWhiteList(const AppInfoLite& info) const
{
    return isAppInWhiteList(info.dwAppId, info.strPermCode);
}

bool AppWhite_BlackList::isAppInBlackList(const AppInfoLite& info) const
{
    return isAppInBlackList(info.dwAppId, info.strPermCode);
}

bool AppWhite_BlackList::isAppInWhiteList(std::uint32_t appId, const QString& permCode) const
{
    std::lock_guard lock(m_mutex);
    return findEntry(m_whiteList, appId, permCode) != nullptr;
}

bool AppWhite_BlackList::isAppInBlackList(std::uint32_t appId, const QString& permCode) const
{
    std::lock_guard lock(m_mutex);
    return findEntry(m_blackList, appId, permCode) != nullptr;
}

bool AppWhite_BlackList::isAppInBlackList(std::uint32_t appId, const QString& permCode, bool onlyNotify) const
{
    std::lock_guard lock(m_mutex);
    for (const AppInfoLitePtr& entry : m_blackList) {
        if (entry->dwAppId == appId && entry->strPermCode == permCode && entry->bNotifyOnly == onlyNotify)
            return true;
    }
    return false;
}

QList<AppInfoLitePtr> AppWhite_BlackList::arrWhiteList() const
{
    std::lock_guard lock(m_mutex);
    return m_whiteList;
}

QList<AppInfoLitePtr> AppWhite_BlackList::arrBlackList() const
{
    std::lock_guard lock(m_mutex);
    return m_blackList;
}
