// The waterfall wall with scripted cards: where each card goes, which cards stay on the wall as
// it scrolls and how they are reused, how many pictures load at once, the reloads, the further
// pages, and a wall without a delegate.
#include "photowall/wall/YbQXViewPhotoWallBase.h"
#include "photowall/wall/YbQXViewPhotoWallCell.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// A card as tall as its photo (an int) says, whose picture loads until the test completes it.
class ScriptedCard : public YbQXViewPhotoWallCell {
public:
    ScriptedCard(const QString& identifier, int* loadingNow, int* mostLoading)
        : YbQXViewPhotoWallCell(identifier), m_loadingNow(loadingNow), m_mostLoading(mostLoading)
    {
    }

    qreal height = 0;
    int defaults = 0;
    int clears = 0;
    bool loaded = false;
    LoadCompletion pending;

    void drawPhotoWallCell() override
    {
        QRectF drawn = frame();
        drawn.setHeight(height);
        setFrame(drawn);
    }
    void setImageOfPhotoWallCellToDefault() override { ++defaults; }
    void startLoadImageOfPhotoWallCellWithCompletion(LoadCompletion completion) override
    {
        pending = std::move(completion);
        *m_mostLoading = std::max(*m_mostLoading, ++*m_loadingNow);
    }
    void stopLoadingImageOfPhotoWallCell() override
    {
        if (std::exchange(pending, {}))
            --*m_loadingNow;
    }
    bool isLoadedThatImageOfPhotoWallCell() const override { return loaded; }
    void clearImageOfPhotoWallCell() override
    {
        ++clears;
        loaded = false;
    }
    void finishLoading()
    {
        loaded = true;
        --*m_loadingNow;
        std::exchange(pending, {})(this, std::nullopt);
    }

private:
    int* m_loadingNow;
    int* m_mostLoading;
};

// Photos are heights; an odd height asks for no picture. Cards of even indexes and odd ones
// have identifiers of their own.
class ScriptedDelegate : public YbQXViewPhotoWallBaseDelegate {
public:
    qreal buffer = 100;
    bool wantsMore = false;
    int moreAsked = 0;
    MorePhotosCompletion more;
    int created = 0;
    QList<qsizetype> selected;
    int loadingNow = 0;
    int mostLoading = 0;

    bool viewPhotoWallBaseShouldTriggerRequestMorePhoto(YbQXViewPhotoWallBase*) override { return wantsMore; }
    void triggerRequestMorePhotoWithCompletion(YbQXViewPhotoWallBase*, MorePhotosCompletion completion) override
    {
        ++moreAsked;
        more = std::move(completion);
    }
    QString identifierForReusableCellAtIndex(YbQXViewPhotoWallBase*, qsizetype index) override
    {
        return index % 2 ? u"odd"_s : u"even"_s;
    }
    YbQXViewPhotoWallCell* createWallCellForIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override
    {
        ++created;
        return new ScriptedCard(identifierForReusableCellAtIndex(wall, index), &loadingNow, &mostLoading);
    }
    void resetWallCell(YbQXViewPhotoWallBase* wall, YbQXViewPhotoWallCell* cell, qsizetype index) override
    {
        EXPECT_EQ(cell->reuseIdentifier(), identifierForReusableCellAtIndex(wall, index));
        static_cast<ScriptedCard*>(cell)->height = std::any_cast<int>(wall->photoInfoAtIndex(index));
    }
    bool necessaryLoadPhotoAtIndex(YbQXViewPhotoWallBase* wall, qsizetype index) override
    {
        return std::any_cast<int>(wall->photoInfoAtIndex(index)) % 2 == 0;
    }
    qreal viewPhotoWallBaseScrollLengthOfRemoveCellBuffer(YbQXViewPhotoWallBase*) override { return buffer; }
    void didSelectWallCellAtIndex(YbQXViewPhotoWallBase*, qsizetype index) override { selected << index; }
};

QList<std::any> heights(const QList<int>& values)
{
    QList<std::any> photos;
    for (int value : values)
        photos << value;
    return photos;
}

