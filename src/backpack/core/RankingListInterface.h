#pragma once

#include "backpack/core/RankingListMainParamsBean.h"
#include "backpack/core/RankingListNetRequest.h"

#include "shell/core/BaseInterface.h"

#include <QString>

#include <cstdint>
#include <memory>

class UIViewController;
class YbQXPhotoWallFilterCondition;

// The rankings module's interface object as other modules reach it (the registry's
// `rankingListInterface`): the flower ranking's pages, the avatar URL of a ranked user, the
// notice of one more secret love, and the ranking service's request manager from login to
// logout. Main thread, except where said.
class RankingListInterface : public BaseInterface {
public:
    // Rank types.
    static constexpr std::int64_t kRankTypeFlower = 0;
    static constexpr std::int64_t kRankTypeSecretLove = 1;

    static inline const QString kSecretLoveAddedNotification = QStringLiteral("addSectectLoveNumber");

    // The registry's rankings interface object; nothing when the slot holds another kind.
    static std::shared_ptr<RankingListInterface> rankingListInterface();

    // One page of the flower ranking (RankingListNetRequest::netRequestEntpWbRankWithRankType,
    // whose block this one is). Any thread.
    virtual RankingListNetRequest::OperationPtr
    getNetReqEntpWbRankWithRankType(std::int64_t rankType, std::int64_t deptid, std::int64_t gender, std::int64_t count,
                                    std::int64_t rankMin, std::int64_t rankMax, std::int64_t history,
                                    RankingListNetRequest::OperationBlock<QList<RankingListRankBean>> block);
    // The ranking home of the rank type, set up with the parameters and the people filter and
    // not yet shown; none (and a log line) while the ranking screens are not part of the
    // application.
    virtual UIViewController* createRankingListHomeWithRankType(std::int64_t rankType,
                                                                 const RankingListMainParamsBean& params,
                                                                 const YbQXPhotoWallFilterCondition& filterCondition);
    // The user directory's avatar URL of the user at the size spec, never a built-in avatar.
    virtual QString rankingListURLOfUserID(std::uint64_t uid, int avatarSpec) = 0;

    // Posts kSecretLoveAddedNotification with the uid as its object (a number), no information;
    // nothing for uid 0. On the caller's thread.
    static void postSecrectLoveNotificationWithUid(std::uint64_t uid);

    // Login makes the ranking service's request manager; logout drops it (RankListCache).
    void handleNotifyDidLogin() override;
    void handleNotifyDidLogout() override;
};
