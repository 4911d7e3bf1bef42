// The school login screen without a backend: its login types and fields, the captcha row, the
// saved-account drop-down, the wait view, and the start of work from the remembered accounts
// with the automatic-login schedule.
#include "LoginScreenFixture.h"

#include "login/agent/YbVexoSecurityCenterLoginAgent.h"
#include "login/view/LoginImages.h"
#include "login/view/LoginUserListView.h"
#include "login/view/LoginUserListViewCell.h"
#include "login/view/LoginWaitView.h"

#include "ui_framework/view/UIPanddingLabel.h"

#include "testsupport/FakeReachability.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIFont.h"
#include "uikit/UITableView.h"

#include "platform/Services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

using namespace std::chrono_literals;

namespace login_test {
namespace {

class LoginScreenControlsTest : public LoginScreenTest {};

struct LoginTypeCase {
    int type;
    QString loginTitle;
    QString placeholder;
    bool switchShown;
    QString switchTitle;
};

TEST_F(LoginScreenControlsTest, EachLoginTypeShowsItsTitlesAndSwitch)
{
    SchoolLoginViewController* screen = openLoginScreen();
    const LoginTypeCase cases[] = {
        {SchoolLoginViewController::JobNumberLogin, QStringLiteral("学号登录"), QStringLiteral("学号"), true,
         QStringLiteral("Zelt通行证登录")},
        {SchoolLoginViewController::AccountLogin, QStringLiteral("Zelt通行证登录"), QStringLiteral("Zelt通行证"), true,
         QStringLiteral("学号登录")},
        {SchoolLoginViewController::EitherLogin, QStringLiteral("登录"), QStringLiteral("学号/Zelt通行证"), false, {}},
    };
    for (const LoginTypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        screen->updateLoginViewForLoginType(c.type);
        EXPECT_EQ(screen->eLoginType(), c.type);
        EXPECT_EQ(screen->btnLogin()->titleForState(UIControlStateFlag::Normal), c.loginTitle);
        EXPECT_EQ(screen->tfName()->placeholder(), c.placeholder);
        EXPECT_EQ(!screen->btnSwitchLogin()->isHidden(), c.switchShown);
        if (c.switchShown) {
            EXPECT_EQ(screen->btnSwitchLogin()->titleForState(UIControlStateFlag::Normal), c.switchTitle);
        }
    }
    EXPECT_TRUE(screen->tfPwd()->isSecureTextEntry());
}

TEST_F(LoginScreenControlsTest, TheSwitchSwapsJobNumberAndPassAccountAndIsAbsentInEitherType)
{
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    EXPECT_EQ(screen->eLoginType(), SchoolLoginViewController::EitherLogin);
    screen->onSwitchLogin();
    EXPECT_EQ(screen->eLoginType(), SchoolLoginViewController::EitherLogin) << "the switch does nothing in type 2";

    screen->resetForLoginType(SchoolLoginViewController::JobNumberLogin);
    uikittest::tapView(screen->btnSwitchLogin());
    EXPECT_EQ(screen->eLoginType(), SchoolLoginViewController::AccountLogin);
    EXPECT_TRUE(screen->agentForVexoSCLogin()->isStartedUp()) << "the pass account starts a fresh centre session";
    uikittest::tapView(screen->btnSwitchLogin());
    EXPECT_EQ(screen->eLoginType(), SchoolLoginViewController::JobNumberLogin);
    EXPECT_FALSE(screen->agentForVexoSCLogin()->isStartedUp());
    EXPECT_EQ(screen->eCaptchaStatus(), SchoolLoginViewController::NoCaptcha);
}

TEST_F(LoginScreenControlsTest, TheCaptchaRowMovesTheLoginAreaBetweenThirtyAndFortyPoints)
{
    SchoolLoginViewController* screen = openLoginScreen();
    const qreal inputBottom = screen->ctrlInput()->frame().bottom();
    EXPECT_TRUE(screen->bCaptchaInputHidden());
    EXPECT_EQ(screen->ctrlLogin()->frame().top(), inputBottom + 30);
    EXPECT_EQ(screen->ctrlCaptchaInput()->alpha(), 0);

    screen->showCaptchaInputAreaAnimated(true);
    advance(300ms);
    EXPECT_EQ(screen->ctrlLogin()->frame().top(), inputBottom + 40);
    EXPECT_EQ(screen->ctrlCaptchaInput()->alpha(), 1);

    screen->hideCaptchaInputAreaAnimated(false);
    screen->hideCaptchaInputAreaAnimated(false);
    EXPECT_EQ(screen->ctrlLogin()->frame().top(), inputBottom + 30) << "a second hide moves nothing";
}

struct TryHideCase {
    int status;
    int kind;
    bool rowStays;
};

TEST_F(LoginScreenControlsTest, TryHideCaptchaLeavesTheOtherKindsRow)
{
    const TryHideCase cases[] = {
        {SchoolLoginViewController::JobNumberCaptcha, SchoolLoginViewController::AccountCaptchaKind, true},
        {SchoolLoginViewController::AccountCaptcha, SchoolLoginViewController::JobNumberCaptchaKind, true},
        {SchoolLoginViewController::JobNumberCaptcha, SchoolLoginViewController::JobNumberCaptchaKind, false},
        {SchoolLoginViewController::AccountCaptcha, SchoolLoginViewController::AccountCaptchaKind, false},
        {SchoolLoginViewController::NoCaptcha, 7, true},
    };
    SchoolLoginViewController* screen = openLoginScreen();
    for (const TryHideCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.status << "/" << c.kind);
        // The status is set the way the flows set it: a job-number captcha by its refresh
        // choice, a security-centre one by the agent's report.
        screen->resetForLoginType(SchoolLoginViewController::AccountLogin);
        screen->showCaptchaInputAreaAnimated(false);
        if (c.status == SchoolLoginViewController::AccountCaptcha)
            screen->didInitWithCaptchaData(QByteArray("not an image"));
        else if (c.status == SchoolLoginViewController::JobNumberCaptcha)
            screen->chooseLoginType(SchoolLoginViewController::JobNumberLogin, SchoolLoginViewController::JobNumberCaptcha);
        ASSERT_EQ(screen->eCaptchaStatus(), c.status);
        ASSERT_FALSE(screen->bCaptchaInputHidden());
        screen->tryHideCaptcha(c.kind, false);
        EXPECT_EQ(!screen->bCaptchaInputHidden(), c.rowStays);
        screen->cancelReqJobNumberCaptcha();
    }
}

TEST_F(LoginScreenControlsTest, TheServiceTelephoneSitsFarBelowTheLoginButtonAndFitsItsRow)
{
    SchoolLoginViewController* screen = openLoginScreen();
    ASSERT_TRUE(SchoolLoginViewController::is4InchScreen());
    EXPECT_EQ(screen->btnServiceTel()->frame().top(), screen->btnLogin()->frame().bottom() + 206);

    UILabel* tel = nullptr;
    for (UILabel* label : uikittest::subviewsOfType<UILabel>(screen->view()))
        if (label->text().endsWith(SchoolLoginViewController::kServiceTelephone))
            tel = label;
    ASSERT_NE(tel, nullptr);
    EXPECT_EQ(tel->frame(), screen->btnServiceTel()->frame());
    EXPECT_EQ(tel->frame().width(), 150);
    // The whole caption and number, at the size the label shows them, fit the row.
    UILabel probe;
    probe.setFont(UIFont::systemFontOfSize(tel->displayedFontSize()));
    probe.setText(tel->text());
    EXPECT_LE(probe.sizeThatFits(QSizeF(1000, 32)).width(), 150) << tel->displayedFontSize();
    EXPECT_GT(tel->displayedFontSize(), 10) << "still readable";
}

class LoginUserListTest : public LoginScreenTest {};

TEST_F(LoginUserListTest, TheDropDownIsFortyEightPointsForOneAccountAndFortyFiveMoreForEachOther)
{
    const std::pair<qint64, qreal> heights[] = {{0, 0}, {1, 48}, {2, 93}, {5, 228}};
    for (const auto& [rows, height] : heights) {
        LoginUserListView list(QRectF(11, 20, 298, 500), rows);
        EXPECT_EQ(list.frame(), QRectF(11, 20, 298, height)) << rows << " rows";
    }
}

TEST_F(LoginUserListTest, SevenSavedAccountsScrollInFiveRowsWithTheTypedNameChecked)
{
    for (int i = 0; i < 7; ++i)
        store->saveUserConfig(*makeAccount(QStringLiteral("student%1").arg(i), i));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    ASSERT_FALSE(screen->btnShowList()->isHidden());
    screen->tfName()->setText(QStringLiteral("  Student4 "));

    uikittest::tapView(screen->btnShowList());
    LoginUserListView* list = screen->loginUserListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(screen->tfName()->text(), QStringLiteral("student4")) << "the name is revised first";
    EXPECT_EQ(list->frame().height(), 228);
    EXPECT_EQ(list->arrUser().size(), 7);
    EXPECT_EQ(list->tvUser()->rectForRowAtIndexPath(NSIndexPath::indexPathForRow(6, 0)).bottom(), 6 * 45 + 48)
        << "the rows beyond the fifth scroll inside the list";
    const qint64 checked = list->nCurSelect();
    ASSERT_GE(checked, 0);
    EXPECT_EQ(list->arrUser().at(checked)->strAccount(), QStringLiteral("student4"));
    list->tvUser()->layoutIfNeeded();
    for (UITableViewCell* cell : list->tvUser()->visibleCells())
        EXPECT_EQ(cell->accessoryType() == UITableViewCellAccessoryType::Checkmark,
                  list->tvUser()->indexPathForCell(cell).row() == checked);
}

TEST_F(LoginUserListTest, BlankNameMarksNoRowAndRowsShowTheirKindsText)
{
    store->saveJobNumberConfig(*makeJobNumber(QStringLiteral("2021110101"), 2));
    store->saveUserConfig(*makeAccount(QStringLiteral("zhanglei1"), 1));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    screen->tfName()->setText(QStringLiteral("   "));
    screen->onShowList();
    LoginUserListView* list = screen->loginUserListView();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->nCurSelect(), -1);
    list->tvUser()->layoutIfNeeded();
    QStringList texts;
    for (int row = 0; row < 2; ++row) {
        auto* cell = dynamic_cast<LoginUserListViewCell*>(list->tvUser()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0)));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->accessoryType(), UITableViewCellAccessoryType::None);
        texts << cell->lbText()->text();
    }
    EXPECT_EQ(texts, QStringList({QStringLiteral("zhanglei1"), QStringLiteral("2021110101")}))
        << "pass accounts first, then job numbers";
}

