// The identity check as a finger uses it, against the stand-in backend: the empty-field
// toasts, the three outcomes of the check and where each leads, the screen's two variants, its
// keyboard moves, and its go-back block, called at most once.
#include "RegisterScreenFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/RegisterKivInterfaceInstance.h"
#include "register/register_kiv/viewcontroller/AutoVerifyPersonIdentifyViewController.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyAppealViewController.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"

#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIWindow.h"

#include "platform/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class IdentityCheckScreenTest : public RegisterScreenTest {
protected:
    // A check screen as the login asks for it: a go-back block and a go-login-with-name block,
    // no go-login block.
    AutoVerifyPersonIdentifyViewController* openCheckScreen(bool withGoLogin = false)
    {
        auto* screen = static_cast<AutoVerifyPersonIdentifyViewController*>(
            module->viewControllerForAutoVerifyPersonIdentifyWithGoBack(
                [this](UIViewController* screenOrNothing) { goBacks << screenOrNothing; },
                withGoLogin ? RegisterKivControllerInterface::ScreenBlock([this](UIViewController*) { ++goLogins; })
                            : RegisterKivControllerInterface::ScreenBlock(),
                [this](UIViewController*, const QString& name) { loginNames << name; },
                [this](UIViewController*, const QVariantMap& result) { results << result; }));
        push(screen);
        return screen;
    }
    void check(AutoVerifyPersonIdentifyViewController* screen, const QString& name, const QString& number)
    {
        screen->setInputName(name);
        screen->setInputIdNumber(number);
        uikittest::tapView(screen->checkButton());
    }
    bool checkAnswered(AutoVerifyPersonIdentifyViewController* screen)
    {
        return waitFor([screen] { return !screen->loadingView().isShown(); });
    }

    QList<UIViewController*> goBacks;
    QStringList loginNames;
    QList<QVariantMap> results;
    int goLogins = 0;
};

TEST_F(IdentityCheckScreenTest, EmptyFieldsShowTheFirstFailingTextAndSendNothing)
{
    struct Row {
        QString name;
        QString number;
        QString toast;
    };
    const QList<Row> rows = {
        {QString(), kFreeIdCard, QStringLiteral("姓名不能为空！")},
        {QStringLiteral(" \n"), kFreeIdCard, QStringLiteral("姓名不能为空！")},
        {kFreeName, QString(), QStringLiteral("身份证不能为空！")},
        {kFreeName, QStringLiteral("   "), QStringLiteral("身份证不能为空！")},
    };
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    for (const Row& row : rows) {
        check(screen, row.name, row.number);
        EXPECT_EQ(shownToasts().value(0), row.toast) << row.name.toStdString() << "/" << row.number.toStdString();
        EXPECT_FALSE(screen->loadingView().isShown());
        advance(std::chrono::seconds(3));
    }
    EXPECT_EQ(count(QStringLiteral("/api/student/check")), 0);
}

TEST_F(IdentityCheckScreenTest, FreeIdentityOpensTheNewAccountScreenWithTheTextsAsTyped)
{
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    check(screen, kFreeName, kFreeIdCard);
    EXPECT_EQ(screen->loadingView().text(), QStringLiteral("正在提交..."));
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<RegZeltToPersonIdentifyViewController*>(topScreen()); }));
    auto* reg = static_cast<RegZeltToPersonIdentifyViewController*>(topScreen());
    EXPECT_EQ(reg->dictionaryResult().value(QStringLiteral("name")).toString(), kFreeName);
    EXPECT_EQ(reg->dictionaryResult().value(QStringLiteral("idcardno")).toString(), kFreeIdCard);
    EXPECT_FALSE(screen->loadingView().isShown());
}

TEST_F(IdentityCheckScreenTest, BoundIdentityOffersItsAccountAndTheAppeal)
{
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    check(screen, kBoundName, kBoundIdCard);
    ASSERT_TRUE(waitFor([] { return !shownAlertTitles().isEmpty(); }));
    settle();
    EXPECT_EQ(shownAlertTitles(), QStringList{QStringLiteral("身份已被以下Zelt通行证绑定")});
    EXPECT_EQ(shownAlertMessages(), QStringList{QStringLiteral("xuqing.taken")});
    uikittest::saveGalleryImage(QStringLiteral("register_check_bound_alert.png"));
    pressAlertButton(QStringLiteral("不是我的帐号"));
    settle();
    auto* appeal = dynamic_cast<ComplainPersonIdentifyViewController*>(topScreen());
    ASSERT_NE(appeal, nullptr);
    EXPECT_EQ(appeal->nameField()->text(), kBoundName);
    EXPECT_EQ(appeal->idCardField()->text(), kBoundIdCard);
    navigation->popViewControllerAnimated(false);
    settle();

    check(screen, kBoundName, kBoundIdCard);
    ASSERT_TRUE(waitFor([] { return !shownAlertTitles().isEmpty(); }));
    settle();
    pressAlertButton(QStringLiteral("用该帐号登录"));
    EXPECT_EQ(loginNames, QStringList{QStringLiteral("xuqing.taken")});
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_TRUE(goBacks.isEmpty()) << "the login with the account takes the go-back block away";
}

