#include "sns/SnsScreens.h"

#include "sns/controller/FriendRecommendViewController.h"
#include "sns/core/FriendRecommendFactory.h"
#include "sns/core/FriendSearchCellHandlerFactory.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/model/SNSPeople.h"
#include "sns/model/YbQXPeopleSecretLove.h"
#include "sns/view/FriendSearchResultCellHandler.h"

#include "personal_home/RelationScreens.h"

#include "user/core/CurUserInfo.h"
#include "user/core/UserInterface.h"

#include <algorithm>

namespace sns {

namespace {

class SnsFriendRecommendFactory final : public FriendRecommendFactory {
public:
    UIViewController* createFriendRecommendViewController() override
    {
        return ZqBaseViewController::create<FriendRecommendViewController>();
    }
};

class SnsFriendSearchCellHandlerFactory final : public FriendSearchCellHandlerFactory {
public:
    ZqBaseCellHandler* createFriendSearchCellHandler(UIViewController* controller) override
    {
        return new FriendSearchResultCellHandler(controller, nullptr);
    }
};

// The home page's relation rows open the friends module's screens. Another user's lists are
// titled with the name the profile cache holds in memory (none when it holds no profile).
class SnsRelationScreens final : public RelationScreens {
public:
    UIViewController* createFollowList(std::uint64_t uid) override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        return sns ? sns->followListViewControllerWithUserID(uid, nameOf(uid)) : nullptr;
    }
    UIViewController* createFansList(std::uint64_t uid) override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        return sns ? sns->fansListViewControllerWithUserID(uid, nameOf(uid)) : nullptr;
    }
    UIViewController* createBlackList() override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        const std::uint64_t me = CurUserInfo::instance().qwUid();
        return sns ? sns->blackListViewControllerWithUserID(me, nameOf(me)) : nullptr;
    }
    UIViewController* createSecretLoves() override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        return sns ? sns->secretLoveManagerViewController() : nullptr;
    }
    std::shared_ptr<HTTPRequestOperation> requestFirstBlackListed(int count, UidsBlock done) override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        if (!sns)
            return nullptr;
        return sns->netReqKivBlackListWithUserID(
            CurUserInfo::instance().qwUid(), 0, std::uint64_t(std::max(count, 0)),
            [done = std::move(done)](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
                if (!success)
                    return;
                QList<std::uint64_t> uids;
                for (const YbQXPeopleBlackPtr& person : result.value<QList<YbQXPeopleBlackPtr>>())
                    uids.append(person->_id);
                done(uids);
            });
    }
    std::shared_ptr<HTTPRequestOperation> requestSecretlyLoved(UidsBlock done) override
    {
        const auto sns = SNSInterfaceInstance::singleton();
        if (!sns)
            return nullptr;
        return sns->netReqKivMySecretLoveDestWithOperationBlock(
            [done = std::move(done)](const std::shared_ptr<HTTPRequestOperation>&, const QString&, bool success, const QVariant& result) {
                // [quota, the people] on success.
                const QVariantList quotaAndPeople = result.toList();
                if (!success || quotaAndPeople.size() < 2)
                    return;
                QList<std::uint64_t> uids;
                for (const YbQXPeopleSecretLovePtr& person : quotaAndPeople.at(1).value<QList<YbQXPeopleSecretLovePtr>>())
                    if (person)
                        uids.append(person->_id);
                done(uids);
            });
    }

private:
    static QString nameOf(std::uint64_t uid)
    {
        const auto users = UserInterface::singleton();
        const DetailUserInfoPtr profile = users ? users->userInfoFromMemoryWithUid(uid, false) : nullptr;
        return profile ? profile->name() : QString();
    }
};

} // namespace

void installSnsScreens()
{
    RelationScreens::install(std::make_shared<SnsRelationScreens>());
    FriendRecommendFactory::install(std::make_shared<SnsFriendRecommendFactory>());
    FriendSearchCellHandlerFactory::install(std::make_shared<SnsFriendSearchCellHandlerFactory>());
}

} // namespace sns
