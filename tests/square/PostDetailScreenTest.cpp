// The post detail at the stand-in backend: its chain, the first load and where it stops, comment
// paging, the more-menu, praise, sending, deletion and the notifications it answers.
#include "PostServiceEnvironment.h"

#include "square/controller/post_detail/PostCommentCellHandler.h"
#include "square/controller/post_detail/PostDetailContentCellHandler.h"
#include "square/controller/post_detail/PostDetailViewController.h"
#include "square/controller/post_detail/PostPraiseCellHandler.h"
#include "square/controller/post_detail/PostReplyCellHandler.h"
#include "square/controller/PostReplyViewController.h"
#include "square/view/PostReplyCell.h"
#include "square/controller/post_detail/PostTopicFromCellHandler.h"
#include "square/core/LifeSquareContract.h"
#include "square/model/SquareScopeRecords.h"
#include "square/view/PostCommentCell.h"
#include "square/view/PostDetailContentCell.h"
#include "square/view/PostTopicFromCell.h"

#include "forum_sdk/ForumServiceManager.h"
#include "forum_sdk/service/ForumPostServiceProtocol.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"
#include "ui_framework/pull_refresh/UIScrollView_PullToRefresh.h"
#include "ui_framework/pull_refresh/ZqRefreshLoadMoreContentView.h"
#include "ui_framework/view/GrowingTextView.h"
#include "ui_framework/view/MultiPicView.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UILabel.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "uikittest/UIKitTestSupport.h"
#include "testsupport/TempDir.h"

#include "platform/Bundle.h"
#include "platform/Format.h"
#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace {

// Seeded: 12 floors holding 0, 1, 2 and 5 replies in turn, praised by 25.
constexpr quint64 kDetailFloorsPost = 10063;
// Seeded without floors.
constexpr quint64 kDetailQuietPost = 10031;
constexpr quint64 kDetailGonePost = 99999;

UIImage detailPhoto(const QColor& color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    return UIImage(image);
}

class PostDetailScreenTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        platform::Clock::setShared(clock);
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        UserInterface::registerInterface(InterfaceFactory::factory());
        ZqAssetsLibrary::setLibraryFolder(m_library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        m_deleted = platform::NotificationCenter::defaultCenter().addObserver(
            PostService::kDeletePostNotification, [this](const platform::Notification& note) {
                if (const quint64* id = std::any_cast<quint64>(&note.object))
                    deletedIds << *id;
            });
    }
    void TearDown() override
    {
        m_deleted = {};
        window->setRootViewController(nullptr);
        window.reset();
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        platform::Clock::setShared(nullptr);
        PostServiceEnvironment::TearDown();
    }

    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    // The clock stops once the condition holds, so a delay started by what made it hold is
    // measured from there, however long the machine took to get there.
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing(
            [this, &condition](std::chrono::milliseconds step) {
                if (!condition())
                    advance(step);
            },
            condition, testsupport::kBackendPatience);
    }

    // The detail from the square's factory, pushed over a root screen; not waited for.
    PostDetailViewController* open(quint64 postId, bool scrollToComments = false)
    {
        auto post = std::make_shared<PostInfo>();
        post->postId = postId;
        const auto square = LifeSquareContract::lifeSquareInterface();
        EXPECT_TRUE(square);
        auto* screen = dynamic_cast<PostDetailViewController*>(
            square->createPostDetailViewControllerWithPostInfo(post, {}, scrollToComments));
        EXPECT_NE(screen, nullptr);
        root = new UIViewController();
        navigation = new UINavigationController(root);
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        advance(50ms);
        return screen;
    }
    // Opened and its first load through.
    PostDetailViewController* openLoaded(quint64 postId, bool scrollToComments = false)
    {
        PostDetailViewController* screen = open(postId, scrollToComments);
        EXPECT_TRUE(advanceUntil([&] { return screen->postCommentWithReplayArray() != nullptr; }));
        return screen;
    }
    static QString hudText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->labelText() : QString();
    }
    static QString hudDetailText()
    {
        HUDPanelView* hud = ProgressHUDEx::findHud();
        return hud && !hud->isHidden() ? hud->detailsLabelText() : QString();
    }
    static qint64 footerFlag(ZqBaseTableViewController* screen)
    {
        auto* content = dynamic_cast<ZqRefreshLoadMoreContentView*>(zq_loadMoreControl(screen->contentTableView())->containView());
        return content ? content->loadMoreFlag() : -1;
    }
    // A finger on the button at `index` of a shown alert or sheet: the delegate hears the click,
    // as it does not on a dismissal from code.
    template <class Box>
    static void press(Box* box, int index)
    {
        const QString title = box->buttonTitleAtIndex(index);
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(box)) {
            if (button->currentTitle() == title) {
                uikittest::tapView(button);
                return;
            }
        }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
    bool onScreen(UIViewController* screen) const { return navigation->viewControllers().contains(screen); }
    static GrowingTextView* field(LifeSquareCommentInputComponent* input)
    {
        return input->squareCommentToolPanel()->textViewNode().textView();
    }
    static void send(LifeSquareCommentInputComponent* input) { input->chatInputViewSendMsg(field(input)->text()); }
    // The screen's sending overlay shows, through the reload that follows a send.
    static bool sending(PostDetailViewController* screen)
    {
        for (HUDPanelView* hud : uikittest::subviewsOfType<HUDPanelView>(screen->view())) {
            if (!hud->isHidden() && (hud->labelText() == u"正在发送..."_s || hud->labelText() == u"发送成功，等待页面刷新..."_s))
                return true;
        }
        return false;
    }
    // A comment and its replies as the forum holds them, read past the square's service.
    ForumPostInfoPtr forumFloor(quint64 commentId)
    {
        ForumPostInfoPtr record;
        bool done = false;
        ForumServiceManager::currentManager()->postService()->getReplyDetailInfoWithID(
            commentId,
            [&](const ForumPostInfoPtr& floor) {
                record = floor;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return record;
    }
    QList<std::shared_ptr<ForumReplyInfo>> forumReplies(quint64 commentId)
    {
        QList<std::shared_ptr<ForumReplyInfo>> replies;
        bool done = false;
        ForumServiceManager::currentManager()->postService()->getReplysCommentsWithReplyID(
            commentId, 1, 20,
            [&](const std::shared_ptr<ForumList<ForumReplyInfo>>& page) {
                if (page)
                    replies = page->data;
                done = true;
            },
            [&](const platform::Error&) { done = true; });
        EXPECT_TRUE(testsupport::waitUntil([&] { return done; }, testsupport::kBackendPatience));
        return replies;
    }

    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    testsupport::FakeServices m_services;
    testsupport::TempDir m_library;
    std::unique_ptr<UIWindow> window;
    UINavigationController* navigation = nullptr; // owned by the window
    UIViewController* root = nullptr;             // owned by the navigation controller
    QList<quint64> deletedIds;
    platform::ObserverToken m_deleted;
};

TEST_F(PostDetailScreenTest, TheFactoryChainsTheScopeRowThePraisesTheCommentsThenThePostAndServesFourSections)
{
    PostDetailViewController* screen = openLoaded(kDetailFloorsPost);
    auto* head = dynamic_cast<PostTopicFromCellHandler*>(screen->cellHandler());
    ASSERT_NE(head, nullptr);
    auto* praise = dynamic_cast<PostPraiseCellHandler*>(head->nextHandler());
    ASSERT_NE(praise, nullptr);
    auto* comments = dynamic_cast<PostCommentCellHandler*>(praise->nextHandler());
    ASSERT_NE(comments, nullptr);
    auto* content = dynamic_cast<PostDetailContentCellHandler*>(comments->nextHandler());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->nextHandler(), nullptr);
    EXPECT_EQ(content->postService(), screen->postService());

    UITableView* table = screen->contentTableView();
    ASSERT_TRUE(screen->postInfo());
    EXPECT_EQ(screen->postInfo()->postId, kDetailFloorsPost);
    EXPECT_EQ(screen->numberOfSectionsInTableView(table), 4);
    EXPECT_EQ(screen->numberOfRowsInSection(table, 0), 1);
    EXPECT_EQ(screen->numberOfRowsInSection(table, 1), 1);
    EXPECT_EQ(screen->numberOfRowsInSection(table, 2), 1) << "the praise row";
    EXPECT_EQ(screen->numberOfRowsInSection(table, 3), 10);
    EXPECT_EQ(screen->numberOfRowsInSection(table, 4), 0);
    EXPECT_EQ(screen->numberOfRowsInSection(table, -1), 0);
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 0)), 33);
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 1)),
                     PostDetailContentCell::cellHeightForPostCell(screen->postInfo()));
    EXPECT_DOUBLE_EQ(screen->heightForRowAtIndexPath(table, NSIndexPath::indexPathForRow(0, 5)), 0);

    // The rows on screen: the scope row names the post's scope, the post row shows the post.
    auto* scopeRow = dynamic_cast<PostTopicFromCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    ASSERT_NE(scopeRow, nullptr);
    ASSERT_TRUE(screen->postInfo()->scope);
    EXPECT_EQ(scopeRow->label()->text(),
              platform::format(platform::localizedString(u"PostDetailViewController_label_title_TopicFrom"_s),
                               screen->postInfo()->scope->name));
    auto* postRow = dynamic_cast<PostDetailContentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_NE(postRow, nullptr);
    EXPECT_EQ(postRow->postInfo(), screen->postInfo());
    EXPECT_EQ(navigation->viewControllers().size(), 2);
}

