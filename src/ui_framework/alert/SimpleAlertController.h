#pragma once

#include "uikit/UIAlertView.h"
#include "uikit/UIGeometry.h"

#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

// One-call platform alerts: a yes/no question whose answer runs one of two blocks with the
// caller's parameter, and confirm notices with a single button. The controller keeps itself
// alive while any of its alerts is on screen, so a caller may drop it right after opening one.
class SimpleAlertController : public std::enable_shared_from_this<SimpleAlertController>, public UIAlertViewDelegate {
public:
    using Event = std::function<void(const QVariant& param)>;

    static std::shared_ptr<SimpleAlertController> create();
    ~SimpleAlertController() override;

    // Opens the yes/no alert (no button index 0, yes index 1) unless this controller already
    // shows one. Any thread: off the main thread the request is posted to the main queue.
    void openUserYesOrNoChoiceAlert(const QString& title, const QString& message, NSTextAlignment alignment,
                                    const QString& yesButtonTitle, const QString& noButtonTitle, const QVariant& param,
                                    Event yesEvent, Event noEvent);
    void openUserYesOrNoChoiceAlert(const QString& title, const QString& message, const QString& yesButtonTitle,
                                    const QString& noButtonTitle, const QVariant& param, Event yesEvent, Event noEvent);
    // Whether this controller's yes/no alert is open. Any thread; off the main thread it waits
    // for the main queue, so never call it from work the main thread waits for.
    bool alreadyOpenUserYesOrNoChoiceAlert();
    // Opens a confirm notice; with `replaceExist` the open ones close first (newest first, no
    // animation, no callback). Any thread: the alert is posted, never waited for.
    void openUserConfirmAlert(const QString& title, const QString& message, const QString& confirmButtonTitle,
                              bool replaceExist);

    void clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex) override;
    void didDismissWithButtonIndex(UIAlertView* alertView, int buttonIndex) override;

private:
    SimpleAlertController() = default;
    void openYesOrNoOnMain(const QString& title, const QString& message, NSTextAlignment alignment,
                           const QString& yesButtonTitle, const QString& noButtonTitle, const QVariant& param,
                           Event yesEvent, Event noEvent);
    void releaseHoldAfterDismissal();
    void openConfirmOnMain(const QString& title, const QString& message, const QString& buttonTitle, bool replaceExist);

    // Main thread only.
    QList<QPointer<UIAlertView>> m_confirmAlerts;
    QPointer<UIAlertView> m_yesOrNoAlert;
    NSTextAlignment m_alignment = NSTextAlignment::Center;
    Event m_yesEvent;
    Event m_noEvent;
    QVariant m_param;
    // One hold on this controller per open alert: it lives until its last alert closes.
    QList<std::shared_ptr<SimpleAlertController>> m_holds;
};
