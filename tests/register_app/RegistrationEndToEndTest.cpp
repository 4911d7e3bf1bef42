// A freshman's first start as a finger meets it, against the stand-in backend: the welcome
// pages, the login screen's verify link, the identity check of a free identity, a new pass
// account, the login with it, the bind-mobile prompt with the code the backend sent, and the
// main tabs; a student's new avatar from a folder photo library, picked, cut and uploaded by the
// guide's avatar manager.
#include "AppLogin.h"
#include "BackendTest.h"

#include "register/guide/GuidingDataSingleton.h"
#include "register/guide/controller/QNGuidingSchoolMatesViewController.h"
#include "register/guide/controller/QNJoiningStartViewController.h"
#include "register/guide/controller/QNStepOneSettingImageViewController.h"
#include "register/guide/controller/QNStepTwoFriendAttentionViewController.h"
#include "register/guide/userImgManager/GuidingCropImgViewController.h"
#include "register/guide/userImgManager/GuidingSettingImgManager.h"
#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"
#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/VerifyMobileForZeltViewController.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "shell/ProcessWideObjects.h"
#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "sns/core/FriendGroupDao.h"
#include "ui_framework/assets/ZqAssetsLibrary.h"
#include "ui_framework/photo_picker/ZqAssetsCollectionViewController.h"
#include "user/core/DetailUserInfo.h"
#include "user/core/UserInterface.h"

#include "testsupport/FakeServices.h"
#include "testsupport/TempDir.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UICollectionView.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"
#include "uikit/UIWindow.h"

#include <QDir>
#include <QJsonArray>
#include <QImage>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

constexpr auto kPatience = 60s;

// The screen on top of what the front screen presents, or of the front screen itself.
UIViewController* topmost(UINavigationController* front)
{
    UIViewController* shown = front;
    while (shown->presentedViewController())
        shown = shown->presentedViewController();
    if (auto* navigation = dynamic_cast<UINavigationController*>(shown))
        return navigation->topViewController();
    return shown;
}

template<typename Screen>
Screen* waitForTop(UINavigationController* front)
{
    Screen* found = nullptr;
    testsupport::waitUntil([&] { return (found = dynamic_cast<Screen*>(topmost(front))) != nullptr; }, kPatience);
    // A finger touches it once the push has come to rest.
    if (found)
        EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(found->view()); }, kPatience));
    return found;
}

