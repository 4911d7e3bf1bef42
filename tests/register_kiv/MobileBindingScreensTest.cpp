// The bind-mobile prompt and the code screen against the stand-in backend, the countdown on
// the virtual clock, and the welcome pages.
#include "RegisterScreenFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/net/VerifyKivIdentify.h"
#include "register/register_kiv/viewcontroller/BindMobileToZeltViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/VerifyMobileForZeltViewController.h"
#include "register/register_kiv/viewcontroller/WelcomeBootViewController.h"

#include "shell/browser/ZqActivityPageControl.h"
#include "ui_framework/view/LayoutMetrics.h"
#include "user/core/CurUserInfo.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "uikittest/UIKitTestSupport.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class MobileBindingScreensTest : public RegisterScreenTest {
protected:
    // A pass account's session as the current user's (the free identity registered), and its
    // account-platform id.
    std::uint64_t signInNewAccount()
    {
        bool done = false;
        QVariantMap reply;
        VerifyKivIdentify::netPostRegToPersonIdentify(
            [&](const HTTPRequestOperation::Ptr&, const QString&, bool, const QVariant& result) {
                reply = result.toMap();
                done = true;
            },
            kFreeName, kFreeIdCard, QStringLiteral("linxy2025"), QStringLiteral("secret12"), QStringLiteral("b-1"));
        EXPECT_TRUE(waitFor([&] { return done; }));
        CurUserInfo::instance().setStrSid(reply.value(QStringLiteral("wem_sid")).toString());
        return reply.value(QStringLiteral("wem_uid")).toULongLong();
    }
    BindMobileToZeltViewController* openPrompt(std::uint64_t wemUid)
    {
        auto* prompt = static_cast<BindMobileToZeltViewController*>(module->bindPhoneViewControllerWithWemUid(
            wemUid, [this](UIViewController* screen) { successes << screen; },
            [this](UIViewController* screen) { cancels << screen; }));
        push(prompt);
        return prompt;
    }
    VerifyMobileForZeltViewController* openCodeScreen(const QString& phone = QStringLiteral("15012345678"))
    {
        auto* code = ZqBaseViewController::create<VerifyMobileForZeltViewController>();
        code->setUid(7);
        code->setPhoneNumber(phone);
        code->setBindSuccess([this](VerifyMobileForZeltViewController* screen) { successes << screen; });
        code->setBindCancel([this](VerifyMobileForZeltViewController* screen) { cancels << screen; });
        push(code);
        return code;
    }
    void tick(int seconds) { advance(std::chrono::seconds(seconds)); }

    QList<UIViewController*> successes;
    QList<UIViewController*> cancels;
};

TEST_F(MobileBindingScreensTest, PromptSkipsOnAnEmptyNumberAndRefusesMalformedOnesLocally)
{
    BindMobileToZeltViewController* prompt = openPrompt(1);
    prompt->onSubmit();
    EXPECT_EQ(cancels, QList<UIViewController*>{prompt});
    EXPECT_TRUE(shownAlertTitles().isEmpty());

    const QStringList refused = {QStringLiteral("1501234567"),  QStringLiteral("150123456789"), QStringLiteral("15412345678"),
                                 QStringLiteral("12012345678"), QStringLiteral("14012345678"),  QStringLiteral("16012345678"),
                                 QStringLiteral("17012345678"), QStringLiteral("19012345678"),  QStringLiteral(" 15012345678"),
                                 QStringLiteral("15012345678 ")};
    for (const QString& number : refused) {
        prompt->phoneTextField()->setText(number);
        prompt->onSubmit();
        settle();
        EXPECT_EQ(shownAlertMessages(), QStringList{QStringLiteral("请输入正确的11位手机号码")}) << number.toStdString();
        EXPECT_EQ(shownAlertTitles(), QStringList{QStringLiteral("绑定")});
        pressAlertButton(QStringLiteral("重新输入"));
        settle();
    }
    EXPECT_EQ(cancels.size(), 1);
    prompt->phoneTextField()->setText(QStringLiteral("17012345678"));
    prompt->onSubmit();
    settle();
    pressAlertButton(QStringLiteral("放弃绑定"));
    // The alert's controller lets go of itself once the dismissal has run.
    settle();
    EXPECT_EQ(cancels.size(), 2);
    EXPECT_EQ(count(QStringLiteral("/zqsoap/sendcode")), 0);
}

