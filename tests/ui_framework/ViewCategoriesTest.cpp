// The shared categories on views, tables, buttons, labels, search bars and the screen.
#include "UiFrameworkTest.h"

#include "ui_framework/category/UIApplication_ViewExtern.h"
#include "ui_framework/category/UIButton_MethodExt.h"
#include "ui_framework/category/UILabel_VerticalAlignmentTop.h"
#include "ui_framework/category/UIScreen_MethodExt.h"
#include "ui_framework/category/UISearchBar_MethodExt.h"
#include "ui_framework/category/UITableView_Util.h"
#include "ui_framework/category/UIView_Action.h"
#include "ui_framework/category/UIView_FrameUtil.h"
#include "ui_framework/category/UIView_Motion.h"
#include "ui_framework/category/UIView_ViewTree.h"

#include "uikit/UIApplication.h"
#include "uikit/UIButton.h"
#include "uikit/UIFont.h"
#include "uikit/UIImageView.h"
#include "uikit/UILabel.h"
#include "uikit/UIScreen.h"
#include "uikit/UISearchBar.h"
#include "uikit/UITableView.h"
#include "uikit/UITableViewCell.h"
#include "uikit/UIViewController.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace uikittest;
using namespace std::chrono_literals;

namespace {

class ViewCategoriesTest : public uiframeworktest::UiFrameworkTest {};

TEST_F(ViewCategoriesTest, FrameAccessorsChangeOnlyTheirPart)
{
    UIView view(QRectF(10, 20, 100, 50));
    EXPECT_EQ(left(&view), 10);
    EXPECT_EQ(top(&view), 20);
    EXPECT_EQ(right(&view), 110);
    EXPECT_EQ(bottom(&view), 70);
    EXPECT_EQ(centerX(&view), 60);
    EXPECT_EQ(centerY(&view), 45);

    const struct {
        std::function<void(UIView*)> edit;
        QRectF frame;
    } cases[] = {
        {[](UIView* v) { setLeft(v, 5); }, QRectF(5, 20, 100, 50)},
        {[](UIView* v) { setTop(v, 7); }, QRectF(10, 7, 100, 50)},
        {[](UIView* v) { setRight(v, 300); }, QRectF(200, 20, 100, 50)},
        {[](UIView* v) { setBottom(v, 100); }, QRectF(10, 50, 100, 50)},
        {[](UIView* v) { setCenterX(v, 0); }, QRectF(-50, 20, 100, 50)},
        {[](UIView* v) { setCenterY(v, 25); }, QRectF(10, 0, 100, 50)},
        {[](UIView* v) { setWidth(v, 30); }, QRectF(10, 20, 30, 50)},
        {[](UIView* v) { setHeight(v, 5); }, QRectF(10, 20, 100, 5)},
        {[](UIView* v) { setOrigin(v, {1, 2}); }, QRectF(1, 2, 100, 50)},
        {[](UIView* v) { setSize(v, {3, 4}); }, QRectF(10, 20, 3, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame.x());
        view.setFrame(QRectF(10, 20, 100, 50));
        c.edit(&view);
        EXPECT_EQ(view.frame(), c.frame);
    }
}

TEST_F(ViewCategoriesTest, ScreenPositionsSumTheChainLessScrolling)
{
    auto* scroll = new UIScrollView(QRectF(10, 100, 300, 200));
    scroll->setContentSize(QSizeF(300, 1000));
    window->addSubview(scroll);
    auto* inner = new UIView(QRectF(20, 300, 50, 40));
    scroll->addSubview(inner);
    scroll->setContentOffset(QPointF(0, 250));
    EXPECT_EQ(screenX(inner), 30);
    EXPECT_EQ(screenY(inner), 400);
    EXPECT_EQ(screenViewX(inner), 30);
    EXPECT_EQ(screenViewY(inner), 150);
    EXPECT_EQ(screenFrame(inner), QRectF(30, 150, 50, 40));
    EXPECT_EQ(screenFrame(inner), inner->convertRectToView(inner->bounds(), nullptr));
}

TEST_F(ViewCategoriesTest, OrientationSizes)
{
    UIView view(QRectF(0, 0, 100, 40));
    EXPECT_EQ(orientationWidth(&view), 100);
    EXPECT_EQ(orientationHeight(&view), 40);
    EXPECT_EQ(orientationWidth(&view, UIInterfaceOrientationPortrait), 100);
    EXPECT_EQ(orientationWidth(&view, UIInterfaceOrientationLandscapeLeft), 40);
    EXPECT_EQ(orientationHeight(&view, UIInterfaceOrientationLandscapeRight), 100);
    EXPECT_EQ(orientationHeight(&view, UIInterfaceOrientationPortraitUpsideDown), 40);
}

TEST_F(ViewCategoriesTest, ViewTreeSearches)
{
    UIView root(QRectF(0, 0, 100, 100));
    auto* plain = new UIView;
    auto* label = new UILabel(QRectF());
    auto* deeper = new UILabel(QRectF());
    root.addSubview(plain);
    plain->addSubview(deeper);
    root.addSubview(label);
    EXPECT_EQ(descendantOrSelfWithClass<UILabel>(&root), deeper) << "depth first, in order";
    EXPECT_EQ(descendantOrSelfWithClass<UIView>(&root), &root);
    EXPECT_EQ(descendantOrSelfWithClass<UIButton>(&root), nullptr);
    EXPECT_EQ(ancestorOrSelfWithClass<UILabel>(deeper), deeper);
    EXPECT_EQ(ancestorOrSelfWithClass<UIButton>(deeper), nullptr);

    removeAllSubviews(&root);
    EXPECT_TRUE(root.subviews().isEmpty());
}

TEST_F(ViewCategoriesTest, ViewControllerIsTheContainingScreen)
{
    auto* screen = new UIViewController;
    window->setRootViewController(screen);
    auto* child = new UIView(QRectF(0, 0, 10, 10));
    screen->view()->addSubview(child);
    EXPECT_EQ(viewController(child), screen);
    EXPECT_EQ(viewController(screen->view()), nullptr) << "a window's root screen has no containing screen";

    auto* parent = new UIViewController;
    auto* inner = new UIViewController;
    parent->addChildViewController(inner);
    parent->view()->addSubview(inner->view());
    inner->didMoveToParentViewController(parent);
    window->setRootViewController(parent);
    EXPECT_EQ(viewController(inner->view()), parent);
}

TEST_F(ViewCategoriesTest, TapBlockKeepsOneRecogniserAndTheLastBlock)
{
    auto* view = new UIView(QRectF(50, 100, 100, 100));
    window->addSubview(view);
    QStringList ran;
    setTapActionWithBlock(view, [&] { ran << QStringLiteral("first"); });
    setTapActionWithBlock(view, [&] { ran << QStringLiteral("second"); });
    EXPECT_EQ(view->gestureRecognizers().size(), 1);
    tap(QPointF(100, 150));
    advance(500ms);
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});

