// The add-friend hub as its users meet it, against the stand-in backend: the application started
// the way its entry point starts it and 林小雨 logged in on the login screen. From the chat tab's
// add button she searches by name and follows one of the people found through the sub-group
// chooser; from the hub's last entry she searches by grade and college and scrolls to page 2.
#include "AppLogin.h"
#include "BackendTest.h"
#include "ConversationList.h"
#include "UIKitTestSupport.h"

#include "find_friend/controller/AddFriendMainViewController.h"
#include "find_friend/controller/FindFriendMainViewController.h"
#include "find_friend/controller/FindFriendResultViewController.h"
#include "find_friend/controller/SelectInfoPopViewController.h"
#include "find_friend/view/FindResultTableViewCell.h"
#include "find_friend/view/LoadMoreFooterView.h"

#include "chat/controller/MessageContainerViewController.h"
#include "chat/view/MessageNavgationbarView.h"
#include "im/service/IMService.h"
#include "register/core/RegionDao.h"
#include "register/guide/controller/SelectInfoBaseViewController.h"
#include "sns/controller/SelectSubGroupViewController.h"

#include "ui_framework/assets/CameraService.h"
#include "ui_framework/hud/HUDPanelView.h"
#include "ui_framework/hud/ProgressHUDEx.h"

#include "foundation/dispatch/CountedDispatch.h"

#include "testsupport/Wait.h"

#include "uikit/UIAlertView.h"
#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UITableView.h"
#include "uikit/UITextField.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace add_friend_hub_end_to_end_test {

const QString kJuniorAccount = u"2025110101@1001"_s;
const QString kJuniorPassword = u"tv100031"_s;
constexpr auto kPatience = 60s;
const QString kStudentSearch = u"/api/student/search"_s;

QJsonArray students(qint64 first, int count)
{
    QJsonArray page;
    for (qint64 uid = first; uid < first + count; ++uid)
        page.append(QJsonObject{{u"uid"_s, uid}, {u"name"_s, u"同学%1"_s.arg(uid)}, {u"gender"_s, int(uid % 2) + 1},
                                {u"nativecode"_s, u"350200"_s}, {u"grade"_s, u"2025"_s}, {u"classname"_s, u"2501"_s},
                                {u"isfollow"_s, false}});
    return page;
}

class AddFriendHubEndToEndTest : public BackendTest {
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        if (HasFatalFailure())
            return;
        control(u"/control/users/100031"_s, QJsonObject{{u"guided"_s, true}});
        m_delegate = std::make_unique<ZqVexoUAppDelegate>();
        m_screens = shelltest::launchToLogin(*m_delegate);
    }
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    bool logIn(const QString& account, const QString& password)
    {
        MainTabViewController* tabs = shelltest::logIn(m_screens, account, password);
        if (!tabs)
            return false;
        tabs->setSelectedIndex(tabs->viewControllers().indexOf(navigation()));
        return testsupport::waitUntil([] { return im::IMService::instance()->status() == im::IMService::Online; },
                                      kPatience);
    }
    static UINavigationController* navigation() { return shelltest::conversationList()->navigationController(); }
    template<typename Screen>
    static Screen* topAs()
    {
        Screen* screen = nullptr;
        EXPECT_TRUE(testsupport::waitUntil([&] {
            screen = dynamic_cast<Screen*>(navigation()->topViewController());
            return screen && screen->isViewLoaded() && uikittest::takesTouches(screen->view());
        }, kPatience));
        return screen;
    }
    // The screen takes touches and no message covers it.
    static bool settled(UIViewController* screen)
    {
        return testsupport::waitUntil([&] {
            HUDPanelView* hud = ProgressHUDEx::findHud();
            return uikittest::takesTouches(screen->view()) && (!hud || !hud->isShowing());
        }, kPatience);
    }
    static FindResultTableViewCell* rowAt(FindFriendResultViewController* results, int row)
    {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        results->contentTableView()->scrollToRowAtIndexPath(path, UITableViewScrollPosition::Middle, false);
        testsupport::spinFor(100ms);
        return dynamic_cast<FindResultTableViewCell*>(results->contentTableView()->cellForRowAtIndexPath(path));
    }
    // Opens the form's pop-up list of the field, taps the row showing the text and confirms;
    // `shown` receives the texts of the list's rows, in order.
    static void pick(FindFriendMainViewController* form, qint32 field, const QString& text, QStringList* shown = nullptr)
    {
        form->withIndex(nullptr, field);
        UITableView* table = nullptr;
        ASSERT_TRUE(testsupport::waitUntil([&] {
            table = form->shownPicker() ? uikittest::subviewsOfType<UITableView>(form->shownPicker()->view()).value(0) : nullptr;
            return table && table->numberOfRowsInSection(0) > 0 && uikittest::takesTouches(table);
        }, kPatience));
        bool tapped = false;
        for (int row = 0; row < table->numberOfRowsInSection(0) && (!tapped || shown); ++row) {
            table->scrollToRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0), UITableViewScrollPosition::Middle, false);
            UIApplication::sharedApplication()->layoutAllWindows();
            UITableViewCell* cell = table->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            for (UILabel* label : uikittest::subviewsOfType<UILabel>(cell))
                if (shown && !label->text().isEmpty())
                    shown->append(label->text());
            for (UILabel* label : uikittest::subviewsOfType<UILabel>(cell))
                if (!tapped && label->text() == text) {
                    uikittest::tapView(cell);
                    tapped = true;
                }
        }
        ASSERT_TRUE(tapped) << text.toStdString();
        testsupport::spinFor(500ms);
        auto* list = dynamic_cast<SelectInfoBaseViewController*>(form->shownPicker());
        ASSERT_TRUE(list);
        uikittest::tapView(list->sureBtn());
        ASSERT_TRUE(testsupport::waitUntil([&] { return !form->shownPicker(); }, kPatience));
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

