#include "UIKitTestSupport.h"

#include "uikit/UIView.h"

#include <gtest/gtest.h>

using namespace uikittest;

namespace {

class ViewTreeTest : public UIKitTest {};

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
}

} // namespace
