// The chat screens' composer row in its input panel, driven like a finger: sending, smileys
// at the caret, modes, the typing tick and hold-to-talk.
#include "ComposerLog.h"
#include "InputTestSupport.h"

#include "richtext/input/InputCustomToolPanel.h"
#include "richtext/input/InputPanel.h"

#include "uikit/UIButton.h"
#include "uikit/UITextView.h"
#include "uikit/UIWindow.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::centreOf;
using inputtest::ComposerLog;
using inputtest::offsets;

namespace {

class ChatToolBarTest : public inputtest::InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        uikittest::drawPhoneKeyboard();
        parent = new UIView(QRectF(0, 64, 320, 504));
        parent->setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
        window->addSubview(parent);
        bar = makeBar();
        panel = new InputPanel(QRectF(0, 504 - 44, 320, 44), bar);
        parent->addSubview(panel);
        panel->setDelegate(&log);
        panel->addObserverForUIKeyboard();
    }
    void TearDown() override
    {
        panel->setDelegate(nullptr);
        InputTest::TearDown();
    }
    virtual InputCustomToolPanel* makeBar() { return new InputCustomToolPanel(QRectF(0, 0, 320, 44)); }

    GrowingTextView* field() const { return bar->textViewNode().textView(); }
    UITextView* inner() const { return field()->internalTextView(); }
    // Types Return into the field.
    void pressReturn() { uikittest::typeInto(inner(), u"\n"_s); }

    static int smileyIdOfNameLength(int length)
    {
        const auto& names = ImageManager::instance().dicSmileyText();
        for (auto it = names.begin(); it != names.end(); ++it)
            if (it.value().size() == length)
                return *ImageManager::instance().smileyIdForName(it.value());
        return -1;
    }

    ComposerLog log;
    UIView* parent = nullptr;
    InputCustomToolPanel* bar = nullptr;
    InputPanel* panel = nullptr;
};

TEST_F(ChatToolBarTest, RowLayout)
{
    EXPECT_EQ(bar->audioNode().audioButton()->frame(), QRectF(0, 0, 44, 44));
    EXPECT_EQ(field()->frame(), QRectF(44, 6, 198, 32));
    EXPECT_EQ(bar->smileyNode().smileyButton()->frame(), QRectF(242, 0, 39, 44));
    EXPECT_EQ(bar->moreFunctionNode().moreFunctionButton()->frame(), QRectF(281, 0, 39, 44));
    EXPECT_TRUE(bar->keyboardNode().keyboardButton()->isHidden());
    EXPECT_TRUE(bar->recordNode().recordButton()->isHidden());
    EXPECT_EQ(bar->smileyBoard()->smileyTabArray().size(), 4u);
    EXPECT_EQ(bar->moreFunctionBoard()->moreFunctionArray().size(), 2u);
}

TEST_F(ChatToolBarTest, SendingTrimsSplitsAndEmptiesTheField)
{
    const struct {
        QString typed;
        QStringList sent;
        QString left;
    } rows[] = {
        {u"   "_s, {}, u"   "_s},
        {u"  你好 \n "_s, {u"你好"_s}, QString()},
        {QString(600, u'a'), {QString(256, u'a'), QString(256, u'a'), QString(88, u'a')}, QString()},
    };
    for (const auto& row : rows) {
        log.sent.clear();
        field()->setText(row.typed);
        pressReturn();
        EXPECT_EQ(log.sent, row.sent) << row.typed.size();
        EXPECT_EQ(field()->text(), row.left);
    }
}

TEST_F(ChatToolBarTest, SendingMovesThePicksIntoTheRecentSmileys)
{
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    ImageManager::instance().arrRecentSmileyTmp().append(ImageManager::recentEntry(ImageManager::SystemSmiley, smileyId));
    field()->setText(u"好"_s);
    pressReturn();
    ASSERT_EQ(ImageManager::instance().arrRecentSmiley().size(), 1);
    EXPECT_TRUE(ImageManager::instance().arrRecentSmileyTmp().isEmpty());
}

