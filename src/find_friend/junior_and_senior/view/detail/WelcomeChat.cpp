#include "find_friend/junior_and_senior/view/detail/WelcomeChat.h"

#include "im/IMInterface.h"
#include "shell/core/InterfaceFactory.h"

namespace welcome_chat {

UIViewController* chatWith(std::uint64_t uid)
{
    const auto im = InterfaceFactory::factory().interfaceFor<IMInterface>(InterfaceFactory::kImInterface);
    return im ? im->createChatController(uid, 0) : nullptr;
}

} // namespace welcome_chat
