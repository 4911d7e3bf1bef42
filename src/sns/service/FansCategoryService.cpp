#include "sns/service/FansCategoryService.h"

#include "message/content/MessageContentNewFans.h"
#include "message/db/MsgDao.h"

#include "platform/DispatchQueue.h"

#include <mutex>

namespace {

std::mutex& acknowledgerMutex()
{
    static std::mutex mutex;
    return mutex;
}

FansCategoryService::Acknowledger& installedAcknowledger() // guarded by acknowledgerMutex()
{
    static FansCategoryService::Acknowledger acknowledger;
    return acknowledger;
}

} // namespace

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
    Acknowledger acknowledger;
    {
        std::lock_guard lock(acknowledgerMutex());
        acknowledger = installedAcknowledger();
    }
    platform::DispatchQueue::global()->async([acknowledger] {
        if (acknowledger)
            acknowledger(kNewFansAppId, kNewFansAppCode);
        else
            MsgDao::instance().setAllAppMsgRead(kNewFansAppId, kNewFansAppCode);
    });
}

void FansCategoryService::setAcknowledger(Acknowledger acknowledger)
{
    std::lock_guard lock(acknowledgerMutex());
    installedAcknowledger() = std::move(acknowledger);
}
