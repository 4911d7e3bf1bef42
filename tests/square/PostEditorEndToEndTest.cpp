// The post editor at the stand-in backend: opened through the square's factory, it posts to a
// community and to a team, and each post comes first in the scope's list and the user's own.
#include "PostServiceEnvironment.h"

#include "square/controller/post_editor/PostEditorViewController.h"
#include "square/controller/post_editor/PostEditorTextView.h"
#include "square/core/LifeSquareContract.h"

#include "org/core/OrgInterface.h"

#include "richtext/ImageManager.h"

#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "platform/Bundle.h"
#include "platform/NotificationCenter.h"
#include "platform/VirtualClock.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <any>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace post_editor_end_to_end_test {

constexpr quint64 kCommunity = 101;
constexpr quint64 kFollowedTeam = 2;
constexpr quint64 kStudent = 100001;   // 张磊
constexpr qint64 kDirectoryUid = 200001; // 张子涵, found by typing the name

class OneNameDirectory : public OrgInterface {
public:
    std::optional<QList<qint64>> uidsWithName(const QString& name,
                                              const std::function<void(const QList<qint64>&)>& complete) const override
    {
        const QList<qint64> uids = name == u"张子涵"_s ? QList<qint64>{kDirectoryUid} : QList<qint64>{};
        if (complete)
            complete(uids);
        return uids;
    }
};

class PostEditorEndToEndTest : public PostServiceEnvironment {
protected:
    void SetUp() override
    {
        PostServiceEnvironment::SetUp();
        platform::Clock::setShared(clock);
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        UIImage::setResourceFolder(QStringLiteral(TOVANE_RESOURCES_DIR));
        UserInterface::registerInterface(InterfaceFactory::factory());
        InterfaceFactory::factory().registerCreator(InterfaceFactory::kOrgInterface,
                                                    [] { return std::make_shared<OneNameDirectory>(); });
        ZqAssetsLibrary::setLibraryFolder(m_library.path());
        ZqAssetsLibrary::setAccessDenied(false);
        m_services.reachability->setStatus(platform::NetworkStatus::ReachableViaWiFi);
        m_reload = platform::NotificationCenter::defaultCenter().addObserver(
            PostService::kReloadPostNotification, [this](const platform::Notification& note) {
                if (const quint64* id = std::any_cast<quint64>(&note.object))
                    reloads << *id;
            });
        window = std::make_unique<UIWindow>();
        window->makeKeyAndVisible();
    }
    void TearDown() override
    {
        m_reload = {};
        window->setRootViewController(nullptr);
        window.reset();
        ZqAssetsLibrary::setLibraryFolder(QString());
        UIImage::setSearchPaths({});
        platform::Bundle::setMainResourcePath({});
        platform::Clock::setShared(nullptr);
        PostServiceEnvironment::TearDown();
    }

    void advance(std::chrono::milliseconds duration)
    {
        for (std::chrono::milliseconds done(0); done < duration; done += 16ms)
            clock->advance(std::min(16ms, duration - done));
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { advance(step); }, condition,
                                          testsupport::kBackendPatience);
    }

    // The editor from the square's factory, pushed over a root screen.
    PostEditorViewController* open(quint64 scopeId, bool community)
    {
        const auto square = LifeSquareContract::lifeSquareInterface();
        EXPECT_TRUE(square);
        auto* editor = dynamic_cast<PostEditorViewController*>(square->createPostEditorViewController(scopeId, community));
        EXPECT_NE(editor, nullptr);
        if (!editor)
            return nullptr;
        EXPECT_TRUE(editor->hidesBottomBarWhenPushed());
        root = new UIViewController();
        navigation = new UINavigationController(root);
        navigation->setNavigationBarHidden(true, false);
        window->setRootViewController(navigation);
        navigation->pushViewController(editor, false);
        advance(400ms);
        return editor;
    }
    // Sends with the header's button and waits until the editor has closed.
    void sendAndWaitClosed(PostEditorViewController* editor)
    {
        editor->rightHeaderButtonClick(nullptr);
        EXPECT_TRUE(advanceUntil([&] { return navigation->topViewController() == root; }));
        EXPECT_EQ(ProgressHUDEx::findHud() ? ProgressHUDEx::findHud()->labelText() : QString(), u"发送成功"_s);
    }
    static void addPhoto(PostEditorViewController* editor, const QColor& color)
    {
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(color);
        PostEditorComponent* component = editor->postEditorComponent();
        const qsizetype before = component->photoArray().size();
        component->didFinishPickingImage(nullptr, UIImage(image));
        ASSERT_TRUE(testsupport::waitUntil([&] { return component->photoArray().size() == before + 1; }));
    }
    quint64 firstOwnPost()
    {
        const auto own = cache().myPostArray();
        return own && own->count() > 0 ? own->objectAtIndex(0)->postInfo->postId : 0;
    }

    testsupport::FakeServices m_services;
    testsupport::TempDir m_library;
    std::shared_ptr<platform::VirtualClock> clock = std::make_shared<platform::VirtualClock>();
    std::unique_ptr<UIWindow> window;
    UIViewController* root = nullptr;             // owned by the navigation controller
    UINavigationController* navigation = nullptr; // owned by the window
    platform::ObserverToken m_reload;
    QList<quint64> reloads;
};

