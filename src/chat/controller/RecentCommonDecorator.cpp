#include "chat/controller/RecentCommonDecorator.h"

#include "chat/controller/RecentViewController.h"

#include "foundation/dispatch/CountedDispatch.h"

void RecentCommonDecorator::registerNotification()
{
    const QStringList names = {QString::number(kNeedRefreshEvent), QString::number(kGroupMsgSwitchChangedEvent)};
    // The registrations go before the rest of the link, so `this` outlives every call.
    observers().addObserver(names, [this](const platform::Notification& notification) {
        if (const UiNotification* event = UiNotification::from(notification))
            handleNotify(*event);
    });
}

void RecentCommonDecorator::handleNotify(const UiNotification& event)
{
    using Handler = void (RecentCommonDecorator::*)(const UiNotification&);
    Handler handler = nullptr;
    switch (event.dwTypeCode()) {
    case kNeedRefreshEvent: handler = &RecentCommonDecorator::onReceiveNeedRefresh; break;
    case kGroupMsgSwitchChangedEvent: handler = &RecentCommonDecorator::onReceiveGroupStatus; break;
    default: return;
    }
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::main(), [weak, event, handler] {
        if (const auto self = std::static_pointer_cast<RecentCommonDecorator>(weak.lock()))
            (self.get()->*handler)(event);
    });
}

void RecentCommonDecorator::onReceiveNeedRefresh(const UiNotification&)
{
    if (RecentViewController* list = controller())
        list->reloadTable();
}

void RecentCommonDecorator::onReceiveGroupStatus(const UiNotification& event)
{
    RecentViewController* list = controller();
    const QString gid = event.exData().toString();
    if (!list || gid.isEmpty())
        return;
    // Only the group's row: a person or an account may have the same key.
    if (const RecentInfoPtr row = list->recentInfoFor(RecentInfo::GroupRow, gid))
        list->reloadRecentInfo(row);
}
