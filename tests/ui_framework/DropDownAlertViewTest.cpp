// The drop-down notice: its layout with and without a title and button, and its timing.
#include "UiFrameworkTest.h"

#include "ui_framework/alert/DropDownAlertView.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UILabel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace std::chrono_literals;

namespace {

class DropDownAlertViewTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(DropDownAlertViewTest, TheMessageTakesTheColumnThatTheTitleLeaves)
{
    struct Case {
        QString title;
        QRectF messageFrame;
        double fontSize;
    };
    for (const Case& c : {Case{QStringLiteral("恭喜"), QRectF(65, 27, 190, 55), 15}, Case{QString(), QRectF(30, 2, 260, 55), 14}}) {
        DropDownAlertView banner(c.title, QStringLiteral("获得 5 点经验"), 64);
        EXPECT_EQ(banner.frame(), QRectF(0, 64, 320, 85));
        EXPECT_EQ(banner.messageLabel()->frame(), c.messageFrame);
        EXPECT_EQ(banner.messageLabel()->font().pointSizeF(), UIFont::systemFontOfSize(c.fontSize).pointSizeF());
        EXPECT_EQ(banner.titleLabel() != nullptr, !c.title.isEmpty());
        EXPECT_FALSE(banner.actionButton()) << "no action, no button";
    }
}

TEST_F(DropDownAlertViewTest, ItSlidesInStaysFourSecondsAndLeavesWhateverItsButtonDoes)
{
    int actions = 0;
    QPointer<DropDownAlertView> banner =
        new DropDownAlertView(QString(), QStringLiteral("完成送花任务"), 64, QStringLiteral("查看"), [&] { ++actions; });
    ASSERT_TRUE(banner->actionButton());
    EXPECT_EQ(banner->actionButton()->frame(), QRectF(220, 55, 100, 30));
    banner->showInView(window.get());
    EXPECT_DOUBLE_EQ(banner->contentView()->frame().y(), 0) << "the slide's end; it animates from -85";
    EXPECT_TRUE(banner->clipsToBounds());

    advance(300ms);
    banner->actionButton()->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(actions, 1);
    advance(3900ms);
    ASSERT_TRUE(banner);
    EXPECT_DOUBLE_EQ(banner->contentView()->frame().y(), 0);
    advance(400ms);
    ASSERT_TRUE(banner);
    EXPECT_FALSE(banner->superview()) << "gone after 0.25 + 4 + 0.25 s";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(banner);

    DropDownAlertView arrow(QStringLiteral("恭喜"), QStringLiteral("获得奖励"), 0, [] {});
    ASSERT_TRUE(arrow.actionButton());
    EXPECT_EQ(arrow.actionButton()->frame(), QRectF(284, 27.5, 31, 31));
}

} // namespace
