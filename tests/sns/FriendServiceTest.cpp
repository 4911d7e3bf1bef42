// The friend service against the stand-in backend as 张磊: his seeded groups fetched page by page
// and stored, creating, renaming and deleting groups with the refusals, filing and removing a
// friend with the events 1502 and 1503, the friends module's group operations, and the requests
// no screen sends yet as the backend receives them.
#include "RelationBackendTest.h"

#include "sns/core/FriendGroupDao.h"
#include "sns/core/SNSInterfaceInstance.h"
#include "sns/friend/net/FriendRequestNet.h"
#include "sns/friend/net/FriendRequestOperationManager.h"

#include "testsupport/HostileReplies.h"
#include "testsupport/Wait.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"
#include "foundation/event/UiNotification.h"
#include "foundation/foundation_framework/RequestResult.h"
#include "shell/core/InterfaceFactory.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <mutex>

using namespace Qt::StringLiterals;

namespace {

class FriendServiceTest : public RelationBackendTest {
protected:
    std::shared_ptr<SNSInterface> sns() const
    {
        return std::dynamic_pointer_cast<SNSInterface>(InterfaceFactory::factory().snsInterface());
    }

    // The requests the backend received on the path, in order.
    QList<loopback_http::HttpRequest> received(const QString& path)
    {
        QList<loopback_http::HttpRequest> found;
        for (const auto& request : server().requests()) {
            if (request.path() == path)
                found.append(request);
        }
        return found;
    }

    // Records the friend events, from whichever thread they are posted on.
    void listenForFriendEvents()
    {
        for (std::uint32_t code : {FriendRequestNet::kFriendAddedEvent, FriendRequestNet::kFriendRemovedEvent})
            observers.addObserverExt(QString::number(code), [this](const platform::Notification& note) {
                const UiNotification* event = UiNotification::from(note);
                ASSERT_TRUE(event);
                std::lock_guard lock(mutex);
                events.append({event->dwTypeCode(), event->exData().toULongLong()});
            });
    }
    QList<QPair<std::uint32_t, quint64>> heard()
    {
        std::lock_guard lock(mutex);
        return events;
    }

    std::mutex mutex;
    QList<QPair<std::uint32_t, quint64>> events; // guarded by mutex
    NotificationObservers observers;             // last: removed before the rest goes
};

TEST_F(FriendServiceTest, TheSeededGroupsArriveInThreePagesAndReplaceTheStoredOnes)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {std::make_shared<FriendGroupInfo>(FriendGroupInfo{99, u"旧"_s, {}, {5}, 0})}));
    std::optional<QList<FriendGroupInfoPtr>> groups;
    inBackground([&] { groups = sns()->getFriendGroupList(); });
    ASSERT_TRUE(groups.has_value());
    ASSERT_EQ(groups->size(), 4);
    EXPECT_EQ(groups->at(0)->dwID, 0u);
    EXPECT_EQ(groups->at(0)->sName, u"我的好友"_s);
    EXPECT_EQ(groups->at(1)->sName, u"同学"_s);
    qsizetype memberships = 0;
    for (const FriendGroupInfoPtr& group : *groups)
        memberships += group->memberCount();
    EXPECT_EQ(memberships, 120);

    QList<int> positions;
    for (const auto& request : received(u"/friend/listmember"_s)) {
        positions.append(request.query().queryItemValue(u"pos"_s).toInt());
        EXPECT_EQ(request.query().queryItemValue(u"size"_s), u"50"_s);
        EXPECT_EQ(request.query().queryItemValue(u"getfollow"_s), u"1"_s);
    }
    EXPECT_EQ(positions, (QList<int>{0, 50, 100}));
    EXPECT_FALSE(lastHeader(u"/friend/list"_s, "Cookie").isEmpty());

    const QList<FriendGroupInfoPtr> stored = FriendGroupDao::instance().getAllFriendGroupInfo();
    ASSERT_EQ(stored.size(), 4) << "the group no longer on the service is dropped";
    EXPECT_FALSE(FriendGroupDao::instance().isFriendExist(5));
    EXPECT_TRUE(sns()->isFriendExist(4294967397ULL));
}

