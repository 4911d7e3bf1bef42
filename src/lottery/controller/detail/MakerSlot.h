#pragma once

namespace lottery_detail {

// The one installed maker of a kind (a screen maker's std::function type), empty until
// installed. Main thread.
template<typename Maker>
Maker& makerSlot()
{
    static Maker maker;
    return maker;
}

} // namespace lottery_detail
