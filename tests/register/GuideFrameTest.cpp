// The guide's step frame, its widget factory, the townsmen banner and the selection screen base.
#include "register/guide/controller/QNGuidingBaseViewController.h"
#include "register/guide/controller/SelectInfoBaseViewController.h"
#include "register/guide/view/QNAutoGenerateTool.h"
#include "register/guide/view/QNSurroundingInfoView.h"

#include "ui_framework/view/LayoutMetrics.h"
#include "ui_framework/view/ZqBaseNavigationHeader.h"

#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UINavigationController.h"
#include "uikit/UIScrollView.h"

#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// A step that answers the hooks as a row asks and counts its buttons' events.
class RecordingStep : public QNGuidingBaseViewController {
public:
    RecordingStep(bool navBar, bool rightButton, bool bottomBar)
        : m_navBar(navBar)
        , m_rightButton(rightButton)
        , m_bottomBar(bottomBar)
    {
    }

    void createContentView() override
    {
        auto* label = QNAutoGenerateTool::createSpecifyLabelWithFrame(
            QRectF(normalOrigin_X, normalOrigin_Y, 296, 40), QStringLiteral("为你找到同乡和校友"), normalSize,
            QColor(55, 55, 55), NSTextAlignment::Left);
        bgScrollView()->addSubview(label);
    }
    QString topCenterTitleName() const override { return QStringLiteral("好友关注(2/2)"); }
    bool isContainTopNavBar() const override { return m_navBar; }
    bool isContainTopRightBtn() const override { return m_rightButton; }
    QString topRightTextName() const override { return QStringLiteral("跳过"); }
    bool isContainBottomItem() const override { return m_bottomBar; }
    void topRightHandle(UIButton*) override { ++rightTaps; }
    void bottomNextBtnAction(UIButton*) override { ++nextTaps; }

    int rightTaps = 0;
    int nextTaps = 0;

private:
    const bool m_navBar;
    const bool m_rightButton;
    const bool m_bottomBar;
};

// A choice screen built as the pop-up list and the region picker build theirs.
class RecordingChoice : public SelectInfoBaseViewController {
public:
    void createContentView() override
    {
        auto* titleBar = new UIView(titleBarFrame());
        titleBar->setBackgroundColor(QColor(230, 230, 230));
        createHeaderLabelForView(titleBar);
        view()->addSubview(titleBar);
        auto* list = new UIView(listFrame());
        list->setBackgroundColor(QColor(230, 230, 230));
        view()->addSubview(list);
        auto* buttonBar = new UIView(buttonBarFrame());
        buttonBar->setBackgroundColor(Qt::white);
        createFooterBtnForView(buttonBar);
        view()->addSubview(buttonBar);
    }
    void selectSureBtn(UIButton*) override { ++sureTaps; }
    void selectCancleBtn(UIButton*) override { ++cancelTaps; }

    int sureTaps = 0;
    int cancelTaps = 0;
};

class GuideFrameTest : public uikittest::UIKitTest {
protected:
    void TearDown() override
    {
        window->setRootViewController(nullptr);
        initialUIScreenParam(true);
        UIKitTest::TearDown();
    }

    RecordingStep* showStep(bool navBar, bool rightButton, bool bottomBar)
    {
        auto* step = ZqBaseViewController::create<RecordingStep>(navBar, rightButton, bottomBar);
        window->setRootViewController(step);
        advance(100ms);
        return step;
    }

    RecordingChoice* showChoiceOverStep(const QString& title)
    {
        RecordingStep* step = showStep(true, false, true);
        auto* choice = ZqBaseViewController::create<RecordingChoice>();
        choice->setNameString(title);
        choice->setTableViewOriginY(110);
        step->addChildViewController(choice);
        choice->view()->setFrame(step->view()->bounds());
        step->view()->addSubview(choice->view());
        choice->didMoveToParentViewController(step);
        advance(100ms);
        return choice;
    }
};

