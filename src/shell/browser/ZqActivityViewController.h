#pragma once

#include "shell/browser/ZqActivity.h"

#include "uikit/UIViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class UIWindow;
class ZqActivityView;

// The share sheet: a grid of actions sliding up over a dimmed screen. It is not presented but
// added as a child of the top-most screen, and removes itself once it has slid out. Made for
// one use; it owns itself from presentation on (its parent holds it). Main thread.
class ZqActivityViewController : public UIViewController {
public:
    static constexpr double kSlideSeconds = 0.4;
    static constexpr qreal kDimmedAlpha = 0.4;

    ZqActivityViewController(UIViewController* presentingController, const QList<ZqActivityPtr>& activities);
    ~ZqActivityViewController() override;

    const std::shared_ptr<ZqActivityUserInfo>& userInfo() const { return m_userInfo; }
    void setUserInfo(std::shared_ptr<ZqActivityUserInfo> info) { m_userInfo = std::move(info); }
    const QList<ZqActivityPtr>& activities() const { return m_activities; }
    UIView* backgroundView() const { return m_backgroundView; }
    ZqActivityView* activityView() const { return m_activityView; }
    UIViewController* presentingController() const { return m_presentingController; }
    UIViewController* rootViewController() const { return m_rootViewController; }

    // Over the top-most controller of the key window.
    void presentFromRootViewController();
    void presentFromViewController(UIViewController* controller);
    // Slides out, removes itself, then runs the completion (the flag is not looked at).
    void dismissViewControllerAnimated(bool animated, std::function<void()> completion);
    // The grid's height.
    int height() const;
    static UIWindow* currentKeyWindow();

    void loadView() override;
    void didMoveToParentViewController(UIViewController* parent) override;

private:
    qreal shownY(UIViewController* container) const;

    QList<ZqActivityPtr> m_activities;
    std::shared_ptr<ZqActivityUserInfo> m_userInfo;
    QPointer<UIViewController> m_presentingController;
    QPointer<UIViewController> m_rootViewController;
    UIView* m_backgroundView = nullptr; // subviews of the view
    ZqActivityView* m_activityView = nullptr;
};
