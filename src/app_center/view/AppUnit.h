#pragma once

#include "app_center/model/AppInfo.h"

#include "platform/NotificationCenter.h"

#include "uikit/UIView.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class BadgeView;
class ImageLoadOperation;
class UIButton;
class UILabel;
class UIViewController;

// One application on screen: its icon as a button, its name below, its unread count as a badge
// at the top-right corner. Touching the icon opens the application; each kind of application
// (NetApp, ModuleApp, SeparateApp) overrides only the opening. Main thread.
class AppUnit : public UIView {
public:
    AppUnit();
    ~AppUnit() override;

    // Observes the notification named by the code in decimal, running `action` on each.
    void registerListenMessage(qint64 code, std::function<void()> action);
    void unRegisterListenMessage(qint64 code);

    const AppInfoPtr& appInfo() const { return m_appInfo; }
    // Also shows the record's name (empty without a record).
    void setAppInfo(AppInfoPtr appInfo);
    void setTextColor(const QColor& color);
    // The unread count: hidden below 1, "99+" from 100 on; the badge moves 2 points left per
    // digit past the first.
    void setBadgeValue(qint64 value);
    const QUrl& iconUrl() const { return m_iconUrl; }
    // Loads the icon into the button over the default picture (failed loads tried again).
    void setIconUrl(const QUrl& url);

    UIViewController* parentViewController() const { return m_parentViewController; }
    void setParentViewController(UIViewController* controller) { m_parentViewController = controller; }

    UILabel* appNameLabel() const { return m_appNameLabel; }
    UIButton* openAppButton() const { return m_openAppButton; }
    BadgeView* notifyBadgeView() const { return m_notifyBadgeView; }

    void layoutSubviews() override;

    // The base records the analytics event and answers true; the kinds open the application
    // after it. No caller acts on the answer.
    virtual bool openApp();
    // The same application id and equal codes.
    bool isAppUnitEqual(const AppUnit* other) const;

protected:
    // Pushes `screen` from the parent screen (presents it without a navigation stack).
    void pushFromParent(UIViewController* screen);

private:
    AppInfoPtr m_appInfo;
    QUrl m_iconUrl;
    QPointer<UIViewController> m_parentViewController;
    UIButton* m_openAppButton;    // owned by the view
    UILabel* m_appNameLabel;      // owned by the view
    BadgeView* m_notifyBadgeView; // owned by the view
    std::shared_ptr<ImageLoadOperation> m_iconLoad;
    QHash<qint64, std::shared_ptr<platform::ObserverToken>> m_listens;
};
