#include "photowall/YbPWCommonFunc.h"

#include "photowall/core/YbQXPeoplePortrait.h"
#include "photowall/detail/PictureUrls.h"

#include "org/core/OrgInterface.h"

#include "user/core/UserInterface.h"
#include "user/model/DetailUserInfoUrls.h"

namespace {

constexpr int kNormalPortrait = 1;

std::shared_ptr<YbQXPeoplePortrait> portraitOf(const DetailUserInfo& info, UserInterface& users,
                                               const std::shared_ptr<OrgInterface>& org)
{
    auto entry = std::make_shared<YbQXPeoplePortrait>();
    entry->_id = info.qwUid;
    entry->name = info.name();
    entry->_class = org ? org->getClassNameByUid(info.qwUid) : QString();
    const std::optional<QUrl> show =
        users.existShowForUid(info.qwUid) ? DetailUserInfoUrls::getUserPortraitUrlWithUid(info.qwUid, kNormalPortrait)
                                          : std::nullopt;
    entry->bIsAvatar = !show;
    entry->portrait = (show ? *show : photowall_detail::wallAvatarUrl(info.qwUid, info.dwSysAvatar))
                          .toString();
    entry->notBindUpAccount = info.qwWemUid == 0;
    return entry;
}

} // namespace

QList<YbQXPeopleAvatarPtr> YbPWCommonFunc::genArrPeoplePhotoForArrKivUid(const QList<std::uint64_t>& uids, bool portrait)
{
    const std::shared_ptr<UserInterface> users = UserInterface::singleton();
    if (!users || uids.isEmpty())
        return {};
    const std::optional<UserInterface::ProfileMap> profiles = users->usersInfosFromDiskSyncWithUids(uids, nullptr);
    if (!profiles)
        return {};
    const std::shared_ptr<OrgInterface> org = portrait ? OrgInterface::singleton() : nullptr;
    QList<YbQXPeopleAvatarPtr> entries;
    for (std::uint64_t uid : uids) {
        const DetailUserInfoPtr info = profiles->value(uid);
        if (!info)
            continue;
        if (portrait) {
            entries.append(portraitOf(*info, *users, org));
            continue;
        }
        auto entry = std::make_shared<YbQXPeopleAvatar>();
        entry->_id = uid;
        entry->name = info->name();
        entries.append(std::move(entry));
    }
    return entries;
}
