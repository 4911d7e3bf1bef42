#pragma once

#include "find_friend/net/FindFriendNetRequest.h"

#include "foundation/foundation_framework/ZqBaseService.h"

#include <QString>

#include <functional>

// The keyword search as the add-friend hub runs it. It keeps no handle of the running search:
// a search outlives the screen that started it, whose blocks then do nothing.
class FindFriendService : public ZqBaseService {
public:
    using SuccessBlock = FindFriendNetRequest::SuccessBlock;
    using FailureBlock = std::function<void(const QString& message)>;

    // The people found, or the user text of the failure; both on the main queue.
    void getFriendInfoByKeyword(const QString& keyword, SuccessBlock success, FailureBlock failure);

private:
    friend class ZqBaseService;
    FindFriendService() = default;
};
