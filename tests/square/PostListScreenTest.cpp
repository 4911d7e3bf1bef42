// The base of the post list screens at the stand-in backend: where its two inputs live, what
// each is aimed at, and what reaches the server when they send.
#include "PostServiceEnvironment.h"

#include "square/controller/PostBaseViewController.h"
#include "square/controller/handler/PostBaseCellHandler.h"
#include "square/controller/handler/PostListBaseCellHandler.h"
#include "square/view/PostBaseCell.h"
#include "square/view/PostListBaseCell.h"
#include "square/view/PostListBottomSubCell.h"

#include "richtext/input/InputPanel.h"

#include "ui_framework/view/GrowingTextView.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITabBarController.h"
#include "uikit/UITableView.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"

#include "platform/Format.h"

#include <QCoreApplication>

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Seeded: 12 floors.
constexpr quint64 kFloorsPost = 10063;
// Seeded without floors.
constexpr quint64 kFloorlessPost = 10031;

UIImage screenPhoto(const QColor& color)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(color);
    return UIImage(image);
}

class PostListScreenTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        UserInterface::registerInterface(InterfaceFactory::factory());
        ZqAssetsLibrary::setLibraryFolder(m_library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        m_service->setPictureUploader([this](const QList<UIImage>& images, ServiceSendImageManager::ErrorSlot)
                                          -> std::optional<QStringList> {
            m_uploaded += int(images.size());
            QStringList ids;
            for (int i = 0; i < images.size(); ++i)
                ids << QString::number(20001 + i);
            return ids;
        });
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        window.reset();
        ZqAssetsLibrary::setLibraryFolder(QString());
        PostServiceEnvironment::TearDown();
    }

    PostBaseViewController* makeScreen()
    {
        auto* screen = ZqBaseViewController::create<PostBaseViewController>();
        screen->setPostService(m_service);
        return screen;
    }
    // The screen alone in a navigation controller, shown.
    PostBaseViewController* showPushed()
    {
        PostBaseViewController* screen = makeScreen();
        window->setRootViewController(new UINavigationController(screen));
        settle();
        return screen;
    }
    static GrowingTextView* field(LifeSquareCommentInputComponent* input)
    {
        return input->squareCommentToolPanel()->textViewNode().textView();
    }
    static void send(LifeSquareCommentInputComponent* input) { input->chatInputViewSendMsg(field(input)->text()); }
    void addPhoto(LifeSquareCommentInputComponent* input, const QColor& color)
    {
        const qsizetype before = input->photoArray().size();
        input->didFinishPickingImage(nullptr, screenPhoto(color));
        ASSERT_TRUE(testsupport::waitUntil([&] { return input->photoArray().size() == before + 1; }));
    }

    testsupport::FakeServices m_services;
    std::unique_ptr<UIWindow> window;
    testsupport::TempDir m_library;
    std::atomic<int> m_uploaded = 0;
};

