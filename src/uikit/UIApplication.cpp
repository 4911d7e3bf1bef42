#include "uikit/UIApplication.h"

#include "uikit/UIWindow.h"
#include "uikit/detail/Keyboard.h"
#include "uikit/detail/StatusBarView.h"

#include "platform/NotificationCenter.h"

UIApplication* UIApplication::sharedApplication()
{
    static auto* application = new UIApplication; // lives for the process
    return application;
}

bool UIApplication::drawsPhoneKeyboard() const
{
    return detail::Keyboard::instance().isDrawn();
}

void UIApplication::setDrawsPhoneKeyboard(bool draws)
{
    detail::Keyboard::instance().setDrawn(draws);
}

QList<UIWindow*> UIApplication::windows() const
{
    QList<UIWindow*> list;
    for (UIWindow* w : m_windows) {
        // The alert window stays made after its last alert has gone; hidden, it is no window of
        // the application's (on the phone it goes with the alert), else whatever picks a window
        // by its place in the list (a toast takes the second) would show in one nobody sees.
        const bool unusedAlertWindow = w->isAlertOverlay() && w->isHidden();
        if (w != m_statusBarWindow && !detail::isKeyboardWindow(w) && !unusedAlertWindow)
            list << w;
    }
    return list;
}

void UIApplication::setStatusBarHidden(bool hidden)
{
    m_statusBarHidden = hidden;
    ensureStatusBar();
}

void UIApplication::setStatusBarStyle(UIStatusBarStyle style)
{
    m_statusBarStyle = style;
    ensureStatusBar();
}

QRectF UIApplication::statusBarFrame() const
{
    return m_statusBarHidden ? QRectF() : QRectF(0, 0, 320, 20);
}

void UIApplication::layoutAllWindows()
{
    const QList<UIWindow*> windows = m_windows;
    for (UIWindow* w : windows) {
        if (m_windows.contains(w))
            w->layoutIfNeeded();
    }
}

void UIApplication::registerWindow(UIWindow* window)
{
    m_windows.append(window);
}

void UIApplication::unregisterWindow(UIWindow* window)
{
    m_windows.removeOne(window);
    if (m_keyWindow == window)
        m_keyWindow = nullptr;
    if (m_statusBarWindow == window)
        m_statusBarWindow = nullptr;
}

void UIApplication::windowShown(UIWindow* window)
{
    window->m_shownOrder = ++m_showCounter;
    restackWindows();
    ensureStatusBar();
}

void UIApplication::setKeyWindow(UIWindow* window)
{
    if (m_keyWindow == window)
        return;
    UIWindow* old = m_keyWindow;
    m_keyWindow = window;
    auto& center = platform::NotificationCenter::defaultCenter();
    if (old) {
        old->resignKeyWindow();
        center.post(UIWindowDidResignKeyNotification, {}, {}, old);
    }
    if (window) {
        window->becomeKeyWindow();
        center.post(UIWindowDidBecomeKeyNotification, {}, {}, window);
    }
}

void UIApplication::restackWindows()
{
    QList<UIWindow*> order = m_windows;
    std::stable_sort(order.begin(), order.end(), [](const UIWindow* a, const UIWindow* b) {
        if (a->m_level != b->m_level)
            return a->m_level < b->m_level;
        return a->m_shownOrder < b->m_shownOrder;
    });
    for (UIWindow* w : order)
        w->raise();
    m_windows = order;
}

void UIApplication::ensureStatusBar()
{
    if (!m_statusBarWindow)
        m_statusBarWindow = detail::createStatusBarWindow();
    m_statusBarWindow->setHidden(m_statusBarHidden);
    m_statusBarWindow->update();
    if (!m_statusBarHidden && m_statusBarWindow->m_shownOrder == 0) {
        m_statusBarWindow->m_shownOrder = ++m_showCounter;
        restackWindows();
    }
    for (UIView* child : m_statusBarWindow->subviews())
        child->update();
}