// The prompt's only way out is giving up: the back key does that through the cancel block, never
// by closing the screen itself, and does nothing while the code is being requested. On the code
// screen the key goes back to the prompt, as that screen's back button does.
TEST_F(MobileBindingScreensTest, TheBackKeyGivesThePromptUpButNotWhileTheCodeIsBeingRequested)
{
    const std::uint64_t wemUid = signInNewAccount();
    BindMobileToZeltViewController* prompt = openPrompt(wemUid);
    prompt->phoneTextField()->setText(QStringLiteral("15012345678"));
    prompt->onSubmit();
    ASSERT_TRUE(prompt->loadingView().isShown());
    uikittest::pressKey(Qt::Key_Escape);
    EXPECT_TRUE(cancels.isEmpty()) << "the code is being requested";
    EXPECT_EQ(topScreen(), prompt);

    ASSERT_TRUE(waitFor([this] { return dynamic_cast<VerifyMobileForZeltViewController*>(topScreen()); }));
    settle();
    uikittest::pressKey(Qt::Key_Escape);
    settle();
    EXPECT_EQ(topScreen(), prompt) << "back from the code screen";
    EXPECT_TRUE(cancels.isEmpty());

    uikittest::pressKey(Qt::Key_Escape);
    settle();
    EXPECT_EQ(cancels, QList<UIViewController*>{prompt});
    EXPECT_EQ(topScreen(), prompt) << "only the creator's block closes the prompt";
}

TEST_F(MobileBindingScreensTest, CodeFromTheBackendBindsTheNumberThroughTheCodeScreen)
{
    const std::uint64_t wemUid = signInNewAccount();
    BindMobileToZeltViewController* prompt = openPrompt(wemUid);
    uikittest::saveGalleryImage(QStringLiteral("register_bind_mobile_prompt.png"));
    prompt->phoneTextField()->setText(QStringLiteral("18912345678"));
    prompt->onSubmit();
    EXPECT_FALSE(prompt->nextButton()->isEnabled()) << "a second tap sends nothing";
    uikittest::tapView(prompt->nextButton());
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<VerifyMobileForZeltViewController*>(topScreen()); }));
    EXPECT_EQ(count(QStringLiteral("/zqsoap/sendcode")), 1);
    EXPECT_TRUE(prompt->nextButton()->isEnabled());
    settle();
    auto* code = static_cast<VerifyMobileForZeltViewController*>(topScreen());
    tick(12);
    EXPECT_EQ(code->tipLabel()->text(), QStringLiteral("已发送短信验证码，接收短信大约需要38秒钟"));
    uikittest::saveGalleryImage(QStringLiteral("register_sms_code_countdown.png"));

    const QString sms = controlGet(QStringLiteral("/control/registration"))
                            .value(QStringLiteral("smsCodes")).toObject().value(QStringLiteral("18912345678")).toString();
    ASSERT_EQ(sms.size(), 6);
    code->verifyCodeTextField()->setText(sms);
    code->onSubmit();
    ASSERT_TRUE(waitFor([this] { return !successes.isEmpty(); }));
    EXPECT_EQ(successes, QList<UIViewController*>{prompt});
    EXPECT_TRUE(cancels.isEmpty());
    EXPECT_EQ(bodies(QStringLiteral("/zqsoap/bindsecphone")).first().value(QStringLiteral("uid")).toInteger(), qint64(wemUid));
}

