#include "forum_sdk/service/detail/ForumComplexSearchService.h"

#include "forum_sdk/sdkinner/net/ForumNetRequest.h"

void ForumComplexSearchService::getComplexSearchInfoWithKeyWord(
    const QString& keyword, ForumSuccessBlock<std::shared_ptr<ForumComplexSearchResult>> success, ForumFailureBlock failure)
{
    kept([&](auto done, auto failed) { return ForumNetRequest::getComplexSearchByKeyword(keyword, done, failed); },
         std::move(success), std::move(failure));
}
