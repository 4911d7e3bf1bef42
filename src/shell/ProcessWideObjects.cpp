#include "shell/ProcessWideObjects.h"

#include "shell/AppLifecycleManager.h"
#include "shell/MyColorThemeFactory.h"
#include "shell/StoreNoticeAlerts.h"
#include "shell/browser/ZqWebBridgePolicy.h"
#include "shell/image/ImageSaveInterface.h"

#include "foundation/dispatch/GlobalSerialQueue.h"
#include "foundation/fileconfig/ZqBaseFileConfigManager.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/service/IMService.h"
#include "login/session/LoginForumSession.h"
#include "square/service/ForumSDKWrapperService.h"
#include "user/net/UserNet.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

namespace {

constexpr int kExitPatienceMs = 5000;

// The session keeper's renewals reach the forum SDK through the square's wrapper.
class SquareForumSession final : public LoginForumSession {
public:
    void resetForumSdkSessionId() override { ForumSDKWrapperService::resetForumSdkSessionId(); }
};

} // namespace

void makeProcessWideObjects()
{
    // The application's colour theme answers every theme request from here on.
    MyColorThemeFactory::registerTheme();
    // The real toasts and loading panel behind ProgressHUDExt, before anything asks for one.
    ProgressHUDExtOverlay::instance();
    // What the stores must tell the user (their key in a file, the history set aside) shows as
    // alerts from here on, and what they left meanwhile at once.
    installStoreNoticeAlerts();
    // Pictures named by file id load through the image client's base URL.
    ImageSaveInterface::registerImageURLService();
    // The browser's payment calls answer the platform's own hosts only.
    const ZqBaseFileConfigManager& configuration = ZqBaseFileConfigManager::shareManager();
    ZqWebBridgePolicy::install(std::make_shared<ZqWebBridgePolicy>(
        ZqWebBridgePolicy::fromConfiguration(configuration.serverNode(), configuration.localSettings())));
    // Each renewed session is handed to the forum SDK.
    LoginForumSession::install(std::make_shared<SquareForumSession>());
    global_serial_queue();
    // The IM service comes first of the application's objects: its queue, heartbeat and the
    // lookup of the IM server; then the user module's handler of profile notices.
    const std::shared_ptr<im::IMService> imService = im::IMService::instance();
    imService->setContext(std::make_shared<IMModuleServiceContext>(imService->context()));
    imService->setOnlineHandler([] { AppLifecycleManager::instance().handleNotifyIMServiceStatusOnline(); });
    imService->prepare();
    UserNet::instance();
}

void closeProcessWideObjects()
{
    QEventLoop loop;
    QTimer::singleShot(kExitPatienceMs, &loop, &QEventLoop::quit);
    im::IMService::instance()->closeForExit([guard = QPointer<QEventLoop>(&loop)] {
        if (guard)
            guard->quit();
    });
    loop.exec();
}
