// The rows under a news article and the comment page's cells, offscreen and offline, on lists
// made by hand: praisers and their more button, the newest comments, a comment gone between
// the count and the draw, the comment page's first row and its author taps, the praise row
// and the praise list page, and which comment links the browser gets.
#include "NewsScreenSupport.h"

#include "news/controller/NewsPraiseViewController.h"
#include "news/db/NewsCacheManager.h"
#include "news/view/NewsCommentCell.h"
#include "news/view/NewsDetailCellHandlers.h"
#include "news/view/NewsDetailCommentCell.h"
#include "news/view/NewsDetailSectionCell.h"
#include "news/view/NewsPraiseCell.h"

#include "square/model/PostInfo.h"

#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "shell/core/InterfaceFactory.h"
#include "ui_framework/view/CircleAvatarView.h"

#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

std::shared_ptr<ReplyUserInfo> user(quint64 uid)
{
    auto person = std::make_shared<ReplyUserInfo>();
    person->uid = uid;
    person->username = u"用户%1"_s.arg(uid);
    return person;
}

QList<std::shared_ptr<PraiseInfo>> praises(int count)
{
    QList<std::shared_ptr<PraiseInfo>> list;
    for (int i = 0; i < count; ++i) {
        auto praise = std::make_shared<PraiseInfo>();
        praise->user = user(quint64(100 + i));
        list << praise;
    }
    return list;
}

std::shared_ptr<CommentWithRecentReply> comment(quint64 id, const QString& text, quint64 uid = 7)
{
    auto item = std::make_shared<CommentWithRecentReply>();
    item->commentInfo = std::make_shared<CommentInfo>();
    item->commentInfo->commentId = id;
    item->commentInfo->user = user(uid);
    item->commentInfo->setContent(text);
    return item;
}

QList<std::shared_ptr<CommentWithRecentReply>> comments(int count)
{
    QList<std::shared_ptr<CommentWithRecentReply>> list;
    for (int i = 0; i < count; ++i)
        list << comment(quint64(i + 1), u"第%1条评论，说得很好"_s.arg(i + 1));
    return list;
}

// Records whose home page a tap opened, and answers a plain screen for it.
class RecordingHomes : public PersonalHomeInterfaceInstance {
public:
    QList<quint64> opened;
    UIViewController* createYbQXVwCtrlPeopleHome(std::uint64_t uid, const QString&) override
    {
        opened << uid;
        return ZqBaseViewController::create<ZqBaseViewController>();
    }
};

class NewsCommentRowsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        stage = std::make_unique<NewsScreenStage>();
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kPersonalHomeInterface, [this] {
            auto homes = std::make_shared<RecordingHomes>();
            this->homes = homes.get();
            return homes;
        });
        stage->reachability->setStatus(platform::NetworkStatus::NotReachable);
        praiseList = NewsCacheManager::instance().newsPraiseArray();
        commentList = NewsCacheManager::instance().newsCommentArray();
        data = QVariantList{QVariant::fromValue(praiseList), QVariant::fromValue(commentList)};
    }

    // The article's two row handlers as the news interface chains them, with no page.
    std::unique_ptr<ZqBaseCellHandler> articleRows()
    {
        return std::make_unique<NewsDetailPraiseCellHandler>(nullptr, std::make_unique<NewsDetailCommentCellHandler>(nullptr, nullptr));
    }

    std::unique_ptr<NewsScreenStage> stage;
    RecordingHomes* homes = nullptr; // owned by the registry
    UITableView table{QRectF(0, 0, 320, 504)};
    NewsPraiseArrayPtr praiseList;
    NewsCommentArrayPtr commentList;
    QVariant data;
};

NSIndexPath at(int section, int row)
{
    return NSIndexPath::indexPathForRow(row, section);
}

} // namespace

TEST_F(NewsCommentRowsTest, ThePraiseBlockShowsSixAvatarsAndTheMoreButtonRightOfTheSixth)
{
    const struct {
        int praisers;
        qint64 rows;
        int avatars;
        bool more;
    } cases[] = {{0, 0, 0, false}, {6, 2, 6, false}, {7, 2, 6, true}, {30, 2, 6, true}};
    const auto rows = articleRows();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praisers);
        praiseList->renewAllObjectsWithArray(praises(c.praisers));
        EXPECT_EQ(rows->numberOfRowsInSection(&table, 1, data), c.rows);
        if (c.rows == 0) {
            EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(1, 1), data), 0);
            continue;
        }
        EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(1, 0), data), 25);
        EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(1, 1), data), 46);
        auto* header = dynamic_cast<NewsDetailSectionCell*>(rows->cellForRowAtIndexPath(&table, at(1, 0), data));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->tipLabel()->text(), u"点赞"_s);
        auto* cell = dynamic_cast<NewsDetailPraiseCell*>(rows->cellForRowAtIndexPath(&table, at(1, 1), data));
        ASSERT_TRUE(cell);
        ASSERT_EQ(cell->avartaArray().size(), c.avatars);
        EXPECT_EQ(cell->avartaArray().last()->frame(), QRectF(18 + 36 * 5, 10, 26, 26));
        EXPECT_EQ(cell->moreButton() != nullptr, c.more);
        if (c.more) {
            EXPECT_EQ(cell->moreButton()->frame(), QRectF(234, 10, 26, 26));
        }
        // A second draw places its avatars anew instead of adding to them.
        cell->drawCellWithPraiseCache(praiseList);
        stage->advance(20ms);
        EXPECT_EQ(uikittest::subviewsOfType<CircleAvatarView>(cell->contentView()).size(), c.avatars);
        cell->prepareForReuse(); // the cell's own views outlive a redraw
        delete header;
        delete cell;
    }
}

