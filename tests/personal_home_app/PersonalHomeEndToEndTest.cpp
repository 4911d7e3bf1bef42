// The personal home as 张磊 meets it against the stand-in backend: the application started the
// way its entry point starts it and 张磊 logged in on the login screen. He sets a new avatar on
// the avatar screen from his me tab with the (injected) camera: the shot cut on the crop screen,
// the cut uploaded as the avatar and the whole photo in chunks, under the mask, and back on the
// me tab. He opens another user's home page with its relation rows, and the photo wall from the
// chat container's button.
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
#include "personal_home/controller/PersonHomeRelations.h"
#include "personal_home/controller/PersonHomeViewController.h"
#include "personal_home/controller/YbQXVwPeopleSetAvatarBaseController.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/detail/PhotoWallPeopleWall.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/CameraService.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"

#include "uikit/UIButton.h"

#include <QPointer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
constexpr quint64 kTeacher = 200002;
constexpr auto kPatience = 60s;

// A camera that is there and shoots one photo.
class InjectedCamera : public CameraService {
public:
    bool hasCamera() const override { return true; }
    Authorization authorizationStatus() const override { return Authorization::Authorized; }
    void capturePhoto(std::function<void(const UIImage&, const platform::Error&)> completion) override
    {
        QImage shot(1200, 1600, QImage::Format_RGB32);
        shot.fill(QColor(40, 120, 160));
        platform::DispatchQueue::main()->async(
            [completion = std::move(completion), shot] { completion(UIImage(shot), platform::Error()); });
    }
};

class PersonalHomeEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        CameraService::install(std::make_shared<InjectedCamera>());
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        CameraService::install(nullptr);
        BackendTest::TearDown();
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

    // The avatar screen over the me tab: a camera shot, cut on the crop screen, goes up under
    // the mask.
    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me && dynamic_cast<MineViewController*>(me->topViewController()));
    auto* avatarScreen = new YbQXVwPeopleSetAvatarBaseController;
    me->pushViewController(avatarScreen, false);
    testsupport::spinFor(100ms);
    uikittest::tapView(avatarScreen->cameraButton());
    // The camera screen comes in a navigation controller of its own, presented over the tabs.
    const auto presentedCamera = [&]() -> CameraPickerController* {
        for (UIViewController* from : {static_cast<UIViewController*>(avatarScreen), static_cast<UIViewController*>(me),
                                       static_cast<UIViewController*>(tabs)}) {
            if (auto* wrapper = dynamic_cast<UINavigationController*>(from->presentedViewController()))
                return dynamic_cast<CameraPickerController*>(wrapper->topViewController());
        }
        return nullptr;
    };
    CameraPickerController* camera = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        camera = presentedCamera();
        return camera && camera->isViewLoaded();
    }, kPatience));
    testsupport::spinFor(500ms);
    camera->takePicture();
    YbQXVwImageCropViewController* crop = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        crop = dynamic_cast<YbQXVwImageCropViewController*>(me->topViewController());
        return crop && crop->isViewLoaded() && crop->view()->window() && !presentedCamera();
    }, kPatience));
    testsupport::spinFor(500ms);
    crop->_actionUse();
    ASSERT_TRUE(testsupport::waitUntil([&] { return avatarScreen->maskViewLoad() != nullptr; }, kPatience))
        << "the mask covers the upload";
    // Once the avatar is set, the mask goes and the screen goes back to the me tab.
    const QPointer<YbQXVwPeopleSetAvatarBaseController> shownAvatarScreen(avatarScreen);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownAvatarScreen || !shownAvatarScreen->maskViewLoad(); }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<MineViewController*>(me->topViewController()) != nullptr; },
                                       kPatience))
        << "the crop screen closed, then the avatar screen";
    EXPECT_EQ(requestCount(u"/face/upload"_s), 1);
    EXPECT_GE(requestCount(u"/photowall/upload"_s), 1);
    EXPECT_EQ(avatarNotices, 1) << "the me tab and the home pages hear of the new avatar";
    const DetailUserInfoPtr own = UserInterface::singleton()->userInfoFromMemoryWithUid(kStudent);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->dwSysAvatar, 0u) << "an uploaded avatar, no built-in one";

    // Another user's home page: the follow and fans rows with their counts, then the black-list,
    // secret-love and winnings rows (the black-list row once the check has answered).
    UINavigationController* chats = shelltest::conversationList()->navigationController();
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(chats));
    testsupport::spinFor(100ms);
    auto* teachers = dynamic_cast<PersonHomeViewController*>(homes->createYbQXVwCtrlPeopleHome(kTeacher, QString()));
    ASSERT_TRUE(teachers);
    chats->pushViewController(teachers, false);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto& state = teachers->relations()->state();
        return state.hasSummary && state.blocked;
    }, kPatience));
    const auto& teacher = teachers->relations()->state();
    EXPECT_TRUE(teacher.following) << "张磊 follows his teachers";
    EXPECT_EQ(teachers->rowTitles(), (QStringList{u"关注 %1"_s.arg(teacher.followCount), u"粉丝 %1"_s.arg(teacher.fansCount),
                                                  u"加入黑名单"_s, u"暗恋Ta"_s, u"中奖记录"_s}));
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
    // The wall's picture is taken once its screen has slid in, without the container's bar.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(wall->photoWall()); }, kPatience));
    uikittest::saveGalleryImage(u"photowall_schoolmates_app.png"_s);
    chats->popViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace
