#pragma once

#include "sns/service/AddrBookFansInfo.h"

#include <QString>

// The new-follower notices (application 45, code "5060") of the message store, as the address
// book's fans row reads and clears them.
class FansCategoryService {
public:
    static constexpr quint32 kNewFansAppId = 45;
    static inline const QString kNewFansAppCode = QStringLiteral("5060");

    // The newest unread notice: nothing when there is none, else its follower (uid 0 when the
    // notice is not a new follow). Reads the store on the caller's thread.
    static AddrBookFansInfoPtr getLastFans();
    // On a global queue: acknowledges the notices through the application centre's
    // AppMsgAcknowledger, or, with none installed, only marks them read.
    static void resetLastFans();
};
