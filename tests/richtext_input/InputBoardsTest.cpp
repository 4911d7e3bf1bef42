// The smiley and more-function boards of the tool bars, and the picture board's strip.
#include "InputTestSupport.h"

#include "richtext/input/InputMoreFunctionMainPanel.h"
#include "richtext/input/InputPhotoPickerMainPanel.h"
#include "richtext/input/InputSmileyMainPanel.h"
#include "richtext/input/detail/SmileyPageControl.h"

#include "uikit/UIButton.h"
#include "uikit/UICollectionViewFlowLayout.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIWindow.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using inputtest::centreOf;
using uikittest::subviewsOfType;

namespace {

class BoardLog : public InputSmileyDelegate, public InputMoreFunctionDelegate, public PanelPicturesViewDelegate {
public:
    QStringList calls;
    bool takesSend = true;
    void systemSmileyDidSelectedAtIndex(int smileyId) override { calls << u"system %1"_s.arg(smileyId); }
    void emojiSmileyDidSelectedWithMsg(const QString& emoji) override { calls << u"emoji "_s + emoji; }
    void smileyDidReturn() override { calls << u"return"_s; }
    void extSmileyDidSelectedAtIndex(int smileyId) override { calls << u"ext %1"_s.arg(smileyId); }
    bool smileyViewOnSendMsg() override
    {
        if (!takesSend)
            return false;
        calls << u"send"_s;
        ImageManager::instance().addRecentSmileyFromTmpRecentSmileyArray();
        return true;
    }
    void reviewSmileyViewDidDismiss(UIGestureRecognizer*, const QVariantMap& message) override
    {
        calls << u"dragged out %1"_s.arg(message.value(SMILEY_INDEX_KEY).toInt());
    }
    void onClickMoreFunctionButtonWithType(unsigned type) override { calls << u"function %1"_s.arg(type); }
    void pickPhotoButtonClicked() override { calls << u"pick"_s; }
    void showPhotoAtIndex(int index) override { calls << u"show %1"_s.arg(index); }
    void deletePhotoAtIndex(int index) override { calls << u"delete %1"_s.arg(index); }
};

class InputBoardsTest : public inputtest::InputTest {
protected:
    static constexpr qreal kTop = 568 - 216;

    InputSmileyMainPanel* makeSmileyBoard(unsigned type)
    {
        auto* board = new InputSmileyMainPanel(QRectF(0, kTop, 320, 216), type);
        board->setDelegate(&log);
        window->addSubview(board);
        return board;
    }

    static QList<SmileyFaceContentView*> pagesOf(const InputSmileyNode& tab)
    {
        return subviewsOfType<SmileyFaceContentView>(tab.smileScrollView());
    }

    static UIButton* buttonTagged(UIView* page, int tag) { return dynamic_cast<UIButton*>(page->viewWithTag(tag)); }

