#include "sns/service/FansCategoryService.h"

#include "app_center/core/AppMsgAcknowledger.h"

#include "message/content/MessageContentNewFans.h"
#include "message/db/MsgDao.h"

#include "foundation/dispatch/CountedDispatch.h"

AddrBookFansInfoPtr FansCategoryService::getLastFans()
{
    const ChatMsgPtr last = MsgDao::instance().getLastUnreadAppMsg(kNewFansAppId, kNewFansAppCode);
    if (!last)
        return nullptr;
    auto info = std::make_shared<AddrBookFansInfo>();
    const auto notice = MessageContentNewFans::parserMessageContent(last);
    if (notice && notice->type == 0)
        info->uid = notice->fansUid;
    return info;
}

void FansCategoryService::resetLastFans()
{
    dispatch_async_counted(platform::DispatchQueue::global(), [] {
        if (const auto acknowledger = AppMsgAcknowledger::current())
            acknowledger->AckAppMsgWithAppId(kNewFansAppId, kNewFansAppCode);
        else
            MsgDao::instance().setAllAppMsgRead(kNewFansAppId, kNewFansAppCode);
    });
}
