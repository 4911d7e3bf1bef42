#include "chat/controller/RecentPublicMessageDecorator.h"

#include "chat/controller/RecentMessages.h"
#include "chat/controller/RecentViewController.h"
#include "chat/controller/detail/RecentRows.h"

#include "public_service/manager/PublicSrvManager.h"
#include "public_service/model/PublicSrvMsg.h"

#include "platform/Clock.h"
#include "platform/UserDefaults.h"

#include <QVariantMap>

void RecentPublicMessageDecorator::registerNotification()
{
    // The store posts 1605 on the thread that cleared it: the list is only touched on the main one.
    observeEvents({kPublicMsgDeletedEvent}, &RecentPublicMessageDecorator::onReceiveDeletePubliceSrvMessage);
    observeEvents({kResetPublicMsgEvent}, &RecentPublicMessageDecorator::onReceiveResetPublicMsg);
    observeEvents({kPublicMsgAddedEvent}, &RecentPublicMessageDecorator::onReceivePublicMsg, Delivery::PostingThread);
}

void RecentPublicMessageDecorator::onReceivePublicMsg(const UiNotification& event)
{
    const PublicSrvMsgPtr message = recent_rows::messageOf<PublicSrvMsg>(event.exData());
    if (!message || message->pspid.isEmpty())
        return;
    auto row = std::make_shared<RecentInfo>();
    row->strUid = message->pspid;
    row->uNofityNum = message->isSendByMe ? 0 : 1;
    row->dwTime = message->time();
    row->dwLocalTime = quint32(platform::Clock::shared().nowMSecsSinceEpoch() / 1000);
    row->strDetail = message->decodeText.trimmed();
    updateMsgStatusObserver(row, message);
    recent_rows::fillAndMerge(
        weak_from_this(), row,
        [](RecentInfo& filled) {
            // The account's type decides the row's kind; without a record the row is not made.
            const std::optional<PublicSrvInfo> info = PublicSrvManager::instance()->getPublicInfoWithPSPid(filled.strUid);
            if (!info)
                return;
            if (info->type == 1) {
                filled.dwType = RecentInfo::PublicServiceKind1Row;
            } else if (info->type == 2) {
                filled.dwType = RecentInfo::PublicServiceRow;
                if (filled.uNofityNum)
                    platform::UserDefaults::standardUserDefaults().setBool(true, RecentViewController::kPublicRecentRedDotIsShow);
            }
        },
        [](RecentViewController& list, const RecentInfoPtr& filled) {
            if (filled->dwType == RecentInfo::PublicServiceRow || filled->dwType == RecentInfo::PublicServiceKind1Row)
                list.addNewRecentMessage(filled);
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
