// The rows of the hot post list: ranks by row, heights from the measuring cell, the empty row
// and its button, the picture and link taps of a card, a reused card's pictures, and the
// gallery pictures of a hot list and of the empty one.
#include "HotPagesStandIn.h"
#include "PostCardFixtures.h"

#include "square/controller/handler/HotPostCellHandler.h"
#include "square/view/HotPostCell.h"
#include "square/view/PostCommentSubCell.h"
#include "square/view/PostCommentSubView.h"
#include "square/view/PostContentSubCell.h"
#include "square/view/PostInfoSubCell.h"

#include "shell/browser/ZqWebViewController.h"

#include "ui_framework/photo/MultiPhotoViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "platform/Bundle.h"

#include "testsupport/LogRecorder.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace post_card_fixtures;

namespace {

// Hands the table's questions to the handler with the list, as the hot page does.
class HotRows : public UITableViewDataSource, public UITableViewDelegate {
public:
    HotRows(HotPostCellHandler& handler, HotPostCellHandler::HotPosts list) : m_handler(handler), m_list(std::move(list)) {}

    int numberOfRowsInSection(UITableView* table, int section) override
    {
        return int(m_handler.numberOfRowsInSection(table, section, data()));
    }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        return m_handler.cellForRowAtIndexPath(table, indexPath, data());
    }
    qreal heightForRowAtIndexPath(UITableView* table, const NSIndexPath& indexPath) override
    {
        return m_handler.heightForRowAtIndexPath(table, indexPath, data());
    }

private:
    QVariant data() const { return HotPostCellHandler::hotPostsData(m_list); }

    HotPostCellHandler& m_handler;
    HotPostCellHandler::HotPosts m_list;
};

std::shared_ptr<HotPostWithComment> rankedPost(quint64 id, QStringList pictures = {})
{
    auto hot = std::make_shared<HotPostWithComment>();
    hot->post = makePost(id, u"作者%1"_s.arg(id), u"热帖 %1"_s.arg(id), std::move(pictures));
    hot->comments = {makeComment(id, u"路人"_s, u"见 http://example.cn/x"_s)};
    hot->heat = double(id);
    return hot;
}

HotPostCellHandler::HotPosts listOf(const QList<std::shared_ptr<HotPostWithComment>>& posts)
{
    return std::make_shared<ZqMainThreadArray<std::shared_ptr<HotPostWithComment>>>(posts);
}

class HotPostRowsTest : public uikittest::UIKitTest {
protected:
    static void SetUpTestSuite() { platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR)); }

    void SetUp() override
    {
        UIKitTest::SetUp();
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        container = new HotPagesStandIn();
        screen = new UIViewController();
        container->addChildViewController(screen);
        container->view()->addSubview(screen->view());
        screen->didMoveToParentViewController(container);
        navigation = new UINavigationController(container);
        window->setRootViewController(navigation);
        handler = std::make_unique<HotPostCellHandler>(screen, nullptr);
        table = new UITableView(QRectF(0, 0, 320, 480));
        screen->view()->addSubview(table);
    }
    void TearDown() override
    {
        handler.reset();
        window->setRootViewController(nullptr);
        UIImage::setSearchPaths({});
        UIKitTest::TearDown();
    }
    // The table shows the list through the handler.
    void show(const HotPostCellHandler::HotPosts& list)
    {
        rows = std::make_unique<HotRows>(*handler, list);
        table->setDataSource(rows.get());
        table->setDelegate(rows.get());
        table->reloadData();
        table->layoutIfNeeded();
    }
    HotPostCell* cellAt(int row) { return dynamic_cast<HotPostCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0))); }

    HotPagesStandIn* container = nullptr;
    UIViewController* screen = nullptr;
    UINavigationController* navigation = nullptr;
    std::unique_ptr<HotPostCellHandler> handler;
    std::unique_ptr<HotRows> rows;
    UITableView* table = nullptr;
};

TEST_F(HotPostRowsTest, RowsAreRankedFromOneAndMeasuredByTheKeptCell)
{
    QList<std::shared_ptr<HotPostWithComment>> posts;
    for (quint64 id = 1; id <= 11; ++id)
        posts << rankedPost(id, id % 2 ? QStringList{u"http://img/a_1_640_480.jpg"_s} : QStringList{});
    const auto list = listOf(posts);
    const QVariant data = HotPostCellHandler::hotPostsData(list);
    EXPECT_EQ(handler->numberOfRowsInSection(table, 0, data), 11);

    auto* measure = ZqBaseTableViewCell::create<HotPostCell>(UITableViewCellStyle::Default, QString());
    std::unique_ptr<HotPostCell> owner(measure);
    for (const int row : {0, 1, 9, 10}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(handler->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0), data),
                  measure->calculateCellHeightWithHotPost(posts[row]));
        std::unique_ptr<UITableViewCell> made(handler->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(row, 0), data));
        auto* cell = dynamic_cast<HotPostCell*>(made.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->reuseIdentifier(), HotPostCell::kReuseIdentifier);
        EXPECT_EQ(cell->postInfo(), posts[row]->post);
        EXPECT_EQ(cell->rankImageView()->isHidden(), row >= 10);
        if (row < 10) {
            EXPECT_EQ(cell->rankLabel()->text(), QString::number(row + 1));
        }
    }
}

