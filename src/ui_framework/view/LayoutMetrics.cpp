#include "ui_framework/view/LayoutMetrics.h"

#include "uikit/UIScreen.h"

namespace {
constexpr double kStatusBarHeight = 20;
}

bool gIsIOS7OrLater = true;
double gScreenWidth = 320;
double gScreenHeight = 568;
QRectF gScreenFrame(0, 0, 320, 568);
double gViewHeight = 568;
double gNavigationHeaderHeight = 64;
double gStatusBarOffset = kStatusBarHeight;
double gContentHeight = 504;

void initialUIScreenParam(bool systemSevenOrLater)
{
    UIScreen* screen = UIScreen::mainScreen();
    gIsIOS7OrLater = systemSevenOrLater;
    gScreenWidth = 320;
    gScreenHeight = screen->bounds().height();
    gScreenFrame = systemSevenOrLater ? screen->bounds() : screen->applicationFrame();
    gViewHeight = systemSevenOrLater ? gScreenHeight : gScreenHeight - kStatusBarHeight;
    gNavigationHeaderHeight = systemSevenOrLater ? 64 : 44;
    gStatusBarOffset = systemSevenOrLater ? kStatusBarHeight : 0;
    gContentHeight = gViewHeight - gNavigationHeaderHeight;
}