TEST_F(ChatToolBarTest, SmileysGoInAtTheRememberedPlace)
{
    const struct {
        int nameLength;
        qsizetype at;
    } rows[] = {{2, 3}, {4, 3}, {2, 0}, {4, 6}};
    for (const auto& row : rows) {
        const int smileyId = smileyIdOfNameLength(row.nameLength);
        ASSERT_GE(smileyId, 0);
        const QString name = ImageManager::instance().smileyNameForId(smileyId);
        field()->setText(u"abcdef"_s);
        bar->textViewNode().setSelectedRange(NSRange{row.at, 0});
        bar->systemSmileyDidSelectedAtIndex(smileyId);
        QString expected = u"abcdef"_s;
        expected.insert(row.at, u'[' + name + u']');
        EXPECT_EQ(field()->text(), expected);
        EXPECT_EQ(bar->textViewNode().selectedRange(), (NSRange{row.at + row.nameLength + 2, 0})) << row.at;
    }
    const QString emoji = ImageManager::instance().arrEmojiSmiley().first();
    field()->setText(u"ab"_s);
    bar->textViewNode().setSelectedRange(NSRange{1, 0});
    bar->emojiSmileyDidSelectedWithMsg(emoji);
    EXPECT_EQ(field()->text(), u"a"_s + emoji + u"b"_s);
    EXPECT_EQ(bar->textViewNode().selectedRange(), (NSRange{3, 0}));
}

TEST_F(ChatToolBarTest, DeleteKeyRemovesAWholeEmojiOrTokenOrOneUnit)
{
    const QString emoji = ImageManager::instance().arrEmojiSmiley().first();
    const QString token = u'[' + ImageManager::instance().smileyNameForId(smileyIdOfNameLength(2)) + u']';
    const struct {
        QString text;
        qsizetype at;
        QString left;
        bool sendEnabled;
    } rows[] = {
        {u"ab"_s + emoji, 4, u"ab"_s, true},
        {u"abc"_s, 3, u"ab"_s, true},
        {u"abc"_s, 1, u"bc"_s, true},
        {u"abc"_s, 0, u"abc"_s, true},
        {u"x"_s, 1, QString(), false},
        {u"a"_s + token, 5, u"a"_s, true},
    };
    for (const auto& row : rows) {
        field()->setText(row.text);
        bar->textViewNode().setSelectedRange(NSRange{row.at, 0});
        bar->smileyDidReturn();
        EXPECT_EQ(field()->text(), row.left) << row.text.toStdString() << " at " << row.at;
        EXPECT_EQ(bar->smileyBoard()->sendButton()->isEnabled(), row.sendEnabled);
    }
}

TEST_F(ChatToolBarTest, ExtendedSmileyAndPreviewAreSentAtOnce)
{
    field()->setText(u"留着"_s);
    bar->extSmileyDidSelectedAtIndex(5);
    const QString name = ImageManager::instance().smileyNameForId(smileyIdOfNameLength(2));
    bar->reviewSmileyViewDidDismiss(nullptr, {{SMILEY_NEEDSEND_KEY, true}, {SMILEY_TYPE_KEY, 1}, {SMILEY_STRING_KEY, name}});
    bar->reviewSmileyViewDidDismiss(nullptr, {{SMILEY_NEEDSEND_KEY, true}, {SMILEY_TYPE_KEY, 3}, {SMILEY_STRING_KEY, name}});
    EXPECT_EQ(log.sent, (QStringList{u"extsmiley:5"_s, u'[' + name + u']'}));
    EXPECT_EQ(field()->text(), u"留着"_s);
}

TEST_F(ChatToolBarTest, VoiceModeTakesTheGrowthAwayAndGivesItBack)
{
    // The field grows by 34 points.
    bar->textViewNode().growingTextViewWillChangeHeight(field(), field()->frame().height() + 34);
    EXPECT_EQ(bar->frame().height(), 78);
    EXPECT_EQ(panel->frame(), QRectF(0, 460 - 34, 320, 78 + 216));
    log.topChanges.clear();

    uikittest::tapView(bar->audioNode().audioButton());
    // The row shrinks back; the panel (with no board) is brought to rest, a move of 0.
    EXPECT_EQ(offsets(log.topChanges), (std::vector<double>{34, 0}));
    EXPECT_EQ(bar->frame().height(), 44);
    EXPECT_TRUE(field()->isHidden());
    EXPECT_FALSE(bar->recordNode().recordButton()->isHidden());
    EXPECT_FALSE(bar->keyboardNode().keyboardButton()->isHidden());
    (void)uikittest::saveGalleryImage(u"richtext-input-chat-bar-voice.png"_s);

    uikittest::tapView(bar->keyboardNode().keyboardButton());
    ASSERT_GE(log.topChanges.size(), 3);
    EXPECT_EQ(log.topChanges.at(2), -34) << "then the keyboard comes up";
    EXPECT_FALSE(field()->isHidden());
    EXPECT_TRUE(bar->isTextViewEditing());
}