TEST_F(LoginUserListTest, TheListButtonFollowsTheSavedEntriesOfTheLoginType)
{
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    EXPECT_TRUE(screen->btnShowList()->isHidden());
    screen->addToArrTopAccount(makeAccount(QStringLiteral("zhanglei1"), 1));
    EXPECT_FALSE(screen->btnShowList()->isHidden());
    screen->resetForLoginType(SchoolLoginViewController::JobNumberLogin);
    EXPECT_TRUE(screen->btnShowList()->isHidden()) << "a job-number form lists only job numbers";
    screen->addToArrTopAccount(makeAccount(QStringLiteral("zhanglei1"), 1));
    EXPECT_EQ(screen->arrAccount().size(), 2) << "adding an entry already listed puts a second copy on top";
}

TEST_F(LoginUserListTest, PickingARowRestoresItAndDeletingAsksFirst)
{
    store->saveUserConfig(*makeAccount(QStringLiteral("wanggang2"), 1));
    store->saveUserConfig(*makeAccount(QStringLiteral("zhanglei1"), 2, true, true, QStringLiteral("t1"), QStringLiteral("b1")));
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    ASSERT_EQ(screen->tfName()->text(), QStringLiteral("zhanglei1"));

    screen->onShowList();
    LoginUserListView* list = screen->loginUserListView();
    list->tvUser()->layoutIfNeeded();
    uikittest::tapView(list->tvUser()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    EXPECT_EQ(screen->loginUserListView(), nullptr) << "the drop-down closes after a pick";
    EXPECT_EQ(screen->tfName()->text(), QStringLiteral("wanggang2"));
    EXPECT_EQ(screen->tfPwd()->text(), QString());
    EXPECT_FALSE(screen->isAccountTicketLoginInfoSet());

    screen->onShowList();
    list = screen->loginUserListView();
    list->tvUser()->layoutIfNeeded();
    auto* cell = dynamic_cast<LoginUserListViewCell*>(list->tvUser()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(1, 0)));
    uikittest::tapView(cell->btnDel());
    EXPECT_EQ(screen->loginUserListView(), nullptr) << "the delete button closes the drop-down at once";
    EXPECT_EQ(store->accounts.size(), 2) << "nothing is forgotten before the confirmation";
    advance(500ms);
    EXPECT_EQ(shownAlertMessages(), QStringList({QStringLiteral("删除记录|确定删除这条登录记录？")}));
    pressAlertButton(QStringLiteral("确定"));
    advance(500ms);
    ASSERT_EQ(store->accounts.size(), 1);
    EXPECT_EQ(store->accounts.first()->strAccount(), QStringLiteral("zhanglei1"));
    EXPECT_EQ(screen->arrAccount().size(), 1);
    EXPECT_EQ(screen->tfName()->text(), QString()) << "the shown account was deleted: both fields empty";
}

