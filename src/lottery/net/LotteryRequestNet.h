#pragma once

#include "lottery/model/Jackpot.h"
#include "lottery/model/TLotteryInfoLog.h"
#include "lottery/model/TLotteryLogList.h"
#include "lottery/model/TPrize.h"
#include "lottery/model/Winning.h"
#include "lottery/net/LotteryWinningLogs.h"

#include "foundation/network/HTTPRequestOperation.h"

#include "platform/Error.h"
#include "platform/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

// The lottery's requests: every lottery screen talks to the lottery service through these.
//
// Each request goes through the cache's manager with the current session's "Cookie", and
// returns its operation at once so that the caller can keep and cancel it. Without a manager
// (before a login, after a logout) nothing is sent, none is returned and the block is never
// called. The block runs on the main queue with the operation, a message (empty on success
// unless a request says otherwise), the success flag and the result (none on failure).
// A failure's message is errorMsg(); a cancelled request calls no block. A reply that cannot
// be read into its result (no object where one belongs, a member of the wrong kind) fails with
// kReplyNotDictionaryText and is told to the analytics service. May be started on any queue.
class LotteryRequestNet {
public:
    LotteryRequestNet() = delete;

    using OperationPtr = HTTPRequestOperation::Ptr;
    template <typename Result>
    using OperationBlock =
        std::function<void(const OperationPtr& operation, const QString& message, bool success, const Result& result)>;
    // The reply object as it came.
    using RawBlock = OperationBlock<QVariant>;
    using WinningLogsBlock = OperationBlock<std::optional<LotteryWinningLogs>>;
    using GradeGroupsBlock = OperationBlock<std::optional<QList<TLotteryLogList>>>;

    static constexpr std::int64_t kOrdinaryTicketType = 10000;
    static inline const QString kReplyNotDictionaryText = QStringLiteral("不是NSDictionary类型");
    static inline const QString kNoLotteryLogText = QStringLiteral("没有中奖记录");

    // GET api/jackpot/list: the jackpot when its "total" is at least 1, else none.
    static OperationPtr getJackpotListWithOperationBlock(OperationBlock<std::optional<Jackpot>> block);
    // GET api/mission/count?itemtype.
    static OperationPtr getCountWithItemType(std::uint32_t itemType, RawBlock block);
    // POST api/lottery {"turnid", "itemtype"}: one draw, spending a ticket of the type; none for
    // a reply without a body. The service refuses a finished turn with 409 and a draw without
    // a ticket of the type with 403.
    static OperationPtr lottery(std::uint64_t turnId, std::int64_t itemType, OperationBlock<std::optional<Winning>> block);
    // The same with the ordinary ticket.
    static OperationPtr lottery(std::uint32_t turnId, OperationBlock<std::optional<Winning>> block);

    // The winner lists: the records when "total" is above 0 and "prize" holds any, else none.
    // GET api/log/user?uid&start&size, with "time" (days back) when it is not 0.
    static OperationPtr getWinningLogWithUid(std::uint64_t uid, std::int64_t start, std::int64_t size, std::uint32_t time,
                                             WinningLogsBlock block);
    // The same for the current user, without a time.
    static OperationPtr getCurUserWinningLogWithStart(std::int64_t start, std::int64_t size, WinningLogsBlock block);
    // GET api/log/rank?rank&start&size.
    static OperationPtr getWinningLogWithRank(std::uint32_t rank, std::uint32_t start, std::uint32_t size,
                                              WinningLogsBlock block);
    // GET api/log/marquee.
    static OperationPtr getMarqueeWinningLogwithOperationBlock(WinningLogsBlock block);
    // POST api/log/del?id=<id> {"id"}.
    static OperationPtr deleteWinningLog(std::uint64_t logId, RawBlock block);

    // The grade lists. A reply with no entries (an empty object or list, or no body) calls the
    // block twice: failure with kNoLotteryLogText, then success with none.
    // GET api/log/list: the grade groups of winners, in the order the reply writes them.
    static OperationPtr getLotteryLogListwithOperationBlock(GradeGroupsBlock block);
    // GET api/log/rank?rank&start=0&size=100: the first 100 winners of the grade.
    static OperationPtr getLotteryLogByRank(std::int64_t rank, OperationBlock<std::optional<QList<TLotteryInfoLog>>> block);
    // GET api/prize/list: the grade groups of prizes, in the order the reply writes them.
    static OperationPtr getPrizeListwithOperationBlock(GradeGroupsBlock block);
    // GET https://<main host>/lottery/list: the prizes.
    static OperationPtr getLotteryListwithOperationBlock(OperationBlock<std::optional<QList<TPrize>>> block);

    // POST https://<main host>/lottery/verify {"id" as decimal text, "username" and "tel" when
    // not empty}: where a won prize is to be sent. The success message is the id as text.
    static OperationPtr getLotteryVerify(std::int64_t prizeId, const QString& userName, const QString& telphone,
                                         RawBlock block);
    // GET of a path under the lottery host, or of an absolute address (which gets the session
    // cookie only when it is one of the office platform's hosts).
    static OperationPtr getStrUrl(const QString& pathOrUrl, const QVariantMap& parameters, RawBlock block);

    // Picture addresses (no request). The first two are on the lottery host and empty without
    // a manager; the callers pass the current user's unit and the edge length in pixels.
    static QString getOneAwardImage(std::uint64_t cateId, std::int64_t unitId, std::int64_t size);
    static QString getOnePrizeImage(std::int64_t prizeId, std::int64_t unitId, std::int64_t size);
    // On the main host: "lottery/img?pid" (logged), and "api/prize/img?pid&unitid".
    static QString getLotteryImgUrl(std::int64_t prizeId, std::int64_t unitId);
    static QString getLotteryImgUrl2(std::int64_t prizeId, std::int64_t unitId);

    // A failure's message: the reply's "msg" when the reply is an object (none when it has no
    // "msg"), kReplyNotDictionaryText for a reply of another kind, else the display text of the
    // request error (empty for a cancellation).
    static QString errorMsg(const OperationPtr& operation, const std::optional<platform::Error>& error);

    // The decoders of the draw's replies (LotteryRequestNet_Decoders.cpp): nothing for no reply
    // (nor for a jackpot reply without a positive "total", nor for winning records without a
    // positive "total" and a "prize" entry), the fault for a reply or an entry of the wrong kind.
    static platform::Result<std::optional<Jackpot>> decodeJackpot(const QVariant& reply);
    static platform::Result<std::optional<Winning>> decodeWinning(const QVariant& reply);
    static platform::Result<std::optional<LotteryWinningLogs>> decodeWinningLogs(const QVariant& reply);
    // The decoders of the grade lists. Numbers read as 64-bit
    // integers (0 when absent), texts as they come (none when absent). A reply or an entry of
    // the wrong kind fails with the reason. `memberOrder` names the reply's members in the
    // order to keep (jsonMemberNames of the body); members it leaves out follow in key order.
    static platform::Result<QList<TLotteryLogList>> decodeGetLotteryLogList(const QVariant& reply,
                                                                             const QStringList& memberOrder = {});
    static platform::Result<QList<TLotteryLogList>> decodeGetPrizeList(const QVariant& reply,
                                                                        const QStringList& memberOrder = {});
    // The reply's "prize" entries.
    static platform::Result<QList<TLotteryInfoLog>> decodeGetLotteryLogByRank(const QVariant& reply);
    static platform::Result<QList<TPrize>> decodeGetLotteryList(const QVariant& reply);
};
