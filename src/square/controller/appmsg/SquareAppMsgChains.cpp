#include "square/controller/appmsg/SquareAppMsgChains.h"

#include "square/controller/appmsg/JoinCommunityApproveMsgCellHandler.h"
#include "square/controller/appmsg/LifeNoticeMsgCellHandlers.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"

namespace square_app_msg {

void installSquareAppMsgChains()
{
    AppMsgCellHandlerChains::install(kCommunityAppType, [] {
        return std::make_unique<CommunityCreateMsgCellHandler>(std::make_unique<JoinCommunityApproveMsgCellHandler>(
            std::make_unique<JoinCommunityResultMsgCellHandler>()));
    });
    AppMsgCellHandlerChains::install(kTeamAppType, [] { return std::make_unique<TeamCreateMsgCellHandler>(); });
}

} // namespace square_app_msg
