#include "UIKitTestSupport.h"

#include "uikit/UILabel.h"
#include "uikit/UIView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPainter>

#include <memory>

using namespace uikittest;

namespace {

// Records the hooks a view receives.
class RecordingView : public UIView {
public:
    using UIView::UIView;
    QStringList events;
    int layouts = 0;

    void didAddSubview(UIView* v) override { events << QStringLiteral("add %1").arg(v->tag()); }
    void willRemoveSubview(UIView* v) override { events << QStringLiteral("remove %1").arg(v->tag()); }
    void willMoveToWindow(UIWindow* w) override { events << (w ? QStringLiteral("willWindow") : QStringLiteral("willNoWindow")); }
    void didMoveToWindow() override { events << (window() ? QStringLiteral("didWindow") : QStringLiteral("didNoWindow")); }
    void layoutSubviews() override { ++layouts; }
};

// A view that takes touches 20 points around its bounds.
class WideTouchView : public UIView {
public:
    using UIView::UIView;
    bool pointInside(const QPointF& p, UIEvent*) const override { return bounds().adjusted(-20, -20, 20, 20).contains(p); }
};

class ViewTreeTest : public UIKitTest {};

QList<int> tagsOf(const UIView* view)
{
    QList<int> tags;
    for (const UIView* v : view->subviews())
        tags << v->tag();
    return tags;
}

UIView* taggedView(int tag, const QRectF& frame = QRectF(0, 0, 10, 10))
{
    auto* v = new UIView(frame);
    v->setTag(tag);
    return v;
}

TEST_F(ViewTreeTest, FrameBoundsAndCenterStayConsistent)
{
    auto* view = new UIView(QRectF(10, 20, 100, 50));
    window->addSubview(view);
    EXPECT_EQ(view->frame(), QRectF(10, 20, 100, 50));
    EXPECT_EQ(view->bounds(), QRectF(0, 0, 100, 50));
    EXPECT_EQ(view->center(), QPointF(60, 45));
    view->setCenter(QPointF(100, 100));
    EXPECT_EQ(view->frame(), QRectF(50, 75, 100, 50));
    view->setBounds(QRectF(0, 0, 40, 40));
    EXPECT_EQ(view->frame(), QRectF(80, 80, 40, 40));
    // A transform changes the frame (its bounding box), not bounds or centre.
    view->setTransform(QTransform::fromScale(2, 2));
    EXPECT_EQ(view->frame(), QRectF(60, 60, 80, 80));
    EXPECT_EQ(view->bounds(), QRectF(0, 0, 40, 40));
}

TEST_F(ViewTreeTest, SubviewOrderFollowsEveryOperation)
{
    auto* parent = new RecordingView(QRectF(0, 0, 100, 100));
    window->addSubview(parent);
    UIView* a = taggedView(1);
    UIView* b = taggedView(2);
    UIView* c = taggedView(3);
    parent->addSubview(a);
    parent->addSubview(b);
    parent->insertSubview(c, 0);
    EXPECT_EQ(tagsOf(parent), (QList<int>{3, 1, 2}));
    parent->bringSubviewToFront(c);
    EXPECT_EQ(tagsOf(parent), (QList<int>{1, 2, 3}));
    parent->sendSubviewToBack(b);
    EXPECT_EQ(tagsOf(parent), (QList<int>{2, 1, 3}));
    parent->insertSubviewAbove(b, c);
    EXPECT_EQ(tagsOf(parent), (QList<int>{1, 3, 2}));
    parent->insertSubviewBelow(a, b);
    EXPECT_EQ(tagsOf(parent), (QList<int>{3, 1, 2}));
    parent->exchangeSubviews(0, 2);
    EXPECT_EQ(tagsOf(parent), (QList<int>{2, 1, 3}));
    a->removeFromSuperview();
    EXPECT_EQ(tagsOf(parent), (QList<int>{2, 3}));
    EXPECT_EQ(a->superview(), nullptr);
    // Nor before it was added nor after it left is a view a window of its own (Qt would keep a
    // window's data for it), nor shown anywhere.
    EXPECT_FALSE(a->isWindow());
    EXPECT_FALSE(std::unique_ptr<UIView>(taggedView(4))->isWindow());
    a->setHidden(false);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(parent->viewWithTag(3), c);
    EXPECT_EQ(parent->viewWithTag(1), nullptr);
    delete a; // the caller owns a removed view
    parent->events.removeAll(QStringLiteral("willWindow"));
    parent->events.removeAll(QStringLiteral("didWindow"));
    EXPECT_EQ(parent->events,
              (QStringList{QStringLiteral("add 1"), QStringLiteral("add 2"), QStringLiteral("add 3"), QStringLiteral("remove 1")}));
    // Qt's stacking matches the subview order, so later subviews paint on top.
    const QObjectList children = parent->children();
    EXPECT_LT(children.indexOf(b), children.indexOf(c));
}

TEST_F(ViewTreeTest, WindowHooksFollowTheSubtree)
{
    auto* holder = new UIView(QRectF(0, 0, 50, 50));
    auto* child = new RecordingView(QRectF(0, 0, 10, 10));
    holder->addSubview(child);
    EXPECT_TRUE(child->events.isEmpty()); // no window yet
    window->addSubview(holder);
    EXPECT_EQ(child->events, (QStringList{QStringLiteral("willWindow"), QStringLiteral("didWindow")}));
    EXPECT_EQ(child->window(), window.get());
    holder->removeFromSuperview();
    EXPECT_EQ(child->events.mid(2), (QStringList{QStringLiteral("willNoWindow"), QStringLiteral("didNoWindow")}));
    EXPECT_EQ(child->window(), nullptr);
    delete holder;
}

struct AutoresizeCase {
    const char* name;
    UIViewAutoresizing mask;
    QRectF expected; // child (20, 30, 60, 40) in a 100 x 100 parent grown to 200 x 150
};

class AutoresizingTest : public UIKitTest, public ::testing::WithParamInterface<AutoresizeCase> {};

TEST_P(AutoresizingTest, DistributesTheChangeOverFlexibleParts)
{
    const AutoresizeCase& c = GetParam();
    auto* parent = new UIView(QRectF(0, 0, 100, 100));
    window->addSubview(parent);
    auto* child = new UIView(QRectF(20, 30, 60, 40));
    child->setAutoresizingMask(c.mask);
    parent->addSubview(child);
    parent->setFrame(QRectF(0, 0, 200, 150));
    EXPECT_EQ(child->frame(), c.expected) << c.name;
}

using F = UIViewAutoresizingFlag;
INSTANTIATE_TEST_SUITE_P(
    Masks, AutoresizingTest,
    ::testing::Values(AutoresizeCase{"none", F::None, QRectF(20, 30, 60, 40)},
                      AutoresizeCase{"width", UIViewAutoresizing(F::FlexibleWidth), QRectF(20, 30, 160, 40)},
                      AutoresizeCase{"height", UIViewAutoresizing(F::FlexibleHeight), QRectF(20, 30, 60, 90)},
                      AutoresizeCase{"left margin", UIViewAutoresizing(F::FlexibleLeftMargin), QRectF(120, 30, 60, 40)},
                      AutoresizeCase{"bottom margin", UIViewAutoresizing(F::FlexibleBottomMargin), QRectF(20, 30, 60, 40)},
                      AutoresizeCase{"top margin", UIViewAutoresizing(F::FlexibleTopMargin), QRectF(20, 80, 60, 40)},
                      // Both margins share the change in proportion to their sizes (20 and 20).
                      AutoresizeCase{"both margins", F::FlexibleLeftMargin | F::FlexibleRightMargin, QRectF(70, 30, 60, 40)},
                      // Width 60 and right margin 20 share 100 as 75 and 25.
                      AutoresizeCase{"width and right", F::FlexibleWidth | F::FlexibleRightMargin, QRectF(20, 30, 135, 40)}));

TEST_F(ViewTreeTest, ConvertsThroughOffsetsBoundsOriginsAndTransforms)
{
    auto* outer = new UIView(QRectF(10, 20, 200, 200));
    window->addSubview(outer);
    auto* inner = new UIView(QRectF(30, 40, 100, 100));
    outer->addSubview(inner);
    EXPECT_EQ(inner->convertPointToView(QPointF(5, 5), nullptr), QPointF(45, 65));
    EXPECT_EQ(inner->convertPointFromView(QPointF(45, 65), window.get()), QPointF(5, 5));
    EXPECT_EQ(inner->convertRectToView(QRectF(0, 0, 10, 10), outer), QRectF(30, 40, 10, 10));
    // Scrolling the outer view's bounds moves what it contains.
    outer->setBounds(QRectF(0, 15, 200, 200));
    EXPECT_EQ(inner->convertPointToView(QPointF(5, 5), nullptr), QPointF(45, 50));
    // A scale about the centre (80, 90 in outer).
    inner->setTransform(QTransform::fromScale(2, 2));
    EXPECT_EQ(inner->convertPointToView(QPointF(50, 50), outer), QPointF(80, 90));
    EXPECT_EQ(inner->convertPointToView(QPointF(0, 0), outer), QPointF(-20, -10));
    EXPECT_EQ(inner->convertPointFromView(QPointF(-20, -10), outer), QPointF(0, 0));
}

TEST_F(ViewTreeTest, HitTestingSkipsHiddenTransparentAndInertViews)
{
    auto* base = new UIView(QRectF(0, 0, 320, 568));
    window->addSubview(base);
    auto* target = new UIView(QRectF(100, 100, 50, 50));
    base->addSubview(target);
    struct Case {
        const char* name;
        std::function<void()> change;
        bool hitsTarget;
    } cases[] = {
        {"visible", [] {}, true},
        {"hidden", [&] { target->setHidden(true); }, false},
        {"alpha below 0.01", [&] { target->setAlpha(0.005); }, false},
        {"no user interaction", [&] { target->setUserInteractionEnabled(false); }, false},
        {"parent without interaction", [&] { base->setUserInteractionEnabled(false); }, false},
    };
    for (const Case& c : cases) {
        target->setHidden(false);
        target->setAlpha(1);
        target->setUserInteractionEnabled(true);
        base->setUserInteractionEnabled(true);
        c.change();
        UIView* hit = window->hitTest(QPointF(120, 120), nullptr);
        EXPECT_EQ(hit == target, c.hitsTarget) << c.name;
    }
}

TEST_F(ViewTreeTest, SubclassesWidenTheirTouchAreaAndOutsideSubviewsStayUnhit)
{
    auto* wide = new WideTouchView(QRectF(100, 100, 20, 20));
    window->addSubview(wide);
    EXPECT_EQ(window->hitTest(QPointF(90, 90), nullptr), wide);
    EXPECT_EQ(window->hitTest(QPointF(70, 70), nullptr), window.get());
    // A subview outside its superview is shown but, like the platform's, not hit there.
    auto* parent = new UIView(QRectF(0, 300, 50, 50));
    auto* sticking = new UIView(QRectF(60, 0, 20, 20));
    window->addSubview(parent);
    parent->addSubview(sticking);
    EXPECT_EQ(window->hitTest(QPointF(70, 310), nullptr), window.get());
}

TEST_F(ViewTreeTest, LayoutRunsOncePerTurnOrWhenAskedAndOnResize)
{
    auto* view = new RecordingView(QRectF(0, 0, 100, 100));
    window->addSubview(view);
    view->layoutIfNeeded();
    const int first = view->layouts;
    EXPECT_GE(first, 1);
    view->setNeedsLayout();
    view->setNeedsLayout();
    EXPECT_EQ(view->layouts, first);
    clock->advance(std::chrono::milliseconds(0));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->layouts, first + 1);
    view->setFrame(QRectF(0, 0, 120, 100));
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, first + 2);
    view->setFrame(QRectF(10, 0, 120, 100)); // a move alone needs no layout
    view->layoutIfNeeded();
    EXPECT_EQ(view->layouts, first + 2);
}

TEST_F(ViewTreeTest, SizeToFitUsesSizeThatFits)
{
    auto* label = new UILabel(QRectF(10, 10, 0, 0));
    window->addSubview(label);
    label->setText(QStringLiteral("你好，世界"));
    label->sizeToFit();
    EXPECT_GT(label->frame().width(), 50);
    EXPECT_GT(label->frame().height(), 15);
    EXPECT_EQ(label->frame().topLeft(), QPointF(10, 10));
}

TEST_F(ViewTreeTest, ResponderChainReachesTheControllerHook)
{
    struct Controller : UIResponder {} controller;
    auto* root = new UIView(QRectF(0, 0, 100, 100));
    auto* leaf = new UIView(QRectF(0, 0, 10, 10));
    window->addSubview(root);
    root->addSubview(leaf);
    EXPECT_EQ(leaf->nextResponder(), root);
    EXPECT_EQ(root->nextResponder(), window.get());
    root->setViewController(&controller);
    EXPECT_EQ(root->nextResponder(), &controller);
    // The hook's controller answers no view controller of its own here.
    EXPECT_EQ(leaf->viewController(), nullptr);
}

} // namespace
