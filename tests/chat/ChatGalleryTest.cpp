// What a user meets in a one-to-one chat, saved as PNGs in gallery/ beside the test program:
// texts on both sides under time rows, one with a link (shown as its text until the rich-text
// rows join the chain), the typing row, a friend-news card, the
// long-press menu, a failed message with its resend button, and the unread button.
#include "ChatScreenTest.h"

#include "chat/view/ChatContentView.h"
#include "chat/view/MessageCell.h"

#include "message/ChatMsgProcess.h"
#include "message/db/MsgDao.h"

#include "uikit/UIButton.h"
#include "uikit/UIMenuController.h"

#include <QJsonDocument>
#include <QJsonObject>

using namespace chattest;

namespace {

class ChatGalleryTest : public ChatScreenTest {
protected:
    void SetUp() override
    {
        ChatScreenTest::SetUp();
        keepFactoryRows = true;
    }
    void TearDown() override
    {
        UIMenuController::sharedMenuController().setMenuVisible(false);
        ChatScreenTest::TearDown();
    }

    void seedConversation()
    {
        db.addChat(QStringLiteral("周六上午有空吗？想约你去图书馆自习。"), at(9, 0));
        db.addChat(QStringLiteral("有空，九点半在东门见"), at(9, 2), true);
        db.addChat(QStringLiteral("好的"), at(9, 3));
        db.addChat(QStringLiteral("顺便看看这个讲座 http://news.example.edu.cn/talk/42 ，好像挺有意思的"), at(11, 30), true);
        db.addChat(QStringLiteral("嗯嗯，我也报名了"), at(11, 40));
    }

    MessageCell* cellShowing(const std::function<bool(const MsgBasePtr&)>& wanted)
    {
        for (UITableViewCell* cell : screen->tableView()->visibleCells())
            if (auto* messageCell = dynamic_cast<MessageCell*>(cell); messageCell && wanted(messageCell->message()))
                return messageCell;
        return nullptr;
    }
};

} // namespace

TEST_F(ChatGalleryTest, AConversationWithTimeRowsTypingAndAFriendNewsCard)
{
    seedConversation();
    auto card = std::make_shared<ChatMsg>();
    card->fromUid = kPeer;
    card->friendUid = kPeer;
    card->type = 195;
    card->subType = 11;
    card->setTime(at(12));
    card->text = QString::fromUtf8(QJsonDocument(QJsonObject{{QStringLiteral("title"), QStringLiteral("李雷更新了个性签名")},
                                                             {QStringLiteral("detail"), QStringLiteral("考完试去看海")},
                                                             {QStringLiteral("time"), QStringLiteral("12:00")},
                                                             {QStringLiteral("checkTime"), qint64(at(12))}})
                                       .toJson(QJsonDocument::Compact));
    ChatMsgProcess::decodeMessageContent(card);
    ASSERT_TRUE(MsgDao::instance().addChatMsg(card));
    ChatMsgDecorator* head = openChat();
    advance(std::chrono::milliseconds(500));

    // Time rows stand between the runs, the bubbles on their sides.
    int timeRows = 0;
    for (const MsgDisplayItem& row : screen->arrChatMsg())
        timeRows += std::holds_alternative<QString>(row) ? 1 : 0;
    EXPECT_EQ(timeRows, 4) << "9:00, 11:30, 11:40 and the card's 12:00";
    MessageCell* own = cellShowing([](const MsgBasePtr& m) { return m->isSendByMe; });
    MessageCell* received = cellShowing([](const MsgBasePtr& m) { return !m->isSendByMe && m->subType != 11; });
    ASSERT_TRUE(own && received);
    EXPECT_EQ(own->chatContentView()->longPressView()->frame().right(), 320 - 55);
    EXPECT_EQ(received->chatContentView()->longPressView()->frame().left(), 55);
    uikittest::saveGalleryImage(QStringLiteral("chat_conversation_news_card.png"));

    auto notice = std::make_shared<ChatMsg>();
    notice->type = ChatMsgDecorator::kTypingType;
    notice->fromUid = kPeer;
    head->addTypingMessage(notice);
    advance(std::chrono::milliseconds(500));
    const QImage typing = uikittest::saveGalleryImage(QStringLiteral("chat_typing_row.png"));
    EXPECT_FALSE(typing.isNull());
}

TEST_F(ChatGalleryTest, AFailedMessageShowsItsResendButtonAndALongPressItsMenu)
{
    seedConversation();
    db.addChat(QStringLiteral("这条没有发出去"), at(11, 41), true, kPeer, MsgBase::Failed);
    openChat();
    advance(std::chrono::milliseconds(500));
    MessageCell* failed = cellShowing([](const MsgBasePtr& m) { return m->sendStatus() == MsgBase::Failed; });
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->sendStateDisplay(), MessageCell::SendStateDisplay::ResendButton);
    uikittest::saveGalleryImage(QStringLiteral("chat_failed_resend.png"));

    MessageCell* received = cellShowing([](const MsgBasePtr& m) { return !m->isSendByMe; });
    ASSERT_TRUE(received);
    UIView* bubble = received->chatContentView()->longPressView();
    const QPointF point = bubble->convertPointToView(bubble->bounds().center(), nullptr);
    uikittest::touchDown(point);
    advance(std::chrono::milliseconds(400));
    uikittest::touchUp(point);
    ASSERT_TRUE(UIMenuController::sharedMenuController().isMenuVisible());
    uikittest::saveGalleryImage(QStringLiteral("chat_long_press_menu.png"));
}

TEST_F(ChatGalleryTest, TheUnreadButtonCountsWhileScrolledUp)
{
    db.addChats(30, at(8));
    ChatMsgDecorator* head = openChat();
    screen->tableView()->setContentOffset(QPointF(0, 0));
    for (int i = 0; i < 3; ++i) {
        auto message = std::make_shared<ChatMsg>();
        message->fromUid = kPeer;
        message->friendUid = kPeer;
        message->omsId = 9000 + quint64(i);
        message->setTime(at(12) + quint32(i));
        message->text = ChatMsgProcess::encodeMsg(QStringLiteral("新消息 %1").arg(i + 1));
        ChatMsgProcess::decodeMessageContent(message);
        head->addNewMessage(message);
    }
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(head->unreadCount(), 3u);
    EXPECT_FALSE(head->unreadContainerView()->isHidden());
    uikittest::saveGalleryImage(QStringLiteral("chat_unread_button.png"));
}