class LoginWaitViewTest : public LoginScreenTest {};

TEST_F(LoginWaitViewTest, HidingStopsTheAnimationAndShowingDoesNotRestartIt)
{
    LoginWaitView wait(QRectF(0, 0, 320, 568));
    EXPECT_EQ(wait.ivUserHead()->frame(), QRectF(110, 68, 100, 100));
    EXPECT_EQ(wait.ivLoading()->frame(), QRectF(130, 199, 60, 60));
    EXPECT_EQ(wait.lbLoadingInfo()->frame(), QRectF(20, 264, 280, 36));
    EXPECT_TRUE(wait.ivLoading()->animationImages().isEmpty()) << "nothing decoded before it is shown";
    EXPECT_TRUE(wait.ivUserHead()->image().isNull()) << "nothing decoded before it is shown";
    wait.setHidden(false);
    EXPECT_EQ(wait.ivLoading()->animationImages().size(), 8);
    EXPECT_TRUE(wait.ivUserHead()->image().isSameImage(login_images::sysAvatar(1))) << "the built-in avatar";
    EXPECT_DOUBLE_EQ(wait.ivLoading()->animationDuration(), 1.3);
    EXPECT_FALSE(wait.ivLoading()->animationImages().first().isNull()) << "the frames are among the resources";

    wait.ivLoading()->startAnimating();
    wait.setLoginStatusWithString(QStringLiteral("登录成功，正在进入…"));
    wait.setHidden(true);
    EXPECT_FALSE(wait.ivLoading()->isAnimating());
    wait.setHidden(false);
    EXPECT_FALSE(wait.ivLoading()->isAnimating());
    EXPECT_EQ(wait.lbLoadingInfo()->text(), QStringLiteral("登录成功，正在进入…"));
}