    BoardLog log;
};

TEST_F(InputBoardsTest, TabsFollowTheTypeBitsWithTheSystemTabSelected)
{
    const struct {
        unsigned type;
        int tabs;
    } rows[] = {{15, 4}, {7, 3}};
    for (const auto& row : rows) {
        InputSmileyMainPanel* board = makeSmileyBoard(row.type);
        ASSERT_EQ(static_cast<int>(board->smileyTabArray().size()), row.tabs) << row.type;
        EXPECT_EQ(board->selectedIndex(), 1u);
        const InputSmileyNode& system = *board->smileyTabArray()[1];
        EXPECT_NE(dynamic_cast<const InputSmileySystemNode*>(&system), nullptr);
        EXPECT_TRUE(system.smileyNodeButton()->isSelected());
        EXPECT_EQ(system.smileScrollView()->superview(), board);
        EXPECT_EQ(system.smileyNodeButton()->frame(), QRectF(65, 180, 64, 36));
        EXPECT_EQ(board->sendButton()->frame().top(), 185);
        delete board;
    }
}

TEST_F(InputBoardsTest, SystemTabHasSixPagesAndTheCatTabTwoOfEight)
{
    InputSmileyMainPanel* board = makeSmileyBoard(15);
    const InputSmileyNode& system = *board->smileyTabArray()[1];
    const QList<SmileyFaceContentView*> pages = pagesOf(system);
    ASSERT_EQ(pages.size(), 6);
    EXPECT_EQ(system.pageCount(), 6);
    EXPECT_EQ(board->pageControl()->numberOfPages(), 6);
    int smileys = 0;
    for (SmileyFaceContentView* page : pages) {
        const QList<UIButton*> buttons = subviewsOfType<UIButton>(page);
        EXPECT_EQ(buttons.last()->tag(), SmileyFaceContentView::kReturnButtonTag);
        smileys += static_cast<int>(buttons.size()) - 1;
    }
    EXPECT_EQ(smileys, 105);
    EXPECT_EQ(subviewsOfType<UIButton>(pages.last()).size(), 6) << "5 and the delete key";
    EXPECT_EQ(system.smileScrollView()->contentSize(), QSizeF(6 * 320, 1));

    const InputSmileyNode& cat = *board->smileyTabArray()[3];
    const QList<SmileyFaceContentView*> catPages = pagesOf(cat);
    ASSERT_EQ(catPages.size(), 2);
    for (SmileyFaceContentView* page : catPages) {
        const QList<UIButton*> buttons = subviewsOfType<UIButton>(page);
        EXPECT_EQ(buttons.size(), 8);
        EXPECT_EQ(page->viewWithTag(SmileyFaceContentView::kReturnButtonTag), nullptr);
    }
}

TEST_F(InputBoardsTest, SwitchingTabsKeepsEachScrollAndResetsTheDots)
{
    InputSmileyMainPanel* board = makeSmileyBoard(15);
    const InputSmileyNode& system = *board->smileyTabArray()[1];
    const InputSmileyNode& emoji = *board->smileyTabArray()[2];
    system.smileScrollView()->setContentOffset(QPointF(640, 0));
    board->pageControl()->setCurrentPage(2);

    uikittest::tapView(system.smileyNodeButton());
    EXPECT_EQ(board->pageControl()->currentPage(), 2) << "the tab that shows: nothing happens";

    uikittest::tapView(emoji.smileyNodeButton());
    EXPECT_EQ(board->selectedIndex(), 2u);
    EXPECT_EQ(system.smileScrollView()->superview(), nullptr);
    EXPECT_FALSE(system.smileyNodeButton()->isSelected());
    EXPECT_EQ(board->pageControl()->currentPage(), 0);
    (void)uikittest::saveGalleryImage(u"richtext-input-smiley-board-emoji.png"_s);

    uikittest::tapView(system.smileyNodeButton());
    EXPECT_EQ(system.smileScrollView()->contentOffset(), QPointF(640, 0));
    EXPECT_EQ(board->pageControl()->currentPage(), 0);
}

TEST_F(InputBoardsTest, RecentTabShowsItsTextThenTheSmileysSent)
{
    InputSmileyMainPanel* board = makeSmileyBoard(15);
    const InputSmileyNode& recent = *board->smileyTabArray()[0];
    const InputSmileyNode& system = *board->smileyTabArray()[1];
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    uikittest::tapView(buttonTagged(pagesOf(system).first(), smileyId + 200));
    EXPECT_TRUE(ImageManager::instance().arrRecentSmiley().isEmpty()) << "recent only once sent";

    uikittest::tapView(recent.smileyNodeButton());
    const QList<UILabel*> labels = subviewsOfType<UILabel>(recent.smileScrollView());
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), u"暂无最近使用的表情"_s);
    EXPECT_EQ(labels.first()->frame(), QRectF(70, 65, 180, 30));

    uikittest::tapView(board->sendButton());
    advance(20ms);
    EXPECT_TRUE(board->sendButton()->isEnabled());
    const QList<SmileyFaceContentView*> pages = pagesOf(recent);
    ASSERT_EQ(pages.size(), 1);
    const QList<UIButton*> buttons = subviewsOfType<UIButton>(pages.first());
    ASSERT_EQ(buttons.size(), 1);
    uikittest::tapView(buttons.first());
    EXPECT_EQ(log.calls, (QStringList{u"system %1"_s.arg(smileyId), u"send"_s, u"system %1"_s.arg(smileyId)}));
    EXPECT_TRUE(ImageManager::instance().arrRecentSmileyTmp().isEmpty()) << "not recorded again";
}

