#include "experience/ExperienceModuleInterface.h"

#include "experience/controller/HqGetScoreViewController.h"
#include "experience/controller/HqMoreScoreViewController.h"
#include "experience/controller/HqSingnInViewController.h"
#include "experience/controller/MyTaskArea.h"
#include "experience/controller/TaskHomeMaker.h"
#include "experience/controller/VoteWebViewController.h"
#include "experience/view/TaskCellHandler.h"

#include "shell/browser/ZqWebViewControllerFactory.h"

#include "shell/core/InterfaceFactory.h"

void ExperienceModuleInterface::registerInterface(InterfaceFactory& registry)
{
    registry.registerCreator(InterfaceFactory::kExperienceInterface,
                             [] { return std::make_shared<ExperienceModuleInterface>(); });
    ZqWebViewControllerFactory::sharedFactory().registerBrowserMaker(
        TaskCellHandler::kWebPageClass, [](const QUrl& url) { return new VoteWebViewController(url); });
    MineTaskArea::install(std::make_shared<MyTaskArea>());
    TaskHomeScreen::install(std::make_shared<TaskHomeMaker>());
}

UIViewController* ExperienceModuleInterface::singnInViewController()
{
    return ZqBaseViewController::create<HqSingnInViewController>();
}

UIViewController* ExperienceModuleInterface::getScoreViewController()
{
    return ZqBaseViewController::create<HqGetScoreViewController>();
}

UIViewController* ExperienceModuleInterface::moreScoreViewControllerWithAvatarImage(const UIImage& avatarImage,
                                                                                   const QString& lever,
                                                                                   const QString& grade, double progress)
{
    auto* screen = ZqBaseViewController::create<HqMoreScoreViewController>();
    screen->setAvatarImage(avatarImage);
    screen->setMStrGrade(grade);
    screen->setMStrLevel(lever);
    screen->setMProgress(progress);
    return screen;
}
