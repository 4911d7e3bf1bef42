#pragma once

#include "sns/core/SNSInterface.h"
#include "sns/model/SNSPeople.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// The relation service's client: follow and fans lists, follow changes, following and
// unfollowing, recommendations and the network circle, on the microblog host ("main_url_v2")
// with the relation headers "WEIBO-API-KEY", "WEIBO-API-SECRET", "CLOUD-ID" and the session's
// "WEM-SID". No request sends a body.
//
// Every operation answers through its block on the main queue (the refusal of an empty follow
// list at once, on the caller's thread) and returns the running request, which the caller keeps
// and cancels when it goes away; a cancelled request calls nothing. When a request concerns
// the login user's own follow list, the follow store is written on "global_serial_queue" and
// the relation notification posted before the block runs. Start requests on the main thread.
class YbNetReqSNS {
public:
    using Operation = std::shared_ptr<HTTPRequestOperation>;

    static constexpr double kShiftFollowTimeout = 30;

    // A page of the user's follows, newest first, entries without a user id dropped. The login
    // user's own pages are stored, with their follow times as time stamps when `isUpdate`;
    // follow-list updated is posted when a row was new. The result: QList<YbQXPeopleFollowPtr>.
    static Operation netReqEntpWbFollowListWithUserID(std::uint64_t uid, std::uint64_t pageStart, std::uint64_t pageSize,
                                                      SNSOperationBlock block, bool isUpdate = false);
    // A page of the user's fans (QList<YbQXPeopleFansPtr>), entries without a user id dropped.
    static Operation netReqEntpWbFansListWithUserID(std::uint64_t uid, std::uint64_t pageStart, std::uint64_t pageSize,
                                                    SNSOperationBlock block);
    // A page of the user's follow changes after the time stamp
    // (QList<YbQXPeopleFollowChangePtr>); the login user's are applied to the store.
    static Operation netReqEntpWbFollowChangeWithUserID(std::uint64_t uid, const QString& timeStr, std::uint64_t pageStart,
                                                        std::uint64_t pageSize, SNSOperationBlock block);
    // Follows (`follow`) or unfollows the first user of the list for the login user, with a
    // 30-s time-out. A follow answers QList<quint64> with the followed user and
    // posts 2208, an unfollow answers nothing and posts 2207, each after the store. An empty
    // list is refused at once and nothing is sent.
    static Operation netReqEntpWbShiftFollowRelation(bool follow, const QList<quint64>& uids, SNSOperationBlock block);
    // Follows every user of the list; answers the followed ones (QList<quint64>), stored first,
    // with follow-list updated when there were any.
    static Operation netReqEntpWbAddFollowWithArrUserID(const QList<quint64>& uids, SNSOperationBlock block);
    // People advised to follow (QList<YbQXPeopleAdvisedFollowPtr>): the first run's list, or
    // the later one; the page is not sent.
    static Operation netReqEntpWbAdvisedFollowForInitInstall(bool initInstall, std::uint64_t pageStart, std::uint64_t pageSize,
                                                             SNSOperationBlock block);
    static Operation netReqEntpWbCurrentAdvisedFollowWithPageStart(std::uint64_t pageStart, std::uint64_t pageSize,
                                                                   SNSOperationBlock block);
    static Operation netReqEntpWbInitAdvisedFollowWithOperationBlock(SNSOperationBlock block);
    // The people found through the login user's relations: the reply's "users" objects
    // (QVariantList of QVariantMap), each with its "user" as a YbQXEntpWeiboV2UserPtr.
    static Operation netReqEntpWbNetworkCircleWithOperationBlock(SNSOperationBlock block);

    // One page of the login user's follows for the login synchronisation, which collects the
    // pages and stores them itself: parsed as the follow list is, never stored, nothing posted.
    // The result: a SyncFollowPage.
    struct SyncFollowPage {
        QList<YbQXPeopleFollowPtr> follows; // without the entries of user id 0
        qsizetype entries = 0;              // as the page came, entries of user id 0 included
    };
    static Operation requestFollowPageForSync(std::uint64_t pageStart, std::uint64_t pageSize, SNSOperationBlock block);

    // The shared manager (made on first use; any thread) and its release after logout.
    static std::shared_ptr<BaseHTTPRequestOperationManager> getSnsV2Manager();
    static void deleteSnsV2Manager();

    static QString appKeyV2();
    static QString appSecretV2();
    static QString cloud_Id();
    static QString session();
    static std::uint64_t loginUserID();
    // The four relation headers and "Content-Type" "application/json".
    static HTTPHeaderFields httpHeaderField();

    // True for HTTP 200 with a body that reads as JSON; otherwise false with the text to show.
    static bool returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                         const QByteArray& responseData, QString* errorMsg);
    // True for HTTP 200; otherwise false with the connection-failed text.
    static bool returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response, QString* errorMsg);
    // The text of a refused reply: its "message" or "msg", else the status's own text, else
    // the connection-error text.
    static QString getErrMsgFromCode(int statusCode, const QByteArray& data);
    // "服务端错误" for 500, "请求的方法不存在 " for 405, the empty text otherwise.
    static QString getErrMsgByCodeForV2(int statusCode);
    // The text of a failed request: the failed reply's "msg", else the error's display text.
    static QString getErrorMsg(const HTTPRequestOperation* operation, const std::optional<platform::Error>& error);
    static QString failMsgOfHttpOperation(const HTTPRequestOperation* operation, qint64 code);
};
