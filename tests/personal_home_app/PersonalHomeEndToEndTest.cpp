// The personal home as 张磊 meets it against the stand-in backend: the application started the
// way its entry point starts it and 张磊 logged in on the login screen. From his own page,
// opened from the me tab, he sets a new avatar on the avatar screen with the (injected) camera:
// the shot cut on the crop screen, the cut uploaded as the avatar and the whole photo in chunks,
// under the mask, and back on his page. From his follow list he opens his teacher's home page
// with its relation rows, and the teacher's follow and fans lists; then the photo wall from the
// chat container's button.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ChatAppSteps.h"
#include "ConversationList.h"
#include "HomePageSteps.h"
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
#include "sns/controller/relation/YbQXVwCtrlPeopleFans.h"
#include "sns/controller/relation/YbQXVwCtrlPeopleFollow.h"
#include "photowall/controller/YbQXVwCtrlModulePhotoWall.h"
#include "photowall/detail/PhotoWallPeopleWall.h"
#include "shell/core/InterfaceFactory.h"
#include "user/core/UserInterface.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "foundation/event/NotificationObservers.h"

#include "ui_framework/assets/CameraPickerController.h"
#include "ui_framework/assets/CameraService.h"
#include "ui_framework/photo/YbQXVwImageCropViewController.h"
#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include <QJsonArray>
#include <QPointer>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using personal_home_app::personRowInSight;
using personal_home_app::wheelIntoSight;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
constexpr quint64 kTeacher = 200002; // 王天宇, on the second page of 张磊's follows
constexpr quint64 kTeachersIdol = 100007;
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

    // The screen of that type on top of the me tab once it has slid in and `ready` holds.
    template<typename Screen>
    Screen* shown(const std::function<bool(Screen*)>& ready)
    {
        return personal_home_app::shownOnTop<Screen>(m_stack, ready, kPatience);
    }

    bool backTo(UIViewController* screen) { return personal_home_app::backTo(m_stack, screen, kPatience); }

    // Heard from before the login: the directory refreshes a few seconds after the link is up.
    RefreshEvents m_directoryRefreshes;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    UINavigationController* m_stack = nullptr; // the me tab's stack
    NotificationObservers m_observers; // last: removed before the rest goes
};

