#include "weibo/WeiboInterfaceInstance.h"

#include "weibo/controller/FriendCircleViewController.h"
#include "weibo/db/WeiboDao.h"

#include "shell/core/InterfaceFactory.h"

void WeiboInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWeiboInterface, [] { return std::make_shared<WeiboInterfaceInstance>(); });
}

UIViewController* WeiboInterfaceInstance::createWeiBoFriendCircle()
{
    return ZqBaseViewController::create<FriendCircleViewController>();
}

void WeiboInterfaceInstance::weiboFriendCircleRefreshView(UIViewController* screen)
{
    if (auto* friendCircle = dynamic_cast<FriendCircleViewController*>(screen))
        friendCircle->refreshView();
}

UIViewController* WeiboInterfaceInstance::createWeiBoEditorWithShareImage(const UIImage&, const UIImage&)
{
    return nullptr;
}

bool WeiboInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    return WeiboDao::databaseUpdateDao(localVersion);
}
