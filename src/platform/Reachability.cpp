#include "platform/Reachability.h"

#include "platform/NotificationCenter.h"

namespace platform {

void Reachability::postChange()
{
    NotificationCenter::defaultCenter().post(kReachabilityChangedNotification, weak_from_this().lock(),
                                             {{kStatusKey, static_cast<int>(currentReachabilityStatus())}}, this);
}

} // namespace platform
