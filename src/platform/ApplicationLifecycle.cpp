#include "platform/ApplicationLifecycle.h"

#include "platform/NotificationCenter.h"

namespace platform {

void ApplicationLifecycle::postMemoryWarning()
{
    post(kDidReceiveMemoryWarningNotification);
}

void ApplicationLifecycle::postWillTerminate()
{
    post(kWillTerminateNotification);
}

void ApplicationLifecycle::moveTo(ApplicationState next)
{
    while (applicationState() != next) {
        switch (applicationState()) {
        case ApplicationState::Active:
            post(kWillResignActiveNotification);
            m_state = ApplicationState::Inactive;
            break;
        case ApplicationState::Background:
            post(kWillEnterForegroundNotification);
            m_state = ApplicationState::Inactive;
            break;
        case ApplicationState::Inactive:
            m_state = next;
            post(next == ApplicationState::Active ? kDidBecomeActiveNotification : kDidEnterBackgroundNotification);
            break;
        }
    }
}

void ApplicationLifecycle::post(const QString& name)
{
    NotificationCenter::defaultCenter().post(name, {}, {}, this);
}

} // namespace platform