QList<qsizetype> indexesOf(const QList<YbQXViewPhotoWallCell*>& cells)
{
    QList<qsizetype> indexes;
    for (const YbQXViewPhotoWallCell* cell : cells)
        indexes << cell->photoIndex();
    return indexes;
}

class PhotoWallBaseTest : public uikittest::UIKitTest {
protected:
    // 3 columns of (320 - 8 - 12 - 2 x 6) / 3 = 96 points, photo interval 4, minimum height 8.
    YbQXViewPhotoWallBase* makeWall(qreal height = 400, int picLoaderAmount = 2)
    {
        auto* wall = new YbQXViewPhotoWallBase(QRectF(0, 0, 320, height), 3, 6, 4, 8, UIEdgeInsets{10, 8, 12, 12},
                                               picLoaderAmount);
        window->addSubview(wall);
        wall->setDlgtVwPhotoWall(&delegate);
        return wall;
    }

    ScriptedCard* card(YbQXViewPhotoWallBase* wall, qsizetype index)
    {
        for (YbQXViewPhotoWallCell* cell : wall->arrayPhotoWallCell()) {
            if (cell->photoIndex() == index)
                return static_cast<ScriptedCard*>(cell);
        }
        return nullptr;
    }

    // The photos whose cards lie within the buffer of the visible area.
    static QList<qsizetype> expectedOnWall(YbQXViewPhotoWallBase* wall, qreal buffer)
    {
        const qreal top = wall->contentOffset().y() - buffer;
        const qreal bottom = wall->contentOffset().y() + wall->bounds().height() + buffer;
        QList<qsizetype> indexes;
        for (qsizetype index = 0; index < wall->photoCount(); ++index) {
            const QRectF frame = wall->frameOfPhotoAtIndex(index);
            if (frame.bottom() >= top && frame.top() <= bottom)
                indexes << index;
        }
        return indexes;
    }

    ScriptedDelegate delegate;
};

TEST_F(PhotoWallBaseTest, EachCardGoesIntoTheShortestColumnAtItsDrawnHeight)
{
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->reloadPhotosWithArrayPhotoInfo(heights({10, 40, 25, 5, 30, 2}));
    EXPECT_DOUBLE_EQ(wall->cellWidth(), 96);

    struct Case {
        qsizetype index;
        QRectF frame;
    };
    const QList<Case> cases{
        {0, {8, 10, 96, 10}},   // every column empty: the first
        {1, {110, 10, 96, 40}}, // x = 8 + 96 + 6
        {2, {212, 10, 96, 25}},
        {3, {8, 24, 96, 8}},    // column 0 (10 + 10 + 4); 5 raised to the minimum 8
        {4, {8, 36, 96, 30}},   // column 0 (24 + 8 + 4) is still shorter than column 2 (39)
        {5, {212, 39, 96, 8}},  // column 2 (39) is now shorter than column 1 (54) and 0 (70)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(wall->frameOfPhotoAtIndex(c.index), c.frame);
        ASSERT_TRUE(card(wall, c.index));
        EXPECT_EQ(card(wall, c.index)->frame(), c.frame);
    }
    qreal longest = 0;
    int column = -1;
    wall->longestColumnHeight(&longest, &column);
    EXPECT_DOUBLE_EQ(longest, 70);
    EXPECT_EQ(column, 0);
    EXPECT_DOUBLE_EQ(wall->contentSize().height(), 70 + 12);
    EXPECT_EQ(wall->photoCount(), 6);
    EXPECT_EQ(std::any_cast<int>(wall->photoInfoAtIndex(1)), 40);
    EXPECT_FALSE(wall->photoInfoAtIndex(6).has_value());
    EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), (QList<qsizetype>{0, 1, 2, 3, 4, 5}));
    // Odd heights need no picture: their cards show the placeholder.
    EXPECT_EQ(card(wall, 3)->defaults, 1);
    EXPECT_EQ(card(wall, 2)->defaults, 1);
    EXPECT_EQ(card(wall, 0)->defaults, 0);
}

