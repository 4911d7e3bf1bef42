#include "im/module/IMInterfaceInstance.h"

#include "im/service/IMService.h"
#include "message/db/MsgDao.h"
#include "message/db/RecentDao.h"
#include "user/net/UserNet.h"

#include "shell/core/InterfaceFactory.h"

void IMInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kImInterface, [] { return std::make_shared<IMInterfaceInstance>(); });
}

int IMInterfaceInstance::backgroundTaskCount() const
{
    return im::IMService::instance()->backgroundTaskCount();
}

void IMInterfaceInstance::avatarChange(std::uint32_t isAvatar, std::uint32_t sysAvatar)
{
    UserNet::instance()->avatarChange(isAvatar, sysAvatar);
}

void IMInterfaceInstance::signChange(const QString& signature)
{
    UserNet::instance()->signChange(signature);
}

void IMInterfaceInstance::nickNameChange(const QString& nickName)
{
    UserNet::instance()->nickNameChange(nickName);
}

bool IMInterfaceInstance::databaseUpdate(std::int64_t localVersion)
{
    // The conversation rows first: their upgrade reads the messages as they were.
    const bool recent = RecentDao::instance().databaseUpdateDao(localVersion);
    const bool messages = MsgDao::instance().databaseUpdateDao(localVersion);
    return recent && messages;
}
