#include "square/controller/DrawerContainerViewController.h"

#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UITapGestureRecognizer.h"
#include "uikit/UITouch.h"
#include "uikit/UIView.h"

#include <algorithm>

DrawerContainerViewController::DrawerContainerViewController(UIViewController* centerViewController,
                                                             UIViewController* rightDrawerViewController)
    : m_center(centerViewController)
    , m_right(rightDrawerViewController)
{
    for (UIViewController* child : {m_center, m_right}) {
        addChildViewController(child);
        if (auto* listener = dynamic_cast<DrawerContainerChild*>(child))
            listener->setDrawer(this);
    }
}

void DrawerContainerViewController::viewDidLoad()
{
    UIViewController::viewDidLoad();
    UIView* centerView = m_center->view();
    centerView->setFrame(view()->bounds());
    view()->addSubview(centerView);
    m_center->didMoveToParentViewController(this);
    // The menu's view joins only while it is open, yet it belongs here from the start.
    m_right->didMoveToParentViewController(this);

    auto* openSwipe = new UISwipeGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Ended)
            openRightDrawer(true);
    });
    openSwipe->setDirection(UISwipeGestureRecognizerDirectionFlag::Left);
    view()->addGestureRecognizer(openSwipe);
    auto* closeSwipe = new UISwipeGestureRecognizer([this](UIGestureRecognizer* recognizer) {
        if (recognizer->state() == UIGestureRecognizerState::Ended)
            closeDrawer(true);
    });
    closeSwipe->setDirection(UISwipeGestureRecognizerDirectionFlag::Right);
    view()->addGestureRecognizer(closeSwipe);
    m_closeTap = new UITapGestureRecognizer([this](UIGestureRecognizer* recognizer) { handleTap(recognizer); });
    m_closeTap->setDelegate(this);
    view()->addGestureRecognizer(m_closeTap);
}

void DrawerContainerViewController::viewDidLayoutSubviews()
{
    UIViewController::viewDidLayoutSubviews();
    if (m_state == State::Open || m_state == State::Closed)
        placeViews();
}

double DrawerContainerViewController::rightDrawerWidth()
{
    return std::max(0.0, view()->bounds().width() - kCenterStripWidth);
}

void DrawerContainerViewController::openRightDrawer(bool animated)
{
    if (m_state == State::Open || m_state == State::Opening)
        return;
    slide(true, animated);
}

void DrawerContainerViewController::closeDrawer(bool animated)
{
    if (m_state == State::Closed || m_state == State::Closing)
        return;
    slide(false, animated);
}

bool DrawerContainerViewController::closeForBackKey()
{
    if (m_state == State::Closed || m_state == State::Closing)
        return UIViewController::closeForBackKey();
    closeDrawer(true);
    return true;
}

UIControl* DrawerContainerViewController::backControl() const
{
    return m_center ? m_center->backControl() : nullptr;
}

void DrawerContainerViewController::slide(bool open, bool animated)
{
    view(); // the centre's view must be in place before it moves
    m_state = open ? State::Opening : State::Closing;
    tellChildren(open ? &DrawerContainerChild::drawerWillOpen : &DrawerContainerChild::drawerWillClose);
    if (open) {
        // Below the centre, so the centre uncovers it as it slides away.
        UIView* menuView = m_right->view();
        const QRectF bounds = view()->bounds();
        menuView->setFrame(QRectF(bounds.width() - rightDrawerWidth(), 0, rightDrawerWidth(), bounds.height()));
        view()->insertSubview(menuView, 0);
    }
    const double centerX = open ? -rightDrawerWidth() : 0;
    const auto finish = [self = QPointer<DrawerContainerViewController>(this), open](bool) {
        // A slide the other way started since owns the state now.
        if (!self || self->m_state != (open ? State::Opening : State::Closing))
            return;
        self->m_state = open ? State::Open : State::Closed;
        if (!open)
            self->m_right->view()->removeFromSuperview();
        self->tellChildren(open ? &DrawerContainerChild::drawerDidOpen : &DrawerContainerChild::drawerDidClose);
    };
    const auto move = [this, centerX] {
        QRectF frame = m_center->view()->frame();
        frame.moveLeft(centerX);
        m_center->view()->setFrame(frame);
    };
    if (animated) {
        UIView::animate(kSlideSeconds, move, finish);
    } else {
        UIView::performWithoutAnimation(move);
        finish(true);
    }
}

void DrawerContainerViewController::tellChildren(void (DrawerContainerChild::*callback)())
{
    for (UIViewController* child : {m_center, m_right}) {
        if (auto* listener = dynamic_cast<DrawerContainerChild*>(child))
            (listener->*callback)();
    }
}

void DrawerContainerViewController::placeViews()
{
    const QRectF bounds = view()->bounds();
    m_center->view()->setFrame(QRectF(m_state == State::Open ? -rightDrawerWidth() : 0, 0, bounds.width(), bounds.height()));
    if (m_state == State::Open)
        m_right->view()->setFrame(QRectF(bounds.width() - rightDrawerWidth(), 0, rightDrawerWidth(), bounds.height()));
}

bool DrawerContainerViewController::gestureRecognizerShouldReceiveTouch(UIGestureRecognizer* recognizer, UITouch* touch)
{
    // Touches on the menu stay the menu's own.
    return recognizer != m_closeTap
           || (m_state == State::Open && touch->locationInView(view()).x() < kCenterStripWidth);
}

void DrawerContainerViewController::handleTap(UIGestureRecognizer* recognizer)
{
    if (recognizer->state() == UIGestureRecognizerState::Ended)
        closeDrawer(true);
}
