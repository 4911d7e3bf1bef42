#pragma once

#include "photowall/AdvisedFollows.h"

namespace shell_detail {

// The advised-follow wall's people are the friends module's first-run advice from the relation
// service.
class AdvisedFollowsInstance final : public AdvisedFollows {
public:
    std::shared_ptr<HTTPRequestOperation> requestInitAdvisedFollows(Completion completion) override;
};

} // namespace shell_detail
