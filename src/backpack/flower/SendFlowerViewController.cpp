#include "backpack/flower/SendFlowerViewController.h"

#include "platform/Log.h"

void SendFlowerViewController::sendFlowerWithUid(std::uint64_t uid, const QString& /*name*/,
                                                 UIViewController* /*parent*/,
                                                 SendFlowerViewControllerDelegate* /*delegate*/)
{
    LOG_INFO("send flowers to %@: the flowers feature is not part of this build", uid);
}

void SendFlowerViewController::sendFlowerWithUid(std::uint64_t uid, const QString& /*name*/,
                                                 const QString& /*titleForSendButton*/, UIViewController* /*parent*/,
                                                 std::function<void()> /*sendFlowerSuccess*/)
{
    LOG_INFO("send flowers to %@ with a title: the flowers feature is not part of this build", uid);
}
