#include "experience/core/ExperienceInterfaceInstance.h"

#include "experience/core/ExperienceCache.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Log.h"

void ExperienceInterfaceInstance::registerInterface(InterfaceFactory& registry)
{
    registry.registerDefaultCreator(InterfaceFactory::kExperienceInterface,
                                    [] { return std::make_shared<ExperienceInterfaceInstance>(); });
}

std::shared_ptr<ExperienceInterfaceInstance> ExperienceInterfaceInstance::experienceInterface()
{
    return InterfaceFactory::factory().interfaceFor<ExperienceInterfaceInstance>(InterfaceFactory::kExperienceInterface);
}

std::shared_ptr<RequestResult> ExperienceInterfaceInstance::getSignInUserInfo(const QVariant& parameters)
{
    return ExperienceCache::sharedExperienceCache().manager().getSignInUserInfo(parameters);
}

std::shared_ptr<RequestResult> ExperienceInterfaceInstance::getInitWizard(const QVariant& parameters)
{
    return ExperienceCache::sharedExperienceCache().manager().getInitWizard(parameters);
}

std::shared_ptr<RequestResult> ExperienceInterfaceInstance::getSignInTodayStutas(const QVariant& parameters)
{
    return ExperienceCache::sharedExperienceCache().manager().getSignInTodayStutas(parameters);
}

UIViewController* ExperienceInterfaceInstance::getScoreViewController()
{
    LOG_INFO("the earn-points screen is not part of this build");
    return nullptr;
}

UIViewController* ExperienceInterfaceInstance::moreScoreViewControllerWithAvatarImage(const UIImage&, const QString&,
                                                                                     const QString&, double)
{
    LOG_INFO("the more-points screen is not part of this build");
    return nullptr;
}

UIViewController* ExperienceInterfaceInstance::singnInViewController()
{
    LOG_INFO("the sign-in screen is not part of this build");
    return nullptr;
}
