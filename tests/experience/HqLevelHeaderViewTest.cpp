// The level arithmetic of the points screens' header: the share of the level held to [0, 1]
// (0 for a level without span, and below its minimum), the signed points within the level.
#include "experience/core/UserLevelInfo.h"
#include "experience/view/HqLevelHeaderView.h"

#include "ui_framework/view/ZqMeterView.h"

#include "uikit/UILabel.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(HqLevelHeaderView, TheShareOfALevelIsHeldBetweenEmptyAndFull)
{
    struct Case {
        const char* why;
        quint64 total, minimum, maximum;
        double progress;
        const char* grade;
    };
    const Case cases[] = {
        {"a quarter", 150, 100, 300, 0.25, "50"},
        {"at the start", 100, 100, 300, 0, "0"},
        {"at the end", 300, 100, 300, 1, "200"},
        {"past the end", 400, 100, 300, 1, "300"},
        {"below the start", 50, 100, 300, 0, "-50"},
        {"the top level, no span", 20000, 19000, 19000, 0, "1000"},
        {"a maximum below the minimum", 150, 200, 100, 0, "-50"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.why);
        UserLevelInfo info;
        info.qwTotalExp = row.total;
        info.levelInfo = IntegralILevel(4, row.minimum, row.maximum);
        EXPECT_DOUBLE_EQ(HqLevelHeaderView::progressOfLevel(info), row.progress);
        EXPECT_EQ(HqLevelHeaderView::gradeOfLevel(info), QString::fromLatin1(row.grade));
        EXPECT_EQ(HqLevelHeaderView::levelOf(info), u"4"_s);
    }
}

class HqLevelHeaderViewTest : public uikittest::UIKitTest {};

TEST_F(HqLevelHeaderViewTest, TheBarAndItsNumberFollowTheLevelsWidth)
{
    HqLevelHeaderView header(320);
    EXPECT_EQ(header.mLabGradePoint()->text(), u"0"_s) << "before any level";
    EXPECT_EQ(header.mLabGrade()->text(), u"0"_s);
    EXPECT_EQ(header.mMeterViewGrade()->progress(), 0);
    qreal previous = header.mMeterViewGrade()->frame().left();
    for (const QString& level : {u"7"_s, u"42"_s, u"120"_s}) {
        SCOPED_TRACE(level.toStdString());
        header.showLevel(level, u"12"_s, 0.5);
        const QRectF label = header.mLabGradePoint()->frame();
        EXPECT_EQ(label.left(), 102);
        const QRectF meter = header.mMeterViewGrade()->frame();
        EXPECT_EQ(meter, QRectF(label.right() + 10, 39, 74, 14));
        EXPECT_EQ(header.mLabGrade()->frame(), QRectF(meter.left() + 5, 36, 64, 20));
        EXPECT_GE(meter.left(), previous);
        previous = meter.left();
        EXPECT_DOUBLE_EQ(header.mMeterViewGrade()->progress(), 0.5);
    }
}

} // namespace