TEST_F(PostDetailScreenTest, TheFirstLoadBringsTheFirstTenCommentsAndTheFooterPagesTheRest)
{
    PostDetailViewController* screen = openLoaded(kDetailFloorsPost);
    EXPECT_EQ(count(kForum + u"posts_detail/post_type/2/post_id/10063"_s), 1);
    EXPECT_EQ(count(kForum + u"praise_api_list/post_type/2/post_id/10063/size/10"_s), 1);
    ASSERT_TRUE(screen->postPraiseArray());
    EXPECT_EQ(screen->postPraiseArray(), cache().postPraiseArrayForId(kDetailFloorsPost));
    EXPECT_EQ(screen->postPraiseArray()->count(), 10);
    EXPECT_EQ(screen->postCommentWithReplayArray()->count(), 10);
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreAvailable) << "a full page may have more";
    EXPECT_TRUE(!screen->hub() || !screen->hub()->isShowing());

    // The footer asks once while its page is in flight.
    screen->loadMoreData();
    screen->loadMoreData();
    ASSERT_TRUE(advanceUntil([&] { return screen->postCommentWithReplayArray()->count() == 12; }));
    EXPECT_EQ(count(kForum + u"posts_list/region_type/128/region_id/10063/post_type/7/replys/2/page/2/size/10"_s), 1);
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    // A post without comments: no rows, and nothing more at once.
    PostDetailViewController* quiet = openLoaded(kDetailQuietPost);
    EXPECT_EQ(quiet->postCommentWithReplayArray()->count(), 0);
    EXPECT_EQ(footerFlag(quiet), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
}

TEST_F(PostDetailScreenTest, TheFirstLoadStopsAtTheStepThatFails)
{
    struct Case {
        const char* what;
        QString path;
        QString message;
        QString toast;
        bool hasPost;
        bool hasPraises;
    };
    const QString detail = kForum + u"posts_detail/post_type/2/post_id/10063"_s;
    const QString praises = kForum + u"praise_api_list/post_type/2/post_id/10063/size/10"_s;
    const QString comments = kForum + u"posts_list/region_type/128/region_id/10063/post_type/7/replys/2/page/1/size/10"_s;
    for (const Case& c : {Case{"detail", detail, u"服务器开小差"_s, u"服务器开小差"_s, false, false},
                          Case{"praises", praises, u"点赞列表出错"_s, u"点赞列表出错"_s, true, false},
                          Case{"comments", comments, u"评论列表出错"_s, u"评论列表出错"_s, true, true}}) {
        SCOPED_TRACE(c.what);
        ProgressHUDEx::instance().hide(false);
        script(c.path, 200, QJsonObject{{u"code"_s, u"100000900"_s}, {u"msg"_s, c.message}});
        PostDetailViewController* screen = open(kDetailFloorsPost);
        ASSERT_TRUE(advanceUntil([&] { return !hudText().isEmpty() && hudText() != platform::localizedString(u"AppListViewController_showHUD_being_loaded"_s); }));
        EXPECT_EQ(hudText(), c.toast);
        EXPECT_EQ(bool(screen->postInfo()), c.hasPost);
        EXPECT_EQ(bool(screen->postPraiseArray()), c.hasPraises);
        EXPECT_FALSE(screen->postCommentWithReplayArray());
        EXPECT_TRUE(!screen->hub() || !screen->hub()->isShowing());
        EXPECT_EQ(screen->numberOfRowsInSection(screen->contentTableView(), 3), 0);
    }
}

TEST_F(PostDetailScreenTest, WithoutNetworkNothingLoads)
{
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    PostDetailViewController* screen = open(kDetailFloorsPost);
    EXPECT_EQ(hudText(), u"暂无网络连接"_s);
    advance(200ms);
    EXPECT_EQ(count(kForum + u"posts_detail/post_type/2/post_id/10063"_s), 0);
    EXPECT_FALSE(screen->hub());
}

TEST_F(PostDetailScreenTest, AGonePostIsDroppedFromTheListsAndTheScreenLeavesAfterASecond)
{
    // A cached list still holding the post.
    auto listed = std::make_shared<PostWithComment>();
    listed->postInfo = std::make_shared<PostInfo>();
    listed->postInfo->postId = kDetailGonePost;
    cache().myPostArray()->addObject(listed);

    PostDetailViewController* screen = open(kDetailGonePost);
    ASSERT_TRUE(advanceUntil([&] { return !deletedIds.isEmpty(); }));
    EXPECT_EQ(deletedIds, QList<quint64>{kDetailGonePost});
    EXPECT_EQ(hudDetailText(), u"帖子已被删除，何必单恋一枝花，去其他帖子看看吧。"_s);
    EXPECT_EQ(cache().myPostArray()->count(), 0);
    advance(1000ms);
    EXPECT_TRUE(onScreen(screen)) << "it stays 1.1 s";
    ASSERT_TRUE(advanceUntil([&] { return !onScreen(screen); }));
}

