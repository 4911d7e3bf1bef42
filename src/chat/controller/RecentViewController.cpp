#include "chat/controller/RecentViewController.h"

#include "im/service/IMService.h"
#include "message/db/GroupDao.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"

void RecentViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    loadHistoryData();
}

void RecentViewController::loadHistoryData()
{
    // No conversation row is kept yet; what the group logins need of the stored rows is each
    // group's newest message id, so that the server sends what followed it. The service is
    // started here, on the main thread, and the rows are read in the background, counted so
    // that a logout waits for them.
    const std::shared_ptr<im::IMService> service = im::IMService::instance();
    dispatch_async_counted(platform::DispatchQueue::global(), [service] {
        service->setGroupMsgIdDic(GroupDao::instance().getNewestMsgIdOfGroups());
        dispatch_async_counted(platform::DispatchQueue::main(), [service] {
            // The only place that allows the IM connection.
            service->setCanConnect(true);
            service->onLogin();
        });
    });
}