TEST_F(FriendServiceTest, AFailedFetchAnswersNoneAndKeepsTheStoredGroups)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, u"我的好友"_s, {}, {5}, 0})}));
    script(u"/friend/listmember"_s, 500, QJsonObject{{u"msg"_s, u"忙"_s}});
    std::shared_ptr<RequestResult> result;
    inBackground([&] { result = FriendRequestNet::getFriendGroupList(); });
    EXPECT_EQ(result->dwRetCode(), 500);
    EXPECT_EQ(result->hintMessage(), u"忙"_s);
    script(u"/friend/list"_s, 500, QJsonObject{});
    std::optional<QList<FriendGroupInfoPtr>> groups;
    inBackground([&] { groups = sns()->getFriendGroupList(); });
    EXPECT_FALSE(groups.has_value());
    EXPECT_TRUE(FriendGroupDao::instance().isFriendExist(5)) << "the stored copy stays";
}

// The chat's notes wait for this: until a fetch of this session succeeded, the stored groups
// may be an earlier session's or none at all.
TEST_F(FriendServiceTest, TheGroupsCountAsReadOnceAFetchOfThisSessionSucceeded)
{
    int readEvents = 0;
    bool readWhenAnnounced = false;
    observers.addObserverExt(QString::number(SNSInterfaceInstance::kFriendGroupsReadEvent), [&](const platform::Notification&) {
        ++readEvents;
        readWhenAnnounced = sns()->hasReadFriendGroups();
    });
    const auto fetch = [&] {
        std::optional<QList<FriendGroupInfoPtr>> groups;
        inBackground([&] { groups = sns()->getFriendGroupList(); });
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        return groups.has_value();
    };
    EXPECT_FALSE(sns()->hasReadFriendGroups()) << "nothing read yet";

    script(u"/friend/list"_s, 500, QJsonObject{});
    ASSERT_FALSE(fetch());
    EXPECT_FALSE(sns()->hasReadFriendGroups()) << "a failed fetch leaves them unknown";
    EXPECT_EQ(readEvents, 0);

    ASSERT_TRUE(fetch());
    EXPECT_TRUE(sns()->hasReadFriendGroups());
    EXPECT_EQ(readEvents, 1);
    EXPECT_TRUE(readWhenAnnounced) << "announced once the flag is up";

    // The next session reads them again.
    const auto module = InterfaceFactory::factory().snsInterface();
    ASSERT_TRUE(module);
    module->handleNotifyDidLogout();
    EXPECT_FALSE(sns()->hasReadFriendGroups());
    observers.removeObserver(QString::number(SNSInterfaceInstance::kFriendGroupsReadEvent));
}

TEST_F(FriendServiceTest, AReplyThatIsNoListAnswersNoneAndKeepsTheStoredGroups)
{
    struct Route {
        QString path;
        testsupport::ListEnvelope envelope;
    };
    const Route routes[] = {
        {u"/friend/list"_s, testsupport::listUnder(u"data"_s)},
        {u"/friend/listmember"_s, [](const QJsonValue& list) {
             return QJsonValue(QJsonObject{{u"total"_s, 3}, {u"tags"_s, QJsonObject{{u"friends"_s, list}}}});
         }},
    };
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, u"我的好友"_s, {}, {5}, 0})}));
    for (const Route& route : routes) {
        for (const testsupport::HostileReply& reply : testsupport::hostileListReplies(route.envelope)) {
            SCOPED_TRACE(QString(route.path + u": "_s + reply.name).toStdString());
            testsupport::scriptHostileReply(server().controlUrl(), route.path, reply);
            std::optional<QList<FriendGroupInfoPtr>> groups;
            inBackground([&] { groups = sns()->getFriendGroupList(); });
            testsupport::clearScript(server().controlUrl(), route.path);
            EXPECT_FALSE(groups.has_value());
            const QList<FriendGroupInfoPtr> stored = FriendGroupDao::instance().getAllFriendGroupInfo();
            ASSERT_EQ(stored.size(), 1);
            EXPECT_EQ(stored.first()->sName, u"我的好友"_s);
            EXPECT_TRUE(FriendGroupDao::instance().isFriendExist(5)) << "the stored copy keeps its members";
        }
    }
}

