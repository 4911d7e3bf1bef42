// The new-account screen, the two appeal screens and their confirmation pages, driven as a
// finger would against the stand-in backend.
#include "RegisterScreenFixture.h"
#include "RegisterBackendFixture.h"

#include "register/register_kiv/viewcontroller/ComplainCheckView.h"
#include "register/register_kiv/viewcontroller/InputTextField.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyAppealViewController.h"
#include "register/register_kiv/viewcontroller/PersonIdentifyFlowViewController.h"
#include "register/register_kiv/viewcontroller/RegZeltToPersonIdentifyViewController.h"

#include "testsupport/RecordingUrlOpener.h"

#include "ui_framework/controller/ZqBaseViewController.h"

#include "uikit/UIButton.h"
#include "uikit/UIImage.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Services.h"
#include "platform/UserDefaults.h"

#include <gtest/gtest.h>

using namespace register_test;

namespace {

class AccountScreensTest : public RegisterScreenTest {
protected:
    RegZeltToPersonIdentifyViewController* openNewAccount(const QString& name = kFreeName, const QString& idCard = kFreeIdCard)
    {
        auto* screen = ZqBaseViewController::create<RegZeltToPersonIdentifyViewController>(name, idCard);
        screen->setCompleteRegZelt([this](RegZeltToPersonIdentifyViewController*, const QVariantMap& result) {
            results << result;
        });
        push(screen);
        return screen;
    }
    void fill(RegZeltToPersonIdentifyViewController* screen, const QString& account, const QString& password,
              const QString& repeat)
    {
        screen->accountField()->setText(account);
        screen->passwordField()->setText(password);
        screen->repeatField()->setText(repeat);
    }
    bool answered(RegZeltToPersonIdentifyViewController* screen)
    {
        return waitFor([screen] { return !screen->loadingView().isShown(); });
    }
    void clearToasts() { advance(std::chrono::seconds(3)); }