TEST_F(PostDetailScreenTest, TheMoreButtonOpensTheSheetTheUserMayUse)
{
    PostDetailViewController* screen = openLoaded(kDetailFloorsPost);
    const auto post = screen->postInfo();
    ASSERT_TRUE(post && post->scope && post->user);
    const QString praise = platform::localizedString(u"PostDetailViewController_uiactionsheet_button_title_PraiseThisPost"_s);
    const QString remove = platform::localizedString(u"PostDetailViewController_uiactionsheet_button_title_DeletePost"_s);
    const QString cancel = platform::localizedString(u"Common_msg_Cancel"_s);
    struct Case {
        const char* what;
        qint64 scopeType;
        quint64 role;
        bool author;
        QStringList buttons;
    };
    const quint64 otherAuthor = post->user->uid == testsupport::kSeedTeacherUid ? 100002 : post->user->uid;
    for (const Case& c : {Case{"no scope", 3, 2, true, {}}, Case{"author, role 0", 2, 0, true, {praise, remove, cancel}},
                          Case{"author, role 5", 1, 5, true, {praise, remove, cancel}},
                          Case{"community creator", 2, 2, false, {praise, remove, cancel}},
                          Case{"team manager", 1, 3, false, {praise, remove, cancel}},
                          Case{"outsider", 2, 0, false, {praise, cancel}}, Case{"member", 1, 1, false, {praise, cancel}},
                          Case{"other role", 2, 5, false, {}}}) {
        SCOPED_TRACE(c.what);
        post->isPraised = false;
        post->scope->type = c.scopeType;
        post->scope->role = c.role;
        post->user->uid = c.author ? testsupport::kSeedTeacherUid : otherAuthor;
        screen->rightHeaderButtonClick(nullptr);
        UIActionSheet* sheet = screen->moreSheet();
        if (c.buttons.isEmpty()) {
            EXPECT_TRUE(!sheet || !sheet->isVisible());
            continue;
        }
        ASSERT_NE(sheet, nullptr);
        QStringList titles;
        for (int i = 0; i < sheet->numberOfButtons(); ++i)
            titles << sheet->buttonTitleAtIndex(i);
        EXPECT_EQ(titles, c.buttons);
        sheet->dismissWithClickedButtonIndex(sheet->cancelButtonIndex(), false);
        advance(500ms);
    }
}

