#include "find_friend/service/FindFriendService.h"

#include "platform/Log.h"

void FindFriendService::getFriendInfoByKeyword(const QString& keyword, SuccessBlock success, FailureBlock failure)
{
    FindFriendNetRequest::netRequestFindFriendWithKeyword(
        keyword,
        [success = std::move(success)](const QList<FoundPerson>& people) {
            if (success)
                success(people);
        },
        [failure = std::move(failure)](const platform::Error& error) {
            LOG_ERROR(u"failed in getFriendInfoByKeyword, the error code is %ld", error.code);
            handleErrorMessage(error, failure);
        });
}
