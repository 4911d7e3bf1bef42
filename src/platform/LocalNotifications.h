#pragma once

#include <QString>

namespace platform {

struct LocalNotification {
    QString alertBody;
    QString alertAction; // the text of the button that opens the app
    bool playsSound = true;
};

// Notifications the app raises itself (a message that arrived while in the background). The
// desktop shows them as the tray icon's message where a system tray exists, else logs them.
// Call on the main thread.
class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void presentNow(const LocalNotification& notification) = 0;
    // Withdraws what is still shown or scheduled (the desktop's tray messages go by themselves).
    virtual void cancelAll() = 0;
};

} // namespace platform
