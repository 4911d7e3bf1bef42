#include "UserBackendFixture.h"

#include "user/cache/UserInfoCache.h"
#include "user/db/UserDao.h"
#include "user/db/UserFaceIncDao.h"

#include "user/core/CurUserInfo.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QThread>

#include <atomic>

using namespace user_test;

namespace {

class UserServiceTest : public UserBackendTest {
protected:
    void SetUp() override
    {
        UserBackendTest::SetUp();
        m_cache = UserInfoCache::create(QStringLiteral("test"), m_users, m_faces, server().baseUrl());
    }
    void TearDown() override
    {
        m_cache.reset();
        UserBackendTest::TearDown();
    }

    std::shared_ptr<UserInfoCache> m_cache;
};

struct Answer {
    DetailUserInfoPtr info;
    UserInfoCacheType source = UserInfoCacheType::None;
    std::optional<platform::Error> error;
    bool onMainThread = false;
};

} // namespace

TEST_F(UserServiceTest, TheProfileJoinsItsExtension)
{
    DetailUserInfoPtr info;
    std::optional<platform::Error> error;
    inBackground([&] { info = m_cache->manager().getUserInfo(kStaffUid, &error); });
    ASSERT_TRUE(info) << (error ? error->localizedDescription().toStdString() : "");
    EXPECT_EQ(info->qwUid, kStaffUid);
    EXPECT_EQ(info->name(), kStaffName);
    EXPECT_EQ(info->strCity, QStringLiteral("厦门"));

    // An extension answered with another 2xx status leaves the profile as it is.
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/user/infoext")}, {QStringLiteral("status"), 203},
             {QStringLiteral("body"), QJsonArray()}});
    inBackground([&] { info = m_cache->manager().getUserInfo(kStaffUid, &error); });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name(), kStaffName);

    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/user/info")}, {QStringLiteral("body"), QJsonArray{1}}});
    inBackground([&] { info = m_cache->manager().getUserInfo(kStaffUid, &error); });
    EXPECT_FALSE(info);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, UserRequestOperationManager::ErrorWrongReply);
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("不是NSDictionary类型"));
}

TEST_F(UserServiceTest, AvatarRecordsGoInBatchesOfFifty)
{
    struct Case {
        int uids;
        int requests;
    };
    for (const Case c : {Case{120, 3}, Case{50, 1}, Case{0, 0}}) {
        QList<std::uint64_t> uids;
        for (int i = 0; i < c.uids; ++i)
            uids.append(kStaffUid);
        const int before = count(QStringLiteral("/face/url"));
        std::optional<QVariantList> records;
        inBackground([&] { records = m_cache->manager().getUsersAvatarInfo(uids, nullptr); });
        ASSERT_TRUE(records) << c.uids;
        EXPECT_EQ(count(QStringLiteral("/face/url")) - before, c.requests) << c.uids;
    }
}

TEST_F(UserServiceTest, AnEmptyPageEndsThePaging)
{
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/show/update")}, {QStringLiteral("times"), 5},
             {QStringLiteral("body"), QJsonObject{{QStringLiteral("total"), 500}, {QStringLiteral("data"), QJsonArray()}}}});
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/search/user")}, {QStringLiteral("times"), 5},
             {QStringLiteral("body"), QJsonObject{{QStringLiteral("total"), 5}, {QStringLiteral("data"), QJsonArray()}}}});
    std::optional<QList<UserFaceInc>> increments;
    std::optional<QList<std::uint64_t>> found;
    inBackground([&] {
        increments = m_cache->getUserFaceIncrement(3, nullptr);
        found = m_cache->searchUserByKeyword(QStringLiteral("张"), nullptr);
    });
    ASSERT_TRUE(increments && found);
    EXPECT_TRUE(increments->isEmpty());
    EXPECT_TRUE(found->isEmpty());
    EXPECT_EQ(count(QStringLiteral("/show/update")), 1);
    EXPECT_EQ(count(QStringLiteral("/search/user")), 1);

    std::optional<platform::Error> error;
    inBackground([&] { found = m_cache->searchUserByKeyword(QString(), &error); });
    EXPECT_FALSE(found);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, UserRequestOperationManager::ErrorInputMissing);
}

