#include "backpack/core/RankingListInterface.h"

#include "platform/NotificationCenter.h"

#include <QVariant>

void RankingListInterface::postSecrectLoveNotificationWithUid(std::uint64_t uid)
{
    if (uid == 0)
        return;
    platform::NotificationCenter::defaultCenter().post(kSecretLoveAddedNotification,
                                                       QVariant::fromValue<quint64>(uid));
}
