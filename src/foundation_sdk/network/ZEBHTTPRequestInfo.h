#pragma once

#include "foundation_sdk/network/ZEBHTTPRequestOperation.h"

// One caller of a running request: the operation that carries it and the caller's blocks.
struct ZEBHTTPRequestInfo {
    ZEBHTTPRequestOperation::Ptr operation;
    ZEBHTTPRequestOperation::SuccessBlock successBlock; // may be empty
    ZEBHTTPRequestOperation::FailureBlock failureBlock; // may be empty

    static ZEBHTTPRequestInfo HTTPRequestInfoWithOperation(ZEBHTTPRequestOperation::Ptr operation,
                                                           ZEBHTTPRequestOperation::SuccessBlock success,
                                                           ZEBHTTPRequestOperation::FailureBlock failure)
    {
        return {std::move(operation), std::move(success), std::move(failure)};
    }
};
