#pragma once

#include <QString>

// The notifications through which the flower screens tell each other of changes, on the default
// notification centre.

// A send succeeded; the object is a QVariantMap: "sendToId" (the receiver, quint64),
// "flowerReceiveNum" (the receiver's new total), "itemids" (QList<BpItemIds>, the giver's flower
// entries), "servertime" (quint64).
inline const QString kSendFlowerNotifyPersonSendFlowerInfoUpdated =
    QStringLiteral("SendFlowerNotify_personSendFlowerInfoUpdated");
// A message was saved; the object is the saved FlowerMessage.
inline const QString kSendFlowerNotifySetSendFlowerMessageSuccess =
    QStringLiteral("SendFlowerNotify_setSendFlowerMessageSuccess");
// A message was deleted; the object is a FlowerMessage with no content.
inline const QString kSendFlowerNotifyDeleteSendFlowerMessageSuccess =
    QStringLiteral("SendFlowerNotify_deleteSendFlowerMessageSuccess");
// The received list's first page came; the object is the reply's "flowertotal" (a QVariant).
inline const QString kSendFlowerNotifyTotalReceivedFlowerCountUpdated =
    QStringLiteral("SendFlowerNotify_TotalReceivedFlowerCountUpdated");