TEST_F(IdentityCheckScreenTest, NoMatchOffersTheManualReview)
{
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    check(screen, kFreeName, kSpareIdCard);
    ASSERT_TRUE(waitFor([] { return !shownAlertMessages().isEmpty(); }));
    settle();
    EXPECT_EQ(shownAlertMessages(), QStringList{QStringLiteral("啊哦，我们找不到匹配的姓名/身份证信息")});
    uikittest::saveGalleryImage(QStringLiteral("register_check_no_match_alert.png"));
    pressAlertButton(QStringLiteral("重新填写"));
    settle();
    EXPECT_EQ(topScreen(), screen);

    check(screen, kFreeName, kSpareIdCard);
    ASSERT_TRUE(waitFor([] { return !shownAlertMessages().isEmpty(); }));
    settle();
    pressAlertButton(QStringLiteral("申请人工审核"));
    settle();
    auto* review = dynamic_cast<ManualVerifyPersonIdentifyViewController*>(topScreen());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->idCardField()->text(), kSpareIdCard);
}

TEST_F(IdentityCheckScreenTest, RefusalsShowTheReplysMessage)
{
    struct Row {
        int status;
        QJsonObject body;
        QString toast;
    };
    const QList<Row> rows = {
        {200, QJsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("学校系统维护中")}},
         QStringLiteral("学校系统维护中")},
        {500, QJsonObject{{QStringLiteral("msg"), QStringLiteral("服务器忙")}}, QStringLiteral("服务器忙")},
    };
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    for (const Row& row : rows) {
        script(QStringLiteral("/api/student/check"), {{QStringLiteral("status"), row.status}, {QStringLiteral("body"), row.body}});
        check(screen, kFreeName, kFreeIdCard);
        ASSERT_TRUE(checkAnswered(screen));
        EXPECT_EQ(shownToasts().value(0), row.toast);
        EXPECT_EQ(screen->inputName(), kFreeName) << "the fields keep their texts";
        EXPECT_EQ(topScreen(), screen);
        advance(std::chrono::seconds(3));
    }
}

TEST_F(IdentityCheckScreenTest, VariantsFollowTheBlocksGiven)
{
    auto* bare = static_cast<AutoVerifyPersonIdentifyViewController*>(
        module->viewControllerForAutoVerifyPersonIdentifyWithGoBack({}, {}, {}, {}));
    push(bare);
    EXPECT_FALSE(bare->hasHeader());
    EXPECT_EQ(bare->haveAccountLink(), nullptr);
    navigation->popViewControllerAnimated(false);
    settle();

    AutoVerifyPersonIdentifyViewController* linked = openCheckScreen(true);
    EXPECT_TRUE(linked->hasHeader());
    ASSERT_NE(linked->haveAccountLink(), nullptr);
    // The link's whole text stays on the screen, whatever font draws it.
    UILabel* link = linked->haveAccountLink();
    EXPECT_GE(link->frame().width(), std::ceil(link->sizeThatFits(QSizeF(gScreenWidth, 40)).width()));
    EXPECT_LE(link->frame().right(), gScreenWidth);
    uikittest::tapView(linked->haveAccountLink());
    EXPECT_EQ(goLogins, 1);
    uikittest::saveGalleryImage(QStringLiteral("register_check_screen.png"));
}

TEST_F(IdentityCheckScreenTest, KeyboardLiftsTheFormByTheHeadersOffsetAndRestsAtTheScreensHeight)
{
    const auto keyboardTo = [](double top) {
        platform::NotificationCenter::defaultCenter().post(
            UIKeyboardWillChangeFrameNotification, {},
            {{UIKeyboardFrameEndUserInfoKey, QRectF(0, top, gScreenWidth, gScreenHeight - top)},
             {UIKeyboardAnimationDurationUserInfoKey, 0.25}});
    };
    AutoVerifyPersonIdentifyViewController* withHeader = openCheckScreen();
    const double rest = gScreenHeight == 568 ? 160 : 120;
    EXPECT_EQ(AutoVerifyPersonIdentifyViewController::adjustPoint(), rest);
    EXPECT_EQ(withHeader->titleImage()->frame().top(), rest);
    keyboardTo(352);
    settle();
    EXPECT_EQ(withHeader->titleImage()->frame().top(), 352 - 335);
    keyboardTo(gScreenHeight);
    settle();
    EXPECT_EQ(withHeader->titleImage()->frame().top(), rest);
    navigation->popViewControllerAnimated(false);
    settle();

    auto* bare = static_cast<AutoVerifyPersonIdentifyViewController*>(
        module->viewControllerForAutoVerifyPersonIdentifyWithGoBack({}, {}, {}, {}));
    push(bare);
    keyboardTo(352);
    settle();
    EXPECT_EQ(bare->titleImage()->frame().top(), 352 - 250);
}

TEST_F(IdentityCheckScreenTest, GoBackIsCalledOnceWithTheScreenAfterTheBackButton)
{
    AutoVerifyPersonIdentifyViewController* screen = openCheckScreen();
    screen->leftHeaderButtonClick(nullptr);
    settle();
    EXPECT_EQ(goBacks, QList<UIViewController*>{screen});
    EXPECT_EQ(topScreen(), root);
}

TEST_F(IdentityCheckScreenTest, GoBackIsCalledWithNothingWhenTheScreenGoesOtherwise)
{
    openCheckScreen();
    navigation->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(goBacks, QList<UIViewController*>{nullptr});
}

} // namespace
