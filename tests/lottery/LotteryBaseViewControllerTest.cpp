// The lottery's list-screen base: the build order of its three steps, the header its hooks
// describe (no hook: no title and no buttons), the application frame and the header's taps.
#include "lottery/controller/LotteryBaseViewController.h"

#include "UIKitTestSupport.h"

#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScreen.h"

#include "platform/Bundle.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct HookAnswers {
    bool left = false;
    bool right = false;
    QString title;
};

// A list screen whose hooks answer as a row asks; it records the build steps and the taps.
class RecordingListScreen : public LotteryBaseViewController {
public:
    explicit RecordingListScreen(HookAnswers answers)
        : m_answers(std::move(answers))
    {
    }

    void createContentView() override { steps << u"content"_s; }
    void createHeadView() override
    {
        steps << u"head"_s;
        LotteryBaseViewController::createHeadView();
    }
    void createFootView() override { steps << u"foot"_s; }
    QString topCenterName() const override { return m_answers.title; }
    bool isContainTopLeftBtn() const override { return m_answers.left; }
    bool isContainTopRightBtn() const override { return m_answers.right; }
    void rightHeaderButtonClick(UIButton*) override { ++rightTaps; }

    QStringList steps;
    int rightTaps = 0;

private:
    const HookAnswers m_answers;
};

// A list screen that overrides no hook.
class PlainListScreen : public LotteryBaseViewController {};

class LotteryBaseViewControllerTest : public uikittest::UIKitTest {
protected:
    void SetUp() override
    {
        UIKitTest::SetUp();
        platform::Bundle::setMainResourcePath(QStringLiteral(TOVANE_RESOURCES_DIR));
        navigation = new UINavigationController(new UIViewController);
        window->setRootViewController(navigation);
    }
    void TearDown() override
    {
        UIKitTest::TearDown();
        platform::Bundle::setMainResourcePath({});
    }

    // Pushes the screen and answers its header's buttons that are shown.
    QList<UIButton*> shownHeaderButtons(LotteryBaseViewController* screen)
    {
        navigation->pushViewController(screen, false);
        QList<UIButton*> shown;
        for (UIButton* button : uikittest::subviewsOfType<UIButton>(screen->navigationHeader()->headerView()))
            if (!button->isHidden())
                shown << button;
        return shown;
    }

    UINavigationController* navigation = nullptr; // owned by the window
};

} // namespace

TEST_F(LotteryBaseViewControllerTest, NoHookGivesAHeaderWithoutTitleOrButtonsOverAnEmptyView)
{
    auto* screen = ZqBaseViewController::create<PlainListScreen>();
    // Loaded before a container places it, the view fills the application frame.
    EXPECT_EQ(screen->view()->frame(), UIScreen::mainScreen()->applicationFrame());
    EXPECT_TRUE(shownHeaderButtons(screen).isEmpty());
    const UILabel* title = screen->navigationHeader()->centerTitleLabel();
    EXPECT_TRUE(!title || title->text().isEmpty());
    EXPECT_EQ(screen->topRightButton(), nullptr);
    EXPECT_EQ(screen->param(), 0);
    // The header is the view's one subview.
    ASSERT_EQ(screen->view()->subviews().size(), 1);
    EXPECT_EQ(screen->view()->subviews().constFirst(), screen->navigationHeader()->headerView());
}

TEST_F(LotteryBaseViewControllerTest, HooksDescribeTheHeader)
{
    struct Row {
        HookAnswers answers;
        bool backShown;
        bool lotteryShown;
    };
    const Row rows[] = {
        {{false, false, u"抽奖列表"_s}, false, false},
        {{true, false, u"抽奖列表"_s}, true, false},
        {{false, true, {}}, false, true},
        {{true, true, u"一等奖"_s}, true, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answers.title.toStdString() + (row.answers.left ? " back" : "") +
                     (row.answers.right ? " lottery" : ""));
        auto* screen = ZqBaseViewController::create<RecordingListScreen>(row.answers);
        const QList<UIButton*> shown = shownHeaderButtons(screen);
        EXPECT_EQ(screen->steps, (QStringList{u"content"_s, u"head"_s, u"foot"_s}));
        EXPECT_EQ(shown.size(), int(row.backShown) + int(row.lotteryShown));
        ZqCommonNavigationHeader* header = screen->navigationHeader();
        EXPECT_EQ(shown.contains(header->leftButton()), row.backShown);
        EXPECT_EQ(screen->topRightButton() != nullptr, row.lotteryShown);
        if (row.lotteryShown) {
            EXPECT_EQ(screen->topRightButton(), header->rightButton());
            EXPECT_FALSE(screen->topRightButton()->imageForState(UIControlStateFlag::Normal).isNull());
            EXPECT_FALSE(screen->topRightButton()->imageForState(UIControlStateFlag::Highlighted).isNull());
        }
        EXPECT_EQ(header->centerTitleLabel()->text(), row.answers.title);
        navigation->popViewControllerAnimated(false);
    }
}

TEST_F(LotteryBaseViewControllerTest, TheLotteryButtonReachesTheScreen)
{
    auto* screen = ZqBaseViewController::create<RecordingListScreen>(HookAnswers{true, true, u"抽奖列表"_s});
    ASSERT_EQ(shownHeaderButtons(screen).size(), 2);
    uikittest::tapView(screen->topRightButton());
    EXPECT_EQ(screen->rightTaps, 1);
    uikittest::tapView(screen->navigationHeader()->leftButton());
    EXPECT_EQ(navigation->topViewController(), navigation->viewControllers().constFirst());
}
