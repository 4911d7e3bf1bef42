// The profile-change notices: applied to a directory that plays the user module, and both ways
// through the backend between the service (Alice) and a raw client (Bob).
#include "ImServiceFixture.h"
#include "ProfileEvents.h"
#include "WireEncoder.h"

#include "user/net/UserNet.h"

#include "im/model/IMMessagePackets.h"
#include "im/net/IMCommand.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include <QCoreApplication>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>

using namespace im;

namespace {

bool onMainThread()
{
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}

// The user module as the notices see it: a table, a cache, a server, a photo wall, each a map,
// with every call noted (and whether it came on the main thread).
class FakeDirectory final : public UserNetDirectory {
public:
    std::optional<UserNetProfile> getUserInfoWithUid(quint64 uid) override
    {
        std::lock_guard lock(mutex);
        note(QStringLiteral("table read %1").arg(uid));
        return find(table, uid);
    }
    bool saveUserInfo(const UserNetProfile& profile) override
    {
        std::lock_guard lock(mutex);
        note(QStringLiteral("table write %1").arg(profile.uid));
        if (unwritable.count(profile.uid))
            return false;
        table[profile.uid] = profile;
        return true;
    }
    std::optional<UserNetProfile> userInfoSyncWithUid(quint64 uid) override
    {
        std::lock_guard lock(mutex);
        note(QStringLiteral("lookup %1").arg(uid));
        if (auto known = find(cache, uid))
            return known;
        if (auto known = find(table, uid))
            return known;
        return find(server, uid);
    }
    QList<UserFace> getUsersAvatarInfo(const QList<quint64>& uids) override
    {
        std::lock_guard lock(mutex);
        note(QStringLiteral("avatar info %1").arg(uids.value(0)));
        QList<UserFace> faces;
        for (quint64 uid : uids) {
            if (avatarTimes.count(uid))
                faces.append({QVariant::fromValue(uid), avatarTimes[uid], 0, QString()});
        }
        return faces;
    }
    void removeAvatarImageCacheForUid(quint64 uid) override
    {
        std::lock_guard lock(mutex);
        note(QStringLiteral("drop pictures %1").arg(uid));
    }
    void updateUserSysAvatar(quint32 sysAvatar, quint64 uid) override
    {
        std::lock_guard lock(mutex);
        mainThreadCalls.append(onMainThread());
        note(QStringLiteral("cache avatar %1 %2").arg(uid).arg(sysAvatar));
        cache[uid].uid = uid;
        cache[uid].dwSysAvatar = sysAvatar;
        table[uid].uid = uid;
        table[uid].dwSysAvatar = sysAvatar;
    }
    void updateUserSignature(const QString& signature, quint64 uid) override
    {
        std::lock_guard lock(mutex);
        mainThreadCalls.append(onMainThread());
        note(QStringLiteral("cache signature %1").arg(uid));
        cache[uid] = table[uid];
        cache[uid].strSign = signature;
        table[uid].strSign = signature;
    }
    void updateUserInfo(const UserNetProfile& profile, quint64 uid, bool toDisk) override
    {
        std::lock_guard lock(mutex);
        mainThreadCalls.append(onMainThread());
        note(QStringLiteral("cache record %1 %2").arg(uid).arg(toDisk ? QStringLiteral("disk") : QStringLiteral("memory")));
        cache[uid] = profile;
        if (toDisk)
            table[uid] = profile;
    }
    void userInfoWithUid(quint64 uid, std::function<void(std::optional<UserNetProfile>)> complete) override
    {
        std::optional<UserNetProfile> known;
        {
            std::lock_guard lock(mutex);
            known = find(cache, uid);
            if (!known)
                known = find(table, uid);
        }
        complete(known);
    }

    QStringList takeCalls()
    {
        std::lock_guard lock(mutex);
        return std::exchange(calls, {});
    }

