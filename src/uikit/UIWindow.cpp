#include "uikit/UIWindow.h"

#include "uikit/UIApplication.h"
#include "uikit/UIScreen.h"
#include "uikit/UIViewController.h"
#include "uikit/detail/Keyboard.h"

#include "platform/NotificationCenter.h"

UIWindow::UIWindow() : UIWindow(UIScreen::mainScreen()->bounds())
{
}

UIWindow::UIWindow(const QRectF& frame) : UIView(frame)
{
    setHidden(true);
    setParent(UIScreen::mainScreen()->displayWidget());
    QWidget::setVisible(false);
    updateWidgetGeometry();
    UIApplication::sharedApplication()->registerWindow(this);
}

UIWindow::~UIWindow()
{
    delete m_rootViewController.data();
    // Subviews first (UIView's destructor would do it, but they must still find this window).
    while (!subviews().isEmpty())
        delete subviews().last();
    m_firstResponder = nullptr;
    UIApplication::sharedApplication()->unregisterWindow(this);
}

void UIWindow::setWindowLevel(UIWindowLevel level)
{
    m_level = level;
    UIApplication::sharedApplication()->restackWindows();
}

void UIWindow::makeKeyWindow()
{
    UIApplication::sharedApplication()->setKeyWindow(this);
}

void UIWindow::makeKeyAndVisible()
{
    if (isHidden()) {
        setHidden(false);
        UIApplication::sharedApplication()->windowShown(this);
    }
    makeKeyWindow();
    QWidget* display = UIScreen::mainScreen()->displayWidget();
    display->show();
    display->activateWindow();
}

bool UIWindow::isKeyWindow() const
{
    return UIApplication::sharedApplication()->keyWindow() == this;
}

bool UIWindow::makeFirstResponder(UIView* view)
{
    if (m_firstResponder == view)
        return true;
    if (UIView* old = m_firstResponder) {
        // The keyboard stays up while focus moves from one text input to the next.
        detail::Keyboard::instance().setTransferring(true);
        const bool resigned = old->resignFirstResponder();
        detail::Keyboard::instance().setTransferring(false);
        if (!resigned)
            return false;
        m_firstResponder = nullptr;
    }
    m_firstResponder = view;
    detail::Keyboard::instance().firstResponderChanged(this);
    return true;
}

void UIWindow::firstResponderResigned(UIView* view)
{
    if (m_firstResponder != view)
        return;
    m_firstResponder = nullptr;
    detail::Keyboard::instance().firstResponderChanged(this);
}

void UIWindow::viewWillLeave(UIView* subtree)
{
    if (m_firstResponder && m_firstResponder->isDescendantOfView(subtree))
        m_firstResponder->resignFirstResponder();
    // A view that refuses to resign still cannot stay first responder outside the window.
    if (m_firstResponder && m_firstResponder->isDescendantOfView(subtree))
        firstResponderResigned(m_firstResponder);
}

void UIWindow::viewWillBeDestroyed(UIView* view)
{
    if (m_firstResponder == view)
        firstResponderResigned(view);
}
