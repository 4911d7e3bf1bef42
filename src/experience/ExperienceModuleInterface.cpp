#include "experience/ExperienceModuleInterface.h"

#include "experience/controller/HqSingnInViewController.h"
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
}

UIViewController* ExperienceModuleInterface::singnInViewController()
{
    return ZqBaseViewController::create<HqSingnInViewController>();
}
