#include "app_center/model/CurLocalAppList.h"

#include "platform/Bundle.h"

#include <algorithm>

namespace {

AppInfoPtr localApp(quint32 appId, const QString& code, const QString& packetName, const char* nameKey, const char* icon)
{
    auto app = std::make_shared<AppInfo>();
    app->dwAppId = appId;
    app->code = code;
    app->packetName = packetName;
    app->name = platform::localizedString(QString::fromLatin1(nameKey));
    app->display = 0;
    app->setIconUrl(CurLocalAppList::getLocalIconUrlByIconName(QString::fromLatin1(icon)));
    return app;
}

} // namespace

CurLocalAppList& CurLocalAppList::instance()
{
    static CurLocalAppList list;
    return list;
}

CurLocalAppList::CurLocalAppList()
{
    initData();
}

void CurLocalAppList::initData()
{
    m_arrApp = {marketConfigInfo(), photoKnowsConfigInfo()};
}

QList<AppInfoPtr> CurLocalAppList::getAllLocalAppInfos() const
{
    std::lock_guard lock(m_mutex);
    return m_arrApp;
}

void CurLocalAppList::setArrApp(const QList<AppInfoPtr>& apps)
{
    std::lock_guard lock(m_mutex);
    m_arrApp = apps;
}

bool CurLocalAppList::containsApp(quint32 appId, const QString& code) const
{
    std::lock_guard lock(m_mutex);
    return std::any_of(m_arrApp.begin(), m_arrApp.end(),
                       [&](const AppInfoPtr& app) { return app && app->dwAppId == appId && app->code == code; });
}

QUrl CurLocalAppList::getLocalIconUrlByIconName(const QString& name)
{
    const QString path = platform::Bundle::mainBundle().pathForResource(name, QStringLiteral("png"), QStringLiteral("images"));
    return path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
}

AppInfoPtr CurLocalAppList::marketConfigInfo()
{
    return localApp(1, QStringLiteral("market"), kMarketPackage, "CurLocalAppList_secondary_market",
                    "applicationCenter_secondMarketIcon@2x");
}

AppInfoPtr CurLocalAppList::photoKnowsConfigInfo()
{
    return localApp(2, QStringLiteral("photoknows"), kPhotoKnowsPackage, "CurLocalAppList_photo_talented_people",
                    "applicationCenter_photoKnowsIcon@2x");
}
