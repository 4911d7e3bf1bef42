#pragma once

#include "platform/ApplicationLifecycle.h"

#include <QObject>

namespace platform::detail {

// The application's state from its windows and Qt's application state: before any window has
// been shown it is Inactive (launching); with every window hidden or minimised, Background;
// otherwise Active while one of its windows has the focus, else Inactive. Changes are gathered
// and applied on the main thread's next turn, so a window swap does not flicker through the
// background.
class DesktopApplicationLifecycle final : public QObject, public ApplicationLifecycle {
public:
    DesktopApplicationLifecycle();

    static ApplicationState stateFor(bool anyWindowShownYet, bool anyWindowOnScreen, bool applicationActive);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch();
    void scheduleUpdate();
    void update();

    bool m_applicationActive = false; // main thread only, as are the two below
    bool m_windowShownYet = false;
    bool m_updateScheduled = false;
};

} // namespace platform::detail
