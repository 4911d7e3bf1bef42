#pragma once

#include "secondary/model/PersonalDeal.h"

#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>

// The second-hand market's request manager, on the host under "main_url" of the market's
// configuration section. Every call carries the current session id as the query value "sid";
// the two list reads also send the session cookie. Certificates are verified.
//
// The synchronous operations block the calling thread, so callers run them on a background
// queue. The asynchronous ones return the started operation, which the caller keeps to cancel
// it, and report once on the main queue: (operation, none, true, reply) on success and
// (operation, errorMsg text, false, none) on failure; a cancelled one reports nothing.
// A deal id from the server goes into a path as one percent-encoded segment. Thread-safe.
class SecondaryNetRequestManager : public BaseHTTPRequestOperationManager {
public:
    using OperationBlock =
        std::function<void(const OperationPtr& operation, const QString& errorText, bool success, const QVariant& result)>;

    static inline const QString kErrorDomain = QStringLiteral("SecondaryRequestOperationManagerErrorDomain");
    // Error codes of the synchronous reads.
    static constexpr qint64 kErrorNotDictionary = 1;
    static constexpr qint64 kErrorStatus = 2;
    static constexpr qint64 kErrorTransport = 4;
    // The upload's return codes.
    static constexpr std::int64_t kUploadSucceeded = 200;
    static constexpr std::int64_t kUploadFailed = 100;

    // A manager on the configured market host.
    SecondaryNetRequestManager();
    // A manager on that host text ("127.0.0.1:8443", or with a scheme).
    explicit SecondaryNetRequestManager(const QString& host);

    // The current session id.
    static QString sid();

    // One page of deals. `param` holds "unitid", "pagesize", "uptime", "downtime",
    // "longitude", "latitude", "scope", "uid" and "status"; the reply dictionary as it came.
    std::optional<QVariantMap> getDealListWithParam(const QVariantMap& param, ErrorOut error);
    // The current user's summary ("pagesize", "uptime", "downtime"); none when the request
    // failed (with the error) or the reply lacks "total" or "data" (without one).
    PersonalDealPtr getPersonalDealWithParam(const QVariantMap& param, ErrorOut error);
    // One deal, by the "deal_id" of `param`; the block gets the reply as it came.
    OperationPtr getDealDetailWithParam(const QVariantMap& param, OperationBlock block);
    // The address of a photo: "sid" and "imgid" of `param`, on the configured host over https.
    QString getDealPhotoWithParam(const QVariantMap& param) const;
    // The three writes send `param` unchanged as their JSON body; update and done take the
    // deal's id from its "deal_id".
    OperationPtr createDealWithPostParam(const QVariantMap& param, OperationBlock block);
    OperationPtr updateDealWithPostParam(const QVariantMap& param, OperationBlock block);
    OperationPtr doneDealWithPostParam(const QVariantMap& param, OperationBlock block);
    // Uploads one JPEG: "sid", "width", "height", "filename", "filesize" go into the query and
    // the file at "imgPath" is streamed as the raw body. Return code 200 with the reply text as
    // extension object; 100 with the file name after a transport failure, or with the reply
    // text after a status other than 200.
    std::shared_ptr<RequestResult> uploadDealPhotoWithParam(const QVariantMap& param);

    // The REST base: the configured host, with "https://" in front when it names no scheme.
    QString hostUrlString() const;
    // The common GET of the two synchronous reads, with the session cookie.
    std::optional<QVariantMap> getSecondaryInfoWithSuffixUrlString(const QString& suffix, const QVariantMap& parameters,
                                                                    ErrorOut error);
    // The text shown for a failed asynchronous request: the reply's "msg" when it carried a
    // JSON object, the display text of the request error when it carried nothing.
    static QString errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error);

    static inline const QString kReplyNotDictionaryMessage = QStringLiteral("错误信息不是NSDictionary类型");

private:
    OperationPtr post(const QString& path, const QVariantMap& param, OperationBlock block);
    // "deal/<verb>/<id>" with the id as one encoded segment.
    static QString dealPath(const QString& verb, const QVariantMap& param);
    QString sidQuery() const;

    const QString m_host;
};
