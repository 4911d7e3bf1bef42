// The modal panel: its card and content frames by locked and per-side margins, the grow from a
// point and the shrink back into it, the show's timing with and without the bounce on the
// virtual clock, and the close decisions of a close button.
#include "UiFrameworkTest.h"

#include "ui_framework/panel/YbModalPanel.h"

#include "uikit/CALayer.h"

#include "testsupport/Wait.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace uiframeworktest;
using namespace std::chrono_literals;

namespace {

struct PanelListener : YbModalPanelDelegate {
    QStringList events;
    std::optional<bool> closeAnswer;

    void willShowModalPanel(YbModalPanel*) override { events << QStringLiteral("willShow"); }
    void didShowModalPanel(YbModalPanel*) override { events << QStringLiteral("didShow"); }
    std::optional<bool> shouldCloseModalPanel(YbModalPanel*) override
    {
        events << QStringLiteral("shouldClose");
        return closeAnswer;
    }
    void willCloseModalPanel(YbModalPanel*) override { events << QStringLiteral("willClose"); }
    void didCloseModalPanel(YbModalPanel*) override { events << QStringLiteral("didClose"); }
};

// Records the show's stages.
class StagedPanel : public YbModalPanel {
public:
    using YbModalPanel::YbModalPanel;
    QStringList stages;

protected:
    void showAnimationStarting() override { stages << QStringLiteral("start"); }
    void showAnimationPart1Finished() override { stages << QStringLiteral("1"); }
    void showAnimationPart2Finished() override { stages << QStringLiteral("2"); }
    void showAnimationPart3Finished() override { stages << QStringLiteral("3"); }
    void showAnimationFinished() override { stages << QStringLiteral("end"); }
};

class ModalPanelTest : public UiFrameworkTest {
protected:
    StagedPanel* addPanel()
    {
        auto* panel = new StagedPanel(QRectF(0, 0, 320, 480));
        panel->setDelegate(&listener);
        window->addSubview(panel);
        return panel;
    }
    PanelListener listener;
};

TEST_F(ModalPanelTest, CardAndContentFollowTheMargins)
{
    YbModalPanel panel(QRectF(0, 0, 320, 480));
    EXPECT_EQ(panel.roundedRectFrame(), QRectF(20, 20, 280, 440));
    EXPECT_EQ(panel.contentViewFrame(), QRectF(40, 40, 240, 400));
    panel.setLockOuterMargin(false);
    panel.setOuterMargins(UIEdgeInsets{80, 10, 80, 10});
    EXPECT_EQ(panel.roundedRectFrame(), QRectF(10, 80, 300, 320));
    EXPECT_EQ(panel.contentViewFrame(), QRectF(30, 100, 260, 280));
    panel.setLockInnerMargin(false);
    panel.setInnerMargins(UIEdgeInsets{5, 6, 7, 8});
    EXPECT_EQ(panel.contentViewFrame(), QRectF(16, 85, 286, 308));
    panel.layoutSubviews();
    EXPECT_EQ(panel.roundedRect()->frame(), QRectF(10, 80, 300, 320));
    EXPECT_EQ(panel.contentView()->frame(), QRectF(16, 85, 286, 308));
    EXPECT_GE(panel.tag(), 0);
    EXPECT_LE(panel.tag(), 0x7fff);
    EXPECT_EQ(panel.description(), QStringLiteral("<YbModalPanel %1>").arg(panel.tag()));
}

TEST_F(ModalPanelTest, ShowTakesPointThreeSecondsWithoutBounceAndPointSixWithIt)
{
    struct Row {
        bool bounce;
        std::chrono::milliseconds shown;
        const char* stages;
    };
    for (const Row& row : {Row{false, 300ms, "start end"}, Row{true, 600ms, "start 1 2 3 end"}}) {
        SCOPED_TRACE(row.bounce);
        StagedPanel* panel = addPanel();
        panel->setShouldBounce(row.bounce);
        listener.events.clear();
        panel->show();
        EXPECT_EQ(listener.events, QStringList{QStringLiteral("willShow")});
        // Each chained stage may start on the next frame.
        advance(row.shown - 50ms);
        EXPECT_FALSE(listener.events.contains(QStringLiteral("didShow")));
        advance(130ms);
        EXPECT_TRUE(listener.events.contains(QStringLiteral("didShow")));
        EXPECT_EQ(panel->stages.join(QLatin1Char(' ')), QString::fromUtf8(row.stages));
        EXPECT_EQ(panel->contentContainer()->transform(), QTransform());
        EXPECT_EQ(panel->alpha(), 1);
        if (row.bounce)
            uikittest::saveGalleryImage(QStringLiteral("ui_framework_modal_panel_open.png"));
        delete panel;
    }
}

TEST_F(ModalPanelTest, PanelGrowsFromItsPointAndShrinksBackIntoIt)
{
    StagedPanel* panel = addPanel();
    panel->setShouldBounce(false);
    const QPointF tapped(60, 100);
    panel->showFromPoint(tapped);
    advance(150ms);
    const QPointF halfway = panel->contentContainer()->layer()->presentationValue(QStringLiteral("position")).toPointF();
    EXPECT_GT(halfway.x(), tapped.x());
    EXPECT_LT(halfway.x(), 160);
    advance(200ms);
    EXPECT_EQ(panel->contentContainer()->center(), QPointF(160, 240));

    QPointer<YbModalPanel> closing(panel);
    panel->hide();
    EXPECT_EQ(panel->contentContainer()->center(), tapped);
    advance(350ms);
    EXPECT_EQ(listener.events.join(QLatin1Char(' ')), QStringLiteral("willShow didShow willClose didClose"));
    EXPECT_TRUE(testsupport::waitUntil([&closing] { return closing.isNull(); })) << "removed and released";
}

TEST_F(ModalPanelTest, CloseButtonAsksTheDelegateThenOnClosePressedElseCloses)
{
    struct Row {
        const char* name;
        std::optional<bool> answer;
        bool withBlock;
        bool closes;
        bool blockRuns;
    };
    for (const Row& row : {Row{"the delegate keeps it", false, true, false, false},
                           Row{"the delegate closes it", true, true, true, false},
                           Row{"no decision runs the block", std::nullopt, true, false, true},
                           Row{"no decision and no block closes", std::nullopt, false, true, false}}) {
        SCOPED_TRACE(row.name);
        StagedPanel* panel = addPanel();
        listener.closeAnswer = row.answer;
        listener.events.clear();
        bool blockRan = false;
        if (row.withBlock)
            panel->setOnClosePressed([&blockRan](YbModalPanel*) { blockRan = true; });
        QPointer<YbModalPanel> alive(panel);
        panel->standardCloseProcess();
        advance(350ms);
        EXPECT_EQ(blockRan, row.blockRuns);
        EXPECT_EQ(listener.events.contains(QStringLiteral("didClose")), row.closes);
        if (!row.closes)
            delete panel;
        else
            EXPECT_TRUE(testsupport::waitUntil([&alive] { return alive.isNull(); }));
    }

    // Without a delegate the panel closes itself.
    StagedPanel* alone = addPanel();
    alone->setDelegate(nullptr);
    QPointer<YbModalPanel> aloneAlive(alone);
    alone->standardCloseProcess();
    advance(350ms);
    EXPECT_TRUE(testsupport::waitUntil([&aloneAlive] { return aloneAlive.isNull(); }));
}

TEST_F(ModalPanelTest, HideWithOnCompleteLeavesThePanelAndTellsNoDelegate)
{
    StagedPanel* panel = addPanel();
    std::optional<bool> finished;
    panel->hideWithOnComplete([&finished](bool done) { finished = done; });
    advance(350ms);
    EXPECT_EQ(finished, std::optional<bool>(true));
    EXPECT_EQ(panel->superview(), window.get());
    EXPECT_TRUE(listener.events.isEmpty());
    EXPECT_EQ(panel->alpha(), 0);
}

} // namespace
