// The local notification for a friend's message that arrives while the application is in the
// background.
#include "im/service/IMService.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/LocalNotifications.h"
#include "platform/Services.h"

namespace im {

void IMService::pushMsgInLocal(quint64 fromUid, const QString& decodeText)
{
    if (!isConnected())
        return;
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    const DetailUserInfoPtr sender = users ? users->userInfoSyncWithUid(fromUid, nullptr) : nullptr;
    const QString name = sender ? sender->name() : QString();
    if (name.isEmpty())
        return;

    platform::LocalNotification notification;
    // Filled in one pass, so a "%1" in the name stays as it is.
    notification.alertBody = QStringLiteral("%1:%2").arg(name, decodeText);
    notification.alertAction = platform::localizedString(QStringLiteral("进入"));
    notification.playsSound = true;

    auto present = [notification] { platform::Services::localNotifications()->presentNow(notification); };
    const platform::DispatchQueuePtr& mainQueue = platform::DispatchQueue::main();
    if (mainQueue->isCurrent())
        present();
    else
        dispatch_async_counted(mainQueue, std::move(present));
}

} // namespace im
