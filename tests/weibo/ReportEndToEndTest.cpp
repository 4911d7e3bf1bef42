// The report screen end to end, as 张磊 at the stand-in backend: an account's report taken, with
// the success toast closing the screen, and one of an account that does not exist refused with
// the backend's text while the form stays.
#include "weibo/controller/ReportViewController.h"

#include "WeiboBackendTest.h"
#include "WeiboCardSupport.h"

#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ReportEndToEndTest : public WeiboBackendTest {
protected:
    void SetUp() override
    {
        WeiboBackendTest::SetUp();
        stage = std::make_unique<WeiboCardStage>();
        CurUserInfo::instance().setQwUid(kStudentUid); // the stage makes its own user the current one
        navigation = new UINavigationController(new UIViewController);
        navigation->setNavigationBarHidden(true, false);
        stage->window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        stage.reset();
        WeiboBackendTest::TearDown();
    }
    bool advanceUntil(const std::function<bool()>& condition)
    {
        return testsupport::waitAdvancing([this](std::chrono::milliseconds step) { stage->clock->advance(step); },
                                          condition, testsupport::kBackendPatience);
    }
    // Opens the account's report and taps "提交".
    ReportViewController* report(const QString& name, quint64 uid)
    {
        auto* screen = ReportViewController::initWithUserName(name, uid);
        navigation->pushViewController(screen, false);
        stage->clock->advance(std::chrono::milliseconds(100));
        screen->tableView()->layoutIfNeeded();
        EXPECT_TRUE(screen->submitButton());
        if (screen->submitButton())
            uikittest::tapView(screen->submitButton());
        return screen;
    }

    std::unique_ptr<WeiboCardStage> stage;
    UINavigationController* navigation = nullptr; // owned by the window
};

TEST_F(ReportEndToEndTest, TheBackendTakesAnAccountsReportAndRefusesOneOfNobody)
{
    report(u"王刚"_s, 100002);
    ASSERT_TRUE(advanceUntil([&] { return stage->shownNoticeTexts().contains(u"举报成功"_s); }));
    ASSERT_TRUE(advanceUntil([&] { return navigation->viewControllers().size() == 1; }));

    ReportViewController* refused = report(u"无名"_s, 999999);
    ASSERT_TRUE(advanceUntil([&] { return stage->shownNoticeTexts().contains(u"举报的对象不存在"_s); }));
    EXPECT_EQ(navigation->topViewController(), refused);
}

} // namespace
