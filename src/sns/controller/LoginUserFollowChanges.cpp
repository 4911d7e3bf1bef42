#include "sns/controller/LoginUserFollowChanges.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "user/core/CurUserInfo.h"

namespace login_user_follows {

std::optional<std::uint64_t> changedUid(const QVariantList& pair)
{
    if (pair.size() < 2 || pair[0].toULongLong() != CurUserInfo::instance().getCurUid())
        return std::nullopt;
    return pair[1].toULongLong();
}

void observe(NotificationObservers& observers, std::function<void(const QVariantList& pair, bool followed)> changed)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (!sns)
        return;
    const auto handlerFor = [changed](bool followed) {
        return [changed, followed](const platform::Notification& notification) {
            if (const auto* pair = std::any_cast<QVariantList>(&notification.object))
                changed(*pair, followed);
        };
    };
    sns->userMakeANewFollowAddObserver(observers, handlerFor(true));
    sns->userRemoveAFollowAddObserver(observers, handlerFor(false));
}

} // namespace login_user_follows
