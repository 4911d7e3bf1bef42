// The public-service account chat: its pages, acknowledgements and read marks, the messages and
// events that reach it while it is open, the conversation row's events, the title and badge,
// the menu of the account's rows, and the factory's chains.
#include "PublicSrvChatTest.h"

#include "chat/controller/AudioCellHandler.h"
#include "chat/controller/ChatInputDecorator.h"
#include "chat/controller/PictureCellHandlers.h"
#include "chat/controller/PublicMsgCellHandler.h"
#include "chat/controller/PublicSrvMenuDecorator.h"
#include "chat/controller/PublicSrvChatMessageStrategy.h"
#include "chat/controller/TextCellHandlers.h"
#include "chat/view/MessageCell.h"

#include "message/ChatMsg.h"
#include "message/ChatMsgProcess.h"
#include "message/content/MessageContentMedia.h"
#include "message/content/MessageContentText.h"

#include "uikit/UIImageView.h"

using namespace chattest;
using namespace pstest;

namespace {

class PublicSrvChatScreenTest : public PublicSrvChatTest {
protected:
    // Posts 5010 as the IM link does after storing or making a record.
    static void announce(const PublicSrvMsgPtr& message)
    {
        UiNotification event = UiNotification::initWithCode(PublicSrvMsgDecorator::kMsgAddedEvent, 200);
        event.setExData(QVariant::fromValue(MsgBasePtr(message)));
        event.postNotification();
    }
    static void postAccountEvent(std::uint32_t code, const QVariant& data)
    {
        UiNotification event = UiNotification::initWithCode(code, 200);
        event.setExData(data);
        event.postNotification();
    }
    void settle() { processMain(std::chrono::milliseconds(500)); }
};

} // namespace

TEST_F(PublicSrvChatScreenTest, AnAccountWithoutMessagesOpensEmptyAndItsFirstMessageStartsTheList)
{
    storeTexts(kOtherAccount, 3);
    PublicSrvMsgDecorator* head = openAccount();
    EXPECT_TRUE(shownMessages().isEmpty());
    EXPECT_TRUE(head->isAllLoaded()) << "no paging in an empty chat";

    const PublicSrvMsgPtr first = received(kAccount, textDocument(u"欢迎关注"_s), at(9), 900);
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(first));
    announce(first);
    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(first); }));
    EXPECT_EQ(shownMessages().size(), 1);
    EXPECT_TRUE(testsupport::waitUntil([] { return PublicSrvDao::instance().getUnAckMsgCountWithPspid(kAccount) == 0; }))
        << "a message arriving in the open chat is acknowledged";
}

TEST_F(PublicSrvChatScreenTest, FortyStoredMessagesShowTheNewestFifteenAndPageBackByFifteen)
{
    const QList<PublicSrvMsgPtr> stored = storeTexts(kAccount, 40);
    storeTexts(kOtherAccount, 5, 500);
    PublicSrvMsgDecorator* head = openAccount();
    EXPECT_EQ(head->pageMessageCount(), 15);
    EXPECT_TRUE(testsupport::waitUntil([] { return PublicSrvDao::instance().getUnAckMsgCountWithPspid(kAccount) == 0; }))
        << "opening acknowledges the account's messages";
    EXPECT_EQ(PublicSrvDao::instance().getUnAckMsgCountWithPspid(kOtherAccount), 5);

    struct Page {
        qsizetype shown;
        qsizetype oldest;
        bool allLoaded;
    };
    const Page pages[] = {{15, 25, false}, {30, 10, false}, {40, 0, true}};
    for (qsizetype i = 0; i < qsizetype(std::size(pages)); ++i) {
        SCOPED_TRACE(i);
        if (i > 0) {
            head->startLoading();
            ASSERT_TRUE(testsupport::waitUntil([&] { return !head->isLoading(); }));
        }
        const QList<MsgBasePtr> shown = shownMessages();
        ASSERT_EQ(shown.size(), pages[i].shown);
        EXPECT_EQ(shown.first()->dbId, stored[pages[i].oldest]->dbId);
        EXPECT_EQ(shown.last()->dbId, stored.last()->dbId) << "oldest first, the newest at the bottom";
        EXPECT_EQ(head->isAllLoaded(), pages[i].allLoaded);
        for (const MsgBasePtr& message : shown)
            EXPECT_EQ(std::static_pointer_cast<PublicSrvMsg>(message)->pspid, kAccount);
    }
}

