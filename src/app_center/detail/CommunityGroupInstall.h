#pragma once

#include "group/core/GroupInfo.h"

namespace app_center {

// What follows the fetch of a community's group chat (on the global queue, counted): the group
// stored, message receipt switched on for it in the user's settings and saved (main queue,
// counted), the IM login into it as an ordinary group, and the changed list of ordinary groups
// announced (event 2630, status 200, the stored list as its extra object).
void installCommunityGroup(const GroupInfoPtr& group);

} // namespace app_center
