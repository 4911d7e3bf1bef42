#include "lottery/model/detail/LotteryRecordFault.h"

#include "lottery/model/LotteryType.h"

#include "foundation/network/HTTPRequestErrors.h"

#include "platform/Analytics.h"
#include "platform/Format.h"
#include "platform/Log.h"
#include "platform/Services.h"

#include <QFileInfo>

namespace lottery_model {

void reportRecordFault(const QString& file, const QString& operation, const QString& reason,
                       const QVariant& dictionary, std::optional<platform::Error>* error)
{
    LOG_ERROR("%@", reason);
    fillOutError(error, LotteryType::kSerializationErrorDomain, 0, platform::format("反序列化对象失败: %@", dictionary));
    platform::Services::analytics()->reportError(platform::format("%@_%@_%@", file, operation, reason), operation, reason);
}

QString sourceFileName(const char* path)
{
    return QFileInfo(QString::fromUtf8(path)).fileName();
}

} // namespace lottery_model
