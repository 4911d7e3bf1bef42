#include "backpack/core/RankingListNetManager.h"

RankingListNetManager::RankingListNetManager()
    : BackpackRequestOperationManager(hostUrlString())
{
}
