#pragma once

#include <QList>
#include <QPointer>

class UIView;
class UIWindow;

namespace detail {

// The system's alert window: it dims the screen and shows the newest alert or sheet over
// everything else; an older one waits hidden until the newer goes. While anything shows,
// the alert window is key; afterwards the window that was key before is key again.
class AlertPresenter {
public:
    static AlertPresenter& instance();

    // Adds `view` (which the window then owns) on top.
    void present(UIView* view);
    // Takes `view` away; it is deleted on the next turn of the main queue.
    void dismiss(UIView* view);
    // The alert or sheet showing, if any.
    UIView* topView() const { return m_stack.isEmpty() ? nullptr : m_stack.last().data(); }

private:
    AlertPresenter() = default;
    void ensureWindow();
    void showTop();

    QPointer<UIWindow> m_window;     // owned through the display widget
    QPointer<UIView> m_dimming;      // owned by the window
    QList<QPointer<UIView>> m_stack; // owned by the window, oldest first
    QPointer<UIWindow> m_previousKey;
};

} // namespace detail
