// Forwarding a message into a one-to-one chat or a group: the copy is made and sent 0.3 s after
// the target screen's first load, by kind (text, picture, sticker, voice clip), never when the
// screen went first, and a voice clip can be forwarded again. Into a group a picture goes through
// the text builder, which takes its pictures from the pasteboard the forward action filled.
#include "ChatMediaTest.h"
#include "WavBytes.h"

#include "chat/controller/AddressBookMakers.h"
#include "chat/controller/GroupMessageFowardDecorator.h"
#include "chat/controller/detail/ForwardSupport.h"
#include "group/core/GroupInterface.h"
#include "message/ChatPasteboard.h"
#include "message/GroupMsgSender.h"
#include "message/content/MessageContentMedia.h"

#include "shell/core/InterfaceFactory.h"

#include "platform/Services.h"

#include "uikit/UIAlertView.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"

#include <QDir>
#include <QFileInfo>

using namespace chattest;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace forwarding_test {

class ForwardingTest : public ChatMediaTest {
protected:
    // Opens the forwarding chat with the peer for the message and waits for its first load.
    void openForwarding(const MsgBasePtr& message)
    {
        auto* made = static_cast<MessageViewController*>(ChatScreens().createChatControllerForwarding(kPeer, message));
        ASSERT_TRUE(made);
        screen = showChatScreen(*window, made, recording,
                                [](MessageViewController* shown) { return std::make_unique<FixedHeightHandler>(shown); });
    }
    // The messages that reached the IM link since `before`.
    QList<ChatMsgPtr> sentSince(qsizetype before) const { return sender->sent().mid(before); }
    bool waitSent(qsizetype count)
    {
        return testsupport::waitUntil([&] { return sender->sent().size() >= count; }, testsupport::kBackendPatience);
    }
};

TEST_F(ForwardingTest, ATextShowsSendingAboutAThirdOfASecondAfterTheFirstLoad)
{
    sender->answer = false;
    db.addChats(3, at(9));
    const ChatMsgPtr source = store(ChatMsgProcess::encodeMsg(u"pass it on"_s), 1, at(8), false, true, MsgBase::Sent);
    openForwarding(source);
    const qsizetype loaded = shownMessages().size();

    settle(250ms);
    EXPECT_EQ(shownMessages().size(), loaded) << "not before the wait";
    EXPECT_TRUE(sender->sent().isEmpty());

    settle(100ms);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shownMessages().size() == loaded + 1; }, testsupport::kBackendPatience));
    const MsgBasePtr copy = shownMessages().last();
    EXPECT_EQ(copy->decodeText, u"pass it on"_s);
    EXPECT_TRUE(copy->isSendByMe);
    EXPECT_EQ(copy->sendStatus(), MsgBase::Sending);
    ASSERT_TRUE(waitSent(1));
    EXPECT_EQ(sender->sent().size(), 1);
}

TEST_F(ForwardingTest, LeavingWithinTheWaitForwardsNothing)
{
    const ChatMsgPtr source = store(ChatMsgProcess::encodeMsg(u"not this"_s), 1, at(8), false, true, MsgBase::Sent);
    openForwarding(source);
    settle(100ms);
    window->setRootViewController(nullptr);
    screen = nullptr;
    settle(1000ms);
    EXPECT_TRUE(sender->sent().isEmpty());
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kPeer, 10).size(), 1) << "only the source is stored";
}

TEST_F(ForwardingTest, AStickerIsForwardedAsItsId)
{
    struct Case {
        const char* what;
        ChatMsgPtr source;
        std::function<void(const ChatMsgPtr&)> check;
    };
    const Case cases[] = {
        {"a sticker as its id", store(ChatMsgProcess::encodeMsg(u"extsmiley:281"_s), 1, at(8), false, true, MsgBase::Sent),
         [](const ChatMsgPtr& copy) {
             const auto sticker = std::dynamic_pointer_cast<MessageContentCat>(copy->content);
             ASSERT_TRUE(sticker);
             EXPECT_EQ(sticker->catId, u"281"_s);
         }},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const qsizetype before = sender->sent().size();
        openForwarding(row.source);
        settle(300ms);
        ASSERT_TRUE(waitSent(before + 1));
        const QList<ChatMsgPtr> sent = sentSince(before);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent.first()->toUid, kPeer);
        row.check(sent.first());
        window->setRootViewController(nullptr);
        screen = nullptr;
        settle();
    }
}