TEST_F(MobileBindingScreensTest, GivingUpOnTheCodeScreenReachesThePromptsCancel)
{
    const std::uint64_t wemUid = signInNewAccount();
    BindMobileToZeltViewController* prompt = openPrompt(wemUid);
    prompt->phoneTextField()->setText(QStringLiteral("15012345678"));
    prompt->onSubmit();
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<VerifyMobileForZeltViewController*>(topScreen()); }));
    settle();
    static_cast<VerifyMobileForZeltViewController*>(topScreen())->onSubmit();
    settle();
    EXPECT_EQ(cancels, QList<UIViewController*>{prompt});
    EXPECT_EQ(count(QStringLiteral("/zqsoap/bindsecphone")), 0);
}

TEST_F(MobileBindingScreensTest, CountdownRunsFrom50ToZeroAndTheResendButtonComesOnThe51stTick)
{
    VerifyMobileForZeltViewController* code = openCodeScreen();
    EXPECT_EQ(code->timeCount(), 50);
    EXPECT_TRUE(code->resendButton()->isHidden());
    tick(50);
    EXPECT_EQ(code->tipLabel()->text(), QStringLiteral("已发送短信验证码，接收短信大约需要0秒钟"));
    EXPECT_FALSE(code->tipLabel()->isHidden());
    EXPECT_TRUE(code->resendButton()->isHidden());
    tick(1);
    EXPECT_TRUE(code->tipLabel()->isHidden());
    EXPECT_FALSE(code->resendButton()->isHidden());
    EXPECT_FALSE(code->isCountingDown());

    signInNewAccount();
    uikittest::tapView(code->resendButton());
    ASSERT_TRUE(waitFor([code] { return !code->loadingView().isShown(); }));
    EXPECT_EQ(code->timeCount(), 50);
    EXPECT_FALSE(code->tipLabel()->isHidden());
    EXPECT_TRUE(code->resendButton()->isHidden());

    navigation->popViewControllerAnimated(false);
    settle();
    const int left = code->timeCount();
    tick(5);
    EXPECT_EQ(code->timeCount(), left) << "leaving stops the countdown";
}

TEST_F(MobileBindingScreensTest, AnEmptyCodeGivesUpAtOnceAndABindWithoutMessageStillBinds)
{
    VerifyMobileForZeltViewController* code = openCodeScreen();
    code->onSubmit();
    EXPECT_EQ(cancels, QList<UIViewController*>{code});
    EXPECT_EQ(count(QStringLiteral("/zqsoap/bindsecphone")), 0);

    signInNewAccount();
    script(QStringLiteral("/zqsoap/bindsecphone"), {{QStringLiteral("status"), 200}, {QStringLiteral("body"), QJsonObject{}}});
    code->verifyCodeTextField()->setText(QStringLiteral("123456"));
    code->onSubmit();
    ASSERT_TRUE(waitFor([this] { return !successes.isEmpty(); }));
    EXPECT_EQ(shownToasts(), QStringList{QString()});
}

TEST_F(MobileBindingScreensTest, ARefusedCodeOffersToTypeAgainOrGiveUp)
{
    signInNewAccount();
    VerifyMobileForZeltViewController* code = openCodeScreen();
    code->verifyCodeTextField()->setText(QStringLiteral("000000"));
    code->onSubmit();
    ASSERT_TRUE(waitFor([] { return !shownAlertTitles().isEmpty(); }));
    settle();
    EXPECT_EQ(shownAlertTitles(), QStringList{QStringLiteral("验证")});
    pressAlertButton(QStringLiteral("重新输入"));
    settle();
    EXPECT_TRUE(code->verifyCodeTextField()->text().isEmpty());
    EXPECT_TRUE(cancels.isEmpty());
}

class WelcomePagesTest : public RegisterScreenTest {};

TEST_F(WelcomePagesTest, PicturesFollowTheScreenHeight)
{
    EXPECT_EQ(WelcomeBootViewController::pictureNamesForScreenHeight(568),
              (QStringList{QStringLiteral("welcome_front-568h@2x.jpg"), QStringLiteral("welcome_now-568h@2x.jpg"),
                           QStringLiteral("verify_identify-568h@2x.jpg")}));
    EXPECT_EQ(WelcomeBootViewController::pictureNamesForScreenHeight(480),
              (QStringList{QStringLiteral("welcome_front@2x.jpg"), QStringLiteral("welcome_now@2x.jpg"),
                           QStringLiteral("verify_identify@2x.jpg")}));
}

