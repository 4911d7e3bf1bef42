#include "chat/controller/RecentSystemMessageDecorator.h"

#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "im/module/SysMsgNet.h"
#include "message/SysMsg.h"

#include "platform/Clock.h"

void RecentSystemMessageDecorator::registerNotification()
{
    observeEvents({im::SysMsgNet::kSysMsgArrivedEvent}, &RecentSystemMessageDecorator::onReceiveSysMsg, Delivery::PostingThread);
    observeEvents({kSysMsgClearedEvent}, &RecentSystemMessageDecorator::onSysMsgCleaned);
    observeEvents({kResetSysMsgEvent}, &RecentSystemMessageDecorator::onReceiveResetSysMsg);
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