    std::mutex mutex;
    std::map<quint64, UserNetProfile> table, cache, server;
    std::map<quint64, quint32> avatarTimes;
    std::set<quint64> unwritable; // their table writes fail
    QStringList calls;
    QList<bool> mainThreadCalls;

private:
    static std::optional<UserNetProfile> find(const std::map<quint64, UserNetProfile>& level, quint64 uid)
    {
        const auto found = level.find(uid);
        return found == level.end() ? std::nullopt : std::optional(found->second);
    }
    void note(const QString& call) { calls.append(call); }
};

UserNetProfile profile(quint64 uid, const QString& nickname, const QString& sign, quint32 sysAvatar = 0, quint32 avatarChange = 0)
{
    UserNetProfile record;
    record.uid = uid;
    record.strNickName = nickname;
    record.strSign = sign;
    record.dwSysAvatar = sysAvatar;
    record.dwAvatarChange = avatarChange;
    return record;
}

IMReceivedPacketPtr textNotice(quint16 cmd, quint64 uid, const QString& text)
{
    auto notice = std::make_shared<IMNickNotify>();
    notice->header.wCmd = cmd;
    notice->uid = uid;
    notice->value = text;
    return notice;
}

IMReceivedPacketPtr pictureNotice(quint64 uid, quint32 sysAvatar)
{
    auto notice = std::make_shared<IMPictureNotify>();
    notice->header.wCmd = KQ_PICTURE_NOTIFY;
    notice->frd_uid = uid;
    notice->is_avatar = 1;
    notice->sys_avatar = sysAvatar;
    return notice;
}

class UserNetTest : public ::testing::Test {
protected:
    void SetUp() override { UserNet::instance()->setDirectory(m_directory); }
    // Waits until the counted work of the notices (queued before they return) has run.
    void settle()
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        m_seen += m_directory->takeCalls();
    }

    std::shared_ptr<FakeDirectory> m_directory = std::make_shared<FakeDirectory>();
    ProfileEvents m_events;
    QStringList m_seen;
};

TEST_F(UserNetTest, ASignatureNoticeAnnouncesTheStoredRecordAndUpdatesTheCache)
{
    m_directory->table[7] = profile(7, QStringLiteral("七"), QStringLiteral("旧签名"));
    UserNet::instance()->onMessageArrived(textNotice(KQ_PERSONAL_SIGN_NOTIFY, 7, QStringLiteral("新签名")));
    settle();
    ASSERT_EQ(m_events.records().size(), 1);
    EXPECT_EQ(m_events.records().first().first().strSign, QStringLiteral("旧签名")) << "as the table held it";
    EXPECT_EQ(m_directory->cache[7].strSign, QStringLiteral("新签名"));
    EXPECT_EQ(m_directory->table[7].strSign, QStringLiteral("新签名"));
    EXPECT_EQ(m_directory->mainThreadCalls, QList<bool>{true});
}

TEST_F(UserNetTest, ANicknameNoticeChangesTheNicknameInMemoryAndTableAndLeavesTheSignature)
{
    m_directory->table[7] = profile(7, QStringLiteral("七"), QStringLiteral("签名"));
    UserNet::instance()->onMessageArrived(textNotice(KQ_NICK_NOTIFY, 7, QStringLiteral("小七")));
    settle();
    ASSERT_EQ(m_events.records().size(), 1);
    EXPECT_EQ(m_events.records().first().first().strNickName, QStringLiteral("七"));
    EXPECT_EQ(m_directory->cache[7].strNickName, QStringLiteral("小七"));
    EXPECT_EQ(m_directory->table[7].strNickName, QStringLiteral("小七"));
    EXPECT_EQ(m_directory->table[7].strSign, QStringLiteral("签名"));
    EXPECT_TRUE(m_seen.contains(QStringLiteral("cache record 7 disk")));
}

TEST_F(UserNetTest, NoticesForUid0OrUsersTheTableDoesNotHoldChangeNothing)
{
    for (const auto& notice : {textNotice(KQ_PERSONAL_SIGN_NOTIFY, 0, QStringLiteral("x")),
                               textNotice(KQ_NICK_NOTIFY, 0, QStringLiteral("x")), pictureNotice(0, 3),
                               textNotice(KQ_PERSONAL_SIGN_NOTIFY, 9, QStringLiteral("x")),
                               textNotice(KQ_NICK_NOTIFY, 9, QStringLiteral("x")), pictureNotice(9, 3), pictureNotice(9, 0)})
        UserNet::instance()->onMessageArrived(notice);
    settle();
    EXPECT_TRUE(m_events.records().isEmpty());
    EXPECT_TRUE(m_directory->cache.empty());
    EXPECT_TRUE(m_directory->mainThreadCalls.isEmpty());
}

TEST_F(UserNetTest, ASystemAvatarOfAUserOnlyTheServerKnowsIsFetchedAnnouncedAndStored)
{
    m_directory->server[7] = profile(7, QStringLiteral("七"), QString());
    UserNet::instance()->onMessageArrived(pictureNotice(7, 12));
    settle();
    ASSERT_EQ(m_events.records().size(), 1);
    EXPECT_EQ(m_events.records().first().first().dwSysAvatar, 12u);
    EXPECT_EQ(m_directory->cache[7].dwSysAvatar, 12u);
    EXPECT_EQ(m_directory->table[7].dwSysAvatar, 12u);
    EXPECT_EQ(m_seen.first(), QStringLiteral("drop pictures 7"));
    EXPECT_EQ(m_directory->mainThreadCalls, QList<bool>{true});
}

