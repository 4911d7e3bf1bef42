// The data-bundle promotion against the stand-in backend: the phone-number rule, what the three
// calls send and how their replies read, and the claim page driven offscreen like a finger.
#include "SecondaryScreenTest.h"
#include "UntrustedBackendTest.h"

#include "secondary/GetUnicomFlowBagViewController.h"
#include "secondary/core/UnicomFlowBagNetRequest.h"
#include "secondary/core/UnicomFlowBagServiceManager.h"

#include "user/core/CurUserInfo.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "platform/Reachability.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// 张磊 of the demo seed.
constexpr quint64 kClaimant = 100001;
constexpr quint32 kUnit = 1001;
const QString kClaimedPath = u"/pwlqs/advact/judgeGotWOflowBag/100001/unitID/1001"_s;
const QString kApplyPath = u"/pwlqs/advact/applyWOflowBag"_s;

class PromotionTest : public SecondaryScreenTest {
protected:
    void SetUp() override
    {
        SecondaryScreenTest::SetUp();
        CurUserInfo::instance().setQwUid(kClaimant);
        CurUserInfo::instance().setDwUnitId(kUnit);
    }

    GetUnicomFlowBagViewController* openPage()
    {
        auto* page = ZqBaseViewController::create<GetUnicomFlowBagViewController>();
        push(page);
        return page;
    }
    // Opens the page and waits until it knows whether the user has claimed.
    GetUnicomFlowBagViewController* openSettledPage()
    {
        const int asked = count(kClaimedPath);
        GetUnicomFlowBagViewController* page = openPage();
        EXPECT_TRUE(waitFor([&] { return count(kClaimedPath) == asked + 1 && !page->isAskingWhetherClaimed(); }));
        advance(std::chrono::milliseconds(200));
        return page;
    }
    void claimWith(GetUnicomFlowBagViewController* page, const QString& number)
    {
        page->inputTextField()->setText(number);
        uikittest::tapView(page->btnGotFlowBag());
    }
    struct Judged {
        bool done = false;
        bool yes = false;
        QString failure;
        bool failed = false;
    };
};

} // namespace

