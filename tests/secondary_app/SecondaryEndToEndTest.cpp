// Feedback and the data-bundle promotion as 张磊 meets them against the stand-in backend: the
// application started the way its entry point starts it and 张磊 logged in on the login screen.
// - From the about screen he sends a question; the backend's control answers it; opening the
//   page again fetches the answer and shows it with its time.
// - The square's campaign banner opens the claim page, whose field's hint stands whole inside
//   it; his number claims the bundle; opened again, the page shows it claimed.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "secondary/GetUnicomFlowBagViewController.h"
#include "ui_framework/view/CustomPlaceholderTextField.h"
#include "secondary/feedback/controller/YbVwCtrlUserFeedback.h"
#include "secondary/feedback/controller/detail/FeedbackHistoryRow.h"

#include "shell/settings/YbQXAboutViewController.h"

#include "square/service/SquareService.h"
#include "square/view/LifeSquareBannerCell.h"

#include "ui_framework/view/ZqCommonNavigationHeader.h"

#include "uikit/NSStringDrawing.h"
#include "uikit/UIAlertView.h"
#include "uikit/UIButton.h"
#include "uikit/UINavigationController.h"
#include "uikit/UILabel.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"

#include "testsupport/Wait.h"

#include "AppAccount.h"

#include <QJsonDocument>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

using secondaryapp::kPatience;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;

class SecondaryEndToEndTest : public BackendTest {
protected:
    devserver::DevServerOptions backendOptions() const override { return keepingRequests(); }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    // Taps the about screen's entry and answers the feedback page once it is on top.
    YbVwCtrlUserFeedback* openFeedback(YbQXAboutViewController* about)
    {
        // A page sliding out or in takes no finger until it has settled.
        EXPECT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(about->feedbackButton()); }, kPatience));
        uikittest::tapView(about->feedbackButton());
        YbVwCtrlUserFeedback* page = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            page = dynamic_cast<YbVwCtrlUserFeedback*>(about->navigationController()->topViewController());
            return page && uikittest::takesTouches(page->txt4Suggest());
        }, kPatience));
        return page;
    }

    QString lastQuestionNumber()
    {
        const auto requests = server().requests();
        for (auto it = requests.crbegin(); it != requests.crend(); ++it) {
            if (it->path() == u"/sendsuggest"_s)
                return QJsonDocument::fromJson(it->body()).object().value(u"questno"_s).toString();
        }
        return {};
    }

    // Taps the square's data-bundle banner and answers the claim page once it is on top and
    // knows whether the user has claimed.
    GetUnicomFlowBagViewController* openClaimPage(MainTabViewController* tabs)
    {
        LifeSquareBannerCell* strip = nullptr;
        int banner = -1;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            for (LifeSquareBannerCell* cell : uikittest::subviewsOfType<LifeSquareBannerCell>(tabs->selectedViewController()->view())) {
                for (qsizetype i = 0; i < cell->bannerCount() && i < cell->titleArray().size(); ++i) {
                    if (cell->titleArray().at(i)->text() == SquareService::kDataBundleBannerName) {
                        strip = cell;
                        banner = int(i);
                    }
                }
            }
            return strip && uikittest::takesTouches(strip);
        }, kPatience)) << "the seeded unit's campaign banner, settled";
        if (!strip)
            return nullptr;
        const int asked = count(kClaimedPath);
        strip->bannerClickHandle(banner);
        auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
        GetUnicomFlowBagViewController* page = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            page = navigation ? dynamic_cast<GetUnicomFlowBagViewController*>(navigation->topViewController()) : nullptr;
            return page && count(kClaimedPath) == asked + 1 && !page->isAskingWhetherClaimed()
                && uikittest::takesTouches(page->inputTextField());
        }, kPatience));
        return page;
    }

    static inline const QString kClaimedPath = u"/pwlqs/advact/judgeGotWOflowBag/100001/unitID/1001"_s;

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(SecondaryEndToEndTest, ZhangLeiAsksFromTheAboutScreenAndReadsTheAnswerLater)
{
    // Questions wait for the control's answer.
    control(u"/control/feedback"_s, {{u"delayMs"_s, 0}});
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);

    tabs->setSelectedIndex(4);
    auto* me = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(me);
    auto* about = ZqBaseViewController::create<YbQXAboutViewController>();
    me->pushViewController(about, false);
    ASSERT_TRUE(testsupport::waitUntil([&] { return me->topViewController() == about && about->isViewLoaded(); }, kPatience));
    ASSERT_TRUE(about->feedbackButton());

    YbVwCtrlUserFeedback* page = openFeedback(about);
    ASSERT_TRUE(page);
    uikittest::typeInto(page->txt4Suggest(), u"自习室晚上几点关门？"_s);
    uikittest::tapView(page->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->h_Internal().arr4HisFeedback.size() == 1; }, kPatience));
    EXPECT_FALSE(page->h_Internal().arr4HisFeedback.first().bAnswer);
    const QString number = lastQuestionNumber();
    ASSERT_FALSE(number.isEmpty());

    control(u"/control/feedback/answer"_s, {{u"questno"_s, number}, {u"answer"_s, u"晚上十点半。"_s}});
    uikittest::tapView(page->navigationHeader()->leftButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return about->navigationController()->topViewController() == about; },
                                       kPatience));

    YbVwCtrlUserFeedback* again = openFeedback(about);
    ASSERT_TRUE(again);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto& history = again->h_Internal().arr4HisFeedback;
        return history.size() == 1 && history.first().bAnswer;
    }, kPatience));
    const FeedbackItem answered = again->h_Internal().arr4HisFeedback.first();
    EXPECT_EQ(answered.quest, u"自习室晚上几点关门？"_s);
    EXPECT_EQ(answered.answer, u"晚上十点半。"_s);
    EXPECT_EQ(answered.answerTime.size(), 19) << "yyyy-MM-dd HH:mm:ss";
    UITableViewCell* row = again->tbv4History()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0));
    ASSERT_TRUE(row);
    const auto* time = static_cast<UILabel*>(row->contentView()->viewWithTag(feedback_history_row::AnswerTime));
    EXPECT_EQ(time->text(), u"["_s + answered.answerTime + u"]"_s);
    uikittest::saveGalleryImage(u"feedback_app_answered.png"_s);
}