    int pressed = 0;
    setLongPressActionWithBlock(view, [&] { ++pressed; });
    touchDown(QPointF(100, 150));
    advance(1000ms);
    touchUp(QPointF(100, 150));
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(view->gestureRecognizers().size(), 2);
}

TEST_F(ViewCategoriesTest, RotationIsOneEndlessAnimation)
{
    UIView view(QRectF(0, 0, 20, 20));
    stopRotate(&view);
    EXPECT_TRUE(view.layer()->animationKeys().isEmpty());
    startRotate(&view);
    const CAAnimationPtr first = view.layer()->animationForKey(QStringLiteral("RotateAnimation"));
    ASSERT_NE(first, nullptr);
    startRotate(&view);
    EXPECT_EQ(view.layer()->animationForKey(QStringLiteral("RotateAnimation")), first);
    EXPECT_EQ(view.layer()->animationKeys().size(), 1);
    stopRotate(&view);
    EXPECT_EQ(view.layer()->animationForKey(QStringLiteral("RotateAnimation")), nullptr);
}

TEST_F(ViewCategoriesTest, ShakeMovesAsManyTimesAsTheCountAllows)
{
    const struct {
        int times;
        int movements;
    } cases[] = {{1, 2}, {2, 2}, {3, 3}, {10, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.times);
        auto* view = new UIView(QRectF(100, 100, 50, 50));
        window->addSubview(view);
        shake(view, c.times, 5, 0.1);
        // Count the changes of direction of the shown transform, frame by frame.
        int movements = 0;
        qreal lastTarget = 0;
        for (int frame = 0; frame < 100; ++frame) {
            const qreal dx = view->transform().dx();
            if (dx != 0 && dx != lastTarget) {
                ++movements;
                lastTarget = dx;
            }
            advance(16ms);
        }
        EXPECT_EQ(movements, c.movements);
        EXPECT_TRUE(view->transform().isIdentity());
        delete view;
    }
}

