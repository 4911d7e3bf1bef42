// The flower message settings block driven by a finger and the keyboard: the weighted length,
// the counter and its red number, what a submit accepts and refuses, the return key, the
// text/voice switch, the record button's events, and the saved and unsent message in its place.
#include "backpack/core/FlowerNotifications.h"
#include "backpack/flower/FlowerMessageSetView.h"
#include "backpack/flower/FlowerMessageView.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "UIKitTestSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Writes what the block tells, in order.
struct SetViewEvents : FlowerMessageSetViewDelegate {
    QStringList events;
    void flowerMessageSetViewBeginRecordAudio(std::int64_t type) override { events << u"begin %1"_s.arg(type); }
    void flowerMessageSetViewDragOutsideRecordAudio() override { events << u"drag outside"_s; }
    void flowerMessageSetViewDragInsideRecordAudio() override { events << u"drag inside"_s; }
    void flowerMessageSetViewUpOutsideRecordAudio() override { events << u"up outside"_s; }
    void flowerMessageSetViewEndRecordAudio() override { events << u"end"_s; }
    void flowerMessageSetViewKnowMore(std::int64_t type) override { events << u"more %1"_s.arg(type); }
    void flowerMessageSetViewDeleteMessage(std::int64_t type) override { events << u"delete %1"_s.arg(type); }
    void flowerMessageSetViewSetTextMessage(const QString& text, std::int64_t type) override
    {
        events << u"text %1 %2"_s.arg(type).arg(text);
    }
    void flowerMessageSetViewResubmitFlowerMessage(const FlowerMessagePtr& message) override
    {
        events << u"resubmit "_s + message->textMessage;
    }
};

class FlowerMessageSetViewTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        block = new FlowerMessageSetView(QRectF(0, 80, 320, FlowerMessageSetView::kHeight), FlowerMessage::kGiverMessage);
        block->setBackgroundColor(Qt::white);
        block->setDelegate(&delegate);
        window->addSubview(block);
    }
    void TearDown() override
    {
        platform::Bundle::setMainResourcePath({});
        UIKitTest::TearDown();
    }

    void type(const QString& text)
    {
        block->textView()->setText(text);
        static_cast<UITextViewDelegate*>(block->textView()->delegate())->textViewDidChange(block->textView());
    }
    static QString shownMessage()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && hud->isShowing() ? hud->labelText() : QString();
    }
    static QString text(const char* key) { return platform::Bundle::mainBundle().localizedString(QString::fromLatin1(key)); }

    SetViewEvents delegate;
    FlowerMessageSetView* block = nullptr; // owned by the window
};