// A folder photo library of one photo, as the tests' camera roll.
void makePhotoLibrary(const testsupport::TempDir& library)
{
    QDir().mkpath(library.path() + QStringLiteral("/Camera Roll"));
    QImage photo(2400, 1800, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    ASSERT_TRUE(photo.save(library.path() + QStringLiteral("/Camera Roll/lake.jpg"), "JPG"));
    ZqAssetsLibrary::setLibraryFolder(library.path());
    ZqAssetsLibrary::setAccessDenied(false);
}

// In the library picker the guide's manager opened: the album, its first photo, then the crop
// screen, which answers once it shows.
GuidingCropImgViewController* pickFirstLibraryPhoto(UINavigationController* front)
{
    auto* picker = waitForTop<ZqImagePickerController>(front);
    EXPECT_NE(picker, nullptr);
    if (!picker)
        return nullptr;
    EXPECT_TRUE(testsupport::waitUntil([&] { return picker->tableView()->numberOfRowsInSection(0) == 1; }, kPatience));
    uikittest::tapView(picker->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    auto* grid = waitForTop<ZqAssetsCollectionViewController>(front);
    EXPECT_NE(grid, nullptr);
    if (!grid)
        return nullptr;
    const NSIndexPath first = NSIndexPath::indexPathForItem(0, 0);
    EXPECT_TRUE(testsupport::waitUntil([&] { return grid->collectionView()->cellForItemAtIndexPath(first) != nullptr; }, kPatience));
    uikittest::tapView(grid->collectionView()->cellForItemAtIndexPath(first));
    return waitForTop<GuidingCropImgViewController>(front);
}

class RegistrationEndToEndTest : public BackendTest {
protected:
    // Starts the application through its welcome pages and opens the identity check from the
    // login screen's verify link.
    AutoVerifyPersonIdentifyViewController* openCheckFromTheLoginScreen()
    {
        m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
        if (!m_screens.login)
            return nullptr;
        uikittest::tapView(m_screens.login->btnGoToVerify());
        return waitForTop<AutoVerifyPersonIdentifyViewController>(m_screens.front);
    }

    void TearDown() override
    {
        shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    testsupport::FakeServices m_services;
    shelltest::FrontScreens m_screens;
    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
};

TEST_F(RegistrationEndToEndTest, AFreshmanRegistersFromTheVerifyLinkBindsAMobileAndReachesTheMainTabs)
{
    // Her first-run guide is another test's: here the login goes straight on to the mobile.
    control(QStringLiteral("/control/users/100031"), QJsonObject{{QStringLiteral("guided"), true}});
    makeProcessWideObjects();
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    ASSERT_TRUE(m_delegate->didFinishLaunching());
    UIScreen::mainScreen()->displayWidget()->show();
    auto* front = dynamic_cast<UINavigationController*>(m_delegate->getCurrentWindow()->rootViewController());
    ASSERT_NE(front, nullptr);
    ASSERT_NE(waitForTop<WelcomeBootViewController>(front), nullptr) << "the first start's welcome pages";
    ASSERT_TRUE(shelltest::passWelcomePages(front));
    m_screens.front = front;
    m_screens.login = waitForTop<SchoolLoginViewController>(front);
    ASSERT_NE(m_screens.login, nullptr);

    uikittest::tapView(m_screens.login->btnGoToVerify());
    auto* check = waitForTop<AutoVerifyPersonIdentifyViewController>(front);
    ASSERT_NE(check, nullptr);
    check->setInputName(QStringLiteral("林小雨"));
    check->setInputIdNumber(QStringLiteral("420100200702040622"));
    uikittest::tapView(check->checkButton());

    auto* reg = waitForTop<RegZeltToPersonIdentifyViewController>(front);
    ASSERT_NE(reg, nullptr);
    uikittest::typeInto(reg->accountField(), QStringLiteral("linxy2025"));
    reg->passwordField()->setText(QStringLiteral("secret12"));
    reg->repeatField()->setText(QStringLiteral("secret12"));
    reg->onSubmit();

    auto* prompt = waitForTop<BindMobileToZeltViewController>(front);
    ASSERT_NE(prompt, nullptr) << "the new pass account logged in and has no security mobile";
    prompt->phoneTextField()->setText(QStringLiteral("15012345678"));
    uikittest::tapView(prompt->nextButton());
    auto* code = waitForTop<VerifyMobileForZeltViewController>(front);
    ASSERT_NE(code, nullptr);
    const QString sms = controlGet(QStringLiteral("/control/registration"))
                            .value(QStringLiteral("smsCodes")).toObject().value(QStringLiteral("15012345678")).toString();
    ASSERT_EQ(sms.size(), 6);
    code->verifyCodeTextField()->setText(sms);
    uikittest::tapView(code->doneButton());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<MainTabViewController*>(front->presentedViewController()) != nullptr; }, kPatience))
        << "the main tabs follow the binding";
}

