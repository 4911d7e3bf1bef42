// A freshman's first start as a finger meets it, against the stand-in backend: the welcome
// pages, the login screen's verify link, the identity check of a free identity, a new pass
// account, the login with it, the bind-mobile prompt with the code the backend sent, and the
// main tabs; a student's new avatar from a folder photo library, picked, cut and uploaded by the
// guide's avatar manager.
#include "AppLogin.h"
#include "BackendTest.h"

#include "register/guide/userImgManager/GuidingSettingImgManager.h"
#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"
#include "register/register_kiv/viewcontroller/BindZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/VerifyMobileForZeltViewController.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "shell/ProcessWideObjects.h"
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
    QDir().mkpath(library.path() + QStringLiteral("/Camera Roll"));
    QImage photo(2400, 1800, QImage::Format_RGB32);
    photo.fill(QColor(40, 120, 200));
    ASSERT_TRUE(photo.save(library.path() + QStringLiteral("/Camera Roll/lake.jpg"), "JPG"));
    ZqAssetsLibrary::setLibraryFolder(library.path());
    ZqAssetsLibrary::setAccessDenied(false);

    m_screens = shelltest::launchToLogin(*(m_delegate = std::make_unique<ZqVexoUAppDelegate>()));
    ASSERT_NE(m_screens.login, nullptr);
    ASSERT_NE(shelltest::logIn(m_screens, QStringLiteral("liuna4"), QStringLiteral("tv100004")), nullptr);
    AvatarStep step;
    GuidingSettingImgManager manager;
    manager.setDelegate(&step);
    manager.setParentVC(topmost(m_screens.front));

    manager.onSetAvatorByAlbum();
    auto* picker = waitForTop<ZqImagePickerController>(m_screens.front);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] { return picker->tableView()->numberOfRowsInSection(0) == 1; }, kPatience));
    uikittest::tapView(picker->tableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    auto* grid = waitForTop<ZqAssetsCollectionViewController>(m_screens.front);
    ASSERT_NE(grid, nullptr);
    const NSIndexPath first = NSIndexPath::indexPathForItem(0, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return grid->collectionView()->cellForItemAtIndexPath(first) != nullptr; }, kPatience));
    uikittest::tapView(grid->collectionView()->cellForItemAtIndexPath(first));
    auto* crop = waitForTop<GuidingCropImgViewController>(m_screens.front);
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

} // namespace
