#include "ChatScreenTest.h"

#include "chat/controller/TextCellHandlers.h"
#include "chat/view/ChatContentView.h"
#include "chat/view/ChatPlainTextCell.h"
#include "chat/view/ChatTextCell.h"
#include "chat/view/MessageCell.h"

#include "ui_framework/view/CircleAvatarView.h"

#include "message/GroupMsg.h"
#include "message/content/MessageContentText.h"

#include "testsupport/LogRecorder.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIMenuController.h"
#include "uikit/UIWindow.h"

#include <thread>

using namespace chattest;

namespace {

// A cell whose bubble takes the size the test asks for.
class SizedCell : public MessageCell {
public:
    SizedCell()
        : MessageCell(UITableViewCellStyle::Subtitle, QStringLiteral("SizedCell"))
    {
    }
    QSizeF asked{100, 60};

protected:
    void willShowMessage(const MsgBasePtr&) override
    {
        UIView* bubble = chatContentView()->longPressView();
        bubble->setFrame(QRectF(bubble->frame().topLeft(), asked));
    }
};

// Records what the cells ask; fills no avatar itself unless told.
class RecordingDelegate : public MessageCellDelegate, public ChatTextCellDelegate {
public:
    void menuItemCopy(MessageCell*) override { calls.append(QStringLiteral("copy")); }
    void menuItemForward(MessageCell*) override { calls.append(QStringLiteral("forward")); }
    void menuItemDelete(MessageCell*) override { calls.append(QStringLiteral("delete")); }
    void actionTapOnChatContentView(MessageCell*) override { calls.append(QStringLiteral("tap")); }
    void resendMessage(MessageCell*) override { calls.append(QStringLiteral("resend")); }
    std::optional<bool> setAvatarImageViewCustomized(UIView*, const MsgBasePtr&) override { return customized; }
    void urlLinkDidClick(const QString& link) override { calls.append(QStringLiteral("link ") + link); }
    QStringList calls;
    std::optional<bool> customized = false;
};

MsgBasePtr chatMessage(bool own, qint32 state = MsgBase::Sent)
{
    auto message = std::make_shared<ChatMsg>();
    message->isSendByMe = own;
    message->fromUid = own ? ChatFixtureDatabase::kMe : ChatFixtureDatabase::kPeer;
    message->setSendStatus(state);
    return message;
}

class MessageCellTest : public ChatScreenTest {
protected:
    // Puts a cell on the window at the top, as tall as its content.
    template<typename Cell>
    Cell* place(Cell* cell, const MsgBasePtr& message)
    {
        cell->setDelegate(&delegate);
        cell->showMessage(message);
        cell->setFrame(QRectF(0, 100, 320, cell->contentHeight()));
        window->addSubview(cell);
        window->layoutIfNeeded();
        return cell;
    }
    QPointF bubbleCentre(MessageCell* cell)
    {
        UIView* bubble = cell->chatContentView()->longPressView();
        return bubble->convertPointToView(bubble->bounds().center(), nullptr);
    }
    void longPress(const QPointF& point)
    {
        uikittest::touchDown(point);
        advance(std::chrono::milliseconds(400));
        uikittest::touchUp(point);
    }
    void TearDown() override
    {
        UIMenuController::sharedMenuController().setMenuVisible(false);
        ChatScreenTest::TearDown();
    }

    RecordingDelegate delegate;
};

} // namespace