TEST_F(RegistrationEndToEndTest, ABoundIdentityFillsTheLoginNameWithItsAccount)
{
    AutoVerifyPersonIdentifyViewController* check = openCheckFromTheLoginScreen();
    ASSERT_NE(check, nullptr);
    check->setInputName(QStringLiteral("许晴"));
    check->setInputIdNumber(QStringLiteral("350200200704100665"));
    uikittest::tapView(check->checkButton());
    ASSERT_TRUE(testsupport::waitUntil([] { return !uikittest::shownAlerts().isEmpty(); }, kPatience));
    UIButton* login = nullptr;
    for (UIButton* button : uikittest::subviewsOfType<UIButton>(uikittest::shownAlerts().last()))
        if (button->currentTitle() == QStringLiteral("用该帐号登录"))
            login = button;
    ASSERT_NE(login, nullptr);
    // The alert has come to rest when its button takes a finger where it stands.
    QRectF resting;
    ASSERT_TRUE(testsupport::waitUntil(
        [&] {
            const QRectF now = login->convertRectToView(login->bounds(), nullptr);
            const bool still = now == resting;
            resting = now;
            return still && uikittest::takesTouches(login);
        },
        kPatience));
    uikittest::tapView(login);
    ASSERT_NE(waitForTop<SchoolLoginViewController>(m_screens.front), nullptr);
    EXPECT_EQ(m_screens.login->tfName()->text(), QStringLiteral("xuqing.taken"));
}

TEST_F(RegistrationEndToEndTest, ASpareAccountIsBoundAfterTheCentresCaptchaAndLogsIn)
{
    control(QStringLiteral("/control/securitycentre"), {{QStringLiteral("captchaOnInit"), true}});
    AutoVerifyPersonIdentifyViewController* check = openCheckFromTheLoginScreen();
    ASSERT_NE(check, nullptr);
    check->setInputName(QStringLiteral("周子轩"));
    check->setInputIdNumber(QStringLiteral("370200200703070656"));
    uikittest::tapView(check->checkButton());
    auto* reg = waitForTop<RegZeltToPersonIdentifyViewController>(m_screens.front);
    ASSERT_NE(reg, nullptr);
    uikittest::tapView(reg->existAccountLink());
    auto* bind = waitForTop<BindZeltToPersonIdentifyViewController>(m_screens.front);
    ASSERT_NE(bind, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !bind->captchaField()->isHidden(); }, kPatience));
    const QJsonObject sessions = controlGet(QStringLiteral("/control/captchas")).value(QStringLiteral("securitycentre")).toObject();
    ASSERT_FALSE(sessions.isEmpty());
    // The login screen's own session after the binding asks for none.
    control(QStringLiteral("/control/securitycentre"), {{QStringLiteral("captchaOnInit"), false}});
    bind->accountField()->setText(QStringLiteral("zhouzx.old"));
    bind->passwordField()->setText(QStringLiteral("tv100032"));
    bind->captchaField()->setText(sessions.begin().value().toString());
    bind->onSubmit();
    // Without a security mobile the prompt follows the login; an empty number skips it.
    auto* prompt = waitForTop<BindMobileToZeltViewController>(m_screens.front);
    ASSERT_NE(prompt, nullptr) << "the bound account logged in";
    uikittest::tapView(prompt->nextButton());
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()) != nullptr; },
        kPatience));
}

// 周子轩 logs in with his pass account, which has no security mobile. The prompt has no way back
// but giving up: the back key gives it up as its "放弃绑定" does, and the main tabs follow in
// place of the login screen's wait.
TEST_F(RegistrationEndToEndTest, TheBackKeyOnTheMobilePromptGivesItUpAndTheMainTabsFollow)
{
    // His first-run guide is another test's.
    control(QStringLiteral("/control/users/100032"), QJsonObject{{QStringLiteral("guided"), true}});
    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    SchoolLoginViewController* login = m_screens.login;
    uikittest::typeInto(login->tfName(), QStringLiteral("zhouzx.old"));
    uikittest::typeInto(login->tfPwd(), QStringLiteral("tv100032"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::tapView(login->btnLogin());
    auto* prompt = waitForTop<BindMobileToZeltViewController>(m_screens.front);
    ASSERT_NE(prompt, nullptr) << "the pass account logged in and has no security mobile";
    EXPECT_TRUE(login->isShowedLoginProcessView()) << "the login's wait under the prompt";

    uikittest::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()) != nullptr; },
        kPatience))
        << "the main tabs follow the step given up";
    EXPECT_TRUE(testsupport::waitUntil([&] { return !login->isShowedLoginProcessView(); }, kPatience))
        << "the login's wait has ended";
    EXPECT_EQ(count(QStringLiteral("/zqsoap/sendcode")), 0);
}