QList<UILabel*> labelsOf(UIView* view)
{
    QList<UILabel*> labels;
    for (UIView* child : view->subviews()) {
        if (auto* label = dynamic_cast<UILabel*>(child))
            labels << label;
    }
    return labels;
}

} // namespace

TEST_F(GuideFrameTest, StepFrameFollowsItsHooksAndTheStatusBar)
{
    const struct {
        bool laterSystem;
        bool navBar;
        bool rightButton;
        bool bottomBar;
        QRectF scroll;
        std::optional<QRectF> right;
        std::optional<QRectF> bottom;
    } cases[] = {
        {true, true, true, true, QRectF(0, 64, 320, 468), QRectF(253, 28, 52, 28), QRectF(0, 532, 320, 36)},
        {true, true, false, false, QRectF(0, 64, 320, 504), std::nullopt, std::nullopt},
        // No header means no right button either.
        {true, false, true, false, QRectF(0, 20, 320, 548), std::nullopt, std::nullopt},
        {true, false, false, true, QRectF(0, 20, 320, 512), std::nullopt, QRectF(0, 532, 320, 36)},
        // Without a status-bar offset the scroll view is 20 points shorter and the bar 20 higher.
        {false, true, true, true, QRectF(0, 44, 320, 468), QRectF(253, 8, 52, 28), QRectF(0, 512, 320, 36)},
        {false, false, false, false, QRectF(0, 0, 320, 548), std::nullopt, std::nullopt},
    };
    for (const auto& row : cases) {
        initialUIScreenParam(row.laterSystem);
        RecordingStep* step = showStep(row.navBar, row.rightButton, row.bottomBar);
        const std::string name = QStringLiteral("system 7 %1, header %2, right %3, bar %4")
                                     .arg(row.laterSystem).arg(row.navBar).arg(row.rightButton).arg(row.bottomBar)
                                     .toStdString();
        EXPECT_EQ(step->bgScrollView()->frame(), row.scroll) << name;
        EXPECT_EQ(step->bgScrollView()->backgroundColor(), QColor(230, 230, 230)) << name;
        EXPECT_EQ(uikittest::subviewsOfType<ZqBaseNavigationHeader>(step->view()).size(), row.navBar ? 1 : 0) << name;
        ASSERT_EQ(step->topRightButton() != nullptr, row.right.has_value()) << name;
        if (row.right) {
            EXPECT_EQ(step->topRightButton()->frame(), *row.right) << name;
            EXPECT_EQ(step->topRightButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("跳过"));
        }
        ASSERT_EQ(step->bottomItemView() != nullptr, row.bottom.has_value()) << name;
        if (row.bottom) {
            EXPECT_EQ(step->bottomItemView()->frame(), *row.bottom) << name;
            EXPECT_EQ(step->bottomNextButton()->frame(), QRectF(60, 4, 200, 28)) << name;
            EXPECT_EQ(step->bottomNextButton()->titleForState(UIControlStateFlag::Normal), QStringLiteral("下一步"));
        }
    }
}

TEST_F(GuideFrameTest, StepButtonsReachTheirHooksAndBackPops)
{
    auto* first = ZqBaseViewController::create<RecordingStep>(true, false, false);
    auto* nav = new UINavigationController(first);
    nav->setNavigationBarHidden(true);
    window->setRootViewController(nav);
    auto* step = ZqBaseViewController::create<RecordingStep>(true, true, true);
    nav->pushViewController(step, false);
    advance(500ms);
    uikittest::tapView(step->topRightButton());
    uikittest::tapView(step->bottomNextButton());
    EXPECT_EQ(step->rightTaps, 1);
    EXPECT_EQ(step->nextTaps, 1);
    uikittest::saveGalleryImage(QStringLiteral("guide_step_frame.png"));
    uikittest::tapView(step->navigationHeader()->leftButton());
    advance(1s);
    EXPECT_EQ(nav->viewControllers(), QList<UIViewController*>{first});
}

