#pragma once

#include "forum_sdk/model/ForumSearchModels.h"
#include "forum_sdk/service/ForumServiceProtocol.h"

// Teams, communities and posts for one keyword at once. A stop of the SDK cancels it.
class ForumComplexSearchServiceProtocol : public ForumServiceProtocol {
public:
    virtual void getComplexSearchInfoWithKeyWord(const QString& keyword,
                                                 ForumSuccessBlock<std::shared_ptr<ForumComplexSearchResult>> success,
                                                 ForumFailureBlock failure) = 0;
};