// The guide's avatar step: what it hears of the crop and the upload.
struct AvatarStep : GuidingSetAvatarDelegate {
    void hideMaskViewForLoad() override { hidden = true; }
    void avatarRefreshAfterUpload(const UIImage&, bool status) override { uploaded = status; }
    void guidingDidFinishCropImg(const UIImage&) override { cropped = true; }
    bool cropped = false;
    bool hidden = false;
    bool uploaded = false;
};

// 刘娜's profile names system avatar 4 until her own picture is uploaded.
TEST_F(RegistrationEndToEndTest, TheGuidesManagerPicksCutsAndUploadsALibraryPhotoAsTheNewAvatar)
{
    testsupport::TempDir library;
    makePhotoLibrary(library);

    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    ASSERT_NE(shelltest::logIn(m_screens, QStringLiteral("liuna4"), QStringLiteral("tv100004")), nullptr);
    AvatarStep step;
    GuidingSettingImgManager manager;
    manager.setDelegate(&step);
    manager.setParentVC(topmost(m_screens.front));

    manager.onSetAvatorByAlbum();
    auto* crop = pickFirstLibraryPhoto(m_screens.front);
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(crop->sourceImage().size(), QSizeF(1920, 1440));
    uikittest::tapView(crop->doneButton());
    ASSERT_TRUE(step.cropped);

    manager.upLoadImageHandle();
    ASSERT_TRUE(testsupport::waitUntil([&] { return step.hidden; }, kPatience));
    EXPECT_TRUE(step.uploaded);
    EXPECT_EQ(count(QStringLiteral("/face/upload")), 1);
    EXPECT_EQ(count(QStringLiteral("/photowall/upload")), 1);

    std::optional<std::uint32_t> sysAvatar;
    UserInterface::singleton()->userInfoFromNetWithUid(
        100004, [&](const DetailUserInfoPtr& info, UserInfoCacheType, const std::optional<platform::Error>&) {
            sysAvatar = info ? info->dwSysAvatar : 99u;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return sysAvatar.has_value(); }, kPatience));
    EXPECT_EQ(*sysAvatar, 0u) << "the profile names the uploaded picture, no system avatar";
}

// 林小雨 has not been through the guide: her first login shows it between the login and the
// mobile prompt. She picks and cuts an avatar, chooses two schoolmates and finishes.
TEST_F(RegistrationEndToEndTest, AnUnguidedStudentsFirstLoginRunsTheGuideAndGoesOn)
{
    testsupport::TempDir library;
    makePhotoLibrary(library);
    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    SchoolLoginViewController* login = m_screens.login;
    uikittest::typeInto(login->tfName(), QStringLiteral("2025110101@1001"));
    uikittest::typeInto(login->tfPwd(), QStringLiteral("tv100031"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::tapView(login->btnLogin());

    auto* start = waitForTop<QNJoiningStartViewController>(m_screens.front);
    ASSERT_NE(start, nullptr) << "the guide's start page follows the login";
    uikittest::tapView(start->startButton());
    auto* avatarStep = waitForTop<QNStepOneSettingImageViewController>(m_screens.front);
    ASSERT_NE(avatarStep, nullptr);
    uikittest::tapView(avatarStep->localPhotoButton());
    auto* crop = pickFirstLibraryPhoto(m_screens.front);
    ASSERT_NE(crop, nullptr);
    uikittest::tapView(crop->doneButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return avatarStep->isSuccessSettingImg(); }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(avatarStep->topRightButton()); }, kPatience));
    uikittest::tapView(avatarStep->topRightButton());

    auto* followStep = waitForTop<QNStepTwoFriendAttentionViewController>(m_screens.front);
    ASSERT_NE(followStep, nullptr) << "the avatar was uploaded and suggestions were found";
    EXPECT_EQ(count(QStringLiteral("/face/upload")), 1);
    QNGuidingSchoolMatesViewController* grid = followStep->schoolVC();
    ASSERT_GE(grid->datas().size(), 2);
    QList<quint64> chosen;
    for (int index : {0, 1}) {
        UITableViewCell* row = grid->mainTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
        ASSERT_NE(row, nullptr);
        uikittest::tapView(row->contentView()->viewWithTag(200 + index));
        chosen << grid->datas().at(index).uid;
    }
    ASSERT_EQ(grid->getAllselectedAttentionedUids(), chosen);
    uikittest::tapView(followStep->topRightButton());

    EXPECT_TRUE(testsupport::waitUntil([&] { return m_screens.front->presentedViewController() == nullptr
                                                     || dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()); },
                                       kPatience))
        << "every guide screen is dismissed and the login flow goes on";
    EXPECT_EQ(count(QStringLiteral("/relation_api/idol_batch/idol_uid_str/%1,%2").arg(chosen[0]).arg(chosen[1])), 1);
    EXPECT_EQ(count(QStringLiteral("/friend/friendapply")), 1);
    EXPECT_GE(count(QStringLiteral("/ajax/score/initwizard")), 1);
    EXPECT_TRUE(testsupport::waitUntil([&] {
        const QList<quint64> members = FriendGroupDao::instance().getFriendUids();
        return members.contains(chosen[0]) && members.contains(chosen[1]);
    }, kPatience)) << "group 0 holds both";
}