TEST_F(FriendServiceTest, CreatingAGroupTellsARefusedNameFromAFailure)
{
    script(u"/friend/add"_s, 500, QJsonObject{{u"msg"_s, u"忙"_s}});
    FriendGroupTagCreation created, taken, failed;
    inBackground([&] {
        failed = sns()->addFriendGroupTag(u"球友"_s);
        created = sns()->addFriendGroupTag(u"球友"_s);
        taken = sns()->addFriendGroupTag(u"球友"_s);
    });
    EXPECT_EQ(failed.status, 500);
    EXPECT_FALSE(failed.created());
    EXPECT_EQ(created.status, 200);
    EXPECT_TRUE(created.created());
    EXPECT_GT(created.tagId, 3u);
    EXPECT_EQ(taken.status, FriendGroupTagCreation::kNameExists);
    EXPECT_EQ(taken.tagId, 0u);
    const auto bodies = received(u"/friend/add"_s);
    ASSERT_EQ(bodies.size(), 3);
    EXPECT_EQ(bodies.at(1).jsonBody().object(), (QJsonObject{{u"tagtitle"_s, u"球友"_s}}));
}

TEST_F(FriendServiceTest, TagOperationsGoInOneRequestInTheirOrder)
{
    auto rename = std::make_shared<SubgroupOperationInfo>(SubgroupOperationInfo{1, u"老同学"_s, SubgroupOperationInfo::kRename});
    auto remove = std::make_shared<SubgroupOperationInfo>(SubgroupOperationInfo{3, QString(), SubgroupOperationInfo::kDelete});
    auto clash = std::make_shared<SubgroupOperationInfo>(SubgroupOperationInfo{2, u"老同学"_s, SubgroupOperationInfo::kRename});
    std::shared_ptr<RequestResult> applied, refused;
    inBackground([&] {
        applied = sns()->renameAndDelegateFriendTagWithOpArray({rename, remove});
        refused = sns()->renameAndDelegateFriendTagWithOpArray({clash});
    });
    EXPECT_EQ(applied->dwRetCode(), 200);
    EXPECT_EQ(refused->dwRetCode(), 407) << "the new name exists";
    const auto sent = received(u"/friend/api/friend/tagops"_s);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent.first().jsonBody().array(),
              (QJsonArray{QJsonObject{{u"op"_s, u"u"_s}, {u"tagid"_s, 1}, {u"tagname"_s, u"老同学"_s}},
                          QJsonObject{{u"op"_s, u"d"_s}, {u"tagid"_s, 3}}}));
    EXPECT_FALSE(sent.first().header("Cookie").isEmpty());

    bool renamed = false, deleted = false, renamedUnknown = true;
    inBackground([&] {
        renamed = sns()->renameFriendTagWithTid(2, u"先生"_s);
        deleted = sns()->delFriendTagWithTid(2);
        renamedUnknown = sns()->renameFriendTagWithTid(77, u"无"_s);
    });
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(renamedUnknown);
}

TEST_F(FriendServiceTest, FilingANewFriendPosts1502AndRemovingOnePosts1503)
{
    listenForFriendEvents();
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, u"我的好友"_s, {}, {100002}, 0}),
         std::make_shared<FriendGroupInfo>(FriendGroupInfo{1, u"同学"_s, {}, {100002}, 0})}));
    inBackground([&] {
        sns()->addFriend(100030, 1);  // new: 1502, stored in group 1
        sns()->addFriend(100002, 3);  // a friend already: no event, the store unchanged
        sns()->delFriend(100002);     // 1503, gone from both groups
    });
    ASSERT_TRUE(testsupport::waitUntil([this] { return heard().size() >= 2; }));
    EXPECT_EQ(heard(), (QList<QPair<std::uint32_t, quint64>>{{1502, 100030}, {1503, 100002}}));
    EXPECT_EQ(FriendGroupDao::instance().getFriendUids(), QList<quint64>{100030});
    const auto followed = received(u"/friend/followadd"_s);
    ASSERT_EQ(followed.size(), 2);
    EXPECT_EQ(followed.first().jsonBody().object(),
              (QJsonObject{{u"fid"_s, 100030}, {u"note"_s, u""_s}, {u"tagid"_s, 1}}));
    EXPECT_EQ(received(u"/friend/followdel"_s).first().jsonBody().object(), (QJsonObject{{u"fid"_s, 100002}}));

    script(u"/friend/followdel"_s, 500, QJsonObject{});
    inBackground([&] { sns()->delFriend(100030); });
    EXPECT_TRUE(sns()->isFriendExist(100030)) << "a refused removal changes nothing here";
}

