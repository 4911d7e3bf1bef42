// The send strategies: texts, pictures, picture lists and typing notices built off the main
// thread and sent in the user's order, uploads through the stand-in backend's file server; and
// the cache of unsent texts.
#include "ChatSendTest.h"

#include "chat/model/MessageStringCacheMgr.h"

#include "message/content/MessageContentMedia.h"
#include "message/db/MsgDao.h"

#include "platform/NotificationCenter.h"

using namespace chattest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class SendStrategyTest : public ChatSendTest {
protected:
    void SetUp() override
    {
        ChatSendTest::SetUp();
        openChat();
        strategy = std::make_shared<ChatMessageStrategy>(kPeer);
    }

    static bool isPicture(const MsgBasePtr& message)
    {
        return std::dynamic_pointer_cast<MessageContentPicture>(message->content) != nullptr;
    }
    // What a row shows: its text, or "picture".
    static QString shownAs(const MsgBasePtr& message)
    {
        return isPicture(message) ? u"picture"_s : message->decodeText;
    }
    QStringList shownRows() const
    {
        QStringList rows;
        for (const MsgBasePtr& message : shownMessages())
            rows << shownAs(message);
        return rows;
    }
    QList<qint32> states() const
    {
        QList<qint32> result;
        for (const MsgBasePtr& message : shownMessages())
            result << message->sendStatus();
        return result;
    }

    std::shared_ptr<ChatMessageStrategy> strategy;
};

TEST_F(SendStrategyTest, TextPictureTextSentQuicklyShowAndReachTheLinkInThatOrderAndTurnSent)
{
    const struct {
        const char* how;
        std::function<void()> sendPicture;
    } ways[] = {
        {"one picture", [&] { strategy->sendPictureMessage(picture(Qt::red)); }},
        {"a list of one, as the album sends it", [&] { strategy->sendPictureMessages({picture(Qt::green)}); }},
    };
    const QJsonObject accepted{{u"result"_s, 200}};
    qsizetype before = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // The upload is held on the shared clock: "b" must wait for it to reach the link.
        script(kUploadPath, 200, accepted, 1, 1000ms);
        const qsizetype linkedBefore = sender->sent().size();
        strategy->sendMessage(u"a"_s);
        way.sendPicture();
        strategy->sendMessage(u"b"_s);

        ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().size() == before + 3; }, testsupport::kBackendPatience));
        EXPECT_EQ(shownRows().mid(before), (QStringList{u"a"_s, u"picture"_s, u"b"_s}));
        ASSERT_TRUE(testsupport::waitUntil([&] { return count(kUploadPath) == int(before / 3) + 1; },
                                           testsupport::kBackendPatience));
        EXPECT_EQ(sender->sent().size(), linkedBefore + 1) << "only \"a\" went while the picture uploads";
        advance(1000ms);
        ASSERT_TRUE(testsupport::waitUntil([&] { return states().mid(before) == QList<qint32>(3, MsgBase::Sent); },
                                           testsupport::kBackendPatience));
        QStringList linked;
        for (const ChatMsgPtr& message : sender->sent().mid(linkedBefore))
            linked << shownAs(message);
        EXPECT_EQ(linked, (QStringList{u"a"_s, u"picture"_s, u"b"_s})) << "the link got them in the user's order";
        before += 3;
    }
    // Stored as shown, every one from the user to the peer.
    const QList<ChatMsgPtr> stored = MsgDao::instance().getLastFrndMsgs(kPeer, 10);
    ASSERT_EQ(stored.size(), 6);
    for (const ChatMsgPtr& message : stored) {
        EXPECT_EQ(message->fromUid, kMe);
        EXPECT_EQ(message->toUid, kPeer);
        EXPECT_TRUE(message->isSendByMe);
    }
}

TEST_F(SendStrategyTest, PictureListUploadsOneAfterAnotherAndOnlyTheFailedOneFails)
{
    const QJsonObject accepted{{u"result"_s, 200}};
    // Each upload is held on the shared clock, so the test sees every step.
    script(kUploadPath, 200, accepted, 1, 1000ms);
    strategy->sendPictureMessages({picture(Qt::red), picture(Qt::green), picture(Qt::blue)});

    ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().size() == 3 && count(kUploadPath) == 1; },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(states(), QList<qint32>(3, MsgBase::Sending)) << "all three bubbles show at once, sending";

    script(kUploadPath, 500, QJsonObject{}, 1, 1000ms);
    advance(1000ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(kUploadPath) == 2; }, testsupport::kBackendPatience));
    EXPECT_EQ(states(), (QList<qint32>{MsgBase::Sent, MsgBase::Sending, MsgBase::Sending}));

    script(kUploadPath, 200, accepted, 1, 1000ms);
    advance(1000ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(kUploadPath) == 3 && states()[1] == MsgBase::Failed; },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(states(), (QList<qint32>{MsgBase::Sent, MsgBase::Failed, MsgBase::Sending}))
        << "the third still uploads";
    // The failed one is written back and out of the sending cache.
    const MsgBasePtr failed = shownMessages()[1];
    ASSERT_TRUE(testsupport::waitUntil([&] { return !sender->getCacheMessage(failed->dbId); }));

    advance(1000ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return states()[2] == MsgBase::Sent; }, testsupport::kBackendPatience));
    EXPECT_EQ(states(), (QList<qint32>{MsgBase::Sent, MsgBase::Failed, MsgBase::Sent}));
    EXPECT_EQ(sender->sent().size(), 2);
    QList<qint32> storedStates;
    for (const ChatMsgPtr& stored : MsgDao::instance().getLastFrndMsgs(kPeer, 10))
        if (stored->dbId == failed->dbId)
            storedStates << stored->sendStatus();
    EXPECT_EQ(storedStates, QList<qint32>{MsgBase::Failed});
}