TEST_F(PostListScreenTest, TheInputsLiveOverTheTabBarOnATabPageAndInAScreenShownWithoutIt)
{
    struct Case {
        const char* name;
        // Shows the screen; answers the screen whose view should hold the inputs.
        std::function<UIViewController*(PostBaseViewController*)> show;
    };
    const Case cases[] = {
        {"a tab page",
         [this](PostBaseViewController* screen) -> UIViewController* {
             auto* tabs = new UITabBarController();
             tabs->setViewControllers({new UINavigationController(screen)});
             window->setRootViewController(tabs);
             return tabs;
         }},
        {"a tab page whose container hides the tab bar",
         [this](PostBaseViewController* screen) -> UIViewController* {
             auto* tabs = new UITabBarController();
             auto* navigation = new UINavigationController(screen);
             navigation->setHidesBottomBarWhenPushed(true);
             tabs->setViewControllers({navigation});
             window->setRootViewController(tabs);
             return screen;
         }},
        {"a screen in a navigation stack without tabs",
         [this](PostBaseViewController* screen) -> UIViewController* {
             window->setRootViewController(new UINavigationController(screen));
             return screen;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PostBaseViewController* screen = makeScreen();
        UIViewController* host = c.show(screen);
        settle();
        ASSERT_NE(screen->firstCommentInputComponent(), nullptr);
        EXPECT_EQ(screen->getInputViewController(), host);
        for (LifeSquareCommentInputComponent* input : {screen->firstCommentInputComponent(), screen->secondCommentInputComponent()}) {
            EXPECT_EQ(input->inputPanel()->superview(), host->view());
            EXPECT_GE(input->inputPanel()->frame().top(), host->view()->bounds().height()) << "closed below the bottom edge";
        }
        EXPECT_EQ(screen->firstCommentInputComponent()->commentLevel(), 0u);
        EXPECT_EQ(screen->secondCommentInputComponent()->commentLevel(), 1u);
        window->setRootViewController(nullptr);
    }
}

TEST_F(PostListScreenTest, ADragClosesTheInputAndForgetsItsTarget)
{
    PostBaseViewController* screen = showPushed();
    LifeSquareCommentInputComponent* comment = screen->firstCommentInputComponent();
    screen->showFirstCommentInputViewWithPostId(kFloorlessPost);
    settle();
    EXPECT_EQ(screen->currentCommentPostId(), kFloorlessPost);
    EXPECT_TRUE(comment->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_TRUE(screen->secondCommentInputComponent()->inputPanel()->isHidden());

    field(comment)->setText(u"还没发"_s);
    screen->scrollViewWillBeginDragging(screen->contentTableView());
    settle();
    EXPECT_EQ(screen->currentCommentPostId(), 0u);
    EXPECT_EQ(screen->currentReplyComment(), nullptr);
    EXPECT_FALSE(comment->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_EQ(field(comment)->text(), u"还没发"_s) << "closing keeps the text";

    // A send without a target reaches nobody, and the text comes back.
    send(comment);
    settle();
    EXPECT_EQ(count(kForum + u"posts_post"_s), 0);
    EXPECT_EQ(field(comment)->text(), u"还没发"_s);
}

TEST_F(PostListScreenTest, TheBackKeyClosesTheOpenInputOfATabPageAndLeavesThePageThere)
{
    // A tab page inside a container screen, as the square's pages are.
    PostBaseViewController* page = makeScreen();
    auto* container = new UIViewController();
    auto* tabs = new UITabBarController();
    tabs->setViewControllers({new UINavigationController(container)});
    window->setRootViewController(tabs);
    settle();
    container->addChildViewController(page);
    container->view()->addSubview(page->view());
    page->didMoveToParentViewController(container);
    settle();
    LifeSquareCommentInputComponent* comment = page->firstCommentInputComponent();
    const qreal closedTop = comment->inputPanel()->frame().top();
    page->showFirstCommentInputViewWithPostId(kFloorlessPost);
    settle();
    ASSERT_TRUE(comment->isInputOpen());
    ASSERT_TRUE(comment->squareCommentToolPanel()->isTextViewEditing());

    uikittest::pressKey(Qt::Key_Escape);
    settle();
    EXPECT_FALSE(comment->isInputOpen()) << "closed as a tap outside it closes it";
    EXPECT_FALSE(comment->squareCommentToolPanel()->isTextViewEditing());
    EXPECT_EQ(comment->inputPanel()->frame().top(), closedTop) << "back below the tab bar";
    EXPECT_EQ(dynamic_cast<UINavigationController*>(tabs->selectedViewController())->topViewController(), container);
}

TEST_F(PostListScreenTest, ACommentGoesToItsPostAndAReplyToItsCommentWithoutPictures)
{
    PostBaseViewController* screen = showPushed();
    LifeSquareCommentInputComponent* comment = screen->firstCommentInputComponent();
    LifeSquareCommentInputComponent* reply = screen->secondCommentInputComponent();

    screen->showFirstCommentInputViewWithPostId(kFloorlessPost);
    addPhoto(comment, Qt::red);
    field(comment)->setText(u"好帖"_s);
    send(comment);
    ASSERT_TRUE(testsupport::waitUntil([&] { return screen->currentCommentPostId() == 0; }, testsupport::kBackendPatience));
    EXPECT_EQ(count(kForum + u"posts_post"_s), 1);
    EXPECT_EQ(m_uploaded, 1);
    EXPECT_TRUE(field(comment)->text().isEmpty());

    // A comment shown in the list: its author is the reply's target.
    EXPECT_TRUE(awaitMore([&](auto ok, auto fail) { m_service->getCommentListByPostID(kFloorsPost, ok, fail); }).has_value());
    const auto floors = cache().postCommentWithReplyArrayForId(kFloorsPost);
    ASSERT_GT(floors->count(), 0);
    const std::shared_ptr<CommentInfo> target = floors->objectAtIndex(0)->commentInfo;
    ASSERT_TRUE(target->user);
    const QString name = target->user->username;

    screen->showSecondCommentInputViewWithCommentInfo(target);
    settle();
    EXPECT_EQ(screen->currentReplyComment(), target);
    EXPECT_EQ(screen->currentCommentPostId(), 0u);
    EXPECT_TRUE(comment->inputPanel()->isHidden());
    EXPECT_EQ(field(reply)->text(), u"回复"_s + name + u':');
    EXPECT_EQ(reply->selectedAtFriends(), QStringList{QString::number(target->user->uid)});

    // Whatever the reply input holds, no picture goes with a reply.
    addPhoto(reply, Qt::blue);
    field(reply)->setText(field(reply)->text() + u"同意"_s);
    send(reply);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !screen->currentReplyComment(); }, testsupport::kBackendPatience));
    EXPECT_EQ(m_uploaded, 1);
    EXPECT_TRUE(awaitMore([&](auto ok, auto fail) { m_service->getReplyListBycommentID(target->commentId, ok, fail); }).has_value());
    const auto replies = cache().postReplyArrayForId(target->commentId);
    ASSERT_GT(replies->count(), 0);
    QStringList texts;
    for (const auto& each : replies->getAllObjects())
        texts << each->replyInfo->content;
    EXPECT_TRUE(texts.contains(platform::format("回复<M %lld>%@</M>:同意", target->user->uid, name))) << texts.join(u'|').toStdString();
}

TEST_F(PostListScreenTest, ACardsPraiseGoesOutOnceWhileItRunsAndItsCommentButtonAimsTheScreen)
{
    PostBaseViewController* screen = showPushed();
    PostListBaseCellHandler handler(screen, nullptr);
    auto* cell = ZqBaseTableViewCell::create<PostListBaseCell>(UITableViewCellStyle::Default, u"PostListBaseCell"_s);
    std::unique_ptr<PostListBaseCell> owner(cell);
    auto post = std::make_shared<PostInfo>();
    post->postId = kFloorlessPost;
    post->user = std::make_shared<SquareUserInfo>();
    post->scope = std::make_shared<ScopeInfo>();
    post->setArticle(u"一条帖子"_s);
    cell->calculateCellHeightWithPostInfo(post, {});
    cell->drawCellWithPostInfo(post, {}, false);
    handler.praiseButtonClickInCell(cell);
    handler.firstCommentButtonClickInCell(cell);

    const int before = count(kForum + u"uia_api_posts"_s);
    cell->bottomSubCell()->onClickPraiseButton();
    EXPECT_TRUE(post->isPraised) << "the bar shows the praise at once";
    cell->bottomSubCell()->onClickPraiseButton();
    EXPECT_TRUE(post->isPraised) << "a second tap while the request runs changes nothing";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_service->isPostPariseOperationExecuting(kFloorlessPost); },
                                       testsupport::kBackendPatience));
    EXPECT_EQ(count(kForum + u"uia_api_posts"_s), before + 1);

    cell->bottomSubCell()->onClickCommentButton();
    EXPECT_EQ(screen->currentCommentPostId(), kFloorlessPost);
    EXPECT_TRUE(screen->firstCommentInputComponent()->squareCommentToolPanel()->isTextViewEditing());
}

TEST(PostBaseCellHandlerTest, AloneItShowsNothingAndMakesOrReusesThePlainPostCell)
{
    PostBaseCellHandler handler(nullptr, nullptr);
    UITableView table(QRectF(0, 0, 320, 480));
    const NSIndexPath first = NSIndexPath::indexPathForRow(0, 0);
    EXPECT_EQ(handler.numberOfRowsInSection(&table, 0, QVariant()), 0);
    EXPECT_EQ(handler.heightForRowAtIndexPath(&table, first, QVariant()), 0);
    std::unique_ptr<PostBaseCell> cell(PostBaseCellHandler::cellRowForPostCell(&table, first));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), PostBaseCell::kReuseIdentifier);
}

} // namespace
