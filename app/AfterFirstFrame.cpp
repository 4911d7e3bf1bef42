#include "AfterFirstFrame.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Watches every widget's paint, since the window's children paint its first frame and the
// window itself may paint nothing of its own. Owned by the application object; deletes itself
// once the work is queued.
class FirstFrameWatcher final : public QObject {
public:
    FirstFrameWatcher(QWidget* window, std::function<void()> work)
        : QObject(qApp), m_window(window), m_work(std::move(work))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != m_window)
            return false;
        qApp->removeEventFilter(this);
        // Not inside the paint: the frame is flushed before the next turn of the loop.
        QTimer::singleShot(0, qApp, [work = std::move(m_work)] { work(); });
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_work;
};

} // namespace

void runAfterFirstFrame(QWidget* window, std::function<void()> work)
{
    new FirstFrameWatcher(window, std::move(work));
}
