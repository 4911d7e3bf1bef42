#include "find_friend/AddFriendMainFactoryInstance.h"

#include "find_friend/controller/AddFriendMainViewController.h"

void AddFriendMainFactoryInstance::install()
{
    AddFriendMainFactory::install(std::make_shared<AddFriendMainFactoryInstance>());
}

UIViewController* AddFriendMainFactoryInstance::createAddFriendMainViewController()
{
    return ZqBaseViewController::create<AddFriendMainViewController>();
}
