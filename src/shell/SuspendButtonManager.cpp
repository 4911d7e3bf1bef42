#include "shell/SuspendButtonManager.h"

#include "shell/AppearanceManager.h"

#include "experience/core/ExperienceInterfaceInstance.h"

#include "ui_framework/controller/UIBaseTabBarController.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

#include <memory>

namespace {

std::unique_ptr<SuspendButtonManager> g_manager; // main thread only

} // namespace

SuspendButtonManager& SuspendButtonManager::instance()
{
    if (!g_manager)
        g_manager.reset(new SuspendButtonManager);
    return *g_manager;
}

bool SuspendButtonManager::exists()
{
    return g_manager != nullptr;
}

void SuspendButtonManager::destroy()
{
    g_manager.reset();
}

SuspendButtonManager::SuspendButtonManager()
{
    setDataSource(this);
    m_logout = platform::NotificationCenter::defaultCenter().addObserver(
        QStringLiteral("nf_before_logout"), [this](const platform::Notification&) { releaseFloat(); });
}

SuspendButtonManager::~SuspendButtonManager() = default;

void SuspendButtonManager::setSuspendButtonStyle(std::int64_t style)
{
    m_suspendButtonStyle = style;
    UIButton* button = getFloatButton();
    // The button floats only over a tab's root screen: one asked for from a pushed screen (the
    // own home page, whose entries it would cover) waits hidden until a root shows it.
    const bool hidden = style == kNoButtonStyle || !m_isBottomViewController;
    setHidden(hidden);
    button->removeTarget(nullptr, UIControlEvent::TouchUpInside);
    button->addAction(UIControlEvent::TouchUpInside, [this](UIControl*, UIEvent*) { onFloatButtonClick(); });
    setSuspendButtonImage(imageWithMode(suspendEdgeNow() ? Docking : Resting, false));
    setHidden(hidden);
}

void SuspendButtonManager::onFloatButtonClick()
{
    if (suspendEdgeNow()) // the touch-down brings it back; the next tap signs in
        return;
    UIButton* button = floatButton();
    if (!button)
        return;
    button->setEnabled(false);
    const SuspendButtonImage tap = imageWithMode(Tap, false);
    setSuspendButtonImage(tap);
    const auto delay = std::chrono::milliseconds(qint64(tap.duration * 1000)) - kTapAnimationLead;
    m_animationTimer.start(platform::DispatchQueue::main(), std::max(delay, std::chrono::milliseconds(0)), false,
                           [this] { successAnimation(); });
}

void SuspendButtonManager::successAnimation()
{
    m_animationTimer.stop();
    if (UIButton* button = floatButton()) {
        button->setEnabled(true);
        setSuspendButtonImage(imageWithMode(Resting, false));
        setHidden(true);
    }
    const std::shared_ptr<ExperienceInterfaceInstance> experience = ExperienceInterfaceInstance::experienceInterface();
    std::unique_ptr<UIViewController> signIn(experience ? experience->singnInViewController() : nullptr);
    if (!signIn)
        return;
    UIViewController* top = m_parentVC ? m_parentVC->getTopPresentedViewController() : nullptr;
    UINavigationController* navigation = top ? top->navigationController() : nullptr;
    if (!navigation) {
        LOG_WARN("no navigation controller to open the sign-in screen on");
        return;
    }
    signIn->setHidesBottomBarWhenPushed(true);
    navigation->pushViewController(signIn.release(), true);
}

QStringList SuspendButtonManager::imageNamesForMode(std::int64_t mode)
{
    QStringList names;
    switch (mode) {
    case Resting:
        names << QStringLiteral("signIn.png");
        break;
    case Tap:
        for (int frame = 1; frame <= 18; ++frame)
            names << QStringLiteral("signIn%1.png").arg(frame);
        break;
    case Docking:
        for (int frame = 0; frame < 6; ++frame)
            names << QStringLiteral("signIn.png");
        names << QStringLiteral("signInHidden7.png") << QStringLiteral("signInHidden8.png");
        break;
    default:
        break;
    }
    return names;
}

double SuspendButtonManager::durationForMode(std::int64_t mode)
{
    switch (mode) {
    case Tap:
        return 3.0;
    case Docking:
        return 0.3;
    default:
        return 0;
    }
}

SuspendButtonImage SuspendButtonManager::suspendButtonControllerImage(SuspendButtonController&, std::int64_t mode)
{
    SuspendButtonImage image;
    for (const QString& name : imageNamesForMode(mode))
        image.frames << AppearanceManager::imageNamedAtDisplayDensity(name);
    image.duration = durationForMode(mode);
    return image;
}
