#pragma once

#include "platform/DispatchQueue.h"
#include "platform/NotificationCenter.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <functional>
#include <list>
#include <memory>

class QObject;

// Keeps the default notification centre's observations made for one owner and ends them all
// when it goes, so an owner never hears a notification after its end.
//
// An action observation calls a method of the owner by name ("onLogout") with the
// platform::Notification as its one argument, on the posting thread; a method the owner does not
// have is skipped without a message. Owners declare such methods Q_INVOKABLE (or as slots).
// Each observation is kept as its own record, keyed by (name, sender, action or block
// registration): observing the same (name, sender, action) twice is one observation, two actions
// on one name are two, and unobserving a name ends every one of them.
//
// Used from one thread at a time; notifications may arrive on any posting thread while the
// owner lives (a controller kept by its owner ends before the owner does).
class ZEBNotificationController {
public:
    using Block = std::function<void(const platform::Notification&)>;

    explicit ZEBNotificationController(QObject* observer);
    static std::unique_ptr<ZEBNotificationController> controllerWithObserver(QObject* observer);
    ~ZEBNotificationController();
    ZEBNotificationController(const ZEBNotificationController&) = delete;
    ZEBNotificationController& operator=(const ZEBNotificationController&) = delete;

    QObject* observer() const { return m_observer.data(); }

    void observeNotification(const QString& name, const void* object, const QByteArray& selector);
    // The block runs on the main queue.
    void observeNotification(const QString& name, const void* object, Block block);
    // The block runs on `queue`; the posting thread waits until it ran, as the centre's
    // delivery is synchronous.
    void observeNotification(const QString& name, const void* object, Block block,
                             platform::DispatchQueuePtr queue);

    // Ends the observations of that name with no sender filter.
    void unobserveNotification(const QString& name);
    // Ends the observations of that name with exactly that sender filter.
    void unobserveNotification(const QString& name, const void* object);
    void unobserveAll();

    // Observations in force (for tests and diagnostics).
    std::size_t observationCount() const { return m_selectorInfos.size() + m_blockInfos.size(); }

private:
    struct SelectorInfo {
        QString name;
        const void* object;
        QByteArray selector;
        platform::ObserverToken token;
    };
    struct BlockInfo {
        QString name;
        const void* object;
        platform::ObserverToken token;
    };

    void receivedNotification(const QByteArray& selector, const platform::Notification& notification) const;

    QPointer<QObject> m_observer; // not owned
    std::list<SelectorInfo> m_selectorInfos;
    std::list<BlockInfo> m_blockInfos;
};

// The owner's controller, created on first use and ended with the owner.
ZEBNotificationController& zeb_notificationController(QObject* owner);
// Replaces the owner's controller (the previous one ends its observations).
void zeb_setNotificationController(QObject* owner, std::unique_ptr<ZEBNotificationController> controller);