TEST(PromotionRules, OnlyElevenDigitMobileNumbersOfTheCarriersRangesAreTaken)
{
    const struct {
        const char* number;
        bool taken;
    } cases[] = {
        {"18612345678", true},  {"13012345678", true},  {"14512345678", true},  {"14712345678", true},
        {"15912345678", true},  {"18012345678", true},  {"18212345678", true},  {"18512345678", true},
        {"18412345678", false}, {"18112345678", false}, {"17012345678", false}, {"14612345678", false},
        {"1861234567", false},  {"186123456789", false}, {"18,12345678", false}, {"14,12345678", false},
        {"", false},            {"1861234567a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetUnicomFlowBagViewController::isMobileNumber(QString::fromLatin1(c.number)), c.taken) << c.number;
}

TEST_F(PromotionTest, RequestsGoBelowTheSecureHostAsJsonWithoutACookie)
{
    EXPECT_EQ(UnicomFlowBagServiceManager::promotionBaseURL().scheme(), u"https"_s) << "the configured host has no scheme";
    CurUserInfo::instance().setStrSid(u"secret-session"_s);
    Judged judged;
    UnicomFlowBagNetRequest::netRequestJudgeHaveGotWOFlowBagWithUserID(
        kClaimant, kUnit, [&](bool yes) { judged = {true, yes, {}, false}; }, nullptr);
    ASSERT_TRUE(waitFor([&] { return judged.done; }));
    const auto requests = server().requests();
    ASSERT_FALSE(requests.isEmpty());
    const loopback_http::HttpRequest& last = requests.last();
    EXPECT_EQ(last.path(), kClaimedPath);
    EXPECT_EQ(last.header("Content-Type"), QByteArray("application/json"));
    EXPECT_TRUE(last.header("Cookie").isEmpty());
}

TEST_F(PromotionTest, CountOneIsYesAndAnyOtherIsNoWhileAnEmptyReplyAnswersNothing)
{
    const struct {
        const char* name;
        QJsonValue body;
        std::optional<bool> claimed;
    } cases[] = {
        {"1", QJsonObject{{u"count"_s, 1}}, true},
        {"0", QJsonObject{{u"count"_s, 0}}, false},
        {"2", QJsonObject{{u"count"_s, 2}}, false},
        {"text 1", QJsonObject{{u"count"_s, u"1"_s}}, false},
        {"empty", u""_s, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(kClaimedPath, 200, c.body);
        Judged judged;
        const auto operation = UnicomFlowBagNetRequest::netRequestJudgeHaveGotWOFlowBagWithUserID(
            kClaimant, kUnit, [&](bool yes) { judged = {true, yes, {}, false}; },
            [&](const QString& text) { judged = {true, false, text, true}; });
        ASSERT_NE(operation, nullptr);
        ASSERT_TRUE(waitFor([&] { return operation->operation()->isFinished(); }));
        if (c.claimed)
            ASSERT_TRUE(waitFor([&] { return judged.done; }));
        else
            testsupport::spinFor(std::chrono::milliseconds(50)); // no block runs for an empty reply
        EXPECT_FALSE(judged.failed);
        EXPECT_EQ(judged.done, c.claimed.has_value());
        if (c.claimed)
            EXPECT_EQ(judged.yes, *c.claimed);
    }
}

TEST_F(PromotionTest, TheNumberIsCheckedBeforeAnythingIsSent)
{
    GetUnicomFlowBagViewController* page = openSettledPage();
    const struct {
        const char* number;
        const char* message;
    } cases[] = {
        {"", "请输入手机号码"},
        {"186123456789", "输入的手机号码超过11位"},
        {"18412345678", "常用手机号码错误"},
        {"17012345678", "常用手机号码错误"},
        {"1861234567", "常用手机号码错误"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        claimWith(page, QString::fromLatin1(c.number));
        EXPECT_EQ(shownMessage(), QString::fromUtf8(c.message));
        advance(std::chrono::seconds(2));
    }
    EXPECT_EQ(count(kApplyPath), 0);
}

TEST_F(PromotionTest, AClaimAcceptedShowsTheAlertAndTheClaimedButton)
{
    GetUnicomFlowBagViewController* page = openSettledPage();
    EXPECT_FALSE(page->isReceivedFlowBag());
    EXPECT_EQ(page->btnGotFlowBag()->currentTitle(), u"领 取 流 量"_s);
    uikittest::saveGalleryImage(u"promotion_claim_page_unclaimed.png"_s);

    claimWith(page, u"18612345678"_s);
    ASSERT_TRUE(waitFor([&] { return page->isReceivedFlowBag(); }));
    const QJsonObject body = lastBody(kApplyPath);
    EXPECT_EQ(body.value(u"uuid"_s).toInteger(), qint64(kClaimant));
    EXPECT_EQ(body.value(u"imei"_s).toString(), u"18612345678"_s);
    EXPECT_EQ(body.value(u"unitID"_s).toInteger(), qint64(kUnit));
    ASSERT_TRUE(waitFor([] { return !uikittest::shownAlerts().isEmpty(); }));
    EXPECT_EQ(uikittest::shownAlerts().last()->message(), u"您好，您已经成功领取，红包将通过短信发到您的手机。"_s);
    EXPECT_EQ(page->btnGotFlowBag()->currentTitle(), u"流 量 已 领 取"_s);
    EXPECT_FALSE(uikittest::takesTouches(page->btnGotFlowBag()));
    advance(std::chrono::milliseconds(500)); // the alert pops up before it takes a finger
    uikittest::pressAlertButton(uikittest::shownAlerts().last(), u"确定"_s);
    advance(std::chrono::milliseconds(500));
    EXPECT_TRUE(uikittest::shownAlerts().isEmpty());
    uikittest::saveGalleryImage(u"promotion_claim_page_claimed.png"_s);

    uikittest::tapView(page->btnGotFlowBag());
    advance(std::chrono::milliseconds(300));
    EXPECT_EQ(count(kApplyPath), 1) << "no second claim";

    // Opened again, the page learns from the server that the bundle is claimed.
    navigation->popToRootViewControllerAnimated(false);
    advance(std::chrono::milliseconds(100));
    GetUnicomFlowBagViewController* again = openSettledPage();
    EXPECT_TRUE(again->isReceivedFlowBag());
    EXPECT_EQ(again->btnGotFlowBag()->currentTitle(), u"流 量 已 领 取"_s);
}

TEST_F(PromotionTest, ARefusedClaimShowsItsReasonAndKeepsTheButton)
{
    GetUnicomFlowBagViewController* page = openSettledPage();
    const struct {
        const char* name;
        int status;
        QJsonValue body;
        const char* label;
    } cases[] = {
        {"code 500", 200, QJsonObject{{u"code"_s, 500}, {u"msg"_s, u"活动名额已满"_s}}, "活动名额已满"},
        {"HTTP 500", 500, QJsonObject{{u"msg"_s, u"服务器繁忙"_s}}, "服务器繁忙"},
        {"HTTP 401", 401, QJsonObject{{u"msg"_s, u"未登录"_s}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script(kApplyPath, c.status, c.body);
        claimWith(page, u"18612345678"_s);
        // The claim empties the line as it starts; the answer writes it.
        EXPECT_EQ(page->lblErrorMsg()->text(), u""_s);
        page->lblErrorMsg()->setText(u"waiting"_s);
        ASSERT_TRUE(waitFor([&] { return page->lblErrorMsg()->text() != u"waiting"_s; }));
        advance(std::chrono::milliseconds(200));
        EXPECT_EQ(page->lblErrorMsg()->text(), QString::fromUtf8(c.label));
        EXPECT_FALSE(page->isReceivedFlowBag());
        EXPECT_TRUE(uikittest::takesTouches(page->btnGotFlowBag()));
        if (c.status == 200)
            uikittest::saveGalleryImage(u"promotion_claim_page_refused.png"_s);
    }
}

TEST_F(PromotionTest, WithoutTheNetworkNothingIsSent)
{
    GetUnicomFlowBagViewController* page = openSettledPage();
    services.reachability->setStatus(platform::NetworkStatus::NotReachable);
    claimWith(page, u"18612345678"_s);
    advance(std::chrono::milliseconds(500));
    EXPECT_EQ(count(kApplyPath), 0);
    EXPECT_FALSE(page->isReceivedFlowBag());
}

TEST_F(PromotionTest, TheSharedManagerGoesWithThePage)
{
    GetUnicomFlowBagViewController* page = openSettledPage();
    (void)page;
    const std::weak_ptr<UnicomFlowBagServiceManager> manager = UnicomFlowBagServiceManager::instance();
    navigation->popToRootViewControllerAnimated(false);
    advance(std::chrono::milliseconds(200));
    EXPECT_TRUE(waitFor([&] { return manager.expired(); }));
    EXPECT_NE(UnicomFlowBagServiceManager::instance(), nullptr) << "the next use makes a new one";
}

// The promotion's server is reached only with a certificate the client trusts.
class PromotionUntrustedTest : public UntrustedBackendTest {};

TEST_F(PromotionUntrustedTest, AServerWithoutATrustedCertificateFails)
{
    bool failed = false;
    QString text;
    bool answered = false;
    UnicomFlowBagNetRequest::netRequestJudgeHaveGotWOFlowBagWithUserID(
        kClaimant, kUnit, [&](bool) { answered = true; },
        [&](const QString& message) {
            failed = true;
            text = message;
        });
    ASSERT_TRUE(testsupport::waitUntil([&] { return failed || answered; }, testsupport::kBackendPatience));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(count(kClaimedPath), 0) << "nothing reached the route";
}
