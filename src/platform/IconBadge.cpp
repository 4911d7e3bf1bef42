#include "platform/IconBadge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>

namespace platform {

namespace {

QString titleWithBadge(const QString& title, int number)
{
    return number > 0 ? QStringLiteral("%1 (%2)").arg(title).arg(number) : title;
}

} // namespace

ObserverToken showBadgeInWindowTitle(IconBadge& badge, QWidget* window)
{
    const QString title = window->windowTitle();
    QPointer<QWidget> target(window);
    window->setWindowTitle(titleWithBadge(title, badge.badgeNumber()));
    return badge.number().observe([target, title](int number, int) {
        if (!QCoreApplication::instance())
            return; // the application, and its windows, are gone
        // The window's pointer is tested on the main thread only, inside the call.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, title, number] {
                if (target)
                    target->setWindowTitle(titleWithBadge(title, number));
            },
            Qt::AutoConnection);
    });
}

} // namespace platform