TEST_F(GuideFrameTest, FactoryButtonSetsColoursAndFontOnlyWithTheirTitles)
{
    const QFont platformFont = UIButton(UIButtonType::System).titleLabel()->font();
    std::unique_ptr<UIButton> noFont(QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(0, 0, 100, 30), UIButtonType::System, {}, {}, QStringLiteral("下一步"), {}, QColor(Qt::red),
        QColor(Qt::blue), std::nullopt));
    EXPECT_EQ(noFont->titleLabel()->font(), platformFont);
    EXPECT_EQ(noFont->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::red));
    EXPECT_NE(noFont->titleColorForState(UIControlStateFlag::Highlighted), QColor(Qt::blue)); // no highlighted title
    std::unique_ptr<UIButton> untitled(QNAutoGenerateTool::createSingleBtnWithFrame(
        QRectF(0, 0, 100, 30), UIButtonType::Custom, {}, {}, {}, {}, QColor(Qt::red), std::nullopt,
        UIFont::boldSystemFontOfSize(30)));
    EXPECT_NE(untitled->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::red));
    EXPECT_NE(untitled->titleLabel()->font(), UIFont::boldSystemFontOfSize(30));
}

TEST_F(GuideFrameTest, PromptViewTakesItselfAwayAfterItsTime)
{
    QNAutoGenerateTool tool;
    UIView* prompt = tool.createPromtViewWithFrame(QRectF(0, 100, 320, 30), QStringLiteral("已保存"), 2);
    window->addSubview(prompt);
    const QPointer<UIView> watched(prompt);
    EXPECT_TRUE(tool.getShowValue());
    ASSERT_EQ(labelsOf(prompt).size(), 1);
    EXPECT_EQ(labelsOf(prompt).first()->frame(), QRectF(0, 0, 320, 27));
    advance(1900ms);
    EXPECT_TRUE(tool.getShowValue());
    EXPECT_TRUE(watched);
    advance(200ms);
    EXPECT_FALSE(tool.getShowValue());
    EXPECT_FALSE(watched);
}