TEST_F(PostDetailScreenTest, APraiseGoesOutOnceAndAFailureTakesTheScreensRecordBack)
{
    PostDetailViewController* screen = openLoaded(kDetailQuietPost);
    const auto post = screen->postInfo();
    const bool praisedBefore = post->isPraised;
    const quint64 countBefore = post->praiseNum;
    const QString praisePath = praisedBefore ? kForum + u"uia_api_posts_del/atype/p/post_type/2/post_id/10031"_s
                                             : kForum + u"uia_api_posts"_s;

    // Two quick taps: the second waits for nothing and sends nothing.
    screen->onActionSheetPraise();
    screen->onActionSheetPraise();
    EXPECT_NE(post->isPraised, praisedBefore);
    ASSERT_TRUE(advanceUntil([&] { return !screen->postService()->isPostPariseOperationExecuting(kDetailQuietPost); }));
    EXPECT_EQ(count(praisePath), 1);
    EXPECT_NE(post->isPraised, praisedBefore);

    // Back to where it was, then a request the backend refuses: flag and count come back.
    screen->onActionSheetPraise();
    ASSERT_TRUE(advanceUntil([&] { return !screen->postService()->isPostPariseOperationExecuting(kDetailQuietPost); }));
    EXPECT_EQ(post->isPraised, praisedBefore);
    EXPECT_EQ(post->praiseNum, countBefore);
    script(praisePath, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    screen->onActionSheetPraise();
    EXPECT_NE(post->isPraised, praisedBefore);
    ASSERT_TRUE(advanceUntil([&] { return !screen->postService()->isPostPariseOperationExecuting(kDetailQuietPost); }));
    EXPECT_EQ(post->isPraised, praisedBefore);
    EXPECT_EQ(post->praiseNum, countBefore);

    // A withdrawal from a count of 0 keeps 0, and a failed one leaves 0.
    post->isPraised = true;
    post->praiseNum = 0;
    script(kForum + u"uia_api_posts_del/atype/p/post_type/2/post_id/10031"_s, 500, QJsonObject{{u"msg"_s, u"down"_s}});
    screen->onActionSheetPraise();
    EXPECT_EQ(post->praiseNum, 0u);
    ASSERT_TRUE(advanceUntil([&] { return !screen->postService()->isPostPariseOperationExecuting(kDetailQuietPost); }));
    EXPECT_TRUE(post->isPraised);
    EXPECT_EQ(post->praiseNum, 0u);
}

TEST_F(PostDetailScreenTest, ACommentOfPicturesAloneGoesAsSharedPicturesAndShowsAfterTheReload)
{
    PostDetailViewController* screen = openLoaded(kDetailQuietPost);
    int uploaded = 0;
    screen->postService()->setPictureUploader(
        [&uploaded](const QList<UIImage>& images, ServiceSendImageManager::ErrorSlot) -> std::optional<QStringList> {
            QStringList ids;
            for (int i = 0; i < images.size(); ++i)
                ids << QString::number(20001 + uploaded++);
            return ids;
        });
    LifeSquareCommentInputComponent* input = screen->firstInputComponet();
    screen->showFirstInputComponetWith(kDetailQuietPost);
    EXPECT_TRUE(screen->isFirstComment());
    EXPECT_TRUE(screen->inputComponent()->inputPanel()->isHidden());
    input->didFinishPickingImage(nullptr, detailPhoto(Qt::red));
    ASSERT_TRUE(testsupport::waitUntil([&] { return input->photoArray().size() == 1; }));
    send(input);
    ASSERT_TRUE(advanceUntil([&] { return screen->postCommentWithReplayArray()->count() == 1; }));
    EXPECT_EQ(uploaded, 1);
    const auto comment = screen->postCommentWithReplayArray()->objectAtIndex(0)->commentInfo;
    EXPECT_EQ(comment->content, u"分享图片~"_s);
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    // A send the backend refuses hands the text back and says why.
    script(kForum + u"posts_post"_s, 200, QJsonObject{{u"code"_s, u"100000900"_s}, {u"msg"_s, u"缺少参数region_id或region_id为空"_s}});
    screen->showFirstInputComponetWith(kDetailQuietPost);
    field(input)->setText(u"再说一句"_s);
    send(input);
    ASSERT_TRUE(advanceUntil([&] { return hudText() == u"网络连接出错，请稍后再试"_s; }));
    EXPECT_EQ(field(input)->text(), u"再说一句"_s);
    EXPECT_EQ(screen->postCommentWithReplayArray()->count(), 1);
}

TEST_F(PostDetailScreenTest, ACommentWithAPictureAndAMentionThenAReplyFromItsButtonReachTheBackendAndShow)
{
    PostDetailViewController* screen = openLoaded(kDetailQuietPost);
    ASSERT_EQ(screen->postCommentWithReplayArray()->count(), 0);

    // Typed text, 张磊 from the mention picker, a photo from the camera; the picture goes to the
    // backend's image service on the way.
    LifeSquareCommentInputComponent* input = screen->firstInputComponet();
    screen->showFirstInputComponetWith(kDetailQuietPost);
    field(input)->setText(u"周六一起去 "_s);
    input->didSelectedAtComplete({SelectAtUser{kStudentUid, u"张磊"_s}});
    input->didFinishPickingImage(nullptr, detailPhoto(Qt::blue));
    ASSERT_TRUE(advanceUntil([&] { return input->photoArray().size() == 1; }));
    send(input);
    ASSERT_TRUE(advanceUntil([&] { return screen->postCommentWithReplayArray()->count() == 1 && !sending(screen); }));
    const auto comment = screen->postCommentWithReplayArray()->objectAtIndex(0)->commentInfo;
    EXPECT_EQ(comment->content, u"周六一起去 <M 100001>@张磊</M>"_s);

    const ForumPostInfoPtr floor = forumFloor(comment->commentId);
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->rootId, kDetailQuietPost);
    EXPECT_EQ(floor->atUserIds, u"100001"_s);
    ASSERT_TRUE(floor->files);
    EXPECT_EQ(floor->files->size(), 1);

    // The reloaded row shows the picture from the server.
    UITableView* table = screen->contentTableView();
    table->layoutIfNeeded();
    auto* row = dynamic_cast<PostCommentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 3)));
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->commentPictureView(), nullptr);
    EXPECT_FALSE(row->commentPictureView()->isHidden());
    EXPECT_EQ(row->commentPictureView()->getPicViewArray().size(), 1);

    // The row's reply button aims the reply input at the comment, prefilled with its author.
    uikittest::tapView(row->replyButton());
    advance(300ms);
    EXPECT_FALSE(screen->isFirstComment());
    EXPECT_EQ(screen->commentID(), comment->commentId);
    LifeSquareCommentInputComponent* replyInput = screen->inputComponent();
    const QString prefix = platform::format("回复%@:", comment->user->username);
    EXPECT_EQ(field(replyInput)->text(), prefix);
    field(replyInput)->setText(prefix + u"带上球"_s);
    send(replyInput);
    ASSERT_TRUE(advanceUntil([&] {
        return screen->postCommentWithReplayArray()->objectAtIndex(0)->replies.size() == 1 && !sending(screen);
    }));
    EXPECT_EQ(screen->postCommentWithReplayArray()->objectAtIndex(0)->replyTotal, 1u);

    const QList<std::shared_ptr<ForumReplyInfo>> replies = forumReplies(comment->commentId);
    ASSERT_EQ(replies.size(), 1);
    EXPECT_EQ(replies.first()->uid, testsupport::kSeedTeacherUid);
    EXPECT_TRUE(replies.first()->content.endsWith(u"带上球"_s)) << replies.first()->content.toStdString();
    table->layoutIfNeeded();
    row = dynamic_cast<PostCommentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 3)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->numberOfRowsInSection(row->replyTableView(), 0), 1);
}

