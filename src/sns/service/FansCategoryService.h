#pragma once

#include "sns/service/AddrBookFansInfo.h"

#include <QString>

#include <functional>

// The new-follower notices (application 45, code "5060") of the message store, as the address
// book's fans row reads and clears them.
class FansCategoryService {
public:
    static constexpr quint32 kNewFansAppId = 45;
    static inline const QString kNewFansAppCode = QStringLiteral("5060");

    // Tells the server that the application's messages were seen and marks them acknowledged and
    // read in the store (rows whose acknowledgement did not go out are only marked read). On a
    // global queue.
    using Acknowledger = std::function<void(quint32 appId, const QString& appCode)>;

    // The newest unread notice: nothing when there is none, else its follower (uid 0 when the
    // notice is not a new follow). Reads the store on the caller's thread.
    static AddrBookFansInfoPtr getLastFans();
    // On a global queue: acknowledges the notices through the installed acknowledger, or, with
    // none installed, only marks them read.
    static void resetLastFans();

    // Installed by the application centre, which owns the IM acknowledgements; empty removes it.
    static void setAcknowledger(Acknowledger acknowledger);
};
