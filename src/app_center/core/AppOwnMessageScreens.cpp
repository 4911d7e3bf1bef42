#include "app_center/core/AppOwnMessageScreens.h"

#include <QHash>

#include <mutex>
#include <utility>

namespace {

struct OwnScreens {
    std::mutex mutex;
    QHash<std::pair<std::uint32_t, QString>, AppOwnMessageScreens::Maker> makers; // guarded by mutex
};

OwnScreens& ownScreens()
{
    static OwnScreens screens;
    return screens;
}

} // namespace

void AppOwnMessageScreens::install(std::uint32_t appId, const QString& appCode, Maker maker)
{
    OwnScreens& screens = ownScreens();
    std::lock_guard lock(screens.mutex);
    if (maker)
        screens.makers.insert({appId, appCode}, std::move(maker));
    else
        screens.makers.remove({appId, appCode});
}

UIViewController* AppOwnMessageScreens::create(std::uint32_t appId, const QString& appCode)
{
    Maker maker;
    {
        OwnScreens& screens = ownScreens();
        std::lock_guard lock(screens.mutex);
        maker = screens.makers.value({appId, appCode});
    }
    // Made outside the lock: a screen's set-up may ask for another.
    return maker ? maker() : nullptr;
}