TEST_F(PostDetailScreenTest, ReloadPostReloadsForThisPostOrAShownCommentOnly)
{
    PostDetailViewController* screen = openLoaded(kDetailFloorsPost);
    UITableView* table = screen->contentTableView();
    auto* postRow = dynamic_cast<PostDetailContentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
    ASSERT_NE(postRow, nullptr);
    const QString shownName = postRow->nameLabel()->text();
    const quint64 commentId = screen->postCommentWithReplayArray()->objectAtIndex(3)->commentInfo->commentId;
    screen->postInfo()->user->nickname = u"改过的名字"_s;

    struct Case {
        const char* what;
        quint64 id;
        bool reloads;
    };
    for (const Case& c : {Case{"another id", 424242, false}, Case{"a shown comment", commentId, true}}) {
        SCOPED_TRACE(c.what);
        platform::NotificationCenter::defaultCenter().post(PostService::kReloadPostNotification, c.id);
        advance(50ms);
        auto* row = dynamic_cast<PostDetailContentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 1)));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->nameLabel()->text(), c.reloads ? u"改过的名字"_s : shownName);
    }
}

TEST_F(PostDetailScreenTest, OpenedForTheCommentsItScrollsToTheFirstOnceShown)
{
    PostDetailViewController* plain = openLoaded(kDetailFloorsPost, false);
    advance(500ms);
    EXPECT_DOUBLE_EQ(plain->contentTableView()->contentOffset().y(), 0);

    PostDetailViewController* screen = openLoaded(kDetailFloorsPost, true);
    UITableView* table = screen->contentTableView();
    const QRectF firstComment = table->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 3));
    ASSERT_TRUE(advanceUntil([&] { return table->contentOffset().y() > 0; }));
    advance(500ms);
    // Toward the comments, never past the first.
    EXPECT_GT(table->contentOffset().y(), 0);
    EXPECT_LE(table->contentOffset().y(), firstComment.top());
}

TEST_F(PostDetailScreenTest, TheAuthorDeletesThePostAndEveryListDropsIt)
{
    const QList<quint64> ids = publish(testsupport::kSeedTeacherUid, 16, 101, 1);
    ASSERT_EQ(ids.size(), 1);
    const quint64 postId = ids.first();
    PostDetailViewController* screen = openLoaded(postId);
    ASSERT_TRUE(screen->postInfo());
    screen->rightHeaderButtonClick(nullptr);
    advance(500ms); // the sheet slides up before a finger can reach its buttons
    UIActionSheet* sheet = screen->moreSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_EQ(sheet->numberOfButtons(), 3);
    press(sheet, sheet->firstOtherButtonIndex() + 1);
    advance(500ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->tag(), PostDetailViewController::kDeleteAlertTag);
    press(alerts.first(), 1);
    ASSERT_TRUE(advanceUntil([&] { return hudText() == u"删除成功!"_s; }));
    EXPECT_TRUE(deletedIds.contains(postId));
    EXPECT_FALSE(forumRecord(postId));
    ASSERT_TRUE(advanceUntil([&] { return !onScreen(screen); }));
}

TEST_F(PostDetailScreenTest, GalleryOfTheDetailItsMenusACommentAndTheGonePost)
{
    PostDetailViewController* screen = openLoaded(kDetailFloorsPost);
    advance(500ms);
    uikittest::saveGalleryImage(u"square_post_detail.png"_s);

    // The comment with five replies, written by the post's author: tag, two replies, three more.
    const auto post = screen->postInfo();
    std::shared_ptr<CommentWithRecentReply> fiveReplies;
    qsizetype row = 0;
    for (; row < screen->postCommentWithReplayArray()->count(); ++row) {
        if (screen->postCommentWithReplayArray()->objectAtIndex(row)->replyTotal == 5) {
            fiveReplies = screen->postCommentWithReplayArray()->objectAtIndex(row);
            break;
        }
    }
    ASSERT_TRUE(fiveReplies);
    post->user->uid = fiveReplies->commentInfo->user->uid;
    UITableView* table = screen->contentTableView();
    table->reloadData();
    table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 3), UITableViewScrollPosition::Top, false);
    advance(300ms);
    auto* cell = dynamic_cast<PostCommentCell*>(table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(int(row), 3)));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->landlord()->isHidden());
    EXPECT_EQ(cell->numberOfRowsInSection(cell->replyTableView(), 0), 2);
    EXPECT_EQ(cell->moreReplylabel()->text(), u"更多3条评论"_s);
    uikittest::saveGalleryImage(u"square_post_detail_comment.png"_s);

    // The more-menus: the author's, then a member's.
    struct Menu {
        bool author;
        const char* png;
    };
    for (const Menu& m : {Menu{true, "square_post_detail_menu_author.png"}, Menu{false, "square_post_detail_menu_member.png"}}) {
        post->user->uid = m.author ? testsupport::kSeedTeacherUid : 100002;
        post->scope->type = ScopeInfo::TypeCommunity;
        post->scope->role = 1;
        screen->rightHeaderButtonClick(nullptr);
        advance(500ms);
        ASSERT_TRUE(screen->moreSheet());
        uikittest::saveGalleryImage(QString::fromLatin1(m.png));
        screen->moreSheet()->dismissWithClickedButtonIndex(screen->moreSheet()->cancelButtonIndex(), false);
        advance(500ms);
    }

    open(kDetailGonePost);
    ASSERT_TRUE(advanceUntil([&] { return !hudDetailText().isEmpty(); }));
    advance(300ms);
    uikittest::saveGalleryImage(u"square_post_detail_gone.png"_s);
}

} // namespace

