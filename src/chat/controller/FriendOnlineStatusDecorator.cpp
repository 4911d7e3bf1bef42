#include "chat/controller/FriendOnlineStatusDecorator.h"

#include "chat/controller/MessageViewController.h"

#include "im/service/handler/LoginNet.h"

#include "foundation/event/UiNotification.h"

namespace {

constexpr std::int64_t kPointsAnswered = 200;

} // namespace

void FriendOnlineStatusDecorator::viewDidLoad()
{
    MessageDecorator::viewDidLoad();
    registerNotification();
    getMutiLoginList();
    subscribeOnlineStatus();
}

void FriendOnlineStatusDecorator::registerNotification()
{
    auto handle = [this](const UiNotification& event) { handleNotify(event); };
    m_pointsObservation = observeEventOnMain(im::LoginNet::kEventMultiPointList, handle);
    m_statusObservation = observeEventOnMain(im::LoginNet::kEventFriendOnlineStatus, handle);
    m_loginObservation = observeEventOnMain(im::LoginNet::kEventFriendLoginStatus, handle);
}

void FriendOnlineStatusDecorator::getMutiLoginList()
{
    im::LoginNet::instance()->IMS_getMultiPointList({m_uid});
}

void FriendOnlineStatusDecorator::subscribeOnlineStatus()
{
    im::LoginNet::instance()->IMS_subscribeOnlineStatus({QString::number(qint64(m_uid))});
}

void FriendOnlineStatusDecorator::handleNotify(const UiNotification& event)
{
    switch (event.dwTypeCode()) {
    case im::LoginNet::kEventMultiPointList:
        onReceiveNoteMultpointList(event);
        onReceiveNoteFriendOnlineStatusChanged(event);
        break;
    case im::LoginNet::kEventFriendOnlineStatus:
        onReceiveNoteFriendOnlineStatusChanged(event);
        onReceiveNoteMultpointList(event);
        break;
    case im::LoginNet::kEventFriendLoginStatus:
        onReceiveNoteMultpointList(event);
        break;
    default:
        break;
    }
}

void FriendOnlineStatusDecorator::onReceiveNoteFriendOnlineStatusChanged(const UiNotification& event)
{
    if (event.dwStatusCode() != kPointsAnswered)
        return;
    const QVariantMap change = event.exData().toMap();
    const QVariant uid = change.value(im::LoginNet::kUidKey);
    if (uid.isValid() && uid.toULongLong() == m_uid)
        getMutiLoginList();
}

void FriendOnlineStatusDecorator::onReceiveNoteMultpointList(const UiNotification& event)
{
    if (event.dwStatusCode() != kPointsAnswered || event.exData().metaType() != QMetaType::fromType<im::LoginNet::MultiPointList>())
        return;
    const im::LoginNet::MultiPointList points = event.exData().value<im::LoginNet::MultiPointList>();
    const auto entry = points.constFind(m_uid);
    if (entry == points.cend() || !entry->contains(im::LoginNet::kStatusKey) || !entry->contains(im::LoginNet::kPlatformKey))
        return;
    if (MessageViewController* screen = controller())
        screen->updateMutlpoint(qint32(entry->value(im::LoginNet::kPlatformKey).toUInt()),
                                entry->value(im::LoginNet::kStatusKey).toUInt());
}
