#include "lottery/LotteryAppMsgChains.h"

#include "lottery/LotteryMsgCellHandler.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"

namespace lottery_app_msg {

void installLotteryAppMsgChains()
{
    AppMsgCellHandlerChains::install(kLotteryAppType, [] { return std::make_unique<LotteryMsgCellHandler>(); });
}

} // namespace lottery_app_msg