namespace {

// A comment's replies screen at the backend.
class PostReplyScreenTest : public PostDetailScreenTest {
protected:
    // A new comment on the quiet post by the student, with `replies` replies by the teacher and
    // the student in turn.
    quint64 floorWithReplies(int replies)
    {
        const quint64 floorId = backendAct(kStudentUid, u"floor"_s,
                                           {{u"post_id"_s, qint64(kDetailQuietPost)}, {u"article"_s, u"楼上说得对"_s}})
                                    .value(0);
        for (int i = 0; i < replies; ++i) {
            backendAct(i % 2 == 0 ? testsupport::kSeedTeacherUid : kStudentUid, u"comment"_s,
                       {{u"region_type"_s, 256}, {u"region_id"_s, qint64(floorId)}, {u"content"_s, u"回复%1"_s.arg(i)}});
        }
        return floorId;
    }
    // The replies screen of the comment, as a message box opens it (no post, no replies).
    PostReplyViewController* openReplies(quint64 commentId, qint64 floor, const std::shared_ptr<PostInfo>& post = nullptr)
    {
        auto comment = std::make_shared<CommentInfo>();
        comment->commentId = commentId;
        comment->businessId = QString::number(kDetailQuietPost);
        const auto square = LifeSquareContract::lifeSquareInterface();
        auto* screen = dynamic_cast<PostReplyViewController*>(square->createPostReplyViewController(post, comment, {}, floor));
        EXPECT_NE(screen, nullptr);
        root = new UIViewController();
        navigation = new UINavigationController(root);
        window->setRootViewController(navigation);
        navigation->pushViewController(screen, false);
        advance(50ms);
        return screen;
    }
    static QString title(PostReplyViewController* screen) { return screen->navigationHeader()->centerTitleLabel()->text(); }
    void sendReply(PostReplyViewController* screen, const QString& text)
    {
        const qsizetype before = screen->postReplyArray()->count();
        field(screen->inputComponent())->setText(text);
        send(screen->inputComponent());
        ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray()->count() == before + 1; }));
    }
};

TEST_F(PostReplyScreenTest, FromAMessageBoxTheRepliesComeFromTheServerWithOwnRepliesDeletable)
{
    const quint64 floorId = floorWithReplies(5);
    PostReplyViewController* screen = openReplies(floorId, 7);
    EXPECT_EQ(title(screen), u"7楼"_s);
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray() && screen->postReplyArray()->count() == 5
                                          && screen->commentWithRecntReply()->commentInfo
                                          && !screen->commentWithRecntReply()->commentInfo->content.isEmpty(); }));
    EXPECT_EQ(title(screen), platform::format("%zd楼", screen->floorNumber()));
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    EXPECT_EQ(screen->numberOfRowsInSection(screen->contentTableView(), 0), 1);
    EXPECT_EQ(screen->numberOfRowsInSection(screen->contentTableView(), 1), 5);

    // Reloaded again and again, each reply keeps one mark at most and no badge without a post.
    for (int i = 0; i < 4; ++i) {
        screen->contentTableView()->reloadData();
        advance(20ms);
    }
    for (const auto& reply : screen->postReplyArray()->getAllObjects()) {
        const bool own = reply->replyInfo->user->uid == testsupport::kSeedTeacherUid;
        EXPECT_EQ(PostReplyCell::deleteMarkCount(*reply->replyInfo), own ? 1 : 0);
        EXPECT_EQ(PostReplyCell::badgeCount(*reply->replyInfo), 0);
    }
}

