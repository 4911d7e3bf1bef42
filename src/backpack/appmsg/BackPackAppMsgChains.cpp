#include "backpack/appmsg/BackPackAppMsgChains.h"

#include "backpack/appmsg/ExistItemMsgCellHandler.h"
#include "backpack/appmsg/RankingMsgCellHandler.h"
#include "backpack/appmsg/SendFlowerDefaultMsgCellHandler.h"
#include "backpack/appmsg/SendFlowerMsgCellHandler.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"

namespace backpack_app_msg {

void installBackPackAppMsgChains()
{
    AppMsgCellHandlerChains::install(kRankingAppType, [] {
        return std::make_unique<RankingMsgCellHandler>(std::make_unique<AppMsgCellHandler>());
    });
    AppMsgCellHandlerChains::install(kFlowerAppType, [] {
        return std::make_unique<SendFlowerMsgCellHandler>(std::make_unique<SendFlowerDefaultMsgCellHandler>());
    });
    AppMsgCellHandlerChains::install(kExistItemAppType, [] { return std::make_unique<ExistItemMsgCellHandler>(); });
}

} // namespace backpack_app_msg
