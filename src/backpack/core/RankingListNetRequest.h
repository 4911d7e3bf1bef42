#pragma once

#include "backpack/core/BackpackNetRequest.h"
#include "backpack/core/RankingListRequestResultBean.h"

#include <QList>
#include <QVariant>

#include <cstdint>

// The flower-ranking service's requests, through RankListCache's manager, with the current
// session ("sid") and user ("cuid") read when they start. The blocks follow the item service's
// convention (BackpackNetRequest): called once on the main queue with the operation, an error
// text, the success flag and the result (empty on failure); none for a cancelled request; the
// error text by BackpackNetRequest::errorMsg. Without a manager nothing is sent, no block is
// called and no operation is returned. Any thread.
class RankingListNetRequest {
public:
    using OperationPtr = BackpackNetRequest::OperationPtr;
    template <typename Result>
    using OperationBlock = BackpackNetRequest::OperationBlock<Result>;

    // The error text of a reply that does not decode.
    static inline const QString kMalformedReplyText = QStringLiteral("不是NSDictionary类型");

    // GET /flowerc/rankad: the photo wall's entrance, the reply as it came ("data": the women's
    // and the men's four uids).
    static OperationPtr netRequestPhotoEntranceFlowerWithOperationBlock(OperationBlock<QVariant> block);
    // POST /flowerc/userflowersrank: one page of the flower ranking, the six parameters in the
    // JSON body (the rank type is not sent: the service ranks flowers only). A reply that does
    // not decode fails with kMalformedReplyText.
    static OperationPtr netRequestEntpWbRankWithRankType(std::int64_t rankType, std::int64_t deptid, std::int64_t gender,
                                                         std::int64_t count, std::int64_t rankMin, std::int64_t rankMax,
                                                         std::int64_t history,
                                                         OperationBlock<QList<RankingListRankBean>> block);
};