TEST_F(PhotoWallBaseTest, CardsPastTheBufferWaitForReuseUnderTheirIdentifier)
{
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->reloadPhotosWithArrayPhotoInfo(heights(QList<int>(90, 100)));
    // Rows of 104 points from y 10: the visible 400 points and 100 above and below hold 5 rows.
    EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), expectedOnWall(wall, 100));
    EXPECT_EQ(wall->arrayPhotoWallCell().size(), 15);
    // Each card laid out past the buffer went back to the queue at once for the next photo
    // of its identifier.
    EXPECT_LE(delegate.created, 15 + 2);
    const int createdAtFirst = delegate.created;

    for (qreal offset : {1000.0, 2500.0, 400.0}) {
        SCOPED_TRACE(offset);
        wall->setContentOffset(QPointF(0, offset));
        const QList<qsizetype> expected = expectedOnWall(wall, 100);
        EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), expected);
        for (qsizetype index : expected)
            EXPECT_EQ(card(wall, index)->frame(), wall->frameOfPhotoAtIndex(index));
        // Every card made is on the wall or waiting under its identifier.
        EXPECT_EQ(wall->arrayPhotoWallCell().size() + wall->reusableCellCount(u"even"_s)
                      + wall->reusableCellCount(u"odd"_s),
                  delegate.created);
    }
    // Far fewer cards than photos: the ones scrolled away came back for the new rows.
    EXPECT_LE(delegate.created, createdAtFirst + 6);

    // A wider buffer keeps more cards.
    delegate.buffer = 600;
    wall->setContentOffset(QPointF(0, 1200));
    EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), expectedOnWall(wall, 600));
}

TEST_F(PhotoWallBaseTest, AtMostTheLoaderAmountOfPicturesLoadAtOnceInPhotoOrder)
{
    YbQXViewPhotoWallBase* wall = makeWall(400, 2);
    wall->reloadPhotosWithArrayPhotoInfo(heights({50, 50, 50, 50, 51, 50, 50}));
    EXPECT_EQ(delegate.loadingNow, 0) << "pictures go out on the loader's timer";

    clock->advance(YbQXViewPhotoWallBase::kPicLoaderInterval);
    EXPECT_EQ(delegate.loadingNow, 2);
    EXPECT_TRUE(card(wall, 0)->pending && card(wall, 1)->pending);

    card(wall, 1)->finishLoading();
    clock->advance(YbQXViewPhotoWallBase::kPicLoaderInterval);
    EXPECT_TRUE(card(wall, 2)->pending);
    EXPECT_EQ(delegate.loadingNow, 2);

    for (int round = 0; round < 10; ++round) {
        for (YbQXViewPhotoWallCell* cell : wall->arrayPhotoWallCell()) {
            if (auto* scripted = static_cast<ScriptedCard*>(cell); scripted->pending)
                scripted->finishLoading();
        }
        clock->advance(YbQXViewPhotoWallBase::kPicLoaderInterval);
    }
    EXPECT_EQ(delegate.mostLoading, 2);
    for (qsizetype index : {0, 1, 2, 3, 5, 6})
        EXPECT_TRUE(card(wall, index)->loaded) << index;
    EXPECT_FALSE(card(wall, 4)->loaded) << "a photo that needs no picture is never loaded";
}