TEST_F(NewsCommentRowsTest, AnAvatarTapOpensThatPraisersIndex)
{
    praiseList->renewAllObjectsWithArray(praises(3));
    auto* cell = ZqBaseTableViewCell::create<NewsDetailPraiseCell>(UITableViewCellStyle::Default, NewsDetailPraiseCell::kIdentifier);
    cell->setFrame(QRectF(0, 0, 320, 46));
    stage->window->addSubview(cell);
    QList<qsizetype> tapped;
    cell->jumpToUserHomeBlock = [&](qsizetype index) { tapped << index; };
    cell->drawCellWithPraiseCache(praiseList);
    stage->advance(20ms);
    uikittest::tapView(cell->avartaArray().at(2));
    stage->advance(400ms);
    EXPECT_EQ(tapped, QList<qsizetype>{2});
}

TEST_F(NewsCommentRowsTest, TheCommentBlockShowsItsHeaderAndTheFirstTenMeasuredComments)
{
    const auto rows = articleRows();
    EXPECT_EQ(rows->numberOfRowsInSection(&table, 2, data), 0) << "no comments, no block";

    commentList->renewAllObjectsWithArray(comments(25));
    commentList->getAllObjects()[1] = comment(2, u"一段很长的评论，"_s.repeated(12));
    ASSERT_EQ(rows->numberOfRowsInSection(&table, 2, data), 11);
    EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(2, 0), data), 25);
    auto* header = dynamic_cast<NewsDetailSectionCell*>(rows->cellForRowAtIndexPath(&table, at(2, 0), data));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->tipLabel()->text(), u"评论"_s);

    const double shortRow = rows->heightForRowAtIndexPath(&table, at(2, 1), data);
    const double longRow = rows->heightForRowAtIndexPath(&table, at(2, 2), data);
    const double shortText = commentList->objectAtIndex(0)->commentInfo->document()->size().height();
    EXPECT_EQ(shortRow, shortText + 56);
    EXPECT_GT(longRow, shortRow + 20) << "a longer text wraps onto more lines";
    EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(2, 2), data), longRow) << "a repeat measures the same";

    auto* cell = dynamic_cast<NewsDetailCommentCell*>(rows->cellForRowAtIndexPath(&table, at(2, 2), data));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->nameLabel()->text(), u"用户7"_s);
    EXPECT_EQ(cell->contentImageView()->frame().bottom() + 5, longRow) << "drawn as measured";
    EXPECT_EQ(cell->documentView()->document(), commentList->objectAtIndex(1)->commentInfo->document());

    // The list shrinks between the count and the draw.
    commentList->renewAllObjectsWithArray(comments(3));
    EXPECT_EQ(rows->heightForRowAtIndexPath(&table, at(2, 6), data), 0);
    auto* gone = dynamic_cast<NewsDetailCommentCell*>(rows->cellForRowAtIndexPath(&table, at(2, 6), data));
    ASSERT_TRUE(gone);
    EXPECT_FALSE(gone->comment());
    EXPECT_TRUE(gone->nameLabel()->text().isEmpty());
    EXPECT_FALSE(gone->documentView()->document());

    // Header taps (and taps without a page) do nothing.
    rows->didSelectRowAtIndexPath(&table, at(2, 0), data);
    rows->didSelectRowAtIndexPath(&table, at(1, 0), data);
    delete header;
    delete cell;
    delete gone;
}

