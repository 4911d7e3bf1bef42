#include "shell/SuspendButtonController.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include "platform/DispatchQueue.h"

#include <algorithm>

namespace {

QPointer<UIView> g_suspendSuperView; // main thread only

} // namespace

SuspendButtonImage SuspendButtonImage::reversed() const
{
    SuspendButtonImage image = *this;
    std::reverse(image.frames.begin(), image.frames.end());
    return image;
}

SuspendButtonController::~SuspendButtonController()
{
    g_suspendSuperView = nullptr;
    releaseFloat();
}

void SuspendButtonController::setSuspendSuperView(UIView* view)
{
    g_suspendSuperView = view;
}

UIView* SuspendButtonController::suspendSuperView()
{
    return g_suspendSuperView;
}

UIButton* SuspendButtonController::getFloatButton()
{
    if (m_btnFloatT)
        return m_btnFloatT;
    const SuspendButtonImage image = imageWithMode(SuspendButtonControllerDatasource::Tap, false);
    const QRectF screen = UIScreen::mainScreen()->applicationFrame();
    auto* button = new UIButton(UIButtonType::Custom, QRectF(screen.width() - kButtonSize - kEdgeMargin,
                                                             screen.bottom() * 2 / 3, kButtonSize, kButtonSize));
    button->setHidden(m_hidden);
    m_btnFloatT = button;
    setSuspendButtonImage(image);

    UIView* host = g_suspendSuperView;
    if (!host) {
        UIApplication* application = UIApplication::sharedApplication();
        host = application->keyWindow();
        if (!host && !application->windows().isEmpty())
            host = application->windows().first();
        g_suspendSuperView = host;
    }
    if (host)
        host->addSubview(button);
    button->addAction(UIControlEvent::TouchDown, [this](UIControl*, UIEvent*) { flagInteractive(); });
    m_suspendEdgeNow = false;
    return button;
}

void SuspendButtonController::setHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    m_hidden = hidden;
    if (m_btnFloatT) {
        m_btnFloatT->setHidden(hidden);
        m_btnFloatT->setNeedsDisplay();
    }
}

void SuspendButtonController::setSuspendButtonMoveToEdgeStyle(std::int64_t style)
{
    if (style == m_moveToEdgeStyle)
        return;
    m_moveToEdgeStyle = style;
    m_timerNoInteractive.stop();
    if (style == 1)
        m_timerNoInteractive.start(platform::DispatchQueue::main(), kDockingInterval, true, [this] { moveToEdge(); });
}

SuspendButtonImage SuspendButtonController::imageWithMode(std::int64_t mode, bool reverse)
{
    if (!m_dataSource)
        return {};
    const SuspendButtonImage image = m_dataSource->suspendButtonControllerImage(*this, mode);
    return reverse ? image.reversed() : image;
}

void SuspendButtonController::setSuspendButtonImage(const SuspendButtonImage& image)
{
    if (m_suspendEdgeNow)
        showImage({{imageWithMode(SuspendButtonControllerDatasource::Docking, false).lastFrame()}, 0});
    else
        showImage(image);
}

void SuspendButtonController::showImage(const SuspendButtonImage& image)
{
    if (!m_btnFloatT)
        return;
    UIImageView* imageView = m_btnFloatT->imageView();
    imageView->stopAnimating();
    imageView->setAnimationImages({});
    const UIImage still = image.isAnimated() ? image.frames.first() : image.lastFrame();
    m_btnFloatT->setImage(still, UIControlStateFlag::Normal);
    m_btnFloatT->setImage(still, UIControlStateFlag::Highlighted);
    if (image.isAnimated()) {
        imageView->setAnimationImages(image.frames);
        imageView->setAnimationDuration(image.duration);
        imageView->setAnimationRepeatCount(1);
        imageView->startAnimating();
    }
}

void SuspendButtonController::moveToEdge()
{
    if (!m_btnFloatT)
        return;
    const SuspendButtonImage docking = imageWithMode(SuspendButtonControllerDatasource::Docking, false);
    setSuspendButtonImage(docking);
    const QPointer<UIButton> button = m_btnFloatT;
    const double edge = UIScreen::mainScreen()->applicationFrame().width();
    UIView::animate(kMoveDuration, [button, edge] { button->setCenter(QPointF(edge, button->center().y())); },
                    [this, button](bool) {
        if (!button || button != m_btnFloatT) // released meanwhile
            return;
        m_suspendEdgeNow = true;
        setSuspendButtonImage({});
    });
}

void SuspendButtonController::flagInteractive()
{
    if (!m_btnFloatT)
        return;
    if (m_suspendEdgeNow) {
        const QPointer<UIButton> button = m_btnFloatT;
        const double x = UIScreen::mainScreen()->applicationFrame().width() - kEdgeMargin - button->bounds().width() / 2;
        // Docked until the slide back has finished: a tap meanwhile only brings it back.
        showImage(imageWithMode(SuspendButtonControllerDatasource::Docking, true));
        UIView::animate(kMoveDuration, [button, x] { button->setCenter(QPointF(x, button->center().y())); },
                        [this, button](bool) {
            if (!button || button != m_btnFloatT)
                return;
            m_suspendEdgeNow = false;
            setSuspendButtonImage(imageWithMode(SuspendButtonControllerDatasource::Resting, false));
        });
    }
    m_timerNoInteractive.stop();
    dockLater();
}

void SuspendButtonController::dockLater()
{
    m_dockRequest.start(platform::DispatchQueue::main(), kDockAfterTouch, false, [this] { moveToEdge(); });
}

void SuspendButtonController::releaseFloat()
{
    if (m_btnFloatT) {
        m_btnFloatT->removeTarget(nullptr, UIControlEvent::TouchDown);
        m_btnFloatT->removeFromSuperview();
        delete m_btnFloatT.data();
    }
    m_btnFloatT = nullptr;
    m_hidden = false;
    m_timerNoInteractive.stop();
    m_dockRequest.stop();
}
