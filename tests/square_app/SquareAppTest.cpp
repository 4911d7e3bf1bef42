#include "SquareAppTest.h"

#include "square/controller/LifeSquareContainerViewController.h"
#include "square/controller/LifeSquareViewController.h"
#include "square/view/LifeSquareBannerCell.h"

#include "uikit/UINavigationController.h"
#include "uikit/UITabBar.h"
#include "uikit/UITableView.h"

#include "testsupport/Wait.h"
#include "uikittest/UIKitTestSupport.h"

#include <gtest/gtest.h>

LifeSquareViewController* SquareAppTest::openSquare()
{
    m_tabs = logInAndSync();
    if (!m_tabs)
        return nullptr;
    UIViewController* square = m_tabs->viewControllers().at(MainTabViewController::SquareTab);
    UIView* button = m_tabs->tabBar()->viewForItem(square->tabBarItem().get());
    EXPECT_TRUE(uikittest::tapWhenTouchable(button, kPatience)) << "the square's tab item";
    auto* container = dynamic_cast<LifeSquareContainerViewController*>(m_tabs->squareController());
    EXPECT_TRUE(container) << "the square tab's root";
    LifeSquareViewController* home = container ? container->lifeSquareViewController() : nullptr;
    const bool shown = home && testsupport::waitUntil([&] { return bannerCell(home) && uikittest::takesTouches(home->view()); },
                                                      kPatience);
    EXPECT_TRUE(shown) << "the square's home page shows its banners";
    return shown ? home : nullptr;
}

UINavigationController* SquareAppTest::squareNavigation() const
{
    return m_tabs ? dynamic_cast<UINavigationController*>(m_tabs->viewControllers().value(MainTabViewController::SquareTab))
                  : nullptr;
}

LifeSquareBannerCell* SquareAppTest::bannerCell(LifeSquareViewController* home)
{
    home->contentTableView()->layoutIfNeeded();
    return dynamic_cast<LifeSquareBannerCell*>(home->contentTableView()->cellForRowAtIndexPath(NSIndexPath::indexPathForRow(0, 0)));
}
