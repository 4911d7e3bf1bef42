// A post's praise list: the row's layout (the time at the right edge, the name cut before it),
// the avatar's way to the user's home, and the screen against the stand-in backend: what it is
// given and its first page, paging ten at a time to the end, a failed page, and the taps.
#include "PostPraiseScreenEnvironment.h"

#include "square/controller/handler/PostPraiseListCellHandler.h"
#include "square/service/LifeSquareCommonAction.h"

#include "ui_framework/view/CircleAvatarView.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "platform/Bundle.h"

#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <QFontMetricsF>
#include <QSet>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace post_praise_list_test {

std::shared_ptr<PraiseInfo> praiseOf(quint64 uid, const QString& name, quint64 time)
{
    auto praise = std::make_shared<PraiseInfo>();
    praise->user = std::make_shared<ReplyUserInfo>();
    praise->user->uid = uid;
    praise->user->username = name;
    praise->time = time;
    return praise;
}

class PostPraiseListCellTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        cell = ZqBaseTableViewCell::create<PostPraiseListCell>(UITableViewCellStyle::Default,
                                                               PostPraiseListCell::kReuseIdentifier);
        window->addSubview(cell);
    }
    quint64 now() const { return quint64(platform::Clock::shared().now().toMSecsSinceEpoch()); }

    PostPraiseListCell* cell = nullptr; // owned by the window
};

