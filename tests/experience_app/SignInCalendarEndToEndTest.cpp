// The sign-in calendar as 张磊 meets it against the stand-in backend: the application started
// the way its entry point starts it and 张磊 logged in on the login screen. He signs in; the
// calendar over his me tab shows this month with today marked, pages back to last month's
// seeded marks and forward again; his history file holds both months; the day's status answers 1.
#include "AppLogin.h"
#include "BackendTest.h"
#include "UIKitTestSupport.h"

#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarMonth.h"
#include "experience/HqCalendarViewController.h"
#include "experience/HqSiginInHistoryCache.h"
#include "experience/core/ExperienceCache.h"
#include "experience/core/ExperienceInterfaceInstance.h"
#include "experience/core/SignInInfo.h"

#include "uikit/UIButton.h"

#include "testsupport/Wait.h"

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

const QString kStudentAccount = u"zhanglei1"_s;
const QString kStudentPassword = u"tv100001"_s;
constexpr quint64 kStudent = 100001;
constexpr auto kPatience = 60s;

class SignInCalendarEndToEndTest : public BackendTest {
protected:
    void TearDown() override
    {
        m_calendar.reset();
        if (m_delegate)
            shelltest::shutDown(m_screens, m_delegate, kPatience);
        BackendTest::TearDown();
    }

    static std::shared_ptr<RequestResult> inBackground(const std::function<std::shared_ptr<RequestResult>()>& call)
    {
        std::shared_ptr<RequestResult> result;
        StandInBackendTest::inBackground([&] { result = call(); });
        return result;
    }

    static int markedDays(HqCalendarMonth* month)
    {
        int marked = 0;
        for (qsizetype i = 0; i < month->buttonsIndex().size(); ++i) {
            if (month->buttonsIndex().at(i)->viewWithTag(HqCalendarMonth::kSignMarkTag))
                ++marked;
        }
        return marked;
    }

    // Waits for a new grid of the month to land on screen in place of `before`.
    bool landed(const QDate& month, const HqCalendarMonth* before)
    {
        return testsupport::waitUntil([&] {
            return m_calendar->calendarView() != before && !m_calendar->calendarViewNew()
                   && m_calendar->calendarLogic()->referenceDate().month() == month.month()
                   && m_calendar->calendarView()->datesIndex().contains(QDate(month.year(), month.month(), 15))
                   && m_calendar->leftButton()->isUserInteractionEnabled();
        }, kPatience);
    }

    std::unique_ptr<ZqVexoUAppDelegate> m_delegate;
    shelltest::FrontScreens m_screens;
    std::unique_ptr<HqCalendarViewController> m_calendar;
};

} // namespace

TEST_F(SignInCalendarEndToEndTest, ZhangLeiSignsInAndPagesHisCalendar)
{
    m_delegate = std::make_unique<ZqVexoUAppDelegate>();
    m_screens = shelltest::launchToLogin(*m_delegate);
    ASSERT_TRUE(m_screens.login);
    MainTabViewController* tabs = shelltest::logIn(m_screens, kStudentAccount, kStudentPassword);
    ASSERT_TRUE(tabs);
    const auto experience = ExperienceInterfaceInstance::experienceInterface();
    ASSERT_TRUE(experience);

    const QDate today = HqCalendarLogic::dateForToday();
    const auto signIn = inBackground([] {
        return ExperienceCache::sharedExperienceCache().manager().execSignIn(QVariant());
    });
    ASSERT_EQ(signIn->dwRetCode(), 200);
    EXPECT_EQ(signIn->extendObject().value<SignInInfo>().strDate, today.toString(u"yyyy-MM-dd"_s));

    tabs->setSelectedIndex(4);
    UIView* host = tabs->selectedViewController()->view();
    m_calendar = std::make_unique<HqCalendarViewController>(QRectF(0, 80, 320, 300), QString(), QStringList(), QDate(),
                                                            QDate(), true, false);
    host->addSubview(m_calendar->view());
    // The day of the new sign-in loads its month, as the sign-in page does.
    const HqCalendarMonth* unmarked = m_calendar->calendarView();
    m_calendar->calendarLogic()->selectDate(today);
    ASSERT_TRUE(landed(today, unmarked));
    HqCalendarMonth* thisMonth = m_calendar->calendarView();
    EXPECT_TRUE(thisMonth->buttonsIndex().at(m_calendar->calendarLogic()->indexOfCalendarDate(today))->viewWithTag(
        HqCalendarMonth::kSignMarkTag))
        << "today is marked";
    const int thisMonthMarks = markedDays(thisMonth);
    EXPECT_EQ(thisMonthMarks, today.day() - (today.day() > 2 ? 1 : 0)) << "every day up to today but the 2nd";

    uikittest::tapView(m_calendar->leftButton());
    const QDate lastMonth = today.addMonths(-1);
    ASSERT_TRUE(landed(lastMonth, thisMonth));
    EXPECT_EQ(markedDays(m_calendar->calendarView()), lastMonth.daysInMonth() - 2) << "all but the 10th and the 20th";
    uikittest::saveGalleryImage(u"experience_app_last_month.png"_s);

    const HqCalendarMonth* previous = m_calendar->calendarView();
    uikittest::tapView(m_calendar->rightButton());
    ASSERT_TRUE(landed(today, previous));
    EXPECT_EQ(markedDays(m_calendar->calendarView()), thisMonthMarks) << "this month again, from the server";

    HqSiginInHistoryCache history(kStudent);
    const auto keptThisMonth = history.getCacheForKey(today.toString(u"yyyy-MM"_s));
    const auto keptLastMonth = history.getCacheForKey(lastMonth.toString(u"yyyy-MM"_s));
    ASSERT_TRUE(keptThisMonth && keptLastMonth);
    EXPECT_EQ(keptThisMonth->at(today.day()), u"1"_s);
    EXPECT_EQ(keptLastMonth->at(10), u"0"_s);
    EXPECT_EQ(keptLastMonth->at(11), u"1"_s);
    EXPECT_TRUE(history.isSiginInToday());

    const auto status = inBackground([&] { return experience->getSignInTodayStutas(QVariant()); });
    EXPECT_EQ(status->dwRetCode(), 200);
    EXPECT_EQ(status->extendObject().toMap().value(u"status"_s).toInt(), 1);
}