TEST_F(PostEditorEndToEndTest, ACommunityPostWithASmileyAMentionAndATypedNameThenOneWithPictures)
{
    // The community's home is open under the editor.
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getCommunityPostListByScopeID(kCommunity, ok, fail); }));
    const auto community = cache().communityPostArrayForId(kCommunity);
    PostEditorViewController* editor = open(kCommunity, true);
    ASSERT_NE(editor, nullptr);
    const int smileyId = ImageManager::instance().arraySmileyKeys().first();
    const QString smiley = u'[' + ImageManager::instance().smileyNameForId(smileyId) + u']';
    editor->postEditorComponent()->systemSmileyDidSelectedAtIndex(smileyId);
    editor->postEditorComponent()->didSelectedAtComplete({SelectAtUser{kStudent, u"张磊"_s}});
    editor->inputAreaView()->setText(editor->inputAreaView()->text() + u"和 @张子涵 周六打球\n带水"_s);
    editor->postEditorComponent()->textViewDidChange(editor->inputAreaView());
    sendAndWaitClosed(editor);

    const quint64 first = firstOwnPost();
    ASSERT_NE(first, 0u);
    ASSERT_GT(community->count(), 0);
    EXPECT_EQ(community->objectAtIndex(0)->postInfo->postId, first) << "first in the community's list";
    EXPECT_TRUE(reloads.contains(kCommunity));
    const ForumPostInfoPtr sent = forumRecord(first);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->article, smiley + u"<M 100001>@张磊</M> 和 <M 200001>@张子涵</M> 周六打球\r带水"_s);
    EXPECT_EQ(sent->atUserIds, u"100001"_s) << "only the picked user is notified";

    // A second post with two pictures.
    editor = open(kCommunity, true);
    ASSERT_NE(editor, nullptr);
    addPhoto(editor, Qt::red);
    addPhoto(editor, Qt::blue);
    editor->inputAreaView()->setText(u"两张图"_s);
    editor->postEditorComponent()->textViewDidChange(editor->inputAreaView());
    sendAndWaitClosed(editor);
    const quint64 second = firstOwnPost();
    ASSERT_NE(second, first);
    EXPECT_EQ(community->objectAtIndex(0)->postInfo->postId, second);
    const ForumPostInfoPtr photos = forumRecord(second);
    ASSERT_TRUE(photos);
    EXPECT_EQ(photos->category, ForumPostCategoryPhoto);
    ASSERT_TRUE(photos->files);
    EXPECT_EQ(photos->files->size(), 2);
}

TEST_F(PostEditorEndToEndTest, ATeamPostFromTheSmileyBoardCarriesThePickedIds)
{
    EXPECT_FALSE(await([&](auto ok, auto fail) { m_service->getTeamPostListByScopeID(kFollowedTeam, ok, fail); }));
    const auto team = cache().teamPostArrayForId(kFollowedTeam);
    PostEditorViewController* editor = open(kFollowedTeam, false);
    ASSERT_NE(editor, nullptr);
    editor->postEditorComponent()->didSelectedAtComplete({SelectAtUser{kStudent, u"张磊"_s}});
    editor->inputAreaView()->setText(editor->inputAreaView()->text() + u"小组见"_s);
    editor->postEditorComponent()->textViewDidChange(editor->inputAreaView());
    EXPECT_TRUE(editor->postEditorComponent()->smileyViewOnSendMsg());
    EXPECT_TRUE(advanceUntil([&] { return navigation->topViewController() == root; }));

    const quint64 posted = firstOwnPost();
    ASSERT_NE(posted, 0u);
    ASSERT_GT(team->count(), 0);
    EXPECT_EQ(team->objectAtIndex(0)->postInfo->postId, posted);
    const ForumPostInfoPtr sent = forumRecord(posted);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->article, u"<M 100001>@张磊</M> 小组见"_s);
    EXPECT_EQ(sent->atUserIds, u"100001"_s);
}

TEST_F(PostEditorEndToEndTest, WithoutNetworkTheScreenStaysAsItWas)
{
    PostEditorViewController* editor = open(kCommunity, true);
    ASSERT_NE(editor, nullptr);
    addPhoto(editor, Qt::green);
    editor->inputAreaView()->setText(u"发不出去"_s);
    editor->postEditorComponent()->textViewDidChange(editor->inputAreaView());
    m_services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    editor->rightHeaderButtonClick(nullptr);
    advance(500ms);
    EXPECT_EQ(navigation->topViewController(), static_cast<UIViewController*>(editor));
    EXPECT_EQ(editor->maskViewLoad(), nullptr);
    EXPECT_TRUE(editor->navigationHeader()->rightButton()->isEnabled());
    EXPECT_EQ(editor->inputAreaView()->text(), u"发不出去"_s);
    EXPECT_EQ(editor->pictureArray().size(), 1);
    EXPECT_EQ(firstOwnPost(), 0u) << "nothing reached the server";
}

} // namespace post_editor_end_to_end_test
