#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantMap>

#include <cstdint>

// A user's flower record: flowers received and left to give, the message the user leaves for
// givers (a text, or a voice at `voiceurl`), and whether the current user has given them
// flowers already.
struct FlowerInfo {
    std::int64_t flowerReceiveCount = 0;
    std::int64_t flowerLeftCount = 0;
    QString textMessage;
    QString voiceurl;
    bool bHaveSendFlower = false;

    // The record of a "userflowerinfo" reply ("flower", "flowerleft", "message", "voiceurl",
    // "issend"); a missing value reads as 0, the empty text or false.
    static FlowerInfo instanceFromJsonOfDict(const QVariantMap& reply);
};

Q_DECLARE_METATYPE(FlowerInfo)