TEST_F(PublicSrvChatScreenTest, AnotherAccountsMessageIsNeitherShownNorAcknowledgedAndASentOneShows)
{
    storeTexts(kAccount, 2);
    openAccount();
    ASSERT_EQ(shownMessages().size(), 2);

    const PublicSrvMsgPtr foreign = received(kOtherAccount, textDocument(u"别处"_s), at(10), 700);
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(foreign));
    announce(foreign);
    // What the IM link makes when the user sends: no server id, sent by me.
    auto sent = std::make_shared<PublicSrvMsg>();
    sent->pspid = kAccount;
    sent->isSendByMe = true;
    sent->fromUid = kMe;
    sent->pspType = 1;
    sent->subType = 1;
    sent->setChatMsg(textDocument(u"你好"_s), kMe);
    sent->setTime(at(10, 1));
    ASSERT_TRUE(PublicSrvDao::instance().addPSPMsg(sent));
    announce(sent);

    ASSERT_TRUE(testsupport::waitUntil([&] { return shows(sent); }));
    settle();
    EXPECT_FALSE(shows(foreign));
    EXPECT_EQ(shownMessages().size(), 3);
    EXPECT_EQ(PublicSrvDao::instance().getUnAckMsgCountWithPspid(kOtherAccount), 1);
}

TEST_F(PublicSrvChatScreenTest, LeavingMarksTheAccountReadAndPosts2104WithTheLastMessageAndAnEmptyChatPostsNothing)
{
    {
        PublicSrvMsgDecorator* head = openAccount();
        RowEventRecorder events{PublicSrvMsgDecorator::kRecentLastMessageEvent, PublicSrvMsgDecorator::kRecentRemovedEvent};
        head->removeFromParentViewController();
        EXPECT_TRUE(events.events().isEmpty());
        closeChatScreen(*window);
    }
    const QList<PublicSrvMsgPtr> stored = storeTexts(kAccount, 3);
    storeTexts(kOtherAccount, 2, 500);
    ASSERT_EQ(PublicSrvDao::instance().getUnReadMsgCountWithPspid(kAccount), 3);
    PublicSrvMsgDecorator* head = openAccount();
    RowEventRecorder events{PublicSrvMsgDecorator::kRecentLastMessageEvent, PublicSrvMsgDecorator::kRecentRemovedEvent};
    head->removeFromParentViewController();
    const auto posted = events.events();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().first, PublicSrvMsgDecorator::kRecentLastMessageEvent);
    ASSERT_TRUE(posted.first().second);
    EXPECT_EQ(posted.first().second->dbId, stored.last()->dbId);
    EXPECT_TRUE(testsupport::waitUntil([] { return PublicSrvDao::instance().getUnReadMsgCountWithPspid(kAccount) == 0; }));
    EXPECT_EQ(PublicSrvDao::instance().getUnReadMsgCountWithPspid(kOtherAccount), 2);
}

TEST_F(PublicSrvChatScreenTest, DeletingTheLastMessageTellsTheRowTheNewLastOrThatNoneIsLeft)
{
    struct Case {
        const char* name;
        int stored;
        std::uint32_t event;
    };
    const Case cases[] = {
        {"another message on screen becomes the last", 2, PublicSrvMsgDecorator::kRecentLastMessageEvent},
        {"the only message, none left in the store", 1, PublicSrvMsgDecorator::kRecentRemovedEvent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicSrvDao::instance().deleteAllMsgWithPspid(kAccount);
        const QList<PublicSrvMsgPtr> stored = storeTexts(kAccount, c.stored);
        openAccount();
        ASSERT_EQ(shownMessages().size(), c.stored);
        RowEventRecorder events{PublicSrvMsgDecorator::kRecentLastMessageEvent, PublicSrvMsgDecorator::kRecentRemovedEvent};
        screen->cellHandler()->menuItemDelete(shown(stored.last()));
        ASSERT_TRUE(testsupport::waitUntil([&] { return !events.events().isEmpty(); }));
        settle();
        const auto posted = events.events();
        ASSERT_EQ(posted.size(), 1);
        EXPECT_EQ(posted.first().first, c.event);
        const quint64 expected = c.stored == 1 ? stored.last()->dbId : stored.first()->dbId;
        EXPECT_EQ(posted.first().second->dbId, expected);
        closeChatScreen(*window);
    }
    // The only message on screen deleted while older ones stay stored: the newest stored one.
    PublicSrvDao::instance().deleteAllMsgWithPspid(kAccount);
    const QList<PublicSrvMsgPtr> stored = storeTexts(kAccount, 2);
    PublicSrvMsgDecorator* head = openAccount();
    RowEventRecorder events{PublicSrvMsgDecorator::kRecentLastMessageEvent, PublicSrvMsgDecorator::kRecentRemovedEvent};
    head->checkRecentLastMessage(stored.last());
    const auto posted = events.events();
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted.first().first, PublicSrvMsgDecorator::kRecentLastMessageEvent);
    EXPECT_EQ(posted.first().second->dbId, stored.last()->dbId) << "the store still holds it";
}

