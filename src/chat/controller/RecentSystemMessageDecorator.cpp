#include "chat/controller/RecentSystemMessageDecorator.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "im/module/SysMsgNet.h"
#include "message/SysMsg.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "platform/Clock.h"

void RecentSystemMessageDecorator::registerNotification()
{
    QStringList names;
    for (const std::uint32_t code : {im::SysMsgNet::kSysMsgArrivedEvent, kSysMsgClearedEvent, kResetSysMsgEvent})
        names.append(QString::number(code));
    // The registrations go before the rest of the link, so `this` outlives every call.
    observers().addObserver(names, [this](const platform::Notification& notification) {
        if (const UiNotification* event = UiNotification::from(notification))
            handleNotify(*event);
    });
}

void RecentSystemMessageDecorator::handleNotify(const UiNotification& event)
{
    using Handler = void (RecentSystemMessageDecorator::*)(const UiNotification&);
    Handler handler = nullptr;
    switch (event.dwTypeCode()) {
    case im::SysMsgNet::kSysMsgArrivedEvent: onReceiveSysMsg(event); return;
    case kSysMsgClearedEvent: handler = &RecentSystemMessageDecorator::onSysMsgCleaned; break;
    case kResetSysMsgEvent: handler = &RecentSystemMessageDecorator::onReceiveResetSysMsg; break;
    default: return;
    }
    const std::weak_ptr<RecentDecorator> weak = weak_from_this();
    dispatch_async_counted(platform::DispatchQueue::main(), [weak, event, handler] {
        if (const auto self = std::static_pointer_cast<RecentSystemMessageDecorator>(weak.lock()))
            (self.get()->*handler)(event);
    });
}

void RecentSystemMessageDecorator::onReceiveSysMsg(const UiNotification& event)
{
    const SysMsgPtr message = recent_rows::messageOf<SysMsg>(event.exData());
    if (!message)
        return;
    auto row = std::make_shared<RecentInfo>();
    row->dwType = RecentInfo::SystemRow;
    row->strUid = QString();
    row->uNofityNum = 1;
    row->strDetail = QString(message->decodeText).replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    row->dwTime = message->time();
    row->dwLocalTime = quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    recent_rows::fillAndMerge(weak_from_this(), row, nullptr,
                              [](RecentViewController& list, const RecentInfoPtr& filled) { list.addNewRecentMessage(filled); });
}

void RecentSystemMessageDecorator::onSysMsgCleaned(const UiNotification&)
{
    RecentViewController* list = controller();
    if (!list)
        return;
    for (const RecentInfoPtr& row : list->recentMessages()) {
        if (row->dwType == RecentInfo::SystemRow) {
            recent_rows::dropRow(*list, row);
            return;
        }
    }
}

void RecentSystemMessageDecorator::onReceiveResetSysMsg(const UiNotification&)
{
    RecentViewController* list = controller();
    if (!list)
        return;
    // The list holds one system row; its text and time stay. Redrawing may reorder the rows,
    // so it comes once, after the loop.
    bool zeroed = false;
    for (const RecentInfoPtr& row : list->recentMessages()) {
        if (row->dwType == RecentInfo::SystemRow) {
            row->uNofityNum = 0;
            zeroed = true;
        }
    }
    if (zeroed)
        list->reloadTable();
}