    QList<QVariantMap> results;
};

TEST_F(AccountScreensTest, NewAccountChecksInOrderAndSendsNothingUntilAllPass)
{
    struct Row {
        QString account;
        QString password;
        QString repeat;
        QString toast;
    };
    const QList<Row> rows = {
        {QStringLiteral(" "), QStringLiteral("secret12"), QStringLiteral("secret12"), QStringLiteral("帐号名不能为空！")},
        {QStringLiteral("abcd"), QString(), QStringLiteral("secret12"), QStringLiteral("密码不能为空！")},
        {QStringLiteral("abcd"), QStringLiteral("secret12"), QString(), QStringLiteral("重复密码不能为空！")},
        {QStringLiteral("abc"), QStringLiteral("secret12"), QStringLiteral("secret12"), QStringLiteral("帐号应为4-70个小写字母或者数字！")},
        {QStringLiteral("abcd"), QStringLiteral("1234567890123"), QStringLiteral("1234567890123"), QStringLiteral("密码应为6-12个字符串！")},
        {QStringLiteral("abcd"), QStringLiteral("12345"), QStringLiteral("12345"), QStringLiteral("密码应为6-12个字符串！")},
        {QStringLiteral("abcd"), QStringLiteral("secret12"), QStringLiteral("secret13"), QStringLiteral("密码输入不一致！")},
    };
    RegZeltToPersonIdentifyViewController* screen = openNewAccount();
    for (const Row& row : rows) {
        fill(screen, row.account, row.password, row.repeat);
        screen->onSubmit();
        EXPECT_EQ(shownToasts().value(0), row.toast) << row.account.toStdString() << "/" << row.password.toStdString();
        clearToasts();
    }
    EXPECT_EQ(count(QStringLiteral("/api/student/reg")), 0);
}

TEST_F(AccountScreensTest, NewAccountSendsTheNameInLowerCaseAndHandsOnNineKeys)
{
    RegZeltToPersonIdentifyViewController* screen = openNewAccount();
    fill(screen, QStringLiteral("LinXY2025"), QStringLiteral("secret12"), QStringLiteral("secret12"));
    screen->onSubmit();
    EXPECT_EQ(screen->accountField()->text(), QStringLiteral("linxy2025"));
    EXPECT_EQ(screen->loadingView().text(), QStringLiteral("注册中..."));
    ASSERT_TRUE(waitFor([this] { return !results.isEmpty(); }));
    const QVariantMap result = results.first();
    EXPECT_EQ(result.keys(), (QStringList{QStringLiteral("blowfish"), QStringLiteral("idcardno"), QStringLiteral("kiv_uid"),
                                          QStringLiteral("name"), QStringLiteral("password"), QStringLiteral("sid"),
                                          QStringLiteral("ticket"), QStringLiteral("username"), QStringLiteral("wem_uid")}));
    EXPECT_EQ(result.value(QStringLiteral("username")).toString(), QStringLiteral("linxy2025"));
    EXPECT_EQ(result.value(QStringLiteral("password")).toString(), QStringLiteral("secret12"));
    EXPECT_EQ(result.value(QStringLiteral("sid")).toString(), QStringLiteral(""));
    EXPECT_EQ(result.value(QStringLiteral("kiv_uid")).toULongLong(), 100031u);
    EXPECT_EQ(bodies(QStringLiteral("/api/student/reg")).first().value(QStringLiteral("wem_account")).toString(),
              QStringLiteral("linxy2025"));
}

TEST_F(AccountScreensTest, TakenNameShowsTheTipUntilOneCharacterIsTyped)
{
    RegZeltToPersonIdentifyViewController* screen = openNewAccount(kSpareName, kSpareIdCard);
    fill(screen, QStringLiteral("zhouzx.old"), QStringLiteral("secret12"), QStringLiteral("secret12"));
    screen->onSubmit();
    ASSERT_TRUE(answered(screen));
    EXPECT_FALSE(screen->takenTipLabel()->isHidden());
    EXPECT_TRUE(screen->existAccountLink()->isHidden());
    uikittest::saveGalleryImage(QStringLiteral("register_new_account_taken.png"));
    uikittest::typeInto(screen->accountField(), QStringLiteral("x"));
    EXPECT_TRUE(screen->takenTipLabel()->isHidden());
    EXPECT_FALSE(screen->existAccountLink()->isHidden());
}

TEST_F(AccountScreensTest, EveryAttemptOfOneScreenSendsTheSameBlowfish)
{
    RegZeltToPersonIdentifyViewController* screen = openNewAccount(kSpareName, kSpareIdCard);
    for (int attempt = 0; attempt < 2; ++attempt) {
        fill(screen, QStringLiteral("zhouzx.old"), QStringLiteral("secret12"), QStringLiteral("secret12"));
        screen->onSubmit();
        ASSERT_TRUE(answered(screen));
    }
    const QList<QJsonObject> sent = bodies(QStringLiteral("/api/student/reg"));
    ASSERT_EQ(sent.size(), 2);
    EXPECT_FALSE(sent[0].value(QStringLiteral("blowfish")).toString().isEmpty());
    EXPECT_EQ(sent[0].value(QStringLiteral("blowfish")), sent[1].value(QStringLiteral("blowfish")));
    EXPECT_EQ(sent[0].value(QStringLiteral("blowfish")).toString(),
              screen->dictionaryResult().value(QStringLiteral("blowfish")).toString());
}

TEST_F(AccountScreensTest, AccountPlatformRefusalsShowTheirOwnTexts)
{
    struct Row {
        QJsonObject reply;
        QString toast;
    };
    const auto refusal = [](int wemError) {
        return QJsonObject{{QStringLiteral("code"), 420}, {QStringLiteral("wem_error"), wemError}, {QStringLiteral("msg"), QStringLiteral("平台拒绝")}};
    };
    const QList<Row> rows = {
        {refusal(50000), QStringLiteral("帐号应为4-70个小写字母或者数字！")},
        {refusal(50001), QStringLiteral("用户名可能含有非法关键字或者格式不正确，请更换用户名重新尝试注册")},
        {refusal(50002), QStringLiteral("帐号已经被使用！")},
        {refusal(50011), QStringLiteral("密码应为6-12个字符串！")},
        {refusal(50013), QStringLiteral("密码应为6-12个字符串！")},
        {refusal(50016), QStringLiteral("不存在该名字！")},
        {refusal(1), QStringLiteral("平台拒绝")},
        {QJsonObject{{QStringLiteral("code"), 500}, {QStringLiteral("msg"), QStringLiteral("注册失败")}}, QStringLiteral("注册失败")},
    };
    RegZeltToPersonIdentifyViewController* screen = openNewAccount();
    for (const Row& row : rows) {
        script(QStringLiteral("/api/student/reg"), {{QStringLiteral("status"), 200}, {QStringLiteral("body"), row.reply}});
        fill(screen, QStringLiteral("linxy2025"), QStringLiteral("secret12"), QStringLiteral("secret12"));
        screen->onSubmit();
        ASSERT_TRUE(answered(screen));
        EXPECT_EQ(shownToasts().value(0), row.toast) << row.reply.value(QStringLiteral("wem_error")).toInt();
        EXPECT_EQ(screen->accountField()->text(), QStringLiteral("linxy2025"));
        clearToasts();
    }
    EXPECT_TRUE(results.isEmpty());
}

class AppealScreensTest : public AccountScreensTest {
protected:
    void fillAppeal(PersonIdentifyAppealViewController* screen, const QString& name, const QString& idCard,
                    const QString& mobile)
    {
        screen->nameField()->setText(name);
        screen->idCardField()->setText(idCard);
        screen->mobileField()->setText(mobile);
    }
};

TEST_F(AppealScreensTest, BothAppealsCheckInOrderWithTheirOwnTexts)
{
    struct Row {
        QString name;
        QString idCard;
        QString mobile;
        QString appealToast;
        QString reviewToast;
    };
    const QList<Row> rows = {
        {QString(), kBoundIdCard, QStringLiteral("15012345678"), QStringLiteral("姓名不能为空！"), QStringLiteral("姓名不能为空")},
        {kBoundName, QStringLiteral(" "), QStringLiteral("15012345678"), QStringLiteral("身份证不能为空！"), QStringLiteral("身份证不能为空")},
        {kBoundName, kBoundIdCard, QString(), QStringLiteral("手机号码不能为空！"), QStringLiteral("手机号码不能为空")},
        {kBoundName, QStringLiteral("1234567890123456"), QStringLiteral("15012345678"), QStringLiteral("身份证号码不正确"),
         QStringLiteral("身份证号码不正确")},
        {kBoundName, kBoundIdCard, QStringLiteral("15412345678"), QStringLiteral("手机号码不正确！"), QStringLiteral("手机号码不正确！")},
    };
    auto* appeal = ZqBaseViewController::create<ComplainPersonIdentifyViewController>(kBoundName, kBoundIdCard);
    push(appeal);
    auto* review = ZqBaseViewController::create<ManualVerifyPersonIdentifyViewController>(kBoundName, kBoundIdCard);
    push(review);
    for (const Row& row : rows) {
        for (auto [screen, toast] : {std::pair<PersonIdentifyAppealViewController*, QString>{appeal, row.appealToast},
                                     std::pair<PersonIdentifyAppealViewController*, QString>{review, row.reviewToast}}) {
            fillAppeal(screen, row.name, row.idCard, row.mobile);
            screen->onSubmit();
            EXPECT_EQ(shownToasts().value(0), toast) << row.mobile.toStdString();
            clearToasts();
        }
    }
    EXPECT_EQ(count(QStringLiteral("/api/student/appeal")), 0);
}

TEST_F(AppealScreensTest, AcceptedAppealShowsItsPageAndClosingItReturnsTwoScreens)
{
    auto* appeal = ZqBaseViewController::create<ComplainPersonIdentifyViewController>(kBoundName, kBoundIdCard);
    push(appeal);
    fillAppeal(appeal, kBoundName, kBoundIdCard, QStringLiteral("15012345678"));
    appeal->onSubmit();
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<ComplainPersonIdentifyFlowViewController*>(topScreen()); }));
    settle();
    const QJsonObject sent = bodies(QStringLiteral("/api/student/appeal")).first();
    EXPECT_EQ(sent.value(QStringLiteral("type")), QJsonValue(2));
    EXPECT_EQ(sent.value(QStringLiteral("specialty")), QJsonValue(QStringLiteral("")));
    uikittest::saveGalleryImage(QStringLiteral("register_appeal_submitted.png"));
    uikittest::tapView(static_cast<PersonIdentifyFlowViewController*>(topScreen())->closeButton());
    settle();
    settle();
    EXPECT_EQ(topScreen(), root);
}