TEST_F(PhotoWallBaseTest, ReloadingEndsTheLoadsAndStartsAgainWithOrWithoutThePhotos)
{
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->reloadPhotosWithArrayPhotoInfo(heights({20, 40, 60, 80}));
    clock->advance(YbQXViewPhotoWallBase::kPicLoaderInterval);
    ASSERT_EQ(delegate.loadingNow, 2);
    const QRectF third = wall->frameOfPhotoAtIndex(3);

    wall->setContentOffset(QPointF(0, 30));
    wall->reloadPhotos(false);
    EXPECT_EQ(delegate.loadingNow, 0);
    EXPECT_EQ(wall->contentOffset(), QPointF(0, 0));
    EXPECT_EQ(wall->photoCount(), 4);
    EXPECT_EQ(wall->frameOfPhotoAtIndex(3), third);
    EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), (QList<qsizetype>{0, 1, 2, 3}));
    EXPECT_EQ(delegate.created, 4) << "the cards taken off came back from the queue";
    EXPECT_EQ(delegate.moreAsked, 0) << "photos are held and the delegate wants no more";

    delegate.wantsMore = true;
    wall->reloadPhotos(true);
    EXPECT_EQ(wall->photoCount(), 0);
    EXPECT_TRUE(wall->arrayPhotoWallCell().isEmpty());
    EXPECT_EQ(delegate.moreAsked, 1);
    std::exchange(delegate.more, {})(heights({30, 30}));
    EXPECT_EQ(wall->photoCount(), 2);
    EXPECT_EQ(indexesOf(wall->arrayPhotoWallCell()), (QList<qsizetype>{0, 1}));
}

TEST_F(PhotoWallBaseTest, FurtherPhotosAreAskedForAtTheEndAndAnEmptyPageEndsTheAsking)
{
    delegate.wantsMore = true;
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->reloadPhotos(true);
    ASSERT_EQ(delegate.moreAsked, 1);
    // A page answered after a reload is not the wall's any more.
    auto stale = std::exchange(delegate.more, {});
    wall->reloadPhotos(true);
    ASSERT_EQ(delegate.moreAsked, 2);
    stale(heights({90}));
    EXPECT_EQ(wall->photoCount(), 0);

    // 30 rows of 100: the end lies far below, so the wall waits for the finger.
    std::exchange(delegate.more, {})(heights(QList<int>(90, 100)));
    EXPECT_EQ(wall->photoCount(), 90);
    EXPECT_EQ(delegate.moreAsked, 2);
    wall->setContentOffset(QPointF(0, wall->contentSize().height() - wall->bounds().height()));
    ASSERT_EQ(delegate.moreAsked, 3);
    std::exchange(delegate.more, {})({});
    wall->setContentOffset(QPointF(0, wall->contentOffset().y() - 1));
    EXPECT_EQ(delegate.moreAsked, 3) << "an empty page was the end";
    EXPECT_EQ(wall->photoCount(), 90);
}

TEST_F(PhotoWallBaseTest, AWallWithoutDelegateAsksNothingAndPlacesNoCard)
{
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->setDlgtVwPhotoWall(nullptr);
    wall->reloadPhotosWithArrayPhotoInfo(heights({20, 40}));
    EXPECT_EQ(wall->photoCount(), 2);
    EXPECT_TRUE(wall->arrayPhotoWallCell().isEmpty());
    EXPECT_EQ(delegate.created, 0);
    clock->advance(YbQXViewPhotoWallBase::kPicLoaderInterval * 3);
    EXPECT_EQ(delegate.loadingNow, 0);

    wall->setDlgtVwPhotoWall(&delegate);
    wall->reloadPhotos(false);
    EXPECT_EQ(wall->arrayPhotoWallCell().size(), 2);
    wall->setDlgtVwPhotoWall(nullptr);
    wall->setContentOffset(QPointF(0, 5));
    delegate.wantsMore = true;
    wall->reloadPhotos(true);
    EXPECT_EQ(delegate.moreAsked, 0);
}

TEST_F(PhotoWallBaseTest, ATapOnACardSelectsItsPhoto)
{
    YbQXViewPhotoWallBase* wall = makeWall();
    wall->reloadPhotosWithArrayPhotoInfo(heights({100, 100, 100, 100}));
    uikittest::tap(wall->convertPointToView(QPointF(150, 50), window.get()));
    uikittest::tap(wall->convertPointToView(QPointF(50, 150), window.get()));
    uikittest::tap(wall->convertPointToView(QPointF(150, 300), window.get())); // no card there
    EXPECT_EQ(delegate.selected, (QList<qsizetype>{1, 3}));
}

} // namespace
