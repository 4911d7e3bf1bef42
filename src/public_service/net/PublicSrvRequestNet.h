#pragma once

#include "public_service/model/PublicSrvInfo.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <QList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <optional>

// The public platform's REST client for public-service accounts. Every request is a GET with
// the current session as "sid" in the query and no cookie; a reply counts only with status 200.
// Every operation blocks the calling thread until its reply arrived: call them from background
// queues only. The account manager owns the one instance of a login.
class PublicSrvRequestNet : public BaseHTTPRequestOperationManager {
public:
    using Accounts = QList<PublicSrvInfo>;

    // Against the configured public platform.
    PublicSrvRequestNet();
    explicit PublicSrvRequestNet(const QUrl& baseURL);

    // "https://" and the configured public platform host.
    static QString platformBaseURL();

    // The accounts of that subscription status (1: followed), each completed with its info
    // request (N + 1 requests in all; an account whose info fails is kept without it). Nothing
    // when the list request failed. `type` 0 lists every type.
    std::optional<Accounts> getPublicListWithType(std::int64_t type, std::int64_t status, std::int64_t size,
                                                  std::int64_t start);
    // The compulsory accounts, with their subscription dates; nothing on failure.
    std::optional<Accounts> getDefaultPublicListWithType(std::int64_t type, std::int64_t size, std::int64_t start);
    // The account's info reply whole ("status" is the account's own state); nothing on failure.
    std::optional<QVariantMap> getPublicInfoWithPSPid(const QString& pspid);
    // The reply holding the avatar's "url" at that size; nothing on failure.
    std::optional<QVariantMap> getPublicAvatarWithPSPid(const QString& pspid, std::int64_t size);
    // The reply's "menu" (a dictionary whose "button" lists the buttons); nothing on failure.
    std::optional<QVariant> getPublicMenuWithPSPid(const QString& pspid);
    // The accounts whose name holds the text; `type` narrows only when it is 1 or 2. Nothing on
    // failure.
    std::optional<Accounts> searchPublicWithName(const QString& name, std::int64_t type, std::int64_t start,
                                                 std::int64_t size);

    // How the platform's 200 replies are read, apart from their requests. Each list's elements
    // carry their own fields. The accounts of a list reply {"psp": [accounts]}; nothing for a
    // reply of another shape (an empty or cut body, an object, junk or objects that are no
    // accounts where the list belongs). A reply without "psp" (or with a null one) has no
    // accounts, except for the followed list: the store is replaced by it, and an empty one would
    // unfollow every account there.
    enum class AccountList { Followed, Compulsory, Search };
    static std::optional<Accounts> accountsOfReply(const QVariant& reply, AccountList list);
    // Completes a followed account with what only its info reply holds.
    static void addInfo(PublicSrvInfo& info, const QVariantMap& reply);

private:
    // One GET with "sid" added; the reply when the status was 200 and nothing failed.
    std::optional<QVariant> getReply(const QString& path, QVariantMap parameters);
};
