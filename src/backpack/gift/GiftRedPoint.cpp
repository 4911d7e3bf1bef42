#include "backpack/gift/GiftRedPoint.h"

#include "platform/Log.h"

#include "platform/UserDefaults.h"

namespace backpack_gift {

std::int64_t giftRedPoint()
{
    return platform::UserDefaults::standardUserDefaults().integerForKey(kSmallRedPointKey);
}

void setGiftRedPoint(std::int64_t value)
{
    platform::UserDefaults& defaults = platform::UserDefaults::standardUserDefaults();
    defaults.setInteger(value, kSmallRedPointKey);
    if (const platform::Status written = defaults.synchronize(); !written)
        LOG_ERROR("礼物盒小红点保存失败:%@", written.error().localizedDescription());
}

} // namespace backpack_gift