TEST_F(ViewCategoriesTest, LabelHugsItsTextFromTheTop)
{
    UILabel label(QRectF(10, 10, 100, 80));
    label.setFont(UIFont::systemFontOfSize(14));
    verticalAlignmentTopWithText(&label, QStringLiteral("一行"));
    const qreal oneLine = label.frame().height();
    EXPECT_GT(oneLine, 0);
    EXPECT_LT(oneLine, 30);
    EXPECT_EQ(label.text(), QStringLiteral("一行"));
    verticalAlignmentTopWithText(&label, QString(200, QChar(0x5B57)));
    EXPECT_LE(label.frame().height(), 50) << "at most 50 points";
    EXPECT_GT(label.frame().height(), oneLine);
    EXPECT_EQ(label.frame().topLeft(), QPointF(10, 10));
    EXPECT_EQ(label.frame().width(), 100);
}

TEST_F(ViewCategoriesTest, SearchBarBackground)
{
    auto* bar = new UISearchBar(QRectF(0, 100, 320, 44));
    window->addSubview(bar);
    changeSearchBarBackground(nullptr, {});
    changeSearchBarBackground(bar, {});
    advance(20ms);
    EXPECT_EQ(pixelAt(grabScreen(), {2, 102}), QColor(Qt::white)) << "no background behind the field";

    QImage green(4, 4, QImage::Format_ARGB32);
    green.fill(Qt::green);
    changeSearchBarBackground(bar, UIImage(green, 2));
    advance(20ms);
    EXPECT_TRUE(sameColor(pixelAt(grabScreen(), {2, 102}), Qt::green));
}

class RowsSource : public UITableViewDataSource {
public:
    int rows = 5;
    int numberOfRowsInSection(UITableView*, int) override { return rows; }
    UITableViewCell* cellForRowAtIndexPath(UITableView* table, const NSIndexPath& path) override
    {
        UITableViewCell* cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Row"));
        if (!cell)
            cell = new UITableViewCell(UITableViewCellStyle::Default, QStringLiteral("Row"));
        cell->textLabel()->setText(QString::number(path.row()));
        return cell;
    }
};

class TableUtilTest : public uiframeworktest::UiFrameworkTest {
protected:
    void SetUp() override
    {
        UiFrameworkTest::SetUp();
        table = new UITableView(QRectF(0, 64, 320, 440));
        table->setRowHeight(44);
        table->setDataSource(&source);
        window->addSubview(table);
        table->reloadData();
        table->layoutIfNeeded();
    }
    void TearDown() override
    {
        table->setDataSource(nullptr);
        UiFrameworkTest::TearDown();
    }
    RowsSource source;
    UITableView* table = nullptr;
};

