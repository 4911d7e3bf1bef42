#pragma once

#include "uikit/UIView.h"

#include <QPointer>

class UIViewController;

using UIWindowLevel = qreal;
inline constexpr UIWindowLevel UIWindowLevelNormal = 0;
inline constexpr UIWindowLevel UIWindowLevelStatusBar = 1000;
inline constexpr UIWindowLevel UIWindowLevelAlert = 2000;

// Notification names posted on the default centre; the window is the notification's sender.
inline const QString UIWindowDidBecomeKeyNotification = QStringLiteral("UIWindowDidBecomeKeyNotification");
inline const QString UIWindowDidResignKeyNotification = QStringLiteral("UIWindowDidResignKeyNotification");

// The simulated keyboard's notifications; userInfo carries the frames (QRectF, screen
// coordinates), the duration in seconds (double) and the curve (int).
inline const QString UIKeyboardWillShowNotification = QStringLiteral("UIKeyboardWillShowNotification");
inline const QString UIKeyboardDidShowNotification = QStringLiteral("UIKeyboardDidShowNotification");
inline const QString UIKeyboardWillHideNotification = QStringLiteral("UIKeyboardWillHideNotification");
inline const QString UIKeyboardDidHideNotification = QStringLiteral("UIKeyboardDidHideNotification");
inline const QString UIKeyboardWillChangeFrameNotification = QStringLiteral("UIKeyboardWillChangeFrameNotification");
inline const QString UIKeyboardDidChangeFrameNotification = QStringLiteral("UIKeyboardDidChangeFrameNotification");
inline const QString UIKeyboardFrameBeginUserInfoKey = QStringLiteral("UIKeyboardFrameBeginUserInfoKey");
inline const QString UIKeyboardFrameEndUserInfoKey = QStringLiteral("UIKeyboardFrameEndUserInfoKey");
inline const QString UIKeyboardAnimationDurationUserInfoKey = QStringLiteral("UIKeyboardAnimationDurationUserInfoKey");
inline const QString UIKeyboardAnimationCurveUserInfoKey = QStringLiteral("UIKeyboardAnimationCurveUserInfoKey");

// The root of a view tree on the screen. Windows stack by level (then by the order in which
// they were shown); one of them is the key window, which holds the first responder and so
// the keyboard. A window starts hidden. Touches go to the topmost visible window that a
// touch hits.
class UIWindow : public UIView {
public:
    explicit UIWindow(const QRectF& frame);
    UIWindow();
    ~UIWindow() override;

    UIWindow* window() const override { return const_cast<UIWindow*>(this); }

    UIWindowLevel windowLevel() const { return m_level; }
    void setWindowLevel(UIWindowLevel level);

    void makeKeyWindow();
    void makeKeyAndVisible();
    bool isKeyWindow() const;
    virtual void becomeKeyWindow() {}
    virtual void resignKeyWindow() {}

    UIView* firstResponder() const { return m_firstResponder; }

    // The controller whose view fills the window; the window owns it and shows its view while
    // the window shows. Setting another takes the old one's view away and releases it.
    UIViewController* rootViewController() const;
    void setRootViewController(UIViewController* controller);

    // A window of the system's own alerts and sheets (not one of the application's).
    bool isAlertOverlay() const { return m_alertOverlay; }
    void setAlertOverlay(bool overlay) { m_alertOverlay = overlay; }

private:
    friend class UIView;
    friend class UIApplication;

    bool makeFirstResponder(UIView* view);
    void firstResponderResigned(UIView* view);
    // A subtree leaves this window: its first responder resigns.
    void viewWillLeave(UIView* subtree);
    void viewWillBeDestroyed(UIView* view);
    // The window was shown or hidden: its root controller appears or disappears.
    void visibilityChanged(bool visible);

    UIWindowLevel m_level = UIWindowLevelNormal;
    UIView* m_firstResponder = nullptr; // not owned: a view of this window
    bool m_alertOverlay = false;
    quint64 m_shownOrder = 0;
    QPointer<UIViewController> m_rootViewController; // owned
};
