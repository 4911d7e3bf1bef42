#include "foundation/log/LogManager.h"

#include "foundation/log/detail/LogConsoleView.h"

#include "uikit/UIApplication.h"
#include "uikit/UISwipeGestureRecognizer.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"
#include "platform/DispatchQueue.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

LogManager& LogManager::shareManager()
{
    static LogManager manager;
    return manager;
}

LogManager::LogManager()
{
    const QString path = platform::Bundle::mainBundle().pathForResource(QStringLiteral("DebugConfig"), QStringLiteral("plist"));
    if (path.isEmpty())
        return;
    const platform::Result<QVariant> read = platform::PropertyList::readFile(path);
    if (!read) {
        LOG_WARN("debug configuration unreadable: %@", read.error().localizedDescription());
        return;
    }
    m_config = read.value().toMap();
}

LogManager::~LogManager() = default;

foundation::detail::LogConsoleView* LogManager::console() const
{
    return m_console;
}

bool LogManager::enableWithUid(quint64 uid) const
{
    if (!m_config)
        return false;
    const QVariantMap statusBarLog =
        m_config->value(QStringLiteral("Misc")).toMap().value(QStringLiteral("StatusBarLog")).toMap();
    if (!statusBarLog.value(QStringLiteral("Enable")).toBool())
        return false;
    const QVariantList identities = statusBarLog.value(QStringLiteral("Identity")).toList();
    for (const QVariant& identity : identities) {
        // Numbers only: a listed text never matches.
        if (identity.typeId() != QMetaType::QString && identity.canConvert<qulonglong>() && identity.toULongLong() == uid)
            return true;
    }
    return false;
}

void LogManager::registerStatusBarLogWithUid(quint64 uid)
{
    // The gesture is made on the window and the observation replaced on the main thread only:
    // a login may finish on a background queue.
    const platform::DispatchQueuePtr main = platform::DispatchQueue::main();
    if (!main->isCurrent()) {
        main->async([uid] { shareManager().registerStatusBarLogWithUid(uid); });
        return;
    }
    if (!enableWithUid(uid))
        return;
    UIApplication* application = UIApplication::sharedApplication();
    const QList<UIWindow*> windows = application->windows();
    UIWindow* window = windows.isEmpty() ? application->keyWindow() : windows.last();
    if (window) {
        auto* swipe = new UISwipeGestureRecognizer();
        swipe->setNumberOfTouchesRequired(3);
        swipe->setDirection(UISwipeGestureRecognizerDirectionFlag::Up | UISwipeGestureRecognizerDirectionFlag::Down);
        swipe->addTarget(nullptr, [](UIGestureRecognizer* recognizer) {
            if (recognizer->state() == UIGestureRecognizerState::Recognized)
                shareManager().handleWindowMotionEndedNotification();
        });
        window->addGestureRecognizer(swipe);
    }
    m_motionObservation = platform::NotificationCenter::defaultCenter().addObserver(
        kUIWindowMotionEndedNotification, [](const platform::Notification&) { shareManager().handleWindowMotionEndedNotification(); });
}

void LogManager::unRegisterStatusBarLog()
{
    platform::DispatchQueue::main()->async([] {
        LogManager& manager = shareManager();
        manager.m_motionObservation.reset();
        if (manager.m_console)
            manager.m_console->setHidden(true);
    });
}

void LogManager::handleWindowMotionEndedNotification()
{
    platform::DispatchQueue::main()->async([] { shareManager().toggleConsole(); });
}

void LogManager::toggleConsole()
{
    if (!m_console) {
        UIApplication* application = UIApplication::sharedApplication();
        UIWindow* window = application->keyWindow();
        if (!window && !application->windows().isEmpty())
            window = application->windows().last();
        if (!window)
            return;
        m_console = new foundation::detail::LogConsoleView(window->bounds());
        window->addSubview(m_console);
        return;
    }
    m_console->setHidden(!m_console->isHidden());
    if (!m_console->isHidden())
        m_console->superview()->bringSubviewToFront(m_console);
}
