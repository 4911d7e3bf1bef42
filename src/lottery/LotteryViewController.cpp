#include "lottery/LotteryViewController.h"

LotteryViewController* LotteryViewController::initWithItemType(std::int64_t itemType)
{
    auto* screen = ZqBaseViewController::create<LotteryViewController>();
    screen->m_itemType = itemType;
    return screen;
}

void LotteryViewController::initNavigationHeader()
{
    ZqBaseViewController::initNavigationHeader();
    navigationHeader()->setupLeftButtonWithDefaultImage();
}
