#pragma once

#include "sns/core/SNSInterface.h"

#include "foundation/network/BaseHTTPRequestOperationManager.h"

#include <cstdint>
#include <memory>

// The black-list service's client, on the office platform's "friend" host with the session in
// the one cookie "PHPSESSID"; bodies are JSON. Each operation answers through its block on the
// main queue and returns the running request for the caller to keep and cancel; a cancelled
// request calls nothing. A change of the login user's list is written to the black-list store on
// "global_serial_queue" and announced before the block runs. Start requests on the main thread.
class YbNetReqKivBlacklist {
public:
    using Operation = std::shared_ptr<HTTPRequestOperation>;

    // A page of the login user's black list (QList<YbQXPeopleBlackPtr>), pages from 0. The
    // service answers the session's own list whatever the uid; the uid only decides whether the
    // page is written to the store (the login user's, with black-list updated when it held
    // entries).
    static Operation netReqKivBlackListWithUserID(std::uint64_t uid, std::uint64_t pageStart, std::uint64_t pageSize,
                                                  SNSOperationBlock block);
    // One page of the login user's black list for the login synchronisation, which collects the
    // pages and stores them itself: never stored, nothing posted.
    static Operation requestBlackListPageForSync(std::uint64_t pageStart, std::uint64_t pageSize, SNSOperationBlock block);
    // Puts the user on (`add`) or takes it off the login user's black list; answers the uid
    // (quint64) after the store was written and 2205 or 2206 posted.
    static Operation netReqKivShiftBlackListRelation(bool add, std::uint64_t uid, SNSOperationBlock block);
    // Whether the user is on the login user's black list: the reply's "inblacklist" as it came.
    static Operation netReqKivCheckInBlackListwithUserID(std::uint64_t uid, SNSOperationBlock block);

    // The shared manager (made on first use; any thread) and its release after logout.
    static std::shared_ptr<BaseHTTPRequestOperationManager> getSnsBlacklistManager();
    static void deleteSnsBlacklistManager();
};
