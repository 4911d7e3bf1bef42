// The smiley keyboard: its pages, the delete key tapped and held, the recent tab, and the
// long-press preview with its drag-out, driven like a finger.
#include "InputTestSupport.h"

#include "richtext/input/SmileyFaceContentView.h"
#include "richtext/input/SmileyView.h"
#include "richtext/input/UIReviewSmileyView.h"
#include "richtext/input/detail/SmileyPageControl.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::centreOf;
using uikittest::subviewsOfType;

namespace {

// Every report of the keyboard, one line each.
class KeyboardLog : public SmileyViewDelegate {
public:
    QStringList calls;
    void systemSmileyDidSelectedAtIndex(int smileyId) override { calls << u"system %1"_s.arg(smileyId); }
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override { calls << u"emoji "_s + emoji; }
    void smileyDidReturn() override { calls << u"return"_s; }
    void extSmileyDidSelectedAtIndex(int smileyId) override { calls << u"ext %1"_s.arg(smileyId); }
    void smileyViewOnSendMsg() override { calls << u"send"_s; }
    void reviewSmileyViewDidDismiss(UIGestureRecognizer*, const QVariantMap& message) override
    {
        calls << u"dragged out %1"_s.arg(message.value(SMILEY_INDEX_KEY).toInt());
    }
};

class SmileyViewTest : public inputtest::InputTest {
protected:
    void SetUp() override
    {
        InputTest::SetUp();
        ImageManager::instance().loadRecentSmileyForLoginUser();
    }
    void TearDown() override
    {
        if (keyboard)
            keyboard->setDelegate(nullptr);
        InputTest::TearDown();
    }

    SmileyView* makeKeyboard(bool preview = true, bool extended = true)
    {
        keyboard = new SmileyView(QRectF(0, kTop, 320, 216), preview, extended);
        keyboard->setDelegate(&log);
        window->addSubview(keyboard);
        return keyboard;
    }

    QList<SmileyFaceContentView*> pagesOfGroup(int group) const
    {
        UIScrollView* panel = keyboard->smileyGroupArray().at(group).view;
        return panel ? subviewsOfType<SmileyFaceContentView>(panel) : QList<SmileyFaceContentView*>{};
    }

    static UIButton* buttonTagged(UIView* page, int tag) { return dynamic_cast<UIButton*>(page->viewWithTag(tag)); }

    static constexpr qreal kTop = 568 - 216;
    KeyboardLog log;
    QPointer<SmileyView> keyboard;
};

TEST_F(SmileyViewTest, SystemTabHasSixPagesOfTwentyAndFiveEachEndingWithTheDeleteKey)
{
    makeKeyboard();
    const QList<SmileyFaceContentView*> pages = pagesOfGroup(1);
    ASSERT_EQ(pages.size(), 6);
    const QList<int> expected{20, 20, 20, 20, 20, 5};
    for (int i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const QList<UIButton*> buttons = subviewsOfType<UIButton>(pages[i]);
        ASSERT_EQ(buttons.size(), expected[i] + 1);
        UIButton* key = buttons.last();
        EXPECT_EQ(key->tag(), SmileyFaceContentView::kReturnButtonTag);
        // The last cell: column 6, row 2 of a 7 x 3 grid.
        const qreal cellWidth = (320.0 - 20) / 7;
        const qreal cellHeight = (160.0 - 10) / 3;
        EXPECT_EQ(key->frame(), QRectF(10 + 6 * cellWidth, 10 + 2 * cellHeight, cellWidth, cellHeight));
        EXPECT_EQ(pages[i]->frame().x(), 320.0 * i);
    }
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 6);
    EXPECT_EQ(keyboard->smileyGroupArray().size(), 4);
    // The first system smiley's button carries its id + 200.
    const int firstId = ImageManager::instance().arraySmileyKeys().first();
    EXPECT_NE(buttonTagged(pages.first(), firstId + 200), nullptr);
}

