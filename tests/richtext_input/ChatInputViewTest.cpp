// The chat composer bar: its sending, its own smiley rules, its boards and its tool board.
#include "ComposerLog.h"
#include "InputTestSupport.h"

#include "richtext/input/ChatInputView.h"

#include "platform/NotificationCenter.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::ComposerLog;
using inputtest::offsets;

namespace {

class ChatInputViewTest : public inputtest::InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        uikittest::drawPhoneKeyboard();
        bar = new ChatInputView(QRectF(0, 568 - 44, 320, 44));
        bar->setDelegate(&log);
        window->addSubview(bar);
    }
    void TearDown() override
    {
        bar->setDelegate(nullptr);
        InputTest::TearDown();
    }
    GrowingTextView* field() const { return bar->textView(); }

    ComposerLog log;
    ChatInputView* bar = nullptr;
};

TEST_F(ChatInputViewTest, SendsTrimmedPiecesAndKeepsBlankText)
{
    field()->setText(QString(600, u'a'));
    bar->onSendMsg();
    EXPECT_EQ(log.sent, (QStringList{QString(256, u'a'), QString(256, u'a'), QString(88, u'a')}));
    EXPECT_TRUE(field()->text().isEmpty());

    log.sent.clear();
    field()->setText(u" \n "_s);
    bar->onSendMsg();
    EXPECT_TRUE(log.sent.isEmpty());
    EXPECT_EQ(field()->text(), u" \n "_s);
}

TEST_F(ChatInputViewTest, SmileysAreAppendedAndDeletedWhole)
{
    bar->onSelectSmiley();
    ASSERT_NE(bar->smileyView(), nullptr);
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QString name = ImageManager::instance().smileyNameForId(smileyId);
    field()->setText(u"abc"_s);
    bar->systemSmileyDidSelectedAtIndex(smileyId);
    EXPECT_EQ(field()->text(), u"abc["_s + name + u"]"_s) << "at the end, whatever the caret";
    bar->smileyDidReturn();
    EXPECT_EQ(field()->text(), u"abc"_s) << "the whole token goes";

    const QString emoji = ImageManager::instance().arrEmojiSmiley().first();
    bar->emojiSmileyDidSelectedWithMsg(emoji);
    bar->smileyDidReturn();
    EXPECT_EQ(field()->text(), u"abc"_s);
    field()->setText(u"x"_s);
    bar->smileyDidReturn();
    EXPECT_FALSE(bar->smileyView()->sendButton()->isEnabled()) << "disabled while empty";

    bar->extSmileyDidSelectedAtIndex(5);
    EXPECT_EQ(log.sent, QStringList{u"extsmiley:5"_s});
    bar->reviewSmileyViewDidDismiss(nullptr, {{SMILEY_NEEDSEND_KEY, true}, {SMILEY_TYPE_KEY, 2}, {SMILEY_STRING_KEY, emoji}});
    EXPECT_EQ(log.sent.size(), 1) << "only system smileys are sent from the preview";
}

TEST_F(ChatInputViewTest, BoardsRaiseTheBarAndSwapInPlace)
{
    bar->onSelectSmiley();
    advance(400ms);
    EXPECT_EQ(bar->frame(), QRectF(0, 568 - 260, 320, 260));
    EXPECT_EQ(offsets(log.topChanges), std::vector<double>{-216});
    EXPECT_TRUE(bar->keyBoardIsShow());
    EXPECT_EQ(bar->smileyView()->alpha(), 1);

    bar->onSelectSmiley();
    bar->onShowToolBar();
    EXPECT_EQ(bar->smileyView()->alpha(), 0) << "the other board vanishes at once";
    EXPECT_EQ(bar->toolBarView()->alpha(), 1);
    EXPECT_EQ(offsets(log.topChanges), std::vector<double>{-216}) << "the bar stays";
    bar->toolBarView()->layoutIfNeeded();
    EXPECT_EQ(bar->toolBarView()->btnTool(1)->frame(), QRectF(22, 18, 54, 54));
    EXPECT_EQ(bar->toolBarView()->btnTool(3)->frame(), QRectF()) << "no caption, no place";

    uikittest::tapView(bar->toolBarView()->btnTool(1));
    uikittest::tapView(bar->toolBarView()->btnTool(2));
    EXPECT_EQ(log.calls.mid(log.calls.size() - 2), (QStringList{u"takePic"_s, u"pickPic"_s}));

    bar->dismissKeyBoard();
    advance(400ms);
    EXPECT_EQ(offsets(log.topChanges), (std::vector<double>{-216, 216}));
    EXPECT_FALSE(bar->keyBoardIsShow());
    EXPECT_EQ(bar->toolBarView()->alpha(), 0);
}

TEST_F(ChatInputViewTest, FollowsTheKeyboardWhileObserving)
{
    bar->addObserverForUIKeyboard();
    const QVariantMap up{{UIKeyboardFrameBeginUserInfoKey, QRectF(0, 568, 320, 216)},
                         {UIKeyboardFrameEndUserInfoKey, QRectF(0, 352, 320, 216)}};
    platform::NotificationCenter::defaultCenter().post(UIKeyboardWillChangeFrameNotification, {}, up);
    EXPECT_EQ(bar->frame(), QRectF(0, 308, 320, 260));
    const QVariantMap down{{UIKeyboardFrameBeginUserInfoKey, QRectF(0, 352, 320, 216)},
                           {UIKeyboardFrameEndUserInfoKey, QRectF(0, 568, 320, 216)}};
    platform::NotificationCenter::defaultCenter().post(UIKeyboardWillChangeFrameNotification, {}, down);
    EXPECT_EQ(bar->frame().top(), 524);
    EXPECT_EQ(offsets(log.topChanges), (std::vector<double>{-216, 216}));
}

TEST_F(ChatInputViewTest, VoiceModeAndHoldToTalk)
{
    bar->actionSwitch();
    EXPECT_TRUE(field()->isHidden());
    EXPECT_FALSE(bar->recordButton()->isHidden());
    bar->recordButton()->sendActionsForControlEvents(UIControlEvent::TouchDown);
    EXPECT_EQ(bar->recordButton()->titleForState(UIControlStateFlag::Normal), u"松开 结束"_s);
    bar->recordButton()->sendActionsForControlEvents(UIControlEvent::TouchCancel);
    EXPECT_EQ(bar->recordButton()->titleForState(UIControlStateFlag::Normal), u"按住 说话"_s);
    // Voice mode closed what was open: nothing, a move of 0.
    EXPECT_EQ(log.calls, (QStringList{u"top 0"_s, u"beginRecord"_s, u"interrupt"_s}));
    bar->onSelectSmiley();
    EXPECT_FALSE(field()->isHidden()) << "a board returns to text mode";
}

} // namespace