TEST_F(SecondaryEndToEndTest, ZhangLeiClaimsTheDataBundleFromTheSquaresBanner)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    tabs->setSelectedIndex(MainTabViewController::SquareTab);

    GetUnicomFlowBagViewController* page = openClaimPage(tabs);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->isReceivedFlowBag());
    // Before the field has the focus its hint stands whole inside it.
    CustomPlaceholderTextField* field = page->inputTextField();
    EXPECT_FALSE(field->isFirstResponder());
    const QRectF bounds = field->bounds();
    const QRectF room = field->placeholderRectForBounds(bounds);
    EXPECT_TRUE(bounds.contains(room)) << "the hint's room reaches past the field";
    const QFont font = page->placeholderFontOfCustomPlaceholderTextField(field).value_or(field->font());
    const QSizeF hint = NSStringSizeWithFont(field->placeholder(), font);
    EXPECT_EQ(field->placeholder(), u"请输入手机号"_s);
    EXPECT_LE(hint.width(), room.width()) << "the hint is cut at its end";
    EXPECT_LE(hint.height(), room.height()) << "the hint is cut below";
    uikittest::saveGalleryImage(u"secondary_app_data_bundle_hint.png"_s);
    uikittest::typeInto(page->inputTextField(), u"18612345678"_s);
    uikittest::tapView(page->btnGotFlowBag());
    ASSERT_TRUE(testsupport::waitUntil([&] { return page->isReceivedFlowBag(); }, kPatience)) << page->lblErrorMsg()->text().toStdString();
    EXPECT_EQ(page->btnGotFlowBag()->currentTitle(), u"流 量 已 领 取"_s);
    // The alert pops up before its button takes a finger.
    ASSERT_TRUE(testsupport::waitUntil([] {
        const QList<UIAlertView*> alerts = uikittest::shownAlerts();
        if (alerts.isEmpty())
            return false;
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(alerts.last()))
            if (button->currentTitle() == u"确定"_s)
                return uikittest::takesTouches(button);
        return false;
    }, kPatience));
    uikittest::pressAlertButton(uikittest::shownAlerts().last(), u"确定"_s);
    // The alert fades out before the back button takes a finger again.
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(page->navigationHeader()->leftButton()); },
                                       kPatience));

    uikittest::tapView(page->navigationHeader()->leftButton());
    auto* navigation = dynamic_cast<UINavigationController*>(tabs->selectedViewController());
    ASSERT_TRUE(navigation);
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation->viewControllers().size() == 1; }, kPatience));

    GetUnicomFlowBagViewController* again = openClaimPage(tabs);
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->isReceivedFlowBag());
    EXPECT_EQ(again->btnGotFlowBag()->currentTitle(), u"流 量 已 领 取"_s);
}
