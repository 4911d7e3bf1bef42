#pragma once

#include "ui_framework/controller/ZqBaseViewController.h"

#include <cstdint>

// The prize draw paid with the backpack's draw tickets of one item type: the ordinary ticket
// (10000) when made by ZqBaseViewController::create, a special-day type by initWithItemType.
// For now an empty screen with the default back button: the draw itself comes with the
// lottery's own screens. The opener pushes it. Main thread.
class LotteryViewController : public ZqBaseViewController {
public:
    // The prize-draw screen for the tickets of the item type.
    static LotteryViewController* initWithItemType(std::int64_t itemType);

    std::int64_t itemType() const { return m_itemType; }

    void initNavigationHeader() override;

private:
    std::int64_t m_itemType = 10000;
};