TEST_F(NewsCommentRowsTest, TheCommentPagesFirstRowCarriesTheTitleAndAnAuthorWithoutIdIsInert)
{
    auto* cell = ZqBaseTableViewCell::create<NewsCommentCell>(UITableViewCellStyle::Default, NewsCommentCell::kIdentifier);
    cell->setFrame(QRectF(0, 0, 320, 200));
    stage->window->addSubview(cell);
    QList<quint64> opened;
    cell->jumpToUserHome = [&](quint64 uid) { opened << uid; };

    const auto first = comment(1, u"第一条"_s, 42);
    const double text = NewsCommentCell::cellHeightForCommentCell(first->commentInfo, at(1, 1)) - 52;
    EXPECT_GT(text, 0);
    EXPECT_EQ(NewsCommentCell::cellHeightForCommentCell(first->commentInfo, at(1, 0)), 67 + text);

    const struct {
        int row;
        quint64 uid;
        bool title;
        double top;
    } cases[] = {{0, 42, true, 20}, {3, 42, false, 5}, {1, 0, false, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        opened.clear();
        const auto item = comment(1, u"第一条"_s, c.uid);
        cell->drawCellWithData(item->commentInfo, at(1, c.row));
        stage->advance(20ms);
        EXPECT_EQ(!cell->commentLabel()->isHidden(), c.title);
        EXPECT_EQ(cell->avatarImageView()->frame(), QRectF(15, c.top, 26, 26));
        EXPECT_EQ(cell->commentBackgroudView()->frame().top(), c.top + 30);
        EXPECT_EQ(cell->commentBackgroudView()->frame().height(), text + 13);
        EXPECT_EQ(cell->timeLabel()->frame().right(), 310);
        uikittest::tapView(cell->avatarImageView());
        stage->advance(400ms);
        if (c.uid) {
            EXPECT_EQ(opened, QList<quint64>{c.uid});
        } else {
            EXPECT_TRUE(opened.isEmpty());
        }
    }
}

TEST_F(NewsCommentRowsTest, ThePraiseRowShowsSevenAvatarsAtMostAndItsMoreButtonFromSeven)
{
    auto* cell = ZqBaseTableViewCell::create<NewsPraiseCell>(UITableViewCellStyle::Default, NewsPraiseCell::kIdentifier);
    cell->setFrame(QRectF(0, 0, 320, 75));
    stage->window->addSubview(cell);
    QList<quint64> opened;
    cell->jumpToUserHome = [&](quint64 uid) { opened << uid; };
    EXPECT_EQ(NewsPraiseCell::cellHeightForPostCell(), 75);
    EXPECT_EQ(cell->praiseTextLabel()->text(), u"点赞"_s);

    const struct {
        int praisers;
        double strip;
        int items;
        bool more;
    } cases[] = {{0, 0, 0, false}, {3, 96, 3, false}, {6, 192, 6, false}, {7, 192, 7, true}, {12, 192, 7, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praisers);
        cell->drawCellWithData(praises(c.praisers));
        stage->advance(20ms);
        UICollectionView* strip = cell->newsPraisePicCollectionView();
        EXPECT_EQ(strip->frame(), QRectF(17, 37, c.strip, 26));
        EXPECT_EQ(strip->numberOfItemsInSection(0), c.items);
        EXPECT_EQ(!cell->moreButton()->isHidden(), c.more);
        EXPECT_FALSE(cell->praiseTextLabel()->isHidden());
        if (c.more) {
            EXPECT_EQ(cell->moreButton()->frame(), QRectF(224, 47, 21, 5));
        }
        if (c.items >= 7) {
            EXPECT_GT(strip->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(6, 0)).top(), 0) << "the seventh on a second line";
        }
    }
    // An avatar tap opens its praiser; a praiser without an id opens nothing.
    QList<std::shared_ptr<PraiseInfo>> list = praises(2);
    list[1]->user->uid = 0;
    cell->drawCellWithData(list);
    cell->didSelectItemAtIndexPath(cell->newsPraisePicCollectionView(), NSIndexPath::indexPathForItem(0, 0));
    cell->didSelectItemAtIndexPath(cell->newsPraisePicCollectionView(), NSIndexPath::indexPathForItem(1, 0));
    EXPECT_EQ(opened, QList<quint64>{100});
}

TEST_F(NewsCommentRowsTest, ThePraiseListShowsItsTotalAndA40PointGrid)
{
    const struct {
        int praisers;
        qint64 total;
    } cases[] = {{0, 5}, {12, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.praisers);
        // No list at all for the empty page.
        NewsPraiseArrayPtr given;
        if (c.praisers) {
            given = std::make_shared<NewsPraiseArrayPtr::element_type>();
            given->renewAllObjectsWithArray(praises(c.praisers));
        }
        auto* page = dynamic_cast<NewsPraiseViewController*>(NewsInterface().createNewsPraiseViewController(u"9"_s, given, c.total));
        ASSERT_TRUE(page);
        stage->show(page);
        stage->advance(300ms);
        EXPECT_EQ(page->navigationHeader()->centerTitleLabel()->text(), u"点赞（%1）"_s.arg(c.total));
        UICollectionView* grid = page->newsPraiseCollectionView();
        ASSERT_EQ(grid->numberOfItemsInSection(0), c.praisers);
        EXPECT_EQ(grid->frame().left(), 20);
        EXPECT_EQ(grid->frame().width(), page->view()->bounds().width() - 40);
        if (c.praisers) {
            EXPECT_EQ(grid->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(0, 0)).size(), QSizeF(40, 40));
            // Five to a full line, spread across its 280 points as a flow layout does.
            EXPECT_EQ(grid->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(1, 0)).left(), 60);
            EXPECT_EQ(grid->frameForItemAtIndexPath(NSIndexPath::indexPathForItem(5, 0)).top(), 55);
            uikittest::saveGalleryImage(u"news_praise_list.png"_s);
            page->didSelectItemAtIndexPath(grid, NSIndexPath::indexPathForItem(1, 0));
            ASSERT_TRUE(homes);
            EXPECT_EQ(homes->opened, QList<quint64>{101});
        }
    }
}
