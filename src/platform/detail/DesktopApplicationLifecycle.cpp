#include "platform/detail/DesktopApplicationLifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qevent.h>
#include <QThread>
#include <QWindow>

namespace platform::detail {

DesktopApplicationLifecycle::DesktopApplicationLifecycle()
    : ApplicationLifecycle(ApplicationState::Inactive)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return; // nothing to watch: stays Inactive
    if (QThread::currentThread() == app->thread()) {
        watch();
        return;
    }
    moveToThread(app->thread());
    QMetaObject::invokeMethod(this, [this] { watch(); }, Qt::QueuedConnection);
}

ApplicationState DesktopApplicationLifecycle::stateFor(bool anyWindowShownYet, bool anyWindowOnScreen,
                                                       bool applicationActive)
{
    if (!anyWindowShownYet)
        return ApplicationState::Inactive;
    if (!anyWindowOnScreen)
        return ApplicationState::Background;
    return applicationActive ? ApplicationState::Active : ApplicationState::Inactive;
}

void DesktopApplicationLifecycle::watch()
{
    m_applicationActive = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
        && QGuiApplication::applicationState() == Qt::ApplicationActive;
    QCoreApplication::instance()->installEventFilter(this);
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { postWillTerminate(); });
    update();
}

bool DesktopApplicationLifecycle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationStateChange:
        // Taken from the event itself, which is how Qt announces every change of its state.
        m_applicationActive =
            static_cast<QApplicationStateChangeEvent*>(event)->applicationState() == Qt::ApplicationActive;
        scheduleUpdate();
        break;
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        if (watched->isWindowType())
            scheduleUpdate();
        break;
    default:
        break;
    }
    return false;
}

void DesktopApplicationLifecycle::scheduleUpdate()
{
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QMetaObject::invokeMethod(this, [this] { update(); }, Qt::QueuedConnection);
}

void DesktopApplicationLifecycle::update()
{
    m_updateScheduled = false;
    bool onScreen = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        const Qt::WindowType type = window->type();
        if (!window->isVisible() || (type != Qt::Window && type != Qt::Dialog))
            continue;
        m_windowShownYet = true;
        onScreen = onScreen || !(window->windowStates() & Qt::WindowMinimized);
    }
    moveTo(stateFor(m_windowShownYet, onScreen, m_applicationActive));
}

} // namespace platform::detail
