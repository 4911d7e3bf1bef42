#include "find_friend/WelcomeNewStudentInterface.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/DispatchQueue.h"

void WelcomeNewStudentInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kWelcomeNewStudentInterface,
                                    [] { return std::make_shared<WelcomeNewStudentInterface>(); });
}

void WelcomeNewStudentInterface::createWelcomeNewJumpViewControllerWithCompleteBlock(CompleteBlock complete)
{
    if (!complete)
        return;
    platform::DispatchQueue::main()->async([complete = std::move(complete)] { complete(nullptr); });
}
