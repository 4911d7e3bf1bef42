#include "chat/controller/RecentPublicMessageDecorator.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "public_service/model/PublicSrvMsg.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"

#include <QVariantMap>

void RecentPublicMessageDecorator::registerNotification()
{
    const QStringList names = {QString::number(kPublicMsgDeletedEvent), QString::number(kResetPublicMsgEvent)};
    // The registrations go before the rest of the link, so `this` outlives every call.
    observers().addObserver(names, [this](const platform::Notification& notification) {
        if (const UiNotification* event = UiNotification::from(notification))
            handleNotify(*event);
    });
}

void RecentPublicMessageDecorator::handleNotify(const UiNotification& event)
{
    using Handler = void (RecentPublicMessageDecorator::*)(const UiNotification&);
    Handler handler = nullptr;
    switch (event.dwTypeCode()) {
    case kPublicMsgDeletedEvent: handler = &RecentPublicMessageDecorator::onReceiveDeletePubliceSrvMessage; break;
    case kResetPublicMsgEvent: handler = &RecentPublicMessageDecorator::onReceiveResetPublicMsg; break;
    default: return;
    }
    // The store posts 1605 on the thread that cleared it: the list is only touched on the main one.
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::main(), [weak, event, handler] {
        if (const auto self = std::static_pointer_cast<RecentPublicMessageDecorator>(weak.lock()))
            (self.get()->*handler)(event);
    });
}

RecentInfoPtr RecentPublicMessageDecorator::accountRow(const QString& pspid) const
{
    RecentViewController* list = controller();
    if (!list || pspid.isEmpty())
        return nullptr;
    // A person or a group may have the same key: only an account's row is the account's.
    for (const RecentInfoPtr& row : list->recentMessages()) {
        if ((row->dwType == RecentInfo::PublicServiceRow || row->dwType == RecentInfo::PublicServiceKind1Row) && row->strUid == pspid)
            return row;
    }
    return nullptr;
}

void RecentPublicMessageDecorator::onReceiveDeletePubliceSrvMessage(const UiNotification& event)
{
    const QVariantMap info = event.exData().toMap();
    bool isNumber = false;
    const int accountType = info.value(QStringLiteral("type")).toInt(&isNumber);
    if (!isNumber || (accountType != 1 && accountType != 2))
        return;
    RecentViewController* list = controller();
    const RecentInfoPtr row = accountRow(info.value(QStringLiteral("ex_id")).toString());
    if (!list || !row)
        return;
    recent_rows::dropRow(*list, row);
}

void RecentPublicMessageDecorator::onReceiveResetPublicMsg(const UiNotification& event)
{
    RecentViewController* list = controller();
    const PublicSrvMsgPtr message = recent_rows::messageOf<PublicSrvMsg>(event.exData());
    if (!list || !message)
        return;
    const RecentInfoPtr row = accountRow(message->pspid);
    if (!row)
        return; // a reset never makes a row
    row->uNofityNum = 0;
    row->dwTime = message->time();
    row->dwLocalTime = quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    row->strDetail = message->decodeText;
    updateMsgStatusObserver(row, message);
    RecentViewController::saveInBackground(*row);
    sortRecentMessages(list->recentMessages());
    list->reloadTable();
}
