#include "experience/controller/VoteWebViewController.h"

#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/ExperienceRequestOperationManager.h"

#include "shell/browser/ZqWebViewControllerFactory.h"

#include "ui_framework/category/UIViewController_Navigation.h"

#include "uikit/UINavigationController.h"

VoteWebViewController::VoteWebViewController(const QUrl& url)
    : ZqWebViewController(url)
{
}

VoteWebViewController* VoteWebViewController::pageWithURL(const QUrl& url)
{
    return ZqWebViewControllerFactory::sharedFactory().weiXinWebViewControllerWithURL<VoteWebViewController>(url);
}

VoteWebViewController::Signal VoteWebViewController::signalOfURL(const QUrl& url, const QString& webHost)
{
    if (webHost.isEmpty())
        return Signal::None;
    const QString address = url.toString(QUrl::FullyEncoded);
    const QString origin = QStringLiteral("https://") + webHost;
    if (address == origin + kReturnBackPath)
        return Signal::ReturnBack;
    if (address == origin + kReceivePointPath)
        return Signal::ReceivePoint;
    return Signal::None;
}

QString VoteWebViewController::configuredWebHost()
{
    const QUrl base = ExperienceRequestOperationManager::configuredBaseURL();
    const QString host = base.host(QUrl::FullyEncoded);
    if (host.isEmpty())
        return QString();
    return base.port() == -1 ? host : host + u':' + QString::number(base.port());
}

bool VoteWebViewController::shouldStartLoadWithRequest(ZqWebView* webView, const ZqWebRequest& request,
                                                       ZqWebViewNavigationType type)
{
    switch (signalOfURL(request.url, configuredWebHost())) {
    case Signal::ReturnBack:
        quitViewController();
        return false;
    case Signal::ReceivePoint:
        replaceWithScoreScreen();
        return false;
    case Signal::None:
        break;
    }
    return ZqWebViewController::shouldStartLoadWithRequest(webView, request, type);
}

void VoteWebViewController::quitViewController()
{
    if (beingPresentedModally()) {
        UIViewController* presenter = navigationController() ? navigationController()->presentingViewController()
                                                             : presentingViewController();
        if (presenter)
            presenter->dismissViewControllerAnimated(true);
        return;
    }
    if (UINavigationController* navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void VoteWebViewController::onCloseAnimated(bool animated)
{
    zq_popViewControllerAnimated(this, animated);
}

void VoteWebViewController::replaceWithScoreScreen()
{
    UINavigationController* navigation = navigationController();
    const QList<UIViewController*> stack = navigation ? navigation->viewControllers() : QList<UIViewController*>();
    UIViewController* below = stack.size() >= 2 && stack.last() == this ? stack.at(stack.size() - 2) : nullptr;
    UIViewController* presenter = navigation ? navigation->presentingViewController() : presentingViewController();
    onCloseAnimated(false);
    const auto experience = ExperienceInterfaceInstance::experienceInterface();
    UIViewController* score = experience ? experience->getScoreViewController() : nullptr;
    if (!score)
        return;
    if (below)
        zq_pushViewController(below, score, true);
    else if (presenter)
        presentViewControllerEx(presenter, score, true);
    else
        delete score;
}