TEST_F(HotPostRowsTest, AnEmptyListShowsOneRowAsHighAsTheTableWhoseButtonShowsTheTeams)
{
    const QVariant data = HotPostCellHandler::hotPostsData(listOf({}));
    EXPECT_EQ(handler->numberOfRowsInSection(table, 0, data), 1);
    table->setFrame(QRectF(0, 0, 320, 431));
    EXPECT_EQ(handler->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data), 431);

    std::unique_ptr<UITableViewCell> made(handler->cellForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data));
    auto* empty = dynamic_cast<HotEmptyCell*>(made.get());
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->reuseIdentifier(), u"EmptyCell"_s);
    EXPECT_EQ(empty->topLabel()->text(), u"偌大的校园竟然长草了!"_s);
    EXPECT_EQ(empty->createButton()->titleForState(UIControlStateFlag::Normal), u"发表帖子"_s);
    EXPECT_FALSE(empty->createButton()->backgroundImageForState(UIControlStateFlag::Normal).isNull());

    handler->didSelectRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0), data);
    EXPECT_EQ(navigation->viewControllers().size(), 1) << "the empty row opens nothing";
    empty->onClickCreateButton();
    EXPECT_EQ(container->shownPages, QList<qint64>{HotPostAndTeamPages::kHotTeamsPage});

    // A list screen outside the container has no teams page to show.
    HotPostCellHandler loose(new UIViewController(), nullptr);
    std::unique_ptr<UIViewController> looseScreen(loose.controller());
    loose.createButtonClick();
    EXPECT_EQ(container->shownPages.size(), 1);
}

TEST_F(HotPostRowsTest, AReusedCardOpensThePicturesOfItsCurrentRow)
{
    show(listOf({rankedPost(1, {u"http://img/a_1_640_480.jpg"_s})}));
    HotPostCell* first = cellAt(0);
    ASSERT_NE(first, nullptr);

    show(listOf({rankedPost(2, {u"http://img/b_1_2_3.jpg"_s, u"http://img/c_1_2_3.jpg"_s, u"http://img/d_1_2_3.jpg"_s})}));
    HotPostCell* second = cellAt(0);
    ASSERT_EQ(second, first) << "the table reused the card";
    second->contentSubCell()->jumpToLookPicBlock({}, 2);
    advance(std::chrono::milliseconds(500));

    ASSERT_EQ(navigation->viewControllers().size(), 2) << "pushed from the container";
    auto* viewer = dynamic_cast<MultiPhotoViewController*>(navigation->topViewController());
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->numberOfPhotos(), 3);
    EXPECT_EQ(viewer->photoIndex(), 2);
}

TEST_F(HotPostRowsTest, CommentLinksOpenTheCleanAddressOnlyForTheWeb)
{
    struct Case {
        QString link;
        std::optional<QUrl> opened;
    };
    const Case cases[] = {
        {u"  http://example.cn/a%20b/%E4%BD%A0 \t"_s, QUrl(u"http://example.cn/a%20b/%E4%BD%A0"_s)},
        {u"https://example.cn/path?q=1"_s, QUrl(u"https://example.cn/path?q=1"_s)},
        {u"javascript:alert(document.cookie)"_s, std::nullopt},
        {u"file:///etc/passwd"_s, std::nullopt},
    };
    show(listOf({rankedPost(1)}));
    HotPostCell* cell = cellAt(0);
    ASSERT_NE(cell, nullptr);
    const auto& commentRows = cell->commentSubCell()->commentViewArray();
    ASSERT_FALSE(commentRows.isEmpty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        testsupport::LogRecorder log;
        ASSERT_TRUE(commentRows[0]->jumpToUrl);
        commentRows[0]->jumpToUrl(c.link);
        advance(std::chrono::milliseconds(500));
        if (!c.opened) {
            EXPECT_EQ(navigation->viewControllers().size(), 1);
            EXPECT_TRUE(log.contains(platform::log::Level::Warn, c.link));
            continue;
        }
        ASSERT_EQ(navigation->viewControllers().size(), 2);
        auto* browser = dynamic_cast<ZqWebViewController*>(navigation->topViewController());
        ASSERT_NE(browser, nullptr);
        EXPECT_EQ(browser->url(), *c.opened);
        navigation->popViewControllerAnimated(false);
        advance(std::chrono::milliseconds(500));
    }
}

TEST_F(HotPostRowsTest, GalleryHotListWithRanksAndHeat)
{
    QList<std::shared_ptr<HotPostWithComment>> posts;
    const QStringList names{u"林小雨"_s, u"一位名字特别特别特别长的同学"_s, u"Tom"_s, u"陈同学"_s};
    for (quint64 id = 1; id <= 4; ++id) {
        auto hot = rankedPost(id);
        hot->post->user->nickname = names[int(id) - 1];
        hot->post->scope->name = id % 2 ? u"街舞社"_s : u"摄影小组"_s;
        hot->post->scope->type = id % 2 ? ScopeInfo::TypeCommunity : ScopeInfo::TypeTeam;
        hot->heat = 98.76 / double(id);
        if (id > 1)
            hot->comments.clear();
        posts << hot;
    }
    table->setFrame(container->view()->bounds());
    show(listOf(posts));
    const QImage shot = galleryShot(u"square_hot_list.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    HotPostCell* first = cellAt(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->heatLabel()->text(), u"98.8C"_s);
    // The badge is drawn: its red shows in the middle of its left half.
    const QRectF badge = first->rankImageView()->frame();
    const QPointF inBadge = first->userInfoSubCell()->convertPointToView(QPointF(badge.left() + 12, badge.center().y()), window.get());
    EXPECT_GT(uikittest::pixelAt(shot, inBadge).red(), 200);
}

TEST_F(HotPostRowsTest, GalleryEmptyHotList)
{
    table->setFrame(container->view()->bounds());
    show(listOf({}));
    const QImage shot = galleryShot(u"square_hot_list_empty.png"_s);
    ASSERT_EQ(shot.size(), QSize(640, 1136));
    auto* empty = dynamic_cast<HotEmptyCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->frame().height(), table->frame().height());
}

} // namespace
