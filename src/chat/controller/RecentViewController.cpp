#include "chat/controller/RecentViewController.h"

#include "im/service/IMService.h"
#include "message/db/GroupDao.h"

#include "platform/DispatchQueue.h"

void RecentViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    loadHistoryData();
}

void RecentViewController::loadHistoryData()
{
    // No conversation row is kept yet; what the group logins need of the stored rows is each
    // group's newest message id, so that the server sends what followed it.
    platform::DispatchQueue::global()->async([] {
        const std::shared_ptr<im::IMService> service = im::IMService::instance();
        service->setGroupMsgIdDic(GroupDao::instance().getNewestMsgIdOfGroups());
        platform::DispatchQueue::main()->async([service] {
            // The only place that allows the IM connection.
            service->setCanConnect(true);
            service->onLogin();
        });
    });
}
