#include "foundation/db/StoreNotices.h"

#include "platform/NotificationCenter.h"

#include <mutex>

namespace {

std::mutex g_pendingMutex;
QList<StoreNotices::Notice> g_pending; // guarded by g_pendingMutex

} // namespace

void StoreNotices::post(Notice notice)
{
    {
        std::lock_guard lock(g_pendingMutex);
        g_pending.append(notice);
    }
    platform::NotificationCenter::defaultCenter().post(kNoticeNotification);
}

QList<StoreNotices::Notice> StoreNotices::takePending()
{
    std::lock_guard lock(g_pendingMutex);
    return std::exchange(g_pending, {});
}
