// The notes of a one-to-one chat opened before the friends module has read this session's friend
// groups: neither note shows while the groups are unknown, and the one the groups call for
// shows once they are read.
#include "ChatScreenTest.h"

#include "chat/controller/TextCellHandlers.h"

#include "sns/core/SNSInterfaceInstance.h"

#include "shell/core/InterfaceFactory.h"

#include <atomic>
#include <mutex>

using namespace chattest;

namespace {

// The friends module as it is right after a login: its stored friends (none on a fresh
// installation) until the test lets this session's groups arrive.
class FriendsReadLater final : public SNSInterfaceInstance {
public:
    bool hasReadFriendGroups() const override { return read; }
    std::atomic<bool> read{false};
};

class FriendNotesWaitTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        // One object for every case of the process: the registry keeps the first it made.
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kSnsInterface, [] { return friends(); });
        ASSERT_EQ(SNSInterfaceInstance::singleton(), friends());
        friends()->setFriends({});
        friends()->read = false;
        // The friends module's answer, not the fixture's "everybody is a friend".
        ChatMsgDecorator::setFriendCheck({});
        ChatMsgDecorator::setFriendNewsSource([this](quint64 uid, quint64) -> std::optional<QVariantMap> {
            std::lock_guard lock(mutex);
            askedForNews.append(uid);
            return QVariantMap{{QStringLiteral("business"), QStringLiteral("SIGNATURE")},
                               {QStringLiteral("uid"), uid},
                               {QStringLiteral("time"), qint64(at(9))},
                               {QStringLiteral("detail"), QStringLiteral("新签名")}};
        });
    }

    static std::shared_ptr<FriendsReadLater> friends()
    {
        static const auto made = std::make_shared<FriendsReadLater>();
        return made;
    }

    // The groups of this session come in, as the friends module announces them.
    static void friendGroupsRead(const QSet<quint64>& friendUids)
    {
        friends()->setFriends(friendUids);
        friends()->read = true;
        UiNotification::initWithCode(SNSInterfaceInstance::kFriendGroupsReadEvent, 200).postNotification();
    }

    // Lets the background work end and the not-a-friend note's second pass.
    void settle()
    {
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        advance(std::chrono::milliseconds(1100));
        ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
    }
    // Moves the clock along until the screen shows these notes.
    bool showsNotes(const QList<quint32>& notes)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); },
                                          [&] { return shownNoteTypes() == notes; });
    }

    // The notes the screen shows: (type, sub-type 11) of each, in order.
    QList<quint32> shownNoteTypes() const
    {
        QList<quint32> types;
        for (const MsgBasePtr& record : shownMessages())
            if (record->subType == 11)
                types.append(record->type);
        return types;
    }

    QList<quint64> asked()
    {
        std::lock_guard lock(mutex);
        return askedForNews;
    }

    std::mutex mutex;
    QList<quint64> askedForNews; // guarded by mutex
};

constexpr quint32 kNotFriendNote = 0;
constexpr quint32 kFriendNewsNote = 195;

TEST_F(FriendNotesWaitTest, TheNotesWaitForThisSessionsFriendGroupsAndAreMadeOnce)
{
    struct Case {
        const char* what;
        QSet<quint64> friendsRead;
        QList<quint32> notes;
        QList<quint64> askedForNews;
    };
    const Case cases[] = {
        {"a stranger gets the not-a-friend note", {}, {kNotFriendNote}, {}},
        {"a friend gets the friend-news note, never the not-a-friend one", {kPeer}, {kFriendNewsNote}, {kPeer}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        friends()->setFriends({});
        friends()->read = false;
        {
            std::lock_guard lock(mutex);
            askedForNews.clear();
        }
        openChat(std::make_unique<DynamicCellHandler>(nullptr, nullptr));
        settle();
        EXPECT_EQ(shownNoteTypes(), QList<quint32>()) << "no note while the friends are unknown";
        EXPECT_EQ(asked(), QList<quint64>());

        friendGroupsRead(c.friendsRead);
        EXPECT_TRUE(showsNotes(c.notes)) << "the note the groups call for";
        // A later read of the groups (the friend list refreshing) adds nothing.
        friendGroupsRead(c.friendsRead);
        testsupport::spinFor(std::chrono::milliseconds(50));
        settle();
        EXPECT_EQ(shownNoteTypes(), c.notes);
        EXPECT_EQ(asked(), c.askedForNews);
        closeChatScreen(*window);
    }
}

TEST_F(FriendNotesWaitTest, OnceTheGroupsAreReadTheNoteIsDecidedAtTheFirstLoad)
{
    friendGroupsRead({kPeer});
    openChat(std::make_unique<DynamicCellHandler>(nullptr, nullptr));
    EXPECT_TRUE(showsNotes({kFriendNewsNote}));
    settle();
    EXPECT_EQ(shownNoteTypes(), QList<quint32>{kFriendNewsNote});
    EXPECT_EQ(asked(), QList<quint64>{kPeer});
}

} // namespace
