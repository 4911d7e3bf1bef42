#include "LoopbackImUser.h"

#include "OffscreenByDefault.h"
#include "UserDatabases.h"

#include "im/module/IMModuleServiceContext.h"
#include "im/service/IMService.h"

#include "foundation/db/DatabaseInterfaceInstance.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/CurUserInfo.h"

#include "platform/Bundle.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"
#include "platform/Services.h"

#include "testsupport/FakeApplicationLifecycle.h"
#include "testsupport/FakeReachability.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QTimer>

namespace benchsupport {

bool becomeLoopbackImUser(const QString& folder, quint16 imPort, quint64 uid, quint32 unit, const QString& sid)
{
    const QVariantMap node{
        {QStringLiteral("IMS_API_URL"),
         QVariantMap{{QStringLiteral("ip"), QStringLiteral("127.0.0.1")}, {QStringLiteral("port"), imPort},
                     {QStringLiteral("message_crypted"), false}}},
        // A configured IM address counts only beside a configured file server.
        {QStringLiteral("KIV_API_URL"),
         QVariantMap{{QStringLiteral("VERSION"), QVariantMap{{QStringLiteral("sfs"), QStringLiteral("127.0.0.1:9")}}}}},
        {QStringLiteral("PRODUCT_CONFIG"), QVariantMap{{QStringLiteral("apns_id"), 7}, {QStringLiteral("app_id"), 1000132}}},
    };
    const QDir place(folder);
    const QString config = place.filePath(QStringLiteral("SysConfig.plist"));
    if (!platform::PropertyList::writeFile(config, QVariantMap{{QStringLiteral("selectNode"), QStringLiteral("NODE")},
                                                               {QStringLiteral("NODE"), node}},
                                           platform::PropertyListFormat::Xml))
        return false;
    ZqBaseFileConfigManager::useConfigurationFile(config);

    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    // A network and the foreground, whatever the machine says: the link is on loopback.
    platform::Services::setReachability(std::make_shared<testsupport::FakeReachability>());
    platform::Services::setApplicationLifecycle(std::make_shared<testsupport::FakeApplicationLifecycle>());
    CurUserInfo& user = CurUserInfo::instance();
    user.setQwUid(uid);
    user.setStrSid(sid);
    user.setDwUnitId(unit);
    if (!setUpUserDatabases(place.filePath(QStringLiteral("cache")), uid))
        return false;
    const auto service = im::IMService::instance();
    service->setContext(std::make_shared<IMModuleServiceContext>(service->context()));
    return true;
}

bool waitFor(const std::function<bool()>& condition)
{
    // Blocks in the event loop between looks: a wait that spun would take one of the two pinned
    // cores from the threads it measures. The conditions read counters that other threads bump
    // without posting here, so a short tick wakes the loop.
    const QDeadlineTimer deadline(120000);
    QTimer tick;
    tick.start(1);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool logInUntil(const std::function<bool()>& arrived)
{
    im::IMService::instance()->onLogin();
    return waitFor(arrived);
}

void logOut()
{
    const auto service = im::IMService::instance();
    service->disconnectService();
    waitFor([&] { return service->status() == im::IMService::Offline; });
}

int runLoopbackImBenchmarks(int argc, char** argv, const std::vector<Ratio>& ratios, const std::function<void()>& endSetup)
{
    // The link's service and the message store want a GUI application (offscreen here).
    benchsupport::useOffscreenUnlessChosen();
    QGuiApplication application(argc, argv);
    platform::log::removeAllSinks();
    platform::log::setLevel(platform::log::Level::Error);
    const int result = runWithRatios(argc, argv, ratios);
    im::IMService::instance()->disconnectService();
    DatabaseInterfaceInstance::instance(InterfaceFactory::factory())->releaseDatabases();
    endSetup();
    return result;
}

} // namespace benchsupport
