#pragma once

#include "platform/Error.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <optional>

// One kind of draw; inside a PrizeInfo, the prize's type.
class LotteryType {
public:
    using ErrorOut = std::optional<platform::Error>*;

    // The domain of a record that could not be read.
    static inline const QString kSerializationErrorDomain = QStringLiteral("RequestResponsSerializationErrorDomain");

    std::int64_t dwId = 0;         // "id"
    std::int64_t dwNeedZqCoin = 0; // "need_zq_money": the currency one draw of this kind costs
    std::int64_t dwNeedFree = 0;   // "need_free_count": the free draws one draw of this kind needs

    // The record of one JSON object (numbers or numeric texts; absent and null members keep the
    // defaults, an invalid dictionary gives them all). A member of the wrong kind stops the
    // reading: the record keeps what was read before it, the fault is told to the analytics
    // service twice (under this file's name, then as "file_operation_reason") and logged, and
    // `error` receives kSerializationErrorDomain 0 "反序列化对象失败: <dictionary>".
    static LotteryType initFromDictionary(const QVariant& dictionary, ErrorOut error = nullptr);
};