TEST_F(ForwardingTest, AFileMessageOpensTheChatAndSendsNothing)
{
    const ChatMsgPtr source = addFile(kDemoNotesKey, u"notes.pdf"_s, 1200, at(8));
    openForwarding(source);
    settle(1000ms);
    EXPECT_TRUE(sender->sent().isEmpty());
    EXPECT_EQ(MsgDao::instance().getLastFrndMsgs(kPeer, 10).size(), 1);
}

TEST_F(ForwardingTest, TheSameVoiceClipForwardedTwiceIsSentTwice)
{
    const QString key = u"forwardvoice01"_s;
    const ChatMsgPtr source = addVoice(key, 3000, at(8), false, true, false);
    ASSERT_TRUE(wavbytes::write(wavPath(key), wavbytes::riff({}, wavbytes::tone(3 * 8000, 440))));

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        openForwarding(source);
        settle(300ms);
        ASSERT_TRUE(waitSent(round));
        EXPECT_TRUE(ChatMsgProcess::isAudioMessage(sender->sent().last()->subType));
        window->setRootViewController(nullptr);
        screen = nullptr;
        settle();
    }
    EXPECT_EQ(sender->sent().size(), 2);
    EXPECT_TRUE(QFileInfo::exists(wavPath(key))) << "the source clip stays";
}

TEST(ForwardVoiceCopyTest, CopiesGetNamesOfTheirOwnAndAMissingClipGivesNone)
{
    testsupport::TempDir folder;
    const QString clip = folder.path() + u"/clip.wav"_s;
    ASSERT_TRUE(wavbytes::write(clip, "RIFF clip"));
    const std::optional<QString> first = chat_detail::copyVoiceForForwarding(clip);
    const std::optional<QString> second = chat_detail::copyVoiceForForwarding(clip);
    ASSERT_TRUE(first && second);
    EXPECT_NE(*first, *second);
    for (const QString& copy : {*first, *second}) {
        EXPECT_TRUE(copy.endsWith(u".wav"_s));
        EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(clip).absolutePath());
        EXPECT_EQ(wavbytes::read(copy), QByteArray("RIFF clip"));
    }
    EXPECT_EQ(chat_detail::copyVoiceForForwarding(folder.path() + u"/missing.wav"_s), std::nullopt);
    EXPECT_EQ(chat_detail::copyVoiceForForwarding(QString()), std::nullopt);
}

// What reaches the group service, in order; each is answered sent.
class RecordingGroupSender final : public GroupMsgSender {
public:
    void asyncSendMessage(const MsgBasePtr& message) override
    {
        {
            std::lock_guard lock(m_mutex);
            m_sent.append(std::static_pointer_cast<GroupMsg>(message));
        }
        message->setSendStatus(MsgBase::Sent);
    }
    QList<GroupMsgPtr> sent() const
    {
        std::lock_guard lock(m_mutex);
        return m_sent;
    }

private:
    mutable std::mutex m_mutex;
    QList<GroupMsgPtr> m_sent;
};

class GroupForwardingTest : public ForwardingTest {
protected:
    static inline const QString kGroup = QStringLiteral("501");

    void SetUp() override
    {
        ForwardingTest::SetUp();
        GroupInterface::registerInterface(InterfaceFactory::factory());
        auto group = std::make_shared<GroupInfo>();
        group->dwGid = kGroup.toUInt();
        group->dwType = 3841;
        group->strName = QStringLiteral("高数学习小组");
        group->bIsAlreadyJoin = true;
        GroupInterface::singleton()->saveGroupInfo(group);
        // The group net installed itself when the fixture made it: record in its place.
        GroupMsgSender::install(groupSender);
    }
    void TearDown() override
    {
        ForwardingTest::TearDown();
        GroupMsgSender::install(nullptr);
    }

