#pragma once

#include "lottery/net/LotteryRequestManager.h"
#include "lottery/net/LotteryRequestNet.h"

#include "platform/Result.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <optional>

// What every lottery request is made of: the cache's manager, the session's header block, and
// the blocks that hand a reply or a failure to the caller's block in the shape of its result
// kind. Any thread.
namespace lottery_net {

using OperationPtr = LotteryRequestNet::OperationPtr;
using ManagerPtr = std::shared_ptr<LotteryRequestManager>;

// The cache's manager; none before a login and after a logout.
ManagerPtr currentManager();
// The header fields with the current session's "Cookie".
BaseHTTPRequestOperationManager::HeaderBlock sessionHeader();
// Tells the analytics service that the operation's reply could not be read:
// "LotteryRequestNet.cpp_<operation>_<reason>".
void reportReplyFault(const char* operation, const QString& reason);
// Whether a reply holds no entries: none at all, or an empty object or list.
bool hasNoEntries(const QVariant& reply);

template <typename Result>
BaseHTTPRequestOperationManager::FailureBlock failureFor(LotteryRequestNet::OperationBlock<Result> block)
{
    return [block = std::move(block)](const OperationPtr& operation, const platform::Error& error) {
        block(operation, LotteryRequestNet::errorMsg(operation, error), false, Result());
    };
}

// The reply as it came, with the success message given.
inline BaseHTTPRequestOperationManager::SuccessBlock rawReply(LotteryRequestNet::RawBlock block,
                                                              QString message = QString())
{
    return [block = std::move(block), message = std::move(message)](const OperationPtr& operation, const QVariant& reply) {
        block(operation, message, true, reply);
    };
}

// The reply read into the result (`read` gives the result, or the reason it cannot), or the
// failure kReplyNotDictionaryText.
template <typename Result, typename Read>
BaseHTTPRequestOperationManager::SuccessBlock readReply(const char* operation,
                                                        LotteryRequestNet::OperationBlock<Result> block, Read read)
{
    return [operation, block = std::move(block), read = std::move(read)](const OperationPtr& op, const QVariant& reply) {
        platform::Result<Result> result = read(op, reply);
        if (!result) {
            reportReplyFault(operation, result.error().localizedDescription());
            block(op, LotteryRequestNet::kReplyNotDictionaryText, false, Result());
            return;
        }
        block(op, QString(), true, result.value());
    };
}

// A grade list: a reply without entries is told twice (failure kNoLotteryLogText, then
// success with none); else the decoded list as readReply gives it.
template <typename List, typename Decode>
BaseHTTPRequestOperationManager::SuccessBlock decodedList(const char* operation,
                                                          LotteryRequestNet::OperationBlock<std::optional<List>> block,
                                                          Decode decode)
{
    auto read = [decode = std::move(decode)](const OperationPtr& op, const QVariant& reply)
        -> platform::Result<std::optional<List>> {
        platform::Result<List> list = decode(op, reply);
        if (!list)
            return list.error();
        return std::optional<List>(std::move(list).value());
    };
    auto whole = readReply<std::optional<List>>(operation, block, std::move(read));
    return [block, whole = std::move(whole)](const OperationPtr& op, const QVariant& reply) {
        if (!hasNoEntries(reply)) {
            whole(op, reply);
            return;
        }
        block(op, LotteryRequestNet::kNoLotteryLogText, false, std::nullopt);
        block(op, QString(), true, std::nullopt);
    };
}

} // namespace lottery_net