TEST_F(InputBoardsTest, SendButtonStaysDisabledWhenNobodyTakesIt)
{
    log.takesSend = false;
    InputSmileyMainPanel* board = makeSmileyBoard(7);
    uikittest::tapView(board->sendButton());
    EXPECT_FALSE(board->sendButton()->isEnabled());
}

TEST_F(InputBoardsTest, CatStickerIsRecentAtOnceAndDeleteDropsTheLastPick)
{
    InputSmileyMainPanel* board = makeSmileyBoard(15);
    const InputSmileyNode& system = *board->smileyTabArray()[1];
    const QList<int> ids = ImageManager::instance().arraySmileyKeys().mid(0, 2);
    SmileyFaceContentView* page = pagesOf(system).first();
    uikittest::tapView(buttonTagged(page, ids[0] + 200));
    uikittest::tapView(buttonTagged(page, ids[1] + 200));
    uikittest::tapView(buttonTagged(page, SmileyFaceContentView::kReturnButtonTag));
    const QVariantList& picked = ImageManager::instance().arrRecentSmileyTmp();
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.first().toMap().value(ImageManager::kSmileyIdKey).toInt(), ids[0]);

    const InputSmileyNode& cat = *board->smileyTabArray()[3];
    uikittest::tapView(cat.smileyNodeButton());
    uikittest::tapView(buttonTagged(pagesOf(cat).first(), 282 + 200));
    ASSERT_EQ(ImageManager::instance().arrRecentSmiley().size(), 1);
    EXPECT_EQ(ImageManager::instance().arrRecentSmiley().first().toMap().value(ImageManager::kSmileyIdKey).toInt(), 282);
    EXPECT_EQ(log.calls.last(), u"ext 282"_s);
    (void)uikittest::saveGalleryImage(u"richtext-input-smiley-board-cat.png"_s);
}

TEST_F(InputBoardsTest, PreviewReleasedAboveThePagesIsInsertedOrForwarded)
{
    const struct {
        qreal above;
        const char* expected;
    } rows[] = {{20, "system %1"}, {60, "dragged out %1"}};
    for (const auto& row : rows) {
        log.calls.clear();
        InputSmileyMainPanel* board = makeSmileyBoard(15);
        const int smileyId = ImageManager::instance().arraySmileyKeys().at(3);
        UIButton* smiley = buttonTagged(pagesOf(*board->smileyTabArray()[1]).first(), smileyId + 200);
        const QPointF start = centreOf(smiley);
        uikittest::touchDown(start);
        advance(350ms);
        const QPointF end(start.x(), kTop - row.above);
        uikittest::touchMove(QPointF(start.x(), kTop + 10));
        uikittest::touchMove(end);
        uikittest::touchUp(end);
        EXPECT_EQ(log.calls, QStringList{QString::fromUtf8(row.expected).arg(smileyId)}) << row.above;
        EXPECT_EQ(ImageManager::instance().arrRecentSmileyTmp().size(), 1);
        ImageManager::instance().arrRecentSmileyTmp().clear();
        delete board;
    }
}

TEST_F(InputBoardsTest, MoreFunctionItemsSitInARowAndReportTheirTypes)
{
    const struct {
        unsigned type;
        QList<unsigned> items;
    } rows[] = {{4, {4}}, {7, {1, 2, 4}}, {3, {1, 2}}};
    for (const auto& row : rows) {
        auto* board = new InputMoreFunctionMainPanel(QRectF(0, kTop, 320, 216), row.type);
        board->setDelegate(&log);
        window->addSubview(board);
        ASSERT_EQ(static_cast<qsizetype>(board->moreFunctionArray().size()), row.items.size());
        log.calls.clear();
        for (qsizetype i = 0; i < row.items.size(); ++i) {
            UIButton* button = board->moreFunctionArray()[static_cast<size_t>(i)]->moreFunctionNodeButton();
            EXPECT_EQ(button->center(), QPointF(50 + 80 * i, 55)) << row.type;
            EXPECT_EQ(button->frame().size(), QSizeF(60, 80));
            uikittest::tapView(button);
        }
        QStringList expected;
        for (unsigned item : row.items)
            expected << u"function %1"_s.arg(item);
        EXPECT_EQ(log.calls, expected);
        EXPECT_EQ(board->getMoreFunctionNodeWithType(2) != nullptr, (row.type & 2) != 0);
        if (row.type == 7)
            (void)uikittest::saveGalleryImage(u"richtext-input-more-function-board.png"_s);
        delete board;
    }
}

