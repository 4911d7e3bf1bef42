#include "AppScreenStage.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "platform/Bundle.h"
#include "platform/Clock.h"
#include "platform/Services.h"
#include "testsupport/Wait.h"
#include "testbackend/StandInBackendTest.h"
#include "uikit/CALayer.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <QCoreApplication>

using namespace std::chrono_literals;

bool FakeAppOpener::openURL(const QUrl& url)
{
    {
        std::lock_guard lock(m_mutex);
        m_opened.append(url);
    }
    if (isInstallerLink(url))
        showInstallerLink(url);
    return true;
}

bool FakeAppOpener::canOpenURL(const QUrl& url) const
{
    ++m_checks;
    std::lock_guard lock(m_mutex);
    return isInstallerLink(url) || m_installed.contains(url.scheme(), Qt::CaseInsensitive);
}

void FakeAppOpener::install(const QString& scheme)
{
    std::lock_guard lock(m_mutex);
    m_installed.append(scheme);
}

QList<QUrl> FakeAppOpener::opened() const
{
    std::lock_guard lock(m_mutex);
    return m_opened;
}

AppScreenStage::AppScreenStage()
{
    platform::Clock::setShared(clock);
    platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
    UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
    initialUIScreenParam();
    platform::Services::setReachability(reachability);
    platform::Services::setUrlOpener(opener);
    platform::Services::setAnalytics(analytics);
    window = std::make_unique<UIWindow>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();
    QCoreApplication::processEvents();
}

AppScreenStage::~AppScreenStage()
{
    window.reset();
    platform::Services::setAnalytics(nullptr);
    platform::Services::setUrlOpener(nullptr);
    platform::Services::setReachability(nullptr);
    UIImage::setSearchPaths({});
    platform::Clock::setShared(nullptr);
}

void AppScreenStage::advance(std::chrono::milliseconds duration)
{
    const std::chrono::milliseconds step(16);
    for (std::chrono::milliseconds done(0); done < duration; done += step)
        clock->advance(std::min(step, duration - done));
}

bool AppScreenStage::advanceUntil(const std::function<bool()>& condition)
{
    return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                      testsupport::kBackendPatience);
}

UINavigationController* AppScreenStage::show(UIViewController* screen)
{
    auto* navigation = new UINavigationController(screen);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    advance(100ms);
    return navigation;
}

UIAlertView* AppScreenStage::waitForAlert()
{
    UIAlertView* alert = nullptr;
    advanceUntil([&alert] {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        alert = alerts.isEmpty() ? nullptr : alerts.first();
        if (!alert)
            return false;
        // The panel holding the buttons slides in inside the alert's full-screen view.
        for (const UIButton* button : uikittest::subviewsOfType<UIButton>(alert))
            for (const UIView* view = button; view; view = view->superview())
                if (view->layer()->hasAnimationsBlockingInteraction())
                    return false;
        return true;
    });
    return alert;
}
