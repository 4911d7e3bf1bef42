#include "sns/view/subgroup/SubgroupListHost.h"

#include "foundation/event/UiNotification.h"

void SubgroupListHost::postFriendGroupsChanged()
{
    UiNotification::initWithCode(kFriendGroupsChangedEvent, 200).postNotification();
}
