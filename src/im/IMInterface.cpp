#include "im/IMInterface.h"

#include "im/ChatScreenFactory.h"

#include "shell/core/InterfaceFactory.h"

void IMInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kImInterface, [] { return std::make_shared<IMInterface>(); });
}

UIViewController* IMInterface::createRecentViewController()
{
    return ChatScreenFactory::current()->createRecentViewController();
}

UIViewController* IMInterface::createChatController(std::uint64_t uid)
{
    return createChatController(uid, 0);
}

UIViewController* IMInterface::createChatController(std::uint64_t uid, std::uint64_t unitId)
{
    return ChatScreenFactory::current()->createChatController(uid, unitId);
}

UIViewController* IMInterface::createChatController(std::uint64_t uid, std::uint64_t unitId,
                                                    const std::shared_ptr<MessageStrategy>& strategy)
{
    return ChatScreenFactory::current()->createChatController(uid, unitId, strategy);
}

UIViewController* IMInterface::createChatController(std::uint64_t uid, const std::shared_ptr<MsgBase>& fowardMessage)
{
    return ChatScreenFactory::current()->createChatControllerForwarding(uid, fowardMessage);
}

UIViewController* IMInterface::createChatHistoryController(std::uint64_t uid, std::uint64_t unitId)
{
    return ChatScreenFactory::current()->createChatHistoryController(uid, unitId);
}

UIViewController* IMInterface::createGroupHistoryController(const QString& groupId)
{
    return ChatScreenFactory::current()->createGroupHistoryController(groupId);
}

UIViewController* IMInterface::createGroupChatController(const QString& groupId)
{
    return ChatScreenFactory::current()->createGroupChatController(groupId);
}

UIViewController* IMInterface::createGroupChatController(const QString& groupId,
                                                         const std::shared_ptr<MessageStrategy>& strategy)
{
    return ChatScreenFactory::current()->createGroupChatController(groupId, strategy);
}

UIViewController* IMInterface::createGroupChatController(const QString& groupId,
                                                         const std::shared_ptr<MsgBase>& fowardMessage)
{
    return ChatScreenFactory::current()->createGroupChatControllerForwarding(groupId, fowardMessage);
}

UIViewController* IMInterface::createFlowerThanksChatController(std::uint64_t uid, const QVariantMap& thankParam)
{
    return ChatScreenFactory::current()->createFlowerThanksChatController(uid, thankParam);
}

UIViewController* IMInterface::createSystemAnnouncementController(const QString& groupId)
{
    return ChatScreenFactory::current()->createSystemAnnouncementController(groupId);
}

UIViewController* IMInterface::createSystemMessageController()
{
    return ChatScreenFactory::current()->createSystemMessageController();
}

UIViewController* IMInterface::createPublicMessageController(std::uint64_t publicServiceId)
{
    return ChatScreenFactory::current()->createPublicMessageController(publicServiceId);
}

UIViewController* IMInterface::createPersonChatManageViewController(std::uint64_t uid, std::uint64_t unitId)
{
    return ChatScreenFactory::current()->createPersonChatManageViewController(uid, unitId);
}
