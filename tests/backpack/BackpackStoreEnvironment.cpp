#include "BackpackStoreEnvironment.h"

#include "backpack/core/BackPackInterface.h"
#include "shell/core/InterfaceFactory.h"

BackpackStoreEnvironment::BackpackStoreEnvironment()
    : UserStoreEnvironment(BackpackRequestRecorder::kMe, &BackPackInterface::registerInterface,
                           InterfaceFactory::kBackPackInterface)
{
}

QJsonObject BackpackStoreEnvironment::typeJson(qint64 itemType, qint64 updateTime, const QString& title,
                                               const QJsonArray& thanks)
{
    return QJsonObject{{QStringLiteral("itemtype"), itemType},
                       {QStringLiteral("monopoly"), itemType == 30003 ? 1 : 0},
                       {QStringLiteral("save_time"), 7},
                       {QStringLiteral("icontime"), 3},
                       {QStringLiteral("updatetime"), updateTime},
                       {QStringLiteral("iconurl"), QStringLiteral("https://items/itemc/icon?itemtype=%1&size=ICONSIZE").arg(itemType)},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("desc"), QStringLiteral("说明")},
                       {QStringLiteral("thankmsg"), thanks},
                       {QStringLiteral("givemsg"), QStringLiteral("送你")}};
}
