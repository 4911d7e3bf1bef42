#pragma once

#include "forum_sdk/service/ForumComplexSearchServiceProtocol.h"
#include "forum_sdk/service/detail/ForumServiceInner.h"

class ForumComplexSearchService final : public ForumServiceInner, public ForumComplexSearchServiceProtocol {
public:
    void getComplexSearchInfoWithKeyWord(const QString& keyword,
                                         ForumSuccessBlock<std::shared_ptr<ForumComplexSearchResult>> success,
                                         ForumFailureBlock failure) override;
};