// On a desktop without a camera the scan entry says the camera cannot be used, in the alert the
// photo picker's camera tile shows, and leaves the hub in front.
TEST_F(AddFriendHubEndToEndTest, TheScanEntryWithoutACameraSaysTheCameraCannotBeUsed)
{
    ASSERT_TRUE(m_screens.login);
    ASSERT_TRUE(logIn(kJuniorAccount, kJuniorPassword));
    CameraService::install(std::make_shared<CameraService>());
    const auto restoreCamera = qScopeGuard([] { CameraService::install(nullptr); });

    auto* container = dynamic_cast<MessageContainerViewController*>(MainTabViewController::instance().recentListController());
    ASSERT_TRUE(container);
    uikittest::tapView(container->titleBarView()->addFriendButton());
    AddFriendMainViewController* hub = topAs<AddFriendMainViewController>();
    ASSERT_TRUE(hub);
    ASSERT_TRUE(settled(hub));
    uikittest::tapView(hub->entryTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
    UIAlertView* alert = nullptr;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        alert = uikittest::shownAlerts().value(0);
        return alert && uikittest::takesTouches(alert);
    }, kPatience)) << "a notice, not nothing";
    EXPECT_EQ(alert->title(), u"无法使用相机"_s);
    testsupport::spinFor(600ms); // the alert grows in before its button takes a tap
    uikittest::pressAlertButton(alert, u"确定"_s);
    EXPECT_TRUE(testsupport::waitUntil([] { return uikittest::shownAlerts().isEmpty(); }, kPatience));
    EXPECT_EQ(navigation()->topViewController(), hub);
}