TEST_F(AppealScreensTest, AcceptedReviewShowsItsPageAndARefusalWithoutMessageAnEmptyToast)
{
    auto* review = ZqBaseViewController::create<ManualVerifyPersonIdentifyViewController>(kFreeName, kSpareIdCard);
    push(review);
    script(QStringLiteral("/api/student/appeal"), {{QStringLiteral("status"), 400}, {QStringLiteral("body"), QJsonObject{}}});
    fillAppeal(review, kFreeName, kSpareIdCard, QStringLiteral("18912345678"));
    review->onSubmit();
    ASSERT_TRUE(waitFor([review] { return !review->loadingView().isShown(); }));
    EXPECT_EQ(shownToasts(), QStringList{QString()});
    clearToasts();

    review->specialtyField()->setText(QStringLiteral("软件工程"));
    review->onSubmit();
    ASSERT_TRUE(waitFor([this] { return dynamic_cast<ManualVerifyPersonIdentifyFlowViewController*>(topScreen()); }));
    settle();
    EXPECT_EQ(bodies(QStringLiteral("/api/student/appeal")).last().value(QStringLiteral("type")), QJsonValue(1));
    uikittest::saveGalleryImage(QStringLiteral("register_review_submitted.png"));
    static_cast<PersonIdentifyFlowViewController*>(topScreen())->onFinish();
    settle();
    EXPECT_EQ(topScreen(), root);
}

