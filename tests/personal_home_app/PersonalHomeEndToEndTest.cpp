// The personal home as 张磊 meets it against the stand-in backend: the application started the
// way its entry point starts it and 张磊 logged in on the login screen. He sets a new avatar on
// the avatar screen from his me tab (the cut picture as the avatar, the whole photo in chunks,
// under the mask), opens another user's home page with its relation rows, and opens the photo
// wall from the chat container's button.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "RefreshEvents.h"
#include "UIKitTestSupport.h"

#include "testbackend/StandInBackend.h"

#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "personal_home/PersonalHomeInterfaceInstance.h"
#include "personal_home/controller/MineViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/detail/PhotoWallPeopleWall.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"

#include "uikit/UIButton.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
constexpr quint64 kTeacher = 200002;
constexpr auto kPatience = 60s;

class PersonalHomeEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static UIImage picture(QColor color, QSize size)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        return UIImage(image);
    }

    // Heard from before the login: the directory refreshes a few seconds after the link is up.
    RefreshEvents m_directoryRefreshes;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    NotificationObservers m_observers; // last: removed before the rest goes
};

TEST_F(PersonalHomeEndToEndTest, ANewAvatarAnothersRelationRowsAndThePhotoWall)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    int avatarNotices = 0;
    const auto homes =
        InterfaceFactory::factory().interfaceFor<PersonalHomeInterfaceInstance>(InterfaceFactory::kPersonalHomeInterface);
    ASSERT_TRUE(homes);
    homes->loginUserAvatarUpdatedAddObserver(m_observers, [&](const platform::Notification&) { ++avatarNotices; });

    // The avatar screen over the me tab: a camera photo and its cut go up under the mask.
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me && dynamic_cast<MineViewController*>(me->topViewController()));
    auto* avatarScreen = new YbQXVwPeopleSetAvatarBaseController;
    me->pushViewController(avatarScreen, false);
    testsupport::spinFor(100ms);
    const UIImage cut = picture(Qt::darkCyan, QSize(320, 320));
    avatarScreen->peopleAvatarMgr()->uploadAvatarImage(cut, picture(Qt::darkBlue, QSize(1600, 1200)));
    ASSERT_TRUE(avatarScreen->maskViewLoad()) << "the mask covers the upload";
    ASSERT_TRUE(testsupport::waitUntil([&] { return !avatarScreen->peopleAvatarMgr()->isUploading(); }, kPatience));
    EXPECT_FALSE(avatarScreen->maskViewLoad());
    EXPECT_EQ(requestCount(u"/face/upload"_s), 1);
    EXPECT_GE(requestCount(u"/photowall/upload"_s), 1);
    EXPECT_EQ(avatarNotices, 1) << "the me tab and the home pages hear of the new avatar";
    const DetailUserInfoPtr own = UserInterface::singleton()->userInfoFromMemoryWithUid(kStudent);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->dwSysAvatar, 0u) << "an uploaded avatar, no built-in one";
    me->popViewControllerAnimated(false);

    // Another user's home page: the follow and fans rows only.
    UINavigationController* chats = shelltest::conversationList()->navigationController();
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(chats));
    testsupport::spinFor(100ms);
    auto* teachers = dynamic_cast<PersonHomeViewController*>(homes->createYbQXVwCtrlPeopleHome(kTeacher, QString()));
    ASSERT_TRUE(teachers);
    chats->pushViewController(teachers, false);
    testsupport::spinFor(100ms);
    EXPECT_EQ(teachers->rowTitles(), (QStringList{u"关注"_s, u"粉丝"_s}));
    chats->popViewControllerAnimated(false);
    testsupport::spinFor(100ms);

    // The chat container's photo-wall button: the schoolmates' waterfall, from the directory.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_directoryRefreshes.statuses().isEmpty(); }, kPatience))
        << "the directory was refreshed";
    auto* container = dynamic_cast<MessageContainerViewController*>(shelltest::conversationList()->parentViewController());
    ASSERT_TRUE(container);
    ASSERT_TRUE(uikittest::takesTouches(container->titleBarView()->photoWallButton()));
    uikittest::tapView(container->titleBarView()->photoWallButton());
    YbQXVwCtrlModulePhotoWall* wall = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        wall = dynamic_cast<YbQXVwCtrlModulePhotoWall*>(chats->topViewController());
        return wall != nullptr;
    }, kPatience));
    EXPECT_EQ(wall->styleType(), 0);
    EXPECT_EQ(wall->dataType(), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] { return wall->photoWall() && wall->photoWall()->photoCount() > 0; }, kPatience))
        << "the schoolmates of 张磊's unit";
    testsupport::spinFor(300ms);
    uikittest::saveGalleryImage(u"photowall_schoolmates_app.png"_s);
    chats->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace
