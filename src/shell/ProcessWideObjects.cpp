#include "shell/ProcessWideObjects.h"

#include "shell/AppLifecycleManager.h"
#include "shell/MyColorThemeFactory.h"

#include "foundation/dispatch/GlobalSerialQueue.h"
#include "im/module/IMModuleServiceContext.h"
#include "im/service/IMService.h"
#include "user/net/UserNet.h"

#include "ui_framework/hud/ProgressHUDExtOverlay.h"

void makeProcessWideObjects()
{
    // The application's colour theme answers every theme request from here on.
    MyColorThemeFactory::registerTheme();
    // The real toasts and loading panel behind ProgressHUDExt, before anything asks for one.
    ProgressHUDExtOverlay::instance();
    global_serial_queue();
    // The IM service comes first of the application's objects: its queue, heartbeat and the
    // lookup of the IM server; then the user module's handler of profile notices.
    const std::shared_ptr<im::IMService> imService = im::IMService::instance();
    imService->setContext(std::make_shared<IMModuleServiceContext>(imService->context()));
    imService->setOnlineHandler([] { AppLifecycleManager::instance().handleNotifyIMServiceStatusOnline(); });
    imService->prepare();
    UserNet::instance();
}