TEST_F(FlowerMessageSetViewTest, UnitsAbove127WeighTwoHalvesAndAnyHalfCountsWhole)
{
    struct Case {
        QString text;
        std::uint64_t weight;
    } const cases[] = {
        {u"abc"_s, 2}, {u"ab"_s, 1}, {u"你好同学们"_s, 5}, {u"😀"_s, 2}, {u"   "_s, 2}, {QString(), 0}, {u"a好"_s, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FlowerMessageSetView::lengthOfWishesText(c.text), c.weight) << c.text.toStdString();
}

TEST_F(FlowerMessageSetViewTest, ASubmitAcceptsTwentyAndRefusesMoreOrOnlyBlanks)
{
    const QString overLimit = platform::format(text("EditInfoViewController_hub_Msg_WordsOverTheLimit2"), 20, 40);
    const QString empty = text("YbQXCmObjEntpWbBase_errMsg_ContenCantEmpty");
    struct Case {
        QString typed;
        QString refusal; // empty: accepted
    } const cases[] = {
        {QString(20, u'好'), QString()}, {QString(21, u'好'), overLimit}, {QString(40, u'a'), QString()},
        {QString(41, u'a'), overLimit},  {u"   \n "_s, empty},           {u"  谢谢  "_s, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        delegate.events.clear();
        ProgressHUDEx::instance().hide(false);
        type(c.typed);
        EXPECT_FALSE(block->confirmButton()->isHidden()) << "the untrimmed text weighs more than 0";
        uikittest::tapView(block->confirmButton());
        EXPECT_EQ(shownMessage(), c.refusal);
        EXPECT_EQ(delegate.events, c.refusal.isEmpty() ? QStringList{u"text 1 "_s + c.typed.trimmed()} : QStringList{});
        EXPECT_EQ(block->confirmButton()->isHidden(), c.refusal.isEmpty()) << "an accepted text hides the send button";
    }
}

TEST_F(FlowerMessageSetViewTest, TheCounterShowsTheWeightAgainstTwentyInRedPastTheLimit)
{
    EXPECT_TRUE(block->wordCountLabel()->isHidden()) << "until the first edit";
    struct Case {
        QString typed;
        QString counter;
        bool red;
    } const cases[] = {
        {QString(21, u'好'), u"( 21/20 )"_s, true},
        {QString(20, u'好'), u"( 20/20 )"_s, false},
        {QString(), u"( 0/20 )"_s, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter.toStdString());
        type(c.typed);
        ASSERT_TRUE(block->wordCountLabel()->attributedText());
        const NSAttributedString& counter = *block->wordCountLabel()->attributedText();
        EXPECT_EQ(counter.string(), c.counter);
        EXPECT_EQ(counter.attributesAtIndex(2).foreground().color() == QColor(Qt::red), c.red);
        EXPECT_NE(counter.attributesAtIndex(0).foreground().color(), QColor(Qt::red));
        EXPECT_EQ(block->confirmButton()->isHidden(), c.typed.isEmpty());
    }
    ProgressHUDEx::instance().hide(false);
    type(u"送我花的同学谢谢你"_s);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_message_set_editing.png"_s).isNull());
}

TEST_F(FlowerMessageSetViewTest, ReturnSubmitsInsteadOfBreakingTheLine)
{
    block->textView()->becomeFirstResponder();
    uikittest::pressKey(Qt::Key_Return);
    EXPECT_EQ(shownMessage(), text("YbQXCmObjEntpWbBase_errMsg_ContenCantEmpty"));
    EXPECT_TRUE(delegate.events.isEmpty());
    EXPECT_TRUE(block->textView()->text().isEmpty()) << "no line break";
}

TEST_F(FlowerMessageSetViewTest, TheRecordButtonReportsPressDragsAndLiftsAndTheSwitchFlipsTheInput)
{
    block->actionSwitch();
    EXPECT_TRUE(block->textBgView()->isHidden());
    ASSERT_FALSE(block->recordButton()->isHidden());
    const auto title = [&] { return block->recordButton()->titleForState(UIControlStateFlag::Normal); };
    const QString press = platform::Bundle::mainBundle().localizedString(u"ChatInputView_btn_Title_PressForRecord"_s, {},
                                                                          u"RichTextInput"_s);
    const QString release = platform::Bundle::mainBundle().localizedString(u"ChatInputView_btn_Title_PressEndForRecord"_s,
                                                                            {}, u"RichTextInput"_s);
    EXPECT_EQ(title(), press);

    const QPointF centre = block->recordButton()->mapTo(window.get(), block->recordButton()->bounds().center());
    uikittest::touchDown(centre);
    EXPECT_EQ(title(), release);
    uikittest::touchMove(centre + QPointF(0, 150));
    EXPECT_EQ(title(), press);
    uikittest::touchUp(centre + QPointF(0, 150));
    EXPECT_EQ(delegate.events, (QStringList{u"begin 1"_s, u"drag outside"_s, u"up outside"_s})) << "never end";

    delegate.events.clear();
    uikittest::touchDown(centre);
    uikittest::touchMove(centre + QPointF(0, 150));
    uikittest::touchMove(centre);
    EXPECT_EQ(title(), release);
    uikittest::touchUp(centre);
    EXPECT_EQ(delegate.events, (QStringList{u"begin 1"_s, u"drag outside"_s, u"drag inside"_s, u"end"_s}));
    EXPECT_EQ(title(), press);

    block->actionSwitch();
    EXPECT_FALSE(block->textBgView()->isHidden());
    EXPECT_TRUE(block->recordButton()->isHidden());
}

TEST_F(FlowerMessageSetViewTest, ASavedMessageTakesTheBoxsPlaceUntilADeletion)
{
    auto saved = std::make_shared<FlowerMessage>();
    saved->textMessage = u"谢谢你的花"_s;
    block->setFlowerMessageViewWithMessage(saved);
    ASSERT_TRUE(block->messageView());
    EXPECT_EQ(block->messageView()->viewType(), FlowerMessageView::kSettings);
    EXPECT_TRUE(block->textBgView()->isHidden());
    EXPECT_FALSE(block->deleteButton()->isHidden());
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_message_set_saved.png"_s).isNull());
    uikittest::tapView(block->deleteButton());
    uikittest::tapView(block->knowMoreLabel());

    auto unsent = std::make_shared<FlowerMessage>(*saved);
    unsent->bSubmitSuccess = false;
    block->setFlowerMessageViewWithMessage(unsent);
    EXPECT_FALSE(uikittest::saveGalleryImage(u"flower_message_set_unsent.png"_s).isNull());
    uikittest::tapView(block->messageView());
    EXPECT_EQ(delegate.events, (QStringList{u"delete 1"_s, u"more 1"_s, u"resubmit 谢谢你的花"_s}));

    int posted = 0;
    const platform::ObserverToken token = platform::NotificationCenter::defaultCenter().addObserver(
        kSendFlowerNotifySetSendFlowerMessageSuccess, [&](const platform::Notification&) { ++posted; });
    static_cast<FlowerMessageViewDelegate*>(block->messageView()->delegate())->downloadAudioSuccess(saved);
    EXPECT_EQ(posted, 1) << "a downloaded voice is announced as the saved message";

    block->deleteMessageSuccessLayoutView();
    EXPECT_TRUE(block->messageView()->isHidden());
    EXPECT_FALSE(block->textBgView()->isHidden());
    EXPECT_TRUE(block->deleteButton()->isHidden());
    EXPECT_FALSE(block->switchButton()->isHidden());
    EXPECT_TRUE(block->textView()->text().isEmpty());
}

} // namespace
