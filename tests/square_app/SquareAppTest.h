#pragma once

#include "ZhangLeiAppTest.h"

class LifeSquareBannerCell;
class LifeSquareViewController;
class UINavigationController;

// 张磊 logged in and on the square tab, with the steps the square's end-to-end tests share.
class SquareAppTest : public ZhangLeiAppTest {
protected:
    // Logs 张磊 in and taps the square tab; answers its home page once its banners show.
    LifeSquareViewController* openSquare();
    // The square tab's navigation, whose stack a finger on the square reaches.
    UINavigationController* squareNavigation() const;

    static LifeSquareBannerCell* bannerCell(LifeSquareViewController* home);

    MainTabViewController* m_tabs = nullptr; // owned by the application's window
};