TEST_F(PersonalHomeEndToEndTest, ANewAvatarAnothersRelationRowsAndThePhotoWall)
{
    // The teacher follows one student, so his follow list has somebody the backend holds.
    control(u"/control/relations/act"_s,
            {{u"action"_s, u"follow"_s}, {u"actors"_s, QJsonArray{qint64(kTeacher)}}, {u"target"_s, qint64(kTeachersIdol)}});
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

    // His own page from the me tab's header, and the avatar screen from its avatar.
    tabs->setSelectedIndex(MainTabViewController::MeTab);
    m_stack = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(m_stack);
    auto* mine = dynamic_cast<MineViewController*>(m_stack->topViewController());
    ASSERT_TRUE(mine);
    ASSERT_TRUE(uikittest::tapWhenTouchable(mine->userHeader(), kPatience));
    auto* own = shown<PersonHomeViewController>([](PersonHomeViewController* page) { return page->uid() == kStudent; });
    ASSERT_TRUE(own);
    ASSERT_TRUE(uikittest::tapWhenTouchable(own->avatarView(), kPatience));
    auto* avatarScreen = shown<YbQXVwPeopleSetAvatarBaseController>([](YbQXVwPeopleSetAvatarBaseController*) { return true; });
    ASSERT_TRUE(avatarScreen);

    // The camera button: a shot from the camera screen, cut on the crop screen, goes up under
    // the mask.
    ASSERT_TRUE(uikittest::tapWhenTouchable(avatarScreen->cameraButton(), kPatience));
    // The camera screen comes in a navigation controller of its own, presented over the tabs.
    const auto presentedCamera = [&]() -> CameraPickerController* {
        for (UIViewController* from : {static_cast<UIViewController*>(avatarScreen), static_cast<UIViewController*>(m_stack),
                                       static_cast<UIViewController*>(tabs)}) {
            if (auto* wrapper = dynamic_cast<UINavigationController*>(from->presentedViewController()))
                return dynamic_cast<CameraPickerController*>(wrapper->topViewController());
        }
        return nullptr;
    };
    CameraPickerController* camera = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        camera = presentedCamera();
        return camera && camera->isViewLoaded() && uikittest::takesTouches(camera->shutterButton());
    }, kPatience));
    uikittest::tapView(camera->shutterButton());
    YbQXVwImageCropViewController* crop = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        crop = dynamic_cast<YbQXVwImageCropViewController*>(m_stack->topViewController());
        return crop && crop->isViewLoaded() && !presentedCamera() && uikittest::takesTouches(crop->confirmButton());
    }, kPatience));
    const QPointer<YbQXVwPeopleSetAvatarBaseController> shownAvatarScreen(avatarScreen);
    uikittest::tapView(crop->confirmButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownAvatarScreen || shownAvatarScreen->maskViewLoad() != nullptr; }, kPatience));
    EXPECT_TRUE(shownAvatarScreen && shownAvatarScreen->maskViewLoad()) << "the mask covers the upload";
    // Once the avatar is set, the mask goes and the screen goes back to his page.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !shownAvatarScreen || !shownAvatarScreen->maskViewLoad(); }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_stack->topViewController() == own; }, kPatience))
        << "the crop screen closed, then the avatar screen";
    EXPECT_EQ(requestCount(u"/face/upload"_s), 1);
    EXPECT_GE(requestCount(u"/photowall/upload"_s), 1) << "the whole photo in chunks";
    EXPECT_EQ(avatarNotices, 1) << "the me tab and the home pages hear of the new avatar";
    const DetailUserInfoPtr ownInfo = UserInterface::singleton()->userInfoFromMemoryWithUid(kStudent);
    ASSERT_TRUE(ownInfo);
    EXPECT_EQ(ownInfo->dwSysAvatar, 0u) << "an uploaded avatar, no built-in one";

    // The teacher's home page from his follow list: the follow and fans rows with their counts,
    // then the black-list, secret-love and winnings rows (the black-list row once the check has
    // answered).
    ASSERT_TRUE(uikittest::tapWhenTouchable(own->rows().at(0), kPatience));
    auto* follows = shown<YbQXVwCtrlPeopleFollow>([](YbQXVwCtrlPeopleFollow* list) { return !list->arrFollow().isEmpty(); });
    ASSERT_TRUE(follows);
    EXPECT_EQ(follows->navigationHeader()->centerTitleLabel()->text(), u"我的关注"_s);
    UITableViewCell* teachersRow = personRowInSight(follows, kTeacher, kPatience);
    ASSERT_TRUE(teachersRow) << "his teacher, on the list's second page";
    uikittest::tapView(teachersRow);
    auto* teachers = shown<PersonHomeViewController>([](PersonHomeViewController* page) {
        const auto& state = page->relations()->state();
        return page->uid() == kTeacher && state.hasSummary && state.blocked;
    });
    ASSERT_TRUE(teachers);
    const auto& teacher = teachers->relations()->state();
    EXPECT_TRUE(teacher.following) << "张磊 follows his teachers";
    EXPECT_EQ(teacher.followCount, 1u);
    EXPECT_EQ(teachers->rowTitles(), (QStringList{u"关注 %1"_s.arg(teacher.followCount), u"粉丝 %1"_s.arg(teacher.fansCount),
                                                  u"加入黑名单"_s, u"暗恋Ta"_s, u"中奖记录"_s}));

    // His follow and fans lists from those rows, under his name, with the people the backend
    // holds for him.
    const auto uidsOf = [](const QList<YbQXPeopleFansPtr>& people) {
        QList<quint64> uids;
        for (const YbQXPeopleFansPtr& person : people)
            uids << person->_id;
        return uids;
    };
    ASSERT_TRUE(wheelIntoSight(teachers, teachers->rows().at(1)));
    ASSERT_TRUE(uikittest::tapWhenTouchable(teachers->rows().at(0), kPatience));
    auto* hisFollows = shown<YbQXVwCtrlPeopleFollow>([](YbQXVwCtrlPeopleFollow* list) { return list->bReqOver(); });
    ASSERT_TRUE(hisFollows);
    EXPECT_EQ(hisFollows->pr_userID(), kTeacher);
    EXPECT_EQ(hisFollows->navigationHeader()->centerTitleLabel()->text(), u"王天宇的关注"_s);
    EXPECT_EQ(uidsOf(hisFollows->arrFollow()), QList<quint64>{kTeachersIdol});
    ASSERT_TRUE(backTo(teachers));
    ASSERT_TRUE(wheelIntoSight(teachers, teachers->rows().at(1)));
    ASSERT_TRUE(uikittest::tapWhenTouchable(teachers->rows().at(1), kPatience));
    auto* hisFans = shown<YbQXVwCtrlPeopleFans>([](YbQXVwCtrlPeopleFans* list) { return list->bReqOver(); });
    ASSERT_TRUE(hisFans);
    EXPECT_EQ(hisFans->pr_userID(), kTeacher);
    EXPECT_EQ(hisFans->navigationHeader()->centerTitleLabel()->text(), u"王天宇的粉丝"_s);
    EXPECT_EQ(hisFans->arrFans().size(), qsizetype(teacher.fansCount));
    EXPECT_TRUE(uidsOf(hisFans->arrFans()).contains(kStudent)) << "张磊 among his fans";
    uikittest::saveGalleryImage(u"personal_home_teachers_fans_app.png"_s);
    m_stack->popToRootViewControllerAnimated(false);
    testsupport::spinFor(100ms);

    // The chat container's photo-wall button: the schoolmates' waterfall, from the directory.
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_directoryRefreshes.statuses().isEmpty(); }, kPatience))
        << "the directory was refreshed";
    UINavigationController* chats = shelltest::conversationList()->navigationController();
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(chats));
    auto* container = dynamic_cast<MessageContainerViewController*>(shelltest::conversationList()->parentViewController());
    ASSERT_TRUE(container);
    ASSERT_TRUE(uikittest::tapWhenTouchable(container->titleBarView()->photoWallButton(), kPatience));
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
