// The application list's sections: from the store or the platform, with unread counts.
#include "app_center/core/ApplicationCenterService.h"

#include "app_center/AppRequestNet.h"
#include "app_center/db/AppDao.h"
#include "app_center/model/CurLocalAppList.h"
#include "app_center/model/AppSection.h"

#include "foundation/category/PubFunction.h"
#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <algorithm>

namespace {

// Runs the block on the main queue (counted), unless it is empty.
void onMain(const ApplicationCenterService::SectionsBlock& block, const ApplicationCenterService::SectionList& sections)
{
    if (block)
        dispatch_async_counted(platform::DispatchQueue::main(), [block, sections] { block(sections); });
}

} // namespace

// The builders keep the service alive until they called back; their store work goes through
// the counted dispatch so that a logout waits for it rather than closing the database under it.
void ApplicationCenterService::getAppInfoListFromDBWithCompleteBlock(SectionsBlock complete, bool needUpdateMsgCount)
{
    dispatch_async_counted(platform::DispatchQueue::global(),
                           [self = shared_from_this(), complete = std::move(complete), needUpdateMsgCount] {
                               const AppTypeList types = AppDao::instance().getAllAppType();
                               const AppInfoList apps = AppDao::instance().getAllAppInfo();
                               onMain(complete, self->makeUpAppSectionListForUIByAppInfoArray(apps, types, needUpdateMsgCount));
                           });
}

void ApplicationCenterService::getAppInfoListFromNetWithSuccess(SectionsBlock success, std::function<void()> failure)
{
    dispatch_async_counted(platform::DispatchQueue::global(), [self = shared_from_this(), success = std::move(success),
                                                               failure = std::move(failure)] {
        const auto net = AppRequestNet::instance();
        std::optional<platform::Error> appsError;
        std::optional<platform::Error> typesError;
        const auto apps = net->getAppInfoArrayWithError(&appsError);
        const auto types = net->getAppTypeInfoArrayWithError(&typesError);
        const bool downloaded = apps && types;
        if (!downloaded || !AppDao::instance().replaceAllAppInfoAndType(*apps, *types)) {
            const std::optional<platform::Error>& error = appsError ? appsError : typesError;
            LOG_WARN("application menu not refreshed: %@",
                     error ? error->localizedDescription() : QStringLiteral("the store refused it"));
            if (failure)
                dispatch_async_counted(platform::DispatchQueue::main(), failure);
            return;
        }
        onMain(success, self->makeUpAppSectionListForUIByAppInfoArray(*apps, *types, true));
    });
}

ApplicationCenterService::SectionList ApplicationCenterService::makeUpAppSectionListForUIByAppInfoArray(
    const AppInfoList& apps, const AppTypeList& types, bool isNeedUpdateMsgCount)
{
    const CurLocalAppList& local = CurLocalAppList::instance();
    AppInfoList visible;
    for (const auto& app : apps) {
        // The program's own record of an application stands for it; a platform that lists it
        // too must not show it twice.
        if (app && app->isAppVisable() && !local.containsApp(app->dwAppId, app->code))
            visible.append(app);
    }
    if (isNeedUpdateMsgCount)
        updateMsgCountByAppInfoArray(visible);
    // The local records are never stored, so every list (stored or downloaded) gets them here.
    visible.append(local.getAllLocalAppInfos());
    return combineAppInfoArray(visible, types);
}

void ApplicationCenterService::updateMsgCountByAppInfoArray(const AppInfoList& apps)
{
    // Ids in first-seen order, each with its codes in list order.
    QList<quint32> ids;
    QHash<quint32, QStringList> codesById;
    for (const auto& app : apps) {
        if (app->code.isEmpty())
            continue;
        if (!codesById.contains(app->dwAppId))
            ids.append(app->dwAppId);
        codesById[app->dwAppId].append(app->code);
    }
    const auto net = AppRequestNet::instance();
    for (quint32 id : ids) {
        const QStringList& codes = codesById.value(id);
        const std::optional<QVariantMap> counts = net->getAppMsgCountByAppId(id, codes, nullptr);
        if (!counts)
            continue;
        for (const QString& code : codes) {
            const auto match = std::find_if(apps.begin(), apps.end(), [&](const std::shared_ptr<AppInfo>& app) {
                return app->dwAppId == id && app->code == code;
            });
            if (match != apps.end())
                (*match)->unreadCount = counts->value(code).toULongLong();
        }
    }
}

ApplicationCenterService::SectionList ApplicationCenterService::combineAppInfoArray(const AppInfoList& apps,
                                                                                    const AppTypeList& types)
{
    SectionList sections;
    const auto addSection = [&sections](const QString& title, const AppInfoList& members) {
        if (members.isEmpty())
            return;
        auto section = std::make_shared<AppSection>();
        section->appTypeName = title;
        section->appInfoArray = members;
        sections.append(section);
    };
    for (const auto& type : types) {
        AppInfoList members;
        for (const auto& app : apps) {
            if (app->menuType == type->typecode)
                members.append(app);
        }
        addSection(type->typeName, members);
    }
    AppInfoList others;
    for (const auto& app : apps) {
        if (PubFunction::stringIsEmpty(app->menuType))
            others.append(app);
    }
    addSection(kOtherSectionTitle, others);
    return sections;
}
