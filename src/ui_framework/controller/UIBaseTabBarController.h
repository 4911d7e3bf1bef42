#pragma once

#include "foundation/event/NotificationObservers.h"

#include "uikit/UIAlertView.h"
#include "uikit/UITabBarController.h"

#include <QList>
#include <QPointer>

// The base of the application's main tab bar. It draws unread marks over the tab bar itself
// (a counter or a dot per tab, as the tab's controller asks with setBadgeViewStyle()), finds
// the screen shown on top of the selected tab, and tells the user when the session expired.
// Main thread, except where said.
class UIBaseTabBarController : public UITabBarController, public UIAlertViewDelegate {
public:
    static inline const QString kSessionExpiredNotification = QStringLiteral("kSessionExpiredNotification");
    // The error code of a session the server no longer knows.
    static constexpr qint64 kSessionExpiredCode = 409;
    // The dot picture and its place: 17 points square, 5 from the top and from the tab's right.
    static constexpr qreal kDotSize = 17;
    static constexpr qreal kDotMargin = 5;

    UIBaseTabBarController();
    ~UIBaseTabBarController() override;

    // The unread count of the tab at `index`: a dot shows for 1 or more, a counter shows the
    // number ("99+" from 100); below 1 the mark hides. A tab that does not exist is ignored.
    void setBadgeValue(qint64 value, qsizetype index);
    // The same for the tab holding `controller`, directly or through its navigation controller;
    // a controller in no tab is ignored.
    void setBadgeValueAtViewController(qint64 value, UIViewController* controller);
    // The mark view of a tab once its badge has been set (a BadgeView or a UIImageView).
    UIView* badgeViewAtIndex(qsizetype index) const;

    // The top screen of the selected tab's stack, followed through what it presents; none when
    // the selected tab shows nothing.
    UIViewController* getTopPresentedViewController() const;

    // Subscribes to, or leaves, the session-expired notice; subscribing again keeps one
    // subscription.
    void registerSessionExpiredNotification();
    void unregisterSessionExpiredNotification();
    // Any thread: a notice carrying a platform::Error of code 409 shows the alert on the main
    // queue; any other notice shows nothing.
    void handleNotify(const platform::Notification& notification);
    // The session-expired alert, made on first read (and again after the shown one was dismissed,
    // as the alert window deletes what it dismissed).
    UIAlertView* sessionExpiredAlertView();

private:
    void showSessionExpiredAlert();

    QList<QPointer<UIView>> m_badgeViews; // owned by the tab bar; null until a tab's badge is set
    QPointer<UIAlertView> m_sessionExpiredAlertView;
    NotificationObservers m_observers; // last: no notice arrives while the rest goes
};
