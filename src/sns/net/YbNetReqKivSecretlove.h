#pragma once

#include "sns/core/SNSInterface.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <cstdint>
#include <memory>

// The secret-love service's client, on the office platform's "portal" host with the session in
// the cookies "KIVSID" and "PHPSESSID". Every request is a POST whose reply is the envelope
// {"code", "msg", "result"}: a code other than 200 fails with its "msg". Each operation answers
// through its block on the main queue and returns the running request for the caller to keep
// and cancel; a cancelled request calls nothing. Nothing is stored. Main thread.
class YbNetReqKivSecretlove {
public:
    using Operation = std::shared_ptr<HTTPRequestOperation>;

    // Marks (`add`) or unmarks the user as secretly loved; answers nothing. A mark also posts
    // "addSectectLoveNumber" with the uid, after the block.
    static Operation netReqKivSecretLoveRelation(bool add, std::uint64_t uid, SNSOperationBlock block);
    // The login user's quota and secret loves: a QVariantList [quota (qint64),
    // QList<YbQXPeopleSecretLovePtr>].
    static Operation netReqKivMySecretLoveDestWithOperationBlock(SNSOperationBlock block);
    // How many secretly love the login user (qint64).
    static Operation netReqKivMySecretLoveSourceWithOperationBlock(SNSOperationBlock block);
    // A secret-love ranking (QList<RankingListRankBean>).
    static Operation netReqKivRankSecretLoveWithDeptid(std::uint64_t deptid, std::int64_t gender, std::int64_t count,
                                                       std::int64_t rankMin, std::int64_t rankMax, bool history,
                                                       SNSOperationBlock block);
    // The ranking entrance of the photo wall: the whole reply object (QVariantMap).
    static Operation netReqKivPhotoEntranceSecretWithOperationBlock(SNSOperationBlock block);

    // The shared manager (made on first use; any thread) and its release after logout.
    static std::shared_ptr<BaseHTTPRequestOperationManager> getSnsSecretloveManager();
    static void deleteSnsSecretloveManager();
};