TEST_F(SmileyViewTest, DeleteKeyTappedDropsTheLastPickSinceTheLastSend)
{
    makeKeyboard();
    SmileyFaceContentView* page = pagesOfGroup(1).first();
    const QList<int> ids = ImageManager::instance().arraySmileyKeys().mid(0, 2);
    uikittest::tapView(buttonTagged(page, ids[0] + 200));
    uikittest::tapView(buttonTagged(page, ids[1] + 200));
    ASSERT_EQ(ImageManager::instance().arrRecentSmileyTmp().size(), 2);

    uikittest::tapView(buttonTagged(page, SmileyFaceContentView::kReturnButtonTag));

    EXPECT_EQ(log.calls, (QStringList{u"system %1"_s.arg(ids[0]), u"system %1"_s.arg(ids[1]), u"return"_s}));
    const QVariantList& picked = ImageManager::instance().arrRecentSmileyTmp();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().toMap().value(ImageManager::kSmileyIdKey).toInt(), ids[0]);
    // System smileys wait for the send before they become recent.
    EXPECT_TRUE(ImageManager::instance().arrRecentSmiley().isEmpty());
}

TEST_F(SmileyViewTest, DeleteKeyHeldRepeatsEveryFifteenHundredthsUntilTheFingerSlidesOff)
{
    makeKeyboard();
    SmileyFaceContentView* page = pagesOfGroup(1).first();
    UIButton* key = buttonTagged(page, SmileyFaceContentView::kReturnButtonTag);
    const QPointF at = centreOf(key);

    uikittest::touchDown(at);
    advance(310ms);
    EXPECT_EQ(log.calls.count(u"return"_s), 1) << "the press itself deletes once";
    advance(450ms);
    EXPECT_EQ(log.calls.count(u"return"_s), 4) << "then every 0.15 s";
    EXPECT_TRUE(page->isReturnRepeating());

    // 60 points to the right of the key's corner: off the key, the repetition stops.
    uikittest::touchMove(key->convertPointToView(QPointF(60, 10), nullptr));
    advance(600ms);
    EXPECT_EQ(log.calls.count(u"return"_s), 4);
    EXPECT_FALSE(page->isReturnRepeating());

    // Back on the key it runs again, and lifting stops it.
    uikittest::touchMove(at);
    advance(160ms);
    EXPECT_EQ(log.calls.count(u"return"_s), 5);
    uikittest::touchUp(at);
    advance(600ms);
    EXPECT_EQ(log.calls.count(u"return"_s), 5);
}

TEST_F(SmileyViewTest, EmptyRecentTabShowsItsTextAndNoPages)
{
    makeKeyboard();
    UIButton* recentTab = keyboard->smileyGroupArray().at(0).button;
    uikittest::tapView(recentTab);

    UIScrollView* panel = keyboard->smileyGroupArray().at(0).view;
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(subviewsOfType<SmileyFaceContentView>(panel).isEmpty());
    const QList<UILabel*> labels = subviewsOfType<UILabel>(panel);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), u"暂无最近使用的表情"_s);
    EXPECT_EQ(keyboard->pageControl()->numberOfPages(), 0);
    EXPECT_TRUE(keyboard->pageControl()->isHidden());
    EXPECT_TRUE(keyboard->smileyGroupArray().at(1).view->isHidden());
    EXPECT_EQ(keyboard->preSelectedBtn(), recentTab);
}

TEST_F(SmileyViewTest, RecentTabLeavesCatStickersOutWithoutExtendedSmileysAndReportsItsEmoji)
{
    ImageManager& smileys = ImageManager::instance();
    const QString emoji = smileys.arrEmojiSmiley().first();
    smileys.addRecentSmiley(ImageManager::recentEntry(ImageManager::CatSticker, 281));
    smileys.addRecentSmiley(ImageManager::recentEntry(ImageManager::Emoji, 0, emoji));
    makeKeyboard(true, false);
    ASSERT_EQ(keyboard->smileyGroupArray().size(), 3) << "no cat tab";

    uikittest::tapView(keyboard->smileyGroupArray().at(0).button);

    ASSERT_EQ(keyboard->recentSmileyArray().size(), 1);
    const QList<SmileyFaceContentView*> pages = pagesOfGroup(0);
    ASSERT_EQ(pages.size(), 1);
    const QList<UIButton*> buttons = subviewsOfType<UIButton>(pages.first());
    ASSERT_EQ(buttons.size(), 1);
    uikittest::tapView(buttons.first());
    EXPECT_EQ(log.calls, QStringList{u"emoji "_s + emoji});
    EXPECT_EQ(buttons.first()->tag(), 0) << "the recent index is put back";
}

TEST_F(SmileyViewTest, CatStickerIsRecentAtOnceAndReportedAsExtended)
{
    makeKeyboard();
    uikittest::tapView(keyboard->smileyGroupArray().at(3).button);
    const QList<SmileyFaceContentView*> pages = pagesOfGroup(3);
    ASSERT_EQ(pages.size(), 2);
    uikittest::tapView(buttonTagged(pages.first(), 281 + 200));
    EXPECT_EQ(log.calls, QStringList{u"ext 281"_s});
    ASSERT_EQ(ImageManager::instance().arrRecentSmiley().size(), 1);
    EXPECT_TRUE(ImageManager::instance().arrRecentSmileyTmp().isEmpty());
}

