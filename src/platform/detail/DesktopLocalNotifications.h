#pragma once

#include "platform/LocalNotifications.h"

#include <QPointer>

class QSystemTrayIcon;

namespace platform::detail {

// Local notifications as the tray icon's messages where the desktop has a system tray; the
// log otherwise (and always under the offscreen platform of tests).
class DesktopLocalNotifications final : public LocalNotifications {
public:
    ~DesktopLocalNotifications() override;

    void presentNow(const LocalNotification& notification) override;
    void cancelAll() override;

private:
    QPointer<QSystemTrayIcon> m_trayIcon; // owned; parented to the application, so it goes with it
};

} // namespace platform::detail
