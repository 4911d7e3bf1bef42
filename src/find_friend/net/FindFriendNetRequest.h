#pragma once

#include "find_friend/model/SearchUserInfoModel.h"
#include "find_friend/model/SingleSearchUserModel.h"

#include "foundation/foundation_framework/ZqNetRequestOperation.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

// One person a keyword search found: a row of a list, or the one exact match of a job or
// student number.
using FoundPerson = std::variant<std::shared_ptr<SearchUserInfoModel>, std::shared_ptr<SingleSearchUserModel>>;

// The keyword search of people on the office platform's portal host ("<portal>/api", with
// "https://" put in front of a host without a scheme), with the configured networking
// time-out, the current user's session cookies and verified certificates.
class FindFriendNetRequest : public BaseHTTPRequestOperationManager {
public:
    using SuccessBlock = std::function<void(const QList<FoundPerson>& people)>;
    using ErrorBlock = std::function<void(const platform::Error& error)>;

    FindFriendNetRequest();

    // The shared manager, made on first use. Main thread.
    static std::shared_ptr<FindFriendNetRequest> getManager();
    // Drops the shared manager; the next getManager() makes a new one. A running search holds
    // the manager it was queued on and completes.
    void destoryNetManager();

    // GET search/users?keyword=<keyword>, the keyword one percent-encoded query value. A reply
    // with "total" is a list (possibly empty); one without is a single person. A reply the
    // records cannot take fails with the unparsable-reply error; a failed request fails with
    // the error decodeRequestError() makes of it. Blocks run on the main queue; a cancelled
    // search calls neither.
    static std::shared_ptr<ZqNetRequestOperation> netRequestFindFriendWithKeyword(const QString& keyword,
                                                                                  SuccessBlock success,
                                                                                  ErrorBlock failure);

    // Rewrites the error of a failed search as the office platform's services explain their
    // refusals (decodeExplainedStatusError): kept as it is without a response; for 400, 409 and
    // 500 with a reply object, the status as its code with the reply's "err_msg" as its
    // description and "err_data" as its recovery options; for any other status, the status as
    // its code and no texts.
    static void decodeRequestError(std::optional<platform::Error>* error, const HTTPRequestOperation& operation);

    static QUrl findFriendBaseURL();
};
