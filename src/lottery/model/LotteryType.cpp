#include "lottery/model/LotteryType.h"

#include "lottery/model/detail/LotteryFieldReader.h"
#include "lottery/model/detail/LotteryRecordFault.h"

#include "platform/Analytics.h"
#include "platform/Services.h"

using namespace Qt::StringLiterals;

LotteryType LotteryType::initFromDictionary(const QVariant& dictionary, ErrorOut error)
{
    LotteryType type;
    lottery_model::LotteryFieldReader reader(dictionary);
    if (const auto v = reader.integer(u"id"_s))
        type.dwId = *v;
    if (const auto v = reader.integer(u"need_zq_money"_s))
        type.dwNeedZqCoin = *v;
    if (const auto v = reader.integer(u"need_free_count"_s))
        type.dwNeedFree = *v;
    if (!reader.ok()) {
        const QString file = lottery_model::sourceFileName(__FILE__);
        const QString operation = u"initFromDictionary"_s;
        platform::Services::analytics()->reportError(file, operation, reader.fault());
        lottery_model::reportRecordFault(file, operation, reader.fault(), dictionary, error);
    }
    return type;
}