// The login screen's own pictures beside its background, by what shows them.
std::vector<std::pair<const char*, UIImage>> fieldAndButtonPictures(SchoolLoginViewController* screen)
{
    return {{"the name and password's field", screen->ivInputBackground()->image()},
            {"the line between them", screen->ivUserNamePwdDividingLine()->image()},
            {"the captcha's text field", screen->ivCaptchaTextBackground()->image()},
            {"the captcha's picture field", screen->ivCaptchaImageBackground()->image()},
            {"the account list's arrow", screen->btnShowList()->imageForState(UIControlStateFlag::Normal)},
            {"the login button", screen->btnLogin()->backgroundImageForState(UIControlStateFlag::Normal)},
            {"the switch button", screen->btnSwitchLogin()->backgroundImageForState(UIControlStateFlag::Normal)},
            {"the switch button pressed", screen->btnSwitchLogin()->backgroundImageForState(UIControlStateFlag::Highlighted)}};
}

// A person's avatar set before the wait view first shows stays.
TEST_F(LoginWaitViewTest, APersonsAvatarSetBeforeTheFirstShowStays)
{
    LoginWaitView wait(QRectF(0, 0, 320, 568));
    const UIImage person = login_images::sysAvatar(7);
    ASSERT_FALSE(person.isNull());
    wait.ivUserHead()->setImage(person);
    wait.setHidden(false);
    EXPECT_TRUE(wait.ivUserHead()->image().isSameImage(person));
    wait.releasePictures();
    EXPECT_TRUE(wait.ivUserHead()->image().isSameImage(person)) << "the person's picture is no picture of the wait view's own";
}

