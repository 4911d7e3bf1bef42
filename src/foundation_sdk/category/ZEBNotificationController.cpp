#include "foundation_sdk/category/ZEBNotificationController.h"

#include <QMetaMethod>
#include <QObject>

#include <algorithm>

namespace {

// Keeps an owner's controller as a child object, so it ends with the owner.
class ControllerHolder final : public QObject {
public:
    explicit ControllerHolder(QObject* owner) : QObject(owner) { setObjectName(kName); }

    static constexpr const char* kName = "zeb_notificationController";
    std::unique_ptr<ZEBNotificationController> controller;
};

ControllerHolder* holderOf(QObject* owner)
{
    const auto children = owner->children();
    for (QObject* child : children) {
        if (auto* holder = dynamic_cast<ControllerHolder*>(child))
            return holder;
    }
    return nullptr;
}

// The owner's method `selector` taking one notification, or an invalid method.
QMetaMethod actionOf(const QObject& owner, const QByteArray& selector)
{
    const QByteArray signature = selector + "(platform::Notification)";
    const QMetaObject* meta = owner.metaObject();
    const int index = meta->indexOfMethod(signature.constData());
    return index < 0 ? QMetaMethod() : meta->method(index);
}

} // namespace

ZEBNotificationController::ZEBNotificationController(QObject* observer) : m_observer(observer) {}

std::unique_ptr<ZEBNotificationController> ZEBNotificationController::controllerWithObserver(QObject* observer)
{
    return std::make_unique<ZEBNotificationController>(observer);
}

ZEBNotificationController::~ZEBNotificationController()
{
    unobserveAll();
}

void ZEBNotificationController::observeNotification(const QString& name, const void* object,
                                                    const QByteArray& selector)
{
    const bool known = std::any_of(m_selectorInfos.cbegin(), m_selectorInfos.cend(), [&](const SelectorInfo& info) {
        return info.name == name && info.object == object && info.selector == selector;
    });
    if (known)
        return;
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        name, [this, selector](const platform::Notification& note) { receivedNotification(selector, note); },
        object);
    m_selectorInfos.push_back({name, object, selector, std::move(token)});
}

void ZEBNotificationController::observeNotification(const QString& name, const void* object, Block block)
{
    observeNotification(name, object, std::move(block), platform::DispatchQueue::main());
}

void ZEBNotificationController::observeNotification(const QString& name, const void* object, Block block,
                                                    platform::DispatchQueuePtr queue)
{
    platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        name,
        [block = std::move(block), queue = std::move(queue)](const platform::Notification& note) {
            if (block)
                queue->sync([&] { block(note); });
        },
        object);
    m_blockInfos.push_back({name, object, std::move(token)});
}

void ZEBNotificationController::unobserveNotification(const QString& name)
{
    unobserveNotification(name, nullptr);
}

void ZEBNotificationController::unobserveNotification(const QString& name, const void* object)
{
    // Ending a token waits for a delivery running on another thread, so none outlives this.
    m_selectorInfos.remove_if([&](const SelectorInfo& info) { return info.name == name && info.object == object; });
    m_blockInfos.remove_if([&](const BlockInfo& info) { return info.name == name && info.object == object; });
}

void ZEBNotificationController::unobserveAll()
{
    m_selectorInfos.clear();
    m_blockInfos.clear();
}

void ZEBNotificationController::receivedNotification(const QByteArray& selector,
                                                     const platform::Notification& notification) const
{
    QObject* owner = m_observer.data();
    if (!owner)
        return;
    const QMetaMethod action = actionOf(*owner, selector);
    if (action.isValid())
        action.invoke(owner, Qt::DirectConnection, Q_ARG(platform::Notification, notification));
}

ZEBNotificationController& zeb_notificationController(QObject* owner)
{
    ControllerHolder* holder = holderOf(owner);
    if (!holder)
        holder = new ControllerHolder(owner); // owned by `owner`
    if (!holder->controller)
        holder->controller = ZEBNotificationController::controllerWithObserver(owner);
    return *holder->controller;
}

void zeb_setNotificationController(QObject* owner, std::unique_ptr<ZEBNotificationController> controller)
{
    ControllerHolder* holder = holderOf(owner);
    if (!holder)
        holder = new ControllerHolder(owner); // owned by `owner`
    holder->controller = std::move(controller);
}