TEST_F(MessageCellTest, BubblesAreClampedAndPlacedByDirection)
{
    struct Case {
        const char* name;
        bool own;
        quint64 contentType;
        QSizeF asked;
        QRectF bubble;
        double contentHeight;
    };
    const Case cases[] = {
        {"small received", false, 0, {10, 10}, {55, 5, 50, 44}, 44 + 25},
        {"wide own", true, 0, {300, 60}, {320 - 55 - 210, 5, 210, 60}, 60 + 25},
        {"received with the name line", false, 1, {120, 50}, {55, 35, 120, 50}, 50 + 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SizedCell cell;
        cell.asked = c.asked;
        cell.setContentType(c.contentType);
        cell.showMessage(chatMessage(c.own));
        ChatContentView* view = cell.chatContentView();
        EXPECT_EQ(view->longPressView()->frame(), c.bubble);
        EXPECT_EQ(view->frame().height(), c.contentHeight);
        EXPECT_EQ(view->avatarImageView()->frame(), c.own ? QRectF(270, 10, 40, 40) : QRectF(10, 10, 40, 40));
        EXPECT_EQ(view->nameLabel()->isHidden(), c.contentType == 0);
        // The resend button stands on the bubble's inner side, centred on it.
        const QRectF resend = view->resendButton()->frame();
        EXPECT_EQ(resend.center().y(), c.bubble.center().y());
        EXPECT_EQ(c.own ? resend.right() : resend.left(), c.own ? c.bubble.left() : c.bubble.right());
        EXPECT_EQ(view->rotateImageView()->frame(), resend.adjusted(10, 10, -10, -10));
    }
}

TEST_F(MessageCellTest, SpinnerAndResendButtonFollowStateAndDirection)
{
    using D = MessageCell::SendStateDisplay;
    struct Case {
        bool own;
        qint32 state;
        D display;
    };
    const Case cases[] = {
        {true, MsgBase::Sent, D::None},     {true, MsgBase::Failed, D::ResendButton}, {true, MsgBase::Sending, D::Spinner},
        {true, 7, D::Spinner},              {false, MsgBase::Failed, D::None},        {false, MsgBase::Sending, D::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " state " << c.state);
        SizedCell cell;
        cell.showMessage(chatMessage(c.own, c.state));
        EXPECT_EQ(cell.sendStateDisplay(), c.display);
    }
}

TEST_F(MessageCellTest, ASendingMessageTurningSentStopsTheSpinnerWhereItIsShown)
{
    auto* cell = place(new SizedCell, chatMessage(true, MsgBase::Sending));
    ASSERT_EQ(cell->sendStateDisplay(), MessageCell::SendStateDisplay::Spinner);
    const MsgBasePtr shown = cell->message();
    // The IM layer changes the state on its own thread; the cell follows on the main queue.
    std::thread([shown] { shown->setSendStatus(MsgBase::Sent); }).join();
    EXPECT_TRUE(testsupport::waitUntil([&] { return cell->sendStateDisplay() == MessageCell::SendStateDisplay::None; }));
    EXPECT_EQ(cell->message(), shown) << "the same cell, no reload";

    // A change to the same value does nothing: the display is not applied again.
    cell->chatContentView()->resendButton()->setHidden(false);
    shown->setSendStatus(MsgBase::Sent);
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    EXPECT_FALSE(cell->chatContentView()->resendButton()->isHidden());

    // A reused cell follows its new message only.
    const MsgBasePtr next = chatMessage(true, MsgBase::Sent);
    cell->showMessage(next);
    shown->setSendStatus(MsgBase::Failed);
    testsupport::waitUntil([] { return pendingDispatchCount() == 0; });
    EXPECT_EQ(cell->sendStateDisplay(), MessageCell::SendStateDisplay::None);
    next->setSendStatus(MsgBase::Failed);
    EXPECT_TRUE(testsupport::waitUntil([&] { return cell->sendStateDisplay() == MessageCell::SendStateDisplay::ResendButton; }));
}

TEST_F(MessageCellTest, TheResendButtonReachesTheDelegate)
{
    auto* cell = place(new SizedCell, chatMessage(true, MsgBase::Failed));
    uikittest::tapView(cell->chatContentView()->resendButton());
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("resend")});
}

TEST_F(MessageCellTest, AvatarAndMergeMarksFollowTheRun)
{
    struct Case {
        const char* name;
        bool group;
        quint64 judgeMerge;
        bool hasNext;
        bool avatarHidden, dotHidden, lineUpHidden, lineDownHidden;
        quint64 contentType;
    };
    const Case cases[] = {
        {"group, not merged", true, 0, false, false, true, true, true, 1},
        {"first of a run", true, 1, true, false, true, true, false, 1},
        {"inside a run", true, 3, true, true, false, false, false, 0},
        {"last of a run", true, 5, false, true, false, false, true, 0},
        // One-to-one rows keep what the handler set from the screen.
        {"one-to-one", false, 0, false, false, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MsgBasePtr message = c.group ? MsgBasePtr(std::make_shared<GroupMsg>()) : chatMessage(false);
        message->fromUid = kPeer;
        message->judgeMerge = c.judgeMerge;
        message->isHaveNext = c.hasNext;
        SizedCell cell;
        cell.setDelegate(&delegate);
        cell.showMessage(message);
        ChatContentView* view = cell.chatContentView();
        EXPECT_EQ(view->avatarImageView()->isHidden(), c.avatarHidden);
        EXPECT_EQ(view->mergeCircleView()->isHidden(), c.dotHidden);
        EXPECT_EQ(view->lineUpCircleView()->isHidden(), c.lineUpHidden);
        EXPECT_EQ(view->lineDownCircleView()->isHidden(), c.lineDownHidden);
        EXPECT_EQ(view->contentType(), c.contentType);
        if (!c.dotHidden) {
            EXPECT_EQ(view->mergeCircleView()->frame().center().x(), 30);
            EXPECT_EQ(view->lineDownCircleView()->frame().top(), view->mergeCircleView()->frame().bottom());
        }
    }

    // A delegate that fills the avatar itself, or none at all, leaves avatar and marks alone.
    for (const std::optional<bool> answer : {std::optional<bool>(true), std::optional<bool>()}) {
        auto message = std::make_shared<GroupMsg>();
        message->judgeMerge = 3;
        SizedCell cell;
        delegate.customized = answer;
        cell.setDelegate(&delegate);
        cell.showMessage(message);
        EXPECT_FALSE(cell.chatContentView()->avatarImageView()->isHidden());
        EXPECT_TRUE(cell.chatContentView()->mergeCircleView()->isHidden());
    }
}

TEST_F(MessageCellTest, MenuCommandsFollowTheMask)
{
    struct Case {
        const char* action;
        quint64 bit;
    };
    const Case cases[] = {{"menuItemCopy:", 4},    {"menuItemCopyText:", 8},  {"menuItemForward:", 16},
                          {"menuItemChange:", 128}, {"menuItemDelete:", 32}};
    SizedCell cell;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        cell.setMenuTypeMask(c.bit);
        EXPECT_TRUE(cell.canPerformAction(QString::fromLatin1(c.action)));
        cell.setMenuTypeMask(0xFF & ~c.bit);
        EXPECT_FALSE(cell.canPerformAction(QString::fromLatin1(c.action)));
    }
    cell.setMenuTypeMask(~0ull);
    EXPECT_FALSE(cell.canPerformAction(QStringLiteral("copy:"))) << "no system edit item";
}