TEST_F(UserNetTest, AnUploadedPictureChangesOnlyAStaleOrMarkedRecord)
{
    const struct {
        const char* name;
        quint32 storedStamp;
        bool marked;
        quint32 serverTime;
        bool writeFails;
        bool changes;
    } cases[] = {
        {"same stamp, not marked", 500, false, 500, false, false},
        {"same stamp, marked for an update", 500, true, 500, false, true},
        {"newer on the server", 500, false, 600, false, true},
        {"server without a time", 500, false, 0, false, false},
        // A change the table did not take is not announced as stored.
        {"newer on the server, table write fails", 500, false, 600, true, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const quint64 uid = 100 + quint64(&row - cases);
        UserNetProfile stored = profile(uid, QStringLiteral("n"), QStringLiteral("s"), 4, row.storedStamp);
        stored.bIsNeedUpdateAvatar = row.marked;
        m_directory->table[uid] = stored;
        m_directory->avatarTimes[uid] = row.serverTime;
        if (row.writeFails)
            m_directory->unwritable.insert(uid);
        const qsizetype eventsBefore = m_events.records().size();
        UserNet::instance()->onMessageArrived(pictureNotice(uid, 0));
        settle();
        EXPECT_EQ(m_events.records().size(), eventsBefore + (row.changes ? 1 : 0));
        EXPECT_EQ(m_directory->table[uid].dwAvatarChange, row.changes ? row.serverTime : row.storedStamp);
        EXPECT_EQ(m_directory->table[uid].dwSysAvatar, row.changes ? 0u : 4u);
        EXPECT_EQ(m_directory->cache.count(uid), row.changes ? 1u : 0u);
        if (row.writeFails) {
            EXPECT_TRUE(m_seen.contains(QStringLiteral("table write %1").arg(uid))) << "the write was tried";
        }
        if (row.changes) {
            EXPECT_EQ(m_events.records().last().first().dwAvatarChange, row.serverTime);
            EXPECT_TRUE(m_seen.contains(QStringLiteral("cache record %1 memory").arg(uid)));
        }
    }
}

// Both ways through the backend.
class UserNetBackendTest : public ImServiceFixture {};

TEST_F(UserNetBackendTest, TheUsersOwnChangesReachTheOtherClientsAndTheirsComeBack)
{
    configure(Address::Configured);
    auto directory = std::make_shared<FakeDirectory>();
    directory->table[kBob] = profile(kBob, QStringLiteral("Bob"), QStringLiteral("旧"));
    UserNet::instance()->setDirectory(directory);
    ProfileEvents events;
    logInAlice();
    ASSERT_TRUE(waitForStatus(IMService::Online));
    auto bob = connectBob();
    ASSERT_TRUE(bob);

    // Out: each notice reaches Bob with Alice's id in front.
    UserNet::instance()->nickNameChange(QStringLiteral("爱丽丝"));
    UserNet::instance()->signChange(QStringLiteral("你好"));
    UserNet::instance()->signChange(QString()); // nothing to send
    UserNet::instance()->avatarChange(0, 12);
    const auto nick = std::dynamic_pointer_cast<IMNickNotify>(bob->next(KQ_NICK_NOTIFY));
    ASSERT_TRUE(nick);
    EXPECT_EQ(nick->uid, kAlice);
    EXPECT_EQ(nick->value, QStringLiteral("爱丽丝"));
    const auto sign = std::dynamic_pointer_cast<IMNickNotify>(bob->next(KQ_PERSONAL_SIGN_NOTIFY));
    ASSERT_TRUE(sign);
    EXPECT_EQ(sign->value, QStringLiteral("你好"));
    EXPECT_FALSE(bob->next(KQ_PERSONAL_SIGN_NOTIFY, 300));
    const auto picture = std::dynamic_pointer_cast<IMPictureNotify>(bob->next(KQ_PICTURE_NOTIFY));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->frd_uid, kAlice);
    EXPECT_EQ(picture->sys_avatar, 12u);

    // In: Bob's changes reach Alice's user module.
    bob->send(KQ_PERSONAL_SIGN_NOTIFY, imtest::Body().str("新"));
    bob->send(KQ_NICK_NOTIFY, imtest::Body().str("鲍勃"));
    bob->send(KQ_PICTURE_NOTIFY, imtest::Body().u32(0).u32(5));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        std::lock_guard lock(directory->mutex);
        return directory->cache[kBob].strSign == QStringLiteral("新") && directory->cache[kBob].strNickName == QStringLiteral("鲍勃")
               && directory->cache[kBob].dwSysAvatar == 5;
    }));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.records().size() == 3; }));
}

} // namespace
