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
        if (key->isAutoRepeat() || !widget || widget->window() != m_window
            || QKeySequence(key->keyCombination()) != kShakeKeyChord)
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