TEST_F(TableUtilTest, ScrollsToBottomOnlyALongTable)
{
    scrollsToBottom(table, false);
    EXPECT_EQ(table->contentOffset(), QPointF(0, 0));
    source.rows = 30;
    table->reloadData();
    table->setContentInset(UIEdgeInsets{0, 0, 20, 0});
    scrollsToBottom(table, false);
    EXPECT_EQ(table->contentOffset().y(), 30 * 44 - 440 + 20);
}

TEST_F(TableUtilTest, ReloadKeepsWhatTheUserSees)
{
    reloadDataWithoutScroll(table);
    EXPECT_EQ(table->contentOffset().y(), 0) << "content shorter than the table";
    source.rows = 30;
    table->reloadData();
    table->layoutIfNeeded();
    table->setContentOffset(QPointF(0, 100));
    source.rows = 40;
    reloadDataWithoutScroll(table);
    EXPECT_EQ(table->contentOffset().y(), 100 + 10 * 44);
}

TEST_F(TableUtilTest, RemovingTheHeaderKeepsTheRowsInPlace)
{
    source.rows = 30;
    table->setTableHeaderView(new UIView(QRectF(0, 0, 320, 60)));
    table->reloadData();
    table->layoutIfNeeded();
    table->setContentOffset(QPointF(0, 200));
    removeTableHeaderViewWithoutScroll(table);
    EXPECT_EQ(table->tableHeaderView(), nullptr);
    EXPECT_EQ(table->contentOffset().y(), 140);
}

TEST_F(ViewCategoriesTest, ButtonHelpers)
{
    auto* button = UIButton::buttonWithType(UIButtonType::Custom);
    button->setFrame(QRectF(0, 0, 80, 40));
    window->addSubview(button);
    QImage red(20, 20, QImage::Format_ARGB32);
    red.fill(Qt::red);
    button->setImage(UIImage(red, 1), UIControlStateFlag::Normal);
    button->layoutIfNeeded();
    scallingImageToSquare(button);
    const qreal side = std::min(button->imageView()->frame().width(), button->imageView()->frame().height());
    EXPECT_EQ(button->imageEdgeInsets(), (UIEdgeInsets{(40 - side) / 2, (80 - side) / 2, (40 - side) / 2, (80 - side) / 2}));

    int ran = 0;
    performBlock(button, [&] { ran += 1; }, UIControlEvent::TouchUpInside);
    performBlock(button, [&] { ran += 10; }, UIControlEvent::TouchUpInside);
    button->sendActionsForControlEvents(UIControlEvent::TouchUpInside);
    EXPECT_EQ(ran, 10) << "the later block, once";
    invokeBlock(button);
    EXPECT_EQ(ran, 20);

    auto* other = UIButton::buttonWithType(UIButtonType::Custom);
    window->addSubview(other);
    int both = 0;
    addTargetEx(button, nullptr, UIControlEvent::TouchDown, [&](UIControl*, UIEvent*) { ++both; }, other);
    button->sendActionsForControlEvents(UIControlEvent::TouchDown);
    other->sendActionsForControlEvents(UIControlEvent::TouchDown);
    EXPECT_EQ(both, 2);
    setHiddenEx(button, true, other);
    EXPECT_TRUE(button->isHidden());
    EXPECT_TRUE(other->isHidden());
    setHiddenEx(button, false, nullptr);
    EXPECT_FALSE(button->isHidden());
}

TEST_F(ViewCategoriesTest, ScreenAndStatusBar)
{
    EXPECT_TRUE(isRetinaDisplay(UIScreen::mainScreen()));
    UIApplication::sharedApplication()->setStatusBarStyle(UIStatusBarStyle::LightContent);
    setupStatusBarStyle(UIApplication::sharedApplication());
    EXPECT_EQ(UIApplication::sharedApplication()->statusBarStyle(), UIStatusBarStyle::Default);
}

} // namespace