// The 640 x 1136 background is let go of (by the screen, its wait view and the login pictures)
// while another screen covers the login screen, as the main tabs do after a login, and shown
// again when the login screen comes back; so are the fields' and the buttons' pictures, the
// same pictures again.
TEST_F(LoginWaitViewTest, ACoveredLoginScreenLetsGoOfItsBackgroundAndShowsItAgainWhenBack)
{
    SchoolLoginViewController* screen = openLoginScreen();
    screen->loginWaitView()->setHidden(false);
    screen->loginWaitView()->setHidden(true);
    const UIImage shown = screen->clientBackground()->image();
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(shown.isSameImage(login_images::background())) << "the screen and its wait view share one decode";
    const std::vector<std::pair<const char*, UIImage>> pictures = fieldAndButtonPictures(screen);
    for (const auto& [what, picture] : pictures)
        EXPECT_FALSE(picture.isNull()) << what;

    navigation->presentViewController(new UIViewController, false);
    advance(std::chrono::milliseconds(50));
    EXPECT_TRUE(screen->clientBackground()->image().isNull());
    for (const auto& [what, picture] : fieldAndButtonPictures(screen))
        EXPECT_TRUE(picture.isNull()) << what << ": let go of under the covering screen";
    EXPECT_TRUE(screen->loginWaitView()->ivLoading()->animationImages().isEmpty());
    EXPECT_FALSE(login_images::background().isSameImage(shown)) << "nothing holds the decoded picture any more";

    navigation->dismissViewControllerAnimated(false);
    advance(std::chrono::milliseconds(50));
    EXPECT_FALSE(screen->clientBackground()->image().isNull());
    const std::vector<std::pair<const char*, UIImage>> again = fieldAndButtonPictures(screen);
    ASSERT_EQ(again.size(), pictures.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_FALSE(again[i].second.isNull()) << again[i].first << ": shown again";
        EXPECT_EQ(again[i].second.size(), pictures[i].second.size()) << again[i].first;
    }
    screen->loginWaitView()->setHidden(false);
    EXPECT_EQ(screen->loginWaitView()->ivLoading()->animationImages().size(), 8) << "showing loads the frames again";
}