TEST_F(AppealScreensTest, ProgressStepsFollowTheIndexAndLeaveOthersUnchanged)
{
    const UIImage gray = UIImage::imageNamed(QStringLiteral("check_yes_gray.png"));
    const UIImage orange = UIImage::imageNamed(QStringLiteral("check_yes_orange.png"));
    const UIImage fail = UIImage::imageNamed(QStringLiteral("check_fail.png"));
    struct Row {
        int index;
        bool success;
        QStringList titles;
        QList<QColor> colours;
    };
    const QColor grey(194, 194, 194), done(237, 156, 36), failed(223, 75, 49);
    const QList<Row> rows = {
        {0, false, {QStringLiteral("提交资料"), QStringLiteral("审核完成"), QStringLiteral("重新验证")}, {done, grey, grey}},
        {4, true, {QStringLiteral("提交资料"), QStringLiteral("审核完成"), QStringLiteral("重新验证")}, {done, grey, grey}},
        {1, false, {QStringLiteral("提交资料"), QStringLiteral("审核完成"), QStringLiteral("重新验证")}, {done, grey, grey}},
        {2, false, {QStringLiteral("提交资料"), QStringLiteral("审核失败"), QStringLiteral("重新验证")}, {done, failed, grey}},
        {3, false, {QStringLiteral("提交资料"), QStringLiteral("审核完成"), QStringLiteral("验证失败")}, {done, done, failed}},
        {3, true, {QStringLiteral("提交资料"), QStringLiteral("审核完成"), QStringLiteral("重新验证")}, {done, done, done}},
    };
    for (const Row& row : rows) {
        ComplainCheckView view(QRectF(0, 0, 275, 90));
        view.checkResultWithIndex(row.index, row.success);
        const QList<StepView*> steps{view.subStepView(), view.appStepView(), view.verStepView()};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(steps[i]->checkLabel()->text(), row.titles[i]) << row.index << " step " << i;
            EXPECT_EQ(steps[i]->checkLabel()->textColor(), row.colours[i]) << row.index << " step " << i;
        }
    }
}

TEST_F(AppealScreensTest, CloseWithoutBlockDoesNothingAndTheNumberDialsWithoutSpaces)
{
    auto opener = std::make_shared<testsupport::RecordingUrlOpener>();
    platform::Services::setUrlOpener(opener);
    platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("0592 218 6110"),
                                                             PersonIdentifyFlowViewController::kServiceTelephoneKey);
    auto* page = ZqBaseViewController::create<ManualVerifyPersonIdentifyFlowViewController>();
    push(page);
    uikittest::tapView(page->closeButton());
    settle();
    EXPECT_EQ(topScreen(), page);
    uikittest::tapView(page->serviceButton());
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.first(), QUrl(QStringLiteral("tel:05922186110")));
    platform::Services::setUrlOpener(nullptr);
}

} // namespace
