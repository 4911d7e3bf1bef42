#include "chat/controller/RecentViewController.h"

#include "im/service/IMService.h"

void RecentViewController::initServiceData()
{
    ZqBaseViewController::initServiceData();
    loadHistoryData();
}

void RecentViewController::loadHistoryData()
{
    // No conversation is stored yet, so no group has a last message whose id the group
    // logins would ask after.
    const std::shared_ptr<im::IMService> service = im::IMService::instance();
    service->setGroupMsgIdDic({});
    // The only place that allows the IM connection.
    service->setCanConnect(true);
    service->onLogin();
}