// The login button's and the wait view's animation pictures are drawn at their own size in points:
// decoded at the display's density, they look on screen as the whole pictures do, up to what a
// smooth scale changes.
TEST_F(LoginWaitViewTest, TheButtonAndTheAnimationAreThePicturesAtTheDisplaysDensityAndLookAsTheWholeOnes)
{
    const qreal density = std::min<qreal>(UIImage::displayDensity(), 2);
    const auto expectKept = [density](const UIImage& shown, const QString& name) {
        const UIImage whole = login_images::named(name);
        ASSERT_FALSE(whole.isNull()) << name.toStdString();
        EXPECT_TRUE(shown.isSameImage(login_images::namedAtDisplayDensity(name))) << name.toStdString();
        EXPECT_EQ(shown.size(), whole.size()) << name.toStdString();
        EXPECT_EQ(shown.image().size(), (whole.size() * density).toSize()) << name.toStdString();
    };
    // The view on screen, then with the whole picture instead.
    const auto expectSameLook = [this](UIView* view, const std::function<void()>& showWhole) {
        const QImage shown = uikittest::grabScreen();
        showWhole();
        EXPECT_TRUE(uikittest::sameLookUpToASmoothScale(uikittest::grabScreen(), shown,
                                                        view->convertRectToView(view->bounds(), window.get())));
    };

    SchoolLoginViewController* screen = openLoginScreen();
    const QString buttonName = QStringLiteral("common_sure_button_bg.png");
    UIButton* login = screen->btnLogin();
    expectKept(login->backgroundImageForState(UIControlStateFlag::Normal), buttonName);
    expectSameLook(login, [&] { login->setBackgroundImage(login_images::named(buttonName), UIControlStateFlag::Normal); });

    screen->showLoginProcessView();
    UIImageView* loading = screen->loginWaitView()->ivLoading();
    const QList<UIImage> frames = loading->animationImages();
    ASSERT_EQ(frames.size(), 8);
    for (qsizetype i = 0; i < frames.size(); ++i)
        expectKept(frames.at(i), QStringLiteral("loginingAnimation%1.png").arg(i + 1));
    loading->stopAnimating(); // at rest on its first frame
    ASSERT_TRUE(loading->image().isSameImage(frames.first()));
    expectSameLook(loading, [&] { loading->setImage(login_images::named(QStringLiteral("loginingAnimation1.png"))); });
}

class StartOfWorkTest : public LoginScreenTest {};

struct RestoreCase {
    const char* name;
    std::int64_t accountTime;
    std::int64_t jobNumberTime;
    QString shownName;
};

TEST_F(StartOfWorkTest, TheMoreRecentlyUsedAccountIsRestoredAndTiesGoToTheJobNumber)
{
    const RestoreCase cases[] = {
        {"account newer", 20, 10, QStringLiteral("zhanglei1")},
        {"job number newer", 10, 20, QStringLiteral("2021110101")},
        {"tie", 15, 15, QStringLiteral("2021110101")},
    };
    SchoolLoginViewController* screen = openLoginScreen();
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        store->accounts = {makeAccount(QStringLiteral("zhanglei1"), c.accountTime)};
        store->jobNumbers = {makeJobNumber(QStringLiteral("2021110101"), c.jobNumberTime)};
        SchoolLoginViewController::JobNumberConfigPtr jobNumber;
        SchoolLoginViewController::UserConfigPtr account;
        screen->tryLoadInitJobNumber(&jobNumber, &account);
        EXPECT_EQ(screen->tfName()->text(), c.shownName);
        EXPECT_EQ(account != nullptr, c.shownName == QStringLiteral("zhanglei1"));
        EXPECT_EQ(jobNumber != nullptr, c.shownName != QStringLiteral("zhanglei1"));
    }
}