TEST_F(SendStrategyTest, TypingNoticeGoesToTheLinkButIsNeverStoredOrShown)
{
    strategy->sendTypingMessage();
    strategy->sendMessage(u"a"_s);
    ASSERT_TRUE(testsupport::waitUntil([&] { return states() == QList<qint32>{MsgBase::Sent}; }));

    const QList<ChatMsgPtr> linked = sender->sent();
    ASSERT_EQ(linked.size(), 2);
    EXPECT_EQ(linked[0]->type, im::MsgNet::kTypingType);
    EXPECT_EQ(linked[0]->subType, im::MsgNet::kTypingSubType);
    EXPECT_EQ(linked[0]->dbId, 0u);
    EXPECT_EQ(shownRows(), QStringList{u"a"_s});
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kPeer, 10).size(), 1);
}

TEST_F(SendStrategyTest, GroupStrategyTakesNoTypingNotices)
{
    const auto group = std::make_shared<GroupChatMessageStrategy>(u"g1"_s, 3);
    EXPECT_FALSE(group->respondsToSendTypingMessage());
    EXPECT_TRUE(strategy->respondsToSendTypingMessage());
    EXPECT_EQ(group->gid(), u"g1"_s);
    EXPECT_EQ(group->type(), 3);
}

// --- The cache of unsent texts ---

TEST(MessageStringCacheMgrTest, StoringRules)
{
    MessageStringCacheMgr& cache = MessageStringCacheMgr::instance();
    const struct {
        const char* what;
        QString text;
        QString key;
        std::optional<QString> before;
        std::optional<QString> after;
    } rows[] = {
        {"a text is stored", u"hello"_s, u"42"_s, std::nullopt, u"hello"_s},
        {"a new text replaces the old", u"again"_s, u"42"_s, u"hello"_s, u"again"_s},
        {"the same text leaves it", u"hello"_s, u"42"_s, u"hello"_s, u"hello"_s},
        {"an empty text removes the key", QString(), u"42"_s, u"hello"_s, std::nullopt},
        {"an empty key is ignored", u"hello"_s, QString(), std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        cache.removeAllMessage();
        if (row.before)
            cache.dicMessageString().insert(row.key, *row.before);
        cache.addMessageString(row.text, row.key);
        EXPECT_EQ(cache.messageForKey(row.key), row.after);
        EXPECT_EQ(cache.dicMessageString().size(), row.after ? 1 : 0);
    }
}

TEST(MessageStringCacheMgrTest, ValueThatIsNoTextReadsAsNothingAndRemovals)
{
    MessageStringCacheMgr& cache = MessageStringCacheMgr::instance();
    cache.removeAllMessage();
    cache.dicMessageString().insert(u"7"_s, 12);
    EXPECT_EQ(cache.messageForKey(u"7"_s), std::nullopt);
    // A text replaces the odd value.
    cache.addMessageString(u"x"_s, u"7"_s);
    EXPECT_EQ(cache.messageForKey(u"7"_s), u"x"_s);

    cache.addMessageString(u"y"_s, u"8"_s);
    cache.addMessageString(u"z"_s, u"9"_s);
    cache.removeMessageForKeys({u"7"_s, u"8"_s});
    EXPECT_EQ(cache.dicMessageString().keys(), QStringList{u"9"_s});
    cache.removeMessageForKey(u"9"_s);
    EXPECT_TRUE(cache.dicMessageString().isEmpty());
}

TEST(MessageStringCacheMgrTest, StrategiesShareEntriesByKeyAndLogoutEmptiesTheCache)
{
    ChatMessageStrategy peer(3000002);
    GroupChatMessageStrategy group(u"3000002"_s, 1);
    GroupChatMessageStrategy other(u"g-9"_s, 1);
    peer.setInputHistoryContent(u"to the peer"_s);
    other.setInputHistoryContent(u"to the group"_s);
    EXPECT_EQ(peer.getInputHistoryContent(), u"to the peer"_s);
    EXPECT_EQ(group.getInputHistoryContent(), u"to the peer"_s) << "a group id equal to a user id shares the entry";
    EXPECT_EQ(MessageStringCacheMgr::instance().messageForKey(u"3000002"_s), u"to the peer"_s);
    group.setInputHistoryContent(QString());
    EXPECT_EQ(peer.getInputHistoryContent(), std::nullopt);

    platform::NotificationCenter::defaultCenter().post(u"nf_after_logout"_s);
    EXPECT_EQ(other.getInputHistoryContent(), std::nullopt);
    EXPECT_TRUE(MessageStringCacheMgr::instance().dicMessageString().isEmpty());
}

} // namespace
