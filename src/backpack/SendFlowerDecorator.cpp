#include "backpack/SendFlowerDecorator.h"

#include "chat/ChatScreens.h"

void SendFlowerDecorator::install()
{
    ChatScreens::setSendFlowerLinkMaker([](std::uint64_t uid, const std::shared_ptr<MessageDecorator>& input) {
        auto link = std::make_shared<SendFlowerDecorator>(uid);
        link->setChatInputDecorator(input);
        return std::shared_ptr<MessageDecorator>(std::move(link));
    });
}

SendFlowerDecorator::SendFlowerDecorator(quint64 uid)
    : m_uid(uid)
{
}
