#include "ui_framework/alert/SimpleAlertController.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/DispatchQueue.h"
#include "platform/Log.h"

namespace {
bool onMainThread()
{
    return platform::DispatchQueue::main()->isCurrent();
}
} // namespace

std::shared_ptr<SimpleAlertController> SimpleAlertController::create()
{
    return std::shared_ptr<SimpleAlertController>(new SimpleAlertController());
}

SimpleAlertController::~SimpleAlertController()
{
    // Alerts still shown (only possible when the application goes) must not call back.
    for (const QPointer<UIAlertView>& alert : std::as_const(m_confirmAlerts)) {
        if (alert)
            alert->setDelegate(nullptr);
    }
    if (m_yesOrNoAlert)
        m_yesOrNoAlert->setDelegate(nullptr);
}

void SimpleAlertController::openUserYesOrNoChoiceAlert(const QString& title, const QString& message,
                                                       const QString& yesButtonTitle, const QString& noButtonTitle,
                                                       const QVariant& param, Event yesEvent, Event noEvent)
{
    openUserYesOrNoChoiceAlert(title, message, NSTextAlignment::Center, yesButtonTitle, noButtonTitle, param,
                               std::move(yesEvent), std::move(noEvent));
}

void SimpleAlertController::openUserYesOrNoChoiceAlert(const QString& title, const QString& message,
                                                       NSTextAlignment alignment, const QString& yesButtonTitle,
                                                       const QString& noButtonTitle, const QVariant& param,
                                                       Event yesEvent, Event noEvent)
{
    if (onMainThread()) {
        openYesOrNoOnMain(title, message, alignment, yesButtonTitle, noButtonTitle, param, std::move(yesEvent),
                          std::move(noEvent));
        return;
    }
    // Shown on the main thread rather than dropped, so the caller's blocks still get their answer.
    LOG_INFO("yes/no alert asked off the main thread: posted to the main queue");
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [self = shared_from_this(), title, message, alignment, yesButtonTitle, noButtonTitle, param,
                            yesEvent = std::move(yesEvent), noEvent = std::move(noEvent)]() mutable {
                               self->openYesOrNoOnMain(title, message, alignment, yesButtonTitle, noButtonTitle, param,
                                                       std::move(yesEvent), std::move(noEvent));
                           });
}

void SimpleAlertController::openYesOrNoOnMain(const QString& title, const QString& message, NSTextAlignment alignment,
                                              const QString& yesButtonTitle, const QString& noButtonTitle,
                                              const QVariant& param, Event yesEvent, Event noEvent)
{
    if (m_yesOrNoAlert)
        return;
    m_alignment = alignment;
    auto* alert = new UIAlertView(title, message, this, noButtonTitle, {yesButtonTitle});
    m_param = param;
    m_noEvent = std::move(noEvent);
    m_yesEvent = std::move(yesEvent);
    m_yesOrNoAlert = alert;
    alert->show();
    m_holds.append(shared_from_this());
}

bool SimpleAlertController::alreadyOpenUserYesOrNoChoiceAlert()
{
    if (onMainThread())
        return !m_yesOrNoAlert.isNull();
    bool open = false;
    platform::DispatchQueue::main()->sync([this, &open] { open = !m_yesOrNoAlert.isNull(); });
    return open;
}

void SimpleAlertController::openUserConfirmAlert(const QString& title, const QString& message,
                                                 const QString& confirmButtonTitle, bool replaceExist)
{
    if (onMainThread()) {
        openConfirmOnMain(title, message, confirmButtonTitle, replaceExist);
        return;
    }
    // Posted, not waited for: a worker must never block on a main thread that may wait for it.
    dispatch_async_counted(platform::DispatchQueue::main(),
                           [self = shared_from_this(), title, message, confirmButtonTitle, replaceExist] {
                               self->openConfirmOnMain(title, message, confirmButtonTitle, replaceExist);
                           });
}

void SimpleAlertController::openConfirmOnMain(const QString& title, const QString& message, const QString& buttonTitle,
                                              bool replaceExist)
{
    // Keeps this controller alive while the open holds are released below.
    const std::shared_ptr<SimpleAlertController> keepAlive = shared_from_this();
    if (replaceExist) {
        while (!m_confirmAlerts.isEmpty()) {
            QPointer<UIAlertView> alert = m_confirmAlerts.takeLast();
            if (alert)
                alert->dismissWithClickedButtonIndex(alert->cancelButtonIndex(), false); // lets its hold go
            else if (!m_holds.isEmpty())
                m_holds.removeLast();
        }
    }
    auto* alert = new UIAlertView(title, message, this, buttonTitle);
    m_confirmAlerts.append(alert);
    alert->show();
    m_holds.append(keepAlive);
}

void SimpleAlertController::clickedButtonAtIndex(UIAlertView* alertView, int buttonIndex)
{
    if (const qsizetype index = m_confirmAlerts.indexOf(alertView); index >= 0) {
        m_confirmAlerts.removeAt(index);
        return;
    }
    if (alertView != m_yesOrNoAlert)
        return;
    const Event& chosen = buttonIndex == alertView->cancelButtonIndex() ? m_noEvent : m_yesEvent;
    if (chosen)
        chosen(m_param);
    m_yesEvent = {};
    m_noEvent = {};
    m_param = {};
    m_yesOrNoAlert = nullptr;
}

void SimpleAlertController::didDismissWithButtonIndex(UIAlertView*, int)
{
    // The hold goes only now: an animated dismissal still calls this delegate after the click,
    // over several turns of the main queue.
    releaseHoldAfterDismissal();
}

void SimpleAlertController::releaseHoldAfterDismissal()
{
    if (m_holds.isEmpty())
        return;
    // The alert is still inside this callback: let go of the hold on the next turn of the main
    // queue.
    platform::DispatchQueue::main()->async([hold = m_holds.takeLast()] {});
}
