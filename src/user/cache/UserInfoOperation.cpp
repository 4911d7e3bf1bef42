#include "user/cache/UserInfoOperation.h"

#include "user/core/UserInterface.h"

std::shared_ptr<UserInfoOperation> UserInfoOperation::initWithUid(std::uint64_t uid, Completion complete)
{
    return std::shared_ptr<UserInfoOperation>(new UserInfoOperation(uid, std::move(complete)));
}

void UserInfoOperation::start()
{
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    if (!users)
        return;
    users->userInfoWithUid(m_qwUid, [self = shared_from_this()](const DetailUserInfoPtr& info, UserInfoCacheType,
                                                                 const std::optional<platform::Error>&) {
        if (!self->m_cancelled && self->m_complete)
            self->m_complete(self, info);
    });
}
