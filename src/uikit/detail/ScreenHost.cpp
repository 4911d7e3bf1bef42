#include "uikit/detail/ScreenHost.h"

#include "uikit/UIApplication.h"
#include "uikit/detail/BackKey.h"
#include "uikit/detail/TouchDispatcher.h"
#include "uikit/detail/Wheel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QMouseEvent>
#include <QTouchEvent>
#include <QWheelEvent>

namespace detail {

namespace {

// The mouse is finger 0; touch points keep Qt's ids shifted past it.
constexpr int kMouseFinger = 0;
constexpr int kTouchIdBase = 1;

} // namespace

ScreenHost::ScreenHost(const QSize& size)
{
    setFixedSize(size);
    setWindowTitle(QStringLiteral("Tovane"));
    setAttribute(Qt::WA_AcceptTouchEvents);
    QPalette palette;
    palette.setColor(QPalette::Window, Qt::black);
    setPalette(palette);
    setAutoFillBackground(true);
    qApp->installEventFilter(this);
}

bool ScreenHost::event(QEvent* event)
{
    auto& dispatcher = TouchDispatcher::instance();
    switch (event->type()) {
    case QEvent::UpdateRequest:
        // Lay out before painting, as the platform does at the end of each turn.
        UIApplication::sharedApplication()->layoutAllWindows();
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        auto* touch = static_cast<QTouchEvent*>(event);
        for (const QEventPoint& point : touch->points()) {
            const int finger = kTouchIdBase + point.id();
            // This widget is the top level: its scene is its own coordinates.
            const QPointF at = point.scenePosition();
            if (event->type() == QEvent::TouchCancel) {
                dispatcher.cancel(finger);
                continue;
            }
            switch (point.state()) {
            case QEventPoint::Pressed:
                dispatcher.down(finger, at);
                break;
            case QEventPoint::Updated:
                dispatcher.move(finger, at);
                break;
            case QEventPoint::Released:
                dispatcher.up(finger, at);
                break;
            default:
                break;
            }
        }
        event->accept();
        return true;
    }
    default:
        break;
    }
    return QWidget::event(event);
}

void ScreenHost::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || m_mouseDown)
        return;
    m_mouseDown = true;
    TouchDispatcher::instance().down(kMouseFinger, event->position());
}

void ScreenHost::mouseMoveEvent(QMouseEvent* event)
{
    if (m_mouseDown)
        TouchDispatcher::instance().move(kMouseFinger, event->position());
}

void ScreenHost::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_mouseDown)
        return;
    m_mouseDown = false;
    TouchDispatcher::instance().up(kMouseFinger, event->position());
}

void ScreenHost::wheelEvent(QWheelEvent* event)
{
    // A touchpad reports pixels; a wheel reports notches, each some lines long. Turning the
    // wheel away from oneself shows what is above: the content moves towards its start.
    const QPointF delta = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                        : QPointF(event->angleDelta()) / 120.0 * wheelNotchPoints();
    TouchDispatcher::instance().wheel(event->position(), -delta);
    event->accept();
}

bool ScreenHost::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* target = qobject_cast<QWidget*>(watched);
    if (!target || target->window() != this)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool back = (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) ||
                      (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier);
    if (back) {
        performBackKey();
        return true;
    }
    // The keypad's Enter comes with the keypad's modifier.
    const bool enter = (key->key() == Qt::Key_Return && key->modifiers() == Qt::NoModifier) ||
                       (key->key() == Qt::Key_Enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier);
    // An alert's default button takes Enter before any input, its own text fields' included.
    if (enter && alertIsUp()) {
        performDefaultKey();
        return true;
    }
    // Other plain keys go to the screen in front, unless a text input is taking them. A one-line
    // input lets Enter go on to the views around it once it has told its delegate, so Enter
    // reaches the screen here then, as it does when no input has the focus.
    const bool typing = qobject_cast<const QLineEdit*>(target) || qobject_cast<const QTextEdit*>(target) ||
                        qobject_cast<const QPlainTextEdit*>(target);
    if (typing || (key->modifiers() != Qt::NoModifier && !enter))
        return false;
    return performScreenKey(key->key()) || (enter && performDefaultKey());
}

} // namespace detail
