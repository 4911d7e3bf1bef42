#include "sns/service/FansService.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "user/core/CurUserInfo.h"

FansService::~FansService() = default;

bool FansService::getMoreFansWithSuccess(Success success, Failure failure)
{
    const auto sns = SNSInterfaceInstance::singleton();
    if (m_running || !sns)
        return false;
    const std::weak_ptr<ZqBaseService> weak = weak_from_this();
    m_running = sns->netReqEntpWbFansListWithUserID(
        CurUserInfo::instance().qwUid(), m_start, m_size,
        [weak, success = std::move(success), failure = std::move(failure)](
            const std::shared_ptr<HTTPRequestOperation>&, const QString& errorText, bool ok, const QVariant& result) {
            const auto self = std::static_pointer_cast<FansService>(weak.lock());
            if (!self)
                return;
            self->m_running.reset();
            if (!ok) {
                if (failure)
                    failure(errorText);
                return;
            }
            const auto fans = result.value<QList<YbQXPeopleFansPtr>>();
            const bool full = std::uint64_t(fans.size()) == self->m_size;
            ++self->m_start;
            if (success)
                success(fans, full);
        });
    return true;
}

void FansService::unRegisterNotification()
{
    if (m_running)
        m_running->cancel();
    m_running.reset();
}
