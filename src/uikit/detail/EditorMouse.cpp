#include "uikit/detail/EditorMouse.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace detail {

void sendTouchAsMouse(const QWidget* owner, QWidget* target, QEvent::Type type, QPoint inOwner)
{
    const QPointF inTarget = target->mapFrom(owner, QPointF(inOwner));
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, inTarget, target->mapToGlobal(inTarget), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

} // namespace detail