TEST_F(MessageCellTest, ALongPressShowsTheMaskMenuAndAChoiceReachesTheDelegate)
{
    auto* cell = place(new SizedCell, chatMessage(false));
    cell->setMenuTypeMask(2);
    longPress(bubbleCentre(cell));
    EXPECT_FALSE(UIMenuController::sharedMenuController().isMenuVisible()) << "mask 2 has no item";
    EXPECT_FALSE(cell->chatContentView()->isContentBackgroundHighlighted());

    cell->setMenuTypeMask(116);
    longPress(bubbleCentre(cell));
    UIMenuController& menu = UIMenuController::sharedMenuController();
    ASSERT_TRUE(menu.isMenuVisible());
    EXPECT_TRUE(cell->chatContentView()->isContentBackgroundHighlighted());
    QStringList titles;
    for (const UIMenuItem& item : menu.menuItems())
        titles.append(item.title);
    EXPECT_EQ(titles, (QStringList{platform::localizedString(QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Copy")),
                                   platform::localizedString(QStringLiteral("YbQXWeiboEditorViewController_define_kForwardTitle")),
                                   platform::localizedString(QStringLiteral("YbQXWeiboDetailViewController_alert_Btn_Delete"))}));
    // The menu stands over the bubble.
    const QRectF bar = menu.menuView()->convertRectToView(menu.menuView()->bounds(), nullptr);
    EXPECT_LE(bar.bottom(), bubbleCentre(cell).y());
    uikittest::saveGalleryImage(QStringLiteral("chat_cell_menu.png"));

    auto buttons = uikittest::subviewsOfType<UIButton>(menu.menuView());
    ASSERT_EQ(buttons.size(), 3);
    uikittest::tapView(buttons.last());
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("delete")});
    EXPECT_FALSE(menu.isMenuVisible());
    EXPECT_FALSE(cell->chatContentView()->isContentBackgroundHighlighted());

    // A tap on the bubble hides a shown menu and reaches the delegate.
    longPress(bubbleCentre(cell));
    ASSERT_TRUE(menu.isMenuVisible());
    menu.setMenuVisible(false);
    uikittest::tap(bubbleCentre(cell));
    EXPECT_EQ(delegate.calls.last(), QStringLiteral("tap"));
    EXPECT_FALSE(cell->chatContentView()->isContentBackgroundHighlighted());
}

TEST_F(MessageCellTest, TapsInTheHtmlTextOrOnAButtonDoNotReachTheBubble)
{
    auto message = chatMessage(false);
    auto content = std::make_shared<MessageContentRichText>();
    content->decodeHtmlText = QStringLiteral("<a href=\"http://example.cn/a\">example.cn/a</a>");
    message->content = content;
    auto* cell = place(new ChatTextCell(UITableViewCellStyle::Subtitle, QStringLiteral("ChatTextCell")), message);
    LDTextView* text = cell->textView();
    ASSERT_GT(text->frame().width(), 0);
    uikittest::tap(text->convertPointToView(QPointF(8, text->bounds().center().y()), nullptr));
    EXPECT_EQ(delegate.calls, QStringList{QStringLiteral("link http://example.cn/a")});

    auto* button = new UIButton(UIButtonType::Custom, QRectF(0, 0, 12, 12));
    int pressed = 0;
    button->addAction(UIControlEvent::TouchUpInside, [&](UIControl*, UIEvent*) { ++pressed; });
    cell->chatContentView()->longPressView()->addSubview(button);
    uikittest::tapView(button);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(delegate.calls.contains(QStringLiteral("tap")));
}
