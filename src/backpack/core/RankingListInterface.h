#pragma once

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>

// The rankings module's interface object as the friends module reaches it: the notice that the
// login user marked one more secret love, which the rankings' counts follow.
class RankingListInterface : public BaseInterface {
public:
    static inline const QString kSecretLoveAddedNotification = QStringLiteral("addSectectLoveNumber");

    // Posts kSecretLoveAddedNotification with the uid as its object (a number), no information;
    // nothing for uid 0. On the caller's thread.
    static void postSecrectLoveNotificationWithUid(std::uint64_t uid);
};