TEST_F(StartOfWorkTest, AKeptPasswordShowsTheMaskAndEditingForgetsTheTicket)
{
    auto account = makeAccount(QStringLiteral("zhanglei1"), 5, true, false, QStringLiteral("ticket-1"), QStringLiteral("bf-1"));
    account->setQwLastUid(100001);
    account->setDwLastUnitId(1001);
    store->accounts = {account};
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(true);
    EXPECT_EQ(screen->tfPwd()->text(), SchoolLoginViewController::kPasswordMask);
    EXPECT_TRUE(screen->isAccountTicketLoginInfoSet());
    EXPECT_FALSE(screen->agentForVexoSCLogin()->isStartedUp()) << "a ticket login needs no security centre";
    EXPECT_TRUE(screen->bCaptchaInputHidden());
    ASSERT_TRUE(screen->charAccountLogin());
    EXPECT_EQ(screen->charAccountLogin()->kivUID, 100001);
    EXPECT_EQ(screen->charAccountLogin()->kivUnitID, 1001);

    uikittest::typeInto(screen->tfPwd(), QStringLiteral("x"));
    EXPECT_FALSE(screen->isAccountTicketLoginInfoSet());
    EXPECT_FALSE(screen->charAccountLogin());
    EXPECT_TRUE(screen->agentForVexoSCLogin()->isStartedUp()) << "typing restarts the centre session";
}

struct AutoLoginCase {
    const char* name;
    bool autoLoginFlag;
    QString blowfish;
    bool allowed;
    bool scheduled;
};

TEST_F(StartOfWorkTest, AnAutomaticLoginIsScheduledOnlyForAQualifyingRecordWhenAllowed)
{
    const AutoLoginCase cases[] = {
        {"qualifies", true, QStringLiteral("bf"), true, true},
        {"no auto-login flag", false, QStringLiteral("bf"), true, false},
        {"empty blowfish", true, QString(), true, false},
        {"start of work without automatic login", true, QStringLiteral("bf"), false, false},
    };
    auto reachability = std::make_shared<testsupport::FakeReachability>(platform::NetworkStatus::NotReachable);
    platform::Services::setReachability(reachability);
    SchoolLoginViewController* screen = openLoginScreen();
    for (const AutoLoginCase& c : cases) {
        SCOPED_TRACE(c.name);
        store->jobNumbers = {makeJobNumber(QStringLiteral("T2001"), 5, true, c.autoLoginFlag, QStringLiteral("ticket"), c.blowfish)};
        store->accounts.clear();
        EXPECT_EQ(screen->startWork(c.allowed), c.scheduled);
        // The schedule fires 0.8 s later; without network the form stays filled and says so.
        advance(700ms);
        EXPECT_FALSE(shownToasts().contains(QStringLiteral("网络不可用，无法自动登录")));
        advance(200ms);
        EXPECT_EQ(shownToasts().contains(QStringLiteral("网络不可用，无法自动登录")), c.scheduled);
        EXPECT_EQ(screen->tfName()->text(), QStringLiteral("T2001"));
        EXPECT_FALSE(screen->isShowedLoginProcessView()) << "nothing is sent";
        advance(2500ms);
    }
    platform::Services::setReachability(nullptr);
}

TEST_F(StartOfWorkTest, StopOfWorkEmptiesTheListsAndShutsTheAgentDown)
{
    store->accounts = {makeAccount(QStringLiteral("zhanglei1"), 5)};
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    EXPECT_EQ(screen->arrAccount().size(), 1);
    EXPECT_TRUE(screen->agentForVexoSCLogin()->isStartedUp());
    screen->stopWork();
    EXPECT_TRUE(screen->arrAccount().isEmpty());
    EXPECT_TRUE(screen->btnShowList()->isHidden());
    EXPECT_FALSE(screen->agentForVexoSCLogin()->isStartedUp());
}

TEST_F(StartOfWorkTest, TheScreenShowsNoRawKeys)
{
    SchoolLoginViewController* screen = openLoginScreen();
    screen->startWork(false);
    expectReadableTexts(screen->view());
    EXPECT_TRUE(shownTexts(screen->view()).contains(QStringLiteral("忘记密码？")));
}

} // namespace
} // namespace login_test
