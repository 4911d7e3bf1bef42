#pragma once

#include "foundation/foundation_framework/RequestResult.h"
#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QUrl>
#include <QVariant>

#include <memory>

// The points service's one request manager: sign-in, the day's status, a month's sign-ins,
// the user's points and level, the points items, the ways to earn points, a claim and the
// first-run wizard, on the office platform's "oa" host with the current user's session cookie.
//
// Every operation blocks the calling thread until the reply or the failure is in, so it is
// called from a background queue (callers hop there and back with counted dispatch), and
// returns a result whose return code, hint message and extension object carry the reply:
// - after a request error: the HTTP status (0 without a response), the error's display text
//   (empty for a cancellation) and no extension object;
// - for a reply: per operation below; a record reply's code is its record's (unsigned 16-bit:
//   -1 reads 65535), every other reply's code is read as signed 16-bit (0 when absent).
// Thread-safe; the session is read afresh at each request.
class ExperienceRequestOperationManager : public BaseHTTPRequestOperationManager {
public:
    // A manager on that base URL, with the configured networking time-out.
    explicit ExperienceRequestOperationManager(const QUrl& baseURL);

    // The configured "oa" host of the current version as a base URL that paths go below;
    // "https://" goes in front of a host without a scheme.
    static QUrl configuredBaseURL();
    static QUrl baseURLOfHost(const QString& host);

    // POST "ajax/sign/usersign" with the parameters as given; a SignInInfo of the whole reply.
    std::shared_ptr<RequestResult> execSignIn(const QVariant& parameters);
    // POST "ajax/sign/gettodaystatus"; the reply dictionary itself ("status" non-zero when the
    // user has signed in today).
    std::shared_ptr<RequestResult> getSignInTodayStutas(const QVariant& parameters);
    // POST "ajax/sign/getsignlist" with only the parameters' "signmonth" ("yyyy-MM"); a
    // QList<SignInInfo> of "signdata", each with the reply's top-level "unitid" and "uid" (0
    // when absent). Without "signdata" nothing of the reply is taken.
    std::shared_ptr<RequestResult> getSignInList(const QVariant& parameters);
    // GET "ajax/score/info" (none, or "uid"); a UserLevelInfo of the whole reply.
    std::shared_ptr<RequestResult> getSignInUserInfo(const QVariant& parameters);
    // GET "ajax/score/getitemlist"; a QList<ActionItemExt> of "items", none when it is empty.
    std::shared_ptr<RequestResult> getItemList(const QVariant& parameters);
    // GET "ajax/score/getactionlist"; a QList<ActionItem> of "action", none when it is empty.
    std::shared_ptr<RequestResult> getActionList(const QVariant& parameters);
    // POST "ajax/score/receivescore" with the parameters' "itemcode" and "actionid", each only
    // when given; a RecevieScoreInfo of the whole reply.
    std::shared_ptr<RequestResult> getReceiveScore(const QVariant& parameters);
    // POST "ajax/score/initwizard"; the reply dictionary itself.
    std::shared_ptr<RequestResult> getInitWizard(const QVariant& parameters);

    // The hint of a list reply that could not be read ("signdata", "items" or "action" not a
    // list of objects); the fault also goes to the analytics service.
    static inline const QString kUnreadableReplyHint = QStringLiteral("返回数据出现错误");
};