// A long press on the first system smiley, released where the row says.
struct PreviewCase {
    const char* name;
    QPointF moveTo;   // relative to the keyboard's top-left corner; none: no move
    bool moves;
    const char* expected; // the delegate's report, empty for none
};

class SmileyPreviewTest : public SmileyViewTest, public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(SmileyPreviewTest, ReleasedPreviewIsChosenDraggedOutOrDropped)
{
    const PreviewCase& row = GetParam();
    makeKeyboard();
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    UIButton* smiley = buttonTagged(pagesOfGroup(1).first(), smileyId + 200);
    const QPointF start = centreOf(smiley);

    uikittest::touchDown(start);
    advance(350ms);
    UIImageView* bubble = UIReviewSmileyView::instance().getReviewSmileyView(UIReviewSmileyView::AnimatedImage);
    ASSERT_NE(bubble, nullptr);
    EXPECT_FALSE(bubble->isHidden()) << "the preview shows";
    QPointF end = start;
    if (row.moves) {
        end = QPointF(row.moveTo.x(), kTop + row.moveTo.y());
        uikittest::touchMove(QPointF((start.x() + end.x()) / 2, (start.y() + end.y()) / 2));
        uikittest::touchMove(end);
    }
    uikittest::touchUp(end);
    advance(50ms);

    EXPECT_TRUE(bubble->isHidden());
    const QString expected = QString::fromUtf8(row.expected).arg(smileyId);
    EXPECT_EQ(log.calls, expected.isEmpty() ? QStringList{} : QStringList{expected});
}

INSTANTIATE_TEST_SUITE_P(Rows, SmileyPreviewTest,
                         ::testing::Values(PreviewCase{"still", {}, false, "system %1"},
                                           PreviewCase{"thirtyAbove", {40, -30}, true, "system %1"},
                                           PreviewCase{"fortyFourAbove", {40, -44}, true, "system %1"},
                                           PreviewCase{"higher", {40, -60}, true, "dragged out %1"},
                                           PreviewCase{"movedOnTheKeyboard", {200, 100}, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SmileyViewTest, PreviewBubbleStaysInsideTheScreen)
{
    makeKeyboard();
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QPointF start = centreOf(buttonTagged(pagesOfGroup(1).first(), smileyId + 200));
    uikittest::touchDown(start);
    advance(350ms);
    UIImageView* bubble = UIReviewSmileyView::instance().getReviewSmileyView(UIReviewSmileyView::AnimatedImage);
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->frame(), QRectF(start.x() - 40, start.y() - 90, 80, 80));

    const struct {
        QPointF finger;
        QRectF bubble;
    } rows[] = {
        {{5, 60}, {0, 20, 80, 80}},          // the left edge and the top limit
        {{318, 300}, {240, 210, 80, 80}},    // the right edge
        {{160, 400}, {120, 310, 80, 80}},    // free
    };
    for (const auto& row : rows) {
        uikittest::touchMove(row.finger);
        EXPECT_EQ(bubble->frame(), row.bubble) << row.finger.x() << "," << row.finger.y();
    }
    uikittest::touchUp(QPointF(160, 400));
}

TEST_F(SmileyViewTest, SendButtonReportsAndTabsKeepTheirPanels)
{
    makeKeyboard();
    uikittest::tapView(keyboard->sendButton());
    EXPECT_EQ(log.calls, QStringList{u"send"_s});

    UIScrollView* system = keyboard->smileyGroupArray().at(1).view;
    system->setContentOffset(QPointF(640, 0));
    uikittest::tapView(keyboard->smileyGroupArray().at(2).button);
    EXPECT_TRUE(system->isHidden());
    ASSERT_NE(keyboard->smileyGroupArray().at(2).view, nullptr);
    uikittest::tapView(keyboard->smileyGroupArray().at(1).button);
    EXPECT_EQ(keyboard->smileyGroupArray().at(1).view, system) << "built once and kept";
    EXPECT_FALSE(system->isHidden());
    EXPECT_EQ(system->contentOffset(), QPointF(0, 0)) << "back to the first page";
    EXPECT_EQ(keyboard->pageControl()->currentPage(), 0);
}

} // namespace