TEST_F(UserServiceTest, SearchAndIncrementsFromTheSeed)
{
    std::optional<QList<std::uint64_t>> found;
    std::optional<QList<UserFaceInc>> increments;
    inBackground([&] {
        found = m_cache->searchUserByKeyword(kStaffName, nullptr);
        increments = m_cache->getUserFaceIncrement(3, nullptr);
    });
    ASSERT_TRUE(found && increments);
    EXPECT_TRUE(found->contains(kStaffUid));
    EXPECT_FALSE(increments->isEmpty());
}

TEST_F(UserServiceTest, AProfileChangeSendsTheCurrentUsersUid)
{
    bool changed = false;
    std::optional<platform::Error> error;
    inBackground([&] {
        changed = m_cache->manager().changeUserInfo(
            {{QStringLiteral("signature"), QStringLiteral("新的签名")}, {QStringLiteral("uid"), 1}}, &error);
    });
    ASSERT_TRUE(changed) << (error ? error->localizedDescription().toStdString() : "");
    DetailUserInfoPtr info;
    inBackground([&] { info = m_cache->manager().getUserInfo(kTeacherUid, nullptr); });
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strSignature, QStringLiteral("新的签名"));

    inBackground([&] { changed = m_cache->manager().changeUserInfo({}, &error); });
    EXPECT_FALSE(changed);
    EXPECT_EQ(error->localizedDescription(), QStringLiteral("修改个人资料项不能为空"));
}

TEST_F(UserServiceTest, ThreeConcurrentLookupsMakeOneReadAndOneRequest)
{
    // A person only the server knows, whose reply is held back so that all three lookups wait.
    constexpr std::uint64_t uid = 4242;
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/user/info")}, {QStringLiteral("stallMs"), 500},
             {QStringLiteral("body"), QJsonObject{{QStringLiteral("uid"), 4242}, {QStringLiteral("username"), QStringLiteral("远方")}}}});
    control(QStringLiteral("/control/script"),
            {{QStringLiteral("path"), QStringLiteral("/user/infoext")},
             {QStringLiteral("body"), QJsonArray{QJsonObject{{QStringLiteral("city"), QStringLiteral("泉州")}}}}});
    QList<Answer> answers;
    for (int i = 0; i < 3; ++i) {
        m_cache->userInfoWithUid(uid, [&answers](const DetailUserInfoPtr& info, UserInfoCacheType source,
                                                 const std::optional<platform::Error>& error) {
            answers.append({info, source, error, QThread::currentThread() == qApp->thread()});
        });
    }
    ASSERT_TRUE(testsupport::waitUntil([&] { return answers.size() == 3; }, kPatience));
    for (const Answer& answer : answers) {
        ASSERT_TRUE(answer.info);
        EXPECT_EQ(answer.info->strCity, QStringLiteral("泉州"));
        EXPECT_EQ(answer.source, UserInfoCacheType::Server);
        EXPECT_TRUE(answer.onMainThread);
    }
    EXPECT_EQ(count(QStringLiteral("/user/info")), 1);
    EXPECT_EQ(count(QStringLiteral("/user/infoext")), 1);
    EXPECT_TRUE(m_cache->userInfoExistsWithUid(uid));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_tableUses.load() >= 3; }, kPatience));
    testsupport::spinFor(std::chrono::milliseconds(200));
    // One read of the table, then the store of the fetched record (its existence test and insert).
    EXPECT_EQ(m_tableUses.load(), 3);
    ASSERT_TRUE(m_users.getUserInfoWithUid(uid));

    // Known now: answered from memory inside the call.
    std::optional<UserInfoCacheType> source;
    m_cache->userInfoWithUid(uid, [&source](const DetailUserInfoPtr&, UserInfoCacheType s,
                                            const std::optional<platform::Error>&) { source = s; });
    EXPECT_EQ(source, UserInfoCacheType::Memory);

    // A second cache finds it in the table.
    const auto other = UserInfoCache::create(QStringLiteral("other"), m_users, m_faces, server().baseUrl());
    std::optional<Answer> fromTable;
    other->userInfoWithUid(uid, [&fromTable](const DetailUserInfoPtr& info, UserInfoCacheType s,
                                             const std::optional<platform::Error>& e) { fromTable = Answer{info, s, e}; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return fromTable.has_value(); }, kPatience));
    EXPECT_EQ(fromTable->source, UserInfoCacheType::Database);
    EXPECT_EQ(count(QStringLiteral("/user/info")), 1);
}

