#pragma once

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include "platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The older requests of the microblog service, beside WeiboNet:
// - the credentials of its JSON interface and the check of that interface's replies;
// - the personal home page's requests (a user's home summary, the follow relation with the
//   login user, the mark of a visit), on a request manager of their own;
// - the conventions of the older form interface ("api.php", "__API__[...]" parameters), its
//   reply check and its error texts, and the sign-in for coins through it.
//
// Every request reports to its block on the main queue: (operation, message, success, result),
// the message "" on success and the result absent on failure; a cancelled request calls no
// block. Certificates are verified. Any thread, unless a method says otherwise.
class YbNetReqWeibo {
public:
    YbNetReqWeibo() = delete;

    using OperationPtr = BaseHTTPRequestOperationManager::OperationPtr;
    using OperationBlock = std::function<void(const OperationPtr& operation, const QString& message, bool success,
                                              const QVariant& result)>;

    // The settings (Settings.plist) that hold the form interface's key and secret.
    static inline const QString kFormApiKeySetting = QStringLiteral("WeiboFormApiKey");
    static inline const QString kFormApiSecretSetting = QStringLiteral("WeiboFormApiSecret");

    // The JSON interface: "app_key_v2", "app_secret_v2" of the microblog section, the product's
    // "cloud_id", the current session id and user id.
    static QString appKeyV2();
    static QString appSecretV2();
    static QString cloud_Id();
    static QString sessionV2();
    static quint64 loginUserIDV2();
    // "WEIBO-API-KEY", "WEIBO-API-SECRET", "WEM-SID", "CLOUD-ID" and "Content-Type".
    static HTTPHeaderFields httpHeaderField();
    // True for status 200 with a body that parses as JSON; otherwise false and the text to show.
    static bool returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                          const QByteArray& responseData, QString* errorMsg);
    // True for status 200; otherwise false and the text of a failed connection.
    static bool returnFromServerCorrectForV2ResponeHeader(const std::optional<HTTPResponse>& response,
                                                          QString* errorMsg);
    // The body's "message" (else "msg") when it is JSON and that text is not empty; else the
    // status text of the JSON interface; else the text of a malformed reply.
    static QString getErrMsgFromCode(int statusCode, const QByteArray& responseData);
    // "服务端错误" for 500, "请求的方法不存在 " for 405, "" for any other status.
    static QString getErrMsgByCodeForV2(int statusCode);

    // The personal request manager, made on first use with the configuration of then; every
    // request on it carries the session of the moment. Released by
    // `deleteHomePersonalV2Manager` (after a logout), which cancels its requests.
    static std::shared_ptr<BaseHTTPRequestOperationManager> getHomePersonalV2Manager();
    static void deleteHomePersonalV2Manager();
    // GET "user_api/tally/uid/U": a YbQXPeopleHomePageInfoPtr.
    static OperationPtr netReqEntpWbHomepageInfoWithUserID(quint64 uid, OperationBlock block);
    // GET "relation_api/status/other_uid/U": the "status" as a qint64 (0 none, 1 the login user
    // follows, 2 followed by, 3 both).
    static OperationPtr netReqEntpWbStatusWithUserID(quint64 uid, OperationBlock block);
    // POST "user_api/homevistor/" {"fid": "U"}: the reply object.
    static OperationPtr netReqEntpWbMarkVisitHomepageWithUserID(quint64 uid, OperationBlock block);

    // The form interface: its key and secret (settings), the session id and user id, and the
    // parameter suffix "&__API__[output]=json&__API__[app_key]=...&__API__[app_secret]=...
    // &__API__[sid]=...&__API__[uid]=...".
    static QString appKey();
    static QString appSecret();
    static QString session();
    static quint64 loginUserID();
    static QString reqMessage();
    // The user text of a URL-loading error code.
    static QString failMsgOfHttpOperation(const OperationPtr& operation, qint64 code);
    // The form reply check: true for status 200 with a JSON body; otherwise false and the text:
    // a 400's "result" through `changeErrorMessage`, another status's `getErrMsgByCode`. The
    // flag changes nothing.
    static bool returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                        const QByteArray& responseData, QString* errorMsg, bool api);
    static bool returnFromServerCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                        const QByteArray& responseData, QString* errorMsg);
    static bool returnFromServerInterfCorrectForResponeHeader(const std::optional<HTTPResponse>& response,
                                                              const QByteArray& responseData, QString* errorMsg);
    // The user text of a form interface status; "" for a status it does not know.
    static QString getErrMsgByCode(qint64 statusCode);
    // The user text of a server text; an unknown text unchanged.
    static QString changeErrorMessage(const QString& serverText);
    // The reply's "code": a number's decimal text; "" for a text or none.
    static QString getCodeFromReturnJson_api(const QVariantMap& reply);
    // The reply's "message" (else "msg"); when empty, the text of a malformed reply.
    static QString getErrMsgFromReturnJson_api(const QVariantMap& reply);
    // The reply's "code" as a whole number's text; "" when there is none.
    static QString getCodeFromReturnJson_interf(const QVariantMap& reply);
    // The reply's "msg"; when empty, the text of a malformed reply.
    static QString getErrMsgFromReturnJson_interf(const QVariantMap& reply);

    // Signs the login user in for coins: a plain POST of the form body to
    // "api.php?mod=alumnus_money&code=sign" under the microblog's host, started at once. The
    // result is a YbQXPeopleSignResultPtr. It runs to its end even when the caller drops the
    // operation; cancelling it calls no block.
    static OperationPtr netReqEntpWbSignWithOperationBlock(OperationBlock block);

    // The failure text of a request: the reply object's "msg" when there is a reply object,
    // else the display text of the error ("" for a cancellation).
    static QString getErrorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error);
};