// --- The picture board ---

class PanelPicturesViewTest : public InputBoardsTest {
protected:
    void SetUp() override
    {
        InputBoardsTest::SetUp();
        board = new InputPhotoPickerMainPanel(QRectF(0, kTop, 320, 216));
        board->panelPicturesView()->setPicDelegate(&log);
        window->addSubview(board);
    }

    static QList<UIImage> pictures(int count)
    {
        QList<UIImage> list;
        for (int i = 0; i < count; ++i) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor::fromHsv(i * 40, 160, 220));
            list << UIImage(image);
        }
        return list;
    }

    PanelPicturesView* strip() const { return board->panelPicturesView(); }
    qreal leftInset() const { return strip()->pictureCollectionView()->collectionViewLayout()->sectionInset().left; }

    InputPhotoPickerMainPanel* board = nullptr;
};

TEST_F(PanelPicturesViewTest, AddTileAndInsetsFollowTheCount)
{
    const struct {
        int count;
        int items;
        qreal left;
        qreal right;
        const char* line;
    } rows[] = {
        {0, 1, (320 - 120) / 2.0 + 15, 0, "已选0张,还可以添加9张"},
        {2, 3, (320 - 310) / 2.0 + 15, 0, "已选2张,还可以添加7张"},
        {3, 4, 15, 15, "已选3张,还可以添加6张"},
        {9, 9, 15, 15, "已选9张,还可以添加0张"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        strip()->setPicturesArray(pictures(row.count));
        EXPECT_EQ(strip()->picCount(), row.count);
        EXPECT_EQ(strip()->pictureCollectionView()->numberOfItemsInSection(0), row.items);
        EXPECT_EQ(leftInset(), row.left);
        EXPECT_EQ(strip()->pictureCollectionView()->collectionViewLayout()->sectionInset().right, row.right);
        EXPECT_EQ(strip()->tipLabel()->text(), QString::fromUtf8(row.line));
    }
}

TEST_F(PanelPicturesViewTest, TilesReportAddAndShow)
{
    strip()->setPicturesArray(pictures(2));
    window->layoutIfNeeded();
    UICollectionView* view = strip()->pictureCollectionView();
    uikittest::tapView(view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)));
    uikittest::tapView(view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0)));
    EXPECT_EQ(log.calls, (QStringList{u"show 1"_s, u"pick"_s}));
    auto* addTile = static_cast<PanelPictureCell*>(view->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(2, 0)));
    EXPECT_TRUE(addTile->deleteButton()->isHidden());
}

TEST_F(PanelPicturesViewTest, DeletingTheFirstOfThreeReportsIndexZero)
{
    const QList<UIImage> owners = pictures(3);
    strip()->setPicturesArray(owners);
    window->layoutIfNeeded();
    auto* first = static_cast<PanelPictureCell*>(
        strip()->pictureCollectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->deleteButton()->isHidden());
    uikittest::tapView(first->deleteButton());

    EXPECT_EQ(log.calls, QStringList{u"delete 0"_s});
    EXPECT_EQ(strip()->picCount(), 2);
    EXPECT_EQ(strip()->picturesArray().size(), 3) << "two pictures and the add tile";
    EXPECT_TRUE(strip()->picturesArray().first().isSameImage(owners[1]));
    EXPECT_EQ(owners.size(), 3) << "the owner's list is the owner's";
}

TEST_F(PanelPicturesViewTest, DeletingFromNineBringsTheAddTileBack)
{
    strip()->setPicturesArray(pictures(9));
    strip()->deleteSelectPicInCell(static_cast<PanelPictureCell*>(
        strip()->pictureCollectionView()->cellForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0))));
    EXPECT_EQ(log.calls, QStringList{u"delete 1"_s});
    EXPECT_EQ(strip()->pictureCollectionView()->numberOfItemsInSection(0), 9);
    EXPECT_EQ(strip()->tipLabel()->text(), u"已选8张,还可以添加1张"_s);
}

} // namespace
