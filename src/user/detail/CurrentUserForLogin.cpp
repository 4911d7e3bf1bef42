#include "user/detail/CurrentUserForLogin.h"

#include "user/db/JobNumberDbDao.h"
#include "user/db/SysDbDao.h"

#include "user/core/CurUserInfo.h"

#include "foundation/dispatch/CountedDispatch.h"

namespace user_detail {

QString CurrentUserForLogin::curUserSession() const
{
    return CurUserInfo::instance().strSid();
}

void CurrentUserForLogin::setCurUserSession(const QString& sid)
{
    CurUserInfo::instance().setCurUserConfigsDictionary({{CurUserInfo::kKeySid, sid}});
}

LoginCurrentUser::Credentials CurrentUserForLogin::credentials() const
{
    const CurUserInfo& user = CurUserInfo::instance();
    Credentials credentials;
    credentials.isJobNumber = user.isJobNumber();
    credentials.strJobNumber = user.strJobNumber();
    credentials.strTicket = user.strTicket();
    credentials.strBlowFish = user.strBlowFish();
    credentials.qwWemUid = user.qwWemUid();
    credentials.qwUid = user.qwUid();
    credentials.dwUnitId = user.dwUnitId();
    return credentials;
}

void CurrentUserForLogin::clearAutoLogin()
{
    CurUserInfo& user = CurUserInfo::instance();
    user.setBAutoLogin(false);
    const std::uint32_t sysAvatar = user.dwSysAvatar();
    if (user.isJobNumber()) {
        dispatch_async_counted(platform::DispatchQueue::global(), [jobNumber = user.strJobNumber(), sysAvatar]() {
            const auto store = JobNumberDbDao::instance();
            const auto row = store ? store->getUserConfigWithJobNumber(jobNumber) : nullptr;
            if (!row)
                return;
            row->setBAutoLogin(false);
            row->setDwSysAvatar(sysAvatar);
            store->updateUserConfig(*row);
        });
        return;
    }
    const auto store = SysDbDao::instance();
    const auto row = store ? store->getUserConfigWithUsername(user.strAccount()) : nullptr;
    if (!row)
        return;
    row->setBAutoLogin(false);
    row->setDwSysAvatar(sysAvatar);
    store->updateUserConfig(*row);
}

void CurrentUserForLogin::setEnumStatus(int status)
{
    CurUserInfo::instance().updateStatus(static_cast<std::uint64_t>(status));
}

} // namespace user_detail
