#pragma once

#include "sns/core/SNSInterfaceInstance.h"
#include "user/core/UserInterface.h"

#include <QHash>

#include <mutex>

// The people the mention picker's tests list: the login user's follows and the user directory.
namespace mention_picker_fakes {

inline constexpr quint64 kWangFang = 200001;
inline constexpr quint64 kLiLei = 200002;
inline constexpr quint64 kHanMeimei = 200003;
inline constexpr quint64 kZhaoLiu = 200004; // mentioned lately, not followed

// The login user's follows, as the friends module reads them from its store.
class ScriptedFollows : public SNSInterfaceInstance {
public:
    QList<DetailUserInfoPtr> getFollowOfCurrentLoginWithOffset(std::uint64_t offset, std::uint64_t amount) override
    {
        std::lock_guard lock(mutex);
        return follows.mid(qsizetype(offset), qsizetype(amount));
    }
    std::mutex mutex; // the list reads from a background queue
    QList<DetailUserInfoPtr> follows;
};

// The user directory, answering from a table at once.
class ScriptedProfiles : public UserInterface {
public:
    void userInfoWithUid(std::uint64_t uid, UserInfoCompletion complete) override
    {
        complete(userInfoFromMemoryWithUid(uid), UserInfoCacheType::Memory, std::nullopt);
    }
    DetailUserInfoPtr userInfoFromMemoryWithUid(std::uint64_t uid) override
    {
        std::lock_guard lock(mutex);
        const DetailUserInfoPtr known = profiles.value(uid);
        return known ? std::make_shared<DetailUserInfo>(*known) : nullptr;
    }
    DetailUserInfoPtr userInfoSyncWithUid(std::uint64_t uid, ErrorOut) override { return userInfoFromMemoryWithUid(uid); }
    void add(quint64 uid, const QString& name)
    {
        auto profile = std::make_shared<DetailUserInfo>();
        profile->qwUid = uid;
        profile->strUserName = name;
        std::lock_guard lock(mutex);
        profiles.insert(uid, profile);
    }
    std::mutex mutex;
    QHash<quint64, DetailUserInfoPtr> profiles;
};

} // namespace mention_picker_fakes