TEST_F(FriendServiceTest, TheRequestsWithoutACallerReachTheServiceAsSent)
{
    FriendRequestOperationManager& manager = FriendRequestOperationManager::instance();
    std::shared_ptr<RequestResult> agreed, moved;
    inBackground([&] {
        manager.changeFriendTag(100002, 2, QString());
        manager.changeFriendTag(100002, 2, u"班长"_s);
        manager.searchUserWithCondition(u"王 芳&x=1+%"_s, 0);
        manager.searchUserWithCondition(u"T2001"_s, 7);
        manager.requestAddFriend(100003, u"你好"_s);
        manager.getUnitCustomServices();
        agreed = FriendRequestNet::agreeAddFriend(100004, 2);
        moved = FriendRequestNet::moveFollowFriend(100002, 2);
    });
    const auto modified = received(u"/friend/friendmodi"_s);
    ASSERT_EQ(modified.size(), 2);
    EXPECT_EQ(modified.at(0).jsonBody().object(), (QJsonObject{{u"fid"_s, 100002}, {u"tagid"_s, 2}}));
    EXPECT_EQ(modified.at(1).jsonBody().object(), (QJsonObject{{u"fid"_s, 100002}, {u"tagid"_s, 2}, {u"comment"_s, u"班长"_s}}));

    const auto searches = received(u"/user/search"_s);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_EQ(searches.at(0).method(), "POST");
    EXPECT_EQ(searches.at(0).target(), "/user/search?username=%E7%8E%8B%20%E8%8A%B3%26x%3D1%2B%25");
    EXPECT_EQ(searches.at(0).query().queryItemValue(u"username"_s, QUrl::FullyDecoded), u"王 芳&x=1+%"_s);
    EXPECT_EQ(searches.at(1).target(), "/user/search?=T2001") << "an unknown type has no key";

    EXPECT_EQ(received(u"/friend/friendapply"_s).first().jsonBody().object(),
              (QJsonObject{{u"fid"_s, 100003}, {u"note"_s, u"你好"_s}}));
    const auto services = received(u"/unit/services"_s);
    ASSERT_EQ(services.size(), 1);
    EXPECT_EQ(services.first().method(), "GET");
    EXPECT_EQ(services.first().query().queryItemValue(u"unitid"_s), u"1001"_s);

    EXPECT_EQ(agreed->extendObject().toMap(), (QVariantMap{{u"100004"_s, QVariant::fromValue<quint32>(2)}}));
    EXPECT_EQ(moved->dwRetCode(), 200);
    EXPECT_EQ(received(u"/friend/api/friend/move"_s).first().jsonBody().object(), (QJsonObject{{u"tagid"_s, 2}, {u"fid"_s, 100002}}));
}

TEST_F(FriendServiceTest, TheBackgroundSearchAnswersOnTheMainQueue)
{
    ASSERT_TRUE(FriendGroupDao::instance().saveUsedAndDeleteDiscardFriendGroup(
        {std::make_shared<FriendGroupInfo>(FriendGroupInfo{0, u"我的好友"_s, {}, {100002}, 0})}));
    std::optional<std::optional<QList<FriendSearchResultInfoPtr>>> answer;
    sns()->searchFriendByKeyWord(u"  "_s, [&answer](const auto& results) { answer = results; });
    ASSERT_TRUE(testsupport::waitUntil([&answer] { return answer.has_value(); }));
    EXPECT_FALSE(answer->has_value()) << "a blank keyword gives no list";
}

} // namespace
