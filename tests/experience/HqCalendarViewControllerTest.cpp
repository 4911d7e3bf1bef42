// The calendar controller as a finger uses it: the next month slides in from the right over
// 0.3 s with the buttons off meanwhile (unmarked when its sign-ins cannot be had), and the
// history panel closes on a tap that is not on a button, when it is asked to.
#include "experience/HqCalendarLogic.h"
#include "experience/HqCalendarMonth.h"
#include "experience/HqCalendarViewController.h"

#include "foundation/dispatch/CountedDispatch.h"
#include "uikit/UIButton.h"
#include "uikit/UIImageView.h"
#include "uikit/UIWindow.h"

#include "testsupport/TempSandbox.h"
#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

class HqCalendarViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        qputenv("TZ", "Asia/Shanghai");
        tzset();
        UIKitTest::SetUp();
        clock->setWallTime(QDateTime(QDate(2026, 3, 30), QTime(12, 0)));
        panel = new UIView(QRectF(0, 0, 320, 568));
        panel->setBackgroundColor(QColor(0, 0, 0, 120));
        window->addSubview(panel);
    }
    void TearDown() override
    {
        controller.reset();
        // The months asked for answer (with an error: no server here) before the clock goes.
        EXPECT_TRUE(testsupport::waitUntil([] { return pendingDispatchCount() == 0; }));
        UIKitTest::TearDown();
    }

    void show(bool isTouchHidden)
    {
        QStringList index = HqCalendarLogic::emptySignInIndex();
        for (const int day : {2, 3, 30})
            index[day] = u"1"_s;
        controller = std::make_unique<HqCalendarViewController>(QRectF(0, 100, 320, 300), QString(), index, QDate(),
                                                                QDate(2001, 3, 12), true, isTouchHidden);
        panel->addSubview(controller->view());
    }

    static int marksOf(HqCalendarMonth* month)
    {
        int marks = 0;
        for (UIButton* cell : month->buttonsIndex()) {
            if (cell->viewWithTag(HqCalendarMonth::kSignMarkTag))
                ++marks;
        }
        return marks;
    }

    testsupport::TempSandbox sandbox;
    UIView* panel = nullptr; // owned by the window
    std::unique_ptr<HqCalendarViewController> controller;
};

} // namespace

TEST_F(HqCalendarViewControllerTest, TheNextMonthSlidesInFromTheRightWithTheButtonsOff)
{
    show(false);
    HqCalendarMonth* march = controller->calendarView();
    ASSERT_TRUE(march);
    EXPECT_EQ(controller->calendarLogic()->referenceDate(), QDate(2026, 3, 30)) << "no selected date: today's month";
    EXPECT_EQ(march->selectedButton(), -1);
    EXPECT_EQ(marksOf(march), 3);
    EXPECT_EQ(march->frame(), QRectF(11.5, 31.5, 297, 237)) << "centred in the controller's view";

    uikittest::tapView(controller->rightButton());
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->calendarViewNew() != nullptr; }));
    HqCalendarMonth* april = controller->calendarViewNew();
    EXPECT_EQ(controller->calendarLogic()->referenceDate(), QDate(2026, 4, 30));
    EXPECT_EQ(april->datesIndex().at(10), QDate(2026, 4, 8));
    EXPECT_EQ(marksOf(april), 0) << "its sign-ins could not be had: no marks";
    EXPECT_FALSE(controller->rightButton()->isUserInteractionEnabled());
    EXPECT_FALSE(controller->leftButton()->isUserInteractionEnabled());
    uikittest::tapView(controller->rightButton());

    advance(std::chrono::milliseconds(150));
    const QImage halfWay = uikittest::saveGalleryImage(u"experience_calendar_sliding.png"_s);
    EXPECT_TRUE(controller->calendarViewNew()) << "still sliding";
    EXPECT_FALSE(uikittest::sameColor(uikittest::pixelAt(halfWay, QPointF(300, 250)), QColor(0, 0, 0, 120)))
        << "the new month is on its way in from the right";

    advance(std::chrono::milliseconds(200));
    EXPECT_EQ(controller->calendarView(), april);
    EXPECT_EQ(controller->calendarViewNew(), nullptr);
    EXPECT_EQ(april->frame(), QRectF(11.5, 31.5, 297, 237));
    EXPECT_TRUE(controller->rightButton()->isUserInteractionEnabled());
    EXPECT_TRUE(april->isUserInteractionEnabled());
    EXPECT_EQ(controller->calendarLogic()->referenceDate(), QDate(2026, 4, 30)) << "the tap while sliding did nothing";
}

TEST_F(HqCalendarViewControllerTest, ATapHidesThePanelOnlyOffTheButtonsAndOnlyWhenAsked)
{
    show(true);
    uikittest::tapView(controller->leftButton());
    EXPECT_FALSE(panel->isHidden()) << "a month button pages";
    ASSERT_TRUE(testsupport::waitUntil([&] { return controller->calendarViewNew() != nullptr; }));
    EXPECT_EQ(controller->calendarLogic()->referenceDate(), QDate(2026, 2, 28));
    advance(std::chrono::milliseconds(400));
    uikittest::tap(QPointF(160, 380));
    EXPECT_TRUE(panel->isHidden());

    panel->setHidden(false);
    controller.reset();
    show(false);
    uikittest::tap(QPointF(160, 380));
    EXPECT_FALSE(panel->isHidden()) << "without isTouchHidden taps hide nothing";
}