    void openGroupForwarding(const MsgBasePtr& message)
    {
        auto* made = static_cast<MessageViewController*>(ChatScreens().createGroupChatControllerForwarding(kGroup, message));
        ASSERT_TRUE(made);
        screen = showChatScreen(*window, made, recording,
                                [](MessageViewController* shown) { return std::make_unique<FixedHeightHandler>(shown); });
    }
    // What the bubble's forward action puts on the pasteboard before the target opens.
    static void copyAsTheForwardActionDoes(const MsgBasePtr& message)
    {
        platform::Services::pasteboard()->setItem(ChatPasteboard::itemFor(ChatMsgProcess::decodeMsgToString(message),
                                                                           ChatMsgProcess::getImagesInfoFromMsg(*message)));
    }

    testsupport::FakeServices services;
    std::shared_ptr<RecordingGroupSender> groupSender = std::make_shared<RecordingGroupSender>();
};

TEST_F(GroupForwardingTest, EachKindGoesToTheGroupAsItsRuleSays)
{
    const QString pictureKey = u"_Vexo_ip_forwardedpicture.jpg"_s;
    const QString voiceKey = u"forwardgroupvoice"_s;
    ASSERT_TRUE(wavbytes::write(wavPath(voiceKey), wavbytes::riff({}, wavbytes::tone(2 * 8000, 440))));
    const auto pictureOf = [](const GroupMsgPtr& copy) {
        const auto shown = std::dynamic_pointer_cast<MessageContentPicture>(copy->content);
        return shown ? shown->pictureKey : QString();
    };
    const ChatMsgPtr repasted = store(ChatMsgProcess::encodeImg(pictureKey), 1, at(8, 1), false, true, MsgBase::Sent);
    struct Case {
        const char* what;
        MsgBasePtr source;
        bool pasted;        // the forward action filled the pasteboard with the source
        bool sent;
        std::function<void(const GroupMsgPtr&)> check;
    };
    const Case cases[] = {
        {"a picture, its pictures from the pasteboard", store(ChatMsgProcess::encodeImg(pictureKey), 1, at(8), false, true, MsgBase::Sent),
         true, true, [&](const GroupMsgPtr& copy) { EXPECT_EQ(pictureOf(copy), pictureKey); }},
        {"a picture whose paste was replaced: the text builder sends the placeholder", repasted, false, true,
         [&](const GroupMsgPtr& copy) {
             EXPECT_EQ(pictureOf(copy), QString());
             EXPECT_EQ(copy->decodeText, repasted->decodeText);
             EXPECT_FALSE(copy->decodeText.isEmpty());
         }},
        {"a sticker as its id", store(ChatMsgProcess::encodeMsg(u"extsmiley:281"_s), 1, at(8, 2), false, true, MsgBase::Sent),
         false, true,
         [](const GroupMsgPtr& copy) {
             const auto sticker = std::dynamic_pointer_cast<MessageContentCat>(copy->content);
             ASSERT_TRUE(sticker);
             EXPECT_EQ(sticker->catId, u"281"_s);
         }},
        {"a text", store(ChatMsgProcess::encodeMsg(u"周五交作业"_s), 1, at(8, 3), false, true, MsgBase::Sent), false, true,
         [](const GroupMsgPtr& copy) { EXPECT_EQ(copy->decodeText, u"周五交作业"_s); }},
        {"a voice clip, uploaded again", addVoice(voiceKey, 2000, at(8, 4), false, true, false), false, true,
         [&](const GroupMsgPtr& copy) {
             EXPECT_TRUE(ChatMsgProcess::isAudioMessage(copy->subType));
             EXPECT_EQ(count(u"/ofs/upload_c_rest.php"_s), 1);
         }},
        {"a file: nothing", addFile(kDemoNotesKey, u"notes.pdf"_s, 1200, at(8, 5)), false, false, {}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        platform::Services::pasteboard()->setItem(ChatPasteboard::itemFor(u"something else"_s, {}));
        if (row.pasted)
            copyAsTheForwardActionDoes(row.source);
        const qsizetype before = groupSender->sent().size();
        openGroupForwarding(row.source);
        settle(300ms);
        if (row.sent) {
            ASSERT_TRUE(testsupport::waitUntil([&] { return groupSender->sent().size() > before; }, testsupport::kBackendPatience));
            const QList<GroupMsgPtr> sent = groupSender->sent().mid(before);
            ASSERT_EQ(sent.size(), 1);
            EXPECT_EQ(sent.first()->strGid, kGroup);
            EXPECT_TRUE(sent.first()->isSendByMe);
            row.check(sent.first());
        } else {
            settle(1000ms);
            EXPECT_EQ(groupSender->sent().size(), before);
        }
        window->setRootViewController(nullptr);
        screen = nullptr;
        settle();
    }
    EXPECT_TRUE(sender->sent().isEmpty()) << "nothing went to a person";
}

TEST_F(GroupForwardingTest, TheForwardItemOpensThePickerAndAConfirmedGroupTakesTheChatsPlace)
{
    ChatScreenFactory::install(std::make_shared<ChatScreens>());
    AddressBookMakers::GroupChosen groupChosen;
    AddressBookMakers makers;
    makers.makeTransmitPicker = [&groupChosen](AddressBookMakers::UserChosen, AddressBookMakers::GroupChosen group) {
        groupChosen = std::move(group);
        return static_cast<UIViewController*>(ZqBaseViewController::create<ZqBaseViewController>());
    };
    AddressBookMakers::install(std::move(makers));
    const ChatMsgPtr source = store(ChatMsgProcess::encodeMsg(u"转给小组"_s), 1, at(8), false, true, MsgBase::Sent);
    auto* root = ZqBaseViewController::create<ZqBaseViewController>();
    auto* navigation = new UINavigationController(root);
    navigation->setNavigationBarHidden(true, false);
    window->setRootViewController(navigation);
    auto* chat = static_cast<MessageViewController*>(ChatScreens().createChatController(kPeer, 0));
    navigation->pushViewController(chat, false);
    settle(300ms);

    chat->cellHandler()->menuItemForward(source);
    settle(500ms);
    ASSERT_TRUE(groupChosen) << "the picker was made";
    ASSERT_EQ(navigation->viewControllers().size(), 3) << "and pushed over the chat";
    const GroupInfoPtr group = GroupInterface::singleton()->getGroupInfoByStrGid(kGroup);
    ASSERT_TRUE(group);

    struct Step {
        const char* button;
        QString title;
    };
    for (const Step& step : {Step{"cancel", u"取消"_s}, Step{"send", u"发送"_s}}) {
        SCOPED_TRACE(step.button);
        groupChosen(group);
        settle(300ms);
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        ASSERT_EQ(alerts.size(), 1);
        EXPECT_EQ(alerts.first()->title(), u"确定发送给:"_s);
        EXPECT_EQ(alerts.first()->message(), u"高数学习小组"_s);
        uikittest::pressAlertButton(alerts.first(), step.title);
        settle(600ms);
    }
    ASSERT_EQ(navigation->viewControllers().size(), 2);
    EXPECT_EQ(navigation->viewControllers().first(), root);
    auto* forwarding = dynamic_cast<MessageViewController*>(navigation->viewControllers().last());
    ASSERT_TRUE(forwarding);
    EXPECT_NE(forwarding, chat);
    EXPECT_TRUE(forwarding->hidesBottomBarWhenPushed());
    // The group's chat with the forwarding link in front (the link's sending is tested above).
    auto* link = dynamic_cast<GroupMessageFowardDecorator*>(forwarding->imDecoratorController());
    ASSERT_TRUE(link);
    EXPECT_EQ(link->orignalMessage(), source);
    ASSERT_TRUE(link->sendToGroupInfo());
    EXPECT_EQ(link->sendToGroupInfo()->stringGid(), kGroup);

    window->setRootViewController(nullptr);
    settle();
    AddressBookMakers::install({});
    ChatScreenFactory::install(nullptr);
}

} // namespace forwarding_test