// The first frame decodes only the first page's picture; each other page gets its own as a swipe
// brings it into view.
TEST_F(WelcomePagesTest, EachPagesPictureIsDecodedWhenTheSwipeBringsItIntoView)
{
    auto* welcome = new WelcomeBootViewController();
    push(welcome);
    const QStringList names = WelcomeBootViewController::pictureNamesForScreenHeight(gScreenHeight);
    const auto shows = [&](int page) { return !welcome->pictureView(page)->image().isNull(); };
    ASSERT_TRUE(shows(0));
    EXPECT_FALSE(shows(1));
    EXPECT_FALSE(shows(2));

    const double width = welcome->scrollView()->bounds().width();
    const double y = welcome->scrollView()->bounds().height() / 2;
    uikittest::drag(QPointF(width - 20, y), QPointF(width - 80, y));
    settle();
    EXPECT_TRUE(shows(1)) << "the second page shows its picture as soon as it comes in";
    EXPECT_FALSE(shows(2));
    welcome->scrollView()->setContentOffset(QPointF(1.5 * width, 0));
    EXPECT_TRUE(shows(2));
    for (int page = 0; page < 3; ++page)
        EXPECT_TRUE(welcome->pictureView(page)->image().isSameImage(UIImage::imageNamedAtDisplayDensity(names.at(page)))) << page;
}

// Decoded at the display's density, a page looks on screen as the whole picture does, up to what
// a smooth scale changes: the JPEG decoder scales in its frequency domain, a filter of its own
// beside the painter's, so a photo's fine detail may differ by a few more levels than a drawing's.
TEST_F(WelcomePagesTest, APagesPictureAtTheDisplaysDensityLooksAsTheWholeOne)
{
    auto* welcome = new WelcomeBootViewController();
    push(welcome);
    UIImageView* first = welcome->pictureView(0);
    const QString name = WelcomeBootViewController::pictureNamesForScreenHeight(gScreenHeight).at(0);
    const UIImage whole = UIImage::imageNamed(name);
    ASSERT_FALSE(whole.isNull());
    EXPECT_EQ(first->image().size(), whole.size()) << "the same size in points";
    const qreal density = std::min<qreal>(UIImage::displayDensity(), 2);
    EXPECT_EQ(first->image().image().size(), (whole.size() * density).toSize());
    const QImage shown = uikittest::grabScreen();
    first->setImage(whole);
    settle();
    EXPECT_TRUE(uikittest::sameLookUpToASmoothScale(uikittest::grabScreen(), shown, first->convertRectToView(first->bounds(), window.get()),
                                                    16));
}

TEST_F(WelcomePagesTest, OnlyTheThirdPageEndsTheWelcome)
{
    auto* welcome = new WelcomeBootViewController();
    int ends = 0;
    welcome->setGoVerify([&ends](WelcomeBootViewController*) { ++ends; });
    push(welcome);
    EXPECT_TRUE(UIApplication::sharedApplication()->isStatusBarHidden());
    uikittest::saveGalleryImage(QStringLiteral("register_welcome_page.png"));
    const double width = welcome->scrollView()->bounds().width();
    const auto swipeTo = [&](int page) {
        const double y = welcome->scrollView()->bounds().height() / 2;
        const QPointF from(width - 20, y);
        for (int step = welcome->pageControl()->currentPage(); step < page; ++step) {
            uikittest::drag(from, QPointF(20, y));
            settle();
        }
    };
    swipeTo(1);
    EXPECT_EQ(welcome->pageControl()->currentPage(), 1);
    EXPECT_EQ(ends, 0);
    swipeTo(2);
    ASSERT_TRUE(waitAdvancing([&ends] { return ends == 1; }));
    EXPECT_EQ(welcome->pageControl()->currentPage(), 1) << "the second dot stays lit on the third page";
    EXPECT_FALSE(UIApplication::sharedApplication()->isStatusBarHidden());
}

} // namespace
