#pragma once

#include "register/core/QNGuideRequestParam.h"

#include "find_friend/core/FindFriendRequestPram.h"
#include "find_friend/core/FindFriendResultModel.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// The guide's requests to the office platform, on one manager that lives from a login to the
// logout (createAfNetRequestManager, deleteAfNetRequestManager). Each request carries the
// current user's session cookies and reads the session once, when it starts; its block runs once
// on the main queue, unless the request is cancelled. Without a manager (before a login, after a
// logout) nothing is sent: the block is told of the failure with an empty text, on the main
// queue, and no operation is returned. Main thread.
class QNGuidingNetRequest {
public:
    using OperationPtr = HTTPRequestOperation::Ptr;
    // The operation, an error text (empty on success), success, and the result.
    using OperationBlock =
        std::function<void(const OperationPtr& operation, const QString& error, bool success, const QVariant& result)>;
    // The same for the student search, with the people kept and how many the page held before
    // the current user, uid 0 and the other sex were left out (the pages end on that count).
    using SearchBlock = std::function<void(const OperationPtr& operation, const QString& error, bool success,
                                           const QList<FindFriendResultModel>& people, qsizetype pageCount)>;

    static inline const QString kPictureUrlKey = QStringLiteral("myPictureUrl");
    static inline const QString kPictureTimeKey = QStringLiteral("myPictureTime");

    static void createAfNetRequestManager();
    // Cancels the running requests: their answers belong to the account that left.
    static void deleteAfNetRequestManager();
    static bool hasManager();

    // The text shown for a failed request: the reply's "msg", else the request error's own text.
    static QString errorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);

    // POST api/guide/getpic: the guide picture's address; a non-empty "url" is stored with its
    // "time" in the user defaults and is the result.
    static OperationPtr netRequestPictureType(const QString& type, OperationBlock block);
    // POST api/guide/setinfo: the suggestion reply (an empty map for an empty reply).
    static OperationPtr netRequestGuidingInfo(const QNGuideRequestParam& param, OperationBlock block);
    // POST friend/friendapply on the main host: success only for HTTP 200.
    static OperationPtr netRequestAddFriends(const QList<quint64>& uids, OperationBlock block);
    // GET api/student/search with the conditions set, then the page.
    static OperationPtr netRequestFriendWithParam(const FindFriendRequestPram& param, SearchBlock block);

    // The set-info body: "areacode" as a number and "highschoolcode" when not empty, "top" and
    // "showcount" when not -1.
    static QVariantMap guidingInfoBody(const QNGuideRequestParam& param);
    // "api/student/search?" with each condition set, in order, then "size=&page=". The values are
    // percent-encoded, so none can add a parameter of its own.
    static QString studentSearchPath(const FindFriendRequestPram& param);
};
