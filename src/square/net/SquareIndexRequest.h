#pragma once

// The square index, an extension of the square's request manager (SquareNetRequest) that maps
// its reply into the square's records.

#include "square/model/SquareInfo.h"

#include "foundation/foundation_framework/ZqNetRequestOperation.h"

#include "platform/Error.h"

#include <functional>
#include <memory>

namespace square_net {

using SquareIndexSuccessBlock = std::function<void(const std::shared_ptr<NetSquareInfo>& info)>;
using SquareIndexFailureBlock = std::function<void(const platform::Error& error)>;

// GET "api/square/index" with the session cookie on the shared manager. Success with the mapped
// reply. Failure with the request error, the business error of a reply holding "error_code"
// (whatever its status, a 200 too), or the unparsable-reply error (code 2) for a reply that is
// no JSON object. Blocks run on the main queue; a cancelled request calls neither. Answers the
// running request's handle.
std::shared_ptr<ZqNetRequestOperation> netReqSquareIndexWithSuccessBlock(SquareIndexSuccessBlock success,
                                                                         SquareIndexFailureBlock failure);

} // namespace square_net