TEST_F(UserServiceTest, UidZeroAndUnknownPeopleAnswerWithAnError)
{
    std::optional<Answer> zero;
    m_cache->userInfoWithUid(0, [&zero](const DetailUserInfoPtr& info, UserInfoCacheType s,
                                        const std::optional<platform::Error>& e) { zero = Answer{info, s, e}; });
    ASSERT_TRUE(zero) << "answered inside the call";
    EXPECT_FALSE(zero->info);
    EXPECT_EQ(zero->source, UserInfoCacheType::None);
    EXPECT_TRUE(zero->error);

    std::optional<Answer> unknown;
    m_cache->userInfoWithUid(987654321, [&unknown](const DetailUserInfoPtr& info, UserInfoCacheType s,
                                                   const std::optional<platform::Error>& e) { unknown = Answer{info, s, e}; });
    ASSERT_TRUE(testsupport::waitUntil([&] { return unknown.has_value(); }, kPatience));
    EXPECT_FALSE(unknown->info);
    EXPECT_EQ(unknown->source, UserInfoCacheType::None);
    EXPECT_TRUE(unknown->error);
}

TEST_F(UserServiceTest, StoresMergeIntoMemoryAndFollowTheCurrentUser)
{
    auto cached = std::make_shared<DetailUserInfo>();
    cached->qwUid = kTeacherUid;
    cached->strNoteName = QStringLiteral("note");
    cached->dwAllowInvite = 1;
    m_cache->updateUserInfo(cached, kTeacherUid, false);
    EXPECT_EQ(CurUserInfo::instance().detailUserInfo(), DetailUserInfoPtr(cached));
    EXPECT_EQ(CurUserInfo::instance().dwAllowInvite(), 1u);

    auto fresh = std::make_shared<DetailUserInfo>();
    fresh->qwUid = kTeacherUid;
    fresh->strUserName = QStringLiteral("张子涵");
    m_cache->updateUserInfo(fresh, kTeacherUid, false);
    const DetailUserInfoPtr merged = m_cache->userInfoFromMemoryWithUid(kTeacherUid);
    EXPECT_EQ(merged->strNoteName, QStringLiteral("note"));
    EXPECT_EQ(merged->strUserName, QStringLiteral("张子涵"));

    auto listed = std::make_shared<DetailUserInfo>();
    listed->qwUid = kTeacherUid;
    listed->strSignature = QStringLiteral("from a list");
    m_cache->updateUsersInfos({listed}, 6);
    EXPECT_EQ(m_cache->userInfoFromMemoryWithUid(kTeacherUid)->strSignature, QStringLiteral(""));
    m_cache->updateUsersInfos({listed}, DetailUserInfo::MergeGuardians);
    EXPECT_EQ(m_cache->userInfoFromMemoryWithUid(kTeacherUid)->strSignature, QStringLiteral("from a list"));
    EXPECT_EQ(m_cache->userInfoFromMemoryWithUid(kTeacherUid)->strUserName, QStringLiteral(""));

    m_cache->updateUserInfo(nullptr, kTeacherUid, false);
    EXPECT_FALSE(m_cache->userInfoExistsWithUid(kTeacherUid));
    EXPECT_TRUE(UserInfoCache::isRobotUid(777777777));
    EXPECT_FALSE(UserInfoCache::isRobotUid(777777776));
}
