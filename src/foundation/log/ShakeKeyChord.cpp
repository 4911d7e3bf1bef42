#include "foundation/log/ShakeKeyChord.h"

#include "foundation/log/LogManager.h"

#include "platform/NotificationCenter.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

// Watches the application's key presses, since they go to whichever widget has the focus; only
// those inside its window count. A filter of the application leaves with its parent window.
class ShakeKeyChordFilter : public QObject {
public:
    explicit ShakeKeyChordFilter(QWidget* window) : QObject(window), m_window(window) {}

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(receiver);
        // The application's window may sit inside the screen's widget: it is an ancestor, not
        // necessarily the top-level window.
        const bool inWindow = widget && m_window && (widget == m_window || m_window->isAncestorOf(widget));
        if (key->isAutoRepeat() || !inWindow || QKeySequence(key->keyCombination()) != kShakeKeyChord)
            return false;
        platform::NotificationCenter::defaultCenter().post(LogManager::kUIWindowMotionEndedNotification);
        return true;
    }

private:
    QPointer<QWidget> m_window;
};

} // namespace

void installShakeKeyChord(QWidget* window)
{
    if (window)
        QCoreApplication::instance()->installEventFilter(new ShakeKeyChordFilter(window));
}
