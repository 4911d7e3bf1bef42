#include "platform/detail/DesktopLocalNotifications.h"

#include "platform/Log.h"

#include <QApplication>
#include <QStyle>
#include <QSystemTrayIcon>

namespace platform::detail {

DesktopLocalNotifications::~DesktopLocalNotifications()
{
    delete m_trayIcon.data();
}

void DesktopLocalNotifications::presentNow(const LocalNotification& notification)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app || !QSystemTrayIcon::isSystemTrayAvailable()) {
        LOG_INFO("local notification: %@", notification.alertBody);
        return;
    }
    if (!m_trayIcon) {
        const QIcon icon = QApplication::windowIcon().isNull()
            ? QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation)
            : QApplication::windowIcon();
        m_trayIcon = new QSystemTrayIcon(icon, app);
        m_trayIcon->show();
    }
    m_trayIcon->showMessage(QApplication::applicationDisplayName(), notification.alertBody,
                            QSystemTrayIcon::Information);
}

void DesktopLocalNotifications::cancelAll()
{
    // Tray messages cannot be withdrawn and nothing is scheduled: there is nothing to cancel.
}

} // namespace platform::detail