TEST_F(GuideFrameTest, BannerCentresItsLineAndComesBackToTheFirstCounts)
{
    RecordingStep* step = showStep(true, false, false);
    auto* banner = new QNSurroundingInfoView(QRectF(0, 50, 320, 30), 0, 0); // below the step's own text
    step->bgScrollView()->addSubview(banner);
    const auto frames = [banner] {
        QList<QRectF> placed;
        for (UIView* child : banner->subviews())
            placed << child->frame();
        return placed;
    };
    const QList<QRectF> first = frames();
    ASSERT_EQ(first.size(), 5);
    EXPECT_EQ(banner->countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(banner->flagLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(static_cast<UILabel*>(banner->viewWithTag(QNSurroundingInfoView::kLeadTag))->text(), QStringLiteral("有 "));
    EXPECT_EQ(banner->countLabel()->frame().y(), -2);
    // One line, each text starting where the one before ends, centred in the banner.
    for (qsizetype i = 1; i < first.size(); ++i)
        EXPECT_DOUBLE_EQ(first[i].x(), first[i - 1].right());
    EXPECT_NEAR(first.first().x() + (first.last().right() - first.first().x()) / 2, 160, 0.001);
    uikittest::saveGalleryImage(QStringLiteral("guide_townsmen_banner.png"));

    banner->modifySchoolmateInfoWithtownsmenCount(12, 1024);
    EXPECT_EQ(banner->countLabel()->text(), QStringLiteral("12"));
    EXPECT_EQ(banner->flagLabel()->text(), QStringLiteral("1024"));
    EXPECT_LT(frames().first().x(), first.first().x()); // wider numbers move the line's start left
    EXPECT_EQ(banner->flagLabel()->frame().y(), -2);
    banner->modifySchoolmateInfoWithtownsmenCount(0, 0);
    EXPECT_EQ(frames(), first);
    EXPECT_EQ(banner->countLabel()->text(), QStringLiteral("0"));
    EXPECT_EQ(banner->townsmenCount(), 0);
}

TEST_F(GuideFrameTest, SingleCountLineRunsItsTextsFromTheLeft)
{
    QNSurroundingInfoView line(QRectF(0, 0, 320, 30), QStringLiteral("7"), QStringLiteral("福建省厦门市"));
    const QList<UILabel*> labels = labelsOf(&line);
    ASSERT_EQ(labels.size(), 4);
    EXPECT_EQ(labels[0]->frame().x(), 0);
    EXPECT_EQ(labels[1]->frame().y(), -1);
    EXPECT_EQ(labels[1]->font(), UIFont::boldSystemFontOfSize(24));
    EXPECT_EQ(labels[3]->text(), QStringLiteral("福建省厦门市!"));
    EXPECT_EQ(labels[3]->textColor(), QColor(Qt::blue));
    for (qsizetype i = 1; i < labels.size(); ++i)
        EXPECT_DOUBLE_EQ(labels[i]->frame().x(), labels[i - 1]->frame().right());
}

TEST_F(GuideFrameTest, ChoiceBaseDimsTheScreenAndItsConfirmTakesTapsWhenRefused)
{
    RecordingChoice* choice = showChoiceOverStep(QStringLiteral("选择地区"));
    EXPECT_EQ(choice->view()->backgroundColor(), QColor::fromRgbF(0, 0, 0, 0.65));
    EXPECT_EQ(choice->titleLable()->text(), QStringLiteral("选择地区")); // set before the label existed
    EXPECT_EQ(choice->titleLable()->frame(), QRectF(20, 0, 200, 45));
    EXPECT_EQ(choice->titleBarFrame(), QRectF(0, 110, 320, 45));
    EXPECT_EQ(choice->listFrame(), QRectF(0, 155, 320, 568 - 110 - 90));
    EXPECT_EQ(choice->buttonBarFrame(), QRectF(0, 523, 320, 45));
    EXPECT_EQ(choice->sureBtn()->frame(), QRectF(0, 0, 159.25, 45));
    EXPECT_EQ(choice->sureBtn()->titleForState(UIControlStateFlag::Normal), QStringLiteral("确 定"));
    uikittest::saveGalleryImage(QStringLiteral("guide_choice_base.png"));

    EXPECT_FALSE(choice->isSureBtnEnabled());
    EXPECT_EQ(choice->sureBtn()->titleColorForState(UIControlStateFlag::Normal), QColor(Qt::gray));
    uikittest::tapView(choice->sureBtn());
    EXPECT_EQ(choice->sureTaps, 1); // refused confirming is the subclass's to decide
    choice->modifyBtnStatusAllow(true);
    EXPECT_EQ(choice->sureBtn()->titleColorForState(UIControlStateFlag::Normal), QColor(89, 152, 220));
    EXPECT_EQ(choice->sureBtn()->titleColorForState(UIControlStateFlag::Highlighted), QColor(Qt::red));
    choice->modifyBtnStatusAllow(false);
    EXPECT_EQ(choice->sureBtn()->titleColorForState(UIControlStateFlag::Highlighted), QColor(Qt::gray));

    auto* cancel = uikittest::subviewsOfType<UIButton>(choice->view()).at(1);
    EXPECT_EQ(cancel->frame(), QRectF(160.75, 0, 159.25, 45));
    EXPECT_EQ(cancel->titleForState(UIControlStateFlag::Normal), QStringLiteral("取 消"));
    uikittest::tapView(cancel);
    EXPECT_EQ(choice->cancelTaps, 1);

    choice->setNameString(QStringLiteral("选择学院"));
    EXPECT_EQ(choice->titleLable()->text(), QStringLiteral("选择学院"));
}