TEST_F(PostPraiseListCellTest, TheTimeEnds17FromTheEdgeAndTheNameStops4BeforeItWhenLong)
{
    const QString longName = u"欧阳诸葛司马上官慕容东方皇甫尉迟公孙长孙令狐宇文慕容司徒夏侯"_s;
    const struct {
        const char* name;
        double width;
        QString user;
        quint64 age; // milliseconds before now
        bool cut;
    } rows[] = {
        {"short name, minutes ago", 320, u"Ann"_s, 5 * 60'000, false},
        {"long name, minutes ago", 320, longName, 5 * 60'000, true},
        {"long name, a date long ago", 320, longName, 400ull * 24 * 3'600'000, true},
        {"long name in a wider row", 414, longName, 3 * 3'600'000, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        cell->setFrame(QRectF(0, 0, row.width, PostPraiseListCellHandler::kRowHeight));
        const auto praise = praiseOf(100003, row.user, now() - row.age);
        EXPECT_DOUBLE_EQ(cell->drawCellWithData(praise), 68);
        EXPECT_EQ(cell->praiseInfo(), praise);

        const QRectF time = cell->timeLabel()->frame();
        EXPECT_EQ(cell->timeLabel()->text(), LifeSquareCommonAction::convertToTimeStringFromTimeInterval(double(praise->time)));
        EXPECT_DOUBLE_EQ(time.right(), row.width - 17);
        EXPECT_DOUBLE_EQ(time.top(), 23);
        EXPECT_DOUBLE_EQ(time.height(), 12);
        EXPECT_GE(time.width(), QFontMetricsF(UIFont::systemFontOfSize(10)).horizontalAdvance(cell->timeLabel()->text()));

        const QRectF name = cell->nameLabel()->frame();
        EXPECT_EQ(cell->nameLabel()->text(), row.user);
        EXPECT_DOUBLE_EQ(name.left(), 10 + 40 + 6);
        EXPECT_DOUBLE_EQ(name.top(), 31);
        EXPECT_DOUBLE_EQ(name.height(), 16);
        const double fullWidth = std::ceil(QFontMetricsF(UIFont::systemFontOfSize(15)).horizontalAdvance(row.user));
        if (row.cut)
            EXPECT_DOUBLE_EQ(name.right(), time.left() - 4);
        else
            EXPECT_DOUBLE_EQ(name.width(), fullWidth);
        EXPECT_LE(name.right(), time.left() - 4) << "the name never runs into the time";
    }
}

TEST_F(PostPraiseListCellTest, ARowResizedAfterDrawingKeepsItsTimeAtTheEdge)
{
    cell->setFrame(QRectF(0, 0, 320, PostPraiseListCellHandler::kRowHeight));
    cell->drawCellWithData(praiseOf(100003, u"欧阳诸葛司马上官慕容东方皇甫尉迟公孙长孙令狐宇文慕容司徒夏侯"_s, now() - 60'000));
    cell->setFrame(QRectF(0, 0, 414, PostPraiseListCellHandler::kRowHeight));
    cell->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(cell->timeLabel()->frame().right(), 414 - 17);
    EXPECT_DOUBLE_EQ(cell->nameLabel()->frame().right(), cell->timeLabel()->frame().left() - 4);
}

TEST_F(PostPraiseListCellTest, ATapOnTheAvatarOpensTheUserUnlessTheUidIs0)
{
    const struct {
        quint64 uid;
        QList<quint64> opened;
    } rows[] = {{100003, {100003}}, {0, {}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.uid);
        QList<quint64> opened;
        cell->setJumpToUserHome([&opened](quint64 uid) { opened << uid; });
        cell->setFrame(QRectF(0, 0, 320, PostPraiseListCellHandler::kRowHeight));
        cell->drawCellWithData(praiseOf(row.uid, u"李娜"_s, now()));
        uikittest::tapView(cell->avatarImageView());
        advance(50ms);
        EXPECT_EQ(opened, row.opened);
    }
}

class PostPraiseListScreenTest : public PostPraiseScreenEnvironment {};

TEST_F(PostPraiseListScreenTest, TheFactoryShowsThePraisesItIsGivenThenTheFirstPage)
{
    const QList<std::shared_ptr<PraiseInfo>> known{praiseOf(100003, u"李娜"_s, 1), praiseOf(100004, u"王芳"_s, 2)};
    auto* list = dynamic_cast<PostPraiseListViewController*>(
        LifeSquareContract::lifeSquareInterface()->createPostPraiseViewController(kPraisedBy25, known));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->postID(), kPraisedBy25);
    auto* handler = dynamic_cast<PostPraiseListCellHandler*>(list->cellHandler());
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->controller(), list);
    EXPECT_EQ(handler->nextHandler(), nullptr);
    ASSERT_TRUE(list->praiseArray());
    EXPECT_EQ(list->praiseArray()->getAllObjects(), known);
    EXPECT_NE(list->praiseArray(), cache().postPraiseArrayForId(kPraisedBy25)) << "the screen's own until its first page";

    push(list);
    UITableView* table = list->contentTableView();
    EXPECT_EQ(rowsShown(list), 2) << "shown at once";
    EXPECT_EQ(list->navigationHeader()->centerTitleLabel()->text(),
              platform::localizedString(u"PostPraiseListViewController_commonHeader_title_PostPraiseList"_s));
    EXPECT_NE(list->navigationHeader()->centerTitleLabel()->text(), u"PostPraiseListViewController_commonHeader_title_PostPraiseList"_s);
    EXPECT_EQ(table->backgroundColor(), QColor(u"#F9F9F9"_s));

    ASSERT_TRUE(advanceUntil([&] { return list->praiseArray() == cache().postPraiseArrayForId(kPraisedBy25); }));
    EXPECT_EQ(count(firstPagePath(kPraisedBy25)), 1);
    EXPECT_EQ(rowsShown(list), 10);
    EXPECT_EQ(footerFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable) << "the first page leaves the footer";
    EXPECT_DOUBLE_EQ(list->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(9, 0)), 70);
    auto* first = dynamic_cast<PostPraiseListCell*>(list->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->praiseInfo(), list->praiseArray()->objectAtIndex(0));
    EXPECT_EQ(first->nameLabel()->text(), list->praiseArray()->objectAtIndex(0)->user->username);
    EXPECT_EQ(first->selectionStyle(), UITableViewCellSelectionStyle::None);
}

TEST_F(PostPraiseListScreenTest, TwentyFivePraisesPageTenTwentyTwentyFiveThenThePullAsksNothing)
{
    PostPraiseListViewController* list = openList(kPraisedBy25);
    ASSERT_NE(list, nullptr);
    UITableView* table = list->contentTableView();
    const struct {
        qint64 rows;
        qint64 flag;
    } pages[] = {
        {20, ZqRefreshLoadMoreContentView::LoadMoreAvailable},
        {25, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData},
    };
    EXPECT_EQ(rowsShown(list), 10);
    for (const auto& page : pages) {
        SCOPED_TRACE(page.rows);
        const QString path = nextPagePath(list);
        ASSERT_TRUE(pullUp(table));
        EXPECT_EQ(count(path), 1);
        EXPECT_EQ(rowsShown(list), page.rows);
        EXPECT_EQ(footerFlag(table), page.flag);
    }

    // Everyone once, newest first, in the list the post detail's row reads too.
    QSet<quint64> uids;
    quint64 previous = std::numeric_limits<quint64>::max();
    for (const auto& praise : list->praiseArray()->getAllObjects()) {
        uids.insert(praise->user->uid);
        EXPECT_LT(praise->time, previous);
        previous = praise->time;
    }
    EXPECT_EQ(uids.size(), 25);
    EXPECT_EQ(list->praiseArray(), cache().postPraiseArrayForId(kPraisedBy25));

    const QString after = nextPagePath(list);
    ASSERT_TRUE(pullUp(table));
    advance(500ms);
    EXPECT_EQ(count(after), 0) << "no page after the last";
    EXPECT_EQ(rowsShown(list), 25);
}

TEST_F(PostPraiseListScreenTest, ExactlyTenPraisesEndOnTheEmptyNextPage)
{
    for (quint64 uid = 100002; uid < 100012; ++uid)
        backendAct(uid, u"praise"_s, {{u"post_type"_s, 2}, {u"post_id"_s, qint64(kUnpraised)}});
    PostPraiseListViewController* list = openList(kUnpraised);
    ASSERT_NE(list, nullptr);
    UITableView* table = list->contentTableView();
    EXPECT_EQ(rowsShown(list), 10);
    EXPECT_EQ(footerFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);

    const QString path = nextPagePath(list);
    ASSERT_TRUE(pullUp(table));
    EXPECT_EQ(count(path), 1);
    EXPECT_EQ(rowsShown(list), 10);
    EXPECT_EQ(footerFlag(table), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

TEST_F(PostPraiseListScreenTest, AFailedPageEndsTheLoadingAndTheNextPullPagesAgain)
{
    PostPraiseListViewController* list = openList(kPraisedBy25);
    ASSERT_NE(list, nullptr);
    UITableView* table = list->contentTableView();
    const QString path = nextPagePath(list);
    script(path, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    ASSERT_TRUE(pullUp(table)) << "the footer stops loading";
    EXPECT_EQ(count(path), 1);
    EXPECT_EQ(rowsShown(list), 10) << "the rows stay";
    EXPECT_EQ(footerFlag(table), ZqRefreshLoadMoreContentView::LoadMoreAvailable);

    ASSERT_TRUE(pullUp(table));
    EXPECT_EQ(count(path), 2);
    EXPECT_EQ(rowsShown(list), 20);
}

TEST_F(PostPraiseListScreenTest, ARowOrItsAvatarOpensTheHomeOfWhoPraised)
{
    PostPraiseListViewController* list = openList(kPraisedBy25);
    ASSERT_NE(list, nullptr);
    UITableView* table = list->contentTableView();
    const auto praises = list->praiseArray()->getAllObjects();

    auto* second = dynamic_cast<PostPraiseListCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    ASSERT_NE(second, nullptr);
    uikittest::tapView(second->avatarImageView());
    ASSERT_TRUE(advanceUntil([&] { return top() != list; }));
    EXPECT_EQ(people->uids, QList<std::uint64_t>{praises.at(1)->user->uid});

    navigation->popViewControllerAnimated(false);
    advance(50ms);
    ASSERT_EQ(top(), list);
    auto* third = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(2, 0));
    ASSERT_NE(third, nullptr);
    uikittest::tapView(third->contentView());
    ASSERT_TRUE(advanceUntil([&] { return top() != list; }));
    EXPECT_EQ(people->uids, (QList<std::uint64_t>{praises.at(1)->user->uid, praises.at(2)->user->uid}));
}

TEST_F(PostPraiseListScreenTest, GalleryOfTheList)
{
    PostPraiseListViewController* list = openList(kPraisedBy25);
    ASSERT_NE(list, nullptr);
    advance(500ms);
    const QImage shot = uikittest::saveGalleryImage(u"square_post_praise_list.png"_s);
    // The rows' ground, below the header.
    EXPECT_TRUE(uikittest::sameColor(uikittest::pixelAt(shot, QPointF(160, 64 + 70 * 3 + 5)), QColor(u"#F9F9F9"_s)));
}

} // namespace post_praise_list_test