TEST_F(AddFriendHubEndToEndTest, AStudentSearchesByNameFollowsSomeoneAndSearchesByConditionsToPageTwo)
{
    ASSERT_TRUE(m_screens.login);
    ASSERT_TRUE(logIn(kJuniorAccount, kJuniorPassword));

    // The chat tab's add button opens the hub.
    auto* container = dynamic_cast<MessageContainerViewController*>(MainTabViewController::instance().recentListController());
    ASSERT_TRUE(container);
    ASSERT_FALSE(container->titleBarView()->addFriendButton()->isHidden());
    uikittest::tapView(container->titleBarView()->addFriendButton());
    AddFriendMainViewController* hub = topAs<AddFriendMainViewController>();
    ASSERT_TRUE(hub);

    // A name several people carry lists them.
    hub->searchStringField()->setText(u"张"_s);
    uikittest::tapView(hub->searchButton());
    FindFriendResultViewController* results = topAs<FindFriendResultViewController>();
    ASSERT_TRUE(results);
    ASSERT_GE(results->datas().size(), 2);
    int row = -1;
    for (int i = 0; i < results->datas().size() && row < 0; ++i)
        if (FindResultTableViewCell* cell = rowAt(results, i); cell && !cell->isFollow())
            row = i;
    ASSERT_GE(row, 0) << "someone she does not follow yet";
    FindResultTableViewCell* cell = rowAt(results, row);
    const quint64 followed = cell->uid();
    EXPECT_EQ(cell->attentionBtn()->titleForState(UIControlStateFlag::Normal), FindResultTableViewCell::kFollowTitle);

    // The follow button opens the chooser; confirming follows and goes back.
    uikittest::tapView(cell->attentionBtn());
    SelectSubGroupViewController* chooser = topAs<SelectSubGroupViewController>();
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->uid(), followed);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chooser->selectedGroup() != nullptr; }, kPatience));
    uikittest::tapView(chooser->navigationHeader()->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return navigation()->topViewController() == results; }, kPatience));
    ASSERT_TRUE(testsupport::waitUntil([&] {
        FindResultTableViewCell* shown = rowAt(results, row);
        return shown && shown->uid() == followed && shown->isFollow();
    }, kPatience));
    EXPECT_EQ(rowAt(results, row)->attentionBtn()->titleForState(UIControlStateFlag::Normal),
              FindResultTableViewCell::kFollowedTitle);
    ASSERT_TRUE(settled(results));
    uikittest::saveGalleryImage(u"find_friend_keyword_results_followed.png"_s);

    // Back on the hub, its last entry opens the conditional search: grade and college.
    navigation()->popToViewController(hub, false);
    uikittest::tapView(hub->entryTable()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(4, 0)));
    FindFriendMainViewController* form = topAs<FindFriendMainViewController>();
    ASSERT_TRUE(form);
    const QStringList grades = RegionDao::shareRegionDao()->getSchoolStudentAllGrade();
    const QList<SchoolModel> colleges = RegionDao::shareRegionDao()->getAllAcademyDatas();
    ASSERT_FALSE(grades.isEmpty());
    ASSERT_FALSE(colleges.isEmpty());
    QStringList gradeRows;
    pick(form, FindFriendMainViewController::kGradeIndex, grades.first() + u"级"_s, &gradeRows);
    QStringList gradeTexts;
    for (const QString& grade : grades)
        gradeTexts << grade + u"级"_s;
    EXPECT_EQ(gradeRows, gradeTexts) << "the enrolment year of the day and the three before it";
    QStringList collegeRows;
    pick(form, FindFriendMainViewController::kAcademyIndex, colleges.first().name, &collegeRows);
    EXPECT_EQ(collegeRows.size(), colleges.size());
    QStringList distinctColleges = collegeRows;
    distinctColleges.removeDuplicates();
    EXPECT_EQ(distinctColleges.size(), collegeRows.size()) << "no college is listed twice: " << collegeRows.join(u' ').toStdString();

    control(u"/control/script"_s, {{u"path"_s, kStudentSearch}, {u"status"_s, 200}, {u"times"_s, 1},
                                   {u"body"_s, QJsonObject{{u"data"_s, students(300001, 20)}, {u"total"_s, 25}}}});
    uikittest::tapView(form->searchButton());
    FindFriendResultViewController* found = topAs<FindFriendResultViewController>();
    ASSERT_TRUE(found);
    ASSERT_EQ(found->datas().size(), 20);
    ASSERT_TRUE(found->requestParam());
    EXPECT_EQ(found->requestParam()->grade, grades.first());
    EXPECT_EQ(found->requestParam()->collegeCode, colleges.first().code);
    ASSERT_TRUE(settled(found));
    uikittest::saveGalleryImage(u"find_friend_conditional_results.png"_s);

    // Scrolling to the end loads page 2, which ends paging.
    control(u"/control/script"_s, {{u"path"_s, kStudentSearch}, {u"status"_s, 200}, {u"times"_s, 1},
                                   {u"body"_s, QJsonObject{{u"data"_s, students(300021, 5)}, {u"total"_s, 25}}}});
    ASSERT_TRUE(testsupport::waitUntil([&] {
        UITableView* table = found->contentTableView();
        table->setContentOffset(QPointF(0, std::max<qreal>(0, table->contentSize().height() - table->bounds().height())));
        return found->datas().size() == 25;
    }, kPatience));
    EXPECT_TRUE(found->bFinishLoadAllData());
    EXPECT_EQ(requestCount(kStudentSearch), 2);
    navigation()->popToRootViewControllerAnimated(false);
    ASSERT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }, kPatience));
}

} // namespace add_friend_hub_end_to_end_test
