#pragma once

#include "register/guide/net/QNGuidingNetRequest.h"

// The guide's request that the friend search sends through it: the student search by conditions.
class GuideNetRequestInterface {
public:
    virtual ~GuideNetRequestInterface() = default;
    virtual QNGuidingNetRequest::OperationPtr findFriendsNetRequestWithParam(const FindFriendRequestPram& param,
                                                                             QNGuidingNetRequest::SearchBlock block) = 0;
};
