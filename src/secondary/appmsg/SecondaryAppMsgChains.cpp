#include "secondary/appmsg/SecondaryAppMsgChains.h"

#include "secondary/appmsg/BirthdayRemindMsgCellHandler.h"

#include "app_center/msgcell/AppMsgCellHandlerChains.h"

namespace secondary_app_msg {

void installSecondaryAppMsgChains()
{
    AppMsgCellHandlerChains::install(kBirthdayRemindAppType, [] { return std::make_unique<BirthdayRemindMsgCellHandler>(); });
}

} // namespace secondary_app_msg
