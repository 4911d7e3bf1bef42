#pragma once

#include "message/MsgBase.h"

#include <QString>

// The record of a money-transfer message with the data of the transfer. Nothing fills or shows
// it yet; it keeps the fields a payment feature will read.
class MoneyTransfer : public MsgBase {
public:
    quint64 dwId = 0;
    QString userName;
    QString toUid;
    QString linkUrl;
    QString selfLinkUrl;
    QString msgDate;
    QString money;
    QString sendUid;
    QString memTitle;
    QString memDesc;
    QString shownText;
    // Whole seconds since 1970.
    quint32 msgTime = 0;
    quint8 shownMsgIndex = 0;
    bool isConfirmed = false;
    bool isSelfMsg = false;
};