TEST_F(ChatToolBarTest, OneTypingNoticePerTick)
{
    uikittest::typeInto(inner(), u"a"_s);
    EXPECT_FALSE(log.calls.contains(u"typing"_s)) << "none before the first tick";
    advance(2000ms);
    uikittest::typeInto(inner(), u"bc"_s);
    EXPECT_EQ(log.calls.count(u"typing"_s), 1);
    advance(2000ms);
    uikittest::typeInto(inner(), u"d"_s);
    EXPECT_EQ(log.calls.count(u"typing"_s), 2);

    // Emptying the field after a send makes no notice; the next change may.
    uikittest::typeInto(inner(), u"\n"_s);
    EXPECT_EQ(log.calls.count(u"typing"_s), 2);
    uikittest::typeInto(inner(), u"e"_s);
    EXPECT_EQ(log.calls.count(u"typing"_s), 3);
}

TEST_F(ChatToolBarTest, HoldToTalkReportsEveryPhase)
{
    uikittest::tapView(bar->audioNode().audioButton());
    UIButton* record = bar->recordNode().recordButton();
    const QPointF inside = centreOf(record);
    const QPointF far(inside.x(), inside.y() - 250);

    uikittest::touchDown(inside);
    EXPECT_EQ(record->titleForState(UIControlStateFlag::Normal), u"松开 结束"_s);
    uikittest::touchMove(far);
    EXPECT_EQ(record->titleForState(UIControlStateFlag::Normal), u"按住 说话"_s);
    uikittest::touchMove(inside);
    uikittest::touchUp(inside);
    uikittest::touchDown(inside);
    uikittest::touchMove(far);
    uikittest::touchUp(far);

    QStringList phases = log.calls.filter(QRegularExpression(u"Record|drag|upOutside"_s));
    EXPECT_EQ(phases, (QStringList{u"beginRecord"_s, u"dragOutside"_s, u"dragInside"_s, u"endRecord"_s, u"beginRecord"_s,
                                   u"dragOutside"_s, u"upOutside"_s}));
    record->sendActionsForControlEvents(UIControlEvent::TouchCancel);
    EXPECT_EQ(log.calls.last(), u"interrupt"_s);
    EXPECT_EQ(record->titleForState(UIControlStateFlag::Normal), u"按住 说话"_s);
}

TEST_F(ChatToolBarTest, BoardsOpenInPlaceOfTheKeyboard)
{
    uikittest::tapView(bar->moreFunctionNode().moreFunctionButton());
    EXPECT_EQ(panel->mainPanel(), bar->moreFunctionBoard());
    EXPECT_EQ(panel->frame().top(), 244);
    advance(400ms);
    uikittest::tapView(bar->smileyNode().smileyButton());
    uikittest::tapView(bar->smileyNode().smileyButton());
    EXPECT_EQ(panel->mainPanel(), bar->smileyBoard());
    EXPECT_EQ(offsets(log.topChanges), std::vector<double>{-216}) << "swapped and kept in place";
    advance(400ms);
    (void)uikittest::saveGalleryImage(u"richtext-input-smiley-board-system.png"_s);

    const auto items = bar->moreFunctionBoard()->moreFunctionArray().size();
    EXPECT_EQ(items, 2u);
    bar->onClickMoreFunctionButtonWithType(1);
    bar->onClickMoreFunctionButtonWithType(2);
    bar->onClickMoreFunctionButtonWithType(4);
    EXPECT_EQ(log.calls.mid(log.calls.size() - 2), (QStringList{u"takePic"_s, u"pickPic"_s}));
}

TEST_F(ChatToolBarTest, TextModeGallery)
{
    field()->setText(u"周末一起去图书馆吗？"_s);
    advance(50ms);
    (void)uikittest::saveGalleryImage(u"richtext-input-chat-bar-text.png"_s);
    EXPECT_FALSE(field()->isHidden());
}

class PublicSrvToolBarTest : public ChatToolBarTest {
protected:
    InputCustomToolPanel* makeBar() override { return new InputPublicSrvToolPanel(QRectF(0, 0, 320, 44)); }
};

TEST_F(PublicSrvToolBarTest, MenuStripPushesTheRowRight)
{
    auto* row = static_cast<InputPublicSrvToolPanel*>(bar);
    EXPECT_EQ(row->menuBtn()->frame(), QRectF(0, 0, 44, 44));
    EXPECT_EQ(bar->audioNode().audioButton()->frame().left(), 45);
    EXPECT_EQ(field()->frame(), QRectF(89, 6, 153, 32));
    EXPECT_EQ(bar->moreFunctionNode().moreFunctionButton()->frame().right(), 320);
}

} // namespace
