#pragma once

#include "BackpackRequestRecorder.h"
#include "UserStoreEnvironment.h"

#include "backpack/core/BpItemTypeList.h"

#include <QJsonArray>
#include <QJsonObject>

// The current user's databases set up from the built templates, as at a login (the user
// database encrypted), with the backpack's interface registered for the upgrade, and a
// recording server as the item service.
class BackpackStoreEnvironment : public UserStoreEnvironment {
protected:
    BackpackStoreEnvironment();

    // One entry of an item-type list reply.
    static QJsonObject typeJson(qint64 itemType, qint64 updateTime, const QString& title,
                                const QJsonArray& thanks = QJsonArray{QStringLiteral("谢谢")});
    static QJsonObject typeReply(const QJsonArray& types) { return QJsonObject{{QStringLiteral("data"), types}}; }
    // The stored rows' types in order.
    QStringList storedTypes() { return userColumn(QStringLiteral("SELECT itemtype FROM bpitemtypelist ORDER BY itemtype")); }

    BackpackRequestRecorder recorder;
};