TEST_F(PostReplyScreenTest, ASendOnAPageBoundaryLetsTheFooterLoadAgain)
{
    const quint64 floorId = floorWithReplies(18);
    PostReplyViewController* screen = openReplies(floorId, 1);
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray() && screen->postReplyArray()->count() == 18; }));
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);
    struct Case {
        int count;
        qint64 before;
        qint64 after;
    };
    for (const Case& c : {Case{19, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData},
                          Case{20, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, ZqRefreshLoadMoreContentView::LoadMoreAvailable},
                          Case{21, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData, ZqRefreshLoadMoreContentView::LoadMoreNoMoreData}}) {
        SCOPED_TRACE(c.count);
        zq_setLoadMoreFlag(screen->contentTableView(), c.before);
        sendReply(screen, u"第%1条"_s.arg(c.count));
        EXPECT_EQ(screen->postReplyArray()->count(), c.count);
        EXPECT_EQ(footerFlag(screen), c.after);
    }
    EXPECT_EQ(hudDetailText(), u"回复成功"_s);
}

TEST_F(PostReplyScreenTest, GalleryOfTheRepliesWithTheirDeleteMarks)
{
    const quint64 floorId = floorWithReplies(6);
    PostReplyViewController* screen = openReplies(floorId, 4);
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray() && screen->postReplyArray()->count() == 6; }));
    advance(500ms);
    uikittest::saveGalleryImage(u"square_post_replies.png"_s);
}

TEST_F(PostReplyScreenTest, AGoneCommentSaysSoAndTheScreenLeaves)
{
    PostReplyViewController* screen = openReplies(98765432, 3);
    ASSERT_TRUE(advanceUntil([&] { return hudDetailText() == u"回帖不存在"_s; }));
    advance(1000ms);
    EXPECT_TRUE(onScreen(screen));
    ASSERT_TRUE(advanceUntil([&] { return !onScreen(screen); }));
}

TEST_F(PostReplyScreenTest, TwentyFiveRepliesComeInTwoPagesAndDeletingOneOrTheCommentWorks)
{
    const quint64 floorId = floorWithReplies(25);
    PostReplyViewController* screen = openReplies(floorId, 2);
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray() && screen->postReplyArray()->count() == 20; }));
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreAvailable);
    screen->loadMoreData();
    screen->loadMoreData();
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray()->count() == 25; }));
    EXPECT_EQ(footerFlag(screen), ZqRefreshLoadMoreContentView::LoadMoreNoMoreData);

    // The teacher deletes one of his replies through its confirmation.
    auto* handler = dynamic_cast<PostReplyCellHandler*>(screen->cellHandler());
    ASSERT_NE(handler, nullptr);
    std::shared_ptr<ReplyInfo> own;
    for (const auto& reply : screen->postReplyArray()->getAllObjects()) {
        if (reply->replyInfo->user->uid == testsupport::kSeedTeacherUid)
            own = reply->replyInfo;
    }
    ASSERT_TRUE(own);
    handler->askToDeleteReply(own->replyId, floorId);
    advance(300ms);
    QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->tag(), PostReplyCellHandler::kDeleteReplyTag);
    EXPECT_EQ(alerts.first()->title(), u"删除评论?"_s);
    press(alerts.first(), 1);
    ASSERT_TRUE(advanceUntil([&] { return hudText() == u"删除成功"_s; }));
    EXPECT_EQ(screen->postReplyArray()->count(), 24);

    // A refused deletion of the comment says why and the screen stays.
    ProgressHUDEx::instance().hide(false);
    script(kForum + u"posts_delete/post_type/7/post_id/%1"_s.arg(floorId), 200,
           QJsonObject{{u"code"_s, u"100000403"_s}, {u"msg"_s, u"没有删除权限"_s}});
    handler->deleteComment(nullptr);
    advance(300ms);
    alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->tag(), PostReplyCellHandler::kDeleteCommentTag);
    press(alerts.first(), 1);
    ASSERT_TRUE(advanceUntil([&] { return hudText() == u"没有删除权限"_s; }));
    EXPECT_TRUE(onScreen(screen));
}

TEST_F(PostReplyScreenTest, TheCommentsAuthorDeletesItAndTheScreenCloses)
{
    const quint64 floorId = backendAct(testsupport::kSeedTeacherUid, u"floor"_s,
                                       {{u"post_id"_s, qint64(kDetailQuietPost)}, {u"article"_s, u"我的评论"_s}})
                                .value(0);
    PostReplyViewController* screen = openReplies(floorId, 1);
    ASSERT_TRUE(advanceUntil([&] { return screen->postReplyArray() != nullptr; }));
    auto* handler = dynamic_cast<PostReplyCellHandler*>(screen->cellHandler());
    ASSERT_NE(handler, nullptr);
    handler->deleteComment(nullptr);
    advance(300ms);
    const QList<UIAlertView*> alerts = uikittest::shownAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts.first()->message(), u"回帖将会彻底删除"_s);
    press(alerts.first(), 1);
    ASSERT_TRUE(advanceUntil([&] { return !onScreen(screen); }));
}

} // namespace
