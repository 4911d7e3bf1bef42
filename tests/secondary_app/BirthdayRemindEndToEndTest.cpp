// The day's birthday reminders as 张磊 meets them against the stand-in backend on its seeded
// birthday day: the application started the way its entry point starts it and 张磊 logged in on
// the login screen. The conversation list's birthday row comes with the summary of the day's
// birthdays, unread; opening it lists the stored reminders, and a tap on one opens that person's
// home page.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "secondary/appmsg/BirthdayRemindMsgCell.h"

#include "chat/controller/RecentViewController.h"
#include "personal_home/controller/PersonHomeViewController.h"

#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"

#include "testsupport/Wait.h"

#include "AppAccount.h"
#include "ApplicationRows.h"

using namespace Qt::StringLiterals;

namespace {

using secondaryapp::kPatience;
using shelltest::conversationList;
using secondaryapp::kStudentAccount;
using secondaryapp::kStudentPassword;
using secondaryapp::kWangGang;

class BirthdayRemindEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static RecentInfoPtr birthdayRow() { return secondaryapp::applicationRow(11, u"1111"_s); }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
};

} // namespace

TEST_F(BirthdayRemindEndToEndTest, TheBirthdayRowShowsTheDaysBirthdaysAndOpensTheirRemindersAndHomePages)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    RecentViewController* list = conversationList();
    ASSERT_TRUE(list);
    tabs->setSelectedIndex(tabs->viewControllers().indexOf(list->navigationController()));

    // Ten seconds after the list is built its birthday link starts the day's reminders.
    ASSERT_TRUE(testsupport::waitUntil([] { return birthdayRow() != nullptr; }, kPatience));
    const RecentInfoPtr row = birthdayRow();
    EXPECT_TRUE(row->strDetail.contains(u"王刚"_s)) << row->strDetail.toStdString();
    EXPECT_TRUE(row->strDetail.endsWith(u"生日"_s)) << row->strDetail.toStdString();
    EXPECT_EQ(row->uNofityNum, 1u);

    ASSERT_TRUE(secondaryapp::tapRow(list, row));

    UINavigationController* stack = list->navigationController();
    QList<BirthdayRemindMsgCell*> reminders;
    ASSERT_TRUE(testsupport::waitUntil([&] {
        UIViewController* top = stack->topViewController();
        reminders = top && top != list->parentViewController() ? uikittest::subviewsOfType<BirthdayRemindMsgCell>(top->view())
                                                               : QList<BirthdayRemindMsgCell*>();
        return !reminders.isEmpty();
    }, kPatience));
    BirthdayRemindMsgCell* wangGang = nullptr;
    for (BirthdayRemindMsgCell* cell : reminders) {
        if (cell->titleLab()->attributedText() && cell->titleLab()->attributedText()->string().startsWith(u"今天是@王刚 的生日"_s))
            wangGang = cell;
    }
    ASSERT_TRUE(wangGang) << "王刚's reminder among " << reminders.size();
    ASSERT_TRUE(testsupport::waitUntil([&] { return uikittest::takesTouches(wangGang); }, kPatience));
    uikittest::tapView(wangGang);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        const auto* home = dynamic_cast<PersonHomeViewController*>(stack->topViewController());
        return home && home->uid() == kWangGang;
    }, kPatience));
}