TEST_F(PublicSrvChatScreenTest, AnUnfollowOfThisAccountReturnsToTheAddressBookAndOfAnotherChangesNothing)
{
    struct Case {
        const char* name;
        std::uint32_t code;
        QString pspid;
        bool addressBookInStack;
        bool popped;
    };
    const Case cases[] = {
        {"5002 of this account", PublicSrvMsgDecorator::kUnsubscribedEvent, kAccount, true, true},
        {"5012 of this account", PublicSrvMsgDecorator::kUnsubscribedElsewhereEvent, kAccount, true, true},
        {"5002 of another account", PublicSrvMsgDecorator::kUnsubscribedEvent, kOtherAccount, true, false},
        {"5002 without the address book", PublicSrvMsgDecorator::kUnsubscribedEvent, kAccount, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tab's root, the address book (or not), the followed list, then the chat.
        QList<UIViewController*> below{new UIViewController()};
        UIViewController* addressBook = nullptr;
        if (c.addressBookInStack) {
            addressBook = new UIViewController();
            addressBook->setObjectName(PublicSrvMsgDecorator::kAddrBookScreenName);
            below.append(addressBook);
        }
        below.append(new UIViewController());
        storeTexts(kAccount, 1);
        openAccount(kAccount, false, below);
        const qsizetype depth = navigation->viewControllers().size();
        postAccountEvent(c.code, c.pspid);
        settle();
        if (c.popped) {
            EXPECT_EQ(navigation->topViewController(), addressBook);
            EXPECT_EQ(navigation->viewControllers().size(), 2);
        } else {
            EXPECT_EQ(navigation->topViewController(), screen);
            EXPECT_EQ(navigation->viewControllers().size(), depth);
            EXPECT_FALSE(shownMessages().isEmpty());
        }
        closeChatScreen(*window);
        PublicSrvDao::instance().deleteAllMsgWithPspid(kAccount);
    }
}

TEST_F(PublicSrvChatScreenTest, AClearedHistoryEmptiesTheChatOnlyForThisAccountsOwnOrSubscriptionType)
{
    struct Case {
        const char* name;
        QVariantMap exData;
        bool cleared;
    };
    const Case cases[] = {
        {"type 1 of this account", {{u"type"_s, 1}, {u"ex_id"_s, kAccount}}, true},
        {"type 2 of this account", {{u"type"_s, 2}, {u"ex_id"_s, kAccount}}, true},
        {"type 3", {{u"type"_s, 3}, {u"ex_id"_s, kAccount}}, false},
        {"no type", {{u"ex_id"_s, kAccount}}, false},
        {"another account", {{u"type"_s, 2}, {u"ex_id"_s, kOtherAccount}}, false},
    };
    storeTexts(kAccount, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openAccount();
        ASSERT_EQ(shownMessages().size(), 3);
        postAccountEvent(PublicSrvMsgDecorator::kHistoryDeletedEvent, c.exData);
        settle();
        EXPECT_EQ(shownMessages().isEmpty(), c.cleared);
        closeChatScreen(*window);
    }
}

TEST_F(PublicSrvChatScreenTest, TheTitleBecomesTheAccountsNameWithTheBadgeForAnAuthenticatedAccount)
{
    struct Case {
        const char* name;
        QString accountName;
        std::int64_t auth;
    };
    const Case cases[] = {
        {"authenticated", u"图书馆"_s, 1},
        {"not authenticated", u"学生会"_s, 0},
        {"authenticated with a long name", QString(40, QChar(0x957F)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PublicSrvInfo info;
        info.pspid = kAccount;
        info.name = c.accountName;
        info.auth = c.auth;
        info.type = 2;
        PublicSrvManager::instance()->setPublicInfoToCache(info);
        openAccount();
        UILabel* title = screen->navigationHeader()->centerTitleLabel();
        ASSERT_TRUE(testsupport::waitUntil([&] { return title->text() == c.accountName; }));
        const QList<UIImageView*> badges = uikittest::subviewsOfType<UIImageView>(title);
        if (c.auth != 1) {
            EXPECT_TRUE(badges.isEmpty());
        } else {
            ASSERT_EQ(badges.size(), 1);
            EXPECT_FALSE(badges.first()->image().isNull());
            EXPECT_EQ(badges.first()->frame().x(), title->frame().width()) << "just right of the text";
            EXPECT_LE(title->frame().width(), 320);
        }
        closeChatScreen(*window);
        PublicSrvManager::instance()->removeAllPublicCache();
    }
    // No record: the title stays the account id.
    openAccount(kOtherAccount);
    settle();
    EXPECT_EQ(screen->navigationHeader()->centerTitleLabel()->text(), kOtherAccount);
}

TEST_F(PublicSrvChatScreenTest, TheAccountsPicturesVoicesAndTextsOfferOnlyDelete)
{
    openAccount(kAccount, true);
    const PublicSrvMsgPtr picture =
        received(kAccount, u"<msg><type>2</type><body><img src=\"http://pics.example/a.jpg\"/></body></msg>"_s, at(9), 901, 3);
    ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentPublicSrvPicture>(picture->content));
    const PublicSrvMsgPtr voice =
        received(kAccount, PublicSrvMsgProcess::encodePSPAudio(u"http://voice.example/a.amr"_s, 7001, 3, 1200), at(9), 902, 5);
    ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentPublicSrvAudio>(voice->content));
    voice->setSendStatus(MsgBase::Sent); // a sent voice of a person offers switching the output too
    const PublicSrvMsgPtr linkText = received(kAccount, textDocument(u"详见 http://campus.example/news"_s), at(9), 903);
    ASSERT_TRUE(std::dynamic_pointer_cast<MessageContentRichText>(linkText->content));
    // The same handlers give a person's picture its own menu.
    auto personsPicture = std::make_shared<ChatMsg>();
    personsPicture->text = ChatMsgProcess::encodeImg(u"p.jpg"_s);
    ChatMsgProcess::decodeMessageContent(personsPicture);

    struct Case {
        const char* name;
        MsgBasePtr message;
        quint64 mask;
    };
    const Case cases[] = {
        {"the account's picture", picture, MessageCell::kPublicServiceMenuMask},
        {"the account's sent voice", voice, MessageCell::kPublicServiceMenuMask},
        {"the account's text with a link", linkText, MessageCell::kPublicServiceMenuMask},
        {"a person's picture", personsPicture, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cell = dynamic_cast<MessageCell*>(screen->cellHandler()->cellRowForMessage(c.message, screen->tableView()));
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->menuTypeMask(), c.mask);
        delete cell;
    }
}

TEST_F(PublicSrvChatScreenTest, TheFactoryBuildsTheAccountsChains)
{
    std::unique_ptr<MessageViewController> chat(
        static_cast<MessageViewController*>(ChatScreens().createPublicMessageController(kAccount.toULongLong())));
    ASSERT_TRUE(chat);
    EXPECT_EQ(chat->contentType(), 0u);
    auto* head = dynamic_cast<PublicSrvMsgDecorator*>(chat->imDecoratorController());
    ASSERT_TRUE(head);
    EXPECT_EQ(head->pspid(), kAccount);
    EXPECT_EQ(head->pageMessageCount(), 15);
    auto* input = dynamic_cast<PublicSrvMenuDecorator*>(head->previousDecorator());
    ASSERT_TRUE(input);
    EXPECT_EQ(input->pspid(), kAccount);
    const auto strategy = std::dynamic_pointer_cast<PublicSrvChatMessageStrategy>(input->messageStrategy());
    ASSERT_TRUE(strategy);

    QStringList handlers;
    for (CellHandler* handler = chat->cellHandler(); handler; handler = handler->successor())
        handlers.append(QString::fromLatin1(typeid(*handler).name()));
    const QStringList expected{QString::fromLatin1(typeid(PlainTextCellHandler).name()),
                               QString::fromLatin1(typeid(TextCellHandler).name()),
                               QString::fromLatin1(typeid(PictureCellHandler).name()),
                               QString::fromLatin1(typeid(AudioCellHandler).name()),
                               QString::fromLatin1(typeid(PublicMsgCellHandler).name())};
    EXPECT_EQ(handlers, expected);
    EXPECT_TRUE(dynamic_cast<AudioCellHandler*>(input->audioControlDelegate()));
}