TEST_F(RegistrationEndToEndTest, AGuidedStudentsLoginSkipsTheGuide)
{
    control(QStringLiteral("/control/users/100031"), QJsonObject{{QStringLiteral("guided"), true}});
    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    EXPECT_NE(shelltest::logIn(m_screens, QStringLiteral("2025110101@1001"), QStringLiteral("tv100031")), nullptr);
    EXPECT_EQ(count(QStringLiteral("/api/guide/getpic")), 0);
}

TEST_F(RegistrationEndToEndTest, WithoutSuggestionsTheGuideEndsAtTheAvatarStep)
{
    const QJsonObject nobody{{QStringLiteral("data"), QJsonArray{}}};
    // The start page's request and the avatar step's.
    control(QStringLiteral("/control/script"), QJsonObject{{QStringLiteral("path"), QStringLiteral("/api/guide/setinfo")},
                                                         {QStringLiteral("status"), 200},
                                                         {QStringLiteral("body"), nobody},
                                                         {QStringLiteral("times"), 2}});
    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    SchoolLoginViewController* login = m_screens.login;
    uikittest::typeInto(login->tfName(), QStringLiteral("2025110101@1001"));
    uikittest::typeInto(login->tfPwd(), QStringLiteral("tv100031"));
    ASSERT_TRUE(testsupport::waitUntil([&] { return login->agentForVexoSCLogin()->isLoginInit(); }, kPatience));
    uikittest::tapView(login->btnLogin());
    auto* start = waitForTop<QNJoiningStartViewController>(m_screens.front);
    ASSERT_NE(start, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return count(QStringLiteral("/api/guide/setinfo")) == 1; }, kPatience));
    uikittest::tapView(start->startButton());
    auto* avatarStep = waitForTop<QNStepOneSettingImageViewController>(m_screens.front);
    ASSERT_NE(avatarStep, nullptr);
    uikittest::tapView(avatarStep->topRightButton());
    const bool ended = testsupport::waitUntil([&] { return m_screens.front->presentedViewController() == nullptr
                                                     || dynamic_cast<MainTabViewController*>(m_screens.front->presentedViewController()); },
                                       kPatience);
    UIViewController* inFront = topmost(m_screens.front);
    EXPECT_TRUE(ended) << "the guide ended at the avatar step; in front: " << typeid(*inFront).name();
    EXPECT_EQ(count(QStringLiteral("/api/guide/setinfo")), 2);
    EXPECT_EQ(count(QStringLiteral("/relation_api/idol_batch/idol_uid_str/")), 0);
}

} // namespace
